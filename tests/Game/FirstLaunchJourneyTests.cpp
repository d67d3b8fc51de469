// A new player's first launches, played by the player on the shipped content
// from an empty home with the first run's own script
// (Data/Game/Runs/first-run.input), as scripts/run plays them: nothing edited,
// no save put in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/HeroPixels.h"
#include "tests/Game/LabelLayout.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace firstlaunch {
namespace {

namespace fs = std::filesystem;
using namespace databuilder_test;
using gamerun::EventCount;
using gamerun::SummaryList;
using gamerun::SummaryNumbers;

fs::path FirstRunScript() { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "first-run.input"; }

RunResult Launch(const TempFolder& folder, const fs::path& script, int frames, const std::string& more = "") {
    return gamerun::PlayGame(folder.Path(), frames,
                             "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()) + more,
                             ORVAN_GAME_BUNDLE_DIR, "320x240@1");
}

// The frames of the events of the name.
std::vector<int> Frames(const std::string& summary, const std::string& name) {
    return gamerun::EventFrames(summary, name);
}

// On every frame of the run the camera was outside every collider and every
// drawn shape of the track and the scenery, and outside the hero.
void ExpectTheCameraOutsideEverything(const std::string& summary, const std::string& label = "") {
    EXPECT_FALSE(SummaryList(summary, "camera places").empty()) << label;
    EXPECT_EQ(gamerun::CameraInsideSomething(summary), std::vector<std::string>{}) << label;
}

// The tutorial's prompts come one at a time: no frame of the run has two
// prompt texts up. The texts that were up, in order.
std::vector<std::string> ExpectOnePromptAtATime(const std::string& summary) {
    std::vector<std::string> texts;
    for (const auto& [frame, shown] : gamerun::FramedEntries(summary, "tutorial prompts")) {
        EXPECT_EQ(shown.find(" + "), std::string::npos) << "frame " << frame << ": " << shown;
        if (shown != "-") texts.push_back(shown);
    }
    return texts;
}

using gamerun::ExpectNoScriptFault;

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

// The hero's lane at a frame of the run.
double Lane(const std::string& summary, int frame) {
    const std::vector<double> lanes = SummaryNumbers(summary, "hero lanes");
    const int first = std::stoi(gamerun::SummaryValue(summary, "hero first frame"));
    return lanes.at(static_cast<size_t>(std::clamp(frame - first, 0, static_cast<int>(lanes.size()) - 1)));
}

// The frames scripts/run plays: the whole first launch, to the home menu.
constexpr int kJourneyFrames = 1800;

// The script's swipes leave the hero in lane 2, beside the stage's spring in
// the middle lane: he runs to the end of the guided pass, where he is not
// dropped off the open deck but taken back by the tutorial's rewind, on the
// middle lane; the spring then launches him and its flight completes the
// tutorial, once. He lands on the middle lane of an ordinary pass; the
// script's swipe right takes him into its walls' lane, and the run ends as
// every run ends: the revive offer, the run's end, the results, the post-run
// panel, the save with the tutorial done, and the home menu again.
TEST(FirstLaunch, TheGuidedRunCompletesTheTutorialThenEndsAsARunEndsAndTheFlowReturnsHome) {
    TempFolder folder("first-launch-guided");
    const RunResult run = Launch(folder, FirstRunScript(), kJourneyFrames, " --trace-objects RigCamera");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_FALSE(SummaryList(summary, "tutorial gates").empty()) << summary;
    EXPECT_EQ(EventCount(summary, "FellOutOfWorld"), 0u) << summary;
    EXPECT_EQ(EventCount(summary, "TumbleStarted"), 0u) << summary;
    ExpectTheCameraOutsideEverything(summary);
    EXPECT_FALSE(ExpectOnePromptAtATime(summary).empty()) << summary;
    const std::vector<std::string> states = SummaryList(summary, "hero motion states");
    const auto rewound = std::find(states.begin(), states.end(), "RewindState");
    ASSERT_NE(rewound, states.end()) << summary;
    const auto launched = std::find(rewound, states.end(), "SpringLaunchState");
    ASSERT_NE(launched, states.end()) << summary;
    EXPECT_NE(std::find(launched, states.end(), "CrashState"), states.end()) << summary;

    EXPECT_EQ(EventCount(summary, "TutorialCompleted"), 1u) << summary;
    const std::vector<int> springs = Frames(summary, "SpringLaunched"), completed = Frames(summary, "TutorialCompleted");
    ASSERT_FALSE(springs.empty()) << summary;
    ASSERT_FALSE(completed.empty()) << summary;
    EXPECT_GT(completed[0], springs[0]);
    // The rewind put him on the middle lane, and the flight landed him there.
    const std::vector<int> landed = Frames(summary, "RunStateEntered");
    const auto landing = std::find_if(landed.begin(), landed.end(), [&](int f) { return f > completed[0]; });
    ASSERT_NE(landing, landed.end()) << summary;
    EXPECT_EQ(Lane(summary, *landing), 1) << summary;

    // The spring's bank: the rings held fly to the counter, and the tally
    // counts them and ends.
    const std::vector<int> banked = Frames(summary, "CheckpointReached"), tallied = Frames(summary, "TallyStarted"),
                           tallyEnds = Frames(summary, "TallyEnded");
    ASSERT_EQ(banked.size(), 1u) << summary;
    ASSERT_EQ(tallied.size(), 1u) << summary;
    EXPECT_GE(tallied[0], banked[0]) << summary;
    EXPECT_LE(tallied[0], banked[0] + 1) << summary;
    ASSERT_EQ(tallyEnds.size(), 1u) << summary;
    EXPECT_GT(tallyEnds[0], tallied[0]) << summary;
    // The mission the run completes: its banner and the mission's text
    // under it come and go together (the text is not left on the HUD).
    bool bannerShown = false;
    for (const std::string& shown : SummaryList(summary, "hud labels")) {
        std::istringstream paths(shown.substr(shown.find(' ') + 1));
        bool banner = false, text = false;
        for (std::string path; paths >> path;) {
            banner = banner || path == "Banner";
            text = text || path.ends_with("BannerText");
        }
        bannerShown = bannerShown || banner;
        EXPECT_EQ(text, banner) << shown;
    }
    EXPECT_TRUE(bannerShown) << summary;

    // The run's end, once, after the tutorial: the crash, the revive offer,
    // state 3, the results and the post-run panel, then the home menu.
    EXPECT_EQ(EventCount(summary, "RunEnded"), 1u) << summary;
    const std::vector<int> crashed = Frames(summary, "CrashStarted"), ended = Frames(summary, "RunEnded");
    ASSERT_FALSE(crashed.empty()) << summary;
    ASSERT_FALSE(ended.empty()) << summary;
    EXPECT_GT(crashed[0], completed[0]) << summary;
    EXPECT_GT(ended[0], crashed[0]) << summary;
    // The crash is filmed by the death shot from the frame after it.
    const auto shots = gamerun::FramedEntries(summary, "camera shots");
    ASSERT_FALSE(shots.empty()) << summary;
    EXPECT_EQ(shots.back().second, "DeathCamera") << summary;
    EXPECT_GE(shots.back().first, crashed[0]) << summary;
    EXPECT_LE(shots.back().first, crashed[0] + 2) << summary;
    EXPECT_EQ(EventCount(summary, "ResultsShown"), 1u) << summary;
    // The results ask for the tap that counts them; once they have counted,
    // the ask is gone (it would stay under the count's end and the lines
    // after it).
    bool asked = false, counted = false;
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(summary)) {
        bool ask = false, end = false;
        for (const labellayout::LaidOutLabel& label : snapshot.labels) {
            ask = ask || label.text == "TAP TO COUNT";
            end = end || label.text == "COUNTED";
        }
        asked = asked || (ask && !counted);
        counted = counted || end;
        if (end) EXPECT_FALSE(ask) << "frame " << snapshot.frame;
    }
    EXPECT_TRUE(asked) << summary;
    EXPECT_TRUE(counted) << summary;
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    // The new player's first menu asked how he plays, by its pop-up trigger,
    // and his tap on its TOUCH closed it before the run began.
    EXPECT_EQ(SummaryList(summary, "popup triggers"), std::vector<std::string>{"InputChoiceTrigger"}) << summary;
    const auto choiceClosed = std::find(menus.begin(), menus.end(), "ScreenClosing(InputChoiceScreen)");
    EXPECT_NE(choiceClosed, menus.end()) << summary;
    EXPECT_LT(choiceClosed - menus.begin(),
              std::find(menus.begin(), menus.end(), "PanelShown(Revive)") - menus.begin()) << summary;
    const std::vector<std::string> expected = {"PanelShown(Home)", "PanelShown(Revive)", "PanelShown(SecondGameOver)"};
    auto at = menus.begin();
    for (const std::string& panel : expected) {
        at = std::find(at, menus.end(), panel);
        ASSERT_NE(at, menus.end()) << panel << " " << summary;
    }
    EXPECT_NE(std::find(at, menus.end(), "PanelShown(Home)"), menus.end()) << summary;
    const std::vector<std::string> flow = SummaryList(summary, "flow states");
    EXPECT_EQ(flow, (std::vector<std::string>{"0 → 1", "1 → 2", "2 → 3", "3 → 1"})) << summary;
    // Back home the camera stands where it stood on the first home menu,
    // over the track's start, not at the wall the run ended on.
    std::smatch firstHome, last;
    ASSERT_TRUE(std::regex_search(run.output, firstHome, std::regex("name=RigCamera pos=(\\S+)")))
        << run.output.substr(0, 2000);
    ASSERT_TRUE(std::regex_search(summary, last,
                                  std::regex("\"RigCamera\": \\{\\s*\"frame\": (\\d+),\\s*\"position\": \\[([^\\]]*)\\]")))
        << summary;
    EXPECT_EQ(std::stoi(last[1]), kJourneyFrames);
    std::istringstream homeWords(std::regex_replace(firstHome[1].str(), std::regex(","), " ")),
        lastWords(std::regex_replace(last[2].str(), std::regex(","), " "));
    for (int axis = 0; axis < 3; ++axis) {
        double a = 0, b = 0;
        homeWords >> a;
        lastWords >> b;
        EXPECT_NEAR(a, b, 1e-3) << "axis " << axis << ": first home " << firstHome[1] << ", back home " << last[2];
    }
    // The home menu shows the ring balance and the best score: nothing on
    // the new home, then the rings the run banked and its score.
    const std::vector<std::string> widgets = SummaryList(summary, "menu widgets");
    const auto whole = [&](const std::string& key) {
        std::string value = gamerun::SummaryValue(summary, key);
        value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
        return value.empty() ? value : std::to_string(std::llround(std::stod(value)));
    };
    const std::string rings = "RunCounterLabel: " + whole("ring balance"), best = "BestScoreLabel: " + whole("top scores");
    for (const std::string& shown : {std::string("RunCounterLabel: 0"), std::string("BestScoreLabel: 0"), rings, best})
        EXPECT_NE(std::find(widgets.begin(), widgets.end(), shown), widgets.end()) << shown << " " << summary;

