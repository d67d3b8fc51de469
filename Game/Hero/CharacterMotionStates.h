#pragma once
// The hero's smaller ground, lane and roll states: the run across a zone
// piece, the bump back after a side hit, the track's roll and the rewind.
// The run, the pad boost, the lane changes, the jump, the drop, the
// player's roll, the crash and the tumble have headers of their own.
#include <cstdint>
#include <functional>

#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/LaneChangeState.h"
#include "Game/Hero/SwipeLaneChangeState.h"

namespace Game {

class LaneChangeState;

// The run across a zone piece: the hero runs on as in the run state, above
// it; entering, he tells the game the pace changed (HeroPaceChanged with the
// zone he runs in, which the lights take their next colours from, and on
// which the music, the ring groups and the pickups' schedule begin a
// section). It
// leaves when the hero leaves the zone, also when another state was on top
// as he left it.
class ZoneRunState : public RunState {
    SR_CLASS(ZoneRunState, RunState);

public:
    ZoneRunState() = default;
    void Enter() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    StateRef OnZoneEnter() override { return nullptr; }
    void OnZoneExit(const sr::Ref<CharacterMotionStateMachine>& machine) override;

    SR_NONSERIALIZED_FIELD(bool, entered) = false;
    SR_NONSERIALIZED_FIELD(bool, left) = false;
};

// The bump back into the lane the hero came from after a side hit; a side
// hit during it is ignored.
class SideBumpState : public SwipeLaneChangeState {
    SR_CLASS(SideBumpState, SwipeLaneChangeState);

public:
    SideBumpState() = default;
    SideBumpState(SplineTrackerState target, const sr::Ref<SplineTracker>& tracker, const ObjectRef& hero,
                  int32_t direction, float duration)
        : SwipeLaneChangeState(target, tracker, hero, direction, duration) {}
    static StateRef TryCreate(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                              int32_t direction, const ObjectRef& hero, float duration);
    void Enter() override;
    StateRef OnSideHit(const sr::Ref<SplineTracker>&, const sr::Ref<CharacterPathController>&, int32_t,
                       const ObjectRef&, float) override {
        return nullptr;
    }

protected:
    StateRef LateSteer(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                       int32_t direction, const ObjectRef& hero, float duration) override;
};

// The roll the track imposes, until the track ends it.
class ForcedRollState : public CharacterMotionState {
    SR_CLASS(ForcedRollState, CharacterMotionState);

public:
    void Enter() override;
    void Exit() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    void OnForcedRollEnd(const sr::Ref<CharacterMotionStateMachine>& machine) override { machine->Pop(); }

    SR_NONSERIALIZED_FIELD(sr::Ref<LaneChangeState>, Carrier);
    SR_NONSERIALIZED_FIELD(TransformPose, LastPose);
};

// The run backwards along the track to the last checkpoint: the tracker
// reversed and facing forward until the hero's distance falls to the
// target, when the tracking finishes the rewind. The rewind is filmed by
// the camera manager's special shot, blended in over kCameraBlendTime.
class RewindState : public CharacterMotionState {
    SR_CLASS(RewindState, CharacterMotionState);

public:
    static constexpr float kCameraBlendTime = 2.f;
    RewindState() = default;
    explicit RewindState(float targetDistance) : TargetDistance(targetDistance) {}
    void Enter() override;
    void Exit() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    bool AllowsTimedEffects() override { return false; }

    SR_NONSERIALIZED_FIELD(float, TargetDistance) = 0;
};

}  // namespace Game
