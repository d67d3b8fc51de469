#include "Game/Track/Spring.h"

#include "Game/Boosts/Loadout.h"
#include "Game/Framework/EventBus.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Track/SpringTV.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

void Spring::Awake() {
    EventBus::Listen<Events::RunStarted>(sr::Ref<System::Object>(this));
    LaunchCollider = GetComponentInChildren<OrvanEngine::Collider>();
}

void Spring::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void Spring::DisableCollider() {
    if (LaunchCollider != nullptr) LaunchCollider->set_enabled(false);
}

void Spring::AttachTV(const sr::Ref<SpringTV>& tv) {
    TV = tv;
    if (tv != nullptr) tv->get_transform()->set_parent(get_transform());
}

int32_t Spring::GetTVKind() const { return TV != nullptr ? TV->Kind : 0; }
int32_t Spring::GetTVReward() const { return TV != nullptr ? TV->Reward : 0; }
int32_t Spring::GetTVExtra() const { return TV != nullptr ? TV->Extra : 0; }

void Spring::Rearm() {
    if (LaunchCollider != nullptr) LaunchCollider->set_enabled(true);
    // A spring idle in its pool checks its particles when it comes out.
    CheckParticlesIfActive();
}

void Spring::RearmIfActive() {
    if (get_gameObject()->get_activeInHierarchy()) Rearm();
}

void Spring::CheckParticlesIfActive() {
    if (get_gameObject()->get_activeInHierarchy()) StartCoroutine(ParticleCheck());
}

sr::Coro Spring::ParticleCheck() {
    co_yield nullptr;
    if (Particles == nullptr) co_return;
    if (Loadout::IsEquipped(kParticleRow)) {
        Particles->get_gameObject()->SetActive(true);
        Particles->Play();
    } else {
        Particles->Stop();
        Particles->Clear();
        Particles->get_gameObject()->SetActive(false);
    }
}

}  // namespace Game
