#pragma once
// The hero's ground, lane, air, roll and tumble states: running along the
// spline, the pad boost, lane changes by steer and by side hit, the jump
// and the drop, the player's and the track's rolls, and the tumble off the
// track that ends the run's life.
#include <cstdint>
#include <functional>

#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/Track.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class LaneChangeState;

// A state to make later: what follows a state when it ends.
using MotionStateFactory = std::function<sr::Ref<CharacterMotionState>()>;

// Helpers shared by the states.
class MotionStates : public System::Object {
    SR_CLASS(MotionStates, System::Object);

public:
    // A powerup effect keeps the hero in the air.
    static bool EffectActive();
    // The game object of the hero's spline tracking (null without one).
    static sr::Ref<OrvanEngine::GameObject> TrackingObject();
    // Off the track: with an effect a jump is requested; without one a
    // tumble is requested, or forced over any request.
    static void FallOffTrack(const CharacterMotionContext& context, bool forceTumble);
    static void SendToHero(const sr::Ref<OrvanEngine::GameObject>& hero, std::string_view message,
                           const sr::Ref<System::Object>& value = nullptr);
    // The pose of a carried lane change, which gives way to its lane-change
    // successor (or to none) once its blend is over; false when none is carried.
    static bool RideCarrier(sr::Ref<LaneChangeState>& carrier, const CharacterMotionContext& context,
                            TransformPose& pose);
    // Steering in the air or in a roll: through the carried lane change, or
    // a new air lane change from the given position. Answers none.
    static sr::Ref<CharacterMotionState> AirSteer(sr::Ref<LaneChangeState>& carrier,
                                                  const sr::Ref<SplineTracker>& tracker,
                                                  const sr::Ref<CharacterPathController>& path, int32_t direction,
                                                  const sr::Ref<OrvanEngine::GameObject>& hero, float duration,
                                                  OrvanEngine::Vector3 from);
    // A steer in a jump or a bounce: too late in the curve it waits for the
    // landing (as the successor), else it rides a lane change shortened to
    // what is left of the curve.
    static sr::Ref<CharacterMotionState> AirLaneChange(MotionStateFactory& next, sr::Ref<LaneChangeState>& carrier,
                                                       const sr::Ref<CharacterMotion>& motion,
                                                       const sr::Ref<SplineTracker>& tracker,
                                                       const sr::Ref<CharacterPathController>& path,
                                                       int32_t direction, const sr::Ref<OrvanEngine::GameObject>& hero,
                                                       float duration, OrvanEngine::Vector3 from);
    // The ground states' answers: a roll once the last one is far enough
    // back, a jump; neither while an effect is active.
    static sr::Ref<CharacterMotionState> RollIfAllowed(const sr::Ref<OrvanEngine::GameObject>& hero,
                                                       const sr::Ref<CharacterMotion>& motion,
                                                       const sr::Ref<CharacterHandling>& handling);
    static sr::Ref<CharacterMotionState> JumpIfAllowed(const sr::Ref<CharacterMotion>& motion,
                                                       const sr::Ref<OrvanEngine::GameObject>& hero, float value);
    static constexpr float kNoSpeedLimit = 9999999.f;
};

class RunState : public CharacterMotionState {
    SR_CLASS(RunState, CharacterMotionState);

public:
    RunState();
    int32_t PopOnPush(const sr::Ref<CharacterMotionStateMachine>&, const StateRef&) override { return 0; }
    void Enter() override;
    void Exit() override;
    void Update() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    bool AllowsSplineSwitch() override { return true; }
    StateRef OnTapGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                          const sr::Ref<CharacterHandling>& handling, OrvanEngine::Vector2 point) override;
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    StateRef OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                           const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                           const sr::Ref<CharacterHandling>& handling, float value) override;

    // The running loop's parameter for a speed and its target: 0 for
    // characters 12 to 14, and for default characters 1, 4 and 7 above 95 %.
    static float RunLoopParameter(float speed, float targetSpeed);
    // A tap on a locked target starts a jump at it (the run and the boost).
    static StateRef TapTarget(const sr::Ref<Track>& track, const sr::Ref<CharacterMotion>& motion,
                              const ObjectRef& hero, OrvanEngine::Vector2 point);

    StateRef OnZoneEnter() override;

    SR_NONSERIALIZED_FIELD(bool, effectActionActive) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<Track>, track);
};

