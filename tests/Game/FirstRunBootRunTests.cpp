// The first run's tutorial on the game's content, played by the player from
// an empty home with a fixed seed: the run is guided (a gate armed as it
// starts), each wall's gate slows time on its approach until the script's
// swipe takes the hero out of the wall's lane, both gates are passed and
// time runs at its own pace again; the save keeps the tutorial switched on
// and not yet completed. The spring at the stage's end launches the hero:
// the track's rebuild at the flight's apex ends the stage and completes the
// tutorial, the run's end saves it done, and the next launch runs unguided,
// as does any player whose tutorial is done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace firstrunboot {
namespace {

using namespace databuilder_test;
using gamerun::SummaryList;

// The frame of each event of the name in the summary's "events".
std::vector<int> Frames(const std::string& summary, const std::string& name) {
    return gamerun::EventFrames(summary, name);
}

// The tutorial's script, then the further lines given (counted, as the
// script's, from the frame the play button takes touches, once a new
// player's input choice is answered).
RunResult PlayTutorialScript(const TempFolder& folder, int frames = 650, const std::string& then = "") {
    folder.Write("run.input", gamerun::kFirstMenuAnswered +
                                  "frame 18 tap-object PlayButton\n"
                                  "frame 209 swipe left 3\nframe 409 swipe right 3\n" +
                                  then);
    return gamerun::PlayGame(folder.Path(), frames,
                             "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote((folder.Path() / "run.input").string()),
                             ORVAN_GAME_BUNDLE_DIR, "320x240@1");
}

TEST(FirstRunBoot, AnEmptySavesFirstRunIsGuidedAndTheScriptsSwipesPassBothGates) {
    TempFolder folder("first-run-boot");
    const RunResult run = PlayTutorialScript(folder);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    // The boot enabled the shipped distribution settings, empty as shipped.
    EXPECT_NE(run.output.find("Distribution settings enabled: 1 platform(s), 1 market(s), build 0"), std::string::npos)
        << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<int> started = Frames(summary, "RunStarted"), armed = Frames(summary, "TutorialGateArmed");
    ASSERT_EQ(started.size(), 1u) << summary;
    ASSERT_FALSE(armed.empty()) << summary;
    EXPECT_EQ(armed[0], started[0]);
    EXPECT_EQ(SummaryList(summary, "tutorial gates"),
              (std::vector<std::string>{"Stage tut01 tut07 Dodge at 44.00", "Stage tut01 tut07 Return at 94.00"}))
        << summary;
    // Each gate held the hero back until his swipe, then let him by.
    const std::vector<std::string> passed = SummaryList(summary, "tutorial gates passed");
    ASSERT_EQ(passed.size(), 2u) << summary;
    for (const std::string& gate : passed) EXPECT_LT(std::stod(gate.substr(gate.rfind(' ') + 1)), 0.5) << gate;
    const std::vector<std::string> time = SummaryList(summary, "tutorial time");
    ASSERT_FALSE(time.empty()) << summary;
    EXPECT_EQ(time.back().substr(time.back().find(' ') + 1), "1") << summary;
    // No wall is lethal in the tutorial: the run goes on.
    EXPECT_TRUE(Frames(summary, "RunEnded").empty()) << summary;

    const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_NE(saved.find("\nTutorialEnabled\n1\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nTutorialDone\n0\n"), std::string::npos) << saved;
}

TEST(FirstRunBoot, TheStagesSpringCompletesTheTutorialAndTheNextLaunchIsUnguided) {
    TempFolder folder("first-run-boot-spring");
    // Long enough for the spring after the second gate, and for the run
    // after the tutorial to end on an obstacle (its end writes the save):
    // the middle lane holds only springs, so once the first flight has
    // landed a swipe takes the hero into the left lane, where he crashes.
    const RunResult run = PlayTutorialScript(folder, 1800, "frame 668 swipe left 3\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<int> completed = Frames(summary, "TutorialCompleted"), rebuilt = Frames(summary, "RebuildTrackAhead"),
                           launched = Frames(summary, "SpringLaunched"), ended = Frames(summary, "RunEnded");
    ASSERT_EQ(completed.size(), 1u) << summary;
    ASSERT_FALSE(launched.empty()) << summary;
    ASSERT_FALSE(rebuilt.empty()) << summary;
    // The first flight's apex rebuilds the track ahead, and that ends the stage.
    EXPECT_GT(rebuilt[0], launched[0]);
    EXPECT_EQ(completed[0], rebuilt[0]);
    ASSERT_EQ(ended.size(), 1u) << summary;
    EXPECT_GT(ended[0], completed[0]);
    const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(saved, "TutorialDone"), "1") << saved;

    const RunResult next = PlayTutorialScript(folder);
    ASSERT_EQ(next.status, 0) << next.output;
    const std::string again = ReadText(folder.Path() / "summary.json");
    EXPECT_TRUE(SummaryList(again, "tutorial gates").empty()) << again;
    EXPECT_TRUE(SummaryList(again, "tutorial time").empty()) << again;
}

TEST(FirstRunBoot, APlayerWhoseTutorialIsDoneRunsUnguided) {
    TempFolder folder("first-run-boot-done");
    gamerun::StartPastTheTutorial(folder.Path());
    const RunResult run = PlayTutorialScript(folder);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_TRUE(SummaryList(summary, "tutorial gates").empty()) << summary;
    EXPECT_TRUE(SummaryList(summary, "tutorial time").empty()) << summary;
}

}  // namespace
}  // namespace firstrunboot
