#include "Game/Hero/CharacterMotion.h"

#include <algorithm>
#include <cmath>

#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterNames.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/JumpState.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {
// The speed a run starts from while the hero's animation control is there:
// the running blend's own start.
constexpr float kAnimationStartSpeed = 10.f;
constexpr float kSlowingFactor = 12.f;
}  // namespace

sr::Ref<CharacterHandling> CharacterMotion::Handling() {
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    if (handling == nullptr) throw sr::Error<System::NullReferenceException>("The hero has no handling");
    return handling;
}

void CharacterMotion::Construct() {
    System::Object::Construct();
    accelerationScale = 1.f;
    // Without a handling (a state tried on its own) the speeds stay 0.
    if (const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling(); handling != nullptr) {
        targetSpeed = handling->BaseSpeed();
        currentSpeed = PlayerCharacter::get_AnimationControl() != nullptr ? kAnimationStartSpeed : 0.f;
        actionClock = handling->actionDelay;
    }
    boostSpeed = 0;
    boosting = false;
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::HeroRestored>(self);
    EventBus::Listen<Events::HeroRevived>(self);
}

float CharacterMotion::UpdateRamp() {
    const sr::Ref<CharacterHandling> handling = Handling();
    const float dt = OrvanEngine::Time::get_deltaTime();
    rampedSpeed = handling->BaseSpeed() + runTime * handling->SpeedGainPerSecond();
    runTime += dt;
    actionClock += dt;
    return actionClock;
}

float CharacterMotion::Acceleration() const {
    if (accelerationOverridden) return accelerationOverride;
    return Handling()->Acceleration() * accelerationScale;
}

void CharacterMotion::UpdateSpeed() {
    using OrvanEngine::Mathf;
    const sr::Ref<CharacterHandling> handling = Handling();
    const float dt = OrvanEngine::Time::get_deltaTime();
    if (PowerupStates::get_AnyActive()) {
        if (boosting) {
            boostClock += dt;
        } else {
            boostClock = boostPeak = 0;
            boosting = true;
        }
        const float fraction = handling->instantBoost ? 1.f : boostClock / handling->boostRiseTime;
        float multiplier = handling->markerBoostFactor;
        if (PowerupStates::get_TimedActive())
            multiplier = PowerupStates::timedVariant ? handling->timedBoostFactorVariant : handling->timedBoostFactor;
        boostPeak = multiplier * rampedSpeed;
        boostSpeed = Mathf::Lerp(0, boostPeak, std::min(fraction, 1.f));
    } else {
        if (boosting) {
            boostClock = 0;
            boosting = false;
        } else {
            boostClock += dt;
        }
        const float fraction = handling->instantBoostFade ? 1.f : boostClock / handling->boostFadeTime;
        boostSpeed = Mathf::Lerp(boostPeak, 0, std::min(fraction, 1.f));
    }
    if (!targetOverridden) targetSpeed = rampedSpeed + boostSpeed;
    const float target = targetSpeed;
    if (currentSpeed > target) {
        currentSpeed = Mathf::MoveTowards(currentSpeed, target, handling->Acceleration() * dt * kSlowingFactor);
        accelerationScale = 1.f;
    } else {
        currentSpeed = Mathf::MoveTowards(currentSpeed, target, Acceleration() * dt);
        if (std::fabs(target - currentSpeed) < target * 0.01f) accelerationScale = 1.f;
    }
    targetOverridden = false;
    accelerationOverridden = false;
}

void CharacterMotion::StartStandardArc() { StartArc(Handling()->StandardArc()); }

bool CharacterMotion::UpdateArc(bool holdAtApex) {
    const float duration = arc->get_Duration();
    arcTime += OrvanEngine::Time::get_deltaTime();
    if (holdAtApex && arcTime > duration * 0.5f) arcTime = duration * 0.5f;
    const bool finished = arcTime > duration;
    arcTime = OrvanEngine::Mathf::Clamp(arcTime, 0.f, duration);
    arcHeight = arc->Evaluate(arcTime);
    return finished;
}

namespace {

sr::Ref<CharacterMotionState> CurrentHeroState() {
    const sr::Ref<CharacterSplineTracker> tracker = PlayerCharacter::get_SplineTracker();
    const sr::Ref<CharacterMotionStateMachine> machine = tracker != nullptr ? tracker->get_StateMachine() : nullptr;
    return machine != nullptr ? machine->Peek() : nullptr;
}

}  // namespace

// The hover of the boss's aim keeps its pace: nothing slows it further.
void CharacterMotion::SlowTime(float amount) {
    if (HeroStateClasses::Is(CurrentHeroState(), HeroStateClasses::TimedWait)) return;
    TimeScaleControl::SetFactor1(amount < 1.f ? 1.f - amount : 0.f);
}

void CharacterMotion::RestoreTime(float value) {
    TimeScaleControl::SetFactor1(value >= 1.f ? 1.f : std::max(TimeScaleControl::factor1, value));
}

void CharacterMotion::SetCurrentStateHold(bool on) {
    const sr::Ref<CharacterMotionState> state = CurrentHeroState();
    if (HeroStateClasses::Is(state, HeroStateClasses::LaneDodge)) static_cast<JumpState*>(state.get())->SetHoldApex(on);
}

}  // namespace Game
