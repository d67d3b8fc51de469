// The hero steered and filmed in a player's own runs on the shipped content:
// the first launch from an empty home with the first run's script
// (Data/Game/Runs/first-run.input: the guided run, its spring, a crash),
// then a later run on that home with quick swipes
// (Data/Game/Runs/quick-swipes.input). Each launch is played once for all
// the tests of the binary's process.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace steeringboot {
namespace {

namespace fs = std::filesystem;
using namespace databuilder_test;
using gamerun::SummaryList;
using gamerun::SummaryNumbers;

fs::path Script(const std::string& name) { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / name; }

struct Launches {
    std::unique_ptr<TempFolder> folder = std::make_unique<TempFolder>("steering-boot");
    std::string first, later;
};

RunResult Launch(const TempFolder& folder, const std::string& script, int frames, const std::string& more = "") {
    return gamerun::PlayGame(folder.Path(), frames,
                             "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(Script(script).string()) + more,
                             ORVAN_GAME_BUNDLE_DIR, "320x240@1");
}

fs::path FirstFrames(const TempFolder& folder) { return folder.Path() / "first-frames"; }
fs::path LaterFrames(const TempFolder& folder) { return folder.Path() / "later-frames"; }

// The first launch to its home menu, filmed (its save tells the tutorial done),
// then the later run on the same home as far as its steering.
const Launches& Played() {
    static const Launches played = [] {
        Launches launches;
        const RunResult first = Launch(*launches.folder, "first-run.input", 1700,
                                       " --capture " + Quote(FirstFrames(*launches.folder).string()));
        EXPECT_EQ(first.status, 0) << first.output;
        launches.first = ReadText(launches.folder->Path() / "summary.json");
        const RunResult later = Launch(*launches.folder, "quick-swipes.input", 300,
                                       " --capture " + Quote(LaterFrames(*launches.folder).string()));
        EXPECT_EQ(later.status, 0) << later.output;
        EXPECT_EQ(later.output.find("Script error"), std::string::npos) << later.output;
        launches.later = ReadText(launches.folder->Path() / "summary.json");
        return launches;
    }();
    return played;
}

// Per frame of the run, from the hero's first frame on the track.
struct HeroFrames {
    int first = 0;
    std::vector<double> lanes, xs;
    explicit HeroFrames(const std::string& summary)
        : first(std::stoi(gamerun::SummaryValue(summary, "hero first frame"))),
          lanes(SummaryNumbers(summary, "hero lanes")),
          xs(SummaryNumbers(summary, "hero screen x")) {}
    size_t At(int frame) const {
        return static_cast<size_t>(std::clamp(frame - first, 0, static_cast<int>(lanes.size()) - 1));
    }
    double Lane(int frame) const { return lanes.at(At(frame)); }
    double X(int frame) const { return xs.at(At(frame)); }
    // The frames whose lane differs from the frame before's.
    std::vector<int> Changes() const {
        std::vector<int> frames;
        for (size_t i = 1; i < lanes.size(); ++i)
            if (lanes[i] != lanes[i - 1]) frames.push_back(first + static_cast<int>(i));
        return frames;
    }
};

// The frame the run started in, from which quick-swipes.input counts its
// swipes.
int RunStart(const std::string& summary) {
    const int start = gamerun::FirstEventFrame(summary, "RunStarted");
    EXPECT_GT(start, 0) << summary;
    return start;
}

// The shot the rig showed at each frame of a run.
std::map<int, std::string> ShotsByFrame(const std::string& summary) {
    std::map<int, std::string> shots;
    for (const std::string& place : SummaryList(summary, "camera places")) {
        const int frame = std::stoi(place.substr(place.find("frame=") + 6));
        const size_t at = place.find("shot=") + 5;
        shots[frame] = place.substr(at, place.find(' ', at) - at);
    }
    return shots;
}

// A lane change moves the hero across the picture the way of the lane's
// side: within the change's first frames his place goes that way from
// where it was the frame before (the follow shot follows him across, so by
// less than a lane's width: more than 0.8 % of the picture's).
void ExpectEachLaneChangeMovesTheHeroTheLanesWay(const std::string& summary, const char* run) {
    const HeroFrames hero(summary);
    const std::map<int, std::string> shots = ShotsByFrame(summary);
    ASSERT_FALSE(hero.Changes().empty()) << run;
    for (int frame : hero.Changes()) {
        const double side = hero.Lane(frame) > hero.Lane(frame - 1) ? 1 : -1;
        const double before = hero.X(frame - 1);
        double furthest = 0;
        for (int k = frame; k <= frame + 16; ++k) furthest = std::max(furthest, (hero.X(k) - before) * side);
        const auto shot = shots.find(frame);
        EXPECT_GT(furthest, 0.008) << run << ": the lane change at frame " << frame << " to lane "
                                  << hero.Lane(frame) << ", shot "
                                  << (shot != shots.end() ? shot->second : std::string("none"));
    }
}

// The lane the hero is in after each of the script's gestures settles: a
// swipe left goes one lane left and stops at lane 0, a swipe right one lane
// right and stops at lane 2; a swipe while he jumps still steers him.
TEST(SteeringBoot, SwipesSteerTheWayTheFingerWentAndStopAtTheOuterLanes) {
    const Launches& played = Played();
    ExpectEachLaneChangeMovesTheHeroTheLanesWay(played.first, "first run");
    ExpectEachLaneChangeMovesTheHeroTheLanesWay(played.later, "later run");

    const HeroFrames hero(played.later);
    // The script, from the run's start: left 89, left 94, right 124, right
    // 129, up 154, left 162.
    const int s = RunStart(played.later);
    EXPECT_EQ(hero.Lane(s + 88), 1) << played.later;
    EXPECT_EQ(hero.Lane(s + 119), 0) << played.later;  // one lane, then the edge
    EXPECT_EQ(hero.Lane(s + 151), 2) << played.later;  // two lanes
    EXPECT_EQ(hero.Lane(s + 189), 1) << played.later;  // steered in the air
    const std::vector<std::string> states = SummaryList(played.later, "hero motion states");
    EXPECT_NE(std::find(states.begin(), states.end(), "JumpState"), states.end()) << played.later;
    // The lane changes: to 0, to 1, to 2, to 1, and no other.
    std::vector<double> visited;
    for (int frame : hero.Changes()) visited.push_back(hero.Lane(frame));
    EXPECT_EQ(visited, (std::vector<double>{0, 1, 2, 1})) << played.later;
    // The jump's swipe came while he was in the air, and he changed lane
    // before landing or at it.
    const std::vector<int> changes = hero.Changes();
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_GT(changes[3], s + 162);
    EXPECT_LT(changes[3], s + 162 + 30);
}

// Two swipes the same way five frames apart: the hero goes two lanes, or
// one and then stays at the edge; he never comes back to where he was.
TEST(SteeringBoot, TwoQuickSwipesTheSameWayNeverBringTheHeroBack) {
    const HeroFrames hero(Played().later);
    // Each pair's frames from the run's start, the lane before it and the
    // lane after it, up to the script's next gesture.
    struct Pair {
        int first, second, until;
        double from, to;
    } pairs[] = {{89, 94, 123, 1, 0}, {124, 129, 153, 0, 2}};
    const int s = RunStart(Played().later);
    for (Pair pair : pairs) {
        pair.first += s;
        pair.second += s;
        pair.until += s;
        bool left = false;
        for (int frame = pair.first; frame <= pair.until; ++frame) {
            left = left || hero.Lane(frame) != pair.from;
            if (left) EXPECT_NE(hero.Lane(frame), pair.from) << "swipes at " << pair.first << ", frame " << frame;
        }
        EXPECT_EQ(hero.Lane(pair.until), pair.to) << "swipes at " << pair.first;
    }
}

// Where the camera drew each frame of a run from: the shot, along the hero's
// way, its distance from him and what it was inside.
struct Place {
    int frame;
    std::string shot, inside;
    double forward, apart;
};

std::vector<Place> Places(const std::string& summary) {
    std::vector<Place> places;
    for (const std::string& line : SummaryList(summary, "camera places")) {
        const auto field = [&](const std::string& name) {
            const size_t at = line.find(name + "=") + name.size() + 1;
            return line.substr(at, line.find(' ', at) - at);
        };
        places.push_back({std::stoi(field("frame")), field("shot"), field("inside"), std::stod(field("forward")),
                          std::stod(field("apart"))});
    }
    return places;
}

// On every frame of both runs the camera is outside every collider of the
// track and the scenery and outside the hero; the run's shots (the follow
// shot, the rewind's) film him from behind on his way, at a crash too; the
// spring's orbit keeps its distance from him.
void ExpectTheCameraBehindAndOutside(const std::string& summary, const char* run) {
    const std::vector<Place> places = Places(summary);
    ASSERT_GT(places.size(), 200u) << run;
    for (const Place& place : places) {
        EXPECT_EQ(place.inside, "-") << run << " frame " << place.frame << " shot " << place.shot;
        if (place.shot == "HeroFollowCamera" || place.shot == "SimpleFollowCamera")
            EXPECT_LT(place.forward, 0) << run << " frame " << place.frame << " shot " << place.shot;
        if (place.shot == "SpringCamera" || place.shot == "SpringBossCamera")
            EXPECT_GT(place.apart, 2) << run << " frame " << place.frame << " shot " << place.shot;
    }
}

// The check sees into a drawn shape without a collider: with the far wall
// of the scenery left up as the camera nears it (and made 12 units deep, so
// that whatever the frames' pace the camera is in it for some of them), the
// first run's camera goes through it (the frame all one colour), and the
// check tells.
TEST(SteeringBoot, TheCameraCheckSeesIntoAShapeWithoutACollider) {
    TempFolder folder("steering-boot-wall");
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "level5.json", [](std::string text) {
        const std::string hider = ",\n                         { \"script\": \"NearCameraHider\" }";
        const std::string thin = "\"position\": [0, 8, 100], \"scale\": [60, 18, 1]";
        const size_t at = text.find(hider), wall = text.find(thin);
        EXPECT_NE(at, std::string::npos);
        EXPECT_NE(wall, std::string::npos);
        if (at == std::string::npos || wall == std::string::npos) return text;
        text.erase(at, hider.size());
        return text.replace(wall, thin.size(), "\"position\": [0, 8, 100], \"scale\": [60, 18, 12]");
    });
    ASSERT_EQ(built.status, 0) << built.output;
    const RunResult run = gamerun::PlayGame(folder.Path(), 400,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                                Quote(Script("first-run.input").string()),
                                            folder.Path() / "bundle", "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> inside = gamerun::CameraInsideSomething(ReadText(folder.Path() / "summary.json"));
    EXPECT_NE(std::find_if(inside.begin(), inside.end(),
                           [](const std::string& place) { return place.ends_with("inside=Wall"); }),
              inside.end());
}

TEST(SteeringBoot, TheCameraStaysBehindTheHeroAndOutsideEveryColliderOnEveryFrame) {
    const Launches& played = Played();
    ExpectTheCameraBehindAndOutside(played.first, "first run");
    ExpectTheCameraBehindAndOutside(played.later, "later run");
    // The first run's shots: the follow shot, the rewind's, the spring's
    // flight, the follow shot again to the crash.
    const std::vector<std::string> shots = SummaryList(played.first, "camera shots");
    for (const char* shot : {"SimpleFollowCamera", "SpringCamera"})
        EXPECT_NE(std::find_if(shots.begin(), shots.end(),
                               [&](const std::string& s) { return s.find(shot) != std::string::npos; }),
                  shots.end())
            << shot;
    EXPECT_EQ(gamerun::EventCount(played.first, "CrashStarted"), 1u) << played.first;
}

// The share of a frame's pixels that have its commonest colour.
double CommonestColourShare(const CapturedFrame& frame) {
    std::map<std::array<int, 3>, int> counts;
    int most = 0;
    for (int y = 0; y < frame.image.height; ++y)
        for (int x = 0; x < frame.image.width; ++x) most = std::max(most, ++counts[frame.At(x, y)]);
    return double(most) / (double(frame.image.width) * frame.image.height);
}

// Nothing of the scenery comes between the camera and the hero: no frame of
// the later run, its jump among them, is filled by one colour (a piece of
// scenery the camera has run into).
TEST(SteeringBoot, NoFrameOfTheRunIsFilledByOneColour) {
    const Launches& played = Played();
    const int first = std::stoi(gamerun::SummaryValue(played.later, "hero first frame"));
    for (int n = first + 5; n <= 300; n += 2) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", n);
        EXPECT_LT(CommonestColourShare(CapturedFrame(LaterFrames(*played.folder) / name)), 0.8) << "frame " << n;
    }
}

