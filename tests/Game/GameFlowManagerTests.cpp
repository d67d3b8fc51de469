// The flow manager over frames: its start-up, the state changes at once
// and behind the transition, the release gates, the time factor of each
// state and overlay, the background pause and the waits that do not end.
#include "Game/Framework/Crc32.h"
#include "Game/AfterRun/RevivePurchase.h"
#include "Game/Framework/SceneAnchors.h"
#include "Game/Online/LocalNotificationQueue.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Game/Settings/GameSettingsServices.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::GameFlowFlags;

// The engine's focus message, as the engine calls it.
void Background(bool paused) {
    auto args = sr::Array<sr::Ref<System::Object>>::New(1);
    (*args)[0] = sr::Box(paused);
    sr::InvokeMethod(sr::GetMethod(Game::GameFlowManager::StaticClass(), "OnApplicationPause",
                                   sr::BindingFlags::kInstanceAnyAccess),
                     Game::GameFlowManager::Instance.get(), args.get());
}

TEST_F(GameFlowTest, AwakeRegistersItsElevenEventsInOrderAndTheStartUpMakesTheRevive) {
    Start();
    const char* order[] = {"GamePauseRequest", "GamePauseCancel", "MenuOpened",     "MenuClosed",
                           "TimeFreezeOn",     "TimeFreezeOff",   "RunStarted",     "PlayerDown",
                           "PlayerRestored",   "LeaderboardLoaded", "ConfigLoaded"};
    const auto keys = Game::EventBus::GetTargetEvents(manager, false);
    ASSERT_NE(keys.get(), nullptr);
    ASSERT_EQ(keys->get_Count(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ((*keys)[i], Game::Crc32::ComputeString(sr::Str(order[i]), Game::Crc32::CaseMode::AsIs)) << order[i];
    EXPECT_TRUE(MethodsFoundByName(
        Manager::StaticClass(),
        {BusHandler("GamePauseRequest"), BusHandler("GamePauseCancel"), BusHandler("MenuOpened"),
         BusHandler("MenuClosed"), BusHandler("TimeFreezeOn"), BusHandler("TimeFreezeOff"), BusHandler("RunStarted"),
         BusHandler("PlayerDown"), BusHandler("PlayerRestored"), BusHandler("LeaderboardLoaded"),
         BusHandler("ConfigLoaded"), InvokeTarget("StartReadinessWait")}));
    EXPECT_TRUE(MethodsFoundByName(FlowRecorder::StaticClass(), {BusHandler("GameFlowStateChanged")}));

    EXPECT_EQ(Manager::get_CurrentState(), State::Menu);
    EXPECT_TRUE(Game::SaveDataLoader::get_StateFlag());
    ASSERT_NE(manager->reviveController.get(), nullptr);
    EXPECT_EQ(manager->reviveController->gameOverPanel.get(), gameOver.get());
    EXPECT_EQ(manager->reviveController->revivePanel.get(), revive.get());
    // The configuration reads the flow through its seam.
    ASSERT_NE(Game::GameConfig::Flow.get(), nullptr);
    EXPECT_TRUE(Game::GameConfig::Flow->Exists());
    EXPECT_EQ(Game::GameConfig::Flow->CurrentState(), 1);

    // The configuration's switches: nothing loaded gives off, and on for the second.
    Game::SceneSwitcher::switchA = true;
    Manager::ConfigSwitch = true;
    Send(Game::EventName(Game::Events::ConfigLoaded));
    EXPECT_FALSE(Manager::ConfigSwitch);
    EXPECT_FALSE(Game::SceneSwitcher::switchA);
    EXPECT_TRUE(Game::SceneSwitcher::switchB);
    EXPECT_EQ(Game::SceneSwitcher::applied, 1);
}

TEST_F(GameFlowTest, WithoutAManagerTheStateIsNoneAndTheRunTimeTheLevelTime) {
    EXPECT_FALSE(Manager::get_Exists());
    EXPECT_EQ(Manager::get_CurrentState(), State::None);
    Frames(2);
    EXPECT_FLOAT_EQ(Manager::get_RunTime(), OrvanEngine::Time::get_timeSinceLevelLoad());
}

// Into a run the state changes once the last page has faded out, the
// run's start announced as it begins to leave; back to the menus it
// changes at the release, under the last page, which then leaves over the
// home.
TEST_F(GameFlowTest, ADelayedChangeIntoARunComesInOnceTheLastPageHasGoneAndHomeUnderIt) {
    Start();
    const std::vector<std::string> pages = {
        "TransitionPageBegun", "TransitionPageShown", "TransitionPageBegun", "TransitionPageShown",
        "ContentReady",        "LevelReady"};
    const auto events = [&pages](State target, std::vector<std::string> last) {
        const std::string state = "(" + std::to_string(static_cast<int>(target)) + ")";
        std::vector<std::string> all = {"GameFlowStateAnnounced" + state};
        all.insert(all.end(), pages.begin(), pages.end());
        all.insert(all.end(), {"GameFlowStateSettled" + state, "TransitionReleased"});
        all.insert(all.end(), last.begin(), last.end());
        return all;
    };
    struct Case {
        State target;
        std::vector<std::string> events;
        size_t changedAt;  // the first event that finds the target in force
    };
    const Case cases[] = {
        {State::Playing,
         events(State::Playing,
                {"RunStarting", "TransitionLeaving", "GameFlowStateChanged(2)", "RunStarted", "TransitionFinished"}),
         11},
        {State::Menu, events(State::Menu, {"GameFlowStateChanged(1)", "TransitionLeaving", "TransitionFinished"}), 9},
    };
    State before = State::Menu;
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.target));
        Flow() = {};
        Manager::SetStateDelayed(c.target);
        EXPECT_EQ(Manager::get_RequestedState(), c.target);
        EXPECT_EQ(Manager::get_CurrentState(), before);
        ASSERT_TRUE(TransitionEnds());
        EXPECT_EQ(Flow().events, c.events);
        for (size_t i = 0; i < Flow().events.size(); ++i)
            EXPECT_EQ(Flow().currentAt[i], static_cast<int>(i < c.changedAt ? before : c.target)) << Flow().events[i];
        EXPECT_FALSE(manager->Is(GameFlowFlags::TransitionHeld | GameFlowFlags::ReadyForRelease |
                                 GameFlowFlags::NewScreenPending | GameFlowFlags::StateApplied));
        Frames(1);  // the hidden page is put away in the frame after its last fade
        EXPECT_FALSE(transition->get_IsPlaying());
        ++round;
        EXPECT_EQ(Game::NativeNotifications::clears, round);
        EXPECT_EQ(Game::LocalNotificationQueue::platformCancels, round);
        EXPECT_EQ(Game::MissionDisplay::resets, round);
        before = c.target;
    }
}

