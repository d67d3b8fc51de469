// The social hub: the sign-in once the save data and the age gate's answer
// are there, the social-network logins with their time-out and the
// invitation that waited, the plug-ins' replies, the login reward; and the
// achievements it owns: one platform load at a time, the cache, the
// reports of the trackers' records and the completion banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Progress/GameCenterAchievements.h"
#include "Game/Online/Social/SocialHub.h"
#include "Game/Online/Social/SocialNames.h"
#include "Game/Online/Social/SocialServices.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/StoreServices.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/Services/GameCenterService.h"
#include "Platform/Host/RunLoop.h"
#include "Runtime/Player/GameCenterQueue.h"
#include "Runtime/Scripting/GameCenter/GameCenter.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RewardTestSupport.h"
#include "tests/Game/SocialTestSupport.h"

namespace gametest {
namespace {

using Game::SocialHub;

class HubEvents : public System::Object {
    SR_CLASS(HubEvents, System::Object);

public:
    std::vector<std::string> heard;

private:
    SR_METHOD(OnLeaderboardRequested);
    SR_METHOD(OnSocialLoginResult);
    SR_METHOD(OnItemAwarded);
    void OnItemAwarded() { heard.push_back("awarded"); }
    void OnLeaderboardRequested(sr::Ref<Game::LeaderboardRequest> request) {
        heard.push_back("requested " + request->key->ToUtf8() + " " + std::to_string(request->count) + " scope " +
                        std::to_string(request->scope));
    }
    void OnSocialLoginResult(bool success, bool publish) {
        heard.push_back(std::string("login ") + (success ? "true" : "false") + (publish ? " publish" : ""));
    }
};

class SocialHubTest : TestClassesOf<HubEvents>, public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        events = sr::New<HubEvents>();
        Game::EventBus::Listen<Game::Events::LeaderboardRequested>(events);
        Game::EventBus::Listen<Game::Events::SocialLoginResult>(events);
        restrictions = Add<Game::FeatureRestrictions>(Make("Restrictions"));
        restrictions->restrictionsEnabled = false;  // nothing blocked
        // Awake only: the flow takes the leaderboard request, nothing more.
        Add<Game::GameFlowManager>(Make("Flow"))->set_enabled(false);
        hub = Add<SocialHub>(Make("Community"));
        UseStrings({"INVITE_TITLE", "INVITE_MESSAGE", "SCORE_BEATEN"}, {"Run with me", "Come and run", "{0} beat you"});
        Frame();
        ScriptedSocialPlugin::Take();
    }
    static void LoadSaveData(bool ageGateAnswered) {
        Game::SaveData::isLoaded = true;
        if (ageGateAnswered) Game::SaveData::SetBool(sr::Str(Game::SaveKeys::AgeGatePassedKey), true);
    }
    void Reply(const char* message, const std::string& text) {
        hub->get_gameObject()->SendMessage(sr::Str(message), sr::Str(text));
    }

    sr::Ref<HubEvents> events;
    sr::Ref<Game::FeatureRestrictions> restrictions;
    sr::Ref<SocialHub> hub;
};

TEST_F(SocialHubTest, TheMethodsThePlugInsAndTheBusReachAreFoundByName) {
    using namespace Game::SocialNames;
    EXPECT_TRUE(MethodsFoundByName(SocialHub::StaticClass(),
                                 {BusHandler("AppResumed"), BusHandler("SocialSessionCleared"),
                                  BusHandler("FeatureRestrictionsChanged"), MessageReceiver("OnSaveDataLoaded"),
                                  CoroutineByName("AuthenticationRoutine"), CoroutineByName("LoginRetryRoutine"),
                                  MessageReceiver(std::string(SocialNetworkAuthenticateComplete)),
                                  MessageReceiver(std::string(GameCenterAuthenticateComplete)),
                                  MessageReceiver(std::string(SocialNetworkSendScoreComplete)),
                                  MessageReceiver(std::string(GameCenterSendScoreComplete)),
                                  MessageReceiver(std::string(SocialNetworkInviteFriendsComplete)),
                                  MessageReceiver(std::string(SocialNetworkLogout)),
                                  MessageReceiver(std::string(SocialNetworkPermissionReaskingComplete)),
                                  MessageReceiver(std::string(ShareMessageComplete)),
                                  MessageReceiver(std::string(RefreshSuccess)),
                                  MessageReceiver(std::string(ScoreBeatenMessage)), MessageReceiver("OnApplicationPause"),
                                  InvokeTarget("ToggleConnection"), InvokeTarget("InviteOrLogin"),
                                  InvokeTarget("ShowSignedOutPage"), InvokeTarget("SendSignal")}));
}

