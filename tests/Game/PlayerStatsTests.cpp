// The player's statistics: what reaches the save file and what a load puts
// back, the launch count and the first-launch report, the run's start and
// end, the score milestones, the run days and the event handlers.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/GameSettingsServices.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TournamentTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

using Game::PlayerStats;
using Game::SaveData;

// The relay's events since the last call.
std::vector<std::string> StatsRelayEvents() {
    std::vector<std::string> events;
    if (Game::NativeAnalytics::logged.get() != nullptr)
        for (const sr::Ref<System::String>& text : *Game::NativeAnalytics::logged) events.push_back(text->ToUtf8());
    Game::NativeAnalytics::logged = nullptr;
    return events;
}

std::vector<std::string> Reports() {
    std::vector<std::string> reports;
    if (Game::GameAnalytics::logged.get() != nullptr)
        for (const sr::Ref<System::String>& text : *Game::GameAnalytics::logged) reports.push_back(text->ToUtf8());
    Game::GameAnalytics::logged = nullptr;
    return reports;
}

// The run's ring figures for one test, put back after it.
struct RunFigures {
    RunFigures(int32_t banked, int32_t held, int32_t balance) { Set(banked, held, balance); }
    RunFigures(const RunFigures&) = delete;
    ~RunFigures() { Set(savedBanked, savedHeld, savedBalance); }
    static void Set(int32_t b, int32_t h, int32_t r) {
        Game::RunStats::ringsBanked = b;
        Game::RunStats::ringsHeld = h;
        Game::RunStats::ringBalance = r;
    }
    int32_t savedBanked = Game::RunStats::ringsBanked, savedHeld = Game::RunStats::ringsHeld,
            savedBalance = Game::RunStats::ringBalance;
};

class PlayerStatsTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        platform.documents = folder.path;
        stats = Add<PlayerStats>(Make("GameServices"));
        Frame();  // Start
        SaveData::set_Dispatch(SaveData::RootDispatch::FromCallable(
            [this](sr::Ref<Game::SaveDataSection> root) { stats->OnSaveDataLoaded(root); }));
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    std::string SaveText() {
        std::ifstream in(std::filesystem::path(folder.path) / "save.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Saved(const std::string& key) { return SaveText().find("\n" + key + "\n") != std::string::npos; }

    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
    sr::Ref<PlayerStats> stats;
};

TEST_F(PlayerStatsTest, TheSaveHoldsEveryLastingFigureAndALoadBringsThemBack) {
    MakeTournament(Make("Tournament"), Game::TournamentState::Idle);  // the profile reads its launch count
    SaveData::Reload(false);  // a fresh install
    EXPECT_EQ(Reports(), (std::vector<std::string>{"AttributionFirstLaunch:1"}));
    EXPECT_EQ(StatsRelayEvents(), (std::vector<std::string>{"FirstLaunch", "VersionProfile(version=1.0.0,firstLaunch=True)"}));
    EXPECT_EQ(PlayerStats::GetStat(96), 1);
    EXPECT_TRUE(stats->dirty);
    PlayerStats::SaveIfDirty();
    EXPECT_FALSE(stats->dirty);
    for (const char* key : {"I000", "I096", "I140", "I078_Launch", "L00", "L11", "F00", "F25", "D0", "D1"})
        EXPECT_TRUE(Saved(key)) << key;
    for (const char* key : {"I004_Run", "I018_Run", "F07_Run"}) EXPECT_FALSE(Saved(key)) << key;
    EXPECT_NE(SaveText().find("\nStatsMarker\n2\n"), std::string::npos);

    PlayerStats::SetStat(5, 41);
    PlayerStats::SetStat(18, 7);   // per run: kept in memory across a load
    PlayerStats::SetStat(78, 30);  // per launch: 0 after a load
    PlayerStats::SetStatFloat(6, 2.5f);
    PlayerStats::AddToLong(9, 9000000000LL);
    SaveData::Save(0);
    PlayerStats::SetStat(5, 0);
    SaveData::Reload(false);
    EXPECT_EQ(PlayerStats::GetStat(5), 41);
    EXPECT_EQ(PlayerStats::GetStat(18), 7);
    EXPECT_EQ(PlayerStats::GetStat(78), 0);
    EXPECT_EQ(PlayerStats::GetStatFloat(6), 2.5f);
    EXPECT_EQ(PlayerStats::GetLong(9), 9000000000LL);
    EXPECT_EQ(PlayerStats::GetStat(96), 2);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"AttributionLaunchCount:2"}));
    EXPECT_TRUE(StatsRelayEvents().empty());  // neither a first launch nor a new version
    EXPECT_FALSE(stats->dirty);  // the marker was there
}

