#include "Game/Track/Obstacles.h"

#include "Game/Cameras/GameAudioManager.h"
#include "Game/Character/CharacterHandling.h"
#include "Game/Character/CharacterMotionStates.h"
#include "Game/Character/CharacterSplineTracker.h"
#include "Game/Character/EffectRegistry.h"
#include "Game/Character/PlayerCharacter.h"
#include "Game/Character/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Track/SplineTracker.h"
#include "Kits/Pool/PoolManager.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Bounds;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

bool Wall::HeroInvincible() { return MarkerEventState::get_IsActive() || TimedEffectState::get_IsActive(); }

Bounds Wall::ColliderBox(const sr::Ref<OrvanEngine::GameObject>& root) {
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

void Wall::Awake() {
    Resolver = sr::New<WallResolver>(sr::Ref<Wall>(this));
    sr::Ref<PoolKit::SpawnPool> pool;
    if (PoolKit::PoolManager::get_Pools()->TryGetValue(sr::Str(EffectsPoolName), pool)) EffectsPool = pool;
}

void Wall::WatchOwner(const sr::Ref<System::Object>& ownerData, const sr::Ref<System::Object>& owner) {
    Owner = owner;
    OwnerData = ownerData;
    ReleaseWhenOwnerGone = true;
}

void Wall::Update() {
    if (ReleaseWhenOwnerGone && Owner == nullptr) Release();
}

// q: the wall's position seen in its own frame, turned so that the track's
// forward is -z and up is y.
namespace {
Vector3 TrackFrame(const sr::Ref<OrvanEngine::Transform>& transform) {
    const Quaternion inverse = Quaternion::Inverse(transform->get_rotation());
    return Quaternion::AngleAxis(-90.f, Vector3(1, 0, 0)) * (inverse * transform->get_position());
}

sr::Ref<OrvanEngine::Collider> FirstCollider(const sr::Ref<OrvanEngine::GameObject>& root) {
    const auto colliders = root->GetComponentsInChildren<OrvanEngine::Collider>();
    return colliders->Length() == 0 ? nullptr : (*colliders)[0];
}
}  // namespace

HitResponseKind Wall::JumpOutcome() {
    const auto transform = get_transform();
    const Vector3 p = transform->get_position(), q = TrackFrame(transform);
    const auto collider = FirstCollider(get_gameObject());
    const Bounds b = collider == nullptr ? Bounds(p, Vector3(0, 0, 0)) : collider->get_bounds();
    return q.z < 0 || p.y < b.get_center().y - b.get_size().y + 0.3f ? HitResponseKind::BossHit
                                                                      : HitResponseKind::Fatal;
}

HitResponseKind Wall::SwipeOutcome(float sideClearance) {
    const auto transform = get_transform();
    const Vector3 q = TrackFrame(transform);
    const auto collider = FirstCollider(get_gameObject());
    const Vector3 extents = collider == nullptr ? Vector3(0, 0, 0) : collider->get_bounds().get_extents();
    const Vector3 e = Quaternion::Inverse(transform->get_rotation()) * extents;
    const float limit = e.x + (0.4f - sideClearance);
    return q.x > limit || q.x < -limit ? HitResponseKind::BossHit : HitResponseKind::Fatal;
}

void WallResolver::Decide(const sr::Ref<System::Object>& state, bool, bool, float) {
    if (Wall::HeroInvincible()) {
        kind = HitResponseKind::Defeat;
        return;
    }
    const sr::Class* klass = state.get() == nullptr ? nullptr : state->GetClass();
    if (klass == JumpState::StaticClass()) kind = wall->JumpOutcome();
    else if (klass == SwipeLaneChangeState::StaticClass()) {
        const auto handling = PlayerCharacter::get_Handling();
        kind = wall->SwipeOutcome(handling == nullptr ? 0.f : handling->SideClearance);
    } else kind = HitResponseKind::Fatal;
}

void Wall::OnStruck(sr::Ref<System::Object> args) {
    const auto array = sr::Ref<sr::Array<sr::Ref<System::Object>>>(
        dynamic_cast<sr::Array<sr::Ref<System::Object>>*>(args.get()));
    sr::Ref<CharacterSplineTracker> hero;
    bool flag = false;
    if (array.get() != nullptr && array->Length() >= 2) {
        hero = sr::Ref<CharacterSplineTracker>(dynamic_cast<CharacterSplineTracker*>((*array)[0].get()));
        flag = sr::Unbox<bool>((*array)[1]);
    }
    Strike(hero, flag);
}

void Wall::Strike(const sr::Ref<CharacterSplineTracker>& hero, bool flag) {
    if (HeroInvincible()) {
        EventBus::Send(SpawnableSignal);
        for (const auto& renderer : *get_gameObject()->GetComponentsInChildren<OrvanEngine::Renderer>())
            renderer->set_enabled(false);
        const Bounds box = ColliderBox(get_gameObject());
        if (!flag && box.get_size() != Vector3(0, 0, 0)) PlayImpact(hero, box);
    }
    if (SmashSfx != nullptr) GameAudioManager::PlaySfx(SmashSfx, false);
    Release();
}

void Wall::PlayImpact(const sr::Ref<CharacterSplineTracker>& hero, const Bounds& box) {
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
