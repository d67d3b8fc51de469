// The game's social platform over a scripted social plug-in: it replaces the
// engine's platform and forwards what it does not handle, sets the plug-in
// up once, signs in to both networks and reports to both, one request of a
// kind at a time, ends requests the plug-in never finishes, and ranks the
// friends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Online/FriendRankingList.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/Social/SocialHub.h"
#include "Game/Online/Social/SocialNames.h"
#include "Game/Store/StoreNames.h"
#include "tests/Game/SocialTestSupport.h"

namespace gametest {
namespace {

using Game::SocialBridge;

class BridgeEvents : public System::Object {
    SR_CLASS(BridgeEvents, System::Object);

public:
    std::vector<std::string> heard;

private:
    SR_METHOD(OnSocialLoginResult);
    SR_METHOD(OnFriendRankingUpdated);
    void OnSocialLoginResult(bool success, bool publish) {
        heard.push_back(std::string("login ") + (success ? "true" : "false") + (publish ? " publish" : ""));
    }
    void OnFriendRankingUpdated() {
        std::string ranks;
        for (const auto& entry : *Game::FriendRankingList::get_Instance()->entries)
            ranks += std::to_string(entry->rank) + " ";
        heard.push_back("ranked " + ranks);
    }
};

class SocialBridgeTest : TestClassesOf<BridgeEvents>, public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        events = sr::New<BridgeEvents>();
        Game::EventBus::Listen<Game::Events::SocialLoginResult>(events);
        Game::EventBus::Listen<Game::Events::FriendRankingUpdated>(events);
    }
    // A callback that keeps what it is given.
    sr::Ref<social::BoolCallback> Keep(std::vector<bool>& answers) {
        return social::BoolCallback::FromCallable([&answers](bool value) { answers.push_back(value); });
    }
    sr::Ref<BridgeEvents> events;
};

TEST_F(SocialBridgeTest, TheHubsBridgeIsTheActivePlatformAndWhatItDoesNotHandleReachesThePreviousOne) {
    SocialBridge::instance = nullptr;
    OrvanEngine::Social::set_Active(fake);
    const auto hub = Add<Game::SocialHub>(Make("Community"));
    ASSERT_NE(Game::SocialHub::platform.get(), nullptr);
    EXPECT_EQ(OrvanEngine::Social::get_Active().get(), Game::SocialHub::platform.get());
    const sr::Ref<SocialBridge> made = Game::SocialHub::platform;
    EXPECT_EQ(made->previous.get(), fake.get());

    std::vector<bool> answers;
    made->ReportProgress(sr::Str("runner.achievement.03"), 50, Keep(answers));
    made->LoadAchievements(nullptr);
    made->ShowAchievementsUI();
    made->ShowLeaderboardUI();
    EXPECT_EQ(fake->TakeCalls(), (std::vector<std::string>{"ReportProgress runner.achievement.03 50", "LoadAchievements",
                                                            "ShowAchievementsUI", "ShowLeaderboardUI"}));
    FakePlatform::Take(fake->progressCallback)->Invoke(true);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_NE(made->CreateLeaderboard().get(), nullptr);
    EXPECT_NE(made->CreateAchievement().get(), nullptr);

    // Nothing to forward to is the null-reference error.
    made->previous = nullptr;
    EXPECT_THROW(made->ShowLeaderboardUI(), sr::Error<System::NullReferenceException>);
    EXPECT_TRUE(ScriptedSocialPlugin::Take().empty());
    (void)hub;
}

