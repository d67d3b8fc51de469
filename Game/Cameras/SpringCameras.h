#pragma once
// The two shots that film the hero in the air. The spring shot shadows the
// rendering camera while idle; a spring's rise moves it from there onto an
// orbit round the hero, circling him lap after lap (a wide launch eases
// through half a lap further out), and once asked to end it settles into a
// rising shot that looks ahead down the track; a right trick pushes the look
// target, a missed one sways it. The boss's spring shot orbits the hero in
// modes of its own: a guided orbit, an approach, an endless sweep, a single
// eased revolution, and a sideways look pulse. Both show their poses exactly.
//
// The spring shot's events:
//   SpringLaunchStarted               the rise
//   TrickSequenceStarted              the first prompt, once the hero has turned
//   TrickSequenceCompleted            the orbit is to end and settle
//   TargetsGameEnded                  the same
//   TrickGestureMissed                the sway
//   MotionStepReached (code)          a push of the look target
//   TrickGesturePrompted (code)       the push is cancelled
//   RunStarted                        reset: coroutines stopped, the hero's turn undone
//   CharacterLoaded                   rebind to the new model, shadowing again
//   MotionPlanFinished                the landing: back to the run shot over 0.5 s
//
// The boss's spring shot's events:
//   SpringLaunched (6)                the guided orbit
//   BossAimGesture (code)             a look pulse, then a sweep or the revolution
//   TutorialAimStepDone               circling: the sweep hands over to the revolution
//   TutorialAimTimeout                all modes stop where they are
//   BossCameraFocused                 the approach, then the sweep or the revolution
//   BossCameraReleased                back to the run shot over 0.5 s
#include <cstdint>
#include <string_view>

#include "Game/Cameras/GameCamera.h"
#include "Game/Framework/Events.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

namespace CameraNames {
inline constexpr std::string_view Spring = "SpringCamera";
inline constexpr std::string_view SpringBoss = "SpringBossCamera";
}  // namespace CameraNames

// A curve's value as a factor: 1 without a curve or keys.
float CurveFactor(const sr::Ref<OrvanEngine::AnimationCurve>& curve, float at);
// A curve's value as an offset: 0 without a curve or keys.
float CurveOffset(const sr::Ref<OrvanEngine::AnimationCurve>& curve, float at);
// The time of a curve's last key (0 without one).
float CurveLength(const sr::Ref<OrvanEngine::AnimationCurve>& curve);

// The look target's push along the camera's axes: 0 up, 1 right, 2 down,
// 3 left; any other direction none.
OrvanEngine::Vector3 NudgeOffset(int32_t direction, float amount, OrvanEngine::Vector3 up,
                                 OrvanEngine::Vector3 right);

