#pragma once
// The hero's forward speed and vertical arc for one run. The speed is the
// schedule's ramped speed plus a boost that rises while a timed power state
// is active and falls away after it; the current speed moves toward that
// target at a limited rate (twelve times faster when slowing down). The arc
// follows a profile through time and gives the height above the track. The
// spline tracking advances it once a frame, ramp first and speed second.
#include <cstdint>

#include "Game/Track/MotionProfile.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class CharacterHandling;

class CharacterMotion : public System::Object {
    SR_CLASS(CharacterMotion, System::Object);

public:
    SR_NONSERIALIZED_FIELD(float, accelerationScale) = 1.f;
    SR_NONSERIALIZED_FIELD(float, boostPeak) = 0;
    SR_NONSERIALIZED_FIELD(bool, boosting) = false;
    SR_NONSERIALIZED_FIELD(float, boostClock) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<MotionProfile>, arc);
    SR_NONSERIALIZED_FIELD(float, arcTime) = 0;
    SR_NONSERIALIZED_FIELD(float, arcHeight) = 0;
    SR_NONSERIALIZED_FIELD(float, targetSpeed) = 0;
    SR_NONSERIALIZED_FIELD(bool, targetOverridden) = false;
    SR_NONSERIALIZED_FIELD(float, accelerationOverride) = 0;
    SR_NONSERIALIZED_FIELD(bool, accelerationOverridden) = false;
    SR_NONSERIALIZED_FIELD(float, currentSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, rampedSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, actionClock) = 1.f;
    SR_NONSERIALIZED_FIELD(float, boostSpeed) = 0;
    // Seconds of this run, advanced by UpdateRamp.
    SR_NONSERIALIZED_FIELD(float, runTime) = 0;

    // Takes the handling's speeds and the animation control's start speed
    // (0 without one), and listens for the hero's return to the track.
    void Construct() override;

    float UpdateRamp();
    void UpdateSpeed();
    float TargetSpeed() const { return targetSpeed; }
    float CurrentSpeed() const { return currentSpeed; }
    float RampedSpeed() const { return rampedSpeed; }
    void OverrideTargetSpeed(float speed) {
        targetSpeed = speed;
        targetOverridden = true;
    }
    void OverrideAcceleration(float rate) {
        accelerationOverride = rate;
        accelerationOverridden = true;
    }
    float Acceleration() const;

    void StartArc(const sr::Ref<MotionProfile>& profile) {
        arc = profile;
        arcTime = 0;
        arcHeight = 0;
    }
    void StartStandardArc();
    // One frame along the arc (with hold, never past its apex); true once
    // it has run out.
    bool UpdateArc(bool holdAtApex);
    float ArcProgress() const { return arcTime / arc->get_Duration(); }
    float ArcTimeLeft() const { return arc->get_Duration() - arcTime; }
    float ArcHeight() const { return arc != nullptr ? arcHeight : 0.f; }
    void SetArcHeight(float h) { arcHeight = h; }
    void EndArc() { arc = nullptr; }
    float ActionClock() const { return actionClock; }
    void SetActionClock(float t) { actionClock = t; }

    // The motion states' names for the same operations. Advance without an
    // arc reports it ended.
    void SetCurve(const sr::Ref<MotionProfile>& profile) { StartArc(profile); }
    bool Advance(bool hold) { return arc == nullptr || UpdateArc(hold); }
    float get_Value() const { return arcHeight; }
    void SetValue(float v) { arcHeight = v; }
    float get_Remaining() const { return arc != nullptr ? ArcTimeLeft() : 0.f; }
    float get_Elapsed() const { return arcTime; }
    void ClearCurve() {
        arc = nullptr;
        arcHeight = 0;
    }
    float get_BaseSpeed() const { return rampedSpeed; }
    void SetSpeedOverride(float value) { OverrideTargetSpeed(value); }
    void SetSpeedLimitOverride(float value) { OverrideAcceleration(value); }
    float get_CurrentSpeed() const { return currentSpeed; }
    float get_RampSpeed() const { return rampedSpeed; }
    float get_TimeSinceRoll() const { return actionClock; }
    void set_TimeSinceRoll(float value) { actionClock = value; }

    // Slows the game's time by the amount (not while the hero hovers in the
    // boss's aim), and gives it back.
    static void SlowTime(float amount);
    static void RestoreTime(float value);
    // Holds the hero's jump at its apex (or lets it go on) when his current
    // state is the jump; nothing in any other state.
    static void SetCurrentStateHold(bool on);

private:
    SR_METHOD(OnHeroRestored);
    SR_METHOD(OnHeroRevived);
    void OnHeroRestored() { accelerationScale = 2.f; }
    void OnHeroRevived() { accelerationScale = 2.f; }
    static sr::Ref<CharacterHandling> Handling();
};

}  // namespace Game
