// The rings on the game's content, played by the player: the track's
// templates lay middle-lane ring lines, and a run started with the play
// button and left without input collects them as the hero runs through and
// banks them at a spring.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace ringboot {
namespace {

using namespace databuilder_test;

TEST(RingBoot, AHeroLeftInTheMiddleLaneCollectsTheRingLinesHeRunsThrough) {
    TempFolder folder("ring-boot");
    gamerun::StartPastTheTutorial(folder.Path());  // a run as every run after the first
    folder.Write("run.input", "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\n");
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_GAME_BUNDLE_DIR) +
                                     " --home " + Quote((folder.Path() / "home").string()) +
                                     " --screen 320x240@1 --frames 400 --input " +
                                     Quote((folder.Path() / "run.input").string()) + " --summary " +
                                     Quote((folder.Path() / "summary.json").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    // At least one whole line of the short template (8 rings). A spring
    // met on the way is the run's checkpoint: it banks what the hero holds;
    // without one nothing is banked. The balance waits for the run's end.
    const std::string collected = gamerun::SummaryValue(summary, "rings collected");
    ASSERT_FALSE(collected.empty()) << summary;
    EXPECT_GE(std::stod(collected), 8.0) << summary;
    const double banked = std::stod(gamerun::SummaryValue(summary, "rings banked"));
    bool checkpoint = false;
    for (const std::string& event : gamerun::SummaryList(summary, "events"))
        checkpoint = checkpoint || event.ends_with(" CheckpointReached");
    if (checkpoint) {
        EXPECT_GT(banked, 0.0) << summary;
        EXPECT_LE(banked, std::stod(collected)) << summary;
    } else {
        EXPECT_EQ(banked, 0.0) << summary;
    }
    EXPECT_EQ(gamerun::SummaryValue(summary, "ring balance"), "0.0") << summary;
}

}  // namespace
}  // namespace ringboot
