// The post-run map on the boot road: the first run played by the player
// on the game's content (the age gate answered, so no screen lies over the
// map) ends, and the post-run panel shows the map its camera draws: the
// ribbon through the scenery, the stages placed apart, the marker moved by
// the run's distance past two stages' goals (a flight to the next stage at
// each), and the save file holding the map's progress, which a second launch
// reads back. A stage file the map's checks refuse is named
// in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/Game/CoverFrames.h"
#include "tests/Game/GameRun.h"
#include "tests/Game/LabelLayout.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace mapboot {
namespace {

using namespace databuilder_test;
namespace fs = std::filesystem;

constexpr int kFrames = 1100;

// The first run's script to its last swipe of the run (the jump), then the
// press on each reward notice the map's reveal opens, once it has come in
// (the reveal waits while one shows).
std::string RunScript() {
    const std::string first = ReadText(fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "first-run.input");
    std::string script = first.substr(0, first.find('\n', first.find("swipe up")) + 1);
    script += "frame 300 wait-object PlainContinue 500\nframe 30 tap-object PlainContinue\n";
    for (int i = 0; i < 3; ++i) script += "frame 60 wait-object PlainContinue 300\nframe 30 tap-object PlainContinue\n";
    return script;
}

RunResult Play(const TempFolder& folder, int frames, const std::string& input, const fs::path& capture = {}) {
    std::string options = "--now 2026-01-01T12:00:00Z --seed 7";
    if (!input.empty()) {
        folder.Write("run.input", input);
        options += " --input " + Quote((folder.Path() / "run.input").string());
    }
    if (!capture.empty()) options += " --capture " + Quote(capture.string());
    return gamerun::PlayGame(folder.Path(), frames, options, ORVAN_GAME_BUNDLE_DIR, "320x240@1");
}

// The road's light fill and dark rim, of any of the three stage kinds.
int RoadPixels(const fs::path& png) {
    const CapturedFrame frame(png);
    int count = 0;
    // The map's picture on the post-run panel's right.
    for (int y = 50; y < 150; ++y)
        for (int x = 230; x < 310; ++x) {
            const auto pixel = frame.At(x, y);
            count += CapturedFrame::Near(pixel, {235, 205, 145}, 12) || CapturedFrame::Near(pixel, {150, 105, 55}, 12) ||
                     CapturedFrame::Near(pixel, {190, 195, 215}, 12) || CapturedFrame::Near(pixel, {80, 85, 110}, 12) ||
                     CapturedFrame::Near(pixel, {225, 160, 120}, 12) || CapturedFrame::Near(pixel, {120, 70, 50}, 12);
        }
    return count;
}

struct Placed {
    float pathY = 0, lastY = 0;
};

// "stage 1 50 to 100 path (0.0, 2600.0, 0.0) last node (0.0, 4900.0, 0.0)".
Placed ReadPlaced(const std::string& line) {
    Placed placed;
    std::sscanf(line.c_str() + line.find("path ("), "path (%*f, %f, %*f) last node (%*f, %f", &placed.pathY, &placed.lastY);
    return placed;
}

// A summary entry's text, without its quotes.
std::string SummaryText(const std::string& summary, const std::string& key) {
    const size_t at = summary.find("\"" + key + "\": \"");
    if (at == std::string::npos) return {};
    const size_t from = at + key.size() + 5;
    return summary.substr(from, summary.find('"', from) - from);
}

using gamerun::SavedValue;

TEST(MapBoot, ThePostRunPanelShowsTheMapsRibbonAndTheSaveKeepsItsProgress) {
    TempFolder folder("map-boot");
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    gamerun::StartPastTheTutorial(folder.Path());
    const RunResult run = Play(folder, kFrames, RunScript(), capture);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("rejected the map file"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    // The shipped stages (no map data brought), then the map on show at the
    // first stage once the run ended; the reveal gives each stage's first
    // item at its start and flies on at each goal: the authored stages'
    // rewards from the shipped tracks, the generated stage's its own.
    std::vector<std::string> events = gamerun::SummaryList(summary, "map events");
    ASSERT_EQ(events.size(), 11u) << summary;
    const std::string generatedGrant = events.back();
    events.pop_back();
    EXPECT_EQ(events, (std::vector<std::string>{"MapDataLoaded(0 sections)", "MapStagesLoaded(2 stages)", "MapShown(stage 0)",
                                                "MapRewardGranted(headstart)", "MapRewardGranted(runner_magnet)",
                                                "MapGoalReached", "StageChanged(stage 1)", "MapRewardGranted(runner_magnet)",
                                                "MapGoalReached", "StageChanged(stage -1)"}))
        << summary;
    const std::vector<double> states = gamerun::SummaryNumbers(summary, "states");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), 3);

