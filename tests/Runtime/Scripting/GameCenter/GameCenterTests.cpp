// The Game Center wrappers against the service fake: which results go at
// once and which through the per-frame queue, in what order, on which
// thread, and what reaches the service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Host/Device.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/PngWriter.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Services/GameCenterService.h"
#include "Runtime/Player/GameCenterQueue.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Scripting/GameCenter/GameCenter.h"
#include "Runtime/Scripting/GameCenter/GameCenterBridge.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/SocialPlatforms/GameCenterInternalCalls.h"

namespace {

using services::GameCenterService;
using services::GcDelivery;

// Every call the script side receives, as text, with the thread it ran on.
class RecordingScripts final : public IGameCenterScripts {
public:
    std::vector<std::string> calls;
    std::vector<GcScoreRecord> scores;
    bool offMainThread = false;
    std::thread::id main = std::this_thread::get_id();
    int images = 0;

    void Note(std::string call) {
        if (std::this_thread::get_id() != main) offMainThread = true;
        calls.push_back(std::move(call));
    }
    void Call(const char* m) override { Note(m); }
    void CallInt(const char* m, int32_t v) override { Note(std::string(m) + "(" + std::to_string(v) + ")"); }
    void CallProfile(const char* m, const GcProfileRecord& r, int32_t i) override {
        Note(std::string(m) + "(" + r.userName.text + "," + std::to_string(i) + ")");
    }
    void CallDescription(const char* m, const GcDescriptionRecord& r, int32_t i) override {
        Note(std::string(m) + "(" + r.identifier.text + "," + std::to_string(i) + ")");
    }
    void CallImage(const char* m, GcImage image, int32_t i) override {
        Note(std::string(m) + "(" + (image ? "image" : "null") + "," + std::to_string(i) + ")");
    }
    void CallAchievements(const char* m, const std::vector<GcAchievementRecord>& r) override {
        Note(std::string(m) + "[" + std::to_string(r.size()) + "]");
    }
    void CallScores(const char* m, const std::vector<GcScoreRecord>& r) override {
        scores = r;
        Note(std::string(m) + "[" + std::to_string(r.size()) + "]");
    }
    void BoardSetScores(void*, const std::vector<GcScoreRecord>& r) override {
        scores = r;
        Note("SetScores[" + std::to_string(r.size()) + "]");
    }
    void BoardSetLocalScore(void*, const GcScoreRecord&) override { Note("SetLocalScore"); }
    void BoardSetMaxRange(void*, uint32_t m) override { Note("SetMaxRange(" + std::to_string(m) + ")"); }
    void BoardSetTitle(void*, const std::string& t) override { Note("SetTitle(" + t + ")"); }
    GcImage MakePlaceholderImage() override { return &m_Images[size_t(images++ % 64)]; }
    GcImage MakeImage(const std::string& png) override {
        return png.empty() ? nullptr : &m_Images[size_t(images++ % 64)];
    }

private:
    char m_Images[64] = {};
};

// Records what the queue delivers.
class QueueRecorder final : public NullScriptingServices {
public:
    std::vector<std::string> delivered;
    void InvokeStatic(const ScriptStaticCall& call) override {
        std::string text = call.GetMethodName();
        if (call.GetArgumentCount()) text += "(" + std::to_string(call.GetArgument(0)) + ")";
        delivered.push_back(text);
    }
};

class GameCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = SetGameCenterScripts(&scripts);
        ResetGameCenterForTesting();
        ClearGameCenterCallbackQueue();
        host::Device::current().setSystemVersion("9.0");
    }
    void TearDown() override {
        GameCenterService::install(nullptr);
        Pump();
        ClearGameCenterCallbackQueue();
        ResetGameCenterForTesting();
        SetGameCenterScripts(previous);
        host::SetHostLogSink(nullptr);
    }
    // A service with three friends whose photos load in a chosen order.
    GameCenterService& Install(GcDelivery delivery = GcDelivery::WorkerThread) {
        auto service = std::make_unique<GameCenterService>();
        service->delivery = delivery;
        service->localPlayer = {"Me", "G:0", false, std::string()};
        for (int i = 1; i <= 3; ++i) {
            const std::string id = "G:" + std::to_string(i);
            service->players[id] = {"Friend" + std::to_string(i), id, true, std::string()};
            service->friendIDs.push_back(id);
        }
        GameCenterService* raw = service.get();
        GameCenterService::install(std::move(service));
        return *raw;
    }
    // Runs the service's workers and the main queue until both are idle.
    void Pump() {
        for (int round = 0; round < 50; ++round) {
            if (GameCenterService* s = GameCenterService::shared()) s->waitForWorkers();
            if (host::RunLoop::main().pendingTaskCount() == 0) {
                if (!GameCenterService::shared()) return;
                GameCenterService::shared()->waitForWorkers();
                if (host::RunLoop::main().pendingTaskCount() == 0) return;
            }
            host::RunLoop::main().runTurn();
        }
    }
    void Authenticate() {
        GameCenterAuthenticate();
        Pump();
        ClearGameCenterCallbackQueue();
        scripts.calls.clear();
    }
    static std::vector<std::pair<std::string, int>> Queue() { return PeekGameCenterCallbackQueue(); }

    RecordingScripts scripts;
    IGameCenterScripts* previous = nullptr;
};

