#include "Game/Track/TrackObstacle.h"

#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/EffectRegistry.h"
#include "Kits/Pool/PoolManager.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Bounds;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

bool TrackObstacle::HeroInvincible() { return MarkerEventState::get_IsActive() || TimedEffectState::get_IsActive(); }

sr::Ref<PoolKit::SpawnPool> TrackObstacle::FindPool(std::string_view name) {
    sr::Ref<PoolKit::SpawnPool> pool;
    PoolKit::PoolManager::get_Pools()->TryGetValue(sr::Str(name), pool);
    return pool;
}

Bounds TrackObstacle::ColliderBox(const sr::Ref<OrvanEngine::GameObject>& root) {
    Bounds box(Vector3(0, 0, 0), Vector3(0, 0, 0));
    bool first = true;
    for (const auto& collider : *root->GetComponentsInChildren<OrvanEngine::Collider>()) {
        if (first) box = collider->get_bounds();
        else box.Encapsulate(collider->get_bounds());
        first = false;
        collider->set_enabled(false);
    }
    return box;
}

void TrackObstacle::Awake() {
    Resolver = MakeResolver();
    EffectsPool = FindPool(EffectsPoolName);
}

void TrackObstacle::WatchOwner(const sr::Ref<System::Object>& ownerData, const sr::Ref<System::Object>& owner) {
    Owner = owner;
    OwnerData = ownerData;
    ReleaseWhenOwnerGone = true;
}

void TrackObstacle::ReleaseIfOwnerGone() {
    if (ReleaseWhenOwnerGone && Owner == nullptr) Release();
}

void TrackObstacle::OnStruck(sr::Ref<System::Object> args) {
    const auto* array = dynamic_cast<sr::Array<sr::Ref<System::Object>>*>(args.get());
    sr::Ref<CharacterSplineTracker> hero;
    bool flag = false;
    if (array != nullptr && array->Length() >= 2) {
        hero = sr::Ref<CharacterSplineTracker>(dynamic_cast<CharacterSplineTracker*>((*array)[0].get()));
        flag = sr::Unbox<bool>((*array)[1]);
    }
    Strike(hero, flag);
}

void TrackObstacle::HideRenderers() {
    for (const auto& renderer : *get_gameObject()->GetComponentsInChildren<OrvanEngine::Renderer>())
        renderer->set_enabled(false);
}

void TrackObstacle::PlayImpact(const sr::Ref<CharacterSplineTracker>& hero, const Bounds& box) {
    if (ImpactEffect == nullptr || EffectsPool == nullptr) return;
    Quaternion rotation = get_transform()->get_rotation();
    if (hero != nullptr && hero->get_Tracker() != nullptr) rotation = hero->get_Tracker()->get_Pose().rotation;
    const auto instance = EffectsPool->Spawn(ImpactEffect->get_transform(), get_transform()->get_position(), rotation);
    if (instance == nullptr) return;
    instance->set_position(box.get_center());
    instance->set_localScale(box.get_size());
    EffectRegistry::Play(instance->GetComponent<OrvanEngine::ParticleSystem>());
    EffectsPool->Despawn(instance, ImpactEffect->get_duration() + ImpactEffect->get_startLifetime());
}

}  // namespace Game
