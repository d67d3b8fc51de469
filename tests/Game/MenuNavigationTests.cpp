// The menu side over frames: the panel navigator's stacks, its start
// panels and its idle wait before links, the menu actions and their
// buttons, and the run's pause relay.
#include <string>
#include <vector>

#include "Game/Map/MapProgressTracker.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Boosts/UpgradeGrant.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Characters/CharacterModelLoader.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Menus/MenuButtons.h"
#include "Game/Online/SessionInfo.h"
#include "Game/Menus/TournamentPlayButton.h"
#include "Game/Menus/MenuPanelServices.h"
#include "Game/Menus/PlayButtonRouter.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Menus/Prompts/PromptScheduler.h"
#include "Game/Store/StoreOfferPrompt.h"
#include "Game/AfterRun/PostRunServices.h"
#include "Game/Save/SaveData.h"
#include "Game/Menus/RunControlRelay.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UILabel.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TournamentTestSupport.h"

namespace gametest::menus {
namespace {

using Game::AnimatedPanel;
using Game::MenuActions;
using Game::PanelNavigator;
namespace MenuNames = Game::MenuNames;

// Counts the messages and events the menus send.
class MenuProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, triggers) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, pausePresses) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, pausedStateAtPress) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, probeCalls) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, probeArgument);
    SR_NONSERIALIZED_FIELD(int32_t, panelsShown) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, lastShownKey);

    SR_METHOD(Trigger);
    SR_METHOD(OnPauseButtonPressed);
    SR_METHOD(Probe);
    SR_METHOD(OnPanelShown);
    void Trigger() { ++triggers; }
    void OnPanelShown(const sr::Ref<System::Object>& key) {
        ++panelsShown;
        lastShownKey = key->ToString();
    }
    void OnPauseButtonPressed() {
        ++pausePresses;
        pausedStateAtPress = static_cast<int32_t>(Game::GameFlowManager::get_CurrentState());
    }
    void Probe(const sr::Ref<System::Object>& argument) {
        ++probeCalls;
        probeArgument = argument;
    }
};

class MenuTest : TestClassesOf<MenuProbe>, public GameFlowTest {
protected:
    // The flow, then the menu object with the navigator and the actions,
    // and panels under the keys given (each its own animated object).
    void StartMenus(std::initializer_list<const char*> keys) {
        PanelNavigator::remoteNotificationCount = [this] { return static_cast<int32_t>(notifications.size()); };
        PanelNavigator::remoteUserInfo = [this](int32_t index) { return notifications[static_cast<size_t>(index)]; };
        Start();
        menu = navigator->get_gameObject();
        navigator->HomeKey = sr::Str("Home");
        navigator->PauseKey = sr::Str("Halt");
        actions = Add<MenuActions>(menu);
        for (const char* key : keys) {
            const auto object = Make((std::string("Panel") + key).c_str());
            auto panel = Add<AnimatedPanel>(object);
            panel->key = sr::Str(key);
            panel->panelObject = object;
            panel->animationTime = 0.2f;
            PanelNavigator::RegisterPanel(panel);
            panels.push_back(panel);
        }
        Frames(2);
    }
    // Shows the key and waits until the show is done and the panel idle.
    void ShowAndSettle(const char* key, int32_t back = 0) {
        navigator->Show(key != nullptr ? sr::Str(key) : nullptr, nullptr, back, false);
        ASSERT_TRUE(FramesUntil([&] { return !navigator->get_ShowPending() && !TopBusy(); }, 50)) << key;
    }
    bool TopBusy() const {
        const auto& stack = *navigator->PanelStack;
        return stack.Count() > 0 && stack[stack.Count() - 1]->get_IsBusy();
    }
    std::vector<std::string> StackKeys() const {
        std::vector<std::string> keys;
        for (const auto& panel : *navigator->PanelStack) keys.push_back(panel->key->ToUtf8());
        return keys;
    }
    sr::Ref<OrvanEngine::GameObject> ButtonFor(const char* panelKey) {
        const auto object = Make("Button");
        Add<Game::PanelButton>(object)->PanelKey = panelKey != nullptr ? sr::Str(panelKey) : nullptr;
        return object;
    }

    sr::Ref<OrvanEngine::GameObject> menu;
    sr::Ref<MenuActions> actions;
    std::vector<sr::Ref<AnimatedPanel>> panels;
    std::vector<PanelNavigator::UserInfo> notifications;
    // A remote notification whose user information carries the link.
    void Notify(const char* link) {
        auto info = System::Collections::Hashtable::New();
        info->set_Item(sr::Str(MenuNames::NotificationLinkKey), sr::Str(link));
        notifications.push_back(info);
    }
    std::vector<std::string> Links() const {
        const auto& lists = RunSummaryStub::Appended();
        const auto found = lists.find("menu links");
        return found != lists.end() ? found->second : std::vector<std::string>();
    }
};

