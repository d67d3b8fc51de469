// Play time in real seconds, the statistics screen's play-time text and
// its one announcement until it is marked stale.
#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Progress/PlayTime.h"
#include "Game/Progress/StatsPanel.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Progress/PlayTimeTracker.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest::playtime {
namespace {

using Game::StatsPanel;

class PlayTimeTest : public GameFrameTest {
protected:
    void TearDown() override {
        Game::EventBus::ResetTables();
        OrvanEngine::Time::set_timeScale(1.f);
        GameFrameTest::TearDown();
    }
};

TEST_F(PlayTimeTest, PlayTimeGrowsByRealTimeAlsoWithTimeStoppedAndARestartResetsOnlyTheCurrent) {
    EXPECT_TRUE(MethodsFoundByName(Game::PlayTimeTracker::StaticClass(),
                                   {BusHandler("PlayTimeRestart"), BusHandler("SaveRequested"),
                                    BusHandler("SaveDataLoaded"), BusHandler("RunStarted"), BusHandler("RunEnded")}));
    Add<Game::UnscaledTime>(Make("Clock"));
    auto tracker = Add<Game::PlayTimeTracker>(Make("PlayTime"));
    Frame();
    OrvanEngine::Time::set_timeScale(0.f);
    Frames(10);
    EXPECT_NEAR(tracker->CurrentPlayTime, 1.f, 0.15f);
    Game::EventBus::Send<Game::Events::PlayTimeRestart>();
    EXPECT_EQ(tracker->CurrentPlayTime, 0.f);
    EXPECT_NEAR(tracker->TotalTime, 1.f, 0.15f);
}

// Each run's end reports the run's and the lifetime's whole seconds, with
// the visit (the launch count) and the report's number within the visit.
TEST_F(PlayTimeTest, EachRunsEndReportsItsPlayTimeNumberedWithinTheVisit) {
    Game::PlayerStats::data = nullptr;
    Game::PlayerStats::SetStat(96, 3);
    Game::PlayerStats::SetStat(93, 4);
    Game::PlayerStats::SetStat(77, 1234);
    Add<Game::UnscaledTime>(Make("Clock"));
    auto tracker = Add<Game::PlayTimeTracker>(Make("PlayTime"));
    Frame();
    TakeLines(Game::NativeAnalytics::logged);
    tracker->TotalTime = 125.9f;
    tracker->CurrentPlayTime = 61.7f;
    Game::EventBus::Send<Game::Events::RunEnded>();
    Game::EventBus::Send<Game::Events::RunStarted>();
    tracker->TotalTime = 130.2f;
    Game::EventBus::Send<Game::Events::RunEnded>();
    EXPECT_EQ(TakeLines(Game::NativeAnalytics::logged),
              (std::vector<std::string>{
                  "PlayTime(visitEvent=1,visit=3,runSeconds=61,totalSeconds=125,stat93=4,stat77=1234)",
                  "PlayTime(visitEvent=2,visit=3,runSeconds=0,totalSeconds=130,stat93=4,stat77=1234)"}));
    Game::PlayerStats::data = nullptr;
}

TEST_F(PlayTimeTest, ThePlayTimeTextTakesTheLargestUnitThatFits) {
    const struct {
        int64_t tenths;
        const char* text;
    } cases[] = {{0, "0s"}, {599, "59s"}, {600, "1m"}, {(59 * 60 + 59) * 10, "59m"}, {3600 * 10, "1h 0m"}, {(23 * 3600 + 61 * 60) * 10, "1d 0h"},
                 {(50 * 3600 + 120) * 10, "2d 2h"}};
    for (const auto& c : cases) EXPECT_EQ(StatsPanel::FormatPlayTime(c.tenths), c.text) << c.tenths;
}

TEST_F(PlayTimeTest, ThePanelAnnouncesOnceUntilMarkedStale) {
    auto intro = Add<Game::SceneIntroController>(Make("Intro"));
    auto panel = Add<StatsPanel>(Make("Stats"));
    panel->AnnouncedObjectA = Make("A");
    panel->AnnounceA();
    panel->AnnouncePanel();
    panel->AnnounceB();
    EXPECT_EQ(intro->announced, 1);
    EXPECT_EQ(intro->lastAnnounced.get(), panel->AnnouncedObjectA.get());
    panel->MarkStale();
    panel->AnnouncePanel();
    EXPECT_EQ(intro->announced, 2);
    EXPECT_EQ(intro->lastAnnounced.get(), panel->get_gameObject().get());
}

}  // namespace
}  // namespace gametest::playtime
