// The social objects and the Game Center platform on the script side, over
// fake Game Center calls: defaults of new objects, the records the native
// layer hands over, sign-in checks and the by-name methods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptAPI/SocialPlatforms/GameCenterPlatform.h"
#include "ScriptAPITestSupport.h"

namespace {

using namespace OrvanEngine;
using namespace OrvanEngine::SocialPlatforms;
using namespace OrvanEngine::SocialPlatforms::GameCenter;

#define GC_CALL(NAME) "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" NAME

bool g_Authenticated = false;
std::vector<std::string> g_Native;

void NoteCall(const char* name) { g_Native.push_back(name); }

void RegisterFakes() {
    static bool done = false;
    if (done) return;
    done = true;
    sr::AddInternalCall("OrvanEngine.Texture2D::Internal_Create",
                        +[](Texture2D*, int32_t, int32_t, TextureFormat, bool, bool, intptr_t) {});
    sr::AddInternalCall(GC_CALL("Internal_Authenticated"), +[]() { return g_Authenticated; });
    sr::AddInternalCall(GC_CALL("Internal_UserName"), +[]() -> System::String* { return sr::Str("Me").Detach(); });
    sr::AddInternalCall(GC_CALL("Internal_UserID"), +[]() -> System::String* { return sr::Str("G:0").Detach(); });
    sr::AddInternalCall(GC_CALL("Internal_Underage"), +[]() { return false; });
    sr::AddInternalCall(GC_CALL("Internal_UserImage"), +[]() -> System::Object* { return nullptr; });
    sr::AddInternalCall(GC_CALL("Internal_Authenticate"), +[]() { NoteCall("Authenticate"); });
    sr::AddInternalCall(GC_CALL("Internal_LoadFriends"), +[]() { NoteCall("LoadFriends"); });
    sr::AddInternalCall(GC_CALL("Internal_ReportScore"), +[](int64_t, System::String*) { NoteCall("ReportScore"); });
    sr::AddInternalCall("OrvanEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores",
                        +[](GcLeaderboard*, System::String*, int32_t, int32_t, int32_t, int32_t) {
                            NoteCall("BoardLoadScores");
                        });
    sr::AddInternalCall("OrvanEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose",
                        +[](GcLeaderboard*) { NoteCall("Dispose"); });
    sr::AddInternalCall("OrvanEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading",
                        +[](GcLeaderboard*) { return true; });
}

class SocialTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFakes();
        g_Authenticated = false;
        g_Native.clear();
        GameCenterPlatform::ResetStatics();
        Social::set_Active(nullptr);
        apitest::EngineLog().clear();
    }
    void TearDown() override {
        GameCenterPlatform::ResetStatics();
        Social::set_Active(nullptr);
    }
};

static_assert(sizeof(GcUserProfileData) == 32 && offsetof(GcUserProfileData, isFriend) == 16 &&
              offsetof(GcUserProfileData, image) == 24);
static_assert(sizeof(GcAchievementDescriptionData) == 48 && offsetof(GcAchievementDescriptionData, image) == 16 &&
              offsetof(GcAchievementDescriptionData, hidden) == 40 && offsetof(GcAchievementDescriptionData, points) == 44);
static_assert(sizeof(GcAchievementData) == 32 && offsetof(GcAchievementData, percentCompleted) == 8 &&
              offsetof(GcAchievementData, completed) == 16 && offsetof(GcAchievementData, lastReportedDate) == 24);
static_assert(sizeof(GcScoreData) == 48 && offsetof(GcScoreData, valueLow) == 8 &&
              offsetof(GcScoreData, valueHigh) == 12 && offsetof(GcScoreData, date) == 16 &&
              offsetof(GcScoreData, formattedValue) == 24 && offsetof(GcScoreData, playerID) == 32 &&
              offsetof(GcScoreData, rank) == 40);

