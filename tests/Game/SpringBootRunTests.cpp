// A spring's flight on the game's content, played by the player: on a home
// whose first-run tutorial is done, a run keeps to the middle lane up to a
// spring, answers the flight's four trick prompts by their swipes, lands on
// the track rebuilt meanwhile, and then ends on the next obstacle; the
// run's final score is the best score the save keeps, and the rings banked
// at the spring, the run's checkpoint, are in the saved balance. The rig
// follows from behind and above, the spring's shot films the flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/HeroPixels.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace springboot {
namespace {

using namespace databuilder_test;
namespace fs = std::filesystem;

fs::path Script(const char* name) { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / name; }

// The events' names in their order with their frames, and the index of the
// first one of a name at or after an index (-1 when none).
struct Events {
    std::vector<std::string> names;
    std::vector<int> frames;
    // The run summary's "frame name" entries.
    explicit Events(const std::string& summary) {
        for (const std::string& e : gamerun::SummaryList(summary, "events")) {
            names.push_back(e.substr(e.find(' ') + 1));
            frames.push_back(std::stoi(e));
        }
    }
    int Find(const std::string& name, int from = 0) const {
        for (size_t i = size_t(from); i < names.size(); ++i)
            if (names[i] == name) return int(i);
        return -1;
    }
    int Count(const std::string& name, int from, int to) const {
        int n = 0;
        for (int i = from; i < to; ++i) n += names[size_t(i)] == name;
        return n;
    }
};

TEST(SpringBoot, ARunPastTheTutorialFliesOffASpringThroughItsTricksOntoTheRebuiltTrackAndSavesItsScore) {
    TempFolder folder("spring-boot");
    // A home whose first run is over: the tutorial is done.
    gamerun::StartPastTheTutorial(folder.Path());
    // The flight's frames (it comes some 200 frames into the run) are drawn.
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    const RunResult run = gamerun::PlayGame(folder.Path(), 800,
                                            "--now 2026-01-01T12:10:00Z --seed 7 --input " +
                                                Quote(Script("spring-run.input").string()) + " --capture " +
                                                Quote(capture.string()) + " --capture-frames 200-480",
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    const Events events(summary);
    // The flight: the launch, one plan of the track ahead, the rebuilt
    // track and the landing on it, in this order.
    const int launched = events.Find("SpringLaunched");
    ASSERT_NE(launched, -1) << summary;
    const int plan = events.Find("RebuildTrackAhead", launched);
    const int rebuilt = events.Find("TrackRebuilt", plan);
    const int landed = events.Find("MotionPlanFinished", rebuilt);
    ASSERT_NE(plan, -1) << summary;
    ASSERT_NE(rebuilt, -1) << summary;
    ASSERT_NE(landed, -1) << summary;
    EXPECT_EQ(events.Count("RebuildTrackAhead", launched, landed), 1);
    // Every prompt answered right.
    EXPECT_EQ(events.Count("MotionStepReached", launched, landed), 4) << summary;
    EXPECT_EQ(events.Count("TrickSequenceCompleted", launched, landed), 1) << summary;
    // Every trick landed sounds the flight mode's completion cue on that
    // frame (with the ring bonus it grants).
    {
        const std::string completed =
            std::to_string(events.frames[size_t(events.Find("TrickSequenceCompleted", launched))]);
        const std::vector<std::string> sounds = gamerun::SummaryList(summary, "hero sounds");
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), completed + " FlightWhoosh"), sounds.end()) << summary;
    }
    // Once the shot has circled behind him it stays in front and turns the
    // hero, his body and his ball with him, to face it; after the last trick
    // the settle turns them back, and he lands straight: "frame=N turned Y
    // body Y ball Y", "frame=N turned back body 0 ball 0".
    const std::vector<std::string> turns = gamerun::SummaryList(summary, "spring shot hero turns");
    ASSERT_EQ(turns.size(), 2u) << summary;
    int turnedAt = 0, backAt = 0;
    double yaw = 0, body = -1, ball = -1, bodyBack = -1, ballBack = -1;
    ASSERT_EQ(std::sscanf(turns[0].c_str(), "frame=%d turned %lf body %lf ball %lf", &turnedAt, &yaw, &body, &ball), 4)
        << turns[0];
    ASSERT_EQ(std::sscanf(turns[1].c_str(), "frame=%d turned back body %lf ball %lf", &backAt, &bodyBack, &ballBack), 3)
        << turns[1];
    EXPECT_GT(yaw, 0);
    EXPECT_NEAR(body, yaw, 1) << turns[0];
    EXPECT_NEAR(ball, yaw, 1) << turns[0];
    EXPECT_EQ(bodyBack, 0) << turns[1];
    EXPECT_EQ(ballBack, 0) << turns[1];
    EXPECT_GT(turnedAt, events.frames[size_t(launched)]);
    EXPECT_GE(backAt, events.frames[size_t(events.Find("TrickSequenceCompleted", launched))]);
    EXPECT_LE(backAt, events.frames[size_t(landed)]);
    // He is in the picture through the whole flight, turned or not, and as
    // the settle swings the shot round the falling hero to behind him: well
    // off its edges (0 left, 1 right), his blue in its middle every frame.
    {
        const std::vector<double> xs = gamerun::SummaryNumbers(summary, "hero screen x");
        const int first = static_cast<int>(std::stod(gamerun::SummaryValue(summary, "hero first frame")));
        ASSERT_GE(events.frames[size_t(launched)], 200);
        ASSERT_LE(events.frames[size_t(landed)], 480);
        for (int frame = events.frames[size_t(launched)]; frame <= events.frames[size_t(landed)]; ++frame) {
            ASSERT_LT(size_t(frame - first), xs.size());
            const double x = xs[size_t(frame - first)];
            EXPECT_TRUE(x > 0.2 && x < 0.8) << "frame " << frame << " x " << x;
            EXPECT_GT(gamerun::HeroPixelsInTheMiddle(CapturedFrame(capture / gamerun::FrameName(frame))), 100)
                << "frame " << frame;
        }
    }
    // The rig's shots: the opening cut and the hand-over to the run shot as
    // the hero starts running, the fly-through two seconds into the run and
    // the run shot back after it, the spring's shot from the launch, and the
    // run shot again from the landing.
    const auto shots = gamerun::FramedEntries(summary, "camera shots");
    ASSERT_GE(shots.size(), 6u) << summary;
    const char* order[] = {"HeroFollowCamera", "HeroFollowCamera", "SplineCamera",
                           "HeroFollowCamera", "SpringCamera",     "HeroFollowCamera"};
    for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(shots[i].second, order[i]) << i;
    EXPECT_LE(shots[3].first, events.frames[size_t(launched)]);
    EXPECT_GE(shots[4].first, events.frames[size_t(launched)]);
    EXPECT_GE(shots[5].first, events.frames[size_t(landed)]);
    // Between the hand-over and the launch, but for the flight, the rig is
    // behind the hero ("frame=N shot=S forward=f ..." each frame once the
    // run shot's blend is over) and above him where the offsets are sampled
    // ("frame=N (x, y, z) forward=f"; 20 frames into a blend it is behind
    // him already).
    const auto runShot = [&](int frame, int blend) {
        return frame < events.frames[size_t(launched)] &&
               ((frame > shots[1].first + blend && frame < shots[2].first) || frame > shots[3].first + blend);
    };
    int checked = 0;
    for (const auto& [frame, place] : gamerun::FramedEntries(summary, "camera places")) {
        if (!runShot(frame, 30)) continue;
        EXPECT_LT(std::stod(place.substr(place.find("forward=") + 8)), 0) << frame << " " << place;
        ++checked;
    }
    EXPECT_GT(checked, 30) << summary;
    checked = 0;
    for (const auto& [frame, e] : gamerun::FramedEntries(summary, "camera hero offsets")) {
        if (!runShot(frame, 20)) continue;
        const size_t open = e.find('(');
        EXPECT_GT(std::stod(e.substr(e.find(',', open) + 1)), 0) << e;
        EXPECT_LT(std::stod(e.substr(e.find("forward=") + 8)), 0) << e;
        ++checked;
    }
    EXPECT_GE(checked, 2) << summary;
    // The run's end and its final score, which the save keeps as the best.
    const int ended = events.Find("RunEnded", landed);
    ASSERT_NE(ended, -1) << summary;
    EXPECT_NE(events.Find("RunScoreFinal", ended), -1);
    const std::vector<double> final = gamerun::SummaryNumbers(summary, "RunScoreFinal");
    ASSERT_EQ(final.size(), 1u) << summary;
    EXPECT_GT(final[0], 0);
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "BestScore"), std::to_string(static_cast<int64_t>(final[0])));
    // The spring was the run's checkpoint: the rings held there were banked
    // at the launch, and the balance the run ended with is the saved one.
    EXPECT_EQ(events.Count("CheckpointReached", launched, plan), 1) << summary;
    const double banked = std::stod(gamerun::SummaryValue(summary, "rings banked"));
    EXPECT_GT(banked, 0.0) << summary;
    const double balance = std::stod(gamerun::SummaryValue(summary, "ring balance"));
    EXPECT_GE(balance, banked) << summary;
    EXPECT_EQ(std::stod(gamerun::SavedValue(save, "RingBalance")), balance) << save;
    // The rings on the way met the first fixed mission (five rings), once;
    // the save keeps it completed, the next one still open.
    EXPECT_EQ(events.Count("MissionCompleted", 0, int(events.names.size())), 1) << summary;
    EXPECT_EQ(gamerun::SavedValue(save, "I073"), "1");
    EXPECT_EQ(gamerun::SavedValue(save, "MissionCompletedCount"), "1");
    EXPECT_EQ(gamerun::SavedValue(save, "Mission0Flags"), "5");  // baselined and completed
    EXPECT_EQ(gamerun::SavedValue(save, "Mission1Flags"), "4");
}

