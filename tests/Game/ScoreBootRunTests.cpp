// The run score on the game's content, played by the player: once the play
// button starts a run the score the summary lists rises with the distance
// the hero runs, at one point a metre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace scoreboot {
namespace {

using namespace databuilder_test;

TEST(ScoreBoot, TheScoreRisesWithTheDistanceRun) {
    TempFolder folder("score-boot");
    gamerun::StartPastTheTutorial(folder.Path());  // a run as every run after the first
    folder.Write("run.input", "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\n");
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_GAME_BUNDLE_DIR) +
                                     " --home " + Quote((folder.Path() / "home").string()) +
                                     " --screen 320x240@1 --frames 300 --input " +
                                     Quote((folder.Path() / "run.input").string()) + " --summary " +
                                     Quote((folder.Path() / "summary.json").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<double> scores = gamerun::SummaryNumbers(summary, "run scores");
    const std::vector<double> distances = gamerun::SummaryNumbers(summary, "hero distances");
    ASSERT_GT(scores.size(), 20u) << summary;
    ASSERT_FALSE(distances.empty()) << summary;
    for (size_t i = 1; i < scores.size(); ++i) EXPECT_GT(scores[i], scores[i - 1]) << i;
    // Whole metres only, each past the carry's threshold: at most two behind.
    EXPECT_LE(scores.back(), distances.back());
    EXPECT_GE(scores.back(), distances.back() - 3);
}

}  // namespace
}  // namespace scoreboot
