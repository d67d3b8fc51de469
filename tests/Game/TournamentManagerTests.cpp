// The tournament manager against the service's fake: the match's states,
// the match data and its seed, the result submitted at the run's end, the
// offer cached for a minute, the prizes granted and acknowledged once, the
// social-login answer, and the four widgets.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Progress/SessionState.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/Tournaments/TournamentSchedule.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/Social/SocialLocalUser.h"
#include "Game/Store/StoreServices.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Online/Tournaments/TournamentEntry.h"
#include "Game/Online/Tournaments/TournamentWidgets.h"
#include "Game/Online/Tournaments/TournamentCountdownLabel.h"
#include "Game/Online/Tournaments/ChallengeCountBadge.h"
#include "Game/Online/Tournaments/RotatingTextLabel.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Online/Tournaments/TournamentServiceRelay.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/Host/SystemServices.h"
#include "Platform/Services/TournamentService.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/DailyTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RewardTestSupport.h"
#include "tests/Game/SocialTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Game/TournamentTestSupport.h"

namespace gametest {
namespace {

using Game::TournamentManager;
using Game::TournamentState;
using State = TournamentState;

class TournamentEvents : public System::Object {
    SR_CLASS(TournamentEvents, System::Object);

public:
    std::vector<std::string> seen;

private:
    SR_METHOD(OnAnyEvent);
    void OnAnyEvent(sr::Ref<System::String> name) { seen.push_back(name->ToUtf8()); }
};

// What the menu navigator's object is asked to act on.
class NavigatorLog : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NavigatorLog, OrvanEngine::ScriptBehaviour);

public:
    std::vector<std::string> heard;

private:
    SR_METHOD(ShowResult);
    SR_METHOD(ShowPostRunResult);
    SR_METHOD(ShowDefault);
    void ShowResult(sr::Ref<OrvanEngine::GameObject>) { heard.push_back("result"); }
    void ShowPostRunResult(sr::Ref<OrvanEngine::GameObject>) { heard.push_back("post-run"); }
    void ShowDefault(sr::Ref<OrvanEngine::GameObject>) { heard.push_back("default"); }
};

services::TournamentService& Service() { return services::TournamentService::Shared(); }

class TournamentManagerTest : TestClassesOf<TournamentEvents, NavigatorLog>, public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        restrictions = Add<Game::FeatureRestrictions>(Make("Restrictions"));
        Game::FeatureRestrictions::SetRestrictionsEnabled(false);
        session = Add<Game::SessionState>(Make("Session"));
        events = sr::New<TournamentEvents>();
        for (const char* name : {"TournamentMatchReady", "TournamentStatusChanged"})
            Game::EventBus::AddListener(sr::Str(name), sr::Ref<System::Object>(events));
    }
    void TearDown() override {
        host::SetReachabilityOverride(std::nullopt);
        TournamentManager::cachedOffer = false;
        TournamentManager::lastOfferCheck = System::DateTime();
        Game::EventBus::ResetTables();
        DailyTest::TearDown();
    }
    // A supported service and a live manager in that state.
    sr::Ref<TournamentManager> Manager(State state = State::Idle) {
        Service().SetSupported(true);
        return MakeTournament(Make("Tournament"), state);
    }
    static sr::Ref<Game::TournamentTexts> Match(std::initializer_list<std::pair<const char*, const char*>> fields) {
        auto match = Game::TournamentTexts::New();
        for (const auto& [key, value] : fields) match->set_Item(sr::Str(key), sr::Str(value));
        return match;
    }
    static sr::Ref<Game::TournamentTexts> MatchWithParams(const char* params) {
        return Match({{"tournamentID", "T1"}, {"matchID", "M1"}, {"matchParams", params}});
    }

    TournamentServiceReset reset;
    sr::Ref<Game::FeatureRestrictions> restrictions;
    sr::Ref<TournamentEvents> events;
    sr::Ref<Game::SessionState> session;
};