// The new state's screen comes in under the last page: the page stays fully
// up while a blocking panel is still leaving, for a frame at least after the
// state has changed, and for at most a second.
TEST_F(GameFlowTest, TheLastPageLeavesOnlyOnceTheNewStatesScreenIsUp) {
    Start();
    static bool animating = true;
    Manager::blockingPanelLeaving = [] { return animating; };
    struct Restore {
        ~Restore() { Manager::blockingPanelLeaving = &Game::AnimatedPanel::IsAnyBlockingPanelLeaving; }
    } restore;
    for (const bool endsItself : {false, true}) {
        Flow() = {};
        animating = true;
        Manager::SetStateDelayed(State::Menu);
        ASSERT_TRUE(FramesUntil([this] { return Recorded("GameFlowStateChanged(1)"); }, 200)) << endsItself;
        EXPECT_FALSE(Recorded("TransitionLeaving"));
        int held = 0;
        while (!Recorded("TransitionLeaving") && held < 20) {
            EXPECT_EQ(transition->get_Alpha(), 1.f) << held;
            Frames(1);
            if (++held == 3 && !endsItself) animating = false;
        }
        if (endsItself)
            EXPECT_NEAR(held, 10, 2);  // a second of frames
        else
            EXPECT_LE(held, 5);
        EXPECT_TRUE(TransitionEnds()) << endsItself;
    }
    // With nothing to wait for, the page still covers the new state's first frame.
    Flow() = {};
    animating = false;
    Manager::SetStateDelayed(State::Menu);
    ASSERT_TRUE(FramesUntil([this] { return Recorded("GameFlowStateChanged(1)"); }, 200));
    EXPECT_FALSE(Recorded("TransitionLeaving"));
    EXPECT_EQ(transition->get_Alpha(), 1.f);
    ASSERT_TRUE(TransitionEnds());
}

