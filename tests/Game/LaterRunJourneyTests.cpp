// Later runs as a player meets them, played by the player on the shipped
// content: a home reached by play (the first run's own script on an empty
// home, then, for the long run, the boss's guided run that every second run
// opens with, played to its end and back to the home), then a journey's
// script of Data/Game/Runs, with the fixed clock and seed; the tests read
// the run's summary, the save and a few frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/HeroPixels.h"
#include "tests/Game/LabelLayout.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace laterrun {
namespace {

namespace fs = std::filesystem;
using namespace databuilder_test;
using gamerun::EventCount;
using gamerun::FirstEventFrame;
using gamerun::SummaryList;

fs::path Script(const std::string& name) { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / name; }

RunResult Launch(const fs::path& folder, const fs::path& script, int frames, const std::string& more = "",
                 const std::string& screen = "320x240@1") {
    return gamerun::PlayGame(folder, frames,
                             "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()) + " " + more,
                             ORVAN_GAME_BUNDLE_DIR, screen);
}

using gamerun::ExpectNoScriptFault;

// The frame of a "frame=N ..." entry.
int FrameOf(const std::string& entry) { return std::stoi(entry.substr(6)); }

// A flight that leads into the zone switch: the boss's steps start within
// two seconds of a spring's launch and play a second sequence, with the
// aiming's and the barrage's alternatives, the boss shown in each step
// that has him.
void ExpectTheBossStepsAfterAFlight(const std::string& summary) {
    const int tutorial = FirstEventFrame(summary, "TutorialStarted");
    const std::vector<int> launches = gamerun::EventFrames(summary, "SpringLaunched");
    EXPECT_TRUE(std::any_of(launches.begin(), launches.end(), [&](int f) { return f < tutorial && tutorial - f < 60; }))
        << summary;
    EXPECT_EQ(SummaryList(summary, "tutorial steps"),
              (std::vector<std::string>{"0 kind 0", "1 kind 1", "3 kind 4", "4 kind 5", "6 kind 6", "7 kind 2", "8 kind 8",
                                        "9 kind 7", "10 kind 9"}))
        << summary;
    EXPECT_EQ(gamerun::SummaryNumbers(summary, "boss shown"), (std::vector<double>{1, 3, 4, 6, 8, 9})) << summary;
}

// The homes the journeys start from, made once: after the first run, and
// after the boss's guided run that follows it.
class LaterRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        firstRun = std::make_unique<TempFolder>("later-run-first");
        const RunResult first = gamerun::FirstRunHome(firstRun->Path());
        ASSERT_EQ(first.status, 0) << first.output;
        guided = std::make_unique<TempFolder>("later-run-guided");
        const RunResult second = gamerun::GuidedRunHome(guided->Path());
        ASSERT_EQ(second.status, 0) << second.output;
        const std::string guidedSummary = ReadText(guided->Path() / "summary.json");
        ASSERT_EQ(EventCount(guidedSummary, "TutorialSequenceFinished"), 1u);
        // Every wait of its script found its object: the home is saved at
        // the home menu, past the results and the post-run panel.
        ASSERT_EQ(gamerun::Count(guidedSummary, "\"found\": "), gamerun::Count(guidedSummary, " wait-")) << guidedSummary;
        const std::vector<std::string> menus = SummaryList(guidedSummary, "menu events");
        const auto lastPanel = std::find_if(menus.rbegin(), menus.rend(),
                                            [](const std::string& m) { return m.starts_with("PanelShown("); });
        ASSERT_NE(lastPanel, menus.rend()) << guidedSummary;
        ASSERT_EQ(*lastPanel, "PanelShown(Home)") << guidedSummary;
    }
    static void TearDownTestSuite() {
        firstRun.reset();
        guided.reset();
    }
    // A folder of its own holding a copy of the home.
    fs::path From(const TempFolder& home) {
        folder.reset();  // a test playing twice: the new folder may take the old one's name
        folder = std::make_unique<TempFolder>(std::string("later-run-") +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::copy(home.Path() / "home", folder->Path() / "home", fs::copy_options::recursive);
        fs::create_directories(folder->Path() / "capture");
        return folder->Path();
    }
    // The frames a test reads captured (--capture-frames; only they and
    // the frame before each are drawn); none: nothing captured or drawn.
    RunResult Play(const std::string& script, int frames, const std::string& captured = "",
                   const std::string& screen = "320x240@1") const {
        return Launch(folder->Path(), Script(script), frames,
                      captured.empty() ? std::string()
                                       : "--capture " + Quote((folder->Path() / "capture").string()) +
                                             " --capture-frames " + captured,
                      screen);
    }
    std::string Summary() const { return ReadText(folder->Path() / "summary.json"); }

    static inline std::unique_ptr<TempFolder> firstRun, guided;
    std::unique_ptr<TempFolder> folder;
};

// The second run's first wall: the hero swipes into it in the boss's
// guided steps, crashes within seconds of the start, the death shot is
// asked for at the crash, and the run ends there.
TEST_F(LaterRun, EarlyDeathEndsTheRunOnTheFirstWallWithTheDeathShot) {
    From(*firstRun);
    const RunResult run = Play("early-death.input", 500);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const int started = FirstEventFrame(summary, "RunStarted");
    const int crashed = FirstEventFrame(summary, "CrashStarted");
    ASSERT_GT(started, 0) << summary;
    ASSERT_GT(crashed, started) << summary;
    EXPECT_LT(crashed - started, 150) << summary;
    EXPECT_EQ(EventCount(summary, "CrashStarted"), 1u);
    EXPECT_EQ(EventCount(summary, "RunEnded"), 1u);
    EXPECT_EQ(EventCount(summary, "TutorialSequenceFinished"), 0u) << "the guided steps end with the run";
    const std::vector<std::string> shots = SummaryList(summary, "camera shots");
    ASSERT_FALSE(shots.empty());
    EXPECT_NE(shots.back().find("DeathCamera"), std::string::npos) << shots.back();
    EXPECT_GE(FrameOf(shots.back()), crashed);
    const std::vector<std::string> states = SummaryList(summary, "hero motion states");
    EXPECT_EQ(states.back(), "CrashState");
    EXPECT_EQ(gamerun::CameraInsideSomething(summary), std::vector<std::string>{});
    // The crash's spin, then, the slide over, the hero stands at rest (not
    // frozen mid-stride) under the revive offer and the results.
    const std::vector<std::string> animations = SummaryList(summary, "hero animations");
    ASSERT_GE(animations.size(), 2u) << summary;
    EXPECT_EQ(std::vector<std::string>(animations.end() - 2, animations.end()),
              (std::vector<std::string>{"TrickA", "Rest"}))
        << summary;
}

// The guided run that opens the second run, played by itself on the first
// run's home: after the drill (its bonus awarded, the hero over it on the
// boss's spring), from his landing on the rebuilt track up to the crash into
// the block he swipes into, the white deck is drawn under him in the middle
// lane, the band below his feet in the middle of the frame at least half
// white (he and the ring gates he runs through take the rest), as on the
// pass's first stretch: each section of the pass is shown as he reaches it,
// not only the first (the bare ground past it before).
TEST_F(LaterRun, TheGuidedRunsDeckIsDrawnUnderTheHeroPastTheDrillToTheTracksEnd) {
    From(*firstRun);
    const fs::path script = fs::path(ORVAN_SOURCE_DIR) / "tests" / "Game" / "guided-second-run.input";
    // He lands some 510 frames into the run and crashes some 140 later: the
    // frames around both are captured, and three read from his landing on.
    const RunResult run = Launch(folder->Path(), script, 720,
                                 "--capture " + Quote((folder->Path() / "capture").string()) +
                                     " --capture-frames 480-660");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const int bonus = FirstEventFrame(summary, "BonusAmount"), crashed = FirstEventFrame(summary, "CrashStarted");
    const int landed = FirstEventFrame(summary, "HeroLanded");
    const int frames[] = {landed + 12, landed + 72, landed + 102};
    ASSERT_GT(landed, 480) << summary;
    ASSERT_LT(frames[2], 660) << summary;
    ASSERT_GT(bonus, 0) << summary;
    ASSERT_LT(bonus, landed) << summary;
    ASSERT_LT(landed, frames[0]) << summary;
    ASSERT_GT(crashed, frames[2]) << summary;
    for (const int at : frames) {
        const CapturedFrame frame(folder->Path() / "capture" / gamerun::FrameName(at));
        const int w = frame.image.width, h = frame.image.height;
        const int x0 = w * 5 / 16, x1 = w * 11 / 16, y0 = h * 2 / 3, y1 = h * 19 / 20;
        const int deck = CountFromTop(frame, x0, y0, x1, y1, [](std::array<int, 3> c) {
            return c[0] > 230 && c[1] > 230 && c[2] > 220;
        });
        EXPECT_GT(deck, (x1 - x0) * (y1 - y0) / 2) << "frame " << at;
    }
}

// A later run's opening fly-through. The first run and the boss's guided
// run that made the home never show it (their steps keep the follow shot);
// two seconds into the later run the spline shot takes the rig, once, as a
// cut for its three seconds, passing the hero on his right from behind him
// to ahead of him with him in the middle of every frame of it, and the run
// shot is cut back to, with him in the picture from its first frame on. A camera shot holds no input back: the swipes during the
// flight steer the hero to the left lane and back.
TEST_F(LaterRun, ALaterRunOpensWithTheFlyThroughPastTheHeroAndHisSwipesStillSteerHim) {
    for (const TempFolder* home : {firstRun.get(), guided.get()})
        for (const std::string& shot : SummaryList(ReadText(home->Path() / "summary.json"), "camera shots"))
            EXPECT_EQ(shot.find("SplineCamera"), std::string::npos) << home->Path() << ": " << shot;
    From(*guided);
    const RunResult run = Play("fly-through.input", 330, "120-280");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    EXPECT_EQ(run.output.find("SplineFlight on"), std::string::npos) << run.output;
    const std::string summary = Summary();
    const int started = FirstEventFrame(summary, "RunStarted");
    const auto shots = gamerun::FramedEntries(summary, "camera shots");
    const auto isFlight = [](const auto& s) { return s.second == "SplineCamera"; };
    const auto flight = std::find_if(shots.begin(), shots.end(), isFlight);
    ASSERT_NE(flight, shots.end()) << summary;
    ASSERT_NE(flight + 1, shots.end()) << summary;
    EXPECT_EQ(std::count_if(shots.begin(), shots.end(), isFlight), 1) << summary;
    const int from = flight->first, to = (flight + 1)->first;
    EXPECT_NEAR(from - started, 60, 3) << summary;
    EXPECT_EQ((flight + 1)->second, "HeroFollowCamera") << summary;
    EXPECT_NEAR(to - from, 90, 3) << summary;
    // Where the camera stands from the hero (sampled every 30 frames): on
    // his right (+x, the track running along +z there) and still behind
    // him at the first sample of the flight, well ahead of him at the last.
    std::vector<std::array<float, 2>> sides;  // {right, forward}
    for (const auto& [frame, offset] : gamerun::FramedEntries(summary, "camera hero offsets")) {
        float x = 0, y = 0, z = 0, forward = 0;
        if (frame > from && frame < to &&
            std::sscanf(offset.c_str(), "(%f, %f, %f) forward=%f", &x, &y, &z, &forward) == 4)
            sides.push_back({x, forward});
    }
    ASSERT_GE(sides.size(), 2u) << summary;
    EXPECT_GT(sides.front()[0], 3.f) << summary;
    EXPECT_LT(sides.front()[1], 0.f) << summary;
    EXPECT_GT(sides.back()[1], 5.f) << summary;
    // The hero in the picture on every frame of the flight and of the
    // second after it: the run shot is cut back to at its own place, behind
    // him, and no frame comes nearer to him than that shot keeps (his
    // oversized view of a shot easing in from where the flight ended).
    for (int frame = from + 1; frame <= to + 30; ++frame)
        EXPECT_GT(gamerun::HeroPixelsInTheMiddle(CapturedFrame(folder->Path() / "capture" / gamerun::FrameName(frame))),
                  80)
            << frame;
    int placed = 0;
    for (const auto& [frame, place] : gamerun::FramedEntries(summary, "camera places")) {
        if (frame < from || frame > to + 30) continue;
        ++placed;
        EXPECT_GT(std::stod(place.substr(place.find("apart=") + 6)), 4.5) << frame << " " << place;
        if (frame >= to) {
            EXPECT_NE(place.find("shot=HeroFollowCamera"), std::string::npos) << frame << " " << place;
            EXPECT_LT(std::stod(place.substr(place.find("forward=") + 8)), -3.) << frame << " " << place;
        }
    }
    EXPECT_EQ(placed, to + 31 - from) << summary;
    // His lane each frame from his first on the track: left in the flight,
    // back in the middle before it ends.
    const std::vector<double> lanes = gamerun::SummaryNumbers(summary, "hero lanes");
    const int first = std::stoi(gamerun::SummaryValue(summary, "hero first frame"));
    ASSERT_GT(int(lanes.size()), to - first) << summary;
    const auto laneAt = [&](int frame) { return lanes[size_t(frame - first)]; };
    EXPECT_EQ(laneAt(from), 1.0);
    EXPECT_EQ(*std::min_element(lanes.begin() + (from - first), lanes.begin() + (to - first)), 0.0) << summary;
    EXPECT_EQ(laneAt(to), 1.0) << summary;
}

