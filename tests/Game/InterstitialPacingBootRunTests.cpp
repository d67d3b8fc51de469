// Interstitial pacing in the game played by the player: a player past the
// tutorial and the age gate, with counters from an earlier launch, ends a
// run; the panel after it is one chance, which asks the ads plug-in for the
// default interstitial under the chance placement, and the save file holds
// the counters carried on from the stored ones.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace interstitialpacingboot {
namespace {

using namespace databuilder_test;

TEST(InterstitialPacingBoot, TheRunsEndIsAChanceAndTheCountersGoOnFromTheStoredOnes) {
    TempFolder folder("interstitial-pacing-boot");
    folder.Write("home/Documents/save.txt",
                 gamerun::SaveFile(gamerun::WithTutorialDone(
                     {{"AgeGatePassed", "True"}, {"AgeGateAge", "0"}, {"AgeGateText", "S0"},
                      {"AgeGateAnsweredAt", "01/01/2026 11:00:00"}, {"InterstitialShownCount", "7"},
                      {"InterstitialChanceCount", "4"}, {"InterstitialProgressCount", "3"},
                      {"InterstitialLastReset", "2025-12-30 08:00:00"}})));
    folder.Write("run.input",
                 "frame 60 tap-object PlayButton\nframe 156 swipe left 3\n"
                 "frame 169 swipe right 3\nframe 182 swipe right 3\nframe 192 swipe up 3\n"
                 "frame 1 wait-object ResultsTapButton 900\nframe 10 tap-object ResultsTapButton\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 560,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                                Quote((folder.Path() / "run.input").string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    // Counter 4 with the chance frequency 2: this chance shows.
    EXPECT_EQ(gamerun::Count(run.output, "Default interstitial for InterstitialChance"), 1u) << run.output;
    EXPECT_EQ(gamerun::Count(run.output, "Default interstitial for"), 1u) << run.output;

    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "InterstitialChanceCount"), "5") << save;
    EXPECT_EQ(gamerun::SavedValue(save, "InterstitialShownCount"), "8") << save;
    EXPECT_EQ(gamerun::SavedValue(save, "InterstitialProgressCount"), "3") << save;
    EXPECT_EQ(gamerun::SavedValue(save, "InterstitialLastReset"), "2025-12-30 08:00:00") << save;
}

}  // namespace
}  // namespace interstitialpacingboot
