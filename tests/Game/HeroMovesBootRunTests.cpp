// The hero's moves on the game's content: a run past the tutorial in which
// the player rolls, steers to lane 0 and across to lane 2, jumps a wall and
// meets the next one. The summary shows the motion states in the order the
// gestures asked for them, his lane per frame, and one end of the run for
// the one death. With the animation control on the hero (the content's
// clips on his model holder, his ball and particles) the same moves play
// their animations.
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

TEST(HeroMovesBoot, ARollLaneChangesAndAJumpPlayTheirStatesAndTheWallEndsTheRunOnce) {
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
}

// The hero's animation control with the content's default state names, his
// ball's renderer, his model holder and particle systems: inserted after his
// run report.
const char* const kAnimationControl = R"({ "script": "CharacterAnimationControl", "fields": {
                         "TrickStates": ["TrickA", "TrickB", "TrickC"], "LoopActionState": "LoopAction", "RestState": "Rest",
                         "ActionStateA": "ActionA", "ActionStateB": "ActionB", "ActionStateC": "ActionC",
                         "CurlState": "Curl", "UncurlState": "Uncurl", "BallRenderer": "Hero/Ball/MeshRenderer", "BodyRoot": "Hero/ModelHolder",
                         "FollowEffectA": { "Effect": "Hero/HeroParticles/Effect01/ParticleSystem" }, "FollowEffectB": { "Effect": "Hero/HeroParticles/Effect02/ParticleSystem" }, "FollowEffectC": { "Effect": "Hero/HeroParticles/Effect03/ParticleSystem", "AlongUp": 1 },
                         "BoostEffectA": "Hero/HeroParticles/Effect04/ParticleSystem", "BoostEffectB": "Hero/HeroParticles/Effect05/ParticleSystem", "TrickEffect": "Hero/HeroParticles/Effect06/ParticleSystem", "StartEffect": "Hero/HeroParticles/Effect07/ParticleSystem", "BurstEffect": "Hero/HeroParticles/Effect09/ParticleSystem",
                         "TrailA": "Hero/HeroParticles/Effect10/ParticleSystem", "TrailB": "Hero/HeroParticles/Effect11/ParticleSystem",
                         "JumpLaunch": { "Default": "JumpLaunch", "VariantA": "JumpLaunch", "VariantB": "JumpLaunch", "VariantC": "JumpLaunch" }, "JumpRise": { "Default": "JumpRise", "VariantA": "JumpRise", "VariantB": "JumpRise", "VariantC": "JumpRise" }, "JumpAir": { "Default": "JumpAir", "VariantA": "JumpAir", "VariantB": "JumpAir", "VariantC": "JumpAir" }, "JumpPreLand": { "Default": "JumpPreLand", "VariantA": "JumpPreLand", "VariantB": "JumpPreLand", "VariantC": "JumpPreLand" },
                         "ExcursionClips": { "ClipA": "ExcursionA", "ClipB": "ExcursionB", "ClipC": "ExcursionC", "ClipD": "ExcursionD" } } },
                     )";

// A control on the hero starts his run at the running blend's own speed, so
// the moves come sooner than on the game's own script.
TEST(HeroMovesBoot, WithTheAnimationControlTheMovesPlayTheCurlSideStepsAndJumpLaunch) {
    TempFolder folder("hero-moves-animation-boot");
    gamerun::StartPastTheTutorial(folder.Path());
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "level0.json", [](std::string text) {
        const std::string report = R"({ "script": "HeroRunReport" },)";
        const size_t at = text.find(report);
        if (at != std::string::npos) text.insert(at + report.size(), std::string("\n                     ") + kAnimationControl);
        return text;
    });
    ASSERT_EQ(built.status, 0) << built.output;
    folder.Write("run.input", "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\nframe 110 swipe down\n"
                              "frame 160 swipe left\nframe 200 swipe right\nframe 240 swipe up\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 300, "--seed 7 --input " + Quote((folder.Path() / "run.input").string()),
                                            folder.Path() / "bundle", "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    // The animations besides the run cycles, in the order of the moves: the curl of
    // the roll and the uncurl at its end, a side step each way, the jump's
    // launch.
    const std::vector<std::string> animations = gamerun::SummaryList(summary, "hero animations");
    size_t at = 0;
    for (const char* clip : {"Curl", "Uncurl", "SideStepStateA", "SideStepStateB", "JumpLaunch"}) {
        at = FindFrom(animations, clip, at);
        EXPECT_LT(at, animations.size()) << clip << "\n" << summary;
    }

}

}  // namespace
}  // namespace heromovesboot