TEST_F(MenuTest, TheNavigatorsNamedHandlersAreFound) {
    EXPECT_TRUE(MethodsFoundByName(PanelNavigator::StaticClass(),
                                   {BusHandler("GameFlowStateChanged"), BusHandler("GameFlowStateAnnounced"),
                                    BusHandler("TransitionReleased"), BusHandler("ProgressChanged"),
                                    BusHandler("SettingsLoaded")}));
    EXPECT_TRUE(MethodsFoundByName(MenuActions::StaticClass(),
                                   {MessageReceiver("StartRun"), MessageReceiver("OpenPanel"), MessageReceiver("Back"),
                                    MessageReceiver("OpenStartPanel"), MessageReceiver("CloseTopPanel"),
                                    MessageReceiver("OnFrontEndButton"), MessageReceiver("OnPausedLeave"),
                                    MessageReceiver("OnRunLeave")}));
    EXPECT_TRUE(MethodsFoundByName(Game::RunControlRelay::StaticClass(),
                                   {MessageReceiver("PauseRun"), MessageReceiver("ToggleOff"), MessageReceiver("ToggleOn")}));
    EXPECT_TRUE(MethodsFoundByName(Game::DelayedTriggerButton::StaticClass(),
                                   {MessageReceiver("OnClick"), MessageReceiver("Unblock"), MessageReceiver("ResetTimer")}));
    EXPECT_TRUE(MethodsFoundByName(Game::MenuActionsButton::StaticClass(), {MessageReceiver("OnClick")}));
    EXPECT_TRUE(MethodsFoundByName(Game::TournamentPlayButton::StaticClass(),
                                   {MessageReceiver("OnClick"), MessageReceiver("Refresh"),
                                    BusHandler("ProgressChanged"), BusHandler("RunEnded"),
                                    BusHandler("TournamentMatchReady"), BusHandler("TournamentStatusChanged")}));
}

TEST_F(MenuTest, AnUnknownKeyGoesBackAPanelAndABackwardsShowPopsEveryPanelAboveItFromBothStacks) {
    StartMenus({"Home", "A", "B", "C"});
    for (const char* key : {"Home", "A", "B", "C"}) ShowAndSettle(key);
    EXPECT_EQ(StackKeys(), (std::vector<std::string>{"Home", "A", "B", "C"}));
    EXPECT_EQ(navigator->FocusStack->Count(), 4);

    ShowAndSettle("NoSuchPanel");
    EXPECT_EQ(StackKeys(), (std::vector<std::string>{"Home", "A", "B"}));
    EXPECT_EQ(navigator->FocusStack->Count(), 3);
    EXPECT_EQ(PanelNavigator::get_LastShownKey(), "B");
    EXPECT_FALSE(panels[3]->get_IsShown());
    EXPECT_TRUE(panels[2]->get_IsShown());

    ShowAndSettle("Home", 1);
    EXPECT_EQ(StackKeys(), (std::vector<std::string>{"Home"}));
    EXPECT_EQ(navigator->FocusStack->Count(), 1);
    EXPECT_TRUE(panels[0]->get_IsShown());

    // With a single panel there is nothing to go back to.
    navigator->Show(nullptr, nullptr, 0, false);
    EXPECT_FALSE(navigator->get_ShowPending());
    EXPECT_EQ(StackKeys(), (std::vector<std::string>{"Home"}));
}

// A panel left for another (back to the one below it, or on to a new one)
// keeps its extra objects drawn through its hide, until the frame the next
// panel is shown in: the menu is never left empty between the two. A run's
// start takes the top panel away at once.
TEST_F(MenuTest, APanelLeftStaysDrawnUntilTheNextIsShownInItsFrame) {
    StartMenus({"Home", "Options"});
    const auto extra = Make("OptionsScreen");
    panels[1]->extraObjects = AnimatedPanel::GameObjectArray::New(1);
    (*panels[1]->extraObjects)[0] = extra;
    ShowAndSettle("Home");
    ShowAndSettle("Options");
    ASSERT_TRUE(extra->get_activeSelf());
    navigator->Show(nullptr, nullptr, 0, false);
    int frames = 0;
    while (navigator->get_ShowPending() && frames < 50) {
        EXPECT_TRUE(extra->get_activeSelf()) << frames;
        EXPECT_FALSE(panels[0]->get_IsShown()) << frames;
        Frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 1);  // the hide took its time
    EXPECT_TRUE(panels[0]->get_IsShown());
    EXPECT_FALSE(extra->get_activeSelf());

    ShowAndSettle("Options");
    ASSERT_TRUE(extra->get_activeSelf());
    navigator->Show(nullptr, nullptr, 0, false);
    Frames(1);
    ASSERT_TRUE(extra->get_activeSelf());
    navigator->OnFlowState(Game::GameFlowState::Playing);
    EXPECT_FALSE(extra->get_activeSelf());
}

