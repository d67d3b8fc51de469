// A headless frame of the player: the start-up the player program does
// (offscreen surfaces over Mesa's EGL, the data folder this build wrote),
// then display refreshes on the host's virtual clock until the player has run
// one more frame, as its run loop does. The figures are the engine's CPU time
// per frame against the 16.7 ms of a 60 Hz frame, and the process's peak
// resident memory against 256 MiB.
//
// Engine CPU time is the CPU time of the engine's own threads: the main
// thread, which runs the whole frame, and the job scheduler's workers. It
// leaves out the threads the GL driver starts and names for itself: with no
// GPU, Mesa rasterises on those, and that work stands in for the device's
// GPU, not for the engine. What the driver does on the calling thread stays
// in, as driver calls cost the engine's thread on the device too. The main
// thread alone and the whole process are reported beside it.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Classes/AppEntry.h"
#include "Classes/OrvanAppController.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/HostOptions.h"
#include "Platform/Host/InputScript.h"
#include "Platform/Host/RunLoop.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerLoop.h"

#ifndef ORVAN_BENCH_BUNDLE_DIR
#error "ORVAN_BENCH_BUNDLE_DIR must name the bundle folder the build writes"
#endif

namespace {

constexpr double kFrameBudgetNs = 16.7e6;
constexpr double kCpuShareLimit = 0.10;
constexpr double kPeakMemoryLimit = 256.0 * 1024 * 1024;
// The player paces at a fraction of the refresh rate; a frame that has not
// come after this many refreshes will not come.
constexpr int kMaxRefreshesPerFrame = 8;

OrvanAppController* s_Controller = nullptr;
host::Application* s_App = nullptr;
std::string s_HomeFolder;

struct Figures {
    bool measured = false;
    double engineShare = 0, mainThreadShare = 0, processShare = 0, peakMemoryShare = 0;
};
Figures s_Figures;

// The per-thread CPU clock of any thread of this process (the kernel's
// encoding of a thread clock id).
clockid_t ThreadCpuClock(pid_t tid) { return clockid_t((~unsigned(tid) << 3) | 6); }

uint64_t ClockNs(clockid_t clock) {
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return 0;
    return uint64_t(t.tv_sec) * 1000000000u + uint64_t(t.tv_nsec);
}

std::string ReadLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Threads keep the name of the thread that made them unless they set one;
// the engine names none of its threads, the GL driver names all of its own.
std::map<pid_t, uint64_t> EngineThreadTimes() {
    std::map<pid_t, uint64_t> times;
    const std::string mainName = ReadLine("/proc/self/comm");
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
        const pid_t tid = pid_t(std::stol(entry.path().filename().string()));
        if (ReadLine(entry.path().string() + "/comm") != mainName) continue;
        if (const uint64_t ns = ClockNs(ThreadCpuClock(tid))) times[tid] = ns;
    }
    return times;
}

// VmHWM: the peak resident set of the process so far.
double PeakResidentBytes() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
    return 0;
}

struct CpuSample {
    uint64_t mainThread;
    uint64_t process;
    std::map<pid_t, uint64_t> engineThreads;
};

CpuSample Sample() {
    return CpuSample{ClockNs(CLOCK_THREAD_CPUTIME_ID), ClockNs(CLOCK_PROCESS_CPUTIME_ID), EngineThreadTimes()};
}

// Refreshes until the player has run one more frame; false when none came.
bool RunOneFrame(host::RunLoop& loop) {
    const int32_t start = GetRenderFrameCounter();
    for (int refreshes = 0; refreshes < kMaxRefreshesPerFrame; ++refreshes) {
        loop.runRefreshes(1);
        if (GetRenderFrameCounter() != start) return true;
    }
    return false;
}