// The tally's count and multiplier are up only while a tally counts: in
// the first run from the spring's bank to the tally's end, in the later run
// (the guided run, whose boss's spring banks its rings as the hero goes up)
// from its bank on, and never before it.
TEST(SteeringBoot, TheTallysCountShowsOnlyWhileATallyCounts) {
    const Launches& played = Played();
    const auto expectShownOnlyWhileCounting = [](const std::string& summary, const char* label, bool mayRunOn) {
        const int started = gamerun::FirstEventFrame(summary, "TallyStarted"),
                  ended = gamerun::FirstEventFrame(summary, "TallyEnded");
        ASSERT_GT(started, 0) << label << summary;
        if (!mayRunOn) ASSERT_GT(ended, started) << label << summary;
        const auto tally = gamerun::FramedEntries(summary, "hud tally");
        ASSERT_FALSE(tally.empty()) << label << summary;
        EXPECT_EQ(tally.front().second, "hidden") << label << summary;
        if (!mayRunOn) EXPECT_EQ(tally.back().second, "hidden") << label << summary;
        int shown = 0;
        for (const auto& [frame, text] : tally) {
            if (text == "hidden") continue;
            ++shown;
            EXPECT_GE(frame, started) << label << ", " << text;
            if (ended > 0) EXPECT_LE(frame, ended + 1) << label << ", " << text;
        }
        EXPECT_GT(shown, 0) << label << summary;
    };
    expectShownOnlyWhileCounting(played.first, "first run", false);
    // The later run is played as far as its steering: its tally may still
    // count when it stops.
    expectShownOnlyWhileCounting(played.later, "later run", true);
}

