// Start-up to the first frame: the player on the data folder this build
// writes, quitting after its first presented frame, against the headless
// engine server of Debian's godot3-server package on an empty project of
// our own, quitting after its first iteration (scripts/bench installs the
// package). Each run is a fresh process; the figure is the wall time from
// the start to the exit, as a ratio player / server (goal: at most 1).
//
// The server is measured twice: on an empty project folder (a bare
// project.godot; it starts, finds no main scene and quits) and on a project
// whose main scene is one empty node (it also runs its first iteration).
//
// A third figure is the floor the GL driver sets: this program run again
// as a fresh process that opens the surfaceless display, makes a version 3
// context current, gives a drawable of the player's size its colour and
// depth storage, clears it and ends. No player can start faster than that.
//
// The game's content (the folder the game's data target writes) is measured
// the same way: to its first frame (its start-up scene) and to its first
// menu (frame 40: the boot's loading transition is over by then), each as a
// ratio to the driver's floor.
//
// Wall time to the exit also holds the quit: the player's teardown (20 to
// 30 ms of the showcase's start-up here) is not start-up. So each is also
// measured to the moment it reports: the player's line for its first
// presented frame (--verbose), the game's for its home panel shown, and the
// floor's own line once its drawable is cleared; the time from the start to
// the line's arrival on the program's output.
//
// A fair floor for the game's start-up: the GL work of that start-up alone.
// bench_startup_record runs the game's start-up once, in a process of its
// own, with the recording GL table keeping every call (with the shaders,
// textures, buffers and uniforms it hands over) from the display's opening
// to the end of the frame that shows the home panel; this program, run again
// as a fresh process, opens the display as the floor does, makes a version 3
// context current, replays that trace raw through the driver's table (no
// glFinish at the end: the player's line does not wait for the rasteriser
// either) and prints its line. The driver builds every shader and state
// set of the start-up in both, so start-up / replay is what the engine and
// the game add (goal at most 1.5 to the home panel). The player's frames run
// on its virtual clock, back to back as the replay's do: the paced replay
// (each frame's end waiting for a 60 Hz refresh) is reported beside it. The
// replay's own reading of the trace is a mapped file, paged in up front.
//
// The time to the home panel is also split by the player's --verbose lines
// as each start-up step ends (their arrival on the output): the process and
// script runtime's start with the main data's settings, the display and
// graphics device, the main data's managers, the first level (its loads and
// its scripts' start), the first frame presented and the frames to the home
// panel. Across those steps, the player's last line of the start-up's work
// before the home panel gives the level loads' time (the first level's and
// the scenes its scripts load) and the scripts' start (Awake and Start
// calls) to it.
//
// ORVAN_BENCH_PLAYER names another player program to measure in place of
// this build's (an older build, say).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/GL/HeadlessFramebuffer.h"
#include "bench/BenchEngine.h"
#include "bench/GLTrace.h"

#ifndef ORVAN_BENCH_BUNDLE_DIR
#error "ORVAN_BENCH_BUNDLE_DIR must name the bundle folder the build writes"
#endif
#ifndef ORVAN_BENCH_GAME_BUNDLE_DIR
#error "ORVAN_BENCH_GAME_BUNDLE_DIR must name the game's data folder the build writes"
#endif
#ifndef ORVAN_BENCH_PLAYER_PATH
#error "ORVAN_BENCH_PLAYER_PATH must name the player program"
#endif

extern char** environ;

