#include "Game/Hero/SwipeLaneChangeState.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterAudioControl.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/JumpState.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/PadBoostState.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/RollState.h"
#include "Game/Hero/TumbleState.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;
using ObjectRef = CharacterMotionState::ObjectRef;

SwipeLaneChangeState::SwipeLaneChangeState(SplineTrackerState target, const sr::Ref<SplineTracker>& tracker,
                                           const ObjectRef& hero, int32_t direction, float duration)
    : LaneChangeState(target, tracker, direction, duration, hero->get_transform()->get_position(), kExponent),
      HeroObject(hero) {}

StateRef SwipeLaneChangeState::TryCreate(const sr::Ref<SplineTracker>& tracker,
                                         const sr::Ref<CharacterPathController>& path, int32_t direction,
                                         const ObjectRef& hero, float duration) {
    return LaneChangeState::TryCreate(tracker, path, direction, hero, [=](SplineTrackerState target) -> StateRef {
        return sr::New<SwipeLaneChangeState>(target, tracker, hero, direction, duration);
    });
}

void SwipeLaneChangeState::Enter() {
    NotifyLaneChanged();
    MotionStates::SendToHero(HeroObject, Names::LaneChangeMessage, sr::Box(direction));
    if (sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->PlayLaneChangeSound();
}

StateRef SwipeLaneChangeState::LateSteer(const sr::Ref<SplineTracker>& tracker,
                                         const sr::Ref<CharacterPathController>& path, int32_t towards,
                                         const ObjectRef& hero, float length) {
    return SwipeLaneChangeState::TryCreate(tracker, path, towards, hero, length);
}

StateRef SwipeLaneChangeState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker,
                                              const sr::Ref<CharacterPathController>& path, int32_t towards,
                                              const ObjectRef& hero, float length) {
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    if (elapsed <= (handling != nullptr ? handling->LaneChangeQueueTime : 0.f))
        return SwipeLaneChangeState::TryCreate(tracker, path, towards, hero, length);
    // Called from this state's own end, so the state outlives the factory.
    set_Next([=, this] { return LateSteer(tracker, path, towards, hero, length); });
    return nullptr;
}

StateRef SwipeLaneChangeState::OnSideHit(const sr::Ref<SplineTracker>& tracker,
                                         const sr::Ref<CharacterPathController>& path, int32_t side,
                                         const ObjectRef& hero, float length) {
    return SideBumpState::TryCreate(tracker, path, side, hero, length);
}

StateRef SwipeLaneChangeState::OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                                             const sr::Ref<CharacterHandling>&, float value) {
    return MotionStates::JumpIfAllowed(motion, hero, value);
}

StateRef SwipeLaneChangeState::OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                                             const sr::Ref<CharacterHandling>& handling) {
    if (MotionStates::EffectActive() || handling == nullptr) return nullptr;
    if (motion->get_TimeSinceRoll() > handling->RollRepeatDelay)
        set_Next([hero]() -> StateRef { return sr::New<RollState>(hero); });
    return nullptr;
}

StateRef SwipeLaneChangeState::OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) {
    return sr::New<PadBoostState>(hero, handling);
}

void SwipeLaneChangeState::Finished(const CharacterMotionContext& context, bool overGap) {
    if (overGap) {
        if (MotionStates::EffectActive()) {
            context.Machine->Request(sr::New<JumpState>(context.Motion, MotionStates::TrackingObject(), 0.f));
        } else {
            context.Machine->ForceRequest(sr::New<TumbleState>());
            context.Machine->Pop();
            return;
        }
    } else if (next) {
        context.Machine->Request(next());
    }
    context.Machine->Pop();
}

}  // namespace Game