TEST_F(SocialBridgeTest, ThePlugInIsSetUpOnceAfterTheFirstChangeThatLeavesTheSocialNetworkUnblocked) {
    SocialBridge::applicationId = 77;
    const auto restrictions = Add<Game::FeatureRestrictions>(Make("Restrictions"));
    restrictions->restrictionsEnabled = true;  // no entry: everything blocked
    Game::EventBus::Send<Game::Events::FeatureRestrictionsChanged>();
    EXPECT_TRUE(bridge->blocked);
    EXPECT_TRUE(ScriptedSocialPlugin::Take().empty());

    restrictions->restrictionsEnabled = false;
    Game::EventBus::Send<Game::Events::FeatureRestrictionsChanged>();
    Game::EventBus::Send<Game::Events::FeatureRestrictionsChanged>();
    restrictions->restrictionsEnabled = true;
    Game::EventBus::Send<Game::Events::FeatureRestrictionsChanged>();
    restrictions->restrictionsEnabled = false;
    Game::EventBus::Send<Game::Events::FeatureRestrictionsChanged>();
    EXPECT_EQ(ScriptedSocialPlugin::Take(), (std::vector<std::string>{"Initialise 77"}));
    EXPECT_TRUE(bridge->initialised);
}

TEST_F(SocialBridgeTest, OneSignInAtATimeEitherNetworkSignsThePlayerInAndEachSocialAnswerIsAnnounced) {
    std::vector<bool> first, second;
    bridge->Authenticate(user, Keep(first));
    bridge->Authenticate(user, Keep(second));
    EXPECT_EQ(ScriptedSocialPlugin::Take(), (std::vector<std::string>{"AuthenticateAll"}));
    bridge->OnSocialAuthenticated(sr::Str("false"), nullptr);
    EXPECT_TRUE(first.empty());
    bridge->OnGameCenterAuthenticated(sr::Str("true\nG:1\nAda"));
    EXPECT_EQ(first, (std::vector<bool>{true}));
    EXPECT_TRUE(second.empty()) << "the dropped sign-in is never answered";
    EXPECT_TRUE(user->get_authenticated());
    EXPECT_FALSE(user->get_IsSocialLoggedIn());
    EXPECT_EQ(user->get_GameCenterAlias()->ToUtf8(), "Ada");
    EXPECT_EQ(events->heard, (std::vector<std::string>{"login false"}));

    // Replies shorter than their shape fail their half and leave the fields.
    std::vector<bool> third;
    bridge->Authenticate(user, Keep(third));
    bridge->OnSocialAuthenticated(sr::Str("true\nF:9"), nullptr);
    bridge->OnGameCenterAuthenticated(sr::Str("TRUE\nG:2"));
    EXPECT_EQ(third, (std::vector<bool>{false}));
    EXPECT_FALSE(user->get_authenticated());
    EXPECT_EQ(user->get_SocialUserId().get(), nullptr);
    EXPECT_EQ(user->get_GameCenterAlias()->ToUtf8(), "Ada");
    EXPECT_EQ(events->heard, (std::vector<std::string>{"login false", "login false"}));

    // A social answer with no sign-in waiting still counts; the publish
    // login's answer is announced as such and changes no one.
    bridge->OnSocialAuthenticated(sr::Str("True\nF:9\nBo"), nullptr);
    bridge->OnPublishAuthenticated(sr::Str("true"));
    EXPECT_TRUE(user->get_IsSocialLoggedIn());
    EXPECT_EQ(events->heard.back(), "login true publish");
}

TEST_F(SocialBridgeTest, ASignInScoreReportOrListThePlugInNeverFinishesEndsAfterThirtySecondsAsFailedHalves) {
    std::vector<bool> login, report, list;
    bridge->Authenticate(user, Keep(login));
    bridge->OnGameCenterAuthenticated(sr::Str("true\nG:1\nAda"));  // the social network stays silent
    bridge->ReportScore(300, sr::Str("MainScore"), Keep(report));
    const auto board = sr::New<social::Leaderboard>();
    board->set_id(sr::Str("MainScore"));
    board->set_range(social::Range(1, 25));
    bridge->LoadScores(board, Keep(list));
    EXPECT_EQ(ScriptedSocialPlugin::Take(), (std::vector<std::string>{"AuthenticateAll", "SendScore MainScore 300",
                                                                       "SetCallbackReceiver MainScore 25"}));
    const float start = bridge->loginStarted;
    bridge->ExpireRequests(start + 29.5f);
    EXPECT_TRUE(login.empty() && report.empty() && list.empty());
    bridge->ExpireRequests(start + 30.5f);
    EXPECT_EQ(login, (std::vector<bool>{true})) << "Game Center answered";
    EXPECT_EQ(report, (std::vector<bool>{false}));
    EXPECT_EQ(list, (std::vector<bool>{false}));
    EXPECT_EQ(ScriptedSocialPlugin::Take(), (std::vector<std::string>{"RemoveCallbackReceiver MainScore"}));

    // Free again: the next ones reach the plug-in; a score beyond 32 bits
    // goes as the largest it can carry.
    bridge->ReportScore(5000000000, sr::Str("MainScore"), nullptr);
    bridge->Authenticate(user, nullptr);
    EXPECT_EQ(ScriptedSocialPlugin::Take(),
              (std::vector<std::string>{"SendScore MainScore 2147483647", "AuthenticateAll"}));
}