TEST_F(TournamentManagerTest, TheStatesMoveOnlyAlongTheMatchAndAnUnsupportedDeviceStaysIdle) {
    // Unsupported: a launch counts but leaves Idle; nothing submits.
    const auto manager = MakeTournament(Make("Tournament"), State::Idle);
    EXPECT_FALSE(manager->Launch());
    EXPECT_EQ(manager->get_State(), State::Idle);
    EXPECT_EQ(manager->GetSavedValue(), 1);

    Service().SetSupported(true);
    EXPECT_TRUE(manager->Launch());
    EXPECT_EQ(manager->get_State(), State::Launched);
    EXPECT_TRUE(manager->get_IsInTournamentRun());
    EXPECT_EQ(manager->GetSavedValue(), 2);

    // BeginMatchRun outside MatchReady and OnRunEnded outside a run do nothing.
    for (State state : {State::Idle, State::Failed, State::Launched, State::MatchRunning, State::ResultSubmitted}) {
        manager->state = state;
        manager->BeginMatchRun();
        EXPECT_EQ(manager->get_State(), state) << int(state);
    }
    for (State state : {State::Idle, State::Failed, State::ResultSubmitted}) {
        manager->state = state;
        manager->OnRunEnded();
        EXPECT_EQ(manager->get_State(), state) << int(state);
    }
    EXPECT_TRUE(Service().submissions().empty());
    manager->state = State::MatchReady;
    manager->BeginMatchRun();
    EXPECT_EQ(manager->get_State(), State::MatchRunning);

    // A launch after the result reopens the interface, keeps the state, counts.
    manager->state = State::ResultSubmitted;
    Game::NativeAnalytics::logged = nullptr;
    EXPECT_TRUE(manager->Launch());
    EXPECT_EQ(manager->get_State(), State::ResultSubmitted);
    EXPECT_EQ(manager->GetSavedValue(), 3);
    EXPECT_TRUE(Game::NativeAnalytics::logged == nullptr || Game::NativeAnalytics::logged->get_Count() == 0);
    manager->ResetState();
    EXPECT_EQ(manager->get_State(), State::Idle);
}

// The entry takes a ready match only; with relayTrack, one taken on the
// menu has the run's start laid again (ContentReady), one taken elsewhere not.
TEST_F(TournamentManagerTest, TheEntryTakesAReadyMatchAndRelaysTheTrackOnlyOnTheMenu) {
    const auto flow = Add<Game::GameFlowManager>(Make("Flow"));
    const auto manager = Manager();
    const auto entry = Add<Game::TournamentEntry>(Make("Entry"));
    Game::EventBus::Listen<Game::Events::ContentReady>(sr::Ref<System::Object>(events));
    struct Case {
        State state;
        Game::GameFlowState flowState;
        bool relay;
        State after;
        int relays;
    } cases[] = {
        {State::MatchReady, Game::GameFlowState::Menu, true, State::MatchRunning, 1},
        {State::MatchReady, Game::GameFlowState::Paused, true, State::MatchRunning, 0},
        {State::MatchReady, Game::GameFlowState::Menu, false, State::MatchRunning, 0},
        {State::Launched, Game::GameFlowState::Menu, true, State::Launched, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state) * 10 + int(c.flowState) + (c.relay ? 100 : 0));
        manager->state = c.state;
        flow->currentState = c.flowState;
        entry->relayTrack = c.relay;
        events->seen.clear();
        entry->Deliver();
        EXPECT_EQ(manager->get_State(), c.after);
        EXPECT_EQ(std::count(events->seen.begin(), events->seen.end(), std::string("ContentReady")), c.relays);
    }
}

