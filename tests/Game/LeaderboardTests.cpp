// The leaderboards: each run's final score reported to its board and
// remembered for the session, a loaded page lifted to it, and the pages of
// the loader: their rows (one more for the local player), the page kept per
// key, offline pages, and the best score reported again without asking for
// pages without end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Online/Social/LeaderboardLoader.h"
#include "Game/Online/Social/LeaderboardScores.h"
#include "Game/Online/Social/SocialNames.h"
#include "Game/Online/Social/SocialServices.h"
#include "Platform/ScriptRuntime/Box.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/SocialTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

using Game::LeaderboardEntry;
using Game::LeaderboardId;
using Game::LeaderboardScores;

class PageEvents : public System::Object {
    SR_CLASS(PageEvents, System::Object);

public:
    std::vector<std::string> heard;
    sr::Ref<Game::LeaderboardEntryArray> readyRows;

private:
    SR_METHOD(OnLeaderboardLoaded);
    SR_METHOD(OnLeaderboardEntriesReady);
    void OnLeaderboardLoaded(sr::Ref<System::String> key, bool hasScores) {
        heard.push_back("loaded " + key->ToUtf8() + (hasScores ? " scores" : " none"));
    }
    void OnLeaderboardEntriesReady(sr::Ref<System::String> key, sr::Ref<Game::LeaderboardEntryArray> rows) {
        heard.push_back("ready " + key->ToUtf8());
        readyRows = rows;
    }
};

// The loader over the fake alone: its local user is the game's, signed into
// Game Center as "Ada" (G:1).
class LeaderboardTest : TestClassesOf<PageEvents>, public SocialTest {
protected:
    LeaderboardTest() : SocialTest(false) {}
    void SetUp() override {
        SocialTest::SetUp();
        platform.reachability.reachable = true;
        user->SetGameCenterUser(sr::Str("G:1"), sr::Str("Ada"));
        user->SetUserID(sr::Str("G:1"));
        user->SetUserName(sr::Str("Ada"));
        user->SetGameCenterAuthenticated(true);
        events = sr::New<PageEvents>();
        for (std::string_view name : {Game::EventName(Game::Events::LeaderboardLoaded), Game::EventName(Game::Events::LeaderboardEntriesReady)})
            Game::EventBus::AddListener(name, events);
        loader = sr::New<Game::LeaderboardLoader>();
    }
    void Request(int32_t count, int32_t scope = 0) {
        auto request = sr::New<Game::LeaderboardRequest>();
        request->key = sr::Str("MainScore");
        request->count = count;
        request->scope = scope;
        Game::EventBus::Send<Game::Events::LeaderboardRequested>(request);
    }
    void KnowPlayers(std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            auto profile = sr::New<social::UserProfile>();
            profile->SetUserID(sr::Str(id));
            profile->SetUserName(sr::Str(std::string("name ") + id));
            fake->users.push_back(profile);
        }
    }
    sr::Ref<Game::LeaderboardEntryArray> Rows() const { return (*loader->pages)[0]->entries; }
    static std::string Describe(const sr::Ref<LeaderboardEntry>& row) {
        if (row.get() == nullptr) return "-";
        return std::to_string(row->rank) + ":" + std::to_string(row->score) + ":" + row->userName->ToUtf8() +
               (row->isFilled ? "" : ":empty") + (row->isLocalPlayer ? ":own" : "");
    }

    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
    sr::Ref<PageEvents> events;
    sr::Ref<Game::LeaderboardLoader> loader;
};

TEST_F(LeaderboardTest, TheLoadersHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(Game::LeaderboardLoader::StaticClass(),
                                 {BusHandler("LeaderboardRequested"), BusHandler("LeaderboardEntriesRequested"),
                                  BusHandler("FriendListRefreshRequested"), BusHandler("FriendRankingUpdated")}));
    EXPECT_TRUE(MethodsFoundByName(LeaderboardScores::StaticClass(),
                                 {BusHandler("LeaderboardEvent"), BusHandler("RunScoreFinal")}));
}

TEST_F(LeaderboardTest, TwelveScoresForThirtyRowsMakeThirteenRowsTheLastOneForTheLocalPlayerWhenNotAmongThem) {
    Request(30, 1);
    EXPECT_EQ(fake->TakeCalls(), (std::vector<std::string>{"LoadScores MainScore scope 1 count 30"}));
    std::vector<std::pair<int64_t, std::string>> scores;
    for (int i = 0; i < 12; ++i) scores.push_back({int64_t(1200 - 10 * i), i == 4 ? "G:1" : "P" + std::to_string(i)});
    KnowPlayers({"P0", "P1", "P2", "P3", "G:1", "P5", "P6", "P7", "P8", "P9", "P10", "P11"});
    fake->AnswerScores(scores, 5, 1160);
    sr::Ref<Game::LeaderboardEntryArray> rows = Rows();
    ASSERT_EQ(rows->Length(), 13);
    EXPECT_EQ(Describe((*rows)[0]), "1:1200:name P0");
    EXPECT_EQ(Describe((*rows)[4]), "5:1160:name G:1:own");
    EXPECT_EQ(Describe((*rows)[12]), "0:0::empty");
    EXPECT_EQ(events->heard, (std::vector<std::string>{"loaded MainScore scores"}));

    // Not among them, 57th on the board: the last row is his.
    scores[4].second = "P4";
    KnowPlayers({"P4"});
    Request(30, 1);
    fake->AnswerScores(scores, 57, 40);
    rows = Rows();
    EXPECT_EQ(Describe((*rows)[4]), "5:1160:name P4");
    EXPECT_EQ(Describe((*rows)[12]), "57:40:Ada:own");
}

