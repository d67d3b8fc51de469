#pragma once
// What the hero's access point and motion states ask of the hero's other
// components (its spline tracking, handling, speed controller, audio, input
// and menu animations), of the character selection and of the path the
// hero runs on, each in the least form those callers need: absent, they
// answer none, 0 or "not in play". Each class keeps the name and the calls
// its owner will give it; the owner fills the body.
#include <cstdint>

#include "Game/Framework/Trails/TrailServices.h"  // TransformPose
#include "Game/Track/MotionProfile.h"
#include "Game/Track/Spline.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class CharacterMotionStateMachine;

// One tracking update of the hero: a time value, the previous and the new
// position value, and one integer from the path controller.
struct TrackingSample {
    SR_STRUCT(TrackingSample);

public:
    SR_FIELD(float, time) = 0;
    SR_FIELD(float, previous) = 0;
    SR_FIELD(float, current) = 0;
    SR_FIELD(int32_t, value) = 0;
};

// The track component the hero consults about splines: without a track
// there is no neighbouring lane and every spline is the middle lane.
class CharacterPathController : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterPathController, OrvanEngine::ScriptBehaviour);

public:
    // The place on the lane beside the spline (towards the higher lane
    // index when up), or an invalid place when there is none.
    virtual SplineTrackerState GetAdjacentLane(const sr::Ref<Spline>& spline, const TransformPose& pose, bool up);
    virtual int32_t GetLaneIndex(const sr::Ref<Spline>& spline);
    // Whether a trigger of the kinds in the mask lies in the lane between
    // the two track distances.
    virtual bool CheckRange(int32_t mask, int32_t lane, float from, float to);
};

// The hero's speed and height controller: a height curve with its elapsed
// time and value, and the frame's speed overrides; no speed until the
// hero's movement fills it.
class CharacterMotion : public System::Object {
    SR_CLASS(CharacterMotion, System::Object);

public:
    // Starts the curve from its beginning.
    void SetCurve(const sr::Ref<MotionProfile>& profile) {
        curve = profile;
        elapsed = 0;
        value = 0;
    }
    // One frame along the curve (with hold, never past half of it); true
    // once it has run to its end, or without a curve.
    bool Advance(bool hold);
    float get_Value() const { return value; }
    void SetValue(float v) { value = v; }
    float get_Remaining() const { return curve != nullptr ? curve->get_Duration() - elapsed : 0.f; }
    float get_Elapsed() const { return elapsed; }
    void ClearCurve() {
        curve = nullptr;
        value = 0;
        ++curveClears;
    }
    float get_BaseSpeed() const { return baseSpeed; }
    void SetSpeedOverride(float value) { speedOverride = value; }
    void SetSpeedLimitOverride(float value) { speedLimitOverride = value; }
    float get_CurrentSpeed() const { return currentSpeed; }
    float get_RampSpeed() const { return rampSpeed; }
    float get_TimeSinceRoll() const { return timeSinceRoll; }
    void set_TimeSinceRoll(float value) { timeSinceRoll = value; }

    SR_NONSERIALIZED_FIELD(sr::Ref<MotionProfile>, curve);
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_NONSERIALIZED_FIELD(float, value) = 0;
    SR_NONSERIALIZED_FIELD(float, baseSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, currentSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, rampSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, timeSinceRoll) = 0;
    SR_NONSERIALIZED_FIELD(float, speedOverride) = 0;
    SR_NONSERIALIZED_FIELD(float, speedLimitOverride) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, curveClears) = 0;
};

// A roll's timing at a run time: it covers RollDistance, the hold at the
// run speed and the rest at RollSpeed.
struct RollTiming {
    SR_STRUCT(RollTiming);

public:
    SR_FIELD(float, Duration) = 0;
    SR_FIELD(float, RunSpeed) = 0;
    SR_FIELD(float, HoldTime) = 0;
    SR_FIELD(float, HoldSpeed) = 0;
    SR_FIELD(float, RollSpeed) = 0;
    SR_FIELD(float, Distance) = 0;
};

