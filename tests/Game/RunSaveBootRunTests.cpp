// What a run on the game's content leaves in the save file, played by the
// player: a run started with the play button collects the middle lane's
// rings, and when the application resigns the file holds the run's two
// balances as the summary shows them, the sixteen upgrade rows and the
// second-currency pickup's schedule (its first spacing rolled from zero, or
// the next from a pickup the run placed).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace runsaveboot {
namespace {

using namespace databuilder_test;

TEST(RunSaveBoot, ARunsSaveHoldsTheSummarysBalancesTheUpgradeRowsAndThePickupSchedule) {
    TempFolder folder("run-save-boot");
    gamerun::StartPastTheTutorial(folder.Path());  // a run as every run after the first
    folder.Write("run.input",
                 "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\n"
                 "frame 390 app resign\nframe 391 app active\n");
    const std::string input = "--input " + Quote((folder.Path() / "run.input").string());
    const RunResult run = gamerun::PlayGame(folder.Path(), 400, input, ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::string collected = gamerun::SummaryValue(summary, "rings collected");
    ASSERT_FALSE(collected.empty()) << summary;
    EXPECT_GE(std::stod(collected), 8.0) << summary;  // the run is under way

    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    ASSERT_FALSE(gamerun::SavedValue(save, "RingBalance").empty()) << save;
    EXPECT_EQ(std::stod(gamerun::SavedValue(save, "RingBalance")), std::stod(gamerun::SummaryValue(summary, "ring balance")));
    EXPECT_FALSE(gamerun::SavedValue(save, "SecondCurrencyBalance").empty()) << save;
    for (int row = 0; row < 16; ++row) {
        const std::string key = std::string("Row") + (row < 10 ? "0" : "") + std::to_string(row);
        EXPECT_FALSE(gamerun::SavedValue(save, key).empty()) << key;
    }
    // The schedule's next distance: the first spacing (500 to 1500) from zero
    // while no pickup was placed, the later spacing (500 to 1000) from the
    // placed one when the track laid ahead of the hero took one (the track is
    // built some hundred metres ahead, so the first can fall in this run).
    const std::string next = gamerun::SavedValue(save, "PickupNextDistance");
    ASSERT_FALSE(next.empty()) << save;
    // Only what was placed before the resign's save counts: the run goes on
    // for a few frames after it, on a track of the clock's seed.
    int resigned = 0;
    for (const auto& line : gamerun::ParsedSummary(summary).at("input"))
        if (line.at("text").get<std::string>().ends_with("app resign")) resigned = line.at("frame").get<int>();
    ASSERT_GT(resigned, 0) << summary;
    int placed = 0;
    for (const std::string& pickup : gamerun::SummaryList(summary, "pickups placed"))
        placed += pickup.find(" currency at (") != std::string::npos && std::stoi(pickup) < resigned;
    const std::string spawned = gamerun::SavedValue(save, "PickupSpawnedToday");
    ASSERT_EQ(spawned, std::to_string(placed)) << summary;
    const double from = spawned == "0" ? 0.0 : std::stod(gamerun::SavedValue(save, "PickupLastDistance"));
    if (spawned != "0") {
        EXPECT_GE(from, 500.0) << save;
    }
    EXPECT_GE(std::stod(next) - from, 500.0) << save;
    EXPECT_LT(std::stod(next) - from, spawned == "0" ? 1500.0 : 1000.0) << save;
    EXPECT_EQ(gamerun::SavedValue(save, "PickupCollectedToday"), "0");
}

}  // namespace
}  // namespace runsaveboot