// The same early crash on a later run, whose opening fly-through has the
// rig when the hero swipes into the wall: the death shot cuts the flight
// and films the crash from behind him, with him in the picture on every
// frame until the revive offer covers him (not the empty deck of the
// flight's sideways view).
TEST_F(LaterRun, ACrashDuringTheFlyThroughIsFilmedByTheDeathShotWithTheHeroInThePicture) {
    From(*guided);
    const RunResult run = Play("early-death.input", 260, "150-230");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const int crashed = FirstEventFrame(summary, "CrashStarted");
    const auto shots = gamerun::FramedEntries(summary, "camera shots");
    ASSERT_GE(shots.size(), 2u) << summary;
    const auto& flight = shots[shots.size() - 2];
    const auto& death = shots.back();
    ASSERT_EQ(flight.second, "SplineCamera") << summary;
    ASSERT_EQ(death.second, "DeathCamera") << summary;
    ASSERT_LT(flight.first, crashed) << summary;
    ASSERT_GE(death.first, crashed) << summary;
    ASSERT_LE(death.first + 30, 230) << summary;
    for (int frame = death.first + 1; frame <= death.first + 30; ++frame)
        EXPECT_GT(gamerun::HeroPixelsInTheMiddle(CapturedFrame(folder->Path() / "capture" / gamerun::FrameName(frame))),
                  80)
            << frame;
}

int WhiteTextInBox(const CapturedFrame& frame, double left, double right, double top, double bottom);

