#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/Device.h"
#include "Platform/Services/GameCenterService.h"
#include "Plugins/Social/GameCenterPlugin.h"
#include "tests/Plugins/PluginTestSupport.h"
#include "tests/Plugins/Social/GameCenterTestSupport.h"
#include "tests/Plugins/Social/RecordingSource.h"

namespace {

using plugintest::TakeMessages;
using services::GameCenterService;
using gctest::Score;
using services::GcScore;

using sourcetest::RecordingSource;

class GameCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto service = std::make_unique<GameCenterService>();
        service->delivery = services::GcDelivery::Inline;
        service->localPlayer = {"Ann;\nB", "G:1", false, ""};
        service->players["G:1"] = service->localPlayer;
        service->players["G:2"] = {"Bo", "G:2", true, ""};
        service->players["G:3"] = {"Cy", "G:3", true, ""};
        service->friendIDs = {"G:2", "G:3"};
        service->leaderboards["best"] = {"best", "Best", {Score("G:2", 700), Score("G:1", 250), Score("G:3", 0)},
                                         Score("G:1", 250)};
        gc = service.get();
        GameCenterService::install(std::move(service));
        ResetGameCenterPluginForTesting();
        TakeMessages();
    }
    void TearDown() override {
        GameCenterService::install(nullptr);
        ResetGameCenterPluginForTesting();
        TakeMessages();
    }
    GameCenterService* gc = nullptr;
};

TEST_F(GameCenterTest, AuthenticationRepliesWithTheCleanedAliasAndKeepsItAfterAFailure) {
    gameCenterAuthenticate(&GameCenterAuthenticationListener());
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Community.OnGameCenterAuthenticateComplete(true\nG:1\nAnn  B)"}));
    gc->failing.insert("authenticate");
    gameCenterAuthenticate(&GameCenterAuthenticationListener());
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Community.OnGameCenterAuthenticateComplete(false)"}));
    EXPECT_EQ(gameCenterGetPlayerId(), "G:1");
    EXPECT_EQ(gameCenterGetAlias(), "Ann;\nB");
    GameCenterService::install(nullptr);  // no Game Center on the device
    gameCenterAuthenticate(&GameCenterAuthenticationListener());
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Community.OnGameCenterAuthenticateComplete(false)"}));
}

TEST_F(GameCenterTest, OnlyAScoreAboveTheBestKnownIsReported) {
    gameCenterAuthenticate(nullptr);
    GameCenterCheck& check = gameCenterScoreCheck();
    check.from = 400;
    check.to = 500;
    for (int64_t score : {500, 300}) gameCenterReportScore("best", score, &GameCenterScoreListener());
    EXPECT_TRUE(gc->reportedScores().empty());
    EXPECT_TRUE(TakeMessages().empty());
    gameCenterReportScore("best", 501, &GameCenterScoreListener());
    ASSERT_EQ(gc->reportedScores().size(), 1u);
    EXPECT_EQ(gc->reportedScores()[0].value, 501);
    EXPECT_EQ(check.from, 500);
    EXPECT_EQ(check.to, 501);
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Community.OnGameCenterSendScoreComplete(true)"}));
    gc->failing.insert("reportScore");
    gameCenterReportScore("best", 900, &GameCenterScoreListener());
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Community.OnGameCenterSendScoreComplete(false)"}));
    EXPECT_EQ(check.to, 501);
}

// The service keeps the player's best on the board: a reported score that
// beats it moves him up on the next load; a lower one leaves the board.
TEST_F(GameCenterTest, AReportedBestIsOnTheBoardTheNextLoadAnswers) {
    gameCenterAuthenticate(nullptr);
    const auto board = [&] {
        std::vector<std::string> rows;
        services::GcLeaderboardQuery query;
        query.category = "best";
        query.playerScope = 1;
        gc->loadScores(query, [&](services::GcLeaderboardResult result, const std::string&) {
            for (const GcScore& score : result.scores)
                rows.push_back(std::to_string(score.rank) + " " + score.playerID + " " + std::to_string(score.value));
            if (result.localPlayerScore) rows.push_back("own " + std::to_string(result.localPlayerScore->value));
        });
        return rows;
    };
    const auto report = [&](int64_t value) {
        GcScore score;
        score.category = "best";
        score.value = value;
        gc->reportScore(score, [](const std::string&) {});
    };
    gameCenterReportScore("best", 900, nullptr);
    EXPECT_EQ(board(), (std::vector<std::string>{"1 G:1 900", "2 G:2 700", "3 G:3 0", "own 900"}));
    report(400);  // below his best: kept
    EXPECT_EQ(board(), (std::vector<std::string>{"1 G:1 900", "2 G:2 700", "3 G:3 0", "own 900"}));
    gc->leaderboards["best"].scores.erase(gc->leaderboards["best"].scores.begin());  // not on the board yet
    report(650);
    EXPECT_EQ(board(), (std::vector<std::string>{"1 G:2 700", "2 G:1 650", "3 G:3 0", "own 650"}));
}

