#include "Game/Character/CharacterServices.h"

#include "Game/Character/CharacterAnimationControl.h"
#include "Game/Character/CharacterMotionStateMachine.h"
#include "Game/Character/PlayerCharacter.h"
#include "Game/Character/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Hud/HudServices.h"  // PowerupGenerator
#include "Game/Framework/Names.h"
#include "ScriptAPI/Time.h"

namespace Game {

SplineTrackerState CharacterPathController::GetAdjacentLane(const sr::Ref<Spline>&, const TransformPose&, bool) {
    return SplineTrackerState();
}

int32_t CharacterPathController::GetLaneIndex(const sr::Ref<Spline>&) { return 1; }

bool CharacterPathController::CheckRange(int32_t, int32_t, float, float) { return false; }

bool CharacterMotion::Advance(bool hold) {
    if (curve == nullptr) return true;
    const float duration = curve->get_Duration();
    elapsed += OrvanEngine::Time::get_deltaTime();
    if (hold && elapsed > duration / 2) elapsed = duration / 2;
    value = curve->Evaluate(elapsed);
    return elapsed >= duration;
}

RollTiming CharacterHandling::GetRollTiming(float runTime) const {
    RollTiming timing;
    timing.Duration = RollDuration;
    timing.RunSpeed = SpeedAt(runTime);
    timing.HoldTime = RollDuration * RollHoldFraction;
    timing.HoldSpeed = timing.RunSpeed;
    timing.Distance = RollDistance;
    const float rolling = timing.Duration - timing.HoldTime;
    timing.RollSpeed = rolling > 0 ? (timing.Distance - timing.HoldTime * timing.RunSpeed) / rolling : timing.RunSpeed;
    return timing;
}

sr::Ref<MotionProfile> CharacterHandling::CreateJumpCurve() const { return sr::New<ArcProfile>(JumpHeight, JumpDuration); }

void CharacterHandling::Start() { PlayerCharacter::FindCharacter(); }

sr::Ref<Spline> CharacterSplineTracker::get_CurrentSpline() {
    if (!get_enabled() || tracker == nullptr) return nullptr;
    return tracker->get_Spline();
}

float CharacterSplineTracker::get_TrackerSpeed() {
    if (!get_enabled() || tracker == nullptr) return 0;
    return tracker->get_Speed();
}

bool CharacterSplineTracker::CanStartTimedEffect() {
    if (get_CurrentSpline() == nullptr) return false;
    sr::Ref<CharacterMotionState> top = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
    return top == nullptr || top->AllowsTimedEffects();
}

void CharacterSplineTracker::ResetRun(bool consume, bool) {
    sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl();
    if (animation != nullptr) animation->RestoreBody();
    if (consume) {
        if (animation != nullptr) animation->PlayBoostEffect(false);
        const int32_t character = CharacterSelection::get_CurrentCharacter();
        PowerupGenerator::SetUpgradeLevel(0, character, PowerupGenerator::GetUpgradeLevelRaw(0, character) - 1);
    }
    ++runResets;
    EventBus::Send(Names::CharacterRunReset);
}

void CharacterSplineTracker::FinishRewind(bool facingForward) {
    if (facingForward && tracker != nullptr && tracker->get_Reversed()) tracker->Reverse();
    if (stateMachine != nullptr) stateMachine->Pop();
}

bool PowerupStates::get_MarkerActive() { return MarkerEventState::get_IsActive(); }
bool PowerupStates::get_TimedActive() { return TimedEffectState::get_IsActive(); }

}  // namespace Game
