// The whole game, played by the player on the game's content with the
// first run's script (Data/Game/Runs), on the home a player has after the
// first launch's guided run (played, not put in place): the boot to the menu, the play
// button starting a run, the hero steered across the lanes and over a wall,
// the rings of the lines he runs through, the distance within the run's
// schedule, the death on a wall ending the run without a revive, the save
// file's layout, a second launch reading the saved balance, and a replay
// of the same clock, seed and script giving the same run (but for the frames
// of the boot's asynchronous loads), the menu's and the run's frames as
// their goldens have them, and the run's telemetry envelope kept
// in the telemetry cache with no server to take it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Runtime/Camera/GoldenImage.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace endtoend {
namespace {

using namespace databuilder_test;
namespace fs = std::filesystem;

constexpr int kFrames = 480;
// The play button takes touches in the frame the start-up's loading page
// has gone (38); the script taps it 18 frames on, then swipes.
constexpr int kTapFrame = 56, kLeftFrame = 151, kSecondRightFrame = 177;
// The content's lane-change time (1 s) in frames, and the slack the swipe's recognition takes.
constexpr int kSideStepFrames = 30, kSlack = 5;
const char* const kOptions = "--now 2026-01-01T12:00:00Z --seed 7 --input ";

fs::path Script() { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "first-run.input"; }

RunResult PlayFirstRun(const fs::path& folder, const std::string& more = "") {
    return gamerun::PlayGame(folder, kFrames, kOptions + Quote(Script().string()) + " " + more, ORVAN_GAME_BUNDLE_DIR,
                             "320x240@1");
}

void ExpectClean(const RunResult& run) {
    EXPECT_EQ(run.status, 0) << run.output;
    gamerun::ExpectNoScriptFault(run);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    return lines;
}

// The save file's value of a key; empty when absent.
std::string Saved(const std::vector<std::string>& lines, const std::string& key) {
    for (size_t i = 2; i + 1 < lines.size(); i += 2)
        if (lines[i] == key) return lines[i + 1];
    return {};
}

int Count(const std::vector<std::string>& items, const std::string& item) {
    return static_cast<int>(std::count(items.begin(), items.end(), item));
}

// The frame of the first "frame name" entry of the events, or -1.
int EventFrame(const std::vector<std::string>& events, const std::string& name) {
    for (const std::string& e : events)
        if (e.substr(e.find(' ') + 1) == name) return std::stoi(e);
    return -1;
}

TEST(GameEndToEnd, TheFirstRunBootsStartsSteersDiesAndSavesAndASecondLaunchReadsTheBalance) {
    TempFolder folder("game-end-to-end");
    // The home the first launch leaves: its next run is a run after the first.
    const RunResult home = gamerun::FirstRunHome(folder.Path());
    ASSERT_EQ(home.status, 0) << home.output;
    const fs::path frames = folder.Path() / "frames";
    fs::create_directories(frames);
    const RunResult run = PlayFirstRun(folder.Path(), "--capture " + Quote(frames.string()));
    ExpectClean(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    // The menu at rest just before the tap, and the run a little later (the
    // track, the hero, the rings ahead, the HUD's counters), as their
    // goldens have them: 37 frames after the run's start, however long the
    // menu took to hand over to it.
    const int runStarted = EventFrame(gamerun::SummaryList(summary, "events"), "RunStarted");
    ASSERT_GT(runStarted, kTapFrame) << summary;
    for (const auto& [n, name] : {std::pair{kTapFrame - 1, "GameMenuFrame"}, std::pair{runStarted + 37, "GameRunFrame"}}) {
        char file[32];
        std::snprintf(file, sizeof file, "frame-%06d.png", n);
        golden::Image image;
        ASSERT_TRUE(golden::ReadPNG((frames / file).string(), image)) << file;
        EXPECT_EQ(golden::Check(name, image), "") << name;
    }

    // Boot, run start and death: each change of state once, 1 within 600
    // frames, 2 within 120 frames of the tap, then 3.
    const std::vector<double> states = gamerun::SummaryNumbers(summary, "states");
    ASSERT_EQ(states.size(), 6u) << summary;
    EXPECT_EQ(states[1], 1);
    EXPECT_LE(states[0], 600);
    EXPECT_EQ(states[3], 2);
    EXPECT_LE(states[2], kTapFrame + 120);
    EXPECT_EQ(states[5], 3);
    const std::vector<std::string> flow = gamerun::SummaryList(summary, "flow events");
    EXPECT_EQ(Count(flow, "GameFlowStateChanged(1)"), 1) << summary;
    const std::vector<std::string> events = gamerun::SummaryList(summary, "events");
    std::vector<std::string> names;
    for (const std::string& e : events) names.push_back(e.substr(e.find(' ') + 1));
    EXPECT_EQ(Count(names, "RunStarted"), 1) << summary;
    EXPECT_EQ(Count(names, "RunEnded"), 1) << summary;
    // The track is laid ahead before the run: at least the generator's 200
    // units of 10-unit decks.
    EXPECT_NE(EventFrame(events, "TrackRebuilt"), -1) << summary;
    const std::vector<std::string> passes = gamerun::SummaryList(summary, "track passes");
    ASSERT_FALSE(passes.empty()) << summary;
    const size_t pieces = passes[0].find("pieces=");
    ASSERT_NE(pieces, std::string::npos) << passes[0];
    EXPECT_GE(10 * std::stoi(passes[0].substr(pieces + 7)), 200) << passes[0];
    EXPECT_LE(EventFrame(events, "CrashStarted"), EventFrame(events, "RunEnded"));
    // The death halts the run (state 3) and offers the paid revive; left
    // alone the offer declines itself and the run ends on the second
    // game-over panel.
    EXPECT_GT(EventFrame(events, "RunEnded"), states[4]);
    EXPECT_GT(EventFrame(events, "RunEnded"), EventFrame(events, "ReviveDeclined") - 1);
    const std::vector<std::string> panels = gamerun::SummaryList(summary, "menu events");
    EXPECT_EQ(Count(panels, "PanelShown(Revive)"), 1) << summary;
    EXPECT_EQ(Count(panels, "PanelShown(SecondGameOver)"), 1) << summary;

    // Control: lane 0 within the side step after the left swipe, lane 2
    // after the two right swipes (one lane entry per frame of the run).
    const std::vector<double> lanes = gamerun::SummaryNumbers(summary, "hero lanes");
    const int first = std::stoi(gamerun::SummaryValue(summary, "hero first frame"));
    const auto laneAt = [&](int frame) { return lanes.at(static_cast<size_t>(frame - first)); };
    const auto reached = [&](int from, double lane) {
        for (int frame = from; frame - first < static_cast<int>(lanes.size()); ++frame)
            if (laneAt(frame) == lane) return frame;
        return -1;
    };
    EXPECT_EQ(laneAt(kLeftFrame - 1), 1);
    const int left = reached(kLeftFrame, 0), right = reached(kSecondRightFrame, 2);
    EXPECT_NE(left, -1);
    EXPECT_LE(left, kLeftFrame + kSideStepFrames + kSlack);
    EXPECT_NE(right, -1);
    EXPECT_LE(right, kSecondRightFrame + kSideStepFrames + kSlack);
    EXPECT_EQ(lanes.back(), 2);  // where the wall he meets stands

    // Rings: the 20 of the lines he runs through, nothing banked before a
    // checkpoint.
    EXPECT_EQ(gamerun::SummaryValue(summary, "rings collected"), "20.0") << summary;
    EXPECT_EQ(gamerun::SummaryValue(summary, "rings banked"), "0.0") << summary;

    // Distance: one value a second, growing through the six seconds before
    // the crash and held after it, within 30t + 0.025t².
    const std::vector<double> distance = gamerun::SummaryNumbers(summary, "distance");
    ASSERT_GE(distance.size(), 6u) << summary;
    for (size_t i = 0; i < distance.size(); ++i) {
        const double t = static_cast<double>(i + 1);
        EXPECT_LE(distance[i], 30 * t + 0.025 * t * t) << i;
        if (i > 0 && i < 6) EXPECT_GT(distance[i], distance[i - 1]) << i;
        if (i >= 6) EXPECT_EQ(distance[i], distance[5]) << i;
    }

    // The save file: "-3", N, N pairs, the checksum of the rest with the salt.
    const std::string saveFile = gamerun::SummaryValue(summary, "saveFile");
    const fs::path path = folder.Path() / "home" / "Documents" / "save.txt";
    EXPECT_EQ(saveFile, "\"" + path.string() + "\"");
    const std::string text = ReadText(path);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "-3");
    const size_t entries = std::stoul(lines[1]);
    ASSERT_EQ(lines.size(), 2 * entries + 3);
    std::string checked = text.substr(0, text.size() - lines.back().size() - 1) + "save-check-v1";
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(checked.data()), static_cast<uInt>(checked.size()));
    EXPECT_EQ(lines.back(), std::to_string(static_cast<uint32_t>(crc) ^ 0xFFFFFFFFu));
    const std::string balance = gamerun::SummaryValue(summary, "ring balance");
    EXPECT_EQ(Saved(lines, "RingBalance") + ".0", balance);
    EXPECT_FALSE(Saved(lines, "BestScore").empty());
    EXPECT_EQ(Saved(lines, "I028"), "2");  // a jump in each of the two runs