    // What scripts/run tells a person of it: the screens passed, the run,
    // the tutorial completed and the run's end.
    const RunResult told = RunCommand("python3 " + Quote((fs::path(ORVAN_SOURCE_DIR) / "scripts" / "recap.py").string()) +
                                      " " + Quote(folder.Path().string()));
    ASSERT_EQ(told.status, 0) << told.output;
    for (const char* line : {"screens passed: home menu, run, paused / revive offer / game over, results and the "
                             "post-run panel, home menu\n",
                             "tutorial: completed\n", "run ended: yes\n"})
        EXPECT_NE(told.output.find(line), std::string::npos) << line << told.output;
    EXPECT_TRUE(std::regex_search(told.output, std::regex("the run: [1-9][0-9]* units run, [1-9][0-9]* rings "
                                                          "collected, score [1-9][0-9]*\n")))
        << told.output;

    // The save holds the tutorial as done, so the next launch is not guided.
    const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(saved, "TutorialDone"), "1") << saved;

    // The age gate is off for the device, so the native services started:
    // the plug-ins were told nothing is blocked, the telemetry session
    // opened and cached the run's envelope (no server is set), and the
    // event-analytics service kept the run's events.
    for (const char* line : {"ageBlockFeature Adverts 0", "ageBlockFeature SocialNetwork 0", "ageBlockFeature PushNotif 0",
                              "telemetry: session opened"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    std::string cached;
    const fs::path cache = folder.Path() / "home" / "Library" / "Application Support" / "KWTDK" / "Metrics" / "Cache";
    ASSERT_TRUE(fs::is_directory(cache));
    for (const auto& entry : fs::directory_iterator(cache))
        if (entry.path().extension() != ".data") cached += ReadText(entry.path());
    EXPECT_NE(cached.find("{\"e\":\"runstart\""), std::string::npos) << cached;
    EXPECT_NE(cached.find("{\"e\":\"runend\""), std::string::npos) << cached;
    const std::string events = ReadText(folder.Path() / "home" / "Documents" / "analytics-events.jsonl");
    EXPECT_NE(events.find("{\"name\":\"RunEndNormal\""), std::string::npos) << events;
}

fs::path IdleRunScript() { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "first-run-idle.input"; }

// A new player who does nothing once the first prompt is up: the gate slows
// the hero into the stage's wall, which fails the stage; the tutorial counts
// each failure and rewinds him, on the track (no fall, no tumble, no run's
// end), and after the second a swipe right still takes him through: the
// spring completes the tutorial, once.
TEST(FirstLaunch, AnIdlePlayersStageFailsTwiceRewindsEachTimeAndALaterSwipeStillCompletesIt) {
    TempFolder folder("first-launch-idle");
    const RunResult run = Launch(folder, IdleRunScript(), 1450);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    for (const char* never : {"FellOutOfWorld", "TumbleStarted", "RunEnded", "CrashStarted"})
        EXPECT_EQ(EventCount(summary, never), 0u) << never << " " << summary;
    ExpectTheCameraOutsideEverything(summary);
    // The stage's prompt, then after each failure "TRY AGAIN" in its place,
    // never over it.
    const std::vector<std::string> prompts = ExpectOnePromptAtATime(summary);
    EXPECT_GE(std::count(prompts.begin(), prompts.end(), "TRY AGAIN"), 2) << summary;
    EXPECT_NE(std::find(prompts.begin(), prompts.end(), "SWIPE LEFT OR RIGHT"), prompts.end()) << summary;
    const std::vector<int> failed = Frames(summary, "HandlingEvent"), changed = Frames(summary, "LaneChanged"),
                           completed = Frames(summary, "TutorialCompleted");
    ASSERT_EQ(failed.size(), 2u) << summary;
    ASSERT_EQ(completed.size(), 1u) << summary;
    // No lane change before the second failure: the swipe after it passes.
    ASSERT_FALSE(changed.empty()) << summary;
    EXPECT_GT(changed.front(), failed[1]) << summary;
    EXPECT_GT(completed[0], changed.front()) << summary;
    // Each failure is a rewind, then the run again.
    const std::vector<std::string> states = SummaryList(summary, "hero motion states");
    auto at = states.begin();
    for (int i = 0; i < 2; ++i) {
        at = std::find(at, states.end(), "RewindState");
        ASSERT_NE(at, states.end()) << summary;
        at = std::find(at, states.end(), "RunState");
        ASSERT_NE(at, states.end()) << summary;
    }
    EXPECT_NE(std::find(at, states.end(), "SpringLaunchState"), states.end()) << summary;
}

// The next launch on the same home: the home menu, not a guided run; the
// same script plays a run as every later one (the tutorial's sequence of a
// new player's second run on the track): the swipes to the right lane, the
// crash on its wall, the revive offer, the results and the post-run panel.
// The save then holds the run's best score, and the rings banked so far.
TEST(FirstLaunch, TheSecondLaunchIsNotGuidedAndItsRunEndsOnAWallWithTheRunsEndAndItsSave) {
    TempFolder folder("first-launch-second");
    const RunResult first = gamerun::FirstRunHome(folder.Path());
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string before = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    const RunResult run = Launch(folder, FirstRunScript(), kJourneyFrames);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_TRUE(SummaryList(summary, "tutorial gates").empty()) << summary;
    EXPECT_EQ(EventCount(summary, "TutorialGateArmed"), 0u) << summary;
    ExpectTheCameraOutsideEverything(summary);
    // Loading the save tells of the tutorial done, at start-up; the run
    // completes nothing.
    const std::vector<int> started = Frames(summary, "RunStarted");
    ASSERT_EQ(started.size(), 1u) << summary;
    for (int frame : Frames(summary, "TutorialCompleted")) EXPECT_LT(frame, started[0]) << summary;
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    ASSERT_FALSE(menus.empty()) << summary;
    EXPECT_EQ(menus.front(), "PanelShown(Home)") << summary;
    EXPECT_TRUE(SummaryList(summary, "popup triggers").empty()) << summary;  // no input choice asked again

    // The crash on the right lane's wall, then the run's end.
    const std::vector<std::string> states = SummaryList(summary, "hero motion states");
    EXPECT_NE(std::find(states.begin(), states.end(), "CrashState"), states.end()) << summary;
    const std::vector<int> crashed = Frames(summary, "CrashStarted");
    ASSERT_EQ(crashed.size(), 1u) << summary;
    EXPECT_EQ(Lane(summary, crashed[0]), 2) << summary;
    EXPECT_EQ(EventCount(summary, "RunEnded"), 1u) << summary;
    EXPECT_EQ(EventCount(summary, "ResultsShown"), 1u) << summary;
    auto at = menus.begin();
    for (const std::string& panel : {"PanelShown(Revive)", "PanelShown(SecondGameOver)", "PanelShown(Home)"}) {
        at = std::find(at, menus.end(), panel);
        ASSERT_NE(at, menus.end()) << panel << " " << summary;
    }

    // The save: the best score of both runs, the ring balance with this run's
    // banked rings, and still no guided run.
    const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(saved, "TutorialDone"), "1") << saved;
    const std::vector<double> scores = SummaryNumbers(summary, "run scores");
    ASSERT_FALSE(scores.empty()) << summary;
    const int best = std::max(std::stoi(gamerun::SavedValue(before, "BestScore")), static_cast<int>(scores.back()));
    EXPECT_GT(scores.back(), 0) << summary;
    EXPECT_EQ(std::stoi(gamerun::SavedValue(saved, "BestScore")), best) << saved;
    const double banked = std::stod(gamerun::SummaryValue(summary, "rings banked"));
    EXPECT_EQ(std::stoi(gamerun::SavedValue(saved, "RingBalance")),
              std::stoi(gamerun::SavedValue(before, "RingBalance")) + static_cast<int>(banked))
        << saved;
    EXPECT_GT(std::stoi(gamerun::SavedValue(saved, "RingBalance")), 0) << saved;

    // A third launch on the home: the home menu, with the banked rings.
    folder.Write("home-menu.input", "frame 1 wait-object PlayButton 600\n");
    const RunResult third = Launch(folder, folder.Path() / "home-menu.input", 120);
    ASSERT_EQ(third.status, 0) << third.output;
    const std::string shown = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryList(shown, "menu events").front(), "PanelShown(Home)") << shown;
    EXPECT_EQ(std::stod(gamerun::SummaryValue(shown, "ring balance")),
              std::stod(gamerun::SavedValue(saved, "RingBalance")))
        << shown;
    EXPECT_EQ(gamerun::SavedValue(ReadText(folder.Path() / "home" / "Documents" / "save.txt"), "BestScore"),
              gamerun::SavedValue(saved, "BestScore"));
}