TEST_F(LeaderboardTest, ZeroScoresClearTheirRowsAndEachRowTakesTheProfileOfItsOwnPlayer) {
    Request(5);
    KnowPlayers({"B"});  // the platform knows only the second player
    fake->AnswerScores({{700, "A"}, {0, "B"}, {300, "B"}});
    const sr::Ref<Game::LeaderboardEntryArray> rows = Rows();
    ASSERT_EQ(rows->Length(), 4);
    EXPECT_EQ(Describe((*rows)[0]), "1:700::empty");  // no profile: no name
    EXPECT_EQ(Describe((*rows)[1]), "0:0:name B:empty");
    EXPECT_EQ(Describe((*rows)[2]), "3:300:name B");
    EXPECT_EQ(Describe((*rows)[3]), "-1:0:Ada:empty") << "the player has no score on the board";
}

TEST_F(LeaderboardTest, OneKeyKeepsOnePageAndOfflineItsRowsComeFromWhatItHadWithoutAskingThePlatform) {
    Request(10);
    fake->AnswerScores({{500, "A"}});
    const sr::Ref<Game::LeaderboardPage> page = (*loader->pages)[0];
    const sr::Ref<social::Leaderboard> board = page->leaderboard;
    Request(10);
    ASSERT_EQ(loader->pages->get_Count(), 1);
    EXPECT_EQ(fake->TakeCalls().size(), 3u) << "asked again for the page";
    EXPECT_FALSE(page->loaded);
    fake->AnswerScores({{600, "A"}, {550, "B"}});
    EXPECT_EQ((*loader->pages)[0].get(), page.get());
    EXPECT_EQ(page->leaderboard.get(), board.get());

    fake->TakeCalls();
    platform.reachability.reachable = false;
    events->heard.clear();
    Request(10);
    EXPECT_TRUE(fake->TakeCalls().empty());
    EXPECT_EQ(events->heard, (std::vector<std::string>{"loaded MainScore scores"}));
    EXPECT_EQ(Rows()->Length(), 3);
    EXPECT_EQ(Describe((*Rows())[1]), "2:550::empty");

    // An offline first page: its rows are the request's, all empty.
    loader->Reset();
    Request(4);
    EXPECT_EQ(Rows()->Length(), 5);
    EXPECT_EQ(Describe((*Rows())[0]), "0:0::empty");
}

TEST_F(LeaderboardTest, RowsAreHandedOutOnlyForALoadedPageLiftedToTheSessionsNewerScore) {
    Game::EventBus::Send<Game::Events::LeaderboardEntriesRequested>(sr::Str("MainScore"));
    Request(10);
    Game::EventBus::Send<Game::Events::LeaderboardEntriesRequested>(sr::Str("MainScore"));
    EXPECT_TRUE(events->heard.empty()) << "the page is not loaded yet";

    const auto scores = sr::New<LeaderboardScores>();
    LeaderboardScores::ReportScore(LeaderboardId::MainScore, 1500);
    KnowPlayers({"A"});
    auto own = sr::New<social::UserProfile>();
    own->SetUserID(sr::Str("G:1"));
    own->SetUserName(sr::Str("Ada"));
    fake->users.push_back(own);
    fake->AnswerScores({{2000, "A"}, {1200, "G:1"}});
    events->heard.clear();
    Game::EventBus::Send<Game::Events::LeaderboardEntriesRequested>(sr::Str("MainScore"));
    ASSERT_EQ(events->heard, (std::vector<std::string>{"ready MainScore"}));
    EXPECT_EQ(Describe((*events->readyRows)[1]), "2:1500:Ada:own");
    EXPECT_EQ(Game::LeaderboardPanel::currentEntries.get(), events->readyRows.get());
}

