// The results screen on the boot road: the first run's script played by
// the player on the game's content ends the run on the third wall; the
// post-run panel opens the results screen beside it, whose parts appear
// one after the other; a tap starts the tally, which counts up to the
// run's score; the show's end saves between its two flush events, and the
// save file holds the results' two integers and the special offers' state.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace resultsboot {
namespace {

using namespace databuilder_test;
namespace fs = std::filesystem;

int EventFrame(const std::vector<std::string>& events, const std::string& name) {
    for (const std::string& event : events) {
        const size_t space = event.find(' ');
        if (event.substr(space + 1) == name) return std::stoi(event.substr(0, space));
    }
    return -1;
}

TEST(ResultsBoot, TheResultsScreenBuildsUpAndItsTallyCountsToTheRunsScoreBeforeTheSave) {
    TempFolder folder("results-boot");
    gamerun::StartPastTheTutorial(folder.Path());
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "results-run.input";
    const RunResult run = gamerun::PlayGame(folder.Path(), 560,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    // Shown after the run ended; the flush events after the tap, in order.
    const std::vector<std::string> events = gamerun::SummaryList(summary, "events");
    const int ended = EventFrame(events, "RunEnded");
    const int shown = EventFrame(events, "ResultsShown");
    const int before = EventFrame(events, "BeforeStateFlush");
    const int flushed = EventFrame(events, "StateFlushed");
    ASSERT_NE(ended, -1) << summary;
    EXPECT_GT(shown, ended) << summary;
    EXPECT_GT(before, shown) << summary;
    EXPECT_GE(flushed, before) << summary;
    // The progress checkpoint goes out with the show's end, before the save.
    const int checkpoint = EventFrame(events, "ProgressCheckpoint");
    EXPECT_GT(checkpoint, shown) << summary;
    EXPECT_LE(checkpoint, before) << summary;
    EXPECT_EQ(gamerun::SummaryValue(summary, "results finished"), "1.0") << summary;

    // The tally counted up, value by value, to the run's score.
    const std::vector<std::string> tally = gamerun::SummaryList(summary, "results tally");
    const std::vector<double> finals = gamerun::SummaryNumbers(summary, "RunScoreFinal");
    ASSERT_FALSE(finals.empty()) << summary;
    ASSERT_GE(tally.size(), 4u) << summary;
    EXPECT_EQ(tally.front(), "0");
    for (size_t i = 1; i < tally.size(); ++i) EXPECT_GT(std::stoi(tally[i]), std::stoi(tally[i - 1])) << i;
    EXPECT_EQ(std::stod(tally.back()), finals.back()) << summary;

    // The save file holds the two integers and the offers' state.
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    for (const char* key : {"ResultsSavedA", "ResultsSavedB", "SpecialOfferLastShown", "SpecialOfferItem",
                            "SpecialOfferKey", "SpecialOfferShowCount", "SpecialOffersShown"})
        EXPECT_NE(save.find(std::string("\n") + key + "\n"), std::string::npos) << key << "\n" << save;
}

}  // namespace
}  // namespace resultsboot
