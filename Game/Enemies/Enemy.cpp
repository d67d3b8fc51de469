#include "Game/Enemies/Enemy.h"

#include "Game/Character/CharacterServices.h"
#include "Game/Character/CharacterSplineTracker.h"
#include "Game/Character/PlayerCharacter.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {
// The hero's action states that break an enemy, by class name.
constexpr std::string_view HazardPassState = "HazardPassState";
constexpr std::string_view LaneDodgeState = "LaneDodgeState";
constexpr std::string_view TargetLockState = "TargetLockState";
}  // namespace

bool EnemyHitResponse::IsBreakingState(const sr::Ref<System::Object>& actionState) const {
    if (actionState == nullptr) return false;
    const std::string_view name = actionState->GetClass()->Name();
    if (name == HazardPassState) return true;
    return !hazardPassOnly && (name == LaneDodgeState || name == TargetLockState);
}

void EnemyHitResponse::Decide(const sr::Ref<System::Object>& actionState, bool hasRings, bool inGrace, float) {
    if (inGrace)
        kind = HitResponseKind::NoHit;
    else if (IsBreakingState(actionState) || PowerupStates::get_AnyActive())
        kind = HitResponseKind::Defeat;
    else
        kind = hasRings ? HitResponseKind::Stumble : HitResponseKind::Fatal;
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

int32_t LeapingEnemy::get_Lane() {
    const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    return tracking != nullptr ? tracking->GetLane() : 1;
}

}  // namespace Game