    // The two authored stages and one generated past them up to the run's
    // distance, placed one spacing apart, each path's last node its own.
    const std::vector<std::string> stages = gamerun::SummaryList(summary, "map stages");
    ASSERT_EQ(stages.size(), 3u) << summary;
    for (size_t i = 0; i < stages.size(); ++i) {
        const Placed placed = ReadPlaced(stages[i]);
        EXPECT_FLOAT_EQ(placed.pathY, 2600.f * float(i)) << stages[i];
        EXPECT_GT(placed.lastY, placed.pathY) << stages[i];
        EXPECT_LT(placed.lastY, placed.pathY + 2600.f) << stages[i];
    }
    EXPECT_NE(stages[0].find("current"), std::string::npos);
    EXPECT_NE(stages[2].find("100 to 150"), std::string::npos);
    // The camera's target lies on the first stage's path (its start at -200).
    float x = 0, y = 0;
    ASSERT_EQ(std::sscanf(SummaryText(summary, "map camera target").c_str(), "(%f, %f", &x, &y), 2) << summary;
    EXPECT_GE(y, -200.f);
    EXPECT_LT(y, 2400.f);

    // The map's picture: the road shows once the panel opens, not before.
    char before[32], after[32];
    std::snprintf(before, sizeof before, "frame-%06d.png", 358);
    std::snprintf(after, sizeof after, "frame-%06d.png", kFrames - 10);
    EXPECT_EQ(RoadPixels(capture / before), 0);
    EXPECT_GT(RoadPixels(capture / after), 30);
    // Above the banner, once its first message has shown: the next reward's
    // panel with its bar's grey track.
    const auto barTrack = [](const fs::path& png) {
        const CapturedFrame frame(png);
        int count = 0;
        for (int y = 173; y < 203; ++y)  // rows counted from the bottom
            for (int x = 230; x < 310; ++x) count += CapturedFrame::Near(frame.At(x, y), {77, 77, 89}, 10);
        return count;
    };
    EXPECT_EQ(barTrack(capture / before), 0);
    EXPECT_GT(barTrack(capture / after), 60);

    // The reveal moved the marker by the run's distance and saved: the
    // distances, the history's ring (a stage a record: the two authored
    // kinds, then the generated one's) and the generated stages, the one
    // reached and the one made past it.
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_GT(std::stof(SavedValue(save, "MapCurrentDistanceKey")), 100.f) << save;
    EXPECT_EQ(SavedValue(save, "MapSavedDistanceKey"), SavedValue(save, "MapCurrentDistanceKey"));
    EXPECT_EQ(SavedValue(save, "HistoryHeadKey"), "3");
    EXPECT_EQ(SavedValue(save, "HistoryKindKeyPrefix1"), "1");
    EXPECT_EQ(SavedValue(save, "HistoryKindKeyPrefix2"), "2");
    const std::string generated = SavedValue(save, "GeneratedStageKeyPrefix0");
    EXPECT_NE(generated.find("kind = Kind" + SavedValue(save, "HistoryKindKeyPrefix3")), std::string::npos) << generated;
    EXPECT_EQ(SavedValue(save, "GeneratedCountKey"), "2");
    EXPECT_NE(generated.find("generatedstart = 100"), std::string::npos);
    const size_t item = generated.find("item0 = ");
    ASSERT_NE(item, std::string::npos) << generated;
    EXPECT_EQ(generatedGrant, "MapRewardGranted(" + generated.substr(item + 8, generated.find('|', item) - item - 8) + ")");
    EXPECT_NE(SavedValue(save, "GeneratedStageKeyPrefix1").find("generatedstart = 150"), std::string::npos);