TEST_F(SocialTest, NewObjectsAndTheirDefaults) {
    sr::Ref<Leaderboard> board = sr::New<Leaderboard>();
    EXPECT_EQ(board->get_range().from, 1);
    EXPECT_EQ(board->get_range().count, 10);
    EXPECT_EQ(board->GetUserFilter()->Length(), 0);
    EXPECT_EQ(board->get_timeScope(), TimeScope::AllTime);
    EXPECT_EQ(board->get_userScope(), UserScope::Global);

    sr::Ref<Score> score = sr::New<Score>(sr::Str("high"), int64_t(42));
    EXPECT_EQ(score->get_rank(), -1);
    EXPECT_EQ(score->get_formattedValue(), "");
    EXPECT_EQ(score->get_userID(), kPlaceholderUserID);

    sr::Ref<Achievement> achievement = sr::New<Achievement>(sr::Str("run"), 50.0);
    EXPECT_EQ(achievement->get_lastReportedDate().ticks, 0);
    EXPECT_EQ(OrvanEngine::SocialPlatforms::DateText(achievement->get_lastReportedDate()), "0001-01-01 00:00:00");

    sr::Ref<LocalUser> user = sr::New<LocalUser>();
    EXPECT_EQ(user->get_id(), kPlaceholderUserID);
    EXPECT_EQ(user->get_friends()->Length(), 0);
    EXPECT_FALSE(user->get_authenticated());
    EXPECT_EQ(user->get_state(), UserState::Offline);
}

// A record formatted as a script object (string building, logging) gives its
// own text, not its class's name.
TEST_F(SocialTest, RecordsGiveTheirOwnTextAsScriptObjects) {
    const System::DateTime start{};
    const sr::Ref<System::Object> score =
        sr::New<Score>(sr::Str("high"), int64_t(42), sr::Str("G:1"), start, sr::Str("42"), 3);
    EXPECT_EQ(score->ToString(),
              "Rank: '3' Value: '42' Category: 'high' PlayerID: 'G:1' Date: '0001-01-01 00:00:00'");
    const sr::Ref<System::Object> records[] = {
        sr::New<Achievement>(sr::Str("run"), 50.0),
        sr::New<UserProfile>(sr::Str("Me"), sr::Str("G:0"), true, UserState::Online, nullptr),
        sr::New<LocalUser>(),
        sr::New<Leaderboard>(),
        sr::New<AchievementDescription>(sr::Str("run"), sr::Str("Runner"), nullptr, sr::Str("Ran"),
                                        sr::Str("Run"), false, 10),
    };
    for (const sr::Ref<System::Object>& record : records) {
        const std::string text = record->ToString()->ToUtf8();
        EXPECT_EQ(text.find("OrvanEngine.SocialPlatforms."), std::string::npos) << text;
        EXPECT_FALSE(text.empty());
    }
}

TEST_F(SocialTest, TheActivePlatformIsKeptUntilReplaced) {
    sr::Ref<ISocialPlatform> first = Social::get_Active();
    EXPECT_EQ(Social::get_Active().get(), first.get());
    EXPECT_NE(dynamic_cast<GameCenterPlatform*>(first.get()), nullptr);
    Social::set_Active(nullptr);
    sr::Ref<ISocialPlatform> second = Social::get_Active();
    EXPECT_NE(second.get(), nullptr);
    EXPECT_NE(second.get(), first.get());
}

TEST_F(SocialTest, RecordsConvertToTheSameValues) {
    struct Case {
        int64_t value;
    } cases[] = {{3000000000LL}, {(int64_t(1) << 33) + 5}, {-1}, {0}};
    for (const Case& c : cases) {
        GcScoreData data;
        data.valueLow = int32_t(uint32_t(uint64_t(c.value)));
        data.valueHigh = int32_t(uint32_t(uint64_t(c.value) >> 32));
        data.date = 0;
        EXPECT_EQ(data.MakeScore()->get_value(), c.value);
    }
    GcAchievementData epoch;
    epoch.identifier = sr::Str("run");
    epoch.lastReportedDate = 0;
    EXPECT_EQ(OrvanEngine::SocialPlatforms::DateText(epoch.MakeAchievement()->get_lastReportedDate()), "1970-01-01 00:00:00");
    epoch.lastReportedDate = -86400;
    EXPECT_EQ(OrvanEngine::SocialPlatforms::DateText(epoch.MakeAchievement()->get_lastReportedDate()), "1969-12-31 00:00:00");
    GcUserProfileData profile;
    profile.isFriend = 2;
    EXPECT_FALSE(profile.MakeUserProfile()->get_isFriend()) << "only 1 is a friend";
}