TEST_F(GameCenterTest, TheCheckNamesTheFriendsStrictlyBetweenFromAndTo) {
    gameCenterAuthenticate(nullptr);
    GameCenterCheck& check = gameCenterScoreCheck();
    const std::vector<GcScore> scores = {Score("G:2", 500), Score("G:3", 501), Score("G:4", 450), Score("G:1", 480)};
    struct Case {
        int64_t from, to;
        std::vector<std::string> messages;
    } cases[] = {
        {500, 501, {}},
        {400, 600, {"Community.GotScoreBeatenMessage(gc-G:2,gc-G:3,gc-G:4;500,501,450;Ann  B;600)"}},
        {449, 501, {"Community.GotScoreBeatenMessage(gc-G:2,gc-G:4;500,450;Ann  B;501)"}},
    };
    for (const Case& c : cases) {
        check.from = c.from;
        check.to = c.to;
        check.Check(scores);
        EXPECT_EQ(TakeMessages(), c.messages) << c.from << ".." << c.to;
        EXPECT_EQ(check.from, c.to);
    }
}

TEST_F(GameCenterTest, FriendScoresGiveEntriesButNotForZeroScores) {
    RecordingSource source;
    gameCenterLoadFriendScores("best", &source, nullptr, 10);  // not authenticated yet
    EXPECT_EQ(source.heard, (std::vector<std::string>{"finished 1"}));
    gameCenterAuthenticate(nullptr);
    source.heard.clear();
    gc->friendIDs.push_back("G:9");  // a score whose player the service cannot give
    gc->leaderboards["best"].scores.insert(gc->leaderboards["best"].scores.begin(), Score("G:9", 900));
    gameCenterLoadFriendScores("best", &source, nullptr, 10);
    // The player's own entry (its photo has none to load), then Bo's with a
    // photo that fails; Cy's 0 and the unmatched 900 are left out; the
    // player's score sets the check.
    EXPECT_EQ(source.heard, (std::vector<std::string>{"entry G:1 Ann;\nB 250", "picture G:2 1",
                                                      "entry G:2 Bo 700 picture", "finished 0"}));
    EXPECT_EQ(gameCenterScoreCheck().from, 250);
    EXPECT_EQ(gameCenterScoreCheck().to, 250);
    gc->failing.insert("loadPlayers");
    source.heard.clear();
    gameCenterLoadFriendScores("best", &source, nullptr, 10);
    EXPECT_EQ(source.heard.back(), "finished 1");
}

TEST_F(GameCenterTest, TheRangeIsAtMostAHundred) {
    gameCenterAuthenticate(nullptr);
    std::vector<GcScore> many;
    for (int i = 0; i < 150; ++i) {
        const std::string id = "F:" + std::to_string(i);
        gc->friendIDs.push_back(id);
        gc->players[id] = {"f" + std::to_string(i), id, true, ""};
        many.push_back(Score(id, 1000 - i));
    }
    gc->leaderboards["many"] = {"many", "Many", many, std::nullopt};
    for (auto [maxCount, entries] : {std::pair<uint32_t, size_t>{10, 10}, {250, 100}, {UINT32_MAX, 100}}) {
        RecordingSource source;
        gameCenterLoadFriendScores("many", &source, nullptr, maxCount);
        size_t n = 0;
        for (const std::string& line : source.heard) n += line.starts_with("entry");
        EXPECT_EQ(n, entries) << maxCount;
    }
}

// Before 7.0 the query names only its leaderboard: every player's scores in
// the service's default range, not the friends'.
TEST_F(GameCenterTest, BelowSevenTheFriendScoreQueryNamesOnlyItsLeaderboard) {
    host::Device& device = host::Device::current();
    const std::string version = device.systemVersion();
    gameCenterAuthenticate(nullptr);
    gc->players["N:1"] = {"Nu", "N:1", false, ""};
    gc->leaderboards["best"].scores.push_back(Score("N:1", 900));
    for (auto [system, stranger] : {std::pair{"6.1", true}, {"7.0", false}, {"10.2", false}}) {
        device.setSystemVersion(system);
        RecordingSource source;
        gameCenterLoadFriendScores("best", &source, nullptr, 50);
        bool heard = false;
        for (const std::string& line : source.heard) heard = heard || line.find("N:1") != std::string::npos;
        EXPECT_EQ(heard, stranger) << system;
    }
    device.setSystemVersion(version);
}

}  // namespace
