// The in-run HUD and the camera directors as a player past the tutorial
// meets them, played by the player on the shipped content: a home reached
// by play (the first run's script on an empty home, then the boss's guided
// run that every second run opens with), then the long later run with the
// platform's player signed in and a leaderboard of three rivals. The tests
// read the run's summary and a few frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace runhud {
namespace {

namespace fs = std::filesystem;
using namespace databuilder_test;
using gamerun::EventCount;
using gamerun::FirstEventFrame;
using gamerun::FramedEntries;

fs::path Script(const std::string& name) { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / name; }

RunResult Launch(const fs::path& folder, const fs::path& script, int frames, const std::string& more = "") {
    return gamerun::PlayGame(folder, frames,
                             "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()) + " " + more,
                             ORVAN_GAME_BUNDLE_DIR, "320x240@1");
}

bool Has(const std::vector<std::pair<int, std::string>>& entries, const std::string& text) {
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.second == text; });
}

// The first frame of an entry that is the text (or, with `prefix`, starts
// with it); 0 when none is.
int FirstFrameOf(const std::vector<std::pair<int, std::string>>& entries, const std::string& text,
                 bool prefix = false) {
    for (const auto& [frame, entry] : entries)
        if (prefix ? entry.starts_with(text) : entry == text) return frame;
    return 0;
}

// The guided run is played once (gamerun::GuidedRunHome): its summary is
// the second run's; the long run starts from the home it leaves.
class RunHud : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        guided = std::make_unique<TempFolder>("run-hud-guided");
        const RunResult second = gamerun::GuidedRunHome(guided->Path());
        ASSERT_EQ(second.status, 0) << second.output;
        guidedSummary = ReadText(guided->Path() / "summary.json");
        ASSERT_EQ(EventCount(guidedSummary, "TutorialSequenceFinished"), 1u);
    }
    static void TearDownTestSuite() { guided.reset(); }

    static inline std::unique_ptr<TempFolder> guided;
    static inline std::string guidedSummary;
};

// The boss's guided run: the boss's entrance is filmed by the
// scripted-shot director (its intro shot), and the run director takes over
// again at the next step and keeps the rest, the gap among them (the boss's
// spring shot, which takes the hero up over the drills, is its own).
TEST_F(RunHud, TheGuidedStepsPickTheDirectorsOfTheirCameraModes) {
    std::vector<int> stepStarts;
    for (const std::string& e : gamerun::SummaryList(guidedSummary, "events"))
        if (e.ends_with(" TutorialStepStarted")) stepStarts.push_back(std::stoi(e));
    ASSERT_GE(stepStarts.size(), 7u) << guidedSummary;
    const std::vector<std::pair<int, std::string>> directors = FramedEntries(guidedSummary, "camera directors");
    const struct { size_t step; const char* director; } expected[] = {{0, "Run"}, {1, "ScriptedShot"}, {2, "Run"}};
    ASSERT_EQ(directors.size(), std::size(expected)) << guidedSummary;
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(directors[i].second, expected[i].director) << i;
        if (i > 0) EXPECT_LE(std::abs(directors[i].first - stepStarts[expected[i].step]), 2) << i;
    }
    // The entrance's own shot, then the run director's from the aiming on.
    const std::vector<std::pair<int, std::string>> shots = FramedEntries(guidedSummary, "camera shots");
    const auto shotNear = [&](int frame) {
        return std::find_if(shots.begin(), shots.end(), [&](const auto& e) { return std::abs(e.first - frame) <= 2; });
    };
    EXPECT_NE(shotNear(stepStarts[1]), shots.end()) << guidedSummary;
    EXPECT_NE(shotNear(stepStarts[2]), shots.end()) << guidedSummary;
}

// The boss's drill missed, the guided run's bonus (its 1,000 times the
// zone's x2) comes up as a popup by the hero by the frame after it is
// awarded, and once only.
TEST_F(RunHud, TheGuidedRunsBonusOpensAPopup) {
    const int awarded = FirstEventFrame(guidedSummary, "BonusAmount");
    ASSERT_GT(awarded, 0) << guidedSummary;
    const std::vector<std::pair<int, std::string>> popups = FramedEntries(guidedSummary, "hud popups");
    const auto bonus = std::find_if(popups.begin(), popups.end(), [](const auto& e) { return e.second == "BONUS +2,000"; });
    ASSERT_NE(bonus, popups.end()) << guidedSummary;
    EXPECT_EQ(std::count_if(popups.begin(), popups.end(), [](const auto& e) { return e.second.starts_with("BONUS"); }), 1);
    EXPECT_GE(bonus->first, awarded);
    EXPECT_LE(bonus->first - awarded, 1);
}