// The entry tells the manager its button shows with its panel only while
// it is active; a menu screen over the panels holds the delivery until it
// closes; a count-and-deliver on an inactive entry neither counts nor sends.
TEST_F(TournamentManagerTest, TheEntryTellsItsButtonShownHoldsDeliveryUnderAScreenAndCountsOnlyWhenActive) {
    Add<Game::GameFlowManager>(Make("Flow"));
    const auto manager = Manager();
    const auto entry = Add<Game::TournamentEntry>(Make("Entry"));
    entry->shownWithPanel = sr::Str("Home");
    const auto other = Add<Game::TournamentEntry>(Make("Other"));  // tells nothing as panels show
    Frame();
    const auto shown = [](const char* key) { Game::EventBus::Send<Game::Events::PanelShown>(sr::Ref<System::Object>(sr::Str(key))); };
    shown("Home");
    EXPECT_TRUE(manager->buttonShown);
    shown("Stats");
    EXPECT_FALSE(manager->buttonShown);
    entry->get_gameObject()->SetActive(false);
    shown("Home");
    EXPECT_FALSE(manager->buttonShown);
    entry->get_gameObject()->SetActive(true);
    shown("Home");
    EXPECT_TRUE(manager->buttonShown);

    Game::EventBus::Send<Game::Events::MenuOpened>();
    EXPECT_FALSE(entry->deliveryEnabled);
    manager->state = State::MatchReady;
    entry->Deliver();
    EXPECT_EQ(manager->get_State(), State::MatchReady);
    Game::EventBus::Send<Game::Events::MenuClosed>();
    EXPECT_TRUE(entry->deliveryEnabled);

    const int32_t before = Game::TournamentEntry::GetTournamentCounter();
    other->get_gameObject()->SetActive(false);
    other->CountAndDeliver();
    EXPECT_EQ(Game::TournamentEntry::GetTournamentCounter(), before);
    EXPECT_EQ(manager->get_State(), State::MatchReady);
    entry->CountAndDeliver();
    EXPECT_EQ(Game::TournamentEntry::GetTournamentCounter(), before + 1);
    EXPECT_EQ(manager->get_State(), State::MatchRunning);
}

// What the entry has the navigator act on: a ready match's result name by
// the flow's state (taken once: the match runs after it), nothing in the
// other in-run states, the default name outside a tournament run; an empty
// name sends nothing and still takes the match. The pause button's press
// counts and delivers on an active entry only, and not on the match's relay.
TEST_F(TournamentManagerTest, TheEntrySendsTheNameOfItsStateAndThePauseButtonCountsAndDelivers) {
    const auto flow = Add<Game::GameFlowManager>(Make("Flow"));
    const auto manager = Manager();
    const auto navigatorObject = Make("Navigator");
    Add<Game::PanelNavigator>(navigatorObject);
    const auto log = Add<NavigatorLog>(navigatorObject);
    const auto entry = Add<Game::TournamentEntry>(Make("Entry"));
    entry->resultMessage = sr::Str("ShowResult");
    entry->postRunResultMessage = sr::Str("ShowPostRunResult");
    entry->defaultMessage = sr::Str("ShowDefault");
    struct Case {
        State state;
        Game::GameFlowState flowState;
        const char* heard;
        State after;
    } cases[] = {
        {State::MatchReady, Game::GameFlowState::Paused, "post-run", State::MatchRunning},
        {State::MatchReady, Game::GameFlowState::Menu, "result", State::MatchRunning},
        {State::MatchReady, Game::GameFlowState::Playing, "result", State::MatchRunning},
        {State::Launched, Game::GameFlowState::Paused, "", State::Launched},
        {State::MatchRunning, Game::GameFlowState::Paused, "", State::MatchRunning},
        {State(5), Game::GameFlowState::Paused, "", State(5)},
        {State::Idle, Game::GameFlowState::Menu, "default", State::Idle},
        {State::ResultSubmitted, Game::GameFlowState::Paused, "default", State::ResultSubmitted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state) * 10 + int(c.flowState));
        manager->state = c.state;
        flow->currentState = c.flowState;
        log->heard.clear();
        entry->Deliver();
        EXPECT_EQ(log->heard, *c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{});
        EXPECT_EQ(manager->get_State(), c.after);
    }
    entry->postRunResultMessage = sr::Str("");
    entry->defaultMessage = nullptr;
    for (State state : {State::MatchReady, State::Idle}) {
        manager->state = state;
        log->heard.clear();
        entry->Deliver();
        EXPECT_TRUE(log->heard.empty());
    }
    EXPECT_EQ(manager->get_State(), State::Idle);

    entry->postRunResultMessage = sr::Str("ShowPostRunResult");
    Frame();
    const int32_t before = Game::TournamentEntry::GetTournamentCounter();
    manager->state = State::MatchReady;
    flow->currentState = Game::GameFlowState::Paused;
    log->heard.clear();
    Game::EventBus::Send<Game::Events::PauseButtonPressed>();
    EXPECT_EQ(Game::TournamentEntry::GetTournamentCounter(), before + 1);
    EXPECT_EQ(log->heard, std::vector<std::string>{"post-run"});
    entry->get_gameObject()->SetActive(false);
    manager->state = State::MatchReady;
    Game::EventBus::Send<Game::Events::PauseButtonPressed>();
    EXPECT_EQ(Game::TournamentEntry::GetTournamentCounter(), before + 1);
    EXPECT_EQ(manager->get_State(), State::MatchReady);
    // The match's relay beside the screen's entry: one press, one count.
    entry->get_gameObject()->SetActive(true);
    const auto relay = Add<Game::TournamentEntry>(Make("Relay"));
    relay->relayTrack = true;
    Frame();
    log->heard.clear();
    Game::EventBus::Send<Game::Events::PauseButtonPressed>();
    EXPECT_EQ(Game::TournamentEntry::GetTournamentCounter(), before + 2);
    EXPECT_EQ(log->heard, std::vector<std::string>{"post-run"});
}

