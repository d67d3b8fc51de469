#include "Game/Cameras/CameraManager.h"

#include "Game/Cameras/CameraServices.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Cameras/SetPieceCamera.h"
#include "Game/Cameras/Shots.h"
#include "Game/Cameras/SpringCamera.h"
#include "Game/Hero/CharacterInputController.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Track/TrackServices.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Transform.h"

namespace Game {

sr::Ref<OrvanEngine::Camera> MainCameraOrRig() {
    if (const sr::Ref<OrvanEngine::Camera> camera = OrvanEngine::Camera::get_main(); camera != nullptr) return camera;
    const sr::Ref<CameraManager> manager = CameraManager::get_Instance();
    return manager != nullptr ? manager->get_renderCamera() : nullptr;
}

sr::Ref<OrvanEngine::Transform> MainCameraTransform() {
    const sr::Ref<OrvanEngine::Camera> camera = MainCameraOrRig();
    return camera != nullptr ? camera->get_transform() : nullptr;
}

bool GestureGuide::IsShowing() { return !TrackTutorial::get_IsInPlay() && registered != nullptr && showing; }

void CameraManager::Awake() {
    if (Instance == nullptr) Instance = sr::Ref<CameraManager>(this);
    Init();
}

void CameraManager::Start() {
    const sr::Ref<System::Object> self(this);
    for (EventId event : kEvents) EventBus::Listen(event, self);
    EventBus::Listen<Events::HeroRevived>(self);
    // The track's pieces hand their camera markers to the set-piece shot.
    SplineCameraLink::receiver = [](const sr::Ref<OrvanEngine::Transform>& firstNode,
                                    const sr::Ref<System::Object>& markers, int32_t value) {
        const sr::Ref<CameraManager> manager = get_Instance();
        if (manager != nullptr && manager->setPieceCamera != nullptr)
            manager->setPieceCamera->BeginAtMarkers(firstNode, markers, value);
    };
    if (renderCamera != nullptr) {
        renderCamera->set_enabled(false);
        renderCamera->set_enabled(true);
    }
}

void CameraManager::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    if (Instance.get() == this) SplineCameraLink::receiver = nullptr;
}

void CameraManager::BeginIntro(float blendTime) {
    const bool guide = GestureGuide::IsShowing();
    if (!TrackTutorial::get_IsInPlay()) StartCoroutine(IntroGate());
    Request(introCamera, blendTime);
    flags = guide ? (flags | CameraManagerFlags::GuidePending) : (flags & ~CameraManagerFlags::GuidePending);
}

void CameraManager::CutTo(const sr::Ref<GameCamera>& camera) {
    if (camera == nullptr) return;
    Request(camera, 0.f);
    if (rig != nullptr) rig->CutTo(camera);
}

void CameraManager::BeginRun(float blendTime) {
    if (!TrackTutorial::get_IsInPlay()) CharacterInputController::SetInputEnabled(true);
    Request(runCamera, blendTime);
}

sr::Coro CameraManager::IntroGate() {
    while (!introGateOpen) co_yield nullptr;
    CharacterInputController::SetInputEnabled(false);
    co_return;
}

void CameraManager::OnRunStateEntered() {
    // The hero enters his run state after every jump and landing too: only
    // the opening shot hands over.
    if (requestedCamera == nullptr || requestedCamera.get() != introCamera.get()) return;
    const bool guide = get_GuidePending();
    BeginRun(runBlendTime);
    if (guide) flags = flags & ~CameraManagerFlags::GuidePending;
}

void CameraManager::OnGesturePromptElapsed() {
    if (rig == nullptr || !get_GuidePending()) return;
    const sr::Ref<GameCamera> shown = rig->get_Current();
    if (setPieceCamera != nullptr && shown.get() == static_cast<GameCamera*>(setPieceCamera.get())) return;
    BeginIntro(kQuickReturnTime);
}

void CameraManager::OnJumpAttackStarted() {
    jumpAttackActive = true;
    if (jumpAttackCamera != nullptr) Request(jumpAttackCamera, jumpAttackCamera->blendInTime);
}

void CameraManager::OnJumpAttackEnded() {
    jumpAttackActive = false;
    Request(runCamera, jumpAttackCamera != nullptr ? jumpAttackCamera->blendOutTime : JumpAttackCamera::kBlendTime);
}

void CameraManager::EndJumpAttackShot() {
    if (!jumpAttackActive) return;
    OnJumpAttackEnded();
}

void CameraManager::OnSpringLaunched(int32_t kind) {
    if (kind == kLaunchKind) {
        Request(launchCamera, kSpringBlendTime);
        return;
    }
    if (springCamera == nullptr) return;
    springCamera->SetLaunchKind(kind);
    Request(springCamera, kSpringBlendTime);
}

void CameraManager::UseSpecialCamera(float blendTime) {
    if (specialCamera == nullptr) return;
    Request(specialCamera, blendTime);
    specialCameraActive = true;
}

void CameraManager::OnHeroLanded(int32_t) {
    if (!specialCameraActive) return;
    specialCameraActive = false;
    Request(runCamera, runBlendTime);
}

}  // namespace Game
