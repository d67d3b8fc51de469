#pragma once
// The run scene's director: one slot per kind of shot, and a request with
// a fixed blend time in answer to each of the run's events:
//
//   GameFlowStateChanged (2)   a cut to the opening shot (BeginIntro, 0 s)
//   GameFlowStateSettled (2)   the intro gate closes
//   RunStarted                 the intro gate opens
//   RunStateEntered            from the opening shot, hand over to the run shot
//                              (runBlendTime): the hero runs on the track
//   GesturePromptElapsed       quick return to the opening shot (0.25 s)
//   HeroRejoinedTrack          slow return to the opening shot (introBlendTime)
//   HeroTransferStarted        the secondary shot (0.6 s)
//   SpecialMoveEnded           back to the run shot (0.6 s)
//   JumpAttackStarted/Ended    the jump-attack shot in and out
//   SpringLaunched (kind)      the spring shot, or the launch shot for kind 6 (0.25 s)
//   GameplayResumed            nothing
//
// Beyond these, the hero's revive (HeroRevived, his own event) brings the
// run shot back over kReviveBlendTime.
//
// The hero's code calls two more directly: UseSpecialCamera (the rewind of
// a tutorial run, over its seconds) makes the special shot current while
// its slot holds one, and OnHeroLanded (a drop's landing, the rewind's end)
// brings the run shot back over runBlendTime when the special shot was in
// force.
#include <cstdint>
#include <string_view>

#include "Game/Cameras/CameraDirector.h"
#include "Game/Cameras/GameCamera.h"
#include "Game/Framework/Events.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"  // SpringLaunched (kind)
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector4.h"

namespace Game {

class JumpAttackCamera;
class MainCamera;
class SetPieceCamera;
class SplineCamera;
class SpringCamera;

// The engine's main camera, else the run director's rendering camera; null
// without either. MainCameraTransform is its transform.
sr::Ref<OrvanEngine::Camera> MainCameraOrRig();
sr::Ref<OrvanEngine::Transform> MainCameraTransform();

SR_FLAGS_CLASS(CameraManagerFlags, int32_t, "", None = 0, GuidePending = 0x1);

class CameraManager : public CameraDirector {
    SR_CLASS(CameraManager, CameraDirector);

public:
    static constexpr float kQuickReturnTime = 0.25f;
    static constexpr float kSpringBlendTime = 0.25f;
    static constexpr float kSecondaryBlendTime = 0.6f;
    static constexpr int32_t kLaunchKind = 6;
    static constexpr float kReviveBlendTime = 2.f;

    SR_FIELD(sr::Ref<GameCamera>, runCamera);
    SR_FIELD(sr::Ref<GameCamera>, introCamera);
    SR_FIELD(sr::Ref<SetPieceCamera>, setPieceCamera);
    SR_FIELD(sr::Ref<GameCamera>, secondaryCamera);
    SR_FIELD(sr::Ref<JumpAttackCamera>, jumpAttackCamera);
    SR_FIELD(sr::Ref<SpringCamera>, springCamera);
    SR_FIELD(sr::Ref<GameCamera>, launchCamera);
    SR_FIELD(float, introBlendTime) = 3.f;
    SR_FIELD(float, runBlendTime) = 1.5f;
    SR_FIELD(sr::Ref<SplineCamera>, splineCamera);
    SR_NONSERIALIZED_FIELD(CameraManagerFlags, flags) = CameraManagerFlags::None;
    SR_NONSERIALIZED_FIELD(bool, jumpAttackActive) = false;
    SR_NONSERIALIZED_FIELD(bool, introGateOpen) = false;
    SR_FIELD(sr::Ref<GameCamera>, specialCamera);
    SR_FIELD(sr::Ref<GameCamera>, deathCamera);  // taken at every crash
    SR_NONSERIALIZED_FIELD(bool, specialCameraActive) = false;

    SR_STATIC_FIELD(sr::Ref<CameraManager>, Instance);

    static sr::Ref<CameraManager> get_Instance() { return Instance; }
    static sr::Ref<MainCamera> get_Rig() { return Instance != nullptr ? Instance->rig : nullptr; }