TEST_F(TournamentManagerTest, AMatchNeedsItsThreeKeysAndBothParametersAndKeepsSixDigitsOfTheSeed) {
    const auto manager = Manager(State::Launched);
    struct Case {
        const char* params;
        int32_t seed;
        bool flag;
    };
    for (const Case& c : {Case{R"({"seed": 12345678901, "flag": true})", 678901, true},
                          Case{R"({"seed": -1234567, "flag": false})", -234567, false},
                          Case{R"({"seed": "4242", "flag": "True"})", 4242, true},
                          Case{R"({"seed": "many", "flag": "maybe"})", 0, false}}) {  // unparsable: the match stands
        events->seen.clear();
        manager->state = State::Launched;
        manager->OnMatchReceived(MatchWithParams(c.params));
        EXPECT_EQ(manager->get_State(), State::MatchReady) << c.params;
        EXPECT_EQ(manager->get_MatchSeed(), c.seed) << c.params;
        EXPECT_EQ(manager->matchFlag, c.flag) << c.params;
        EXPECT_TRUE(manager->get_ErrorText().get() == nullptr);
        EXPECT_EQ(events->seen, std::vector<std::string>{"TournamentMatchReady"});
    }
    for (const auto& match : {MatchWithParams(R"({"seed": 5})"), MatchWithParams(R"({"seed": 5, "flag": null})"),
                              MatchWithParams("not json"), Match({{"tournamentID", "T1"}, {"matchParams", "{}"}})}) {
        events->seen.clear();
        manager->state = State::Launched;
        manager->OnMatchReceived(match);
        EXPECT_EQ(manager->get_State(), State::Failed);
        EXPECT_EQ(manager->get_ErrorText()->ToUtf8(), "TOURNAMENT_MATCH_INVALID");
        EXPECT_EQ(events->seen, std::vector<std::string>{"TournamentStatusChanged"});
    }
}

TEST_F(TournamentManagerTest, TheRunsEndSubmitsTheMatchWithTheScoreOrTheDistance) {
    const auto manager = Manager(State::Launched);
    session->Score = 1234;
    for (const char* kind : {"", "score", "Unknown"}) {
        auto match = MatchWithParams(R"({"seed": 1, "flag": true})");
        if (*kind) match->set_Item(sr::Str("scoreType"), sr::Str(kind));
        manager->OnMatchReceived(match);
        manager->BeginMatchRun();
        manager->OnRunEnded();
        EXPECT_EQ(manager->get_State(), State::ResultSubmitted);
        ASSERT_FALSE(Service().submissions().empty());
        const services::TournamentFields& sent = Service().submissions().back();
        EXPECT_EQ(services::FieldOf(sent, "score"), "1234") << kind;
        EXPECT_EQ(services::FieldOf(sent, "matchID"), "M1");
        EXPECT_EQ(services::FieldOf(sent, "tournamentID"), "T1");
        manager->ResetState();
    }
    // "DISTANCE" in any case: the hero's distance, none without a hero.
    manager->OnMatchReceived(Match({{"tournamentID", "T1"}, {"matchID", "M1"}, {"scoreType", "DisTance"},
                                    {"matchParams", R"({"seed": 1, "flag": true})"}}));
    manager->OnRunEnded();
    EXPECT_EQ(services::FieldOf(Service().submissions().back(), "score"), "0");
    EXPECT_EQ(Service().submissions().size(), 4u);
}

