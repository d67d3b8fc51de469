#pragma once
// The boss's spring shot's events:
//   SpringLaunched (6)                the guided orbit, from the rendering pose
//   BossAimGesture (code)             a look pulse, then a sweep or the revolution
//   TutorialAimStepDone               circling: the sweep hands over to the revolution
//   TutorialAimTimeout                all modes stop; the shot keeps its place
//                                     beside the hero (his hover, the snap onto
//                                     the rebuilt track, his descent) until the
//                                     run shot has taken over from it
//   BossCameraFocused                 the approach, then the sweep or the revolution
//   BossCameraReleased                back to the run shot over 0.5 s
#include <cstdint>

#include "Game/Cameras/GameCamera.h"
#include "Game/Framework/Events.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class SpringBossCamera : public GameCamera {
    SR_CLASS(SpringBossCamera, GameCamera);

public:
    static constexpr float kApproachTime = 1.f;
    static constexpr float kApproachSmoothTime = 0.15f;
    static constexpr float kBackToRunTime = 0.5f;
    // The held shot's swing round the hero, in seconds, and the height
    // over him it ends at.
    static constexpr float kHoldTurnTime = 1.5f;
    static constexpr float kHoldHeight = 2.f;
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
    // All modes stop and the shot goes where the hero goes, at the offset
    // it had from him.
    void HoldBesideHero();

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
    // The orbit, too, starts from the picture as it is: the shot last took
    // the rendering camera's pose when it came back to the run.
    void OnSpringLaunched(int32_t kind) {
        if (kind != kBossLaunchKind) return;
        TakeRenderPose();
        StartGuidedOrbit();
    }
    void OnBossAimGesture(int32_t) { PulseAndCircle(); }
    void OnTutorialAimStepDone() { EnableCircling(); }
    void OnTutorialAimTimeout() { HoldBesideHero(); }
    // The rig's focus starts from the picture as it is: the shot's own
    // pose is wherever it last left the run, far behind by now.
    void OnBossCameraFocused() {
        TakeRenderPose();
        BeginSequence();
    }
    bool TakeRenderPose();
    void OnBossCameraReleased() { ReturnToRun(); }

    void Look(OrvanEngine::Vector3 point);
    sr::Ref<OrvanEngine::Transform> Bone() const;

    sr::Coro Attach();
    sr::Coro GuidedOrbit();
    sr::Coro Approach();
    sr::Coro Sweep(bool smooth, float start);
    sr::Coro Revolution(float start, float end);
    sr::Coro Sequence();
    sr::Coro Hold();
    // The rig shows this shot, or blends away from it.
    bool IsShown() const;
};

}  // namespace Game