// The share of a rectangle's pixels (x0 <= x < x1, y0 <= y < y1) that pass.
template <typename Test>
double ShareOf(const CapturedFrame& frame, int x0, int y0, int x1, int y1, Test test) {
    int passed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) passed += test(frame.At(x, y)) ? 1 : 0;
    return double(passed) / ((x1 - x0) * (y1 - y0));
}

// The revive offer's white texts read over the run behind them: each lies
// on the offer's dark card, not on the white deck or the hero's shirt. At
// 320x240 a UI unit is a third of a pixel, from the picture's middle.
TEST(SteeringBoot, TheReviveOffersTextsReadOnItsCard) {
    const Launches& played = Played();
    const int offered = gamerun::FirstEventFrame(played.first, "ReviveOfferToggle"),
              declined = gamerun::FirstEventFrame(played.first, "ReviveDeclined");
    ASSERT_GT(offered, 0) << played.first;
    ASSERT_GT(declined, offered + 20) << played.first;
    const CapturedFrame frame(FirstFrames(*played.folder) / gamerun::FrameName((offered + declined) / 2));
    const auto dark = [](const std::array<int, 3>& c) { return std::max({c[0], c[1], c[2]}) < 110; };
    const auto light = [](const std::array<int, 3>& c) { return std::min({c[0], c[1], c[2]}) > 170; };
    // Where the texts' letters are drawn (pixels from the lower left): the
    // option (REVIVE) at the middle, NO THANKS near the card's foot, both
    // from x = 120 on.
    struct Text {
        const char* name;
        int x1, y0, y1;
    } texts[] = {{"REVIVE", 158, 115, 124}, {"NO THANKS", 174, 39, 47}};
    for (const Text& text : texts) {
        EXPECT_GT(ShareOf(frame, 120, text.y0, text.x1, text.y1, dark), 0.5) << text.name;
        EXPECT_GT(ShareOf(frame, 120, text.y0, text.x1, text.y1, light), 0.05) << text.name;
    }
}

}  // namespace
}  // namespace steeringboot