// The hero's tuning; it finds the hero when it starts.
class CharacterHandling : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterHandling, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, BaseSpeed) = 12.f;
    SR_FIELD(float, SpeedGrowthPerMinute) = 1.f;
    SR_FIELD(float, SpeedFactor) = 1.f;
    SR_FIELD(float, SideStepTime) = 0.3f;
    SR_FIELD(float, PadBoostDuration) = 1.5f;
    SR_FIELD(float, DropSpeed) = 20.f;
    SR_FIELD(float, LaneChangeQueueTime) = 0.1f;
    SR_FIELD(float, LaneChangeExponent) = 3.f;
    SR_FIELD(float, AirSteerLimit) = 0.8f;
    SR_FIELD(float, AirSteerValue) = 3.f;
    SR_FIELD(float, ForcedRollSpeedFactor) = 1.2f;
    SR_FIELD(float, RollLookAhead) = 0.5f;
    SR_FIELD(float, RollSpeedFactor) = 0.8f;
    SR_FIELD(float, RollExtensionTime) = 0.3f;
    SR_FIELD(float, RollExtensionWindow) = 0.4f;
    SR_FIELD(int32_t, RollMaxExtensions) = 3;
    SR_FIELD(float, RollRepeatDelay) = 0.25f;
    SR_FIELD(float, RollDuration) = 0.8f;
    SR_FIELD(float, RollHoldFraction) = 0.2f;
    SR_FIELD(float, RollDistance) = 10.f;
    SR_FIELD(float, JumpHeight) = 2.5f;
    SR_FIELD(float, JumpDuration) = 0.8f;
    SR_FIELD(float, CrashSlideFactor) = 0.1f;
    SR_FIELD(float, CrashRecoveryDelay) = 0.5f;

    float SpeedAt(float runTime) const { return (BaseSpeed + SpeedGrowthPerMinute * runTime / 60.f) * SpeedFactor; }
    RollTiming GetRollTiming(float runTime) const;
    // The roll's speed blend over [0, 1]: an ease-in.
    static float RollCurve(float t) { return t * t; }
    sr::Ref<MotionProfile> CreateJumpCurve() const;

private:
    SR_METHOD(Start);
    void Start();
};

// The hero's spline tracking: no tracker, no support, never detached, until
// the hero's tracking fills it. It owns the motion state machine.
class CharacterSplineTracker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterSplineTracker, OrvanEngine::ScriptBehaviour);

public:
    sr::Ref<SplineTracker> get_Tracker() const { return tracker; }
    // The spline the hero is on, or null when disabled or without a tracker.
    sr::Ref<Spline> get_CurrentSpline();
    float get_TrackerSpeed();
    bool get_HasSupport() { return hasSupport; }
    float get_TrackDistance() const { return trackDistance; }
    int32_t get_Lane() const { return lane; }
    bool get_HasActiveSegment() const { return activeSegment; }
    OrvanEngine::Vector3 get_Velocity() const { return velocity; }
    bool get_IsDetached() const { return detached; }
    float get_BlinkTimer() const { return blinkTimer; }
    bool get_HoldFlag() const { return holdFlag; }
    float get_HeldSegmentHeight() const { return heldSegmentHeight; }
    sr::Ref<CharacterMotion> get_Motion() const { return motion; }
    sr::Ref<CharacterMotionStateMachine> get_StateMachine() const { return stateMachine; }
    void set_StateMachine(const sr::Ref<CharacterMotionStateMachine>& value) { stateMachine = value; }
    // A piece the hero can be put back on after a death; none without a track.
    sr::Ref<System::Object> FindContinuationPiece() { return continuationPiece; }
    // The track distance to the next side opening; far without a track.
    float get_SideOpeningDistance() const { return sideOpeningDistance; }
    // Whether a timed power may start: only on a spline, and as the motion
    // state on top allows.
    bool CanStartTimedEffect();
    // Puts the hero back on the track, and after a rewind back on the track
    // facing forward, the rewind state popped.
    void ReseatOnTrack() { ++reseats; }
    void FinishRewind(bool facingForward);
    // After a timed power: the body back, with consume a boost effect and
    // one unit of upgrade row 0 spent; then CharacterRunReset is sent.
    void ResetRun(bool consume, bool clearEnemies);

    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, tracker);
    SR_NONSERIALIZED_FIELD(sr::Ref<CharacterMotionStateMachine>, stateMachine);
    SR_NONSERIALIZED_FIELD(sr::Ref<CharacterMotion>, motion);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, continuationPiece);
    SR_NONSERIALIZED_FIELD(bool, hasSupport) = false;
    SR_NONSERIALIZED_FIELD(bool, detached) = false;
    SR_NONSERIALIZED_FIELD(bool, holdFlag) = false;
    SR_NONSERIALIZED_FIELD(float, blinkTimer) = 0;
    SR_NONSERIALIZED_FIELD(float, heldSegmentHeight) = 0;
    SR_NONSERIALIZED_FIELD(float, trackDistance) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, lane) = 1;
    SR_NONSERIALIZED_FIELD(bool, activeSegment) = false;
    SR_NONSERIALIZED_FIELD(float, sideOpeningDistance) = 1e9f;
    SR_NONSERIALIZED_FIELD(int32_t, runResets) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, reseats) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, velocity);
};

