// The post-run panel on the boot road: the first run's script played by
// the player on the game's content ends the run on the third wall, the
// revive offer declines itself, and the game-over panel opens the post-run
// panel with the run's score and rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace postrunboot {
namespace {

using namespace databuilder_test;
namespace fs = std::filesystem;

TEST(PostRunBoot, TheRunsEndOpensThePostRunPanelWithTheRunsScoreAndRings) {
    TempFolder folder("post-run-boot");
    gamerun::StartPastTheTutorial(folder.Path());  // a run as every run after the first
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "first-run.input";
    const RunResult run = gamerun::PlayGame(folder.Path(), 480, "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                                                    Quote(script.string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    // The run ended (state 3): the revive offer declined itself and the
    // second game-over panel, which carries the post-run panel, opened once.
    const std::vector<double> states = gamerun::SummaryNumbers(summary, "states");
    ASSERT_FALSE(states.empty()) << summary;
    EXPECT_EQ(states.back(), 3) << summary;
    const std::vector<std::string> panels = gamerun::SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(panels.begin(), panels.end(), "PanelShown(SecondGameOver)"), 1) << summary;

    // The panel shows the run's score and the rings its end banked.
    const std::string key = "\"post-run panel\": \"score ";
    const size_t at = summary.find(key);
    ASSERT_NE(at, std::string::npos) << summary;
    const std::string shown = summary.substr(at + key.size(), summary.find('"', at + key.size()) - at - key.size());
    EXPECT_GT(std::stoi(shown), 0) << shown;
    const std::string rings = gamerun::SummaryValue(summary, "rings banked");
    EXPECT_NE(shown.find(", rings " + rings.substr(0, rings.find('.'))), std::string::npos) << shown << " " << summary;
}

}  // namespace
}  // namespace postrunboot