// The run across a zone piece: the hero runs on as in the run state, above
// it; entering, he tells the game the pace changed (HeroPaceChanged with the
// zone he runs in, which the lights take their next colours from). It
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

class PadBoostState : public CharacterMotionState {
    SR_CLASS(PadBoostState, CharacterMotionState);

public:
    PadBoostState() = default;
    PadBoostState(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling);
    void Enter() override;
    void Exit() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    bool AllowsSplineSwitch() override { return true; }
    StateRef OnTapGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                          const sr::Ref<CharacterHandling>& handling, OrvanEngine::Vector2 point) override;
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    StateRef OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                           const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                           const sr::Ref<CharacterHandling>& handling, float value) override;

    SR_NONSERIALIZED_FIELD(float, timeLeft) = 0;
    SR_NONSERIALIZED_FIELD(ObjectRef, heroObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<Track>, track);
};

// The blend of the hero's visible pose from the lane being left to the
// new lane: a copy of the hero's tracker stays on the old lane while the
// hero's own tracker runs on the new one, and the weight follows an
// ease-out 1 - (1 - t)^exponent. It never pops itself; Finished is called
// from weight 0.8 on (0.6 when the hero would fall).
class LaneChangeState : public CharacterMotionState {
    SR_CLASS(LaneChangeState, CharacterMotionState);

public:
    using Creator = std::function<StateRef(SplineTrackerState)>;

    LaneChangeState() = default;
    LaneChangeState(const sr::Ref<SplineTracker>& source, int32_t direction, float duration,
                    OrvanEngine::Vector3 fromPosition, float exponent);
    // Continues a previous blend from where it stands, for a new duration.
    LaneChangeState(const sr::Ref<LaneChangeState>& previous, float duration);
    // Clones the hero's tracker for the old lane, then puts the hero's
    // tracker at the target.
    LaneChangeState(SplineTrackerState target, const sr::Ref<SplineTracker>& heroTracker, int32_t direction,
                    float duration, OrvanEngine::Vector3 fromPosition, float exponent);

    TransformPose GetPose(CharacterMotionContext context) override;
    TransformPose FollowHero(CharacterMotionContext context);
    TransformPose Blend(const CharacterMotionContext& context);
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    virtual StateRef ChainFrom(SplineTrackerState target, const sr::Ref<SplineTracker>& heroTracker,
                               const ObjectRef& hero, int32_t direction, float duration);
    virtual void Finished(const CharacterMotionContext&, bool) {}

    bool get_IsFinished() const { return elapsed >= duration; }
    float get_Elapsed() const { return elapsed; }
    float get_Duration() const { return duration; }
    int32_t get_Direction() const { return direction; }
    float get_Weight() const { return weight; }
    const MotionStateFactory& get_Next() const { return next; }
    void set_Next(MotionStateFactory factory) { next = std::move(factory); }

    // Asks the path for the lane beside the tracker's; none when there is
    // none, else the created state, after the hero hears LaneChanged.
    static StateRef TryCreate(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                              int32_t direction, const ObjectRef& hero, const Creator& create);
    static StateRef CreateFromPosition(const sr::Ref<SplineTracker>& tracker,
                                       const sr::Ref<CharacterPathController>& path, int32_t direction,
                                       const ObjectRef& hero, float duration, OrvanEngine::Vector3 fromPosition,
                                       float exponent);
    static void NotifyLaneChanged();
    static sr::Ref<LaneChangeState> Continue(const sr::Ref<LaneChangeState>& previous, float duration) {
        return sr::New<LaneChangeState>(previous, duration);
    }

protected:
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, sourceTracker);
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_NONSERIALIZED_FIELD(float, duration) = 0;
    SR_NONSERIALIZED_FIELD(float, lateralOffset) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, direction) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, lastPosition);
    SR_NONSERIALIZED_FIELD(float, exponent) = 3.f;
    SR_NONSERIALIZED_FIELD(float, weight) = 0;
    MotionStateFactory next;
};