TEST_F(GameFlowTest, ADelayedChangeToPlayingAlwaysEndsWithARunStart) {
    Start();
    for (State before : {State::Menu, State::Playing, State::Paused}) {
        Manager::SetState(before);
        const float clock = manager->runStartTime;
        Flow() = {};
        Frames(2);
        Manager::SetStateDelayed(State::Playing);
        ASSERT_TRUE(TransitionEnds()) << static_cast<int>(before);
        EXPECT_EQ(Count("RunStarted"), 1) << static_cast<int>(before);
        EXPECT_GT(manager->runStartTime, clock) << static_cast<int>(before);
        EXPECT_EQ(Manager::get_CurrentState(), State::Playing);
        EXPECT_FLOAT_EQ(TimeScale(), 1.f);
    }
    // Back to the menu: no run start, no run-starting page.
    Flow() = {};
    Manager::SetStateDelayed(State::Menu);
    ASSERT_TRUE(TransitionEnds());
    EXPECT_FALSE(Recorded("RunStarted"));
    EXPECT_FALSE(Recorded("RunStarting"));
    EXPECT_EQ(Manager::get_CurrentState(), State::Menu);
}

TEST_F(GameFlowTest, TheReleaseWaitsForEachOfItsGates) {
    struct Gate {
        const char* name;
        std::function<void()> close;
        std::function<void()> open;
        std::function<void()> held = {};  // once the transition is asked for
    };
    sr::Ref<Game::ReadyFlag> sibling;
    sr::Ref<Game::SceneAnchors> anchors;
    sr::Ref<Game::TrackReadiness> track;
    sr::Ref<Game::StoreOverrides> overrides;
    const Gate gates[] = {
        {"track loads", [] { Game::TrackReadiness::pendingLoads = 1; }, [] { Game::TrackReadiness::pendingLoads = 0; }},
        {"generation", [] { Game::TrackReadiness::generationPhase = 2; },
         [] { Game::TrackReadiness::generationPhase = 0; }},
        {"kinds", [] { Game::InteractionBlocker::Unregister(Game::BlockerKind::Store); },
         [] { Game::InteractionBlocker::Register(Game::BlockerKind::Store); }},
        {"sibling", [&] { sibling = Add<Game::ReadyFlag>(flowObject), sibling->ready = false; },
         [&] { sibling->ready = true; }},
        // Ready a frame after they start; held back here.
        {"scene anchors",
         [&] {
             anchors = Add<Game::SceneAnchors>(flowObject);
             Frames(3);
             anchors->set_Ready(false);
         },
         [&] { anchors->set_Ready(true); }},
        {"track component", [&] { track = Add<Game::TrackReadiness>(Make("Track")), track->ready = false; },
         [&] { track->ready = true; }},
        {"settings", [] {}, [] { Game::GameSettings::settingsReady = true; },
         [&] { settings->StopAllCoroutines(); }},  // the downloads never end
        {"offer data", [&] { overrides = Add<Game::StoreOverrides>(flowObject); },
         [&] { overrides->state = Game::StoreOverridesState::Loaded; },
         [&] { overrides->StopAllCoroutines(); }},  // the documents never arrive
    };
    Start();
    for (const Gate& gate : gates) {
        Flow() = {};
        gate.close();
        Manager::SetStateDelayed(State::Menu);
        if (gate.held) gate.held();
        Frames(30);  // three seconds
        EXPECT_FALSE(Recorded("TransitionReleased")) << gate.name;
        EXPECT_TRUE(transition->get_IsPlaying()) << gate.name;
        gate.open();
        EXPECT_TRUE(TransitionEnds()) << gate.name;
        EXPECT_EQ(Count("ContentReady"), 1) << gate.name;
    }
}

TEST_F(GameFlowTest, AResumeKeepsTheRunClockAndAnyOtherEntryIntoPlayRestartsIt) {
    Start();
    Manager::SetState(State::Playing);
    EXPECT_EQ(Count("RunStarted"), 1);
    Frames(5);
    const float started = manager->runStartTime;
    Manager::SetState(State::Paused);
    EXPECT_TRUE(Recorded("GamePaused"));
    EXPECT_FLOAT_EQ(TimeScale(), 0.f);
    Frames(5);
    Manager::SetState(State::Playing);
    EXPECT_EQ(Count("RunStarted"), 1);
    EXPECT_FLOAT_EQ(manager->runStartTime, started);
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);

    Manager::SetState(State::Menu);
    Frames(2);
    Manager::SetState(State::Playing);
    EXPECT_EQ(Count("RunStarted"), 2);
    EXPECT_GT(manager->runStartTime, started);
    EXPECT_EQ(Count("GameFlowStateChanged(2)"), 3);
}