    // A second launch on the same home gives the generated stages back.
    const RunResult again = Play(folder, 60, "");
    ASSERT_EQ(again.status, 0) << again.output;
    const std::string second = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(gamerun::SummaryList(second, "map restored stages"), (std::vector<std::string>{"100 to 150", "150 to 210"}))
        << second;
}

// The content with the second shipped stage file spoilt (a kind no stage
// has) in place of the generated one: the load goes on without it and the
// log names it.
TEST(MapBoot, AStageFileTheChecksRefuseIsNamedInTheLog) {
    TempFolder folder("map-boot-refused");
    const fs::path built = fs::path(ORVAN_GAME_BUNDLE_DIR) / "Data" / "Raw" / "MapStages";
    const RunResult build = gamerun::BuildEditedGame(folder.Path(), "build.json", [&](std::string text) {
        const fs::path stages = folder.Path() / "source" / "Raw" / "MapStages";
        fs::create_directories(stages);
        fs::copy_file(built / "stage_0.txt", stages / "stage_0.txt");
        std::string spoilt = ReadText(built / "stage_1.txt");
        spoilt.replace(spoilt.find("Kind2"), 5, "Kind9");
        folder.Write("source/Raw/MapStages/stage_1.txt", spoilt);
        text.replace(text.find("\"generated\""), text.find(']', text.find("\"generated\"")) + 1 - text.find("\"generated\""),
                     "\"generated\": []");
        return std::regex_replace(text, std::regex("\"raw\": \\["), "\"raw\": [\"MapStages/stage_0.txt\", \"MapStages/stage_1.txt\", ");
    });
    ASSERT_EQ(build.status, 0) << build.output;
    const RunResult run = gamerun::PlayGame(folder.Path(), 60, "--now 2026-01-01T12:00:00Z --seed 7",
                                            folder.Path() / "bundle", "64x64@1");
    ASSERT_EQ(run.status, 0) << run.output;
    // Each line that tells of a refusal names the spoilt file.
    size_t refusals = 0;
    for (size_t at = run.output.find("rejected the map file"); at != std::string::npos;
         at = run.output.find("rejected the map file", at + 1), ++refusals)
        EXPECT_NE(run.output.substr(at, run.output.find('\n', at) - at).find("MapStages/stage_1.txt"), std::string::npos)
            << run.output.substr(at, 300);
    EXPECT_GE(refusals, 1u) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(gamerun::SummaryList(summary, "map events"),
              (std::vector<std::string>{"MapDataLoaded(0 sections)", "MapStagesLoaded(2 stages)"}))
        << summary;
}

// The map's source is read by the map's own code at build time: an unknown
// stage or reward kind, a vector of fewer than three parts and a "|" in a
// value (which the stored stages could not hold) refuse it at its line.
TEST(MapBoot, TheBuildRefusesAMapSourceTheMapCouldNotRead) {
    struct Case {
        std::string from, to, message;
    };
    for (const Case& c : {Case{"kind = Kind2", "kind = Kind7", "\"Kind7\" is no stage kind"},
                          Case{"node1 = (240, 400, 0)", "node1 = (240, 400)", "no vector of three numbers"},
                          Case{"reward0 = Item\n    reward0_item = runner_magnet", "reward0 = Chest", "no reward kind"},
                          Case{"reward0_item = headstart", "reward0_item = head|start", "holds \"|\""}}) {
        TempFolder folder("map-source");
        int line = 0;
        const RunResult build = gamerun::BuildEditedGame(folder.Path(), "Map/MapData.txt", [&](std::string text) {
            const size_t at = text.find(c.from);
            line = int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n')) + 1;
            return text.replace(at, c.from.size(), c.to);
        });
        EXPECT_NE(build.status, 0) << c.to;
        EXPECT_NE(build.output.find("Map/MapData.txt:" + std::to_string(line)), std::string::npos) << c.to << build.output;
        EXPECT_NE(build.output.find(c.message), std::string::npos) << c.to << build.output;
    }
}