namespace {

constexpr const char* kDriverFloorFlag = "--driver-floor";
constexpr const char* kReplayFlag = "--replay";
constexpr const char* kPacedReplayFlag = "--paced-replay";
constexpr const char* kReplayLine = "replay: start-up's GL calls made";
// The game's boot has finished its loading transition into the menus by then.
constexpr const char* kGameFirstMenuFrames = "40";
// The lines each measured program prints at its mark.
constexpr const char* kFirstFrameLine = "-> first frame presented";
constexpr const char* kHomePanelLine = "MenuRunReport PanelShown(Home)";
constexpr const char* kFloorLine = "driver floor: drawable cleared";
// Enough frames for the home panel to be shown before the player quits.
constexpr const char* kGameHomePanelFrames = "60";

std::filesystem::path s_Folder;
std::string s_Trace;  // the recorded start-up, empty when it could not be recorded
std::string s_Self;
std::string s_Player = ORVAN_BENCH_PLAYER_PATH;

// How a run ended: its exit status (-1 when it could not be started or did
// not exit), and the seconds from its start to the first line of its output
// that begins with the mark it was run with (-1: no such line, or no mark).
struct Outcome {
    int status = -1;
    double markSeconds = -1;
};

// Reads the program's output to its end, timing the first line that begins
// with the mark.
double TimeToMark(int output, const char* mark, std::chrono::steady_clock::time_point start) {
    double seconds = -1;
    const size_t markLength = std::strlen(mark);
    std::string line;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(output, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (seconds >= 0) continue;
        const auto now = std::chrono::steady_clock::now();
        for (ssize_t i = 0; i < n && seconds < 0; ++i) {
            if (buffer[i] != '\n') {
                if (line.size() < markLength) line.push_back(buffer[i]);
                continue;
            }
            if (line.size() == markLength && line.compare(0, markLength, mark) == 0)
                seconds = std::chrono::duration<double>(now - start).count();
            line.clear();
        }
    }
    return seconds;
}

// The player's line with the start-up's level loads' and scripts' start's
// time so far (--verbose, after each presented frame that changed them).
constexpr const char* kStartupWorkLine = "-> start-up work so far: level loads %lf ms, script start-up %lf ms";

// Reads the program's output to its end, timing the first line that begins
// with each mark (-1 for a mark no line began with); `work` gets the last
// start-up work line's figures (seconds) printed before the last mark.
std::vector<double> TimeToMarks(int output, const std::vector<std::string>& marks,
                                std::chrono::steady_clock::time_point start, double work[2]) {
    std::vector<double> seconds(marks.size(), -1);
    std::string line;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(output, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const auto now = std::chrono::steady_clock::now();
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\n') {
                if (line.size() < 256) line.push_back(buffer[i]);
                continue;
            }
            for (size_t m = 0; m < marks.size(); ++m)
                if (seconds[m] < 0 && line.compare(0, marks[m].size(), marks[m]) == 0)
                    seconds[m] = std::chrono::duration<double>(now - start).count();
            double loads = 0, scripts = 0;
            if (seconds.back() < 0 && std::sscanf(line.c_str(), kStartupWorkLine, &loads, &scripts) == 2) {
                work[0] = loads / 1e3;
                work[1] = scripts / 1e3;
            }
            line.clear();
        }
    }
    return seconds;
}

// Runs the program with its output read, timing each mark; empty when it
// could not be started or did not end with status 0.
std::vector<double> RunToMarks(const std::vector<std::string>& arguments, const std::vector<std::string>& marks,
                               double work[2]) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int output[2] = {-1, -1};
    if (pipe2(output, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int stream : {1, 2}) posix_spawn_file_actions_adddup2(&actions, output[1], stream);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::vector<double> seconds;
    if (spawned == 0) seconds = TimeToMarks(output[0], marks, start, work);
    close(output[0]);
    if (spawned != 0) return {};
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return seconds;
}