TEST_F(TournamentManagerTest, TheOfferStandsForAMinuteUnlessForcedAndAnEarlyRefusalKeepsTheCachedAnswer) {
    const auto manager = Manager();
    ClockAt(At(1, 12), true);
    TournamentManager::cachedOffer = true;
    TournamentManager::lastOfferCheck = Game::GameClock::GetNow();
    host::SetReachabilityOverride(host::ReachabilityFlags{});  // offline
    EXPECT_TRUE(TournamentManager::CanOfferTournament(false));  // within the minute: the first answer
    EXPECT_FALSE(TournamentManager::CanOfferTournament(true));  // re-evaluated: offline
    EXPECT_FALSE(TournamentManager::cachedOffer);

    // Unsupported, feature 6 blocked: false, and the cached answer stays.
    TournamentManager::cachedOffer = true;
    Service().SetSupported(false);
    EXPECT_FALSE(TournamentManager::CanOfferTournament(true));
    EXPECT_TRUE(TournamentManager::cachedOffer);
    EXPECT_TRUE(TournamentManager::CanOfferTournament(false));
    Service().SetSupported(true);
    auto blocked = sr::New<Game::FeatureEntry>();
    blocked->id = 6;
    restrictions->features = Game::FeatureRestrictions::EntryList::New();
    restrictions->features->Add(blocked);
    Game::FeatureRestrictions::SetRestrictionsEnabled(true);
    EXPECT_FALSE(TournamentManager::CanOfferTournament(true));
    EXPECT_TRUE(TournamentManager::cachedOffer);
    // A minute later the answer is evaluated again.
    ClockAt(At(1, 12, 1, 1), true);
    Game::FeatureRestrictions::SetRestrictionsEnabled(false);
    EXPECT_FALSE(TournamentManager::CanOfferTournament(false));
    EXPECT_FALSE(TournamentManager::cachedOffer);
}

TEST_F(TournamentManagerTest, PrizesAreGrantedAfterATenthOfASecondEachAsNamedAndAcknowledgedOnce) {
    MakeStore({NewItem("gem"), NewItem("coins_small")});
    Add<Game::PurchaseFlow>(Make("Purchases"));
    const auto manager = Manager();
    gametest::MakeNoticeService([this](const char* name) { return Make(name); });
    gametest::TakeNotices();
    auto goods = System::Collections::Generic::List<sr::Ref<System::String>>::New();
    for (const char* good : {"prize_gems_50", "prize_unknown", "prize_gems_50", "prize_coins_100"})
        goods->Add(sr::Str(good));
    auto prizes = Game::TournamentValues::New();
    prizes->Set(sr::Str("transactionID"), sr::Str("X7"));
    prizes->Set(sr::Str("virtualGoods"), goods);
    manager->OnPrizesReceived(prizes);
    EXPECT_TRUE(gametest::TakeNotices().empty());
    Frames(3);
    const std::vector<std::string> granted = gametest::TakeNotices();
    ASSERT_EQ(granted.size(), 3u) << ::testing::PrintToString(granted);
    EXPECT_NE(granted[0].find("gem, 50"), std::string::npos) << granted[0];
    EXPECT_EQ(granted[0], granted[1]);
    EXPECT_NE(granted[2].find("coins_small, 100"), std::string::npos) << granted[2];
    const auto& calls = Service().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "acknowledge X7 consumed"), 1);
    // Without the goods' list nothing starts.
    auto partial = Game::TournamentValues::New();
    partial->Set(sr::Str("transactionID"), sr::Str("X8"));
    manager->OnPrizesReceived(partial);
    Frames(3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "acknowledge X8 consumed"), 0);
}