TEST_F(GameCenterTest, WithoutGameCenterEverythingAnswersAsNotAvailable) {
    GameCenterAuthenticate();
    ASSERT_EQ(scripts.calls, std::vector<std::string>{"AuthenticateCallbackWrapper(0)"}) << "before returning";
    EXPECT_FALSE(GameCenterIsAuthenticated());
    EXPECT_EQ(GameCenterUserName(), "");
    EXPECT_EQ(GameCenterUserID(), "");
    EXPECT_FALSE(GameCenterIsUnderage());
    GameCenterLoadFriends();
    EXPECT_EQ(scripts.calls.back(), "FriendsCallbackWrapper(0)");
    const GcImage first = GameCenterGetUserImage();
    const GcImage second = GameCenterGetUserImage();
    EXPECT_NE(first, nullptr);
    EXPECT_NE(first, second) << "a fresh placeholder each time";
    EXPECT_TRUE(Queue().empty());
}

TEST_F(GameCenterTest, AuthenticationFetchesThePhotoThenQueuesTheResult) {
    GameCenterService& service = Install();
    GameCenterAuthenticate();
    EXPECT_TRUE(scripts.calls.empty()) << "nothing at once while the service works";
    Pump();
    ASSERT_EQ(Queue().size(), 1u);
    EXPECT_EQ(Queue()[0], std::make_pair(std::string("AuthenticateCallbackWrapper"), 1));
    EXPECT_EQ(service.requestCount("loadPhoto"), 1);
    EXPECT_TRUE(GameCenterIsAuthenticated());
    EXPECT_EQ(GameCenterUserName(), "Me");
    EXPECT_EQ(GameCenterGetUserImage(), GameCenterGetUserImage()) << "the stored photo (a placeholder here)";
    // Signed in already: the answer comes at once.
    GameCenterAuthenticate();
    EXPECT_EQ(scripts.calls.back(), "AuthenticateCallbackWrapper(1)");

    // A failed sign-in queues 0.
    GameCenterService& failing = Install();
    failing.failing.insert("authenticate");
    ClearGameCenterCallbackQueue();
    GameCenterAuthenticate();
    Pump();
    EXPECT_EQ(Queue(), (std::vector<std::pair<std::string, int>>{{"AuthenticateCallbackWrapper", 0}}));
}

TEST_F(GameCenterTest, ASignInScreenIsPresentedAndClosingItSignsIn) {
    GameCenterService& service = Install(GcDelivery::MainQueue);
    service.needsSignInScreen = true;
    GameCenterAuthenticate();
    Pump();
    ASSERT_EQ(service.openScreens().size(), 1u);
    EXPECT_EQ(service.openScreens()[0].kind, "signIn");
    EXPECT_TRUE(Queue().empty()) << "nothing is queued while the screen is up";
    EXPECT_TRUE(service.closeScreen("signIn"));
    Pump();
    EXPECT_EQ(Queue(), (std::vector<std::pair<std::string, int>>{{"AuthenticateCallbackWrapper", 1}}));
}

