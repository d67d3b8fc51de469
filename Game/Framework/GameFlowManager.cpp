#include "Game/Framework/GameFlowManager.h"

#include <string>

#include "Game/Texts/FontPrewarmer.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/AfterRun/RevivePurchase.h"
#include "Game/Framework/SceneAnchors.h"
#include "Game/Online/AdPlacement.h"
#include "Game/Online/AgeGate/AgeGateScreen.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/LocalNotificationQueue.h"
#include "Game/Online/Social/LeaderboardLoader.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Online/Cloud/CloudSaveSync.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "ScriptAPI/Time.h"

namespace Game {

void GameFlowManager::SetState(GameFlowState state) {
    Instance->ChangeState(state);
    if (state == GameFlowState::Playing) AdPlacement::HideAll();
}

void GameFlowManager::SetStateDelayed(GameFlowState state) {
    Instance->BeginDelayedState(state);
    if (state == GameFlowState::Playing) AdPlacement::HideAll();
}

namespace {

using OrvanEngine::Time;

// The events the manager listens to, in the order it registers them.
constexpr EventId kListenedEvents[] = {
    Events::GamePauseRequest, Events::GamePauseCancel, Events::MenuOpened,       Events::MenuClosed,
    Events::TimeFreezeOn,     Events::TimeFreezeOff,   Events::RunStarted,       Events::PlayerDown,
    Events::PlayerRestored,   Events::LeaderboardLoaded, Events::ConfigLoaded,
};

// Clears a running flag however its routine ends.
struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
};

}  // namespace

float GameFlowManager::get_RunTime() {
    if (!get_Exists()) return Time::get_timeSinceLevelLoad();
    return Time::get_time() - Instance->runStartTime;
}

void GameFlowManager::OfferRevive(int32_t deathKind) { Instance->reviveController->HandleDeath(deathKind); }

void GameFlowManager::Awake() {
    const ObjectRef self(this);
    for (EventId name : kListenedEvents) EventBus::Listen(name, self);
    Instance = sr::Ref<GameFlowManager>(this);
    requestedState = GameFlowState::Menu;
    flags = GameFlowFlags::None;
    runStartTime = Time::get_time();
    GameConfig::Flow = sr::New<GameFlowManagerQuery>();
    StartCoroutine(InitialiseRoutine());
}

void GameFlowManager::WarnIfLong(float start, bool& warned, const char* what) {
    if (warned || Time::get_realtimeSinceStartup() - start < kWaitWarningSeconds) return;
    warned = true;
    const sr::Ref<System::String> text = sr::Str(std::string("GameFlowManager.") + what);
    OrvanEngine::Debug::LogWarning(text);
    OrvanEngine::RunSummary::Stop(text);
}

sr::Coro GameFlowManager::InitialiseRoutine() {
    co_yield StartCoroutine(Singleton<PanelNavigator>::WaitForInstance());
    InteractionBlocker::Initialise();
    const float start = Time::get_realtimeSinceStartup();
    bool warned = false;
    for (;;) {
        const int32_t pending = InteractionBlocker::KindsPending();
        co_yield nullptr;
        if (pending <= 0) break;
        WarnIfLong(start, warned,
                   "InitialiseRoutine: load-order kinds are still missing after 10 s of waiting for them");
    }
    SaveDataLoader::Load(false);
    const sr::Ref<PanelNavigator> navigator = PanelNavigator::get_Instance();
    const StringRef gameOverKey = navigator != nullptr ? navigator->GameOverKey : nullptr;
    const StringRef reviveKey = navigator != nullptr ? navigator->ReviveKey : nullptr;
    reviveController =
        RevivePurchase::Create(PanelNavigator::Find(gameOverKey), PanelNavigator::Find(reviveKey), revivePrices);
}

void GameFlowManager::ChangeState(GameFlowState state) {
    if (state == GameFlowState::Playing && requestedState != GameFlowState::Paused) {
        runStartTime = Time::get_time();
        flags |= GameFlowFlags::RunStartPending;
    } else if (state == GameFlowState::Paused) {
        EventBus::Send<Events::GamePaused>();
    }
    requestedState = state;
    ApplyRequestedState();
}

