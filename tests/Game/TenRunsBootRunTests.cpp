// Ten runs in one stay of the player: the ten-runs script
// (Data/Game/Runs/ten-runs.input) played on the game's content from the home
// screen. Each run has its hero, its track, its score and its results
// screen, the map runs past its authored stages into generated ones without
// the game locking up, no missing-text marker reaches the screen, and the
// save written after the tenth run holds all ten. The resident set at each
// run's start is printed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace tenruns {
namespace {

using namespace databuilder_test;
namespace fs = std::filesystem;

constexpr int kRuns = 10;
constexpr int kFrames = 7800;

// The frames of the events of the name, in order.
std::vector<int> EventFrames(const std::string& summary, const std::string& name) {
    std::vector<int> frames;
    for (const std::string& event : gamerun::SummaryList(summary, "events"))
        if (event.substr(event.find(' ') + 1) == name) frames.push_back(std::stoi(event));
    return frames;
}

// The pieces of a summary series that restarts from 0 at each run: the
// largest value of each piece.
std::vector<double> PieceMaxima(const std::vector<double>& series) {
    std::vector<double> maxima;
    bool rising = false;
    for (double value : series) {
        if (value == 0.0) {
            rising = false;
            continue;
        }
        if (!rising) maxima.push_back(0.0);
        rising = true;
        maxima.back() = std::max(maxima.back(), value);
    }
    return maxima;
}

long ResidentKib(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The player run with its output in folder/player.log, its resident set
// read while it plays: at each run's start (the log's line of it) the
// resident set then. The status as RunCommand gives it.
struct SampledRun {
    int status = -1;
    std::string output;
    std::vector<long> residentAtRunStart;  // KiB, one per run begun
};

SampledRun PlaySampled(const fs::path& folder, const std::string& options) {
    const fs::path log = folder / "player.log";
    const std::string command = Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_GAME_BUNDLE_DIR) + " --home " +
                                Quote((folder / "home").string()) + " --screen 320x240@1 --frames " +
                                std::to_string(kFrames) + " --summary " + Quote((folder / "summary.json").string()) +
                                " " + options;
    SampledRun run;
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The log is read on from where the last look ended (a marker cut at
    // that end is read again whole).
    const std::string marker = "FlowRunReport RunStarted";
    std::ifstream reader;
    std::string tail;
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        const long resident = ResidentKib(child);
        if (!reader.is_open()) reader.open(log);
        for (std::string chunk(1 << 16, '\0');;) {
            reader.clear();
            reader.read(chunk.data(), std::streamsize(chunk.size()));
            tail.append(chunk.data(), size_t(reader.gcount()));
            if (reader.gcount() < std::streamsize(chunk.size())) break;
        }
        for (size_t at = tail.find(marker); at != std::string::npos; at = tail.find(marker)) {
            run.residentAtRunStart.push_back(resident);
            tail.erase(0, at + marker.size());
        }
        if (tail.size() > marker.size()) tail.erase(0, tail.size() - marker.size());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.output = ReadText(log);
    return run;
}

// The home the ten runs start from: a home past the tutorial, whose ten
// runs are counted from the first. The script closes the content pack's
// start pop-up whenever it comes up at home, before it taps the play
// button, and declines the rating prompt after the fourth run.
void PrepareHome(const TempFolder& folder) { gamerun::StartPastTheTutorial(folder.Path()); }

TEST(TenRunsBoot, TenRunsInARowEachWithItsHeroTrackScoreAndResultsAndTheSaveHoldsThemAll) {
    TempFolder folder("ten-runs");
    PrepareHome(folder);
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "ten-runs.input";
    const SampledRun run = PlaySampled(folder.Path(), "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()));
    ASSERT_EQ(run.status, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    EXPECT_EQ(run.output.find("Exception"), std::string::npos);
    EXPECT_EQ(run.output.find("Script error"), std::string::npos);
    // Every text the runs showed had its key: no marker, and no key noted missing.
    EXPECT_EQ(run.output.find("#MISSING"), std::string::npos);
    EXPECT_EQ(run.output.find("no text for the key"), std::string::npos);
    const std::string summary = ReadText(folder.Path() / "summary.json");

    // A lock-up would stop the script at a wait (status 3) or leave runs out.
    const std::vector<int> started = EventFrames(summary, "RunStarted");
    const std::vector<int> ended = EventFrames(summary, "RunEnded");
    const std::vector<int> results = EventFrames(summary, "ResultsShown");
    const std::vector<int> home = EventFrames(summary, "QuitRun");
    ASSERT_EQ(started.size(), size_t(kRuns)) << summary.substr(0, 4000);
    ASSERT_EQ(ended.size(), size_t(kRuns));
    ASSERT_EQ(results.size(), size_t(kRuns));
    ASSERT_EQ(home.size(), size_t(kRuns));
    for (int i = 0; i < kRuns; ++i) {
        EXPECT_LT(started[i], ended[i]) << i;
        EXPECT_LT(ended[i], results[i]) << i;
        EXPECT_LT(results[i], home[i]) << i;
        if (i + 1 < kRuns) EXPECT_LT(home[i], started[i + 1]) << i;
    }
    // A hero that ran, on a track, to a score, in every run.
    const std::vector<double> distances = PieceMaxima(gamerun::SummaryNumbers(summary, "hero distances"));
    const std::vector<double> scores = PieceMaxima(gamerun::SummaryNumbers(summary, "run scores"));
    ASSERT_EQ(distances.size(), size_t(kRuns));
    ASSERT_EQ(scores.size(), size_t(kRuns));
    for (int i = 0; i < kRuns; ++i) {
        EXPECT_GT(distances[i], 100.0) << i;
        EXPECT_GT(scores[i], 100.0) << i;
    }
    EXPECT_GE(gamerun::SummaryList(summary, "track passes").size(), size_t(kRuns));
    EXPECT_EQ(gamerun::SummaryNumbers(summary, "RunScoreFinal").size(), size_t(kRuns));
    // The map went past its authored stages into generated ones.
    EXPECT_GE(gamerun::Count(summary, "StageChanged(stage -1)"), 2u);

    // The resident set at each run's start, for the record: it is not held
    // to a bound yet (it grows by some megabytes a run).
    ASSERT_EQ(run.residentAtRunStart.size(), size_t(kRuns));
    std::string figures;
    for (long kib : run.residentAtRunStart) figures += std::to_string(kib) + " ";
    std::cout << "[ note ] resident KiB at each run's start: " << figures << "\n";

    // The save after the tenth run: ten runs counted, each run's distance
    // on the map's target, its score on the best.
    const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(saved, "I000"), "10");
    EXPECT_GT(std::stod(gamerun::SavedValue(saved, "F22")), 10 * 100.0);
    EXPECT_EQ(gamerun::SavedValue(saved, "BestScore"), "112");
    EXPECT_GE(std::stoi(gamerun::SavedValue(saved, "GeneratedCountKey")), 2);
    // The rating prompt asked once, after the fourth run, and its "no
    // thanks" is kept: it never asks again.
    EXPECT_EQ(gamerun::SummaryList(summary, "popup triggers"), std::vector<std::string>{"RatePromptTrigger"});
    EXPECT_EQ(gamerun::SavedValue(saved, "RateKeepAsking"), "0");
    EXPECT_EQ(gamerun::SavedValue(saved, "RateAnswerCount"), "1");
}

}  // namespace
}  // namespace tenruns