    void RequestRunCamera(float blendTime) { Request(runCamera, blendTime); }
    // The shot asked for and put in the picture at once, exactly at its own
    // pose (the rig's CutTo); a blend time of 0 still eases in.
    void CutTo(const sr::Ref<GameCamera>& camera);
    void CutToRunCamera() { CutTo(runCamera); }
    // The run shot is the one asked for: no other shot has taken the rig.
    bool get_RunShotRequested() const { return runCamera != nullptr && requestedCamera.get() == runCamera.get(); }
    void EndJumpAttackShot();
    sr::Ref<SetPieceCamera> get_SetPieceCamera() const { return setPieceCamera; }
    sr::Ref<SplineCamera> get_SplineCamera() const { return splineCamera; }
    void set_SplineCamera(const sr::Ref<SplineCamera>& value) { splineCamera = value; }
    bool get_GuidePending() const { return (flags & CameraManagerFlags::GuidePending) != CameraManagerFlags::None; }

    // The events, in the order they are registered.
    static constexpr EventId kEvents[] = {
        Events::GameFlowStateSettled, Events::RunStarted,          Events::GameFlowStateChanged,
        Events::GesturePromptElapsed, Events::JumpAttackStarted,   Events::JumpAttackEnded,
        Events::SpecialMoveEnded,     Events::SpringLaunched,      Events::HeroTransferStarted,
        Events::RunStateEntered,      Events::HeroRejoinedTrack,   Events::GameplayResumed,
        Events::CrashStarted};

    void BeginIntro(float blendTime);
    void BeginRun(float blendTime);

    // The special shot, requested with the seconds when its slot is live;
    // the landing's return to the run shot, once per special shot.
    void UseSpecialCamera(float blendTime);
    void OnHeroLanded(int32_t landing);
    // The static forms the hero's code calls: nothing without a manager.
    static void UseSpecialCameraIfAny(float blendTime) {
        if (Instance != nullptr) Instance->UseSpecialCamera(blendTime);
    }
    static void TellHeroLanded() {
        if (Instance != nullptr) Instance->OnHeroLanded(0);
    }
    static void CutJumpAttackShot() {
        if (Instance != nullptr) Instance->EndJumpAttackShot();
    }

    // The boss encounter's calls: back to the run shot over the seconds,
    // and the failure sequence's move (kept for the shot that will play it).
    void BlendBack(float seconds) { RequestRunCamera(seconds); }
    void StartFailureMove(int32_t kind, float a, float b, float c, float d) {
        failureMoveKind = kind;
        failureMove = OrvanEngine::Vector4(a, b, c, d);
    }
    SR_NONSERIALIZED_FIELD(int32_t, failureMoveKind) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector4, failureMove);

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnGesturePromptElapsed);
    SR_METHOD(OnJumpAttackStarted);
    SR_METHOD(OnJumpAttackEnded);
    SR_METHOD(OnSpecialMoveEnded);
    SR_METHOD(OnSpringLaunched);
    SR_METHOD(OnHeroTransferStarted);
    SR_METHOD(OnRunStateEntered);
    SR_METHOD(OnHeroRevived);
    void OnHeroRevived() { RequestRunCamera(kReviveBlendTime); }
    SR_METHOD(OnHeroRejoinedTrack);
    SR_METHOD(OnGameplayResumed);
    SR_METHOD(OnCrashStarted);
    // The rig eases its own position toward the death shot, so it is cut to at once.
    // The death shot takes over from any jump-attack shot.
    void OnCrashStarted() {
        jumpAttackActive = false;
        Request(deathCamera, 0.f);
    }
    void Awake();
    void Start();
    void OnDestroy();
    void OnGameFlowStateSettled(GameFlowState state) {
        if (state == GameFlowState::Playing) introGateOpen = false;
    }
    void OnRunStarted() { introGateOpen = true; }
    void OnGameFlowStateChanged(GameFlowState state) {
        if (state == GameFlowState::Playing) BeginIntro(0.f);
    }
    void OnGesturePromptElapsed();
    void OnJumpAttackStarted();
    void OnJumpAttackEnded();
    void OnSpecialMoveEnded() { Request(runCamera, kSecondaryBlendTime); }
    void OnSpringLaunched(int32_t kind);
    void OnHeroTransferStarted() { Request(secondaryCamera, kSecondaryBlendTime); }
    void OnRunStateEntered();
    void OnHeroRejoinedTrack() { BeginIntro(introBlendTime); }
    void OnGameplayResumed() {}
    // Waits for the gate, then locks the hero's input once.
    sr::Coro IntroGate();
};

}  // namespace Game