// Runs the program (looked up on PATH) with its output thrown away, or,
// with a mark to time, read (its standard and error output both: the
// player's log lines go to the second).
Outcome Run(const std::vector<std::string>& arguments, const char* mark = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int output[2] = {-1, -1};
    if (mark && pipe2(output, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int stream : {1, 2}) {
        if (mark)
            posix_spawn_file_actions_adddup2(&actions, output[1], stream);
        else
            posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_WRONLY, 0);
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    if (mark) {
        close(output[1]);
        if (spawned == 0) outcome.markSeconds = TimeToMark(output[0], mark, start);
        close(output[0]);
    }
    if (spawned != 0) return outcome;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    return outcome;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::vector<std::string> PlayerCommand(const char* bundle = ORVAN_BENCH_BUNDLE_DIR, const char* frames = "1",
                                       bool verbose = false) {
    std::vector<std::string> command = {s_Player, "--data", bundle, "--home", (s_Folder / "home").string(),
                                        "--frames", frames};
    if (verbose) command.push_back("--verbose");
    return command;
}

std::vector<std::string> ServerCommand(const char* project) {
    return {"godot3-server", "--path", (s_Folder / project).string(), "--quit"};
}

// Fresh processes, one an iteration; `expected` is the status a good run
// ends with. With a mark, a good run also prints it, and each iteration's
// time is the time to it (the benchmark uses manual time).
void Measure(benchmark::State& state, const std::vector<std::string>& command, int expected,
             const char* mark = nullptr) {
    for (auto _ : state) {
        const Outcome outcome = Run(command, mark);
        std::string failure;
        if (outcome.status == -1)
            failure = command[0] + " could not be started";
        else if (outcome.status != expected)
            failure = command[0] + " ended with status " + std::to_string(outcome.status);
        else if (mark && outcome.markSeconds < 0)
            failure = command[0] + " printed no line beginning \"" + mark + "\"";
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
        if (mark) state.SetIterationTime(outcome.markSeconds);
    }
}

// The driver's part alone (the player's drawable is 750 × 1334).
int DriverFloor() {
    gl::Context* context = gl::CreateContext(3);
    if (!context || !gl::SetCurrentContext(context)) return 1;
    gl::HeadlessFramebuffer drawable;
    if (!drawable.create(750, 1334, true)) return 1;
    drawable.bind();
    gl::GL().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    gl::GL().Finish();
    std::printf("%s\n", kFloorLine);
    std::fflush(stdout);
    return 0;
}

// The recorded start-up's GL calls replayed raw on a fresh context.
int Replay(const char* trace, bool paced) {
    Bench::GLTrace::Player player;
    player.paced = paced;
    if (!player.Open(trace)) {
        std::fprintf(stderr, "bench_startup: no trace at %s\n", trace);
        return 1;
    }
    gl::Context* context = gl::CreateContext(3);
    if (!context || !gl::SetCurrentContext(context)) return 1;
    if (!player.Play()) {
        std::fprintf(stderr, "bench_startup: the trace at %s is damaged\n", trace);
        return 1;
    }
    gl::GetRealDispatch().Flush();
    std::printf("%s\n", kReplayLine);
    std::fflush(stdout);
    std::printf("replayed %lld calls in %lld frames; %lld names differ from the recording's\n",
                static_cast<long long>(player.calls), static_cast<long long>(player.frames),
                static_cast<long long>(player.namesDiffering));
    return 0;
}

void BM_PlayerStartup(benchmark::State& state) { Measure(state, PlayerCommand(), 0); }
BENCHMARK(BM_PlayerStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameStartup(benchmark::State& state) { Measure(state, PlayerCommand(ORVAN_BENCH_GAME_BUNDLE_DIR), 0); }
BENCHMARK(BM_GameStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameFirstMenu(benchmark::State& state) {
    Measure(state, PlayerCommand(ORVAN_BENCH_GAME_BUNDLE_DIR, kGameFirstMenuFrames), 0);
}
BENCHMARK(BM_GameFirstMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

// Without a main scene the server reports that it cannot run the project.
void BM_ServerEmptyProject(benchmark::State& state) { Measure(state, ServerCommand("empty"), 255); }
BENCHMARK(BM_ServerEmptyProject)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ServerEmptyScene(benchmark::State& state) { Measure(state, ServerCommand("scene"), 0); }
BENCHMARK(BM_ServerEmptyScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DriverFloor(benchmark::State& state) { Measure(state, {s_Self, kDriverFloorFlag}, 0); }
BENCHMARK(BM_DriverFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same starts, each to its mark.
void BM_PlayerFirstFrameShown(benchmark::State& state) {
    Measure(state, PlayerCommand(ORVAN_BENCH_BUNDLE_DIR, "1", true), 0, kFirstFrameLine);
}
BENCHMARK(BM_PlayerFirstFrameShown)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_GameFirstFrameShown(benchmark::State& state) {
    Measure(state, PlayerCommand(ORVAN_BENCH_GAME_BUNDLE_DIR, "1", true), 0, kFirstFrameLine);
}
BENCHMARK(BM_GameFirstFrameShown)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_GameHomePanelShown(benchmark::State& state) {
    Measure(state, PlayerCommand(ORVAN_BENCH_GAME_BUNDLE_DIR, kGameHomePanelFrames), 0, kHomePanelLine);
}
BENCHMARK(BM_GameHomePanelShown)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DriverFloorCleared(benchmark::State& state) {
    Measure(state, {s_Self, kDriverFloorFlag}, 0, kFloorLine);
}
BENCHMARK(BM_DriverFloorCleared)->Unit(benchmark::kMillisecond)->UseManualTime();

// The recorded start-up replayed by a fresh process with the flag given.
void MeasureReplay(benchmark::State& state, const char* flag) {
    if (s_Trace.empty()) {
        state.SkipWithError("the game's start-up could not be recorded");
        return;
    }
    Measure(state, {s_Self, flag, s_Trace}, 0, kReplayLine);
}

// The game's start-up GL calls, to the end of the home panel's first frame,
// replayed raw in a fresh process.
void BM_GameStartupReplay(benchmark::State& state) { MeasureReplay(state, kReplayFlag); }
BENCHMARK(BM_GameStartupReplay)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same, each frame's end waiting for the next refresh of a 60 Hz
// display, as the player's run loop waits: the floor of a start-up whose
// frames the display paces.
void BM_GameStartupPacedReplay(benchmark::State& state) { MeasureReplay(state, kPacedReplayFlag); }
BENCHMARK(BM_GameStartupPacedReplay)->Unit(benchmark::kMillisecond)->UseManualTime();

// The steps of the start-up to the home panel, by the player's lines.
struct Step {
    const char* label;
    const char* line;
};
const Step kSteps[] = {
    {"process start, script runtime and the main data's settings", "-> start-up step done: script runtime and settings"},
    {"display and graphics device", "-> start-up step done: display and graphics device"},
    {"main data's managers", "-> start-up step done: main data"},
    {"first level (its loads and its scripts' start)", "-> start-up step done: first level"},
    {"first frame presented", "-> first frame presented"},
    {"frames to the home panel shown", kHomePanelLine},
};
std::vector<std::vector<double>> s_StepTimes;
// Each run's level loads' and scripts' start's time to the home panel.
std::vector<std::vector<double>> s_WorkTimes;

void BM_GameHomePanelSteps(benchmark::State& state) {
    std::vector<std::string> marks;
    for (const Step& step : kSteps) marks.push_back(step.line);
    for (auto _ : state) {
        double work[2] = {-1, -1};
        const std::vector<double> seconds =
            RunToMarks(PlayerCommand(ORVAN_BENCH_GAME_BUNDLE_DIR, kGameHomePanelFrames, true), marks, work);
        if (seconds.empty() || std::count(seconds.begin(), seconds.end(), -1.0) > 0 || work[0] < 0) {
            state.SkipWithError("the player's start-up lines were not all printed");
            return;
        }
        s_StepTimes.push_back(seconds);
        s_WorkTimes.push_back({work[0], work[1]});
        state.SetIterationTime(seconds.back());
    }
}
BENCHMARK(BM_GameHomePanelSteps)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintSteps(double replaySeconds, double pacedSeconds) {
    if (s_StepTimes.empty()) return;
    std::printf("the game's start-up to its home panel, by step (median of %zu verbose runs):\n", s_StepTimes.size());
    const double total = Median([&] {
        std::vector<double> last;
        for (const auto& run : s_StepTimes) last.push_back(run.back());
        return last;
    }());
    for (size_t i = 0; i < std::size(kSteps); ++i) {
        std::vector<double> spans;
        for (const auto& run : s_StepTimes) spans.push_back(run[i] - (i ? run[i - 1] : 0.0));
        const double span = Median(spans);
        std::printf("  %-62s %7.1f ms (%.2f of the whole)\n", kSteps[i].label, span * 1e3, span / total);
    }
    std::printf("  %-62s %7.1f ms\n", "to the home panel shown", total * 1e3);
    // Across the steps: the level loads (the first level's and those its
    // scripts start) and the scripts' Awake and Start calls, wherever they fell.
    const char* const kWork[] = {"of it, level loads (the first level's and the later ones)",
                                 "of it, script start-up (Awake and Start calls)"};
    for (size_t k = 0; k < std::size(kWork); ++k) {
        std::vector<double> spans;
        for (const auto& run : s_WorkTimes) spans.push_back(run[k]);
        const double span = Median(spans);
        std::printf("  %-62s %7.1f ms (%.2f of the whole)\n", kWork[k], span * 1e3, span / total);
    }
    if (replaySeconds > 0)
        std::printf("  %-62s %7.1f ms\n", "its GL calls replayed raw", replaySeconds * 1e3);
    if (pacedSeconds > 0)
        std::printf("  %-62s %7.1f ms\n", "its GL calls replayed, frames at 60 Hz (the floor)", pacedSeconds * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kDriverFloorFlag) == 0) return DriverFloor();
    if (argc == 3 && std::strcmp(argv[1], kReplayFlag) == 0) return Replay(argv[2], false);
    if (argc == 3 && std::strcmp(argv[1], kPacedReplayFlag) == 0) return Replay(argv[2], true);
    s_Self = std::filesystem::read_symlink("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    if (const char* other = std::getenv("ORVAN_BENCH_PLAYER"); other && *other) s_Player = other;
    for (const char* bundle : {ORVAN_BENCH_BUNDLE_DIR, ORVAN_BENCH_GAME_BUNDLE_DIR})
        if (!std::filesystem::is_regular_file(std::string(bundle) + "/Data/mainData")) {
            std::fprintf(stderr, "bench_startup: no data folder at %s/Data; build the data targets first\n", bundle);
            return 1;
        }
    s_Folder = std::filesystem::temp_directory_path() / ("orvan-bench-startup-" + std::to_string(getpid()));
    std::filesystem::remove_all(s_Folder);
    WriteFile(s_Folder / "empty/project.godot", "");
    WriteFile(s_Folder / "scene/project.godot", "config_version=4\n\n[application]\n\nrun/main_scene=\"res://main.tscn\"\n");
    WriteFile(s_Folder / "scene/main.tscn", "[gd_scene format=2]\n\n[node name=\"Main\" type=\"Node\"]\n");
    // The server keeps its user data under the home folder: the temporary one.
    setenv("HOME", s_Folder.c_str(), 1);
    // One run first: the player's home folder and the page cache are made
    // before anything is measured.
    Run(PlayerCommand());
    Run(PlayerCommand(ORVAN_BENCH_GAME_BUNDLE_DIR));
    Run(ServerCommand("scene"));
    // The game's start-up recorded once, from the home folder the measured
    // start-ups use; then replayed once untimed (the driver's shader cache
    // holds what the player's start-ups put there already).
    {
        const std::string trace = (s_Folder / "startup.gltrace").string();
        if (Run({ORVAN_BENCH_RECORD_PATH, trace, (s_Folder / "home").string()}).status == 0 &&
            Run({s_Self, kReplayFlag, trace}).status == 0)
            s_Trace = trace;
        else
            std::fprintf(stderr, "bench_startup: the game's start-up could not be recorded and replayed\n");
    }

    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("start-up to the first frame, player / server on an empty project folder (goal at most 1)",
                        "BM_PlayerStartup/real_time", "BM_ServerEmptyProject/real_time");
    reporter.PrintRatio("start-up to the first frame, player / server on an empty main scene",
                        "BM_PlayerStartup/real_time", "BM_ServerEmptyScene/real_time");
    reporter.PrintRatio("the GL driver's floor / server on an empty project folder",
                        "BM_DriverFloor/real_time", "BM_ServerEmptyProject/real_time");
    reporter.PrintRatio("start-up to the first frame, player / the GL driver's floor",
                        "BM_PlayerStartup/real_time", "BM_DriverFloor/real_time");
    reporter.PrintRatio("the game's start-up to its first frame / the GL driver's floor",
                        "BM_GameStartup/real_time", "BM_DriverFloor/real_time");
    reporter.PrintRatio("the game's start-up to its first menu (40 frames) / the GL driver's floor",
                        "BM_GameFirstMenu/real_time", "BM_DriverFloor/real_time");
    reporter.PrintRatio("start-up to the first frame presented, without the quit, player / the floor's drawable cleared",
                        "BM_PlayerFirstFrameShown/manual_time", "BM_DriverFloorCleared/manual_time");
    reporter.PrintRatio("the game's start-up to its first frame presented / the floor's drawable cleared",
                        "BM_GameFirstFrameShown/manual_time", "BM_DriverFloorCleared/manual_time");
    reporter.PrintRatio("the game's start-up to its home panel shown / the floor's drawable cleared",
                        "BM_GameHomePanelShown/manual_time", "BM_DriverFloorCleared/manual_time");
    reporter.PrintRatio("the game's start-up to its home panel shown / its GL calls replayed raw (goal at most 1.5)",
                        "BM_GameHomePanelShown/manual_time", "BM_GameStartupReplay/manual_time");
    reporter.PrintRatio("the game's start-up to its home panel shown / its GL calls replayed at the display's 60 Hz",
                        "BM_GameHomePanelShown/manual_time", "BM_GameStartupPacedReplay/manual_time");
    reporter.PrintRatio("its GL calls replayed raw / the floor's drawable cleared",
                        "BM_GameStartupReplay/manual_time", "BM_DriverFloorCleared/manual_time");
    PrintSteps(reporter.Time("BM_GameStartupReplay/manual_time") / 1e3,
               reporter.Time("BM_GameStartupPacedReplay/manual_time") / 1e3);
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(s_Folder, ignored);
    return 0;
}