// The platform still holds 900 of a best of 1200: each page built reports
// 1200 again, but only the first report asks for the page once more.
TEST_F(LeaderboardTest, TheBestScoreIsReportedAgainOncePerPageAndThePageAskedForOnlyOnce) {
    (*Game::PlayerStats::get_Data().longs)[5] = 1200;
    Add<Game::GameFlowManager>(Make("Flow"));
    KnowPlayers({"G:1"});
    Request(10);
    fake->AnswerScores({{900, "G:1"}});
    ASSERT_EQ(fake->TakeCalls(), (std::vector<std::string>{"LoadScores MainScore scope 0 count 10", "LoadUsers 1",
                                                           "ReportScore MainScore 1200"}));
    FakePlatform::Take(fake->scoreCallback)->Invoke(true);
    ASSERT_EQ(fake->TakeCalls(), (std::vector<std::string>{"LoadScores MainScore scope 0 count 30"}));
    fake->AnswerScores({{900, "G:1"}});
    EXPECT_EQ(fake->TakeCalls(), (std::vector<std::string>{"LoadUsers 1", "ReportScore MainScore 1200"}));
    FakePlatform::Take(fake->scoreCallback)->Invoke(true);
    EXPECT_TRUE(fake->TakeCalls().empty());

    // A higher best asks once more.
    (*Game::PlayerStats::get_Data().longs)[5] = 1300;
    Request(10);
    fake->AnswerScores({{900, "G:1"}});
    fake->TakeCalls();
    FakePlatform::Take(fake->scoreCallback)->Invoke(true);
    EXPECT_EQ(fake->TakeCalls(), (std::vector<std::string>{"LoadScores MainScore scope 0 count 30"}));
}

// The menus' leaderboard button (SendLeaderboardEvent) opens the platform's
// own leaderboard screen, once per press.
TEST_F(LeaderboardTest, TheMenusLeaderboardEventOpensThePlatformsLeaderboardScreen) {
    const auto scores = sr::New<LeaderboardScores>();
    fake->TakeCalls();
    Game::EventBus::Send<Game::Events::LeaderboardEvent>();
    EXPECT_EQ(fake->TakeCalls(), std::vector<std::string>{"ShowLeaderboardUI"});
    Game::EventBus::Send<Game::Events::LeaderboardEvent>();
    EXPECT_EQ(fake->TakeCalls(), std::vector<std::string>{"ShowLeaderboardUI"});
}

TEST_F(LeaderboardTest, TheRunsLastScoreIsTheBoardsRecordAndNothingIsReportedWhileSignedOut) {
    const auto scores = sr::New<LeaderboardScores>();
    const auto post = [](int64_t score) {
        auto args = sr::Array<sr::Ref<System::Object>>::New(2);
        (*args)[0] = sr::Box(0);
        (*args)[1] = sr::Box(score);
        Game::EventBus::SendWithArgs(sr::Str(Game::EventName(Game::Events::RunScoreFinal)), args);
    };
    post(2000);
    post(1500);
    EXPECT_EQ(fake->TakeCalls(), (std::vector<std::string>{"ReportScore MainScore 2000", "ReportScore MainScore 1500"}));
    Game::ScoreRecord record = LeaderboardScores::GetRecord(LeaderboardId::MainScore);
    EXPECT_TRUE(record.hasScore);
    EXPECT_EQ(record.score, 1500);
    EXPECT_EQ(record.userName->ToUtf8(), "Ada");

    user->SetGameCenterAuthenticated(false);
    post(9000);
    EXPECT_TRUE(fake->TakeCalls().empty());
    EXPECT_EQ(LeaderboardScores::GetRecord(LeaderboardId::MainScore).score, 1500);
}

TEST_F(LeaderboardTest, TheSessionsScoreLiftsOnlyTheLocalPlayersLowerRowOfHisName) {
    LeaderboardScores::ReportScore(LeaderboardId::MainScore, 1500);
    const auto row = [](int32_t rank, int64_t score, const char* name, bool own) {
        auto entry = sr::New<LeaderboardEntry>();
        entry->rank = rank;
        entry->score = score;
        entry->userName = sr::Str(name);
        entry->isLocalPlayer = own;
        return entry;
    };
    struct Case {
        const char* name;
        const char* ownName;
        int64_t ownScore;
        bool own;
        std::string after;
    } cases[] = {
        {"lifted and ranked again", "Ada", 1200, true, "1:2000:Ada 2:1500:Ada:own 3:1400:Bo -"},
        {"another name", "Eve", 1200, true, "1:2000:Ada 2:1400:Bo 3:1200:Eve:own -"},
        {"already higher", "Ada", 1600, true, "1:2000:Ada 2:1400:Bo 3:1600:Ada:own -"},
        {"no local row", "Ada", 1200, false, "1:2000:Ada 2:1400:Bo 3:1200:Ada -"},
    };
    for (const Case& c : cases) {
        auto rows = Game::LeaderboardEntryArray::New(4);
        (*rows)[0] = row(1, 2000, "Ada", false);
        (*rows)[1] = row(2, 1400, "Bo", false);
        (*rows)[2] = row(3, c.ownScore, c.ownName, c.own);
        (*rows)[0]->isFilled = (*rows)[1]->isFilled = (*rows)[2]->isFilled = true;
        Game::LeaderboardRanking::ApplyLocalBest(LeaderboardId::MainScore, rows);
        std::string after;
        for (const auto& entry : *rows) after += (after.empty() ? "" : " ") + Describe(entry);
        EXPECT_EQ(after, c.after) << c.name;
    }
}

}  // namespace
}  // namespace gametest