TEST_F(SocialTest, SignInIsRequiredBeforeLoadingScores) {
    sr::Ref<GameCenterPlatform> platform = sr::New<GameCenterPlatform>();
    std::vector<bool> answers;
    auto callback = BoolCallback::FromCallable([&](bool ok) { answers.push_back(ok); });
    platform->LoadScores(sr::Ref<Leaderboard>(sr::New<Leaderboard>()), callback);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(GameCenterPlatform::BoardQueryCountForTesting(), 0);
    platform->ReportScore(5, sr::Str("high"), callback);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(g_Native.empty());
    EXPECT_FALSE(platform->GetLoading(sr::Ref<Leaderboard>(sr::New<Leaderboard>())));

    g_Authenticated = true;
    sr::Ref<Leaderboard> board = sr::New<Leaderboard>();
    platform->LoadScores(sr::Ref<Leaderboard>(board), callback);
    EXPECT_EQ(GameCenterPlatform::BoardQueryCountForTesting(), 1);
    EXPECT_EQ(g_Native, std::vector<std::string>{"BoardLoadScores"});
    EXPECT_TRUE(platform->GetLoading(sr::Ref<Leaderboard>(board)));
    EXPECT_FALSE(platform->GetLoading(sr::Ref<Leaderboard>(sr::New<Leaderboard>()))) << "never loaded";
    GameCenterPlatform::LeaderboardCallbackWrapper(true);
    EXPECT_EQ(answers.back(), true);
}

TEST_F(SocialTest, FriendsFillEntryByEntryAndReachTheLocalUser) {
    sr::Ref<GameCenterPlatform> platform = sr::New<GameCenterPlatform>();
    sr::Ref<LocalUser> user = platform->get_localUser();
    std::vector<bool> answers;
    platform->LoadFriends(user, BoolCallback::FromCallable([&](bool ok) { answers.push_back(ok); }));
    GameCenterPlatform::ClearFriends(3);
    for (int i = 0; i < 3; ++i) {
        GcUserProfileData data;
        data.userName = sr::Str("Friend" + std::to_string(i));
        data.userID = sr::Str("G:" + std::to_string(i));
        data.isFriend = 1;
        GameCenterPlatform::SetFriends(data, i);
    }
    sr::Ref<ProfileArray> before = GameCenterPlatform::PendingFriendsForTesting();
    const size_t logged = apitest::EngineLog().size();
    GameCenterPlatform::SetFriendImage(nullptr, 5);
    EXPECT_EQ(apitest::EngineLog().size(), logged + 2) << "an index outside the friends logs twice";
    GameCenterPlatform::ClearFriends(3);
    EXPECT_EQ(GameCenterPlatform::PendingFriendsForTesting().get(), before.get()) << "same size: kept";
    EXPECT_EQ((*before)[2]->get_userName(), "Friend2");
    GameCenterPlatform::TriggerFriendsCallbackWrapper(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(user->get_friends().get(), before.get()) << "the local user shares the array";
    EXPECT_TRUE(user->get_friends()->begin()->get()->get_isFriend());

    // Signed out, the native layer answers "FriendsCallbackWrapper"(0).
    GameCenterPlatform::FriendsCallbackWrapper(0);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(SocialTest, AuthenticationRefreshesTheLocalUserOnlyWithACallback) {
    g_Authenticated = true;
    GameCenterPlatform::AuthenticateCallbackWrapper(1);  // no stored callback
    sr::Ref<GameCenterPlatform> platform = sr::New<GameCenterPlatform>();
    g_Authenticated = false;
    sr::Ref<LocalUser> user = platform->get_localUser();
    EXPECT_FALSE(user->get_authenticated()) << "nothing was refreshed";
    std::vector<bool> answers;
    platform->Authenticate(user, BoolCallback::FromCallable([&](bool ok) { answers.push_back(ok); }));
    EXPECT_EQ(g_Native, std::vector<std::string>{"Authenticate"});
    g_Authenticated = true;
    GameCenterPlatform::AuthenticateCallbackWrapper(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(user->get_authenticated());
    EXPECT_EQ(user->get_userName(), "Me");
}

}  // namespace