TEST_F(MenuTest, EachFlowStateShowsItsStartPanelAndPanelShownFollowsFiveFramesLater) {
    StartMenus({"Home", "Halt", "Prize"});
    auto probe = Add<MenuProbe>(Make("Listener"));
    Game::EventBus::Listen<Game::Events::PanelShown>(probe);
    Manager::SetState(State::Menu);
    EXPECT_EQ(PanelNavigator::get_LastShownKey(), "Home");  // nothing was on top: shown at once
    Frames(4);
    EXPECT_EQ(probe->panelsShown, 0);
    Frame();
    EXPECT_EQ(probe->panelsShown, 1);
    EXPECT_EQ(probe->lastShownKey, "Home");
    EXPECT_EQ(StackKeys(), (std::vector<std::string>{"Home"}));

    Manager::SetState(State::Playing);  // the run closes the panel on top
    EXPECT_TRUE(StackKeys().empty());
    Manager::SetState(State::Paused);
    ASSERT_TRUE(FramesUntil([] { return PanelNavigator::get_LastShownKey() == "Halt"; }, 20));

    // A pending start panel wins, once.
    Manager::SetState(State::Playing);
    PanelNavigator::SetPendingStartPanel(PanelNavigator::FindPanel(sr::Str("Prize")));
    Manager::SetState(State::Paused);
    ASSERT_TRUE(FramesUntil([] { return PanelNavigator::get_LastShownKey() == "Prize"; }, 20));
    EXPECT_EQ(PanelNavigator::PendingStartPanel, nullptr);
}

TEST_F(MenuTest, ATopPanelIdleForSevenFramesOrFewerFollowsNoLink) {
    StartMenus({"Home", "Deep"});
    Game::PendingLinkRecord::link = sr::Str("panel:Deep");
    ShowAndSettle("Home");
    // Busy frames reset the count; the navigator acts in the eighth idle frame.
    ASSERT_TRUE(FramesUntil([&] { return navigator->IdleFrames >= 7 || Game::PendingLinkRecord::used; }, 30));
    EXPECT_EQ(navigator->IdleFrames, 7);
    EXPECT_FALSE(Game::PendingLinkRecord::used);
    Frame();
    EXPECT_TRUE(Game::PendingLinkRecord::used);
    ASSERT_TRUE(FramesUntil([] { return PanelNavigator::get_LastShownKey() == "Deep"; }, 20));
    EXPECT_EQ(StackKeys(), (std::vector<std::string>{"Home", "Deep"}));
}

TEST_F(MenuTest, AWebLinkWaitsForHomeOrTheGateAndOpensOnlyAnAllowedHttpsHost) {
    StartMenus({"Home", "Shop"});
    navigator->allowedLinkHosts = sr::Array<sr::Ref<System::String>>::New(1);
    (*navigator->allowedLinkHosts)[0] = sr::Str("news.example");
    ShowAndSettle("Home");
    ShowAndSettle("Shop");
    Manager::SetState(State::Playing);  // not home, and the flow out of the menus
    ShowAndSettle("Shop");
    Notify("url:https://news.example/today");
    Notify("url:http://news.example/plain");
    Notify("url:https://news.example.evil/x");
    Notify("url:https://other.example/x");
    Frames(20);
    EXPECT_EQ(navigator->NotificationIndex, 0);
    EXPECT_TRUE(Links().empty());
    EXPECT_TRUE(savePlatform.openedURLs.empty());

    ShowAndSettle("Home");  // back home: handled, in order
    Frames(10);
    EXPECT_EQ(navigator->NotificationIndex, 4);
    EXPECT_EQ(Links(), (std::vector<std::string>{"opened https://news.example/today", "refused http://news.example/plain",
                                                 "refused https://news.example.evil/x",
                                                 "refused https://other.example/x"}));
    EXPECT_EQ(savePlatform.openedURLs, (std::vector<std::string>{"https://news.example/today"}));
}

TEST_F(MenuTest, StartingTwiceRunsOneSequenceAndBackWithOnePanelLeavesForTheMenu) {
    StartMenus({"Home", "Shop"});
    Manager::SetState(State::Menu);
    Frames(8);
    Flow() = {};
    actions->StartRun();
    actions->StartRun();
    EXPECT_EQ(Count("RunStarted"), 1);
    EXPECT_EQ(Manager::get_CurrentState(), State::Playing);
    EXPECT_TRUE(actions->Starting);
    Frame();
    EXPECT_FALSE(actions->Starting);
    actions->StartRun();  // a later press starts afresh
    EXPECT_EQ(Count("RunStarted"), 2);

    // Back with one panel open asks for the menu behind the transition.
    Manager::SetState(State::Menu);
    ASSERT_TRUE(FramesUntil([&] { return !navigator->get_ShowPending() && PanelNavigator::get_OpenCount() == 1; }, 20));
    actions->Back(ButtonFor("Shop"));
    EXPECT_EQ(Manager::get_RequestedState(), State::Menu);
    EXPECT_EQ(PanelNavigator::get_OpenCount(), 1);
    EXPECT_TRUE(TransitionEnds());
}