// The long run on the home past the boss's guided run, two swipes after the
// play button: spring after spring carries the hero onto the rebuilt track
// (each flight landed back on the run); on the right lane he takes a magnet
// that later runs out, and a shield; back in the middle lane the zone deck's boost pad
// sends him on, the zone holds him in its own state and the deck's markers
// give the set-piece shot; a jump attack beats an enemy; the track's zone
// shows its marker and doubles the score; a mission done in the run brings
// up the unlock prompt; ring trails are laid all along the run; the run's
// eighth rebuild offers the zone switch, whose pass plays the boss's steps
// from the entrance to the exit (the reticule dodged, the barrage's waves,
// the boss's spring and the drill that beats him), and the send-off spring
// beyond holds the tapping game; distance signs stand along the track, the
// later passes spawn enemies from the sides and spiked ones, and a roll
// breaks one of those; over three minutes into the run a jump attack from
// the middle lane, then a stumble in the left lane takes the hero's rings,
// and, with none, he runs into a spiked enemy there, which ends the run
// with the death shot. The run's scored sources add up to its final score.
TEST_F(LaterRun, TheLongRunMeetsSpringsAPowerAPadAZoneASetPieceTheBossSideAndSpikedEnemiesAndEndsOnAnObstacle) {
    From(*guided);
    // The set piece's shot comes in the run's first minute (about frame
    // 1105): the frames around it are captured, with a margin. The run
    // ends some four and a half minutes in (about frame 8420).
    const RunResult run = Play("long-run.input", 8650, "900-1300");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    EXPECT_EQ(EventCount(summary, "RunStarted"), 1u);
    // Past every tutorial: the one sequence of the run is the boss's, which
    // the zone switch brings in.
    EXPECT_EQ(EventCount(summary, "TutorialStarted"), 1u) << summary;
    const int started = FirstEventFrame(summary, "RunStarted");
    const int crashed = FirstEventFrame(summary, "CrashStarted");
    ASSERT_GT(crashed, started) << summary;
    const std::vector<double> runTimes = gamerun::SummaryNumbers(summary, "hero run times");
    ASSERT_FALSE(runTimes.empty());
    EXPECT_GE(runTimes.back(), 180.0) << "three minutes of play";
    // Pass after pass ends into the next: the hero never drops off an open
    // deck, and the camera stays outside everything of the track, the
    // scenery and the hero on every frame.
    EXPECT_EQ(EventCount(summary, "FellOutOfWorld"), 0u) << summary;
    EXPECT_EQ(gamerun::CameraInsideSomething(summary), std::vector<std::string>{});

    // Springs, flights and landings.
    EXPECT_GE(EventCount(summary, "SpringLaunched"), 10u);
    EXPECT_GE(EventCount(summary, "MotionPlanFinished"), 10u);
    const std::vector<std::string> states = SummaryList(summary, "hero motion states");
    const auto has = [&states](const char* state) { return std::find(states.begin(), states.end(), state) != states.end(); };
    EXPECT_GE(std::count(states.begin(), states.end(), "SpringDescentState"), 10);
    // Each flight launches the hero and lands him, as the run's listeners hear.
    EXPECT_EQ(EventCount(summary, "HeroLaunched"), EventCount(summary, "SpringLaunched"));
    EXPECT_EQ(EventCount(summary, "HeroLanded"), EventCount(summary, "MotionPlanFinished"));
    EXPECT_EQ(states.back(), "CrashState");

    // A timed power taken, started and run out before the end (a shield
    // taken beside it is spent on a hit, which ends no timer).
    const std::vector<std::string> powers = SummaryList(summary, "timed upgrades");
    ASSERT_GE(powers.size(), 2u) << summary;
    ASSERT_TRUE(powers[0].ends_with(" start")) << powers[0];
    const std::string power = powers[0].substr(powers[0].find(' ') + 1, powers[0].size() - powers[0].find(' ') - 7);
    const auto ended = std::find_if(powers.begin() + 1, powers.end(),
                                    [&power](const std::string& p) { return p.ends_with(" " + power + " end"); });
    ASSERT_NE(ended, powers.end()) << summary;
    EXPECT_LT(FrameOf(*ended), crashed);
    EXPECT_EQ(std::count_if(powers.begin(), powers.end(), [](const std::string& p) { return p.ends_with(" end"); }), 1)
        << summary;

    // The zone deck: its pad, the zone's state and the set-piece shot while
    // the hero is on it, and the run shot again after.
    EXPECT_TRUE(has("PadBoostState")) << summary;
    EXPECT_TRUE(has("ZoneRunState")) << summary;
    const std::vector<std::string> zones = SummaryList(summary, "hero zones");
    ASSERT_EQ(zones.size(), 2u) << summary;
    EXPECT_NE(zones[0].find(" enter"), std::string::npos) << zones[0];
    EXPECT_NE(zones[1].find(" exit"), std::string::npos) << zones[1];
    const auto shots = gamerun::FramedEntries(summary, "camera shots");
    const auto setPiece = std::find_if(shots.begin(), shots.end(), [](const auto& s) { return s.second == "SetPieceCamera"; });
    ASSERT_NE(setPiece, shots.end()) << summary;
    EXPECT_GE(setPiece->first, FrameOf(zones[0]));
    EXPECT_LE(setPiece->first, FrameOf(zones[1]));
    ASSERT_NE(setPiece + 1, shots.end());
    EXPECT_EQ((setPiece + 1)->second, "HeroFollowCamera");
    // The zone's pace, told once as he enters it, begins a section: in that
    // frame the music goes to the theme at its fade-in level, the ring
    // groups start again and so does the pickups' count of the section.
    const std::vector<std::string> paces = SummaryList(summary, "hero paces");
    ASSERT_EQ(paces.size(), 1u) << summary;
    const int paced = FrameOf(paces[0]);
    EXPECT_GE(paced, FrameOf(zones[0]));
    EXPECT_LE(paced, FrameOf(zones[1]));
    const std::vector<std::string> sections = SummaryList(summary, "section starts");
    ASSERT_EQ(sections.size(), 3u) << summary;
    for (const char* started : {" music: theme at 50%", " ring groups: reset, ", " pickups: placed count "}) {
        const auto reaction = std::find_if(sections.begin(), sections.end(), [started](const std::string& s) {
            return s.find(started) != std::string::npos;
        });
        ASSERT_NE(reaction, sections.end()) << started << "\n" << summary;
        EXPECT_EQ(FrameOf(*reaction), paced) << *reaction;
    }
    // The run shot has the hero in the middle of the picture again (the
    // frames are written a frame after the summary's).
    EXPECT_GT(gamerun::HeroPixelsInTheMiddle(
                  CapturedFrame(folder->Path() / "capture" / gamerun::FrameName((setPiece + 1)->first + 2))),
              200);

    // The track's zone told at the run's first piece: its marker comes up on
    // the HUD by the next frame and stays.
    EXPECT_EQ(EventCount(summary, "ZoneChanged"), 1u);
    const int told = FirstEventFrame(summary, "ZoneChanged");
    const auto markers = gamerun::FramedEntries(summary, "hud zone markers");
    const auto zone0 = std::find_if(markers.begin(), markers.end(),
                                    [](const auto& m) { return m.second.starts_with("Zone0 "); });
    ASSERT_NE(zone0, markers.end()) << summary;
    const auto shownAt = std::find_if(zone0, markers.end(), [](const auto& m) { return m.second == "Zone0 shown"; });
    ASSERT_NE(shownAt, markers.end()) << summary;
    EXPECT_GE(shownAt->first, told);
    EXPECT_LE(shownAt->first - told, 1);
    EXPECT_EQ(std::count_if(markers.begin(), markers.end(), [](const auto& m) { return m.second == "Zone0 hidden"; }), 1)
        << "hidden before the run only";
    // The zone's score bonus: x2 on the HUD from the zone told to the run's
    // end, every metre and every second of flight counts two points (the
    // score only ever moves by even steps, the first of them 2) and the jump
    // attack's enemy, worth 250, brings 500.
    std::vector<std::pair<int, std::string>> scoreLabels;
    for (const auto& entry : gamerun::FramedEntries(summary, "hud multiplier"))
        if (entry.second.starts_with("score ")) scoreLabels.push_back(entry);
    const auto labelAt = [&scoreLabels](int frame) {
        std::string shown;
        for (const auto& [at, text] : scoreLabels)
            if (at <= frame) shown = text;
        return shown;
    };
    EXPECT_EQ(labelAt(told), "score x2") << summary;
    for (const auto& [frame, text] : scoreLabels)
        if (frame >= told) EXPECT_EQ(text, "score x2") << "frame " << frame;
    EXPECT_EQ(labelAt(crashed), "score x2");
    const std::vector<double> scores = gamerun::SummaryNumbers(summary, "run scores");
    ASSERT_FALSE(scores.empty()) << summary;
    EXPECT_EQ(scores.front(), 2.0);
    EXPECT_TRUE(std::all_of(scores.begin(), scores.end(), [](double s) { return static_cast<long long>(s) % 2 == 0; }))
        << summary;
    // (With the spiked enemy the roll breaks and the stepping enemy the
    // later attack beats, worth 100 each: 900.)
    const std::vector<std::string> scored = SummaryList(summary, "run score events");
    EXPECT_NE(std::find(scored.begin(), scored.end(), "EnemyContact 900"), scored.end()) << summary;

    // The mission done in the run unlocks the next: the unlock prompt comes
    // up in that frame and goes 5 s later; its white lines stand over the
    // sky, left of the middle, where there were none before (the frame
    // written in the summary's frame shows it).
    const int missionDone = FirstEventFrame(summary, "MissionCompleted");
    ASSERT_GT(missionDone, started) << summary;
    EXPECT_EQ(EventCount(summary, "UnlockPromptShown"), 1u) << summary;
    const auto unlocks = gamerun::FramedEntries(summary, "hud unlock prompts");
    const auto unlockShown =
        std::find_if(unlocks.begin(), unlocks.end(), [](const auto& u) { return u.second == "unlock shown"; });
    ASSERT_NE(unlockShown, unlocks.end()) << summary;
    EXPECT_EQ(unlockShown->first, missionDone);
    ASSERT_NE(unlockShown + 1, unlocks.end()) << summary;
    EXPECT_EQ((unlockShown + 1)->second, "unlock hidden");
    EXPECT_NEAR((unlockShown + 1)->first - unlockShown->first, 150, 1);
    ASSERT_GE(missionDone, 902) << "inside the captured frames";
    const auto promptWhite = [&](int frame) {
        return WhiteTextInBox(CapturedFrame(folder->Path() / "capture" / gamerun::FrameName(frame)), 0.33, 0.48, 0.27,
                              0.37);
    };
    EXPECT_EQ(promptWhite(missionDone - 2), 0);
    EXPECT_GT(promptWhite(missionDone + 1), 50);

    // Ring trails go on through the whole run: the groups of the rings left
    // on the pieces behind serve the lines ahead.
    // Each pass's trigger tree, rebuilt every 16 adds, stands within 15
    // levels of a balanced one however many triggers the pass lays.
    const std::vector<std::string> trees = SummaryList(summary, "track trigger trees");
    ASSERT_GE(trees.size(), 10u) << summary;
    for (const std::string& tree : trees) {
        int phase = 0, triggers = 0, depth = 0;
        ASSERT_EQ(std::sscanf(tree.c_str(), "phase=%d triggers=%d depth=%d", &phase, &triggers, &depth), 3) << tree;
        EXPECT_GT(triggers, 0) << tree;
        EXPECT_LE(depth, static_cast<int>(std::ceil(std::log2(triggers + 1.0))) + 15) << tree;
    }
    const std::vector<std::string> trails = SummaryList(summary, "template trails");
    ASSERT_GT(trails.size(), 100u) << summary;
    EXPECT_GT(std::stoi(trails.back().substr(trails.back().rfind(' ') + 1)), 15000) << trails.back();
    // Over the right lane's jump the trail's rings stand on the jump's arc,
    // lifted off the deck, and the hero takes them in the air:
    // "frame=N lift=H".
    const std::vector<std::string> lifted = SummaryList(summary, "rings collected on a jump");
    ASSERT_GE(lifted.size(), 3u) << summary;
    double highest = 0;
    for (const std::string& ring : lifted) highest = std::max(highest, std::stod(ring.substr(ring.find("lift=") + 5)));
    EXPECT_GT(highest, 1.0) << summary;

    // The jump attack on the right lane beats the enemy leaping there.
    const std::vector<std::string> hits = SummaryList(summary, "enemy hits");
    EXPECT_NE(std::find(hits.begin(), hits.end(), "LeapingEnemy kind 2"), hits.end()) << summary;
    EXPECT_TRUE(has("AttackState")) << summary;
    // Each jump attack ends in a roll that runs its time out: the end of the
    // hero's timed action, which leaves the boss's steps alone (each of
    // them started once, by the sequence).
    EXPECT_EQ(EventCount(summary, "HeroStateExited"), 2u) << summary;
    EXPECT_EQ(EventCount(summary, "TutorialStepStarted"), SummaryList(summary, "tutorial steps").size()) << summary;
    // Each such end sounds the roll's end, in its frame.
    const std::vector<std::string> sounds = SummaryList(summary, "hero sounds");
    for (const std::string& event : SummaryList(summary, "events"))
        if (event.ends_with(" HeroStateExited"))
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), event.substr(0, event.find(' ')) + " RollEnd"),
                      sounds.end())
                << event << "\n" << summary;
    // Later, one from the middle lane counts as a middle-lane move.
    const std::vector<std::string> attacks = SummaryList(summary, "hero jump attacks");
    ASSERT_EQ(attacks.size(), 2u) << summary;
    EXPECT_NE(attacks[0].find(" lane 2 "), std::string::npos) << attacks[0];
    EXPECT_NE(attacks[1].find(" lane 1 middle-lane moves "), std::string::npos) << attacks[1];
    EXPECT_GT(std::stoi(attacks[1].substr(attacks[1].rfind(' ') + 1)),
              std::stoi(attacks[0].substr(attacks[0].rfind(' ') + 1)));
    // Each attack is filmed by the jump-attack shot from the swipe until the
    // roll it lands in runs out, then the run shot again.
    const std::vector<int> attackStarts = gamerun::EventFrames(summary, "JumpAttackStarted");
    const std::vector<int> attackEnds = gamerun::EventFrames(summary, "JumpAttackEnded");
    ASSERT_EQ(attackStarts.size(), 2u) << summary;
    ASSERT_EQ(attackEnds.size(), 2u) << summary;
    EXPECT_EQ(attackEnds, gamerun::EventFrames(summary, "HeroStateExited"));
    int attackShots = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        if (shots[i].second != "JumpAttackCamera") continue;
        ASSERT_LT(size_t(attackShots), attackStarts.size());
        EXPECT_LE(shots[i].first - attackStarts[size_t(attackShots)], 1) << summary;
        ASSERT_LT(i + 1, shots.size());
        EXPECT_EQ(shots[i + 1].second, "HeroFollowCamera");
        EXPECT_LE(shots[i + 1].first - attackEnds[size_t(attackShots)], 1) << summary;
        ++attackShots;
    }
    EXPECT_EQ(attackShots, 2) << summary;

    // The flights' gesture prompts ask in the air and go with their window:
    // none is left on screen when the run shot (the hero back on his feet)
    // or the jump attack's comes, nor at the run's end.
    const auto prompts = gamerun::FramedEntries(summary, "hud gesture prompts");
    ASSERT_TRUE(std::any_of(prompts.begin(), prompts.end(), [](const auto& p) { return p.second != "none"; }))
        << summary;
    const auto promptAt = [&prompts](int frame) {
        std::string shown = "none";
        for (const auto& [at, prompt] : prompts)
            if (at <= frame) shown = prompt;
        return shown;
    };
    for (const auto& [at, shot] : shots)
        if (shot == "HeroFollowCamera" || shot == "JumpAttackCamera")
            EXPECT_EQ(promptAt(at), "none") << "frame " << at << " " << shot;
    EXPECT_EQ(promptAt(crashed), "none");

    // Distance signs along the track; enemies from the sides and spiked ones.
    EXPECT_GE(gamerun::SummaryNumbers(summary, "distance signs").size(), 3u) << summary;
    int sides = 0, spiked = 0;
    for (const std::string& placed : SummaryList(summary, "enemies placed")) {
        sides += placed.ends_with(" side");
        spiked += placed.starts_with("SpikedEnemy ");
    }
    EXPECT_GE(sides, 2) << summary;
    EXPECT_GE(spiked, 1) << summary;
    // The spiked enemies met: one in the left lane broken by a roll (its
    // contact a defeat, its hit a pass's), between the boss's steps and the
    // later jump attack; and the last, which the hero, holding no ring,
    // runs into on the left lane: the run's crash, in that frame.
    const auto contacts = gamerun::FramedEntries(summary, "hero enemy contacts");
    const auto spikedContact = [&](const std::string& state, const std::string& outcome) {
        return std::find_if(contacts.begin(), contacts.end(), [&](const auto& c) {
            return c.second.starts_with("SpikedEnemy lane 0 " + state + " rings ") && c.second.ends_with(" " + outcome);
        });
    };
    const auto rolledThrough = spikedContact("RollState", "defeat");
    ASSERT_NE(rolledThrough, contacts.end()) << summary;
    EXPECT_GT(rolledThrough->first, FirstEventFrame(summary, "TutorialSequenceFinished"));
    EXPECT_LT(rolledThrough->first, attackStarts.back());
    EXPECT_NE(std::find(hits.begin(), hits.end(), "SpikedEnemy kind 0"), hits.end()) << summary;
    const auto ranInto = spikedContact("RunState", "fatal");
    ASSERT_NE(ranInto, contacts.end()) << summary;
    EXPECT_EQ(ranInto->second, "SpikedEnemy lane 0 RunState rings 0 fatal");
    EXPECT_EQ(ranInto->first, crashed) << summary;
    EXPECT_EQ(ranInto, contacts.end() - 1) << "the run's last contact";
    // The end: on the left lane a stumble takes the hero's rings (he has
    // none at the crash, on that lane again); no enemy hit after the later
    // jump attack's.
    const std::vector<int> heroHits = gamerun::EventFrames(summary, "HeroHit");
    ASSERT_FALSE(heroHits.empty()) << summary;
    const int stumbled = heroHits.back();
    EXPECT_GT(crashed, stumbled) << summary;
    EXPECT_LT(gamerun::EventFrames(summary, "EnemyHit").back(), attackEnds.back()) << summary;
    const std::vector<double> lanes = gamerun::SummaryNumbers(summary, "hero lanes");
    const int firstFrame = static_cast<int>(std::stod(gamerun::SummaryValue(summary, "hero first frame")));
    ASSERT_LT(size_t(crashed - firstFrame), lanes.size());
    EXPECT_EQ(lanes[size_t(stumbled - firstFrame)], 0.0);
    EXPECT_EQ(lanes[size_t(crashed - firstFrame)], 0.0);
    EXPECT_EQ(lanes.back(), 0.0);

    // The boss met in the run: the first flight after the eighth rebuild
    // leads into the switch, whose pass plays the boss's steps, with the
    // aiming's and the barrage's alternatives of a second sequence.
    const int tutorial = FirstEventFrame(summary, "TutorialStarted");
    const std::vector<int> launches = gamerun::EventFrames(summary, "SpringLaunched");
    ExpectTheBossStepsAfterAFlight(summary);
    EXPECT_GE(std::count_if(launches.begin(), launches.end(), [&](int f) { return f < tutorial; }), 8) << summary;
    // The aiming's reticule fired down the hero's lane from behind him and
    // dodged, nothing of the boss hits him; the barrage's first wave throws
    // its markers across the three lanes, a second follows.
    const std::vector<double> fired = gamerun::SummaryNumbers(summary, "boss shots");
    const auto outcomes = gamerun::FramedEntries(summary, "boss shot outcomes");
    ASSERT_FALSE(fired.empty()) << summary;
    ASSERT_EQ(outcomes.size(), fired.size()) << summary;
    for (size_t i = 0; i < fired.size(); ++i)
        EXPECT_EQ(outcomes[i].second, "dodged lane " + std::to_string(int(fired[i]))) << summary;
    EXPECT_TRUE(std::none_of(heroHits.begin(), heroHits.end(), [&](int f) {
        return f >= tutorial && f <= FirstEventFrame(summary, "TutorialSequenceFinished");
    })) << summary;
    const std::vector<double> thrown = gamerun::SummaryNumbers(summary, "boss markers");
    ASSERT_GE(thrown.size(), 4u) << summary;
    EXPECT_EQ(std::vector<double>(thrown.begin(), thrown.begin() + 3), (std::vector<double>{0, 1, 2})) << summary;
    // The boss's spring lifts the hero for the drill, filmed by the spring
    // boss shot; a tap in its window beats the boss, whose points (1,000
    // times the zone's x2) the run scores and the bonus pop-up tells; the
    // sequence ends.
    EXPECT_TRUE(has("BossAimState")) << summary;
    EXPECT_TRUE(has("BossSpringLaunchState")) << summary;
    EXPECT_TRUE(std::any_of(shots.begin(), shots.end(), [&](const auto& shot) {
        return shot.second == "SpringBossCamera" && shot.first > tutorial;
    })) << summary;
    EXPECT_EQ(gamerun::MissingFromEventOrder(
                  summary, {"TutorialStarted", "TutorialBossShown", "TutorialBossArrived", "TutorialDrillStarted",
                            "TutorialWindowOpened", "GestureAttempted", "TutorialDrillsPassed", "TutorialBossDefeated",
                            "TutorialScoreShown", "TutorialAimStepDone", "TutorialSequenceFinished", "TargetsGameStarted",
                            "TargetsGameEnded", "CrashStarted", "RunEnded"}),
              "")
        << summary;
    EXPECT_EQ(EventCount(summary, "TutorialWindowMissed"), 0u) << summary;
    EXPECT_EQ(EventCount(summary, "TutorialSequenceFinished"), 1u) << summary;
    EXPECT_NE(std::find(scored.begin(), scored.end(), "TutorialScoreShown 2000"), scored.end()) << summary;
    const auto popups = gamerun::FramedEntries(summary, "hud popups");
    EXPECT_TRUE(std::any_of(popups.begin(), popups.end(), [](const auto& p) { return p.second == "BONUS +2,000"; }))
        << summary;
    // The send-off: the first spring past the sequence is the tapping
    // game's (its display of kind 7); its four targets come up in the
    // flight, a tap on each hits it, and the hero comes down after.
    const int finished = FirstEventFrame(summary, "TutorialSequenceFinished");
    const auto sendOff = std::find_if(launches.begin(), launches.end(), [&](int f) { return f > finished; });
    ASSERT_NE(sendOff, launches.end()) << summary;
    std::vector<std::string> moments;
    for (const auto& [frame, entry] : gamerun::FramedEntries(summary, "spring targets")) {
        EXPECT_GT(frame, *sendOff) << entry;
        if (!entry.starts_with("target ")) moments.push_back(entry);
    }
    EXPECT_EQ(moments, (std::vector<std::string>{"shown 4", "hit 1 code 2", "hit 2 code 3", "hit 3 code 1", "hit 4 code 0",
                                              "no reward, hits 4, the special character locked", "ended, hits 4"}))
        << summary;
    EXPECT_EQ(EventCount(summary, "TargetsGameStarted"), 1u) << summary;
    // The boss's first step held the boost meter back; its gauge is up again
    // as the steps end, its bar swapped for the full graphic, and stays up
    // to the crash.
    const auto meter = gamerun::FramedEntries(summary, "hud meter");
    const auto meterAfter = [&](const char* text) {
        const auto at = std::find_if(meter.begin(), meter.end(),
                                     [&](const auto& m) { return m.first >= finished && m.second == text; });
        return at == meter.end() ? -1 : at->first;
    };
    EXPECT_TRUE(std::any_of(meter.begin(), meter.end(), [&](const auto& m) {
        return m.first >= tutorial && m.first < finished && m.second == "panel hidden";
    })) << summary;
    ASSERT_GE(meterAfter("panel shown"), finished) << summary;
    EXPECT_LE(meterAfter("panel shown") - finished, 2) << summary;
    EXPECT_GE(meterAfter("full"), meterAfter("panel shown")) << summary;
    EXPECT_TRUE(std::none_of(meter.begin(), meter.end(), [&](const auto& m) {
        return m.first > finished && m.first < crashed && m.second == "panel hidden";
    })) << summary;
    const auto targetsState = std::find(states.begin(), states.end(), "SpringTargetsState");
    ASSERT_NE(targetsState, states.end()) << summary;
    EXPECT_EQ(*(targetsState + 1), "SpringDescentState");

    // The ring counter tallies again after every bank that held rings: each
    // tally ends before the next starts, spring after spring.
    const std::vector<int> tallyStarts = gamerun::EventFrames(summary, "TallyStarted");
    const std::vector<int> tallyEnds = gamerun::EventFrames(summary, "TallyEnded");
    ASSERT_GE(tallyStarts.size(), 10u) << summary;
    ASSERT_EQ(tallyEnds.size(), tallyStarts.size()) << summary;
    for (size_t i = 0; i < tallyStarts.size(); ++i) {
        EXPECT_GT(tallyEnds[i], tallyStarts[i]) << i;
        if (i + 1 < tallyStarts.size()) EXPECT_LT(tallyEnds[i], tallyStarts[i + 1]) << i;
    }

    // The death shot at the crash, and the run's end.
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.back().second, "DeathCamera");
    EXPECT_GE(shots.back().first, crashed);
    EXPECT_EQ(EventCount(summary, "RunEnded"), 1u);

    // Every scored source of the run adds up to its final score.
    const std::vector<std::string> sources = SummaryList(summary, "run score events");
    ASSERT_GE(sources.size(), 2u) << summary;
    long long sum = 0;
    for (size_t i = 0; i + 1 < sources.size(); ++i) sum += std::stoll(sources[i].substr(sources[i].rfind(' ') + 1));
    ASSERT_TRUE(sources.back().starts_with("RunScoreFinal ")) << sources.back();
    const long long finalScore = std::stoll(sources.back().substr(sources.back().rfind(' ') + 1));
    EXPECT_GT(finalScore, 0);
    EXPECT_EQ(sum, finalScore) << summary;
    const std::vector<double> finals = gamerun::SummaryNumbers(summary, "RunScoreFinal");
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(static_cast<long long>(finals[0]), finalScore);

    // The same run on a screen of twice the pixels a point plays alike: a
    // swipe is as long in inches at either scale, so each is recognised at
    // the same frame, and every event, lane and enemy contact comes as at
    // @1, to the same crash.
    From(*guided);
    const RunResult doubled = Play("long-run.input", 8650, "", "320x240@2");
    ASSERT_EQ(doubled.status, 0) << doubled.output;
    const std::string doubledSummary = Summary();
    const auto expectAlike = [&](const auto& one, const auto& two, const char* what) {
        const auto [a, b] = std::mismatch(one.begin(), one.end(), two.begin(), two.end());
        EXPECT_TRUE(a == one.end() && b == two.end())
            << what << " part at " << (a - one.begin()) << " of " << one.size() << " at @1, " << two.size() << " at @2: "
            << (a == one.end() ? std::string("(end)") : ::testing::PrintToString(*a)) << " against "
            << (b == two.end() ? std::string("(end)") : ::testing::PrintToString(*b));
    };
    expectAlike(SummaryList(summary, "events"), SummaryList(doubledSummary, "events"), "events");
    expectAlike(gamerun::SummaryNumbers(summary, "hero lanes"), gamerun::SummaryNumbers(doubledSummary, "hero lanes"),
                "hero lanes");
    expectAlike(SummaryList(summary, "hero enemy contacts"), SummaryList(doubledSummary, "hero enemy contacts"),
                "hero enemy contacts");
    expectAlike(SummaryList(summary, "enemy hits"), SummaryList(doubledSummary, "enemy hits"), "enemy hits");
    EXPECT_EQ(FirstEventFrame(doubledSummary, "CrashStarted"), crashed);
}

