// Run after run in one stay of the player: the repeated-runs script
// (Data/Game/Runs/repeated-runs.input) played on the game's content by a
// player past the tutorial starts three runs, each ending on a crash with
// the results screen and the post-run map's reveal, and comes back to the
// home panel after each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace repeatedruns {
namespace {

using namespace databuilder_test;
namespace fs = std::filesystem;

// The frames of the events of the name, in order.
std::vector<int> EventFrames(const std::string& summary, const std::string& name) {
    return gamerun::EventFrames(summary, name);
}

TEST(RepeatedRunsBoot, ThreeRunsStartCrashAndShowTheirResultsOneAfterAnother) {
    TempFolder folder("repeated-runs");
    gamerun::StartPastTheTutorial(folder.Path());
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "repeated-runs.input";
    const RunResult run = gamerun::PlayGame(folder.Path(), 2800,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    const std::vector<int> started = EventFrames(summary, "RunStarted");
    const std::vector<int> crashed = EventFrames(summary, "CrashStarted");
    const std::vector<int> ended = EventFrames(summary, "RunEnded");
    const std::vector<int> results = EventFrames(summary, "ResultsShown");
    const std::vector<int> home = EventFrames(summary, "QuitRun");
    ASSERT_EQ(started.size(), 3u) << summary;
    ASSERT_EQ(crashed.size(), 3u) << summary;
    ASSERT_EQ(ended.size(), 3u) << summary;
    ASSERT_EQ(results.size(), 3u) << summary;
    ASSERT_EQ(home.size(), 3u) << summary;
    // Each run in turn: started, crashed, ended, its results shown, and
    // left for the home panel before the next starts.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_LT(started[i], crashed[i]) << i;
        EXPECT_LE(crashed[i], ended[i]) << i;
        EXPECT_LT(ended[i], results[i]) << i;
        EXPECT_LT(results[i], home[i]) << i;
        if (i + 1 < 3) EXPECT_LT(home[i], started[i + 1]) << i;
    }
    // The menu button took its tap only once the map's reveal had arrived:
    // after each reward the reveal granted in that run.
    const std::vector<int> granted = EventFrames(summary, "MapRewardGranted");
    for (size_t i = 0; i < 3; ++i) {
        const auto inRun = [&](int frame) { return frame > results[i] && (i + 1 == 3 || frame < started[i + 1]); };
        EXPECT_GE(std::count_if(granted.begin(), granted.end(), inRun), 1) << i;
        for (int frame : granted)
            if (inRun(frame)) EXPECT_LT(frame, home[i]) << i;
    }
}

}  // namespace
}  // namespace repeatedruns