TEST_F(PlayerStatsTest, ASaveWithoutTheMarkerReportsTheProfileAndAnUnreadableDateIsYesterday) {
    // A save of an older game: no marker, a date it wrote badly.
    MakeTournament(Make("Tournament"), Game::TournamentState::Idle);  // the profile reads its launch count
    Game::EventBus::Unlisten<Game::Events::SaveRequested>(stats);
    SaveData::SetString(sr::Str("D0"), sr::Str("not a date"));
    SaveData::Save(0);
    SaveData::Reload(false);
    EXPECT_EQ(PlayerStats::GetDate(0), System::DateTime::get_Today().AddDays(-1));
    EXPECT_EQ(PlayerStats::GetDate(1), System::DateTime::get_Today().AddDays(-1));  // missing
    EXPECT_EQ(StatsRelayEvents(), (std::vector<std::string>{"VersionProfile(version=1.0.0,firstLaunch=False)"}));
    EXPECT_TRUE(stats->dirty);
}

TEST_F(PlayerStatsTest, RunStartZeroesTheRunsFiguresAndCountsTheDays) {
    const System::DateTime today = System::DateTime::get_Today();
    const System::DateTime longAgo(2001, 2, 3);
    struct Case {
        const char* what;
        System::DateTime last;     // date 0 before the run
        System::DateTime streak;   // date 1 after it
        float period;              // float 24 after it
    };
    const Case cases[] = {
        {"the day after", today.AddDays(-1), longAgo, 0.f},
        {"a day skipped", today.AddDays(-3), today.AddDays(-1), 0.f},
        {"the same day", today, longAgo, 5.f},
    };
    for (const Case& c : cases) {
        (*PlayerStats::get_Data().dates)[0] = c.last;
        (*PlayerStats::get_Data().dates)[1] = longAgo;
        PlayerStats::SetStatFloat(24, 5.f);
        Game::EventBus::Send<Game::Events::RunReset>();
        EXPECT_EQ(PlayerStats::GetDate(0), today) << c.what;
        EXPECT_EQ(PlayerStats::GetDate(1), c.streak) << c.what;
        EXPECT_EQ(PlayerStats::GetStatFloat(24), c.period) << c.what;
    }
    PlayerStats::SetStat(4, 9);
    PlayerStats::SetStatFloat(7, 3.f);
    PlayerStats::SetStatFloat(0, 120.f);
    PlayerStats::SetRunScore(300);
    Game::EventBus::Send<Game::Events::RunReset>();
    EXPECT_EQ(PlayerStats::GetStat(0), 4);
    EXPECT_EQ(PlayerStats::GetStat(1), 4);
    EXPECT_EQ(PlayerStats::GetStat(4), 0);
    EXPECT_EQ(PlayerStats::GetStatFloat(7), 0.f);
    EXPECT_EQ(PlayerStats::GetStatFloat(3), 120.f);
    EXPECT_EQ(PlayerStats::GetLong(0), 0);
    EXPECT_EQ(PlayerStats::GetLong(2), 300);
    EXPECT_EQ(Reports().back(), "AttributionRunCount:4");
}

TEST_F(PlayerStatsTest, RunEndFoldsTheRunIntoTheBests) {
    const RunFigures figures(6, 3, 40);
    PlayerStats::SetStatFloat(4, 10.f);
    PlayerStats::SetStatFloat(7, 25.f);
    PlayerStats::SetStat(16, 100);
    PlayerStats::SetStat(67, 4);
    PlayerStats::SetStat(69, 8);
    PlayerStats::SetStat(4, 3);
    Game::EventBus::Send<Game::Events::RunEnded>();
    for (auto [id, value] : {std::pair{15, 40}, {16, 106}, {17, 6}, {18, 3}})
        EXPECT_EQ(PlayerStats::GetStat(id), value) << id;
    EXPECT_EQ(PlayerStats::GetStatFloat(4), 25.f);
    EXPECT_EQ(PlayerStats::GetStat(67), 6);
    EXPECT_EQ(PlayerStats::GetStat(69), 8);
    PlayerStats::SetStatFloat(7, 5.f);
    Game::EventBus::Send<Game::Events::RunEnded>();
    EXPECT_EQ(PlayerStats::GetStatFloat(4), 25.f);
}