TEST_F(SocialHubTest, TheSignInWaitsForTheSaveDataAndTheAgeGateThenLoadsTheAchievementsAndAsksThePageOnce) {
    Frames(3);
    LoadSaveData(false);
    Frames(3);
    EXPECT_TRUE(ScriptedSocialPlugin::Take().empty()) << "no age gate answer yet";
    LoadSaveData(true);
    Frame();
    ASSERT_EQ(ScriptedSocialPlugin::Take(), (std::vector<std::string>{"AuthenticateAll"}));
    EXPECT_FALSE(SocialHub::HasSocialMask(3));

    // The social network declines, Game Center signs the player in.
    Reply("OnSocialNetworkAuthenticateComplete", "false");
    EXPECT_FALSE(SocialHub::HasSocialMask(3));
    Reply("OnGameCenterAuthenticateComplete", "true\nG:1\nAda");
    EXPECT_TRUE(SocialHub::HasSocialMask(3));
    EXPECT_EQ(hub->authState & 1, 1);
    EXPECT_TRUE(user->get_IsGameCenterAuthenticated());
    EXPECT_EQ(user->get_userName()->ToUtf8(), "Ada");
    EXPECT_EQ(fake->TakeCalls(), (std::vector<std::string>{"LoadAchievements"}));
    EXPECT_EQ(events->heard, (std::vector<std::string>{"login false", "requested MainScore 30 scope 0"}));
    Frames(5);
    EXPECT_TRUE(ScriptedSocialPlugin::Take().empty()) << "one sign-in";
    EXPECT_TRUE(fake->TakeCalls().empty());

    hub->OnAuthenticated(false);
    EXPECT_EQ(SocialHub::socialMask & 3, 0);
    EXPECT_EQ(hub->authState & 1, 0);
}

TEST_F(SocialHubTest, WhileTheSocialNetworkIsBlockedThePlatformIsNotAskedAndOnceAllowedItIs) {
    restrictions->restrictionsEnabled = true;  // and no entry: every feature blocked
    LoadSaveData(true);
    Frames(5);
    EXPECT_TRUE(fake->TakeCalls().empty());
    EXPECT_TRUE(ScriptedSocialPlugin::Take().empty());
    // A returning player's answer is there from the start, before the
    // configuration allows the network: the sign-in comes once it does.
    restrictions->restrictionsEnabled = false;
    Frame();
    EXPECT_EQ(ScriptedSocialPlugin::Take(), (std::vector<std::string>{"AuthenticateAll"}));
}

TEST_F(SocialHubTest, AResumeWithALoginThatNeverAnsweredEndsItAsFailedASecondLater) {
    hub->InviteOrLogin();
    EXPECT_TRUE(hub->loginInProgress);
    EXPECT_EQ(ScriptedSocialPlugin::Take(), (std::vector<std::string>{"LoginPublish"}));
    hub->get_gameObject()->SendMessage(sr::Str("OnApplicationPause"), sr::Box(false));
    Frames(9);
    EXPECT_TRUE(hub->loginInProgress);
    ASSERT_TRUE(FramesUntil([&] { return !hub->loginInProgress; }, 3));
    EXPECT_FALSE(hub->pendingInvite);
    EXPECT_FALSE(user->get_IsSocialLoggedIn());
    EXPECT_EQ(events->heard, (std::vector<std::string>{"login false", "login false publish"}));
    EXPECT_TRUE(ScriptedSocialPlugin::Take().empty()) << "no invitation";
}

