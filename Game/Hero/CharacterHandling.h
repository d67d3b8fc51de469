#pragma once
// The hero's tuning, edited in the scene: the run's speed schedule (a base
// speed chosen by a flag plus a constant gain per minute), the distance it
// covers, the standard and curve arcs, the profile of one timed sequence,
// and the plain values the hero's states, cameras and track read through
// PlayerCharacter's registry.
#include <cstdint>

#include "Game/Track/MotionProfile.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A timed sequence that starts at a run time: it runs leadTime at
// leadSpeed, then the rest at tailSpeed, and so covers the distance the
// speed schedule covers in the same time.
struct SequenceProfile {
    SR_STRUCT(SequenceProfile);

public:
    SequenceProfile() = default;
    SequenceProfile(float d, float lead, float leadT, float leadCopy, float tail, float dist)
        : duration(d), leadSpeed(lead), leadTime(leadT), leadSpeedCopy(leadCopy), tailSpeed(tail), distance(dist) {}

    SR_FIELD(float, duration) = 0;
    SR_FIELD(float, leadSpeed) = 0;
    SR_FIELD(float, leadTime) = 0;
    SR_FIELD(float, leadSpeedCopy) = 0;
    SR_FIELD(float, tailSpeed) = 0;
    SR_FIELD(float, distance) = 0;

