#include "Game/Framework/GameRestarter.h"

#include <string>
#include <string_view>

#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Framework/PersistentRoot.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Utilities/DeviceUtilities.h"  // SceneNames
#include "Game/Settings/DeviceFeatureTable.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/SendMessageOptions.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::GameObject;

namespace {

// The run summary's list of the releases asked for and carried out.
constexpr std::string_view kReleaseSummaryKey = "memory releases";

void NoteRelease(const std::string& what) {
    OrvanEngine::Debug::Log(sr::Str("GameRestarter: " + what));
    OrvanEngine::RunSummary::Append(sr::Str(kReleaseSummaryKey),
                                    sr::Str(std::to_string(OrvanEngine::Time::get_frameCount()) + " " + what));
}

bool DeviceReleasesMemory() { return DeviceFeatureTable::IsFeatureEnabled(Names::MemoryReleaseFeature); }

}  // namespace

void GameRestarter::ReleaseMemoryThen(const sr::Ref<Continuation>& continuation, ReleaseMode mode) {
    if (Instance == nullptr) throw sr::Error<System::NullReferenceException>();
    Instance->StopAllCoroutines();
    Instance->restarting = false;
    Instance->StartCoroutine(Instance->ReleaseRoutine(continuation, mode));
}

bool GameRestarter::AtHome() {
    if (GameFlowManager::get_CurrentState() != GameFlowState::Menu || PanelNavigator::get_PopupShowing()) return false;
    const sr::Ref<PanelNavigator> navigator = PanelNavigator::get_Instance();
    const sr::Ref<System::String> shown = PanelNavigator::get_LastShownKey();
    return navigator != nullptr && navigator->HomeKey != nullptr && shown != nullptr && shown == navigator->HomeKey;
}

void GameRestarter::RequestRelease() {
    if (!releaseRequested) NoteRelease("release asked for");
    releaseRequested = true;
}

void GameRestarter::ReleaseBeforeOverlay(const sr::Ref<Continuation>& continuation, ReleaseMode mode) {
    if (Instance != nullptr && isAtHome()) {
        ReleaseMemoryThen(continuation, mode);
        return;
    }
    // The run goes on behind the overlay: nothing of it may go.
    continuation->Invoke();
    if (DeviceReleasesMemory()) RequestRelease();
}

void GameRestarter::NoteRunEnded() {
    ++runsSinceRestart;
    if (GameSettings::Instance == nullptr) return;
    const int32_t every = GameSettings::GetInt(Setting::ReleaseEveryRuns);
    if (every > 0 && runsSinceRestart >= every && DeviceReleasesMemory()) RequestRelease();
}

void GameRestarter::Update() {
    if (!releaseRequested || Instance.get() != this || restarting || !isAtHome()) return;
    releaseRequested = false;
    if (!DeviceReleasesMemory()) {
        NoteRelease("at the home: no release on this device");
        return;
    }
    ++requestedReleases;
    runsSinceRestart = 0;
    NoteRelease("releasing at the home, then restarting");
    // Any mode but the two arms nothing: the continuation restarts at once.
    ReleaseMemoryThen(Continuation::FromCallable([] {
                          if (Instance != nullptr) Instance->StartCoroutine(Instance->RestartRoutine());
                      }),
                      static_cast<ReleaseMode>(2));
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
    if (!DeviceReleasesMemory()) {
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
    UnloadBundles();
    co_yield OrvanEngine::Resources::UnloadUnusedAssets();
    OrvanEngine::Time::set_timeScale(1.f);
    Blank();
    GarbageCollection::Collect();
    ForgetGameState();
    loadScene(SceneNames::Get(SceneId::Main));
    restarting = false;
}

void GameRestarter::UnloadBundles() {
    // The bundles outlive the objects that loaded them; the game that
    // starts again loads them again from the cache, which refuses a bundle
    // whose file is still loaded.
    const sr::Ref<sr::Array<sr::Ref<OrvanEngine::AssetBundle>>> loaded =
        OrvanEngine::Resources::FindObjectsOfTypeAll<OrvanEngine::AssetBundle>();
    if (loaded == nullptr) return;
    for (const sr::Ref<OrvanEngine::AssetBundle>& bundle : *loaded)
        if (bundle != nullptr) bundle->Unload(true);
}

void GameRestarter::ForgetGameState() {
    // Every static of the game back to its first value, as at the launch,
    // but the restarter's own: the game starts again from its saved data
    // under the same restarter, which knows it has restarted.
    const sr::Ref<GameRestarter> self(this);
    const int32_t releases = requestedReleases, collections = GarbageCollection::collections;
    const auto atHome = isAtHome;
    const auto load = loadScene;
    const sr::Ref<DeviceFeatureTable::AnswerCache> switched = DeviceFeatureTable::switched;
    ResetGameStatics();
    Instance = self;
    HasRestarted = true;
    requestedReleases = releases;
    GarbageCollection::collections = collections;
    isAtHome = atHome;
    loadScene = load;
    DeviceFeatureTable::switched = switched;
}

void GameRestarter::LoadInBackground(const sr::Ref<System::String>& scene) {
    OrvanEngine::Application::LoadLevelAsync(scene, -1, true, false);
}

void GameRestarter::ShutDown(const sr::Ref<GameObject>& root) {
    root->BroadcastMessage(sr::Str(Names::GameShutdownMessage), OrvanEngine::SendMessageOptions::NoReceiverRequired);
    Destroy(sr::Ref<OrvanEngine::Object>(root));
}

void GameRestarter::Blank() { OrvanEngine::GL::Clear(true, true, OrvanEngine::Color(0, 0, 0, 1), 1.f); }

void GarbageCollection::Collect() {
    ++collections;
    OrvanEngine::Application::RequestFullCollection();
    if (OrvanEngine::RunSummary::get_isRecording())
        OrvanEngine::RunSummary::Set(sr::Str("full collections"), double(OrvanEngine::Application::get_fullCollections()));
}

void PeriodicCollector::Update() {
    if (interval > 0 && OrvanEngine::Time::get_frameCount() % interval == 0) GarbageCollection::Collect();
}

}  // namespace Game
