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
// ORVAN_BENCH_PLAYER names another player program to measure in place of
// this build's (an older build, say).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
// The game's boot has finished its loading transition into the menus by then.
constexpr const char* kGameFirstMenuFrames = "40";

std::filesystem::path s_Folder;
std::string s_Self;
std::string s_Player = ORVAN_BENCH_PLAYER_PATH;

// Runs the program (looked up on PATH) with its output thrown away; its
// exit status, or -1 when it could not be started.
int Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::vector<std::string> PlayerCommand(const char* bundle = ORVAN_BENCH_BUNDLE_DIR, const char* frames = "1") {
    return {s_Player, "--data", bundle, "--home", (s_Folder / "home").string(), "--frames", frames};
}

std::vector<std::string> ServerCommand(const char* project) {
    return {"godot3-server", "--path", (s_Folder / project).string(), "--quit"};
}

// Fresh processes, one an iteration; `expected` is the status a good run ends with.
void Measure(benchmark::State& state, const std::vector<std::string>& command, int expected) {
    for (auto _ : state) {
        const int status = Run(command);
        if (status != expected) {
            state.SkipWithError(status == -1 ? (command[0] + " could not be started").c_str()
                                             : (command[0] + " ended with status " + std::to_string(status)).c_str());
            return;
        }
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

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kDriverFloorFlag) == 0) return DriverFloor();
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
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(s_Folder, ignored);
    return 0;
}