void GameFlowManager::ApplyRequestedState() {
    currentState = requestedState;
    EventBus::Send<Events::GameFlowStateChanged>(currentState);
    ApplyTimeScale(currentState);
    if (!Is(GameFlowFlags::RunStartPending)) return;
    EventBus::Send<Events::RunStarted>();
    flags = flags & ~GameFlowFlags::RunStartPending;
    runStartTime = Time::get_time();
    if (Is(GameFlowFlags::OverlayOpen | GameFlowFlags::TimeFrozen)) ApplyOverlayTimeScale();
}

void GameFlowManager::ApplyTimeScale(GameFlowState state) {
    float factor = 1.f;
    if (state == GameFlowState::Paused && !keepTimeRunning)
        factor = 0.f;
    else if (state == GameFlowState::Playing && TrackTutorial::get_IsInPlay())
        factor = TrackTutorial::CurrentTimeScaleFactor();
    TimeScaleControl::SetFactor1(factor);
}

void GameFlowManager::ApplyOverlayTimeScale() {
    TimeScaleControl::SetFactor1(Is(GameFlowFlags::OverlayOpen | GameFlowFlags::TimeFrozen) ? 0.f : 1.f);
}

void GameFlowManager::SetOverlayFlag(GameFlowFlags flag, bool on) {
    flags = on ? (flags | flag) : (flags & ~flag);
    if (currentState == GameFlowState::Playing) ApplyOverlayTimeScale();
}

sr::Ref<PageSequence> GameFlowManager::FindTransition() {
    for (const sr::Ref<PageSequence>& sequence : PageSequence::get_Instances())
        if (sequence != nullptr && sequence->get_name() == Names::TransitionObjectName) return sequence;
    return nullptr;
}

sr::Coro GameFlowManager::DelayedStateRoutine(GameFlowState state) {
    ApplyTimeScale(state);
    requestedState = state;
    const float start = Time::get_realtimeSinceStartup();
    bool warned = false;
    while (transition == nullptr && FindTransition() == nullptr) {
        WarnIfLong(start, warned, "DelayedStateRoutine: no transition object \"LoadingTransition\" after 10 s");
        co_yield nullptr;
    }
    if (const sr::Ref<PageSequence> found = FindTransition(); found != nullptr) transition = found;
    const sr::Ref<GameFlowManager> self(this);
    transition->set_OnPageBegin(PageSequence::PageCallback::FromMethod(self, &GameFlowManager::OnPageBegin));
    transition->set_OnPageShown(PageSequence::PageCallback::FromMethod(self, &GameFlowManager::OnPageShown));
    transition->set_OnPageHiding(PageSequence::PageCallback::FromMethod(self, &GameFlowManager::OnPageHiding));
    transition->set_OnPageHidden(PageSequence::PageCallback::FromMethod(self, &GameFlowManager::OnPageHidden));
    GameConfig::Reload();
    GameSettings::Refresh();
    StoreOverrides::Reload();
    transition->Play();
    flags = (flags | GameFlowFlags::TransitionHeld) & ~(GameFlowFlags::NewScreenPending | GameFlowFlags::StateApplied);
    transition->set_FinishAfterLastPage(false);
    if (state == GameFlowState::Menu)
        flags = flags & ~GameFlowFlags::RunStartPending;
    else
        flags |= GameFlowFlags::RunStartPending;
}

void GameFlowManager::OnPageBegin(int32_t index, int32_t) {
    if (index == 0) EventBus::Send<Events::GameFlowStateAnnounced>(requestedState);
    EventBus::Send<Events::TransitionPageBegun>();
}

void GameFlowManager::OnPageShown(int32_t index, int32_t last) {
    EventBus::Send<Events::TransitionPageShown>();
    if (index == last) Invoke(sr::Str(Names::StartReadinessWait), kReadinessDelay);
}

void GameFlowManager::OnPageHiding(int32_t index, int32_t last) {
    if (index != last) return;
    if (Is(GameFlowFlags::RunStartPending)) EventBus::Send<Events::RunStarting>();
    EventBus::Send<Events::TransitionLeaving>();
}