TEST_F(SocialHubTest, ASuccessfulLoginKeepsTheUserAndHisPermissionsAndShowsTheInvitationThatWaited) {
    hub->InviteOrLogin();
    Reply("OnSocialNetworkAuthenticateComplete", "true\nF:9\nBo\ntoken\nbo@example.com|public_profile,,email");
    EXPECT_FALSE(hub->loginInProgress);
    EXPECT_FALSE(hub->pendingInvite);
    EXPECT_TRUE(user->get_IsSocialLoggedIn());
    EXPECT_EQ(user->get_SocialUserId()->ToUtf8(), "F:9");
    EXPECT_EQ(user->get_FirstName()->ToUtf8(), "Bo");
    EXPECT_EQ(user->get_AccessToken()->ToUtf8(), "token");
    ASSERT_EQ(user->get_FriendIds()->get_Count(), 2);
    EXPECT_EQ((*user->get_FriendIds())[1]->ToUtf8(), "email");
    // The title goes second.
    EXPECT_EQ(ScriptedSocialPlugin::Take(),
              (std::vector<std::string>{"LoginPublish", "Invite |Run with me|Come and run"}));
    EXPECT_EQ(events->heard, (std::vector<std::string>{"login true", "login true publish"}));

    // Logged in, the invitation opens at once; a new permission list replaces the old one.
    hub->InviteWithData(sr::Str("F:1"));
    EXPECT_EQ(ScriptedSocialPlugin::Take(), (std::vector<std::string>{"Invite F:1|Run with me|Come and run"}));
    Reply("OnSocialNetworkPermissionReaskingComplete", "user_friends");
    EXPECT_EQ(user->get_FriendIds()->get_Count(), 1);
    EXPECT_TRUE(user->get_IsSocialLoggedIn());
}

TEST_F(SocialHubTest, AScoreBeatenMessageNeedsItsFourFields) {
    Reply("GotScoreBeatenMessage", "sn-1,sn-2;300,200;Bo");
    EXPECT_TRUE(ScriptedSocialPlugin::Take().empty());
    Reply("GotScoreBeatenMessage", "sn-1,sn-2;300,200;Bo;900");
    EXPECT_EQ(ScriptedSocialPlugin::Take(), (std::vector<std::string>{"Push sn-1,sn-2 Bo beat you"}));
}

// The login reward of the configuration's three slots, granted at the first
// social-network login the connect step started, once the save data is known.
class LoginRewardTest : public SocialHubTest {
protected:
    void SetUp() override {
        SocialHubTest::SetUp();
        MakeStore({NewItem("gift_a", Game::StoreItemKind::Counted), NewItem("gift_b", Game::StoreItemKind::Counted),
                   NewItem("gift_c", Game::StoreItemKind::Counted)});
        Add<Game::PurchaseFlow>(Make("Purchases"));
        MakeNoticeService([this](const char* name) { return Make(name); });
        Game::EventBus::Listen<Game::Events::ItemAwarded>(events);
    }
    // The awards heard since the last call.
    int Awards() {
        const auto awarded = std::count(events->heard.begin(), events->heard.end(), "awarded");
        events->heard.clear();
        return int(awarded);
    }
    void Configure(int q1, int q2, int q3) {
        UseConfig(("section = LoginReward\n{\n\tItem1 = gift_a\n\tItem2 = gift_b\n\tItem3 = gift_c\n\tQuantity1 = " +
                   std::to_string(q1) + "\n\tQuantity2 = " + std::to_string(q2) + "\n\tQuantity3 = " +
                   std::to_string(q3) + "\n}\n")
                      .c_str());
    }
    // A first login the connect step starts, answered by the plug-in.
    void Connect() {
        user->SetSocialLoggedIn(false, nullptr);
        hub->ToggleConnection();
        Reply("OnSocialNetworkAuthenticateComplete", "true\nF:9\nBo");
    }
};

