// Later runs as a player meets them, played by the player on the shipped
// content: a home reached by play (the first run's own script on an empty
// home, then, for the long run, the boss's guided run that every second run
// opens with, played to its end and back to the home), then a journey's
// script of Data/Game/Runs, with the fixed clock and seed; the tests read
// the run's summary, the save and a few frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace laterrun {
namespace {

namespace fs = std::filesystem;
using namespace databuilder_test;
using gamerun::EventCount;
using gamerun::FirstEventFrame;
using gamerun::SummaryList;

fs::path Script(const std::string& name) { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / name; }

RunResult Launch(const fs::path& folder, const fs::path& script, int frames, const std::string& more = "") {
    return gamerun::PlayGame(folder, frames,
                             "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()) + " " + more,
                             ORVAN_GAME_BUNDLE_DIR, "320x240@1");
}

void ExpectNoScriptFault(const RunResult& run) {
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
}

// The frame of a "frame=N ..." entry.
int FrameOf(const std::string& entry) { return std::stoi(entry.substr(6)); }

// The homes the journeys start from, made once: after the first run, and
// after the boss's guided run that follows it.
class LaterRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        firstRun = std::make_unique<TempFolder>("later-run-first");
        const RunResult first = gamerun::FirstRunHome(firstRun->Path());
        ASSERT_EQ(first.status, 0) << first.output;
        guided = std::make_unique<TempFolder>("later-run-guided");
        fs::copy(firstRun->Path() / "home", guided->Path() / "home", fs::copy_options::recursive);
        guided->Write("guided.input",
                      "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\n"
                      "frame 61 wait-object ResultsTapButton 1200\nframe 10 tap-object ResultsTapButton\n"
                      "frame 11 wait-pressable LeaveButton 900 closing PlainContinue\nframe 20 tap-object LeaveButton\n");
        const RunResult second = Launch(guided->Path(), guided->Path() / "guided.input", 1500);
        ASSERT_EQ(second.status, 0) << second.output;
        ASSERT_EQ(EventCount(ReadText(guided->Path() / "summary.json"), "TutorialSequenceFinished"), 1u);
    }
    static void TearDownTestSuite() {
        firstRun.reset();
        guided.reset();
    }
    // A folder of its own holding a copy of the home.
    fs::path From(const TempFolder& home) {
        folder = std::make_unique<TempFolder>(std::string("later-run-") +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::copy(home.Path() / "home", folder->Path() / "home", fs::copy_options::recursive);
        fs::create_directories(folder->Path() / "capture");
        return folder->Path();
    }
    RunResult Play(const std::string& script, int frames) const {
        return Launch(folder->Path(), Script(script), frames,
                      "--capture " + Quote((folder->Path() / "capture").string()));
    }
    std::string Summary() const { return ReadText(folder->Path() / "summary.json"); }

    static inline std::unique_ptr<TempFolder> firstRun, guided;
    std::unique_ptr<TempFolder> folder;
};

// The second run's first wall: the hero swipes into it in the boss's
// guided steps, crashes within seconds of the start, the death shot is
// asked for at the crash, and the run ends there.
TEST_F(LaterRun, EarlyDeathEndsTheRunOnTheFirstWallWithTheDeathShot) {
    From(*firstRun);
    const RunResult run = Play("early-death.input", 500);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const int started = FirstEventFrame(summary, "RunStarted");
    const int crashed = FirstEventFrame(summary, "CrashStarted");
    ASSERT_GT(started, 0) << summary;
    ASSERT_GT(crashed, started) << summary;
    EXPECT_LT(crashed - started, 150) << summary;
    EXPECT_EQ(EventCount(summary, "CrashStarted"), 1u);
    EXPECT_EQ(EventCount(summary, "RunEnded"), 1u);
    EXPECT_EQ(EventCount(summary, "TutorialSequenceFinished"), 0u) << "the guided steps end with the run";
    const std::vector<std::string> shots = SummaryList(summary, "camera shots");
    ASSERT_FALSE(shots.empty());
    EXPECT_NE(shots.back().find("DeathCamera"), std::string::npos) << shots.back();
    EXPECT_GE(FrameOf(shots.back()), crashed);
    const std::vector<std::string> states = SummaryList(summary, "hero motion states");
    EXPECT_EQ(states.back(), "CrashState");
}

// The long run with no swipe after the play button, on the home past the
// boss's guided run: spring after spring carries the hero onto the rebuilt
// track (each flight landed back on the run), the later passes spawn enemies
// from the sides and spiked ones, and well over a minute of play in a wall
// ends the run with the death shot.
TEST_F(LaterRun, TheLongRunFliesSpringAfterSpringMeetsSideAndSpikedEnemiesAndEndsOnAWall) {
    From(*guided);
    const RunResult run = Play("long-run.input", 6100);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    EXPECT_EQ(EventCount(summary, "RunStarted"), 1u);
    EXPECT_EQ(EventCount(summary, "TutorialStarted"), 0u) << "past every tutorial";
    const int started = FirstEventFrame(summary, "RunStarted");
    const int crashed = FirstEventFrame(summary, "CrashStarted");
    ASSERT_GT(crashed, started) << summary;
    EXPECT_GT(crashed - started, 60 * 80) << "over eighty seconds of play";
    EXPECT_GE(EventCount(summary, "SpringLaunched"), 10u);
    const std::vector<std::string> states = SummaryList(summary, "hero motion states");
    EXPECT_GE(std::count(states.begin(), states.end(), "SpringDescentState"), 10);
    EXPECT_EQ(states.back(), "CrashState");
    int sides = 0, spiked = 0;
    for (const std::string& placed : SummaryList(summary, "enemies placed")) {
        sides += placed.ends_with(" side");
        spiked += placed.starts_with("SpikedEnemy ");
    }
    EXPECT_GE(sides, 2) << summary;
    EXPECT_GE(spiked, 1) << summary;
    const std::vector<std::string> shots = SummaryList(summary, "camera shots");
    ASSERT_FALSE(shots.empty());
    EXPECT_NE(shots.back().find("DeathCamera"), std::string::npos) << shots.back();
    EXPECT_EQ(EventCount(summary, "RunEnded"), 1u);
}

}  // namespace
}  // namespace laterrun