// A state that did not come in under the last page (a run) comes in now.
void GameFlowManager::OnPageHidden(int32_t index, int32_t last) {
    if (index != last) return;
    if (Is(GameFlowFlags::StateApplied))
        flags = flags & ~GameFlowFlags::StateApplied;
    else
        ApplyRequestedState();
    EventBus::Send<Events::TransitionFinished>();
}

void GameFlowManager::OnRunStarted() {
    keepTimeRunning = false;
    if (FeatureSwitches::get_AdsSuppressed()) return;
    AnalyticsManager::LogValueEvent(Names::AdPreloadValue, Names::AdPreloadEvent);
    AdPreloader::PreloadNativeAd();
    AdPreloader::PreloadInterstitial();
}

void GameFlowManager::StartReadinessWait() {
    if (readinessRunning) return;
    readinessRunning = true;
    StartCoroutine(ReadinessRoutine());
}

sr::Coro GameFlowManager::ReadinessRoutine() {
    ClearOnExit running{readinessRunning};
    while (TrackReadiness::pendingLoads != 0 || TrackReadiness::generationPhase != 0 ||
           InteractionBlocker::KindsPending() > 0)
        co_yield nullptr;
    EventBus::Send<Events::ContentReady>();
    EventBus::Send<Events::LevelReady>();
    // The first readiness of the process ends the start-up.
    if (!CloudSaveSync::startupAnnounced) {
        CloudSaveSync::startupAnnounced = true;
        EventBus::Send<Events::StartupComplete>();
    }
    EventBus::Send<Events::GameFlowStateSettled>(requestedState);
    FontPrewarmer::Refresh();
    ApplyTimeScale(requestedState);
    LocalNotificationQueue::CancelScheduled();
    MissionDisplay::Reset();
    flags |= GameFlowFlags::ReadyForRelease;
}

bool GameFlowManager::ReadyForRelease() {
    if (!Is(GameFlowFlags::ReadyForRelease)) return false;
    bool ready = true;
    const auto siblings = GetComponents<ReadyFlag>();
    for (int32_t i = 0; siblings.get() != nullptr && i < siblings->Length(); ++i)
        if ((*siblings)[i] != nullptr && !(*siblings)[i]->get_Ready()) ready = false;
    // The scene anchors beside the manager, once they have gathered their objects.
    if (const sr::Ref<SceneAnchors> anchors = GetComponent<SceneAnchors>(); anchors != nullptr && !anchors->get_Ready())
        ready = false;
    if (readinessSource == nullptr) readinessSource = FindObjectOfType<TrackReadiness>();
    if (readinessSource != nullptr && !readinessSource->ready) ready = false;
    return ready;
}

void GameFlowManager::Update() {
    if (currentState == GameFlowState::Playing && Is(GameFlowFlags::PauseRequested))
        ChangeState(GameFlowState::Paused);
    if (Is(GameFlowFlags::TransitionHeld))
        ReleaseStep();
    else if (Is(GameFlowFlags::NewScreenPending))
        NewScreenStep();
}

void GameFlowManager::ReleaseStep() {
    if (!ReadyForRelease()) return;
    const bool loaded = GameConfig::get_Flag() && GameSettings::get_StaticFlag() && StoreOverrides::get_IsReady() &&
                        PostRunHud::ready;
    const bool deferred = GameConfig::get_LoadDeferred() && StoreOverrides::get_LoadDeferred() &&
                          GameSettings::get_DownloadDeferred();
    if (!loaded && !deferred) return;
    const bool waitedOnScores = Is(GameFlowFlags::ScoreRequestPending);
    if (waitedOnScores) {
        scoreWait += Time::get_unscaledDeltaTime();
        if (scoreWait < 0.f) return;
    }
    EventBus::Send<Events::TransitionReleased>();
    flags = flags & ~(GameFlowFlags::TransitionHeld | GameFlowFlags::ReadyForRelease);
    scoreWait = 0.f;
    if (waitedOnScores) flags = flags & ~GameFlowFlags::ScoreRequestPending;
    flags = flags & ~GameFlowFlags::StateApplied;
    // A run comes in once the last page has gone (OnPageHidden); the menus
    // under the last page, which leaves over their screen in a later frame
    // (NewScreenStep).
    if (requestedState != GameFlowState::Menu) {
        if (transition != nullptr) transition->set_FinishAfterLastPage(true);
        return;
    }
    flags |= GameFlowFlags::NewScreenPending;
    NewScreenStep();
}

