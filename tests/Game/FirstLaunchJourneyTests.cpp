// A new player's first launches, played by the player on the shipped content
// from an empty home with the first run's own script
// (Data/Game/Runs/first-run.input), as scripts/run plays them: nothing edited,
// no save put in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace firstlaunch {
namespace {

namespace fs = std::filesystem;
using namespace databuilder_test;
using gamerun::EventCount;
using gamerun::SummaryList;
using gamerun::SummaryNumbers;

fs::path FirstRunScript() { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "first-run.input"; }

RunResult Launch(const TempFolder& folder, const fs::path& script, int frames) {
    return gamerun::PlayGame(folder.Path(), frames,
                             "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()),
                             ORVAN_GAME_BUNDLE_DIR, "320x240@1");
}

// The frames of the events of the name.
std::vector<int> Frames(const std::string& summary, const std::string& name) {
    std::vector<int> frames;
    for (const std::string& event : SummaryList(summary, "events"))
        if (event.substr(event.find(' ') + 1) == name) frames.push_back(std::stoi(event));
    return frames;
}

void ExpectNoScriptFault(const RunResult& run) {
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
}

// The hero's place across the picture (0 left, 1 right) at a frame of the run.
double ScreenX(const std::string& summary, int frame) {
    const std::vector<double> xs = SummaryNumbers(summary, "hero screen x");
    const int first = std::stoi(gamerun::SummaryValue(summary, "hero first frame"));
    const int at = std::clamp(frame - first, 0, static_cast<int>(xs.size()) - 1);
    return xs[static_cast<size_t>(at)];
}

TEST(FirstLaunch, EachSwipeMovesTheHeroAcrossThePictureTheWayTheFingerWent) {
    TempFolder folder("first-launch-steer");
    const RunResult run = Launch(folder, FirstRunScript(), 320);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<int> changed = Frames(summary, "LaneChanged");
    // The script's swipes left, right, right: one lane change each.
    ASSERT_EQ(changed.size(), 3u) << summary;
    // The camera follows the hero across, so his place in the picture moves
    // the swipe's way while the lane change runs, then settles back.
    const double sides[] = {-1, 1, 1};
    for (size_t i = 0; i < changed.size(); ++i) {
        const double before = ScreenX(summary, changed[i] - 1);
        double furthest = 0;
        for (int frame = changed[i]; frame <= changed[i] + 8; ++frame)
            furthest = std::max(furthest, (ScreenX(summary, frame) - before) * sides[i]);
        EXPECT_GT(furthest, 0.004) << "swipe " << i << " at frame " << changed[i];
        for (int frame = changed[i]; frame <= changed[i] + 8; ++frame)
            EXPECT_GT((ScreenX(summary, frame) - before) * sides[i], -0.002) << "swipe " << i << " frame " << frame;
    }
    // Lane 2 is right of the picture's middle.
    const std::vector<double> lanes = SummaryNumbers(summary, "hero lanes");
    ASSERT_FALSE(lanes.empty());
    EXPECT_EQ(lanes.back(), 2) << summary;
    EXPECT_GT(ScreenX(summary, 310), 0.5) << summary;
}

// The script's swipes leave the hero in lane 2, beside the stage's spring in
// the middle lane: he runs to the end of the guided pass, where he is not
// dropped off the open deck but taken back by the tutorial's rewind, on the
// middle lane; the spring then launches him and its flight completes the
// tutorial, once.
TEST(FirstLaunch, AGuidedRunThatMissesTheSpringIsRewoundNotDroppedAndItsSpringThenCompletesTheTutorial) {
    TempFolder folder("first-launch-guided");
    const RunResult run = Launch(folder, FirstRunScript(), 600);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_FALSE(SummaryList(summary, "tutorial gates").empty()) << summary;
    EXPECT_EQ(EventCount(summary, "FellOutOfWorld"), 0u) << summary;
    EXPECT_EQ(EventCount(summary, "TumbleStarted"), 0u) << summary;
    const std::vector<std::string> states = SummaryList(summary, "hero motion states");
    const auto rewound = std::find(states.begin(), states.end(), "RewindState");
    ASSERT_NE(rewound, states.end()) << summary;
    EXPECT_NE(std::find(rewound, states.end(), "SpringLaunchState"), states.end()) << summary;
    EXPECT_EQ(EventCount(summary, "TutorialCompleted"), 1u) << summary;
    const std::vector<int> launched = Frames(summary, "SpringLaunched"), completed = Frames(summary, "TutorialCompleted");
    ASSERT_FALSE(launched.empty()) << summary;
    EXPECT_GT(completed[0], launched[0]);
    // The rewind put him on the middle lane, and the flight landed him there.
    const std::vector<double> lanes = SummaryNumbers(summary, "hero lanes");
    ASSERT_FALSE(lanes.empty());
    EXPECT_EQ(lanes.back(), 1) << summary;
}

}  // namespace
}  // namespace firstlaunch
