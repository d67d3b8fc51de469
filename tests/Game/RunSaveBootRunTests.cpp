// What a run on the game's content leaves in the save file, played by the
// player: a run started with the play button collects the middle lane's
// rings, and when the application resigns the file holds the run's two
// balances as the summary shows them, the sixteen upgrade rows and the
// second-currency pickup's schedule (its first spacing rolled from zero).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace runsaveboot {
namespace {

using namespace databuilder_test;

// The value line after the key line (entries sit in pairs after the version
// and count lines), or "" without the key.
std::string SavedValue(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (size_t at = 2; at + 2 < lines.size(); at += 2)
        if (lines[at] == key) return lines[at + 1];
    return "";
}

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
    ASSERT_FALSE(SavedValue(save, "RingBalance").empty()) << save;
    EXPECT_EQ(std::stod(SavedValue(save, "RingBalance")), std::stod(gamerun::SummaryValue(summary, "ring balance")));
    EXPECT_FALSE(SavedValue(save, "SecondCurrencyBalance").empty()) << save;
    for (int row = 0; row < 16; ++row) {
        const std::string key = std::string("Row") + (row < 10 ? "0" : "") + std::to_string(row);
        EXPECT_FALSE(SavedValue(save, key).empty()) << key;
    }
    const std::string next = SavedValue(save, "PickupNextDistance");
    ASSERT_FALSE(next.empty()) << save;
    EXPECT_GE(std::stod(next), 500.0);
    EXPECT_LT(std::stod(next), 1500.0);
    EXPECT_EQ(SavedValue(save, "PickupCollectedToday"), "0");
}

}  // namespace
}  // namespace runsaveboot
