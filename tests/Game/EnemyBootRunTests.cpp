// The enemies on the game's content, played by the player: the track's
// templates ask the enemy generator for a stepping enemy in the left lane
// and a leaping one on the right; a run started with the play button finds
// them placed, the stepping ones shuttling on the beat and the leaping
// ones leaping as the hero comes near.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace enemyboot {
namespace {

using namespace databuilder_test;

TEST(EnemyBoot, ARunMeetsSteppingAndLeapingEnemiesLaidByTheTrack) {
    TempFolder folder("enemy-boot");
    gamerun::StartPastTheTutorial(folder.Path());  // a run as every run after the first
    folder.Write("run.input", "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\n");
    // A seed whose track meets the enemies before a spring lifts the hero
    // off to a track laid anew.
    const RunResult run = gamerun::PlayGame(folder.Path(), 900,
                                            "--seed 5 --input " + Quote((folder.Path() / "run.input").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<std::string> placed = gamerun::SummaryList(summary, "enemies placed");
    const auto placedOf = [&](const std::string& prefix) {
        return std::count_if(placed.begin(), placed.end(),
                             [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
    };
    EXPECT_GE(placedOf("SteppingEnemy lane 0 at "), 1) << summary;
    EXPECT_GE(placedOf("LeapingEnemy "), 1) << summary;
    // From the left lane towards the right: the middle, the right lane, back.
    const std::vector<double> steps = gamerun::SummaryNumbers(summary, "enemy steps");
    ASSERT_GE(steps.size(), 2u) << summary;
    EXPECT_EQ(steps[0], 1.0);
    EXPECT_NE(std::find(steps.begin(), steps.end(), 2.0), steps.end()) << summary;
    EXPECT_FALSE(gamerun::SummaryNumbers(summary, "enemy leaps").empty()) << summary;
}

}  // namespace
}  // namespace enemyboot