// The pixels of a captured frame that pass a test, in a box between the
// two fractions of its width counted from the left and of its height
// counted from the top.
template <typename Test>
int PixelsInBox(const CapturedFrame& frame, double left, double right, double top, double bottom, Test passes) {
    const int w = frame.image.width, h = frame.image.height;
    int count = 0;
    // `At` counts the rows from the bottom.
    for (int y = int(h * (1 - bottom)); y < int(h * (1 - top)); ++y)
        for (int x = int(w * left); x < int(w * right); ++x) count += passes(frame.At(x, y));
    return count;
}

// The HUD's white text in such a box.
int WhiteTextInBox(const CapturedFrame& frame, double left, double right, double top, double bottom) {
    return PixelsInBox(frame, left, right, top, bottom,
                       [](const std::array<int, 3>& c) { return c[0] > 215 && c[1] > 215 && c[2] > 215; });
}

// The dark outline of the HUD's text in such a box (the popups' digits
// over the white deck).
int TextOutlineInBox(const CapturedFrame& frame, double left, double right, double top, double bottom) {
    return PixelsInBox(frame, left, right, top, bottom,
                       [](const std::array<int, 3>& c) { return c[0] < 72 && c[1] < 72 && c[2] < 72; });
}

// A chain of hits in a later run (chain-run.input, played at 320x240@1 and
// at @2: its taps name the same points of the view at either scale): a strike
// on a leaping enemy lands the hero on the right lane, its hit alone; there
// a roll beats the next leaping enemy and a strike from a jump the third,
// and the rebound's landing ends that chain of two. The run awards it once:
// 50 a hit, times its length, times the zone's x2 (400), told as a popup
// beside the hero that the captured frames show rising right of him; it
// stands among the run's scored sources, which add up to the final score.
TEST_F(LaterRun, ARollAndAStrikeMakeAChainOfTwoHitsWhoseAwardRisesAsAPopupBesideTheHero) {
    for (const char* screen : {"320x240@1", "320x240@2"}) {
        SCOPED_TRACE(screen);
        From(*guided);
        const RunResult run = Play("chain-run.input", 1970, "1675-1720", screen);
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectNoScriptFault(run);
        const std::string summary = Summary();
        // Three leaping enemies beaten, each a hit the chain counts.
        EXPECT_EQ(SummaryList(summary, "enemy hits"),
                  (std::vector<std::string>{"LeapingEnemy kind 1", "LeapingEnemy kind 1", "LeapingEnemy kind 1"}))
            << summary;
        // One chain awarded, at the landing that ends it, with its popup and
        // its score told in the same frame.
        ASSERT_EQ(EventCount(summary, "ChainAwarded"), 1u) << summary;
        EXPECT_EQ(EventCount(summary, "ChainScoreAwarded"), 1u) << summary;
        const int chained = FirstEventFrame(summary, "ChainAwarded");
        const std::vector<std::string> events = SummaryList(summary, "events");
        for (const char* told : {"HeroLanded", "PickupAmount", "ChainScoreAwarded", "ScoreAdded"})
            EXPECT_NE(std::find(events.begin(), events.end(), std::to_string(chained) + " " + told), events.end())
                << told << "\n" << summary;
        // The first landing after the strike ended its hit alone: nothing awarded.
        const int firstLanding = FirstEventFrame(summary, "ReboundLanded");
        EXPECT_LT(firstLanding, chained);
        const auto popups = gamerun::FramedEntries(summary, "hud popups");
        ASSERT_EQ(popups.size(), 1u) << summary;
        EXPECT_EQ(popups[0].second, "+400");
        EXPECT_GE(popups[0].first, chained);
        EXPECT_LE(popups[0].first, chained + 1);
        const std::vector<std::string> scored = SummaryList(summary, "run score events");
        EXPECT_NE(std::find(scored.begin(), scored.end(), "ChainAwarded 400"), scored.end()) << summary;
        ASSERT_FALSE(scored.empty());
        long long sources = 0;
        for (auto at = scored.begin(); at + 1 != scored.end(); ++at)
            sources += std::stoll(at->substr(at->rfind(' ') + 1));
        EXPECT_EQ(scored.back(), "RunScoreFinal " + std::to_string(sources)) << summary;
        // The frames: the popup's outlined digits on the deck right of where
        // he landed, where the plain deck was just before (the dark of their
        // outline; the deck has none); @1 draws a quarter of @2's pixels.
        const int dark = std::string(screen).ends_with("@2") ? 60 : 15;
        const auto popupOutline = [&](int frame) {
            return TextOutlineInBox(CapturedFrame(folder->Path() / "capture" / gamerun::FrameName(frame)), 0.54,
                                    0.68, 0.64, 0.76);
        };
        EXPECT_EQ(popupOutline(chained - 4), 0);
        for (int frame : {chained + 1, chained + 6}) EXPECT_GT(popupOutline(frame), dark) << frame;
        // It rises all its life, through the pulse it opens with: each later
        // layout of its text stands higher (the HUD's y grows upwards).
        std::vector<std::pair<int, double>> heights;
        for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(summary))
            for (const labellayout::LaidOutLabel& label : snapshot.labels)
                if (label.path.ends_with("/Mover/Text") && label.text == "+400")
                    heights.emplace_back(snapshot.frame, (label.y0 + label.y1) / 2);
        ASSERT_GE(heights.size(), 3u) << summary;
        EXPECT_LE(heights.front().first, chained + 10);
        for (size_t i = 1; i < heights.size(); ++i)
            EXPECT_GT(heights[i].second, heights[i - 1].second) << "frame " << heights[i].first;
    }
}