// The hero's running loop and one-shot sounds: counted until the hero's
// audio plays them.
class CharacterAudioControl : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterAudioControl, OrvanEngine::ScriptBehaviour);

public:
    void PlayRunLoop(int32_t selector) {
        runLoopPlaying = true;
        lastSelector = selector;
    }
    void StopRunLoop() { runLoopPlaying = false; }
    void SetRunLoopParameter(float value) { runLoopParameter = value; }
    void PlaySteerSound() { ++steerSounds; }
    void PlayLaneChangeSound() { ++laneChangeSounds; }
    void PlayRollStartSound() { rollStartPlaying = true; }
    void StopRollStartSound() { rollStartPlaying = false; }
    void PlayRollSound() { ++rollSounds; }
    void PlayCrashSound() { ++crashSounds; }
    void PlayBurstSound() { ++burstSounds; }
    SR_NONSERIALIZED_FIELD(int32_t, burstSounds) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, crashSounds) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, steerSounds) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, laneChangeSounds) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, rollSounds) = 0;
    SR_NONSERIALIZED_FIELD(bool, rollStartPlaying) = false;

    SR_NONSERIALIZED_FIELD(bool, runLoopPlaying) = false;
    SR_NONSERIALIZED_FIELD(int32_t, lastSelector) = -1;
    SR_NONSERIALIZED_FIELD(float, runLoopParameter) = -1.f;  // never set
};

// The hero's input: it only remembers a tap on a target.
class CharacterInputController : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterInputController, OrvanEngine::ScriptBehaviour);

public:
    void MarkTargetTap() { targetTapped = true; }
    bool get_HasLockRequest() const { return lockRequest; }
    void ClearLockRequest() { lockRequest = false; }
    SR_NONSERIALIZED_FIELD(bool, targetTapped) = false;
    SR_NONSERIALIZED_FIELD(bool, lockRequest) = false;
};

// The hero's menu animations and other effects: nothing to run yet.
class CharacterMenuAnimationsControl : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterMenuAnimationsControl, OrvanEngine::ScriptBehaviour);
};

class CharacterEffects : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterEffects, OrvanEngine::ScriptBehaviour);
};

// One step of the scripted sequence the hero follows: its value, and how
// long it goes out to the target and comes back.
class ScriptedStep : public System::Object {
    SR_CLASS(ScriptedStep, System::Object);

public:
    bool get_HasPositiveValue() const { return value > 0; }
    float get_OutTime() const { return outTime; }
    float get_BackTime() const { return backTime; }
    sr::Ref<OrvanEngine::Transform> get_Target() const { return target; }
    SR_NONSERIALIZED_FIELD(float, value) = 0;
    SR_NONSERIALIZED_FIELD(float, outTime) = 0;
    SR_NONSERIALIZED_FIELD(float, backTime) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, target);
};

// The scripted sequence: no current step until the enemies' code fills it.
class ScriptedSequence : public System::Object {
    SR_CLASS(ScriptedSequence, System::Object);

public:
    static sr::Ref<ScriptedStep> get_CurrentStep() { return currentStep; }
    SR_STATIC_FIELD(sr::Ref<ScriptedStep>, currentStep);
};

// The characters in play: the default one and the current one (0: none).
class CharacterSelection : public System::Object {
    SR_CLASS(CharacterSelection, System::Object);

public:
    static constexpr int32_t kSpecialCharacter = 9;
    static int32_t get_DefaultCharacter() { return defaultCharacter; }
    static int32_t get_CurrentCharacter() { return currentCharacter; }
    // The unlock flag by index; none is unlocked without the table.
    static bool IsCharacterUnlocked(int32_t index) {
        return unlocked != nullptr && index >= 0 && index < unlocked->Length() && (*unlocked)[index];
    }
    SR_STATIC_FIELD(int32_t, defaultCharacter) = 0;
    SR_STATIC_FIELD(int32_t, currentCharacter) = 0;
    SR_STATIC_FIELD(sr::Ref<sr::Array<bool>>, unlocked);  // by index; absent: none
};

// The timed powers the motion states consult: the marker event and the
// timed effect.
class PowerupStates : public System::Object {
    SR_CLASS(PowerupStates, System::Object);

public:
    static bool get_MarkerActive();
    static bool get_TimedActive();
    static bool get_AnyActive() { return get_MarkerActive() || get_TimedActive(); }
};

}  // namespace Game
