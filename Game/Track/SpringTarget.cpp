#include "Game/Track/SpringTarget.h"

#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

void SpringTarget::Launch(float delay, float speed) {
    Delay = delay;
    Speed = speed;
    StartPosition = get_transform()->get_position();
    Enter(kLaunched);
    Show(true);
}

void SpringTarget::Hit() {
    if (State == kTappable) Enter(kHit);
}

void SpringTarget::Enter(int32_t state) {
    State = state;
    Clock = 0;
}

void SpringTarget::Step(float deltaTime) {
    if (State == kGone) return;
    Clock += deltaTime;
    if (State == kLaunched && Clock >= Delay) Enter(kTappable);
    else if ((State == kTappable && Clock >= TappableTime) || (State == kHit && Clock >= HitTime)) {
        Enter(kGone);
        Show(false);
    }
}

void SpringTarget::Update() { Step(OrvanEngine::Time::get_deltaTime()); }

void SpringTarget::Show(bool shown) {
    for (const auto& renderer : *GetComponentsInChildren<OrvanEngine::Renderer>(true)) renderer->set_enabled(shown);
    for (const auto& collider : *GetComponentsInChildren<OrvanEngine::Collider>(true)) collider->set_enabled(shown);
}

}  // namespace Game
