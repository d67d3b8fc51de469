#include "Game/Framework/StartupLoader.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/StartupServices.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/AsyncOperation.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

using OrvanEngine::Application;

void StartupLoader::Start() {
    Application::set_targetFrameRate(kFrameRate);
    Application::set_backgroundLoadingPriority(OrvanEngine::ThreadPriority::High);
    const auto host = OrvanEngine::GameObject::Create(sr::Str(Names::NotificationObjectName));
    host->AddComponent<NotificationHost>()->StartRoutine(kNotificationMode);
    AttributionTracking::StartTracking();
    if (screens != nullptr) {
        screens->set_FinishAfterLastPage(false);
        screens->set_OnPageShown(
            PageSequence::PageCallback::FromMethod(sr::Ref<StartupLoader>(this), &StartupLoader::OnScreenShown));
        screens->Play(true);
    }
    EventBus::Listen<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this));
}

void StartupLoader::Update() {
    if (Has(StartupProgress::HandOverConfirmed)) Cleanup();
}

void StartupLoader::OnScreenShown(int32_t index, int32_t last) {
    // The first screen starts the loads, also when it is the last one.
    if (index == 0) StartCoroutine(LoadScenesRoutine());
    if (index != last) return;
    progress |= StartupProgress::LastScreenShown;
    TryHandOver();
}

void StartupLoader::TryHandOver() {
    if (Has(StartupProgress::ScenesLoaded) && Has(StartupProgress::LastScreenShown)) requestState(GameFlowState::Menu);
}

sr::Coro StartupLoader::LoadAdditive(StringRef scene) {
    const sr::Ref<OrvanEngine::AsyncOperation> load = Application::LoadLevelAsync(scene, -1, true, false);
    // A scene not in the build gives no operation: the engine has said so.
    if (load != nullptr) co_yield load;
}

sr::Coro StartupLoader::LoadScenesRoutine() {
    co_yield StartCoroutine(loadScene(SceneNames::Get(SceneId::Preload)));
    co_yield StartCoroutine(loadScene(SceneNames::Get(SceneId::FrontEnd)));
    progress |= StartupProgress::ScenesLoaded;
    TryHandOver();
}

void StartupLoader::Cleanup() {
    EventBus::Unlisten<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this));
    if (screens != nullptr) Destroy(screens->get_gameObject());
    if (extraObject != nullptr) Destroy(extraObject->get_gameObject());
    Destroy(get_gameObject());
}

}  // namespace Game
