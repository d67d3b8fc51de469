// The first run's tutorial on the game's content, played by the player from
// a home past the guided stage, steered past the opening's walls: the run's first pass
// starts the sequence and lays its track; the steps come in order as the
// hero runs; the boss shows exactly in the steps of kinds 1 and 3 to 8,
// fires its reticules in the aiming step, throws a wave over every lane in
// the barrage, flies in for the drill, whose prompt follows the drill's
// target, and leaves; the sequence finishes, its object goes, and the save
// file counts the completed tutorial. A tap in the drill's window passes
// it and defeats the boss; without one the window is missed and the boss
// plays its failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace tutorialboot {
namespace {

using namespace databuilder_test;
using Strings = std::vector<std::string>;

// The first run's steering past the three walls of the opening, counted
// from the run's start, then the wait for the drill's prompt; the lines
// after it count from its frame.
constexpr const char* kSteering =
    "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\nframe 60 wait-event RunStarted\n"
    "frame 95 swipe left 3\nframe 108 swipe right 3\nframe 121 swipe right 3\nframe 131 swipe up 3\nframe 150 swipe left 3\n"
    "frame 169 wait-object Prompt 300\n";
// The window opens 9 frames after the prompt shows; its ring is at its
// widest half a second later.
constexpr const char* kTapInWindow = "frame 23 tap 160 120\n";
constexpr const char* kSave = "frame 150 app resign\nframe 151 app active\n";
constexpr int kFrames = 540;

struct TutorialRun {
    std::string summary, save;
    Strings events;  // the event names
};

TutorialRun Play(TempFolder& folder, const std::string& drillInput) {
    folder.Write("run.input", std::string(kSteering) + drillInput + kSave);
    // The guided stage is behind the player; the tutorial's sequence is not.
    folder.Write("home/Documents/save.txt", gamerun::SaveFile(gamerun::GuidedStageDoneEntries()));
    // Seed 5 lays no spring under the drills (the inputs are held there, and
    // a spring would launch the hero off the boss's ground).
    const RunResult run = gamerun::PlayGame(folder.Path(), kFrames,
                                            "--now 2026-01-01T12:00:00Z --seed 5 --input " +
                                                Quote((folder.Path() / "run.input").string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    TutorialRun played{ReadText(folder.Path() / "summary.json"),
                       ReadText(folder.Path() / "home" / "Documents" / "save.txt"), {}};
    for (const std::string& e : gamerun::SummaryList(played.summary, "events"))
        played.events.push_back(e.substr(e.find(' ') + 1));
    return played;
}

// Whether the names come in the events in this order.
bool InOrder(const Strings& events, const Strings& names) {
    auto at = events.begin();
    for (const std::string& name : names)
        if ((at = std::find(at, events.end(), name)) == events.end()) return false;
    return true;
}

void ExpectTheWholeSequence(const TutorialRun& run) {
    EXPECT_EQ(gamerun::SummaryList(run.summary, "tutorial steps"),
              (Strings{"0 kind 0", "1 kind 1", "2 kind 4", "4 kind 5", "5 kind 6", "7 kind 2", "8 kind 8", "9 kind 7",
                       "10 kind 9"}))
        << run.summary;
    EXPECT_EQ(gamerun::SummaryNumbers(run.summary, "boss shown"), (std::vector<double>{1, 2, 4, 5, 8, 9})) << run.summary;
    // The aiming step's two beats: two reticules down two different lanes.
    const std::vector<double> shots = gamerun::SummaryNumbers(run.summary, "boss shots");
    ASSERT_EQ(shots.size(), 2u) << run.summary;
    EXPECT_NE(shots[0], shots[1]);
    // The barrage's wave of three covers the lanes in order; then one more.
    const std::vector<double> markers = gamerun::SummaryNumbers(run.summary, "boss markers");
    ASSERT_EQ(markers.size(), 4u) << run.summary;
    EXPECT_EQ(std::vector<double>(markers.begin(), markers.begin() + 3), (std::vector<double>{0, 1, 2}));
    // The drill's prompt shows the zone's text, on its target.
    EXPECT_EQ(gamerun::SummaryList(run.summary, "drill prompts"), (Strings{"TAP AS THE RING GLOWS on target"}))
        << run.summary;
    EXPECT_TRUE(InOrder(run.events, {"TutorialStarted", "TutorialBossShown", "TutorialBossArrived",
                                     "TutorialDrillStarted", "TutorialWindowOpened", "TutorialSequenceFinished"}))
        << run.summary;
    EXPECT_EQ(gamerun::SummaryNumbers(run.summary, "tutorial finished").size(), 1u) << run.summary;
    EXPECT_EQ(gamerun::SavedValue(run.save, "I109"), "1");
}

TEST(TutorialBoot, ATapInTheDrillsWindowDefeatsTheBossAndTheWholeSequencePlays) {
    TempFolder folder("tutorial-boot");
    const TutorialRun run = Play(folder, kTapInWindow);
    ExpectTheWholeSequence(run);
    EXPECT_TRUE(InOrder(run.events, {"TutorialWindowOpened", "GestureAttempted", "TutorialGestureScored",
                                     "TutorialDrillsPassed", "TutorialBossDefeated", "TutorialScoreShown"}))
        << run.summary;
    EXPECT_EQ(std::count(run.events.begin(), run.events.end(), "TutorialWindowMissed"), 0) << run.summary;
    // Its sounds are tones: the aiming's two one-arm shots, the barrage's,
    // then the good attempt, the reaction and the praise; its voices have
    // no clips in this build.
    const Strings sounds = gamerun::SummaryList(run.summary, "boss sounds");
    ASSERT_GE(sounds.size(), 5u) << run.summary;
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "one-arm shot"), 2) << run.summary;
    EXPECT_GE(std::count(sounds.begin(), sounds.end(), "shot"), 2) << run.summary;
    EXPECT_EQ(Strings(sounds.end() - 3, sounds.end()), (Strings{"good attempt", "gesture", "praise sound"})) << run.summary;
    EXPECT_EQ(gamerun::SavedValue(run.save, "I129"), "1") << "the drills passed";
}

TEST(TutorialBoot, WithoutATapTheWindowIsMissedAndTheBossPlaysItsFailure) {
    TempFolder folder("tutorial-boot-missed");
    const TutorialRun run = Play(folder, "");
    ExpectTheWholeSequence(run);
    EXPECT_TRUE(InOrder(run.events, {"TutorialWindowOpened", "TutorialWindowMissed", "TutorialFailureStarted",
                                     "TutorialScoreShown", "TutorialMistakeVoiced", "TutorialSequenceFinished"}))
        << run.summary;
    EXPECT_EQ(std::count(run.events.begin(), run.events.end(), "TutorialBossDefeated"), 0) << run.summary;
    const Strings sounds = gamerun::SummaryList(run.summary, "boss sounds");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "failure start"), 1) << run.summary;
}

}  // namespace
}  // namespace tutorialboot