TEST_F(LoginRewardTest, OneRewardedSlotIsGrantedAtOnceSeveralOpenTheRevealScreenAndNothingBeforeTheSaveData) {
    Configure(3, 0, 0);
    Connect();
    EXPECT_TRUE(TakeNotices().empty()) << "the save data was not handed over yet";
    EXPECT_EQ(Awards(), 0);
    Game::SaveData::isLoaded = true;
    Game::InteractionBlocker::Dispatch(Game::SaveData::get_Root());
    EXPECT_FALSE(hub->rewardGranted);

    // Several slots go to the rewards screen, which grants each item once,
    // without a notice.
    struct Case {
        int q1, q2, q3;
        std::vector<std::string> notices;
        int awards;
    } cases[] = {
        {3, 0, 0, {"Notice(5, gift_a, 3, 0)"}, 1},
        {2, 1, 0, {}, 2},
    };
    for (const Case& c : cases) {
        Configure(c.q1, c.q2, c.q3);
        hub->rewardGranted = false;
        Connect();
        EXPECT_EQ(TakeNotices(), c.notices) << c.q1 << c.q2 << c.q3;
        EXPECT_EQ(Awards(), c.awards) << c.q1 << c.q2 << c.q3;
        EXPECT_TRUE(hub->rewardGranted);
        EXPECT_TRUE(Game::SaveData::get_Root()->GetBool(sr::Str("LoginRewardGranted")));
        // Granted once: a later login grants nothing more.
        Connect();
        EXPECT_TRUE(TakeNotices().empty());
        EXPECT_EQ(Awards(), 0);
    }
}

TEST_F(LoginRewardTest, AMissingIdOrAFirstQuantityOfZeroStartsNoLogin) {
    for (const char* config : {"section = LoginReward\n{\n\tItem1 = gift_a\n\tItem2 = gift_b\n\tQuantity1 = 1\n}\n",
                               "section = LoginReward\n{\n\tItem1 = gift_a\n\tItem2 = gift_b\n\tItem3 = gift_c\n}\n"}) {
        UseConfig(config);
        hub->ToggleConnection();
        EXPECT_TRUE(ScriptedSocialPlugin::Take().empty()) << config;
        EXPECT_FALSE(hub->loginInProgress);
    }
}

// The achievements over the fake, signed into Game Center.
class AchievementsTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        SignInGameCenter();
        achievements = sr::New<Game::GameCenterAchievements>();
    }
    static sr::Ref<Game::AchievementEntry> Goal(int32_t flags) {
        auto goal = sr::New<Game::AchievementEntry>();
        goal->flags = flags;
        return goal;
    }
    static sr::Ref<social::AchievementArray> Loaded(std::initializer_list<std::pair<int, double>> entries) {
        auto array = social::AchievementArray::New(int32_t(entries.size()));
        int32_t i = 0;
        for (const auto& [index, percent] : entries)
            (*array)[i++] = sr::New<social::Achievement>(
                sr::Str(Game::GameCenterAchievements::AchievementIdTable[size_t(index)]), percent, percent >= 100, false,
                System::DateTime());
        return array;
    }
    sr::Ref<Game::GameCenterAchievements> achievements;
};

TEST_F(AchievementsTest, OneLoadRunsAtATimeAndARequestDuringItRunsOnceAfterIt) {
    achievements->LoadAchievements();
    achievements->LoadAchievements();
    achievements->LoadAchievements();
    EXPECT_EQ(fake->TakeCalls(), (std::vector<std::string>{"LoadAchievements"}));
    const sr::Ref<social::Achievement> cached = (*achievements->cache)[2];
    FakePlatform::Take(fake->achievementsCallback)->Invoke(Loaded({{1, 40}}));
    EXPECT_EQ(fake->TakeCalls(), (std::vector<std::string>{"LoadAchievements"}));
    FakePlatform::Take(fake->achievementsCallback)->Invoke(Loaded({}));
    EXPECT_TRUE(fake->TakeCalls().empty());
    EXPECT_EQ((*achievements->cache)[1]->get_percentCompleted(), 40);
    EXPECT_EQ((*achievements->cache)[2].get(), cached.get()) << "not in the loaded ones: kept";
    EXPECT_EQ((*achievements->cache)[40]->get_id()->ToUtf8(), Game::GameCenterAchievements::AchievementIdTable[40]);
}