// The guided run's drill missed: once the drill step is over (the
// sequencer on to the boss's exit), the boss tells the hero's aiming it
// timed out, in that frame and once; nothing says it was done.
TEST_F(RunHud, TheGuidedRunsMissedDrillTimesTheAimingOutOnceItsStepIsOver) {
    const int missed = FirstEventFrame(guidedSummary, "TutorialWindowMissed");
    ASSERT_GT(missed, 0) << guidedSummary;
    const std::vector<int> timeouts = gamerun::EventFrames(guidedSummary, "TutorialAimTimeout");
    ASSERT_EQ(timeouts.size(), 1u) << guidedSummary;
    EXPECT_GT(timeouts[0], missed);
    EXPECT_EQ(EventCount(guidedSummary, "TutorialAimStepDone"), 0u);
    const std::vector<int> ended = gamerun::EventFrames(guidedSummary, "TutorialStepEnded");
    EXPECT_NE(std::find(ended.begin(), ended.end(), timeouts[0]), ended.end()) << guidedSummary;
    EXPECT_LT(timeouts[0], FirstEventFrame(guidedSummary, "TutorialSequenceFinished"));
}

// The long run with the player signed in: the tracker's list is the main
// leaderboard's page, the nearest rival comes up as the score nears his, and
// after him the next; the tally's multiplier label follows every change of
// the multiplier.
TEST_F(RunHud, TheLongRunShowsTheRivalAndTheMultiplierOnEachChange) {
    TempFolder folder("run-hud-long");
    fs::copy(guided->Path() / "home", folder.Path() / "home", fs::copy_options::recursive);
    folder.Write("gamekit.txt",
                 "player Ada G:1\nuser Ada G:1\nfriend Bo G:2\nfriend Cy G:3\nfriend Di G:4\n"
                 "leaderboard MainScore Main score\nscore MainScore 60000 1 G:2\nscore MainScore 9000 2 G:3\n"
                 "score MainScore 4000 3 G:4\nscore MainScore 1200 4 G:1\ndelivery inline\n");
    const RunResult run = Launch(folder.Path(), Script("long-run.input"), 6100,
                                 "--gamekit " + Quote((folder.Path() / "gamekit.txt").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    ASSERT_EQ(EventCount(summary, "RunStarted"), 1u);
    const int started = FirstEventFrame(summary, "RunStarted");
    EXPECT_EQ(EventCount(summary, "RivalEntriesRequested"), 1u);
    EXPECT_EQ(EventCount(summary, "RivalEntriesDelivered"), 1u) << summary;
    EXPECT_GE(FirstEventFrame(summary, "RivalEntriesDelivered"), started);

    const std::vector<std::pair<int, std::string>> rival = FramedEntries(summary, "hud rival");
    const int shown = FirstFrameOf(rival, "shown Di", true);
    ASSERT_GT(shown, started) << summary;
    EXPECT_TRUE(Has(rival, "shown Di gap 4,000 rank 3")) << summary;
    EXPECT_EQ(FirstFrameOf(rival, "shown Ada", true), 0) << "never the player himself";
    const auto hidden = std::find_if(rival.begin(), rival.end(),
                                     [&](const auto& e) { return e.first > shown && e.second == "hidden"; });
    EXPECT_NE(hidden, rival.end()) << "the boss's entrance holds it back";
    // Di passed meanwhile (the boss's points), the next above him comes up
    // once the boss's steps are over, as the score nears his, and goes when
    // it is passed.
    const int next = FirstFrameOf(rival, "shown Cy", true);
    EXPECT_GT(next, FirstEventFrame(summary, "TutorialSequenceFinished")) << summary;
    EXPECT_TRUE(Has(rival, "shown Cy gap 9,000 rank 2")) << summary;
    EXPECT_TRUE(std::any_of(rival.begin(), rival.end(),
                            [&](const auto& e) { return e.first > next && e.second == "hidden"; }))
        << summary;
    EXPECT_EQ(FirstFrameOf(rival, "shown Bo", true), 0) << "60,000 is never near";

    const std::vector<std::pair<int, std::string>> multiplier = FramedEntries(summary, "hud multiplier");
    // The zone's x2 is the score's first text at the run's start: the run's
    // reset already finds the zone (its track laid while the menu camera
    // moved to the run's start), so no x1 is written before it.
    const auto firstScore = std::find_if(multiplier.begin(), multiplier.end(),
                                         [](const auto& e) { return e.second.starts_with("score "); });
    ASSERT_NE(firstScore, multiplier.end()) << summary;
    EXPECT_EQ(firstScore->second, "score x2") << summary;
    EXPECT_LE(firstScore->first, started + 1) << summary;
    // The tally's label is rewritten at each multiplier notice (the zone told
    // and a completed mission notify too, with the tally's own multiplier
    // unchanged): every new text is on it by the frame after a notice.
    std::vector<int> changes, tallies;
    for (const std::string& e : gamerun::SummaryList(summary, "events"))
        if (e.ends_with(" ScoreMultiplierChanged")) changes.push_back(std::stoi(e));
    for (const auto& [frame, text] : multiplier)
        if (text.starts_with("tally x")) tallies.push_back(frame);
    ASSERT_GE(tallies.size(), 10u) << summary;
    ASSERT_GE(changes.size(), tallies.size()) << summary;
    for (size_t i = 1; i < tallies.size(); ++i) {
        const int at = tallies[i];
        EXPECT_TRUE(std::any_of(changes.begin(), changes.end(), [at](int c) { return at - c >= 0 && at - c <= 1; }))
            << "tally " << i << " at " << at;
    }

    // The boost meter's gauge is up from the start; filled by the rings,
    // FULL and READY come up with it, and stay (the boost is never spent)
    // until the boss's steps, whose first holds the meter back.
    const std::vector<std::pair<int, std::string>> meter = FramedEntries(summary, "hud meter");
    const int full = FirstEventFrame(summary, "BoostMeterFull");
    const int boss = FirstEventFrame(summary, "TutorialStarted");
    ASSERT_GT(full, started) << summary;
    ASSERT_GT(boss, full) << summary;
    EXPECT_LE(FirstFrameOf(meter, "panel shown") - started, 2) << summary;
    for (const char* text : {"full", "ready shown"}) {
        EXPECT_GE(FirstFrameOf(meter, text), full) << text;
        EXPECT_LE(FirstFrameOf(meter, text) - full, 1) << text;
    }
    EXPECT_TRUE(std::none_of(meter.begin(), meter.end(),
                             [&](const auto& e) { return e.first > full && e.first <= boss && e.second == "ready hidden"; }))
        << summary;
}

// The boost meter on the HUD: its gauge comes up as the run starts, the
// FULL graphic replaces the bar and the READY notice comes up when the meter
// fills; a touch on READY sets the boost going, and the gauge is back to its
// bar, the flash and the notice gone, by the frame after. The boost drains
// on the ground only (a spring's flight holds it) until it runs low. The
// full boost puts the hero in his special mode, which the follow shot films
// pulled back, with its one shake.
TEST_F(RunHud, TheMeterShowsFullAndReadyAndATouchOnReadySpendsIt) {
    TempFolder folder("run-hud-meter");
    fs::copy(guided->Path() / "home", folder.Path() / "home", fs::copy_options::recursive);
    fs::create_directories(folder.Path() / "capture");
    const RunResult run = Launch(folder.Path(), Script("meter-run.input"), 1200,
                                 "--capture " + Quote((folder.Path() / "capture").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const int started = FirstEventFrame(summary, "RunStarted");
    const int full = FirstEventFrame(summary, "BoostMeterFull");
    const int tapped = FirstEventFrame(summary, "BoostPromptTapped");
    const int activated = FirstEventFrame(summary, "BoostFullActivated");
    ASSERT_GT(full, started) << summary;
    ASSERT_GT(tapped, full) << summary;
    EXPECT_EQ(EventCount(summary, "BoostPromptTapped"), 1u);
    ASSERT_GE(activated, tapped) << summary;
    EXPECT_LE(activated - tapped, 1);
    EXPECT_GT(FirstEventFrame(summary, "BoostEmptied"), activated);

    const std::vector<std::pair<int, std::string>> meter = FramedEntries(summary, "hud meter");
    const auto at = [&](const std::string& text, int from) {
        for (const auto& [frame, entry] : meter)
            if (frame >= from && entry == text) return frame;
        return 0;
    };
    const int panel = at("panel shown", started);
    ASSERT_GT(panel, 0) << summary;
    EXPECT_LE(panel - started, 2);
    for (const char* text : {"full", "full flash shown", "ready shown"}) {
        EXPECT_GE(at(text, full), full) << text;
        EXPECT_LE(at(text, full) - full, 1) << text;
    }
    for (const char* text : {"filling", "full flash hidden", "ready hidden"}) {
        EXPECT_GE(at(text, activated), activated) << text;
        EXPECT_LE(at(text, activated) - activated, 1) << text;
    }
    EXPECT_LT(at("full", full + 1), full + 1) << "one full state until the boost";

    // READY's white letters on screen before the touch, gone after it (under
    // the gauge on the left, over the ground).
    const auto readyLetters = [&](int frame) {
        const CapturedFrame shot(folder.Path() / "capture" / gamerun::FrameName(frame));
        int white = 0;
        const int h = shot.image.height;
        for (int y = 167; y < 189; ++y)
            for (int x = 15; x < 65; ++x) {
                const std::array<int, 3> c = shot.At(x, h - 1 - y);
                white += c[0] > 220 && c[1] > 220 && c[2] > 220;
            }
        return white;
    };
    EXPECT_GT(readyLetters(tapped - 2), 8);
    EXPECT_EQ(readyLetters(activated + 3), 0);
    // The full gauge's amber bar stands beside them, in its slate frame.
    const CapturedFrame ready(folder.Path() / "capture" / gamerun::FrameName(tapped - 2));
    EXPECT_GT(CountFromTop(ready, 32, 133, 48, 173,
                           [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 120 && c[1] < 210 && c[2] < 80; }),
              60);

    // The full boost is the hero's special mode: the follow shot pulls back
    // from him and, a fifth of a second in, shakes once; again each time the
    // shot takes him back from a spring's flight while the mode lasts.
    const std::vector<std::pair<int, std::string>> shakes = FramedEntries(summary, "camera shakes");
    ASSERT_FALSE(shakes.empty()) << summary;
    EXPECT_GE(shakes[0].first - activated, 6);
    EXPECT_LE(shakes[0].first - activated, 8);
    const std::vector<std::pair<int, std::string>> shots = FramedEntries(summary, "camera shots");
    const auto shotAt = [&](int frame) {
        std::string shot;
        for (const auto& [from, name] : shots)
            if (from <= frame) shot = name;
        return shot;
    };
    for (const auto& [frame, name] : shakes) {
        EXPECT_EQ(name, "HeroFollowCamera");
        EXPECT_EQ(shotAt(frame), "HeroFollowCamera") << frame;
    }
    EXPECT_GE(shakes.size(), 2u);
    const auto apart = [&](int frame) {
        for (const auto& [at, entry] : FramedEntries(summary, "camera places"))
            if (at == frame) return std::stof(entry.substr(entry.find("apart=") + 6));
        return 0.f;
    };
    EXPECT_GT(apart(activated + 20), apart(activated) + 0.5f);
    // On screen the road's left edge (a row near the bottom) holds still
    // before the shake and jerks to and fro through it.
    const auto roadEdge = [&](int frame) {
        const CapturedFrame shot(folder.Path() / "capture" / gamerun::FrameName(frame));
        const int h = shot.image.height;
        for (int x = 0; x < shot.image.width; ++x) {
            const std::array<int, 3> c = shot.At(x, h - 1 - 200);
            if (c[0] > 235 && c[1] > 235 && c[2] > 220) return x;
        }
        return -1;
    };
    const auto turns = [&](int from, int to) {
        int count = 0, way = 0;
        for (int frame = from, last = roadEdge(from); frame < to; ++frame) {
            const int next = roadEdge(frame + 1);
            const int now = next > last ? 1 : (next < last ? -1 : 0);
            if (now != 0 && way != 0 && now != way) ++count;
            if (now != 0) way = now;
            last = next;
        }
        return count;
    };
    EXPECT_EQ(turns(shakes[0].first - 6, shakes[0].first - 1), 0);
    EXPECT_GE(turns(shakes[0].first - 1, shakes[0].first + 10), 2);
}

}  // namespace
}  // namespace runhud