// The start waits for the character's model switch however many frames it
// takes (here 300 short ones, as a busy machine's threads lag the frames):
// one that brings its model starts the run, one that failed starts none
// and leaves the next press free.
TEST_F(MenuTest, AStartWaitingOnAModelSwitchRunsOnlyWhenTheSwitchSucceeds) {
    using Game::CharacterModelLoader;
    StartMenus({"Home"});
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed switch" : "switch done");
        Manager::SetState(State::Menu);
        Frames(8);
        Flow() = {};
        CharacterModelLoader::switching = true;
        actions->StartRun();
        for (int frame = 0; frame < 300; ++frame) Frame(0.001);
        EXPECT_EQ(Count("RunStarted"), 0);
        if (fails) ++CharacterModelLoader::failedSwitches;
        CharacterModelLoader::switching = false;
        Frames(3);
        EXPECT_EQ(Count("RunStarted"), fails ? 0 : 1);
        EXPECT_EQ(Manager::get_CurrentState(), fails ? State::Menu : State::Playing);
        EXPECT_FALSE(actions->Starting);
    }
    actions->StartRun();  // the press after a failure runs
    EXPECT_EQ(Count("RunStarted"), 1);
}

// The start runs the hero in when he has no tracker: with an attach under
// way it waits for that attach's end (here his tracker given by hand), or
// ends after its bound when the attach never ends; with a tracker, or with
// no attach under way (a hero whose tracking is off in the menu and gets
// its tracker from the run's own reset), the run starts within the press.
// The run-in itself attaches nothing.
TEST_F(MenuTest, AStartWithoutTheHerosTrackerWaitsOnlyForAnAttachUnderWayAndNeverBeyondItsBound) {
    using Game::CharacterSplineTracker;
    StartMenus({"Home"});
    enum class Hero { Tracked, NoAttach, AttachEnds, AttachNeverEnds };
    for (const Hero hero : {Hero::Tracked, Hero::NoAttach, Hero::AttachEnds, Hero::AttachNeverEnds}) {
        SCOPED_TRACE(static_cast<int>(hero));
        Manager::SetState(State::Menu);
        Frames(8);
        Flow() = {};
        const auto tracking = Add<CharacterSplineTracker>(Make("Hero"));
        tracking->set_enabled(false);  // off in the menu: no start of its own
        Game::EventBus::RemoveAllListeners(sr::Ref<System::Object>(tracking));  // his run start is not this test's
        Game::PlayerCharacter::set_SplineTracker(tracking);
        if (hero == Hero::Tracked) tracking->tracker = sr::New<Game::SplineTracker>();
        if (hero == Hero::AttachEnds || hero == Hero::AttachNeverEnds) tracking->AttachToTrack();  // no track: it waits
        const int32_t attaches = tracking->attachesStarted;
        actions->StartRun();
        if (hero == Hero::Tracked || hero == Hero::NoAttach) {
            EXPECT_EQ(Count("RunStarted"), 1);
        } else {
            Frames(30);
            EXPECT_EQ(Count("RunStarted"), 0);
            EXPECT_TRUE(actions->Starting);
            if (hero == Hero::AttachEnds) {
                tracking->tracker = sr::New<Game::SplineTracker>();
                Frames(2);
                EXPECT_EQ(Count("RunStarted"), 1);
            } else {
                Frames(CharacterSplineTracker::kRunInFrames - 30 - 2);
                EXPECT_EQ(Count("RunStarted"), 0);
                Frames(4);
                EXPECT_EQ(Count("RunStarted"), 1);
                EXPECT_EQ(tracking->tracker, nullptr);
            }
        }
        Frames(2);  // the hero's run-start beat
        EXPECT_FALSE(actions->Starting);
        EXPECT_EQ(tracking->attachesStarted, attaches);
        Game::PlayerCharacter::set_SplineTracker(nullptr);
        tracking->StopAllCoroutines();
        OrvanEngine::Object::Destroy(tracking->get_gameObject());
        Frames(1);
    }
}

TEST_F(MenuTest, APanelButtonForThePanelOnTopDoesNothingButTheReopenableOne) {
    StartMenus({"Home", "Shop", MenuNames::ReopenableKey.data()});
    ShowAndSettle("Home");
    actions->OpenPanel(ButtonFor("Shop"));
    ASSERT_TRUE(FramesUntil([&] { return !navigator->get_ShowPending() && !TopBusy(); }, 30));
    EXPECT_EQ(StackKeys(), (std::vector<std::string>{"Home", "Shop"}));
    actions->OpenPanel(ButtonFor("Shop"));
    EXPECT_FALSE(navigator->get_ShowPending());

    const char* reopenable = MenuNames::ReopenableKey.data();
    actions->OpenPanel(ButtonFor(reopenable));
    ASSERT_TRUE(FramesUntil([&] { return !navigator->get_ShowPending() && !TopBusy(); }, 30));
    actions->OpenPanel(ButtonFor(reopenable));
    EXPECT_TRUE(navigator->get_ShowPending());
    ASSERT_TRUE(FramesUntil([&] { return !navigator->get_ShowPending(); }, 30));
    EXPECT_EQ(StackKeys().back(), reopenable);

    // Back with two panels open goes back through the button's panel, also
    // while the top one is still showing (hidden then, it is switched off
    // inside its busy period, which so never ends).
    ASSERT_TRUE(panels[2]->get_IsBusy());
    actions->Back(ButtonFor("Shop"));
    ASSERT_TRUE(FramesUntil([&] { return !navigator->get_ShowPending(); }, 30));
    EXPECT_EQ(PanelNavigator::get_LastShownKey(), "Shop");
}