// The new player's second run, the boss's tutorial, at twelve seeds. With
// nothing but the play button's tap: the boss's steps, then its spring
// lifts the hero for the drills, whose "TRY AGAIN NEXT TIME" (no drill is
// passed without a tap) times his aiming out; the exit runs out while he
// hovers, the tutorial's sequence ends, once, and he lands on the track
// rebuilt for him. With the first run's script: the run ends on a wall of
// the boss's steps, before the spring.
TEST(FirstLaunch, TheSecondRunsBossTutorialEndsAtEverySeedWithTheScriptOrWithNoInput) {
    TempFolder folder("first-launch-boss");
    const RunResult first = gamerun::FirstRunHome(folder.Path());
    ASSERT_EQ(first.status, 0) << first.output;
    folder.Write("play.input", "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\n");
    struct Case {
        int seed;
        fs::path script;
        fs::path dir;
    };
    std::vector<Case> cases;
    for (int seed = 1; seed <= 12; ++seed)
        for (const fs::path& script : {FirstRunScript(), folder.Path() / "play.input"}) {
            const fs::path dir = folder.Path() / (std::to_string(seed) + "-" + script.stem().string());
            fs::create_directories(dir);
            fs::copy(folder.Path() / "home", dir / "home", fs::copy_options::recursive);
            cases.push_back({seed, script, dir});
        }
    // The sequence ends at frame 439 and the hero lands at 513, the
    // script's run ends at 368.
    constexpr int kFrames = 560;
    std::vector<std::future<RunResult>> runs;
    for (const Case& c : cases)
        runs.push_back(std::async(std::launch::async, [&c] {
            return gamerun::PlayGame(c.dir, kFrames,
                                     "--now 2026-01-01T12:00:00Z --seed " + std::to_string(c.seed) + " --input " +
                                         Quote(c.script.string()),
                                     ORVAN_GAME_BUNDLE_DIR, "320x240@1");
        }));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string label = "seed " + std::to_string(c.seed) + " " + c.script.filename().string();
        const RunResult run = runs[i].get();
        ASSERT_EQ(run.status, 0) << label << run.output;
        ExpectNoScriptFault(run);
        const std::string summary = ReadText(c.dir / "summary.json");
        EXPECT_EQ(EventCount(summary, "TutorialStarted"), 1u) << label << summary;
        ExpectTheCameraOutsideEverything(summary, label);
        if (c.script == FirstRunScript()) {
            // The script's swipes take him into a wall of the boss's steps:
            // the run ends there, as a run ends.
            EXPECT_EQ(EventCount(summary, "RunEnded"), 1u) << label << summary;
            EXPECT_EQ(EventCount(summary, "TutorialSequenceFinished"), 0u) << label << summary;
            EXPECT_EQ(EventCount(summary, "TutorialAimTimeout") + EventCount(summary, "TutorialAimStepDone"), 0u)
                << label << summary;
            EXPECT_EQ(EventCount(summary, "SpringLaunched"), 0u) << label << summary;
        } else {
            EXPECT_EQ(EventCount(summary, "TutorialWindowMissed"), 1u) << label << summary;
            // The missed drill times the hero's aiming out, once.
            EXPECT_EQ(EventCount(summary, "TutorialAimTimeout"), 1u) << label << summary;
            EXPECT_EQ(EventCount(summary, "TutorialAimStepDone"), 0u) << label << summary;
            EXPECT_EQ(EventCount(summary, "TutorialSequenceFinished"), 1u) << label << summary;
            EXPECT_EQ(EventCount(summary, "RunEnded"), 0u) << label << summary;
            // The boss's spring, once in the sequence, and the landing
            // after it (a spring of the track after it may come too).
            const int finished = gamerun::FirstEventFrame(summary, "TutorialSequenceFinished");
            const std::vector<int> launches = Frames(summary, "SpringLaunched");
            EXPECT_EQ(std::count_if(launches.begin(), launches.end(), [&](int at) { return at < finished; }), 1)
                << label << summary;
            const std::vector<std::string> states = SummaryList(summary, "hero motion states");
            EXPECT_NE(std::find(states.begin(), states.end(), "BossAimState"), states.end()) << label << summary;
            const std::vector<int> landings = Frames(summary, "HeroLanded");
            EXPECT_TRUE(!landings.empty() && landings.back() > finished) << label << summary;
        }
    }
}

