#pragma once
// A spring's flight. The launch lifts the hero along the spring's curve;
// one frame after the apex it asks the track generator to rebuild the track
// ahead for the landing and hands over to the flight's game at the top (the
// tricks, the targets, or for the boss's spring the aiming); once the track
// is rebuilt the descent brings him down onto it, timing the run along the
// new track so that he lands at the run's speed as the curve ends. Every
// state of the flight hears TrackRebuilt.
#include <cstdint>
#include <string_view>

#include "Game/Hero/CharacterMotionStates.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class CharacterMotionStateMachine;
class SpringBossCamera;

// The flights' own random sources: each seeded with the run's seed plus the
// number of them made since the run began, so that a seed gives the same
// flights.
class FlightRandom : public System::Object {
    SR_CLASS(FlightRandom, System::Object);

public:
    static sr::Ref<System::Random> Make();
    static void ResetForRun() { made = 0; }
    SR_STATIC_FIELD(int32_t, made) = 0;
};

class AirborneMotionState : public CharacterMotionState {
    SR_CLASS(AirborneMotionState, CharacterMotionState);

public:
    AirborneMotionState() = default;
    explicit AirborneMotionState(const sr::Ref<CharacterMotion>& motion) : motion(motion) {}

    // A state made and subscribed: TrackRebuilt, and what the kind adds.
    template<class T, class... A>
    static sr::Ref<T> Create(A&&... args) {
        sr::Ref<T> state = sr::New<T>(std::forward<A>(args)...);
        state->Subscribe();
        return state;
    }
    // Asks the machine for the state; a state the machine turns down (one
    // is pending already) hears the bus no more.
    static void RequestOn(const sr::Ref<CharacterMotionStateMachine>& machine, const StateRef& state);
    // The hero's own machine.
    static sr::Ref<CharacterMotionStateMachine> HeroMachine();

    void CaptureFlatForward();
    void StopListeningForRebuild();
    sr::Ref<CharacterMotion> get_Motion() const { return motion; }
    OrvanEngine::Vector3 get_FlatForward() const { return flatForward; }
    bool RunsWithoutSpline() override { return true; }

    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, flatForward);
    SR_NONSERIALIZED_FIELD(sr::Ref<CharacterMotion>, motion);

    // The flight's subscriptions, made by Create: TrackRebuilt and the kind's own.
    virtual void Subscribe();

protected:
    // The spring's curve from the hero's height above the track, given to
    // the motion; its value at 0.
    float StartSpringCurve();
};

class SpringLaunchState : public AirborneMotionState {
    SR_CLASS(SpringLaunchState, AirborneMotionState);

public:
    static constexpr float kLowest = -3.4028235e38f;

    SpringLaunchState() = default;
    SpringLaunchState(const sr::Ref<CharacterMotion>& motion, int32_t kind, int32_t valueA, int32_t valueB)
        : AirborneMotionState(motion), springKind(kind), springValueA(valueA), springValueB(valueB) {}

    void Enter() override;
    // Rising with the curve; past the apex the plan is sent once and the
    // hero hangs there until the successor takes over.
    TransformPose GetPose(CharacterMotionContext context) override;
    // Looking down on the hero from high above.
    bool AuxiliaryQuery() override;
    void BeginDescentPlan();
    StateRef ChooseNextState();
    void RequestNextState(const sr::Ref<CharacterMotionStateMachine>& machine);

    SR_NONSERIALIZED_FIELD(bool, planDescent) = true;
    SR_NONSERIALIZED_FIELD(int32_t, phase) = 0;  // 0 rising, 1 past the apex, 2 rebuilt before the successor
    SR_NONSERIALIZED_FIELD(float, drift) = 0;
    SR_NONSERIALIZED_FIELD(float, peakHeight) = kLowest;
    SR_NONSERIALIZED_FIELD(float, lastHeight) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, springKind) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, springValueA) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, springValueB) = 0;

private:
    SR_METHOD(OnTrackRebuilt);
    void OnTrackRebuilt() { phase = 2; }
    // At the end of the frame: the ramp's speed now times the curve's time
    // left, sent with the spring's kind and values.
    static sr::Coro DescentPlanTask(sr::Ref<SpringLaunchState> state);
};

class BossSpringLaunchState : public AirborneMotionState {
    SR_CLASS(BossSpringLaunchState, AirborneMotionState);

public:
    static constexpr int32_t kBossSpring = 6;

    BossSpringLaunchState() = default;
    explicit BossSpringLaunchState(const sr::Ref<CharacterMotion>& motion) : AirborneMotionState(motion) {}

    void Enter() override;
    // Moves with the curve every frame; past the apex it asks for the aiming.
    TransformPose GetPose(CharacterMotionContext context) override;
    void RequestAimState();

    SR_NONSERIALIZED_FIELD(float, peakHeight) = SpringLaunchState::kLowest;
    SR_NONSERIALIZED_FIELD(float, lastHeight) = 0;
};

// The descent's speed over the curve's time left: from startSpeed with the
// whole duration left to endSpeed at its end, clamped.
class DescentSpeedProfile : public System::Object {
    SR_CLASS(DescentSpeedProfile, System::Object);

public:
    DescentSpeedProfile() = default;
    DescentSpeedProfile(float duration, float startSpeed, float endSpeed)
        : duration(duration), startSpeed(startSpeed), endSpeed(endSpeed) {}
    // Speeds that cover the distance in the duration and end at the end
    // speed; with no time left the end speed at once.
    static sr::Ref<DescentSpeedProfile> Plan(float distance, float duration, float endSpeed);
    float Evaluate(float remaining) const;

    SR_NONSERIALIZED_FIELD(float, duration) = 0;
    SR_NONSERIALIZED_FIELD(float, startSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, endSpeed) = 0;
};

class SpringDescentState : public AirborneMotionState {
    SR_CLASS(SpringDescentState, AirborneMotionState);

public:
    static constexpr int32_t kHold = 0, kStart = 1, kDescending = 2;

    SpringDescentState() = default;
    SpringDescentState(int32_t mode, const sr::Ref<CharacterMotion>& motion) : AirborneMotionState(motion), mode(mode) {}

    void Enter() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    // The state keeps control: while descending a steer only starts or
    // chains its own blend.
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    int32_t get_Mode() const { return mode; }

    SR_NONSERIALIZED_FIELD(int32_t, mode) = kStart;
    SR_NONSERIALIZED_FIELD(TransformPose, lastBasePose);
    // The boss's spring shot, moved with the hero's snap onto the track.
    SR_NONSERIALIZED_FIELD(sr::Ref<SpringBossCamera>, camera);
    SR_NONSERIALIZED_FIELD(sr::Ref<LaneChangeState>, blend);
    SR_NONSERIALIZED_FIELD(float, lastHeight) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<DescentSpeedProfile>, speedProfile);

private:
    SR_METHOD(OnTrackRebuilt);
    // Plans again in the next frame.
    void OnTrackRebuilt() { mode = kStart; }
    TransformPose BasePose(const CharacterMotionContext& context);
    TransformPose Descend(const CharacterMotionContext& context, TransformPose base, float h);
};

}  // namespace Game