TEST_F(MenuTest, ASingletonMessageButtonNeedsItsMethodAndItsSingleton) {
    StartMenus({"Home"});
    auto probe = Add<MenuProbe>(menu);
    const auto buttonObject = Make("PlayButton");
    auto button = Add<Game::MenuActionsButton>(buttonObject);
    button->OnClick();  // no method
    button->MethodName = sr::Str("");
    button->OnClick();
    EXPECT_EQ(probe->probeCalls, 0);
    button->MethodName = sr::Str("Probe");
    button->OnClick();
    EXPECT_EQ(probe->probeCalls, 1);
    EXPECT_EQ(probe->probeArgument.get(), buttonObject.get());
    // No screen manager in the scene: nothing.
    auto screens = Add<Game::ScreenManagerButton>(buttonObject);
    screens->MethodName = sr::Str("Probe");
    screens->OnClick();
    EXPECT_EQ(probe->probeCalls, 1);
}

// The service buttons send to the session service's object and to the
// store offer prompt's; without them in the scene, nothing.
TEST_F(MenuTest, TheServiceButtonsSendToTheSessionServiceAndTheOfferPrompt) {
    StartMenus({"Home"});
    const auto buttonObject = Make("DeveloperButton");
    const auto a = Add<Game::ServiceButtonA>(buttonObject);
    const auto b = Add<Game::ServiceButtonB>(buttonObject);
    a->MethodName = b->MethodName = sr::Str("Probe");
    a->OnClick();
    b->OnClick();
    const auto sessionObject = Make("Session");
    Add<Game::SessionInfo>(sessionObject);
    const auto sessionProbe = Add<MenuProbe>(sessionObject);
    const auto offerObject = Make("Offer");
    Add<Game::StoreOfferPrompt>(offerObject);
    const auto offerProbe = Add<MenuProbe>(offerObject);
    ASSERT_EQ(Game::StoreOfferPrompt::Instance.get(), offerObject->GetComponent<Game::StoreOfferPrompt>().get());
    EXPECT_EQ(sessionProbe->probeCalls + offerProbe->probeCalls, 0);
    a->OnClick();
    EXPECT_EQ(sessionProbe->probeCalls, 1);
    EXPECT_EQ(sessionProbe->probeArgument.get(), buttonObject.get());
    EXPECT_EQ(offerProbe->probeCalls, 0);
    b->OnClick();
    EXPECT_EQ(offerProbe->probeCalls, 1);
    EXPECT_EQ(sessionProbe->probeCalls, 1);
}

// The tournament-aware play button: after a submitted result the click
// goes to the offer board's target or the default one and a refresh
// reopens the service; a halted run with its match ready starts the match;
// outside a tournament (or on a device without the service) it is the
// menu actions' normal method, and a disabled button refreshes nothing.
TEST_F(MenuTest, TheTournamentPlayButtonFollowsTheTournamentsState) {
    gametest::TournamentServiceReset reset;
    StartMenus({"Home"});
    auto probe = Add<MenuProbe>(menu);
    const auto alternate = Make("Alternate");
    auto alternateProbe = Add<MenuProbe>(alternate);
    const auto fallback = Make("Default");
    auto defaultProbe = Add<MenuProbe>(fallback);
    auto button = Add<Game::TournamentPlayButton>(Make("TournamentPlay"));
    button->NormalMethod = sr::Str("Probe");
    button->TournamentMethod = sr::Str("Trigger");
    button->AlternateTarget = alternate;
    button->DefaultTarget = fallback;
    auto manager = gametest::MakeTournament(Make("Tournament"), Game::TournamentState::ResultSubmitted);
    Frame();

    button->OnClick();  // no service on this device: the normal method
    EXPECT_EQ(probe->probeCalls, 1);
    EXPECT_EQ(defaultProbe->triggers, 0);

    auto& service = services::TournamentService::Shared();
    service.SetSupported(true);
    button->OnClick();
    EXPECT_EQ(defaultProbe->triggers, 1);
    EXPECT_EQ(alternateProbe->triggers, 0);
    EXPECT_EQ(probe->probeCalls, 1);
    const size_t callsBefore = service.calls().size();
    button->Refresh();
    EXPECT_GT(service.calls().size(), callsBefore) << "the service is reopened";
    EXPECT_EQ(manager->get_State(), Game::TournamentState::ResultSubmitted);

    // A match ready in a running tournament waits for the halt.
    manager->state = Game::TournamentState::MatchReady;
    button->Refresh();
    EXPECT_EQ(probe->triggers, 0);
    Manager::SetState(State::Playing);
    Manager::SetState(State::Paused);
    button->Refresh();
    EXPECT_EQ(manager->get_State(), Game::TournamentState::MatchRunning);
    EXPECT_EQ(probe->triggers, 1);
    EXPECT_EQ(probe->probeCalls, 1);

    // Outside a tournament no refresh plays the normal method: as the home
    // screen's play button it would start a run at every progress change or
    // run end, with no press.
    manager->state = Game::TournamentState::Idle;
    button->Refresh();
    for (const char* event : {"ProgressChanged", "RunEnded", "TournamentMatchReady", "TournamentStatusChanged"})
        Game::EventBus::Send(sr::Str(event));
    EXPECT_EQ(probe->probeCalls, 1);
    EXPECT_EQ(probe->triggers, 1);
    EXPECT_EQ(Game::TournamentPlayButton::get_PlayPressCount(), 1);
    button->OnClick();  // the press still plays it
    EXPECT_EQ(probe->probeCalls, 2);

    // Switched off, a submitted result is not reopened.
    manager->state = Game::TournamentState::ResultSubmitted;
    button->SetEnabled(false);
    const size_t callsOff = service.calls().size();
    button->Refresh();
    EXPECT_EQ(service.calls().size(), callsOff);
}