TEST_F(GameCenterTest, FriendsArriveInOrderOnTheMainThread) {
    for (GcDelivery delivery : {GcDelivery::WorkerThread, GcDelivery::MainQueue, GcDelivery::Inline}) {
        Install(delivery);
        Authenticate();
        GameCenterLoadFriends();
        Pump();
        ASSERT_EQ(scripts.calls.size(), 7u) << int(delivery);
        EXPECT_EQ(scripts.calls[0], "ClearFriends(3)");
        EXPECT_EQ(scripts.calls[1], "SetFriends(Friend1,0)");
        EXPECT_EQ(scripts.calls[3], "SetFriends(Friend3,2)");
        for (size_t i = 4; i < 7; ++i) EXPECT_EQ(scripts.calls[i].rfind("SetFriendImage(image,", 0), 0u);
        EXPECT_EQ(Queue(), (std::vector<std::pair<std::string, int>>{{"TriggerFriendsCallbackWrapper", 1}}));
        EXPECT_FALSE(scripts.offMainThread);
        ClearGameCenterCallbackQueue();
    }
}

TEST_F(GameCenterTest, ProfileRequestsCountTheirOwnPhotos) {
    // Friends and users loading at the same time each end with their own
    // trigger, after their own photos.
    Install();
    Authenticate();
    GameCenterLoadFriends();
    GameCenterLoadUsers({"G:1", "G:2"});
    Pump();
    int friendImages = 0, userImages = 0;
    for (const std::string& call : scripts.calls) {
        friendImages += call.rfind("SetFriendImage", 0) == 0;
        userImages += call.rfind("SetUserImage", 0) == 0;
    }
    EXPECT_EQ(friendImages, 3);
    EXPECT_EQ(userImages, 2);
    std::vector<std::pair<std::string, int>> queue = Queue();
    std::sort(queue.begin(), queue.end());
    EXPECT_EQ(queue, (std::vector<std::pair<std::string, int>>{{"TriggerFriendsCallbackWrapper", 1},
                                                               {"TriggerUsersCallbackWrapper", kGameCenterNoArgument}}));
}

TEST_F(GameCenterTest, ProfileListsThatCannotLoadEndWithTheTriggerAlone) {
    struct Case {
        const char* failing;
        bool friends;
        std::vector<std::string> ids;
        std::pair<std::string, int> trigger;
    } cases[] = {
        {"loadFriends", true, {}, {"TriggerFriendsCallbackWrapper", 1}},
        {"loadPlayers", true, {}, {"TriggerFriendsCallbackWrapper", 1}},
        {"", false, {}, {"TriggerUsersCallbackWrapper", kGameCenterNoArgument}},
        {"loadPlayers", false, {"G:1"}, {"TriggerUsersCallbackWrapper", kGameCenterNoArgument}},
    };
    for (const Case& c : cases) {
        GameCenterService& service = Install();
        Authenticate();
        if (*c.failing) service.failing.insert(c.failing);
        if (c.friends)
            GameCenterLoadFriends();
        else
            GameCenterLoadUsers(c.ids);
        Pump();
        EXPECT_TRUE(scripts.calls.empty()) << c.failing;
        EXPECT_EQ(Queue(), (std::vector<std::pair<std::string, int>>{c.trigger})) << c.failing;
        ClearGameCenterCallbackQueue();
    }
}

TEST_F(GameCenterTest, ProgressReportsUseTheCache) {
    GameCenterService& service = Install();
    service.achievements.push_back({"done", 100, true, false, 0});
    Authenticate();
    EXPECT_FALSE(GameCenterHasAchievementCacheForTesting());
    GameCenterReportProgress("run", 50);
    Pump();
    EXPECT_TRUE(GameCenterHasAchievementCacheForTesting());
    ASSERT_EQ(service.reportedAchievements().size(), 1u);
    EXPECT_EQ(service.reportedAchievements()[0].percentComplete, 50);
    const int loads = service.requestCount("loadAchievements");
    struct Case {
        const char* id;
        double percent;
        int reports;  // reports the service has seen afterwards
        int result;
    } cases[] = {{"run", 40, 1, 0}, {"run", 50, 1, 0}, {"done", 100, 1, 0}, {"run", 75, 2, 1}, {"new", 10, 3, 1}};
    for (const Case& c : cases) {
        ClearGameCenterCallbackQueue();
        GameCenterReportProgress(c.id, c.percent);
        Pump();
        EXPECT_EQ(int(service.reportedAchievements().size()), c.reports) << c.id << " " << c.percent;
        EXPECT_EQ(Queue(), (std::vector<std::pair<std::string, int>>{{"ProgressCallbackWrapper", c.result}}))
            << c.id << " " << c.percent;
    }
    EXPECT_EQ(service.requestCount("loadAchievements"), loads) << "a cached report asks nothing";
    // The banner flag goes with achievements made afterwards.
    GameCenterSetShowDefaultAchievementBanner(true);
    GameCenterReportProgress("another", 5);
    Pump();
    EXPECT_TRUE(service.lastBannerFlag());
}