TEST(TournamentManagerNames, EveryMethodReachedByNameIsFound) {
    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll", "Panelkit.dll", "PoolKit.dll", "Game.dll"}};
    EXPECT_TRUE(MethodsFoundByName(
        TournamentManager::StaticClass(),
        {BusHandler("SocialLoginFinished"), BusHandler("ProgressCheckpoint"), BusHandler("SocialAlreadyConnected"),
         BusHandler("GameFlowStateSettled"), BusHandler("RunEnded"), MessageReceiver("OnChallengeCount"),
         MessageReceiver("OnTournamentInfo"), MessageReceiver("OnPrizesReceived")}));
    EXPECT_TRUE(MethodsFoundByName(
        Game::TournamentServiceRelay::StaticClass(),
        {MessageReceiver("OnMatchReceived"), MessageReceiver("OnInterfaceClosed"), MessageReceiver("OnServiceFailed"),
         MessageReceiver("OnSocialLoginRequested"), MessageReceiver("OnChallengeCountChanged"),
         MessageReceiver("OnTournamentInfo"), MessageReceiver("OnVirtualGoodsList")}));
    EXPECT_TRUE(MethodsFoundByName(Game::TournamentCountdownLabel::StaticClass(), {BusHandler("ProgressCheckpoint")}));
    EXPECT_TRUE(MethodsFoundByName(
        Game::TournamentEntry::StaticClass(),
        {BusHandler("PanelShown"), BusHandler("MenuOpened"), BusHandler("MenuClosed"),
         BusHandler("TournamentStatusChanged"), MessageReceiver("Enter"), MessageReceiver("Deliver"),
         MessageReceiver("CountAndDeliver"), MessageReceiver("DeliverIfActive"), MessageReceiver("NotifyShown"),
         MessageReceiver("NotifyHidden")}));
}

// The social login the service asks for: the provider, the id and the
// first name only, never the token or the e-mail.
class TournamentLoginTest : public SocialTest {
protected:
    TournamentLoginTest() : SocialTest(false) {}
    void SetUp() override {
        SocialTest::SetUp();
        restrictions = Add<Game::FeatureRestrictions>(Make("Restrictions"));
        Game::FeatureRestrictions::SetRestrictionsEnabled(false);
        user->firstName = sr::Str("Ada");
        user->socialUserId = sr::Str("u-17");
    }
    static sr::Ref<sr::Array<bool>> Answer(bool value) {
        auto answer = sr::Array<bool>::New(1);
        (*answer)[0] = value;
        return answer;
    }
    TournamentServiceReset reset;
    sr::Ref<Game::FeatureRestrictions> restrictions;
};

TEST_F(TournamentLoginTest, TheAnswerHoldsNoTokenOrEmailAndDeclinesWithoutAnEmailOrWhileRestricted) {
    user->set_Email(sr::Str("ada@example.org"));
    TournamentManager::AnswerSocialLogin(Answer(true));
    ASSERT_EQ(Service().loginAnswers().size(), 1u);
    ASSERT_TRUE(Service().loginAnswers()[0].has_value());
    EXPECT_EQ(*Service().loginAnswers()[0],
              (services::TournamentFields{{"provider", "socialnetwork"}, {"userID", "u-17"}, {"firstName", "Ada"}}));

    TournamentManager::AnswerSocialLogin(Answer(false));
    user->set_Email(sr::Str(""));
    TournamentManager::AnswerSocialLogin(Answer(true));
    user->set_Email(sr::Str("ada@example.org"));
    for (int blockedId : {1, 6}) {
        auto entry = sr::New<Game::FeatureEntry>();
        entry->id = blockedId;
        restrictions->features = Game::FeatureRestrictions::EntryList::New();
        restrictions->features->Add(entry);
        for (int other : {1, 3, 5, 6}) {
            if (other == blockedId) continue;
            auto open = sr::New<Game::FeatureEntry>();
            open->id = other;
            open->blocked = false;
            restrictions->features->Add(open);
        }
        Game::FeatureRestrictions::SetRestrictionsEnabled(true);
        TournamentManager::AnswerSocialLogin(Answer(true));
        Game::FeatureRestrictions::SetRestrictionsEnabled(false);
    }
    ASSERT_EQ(Service().loginAnswers().size(), 5u);
    for (size_t i = 1; i < 5; ++i) EXPECT_FALSE(Service().loginAnswers()[i].has_value()) << i;
}