TEST_F(SocialBridgeTest, AScoreReportIsTrueWhenEitherNetworkTookItAndASecondOneWhileItWaitsIsDropped) {
    struct Case {
        const char* social;
        const char* gameCenter;
        bool result;
    } cases[] = {{"false", "true", true}, {"true", "false", true}, {"false", "false", false}, {"TRUE", "x", true}};
    bridge->blocked = false;
    bridge->OnSocialAuthenticated(sr::Str("true\nF:9\nBo"), nullptr);  // both networks answer for him
    ScriptedSocialPlugin::Take();
    for (const Case& c : cases) {
        std::vector<bool> answers, dropped;
        bridge->ReportScore(10, sr::Str("MainScore"), Keep(answers));
        bridge->ReportScore(20, sr::Str("MainScore"), Keep(dropped));
        bridge->OnGameCenterScoreSent(sr::Str(c.gameCenter));
        EXPECT_TRUE(answers.empty());
        bridge->OnSocialScoreSent(sr::Str(c.social));
        EXPECT_EQ(answers, (std::vector<bool>{c.result})) << c.social << " " << c.gameCenter;
        EXPECT_TRUE(dropped.empty());
        EXPECT_EQ(ScriptedSocialPlugin::Take(), (std::vector<std::string>{"SendScore MainScore 10"}));
    }
    // Answers with nothing waiting change nothing.
    bridge->OnSocialScoreSent(sr::Str("true"));
    EXPECT_EQ(bridge->scoreCallback.get(), nullptr);
}

// Signed in to Game Center alone: the social network posts nothing and never
// answers, so Game Center's answer ends the report, and the next one (the
// run's own, after the board's re-report) reaches the plug-in at once.
TEST_F(SocialBridgeTest, AScoreReportWaitsOnlyForTheNetworksThePlayerIsSignedInTo) {
    bridge->OnGameCenterAuthenticated(sr::Str("true\nG:1\nAda"));
    std::vector<bool> first, second;
    bridge->ReportScore(572, sr::Str("MainScore"), Keep(first));
    bridge->OnGameCenterScoreSent(sr::Str("true"));
    EXPECT_EQ(first, (std::vector<bool>{true}));
    bridge->ReportScore(2746, sr::Str("MainScore"), Keep(second));
    bridge->OnGameCenterScoreSent(sr::Str("false"));
    EXPECT_EQ(second, (std::vector<bool>{false}));
    EXPECT_EQ(ScriptedSocialPlugin::Take(),
              (std::vector<std::string>{"SendScore MainScore 572", "SendScore MainScore 2746"}));
}

TEST_F(SocialBridgeTest, LoadUsersHandsOutTheKnownProfilesAtOnceAndWithoutADefaultPictureAFriendHasNone) {
    const auto board = sr::New<social::Leaderboard>();
    std::vector<bool> answers;
    bridge->LoadScores(board, Keep(answers));
    const auto host = Add<Game::DefaultFriendPicture>(Make("Host"));  // no picture set
    host->StartCoroutine(bridge->ProcessScoreList(sr::Str("unkown\n1\nF:1\nCy\n10\nsn\n0\n")));
    Frame();
    ASSERT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ((*bridge->profiles)[sr::Str("F:1")]->get_image().get(), nullptr);

    auto ids = social::StringArray::New(2);
    (*ids)[0] = sr::Str("X:1");
    (*ids)[1] = sr::Str("F:1");
    int32_t found = -1;
    bridge->LoadUsers(ids, social::ProfilesCallback::FromCallable(
                               [&](sr::Ref<social::ProfileArray> profiles) { found = profiles->Length(); }));
    EXPECT_EQ(found, 1);
    EXPECT_THROW(bridge->LoadUsers(nullptr, nullptr), sr::Error<System::ArgumentNullException>);
}

