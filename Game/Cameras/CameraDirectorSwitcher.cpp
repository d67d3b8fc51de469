#include "Game/Cameras/CameraDirectorSwitcher.h"

#include "Game/Cameras/CameraDirectors.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/CameraServices.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Framework/EventBus.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"

namespace Game {

void CameraDirectorSwitcher::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    directors = sr::Array<sr::Ref<CameraDirector>>::New(sr::EnumMemberCount<DirectorMode>());
}

void CameraDirectorSwitcher::Awake() {
    const sr::Ref<System::Object> self(this);
    for (EventId event : kEvents) EventBus::Listen(event, self);
    Instance = sr::Ref<CameraDirectorSwitcher>(this);
    CollectDirectors();
    for (DirectorMode mode : *sr::EnumGetValues<DirectorMode>()) {
        if ((*directors)[int32_t(mode)] == nullptr)
            throw sr::Error<System::NullReferenceException>(
                "CameraDirectorSwitcher on " + get_gameObject()->get_name()->ToUtf8() + ": no " +
                sr::EnumToString(mode)->ToUtf8() + " director");
        SetDirectorEnabled(mode, mode == currentMode);
    }
    rig = CameraDirector::FindRig();
    if (rig == nullptr)
        throw sr::Error<System::NullReferenceException>("CameraDirectorSwitcher on " +
                                                        get_gameObject()->get_name()->ToUtf8() + ": no rig");
}

void CameraDirectorSwitcher::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void CameraDirectorSwitcher::CollectDirectors() {
    (*directors)[int32_t(DirectorMode::Run)] = GetComponentInChildren<CameraManager>();
    (*directors)[int32_t(DirectorMode::Default)] = GetComponentInChildren<DefaultCameraDirector>();
    (*directors)[int32_t(DirectorMode::ScriptedShot)] = GetComponentInChildren<ScriptedShotDirector>();
}

void CameraDirectorSwitcher::Update() {
    const sr::Ref<CameraManager> run = CameraManager::get_Instance();
    if (run == nullptr) throw sr::Error<System::NullReferenceException>("no CameraManager");
    if (run->get_renderCamera() != nullptr) run->get_renderCamera()->set_enabled(runCameraEnabled);
}

void CameraDirectorSwitcher::SetMode(DirectorMode mode) {
    if (mode == currentMode) return;
    SetDirectorEnabled(currentMode, false);
    currentMode = mode;
    SetDirectorEnabled(mode, true);
}

void CameraDirectorSwitcher::SetDirectorEnabled(DirectorMode mode, bool enabled) {
    (*directors)[int32_t(mode)]->set_enabled(enabled);
}

void CameraDirectorSwitcher::SetOverrideCamera(const sr::Ref<OverlayCamera>& camera) {
    if (Instance == nullptr || Instance->rig == nullptr)
        throw sr::Error<System::NullReferenceException>("no CameraDirectorSwitcher with a rig");
    Instance->rig->SetOverrideCamera(camera);
}

void CameraDirectorSwitcher::OnTutorialStepStarted(int32_t index) {
    SetMode(DirectorMode(TutorialStepCameras::GetCameraMode(index)));
    get_CurrentDirector()->set_requestedBlendTime(1.f);
}

void CameraDirectorSwitcher::OnGameFlowStateSettled(GameFlowState) {
    runCameraEnabled = false;
    SetMode(DirectorMode::Run);
    get_CurrentDirector()->set_requestedBlendTime(0.f);
}

}  // namespace Game