// The widgets over a live manager.
class TournamentWidgetTest : public GameFrameTest {
protected:
    TournamentServiceReset reset;
};

TEST_F(TournamentWidgetTest, TheRotatingLabelCyclesItsTextsOnRealTime) {
    const auto object = Make("Rotating");
    Add<Panelkit::UILabel>(object);
    const auto rotating = Add<Game::RotatingTextLabel>(object);
    for (auto [time, index] : {std::pair{0.f, 0}, std::pair{12.f, 2}, std::pair{19.9f, 3}, std::pair{20.f, 0},
                               std::pair{7.f, 1}})
        EXPECT_EQ(rotating->IndexAt(time), index) << time;
    std::vector<std::string> texts;
    for (int32_t i = 0; i < 4; ++i) texts.push_back(Game::RotatingTextLabel::TextOf(i)->ToUtf8());
    EXPECT_EQ(texts, (std::vector<std::string>{Game::GameSettings::get_Text1()->ToUtf8(),
                                               Game::GameSettings::get_Text2()->ToUtf8(),
                                               Game::GameSettings::get_Text4()->ToUtf8(),
                                               Game::GameSettings::get_Text3()->ToUtf8()}));
    rotating->SetText(sr::Str(""));
    EXPECT_EQ(rotating->label->get_text()->ToUtf8(), "TOURNAMENT");
}

TEST_F(TournamentWidgetTest, TheStatusLabelAndTheBadgeFollowTheManager) {
    const auto status = Make("Status");
    const auto label = Add<Panelkit::UILabel>(status);
    Add<Game::TournamentStatusLabel>(status);
    Frame();  // no manager: no error
    const auto manager = MakeTournament(Make("Tournament"), State::Idle);
    Frame();
    EXPECT_FALSE(label->get_enabled());
    manager->state = State::MatchReady;
    Frame();
    EXPECT_TRUE(label->get_enabled());
    EXPECT_EQ(label->get_text()->ToUtf8(), "MatchReady");
    manager->state = State::Failed;
    manager->errorText = sr::Str("No network");
    Frame();
    EXPECT_EQ(label->get_text()->ToUtf8(), "No network");

    const auto badgeObject = Make("Badge");
    const auto count = Make("Count");
    count->get_transform()->set_parent(badgeObject->get_transform());
    const auto countLabel = Add<Panelkit::UILabel>(count);
    Add<Game::ChallengeCountBadge>(badgeObject);
    for (auto [n, shown, text] : {std::tuple{0, false, ""}, std::tuple{3, true, "3"}, std::tuple{0, false, "3"},
                                  std::tuple{-2, false, "3"}}) {
        manager->challengeCount = n;
        Frame();
        EXPECT_EQ(count->get_activeSelf(), shown) << n;
        if (*text) EXPECT_EQ(countLabel->get_text()->ToUtf8(), text) << n;
    }
}

TEST_F(TournamentWidgetTest, TheCountdownCountsDaysInHoursAndGoesOffAtZeroButKeepsPolling) {
    EXPECT_EQ(Game::TournamentCountdownLabel::TimeText(System::TimeSpan(1, 2, 3, 4))->ToUtf8(), "26:03:04");
    EXPECT_EQ(Game::TournamentCountdownLabel::TimeText(System::TimeSpan(0, 0, 9, 0))->ToUtf8(), "0:09:00");
    const auto object = Make("Countdown");
    const auto label = Add<Panelkit::UILabel>(object);
    const auto extra = Make("Extra");
    const auto countdown = Add<Game::TournamentCountdownLabel>(object);
    countdown->extraObject = extra;
    countdown->text = sr::Str("Ends in {0}");
    countdown->Show(System::TimeSpan(0, 1, 0, 5));
    EXPECT_TRUE(label->get_enabled());
    EXPECT_EQ(label->get_text()->ToUtf8(), "Ends in 1:00:05");
    countdown->Show(System::TimeSpan());
    EXPECT_FALSE(label->get_enabled());
    EXPECT_FALSE(extra->get_activeSelf());
    countdown->Show(System::TimeSpan(0, 0, 0, 2));
    EXPECT_TRUE(extra->get_activeSelf());
}

}  // namespace
}  // namespace gametest