// The lane change a steer starts.
class SwipeLaneChangeState : public LaneChangeState {
    SR_CLASS(SwipeLaneChangeState, LaneChangeState);

public:
    static constexpr float kExponent = 3.f;
    SwipeLaneChangeState() = default;
    SwipeLaneChangeState(SplineTrackerState target, const sr::Ref<SplineTracker>& tracker, const ObjectRef& hero,
                         int32_t direction, float duration);
    static StateRef TryCreate(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                              int32_t direction, const ObjectRef& hero, float duration);

    void Enter() override;
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    StateRef OnSideHit(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                       int32_t side, const ObjectRef& hero, float duration) override;
    StateRef OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                           const sr::Ref<CharacterHandling>& handling, float value) override;
    StateRef OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                           const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) override;
    void Finished(const CharacterMotionContext& context, bool overGap) override;

    SR_NONSERIALIZED_FIELD(ObjectRef, HeroObject);

protected:
    // A late steer's successor: the kind of lane change that follows.
    virtual StateRef LateSteer(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                               int32_t direction, const ObjectRef& hero, float duration);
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

class JumpState : public CharacterMotionState {
    SR_CLASS(JumpState, CharacterMotionState);

public:
    JumpState() = default;
    JumpState(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero, float value);
    void Enter() override;
    void Exit() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    bool AllowsSplineSwitch() override { return true; }
    bool RunsWithoutSpline() override { return true; }
    StateRef OnTapGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                          const sr::Ref<CharacterHandling>& handling, OrvanEngine::Vector2 point) override;
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    StateRef OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                           const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnForcedRollStart() override;
    // The launch, from a drop unless an effect keeps the hero up.
    StateRef OnSpringHit(const sr::Ref<CharacterPathController>& path, const sr::Ref<CharacterHandling>& handling,
                         const sr::Ref<CharacterMotion>& motion, int32_t kind, int32_t valueA, int32_t valueB) override;
    // A forced roll's end only closes the jump's lock request.
    void OnForcedRollEnd(const sr::Ref<CharacterMotionStateMachine>&) override { Exit(); }
    StateRef StartDrop(const StateRef& next);
    void SetHoldApex(bool hold) { HoldApex = hold; }
    bool get_HasNext() const { return static_cast<bool>(next); }

    SR_NONSERIALIZED_FIELD(ObjectRef, HeroObject);
    SR_NONSERIALIZED_FIELD(float, Height) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<Track>, Targeting);
    SR_NONSERIALIZED_FIELD(sr::Ref<LaneChangeState>, Carrier);
    SR_NONSERIALIZED_FIELD(sr::Ref<CharacterMotion>, Motion);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, LastBasePosition);
    SR_NONSERIALIZED_FIELD(bool, HoldApex) = false;

private:
    SR_METHOD(OnPlayerRestored);
    void OnPlayerRestored() {}
    void EndTargeting();
    MotionStateFactory next;
};

class DropState : public CharacterMotionState {
    SR_CLASS(DropState, CharacterMotionState);

public:
    DropState() = default;
    DropState(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero, const sr::Ref<LaneChangeState>& carrier,
              const StateRef& next, float height);
    TransformPose GetPose(CharacterMotionContext context) override;
    bool RunsWithoutSpline() override { return true; }
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    StateRef OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnForcedRollStart() override;

    SR_NONSERIALIZED_FIELD(sr::Ref<CharacterMotion>, Motion);
    SR_NONSERIALIZED_FIELD(ObjectRef, HeroObject);
    SR_NONSERIALIZED_FIELD(float, Height) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<LaneChangeState>, Carrier);

private:
    MotionStateFactory next;
};