// A chain of three hits with the boosts that score on it, in a later run
// started from the loadout (boost-chain-run.input, at 320x240@2): the magnet
// (row 12), the score boost and the rings boost (row 15) bought and
// equipped; on the right lane rolls beat three leaping enemies, each roll
// left by a jump but the last, whose end ends the chain (a roll between
// them meets none and keeps it). Each hit scores its enemy's points times
// the chain it makes (the zone's x2 on top); the second enemy, marked for
// the rings boost, brings that boost's bonus; from the third on the magnet
// adds its share, at the hit and again at the chain's award. The boss's spring met on the way holds the
// hero at its top and lets him down again. The captured frames show the
// marked enemy yellow beside the rolling hero before the hit, and the
// chain's points rising as a popup right of him.
TEST_F(LaterRun, ARollChainOfThreeScoresTheMagnetsShareAndTheMarkedEnemyTheRingsBoostsBonus) {
    From(*guided);
    const int kMarkedBeside = 2199, kChainAward = 2295;
    const RunResult run = Play("boost-chain-run.input", 3100,
                               std::to_string(kMarkedBeside) + "," + std::to_string(kChainAward - 4) + "-" +
                                   std::to_string(kChainAward + 6),
                               "320x240@2");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    std::vector<std::string> starts;
    for (const std::string& line : SummaryList(summary, "analytics relay"))
        if (line.starts_with("RunStart(")) starts.push_back(line);
    ASSERT_EQ(starts.size(), 1u) << summary;
    EXPECT_NE(starts[0].find("equipped=Row12|Row14|Row15"), std::string::npos) << starts[0];
    // The boss's spring: the hero hovers at its top and lands.
    const std::vector<std::string> states = SummaryList(summary, "hero motion states");
    const auto aimed = std::find(states.begin(), states.end(), "BossSpringLaunchState");
    ASSERT_NE(aimed, states.end()) << summary;
    EXPECT_EQ(std::vector<std::string>(aimed, std::min(aimed + 5, states.end())),
              (std::vector<std::string>{"BossSpringLaunchState", "BossAimState", "BossAimEndState",
                                        "SpringDescentState", "RunState"}));

    // Three leaping enemies beaten by rolls, one chain: nothing ends it
    // between the hits, and the last roll's end awards it once.
    EXPECT_EQ(SummaryList(summary, "enemy hits"),
              (std::vector<std::string>{"LeapingEnemy kind 1", "LeapingEnemy kind 1", "LeapingEnemy kind 1"}))
        << summary;
    const std::vector<int> hits = gamerun::EventFrames(summary, "EnemyHit");
    ASSERT_EQ(hits.size(), 3u) << summary;
    const std::vector<int> awards = gamerun::EventFrames(summary, "ChainAwarded");
    ASSERT_EQ(awards.size(), 1u) << summary;
    const int chained = awards[0];
    EXPECT_GT(chained, hits[2]);
    for (const char* ending : {"HeroLanded", "HeroStateExited"})
        for (int frame : gamerun::EventFrames(summary, ending))
            EXPECT_FALSE(frame >= hits[0] && frame < chained) << ending << " at " << frame;
    const std::vector<int> rollEnds = gamerun::EventFrames(summary, "HeroStateExited");
    EXPECT_NE(std::find(rollEnds.begin(), rollEnds.end(), chained), rollEnds.end()) << summary;

    // The boosts' rows at the second hit, the third and the award, with their
    // awards of the bonus kinds: the rings boost's bonus (kind 5) for the
    // marked enemy, the second; the magnet's share (kind 2) of the third
    // hit's 3 x 100 and of the chain's 3 x 3 x 50, both at the zone's x2, in
    // the same measure.
    const auto at = [](const std::vector<std::pair<int, std::string>>& entries, int frame) {
        std::vector<std::string> found;
        for (const auto& [f, text] : entries)
            if (f == frame) found.push_back(text);
        return found;
    };
    const auto rows = gamerun::FramedEntries(summary, "loadout rows used");
    EXPECT_EQ(at(rows, hits[1]), (std::vector<std::string>{"row 15"})) << summary;
    EXPECT_EQ(at(rows, hits[2]), (std::vector<std::string>{"row 12"})) << summary;
    EXPECT_EQ(at(rows, chained), (std::vector<std::string>{"row 12"})) << summary;
    EXPECT_EQ(rows.size(), 3u) << summary;
    const auto bonuses = gamerun::FramedEntries(summary, "score bonus awards");
    ASSERT_EQ(bonuses.size(), 3u) << summary;
    const auto amount = [](const std::string& award) { return std::stoll(award.substr(award.find('+') + 1)); };
    const std::vector<std::string> atMarked = at(bonuses, hits[1]), atHit = at(bonuses, hits[2]),
                                   atAward = at(bonuses, chained);
    ASSERT_EQ(atMarked.size(), 1u) << summary;
    ASSERT_EQ(atHit.size(), 1u) << summary;
    ASSERT_EQ(atAward.size(), 1u) << summary;
    EXPECT_TRUE(atMarked[0].starts_with("kind 5 +")) << summary;
    EXPECT_TRUE(atHit[0].starts_with("kind 2 +")) << summary;
    EXPECT_TRUE(atAward[0].starts_with("kind 2 +")) << summary;
    const long long hitShare = amount(atHit[0]), chainShare = amount(atAward[0]), marked = amount(atMarked[0]);
    EXPECT_GT(hitShare, 0);
    EXPECT_EQ(hitShare * 900, chainShare * 600) << summary;
    EXPECT_GT(marked, 0);

    // The score: each hit its 100 times its place in the chain, x2, with the
    // bonus on the first and the share on the third; the chain's 900 and its
    // share; the sources add up to the final score.
    std::map<std::string, long long> sources;
    for (const std::string& line : SummaryList(summary, "run score events"))
        sources[line.substr(0, line.rfind(' '))] = std::stoll(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(sources["EnemyContact"], 2 * (100 + 200 + 300) + hitShare + marked) << summary;
    EXPECT_EQ(sources["ChainAwarded"], 900 + chainShare) << summary;
    long long added = 0;
    for (const auto& [source, points] : sources)
        if (source != "RunScoreFinal") added += points;
    EXPECT_EQ(added, sources["RunScoreFinal"]) << summary;

    // The popup tells the chain's points with the share, as it is awarded.
    const auto popups = gamerun::FramedEntries(summary, "hud popups");
    const auto popup = std::find_if(popups.begin(), popups.end(), [&](const auto& p) { return p.first >= chained; });
    ASSERT_NE(popup, popups.end()) << summary;
    EXPECT_LE(popup->first, chained + 1);
    std::string digits = std::to_string(900 + chainShare);
    for (int comma = int(digits.size()) - 3; comma > 0; comma -= 3) digits.insert(size_t(comma), ",");
    EXPECT_EQ(popup->second, "+" + digits) << summary;

    // The frames: the marked enemy's yellow right of the rolling hero, and
    // the popup's digits right of him, where there were none before.
    ASSERT_EQ(hits[1] - 2, kMarkedBeside) << "the captured frames follow the run";
    ASSERT_EQ(chained, kChainAward) << "the captured frames follow the run";
    const auto yellowRight = [&](int frame) {
        const CapturedFrame shown(folder->Path() / "capture" / gamerun::FrameName(frame));
        int yellow = 0;
        // `At` counts the rows from the bottom: the lower half, right of the deck.
        for (int y = 0; y < shown.image.height / 2; ++y)
            for (int x = shown.image.width * 3 / 4; x < shown.image.width * 9 / 10; ++x) {
                const std::array<int, 3> c = shown.At(x, y);
                yellow += c[0] > 200 && c[1] > 160 && c[2] < 80;
            }
        return yellow;
    };
    // (The second enemy is by him two frames before the hit, a good part
    // of it in the box.)
    EXPECT_GT(yellowRight(kMarkedBeside), 250);
    EXPECT_LT(yellowRight(chained - 4), 50) << "beaten";
    // He runs close to the view's bottom edge here: the popup opens kept
    // inside it, its outlined digits over the deck by his right hand.
    const auto popupOutline = [&](int frame) {
        return TextOutlineInBox(CapturedFrame(folder->Path() / "capture" / gamerun::FrameName(frame)), 0.60, 0.80, 0.78,
                                0.95);
    };
    EXPECT_EQ(popupOutline(chained - 4), 0);
    for (int frame : {chained + 2, chained + 6}) EXPECT_GT(popupOutline(frame), 60) << frame;
}

// GO with two of the loadout's three slots filled (boost-pair-run.input, at
// 320x240@2): the magnet and the rings boost chosen from the units the
// loadout's one-off gift gave, the hint above the slots counting the one
// left free. GO starts the run with the two, nothing bought, and the chain of three hits
// on the right lane scores the magnet's share, the first hit's enemy
// marked for the rings boost. The frame of GO's tap shows
// the magnet's red in the first slot, the rings boost's green in the second
// and nothing in the third. The rings boost's prize shows its own ring from
// its first frame, never the magnet of the prize before it.
TEST_F(LaterRun, GoStartsTheRunWithTwoOfTheThreeSlotsFilled) {
    From(*guided);
    const int kGo = 330, kSecondPrize = 259;
    const RunResult run = Play("boost-pair-run.input", 3100,
                               std::to_string(kSecondPrize) + "-" + std::to_string(kSecondPrize + 3) + "," +
                                   std::to_string(kGo),
                               "320x240@2");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    ASSERT_EQ(gamerun::Count(summary, "\"found\": "), gamerun::Count(summary, " wait-")) << summary;
    const int go = gamerun::InputLineFrame(summary, "frame 70 tap-object Panel/PlayButton");
    ASSERT_EQ(go, kGo) << "the captured frame follows the run";
    const std::vector<int> started = gamerun::EventFrames(summary, "RunStarted");
    ASSERT_EQ(started.size(), 1u) << summary;
    EXPECT_GT(started[0], go);
    EXPECT_LT(started[0], go + 60) << summary;
    std::vector<std::string> starts;
    for (const std::string& line : SummaryList(summary, "analytics relay"))
        if (line.starts_with("RunStart(")) starts.push_back(line);
    ASSERT_EQ(starts.size(), 1u) << summary;
    EXPECT_NE(starts[0].find("equipped=Row12|Row15|NoneText"), std::string::npos) << starts[0];
    EXPECT_EQ(SummaryList(summary, "purchase events"), std::vector<std::string>{}) << summary;
    const std::vector<int> hits = gamerun::EventFrames(summary, "EnemyHit");
    ASSERT_EQ(hits.size(), 3u) << summary;
    // The run's first stretch is laid a frame before GO's boosts are
    // equipped: its start marks it again, with the rings boost's pattern
    // from its first draw, whose third (the run's third enemy) is marked.
    // The first hit is on a marked enemy (the rings boost's bonus), the
    // third takes the magnet's share.
    const auto marks = gamerun::FramedEntries(summary, "enemy marks");
    ASSERT_FALSE(marks.empty()) << summary;
    EXPECT_EQ(marks.front(), (std::pair<int, std::string>{started[0], "SteppingEnemy at 308"})) << summary;
    const std::vector<int> awards = gamerun::EventFrames(summary, "ChainAwarded");
    ASSERT_EQ(awards.size(), 1u) << summary;
    const auto rows = gamerun::FramedEntries(summary, "loadout rows used");
    EXPECT_EQ(rows, (std::vector<std::pair<int, std::string>>{
                        {hits[0], "row 15"}, {hits[2], "row 12"}, {awards[0], "row 12"}}))
        << summary;

    // The slots in GO's frame: the panel's slot row, a sixth of the screen
    // wide each, from the left.
    const CapturedFrame shown(folder->Path() / "capture" / gamerun::FrameName(kGo));
    const auto slot = [&](double left) {
        std::array<int, 3> found{};  // red, green, anything lit
        const int w = shown.image.width, h = shown.image.height;
        // `At` counts the rows from the bottom: the slots' band is 20% to 32% from the top.
        for (int y = h * 68 / 100; y < h * 80 / 100; ++y)
            for (int x = int(left * w); x < int((left + 0.16) * w); ++x) {
                const std::array<int, 3> c = shown.At(x, y);
                found[0] += c[0] > 180 && c[1] < 80 && c[2] < 80;
                found[1] += c[1] > 120 && c[0] < 120 && c[2] < 120;
                found[2] += std::max({c[0], c[1], c[2]}) > 90;
            }
        return found;
    };
    EXPECT_GT(slot(0.26)[0], 100);
    EXPECT_GT(slot(0.42)[1], 300);
    EXPECT_EQ(slot(0.58)[2], 0);

    // The second prize's first frames: the notice (more than the cover's one
    // colour) and no magnet red in it.
    ASSERT_EQ(gamerun::Count(summary, "\"found\": " + std::to_string(kSecondPrize + 1) + "\n"), 1u)
        << "the captured frames follow the run";
    for (int frame = kSecondPrize; frame <= kSecondPrize + 3; ++frame) {
        const CapturedFrame prize(folder->Path() / "capture" / gamerun::FrameName(frame));
        int red = 0, lit = 0;
        for (int y = 0; y < prize.image.height; y += 2)
            for (int x = 0; x < prize.image.width; x += 2) {
                const std::array<int, 3> c = prize.At(x, y);
                red += c[0] > 180 && c[1] < 90 && c[2] < 90;
                lit += std::max({c[0], c[1], c[2]}) > 150;
            }
        EXPECT_EQ(red, 0) << frame;
        EXPECT_GT(lit, 200) << frame;
    }
}

// From the home's BOOSTS to GO in boost-pair-run.input (320x240@2): the
// loadout, each boost's present and its prize follow one another with
// something on show in every frame. A screen closed stays drawn through its
// hide until the next one comes, or until the cover over the loadout is
// lifted: no frame is the bare cover (none of the screens' light pixels).
TEST_F(LaterRun, TheLoadoutsScreensFollowOneAnotherWithNoEmptyFrame) {
    From(*guided);
    const int kBoosts = 62, kGo = 330;
    const RunResult run =
        Play("boost-pair-run.input", kGo + 2, std::to_string(kBoosts) + "-" + std::to_string(kGo), "320x240@2");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    ASSERT_EQ(gamerun::InputLineFrame(summary, "frame 60 tap-object BoostsButton"), kBoosts) << summary;
    ASSERT_EQ(gamerun::InputLineFrame(summary, "frame 70 tap-object Panel/PlayButton"), kGo) << summary;
    // Two presents, each with its prize, between the two taps.
    EXPECT_EQ(gamerun::Count(summary, "ScreenClosing(GrantedItemScreen)"), 2u) << summary;
    EXPECT_EQ(gamerun::Count(summary, "ScreenClosing(RewardNoticeScreen)"), 2u) << summary;
    std::vector<int> empty;
    for (int frame = kBoosts; frame <= kGo; ++frame) {
        const CapturedFrame shown(folder->Path() / "capture" / gamerun::FrameName(frame));
        int lit = 0;
        for (int y = 0; y < shown.image.height; y += 2)
            for (int x = 0; x < shown.image.width; x += 2) {
                const std::array<int, 3> c = shown.At(x, y);
                lit += std::max({c[0], c[1], c[2]}) > 150;
            }
        if (lit < 100) empty.push_back(frame);
    }
    EXPECT_TRUE(empty.empty()) << "empty frames from " << (empty.empty() ? 0 : empty.front()) << ", "
                               << empty.size() << " of them";
}

// The boss met again in a later run: the first run of the sitting ends on
// its first wall; the second offers the zone switch from its start, and
// the first flight whose rebuild takes it lays the boss's steps under the
// hero. Every step plays in turn, with the aiming's and the barrage's
// alternatives that a second sequence gets (two shots from behind the
// hero, each dodged by a swipe out of its lane; three waves, the first
// across the three lanes);
// the boss's spring lifts the hero for the drill, where a tap in its
// window beats the boss, whose points and bonus the run scores; the
// sequence ends, the hero comes down onto the track rebuilt for him and
// runs on over the encounter's send-off spring, whose flight holds the tapping game
// (a tap on each of its four targets hits it; without the special
// character no hit pays), onto the rebuilt track, and ends on a wall
// there with the death shot.
TEST_F(LaterRun, ASecondRunTakesTheZoneSwitchAndMeetsTheBossAgainToItsDefeat) {
    From(*guided);
    // The frames read count from the second run's start (991 and 1106
    // frames into it), which comes later the longer PLAY's start takes: a
    // window past each is captured.
    const RunResult run = Play("zone-boss-run.input", 2450, "1626-1676,1741-1791");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::vector<int> runStarts = gamerun::EventFrames(Summary(), "RunStarted");
    ASSERT_EQ(runStarts.size(), 2u);
    const int kBeforeBanner = runStarts[1] + 991, kBeaten = runStarts[1] + 1106;
    ASSERT_GE(kBeforeBanner, 1626);
    ASSERT_LE(kBeaten, 1791);
    const std::string summary = Summary();
    const std::vector<int> started = gamerun::EventFrames(summary, "RunStarted");
    ASSERT_EQ(started.size(), 2u) << summary;
    EXPECT_EQ(gamerun::EventFrames(summary, "RunEnded").size(), 2u) << summary;

    // The switch: a flight of the second run, then the boss's steps.
    const int tutorial = FirstEventFrame(summary, "TutorialStarted");
    EXPECT_EQ(EventCount(summary, "TutorialStarted"), 1u) << summary;
    ASSERT_GT(tutorial, started[1]) << summary;
    const std::vector<int> launches = gamerun::EventFrames(summary, "SpringLaunched");
    ASSERT_FALSE(launches.empty()) << summary;
    EXPECT_GT(launches.front(), started[1]) << summary;
    ExpectTheBossStepsAfterAFlight(summary);
    // The aiming's alternative: both its shots fired, one arm at a time,
    // down two lanes, before the barrage throws its first marker; each
    // came up the hero's lane and passed him, dodged, and nothing hit him.
    const std::vector<double> fired = gamerun::SummaryNumbers(summary, "boss shots");
    ASSERT_EQ(fired.size(), 2u) << summary;
    EXPECT_NE(fired[0], fired[1]);
    const auto outcomes = gamerun::FramedEntries(summary, "boss shot outcomes");
    ASSERT_EQ(outcomes.size(), 2u) << summary;
    EXPECT_EQ(outcomes[0].second, "dodged lane " + std::to_string(int(fired[0])));
    EXPECT_EQ(outcomes[1].second, "dodged lane " + std::to_string(int(fired[1])));
    EXPECT_EQ(EventCount(summary, "HeroHit"), 0u) << summary;
    const std::vector<std::string> sounds = SummaryList(summary, "boss sounds");
    ASSERT_GE(sounds.size(), 3u) << summary;
    EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 3),
              (std::vector<std::string>{"one-arm shot", "one-arm shot", "shot"}))
        << summary;
    // Three waves: three markers across the lanes, one, then two.
    const std::vector<double> markers = gamerun::SummaryNumbers(summary, "boss markers");
    ASSERT_EQ(markers.size(), 6u) << summary;
    EXPECT_EQ(std::vector<double>(markers.begin(), markers.begin() + 3), (std::vector<double>{0, 1, 2}));
    // The drill passed, the boss beaten, the sequence over.
    EXPECT_EQ(gamerun::MissingFromEventOrder(
                  summary, {"TutorialStarted", "TutorialBossShown", "TutorialBossArrived", "TutorialDrillStarted",
                            "TutorialWindowOpened", "GestureAttempted", "TutorialDrillsPassed", "TutorialBossDefeated",
                            "TutorialScoreShown", "TutorialAimStepDone", "TutorialSequenceFinished", "RunEnded"}),
              "")
        << summary;
    EXPECT_EQ(EventCount(summary, "TutorialWindowMissed"), 0u) << summary;
    EXPECT_EQ(EventCount(summary, "TutorialAimStepDone"), 1u) << summary;
    EXPECT_EQ(EventCount(summary, "TutorialAimTimeout"), 0u) << summary;
    EXPECT_EQ(EventCount(summary, "TutorialSequenceFinished"), 1u) << summary;
    // The boss's points in the second run's score (1,000 times the zone's
    // x2), whose sources add up.
    const std::vector<std::string> sources = SummaryList(summary, "run score events");
    const auto firstEnd = std::find_if(sources.begin(), sources.end(),
                                       [](const std::string& s) { return s.starts_with("RunScoreFinal "); });
    ASSERT_NE(firstEnd, sources.end()) << summary;
    long long sum = 0;
    bool boss = false;
    for (auto s = firstEnd + 1; s + 1 < sources.end(); ++s) {
        sum += std::stoll(s->substr(s->rfind(' ') + 1));
        boss = boss || *s == "TutorialScoreShown 2000";
    }
    EXPECT_TRUE(boss) << summary;
    ASSERT_TRUE(sources.back().starts_with("RunScoreFinal ")) << summary;
    EXPECT_EQ(sum, std::stoll(sources.back().substr(sources.back().rfind(' ') + 1))) << summary;
    const auto popups = gamerun::FramedEntries(summary, "hud popups");
    EXPECT_TRUE(std::any_of(popups.begin(), popups.end(), [](const auto& p) { return p.second == "BONUS +2,000"; }))
        << summary;
    // Past the boss the hero, held up by the boss's spring, comes down onto
    // the track rebuilt for him; its first spring launches him, he lands on
    // the track rebuilt ahead, and the wall on the left lane he swipes into
    // there ends the run, not the track's end.
    const int finished = FirstEventFrame(summary, "TutorialSequenceFinished");
    const std::vector<int> landings = gamerun::EventFrames(summary, "HeroLanded");
    const auto down = std::find_if(landings.begin(), landings.end(), [&](int f) { return f > finished; });
    ASSERT_NE(down, landings.end()) << summary;
    const auto sendOff = std::find_if(launches.begin(), launches.end(), [&](int f) { return f > *down; });
    ASSERT_NE(sendOff, launches.end()) << summary;
    const auto landedAfter = std::find_if(landings.begin(), landings.end(), [&](int f) { return f > *sendOff; });
    ASSERT_NE(landedAfter, landings.end()) << summary;
    const std::vector<int> crashes = gamerun::EventFrames(summary, "CrashStarted");
    ASSERT_EQ(crashes.size(), 2u) << summary;
    EXPECT_GT(crashes[1], *landedAfter) << summary;
    // That flight is the tapping game's: its four targets come up once the
    // shot has circled, the four taps each hit one while it may be hit,
    // none pays, and the hero comes down only once the game is over.
    const auto shots = gamerun::FramedEntries(summary, "camera shots");
    const auto moments = gamerun::FramedEntries(summary, "spring targets");
    ASSERT_FALSE(moments.empty()) << summary;
    std::vector<std::string> told;
    for (const auto& [frame, entry] : moments) {
        EXPECT_GT(frame, *sendOff) << entry;
        EXPECT_LT(frame, *landedAfter) << entry;
        if (!entry.starts_with("target ")) told.push_back(entry);
    }
    EXPECT_EQ(told, (std::vector<std::string>{"shown 4", "hit 1 code 2", "hit 2 code 3", "hit 3 code 1", "hit 4 code 0",
                                              "no reward, hits 4, the special character locked", "ended, hits 4"}))
        << summary;
    const auto placed = [](const auto& m) {
        return m.second.starts_with("target ") && m.second.find(" tappable at ") != std::string::npos;
    };
    EXPECT_EQ(std::count_if(moments.begin(), moments.end(), placed), 4) << summary;
    EXPECT_EQ(EventCount(summary, "TargetsGameStarted"), 1u) << summary;
    EXPECT_EQ(EventCount(summary, "MotionStepReached"), 4u) << summary;
    EXPECT_EQ(EventCount(summary, "TargetsRewarded"), 0u) << summary;
    const std::vector<std::string> states = SummaryList(summary, "hero motion states");
    const auto targetsState = std::find(states.begin(), states.end(), "SpringTargetsState");
    ASSERT_NE(targetsState, states.end()) << summary;
    EXPECT_EQ(*(targetsState + 1), "SpringDescentState");
    // The spring shot films the game from its start to the landing.
    const auto filming = std::find_if(shots.rbegin(), shots.rend(),
                                      [&](const auto& shot) { return shot.first <= moments.front().first; });
    ASSERT_NE(filming, shots.rend()) << summary;
    EXPECT_EQ(filming->second, "SpringCamera") << summary;
    EXPECT_TRUE(filming != shots.rbegin() && (filming - 1)->first >= *landedAfter) << summary;
    EXPECT_EQ(EventCount(summary, "FellOutOfWorld"), 0u) << summary;
    const std::vector<double> lanes = gamerun::SummaryNumbers(summary, "hero lanes");
    ASSERT_FALSE(lanes.empty());
    EXPECT_EQ(lanes.back(), 0.0) << summary;
    // The end: a crash filmed by the death shot.
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.back().second, "DeathCamera");
    EXPECT_EQ(SummaryList(summary, "hero motion states").back(), "CrashState");
    EXPECT_EQ(gamerun::CameraInsideSomething(summary), std::vector<std::string>{});

    // Past the barrage the hero, lifted by the boss's spring, stands in the
    // middle of the picture, with no banner yet; once the boss is beaten its
    // line ("BOSS BEATEN") stands in
    // the right column, over the sky beside him and the boss.
    const CapturedFrame beforeBanner(folder->Path() / "capture" / gamerun::FrameName(kBeforeBanner));
    const CapturedFrame beaten(folder->Path() / "capture" / gamerun::FrameName(kBeaten));
    EXPECT_GT(gamerun::HeroPixelsInTheMiddle(beforeBanner), 200);
    const auto result = [](const CapturedFrame& frame) { return WhiteTextInBox(frame, 0.72, 0.96, 0.45, 0.55); };
    const int shownBefore = result(beforeBanner), shownAfter = result(beaten);
    EXPECT_GT(shownAfter, 60) << shownBefore;
    EXPECT_LT(shownBefore, 10) << shownAfter;
    // The boss's bonus pop-up, yellow, floats at the height of the hero's
    // feet on his right (clear of him in the death shot's close-up too),
    // well below the HUD's top rows; held up by the boss's spring, close
    // to the camera, his feet are below the picture and the pop-up is kept
    // inside it, by its bottom edge.
    const auto bonusYellow = [&](double top, double bottom) {
        const int w = beaten.image.width, h = beaten.image.height;
        return CountFromTop(beaten, int(w * 0.56), int(h * top), int(w * 0.86), int(h * bottom),
                            [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 190 && c[2] < 90; });
    };
    EXPECT_GT(bonusYellow(0.50, 0.95), 20);
    EXPECT_LT(bonusYellow(0.0, 0.30), 5);

    // The aiming's shots come from behind: from its first shot on the boss
    // hovers behind the camera. He flies back over the hero in the
    // barrage's move (a third of a second); from then to his defeat he
    // and the hero stand in the picture, in front of the camera: the
    // barrage's shot starts from the run's picture, and the drill's stays
    // on them.
    const std::vector<int> steps = gamerun::EventFrames(summary, "TutorialStepStarted");
    ASSERT_GE(steps.size(), 4u) << summary;
    const int barrage = steps[3], defeated = FirstEventFrame(summary, "TutorialBossDefeated"), kFlyBack = 10;
    int seen = 0, behind = 0;
    for (const auto& [frame, entry] : gamerun::FramedEntries(summary, "boss in view")) {
        int bx, by, bz, hx, hy, hz;
        ASSERT_EQ(std::sscanf(entry.c_str(), "boss=%d,%d,%d hero=%d,%d,%d", &bx, &by, &bz, &hx, &hy, &hz), 6) << entry;
        if (frame >= outcomes[0].first - 30 && frame < barrage) behind += bz < 0;
        if (frame < barrage + kFlyBack || frame > defeated) continue;
        ++seen;
        EXPECT_TRUE(bz > 0 && bx >= 0 && bx <= 100 && by >= 0 && by <= 100) << frame << " " << entry;
        EXPECT_TRUE(hz > 0 && hx >= 0 && hx <= 100 && hy >= 0 && hy <= 100) << frame << " " << entry;
    }
    EXPECT_GT(behind, 25) << summary;
    EXPECT_GT(seen, 80) << summary;
}