TEST_F(MenuTest, ADelayedTriggerFiresAfterItsDelayOfRealTimeAlsoWithTimeStopped) {
    Start();
    Add<Game::UnscaledTime>(Make("Clock"));
    const auto target = Make("Target");
    auto probe = Add<MenuProbe>(target);
    auto button = Add<Game::DelayedTriggerButton>(Make("Delayed"));
    button->Target = target;
    button->Delay = 1.f;
    OrvanEngine::Time::set_timeScale(0.f);
    button->OnClick();
    Frames(8);  // 0.8 s
    EXPECT_EQ(probe->triggers, 0);
    ASSERT_TRUE(FramesUntil([&] { return probe->triggers > 0; }, 5));
    EXPECT_NEAR(button->Elapsed, 1.f, 0.15f);
    Frames(3);
    EXPECT_EQ(probe->triggers, 1);
}

TEST_F(MenuTest, ThePauseRelayHaltsTheRunThenSaysSo) {
    Start();
    auto probe = Add<MenuProbe>(Make("Listener"));
    Game::EventBus::Listen<Game::Events::PauseButtonPressed>(probe);
    const auto button = Make("PauseButton");
    const auto label = Add<Panelkit::UILabel>(button);
    const auto relay = Add<Game::RunControlRelay>(button);
    Frame();
    // At home the button is neither seen nor pressed, and a press does nothing.
    EXPECT_FALSE(label->get_enabled());
    relay->PauseRun();
    EXPECT_EQ(Manager::get_CurrentState(), State::Menu);
    EXPECT_EQ(probe->pausePresses, 0);
    Manager::SetState(State::Playing);
    EXPECT_TRUE(label->get_enabled());
    relay->PauseRun();
    EXPECT_FALSE(label->get_enabled());  // gone behind the pause panel
    EXPECT_EQ(Manager::get_CurrentState(), State::Paused);
    EXPECT_EQ(probe->pausePresses, 1);
    EXPECT_EQ(probe->pausedStateAtPress, 3);
    EXPECT_TRUE(Recorded("GamePaused"));
}

// Leaving a paused run (time stopped) for the menu ends it by quitting;
// leaving otherwise reports no run end.
TEST_F(MenuTest, LeavingAPausedRunForTheMenuEndsItByQuitting) {
    StartMenus({});
    Add<Game::PlayerStats>(Make("Stats"));
    Add<Game::SessionState>(Make("Session"));
    Add<Game::MapProgressTracker>(Make("Map"));  // the run's end reports the map's progress
    const auto runEnds = [] {
        std::vector<std::string> ends;
        if (Game::NativeAnalytics::logged != nullptr)
            for (const auto& line : *Game::NativeAnalytics::logged)
                if (line->ToUtf8().rfind("RunEnd(", 0) == 0) ends.push_back(line->ToUtf8());
        Game::NativeAnalytics::logged = nullptr;
        return ends;
    };
    Manager::SetState(State::Playing);
    actions->GoToMenu();
    EXPECT_TRUE(runEnds().empty());
    Manager::SetState(State::Playing);
    Manager::SetState(State::Paused);
    OrvanEngine::Time::set_timeScale(0.f);
    actions->GoToMenu();
    const std::vector<std::string> ends = runEnds();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NE(ends[0].find(",endReason=QuitReportText,endedByQuit=1,"), std::string::npos) << ends[0];
}

