// The hero's moves on the game's content: a run past the tutorial in which
// the player rolls, steers to lane 0 and across to lane 2, jumps a wall and
// meets the next one. The summary shows the motion states in the order the
// gestures asked for them, his lane per frame, and one end of the run for
// the one death, and the moves play their animations on his model holder
// (the curl into the ball, the side steps, the jump's launch), and the frames
// show the ball in place of his body while he rolls. In the guided
// stage a fall rewinds the hero, filmed by the run director's special shot;
// on the left lane's gap an ordinary run's hero tumbles off the track.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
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

// The hero's blue in a captured frame's middle (clear of the HUD and of the
// signs standing over the track in its top fifth): his shirt, sleeves and
// trousers, or the ball he curls into, with the box round it. Standing he
// is taller than wide; the ball is as wide as it is tall.
struct HeroLook {
    int blue = 0, width = 0, height = 0;
    bool Upright() const { return blue > 100 && height * 10 > width * 12; }
    bool Round() const { return blue > 100 && height * 10 < width * 11 && width * 10 < height * 11; }
};
HeroLook LookOfTheHero(const CapturedFrame& frame) {
    const int w = frame.image.width, h = frame.image.height;
    HeroLook look;
    int left = w, right = -1, bottom = h, top = -1;
    for (int y = h / 10; y < h - h / 5; ++y)  // y counts from the bottom
        for (int x = w / 5; x < w - w / 5; ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            if (c[2] <= c[0] + 40 || c[2] <= c[1] + 25) continue;
            ++look.blue;
            left = std::min(left, x), right = std::max(right, x);
            bottom = std::min(bottom, y), top = std::max(top, y);
        }
    if (look.blue > 0) look.width = right - left + 1, look.height = top - bottom + 1;
    return look;
}

TEST(HeroMovesBoot, ARollLaneChangesAndAJumpPlayTheirStatesAndAnimationsAndTheWallEndsTheRunOnce) {
    TempFolder folder("hero-moves-boot");
    gamerun::StartPastTheTutorial(folder.Path());
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "hero-moves.input";
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    const RunResult run = gamerun::PlayGame(folder.Path(), 480,
                                            "--seed 7 --input " + Quote(script.string()) + " --capture " +
                                                Quote(capture.string()),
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

    // What the player sees of the roll: the upright body before it, the
    // round ball alone halfway through, the body again once it ends.
    const int rolled = gamerun::FirstEventFrame(summary, "RollStarted");
    const int unrolled = gamerun::FirstEventFrame(summary, "RollEnded");
    ASSERT_GT(rolled, 0) << summary;
    ASSERT_GT(unrolled, rolled + 10) << summary;
    const auto look = [&](int frame) { return LookOfTheHero(CapturedFrame(capture / gamerun::FrameName(frame))); };
    const HeroLook before = look(rolled - 3), during = look((rolled + unrolled) / 2), after = look(unrolled + 6);
    EXPECT_TRUE(before.Upright()) << before.blue << " " << before.width << "x" << before.height;
    EXPECT_TRUE(during.Round()) << during.blue << " " << during.width << "x" << during.height;
    EXPECT_TRUE(after.Upright()) << after.blue << " " << after.width << "x" << after.height;
}

// The frame of the first entry of the list (each "frame=F ..." or "F ...")
// at or after `from` that holds the text; -1 when none does.
int FrameOf(const std::vector<std::string>& list, const std::string& text, int from = 0) {
    for (const std::string& entry : list) {
        const size_t digits = entry.find_first_of("0123456789");
        const int frame = digits == std::string::npos ? -1 : std::stoi(entry.substr(digits));
        if (frame >= from && entry.find(text) != std::string::npos) return frame;
    }
    return -1;
}

TEST(HeroMovesBoot, InTheGuidedStageThePassesEndRewindsTheHeroWithoutAFallUnderTheSpecialShot) {
    // An empty home: the first run is the guided stage. The swipe takes the
    // hero to the right lane, past the stage's spring, to the end of the
    // pass: he is not dropped off its open deck but rewound.
    TempFolder folder("hero-rewind-boot");
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "rewind-run.input";
    const RunResult run = gamerun::PlayGame(folder.Path(), 690,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    // The rewind, the run again; no fall and no end of the run.
    const std::vector<std::string> states = gamerun::SummaryList(summary, "hero motion states");
    EXPECT_EQ(FindFrom(states, "TumbleState", 0), states.size()) << summary;
    size_t at = 0;
    for (const char* state : {"RewindState", "RunState"}) {
        at = FindFrom(states, state, at);
        ASSERT_LT(at, states.size()) << state << "\n" << summary;
    }
    const std::vector<std::string> events = gamerun::SummaryList(summary, "events");
    EXPECT_EQ(gamerun::EventCount(summary, "FellOutOfWorld"), 0u) << summary;
    EXPECT_EQ(gamerun::EventCount(summary, "RunEnded"), 0u) << summary;

    // The rewind runs under the run director's special shot; the hero back
    // on the track, the run shot returns.
    const std::vector<std::string> shots = gamerun::SummaryList(summary, "camera shots");
    const int special = FrameOf(shots, "SimpleFollowCamera");
    ASSERT_GT(special, 0) << summary;
    const int back = FrameOf(shots, "HeroFollowCamera", special);
    ASSERT_GT(back, special) << summary;
    EXPECT_LE(std::abs(back - FrameOf(events, "RunStateEntered", special)), 1) << summary;
}

TEST(HeroMovesBoot, OnTheLeftLanesGapTheHeroRunsOffItTumblesAndFallsOutOfTheWorldOnce) {
    // The game's content with the gap as its only ordinary template, from
    // the start of the run (it is laid from difficulty 0.45 otherwise).
    TempFolder folder("hero-gap-boot");
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "level0.json", [](std::string text) {
        for (size_t at = text.find("\"Tags\": [0],"); at != std::string::npos; at = text.find("\"Tags\": [0],", at))
            text.replace(at, 12, "\"Tags\": [9],");
        const std::string gap = "\"Name\": \"GapLeft\", \"DifficultyMin\": 0.45, \"DifficultyMax\": 3.4028235e38, \"Tags\": [9]";
        const size_t at = text.find(gap);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            text.replace(at, gap.size(),
                         "\"Name\": \"GapLeft\", \"DifficultyMin\": -3.4028235e38, \"DifficultyMax\": 3.4028235e38, "
                         "\"Tags\": [0]");
        return text;
    });
    ASSERT_EQ(built.status, 0) << built.output;
    gamerun::StartPastTheTutorial(folder.Path());
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "gap-run.input";
    const RunResult run = gamerun::PlayGame(folder.Path(), 400, "--seed 7 --input " + Quote(script.string()),
                                            folder.Path() / "bundle", "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    // Across to lane 0, running there, then the fall off the gap's open side.
    const std::vector<std::string> states = gamerun::SummaryList(summary, "hero motion states");
    size_t at = 0;
    for (const char* state : {"LaneChangeState", "RunState", "TumbleState"}) {
        at = FindFrom(states, state, at);
        ASSERT_LT(at, states.size()) << state << "\n" << summary;
        ++at;
    }
    EXPECT_EQ(FindFrom(states, "CrashState", 0), states.size()) << summary;
    const std::vector<std::string> events = gamerun::SummaryList(summary, "events");
    const int tumbled = FrameOf(events, "TumbleStarted");
    ASSERT_GT(tumbled, 0) << summary;
    const int first = static_cast<int>(std::stod(gamerun::SummaryValue(summary, "hero first frame")));
    const std::vector<double> lanes = gamerun::SummaryNumbers(summary, "hero lanes");
    ASSERT_GT(lanes.size(), size_t(tumbled - first)) << summary;
    EXPECT_EQ(lanes[size_t(tumbled - first)], 0.0) << summary;
    // Out of the world below the track, once; the run then ends once.
    EXPECT_GT(FrameOf(events, "FellOutOfWorld"), tumbled) << summary;
    EXPECT_EQ(gamerun::EventCount(summary, "FellOutOfWorld"), 1u) << summary;
    EXPECT_EQ(gamerun::EventCount(summary, "RunEnded"), 1u) << summary;
}

}  // namespace
}  // namespace heromovesboot