// The boss's shots bring the hero down: on the same later run as the zone
// switch's, the hero stays in the middle lane as the boss's first
// reticule comes up it from behind and hits him (he stumbles and loses his
// rings); past the grace that leaves him he swipes into the right lane as
// the second comes up it, and with no ring to lose it ends his run: the
// crash in that frame, filmed by the death shot, the boss's drill never
// reached, the run's results.
TEST_F(LaterRun, TheBossesReticulesHitTheHeroTwiceAndTheSecondEndsHisRun) {
    From(*guided);
    // The first reticule closing on the hero and the second one's hit.
    // They count from the second run's start (897, 899 and 934 frames into
    // it), which comes later the longer PLAY's start takes: a window past
    // each is captured.
    const RunResult run = Play("boss-shot-down.input", 1950, "1532-1606");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::vector<int> runStarts = gamerun::EventFrames(Summary(), "RunStarted");
    ASSERT_EQ(runStarts.size(), 2u);
    const int kClosing = runStarts[1] + 897, kHit = runStarts[1] + 899, kShotDown = runStarts[1] + 934;
    ASSERT_GE(kClosing, 1532);
    ASSERT_LE(kShotDown, 1606);
    const std::string summary = Summary();
    EXPECT_EQ(gamerun::Count(summary, "\"found\": "), gamerun::Count(summary, " wait-")) << summary;
    const std::vector<int> started = gamerun::EventFrames(summary, "RunStarted");
    ASSERT_EQ(started.size(), 2u) << summary;
    EXPECT_EQ(gamerun::EventFrames(summary, "RunEnded").size(), 2u) << summary;
    EXPECT_EQ(SummaryList(summary, "tutorial steps"),
              (std::vector<std::string>{"0 kind 0", "1 kind 1", "3 kind 4", "4 kind 5", "6 kind 6", "7 kind 2"}))
        << summary;

    const std::vector<double> fired = gamerun::SummaryNumbers(summary, "boss shots");
    ASSERT_EQ(fired.size(), 2u) << summary;
    const auto outcomes = gamerun::FramedEntries(summary, "boss shot outcomes");
    ASSERT_EQ(outcomes.size(), 2u) << summary;
    EXPECT_EQ(outcomes[0].second, "hit lane 1");
    EXPECT_EQ(outcomes[1].second, "hit lane 2");
    // The first hit: a stumble in that frame, the held rings gone.
    const std::vector<int> heroHits = gamerun::EventFrames(summary, "HeroHit");
    ASSERT_FALSE(heroHits.empty()) << summary;
    EXPECT_LE(outcomes[0].first - heroHits.front(), 1) << summary;
    EXPECT_GE(outcomes[0].first - heroHits.front(), 0) << summary;
    // The second: the run's second crash, in the frame the shot struck, no
    // stumble; the death shot films it and the run ends.
    const std::vector<int> crashes = gamerun::EventFrames(summary, "CrashStarted");
    ASSERT_EQ(crashes.size(), 2u) << summary;
    EXPECT_LE(outcomes[1].first - crashes[1], 1) << summary;
    EXPECT_GE(outcomes[1].first - crashes[1], 0) << summary;
    EXPECT_EQ(heroHits.size(), 1u) << summary;
    EXPECT_GT(outcomes[1].first - outcomes[0].first, 30) << "past the stumble's grace";
    EXPECT_EQ(SummaryList(summary, "hero motion states").back(), "CrashState");
    const auto shots = gamerun::FramedEntries(summary, "camera shots");
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.back().second, "DeathCamera");
    EXPECT_GE(shots.back().first, crashes[1]);
    EXPECT_EQ(EventCount(summary, "TutorialDrillStarted"), 0u) << summary;
    const std::vector<double> lanes = gamerun::SummaryNumbers(summary, "hero lanes");
    ASSERT_FALSE(lanes.empty());
    EXPECT_EQ(lanes.back(), 2.0) << summary;

    // The reticule is seen: its red, low in the picture, coming up on the
    // hero, then over him as it strikes.
    const auto red = [&](int at) {
        const CapturedFrame frame(folder->Path() / "capture" / gamerun::FrameName(at));
        const int w = frame.image.width, h = frame.image.height;
        return CountFromTop(frame, int(w * 0.25), int(h * 0.35), int(w * 0.75), h,
                            [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] < 110 && c[2] < 110; });
    };
    EXPECT_GT(red(kClosing), 500);
    EXPECT_GT(red(kHit), 300);
}