    float get_Duration() const { return duration; }
    void set_Duration(float v) { duration = v; }
    float get_LeadSpeed() const { return leadSpeed; }
    void set_LeadSpeed(float v) { leadSpeed = v; }
    float get_LeadTime() const { return leadTime; }
    void set_LeadTime(float v) { leadTime = v; }
    float get_LeadSpeedCopy() const { return leadSpeedCopy; }
    void set_LeadSpeedCopy(float v) { leadSpeedCopy = v; }
    float get_TailSpeed() const { return tailSpeed; }
    void set_TailSpeed(float v) { tailSpeed = v; }
    float get_Distance() const { return distance; }
    void set_Distance(float v) { distance = v; }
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

class CharacterHandling : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterHandling, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, useAlternative) = false;
    SR_FIELD(float, baseSpeed) = 30.f;
    SR_FIELD(float, alternativeBaseSpeed) = 15.f;
    SR_FIELD(float, acceleration) = 3.f;
    SR_FIELD(float, alternativeAcceleration) = 5.f;
    SR_FIELD(float, speedGainPerMinute) = 3.f;
    SR_FIELD(float, laneChangeTime) = 1.f;
    SR_FIELD(float, stateThreshold) = 0.6f;
    SR_FIELD(float, arcDuration) = 10.f;
    SR_FIELD(float, arcHeight) = 10.f;
    SR_FIELD(float, progressCap) = 0.5f;
    SR_FIELD(float, pathRate) = 5.f;
    SR_FIELD(float, flightSpeed) = 30.f;
    SR_FIELD(bool, flightSwitch) = false;
    SR_FIELD(float, flightGainRate) = 1.f;
    SR_FIELD(float, fallRate) = 20.f;
    SR_FIELD(bool, instantBoost) = false;
    SR_FIELD(float, boostRiseTime) = 0.3f;
    SR_FIELD(bool, instantBoostFade) = false;
    SR_FIELD(float, boostFadeTime) = 0.3f;
    SR_FIELD(float, markerBoostFactor) = 2.f;
    SR_FIELD(float, timedBoostFactor) = 2.f;
    SR_FIELD(float, timedBoostFactorVariant) = 2.f;
    SR_FIELD(float, speedUpFactor) = 2.f;
    SR_FIELD(float, sequenceSetting1) = 0.5f;
    SR_FIELD(float, sequenceSetting2) = 0.5f;
    SR_FIELD(float, sequenceDuration) = 4.f;
    SR_FIELD(float, sequenceTailFactor) = 1.5f;
    SR_FIELD(float, sequenceRepeatStep) = 0.5f;
    SR_FIELD(float, sequenceRepeatWindow) = 1.f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, sequenceCurve);
    SR_FIELD(int32_t, sequenceRepeatLimit) = 3;
    SR_FIELD(float, actionDelay) = 1.f;
    SR_FIELD(float, sequenceLeadFraction) = 0.4f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, arcCurve);
    SR_FIELD(float, arcSpeedFactor) = 1.f;
    SR_FIELD(float, trackSetting) = 3.f;
    SR_FIELD(float, gestureTolerance) = 0.1f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, springGestureCurve);
    SR_FIELD(float, springGestureDelay) = 1.5f;
    SR_FIELD(int32_t, springGestureLimit) = 3;
    SR_FIELD(float, trackerStartValue) = 1.f;
    // The speed factor of a hero running against his spline's direction,
    // and the grace after a stumble.
    SR_FIELD(float, reverseRunSpeedFactor) = 1.f;
    SR_FIELD(float, stumbleGraceTime) = 1.f;

    // The motion states' own tuning: side steps, the pad boost, drops,
    // lane-change queueing and blend, air steering, rolls, the jump and
    // the crash.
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
    // How far short of a wall's side a side swipe still counts as past it.
    SR_FIELD(float, SideClearance) = 0.f;
    // The lunge at a target: its speed, and whether and how fast it speeds up.
    SR_FIELD(float, TargetLungeSpeed) = 40.f;
    SR_FIELD(bool, TargetLungeAccelerates) = false;
    SR_FIELD(float, TargetLungeAcceleration) = 60.f;
    // A spring flight's tricks: how many prompts, each window's length by
    // the difficulty, and the pause between two prompts.
    SR_FIELD(int32_t, TrickCount) = 4;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, TrickWindowCurve);
    SR_FIELD(float, TrickPause) = 0.3f;

    void Construct() override;

    float BaseSpeed() const { return useAlternative ? alternativeBaseSpeed : baseSpeed; }
    float Acceleration() const { return useAlternative ? alternativeAcceleration : acceleration; }
    float SpeedGainPerSecond() const { return speedGainPerMinute / 60.f; }
    float SpeedAtTime(float t) const { return BaseSpeed() + SpeedGainPerSecond() * t; }
    float DistanceAtTime(float t) const { return BaseSpeed() * t + SpeedGainPerSecond() * t * t / 2.f; }
    float DistanceBetween(float t, float span) const { return DistanceAtTime(t + span) - DistanceAtTime(t); }
    float ArcDistance(float speed) const { return arcDuration * speed; }
    sr::Ref<MotionProfile> StandardArc() const { return sr::New<ArcProfile>(arcHeight, arcDuration); }
    // The spring's flight: the arc curve with its first key moved to
    // (0, height), keeping its out-tangent.
    sr::Ref<MotionProfile> MakeSpringCurve(float height);
    float EvaluateSequenceCurve(float x) const { return sequenceCurve != nullptr ? sequenceCurve->Evaluate(x) : x; }
    SequenceProfile GetSequenceProfile(float t) const;
    // Whether the settings can run: a sequence must leave time for its tail.
    bool get_IsValid() const { return sequenceLeadFraction < 1.f; }

    float get_StateThreshold() const { return stateThreshold; }
    float get_ArcDuration() const { return arcDuration; }
    void set_ArcDuration(float v) { arcDuration = v; }
    float get_ArcHeight() const { return arcHeight; }
    void set_ArcHeight(float v) { arcHeight = v; }
    float get_ActionDelay() const { return actionDelay; }
    float get_TrackerStartValue() const { return trackerStartValue; }
    float get_ReverseRunSpeedFactor() const { return reverseRunSpeedFactor; }
    float get_StumbleGraceTime() const { return stumbleGraceTime; }

    float SpeedAt(float runTime) const { return SpeedAtTime(runTime); }
    // The speed the run ramps towards at a run time.
    float GetRampValue(float runTime) const { return SpeedAtTime(runTime); }
    // The length of a trick's window at a difficulty; 1 s without a curve.
    float TrickWindow(float difficulty) const {
        return TrickWindowCurve != nullptr && TrickWindowCurve->get_length() > 0 ? TrickWindowCurve->Evaluate(difficulty)
                                                                                 : 1.f;
    }
    RollTiming GetRollTiming(float runTime) const;
    // The roll's speed blend over [0, 1]: an ease-in.
    static float RollCurve(float t) { return t * t; }
    sr::Ref<MotionProfile> CreateJumpCurve() const { return sr::New<ArcProfile>(JumpHeight, JumpDuration); }

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnHudTimerElapsed);
    void Start();
    void OnDestroy();
    void OnRunStarted() { useAlternative = false; }
    void OnHudTimerElapsed() { useAlternative = true; }
};

}  // namespace Game
