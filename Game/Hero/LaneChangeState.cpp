#include "Game/Hero/LaneChangeState.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Track/TrackGeometry.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;
using ObjectRef = CharacterMotionState::ObjectRef;

LaneChangeState::LaneChangeState(const sr::Ref<SplineTracker>& source, int32_t direction, float duration,
                                 Vector3 fromPosition, float exponent)
    : sourceTracker(source), duration(duration), direction(direction), lastPosition(fromPosition),
      exponent(exponent) {
    const TransformPose pose = sourceTracker->get_Pose();
    lateralOffset = Vector3::Dot(PoseRight(pose), fromPosition - pose.position);
}

LaneChangeState::LaneChangeState(const sr::Ref<LaneChangeState>& previous, float duration)
    : LaneChangeState(previous->sourceTracker, previous->direction, duration, previous->lastPosition,
                      previous->exponent) {}

LaneChangeState::LaneChangeState(SplineTrackerState target, const sr::Ref<SplineTracker>& heroTracker,
                                 int32_t direction, float duration, Vector3 fromPosition, float exponent)
    : LaneChangeState(heroTracker->Clone(), direction, duration, fromPosition, exponent) {
    target.ApplyTo(heroTracker);
}

TransformPose LaneChangeState::GetPose(CharacterMotionContext context) {
    sourceTracker->AdvanceBySpeed();
    context.Tracker->AdvanceBySpeed();
    return Blend(context);
}

TransformPose LaneChangeState::FollowHero(CharacterMotionContext context) {
    sourceTracker->Advance(context.Tracker->get_LastStep());
    return Blend(context);
}

TransformPose LaneChangeState::Blend(const CharacterMotionContext& context) {
    const TransformPose target = context.Tracker->get_Pose();
    TransformPose source = sourceTracker->get_Pose();
    source.position = source.position + PoseRight(source) * lateralOffset;
    elapsed += Time::get_deltaTime();
    const float t = duration > 0 ? Mathf::Clamp01(elapsed / duration) : 0.f;
    weight = 1.f - Mathf::Pow(1.f - t, exponent);
    const TransformPose pose = TransformPose::Lerp(source, target, weight);
    lastPosition = pose.position;
    if (weight >= 0.6f && (weight >= 0.8f || context.FallWhenDone)) Finished(context, context.FallWhenDone);
    return pose;
}

StateRef LaneChangeState::ChainFrom(SplineTrackerState target, const sr::Ref<SplineTracker>& heroTracker,
                                    const ObjectRef&, int32_t towards, float length) {
    return sr::New<LaneChangeState>(target, heroTracker, towards, length, lastPosition, exponent);
}

StateRef LaneChangeState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker,
                                         const sr::Ref<CharacterPathController>& path, int32_t towards,
                                         const ObjectRef& hero, float length) {
    const sr::Ref<LaneChangeState> self(this);
    if (towards == direction) {
        sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
        const float window = handling != nullptr ? handling->LaneChangeQueueTime : 0.f;
        const float repeat = elapsed <= window ? length - elapsed : elapsed;
        return TryCreate(tracker, path, towards, hero, [=](SplineTrackerState target) {
            tracker->CopyFrom(self->sourceTracker);
            return self->ChainFrom(target, tracker, hero, towards, repeat);
        });
    }
    return TryCreate(tracker, path, towards, hero,
                     [=](SplineTrackerState target) { return self->ChainFrom(target, tracker, hero, towards, length); });
}

StateRef LaneChangeState::TryCreate(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                                    int32_t direction, const ObjectRef& hero, const Creator& create) {
    if (tracker == nullptr || path == nullptr) return nullptr;
    const SplineTrackerState target = path->GetAdjacentLane(tracker->get_Spline(), tracker->get_Pose(), direction != 0);
    if (!target.get_IsValid()) return nullptr;
    StateRef state = create(target);
    MotionStates::SendToHero(hero, Names::LaneChanged, sr::Box(direction));
    return state;
}

StateRef LaneChangeState::CreateFromPosition(const sr::Ref<SplineTracker>& tracker,
                                             const sr::Ref<CharacterPathController>& path, int32_t direction,
                                             const ObjectRef& hero, float duration, Vector3 fromPosition,
                                             float exponent) {
    return TryCreate(tracker, path, direction, hero, [=](SplineTrackerState target) -> StateRef {
        return sr::New<LaneChangeState>(target, tracker, direction, duration, fromPosition, exponent);
    });
}

void LaneChangeState::NotifyLaneChanged() { EventBus::Send<Events::LaneChanged>(); }

}  // namespace Game