TEST_F(GameCenterTest, ScoresTravelAsTheirTwoWords) {
    GameCenterService& service = Install();
    const int64_t values[] = {3000000000LL, (int64_t(5) << 32) + 7, -2, 42};
    service.leaderboards["high"].title = "High";
    for (int64_t v : values) service.leaderboards["high"].scores.push_back({"high", v, 1.5e9, "v", "G:1", 1});
    Authenticate();
    GameCenterReportScore(values[1], "weekly");  // a board of its own: "high" travels back as it was set
    Pump();
    ASSERT_EQ(service.reportedScores().size(), 1u);
    EXPECT_EQ(service.reportedScores()[0].value, values[1]);
    EXPECT_EQ(Queue(), (std::vector<std::pair<std::string, int>>{{"ScoreCallbackWrapper", 1}}));

    void* query = GameCenterCreateLeaderboardQuery(&service, "high", 1, 10, 0, 2, nullptr);
    EXPECT_TRUE(GameCenterLeaderboardLoading(query));
    Pump();
    EXPECT_FALSE(GameCenterLeaderboardLoading(query));
    ASSERT_EQ(scripts.scores.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const GcScoreRecord& r = scripts.scores[i];
        const int64_t back = int64_t((uint64_t(uint32_t(r.valueHigh)) << 32) | uint32_t(r.valueLow));
        EXPECT_EQ(back, values[i]);
    }
    EXPECT_EQ(scripts.calls, (std::vector<std::string>{"SetScores[4]", "SetMaxRange(4)", "SetTitle(High)"}));
    GameCenterDisposeLeaderboardQuery(query);
}