TEST_F(MenuTest, ThePlayRouterSendsEachPressWhereTheGameStands) {
    gametest::TournamentServiceReset reset;
    StartMenus({"Home"});
    auto router = Add<Game::PlayButtonRouter>(Make("Router"));
    struct Target {
        sr::Ref<OrvanEngine::GameObject> Game::PlayButtonRouter::*field;
        const char* name;
    };
    const Target targets[] = {{&Game::PlayButtonRouter::PrimaryTarget, "Primary"},
                              {&Game::PlayButtonRouter::PausedTarget, "Paused"},
                              {&Game::PlayButtonRouter::MenuTarget, "Menu"},
                              {&Game::PlayButtonRouter::PopupTarget, "Popup"},
                              {&Game::PlayButtonRouter::TournamentTarget, "Tournament"},
                              {&Game::PlayButtonRouter::MatchTarget, "Match"}};
    for (const Target& target : targets) {
        (router.get()->*target.field) = Make(target.name);
        Add<MenuProbe>(router.get()->*target.field);
    }
    auto stage = Add<Game::StageController>(Make("Stage"));
    auto manager = gametest::MakeTournament(Make("Tournament"), Game::TournamentState::Idle);
    Frame();
    const auto pressed = [&] {
        router->Press();
        return router->LastTarget != nullptr ? router->LastTarget->get_name()->ToUtf8() : std::string();
    };
    const int32_t matchValue = Game::GameSettings::GetInt(Game::Setting::NewPlayerRuns);

    EXPECT_EQ(pressed(), "Menu");
    PanelNavigator::set_PopupShowing(true);
    EXPECT_EQ(pressed(), "Popup");
    stage->Ready = true;
    EXPECT_EQ(pressed(), "Popup") << "a pop-up on top holds the stage back";
    PanelNavigator::ClearPopupShowing();
    Game::PlayerStats::SetStat(Game::Stats::RunsPlayed, matchValue);
    EXPECT_EQ(pressed(), "Match");
    Game::PlayerStats::SetStat(Game::Stats::RunsPlayed, matchValue + 1);
    EXPECT_EQ(pressed(), "Primary");

    // A pending tournament entry sends the press to the halted run or the
    // primary target, on a device with the service only.
    manager->challengeCount = 2;
    stage->Ready = false;
    EXPECT_EQ(pressed(), "Menu");
    services::TournamentService::Shared().SetSupported(true);
    EXPECT_EQ(pressed(), "Primary");
    Manager::SetState(State::Playing);
    Manager::SetState(State::Paused);
    EXPECT_EQ(pressed(), "Paused");
    manager->state = Game::TournamentState::MatchRunning;
    EXPECT_EQ(pressed(), "Tournament");

    auto tournament = router->TournamentTarget->GetComponent<MenuProbe>();
    router->Repeat();
    EXPECT_EQ(tournament->triggers, 2);
    router->TournamentTarget = nullptr;
    router->Press();  // the chosen target is absent: nothing is sent
    EXPECT_EQ(tournament->triggers, 2);
    Game::PlayerStats::SetStat(Game::Stats::RunsPlayed, 0);
}

TEST_F(MenuTest, TheSavedDailyMarkGatesTheDailyPanelAndAnOfferWaitsBeneathIt) {
    StartMenus({"Home", "Daily", "Offer"});
    navigator->DailyKey = sr::Str("Daily");
    navigator->OfferKey = sr::Str("Offer");
    struct Case {
        bool seen;
        int32_t runs, stat99;
        bool gate;
    } cases[] = {{false, 4, 0, true}, {true, 4, 0, false}, {false, 3, 0, false}, {false, 9, 1, false}};
    for (const Case& c : cases) {
        Game::SaveData::SetBool(navigator->SaveKey, c.seen);
        Game::PlayerStats::SetStat(0, c.runs);
        Game::PlayerStats::SetStat(99, c.stat99);
        navigator->LoadState(Game::SaveData::get_Root());
        EXPECT_EQ(navigator->Gate, c.gate) << c.seen << c.runs << c.stat99;
        EXPECT_EQ(navigator->Seen, c.seen);
    }
    Game::SaveData::SetBool(navigator->SaveKey, false);
    Game::PlayerStats::SetStat(0, 4);
    Game::PlayerStats::SetStat(99, 0);
    navigator->LoadState(Game::SaveData::get_Root());
    auto offers = Add<Game::StoreOfferPrompt>(Make("Offers"));
    offers->Offer = sr::New<Game::StoreOffer>();
    Frame();

    // The later candidate shows first; the offer found before it waits
    // beneath, and the daily mark is saved as seen.
    navigator->OnFlowState(State::Menu);
    ASSERT_TRUE(FramesUntil([&] { return !navigator->get_ShowPending() && !TopBusy(); }, 50));
    const auto& stack = *navigator->PanelStack;
    ASSERT_GE(stack.Count(), 2);
    EXPECT_EQ(stack[stack.Count() - 1]->key->ToUtf8(), "Daily");
    EXPECT_EQ(stack[stack.Count() - 2]->key->ToUtf8(), "Offer");
    EXPECT_TRUE(PanelNavigator::get_PopupShowing());
    EXPECT_TRUE(navigator->Seen);
    Game::EventBus::Send<Game::Events::SaveRequested>();
    EXPECT_TRUE(Game::SaveData::get_Root()->GetBool(navigator->SaveKey));
    Game::PlayerStats::SetStat(0, 0);
}