// The boss's drills played in the air, as the guided (second) run's own
// script plays them (tests/Game/guided-second-run.input): the boss's
// spring, laid where the steps before the drills end, lifts the hero before
// the drill opens; at its top his three swipes are aim codes (he stays in
// the middle lane), the missed drill times the aiming out, the last steps
// run out while he hovers, the track is rebuilt and he lands on it, and a
// swipe there steers him again. He is in the picture every frame from the
// launch to the landing: the boss's spring shot rises with him, holds him
// over the drills and comes down with him onto the rebuilt track.
TEST(FirstLaunch, DrillsPlayedAloftHoldTheHeroAtTheBossSpringsTopUntilHeLandsOnTheRebuiltTrack) {
    TempFolder folder("first-launch-drills-aloft");
    const RunResult first = gamerun::FirstRunHome(folder.Path());
    ASSERT_EQ(first.status, 0) << first.output;
    // The flight comes some 250 frames into the second launch, its landing
    // some 260 frames later.
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    const fs::path script = fs::path(ORVAN_SOURCE_DIR) / "tests" / "Game" / "guided-second-run.input";
    const RunResult run = gamerun::PlayGame(folder.Path(), 5000,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()) +
                                                " --capture " + Quote(capture.string()) + " --capture-frames 200-600",
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<std::string> states = SummaryList(summary, "hero motion states");
    const std::vector<std::string> hover{"RunState",           "BossSpringLaunchState", "BossAimState",
                                         "BossAimEndState",    "SpringDescentState",    "RunState"};
    EXPECT_NE(std::search(states.begin(), states.end(), hover.begin(), hover.end()), states.end()) << summary;
    const auto at = [&](const char* name) { return gamerun::FirstEventFrame(summary, name); };
    EXPECT_EQ(gamerun::EventFrames(summary, "SpringLaunched").size(), 1u) << summary;
    EXPECT_LT(at("SpringLaunched"), at("TutorialDrillStarted")) << summary;
    // The aim codes: left 3, right 1, up 0, all in the middle lane, after
    // the missed window and before the aiming times out.
    const std::vector<std::pair<int, std::string>> aims = gamerun::FramedEntries(summary, "hero boss aims");
    ASSERT_EQ(aims.size(), 3u) << summary;
    const char* codes[] = {"code 3 lane 1", "code 1 lane 1", "code 0 lane 1"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(aims[i].second.starts_with(codes[i])) << aims[i].second;
        EXPECT_GT(aims[i].first, at("TutorialWindowMissed"));
        EXPECT_LT(aims[i].first, at("TutorialAimTimeout"));
    }
    EXPECT_EQ(gamerun::EventFrames(summary, "TutorialAimTimeout"), gamerun::EventFrames(summary, "MotionPlanTimed"));
    // The last steps run out in the air; then the rebuild and the landing.
    EXPECT_LT(at("TutorialAimTimeout"), at("TutorialSequenceFinished"));
    EXPECT_EQ(gamerun::EventFrames(summary, "RebuildTrackAhead").size(), 1u) << summary;
    EXPECT_GT(at("RebuildTrackAhead"), at("TutorialSequenceFinished"));
    // The first of the event at or after the frame; 0 when none.
    const auto after = [&](const char* name, int frame) {
        for (int at : gamerun::EventFrames(summary, name))
            if (at >= frame) return at;
        return 0;
    };
    const int rebuilt = after("TrackRebuilt", at("RebuildTrackAhead"));
    ASSERT_GT(rebuilt, 0) << summary;
    const int landed = after("MotionPlanFinished", rebuilt);
    ASSERT_GT(landed, 0) << summary;
    EXPECT_EQ(after("HeroLanded", rebuilt), landed);
    EXPECT_GT(at("LaneChanged"), landed) << "only the swipe on the ground changes his lane";
    EXPECT_EQ(EventCount(summary, "RunEnded"), 1u) << summary;
    // From the launch to the landing: well off the picture's sides, his blue
    // (or his curled ball's) in its middle every frame, and the camera
    // outside him and everything else.
    const int launched = at("SpringLaunched");
    ASSERT_GE(launched, 200) << summary;
    ASSERT_LE(landed, 600) << summary;
    for (int frame = launched; frame <= landed; ++frame) {
        const double x = ScreenX(summary, frame);
        EXPECT_TRUE(x > 0.2 && x < 0.8) << "frame " << frame << " x " << x;
        EXPECT_GT(gamerun::HeroPixelsInTheMiddle(CapturedFrame(capture / gamerun::FrameName(frame))), 100)
            << "frame " << frame;
    }
    ExpectTheCameraOutsideEverything(summary);
}