// The frame of map.input's drag (its swipe from the map's picture, which
// starts on the goal's flag) and the map camera's height at each frame
// from the run's --trace-objects MapCamera lines.
struct MapDrag {
    int began = -1, ended = -1;
    std::map<int, float> cameraY;
};

MapDrag DragOf(const std::string& summary, const std::string& output) {
    MapDrag drag;
    std::smatch found;
    if (std::regex_search(summary, found,
                          std::regex("\"text\": \"frame [0-9]+ swipe down ([0-9]+) from MapShown/MapView\",\\s*"
                                     "\"frame\": ([0-9]+)"))) {
        drag.began = std::stoi(found[2]);
        drag.ended = drag.began + std::stoi(found[1]);
    }
    const std::regex trace("trace frame=([0-9]+) [^\n]* name=MapCamera pos=-?[0-9.]+,(-?[0-9.]+),");
    for (auto i = std::sregex_iterator(output.begin(), output.end(), trace); i != std::sregex_iterator(); ++i)
        drag.cameraY[std::stoi((*i)[1])] = std::stof((*i)[2]);
    return drag;
}

// The frame a line of the script was applied in, from the summary (-1: not
// applied).
int InputLineFrame(const std::string& summary, const std::string& line) {
    std::smatch found;
    if (!std::regex_search(summary, found, std::regex("\"text\": \"frame [0-9]+ " + line + "\",\\s*\"frame\": ([0-9]+)")))
        return -1;
    return std::stoi(found[1]);
}

// The map camera's size at each change the summary noted, with its frame.
std::vector<std::pair<int, float>> MapSizes(const std::string& summary) {
    std::vector<std::pair<int, float>> sizes;
    std::smatch found;
    for (const std::string& zoom : gamerun::SummaryList(summary, "map zoom"))
        if (std::regex_search(zoom, found, std::regex("size ([0-9.]+) ratio [0-9.]+ frame ([0-9]+)")))
            sizes.emplace_back(std::stoi(found[2]), std::stof(found[1]));
    return sizes;
}

// The camera still before the finger, moved up the map (the finger went
// down) by more than 80 map units under it, and gliding back to the marker
// once it is gone.
void ExpectTheDragMovedTheCameraAndItGlidesBack(const MapDrag& drag, const std::string& screen) {
    ASSERT_GT(drag.began, 0) << screen;
    const auto y = [&drag](int frame) {
        const auto at = drag.cameraY.find(frame);
        return at != drag.cameraY.end() ? at->second : NAN;
    };
    const float before = y(drag.began - 1);
    EXPECT_NEAR(y(drag.began - 10), before, 1.f) << screen;
    EXPECT_GT(y(drag.ended) - before, 80.f) << screen;
    EXPECT_LT(std::abs(y(drag.ended + 100) - before), (y(drag.ended) - before) / 4.f) << screen;
}