// The prompt's panel is a start-up pop-up only when the scheduler is due,
// after more than two runs with statistic 1 above 0, outside the pause.
TEST_F(MenuTest, ADuePromptShowsAmongTheStartUpPopupsOnlyPastItsThresholds) {
    StartMenus({"Home", "Pause", "Prompt"});
    navigator->PromptKey = sr::Str("Prompt");
    Frame();
    struct Case {
        bool due;
        int32_t runs, stat1;
        State state;
        bool shown;
    } cases[] = {{true, 3, 1, State::Menu, true},   {false, 3, 1, State::Menu, false},
                 {true, 2, 1, State::Menu, false},  {true, 3, 0, State::Menu, false},
                 {true, 3, 1, State::Paused, false}};
    for (const Case& c : cases) {
        Game::PromptScheduler::due = c.due;
        Game::PlayerStats::SetStat(0, c.runs);
        Game::PlayerStats::SetStat(1, c.stat1);
        PanelNavigator::ClearPopupShowing();
        navigator->OnFlowState(c.state);
        ASSERT_TRUE(FramesUntil([&] { return !navigator->get_ShowPending() && !TopBusy(); }, 50));
        const auto& stack = *navigator->PanelStack;
        EXPECT_EQ(stack[stack.Count() - 1]->key->ToUtf8() == "Prompt", c.shown) << c.due << c.runs << c.stat1;
        EXPECT_EQ(PanelNavigator::get_PopupShowing(), c.shown);
        if (c.shown) navigator->CloseTop(false);
        ASSERT_TRUE(FramesUntil([&] { return !navigator->get_ShowPending() && !TopBusy(); }, 50));
    }
    Game::PromptScheduler::due = false;
    Game::PlayerStats::SetStat(0, 0);
    Game::PlayerStats::SetStat(1, 0);
}

// The daily panel also opens for a new challenge not yet announced (state
// not 1), without the daily gate, and only in the menu state.
TEST_F(MenuTest, ANewChallengeOpensTheDailyPanelUnlessItIsAnnounced) {
    StartMenus({"Home", "Pause", "Daily"});
    navigator->DailyKey = sr::Str("Daily");
    Frame();
    struct Case {
        bool fresh;
        uint8_t challengeState;
        State state;
        bool shown;
    } cases[] = {{true, 0, State::Menu, true},
                 {true, 2, State::Menu, true},
                 {true, 1, State::Menu, false},
                 {false, 0, State::Menu, false},
                 {true, 0, State::Paused, false}};
    for (const Case& c : cases) {
        Game::DailyChallenges::NewChallenge = c.fresh;
        Game::DailyChallenges::NewChallengeState = c.challengeState;
        navigator->Gate = false;
        PanelNavigator::ClearPopupShowing();
        navigator->OnFlowState(c.state);
        ASSERT_TRUE(FramesUntil([&] { return !navigator->get_ShowPending() && !TopBusy(); }, 50));
        const auto& stack = *navigator->PanelStack;
        EXPECT_EQ(stack[stack.Count() - 1]->key->ToUtf8() == "Daily", c.shown) << c.fresh << int(c.challengeState);
        if (c.shown) navigator->CloseTop(false);
        ASSERT_TRUE(FramesUntil([&] { return !navigator->get_ShowPending() && !TopBusy(); }, 50));
    }
    Game::DailyChallenges::NewChallenge = false;
    Game::DailyChallenges::NewChallengeState = 0;
}

// The upgrade grant's panel: over a progress record that allows pop-ups and
// is past its first run, with rows granted and not applied, past four runs.
TEST_F(MenuTest, AnUpgradeGrantShowsItsPanelOnlyOverARecordThatAllowsPopups) {
    StartMenus({"Home", "Grant"});
    navigator->GrantKey = sr::Str("Grant");
    auto grant = Add<Game::UpgradeGrant>(Make("Grants"));
    Game::UpgradeGrant::set_Instance(grant);
    auto record = sr::New<Game::ProgressRecord>();
    Game::ProgressRecords::current = record;
    Frame();
    struct Case {
        bool allows, firstRun;
        int32_t granted;
        bool applied;
        int32_t runs;
        bool shown;
    } cases[] = {{true, false, 1, false, 5, true},  {false, false, 1, false, 5, false},
                 {true, true, 1, false, 5, false},  {true, false, 0, false, 5, false},
                 {true, false, 1, true, 5, false},  {true, false, 1, false, 4, false}};
    Game::PlayerStats::SetStat(1, 1);
    for (const Case& c : cases) {
        record->allowsPopups = c.allows;
        record->firstRun = c.firstRun;
        grant->grantedCount = c.granted;
        grant->applied = c.applied;
        Game::PlayerStats::SetStat(0, c.runs);
        PanelNavigator::ClearPopupShowing();
        navigator->OnFlowState(State::Menu);
        ASSERT_TRUE(FramesUntil([&] { return !navigator->get_ShowPending() && !TopBusy(); }, 50));
        const auto& stack = *navigator->PanelStack;
        EXPECT_EQ(stack[stack.Count() - 1]->key->ToUtf8() == "Grant", c.shown) << c.allows << c.firstRun << c.granted;
        if (c.shown) navigator->CloseTop(false);
        ASSERT_TRUE(FramesUntil([&] { return !navigator->get_ShowPending() && !TopBusy(); }, 50));
    }
    Game::ProgressRecords::current = nullptr;
    Game::PlayerStats::SetStat(0, 0);
    Game::PlayerStats::SetStat(1, 0);
}

}  // namespace
}  // namespace gametest::menus