// The hero's blue (his shirt, sleeves and trousers, lit or in shade) in a
// captured frame, clear of the HUD: the box around it, about as wide as
// high when his arms are flung out, clearly taller than wide when they
// hang and swing at his sides.
struct BlueBox {
    int pixels = 0, width = 0, height = 0;
};
BlueBox HeroBlueBox(const CapturedFrame& frame) {
    const int w = frame.image.width, h = frame.image.height;
    int left = w, right = -1, top = h, bottom = -1;
    BlueBox box;
    // Rows counted from the frame's bottom, as `At` counts them: the HUD's
    // badges along the top quarter are left out.
    for (int y = h / 10; y < h - h / 4; ++y)
        for (int x = w / 5; x < w - w / 5; ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            if (c[2] <= c[0] + 40 || c[2] <= c[1] + 25 || c[2] < 60) continue;
            ++box.pixels;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (box.pixels > 0) {
        box.width = right - left + 1;
        box.height = bottom - top + 1;
    }
    return box;
}

// The fall: on the track laid during the 58th flight, past the boss, the
// hero jumps over the springs in the middle lane, steers onto the left lane
// past the second one's crate and runs off the gap's open side there. He tumbles, his fall's clip
// plays (arms flung up and out, where they hung at his sides while he ran)
// and he falls out of the world once; the run ends once, no crash.
TEST_F(LaterRun, OnTheShippedTrackTheHeroRunsOffTheLeftLanesGapTumblesFlailingAndFallsOutOfTheWorld) {
    From(*guided);
    // He goes over the edge near the run's end (about frame 11260, later
    // the longer PLAY's start takes): its last frames are captured.
    const RunResult run = Play("gap-fall.input", 11380, "11200-11380");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const std::vector<std::string> states = SummaryList(summary, "hero motion states");
    ASSERT_GE(states.size(), 5u) << summary;
    EXPECT_EQ(std::vector<std::string>(states.end() - 5, states.end()),
              (std::vector<std::string>{"RunState", "JumpState", "SwipeLaneChangeState", "RunState", "TumbleState"}))
        << summary;
    EXPECT_EQ(std::count(states.begin(), states.end(), "CrashState"), 0) << summary;
    const int tumbled = FirstEventFrame(summary, "TumbleStarted");
    ASSERT_GT(tumbled, 0) << summary;
    EXPECT_EQ(EventCount(summary, "TumbleStarted"), 1u);
    // On the left lane when he goes over the edge.
    const int first = static_cast<int>(std::stod(gamerun::SummaryValue(summary, "hero first frame")));
    const std::vector<double> lanes = gamerun::SummaryNumbers(summary, "hero lanes");
    ASSERT_GT(lanes.size(), size_t(tumbled - first)) << summary;
    EXPECT_EQ(lanes[size_t(tumbled - first)], 0.0) << summary;
    EXPECT_GT(FirstEventFrame(summary, "FellOutOfWorld"), tumbled) << summary;
    EXPECT_EQ(EventCount(summary, "FellOutOfWorld"), 1u);
    EXPECT_EQ(EventCount(summary, "RunEnded"), 1u);
    // The tumble plays the hero's looping action, his fall.
    const std::vector<std::string> animations = SummaryList(summary, "hero animations");
    ASSERT_FALSE(animations.empty());
    EXPECT_EQ(animations.back(), "LoopAction") << summary;

    // What the player sees: arms at his sides as he runs on the left lane,
    // flung out as he falls past the deck's edge.
    const auto box = [&](int frame) {
        return HeroBlueBox(CapturedFrame(folder->Path() / "capture" / gamerun::FrameName(frame)));
    };
    const BlueBox running = box(tumbled - 2);
    ASSERT_GT(running.pixels, 100);
    EXPECT_LT(running.width * 100, running.height * 85) << running.width << "x" << running.height;
    for (const int after : {2, 4}) {
        const BlueBox falling = box(tumbled + after);
        ASSERT_GT(falling.pixels, 100) << after;
        EXPECT_GT(falling.width * 100, falling.height * 90) << after << ": " << falling.width << "x" << falling.height;
    }
}

// The rewarded offer claimed on the home past the guided run, then a run
// that banks rings at its spring: the HUD shows x2 by the ring counter all
// through that run (never in the guided run before it, claimed nothing),
// while the home's claimed line goes with the home; the results count the
// run's rings, then BONUS RINGS doubles them; the doubled rings are in the
// balance, the save and the home's counter, and back home the offer counts
// down its cool-down in the left column, clear of every other label.
TEST_F(LaterRun, AClaimedRewardedOfferDoublesTheNextRunsRingsWithItsSignByTheRingCounter) {
    From(*guided);
    const std::string before = ReadText(folder->Path() / "home" / "Documents" / "save.txt");
    const int balanceBefore = std::stoi(gamerun::SavedValue(before, "RingBalance"));
    const fs::path video = folder->Path() / "video.json";
    std::ofstream(video) << R"({"video": true, "status": "completed", "delay": 0})";
    const RunResult run = Launch(folder->Path(), Script("rewarded-offer-run.input"), 2100,
                                 "--video-ads " + Quote(video.string()) + " --capture " +
                                     Quote((folder->Path() / "capture").string()) + " --capture-frames 900");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              (std::vector<std::string>{"StorePurchaseStarted(rewardedofferitem)",
                                        "StorePurchaseCompleted(rewardedofferitem, Pending)"}))
        << summary;
    const int claimed = FirstEventFrame(summary, "ActionItemAwarded"), started = FirstEventFrame(summary, "RunStarted"),
              ended = FirstEventFrame(summary, "RunEnded");
    ASSERT_GT(claimed, 0) << summary;
    ASSERT_GT(started, claimed) << summary;
    EXPECT_EQ(EventCount(summary, "RunStarted"), 1u);
    EXPECT_EQ(EventCount(summary, "CheckpointReached"), 1u) << summary;

    // The sign through the run, and none in the guided run, unclaimed.
    const std::vector<std::string> hud = SummaryList(summary, "hud labels");
    ASSERT_FALSE(hud.empty()) << summary;
    for (const std::string& shown : hud) {
        if (FrameOf(shown) >= ended) continue;
        EXPECT_NE((shown + " ").find(" DoubledRings "), std::string::npos) << shown;
    }
    for (const std::string& shown : SummaryList(ReadText(guided->Path() / "summary.json"), "hud labels"))
        EXPECT_EQ((shown + " ").find(" DoubledRings "), std::string::npos) << shown;
    // Drawn in gold left of the ring counter's icon.
    const auto gold = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 160 && c[2] < 100; };
    EXPECT_GT(CountFromTop(CapturedFrame(folder->Path() / "capture" / gamerun::FrameName(900)), 62, 6, 81, 20, gold), 8);

    // The rings banked doubled: the results' RINGS row counts the run's,
    // then, with BONUS RINGS, twice as many; the balance and the save hold
    // the doubled ones.
    const int banked = static_cast<int>(std::stod(gamerun::SummaryValue(summary, "rings banked")));
    ASSERT_GT(banked, 0) << summary;
    EXPECT_EQ(banked % 2, 0) << summary;
    std::vector<std::string> ringsRow;
    bool bonus = false, claimedLineInTheRun = false;
    std::vector<labellayout::LaidOutLabel> home;
    // The claimed line only ever with the home (as it fades out when the
    // run starts), never over the run.
    for (const labellayout::Snapshot& shown : labellayout::Snapshots(summary)) {
        bool claimedLine = false, play = false;
        for (const labellayout::LaidOutLabel& label : shown.labels) {
            if (label.path.ends_with("/ResultsBoosterRow/BoosterRowShown/BoosterLabel") &&
                (ringsRow.empty() || ringsRow.back() != label.text))
                ringsRow.push_back(label.text);
            bonus = bonus || label.text == "BONUS RINGS";
            claimedLine = claimedLine || label.path == "Menu UI/Home/RewardedOffer/Claimed/Text";
            play = play || label.path == "Menu UI/Home/PlayButton";
        }
        claimedLineInTheRun = claimedLineInTheRun || (shown.frame > started && claimedLine && !play);
        home = shown.labels;
    }
    EXPECT_EQ(ringsRow, (std::vector<std::string>{std::to_string(banked / 2), std::to_string(banked)})) << summary;
    EXPECT_TRUE(bonus) << summary;
    EXPECT_FALSE(claimedLineInTheRun) << summary;
    EXPECT_EQ(static_cast<int>(std::stod(gamerun::SummaryValue(summary, "ring balance"))), balanceBefore + banked);
    const std::string saved = ReadText(folder->Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(std::stoi(gamerun::SavedValue(saved, "RingBalance")), balanceBefore + banked) << saved;
    EXPECT_EQ(gamerun::SavedValue(saved, "RewardedOfferClaimCount"), "1") << saved;

    // Back home: the counter with the doubled rings, and the offer's
    // cool-down where DOUBLE RINGS was, over no other label.
    const auto at = [&](const std::string& path) {
        return std::find_if(home.begin(), home.end(), [&](const labellayout::LaidOutLabel& l) { return l.path == path; });
    };
    ASSERT_NE(at("Menu UI/Home/Progress/RingBalance"), home.end()) << summary;
    EXPECT_EQ(at("Menu UI/Home/Progress/RingBalance")->text, std::to_string(balanceBefore + banked));
    const auto title = at("Menu UI/Home/RewardedOffer/Available/Countdown/Title");
    ASSERT_NE(title, home.end()) << summary;
    EXPECT_EQ(title->text, "NEXT OFFER IN");
    for (const labellayout::LaidOutLabel& other : home)
        if (other.path.find("/RewardedOffer/") == std::string::npos)
            EXPECT_FALSE(labellayout::Cross(*title, other)) << labellayout::Describe(other);
}

}  // namespace
}  // namespace laterrun