// map.input on the home the first launch's run left (reached by playing):
// the reveal's notices closed (in the first run's reveal the map's camera
// widened its view at each flight to the next stage and narrowed it again;
// this short run's reveal stays in its stage, short of the goal), two fingers
// zoom it in on the marker and back out, the ground
// behind the stages is drawn, the drag of the script (from the goal's flag
// in the picture's middle) moves the road on the picture and once the
// finger is gone the camera glides back to the marker, at 320x240 as at
// the phone's size,
// the bird in the map's view flies about meanwhile, and the menu button then
// leads home. The windmill in the map's view turns now and then, the
// missions card under the hero gives way to the daily challenges card, and
// a tap on the stage's goal tells how far it is, beside the goal's flag.
TEST(MapBoot, AFingerDragsTheMapAfterTheRevealAndTheCameraGlidesBack) {
    TempFolder folder("map-drag");
    const fs::path runs = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs";
    const std::string options = "--now 2026-01-01T12:00:00Z --seed 7 --input ";
    const RunResult first = gamerun::FirstRunHome(folder.Path());
    ASSERT_EQ(first.status, 0) << first.output.substr(first.output.size() > 3000 ? first.output.size() - 3000 : 0);
    // The first run's reveal, which flies on from stage to stage (this
    // run's short one stays in the stage it starts in).
    const std::string firstSummary = ReadText(folder.Path() / "summary.json");
    const fs::path capture = folder.Path() / "frames";
    fs::create_directories(capture);
    // The post-run panel opens at about frame 300; after the reveal come the
    // pinch, about frames 496 to 566, and the drag, about frames 876 to
    // 880 (all later the longer PLAY's start takes): the frames around
    // them are captured, with a margin.
    const RunResult run = gamerun::PlayGame(folder.Path(), 2400,
                                            options + Quote((runs / "map.input").string()) +
                                                " --trace-objects Flyer,MapCamera --capture " + Quote(capture.string()) +
                                                " --capture-frames 260-380,700-1420",
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    // From the panel's first frame (MENU's dark plate at the foot of its
    // column) nothing stands on MENU's right: HIDE MAP, there after a
    // tournament's run only, starts hidden, its first frame included.
    const auto dark = [](const std::array<int, 3>& c) { return c[0] + c[1] + c[2] < 300; };
    const auto plates = [&capture, &dark](int frame, int x0, int x1) {
        return CountFromTop(CapturedFrame(capture / gamerun::FrameName(frame)), x0, 216, x1, 230, dark);
    };
    int opened = 0;
    for (int frame = 260; frame <= 380 && opened == 0; ++frame)
        if (plates(frame, 108, 146) > 300) opened = frame;
    ASSERT_GT(opened, 260);
    for (int frame = opened; frame < opened + 20; ++frame) EXPECT_LT(plates(frame, 162, 218), 50) << frame;
    // Home once, at the end.
    const std::vector<std::string> states = gamerun::SummaryList(summary, "flow states");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), "3 → 1") << summary.substr(0, 2000);
    EXPECT_EQ(std::count(states.begin(), states.end(), states.back()), 1);
    // The frames of the drag's start and end, from the summary's input lines.
    const MapDrag drag = DragOf(summary, run.output);
    ExpectTheDragMovedTheCameraAndItGlidesBack(drag, "320x240");
    const int began = drag.began, ended = drag.ended;
    ASSERT_GT(began, 0) << summary.substr(0, 3000);
    // The camera's zoom in the first run's reveal: wide at a flight (ratio
    // 0.6 at size 1000), back near its start size after it.
    float widest = 0.f, last = 0.f;
    for (const std::string& zoom : gamerun::SummaryList(firstSummary, "map zoom")) {
        last = std::stof(zoom.substr(5));
        widest = std::max(widest, last);
    }
    EXPECT_GE(widest, 975.f);
    EXPECT_LT(last, 650.f);
    // The two fingers' pinch after the reveal: the view (part way in
    // already: the camera closes in while the marker moves) close as they
    // move apart and held there, then fully wide as soon as they have come
    // back together (the camera alone would hold a zoom for two seconds and
    // take four more to ease out).
    const int out = InputLineFrame(summary, "pinch out 10 at MapShown/MapView");
    const int in = InputLineFrame(summary, "pinch in 10 at MapShown/MapView");
    ASSERT_GT(out, 0) << summary.substr(0, 3000);
    ASSERT_EQ(in, out + 60);
    const std::vector<std::pair<int, float>> sizes = MapSizes(summary);
    const auto sizeAt = [&sizes](int frame) {
        float size = NAN;
        for (const auto& [at, s] : sizes)
            if (at <= frame) size = s;
        return size;
    };
    const float before = sizeAt(out);
    EXPECT_LE(sizeAt(in - 1), 300.f);
    EXPECT_GE(before - sizeAt(in - 1), 150.f);
    EXPECT_GE(sizeAt(in + 12), std::max(before, 575.f));
    // The map's picture, as many of its pixels as differ between two frames.
    const auto changed = [&capture](int a, int b) {
        const CapturedFrame first(capture / gamerun::FrameName(a)), second(capture / gamerun::FrameName(b));
        int count = 0;
        for (int y = 50; y < 150; ++y)
            for (int x = 230; x < 310; ++x) count += !CapturedFrame::Near(first.At(x, y), second.At(x, y), 8);
        return count;
    };
    // The ground's darker tiles (its lighter ones are near the camera's
    // clear colour) cover about a fifth of the picture, less or more as the
    // road and the marker lie over them (with no ground drawn, none).
    const CapturedFrame still(capture / gamerun::FrameName(began - 1));
    int ground = 0;
    for (int y = 50; y < 150; ++y)
        for (int x = 230; x < 310; ++x) ground += CapturedFrame::Near(still.At(x, y), {88, 134, 70}, 10);
    EXPECT_GT(ground, 1000);
    // Nearly still before the finger (its decorations drift), moved under
    // it, and gliding back once it is gone.
    const int dragged = changed(began - 1, ended);
    EXPECT_LT(changed(began - 10, began - 1), 500);
    EXPECT_GT(dragged, 1500);
    EXPECT_LT(changed(began - 1, ended + 80), dragged / 2);
    // Under the hero the map form's two cards, one after the other: the
    // active missions (the first run collected its rings), then today's
    // challenges with the time to the next day's; the one out of view is
    // nowhere on the screen.
    int missionsAt = -1, challengesAt = -1;
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary)) {
        std::map<std::string, std::string> card;
        for (const labellayout::LaidOutLabel& l : shot.labels)
            if (l.path.rfind("Post Run/Panel/Body/Cards/Path/", 0) == 0) card[l.path.substr(31)] = l.text;
        if (card.empty()) continue;
        if (card.count("Missions/Title0") != 0 && missionsAt < 0) {
            missionsAt = shot.frame;
            EXPECT_EQ(card["Missions/Title0"], "COLLECT 5 RINGS");
            EXPECT_EQ(card["Missions/Progress0"], "DONE");
            EXPECT_EQ(card["Missions/Progress1"], "0%");
            EXPECT_EQ(card.count("Challenges/Count"), 0u);
        }
        if (card.count("Challenges/Count") != 0 && challengesAt < 0) {
            challengesAt = shot.frame;
            EXPECT_EQ(card["Challenges/Count"], "0/4 DONE");
            EXPECT_EQ(card["Challenges/Time"].rfind("NEW IN ", 0), 0u) << card["Challenges/Time"];
            EXPECT_EQ(card.count("Missions/Title0"), 0u);
        }
    }
    EXPECT_GT(missionsAt, 0) << summary.substr(0, 3000);
    EXPECT_GT(challengesAt, missionsAt + 90);
    // The stage's goal is drawn at the road's end (its flag's red squares
    // under the point the script taps), and the tap puts how far it is on
    // the banner over the map, which told the next reward's distance before.
    std::smatch tapLine;
    ASSERT_TRUE(std::regex_search(summary, tapLine,
                                  std::regex("\"text\": \"frame [0-9]+ tap-object Rewards/Slot3\",\\s*\"frame\": ([0-9]+),"
                                             "\\s*\"x\": ([0-9.]+),\\s*\"y\": ([0-9.]+)")));
    const int tapped = std::stoi(tapLine[1]);
    const int tapX = int(std::lround(std::stod(tapLine[2]))), tapY = int(std::lround(std::stod(tapLine[3])));
    EXPECT_EQ(summary.find("\"warning\""), std::string::npos);  // every tap-object's name named one object
    ASSERT_LT(tapped, 1420);
    const CapturedFrame beforeTap(capture / gamerun::FrameName(tapped - 1));
    int red = 0;
    for (int y = tapY - 6; y <= tapY + 6; ++y)
        for (int x = tapX - 6; x <= tapX + 6; ++x) {
            const std::array<int, 3> p = beforeTap.At(x, beforeTap.image.height - 1 - y);
            red += p[0] > 170 && p[1] < 100 && p[2] < 100;
        }
    EXPECT_GT(red, 4);
    // The goal's notice comes with its icon, the chequered flag, on the
    // banner's left (its red squares, none there before the tap), its text
    // on the label kept for messages with an icon.
    const std::string banner = "Post Run/Panel/Body/MapShown/MapView/Banner/Box/";
    std::string noticeBefore, noticeAfter;
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary))
        for (const labellayout::LaidOutLabel& l : shot.labels) {
            if (l.path == banner + "Text" && !l.text.empty() && shot.frame < tapped) noticeBefore = l.text;
            if (l.path == banner + "IconText" && !l.text.empty() && shot.frame >= tapped) noticeAfter = l.text;
        }
    EXPECT_EQ(noticeBefore.rfind("Next reward in ", 0), 0u) << noticeBefore;
    EXPECT_TRUE(std::regex_match(noticeAfter, std::regex("[1-9][0-9]* m to go"))) << noticeAfter;
    const auto flagRed = [&capture](int frame) {
        const CapturedFrame shot(capture / gamerun::FrameName(frame));
        int red = 0;
        for (int y = 48; y <= 64; ++y)  // from the top
            for (int x = 212; x <= 232; ++x) {
                const std::array<int, 3> p = shot.At(x, shot.image.height - 1 - y);
                red += p[0] > 170 && p[1] < 100 && p[2] < 100;
            }
        return red;
    };
    EXPECT_EQ(flagRed(tapped - 1), 0);
    EXPECT_GT(flagRed(tapped + 35), 8);
    // The windmill in the map's view (kept where it is on the picture while
    // the camera moves, and at its size while it zooms) turns now and then:
    // its brown face widens during a turn and narrows again when it rests,
    // before, during and after the drag.
    std::vector<int> windmill;
    for (int frame = began - 100; frame < began + 200; frame += 2) {
        const CapturedFrame shot(capture / gamerun::FrameName(frame));
        int brown = 0;
        for (int y = 145; y < 161; ++y)
            for (int x = 229; x < 245; ++x) {
                const std::array<int, 3> p = shot.At(x, shot.image.height - 1 - y);
                brown += p[0] > p[1] + 15 && p[0] > p[2] + 30 && p[0] > 70 && p[0] < 160;
            }
        windmill.push_back(brown);
    }
    const int resting = *std::min_element(windmill.begin(), windmill.end());
    EXPECT_GT(resting, 20);
    int turns = 0;
    for (size_t i = 1; i < windmill.size(); ++i) turns += windmill[i] >= resting + 8 && windmill[i - 1] < resting + 8;
    EXPECT_GE(turns, 2) << ::testing::PrintToString(windmill);
    // The bird above the map flies its swing across the view meanwhile.
    float left = 1e9f, right = -1e9f;
    const std::regex trace("trace frame=([0-9]+) [^\n]* name=Flyer pos=(-?[0-9.]+),");
    for (auto i = std::sregex_iterator(run.output.begin(), run.output.end(), trace); i != std::sregex_iterator(); ++i)
        if (const int frame = std::stoi((*i)[1]); frame > began - 120 && frame < began) {
            left = std::min(left, std::stof((*i)[2]));
            right = std::max(right, std::stof((*i)[2]));
        }
    EXPECT_GT(right - left, 100.f);
    // The menu button leads home through the loading pages: once the first
    // page has covered the results, the screen stays covered (the pages'
    // colour nearly everywhere, their texts aside) until the last one
    // leaves, over the home; the results never show between two pages nor
    // under the last one, nor a bare scene after it.
    std::smatch leaveLine;
    ASSERT_TRUE(std::regex_search(summary, leaveLine, std::regex("\"text\": \"frame [0-9]+ tap-object LeaveButton\",\\s*\"frame\": ([0-9]+)")));
    const int leftAt = std::stoi(leaveLine[1]);
    ASSERT_LT(leftAt + 60, 1420);
    coverframes::ExpectPagesLeaveOverTheSettledScreen(capture, leftAt, leftAt + 60);
    // At the phone's size the same swipe, from the picture's centre there,
    // drags the map as well.
    TempFolder phone("map-drag-phone");
    ASSERT_EQ(gamerun::FirstRunHome(phone.Path()).status, 0);
    const RunResult phoneRun = gamerun::PlayGame(phone.Path(), 1300,
                                                 options + Quote((runs / "map.input").string()) + " --trace-objects MapCamera",
                                                 ORVAN_GAME_BUNDLE_DIR, "375x667@2");
    ExpectTheDragMovedTheCameraAndItGlidesBack(DragOf(ReadText(phone.Path() / "summary.json"), phoneRun.output), "375x667@2");
}

}  // namespace
}  // namespace mapboot