class SpringCamera : public GameCamera {
    SR_CLASS(SpringCamera, GameCamera);

public:
    static constexpr int32_t kWideLaunchKind = 7;
    static constexpr float kBackToRunTime = 0.5f;
    // A rise whose goal leaps further than this in x or z cuts to it.
    static constexpr float kCutDistance = 25.f;
    static constexpr EventId kEvents[] = {
        Events::SpringLaunchStarted, Events::TrickSequenceCompleted, Events::TargetsGameEnded,   Events::TrickGestureMissed,
        Events::MotionStepReached,   Events::TrickGesturePrompted,   Events::RunStarted,         Events::CharacterLoaded,
        Events::MotionPlanFinished,  Events::TrickSequenceStarted};

    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, ownTransform);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, mainCameraTransform);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, heroPartA);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, heroPartB);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, followVelocity);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, turnVelocity);
    SR_FIELD(sr::Ref<System::String>, boneName);
    SR_NONSERIALIZED_FIELD(bool, kind7Launch) = true;
    SR_NONSERIALIZED_FIELD(bool, endRequested) = false;
    SR_NONSERIALIZED_FIELD(bool, swayPlaying) = false;
    SR_NONSERIALIZED_FIELD(float, sway) = 0;
    SR_NONSERIALIZED_FIELD(bool, nudgeRising) = false;
    SR_NONSERIALIZED_FIELD(int32_t, nudgeDirection) = 0;
    SR_NONSERIALIZED_FIELD(float, nudgeTime) = 0;
    SR_NONSERIALIZED_FIELD(float, nudgeAmount) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, lastLookTarget);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, lastPosition);
    SR_NONSERIALIZED_FIELD(bool, lapEventPending) = false;
    SR_NONSERIALIZED_FIELD(bool, heroTurned) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, startForward);
    SR_NONSERIALIZED_FIELD(float, orbitAngle) = 0;
    SR_NONSERIALIZED_FIELD(bool, trickPending) = false;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, riseCurve);
    SR_FIELD(float, orbitHeight) = -3.f;
    SR_FIELD(float, orbitDistance) = 2.f;
    SR_FIELD(float, orbitSpeed) = 180.f;
    SR_FIELD(float, followSmoothTime) = 20.f;
    SR_FIELD(float, turnSmoothTime) = 20.f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, settleRiseCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, lapSpeedCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, settleSpeedCurve);
    SR_FIELD(float, settleMargin) = 0.5f;
    SR_FIELD(float, settleLookAhead) = 15.f;
    SR_FIELD(float, settleLookAheadSmoothTime) = 1.f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, swayCurve);
    SR_FIELD(float, swayScale) = 0.2f;
    SR_FIELD(float, nudgeAmplitude) = 0.2f;
    SR_FIELD(float, nudgeRiseTime) = 1.f;
    SR_FIELD(float, nudgeFallTime) = 0.5f;
    SR_FIELD(float, lookHeight) = 0.f;
    SR_FIELD(float, cameraHeight) = 0.f;

    bool IsSmoothed() override { return false; }
    void SetLaunchKind(int32_t kind) { kind7Launch = kind == kWideLaunchKind; }
    float get_OrbitDistance() const { return kind7Launch ? orbitDistance * 1.5f : orbitDistance; }
    float get_OrbitSpeed() const { return orbitSpeed; }
    // One lap's length in seconds.
    float get_LapPeriod() const { return 360.f / orbitSpeed; }
    bool get_IsHeroTurned() const;

    // The reactions.
    void ArmTrick() { trickPending = true; }
    void FireTrick();
    void StartRise();
    void RequestEnd() { endRequested = true; }
    void Sway();
    void Push(int32_t direction);
    void CancelPush() {
        nudgeRising = false;
        nudgeTime = 0;
    }
    void Reset();
    void Stop() { StopAllCoroutines(); }
    void Rebind();
    void BackToRun();

    // The orbit's point t seconds into a lap (turning the hero to face it
    // once he has turned); `orbitAngle` keeps the angle.
    OrvanEngine::Vector3 OrbitPosition(float t);
    // The settle's start phase: half a lap for a wide launch or a turned
    // hero, else a lap earlier when less than the margin is left.
    float SettleStart(float phase, float period) const;
    // The push after a frame of `dt`.
    void StepNudge(float dt);

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSpringLaunchStarted);
    SR_METHOD(OnTrickSequenceCompleted);
    SR_METHOD(OnTargetsGameEnded);
    SR_METHOD(OnTrickGestureMissed);
    SR_METHOD(OnMotionStepReached);
    SR_METHOD(OnTrickGesturePrompted);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnCharacterLoaded);
    SR_METHOD(OnMotionPlanFinished);
    SR_METHOD(OnTrickSequenceStarted);
    void Start();
    void OnDestroy();
    void OnSpringLaunchStarted() { StartRise(); }
    void OnTrickSequenceCompleted() { RequestEnd(); }
    void OnTargetsGameEnded() { RequestEnd(); }
    void OnTrickGestureMissed() { Sway(); }
    void OnMotionStepReached(int32_t code) { Push(code); }
    void OnTrickGesturePrompted(int32_t) { CancelPush(); }
    void OnRunStarted() { Reset(); }
    void OnCharacterLoaded() { Rebind(); }
    void OnMotionPlanFinished() { BackToRun(); }
    void OnTrickSequenceStarted() {
        ArmTrick();
        FireTrick();
    }

    void SetPose(OrvanEngine::Vector3 position, OrvanEngine::Vector3 target);
    // Turns the hero's parts toward the angles (at once unless smooth);
    // whether the hero's own angles reached them.
    bool TurnParts(bool smooth, OrvanEngine::Vector3 angles);
    bool Settling() const { return endRequested && !swayPlaying; }

    sr::Coro Shadow();
    sr::Coro Rise();
    sr::Coro Orbit(float phase, float period);
    sr::Coro Settle(float phase, float period);
    sr::Coro Trick();
};