TEST_F(GameFlowTest, ARunStartLogsItAndPreloadsTheAdvertsUnlessTheyAreSuppressed) {
    Start();
    Manager::SetState(State::Playing);
    ASSERT_NE(Game::NativeAnalytics::logged.get(), nullptr);
    EXPECT_EQ(Game::NativeAnalytics::logged->get_Count(), 1);
    EXPECT_EQ((*Game::NativeAnalytics::logged)[0]->ToUtf8(), "AdPreloadEvent(eventValue=AdPreloadValue)");
    EXPECT_EQ(Game::AdPreloader::nativePreloads, 1);
    EXPECT_EQ(Game::AdPreloader::interstitialPreloads, 1);
    Game::FeatureSwitches::AdsSuppressed = true;
    Manager::SetState(State::Menu);
    Manager::SetState(State::Playing);
    EXPECT_EQ(Count("RunStarted"), 2);
    EXPECT_EQ(Game::NativeAnalytics::logged->get_Count(), 1);
    EXPECT_EQ(Game::AdPreloader::nativePreloads, 1);
}

TEST_F(GameFlowTest, AMenuOrAnAdvertInARunStopsTimeButKeepsTheRunGoing) {
    Start();
    Send(Game::EventName(Game::Events::MenuOpened));  // not in a run: time goes on
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);
    Send(Game::EventName(Game::Events::MenuClosed));
    Manager::SetState(State::Playing);
    for (auto [on, off] : {std::pair{Game::EventName(Game::Events::MenuOpened), Game::EventName(Game::Events::MenuClosed)},
                           std::pair{Game::EventName(Game::Events::TimeFreezeOn), Game::EventName(Game::Events::TimeFreezeOff)}}) {
        Send(on);
        EXPECT_FLOAT_EQ(TimeScale(), 0.f) << on;
        Frames(2);
        EXPECT_EQ(Manager::get_CurrentState(), State::Playing) << on;
        Send(off);
        EXPECT_FLOAT_EQ(TimeScale(), 1.f) << off;
    }
    // A run that starts behind an open menu starts stopped.
    Send(Game::EventName(Game::Events::MenuOpened));
    Manager::SetState(State::Menu);
    Manager::SetState(State::Playing);
    EXPECT_FLOAT_EQ(TimeScale(), 0.f);
}

TEST_F(GameFlowTest, TheBackgroundPauseActsOnlyInAnUnblockedRun) {
    struct Case {
        const char* name;
        State state;
        std::function<void()> block;
        State after;
    };
    const Case cases[] = {
        {"plain run", State::Playing, [] {}, State::Paused},
        {"panel animating", State::Playing, [] { Manager::blockingPanelAnimating = [] { return true; }; },
         State::Playing},
        {"menu open", State::Playing, [] { Game::EventBus::Send<Game::Events::MenuOpened>(); }, State::Playing},
        {"advert", State::Playing, [] { Game::EventBus::Send<Game::Events::TimeFreezeOn>(); }, State::Playing},
        {"time kept running", State::Playing, [] { Game::EventBus::Send<Game::Events::PlayerDown>(); }, State::Playing},
        {"menu state", State::Menu, [] {}, State::Menu},
    };
    Start();
    for (const Case& c : cases) {
        Manager::SetState(State::Menu);
        Send(Game::EventName(Game::Events::MenuClosed));
        Send(Game::EventName(Game::Events::TimeFreezeOff));
        Send(Game::EventName(Game::Events::PlayerRestored));
        Manager::blockingPanelAnimating = [] { return false; };
        Game::PanelNavigator::currentPanel = nullptr;
        Manager::SetState(c.state);
        c.block();
        Background(true);
        EXPECT_EQ(Manager::get_CurrentState(), c.after) << c.name;
        EXPECT_EQ(Game::PanelNavigator::currentPanel.get(), c.after == State::Paused ? pause.get() : nullptr)
            << c.name;
    }
    // Already halted: only the event.
    Manager::SetState(State::Playing);
    Manager::SetState(State::Paused);
    Flow() = {};
    const int32_t cancels = Game::LocalNotificationQueue::platformCancels;
    Background(false);
    EXPECT_EQ(Count("PausedWhileBackgrounded"), 0);
    Background(true);
    EXPECT_EQ(Count("PausedWhileBackgrounded"), 1);
    Background(false);
    EXPECT_EQ(Count("PausedWhileBackgrounded"), 1);
    // Each focus loss commits the reminders; each return cancels them.
    EXPECT_EQ(Game::LocalNotificationQueue::commits, 7);
    EXPECT_EQ(Game::LocalNotificationQueue::platformCancels, cancels + 2);
    EXPECT_EQ(Manager::get_CurrentState(), State::Paused);

    // The pause request halts a run at the next frame.
    Manager::SetState(State::Playing);
    Send(Game::EventName(Game::Events::GamePauseRequest));
    EXPECT_TRUE(Manager::get_PauseRequested());
    Frame();
    EXPECT_EQ(Manager::get_CurrentState(), State::Paused);
}