    // A second launch on the same home shows the saved balance.
    const RunResult second = gamerun::PlayGame(folder.Path(), 60, "", ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ExpectClean(second);
    EXPECT_EQ(gamerun::SummaryValue(ReadText(folder.Path() / "summary.json"), "ring balance"), balance);
}

// The summary with the events before the run's start taken out of its
// event list: the character scene loads on the loading thread, and the
// frame it is ready in depends on that thread's pace; from the run's start
// on, every event has its frame.
std::string WithoutBootEvents(const std::string& summary) {
    const size_t list = summary.find("\"events\": [");
    const size_t start = summary.find(" RunStarted\"", list);
    if (list == std::string::npos || start == std::string::npos) return summary;
    const size_t from = summary.find('\n', list) + 1;
    const size_t to = summary.rfind('\n', start) + 1;
    return summary.substr(0, from) + summary.substr(to);
}

// The summary's entries in the order of their keys: an entry is placed
// where a script first set it, and entries set when a loading thread's or a
// web request's work arrives (the settings' group, for one) may come a
// frame earlier or later than those set by the frames around them.
std::string WithEntriesSorted(const std::string& summary) {
    const size_t open = summary.find("\n  \"entries\": {\n");
    if (open == std::string::npos) return summary;
    const size_t from = summary.find('\n', open + 1) + 1;
    const size_t to = summary.find("\n  }", from);
    if (to == std::string::npos) return summary;
    std::vector<std::string> entries;
    std::istringstream lines(summary.substr(from, to - from));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("    \"", 0) == 0 || entries.empty()) entries.emplace_back();
        entries.back() += line + "\n";
    }
    for (std::string& entry : entries)
        if (entry.size() >= 2 && entry[entry.size() - 2] == ',') entry.erase(entry.size() - 2, 1);
    std::sort(entries.begin(), entries.end());
    std::string sorted;
    for (const std::string& entry : entries) sorted += entry;
    return summary.substr(0, from) + sorted + summary.substr(to + 1);
}