class SpringBossCamera : public GameCamera {
    SR_CLASS(SpringBossCamera, GameCamera);

public:
    static constexpr float kApproachTime = 1.f;
    static constexpr float kApproachSmoothTime = 0.15f;
    static constexpr float kBackToRunTime = 0.5f;
    static constexpr int32_t kBossLaunchKind = 6;
    static constexpr EventId kEvents[] = {Events::SpringLaunched,     Events::BossAimGesture,    Events::TutorialAimStepDone,
                                 Events::TutorialAimTimeout, Events::BossCameraFocused, Events::BossCameraReleased};

    SR_NONSERIALIZED_FIELD(float, orbitTime) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, orbitVelocity);
    SR_FIELD(sr::Ref<System::String>, boneName);
    SR_NONSERIALIZED_FIELD(bool, circling) = false;
    SR_NONSERIALIZED_FIELD(bool, pulsing) = false;
    SR_NONSERIALIZED_FIELD(float, sideOffset) = 0;
    SR_FIELD(float, orbitLookAhead) = 0.f;
    SR_FIELD(float, orbitHeight) = -3.f;
    SR_FIELD(float, guidedDistance) = 5.f;
    SR_FIELD(float, guidedSpeed) = 40.f;
    SR_FIELD(float, circleDistance) = 1.5f;
    SR_FIELD(float, circleSpeed) = 90.f;
    SR_FIELD(float, guidedTimeLimit) = 1.f;
    SR_FIELD(float, positionSmoothTime) = 20.f;
    SR_FIELD(float, lookSmoothTime) = 20.f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, circleHeightCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, circleSpeedCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, circleRampCurve);
    SR_FIELD(float, minCircleSpan) = 0.5f;
    SR_FIELD(float, finalLookAhead) = 15.f;
    SR_FIELD(float, lookAheadSmoothTime) = 1.f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, pulseCurve);
    SR_FIELD(float, pulseAmplitude) = 0.2f;
    // What the boss camera rig last focused on; a descent's snap onto the
    // track moves it with the camera.
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, target);

    bool IsSmoothed() override { return false; }
    float get_Period() const { return 360.f / circleSpeed; }

    // The operations.
    void StartGuidedOrbit();
    void StopShots() { StopAllCoroutines(); }
    void Reattach();
    void BeginSequence() { StartCoroutine(Sequence()); }
    void PulseAndCircle();
    void EnableCircling() { circling = true; }
    void ReturnToRun();
    void Idle() {}

    // The anchor the boss camera rig hands over.
    void SetTarget(const sr::Ref<OrvanEngine::Transform>& value) { target = value; }
    sr::Ref<OrvanEngine::Transform> get_Target() const { return target; }
    // The camera's place; a move of it carries its look point along.
    OrvanEngine::Vector3 get_Position() const;
    void set_Position(OrvanEngine::Vector3 value);
    // Moves the target's object and the camera by one offset, so that a
    // snap of the hero does not show.
    void ShiftBy(OrvanEngine::Vector3 delta);

    // The orbit point r out, at w degrees a time unit, t into the orbit: r
    // behind the hero at t = 0, raised by the orbit height.
    OrvanEngine::Vector3 OrbitPoint(float distance, float speed, float time) const;
    // The revolution's weighted time after a frame of `dt` from t; it stays
    // at its end once there.
    float RevolutionStep(float time, float start, float end, float dt) const;

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSpringLaunched);
    SR_METHOD(OnBossAimGesture);
    SR_METHOD(OnTutorialAimStepDone);
    SR_METHOD(OnTutorialAimTimeout);
    SR_METHOD(OnBossCameraFocused);
    SR_METHOD(OnBossCameraReleased);
    void Start();
    void OnDestroy();
    void OnSpringLaunched(int32_t kind) {
        if (kind == kBossLaunchKind) StartGuidedOrbit();
    }
    void OnBossAimGesture(int32_t) { PulseAndCircle(); }
    void OnTutorialAimStepDone() { EnableCircling(); }
    void OnTutorialAimTimeout() { StopShots(); }
    void OnBossCameraFocused() { BeginSequence(); }
    void OnBossCameraReleased() { ReturnToRun(); }

    void Look(OrvanEngine::Vector3 point);
    sr::Ref<OrvanEngine::Transform> Bone() const;

    sr::Coro Attach();
    sr::Coro GuidedOrbit();
    sr::Coro Approach();
    sr::Coro Sweep(bool smooth, float start);
    sr::Coro Revolution(float start, float end);
    sr::Coro Sequence();
};

}  // namespace Game