TEST_F(GameCenterTest, FailedLoadsAnswerEmptyAndLogTheError) {
    // Inline completions keep the answers in request order.
    GameCenterService& service = Install(GcDelivery::Inline);
    for (const char* op : {"loadScores", "loadAchievements", "loadAchievementDescriptions"}) service.failing.insert(op);
    Authenticate();
    std::vector<std::string> log;
    host::SetHostLogSink([&](const std::string& line) { log.push_back(line); });

    GameCenterLoadScores("high");
    void* query = GameCenterCreateLeaderboardQuery(&service, "high", 1, 10, 0, 2, nullptr);
    GameCenterLoadAchievements();
    GameCenterLoadAchievementDescriptions();
    Pump();
    EXPECT_EQ(scripts.calls, (std::vector<std::string>{"ScoreLoaderCallbackWrapper[0]", "AchievementCallbackWrapper[0]"}));
    EXPECT_EQ(Queue(), (std::vector<std::pair<std::string, int>>{{"LeaderboardCallbackWrapper", 0},
                                                                 {"ClearAchievementDescriptions", 0},
                                                                 {"TriggerAchievementDescriptionCallback", -1000}}));
    const char* prefixes[] = {"Failed to load scores ", "Failed to load scores ", "Failed to load achievements ",
                              "Failed to load achievement descriptions "};
    ASSERT_EQ(log.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(log[i].rfind(prefixes[i], 0), 0u) << log[i];
    GameCenterDisposeLeaderboardQuery(query);
}

TEST_F(GameCenterTest, DescriptionImagesFollowAndTheTriggerWaitsForTheLast) {
    GameCenterService& service = Install();
    std::filesystem::path png = std::filesystem::temp_directory_path() / "gc-description.png";
    const uint8_t pixels[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(host::WritePNG(png.string(), 2, 2, pixels, host::PngWriteOptions{}));
    service.descriptions = {{"a", "A", "got", "not yet", false, 10, png.string()},
                            {"b", "B", "got", "not yet", true, 20, std::string()}};
    Authenticate();
    GameCenterLoadAchievementDescriptions();
    Pump();
    EXPECT_EQ(scripts.calls, (std::vector<std::string>{"ClearAchievementDescriptions(2)", "SetAchievementDescription(a,0)",
                                                      "SetAchievementDescription(b,1)",
                                                      "SetAchievementDescriptionImage(image,0)"}));
    EXPECT_EQ(Queue(), (std::vector<std::pair<std::string, int>>{{"TriggerAchievementDescriptionCallback", -1000}}));
    std::filesystem::remove(png);
}

TEST_F(GameCenterTest, ThePlayerLoopDeliversOneQueuedResultPerFrame) {
    QueueRecorder recorder;
    IScriptingServices* saved = SetScriptingServices(&recorder);
    static const char* const kNames[] = {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"};
    for (int i = 0; i < 10; ++i) QueueGameCenterCallback(kNames[i], i == 9 ? kGameCenterNoArgument : i);
    for (int frame = 0; frame < 10; ++frame) {
        DeliverQueuedGameCenterCallback();
        ASSERT_EQ(recorder.delivered.size(), size_t(frame + 1));
    }
    EXPECT_EQ(recorder.delivered.front(), "A0(0)");
    EXPECT_EQ(recorder.delivered[4], "A4(4)");
    EXPECT_EQ(recorder.delivered.back(), "A9") << "-1000 calls without an argument";
    DeliverQueuedGameCenterCallback();
    EXPECT_EQ(recorder.delivered.size(), 10u);
    SetScriptingServices(saved);
}

TEST_F(GameCenterTest, ScreensAreRecordedAndClosedByTheTest) {
    GameCenterService& service = Install();
    GameCenterShowAchievementsUI();
    const std::string board = "high";
    GameCenterShowLeaderboardUI(&board, 1);
    GameCenterShowLeaderboardUI(nullptr, 0);
    ASSERT_EQ(service.openScreens().size(), 3u);
    EXPECT_EQ(service.openScreens()[1].category, "high");
    EXPECT_EQ(service.openScreens()[1].timeScope, 1);
    EXPECT_EQ(service.openScreens()[2].timeScope, 2) << "no leaderboard: all time";
    EXPECT_TRUE(service.closeScreen("achievements"));
    EXPECT_FALSE(service.closeScreen("achievements"));
    EXPECT_TRUE(scripts.calls.empty()) << "closing a screen tells the scripts nothing";
}

// With a `store` line the service keeps each player's best as Game Center
// keeps it for the account: a later service read from the same file (the
// next launch) has it on its board, ranked; a lower report changes nothing
// kept; a store line it cannot read refuses the file with its line.
TEST(GameCenterScoreStore, TheBestReportedLastsIntoTheNextServiceReadFromTheFile) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvan-gamekit-store";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "gamekit.txt").string();
    std::ofstream(file) << "player Ada G:1\nfriend Bo G:2\nleaderboard MainScore Main score\n"
                           "score MainScore 500 1 G:2\nstore kept.txt\ndelivery inline\n";
    const auto own = [](const GameCenterService& service) {
        std::vector<std::string> ranks;
        for (const services::GcScore& score : service.leaderboards.at("MainScore").scores)
            ranks.push_back(std::to_string(score.rank) + " " + score.playerID + " " + std::to_string(score.value));
        return ranks;
    };
    std::string error;
    {
        auto first = GameCenterService::fromFile(file, &error);
        ASSERT_NE(first, nullptr) << error;
        EXPECT_EQ(own(*first), (std::vector<std::string>{"1 G:2 500"}));
        for (int64_t value : {700, 300}) first->reportScore({"MainScore", value, 0, "", "", 0}, [](const std::string&) {});
        EXPECT_EQ(own(*first), (std::vector<std::string>{"1 G:1 700", "2 G:2 500"}));
    }
    std::ifstream kept(folder / "kept.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "best MainScore G:1 700\n");
    auto next = GameCenterService::fromFile(file, &error);
    ASSERT_NE(next, nullptr) << error;
    EXPECT_EQ(own(*next), (std::vector<std::string>{"1 G:1 700", "2 G:2 500"}));
    EXPECT_TRUE(next->reportedScores().empty());
    std::ofstream(folder / "kept.txt") << "best MainScore G:1 seven\n";
    EXPECT_EQ(GameCenterService::fromFile(file, &error), nullptr);
    EXPECT_EQ(error, (folder / "kept.txt").string() + ":1: bad score \"seven\"");
    std::filesystem::remove_all(folder);
}

TEST(GameCenterBindings, EveryCallOfThePlatformAndItsQueriesIsRegistered) {
    RegisterGameCenterInternalCalls();
    EXPECT_EQ(OrvanEngine::GameCenterInternalCallNames().size(), 22u);
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(OrvanEngine::GameCenterInternalCallNames()),
              std::vector<std::string>{});
}

}  // namespace
