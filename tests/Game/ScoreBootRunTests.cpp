// The run score on the game's content, played by the player: once the play
// button starts a run the score the summary lists rises with the distance
// the hero runs, at one point a metre, and while a spring's flight lasts
// by its time as well (20 points a second), both times the multiplier (x2:
// the track's zone's bonus).
#include <gtest/gtest.h>

#include <algorithm>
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
    // A flight's seconds, from its launch to its landing (or the run's last
    // frame), by the hero's run time.
    const std::vector<double> times = gamerun::SummaryNumbers(summary, "hero run times");
    const int first = std::stoi(gamerun::SummaryValue(summary, "hero first frame"));
    const auto timeAt = [&](int frame) {
        return times.at(static_cast<size_t>(std::clamp(frame - first, 0, static_cast<int>(times.size()) - 1)));
    };
    double flying = 0;
    int flights = 0, launched = -1;
    for (const std::string& event : gamerun::SummaryList(summary, "events")) {
        const int frame = std::stoi(event);
        if (event.ends_with(" SpringLaunched")) launched = frame, ++flights;
        if (event.ends_with(" MotionPlanFinished") && launched >= 0) flying += timeAt(frame) - timeAt(launched), launched = -1;
    }
    if (launched >= 0) flying += times.back() - timeAt(launched);
    // Whole metres only, each past the carry's threshold: at most two behind;
    // a flight's whole points of time on top.
    const std::vector<std::string> labels = gamerun::SummaryList(summary, "hud multiplier");
    EXPECT_NE(std::find_if(labels.begin(), labels.end(), [](const std::string& l) { return l.ends_with(" score x2"); }),
              labels.end())
        << summary;
    const double x = 2;
    EXPECT_LE(scores.back(), x * (distances.back() + 20 * flying + flights)) << summary;
    EXPECT_GE(scores.back(), x * (distances.back() - 3));
}

}  // namespace
}  // namespace scoreboot