// A player slow to answer the first trick: by then the spring's shot has
// turned the hero toward it and prompts that trick again, its window whole;
// the late swipe still answers it, once.
TEST(SpringBoot, TheSpringShotPromptsTheFirstTrickAgainOnceItFacesTheHero) {
    TempFolder folder("spring-boot-late");
    gamerun::StartPastTheTutorial(folder.Path());
    folder.Write("run.input",
                 "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\n"
                 "frame 1 wait-object PromptB 900\nframe 76 swipe right 3\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 420,
                                            "--now 2026-01-01T12:10:00Z --seed 7 --input " +
                                                Quote((folder.Path() / "run.input").string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const Events events(summary);
    const int started = events.Find("TrickSequenceStarted");
    ASSERT_NE(started, -1) << summary;
    const int answered = events.Find("MotionStepReached", started);
    ASSERT_NE(answered, -1) << summary;
    EXPECT_EQ(events.Count("TrickGesturePrompted", started, answered), 2) << summary;
    EXPECT_EQ(events.Count("TrickGestureMissed", started, answered), 0) << summary;
    const int next = events.Find("TrickGesturePrompted", answered);
    EXPECT_EQ(events.Count("MotionStepReached", answered, next != -1 ? next : int(events.names.size())), 1)
        << "the answer counts once: " << summary;
}

}  // namespace
}  // namespace springboot