// The player's roll: a hold at the run speed, then a timed roll that the
// roll gesture extends, which warns before its end and lasts while a low
// obstacle lies ahead in the lane.
class RollState : public CharacterMotionState {
    SR_CLASS(RollState, CharacterMotionState);

public:
    static constexpr int32_t kLowObstacleMask = 96;
    RollState() = default;
    explicit RollState(const ObjectRef& hero, bool landing = false) : HeroObject(hero), Landing(landing) {}
    void Enter() override;
    void Exit() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    bool AllowsSplineSwitch() override { return true; }
    StateRef OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                           const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                           const sr::Ref<CharacterHandling>& handling, float value) override;
    StateRef OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    StateRef OnForcedRollStart() override;
    // The seconds before the end at which the warning comes: 0.3, 0.6, 0.9
    // for 0, 1, 2 extensions; none (negative) from 3.
    static float WarningLead(int32_t extensions);

    SR_NONSERIALIZED_FIELD(float, HoldTime) = 0;
    SR_NONSERIALIZED_FIELD(float, HoldSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, EndSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, StartSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, RollTime) = 0;
    SR_NONSERIALIZED_FIELD(float, BlendTime) = 0;
    SR_NONSERIALIZED_FIELD(float, PhaseTimer) = 0;
    SR_NONSERIALIZED_FIELD(float, Elapsed) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, Extensions) = 0;
    SR_NONSERIALIZED_FIELD(bool, Warned) = false;
    SR_NONSERIALIZED_FIELD(int32_t, Phase) = 0;
    SR_NONSERIALIZED_FIELD(ObjectRef, HeroObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<LaneChangeState>, Carrier);
    SR_NONSERIALIZED_FIELD(TransformPose, LastPose);
    SR_NONSERIALIZED_FIELD(bool, SendsResume) = true;
    SR_NONSERIALIZED_FIELD(bool, Landing) = false;  // made by a drop's landing

private:
    bool WayAheadClear(const sr::Ref<CharacterHandling>& handling);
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

// A fatal hit: the crash animation of its mode, a slide back along the
// spline that slows to a stop, then the run's end once the hero has caught
// up with the tracker. Mode 0 on a gentle bend becomes mode 1.
class CrashState : public CharacterMotionState {
    SR_CLASS(CrashState, CharacterMotionState);

public:
    static constexpr float kBaseSlide = 0.01f;
    static constexpr float kStraightBend = 0.5f;
    CrashState() = default;
    CrashState(const sr::Ref<SplineTracker>& tracker, int32_t mode);
    void Enter() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    StateRef OnFatalHit(const sr::Ref<CharacterHandling>&, const sr::Ref<SplineTracker>&, int32_t,
                        const sr::Ref<OrvanEngine::Component>&) override {
        return nullptr;
    }
    // A crashed hero is not launched: the run is over for him.
    StateRef OnSpringHit(const sr::Ref<CharacterPathController>&, const sr::Ref<CharacterHandling>&,
                         const sr::Ref<CharacterMotion>&, int32_t, int32_t, int32_t) override {
        return nullptr;
    }
    int32_t get_Mode() const { return mode; }
    float get_SlideSpeed() const { return slideSpeed; }

    SR_NONSERIALIZED_FIELD(float, slideSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, animationLength) = 0;
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, tracker);
    SR_NONSERIALIZED_FIELD(int32_t, mode) = 0;
};

// The fall off the track: the body is handed to the physics for 2.5 s (1 s
// from the moment it leaves the world below y = -9), then the run's life
// ends, every frame until the state is replaced.
class TumbleState : public CharacterMotionState {
    SR_CLASS(TumbleState, CharacterMotionState);

public:
    static constexpr int32_t kHeroLayer = 16;
    static constexpr int32_t kFloorLayer = 24;
    static constexpr float kWorldFloor = -9.f;

    TumbleState();
    void Enter() override;
    void Exit() override;
    int32_t PopOnPush(const sr::Ref<CharacterMotionStateMachine>&, const StateRef&) override;
    TransformPose GetPose(CharacterMotionContext context) override;
    bool HoldsTransform() override { return true; }
    bool AllowsTimedEffects() override { return false; }
    // Nor is a falling one: the physics holds his body.
    StateRef OnSpringHit(const sr::Ref<CharacterPathController>&, const sr::Ref<CharacterHandling>&,
                         const sr::Ref<CharacterMotion>&, int32_t, int32_t, int32_t) override {
        return nullptr;
    }

    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Rigidbody>, Body);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, LaunchVelocity);
    SR_NONSERIALIZED_FIELD(float, RestartDelay) = 1.f;
    SR_NONSERIALIZED_FIELD(float, FallTime) = 2.5f;
    SR_NONSERIALIZED_FIELD(float, Timer) = 0;
    SR_NONSERIALIZED_FIELD(bool, OutOfWorld) = false;

private:
    void ReleaseBody();
    void FreezeBody();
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