// The hero's distance counts each frame into the run's (float 7) and every
// run's (float 0) figures, and a run's end keeps the longest (float 4): the
// statistics screen's LONGEST RUN and TOTAL DISTANCE. The next run's tracker
// starts again from 0, which counts nothing.
TEST_F(PlayerStatsTest, TheHerosDistanceCountsIntoTheRunTheLifetimeAndTheLongestRun) {
    PlayerStats::data = nullptr;
    const auto hero = Make("Hero");
    hero->SetActive(false);  // its tracker moves only as the test says
    const auto tracker = Add<Game::CharacterSplineTracker>(hero);
    Game::PlayerCharacter::SplineTracker = tracker;
    const auto runTo = [&](float distance) {
        tracker->distanceRun = distance;
        Frame();
    };
    const auto expect = [](float run, float total, float longest, const char* when) {
        EXPECT_EQ(PlayerStats::GetStatFloat(Game::Stats::RunDistance), run) << when;
        EXPECT_EQ(PlayerStats::GetStatFloat(0), total) << when;
        EXPECT_EQ(PlayerStats::GetStatFloat(4), longest) << when;
    };
    runTo(10.f);
    runTo(25.f);
    Game::EventBus::Send<Game::Events::RunEnded>();
    expect(25.f, 25.f, 25.f, "first run");
    Game::EventBus::Send<Game::Events::RunReset>();
    runTo(0.f);
    expect(0.f, 25.f, 25.f, "second run's start");
    runTo(8.f);
    PlayerStats::set_MarkedStretch(true);
    runTo(12.f);
    Game::EventBus::Send<Game::Events::RunEnded>();
    expect(12.f, 37.f, 25.f, "shorter second run");
    EXPECT_EQ(PlayerStats::GetStatFloat(10), 4.f);  // only while the stretch was marked
    PlayerStats::set_MarkedStretch(false);
    Game::PlayerCharacter::SplineTracker = nullptr;
}

// Each checkpoint folds the rings banked since the last one into ints 15 and
// 16; the run's end then takes the balance and the rest of the banked rings.
TEST_F(PlayerStatsTest, CheckpointsAndTheRunEndFoldInTheBankedRings) {
    const RunFigures figures(5, 0, 70);
    PlayerStats::SetStat(15, 10);
    PlayerStats::SetStat(16, 20);
    Game::EventBus::Send<Game::Events::CheckpointReached>();
    for (auto [id, value] : {std::pair{15, 15}, {16, 25}, {17, 5}}) EXPECT_EQ(PlayerStats::GetStat(id), value) << id;
    Game::RunStats::ringsBanked = 12;
    Game::EventBus::Send<Game::Events::CheckpointReached>();
    for (auto [id, value] : {std::pair{15, 22}, {16, 32}, {17, 12}}) EXPECT_EQ(PlayerStats::GetStat(id), value) << id;
    Game::RunStats::ringsBanked = 15;
    Game::EventBus::Send<Game::Events::RunEnded>();
    for (auto [id, value] : {std::pair{15, 70}, {16, 35}, {17, 15}}) EXPECT_EQ(PlayerStats::GetStat(id), value) << id;
}

TEST_F(PlayerStatsTest, ARaisedBestSendsTheMilestoneItCrosses) {
    struct Case {
        int64_t best, score;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {15000, 25000, {"Score20K"}}, {9000, 10000, {}},          {9000, 10001, {"Score10K"}},
        {20000, 19000, {}},           {0, 1000000, {"Score1M"}},  {25000, 30000, {}},
    };
    for (const Case& c : cases) {
        (*PlayerStats::get_Data().longs)[5] = c.best;
        Reports();
        PlayerStats::SetRunScore(c.score);
        EXPECT_EQ(Reports(), c.reports) << c.best << " -> " << c.score;
        EXPECT_EQ(PlayerStats::GetLong(5), std::max(c.best, c.score));
    }
    EXPECT_EQ(PlayerStats::GetMilestoneName(10000)->ToUtf8(), "");
    EXPECT_EQ(PlayerStats::GetMilestoneName(500000)->ToUtf8(), "Score500K");
}