// First the menus, under the last page, once the age question (which
// holds the page) has been answered. The page goes, at least a frame
// later, once the home has been drawn under it: the menus have shown its
// panel (a panel before it may have to finish leaving first) and no
// blocking panel is still leaving; a panel coming in may go on animating
// as the page fades. A screen that takes longer than
// kNewScreenWaitSeconds is not waited for.
void GameFlowManager::NewScreenStep() {
    if (!Is(GameFlowFlags::StateApplied)) {
        if (AgeGateScreen::get_IsShowing()) return;
        ApplyRequestedState();
        flags |= GameFlowFlags::StateApplied;
        appliedAt = Time::get_realtimeSinceStartup();
        return;
    }
    const sr::Ref<PanelNavigator> navigator = PanelNavigator::get_Instance();
    const bool settling = (navigator != nullptr && navigator->get_ShowPending()) ||
                          (blockingPanelLeaving && blockingPanelLeaving());
    if (settling && Time::get_realtimeSinceStartup() - appliedAt < kNewScreenWaitSeconds) return;
    flags = flags & ~GameFlowFlags::NewScreenPending;  // StateApplied until the page has gone
    if (transition != nullptr) transition->set_FinishAfterLastPage(true);
}

void GameFlowManager::ApplyConfig() {
    ConfigSwitch = false;
    SceneSwitcher::switchA = false;
    SceneSwitcher::switchB = true;
    if (GameConfig::get_IsLoaded()) {
        ConfigSwitch = GameConfig::GetBool(ConfigSwitch, sr::Str(Names::TuningSection), sr::Str(Names::FlowConfigFlagKey));
        SceneSwitcher::switchA = GameConfig::GetBool(SceneSwitcher::switchA, sr::Str(Names::SceneSection),
                                                     sr::Str(Names::SceneSettingKeyA));
        SceneSwitcher::switchB = GameConfig::GetBool(SceneSwitcher::switchB, sr::Str(Names::SceneSection),
                                                     sr::Str(Names::SceneSettingKeyB));
    }
    SceneSwitcher::Apply();
}

// Leaving the game hands its reminders to the platform (before the pause
// rule); coming back takes them away again, as the start does: a reminder
// to come back has nothing to say to a player who is here.
void GameFlowManager::OnApplicationPause(bool paused) {
    if (!paused) {
        LocalNotificationQueue::CancelScheduled();
        return;
    }
    LocalNotificationQueue::Commit();
    AutoPause();
}

void GameFlowManager::AutoPause() {
    if (!get_Exists()) return;
    const sr::Ref<GameFlowManager> manager = Instance;
    if (manager->currentState == GameFlowState::Paused) EventBus::Send<Events::PausedWhileBackgrounded>();
    if (manager->currentState != GameFlowState::Playing || get_PanelAnimating() || manager->keepTimeRunning ||
        manager->Is(GameFlowFlags::OverlayOpen | GameFlowFlags::TimeFrozen))
        return;
    const sr::Ref<PanelNavigator> navigator = PanelNavigator::get_Instance();
    PanelNavigator::Show(navigator != nullptr ? navigator->PauseKey : nullptr);
    SetState(GameFlowState::Paused);
}

void GameFlowManager::RequestLeaderboard(int32_t count) {
    if (Is(GameFlowFlags::ScoreRequestPending)) return;
    if (OrvanEngine::Social::get_Active() == nullptr) return;
    const auto user = OrvanEngine::Social::get_localUser();
    if (user == nullptr || !user->get_authenticated()) return;
    auto request = sr::New<LeaderboardRequest>();
    request->key = sr::Str(Names::MainScoreBoard);
    request->board = 0;
    request->count = count;
    request->scope = 0;
    request->requestFlag = true;
    flags |= GameFlowFlags::ScoreRequestPending;
    EventBus::Send<Events::LeaderboardRequested>(request);
}

}  // namespace Game
