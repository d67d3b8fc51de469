// What a full collection of the script heap costs the game: the collection
// scripts ask for with Application.RequestFullCollection (the periodic
// collector every 60 frames, the memory release and the restart), which
// the player spreads over the safe points after the frames' work, a slice
// of the live objects at each.
//
// The game is started as bench_game_long_run starts it (LongRun.cpp, whose
// start-up and run driver this program shares) and played run after run:
// the play button, the swipes into the third wall, the revive offer left
// to run out, the results, the post-run panel and home again.
//
// BM_GameFramesOverARun plays 1,800 frames (half a minute of play) and
// times each frame on the main thread's CPU clock and the wall clock,
// sorting the frames by whether a slice of a full collection ran in them.
// Its baseline is the same run's frames without one: the figures are the
// collection frames' median against the plain frames' median, the
// collections per frame, their share of a 16.7 ms frame over the run, and
// each ten seconds' worst and mean frame.
// BM_FullCollection asks for one collection between two of the game's
// frames and runs the safe points that carry it out back to back, each
// timed: its cost per collection and per slice, on the heap the game has
// at that moment, against the plain frames' median of the same process and
// against 16.7 ms; beside it the same walk at once, as a level load runs
// it. A hitch a player sees is a frame that takes more than one refresh: a
// collection within a frame's budget is not one.
#include <benchmark/benchmark.h>

#define ORVAN_LONG_RUN_NO_MAIN
#include "bench/LongRun.cpp"

#include "Runtime/Player/Services/ScriptingServices.h"

