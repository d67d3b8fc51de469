#include "Game/Enemies/Enemy.h"

#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Boosts/Loadout.h"
#include "Game/Hero/PlayerCharacter.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/SkinnedMeshRenderer.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// The hero's action states that break an enemy.
bool EnemyHitResponse::IsBreakingState(const sr::Ref<System::Object>& actionState) const {
    using namespace HeroStateClasses;
    if (Is(actionState, HazardPass)) return true;
    return !hazardPassOnly && (Is(actionState, LaneDodge) || Is(actionState, TargetLock));
}

void EnemyHitResponse::Decide(const sr::Ref<System::Object>& actionState, bool hasRings, bool inGrace, float) {
    if (inGrace)
        kind = HitResponseKind::NoHit;
    else if (IsBreakingState(actionState) || PowerupStates::get_AnyActive())
        kind = HitResponseKind::Defeat;
    else
        kind = hasRings ? HitResponseKind::Stumble : HitResponseKind::Fatal;
}

void Enemy::Place(const sr::Ref<ReleaseHandler>& handler, const GeneratorRef& generator, const sr::Ref<Spline>& on,
                  int32_t mode, float trackDistance) {
    distance = trackDistance;
    ++placements;
    add_ReleaseRequested(handler);
    Init(generator, on, mode);
    isAwake = true;
}

void Enemy::ApplyMark(const sr::Ref<OrvanEngine::Material>& normal, const sr::Ref<OrvanEngine::Material>& marked) {
    isMarked = Loadout::DrawRow15Chance();
    if (rendererRoot == nullptr) return;
    for (const sr::Ref<OrvanEngine::SkinnedMeshRenderer>& skinned :
         *rendererRoot->GetComponentsInChildren<OrvanEngine::SkinnedMeshRenderer>(true))
        skinned->set_sharedMaterial(isMarked ? marked : normal);
}

void Enemy::DisableColliders() {
    collidersOff = true;
    for (const sr::Ref<OrvanEngine::Collider>& collider : *GetComponentsInChildren<OrvanEngine::Collider>(true))
        collider->set_enabled(false);
}

void Enemy::EnableColliders() {
    collidersOff = false;
    for (const sr::Ref<OrvanEngine::Collider>& collider : *GetComponentsInChildren<OrvanEngine::Collider>(true))
        collider->set_enabled(true);
}

float Enemy::GetHeight() {
    const sr::Ref<OrvanEngine::Collider> collider = GetComponentInChildren<OrvanEngine::Collider>();
    return collider == nullptr ? 0.f : collider->get_bounds().get_size().y;
}

void Enemy::Awake() {
    if (Resolver == nullptr) Resolver = MakeResponse();
}

HitResponseKind Enemy::Resolve(const sr::Ref<System::Object>& actionState, bool hasRings, bool inGrace,
                               float graceTime) {
    if (Resolver == nullptr) Resolver = MakeResponse();
    return static_cast<HitResponse&>(*Resolver).Resolve(actionState, hasRings, inGrace, graceTime);
}

void Enemy::LinkGroup(const sr::Ref<Enemy>& other) {
    const sr::Ref<Enemy> self(this);
    if (other->group != nullptr) {
        group = other->group;
        group->Add(self);
        return;
    }
    group = EnemyList::New();
    group->Add(self);
    group->Add(other);
    other->group = group;
}

void Enemy::TakenBack() {
    if (group != nullptr) group->Remove(sr::Ref<Enemy>(this));
    group = nullptr;
    isAwake = true;
}

void Enemy::SetAwake(bool awake, bool propagate) {
    isAwake = awake;
    if (!propagate || group == nullptr) return;
    for (const sr::Ref<Enemy>& member : *group)
        if (member != nullptr) member->SetAwake(awake, false);
}

void Enemy::CheckStopDistance(float stopDistance) {
    const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (tracking == nullptr) return;
    if (isAwake && distance - tracking->get_TrackDistance() < stopDistance) SetAwake(false, true);
}

OrvanEngine::Vector3 Enemy::GetCentre() { return get_transform()->get_position() + OrvanEngine::Vector3(0, 0.5f, 0); }

}  // namespace Game
