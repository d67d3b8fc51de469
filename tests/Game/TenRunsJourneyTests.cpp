// Ten runs in one stay of the player, as a player plays them: the first
// run's own script on an empty home, then the ten-runs script
// (Data/Game/Runs/ten-runs.input) on the home it leaves, on the shipped
// content. The first of the ten is the boss's guided run, played to the
// boss's failure; the nine after it are ordinary runs. Each run has its
// hero, its track, its score and its results screen, the map runs past its
// authored stages into generated ones without the game locking up, no
// missing-text marker reaches the screen, the resident set stays flat from
// the second run on, and the save written after the tenth run holds all
// ten. On a device whose memory release is on, the same ten runs end in a
// release at the home and a restart that brings the game back with its
// save (Data/Game/Runs/release-after-runs.input).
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
constexpr int kFrames = 7600;

// The frames of the events of the name, in order.
std::vector<int> EventFrames(const std::string& summary, const std::string& name) {
    return gamerun::EventFrames(summary, name);
}

// The pieces of a summary series that restarts from 0 at each run: the
// largest value of each piece.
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
        // The software renderer draws on this thread alone: its worker
        // threads keep buffers of their own whose size follows the host's
        // scheduling (several megabytes, now and then, in any run), which a
        // device's driver keeps outside the game, so the resident set is the
        // game's own.
        execl("/bin/sh", "sh", "-c", ("LP_NUM_THREADS=0 exec " + command).c_str(), static_cast<char*>(nullptr));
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

// A saved value as a number (0 when absent).
double SavedNumber(const std::string& saved, const std::string& key) {
    const std::string value = gamerun::SavedValue(saved, key);
    return value.empty() ? 0.0 : std::stod(value);
}