namespace fullcollection {

using longrun::s_Driver;

constexpr int kRunFrames = 1800;
constexpr int kCollectionCalls = 240;

struct Timed {
    std::vector<double> mainNs, wallNs;
};

Timed s_Plain, s_Collected, s_Calls, s_All, s_Slices, s_Whole;
std::vector<double> s_SlicesPerCall;
int s_Frames = 0, s_Collections = 0;
size_t s_LiveObjects = 0;

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Max(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / double(values.size());
}

// Every frame of the run in blocks of 600 (ten seconds at 60 Hz): each
// block's worst frame and its mean, main-thread CPU and wall.
void ReportBlocks() {
    constexpr size_t kBlock = 600;
    for (size_t at = 0; at < s_All.mainNs.size(); at += kBlock) {
        const size_t end = std::min(at + kBlock, s_All.mainNs.size());
        const std::vector<double> main(s_All.mainNs.begin() + long(at), s_All.mainNs.begin() + long(end));
        const std::vector<double> wall(s_All.wallNs.begin() + long(at), s_All.wallNs.begin() + long(end));
        std::printf("frames %zu to %zu: worst %.3f ms main-thread CPU, %.3f ms wall; mean %.3f ms main-thread CPU, "
                    "%.3f ms wall\n",
                    at, end - 1, Max(main) / 1e6, Max(wall) / 1e6, Mean(main) / 1e6, Mean(wall) / 1e6);
    }
    std::printf("every frame: worst %.3f ms main-thread CPU, %.3f ms wall; mean %.3f ms main-thread CPU, %.3f ms wall\n",
                Max(s_All.mainNs) / 1e6, Max(s_All.wallNs) / 1e6, Mean(s_All.mainNs) / 1e6, Mean(s_All.wallNs) / 1e6);
}

// One frame of the game, the driver's next look and action after it.
bool GameFrame() {
    const bool ran = RunOneFrame(s_App->runLoop());
    s_Driver.Step();
    return ran;
}

void GameFramesOverARun(benchmark::State& state) {
    IScriptingServices& services = GetScriptingServices();
    for (auto _ : state) {
        for (int i = 0; i < kRunFrames; ++i) {
            const int collections = services.GetFullCollections(), slices = services.GetCollectionSlices();
            const uint64_t main = ClockNs(CLOCK_THREAD_CPUTIME_ID), wall = ClockNs(CLOCK_MONOTONIC);
            if (!RunOneFrame(s_App->runLoop())) {
                state.SkipWithError("the player ran no frame");
                return;
            }
            const double mainNs = double(ClockNs(CLOCK_THREAD_CPUTIME_ID) - main);
            const double wallNs = double(ClockNs(CLOCK_MONOTONIC) - wall);
            const bool collecting =
                services.GetFullCollections() != collections || services.GetCollectionSlices() != slices;
            Timed& into = collecting ? s_Collected : s_Plain;
            into.mainNs.push_back(mainNs);
            into.wallNs.push_back(wallNs);
            s_All.mainNs.push_back(mainNs);
            s_All.wallNs.push_back(wallNs);
            s_Collections += services.GetFullCollections() - collections;
            ++s_Frames;
            s_Driver.Step();
        }
    }
    state.counters["frames"] = double(s_Frames);
    state.counters["collections"] = double(s_Collections);
    state.counters["plain_ms"] = Median(s_Plain.mainNs) / 1e6;
    state.counters["collection_frame_ms"] = Median(s_Collected.mainNs) / 1e6;
}

void FullCollection(benchmark::State& state) {
    IScriptingServices& services = GetScriptingServices();
    for (auto _ : state) {
        if (!GameFrame()) {
            state.SkipWithError("the player ran no frame");
            return;
        }
        s_LiveObjects = std::max(s_LiveObjects, sr::LiveObjectCount());
        const int before = services.GetFullCollections(), slicesBefore = services.GetCollectionSlices();
        const uint64_t main = ClockNs(CLOCK_THREAD_CPUTIME_ID), wall = ClockNs(CLOCK_MONOTONIC);
        services.RequestFullCollection();
        // Its slices back to back, each timed: what the collection costs in
        // all, and the most any one frame carries of it.
        for (int step = 0; step < 1000 && services.GetFullCollections() == before; ++step) {
            const uint64_t sliceMain = ClockNs(CLOCK_THREAD_CPUTIME_ID);
            services.RunScriptSafePoint();
            s_Slices.mainNs.push_back(double(ClockNs(CLOCK_THREAD_CPUTIME_ID) - sliceMain));
        }
        const double mainNs = double(ClockNs(CLOCK_THREAD_CPUTIME_ID) - main);
        s_Calls.mainNs.push_back(mainNs);
        s_Calls.wallNs.push_back(double(ClockNs(CLOCK_MONOTONIC) - wall));
        if (services.GetFullCollections() != before + 1) {
            state.SkipWithError("the safe points ran no collection");
            return;
        }
        s_SlicesPerCall.push_back(double(services.GetCollectionSlices() - slicesBefore));
        // The whole walk at once, as a level load runs it, on the same heap.
        const uint64_t wholeMain = ClockNs(CLOCK_THREAD_CPUTIME_ID);
        services.CollectScriptCycles();
        s_Whole.mainNs.push_back(double(ClockNs(CLOCK_THREAD_CPUTIME_ID) - wholeMain));
        state.SetIterationTime(mainNs / 1e9);
    }
}

void Report() {
    const double plain = Median(s_Plain.mainNs), plainWall = Median(s_Plain.wallNs);
    const double call = Median(s_Calls.mainNs), callWall = Median(s_Calls.wallNs);
    const double framesPerCollection = s_Collections > 0 ? double(s_Frames) / s_Collections : 0;
    std::printf("%d frames of play, %d full collections (one each %.0f frames), up to %zu live script objects\n",
                s_Frames, s_Collections, framesPerCollection, s_LiveObjects);
    std::printf("plain frame, median: %.3f ms main-thread CPU, %.3f ms wall\n", plain / 1e6, plainWall / 1e6);
    std::printf("frame with a collection, median: %.3f ms main-thread CPU (worst %.3f), %.3f ms wall (worst %.3f)\n",
                Median(s_Collected.mainNs) / 1e6, Max(s_Collected.mainNs) / 1e6, Median(s_Collected.wallNs) / 1e6,
                Max(s_Collected.wallNs) / 1e6);
    std::printf("frame with a collection / plain frame main-thread CPU ratio: %.3f\n",
                plain > 0 ? Median(s_Collected.mainNs) / plain : 0.0);
    std::printf("full collection, one call, median: %.3f ms main-thread CPU (worst %.3f), %.3f ms wall (worst %.3f)\n",
                call / 1e6, Max(s_Calls.mainNs) / 1e6, callWall / 1e6, Max(s_Calls.wallNs) / 1e6);
    std::printf("full collection, its slices: %.0f a collection (median), each %.3f ms main-thread CPU (median; worst "
                "%.3f)\n",
                Median(s_SlicesPerCall), Median(s_Slices.mainNs) / 1e6, Max(s_Slices.mainNs) / 1e6);
    std::printf("worst slice / 16.7 ms frame ratio: %.4f\n", Max(s_Slices.mainNs) / kFrameBudgetNs);
    std::printf("the whole walk at once (a level load's), median: %.3f ms main-thread CPU (worst %.3f)\n",
                Median(s_Whole.mainNs) / 1e6, Max(s_Whole.mainNs) / 1e6);
    std::printf("full collection / plain frame main-thread CPU ratio: %.3f\n", plain > 0 ? call / plain : 0.0);
    std::printf("full collection / 16.7 ms frame ratio: %.4f (worst %.4f)\n", call / kFrameBudgetNs,
                Max(s_Calls.mainNs) / kFrameBudgetNs);
    if (framesPerCollection > 0)
        std::printf("full collections over the run, per frame / 16.7 ms frame ratio: %.5f\n",
                    call / framesPerCollection / kFrameBudgetNs);
    ReportBlocks();
}

}  // namespace fullcollection

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    t_MainThread = true;
    s_PrepareHome = &longrun::PastTheTutorial;
    s_ExtraPlayerArguments = {"--now", "2026-01-01T12:00:00Z", "--seed", "7", "--screen", "320x240@1"};
    if (!StartPlayer()) return 1;
    SetLogOutputCallback(&longrun::CountingLog);
    for (int frame = 0; frame < ORVAN_BENCH_SETTLE_FRAMES; ++frame) RunOneFrame(s_App->runLoop());
    if (!RunFramesUntil([] { return FindGameObjectByName("PlayButton", true) != nullptr; }, 600)) {
        std::fprintf(stderr, "bench_game_full_collection: the menu's play button was not shown\n");
        return 1;
    }
    benchmark::RegisterBenchmark("BM_GameFramesOverARun", &fullcollection::GameFramesOverARun)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_FullCollection", &fullcollection::FullCollection)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(fullcollection::kCollectionCalls);
    benchmark::RunSpecifiedBenchmarks();
    fullcollection::Report();
    std::fflush(stdout);
    QuitPlayer();
    benchmark::Shutdown();
    return 0;
}
