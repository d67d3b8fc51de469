// The first run's tutorial on the game's content, played by the player from
// an empty home: the run's first pass starts the sequence, whose steps come
// in order as the hero runs; the boss shows exactly in the steps of kinds 1
// and 3 to 8 (in the drills once the tutorial boss's intro is over) and
// fires a reticule in its aiming step; the
// sequence finishes, its object goes, and the save file counts the
// completed tutorial.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace tutorialboot {
namespace {

using namespace databuilder_test;

std::string Saved(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (size_t i = 2; i + 1 < lines.size(); i += 2)
        if (lines[i] == key) return lines[i + 1];
    return {};
}

TEST(TutorialBoot, AFirstRunPlaysTheStepsInOrderShowsTheBossInItsStepsAndCountsTheTutorial) {
    TempFolder folder("tutorial-boot");
    folder.Write("run.input",
                 "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\nframe 330 app resign\n"
                 "frame 331 app active\n");
    const RunResult run =
        gamerun::PlayGame(folder.Path(), 340, "--input " + Quote((folder.Path() / "run.input").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(gamerun::SummaryList(summary, "tutorial steps"),
              (std::vector<std::string>{"0 kind 0", "1 kind 1", "2 kind 3", "3 kind 2", "4 kind 8", "5 kind 7",
                                        "6 kind 9"}))
        << summary;
    EXPECT_EQ(gamerun::SummaryNumbers(summary, "boss shown"), (std::vector<double>{1, 2, 4, 5})) << summary;
    // The aiming step's one beat fires one reticule down a lane.
    const std::vector<double> shots = gamerun::SummaryNumbers(summary, "boss shots");
    ASSERT_EQ(shots.size(), 1u) << summary;
    EXPECT_TRUE(shots[0] == 0 || shots[0] == 1 || shots[0] == 2) << shots[0];
    // Over before the opening's first wall, which the first run's script
    // steers past from frame 225 on.
    const std::vector<double> finished = gamerun::SummaryNumbers(summary, "tutorial finished");
    ASSERT_EQ(finished.size(), 1u) << summary;
    EXPECT_LT(finished[0], 225) << summary;
    EXPECT_EQ(Saved(ReadText(folder.Path() / "home" / "Documents" / "save.txt"), "I109"), "1");
}

}  // namespace
}  // namespace tutorialboot
