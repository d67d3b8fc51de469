#include "Game/Track/SpringTarget.h"

#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Quaternion.h"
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
    } else if (State == kHit) {
        // A hit target spins away from the camera, at its launch speed.
        const sr::Ref<OrvanEngine::Transform> transform = get_transform();
        transform->set_localPosition(transform->get_localPosition() +
                                     OrvanEngine::Vector3::get_forward() * (Speed * deltaTime));
        transform->set_localRotation(OrvanEngine::Quaternion::Euler(0, 720.f * Clock, 0));
    }
}

void SpringTarget::Update() { Step(OrvanEngine::Time::get_deltaTime()); }

void SpringTarget::Show(bool shown) {
    for (const auto& renderer : *GetComponentsInChildren<OrvanEngine::Renderer>(true)) renderer->set_enabled(shown);
    for (const auto& collider : *GetComponentsInChildren<OrvanEngine::Collider>(true)) collider->set_enabled(shown);
}

}  // namespace Game
