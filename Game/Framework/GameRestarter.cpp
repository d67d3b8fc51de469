#include "Game/Framework/GameRestarter.h"

#include "Game/Framework/PersistentRoot.h"
#include "Game/Utilities/DeviceUtilities.h"  // SceneNames
#include "Game/Settings/DeviceFeatureTable.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/SendMessageOptions.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::GameObject;

void GameRestarter::ReleaseMemoryThen(const sr::Ref<Continuation>& continuation, ReleaseMode mode) {
    if (Instance == nullptr) throw sr::Error<System::NullReferenceException>();
    Instance->StopAllCoroutines();
    Instance->restarting = false;
    Instance->StartCoroutine(Instance->ReleaseRoutine(continuation, mode));
}

void GameRestarter::Awake() {
    if (Instance != nullptr && Instance.get() != this) {
        Destroy(sr::Ref<OrvanEngine::Object>(get_gameObject()));
        return;
    }
    Instance = this;
    restartPending = false;
}

void GameRestarter::OnApplicationPause(bool paused) {
    if (paused || !restartPending) return;
    restartPending = false;
    StartCoroutine(RestartRoutine());
}

void GameRestarter::ArmRestart(ReleaseMode mode) {
    if (mode == ReleaseMode::RestartOnResume) restartPending = true;
    else if (mode == ReleaseMode::RestartOnEvent) EventBus::Listen<Events::TimeFreezeOff>(sr::Ref<System::Object>(this));
}

sr::Coro GameRestarter::ReleaseRoutine(sr::Ref<Continuation> continuation, ReleaseMode mode) {
    if (!DeviceFeatureTable::IsFeatureEnabled(Names::MemoryReleaseFeature)) {
        continuation->Invoke();
        co_return;
    }
    Blank();
    DestroyRootObjectsExcept<PersistentRoot>(sr::Ref<OrvanEngine::Component>(this));
    co_yield nullptr;
    Blank();
    co_yield OrvanEngine::Resources::UnloadUnusedAssets();
    Blank();
    GarbageCollection::Collect();
    co_yield nullptr;
    Blank();
    ArmRestart(mode);
    continuation->Invoke();
}

void GameRestarter::OnTimeFreezeOff() {
    if (!restarting) StartCoroutine(RestartRoutine());
}

sr::Coro GameRestarter::RestartRoutine() {
    restarting = true;
    Blank();
    HasRestarted = true;
    for (const sr::Ref<GameObject>& root : *FindObjectsOfType<GameObject>()) {
        if (root->get_transform()->get_parent() != nullptr || root == get_gameObject()) continue;
        ShutDown(root);
    }
    co_yield nullptr;
    // The mode-1 registration's target is this component: dropped here, out
    // of the event's dispatch, a later restart event does nothing.
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    Blank();
    co_yield OrvanEngine::Resources::UnloadUnusedAssets();
    OrvanEngine::Time::set_timeScale(1.f);
    Blank();
    GarbageCollection::Collect();
    loadScene(SceneNames::Get(SceneId::Main));
    restarting = false;
}

void GameRestarter::LoadInBackground(const sr::Ref<System::String>& scene) {
    OrvanEngine::Application::LoadLevelAsync(scene, -1, true, false);
}

void GameRestarter::ShutDown(const sr::Ref<GameObject>& root) {
    root->BroadcastMessage(sr::Str(Names::GameShutdownMessage), OrvanEngine::SendMessageOptions::NoReceiverRequired);
    Destroy(sr::Ref<OrvanEngine::Object>(root));
}

void GameRestarter::Blank() { OrvanEngine::GL::Clear(true, true, OrvanEngine::Color(0, 0, 0, 1), 1.f); }

void PeriodicCollector::Update() {
    if (interval > 0 && OrvanEngine::Time::get_frameCount() % interval == 0) GarbageCollection::Collect();
}

}  // namespace Game