TEST_F(SocialBridgeTest, ABlockedSocialNetworkLogsThePlayerOutAndTheLogoutReplyClearsHisLogin) {
    Add<Game::SocialHub>(Make("Community"));
    SocialBridge::OnSocialFeatureBlocked(true);
    EXPECT_TRUE(ScriptedSocialPlugin::Take().empty()) << "not logged in";
    user->SetSocialLoggedIn(true, Texts({"email"}));
    SocialBridge::OnSocialFeatureBlocked(false);
    EXPECT_TRUE(ScriptedSocialPlugin::Take().empty());
    SocialBridge::OnSocialFeatureBlocked(true);
    EXPECT_EQ(ScriptedSocialPlugin::Take(), (std::vector<std::string>{"Logout"}));

    Game::SocialHub::get_Instance()->get_gameObject()->SendMessage(sr::Str("OnSocialNetworkLogout"), sr::Str("true"));
    EXPECT_FALSE(user->get_IsSocialLoggedIn());
    EXPECT_EQ(user->get_FriendIds()->get_Count(), 0);

    // Another platform active: the failed cast is logged, nothing else.
    OrvanEngine::Social::set_Active(fake);
    user->SetSocialLoggedIn(true, nullptr);
    SocialBridge::OnSocialFeatureBlocked(true);
    EXPECT_TRUE(ScriptedSocialPlugin::Take().empty());
}

TEST(FriendRankingListTest, ValuesGetDenseRanksHighestFirstAndTheRefreshAnnouncesTheSortedList) {
    struct Case {
        std::vector<int32_t> values, oldRanks, ranks, sortedValues;
    } cases[] = {
        {{5, 9, 7}, {0, 0, 0}, {3, 1, 2}, {9, 7, 5}},
        {{5, 5, 3}, {0, 0, 0}, {1, 1, 2}, {5, 5, 3}},
        // A negative value keeps its old rank; one never ranked goes last.
        {{4, -1, 8}, {0, 0, 0}, {2, 0, 1}, {8, 4, -1}},
        {{4, -1, 8, -2}, {0, 0, 0, 3}, {2, 0, 1, 3}, {8, 4, -2, -1}},
    };
    for (const Case& c : cases) {
        const sr::Ref<Game::FriendRankingList> list = sr::New<Game::FriendRankingList>();
        for (size_t i = 0; i < c.values.size(); ++i) {
            auto entry = sr::New<Game::FriendRankingEntry>();
            entry->value = c.values[i];
            entry->rank = c.oldRanks[i];
            list->entries->Add(entry);
        }
        list->AssignRanks();
        std::vector<int32_t> ranks, sorted;
        for (const auto& entry : *list->entries) ranks.push_back(entry->rank);
        EXPECT_EQ(ranks, c.ranks);
        list->SortByRank();
        for (const auto& entry : *list->entries) sorted.push_back(entry->value);
        EXPECT_EQ(sorted, c.sortedValues);
    }
}

TEST_F(SocialBridgeTest, TheRefreshSendsItsEventOnceTheListIsSorted) {
    const sr::Ref<Game::FriendRankingList> list = Game::FriendRankingList::get_Instance();
    list->entries->Clear();
    for (int32_t value : {1, 0, 2, 2}) {
        auto entry = sr::New<Game::FriendRankingEntry>();
        entry->value = value;
        list->entries->Add(entry);
    }
    list->Refresh();
    EXPECT_EQ(events->heard, (std::vector<std::string>{"ranked 1 1 2 3 "}));
    Game::FriendRankingList::instance = nullptr;
}

}  // namespace
}  // namespace gametest
