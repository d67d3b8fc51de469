#pragma once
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
#include <cstdint>

#include "Game/Cameras/GameCamera.h"
#include "Game/Framework/Events.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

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
    // The turning's smoothing state, one for each part (the hero's, his
    // body's, his ball's): a state shared among the three would be driven
    // three times a frame and swing them apart.
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, turnVelocity);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, turnVelocityA);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, turnVelocityB);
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
    // The hero's parts stand turned toward the shot (the run's summary
    // tells each turn and each turn back).
    SR_NONSERIALIZED_FIELD(bool, partsTurned) = false;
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
    // Turns the hero's parts toward the angles (at once unless smooth);
    // whether the hero's own angles reached them.
    bool TurnParts(bool smooth, OrvanEngine::Vector3 angles);
    // Tells the run's summary when the parts are set turned from straight,
    // or straight again, with the body's and the ball's yaw.
    void ReportTurn(OrvanEngine::Vector3 angles);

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
    bool Settling() const { return endRequested && !swayPlaying; }

    sr::Coro Shadow();
    sr::Coro Rise();
    sr::Coro Orbit(float phase, float period);
    sr::Coro Settle(float phase, float period);
    sr::Coro Trick();
};

}  // namespace Game