TEST(GameEndToEnd, AReplayOfTheSameClockSeedAndScriptGivesTheSameRunAndItsFramesMove) {
    TempFolder folder("game-end-to-end-replay");
    const fs::path frames = folder.Path() / "frames";
    fs::create_directories(frames);
    const auto frame = [&](int n) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", n);
        return ReadText(frames / name);
    };
    const auto play = [&] {
        fs::remove_all(folder.Path() / "home");
        ExpectClean(PlayFirstRun(folder.Path(), "--capture " + Quote(frames.string())));
        return std::vector<std::string>{WithEntriesSorted(WithoutBootEvents(ReadText(folder.Path() / "summary.json"))),
                                        ReadText(folder.Path() / "home" / "Documents" / "save.txt"), frame(150),
                                        frame(300)};
    };
    const std::vector<std::string> once = play();
    // The hero runs: consecutive frames of the run differ.
    EXPECT_NE(frame(150), frame(151));
    const std::vector<std::string> again = play();
    EXPECT_EQ(once[0], again[0]) << "summaries differ";
    EXPECT_EQ(once[1], again[1]) << "save files differ";
    EXPECT_EQ(once[2], again[2]) << "frame 150 differs";
    EXPECT_EQ(once[3], again[3]) << "frame 300 differs";
}

// The run on the content with the age gate on, answered yes (analytics
// opens only after an answer): with no server to upload to, the session's
// envelope stays in the telemetry cache as JSON, with the envelope's own
// keys and the run's start, set-up and end, once each and in that order.
TEST(GameEndToEnd, TheRunsTelemetryEnvelopeStaysCachedWithItsKeysAndTheRunsEvents) {
    TempFolder folder("game-end-to-end-telemetry");
    ASSERT_EQ(gamerun::BuildGameWithAgeGate(folder.Path()).status, 0);
    gamerun::StartPastTheTutorial(folder.Path());
    folder.Write("run.input", gamerun::FirstRunScriptAfterTheAgeGate());
    ExpectClean(gamerun::PlayGame(folder.Path(), kFrames,
                                  "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                      Quote((folder.Path() / "run.input").string()),
                                  folder.Path() / "bundle", "320x240@1"));

    const fs::path cache = folder.Path() / "home" / "Library" / "Application Support" / "KWTDK" / "Metrics" / "Cache";
    std::vector<nlohmann::json> envelopes;
    for (const auto& entry : fs::directory_iterator(cache))
        if (entry.path().filename() != "ping.data") envelopes.push_back(nlohmann::json::parse(ReadText(entry.path())));
    ASSERT_EQ(envelopes.size(), 1u);
    const nlohmann::json& envelope = envelopes[0];
    for (const char* key : {"session_id", "dv_t", "dvs_t", "dvss_t", "lang", "dv", "bv", "sdkv", "osv", "bi", "bsv",
                            "gid", "key_identifier", "idfv", "tracking_limited", "event_count", "l", "platform"})
        EXPECT_TRUE(envelope.contains(key)) << key << "\n" << envelope.dump(1);
    EXPECT_EQ(envelope["platform"], "APME");
    ASSERT_TRUE(envelope["l"].is_array());
    EXPECT_EQ(envelope["event_count"], envelope["l"].size());
    std::vector<std::string> run;
    for (const nlohmann::json& event : envelope["l"]) {
        const std::string name = event.value("e", "");
        if (name == "runstart" || name == "runsetup" || name == "runend") run.push_back(name);
    }
    EXPECT_EQ(run, (std::vector<std::string>{"runstart", "runsetup", "runend"})) << envelope.dump(1);
}

}  // namespace
}  // namespace endtoend