TEST_F(GameFlowTest, AStartUpMissingAKindWarnsAndStopsAHeadlessRunOnceNamingItsRoutineAndGoesOnWhenItComes) {
    scriptingtest::LogRecorder log;
    RegisterKinds(6);
    Start(false);
    for (int i = 0; i < 9; ++i) Frame(1.0);
    EXPECT_TRUE(log.With("InitialiseRoutine").empty());
    EXPECT_TRUE(RunSummaryStub::Stops().empty());
    for (int i = 0; i < 3; ++i) Frame(1.0);
    EXPECT_EQ(log.With("InitialiseRoutine").size(), 1u);
    EXPECT_EQ(manager->reviveController.get(), nullptr);
    Frames(20);
    EXPECT_EQ(log.With("InitialiseRoutine").size(), 1u);
    ASSERT_EQ(RunSummaryStub::Stops().size(), 1u);
    EXPECT_NE(RunSummaryStub::Stops()[0].find("GameFlowManager.InitialiseRoutine"), std::string::npos);
    Game::InteractionBlocker::Register(Game::BlockerKind::Store);
    Frames(3);
    EXPECT_NE(manager->reviveController.get(), nullptr);
    EXPECT_EQ(Game::InteractionBlocker::KindsPending(), 0);
}

TEST_F(GameFlowTest, ADelayedChangeWaitsForTheTransitionAndWarnsOnceAfterTenSeconds) {
    scriptingtest::LogRecorder log;
    Start(true, false);
    Manager::SetStateDelayed(State::Menu);
    for (int i = 0; i < 12; ++i) Frame(1.0);
    EXPECT_EQ(log.With("DelayedStateRoutine").size(), 1u);
    for (int i = 0; i < 5; ++i) Frame(1.0);
    EXPECT_EQ(log.With("DelayedStateRoutine").size(), 1u);
    EXPECT_FALSE(Recorded("TransitionPageBegun"));
    AddTransition();
    EXPECT_TRUE(TransitionEnds());
}

TEST_F(GameFlowTest, TheReadinessWaitStartsOnceWhileItRuns) {
    Start();
    Game::TrackReadiness::pendingLoads = 1;
    flowObject->SendMessage(sr::Str("StartReadinessWait"));
    flowObject->SendMessage(sr::Str("StartReadinessWait"));
    Frames(2);
    Game::TrackReadiness::pendingLoads = 0;
    Frames(2);
    EXPECT_EQ(Count("ContentReady"), 1);
    EXPECT_TRUE(manager->Is(GameFlowFlags::ReadyForRelease));
}

TEST_F(GameFlowTest, AFreezeWhilePausedOnlyRecordsItsFlagAndTheResumeIgnoresIt) {
    Start();
    Manager::SetState(State::Playing);
    Manager::SetState(State::Paused);
    Send(Game::EventName(Game::Events::TimeFreezeOn));
    EXPECT_EQ(manager->flags, GameFlowFlags::TimeFrozen);
    EXPECT_FLOAT_EQ(TimeScale(), 0.f);
    Manager::SetState(State::Playing);  // the resume's time scale is the run's
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);
    Send(Game::EventName(Game::Events::TimeFreezeOff));
    Send(Game::EventName(Game::Events::TimeFreezeOn));  // the next freeze event applies it
    EXPECT_FLOAT_EQ(TimeScale(), 0.f);
}

TEST_F(GameFlowTest, AFocusLossCommitsTheNotificationsWhileTheRunIsStillGoingThenPauses) {
    Start();
    Manager::SetState(State::Playing);
    Game::LocalNotificationQueue::Set(sr::Str("2026-01-02 10:00:00"), sr::Str("t"), sr::Str("b"),
                                      Game::NotificationKind::ComeBack);
    State stateAtQueue = State::None;
    Game::NativeNotifications::onQueue = [&] { stateAtQueue = Manager::get_CurrentState(); };
    Background(true);
    Game::NativeNotifications::onQueue = nullptr;
    EXPECT_EQ(Game::NativeNotifications::queuedText, "t|b|2026-01-02 10:00:00");
    EXPECT_EQ(stateAtQueue, State::Playing);
    EXPECT_EQ(Manager::get_CurrentState(), State::Paused);
}

}  // namespace
}  // namespace gametest