TEST(TenRunsJourney, TenRunsInARowOnAHomeReachedByPlayEachWithItsHeroTrackScoreAndResultsAndTheSaveHoldsThemAll) {
    TempFolder folder("ten-runs");
    const RunResult first = gamerun::FirstRunHome(folder.Path());
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string before = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    ASSERT_EQ(gamerun::SavedValue(before, "I109"), "0") << "the boss's guided run is still ahead";
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "ten-runs.input";
    const SampledRun run = PlaySampled(folder.Path(), "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()));
    ASSERT_EQ(run.status, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    EXPECT_EQ(run.output.find("Exception"), std::string::npos);
    EXPECT_EQ(run.output.find("Script error"), std::string::npos);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    // Every text the runs showed had its key: no marker on any label the
    // menus, the results or the post-run panel drew, none in the log, and
    // no key noted missing.
    EXPECT_EQ(run.output.find("#MISSING"), std::string::npos);
    EXPECT_EQ(run.output.find("no text for the key"), std::string::npos);
    const std::vector<std::string> layouts = gamerun::SummaryList(summary, "label layout");
    EXPECT_GT(layouts.size(), size_t(kRuns));
    for (const std::string& layout : layouts) EXPECT_EQ(layout.find("#MISSING"), std::string::npos) << layout;
    // After every run the map announces its next reward in its banner
    // alone: no layout shows the words twice.
    size_t announcing = 0;
    for (const std::string& layout : layouts) {
        size_t saying = 0;
        for (size_t at = layout.find("|Next reward in "); at != std::string::npos; at = layout.find("|Next reward in ", at + 1))
            ++saying;
        EXPECT_LE(saying, 1u) << layout;
        announcing += saying > 0;
    }
    EXPECT_GT(announcing, 0u);

    // A lock-up would stop the script at a wait (status 3) or leave runs out.
    const std::vector<int> started = EventFrames(summary, "RunStarted");
    const std::vector<int> ended = EventFrames(summary, "RunEnded");
    const std::vector<int> crashed = EventFrames(summary, "CrashStarted");
    const std::vector<int> results = EventFrames(summary, "ResultsShown");
    const std::vector<int> home = EventFrames(summary, "QuitRun");
    ASSERT_EQ(started.size(), size_t(kRuns)) << summary.substr(0, 4000);
    ASSERT_EQ(crashed.size(), size_t(kRuns));
    ASSERT_EQ(ended.size(), size_t(kRuns));
    ASSERT_EQ(results.size(), size_t(kRuns));
    ASSERT_EQ(home.size(), size_t(kRuns));
    for (int i = 0; i < kRuns; ++i) {
        EXPECT_LT(started[i], crashed[i]) << i;
        EXPECT_LT(crashed[i], ended[i]) << i;
        EXPECT_LT(ended[i], results[i]) << i;
        EXPECT_LT(results[i], home[i]) << i;
        if (i + 1 < kRuns) EXPECT_LT(home[i], started[i + 1]) << i;
    }
    // Each run on a track laid for it (after the last trip home), and each
    // run's end through the post-run panel with its map revealing the run.
    const std::vector<int> tracks = EventFrames(summary, "TrackRebuilt");
    const std::vector<int> maps = EventFrames(summary, "MapShown");
    for (int i = 0; i < kRuns; ++i) {
        const int from = i == 0 ? 0 : home[i - 1];
        EXPECT_TRUE(std::any_of(tracks.begin(), tracks.end(), [&](int f) { return f > from && f <= started[i]; })) << i;
        EXPECT_TRUE(std::any_of(maps.begin(), maps.end(), [&](int f) { return f >= results[i] && f < home[i]; })) << i;
    }
    const std::vector<std::string> menus = gamerun::SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "PanelShown(SecondGameOver)"), kRuns);
    // Every loading page the trips home showed was taken down again, the
    // last one too: none was left over a run or the home.
    const std::vector<std::string> pages = gamerun::SummaryList(summary, "loading pages");
    ASSERT_GE(pages.size(), size_t(2 * kRuns));
    ASSERT_EQ(pages.size() % 2, 0u);
    for (size_t i = 0; i < pages.size(); i += 2) {
        EXPECT_EQ(pages[i].substr(pages[i].find(' ')), " shown") << i;
        EXPECT_EQ(pages[i + 1], pages[i].substr(0, pages[i].find(' ')) + " hidden") << i;
    }
    // Each death's revive offer came and ran out, declined.
    const std::vector<int> offered = EventFrames(summary, "ReviveOfferToggle");
    const std::vector<int> declined = EventFrames(summary, "ReviveDeclined");
    ASSERT_EQ(offered.size(), size_t(kRuns));
    ASSERT_EQ(declined.size(), size_t(kRuns));
    for (int i = 0; i < kRuns; ++i) {
        EXPECT_LT(crashed[i], offered[i]) << i;
        EXPECT_LT(offered[i], declined[i]) << i;
        EXPECT_LE(declined[i], results[i]) << i;
    }
    // The boss's guided run once, the first of the ten, played to its end;
    // the runs after it are not guided.
    const std::vector<int> guided = EventFrames(summary, "TutorialStarted");
    ASSERT_EQ(guided.size(), 1u) << summary.substr(0, 4000);
    EXPECT_LT(guided[0], started[0]);
    const std::vector<int> finished = EventFrames(summary, "TutorialSequenceFinished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_GT(finished[0], started[0]);
    EXPECT_LT(finished[0], crashed[0]);
    // Nothing a run put up on the HUD is left over the next: once the guided
    // sequence is done no tutorial panel shows (its missed window's notice
    // among them), and the boost meter's READY shows only beside a full
    // meter, never carried into a run that starts with an empty one.
    const std::vector<std::string> hudLabels = gamerun::SummaryList(summary, "hud labels");
    ASSERT_FALSE(hudLabels.empty());
    for (const std::string& shown : hudLabels) {
        const int frame = std::stoi(shown.substr(shown.find('=') + 1));
        if (frame > finished[0]) EXPECT_EQ(shown.find(" Tutorial/"), std::string::npos) << shown;
        if (shown.find(" Meter/Gauge/MeterReady") != std::string::npos)
            EXPECT_NE(shown.find(" Meter/Gauge/Full"), std::string::npos) << shown;
    }

    // A hero that ran, on a track, to a score, in every run.
    const std::vector<double> distances = gamerun::RunMaxima(gamerun::SummaryNumbers(summary, "hero distances"));
    const std::vector<double> scores = gamerun::RunMaxima(gamerun::SummaryNumbers(summary, "run scores"));
    ASSERT_EQ(distances.size(), size_t(kRuns));
    ASSERT_EQ(scores.size(), size_t(kRuns));
    for (int i = 0; i < kRuns; ++i) {
        EXPECT_GT(distances[i], 100.0) << i;
        EXPECT_GT(scores[i], 100.0) << i;
    }
    EXPECT_GE(gamerun::SummaryList(summary, "track passes").size(), size_t(kRuns));
    const std::vector<double> finals = gamerun::SummaryNumbers(summary, "RunScoreFinal");
    ASSERT_EQ(finals.size(), size_t(kRuns));
    // The map went past its authored stages into generated ones.
    EXPECT_GE(gamerun::Count(summary, "StageChanged(stage -1)"), 2u);

    // The resident set at each run's start stays within 5% of the second
    // run's for the last three runs: what a run takes, the next gives back.
    ASSERT_EQ(run.residentAtRunStart.size(), size_t(kRuns));
    std::string figures;
    for (long kib : run.residentAtRunStart) figures += std::to_string(kib) + " ";
    std::cout << "[ note ] resident KiB at each run's start: " << figures << "\n";
    for (int i = kRuns - 3; i < kRuns; ++i)
        EXPECT_LE(double(run.residentAtRunStart[i]), 1.05 * double(run.residentAtRunStart[1])) << i << ": " << figures;

    // The save after the tenth run holds the ten: the runs counted, the
    // rings taken, the distances on the map's total, the best score and the
    // top scores, the generated stages, the guided run done, and the rating
    // prompt asked once (after the player's fourth run) with its "no
    // thanks" kept: it never asks again.
    const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(SavedNumber(saved, "I000"), SavedNumber(before, "I000") + kRuns);
    EXPECT_GT(SavedNumber(saved, "I012"), SavedNumber(before, "I012"));
    double ran = 0;
    for (double distance : distances) ran += distance;
    EXPECT_NEAR(SavedNumber(saved, "F22"), SavedNumber(before, "F22") + ran, 0.5 * kRuns);
    EXPECT_EQ(gamerun::SavedValue(saved, "MapCurrentDistanceKey"), gamerun::SavedValue(saved, "F22"));
    const double best = std::max(SavedNumber(before, "BestScore"), *std::max_element(finals.begin(), finals.end()));
    EXPECT_EQ(SavedNumber(saved, "BestScore"), best);
    EXPECT_EQ(SavedNumber(saved, "TopScore_P0"), best);
    EXPECT_FALSE(gamerun::SavedValue(saved, "TopScore_P4").empty());
    EXPECT_GE(SavedNumber(saved, "GeneratedCountKey"), SavedNumber(before, "GeneratedCountKey") + 2);
    EXPECT_EQ(gamerun::SavedValue(saved, "I109"), "1");
    // The home's starter bundle offer: first back home once nine runs were
    // played, then at the second return after it, and no more (two at
    // most); its count saved.
    EXPECT_EQ(gamerun::SummaryList(summary, "store offer prompts"),
              (std::vector<std::string>{"shown starter runs 9 count 1", "shown starter runs 11 count 2"}));
    EXPECT_EQ(gamerun::SummaryList(summary, "store offers"),
              (std::vector<std::string>{"shown free_gift", "shown starter_bundle", "shown starter_bundle"}));
    EXPECT_EQ(gamerun::SavedValue(saved, "OfferShown_STARTER_Count"), "2");
    // Every revive offer ran out: each counted as shown (statistic 60),
    // none as a revive, a token spent or a video (55 to 58).
    EXPECT_EQ(SavedNumber(saved, "I060"), SavedNumber(before, "I060") + kRuns);
    for (const char* stat : {"I055", "I056", "I057", "I058"})
        EXPECT_EQ(SavedNumber(saved, stat), SavedNumber(before, stat)) << stat;
    // The cloud reminder once (no cloud account on the device; once a day),
    // its NO THANKS counted and, as the configuration says, asking off for
    // good (the later runs' ends left it off); the rating prompt
    // declined.
    EXPECT_EQ(gamerun::SummaryList(summary, "popup triggers"),
              (std::vector<std::string>{"CloudReminderTrigger", "RatePromptTrigger"}));
    EXPECT_EQ(gamerun::SavedValue(saved, "CloudReminderAnswers"), "1");
    EXPECT_EQ(gamerun::SavedValue(saved, "CloudReminderAsk"), "0");
    EXPECT_EQ(gamerun::SavedValue(saved, "RateKeepAsking"), "0");
    EXPECT_EQ(gamerun::SavedValue(saved, "RateAnswerCount"), "1");
}


// The same ten runs on a device whose memory release is on (--model
// iPad1,1): the game settings' runs between two releases are ten, so the
// tenth run's end asks for a release, none before it; the release waits for
// the home, where the game frees its memory and starts again from its save.
// It comes back to the home screen (no first-launch prompt), an eleventh run
// has its hero on a track and its score, and the save holds all eleven runs
// with the best score kept.
TEST(TenRunsJourney, OnAnOldDeviceTheTenthRunsEndReleasesTheMemoryAtTheHomeAndTheGameComesBackWithItsSave) {
    TempFolder folder("ten-runs-release");
    const RunResult first = gamerun::FirstRunHome(folder.Path());
    ASSERT_EQ(first.status, 0) << first.output;
    const fs::path home = folder.Path() / "home" / "Documents" / "save.txt";
    const std::string before = ReadText(home);
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "release-after-runs.input";
    const RunResult run = gamerun::PlayGame(folder.Path(), 9000,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --model iPad1,1 --input " +
                                                Quote(script.string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("#MISSING"), std::string::npos);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<int> started = EventFrames(summary, "RunStarted");
    ASSERT_EQ(started.size(), size_t(kRuns + 1)) << summary.substr(0, 4000);
    const std::vector<std::string> releases = gamerun::SummaryList(summary, "memory releases");
    ASSERT_EQ(releases.size(), 2u) << summary;
    EXPECT_EQ(releases[0].substr(releases[0].find(' ') + 1), "release asked for");
    EXPECT_EQ(releases[1].substr(releases[1].find(' ') + 1), "releasing at the home, then restarting");
    const int asked = std::stoi(releases[0]), released = std::stoi(releases[1]);
    EXPECT_GT(asked, started[kRuns - 1]);
    EXPECT_LT(asked, released);
    EXPECT_LT(released, started[kRuns]);
    // Started again: its menus settled between the release and the
    // eleventh run, and never the first launch's prompt.
    const std::vector<int> settled = EventFrames(summary, "GameFlowStateSettled");
    EXPECT_TRUE(std::any_of(settled.begin(), settled.end(),
                            [&](int at) { return at > released && at < started[kRuns]; }))
        << summary.substr(0, 4000);
    EXPECT_TRUE(EventFrames(summary, "InputChoiceOpened").empty());
    const std::vector<double> runs = gamerun::RunMaxima(gamerun::SummaryNumbers(summary, "hero distances"));
    ASSERT_EQ(runs.size(), size_t(kRuns + 1));
    EXPECT_GT(runs.back(), 20.0);
    const std::vector<double> scores = gamerun::SummaryNumbers(summary, "RunScoreFinal");
    ASSERT_EQ(scores.size(), size_t(kRuns + 1));
    EXPECT_GT(scores.back(), 0.0);
    // The save: the runs before and the eleven on top, the tutorial still
    // done, the best score the ten runs reached still there.
    const std::string saved = ReadText(home);
    EXPECT_EQ(SavedNumber(saved, "I000"), SavedNumber(before, "I000") + kRuns + 1);
    EXPECT_EQ(gamerun::SavedValue(saved, "TutorialDone"), "1");
    EXPECT_EQ(SavedNumber(saved, "BestScore"), *std::max_element(scores.begin(), scores.end()));
}

}  // namespace
}  // namespace tenruns