TEST_F(PlayerStatsTest, HandlersAndStaticCounters) {
    PlayerStats::AddPositiveFloat(0, -2.f);  // the hero moved back: nothing
    PlayerStats::AddPositiveFloat(0, 3.f);
    PlayerStats::AddNegativeFloat(0, 1.f);
    EXPECT_EQ(PlayerStats::GetStatFloat(0), 3.f);
    Game::EventBus::Send<Game::Events::RingBalanceChanged>(5);
    Game::EventBus::Send<Game::Events::RingBalanceChanged>(-3);
    EXPECT_EQ(PlayerStats::GetStat(21), 5);
    EXPECT_EQ(PlayerStats::GetStat(22), 3);
    auto args = sr::Array<sr::Ref<System::Object>>::New(2);
    for (int kind : {0, 1, 2, 7}) {
        (*args)[1] = sr::Box(kind);
        Game::EventBus::SendWithArgs(sr::Str(Game::EventName(Game::Events::EnemyHit)), args);
    }
    for (auto [id, count] : {std::pair{6, 1}, {5, 1}, {7, 1}, {8, 1}, {2, 3}, {3, 3}, {4, 3}})
        EXPECT_EQ(PlayerStats::GetStat(id), count) << id;
    PlayerStats::SetStatFloat(25, 4.f);
    PlayerStats::SetStatFloat(22, 10.f);
    Game::EventBus::Send<Game::Events::DailyPeriodReset>();
    EXPECT_EQ(PlayerStats::GetStatFloat(22), 6.f);
    EXPECT_EQ(PlayerStats::GetStatFloat(25), 0.f);
    PlayerStats::CountZone(15);
    EXPECT_EQ(PlayerStats::GetStat(32) + PlayerStats::GetStat(132) + PlayerStats::GetStat(34), 3);
    PlayerStats::RaiseBests(12);
    EXPECT_EQ(PlayerStats::GetStat(81), 12);
    // The first Game Center sign-in sets the flag; it stays once set.
    PlayerStats::SetStat(71, 0);
    Game::EventBus::Send<Game::Events::GameCenterLoggedIn>();
    EXPECT_EQ(PlayerStats::GetStat(71), 1);
    PlayerStats::SetStat(71, 5);
    Game::EventBus::Send<Game::Events::GameCenterLoggedIn>();
    EXPECT_EQ(PlayerStats::GetStat(71), 5);
    EXPECT_THROW(PlayerStats::GetStat(141), sr::Error<System::IndexOutOfRangeException>);
    EXPECT_THROW(PlayerStats::GetStatFloat(26), sr::Error<System::IndexOutOfRangeException>);

    // The run's two first registrations, and every handler found by name.
    const auto reset = Game::EventBus::GetListeners(sr::Str(Game::EventName(Game::Events::RunReset)), false);
    const auto ended = Game::EventBus::GetListeners(sr::Str(Game::EventName(Game::Events::RunEnded)), false);
    ASSERT_TRUE(reset.get() != nullptr && ended.get() != nullptr);
    EXPECT_EQ((*reset)[0]->priority, Game::EventBusPriority::Early);
    EXPECT_EQ((*ended)[0]->priority, Game::EventBusPriority::Late);
    EXPECT_TRUE(MethodsFoundByName(
        PlayerStats::StaticClass(),
        {BusHandler("RunReset"), BusHandler("RunEnded"), BusHandler("ReviveTaken"), BusHandler("SaveRequested"),
         BusHandler("SessionSyncRequested"), BusHandler("HeroStateExited"), BusHandler("HeroLaunched"),
         BusHandler("HeroLanded"), BusHandler("RingTagCompleted"), BusHandler("CheckpointReached"),
         BusHandler("RingBalanceChanged"), BusHandler("BoostMeterFull"), BusHandler("EnemyHit"),
         BusHandler("GameCenterLoggedIn"), BusHandler("TutorialDrillsPassed"), BusHandler("DailyPeriodReset")}));
}

}  // namespace
}  // namespace gametest