// The pause screen's SAVE in the first run: the mission the run completed
// waits in a save put off until the hero's next roll; SAVE writes it at
// once, so a game the system kills right after keeps the mission and the
// tutorial done, where one killed on the pause screen without SAVE keeps
// nothing of the run. Played whole: SAVE sends its two events on its
// press and reports the lifetime profile again; PRIVACY counts its visit
// and reports its link (code 2). The pause screen shows SAVE between its
// two round buttons, PRIVACY in its top left corner and its title centred.
TEST(FirstLaunch, ThePauseScreensSaveKeepsTheRunsMissionThroughAKillAndPrivacyOpensItsPage) {
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "pause-save.input";
    struct Case {
        const char* kill;
        const char* completed;
        const char* tutorialDone;
    };
    for (const Case& c : {Case{"GameDataActionDone", "1", "1"}, Case{"GamePaused", "0", "0"}}) {
        SCOPED_TRACE(c.kill);
        TempFolder folder(std::string("first-launch-pause-save-") + c.kill);
        const RunResult killed = Launch(folder, script, 780, std::string(" --kill-after-event ") + c.kill);
        EXPECT_EQ(killed.status, 137) << killed.output;
        const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
        EXPECT_EQ(gamerun::SavedValue(saved, "MissionCompletedCount"), c.completed);
        EXPECT_EQ(gamerun::SavedValue(saved, "TutorialDone"), c.tutorialDone);
    }

    TempFolder folder("first-launch-pause-save");
    fs::create_directories(folder.Path() / "capture");
    const RunResult run = Launch(folder, script, 780, " --capture " + Quote((folder.Path() / "capture").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    int save = 0, privacy = 0;
    for (const std::string& line : SummaryList(summary, "button sounds")) {
        if (line.ends_with(" SaveButton 0.40")) save = std::stoi(line);
        if (line.ends_with(" PrivacyButton 0.40")) privacy = std::stoi(line);
    }
    ASSERT_GT(save, 0) << summary;
    ASSERT_GT(privacy, save) << summary;
    ASSERT_FALSE(Frames(summary, "MissionCompleted").empty()) << summary;
    EXPECT_LT(Frames(summary, "MissionCompleted").front(), save);
    EXPECT_EQ(Frames(summary, "GameDataReset"), std::vector<int>{save}) << summary;
    EXPECT_EQ(Frames(summary, "GameDataActionDone"), std::vector<int>{save}) << summary;
    const std::vector<int> saves = Frames(summary, "SaveRequested");
    EXPECT_NE(std::find(saves.begin(), saves.end(), save), saves.end()) << summary;
    int profiles = 0;
    bool visit = false, link = false;
    for (const std::string& line : SummaryList(summary, "analytics relay")) {
        profiles += line.starts_with("ProfileLoaded(");
        visit = visit || line.starts_with("ScreenVisit(screenName=PrivacyPage,");
        link = link || line == "LinkOpened(value=2)";
    }
    EXPECT_EQ(profiles, 2) << summary;  // the launch's and SAVE's
    EXPECT_TRUE(visit) << summary;
    EXPECT_TRUE(link) << summary;
    // Light text on the pause screen's dark ground: SAVE between the home
    // and resume buttons, PRIVACY at the top left.
    const CapturedFrame paused(folder.Path() / "capture" / gamerun::FrameName(save - 2));
    const auto light = [&paused](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::array<int, 3> c = paused.At(x, paused.image.height - 1 - y);
                count += c[0] + c[1] + c[2] > 600;
            }
        return count;
    };
    EXPECT_GT(light(140, 202, 180, 218), 20);
    EXPECT_GT(light(10, 2, 64, 16), 20);
    EXPECT_EQ(light(120, 222, 200, 236), 0);  // nothing under SAVE
    // PAUSED stands in the middle: on both sides of the centre, nothing far
    // to either side.
    const int left = light(124, 14, 160, 34), right = light(160, 14, 196, 34);
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
    EXPECT_EQ(light(64, 14, 124, 34) + light(196, 14, 256, 34), 0);
    // Its buttons on plates, beside their labels (from the top left): the
    // switches' blue, the device id's slate, SAVE's green.
    const auto at = [&paused](int x, int y) { return paused.At(x, paused.image.height - 1 - y); };
    const auto blue = [](std::array<int, 3> c) { return c[2] > 180 && c[2] > c[0] + 100; };
    EXPECT_TRUE(blue(at(126, 58))) << "MUSIC";
    EXPECT_TRUE(blue(at(126, 85))) << "SOUND";
    const std::array<int, 3> slate = at(126, 140), green = at(140, 204);
    EXPECT_TRUE(slate[2] > 120 && slate[2] > slate[0] + 40) << "DEVICE ID";
    EXPECT_TRUE(green[1] > 150 && green[1] > green[0] + 80 && green[1] > green[2] + 60) << "SAVE";
}

}  // namespace
}  // namespace firstlaunch