TEST_F(AchievementsTest, AReportKeepsOnlyBitFiveAndOnlyAnAcceptedHundredPercentSetsBitZero) {
    using Game::GameCenterAchievements;
    const auto reached = Goal(0x20 | 0x10 | 0x04 | 0x01);
    GameCenterAchievements::ReportProgress(3, reached, 50.f);
    EXPECT_EQ(reached->flags, 0x20);
    EXPECT_EQ(fake->TakeCalls(), (std::vector<std::string>{"ReportProgress runner.achievement.03 50"}));
    FakePlatform::Take(fake->progressCallback)->Invoke(true);
    EXPECT_EQ(reached->flags, 0x20) << "50 percent is not accepted as done";

    GameCenterAchievements::ReportProgress(3, reached, 100.f);
    FakePlatform::Take(fake->progressCallback)->Invoke(false);
    EXPECT_EQ(reached->flags, 0x20);
    GameCenterAchievements::ReportProgress(3, reached, 100.f);
    FakePlatform::Take(fake->progressCallback)->Invoke(true);
    EXPECT_EQ(reached->flags, 0x21);
    fake->TakeCalls();

    const auto disabled = Goal(0x10 | 0x02 | 0x01);
    GameCenterAchievements::ReportProgress(4, disabled, 100.f);
    EXPECT_EQ(disabled->flags, 0) << "a record not reported loses its bits and is not sent";
    EXPECT_TRUE(fake->TakeCalls().empty());

    // Done on the platform already: nothing more.
    achievements->LoadAchievements();
    FakePlatform::Take(fake->achievementsCallback)->Invoke(Loaded({{5, 100}}));
    fake->TakeCalls();
    GameCenterAchievements::ReportProgress(5, Goal(0x20), 100.f);
    EXPECT_TRUE(fake->TakeCalls().empty());

    // Signed out of Game Center: the cache takes the percentage, the platform hears nothing.
    user->SetGameCenterAuthenticated(false);
    const auto offline = Goal(0x20);
    GameCenterAchievements::ReportProgress(6, offline, 100.f);
    EXPECT_EQ((*achievements->cache)[6]->get_percentCompleted(), 100);
    EXPECT_TRUE(fake->TakeCalls().empty());
    EXPECT_EQ(offline->flags, 0x20);
}

// Through the engine's Game Center: an achievement the service is sent after
// the object is made carries the completion banner.
class AchievementBannerTest : public GameTest {};

TEST_F(AchievementBannerTest, TheCompletionBannerIsOnOnceTheAchievementsAreMade) {
    auto service = std::make_unique<services::GameCenterService>();
    services::GameCenterService& gameCenter = *service;
    gameCenter.delivery = services::GcDelivery::Inline;
    gameCenter.localPlayer = {"Ada", "G:1", false, ""};
    services::GameCenterService::install(std::move(service));
    GameCenterSetShowDefaultAchievementBanner(false);
    const auto pump = [] {
        for (int turn = 0; turn < 50 && host::RunLoop::main().pendingTaskCount() > 0; ++turn)
            host::RunLoop::main().runTurn();
    };
    GameCenterAuthenticate();
    pump();
    sr::New<Game::GameCenterAchievements>();
    GameCenterReportProgress("runner.achievement.00", 10);
    pump();
    EXPECT_EQ(gameCenter.reportedAchievements().size(), 1u);
    EXPECT_TRUE(gameCenter.lastBannerFlag());
    services::GameCenterService::install(nullptr);
    ClearGameCenterCallbackQueue();
    ResetGameCenterForTesting();
}

}  // namespace
}  // namespace gametest
