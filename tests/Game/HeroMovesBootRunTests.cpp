// The hero's moves on the game's content: a run past the tutorial in which
// the player rolls, steers to lane 0 and across to lane 2, jumps a wall and
// meets the next one. The summary shows the motion states in the order the
// gestures asked for them, his lane per frame, and one end of the run for
// the one death, and the moves play their animations on his model holder
// (the curl into the ball, the side steps, the jump's launch).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace heromovesboot {
namespace {

using namespace databuilder_test;

// The position of the first entry at or after `from` that holds `text`; the
// list's size when none does.
size_t FindFrom(const std::vector<std::string>& list, const std::string& text, size_t from) {
    for (size_t i = from; i < list.size(); ++i)
        if (list[i].find(text) != std::string::npos) return i;
    return list.size();
}

TEST(HeroMovesBoot, ARollLaneChangesAndAJumpPlayTheirStatesAndAnimationsAndTheWallEndsTheRunOnce) {
    TempFolder folder("hero-moves-boot");
    gamerun::StartPastTheTutorial(folder.Path());
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "hero-moves.input";
    const RunResult run = gamerun::PlayGame(folder.Path(), 480,
                                            "--seed 7 --input " + Quote(script.string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    // The states in the gestures' order, the crash last.
    const std::vector<std::string> states = gamerun::SummaryList(summary, "hero motion states");
    ASSERT_FALSE(states.empty()) << summary;
    size_t at = 0;
    for (const char* state :
         {"RunState", "RollState", "RunState", "LaneChangeState", "RunState", "JumpState", "RunState", "CrashState"}) {
        at = FindFrom(states, state, at);
        ASSERT_LT(at, states.size()) << state << "\n" << summary;
        ++at;
    }

    // Lane 0, then across to lane 2 and there to the end.
    const std::vector<double> lanes = gamerun::SummaryNumbers(summary, "hero lanes");
    const auto left = std::find(lanes.begin(), lanes.end(), 0.0);
    ASSERT_NE(left, lanes.end()) << summary;
    const auto right = std::find(left, lanes.end(), 2.0);
    ASSERT_NE(right, lanes.end()) << summary;
    EXPECT_TRUE(std::all_of(right, lanes.end(), [](double lane) { return lane == 2; }));

    // One death, one end of the run, although the crash ends it every frame.
    EXPECT_EQ(gamerun::EventCount(summary, "RunEnded"), 1u) << summary;

    // The animations besides the run cycles, in the order of the moves: the
    // curl of the roll and the uncurl at its end, a side step each way, the
    // jump's launch.
    const std::vector<std::string> animations = gamerun::SummaryList(summary, "hero animations");
    at = 0;
    for (const char* clip : {"Curl", "Uncurl", "SideStepStateA", "SideStepStateB", "JumpLaunch"}) {
        at = FindFrom(animations, clip, at);
        EXPECT_LT(at, animations.size()) << clip << "\n" << summary;
    }
}


}  // namespace
}  // namespace heromovesboot
