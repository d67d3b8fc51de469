#pragma once
// The switcher above the scene's three directors that keeps one enabled,
// picks the one a tutorial step asks for and switches the run director's
// render camera on and off:
//
//   TutorialStepStarted (index)  the step's director, its blend time 1.0
//   GameFlowStateSettled         run camera off, the run director, a cut
//   TransitionLeaving            run camera on (the scene is drawn while the
//                                last page fades out)
//   TutorialSequenceFinished     back to the run director
#include <cstdint>

#include "Game/Cameras/CameraDirector.h"
#include "Game/Cameras/GameCamera.h"
#include "Game/Framework/Events.h"
#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class MainCamera;
class OverlayCamera;

SR_ENUM_CLASS(DirectorMode, int32_t, "", Run = 0, Default = 1, ScriptedShot = 2);

class CameraDirectorSwitcher : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CameraDirectorSwitcher, OrvanEngine::ScriptBehaviour);

public:
    static constexpr EventId kEvents[] = {Events::TutorialStepStarted, Events::TutorialSequenceFinished,
                                          Events::GameFlowStateSettled, Events::TransitionLeaving};

    SR_FIELD(bool, runCameraEnabled) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<sr::Ref<CameraDirector>>>, directors);
    SR_NONSERIALIZED_FIELD(DirectorMode, currentMode) = DirectorMode::Run;
    SR_NONSERIALIZED_FIELD(sr::Ref<MainCamera>, rig);
    SR_STATIC_FIELD(sr::Ref<CameraDirectorSwitcher>, Instance);

    void Construct() override;

    static sr::Ref<CameraDirectorSwitcher> get_Instance() { return Instance; }
    sr::Ref<CameraDirector> get_CurrentDirector() const { return (*directors)[int32_t(currentMode)]; }
    static sr::Ref<CameraDirector> CurrentDirector() { return Instance->get_CurrentDirector(); }
    sr::Ref<MainCamera> get_rig() const { return rig; }
    void set_rig(const sr::Ref<MainCamera>& value) { rig = value; }
    DirectorMode get_CurrentMode() const { return currentMode; }

    void SetMode(DirectorMode mode);
    void SetDirectorEnabled(DirectorMode mode, bool enabled);
    // The overlay shot of the rig this switcher holds.
    static void SetOverrideCamera(const sr::Ref<OverlayCamera>& camera);
    static void ClearOverrideCamera() { SetOverrideCamera(nullptr); }

private:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnTutorialStepStarted);
    SR_METHOD(OnTutorialSequenceFinished);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnTransitionLeaving);
    void Awake();
    void Update();
    void OnDestroy();
    void OnTutorialStepStarted(int32_t index);
    void OnTutorialSequenceFinished() { SetMode(DirectorMode::Run); }
    void OnGameFlowStateSettled(GameFlowState state);
    void OnTransitionLeaving() { runCameraEnabled = true; }
    void CollectDirectors();
};

}  // namespace Game
