#include "Game/Hero/PadBoostState.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/SwipeLaneChangeState.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Vector2.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;
using ObjectRef = CharacterMotionState::ObjectRef;

PadBoostState::PadBoostState(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling)
    : timeLeft(handling != nullptr ? handling->PadBoostDuration : 0.f), heroObject(hero), track(Track::get_Instance()) {}

void PadBoostState::Enter() {
    MotionStates::SendToHero(heroObject, Names::PadBoostBegin);
    EventBus::Send<Events::SideBumped>();
}

void PadBoostState::Exit() { MotionStates::SendToHero(heroObject, Names::PadBoostEnd); }

TransformPose PadBoostState::GetPose(CharacterMotionContext context) {
    timeLeft -= Time::get_deltaTime();
    if (timeLeft <= 0) {
        MotionStates::SendToHero(heroObject, Names::PadBoostEnd);
        context.Machine->Pop();
    }
    context.Motion->SetSpeedLimitOverride(MotionStates::kNoSpeedLimit);
    const TransformPose pose = context.Tracker->UpdateSmoothed(context.Pose);
    if (context.FallWhenDone) MotionStates::FallOffTrack(context, true);
    return pose;
}

StateRef PadBoostState::OnTapGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                                     const sr::Ref<CharacterHandling>&, Vector2 point) {
    return RunState::TapTarget(track, motion, hero, point);
}

StateRef PadBoostState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker,
                                       const sr::Ref<CharacterPathController>& path, int32_t direction,
                                       const ObjectRef& hero, float duration) {
    return SwipeLaneChangeState::TryCreate(tracker, path, direction, hero, duration);  // as in the run
}

StateRef PadBoostState::OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                                      const sr::Ref<CharacterHandling>& handling) {
    return MotionStates::RollIfAllowed(hero, motion, handling);
}

StateRef PadBoostState::OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                                      const sr::Ref<CharacterHandling>&, float value) {
    return MotionStates::JumpIfAllowed(motion, hero, value);
}

}  // namespace Game