namespace heromovesboot {
namespace {

// The moves' clips are looked up by name when the move comes: a name the
// hero's animation lacks is refused by the build, at the control's line of
// the level, instead of stopping the run at its first roll or rest.
TEST(HeroMovesBoot, AMoveWhoseClipTheHerosAnimationLacksIsRefusedAtTheBuildWithItsFileAndLine) {
    struct Missing {
        const char* from;
        const char* to;
        const char* fault;
    };
    for (const Missing& c : {Missing{R"("RestState": "Rest")", R"("RestState": "Idle")",
                                     R"(the RestState "Idle" is no clip of the BodyRoot's Animation)"},
                             Missing{R"("CurlState": "Curl")", R"("CurlState": "Roll")",
                                     R"(the CurlState "Roll" is no clip of the BodyRoot's Animation)"},
                             Missing{R"("JumpAir": { "Default": "JumpAir")", R"("JumpAir": { "Default": "Falling")",
                                     R"(the JumpAir.Default "Falling" is no clip of the BodyRoot's Animation)"}}) {
        SCOPED_TRACE(c.fault);
        TempFolder folder("hero-clip-refused");
        int line = 0;
        const RunResult built = gamerun::BuildEditedGame(folder.Path(), "level0.json", [&](std::string text) {
            const size_t at = text.find(c.from);
            EXPECT_NE(at, std::string::npos) << c.from;
            if (at == std::string::npos) return text;
            // The control's entry starts on the line of its script name.
            const size_t entry = text.rfind(R"("script": "CharacterAnimationControl")", at);
            line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(entry), '\n'));
            text.replace(at, std::string(c.from).size(), c.to);
            return text;
        });
        EXPECT_NE(built.status, 0);
        EXPECT_NE(built.output.find(c.fault), std::string::npos) << built.output;
        EXPECT_NE(built.output.find("level0.json:" + std::to_string(line)), std::string::npos)
            << line << "\n" << built.output;
    }
}

}  // namespace
}  // namespace heromovesboot