// The player program's start-up, on the built data folder and a home folder
// of its own. The engine starts once per process.
bool StartPlayer() {
    const std::string bundle = ORVAN_BENCH_BUNDLE_DIR;
    if (!std::filesystem::is_regular_file(bundle + "/Data/mainData")) {
        std::fprintf(stderr,
                     "bench_player_frame: no data folder at %s/Data; build the orvan-bundle-data target first\n",
                     bundle.c_str());
        return false;
    }
    s_HomeFolder = (std::filesystem::temp_directory_path() / ("orvan-bench-player-" + std::to_string(getpid())))
                       .string();
    std::filesystem::remove_all(s_HomeFolder);
    std::filesystem::create_directories(s_HomeFolder);

    std::vector<std::string> arguments = {"player", "--data", bundle, "--home", s_HomeFolder};
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    host::HostOptions options;
    host::InputScript script;
    int status = 0;
    if (!OrvanPlayerStart(int(arguments.size()), argv.data(), options, script, status)) {
        std::fprintf(stderr, "bench_player_frame: the player did not start (status %d)\n", status);
        return false;
    }
    // Like the player's, they live until the process ends.
    s_Controller = new OrvanAppController();
    s_App = new host::Application(options, s_Controller);
    s_App->setInputScript(std::move(script));
    s_App->launch();
    // The first activation schedules the engine's graphics and first scene.
    for (int turn = 0; turn < 16 && !s_Controller->engineReady(); ++turn) s_App->runLoop().runTurn();
    if (!s_Controller->engineReady()) {
        std::fprintf(stderr, "bench_player_frame: the engine did not become ready\n");
        return false;
    }
    return true;
}

void RemoveHomeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(s_HomeFolder, ignored);
}

// The quit the player takes at its last frame: the engine's clean-up (which
// stores the user defaults in the home folder), then the process exit
// (status 0), on which the home folder goes.
void QuitPlayer() {
    std::atexit(&RemoveHomeFolder);
    if (InputManager* input = GetInputManager()) input->m_QuitRequested = true;
    for (int frame = 0; frame < 4; ++frame) RunOneFrame(s_App->runLoop());
}

void BM_PlayerFrame(benchmark::State& state) {
    host::RunLoop& loop = s_App->runLoop();
    const int32_t firstFrame = GetRenderFrameCounter();
    const CpuSample before = Sample();
    bool ran = true;
    for (auto _ : state) {
        if (!RunOneFrame(loop)) {
            state.SkipWithError("the player ran no frame");
            ran = false;
            break;
        }
    }
    const CpuSample after = Sample();
    const double frames = double(GetRenderFrameCounter() - firstFrame);
    if (!ran || frames <= 0) return;

    uint64_t engine = 0;
    for (const auto& [tid, ns] : after.engineThreads) {
        auto was = before.engineThreads.find(tid);
        engine += ns - (was != before.engineThreads.end() ? was->second : 0);
    }
    Figures& f = s_Figures;
    f.measured = true;
    f.engineShare = double(engine) / frames / kFrameBudgetNs;
    f.mainThreadShare = double(after.mainThread - before.mainThread) / frames / kFrameBudgetNs;
    f.processShare = double(after.process - before.process) / frames / kFrameBudgetNs;
    f.peakMemoryShare = PeakResidentBytes() / kPeakMemoryLimit;
    state.counters["engine_cpu/16.7ms"] = f.engineShare;
    state.counters["main_thread/16.7ms"] = f.mainThreadShare;
    state.counters["process_cpu/16.7ms"] = f.processShare;
    state.counters["peak_rss/256MiB"] = f.peakMemoryShare;
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!StartPlayer()) return 1;
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (s_Figures.measured) {
        // Targets: engine CPU time under 0.10 of a 16.7 ms frame; peak memory under 1 (256 MiB).
        std::printf("engine CPU time / 16.7 ms frame ratio: %.4f (limit %.2f)\n", s_Figures.engineShare,
                    kCpuShareLimit);
        std::printf("main thread CPU time / 16.7 ms frame ratio: %.4f\n", s_Figures.mainThreadShare);
        std::printf("process CPU time (with the driver's rasteriser) / 16.7 ms frame ratio: %.4f\n",
                    s_Figures.processShare);
        std::printf("peak RSS / 256 MiB ratio: %.3f (limit 1)\n", s_Figures.peakMemoryShare);
    }
    benchmark::Shutdown();
    std::fflush(stdout);
    QuitPlayer();
    return 0;
}
