// A headless frame of the player: the start-up the player program does
// (offscreen surfaces over Mesa's EGL, the data folder this build wrote),
// then display refreshes on the host's virtual clock until the player has run
// one more frame, as its run loop does. Built three times: bench_player_frame
// on the showcase; bench_game_frame on the game, which measures the first
// menu's frames (the home panel over the environment and its pool), then taps
// the play button and measures the run's, each with its own figures and
// floor; and bench_renderer_frame on a generated level of 1,536 mesh
// renderers, which also gives the figure per renderer. The figures are the
// engine's CPU time per frame against the 16.7 ms of a 60 Hz frame, and the
// process's peak resident memory against 256 MiB.
//
// Engine CPU time is the CPU time of the engine's own threads: the main
// thread, which runs the whole frame, and the job scheduler's workers. It
// leaves out the threads the GL driver starts and names for itself: with no
// GPU, Mesa rasterises on those, and that work stands in for the device's
// GPU, not for the engine. What the driver does on the calling thread stays
// in, as driver calls cost the engine's thread on the device too. The main
// thread alone and the whole process are reported beside it.
//
// The driver's share is taken inside the player's own frames: while they are
// measured, every GL call goes through a table that times the main thread's
// CPU inside the call (with no GPU, Mesa's vertex stage, triangle set-up and
// binning run there), on a clock that costs tens of nanoseconds a reading
// (MainThreadClock). The timer's own cost outside the calls, measured
// beforehand, is taken off.
//
// On the showcase, each measured frame starts with the driver's rasteriser
// idle: before it, the bench waits for the GL work queued so far to finish
// (glFinish, on the real table, its own CPU time taken off the engine's and
// the main thread's). Run back to back on the virtual clock, frames would
// otherwise queue on Mesa's rasteriser, the slowest stage here (10 to 15 ms
// a frame on three cores), which a display that paces at 60 Hz does not let
// happen while the GPU keeps within the frame. Queued, the main thread settles into
// one of two phases against the rasteriser and mostly keeps it: waiting
// about once a frame (a draw that needs a buffer the rasteriser still
// reads), or, with the rasteriser's queue of scenes full, waiting at each
// new render target's clear, 6 to 9 times a frame. In the second the main
// thread runs beside the rasteriser's threads all the time, and sleeps and
// wakes far more often; the same work then costs it 1.3 to 1.5 times the CPU
// time (a fixed loop timed between frames slowed as much as the frame did).
// The frame figure read 0.06 in runs that kept the first phase and 0.09 to
// 0.10 in those that fell into the second, the engine doing the same work.
// Started idle, every frame waits alike (3 to 4 times, for the render
// targets it draws into and then samples). The game's and the generated
// level's frames are measured queued as before: started idle, the game's
// menu read 0.070 to 0.072 where it read 0.042 to 0.057 queued (its run
// 0.063 against 0.068), so that change is for the game's own measurement to
// weigh.
//
// The figure: the engine's CPU time above the driver's share per frame,
// against the 16.7 ms of a 60 Hz frame (target under 0.10), the median of
// the repetitions. Its baseline is that fixed frame budget; the bare-draw
// floor below is the driver's own cost for as many draws, reported beside
// it. A frame's cost drifts with the machine's other load by stretches of
// many frames, so what steadies the median is the frames it spans, not their
// grouping: on the game, five runs of one build spread 0.015-0.02 with 120
// to 480 frames a phase and under 0.01 with about 1,000 (pinned to three
// cores beside four other builds), so the programs here measure 21
// repetitions of 48 frames (the game) or 60 (the showcase). Each
// repetition's figure is its counter above_driver/16.7ms.
//
// On a shared machine that figure drifts with the machine, in one process
// as much as between processes: beside other builds one run's repetitions
// read 0.05 to 0.11, and five runs of one build 0.056 to 0.078, with the
// same work and waits. The main thread's time inside the driver's calls in
// the same frames drifts with it (their correlation over a run's
// repetitions 0.93 to 0.99 in 25 runs of 28, 0.82 to 0.89 in the others),
// whatever the address layout (ASLR off), core (the main thread pinned to
// each in turn) or page size (huge pages) was, while a small fixed loop
// timed between repetitions did not follow it. So
// beside the figure each repetition reports the engine's time above the
// driver against the driver's own in those frames (above_driver/in_gl_calls,
// its median printed with the figure): much of the machine's drift cancels
// out of it (five runs 0.80 to 0.88, a tenth of its value, where the figure
// read 0.063 to 0.085, a third of its), not all: it rose with the machine's
// load too (0.78 to 0.83 at a load average of 6, 0.83 to 0.94 at 14). It
// compares builds whose GL calls are the same, alternated as ever; a change
// that makes fewer GL calls raises it, so the figure above stays the
// measure.
//
// Beside them, a floor from outside the player for a frame of as many draws:
// bare GL draws on a context of our own, as many as the player's frame makes
// and with as many triangles each as its draws have on average, each
// changing the least a draw of another object changes (its texture and a
// constant of each stage).
#include <benchmark/benchmark.h>
#include <linux/perf_event.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/AppEntry.h"
#include "Classes/InputObjects.h"
#include "Classes/OrvanAppController.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/GL/HeadlessFramebuffer.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/HostOptions.h"
#include "Platform/Host/InputScript.h"
#include "Platform/Host/RunLoop.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#ifndef ORVAN_BENCH_BUNDLE_DIR
#error "ORVAN_BENCH_BUNDLE_DIR must name the bundle folder the build writes"
#endif
#ifndef ORVAN_BENCH_PROGRAM
#define ORVAN_BENCH_PROGRAM "bench_player_frame"
#endif
// The frames it takes to reach the frames worth measuring, and how many of
// those each repetition measures. With ORVAN_BENCH_GAME the frames measured
// are the game's menu, then its run.
#ifndef ORVAN_BENCH_SETTLE_FRAMES
#define ORVAN_BENCH_SETTLE_FRAMES 8
#endif
#ifndef ORVAN_BENCH_MEASURED_FRAMES
#define ORVAN_BENCH_MEASURED_FRAMES 120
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
// For a program that includes this file: more of the player's arguments,
// and what it puts into the new home folder before the player starts.
std::vector<std::string> s_ExtraPlayerArguments;
void (*s_PrepareHome)(const std::string& home) = nullptr;

struct Figures {
    bool measured = false;
    double engineShare = 0, mainThreadShare = 0, processShare = 0, peakMemoryShare = 0;
    double driverShare = 0;  // the main thread's CPU inside GL calls
    // Where the resident set lies at the phase's end, in MiB.
    double residentAnon = 0, residentFile = 0, mallocInUse = 0, engineAllocators = 0;
    std::vector<double> aboveDriver;  // one per repetition
    std::vector<double> perDriver;    // above the driver against the driver, one per repetition
    bool floorMeasured = false;
    double floorShare = 0;
};
// Repetitions of the measured frames; --repetitions=N for another count
// (and --frames-per-repetition=N for another count of frames each).
#ifndef ORVAN_BENCH_REPETITIONS
#define ORVAN_BENCH_REPETITIONS 5
#endif

// What the player's frame draws: counted through the GL table for one frame.
struct FrameDraws {
    int calls = 0;
    int64_t triangles = 0;
};
int s_ScreenWidth = 0, s_ScreenHeight = 0;  // in pixels

// The frames measured apart: the whole program's, or the game's menu and run.
struct Phase {
    const char* name;   // in the benchmarks' names and the figures' lines
    Figures figures;
    FrameDraws draws;
};
#ifdef ORVAN_BENCH_GAME
Phase s_Phases[] = {{"Menu", {}, {}}, {"Run", {}, {}}};
#else
Phase s_Phases[] = {{"", {}, {}}};
#endif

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

// The engine threads' CPU time over a span of frames, with none of the
// bench's own work inside it. The engine's threads are found from /proc by
// their names (as EngineThreadTimes does) before the span and again after
// it; at its start the workers' clocks are read first and the main thread's
// last, at its end the main thread's first, so the walk of /proc, the
// names' reads and the other clocks' reads fall outside it. The two
// main-thread reads' own cost inside the span is taken off. (Read with
// EngineThreadTimes around every frame, much of the walk came after the
// main thread's clock at the frame's start and so inside the frame, and
// only its mean cost, measured once at the start, was taken off.)
class EngineClocks {
public:
    // Before a span: the threads found, every worker's clock read, then the
    // main thread's.
    void Start() {
        for (Worker& w : Scan()) w.start = ClockNs(w.clock);
        m_Main = ClockNs(CLOCK_THREAD_CPUTIME_ID);
    }
    // After it: the engine threads' CPU time since Start, a thread started
    // meanwhile (found after the main thread's clock is read) counted whole.
    uint64_t Stop() {
        const uint64_t main = ClockNs(CLOCK_THREAD_CPUTIME_ID) - m_Main;
        uint64_t workers = 0;
        for (const Worker& w : m_Workers)
            if (const uint64_t now = ClockNs(w.clock); now >= w.start) workers += now - w.start;
        for (const Worker& w : Scan())
            if (w.start == kNew) workers += ClockNs(w.clock);
        return main + workers - std::min(main + workers, m_ReadCostNs);
    }
    bool Opened() const { return !m_MainName.empty(); }
    // Measures what a main-thread clock read costs.
    void Open() {
        m_MainName = ReadLine("/proc/self/comm");
        constexpr int kReads = 2000;
        const uint64_t first = ClockNs(CLOCK_THREAD_CPUTIME_ID);
        uint64_t last = first;
        for (int i = 0; i < kReads; ++i) last = ClockNs(CLOCK_THREAD_CPUTIME_ID);
        m_ReadCostNs = (last - first) / kReads;
    }

private:
    static constexpr uint64_t kNew = ~uint64_t(0);
    struct Worker {
        pid_t tid;
        clockid_t clock;
        uint64_t start;
    };
    // The engine's threads besides this one, those not seen before marked new.
    std::vector<Worker>& Scan() {
        m_Workers.clear();
        const pid_t self = pid_t(syscall(SYS_gettid));
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
            const pid_t tid = pid_t(std::stol(entry.path().filename().string()));
            if (tid == self || ReadLine(entry.path().string() + "/comm") != m_MainName) continue;
            m_Workers.push_back({tid, ThreadCpuClock(tid), m_Seen.insert(tid).second ? kNew : 0});
        }
        return m_Workers;
    }
    std::string m_MainName;
    std::set<pid_t> m_Seen;
    std::vector<Worker> m_Workers;
    uint64_t m_Main = 0, m_ReadCostNs = 0;
};

// VmHWM: the peak resident set of the process so far.
double PeakResidentBytes() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
    return 0;
}

// The resident set split: anonymous pages and mapped files (the program,
// the driver's libraries, the data); of the anonymous, what malloc holds,
// and of that what the engine's own allocators hold. A heap profile of the
// player's menu (valgrind's massif) puts most of the rest of malloc's share
// in the GL driver: its textures, its scenes of binned draws, its shaders.
void ResidentBreakdown(Figures& f) {
    constexpr double kMiB = 1024.0 * 1024.0;
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("RssAnon:", 0) == 0) f.residentAnon = std::stod(line.substr(8)) * 1024.0 / kMiB;
        if (line.rfind("RssFile:", 0) == 0) f.residentFile = std::stod(line.substr(8)) * 1024.0 / kMiB;
    }
    const struct mallinfo2 heap = mallinfo2();
    f.mallocInUse = double(heap.uordblks + heap.hblkhd) / kMiB;
    MemoryManager& manager = GetMemoryManager();
    f.engineAllocators = 0;
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
        if (const BaseAllocator* allocator = manager.GetAllocator(i))
            f.engineAllocators += double(allocator->GetUsedSize()) / kMiB;
}

struct CpuSample {
    uint64_t mainThread;
    uint64_t process;
    std::map<pid_t, uint64_t> engineThreads;
};

CpuSample Sample() {
    return CpuSample{ClockNs(CLOCK_THREAD_CPUTIME_ID), ClockNs(CLOCK_PROCESS_CPUTIME_ID), EngineThreadTimes()};
}

// The main thread's CPU time now, cheaply. A read of a thread's CPU clock is
// a system call, here well over a microsecond, while most GL calls take a
// few: timing each of hundreds of calls a frame that way cost a third of the
// frame, and the guess of that cost taken off decided the figure's second
// decimal. So the clock is read once where the thread last came back on a
// core, and from there the monotonic clock (read in user space) counts on:
// while the thread is not switched out, its CPU time and the wall clock
// advance together. An event of the kernel's own on the thread keeps a page
// whose sequence number the kernel moves each time it schedules the thread
// in; when the number moved, the CPU clock is read again. Without that page
// (events not allowed) every reading is a CPU clock read.
class MainThreadClock {
public:
    void Open() {
        perf_event_attr attr{};
        attr.size = sizeof attr;
        attr.type = PERF_TYPE_SOFTWARE;
        attr.config = PERF_COUNT_SW_TASK_CLOCK;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        const int fd = int(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
        if (fd < 0) return;
        void* page = mmap(nullptr, size_t(sysconf(_SC_PAGESIZE)), PROT_READ, MAP_SHARED, fd, 0);
        if (page != MAP_FAILED) m_Page = static_cast<const perf_event_mmap_page*>(page);
    }
    // The CPU clock reads so far.
    int64_t Reads() const { return m_Reads; }

    uint64_t Now() {
        const uint32_t before = Generation();
        const uint64_t wall = ClockNs(CLOCK_MONOTONIC);
        if (before == m_Generation && Generation() == before && wall - m_Wall < kRecountNs)
            return m_Cpu + (wall - m_Wall);
        // Switched out since the last reading (or no page), or long enough
        // ago that the host may have held the whole virtual machine: a
        // reading the next ones count from.
        m_Generation = Generation();
        ++m_Reads;
        m_Cpu = ClockNs(CLOCK_THREAD_CPUTIME_ID);
        m_Wall = ClockNs(CLOCK_MONOTONIC);
        return m_Cpu;
    }

private:
    // A host that runs other machines' virtual cores may stop this one for
    // milliseconds without the kernel here switching threads; readings
    // count from a CPU clock read no older than this.
    static constexpr uint64_t kRecountNs = 200000;

    uint32_t Generation() {
        if (!m_Page) return ++m_Fallback;
        return __atomic_load_n(&m_Page->lock, __ATOMIC_ACQUIRE);
    }

    const perf_event_mmap_page* m_Page = nullptr;
    uint32_t m_Generation = 0, m_Fallback = 0;
    uint64_t m_Cpu = 0, m_Wall = 0;
    int64_t m_Reads = 0;
};
MainThreadClock s_MainClock;

// The main thread's CPU time inside GL calls while the timing table is in,
// and the calls made.
bool s_TimingCalls = false;
uint64_t s_GLCallNs = 0;
int64_t s_GLCalls = 0;
thread_local bool t_MainThread = false;

struct GLCallTimer {
    const bool timed = t_MainThread && s_TimingCalls;
    const uint64_t start = timed ? s_MainClock.Now() : 0;
    ~GLCallTimer() {
        if (!timed) return;
        s_GLCallNs += s_MainClock.Now() - start;
        ++s_GLCalls;
    }
};

#define ORVAN_TIMED_GL(ret, name, params, args) \
    ret GL_APIENTRY Timed##name params {        \
        const GLCallTimer timer;                \
        return gl::GetRealDispatch().name args; \
    }
ORVAN_GL_ES2_FUNCTIONS(ORVAN_TIMED_GL)
ORVAN_GL_ES3_FUNCTIONS(ORVAN_TIMED_GL)
#undef ORVAN_TIMED_GL

gl::Dispatch& TimingDispatch() {
    static gl::Dispatch timing = [] {
        gl::Dispatch table = gl::GetRealDispatch();
#define ORVAN_TIME_MEMBER(ret, name, params, args) \
    if (table.name) table.name = &Timed##name;
        ORVAN_GL_ES2_FUNCTIONS(ORVAN_TIME_MEMBER)
        ORVAN_GL_ES3_FUNCTIONS(ORVAN_TIME_MEMBER)
#undef ORVAN_TIME_MEMBER
        return table;
    }();
    return timing;
}

// What one timed call costs the thread outside the interval it counts: the
// CPU time of timed empty calls less what they counted inside.
double TimerCostOutsideNs() {
    constexpr int kCalls = 200000;
    const bool wasTiming = s_TimingCalls;
    s_TimingCalls = true;
    const uint64_t counted = s_GLCallNs;
    const int64_t calls = s_GLCalls;
    const uint64_t before = ClockNs(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < kCalls; ++i) {
        const GLCallTimer timer;
        benchmark::ClobberMemory();
    }
    const uint64_t after = ClockNs(CLOCK_THREAD_CPUTIME_ID);
    const double inside = double(s_GLCallNs - counted);
    s_GLCallNs = counted;
    s_GLCalls = calls;
    s_TimingCalls = wasTiming;
    return std::max(0.0, (double(after - before) - inside) / kCalls);
}
double s_TimerCostOutsideNs = 0;

// Whether each measured frame starts with the rasteriser idle (see above).
#if defined(ORVAN_BENCH_GAME) || defined(ORVAN_BENCH_RENDERERS)
constexpr bool kStartFramesIdle = false;
#else
constexpr bool kStartFramesIdle = true;
#endif

// Waits until the driver has finished the GL work queued so far (see above);
// returns the main thread's CPU time the wait took.
uint64_t WaitForRasteriser() {
    const uint64_t before = ClockNs(CLOCK_THREAD_CPUTIME_ID);
    gl::GetRealDispatch().Finish();
    return ClockNs(CLOCK_THREAD_CPUTIME_ID) - before;
}

// The times the calling thread has gone to sleep so far (its voluntary
// context switches): per frame, which phase against the rasteriser the
// frames ran in (see above).
int64_t ThreadSleeps() {
    rusage usage{};
    return getrusage(RUSAGE_THREAD, &usage) == 0 ? int64_t(usage.ru_nvcsw) : 0;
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
                     "%s: no data folder at %s/Data; build its data target first\n", ORVAN_BENCH_PROGRAM,
                     bundle.c_str());
        return false;
    }
    s_HomeFolder = (std::filesystem::temp_directory_path() / ("orvan-bench-player-" + std::to_string(getpid())))
                       .string();
    std::filesystem::remove_all(s_HomeFolder);
    std::filesystem::create_directories(s_HomeFolder);
    if (s_PrepareHome) s_PrepareHome(s_HomeFolder);

    std::vector<std::string> arguments = {"player", "--data", bundle, "--home", s_HomeFolder};
    arguments.insert(arguments.end(), s_ExtraPlayerArguments.begin(), s_ExtraPlayerArguments.end());
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    host::HostOptions options;
    host::InputScript script;
    int status = 0;
    if (!OrvanPlayerStart(int(arguments.size()), argv.data(), options, script, status)) {
        std::fprintf(stderr, "%s: the player did not start (status %d)\n", ORVAN_BENCH_PROGRAM, status);
        return false;
    }
    // Like the player's, they live until the process ends.
    s_Controller = new OrvanAppController();
    s_App = new host::Application(options, s_Controller);
    s_ScreenWidth = int(options.screen.width * options.screen.scale + 0.5);
    s_ScreenHeight = int(options.screen.height * options.screen.scale + 0.5);
    s_App->setInputScript(std::move(script));
    s_App->launch();
    // The first activation schedules the engine's graphics and first scene.
    for (int turn = 0; turn < 16 && !s_Controller->engineReady(); ++turn) s_App->runLoop().runTurn();
    if (!s_Controller->engineReady()) {
        std::fprintf(stderr, "%s: the engine did not become ready\n", ORVAN_BENCH_PROGRAM);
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

// The triangles of a draw of count elements or vertices.
int64_t TrianglesOf(GLenum mode, GLsizei count) {
    if (mode == GL_TRIANGLES) return count / 3;
    if (mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN) return count > 2 ? count - 2 : 0;
    return 0;
}

FrameDraws* s_Counting = nullptr;

void GL_APIENTRY CountDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    ++s_Counting->calls;
    s_Counting->triangles += TrianglesOf(mode, count);
    gl::GetRealDispatch().DrawElements(mode, count, type, indices);
}

void GL_APIENTRY CountDrawArrays(GLenum mode, GLint first, GLsizei count) {
    ++s_Counting->calls;
    s_Counting->triangles += TrianglesOf(mode, count);
    gl::GetRealDispatch().DrawArrays(mode, first, count);
}

// One frame of the player with its draws counted into `draws`.
bool CountOneFrame(host::RunLoop& loop, FrameDraws& draws) {
    static gl::Dispatch counting;
    counting = gl::GetRealDispatch();
    counting.DrawElements = &CountDrawElements;
    counting.DrawArrays = &CountDrawArrays;
    draws = FrameDraws();
    s_Counting = &draws;
    gl::SetDispatch(&counting);
    const bool ran = RunOneFrame(loop);
    gl::SetDispatch(nullptr);
    s_Counting = nullptr;
    return ran && draws.calls > 0;
}

// The bare draws of the floor: their own context and framebuffer of the
// screen's size, two textures, one program, a strip of small triangles.
class BareDraws {
public:
    bool Create(int triangles) {
        m_Context = gl::CreateContext(3);
        if (!m_Context) return false;
        gl::Context* previous = gl::GetCurrentContext();
        gl::SetCurrentContext(m_Context);
        const bool made = Make(triangles);
        gl::SetCurrentContext(previous);
        return made;
    }

    // One frame: a clear, the draws, a flush.
    void Frame(int draws) {
        gl::Dispatch& d = gl::GL();
        m_Target.bind();
        d.Viewport(0, 0, m_Target.width(), m_Target.height());
        d.ClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        d.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < draws; ++i) {
            d.BindTexture(GL_TEXTURE_2D, m_Textures[i & 1]);
            const float offset[4] = {-0.9f + 0.2f * float(i % 9), -0.9f + 0.2f * float((i / 9) % 9), 0, 0};
            const float tint[4] = {float(i % 7) / 7.0f, 0.5f, 0.5f, 1.0f};
            d.Uniform4fv(m_Offset, 1, offset);
            d.Uniform4fv(m_Tint, 1, tint);
            d.DrawElements(GL_TRIANGLES, m_Indices, GL_UNSIGNED_SHORT, nullptr);
        }
        d.Flush();
    }

    gl::Context* Context() const { return m_Context; }

private:
    bool Make(int triangles) {
        gl::Dispatch& d = gl::GL();
        if (!m_Target.create(s_ScreenWidth, s_ScreenHeight, true)) return false;
        static const char* const kVertex =
            "attribute vec2 position; attribute vec2 uv; uniform vec4 offset; varying vec2 v_uv;\n"
            "void main() { v_uv = uv; gl_Position = vec4(position + offset.xy, 0.0, 1.0); }\n";
        static const char* const kFragment =
            "precision mediump float; uniform sampler2D tex; uniform vec4 tint; varying vec2 v_uv;\n"
            "void main() { gl_FragColor = texture2D(tex, v_uv) * tint; }\n";
        const GLuint program = d.CreateProgram();
        for (const auto& [type, source] : {std::pair{GLenum(GL_VERTEX_SHADER), kVertex},
                                           std::pair{GLenum(GL_FRAGMENT_SHADER), kFragment}}) {
            const GLuint shader = d.CreateShader(type);
            d.ShaderSource(shader, 1, &source, nullptr);
            d.CompileShader(shader);
            d.AttachShader(program, shader);
            d.DeleteShader(shader);
        }
        d.BindAttribLocation(program, 0, "position");
        d.BindAttribLocation(program, 1, "uv");
        d.LinkProgram(program);
        GLint linked = 0;
        d.GetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) return false;
        d.UseProgram(program);
        m_Offset = d.GetUniformLocation(program, "offset");
        m_Tint = d.GetUniformLocation(program, "tint");

        // A strip of small quads, 2 triangles each, about 0.2 of the screen
        // wide in all.
        const int quads = std::max(1, (triangles + 1) / 2);
        std::vector<float> vertices;
        std::vector<uint16_t> indices;
        for (int q = 0; q < quads && q < 16000; ++q) {
            const float x = 0.2f * float(q % 20) / 20.0f, y = 0.01f * float(q / 20 % 20);
            const float corners[4][2] = {{0, 0}, {0.01f, 0}, {0, 0.01f}, {0.01f, 0.01f}};
            for (const auto& c : corners)
                vertices.insert(vertices.end(), {x + c[0], y + c[1], c[0] * 100.0f, c[1] * 100.0f});
            const uint16_t b = uint16_t(q * 4);
            indices.insert(indices.end(), {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1),
                                           uint16_t(b + 3)});
        }
        m_Indices = GLsizei(indices.size());
        GLuint buffers[2];
        d.GenBuffers(2, buffers);
        d.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        d.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
        d.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        d.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                     GL_STATIC_DRAW);
        d.EnableVertexAttribArray(0);
        d.EnableVertexAttribArray(1);
        d.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        d.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<const void*>(2 * sizeof(float)));

        d.GenTextures(2, m_Textures);
        std::vector<uint32_t> texels(64 * 64);
        for (int t = 0; t < 2; ++t) {
            std::fill(texels.begin(), texels.end(), t ? 0xff80c0ffu : 0xffc08040u);
            d.BindTexture(GL_TEXTURE_2D, m_Textures[t]);
            d.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
            d.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        }
        d.Enable(GL_DEPTH_TEST);
        return d.GetError() == GL_NO_ERROR;
    }

    gl::Context* m_Context = nullptr;
    gl::HeadlessFramebuffer m_Target;
    GLuint m_Textures[2] = {};
    GLint m_Offset = -1, m_Tint = -1;
    GLsizei m_Indices = 0;
};


// The driver's floor for a phase's frame: as many bare draws, with as many
// triangles on average, in the calling thread's CPU time.
void DriverFloor(benchmark::State& state, Phase& phase) {
    const int calls = phase.draws.calls;
    if (calls <= 0) {
        state.SkipWithError("the player's frame was not counted");
        return;
    }
    // Made once per phase: the benchmark runs this more than once.
    static std::map<const Phase*, BareDraws*> made;
    BareDraws*& floor = made[&phase];
    if (!floor) {
        floor = new BareDraws();
        if (!floor->Create(int(phase.draws.triangles / calls))) {
            state.SkipWithError("no context for the bare draws");
            return;
        }
    }
    BareDraws& draws = *floor;
    gl::Context* previous = gl::GetCurrentContext();
    gl::SetCurrentContext(draws.Context());
    draws.Frame(calls);  // the first frame compiles the driver's variants
    const uint64_t before = ClockNs(CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : state) draws.Frame(calls);
    const uint64_t after = ClockNs(CLOCK_THREAD_CPUTIME_ID);
    gl::GL().Finish();
    gl::SetCurrentContext(previous);
    phase.figures.floorMeasured = true;
    phase.figures.floorShare = double(after - before) / double(state.iterations()) / kFrameBudgetNs;
    state.counters["calling_thread/16.7ms"] = phase.figures.floorShare;
    state.counters["draws"] = calls;
}

void PlayerFrame(benchmark::State& state, Phase& phase) {
    host::RunLoop& loop = s_App->runLoop();
    gl::SetDispatch(&TimingDispatch());
    s_GLCallNs = 0;
    s_GLCalls = 0;
    const int64_t clockReads = s_MainClock.Reads();
    const int64_t sleeps = ThreadSleeps();
    s_TimingCalls = true;
    const int32_t firstFrame = GetRenderFrameCounter();
    uint64_t waitNs = 0;  // the waits' own CPU time, not the player's
    static EngineClocks engineClocks;
    if (!engineClocks.Opened()) engineClocks.Open();
    const CpuSample before = Sample();
    engineClocks.Start();
    bool ran = true;
    for (auto _ : state) {
        if (kStartFramesIdle) waitNs += WaitForRasteriser();
        if (!RunOneFrame(loop)) {
            state.SkipWithError("the player ran no frame");
            ran = false;
            break;
        }
    }
    const uint64_t engine = engineClocks.Stop();
    const CpuSample after = Sample();
    const int64_t sleptAfter = ThreadSleeps();
    s_TimingCalls = false;
    gl::SetDispatch(nullptr);
    const double frames = double(GetRenderFrameCounter() - firstFrame);
    if (!ran || frames <= 0) return;

    Figures& f = phase.figures;
    f.measured = true;
    f.engineShare = double(engine - std::min(engine, waitNs)) / frames / kFrameBudgetNs;
    f.mainThreadShare = double(after.mainThread - before.mainThread - waitNs) / frames / kFrameBudgetNs;
    f.processShare = double(after.process - before.process) / frames / kFrameBudgetNs;
    // The floors' contexts are made after every phase's frames.
    f.peakMemoryShare = PeakResidentBytes() / kPeakMemoryLimit;
    ResidentBreakdown(f);
    f.driverShare = double(s_GLCallNs) / frames / kFrameBudgetNs;
    const double timerShare = double(s_GLCalls) * s_TimerCostOutsideNs / frames / kFrameBudgetNs;
    f.aboveDriver.push_back(f.engineShare - f.driverShare - timerShare);
    state.counters["above_driver/16.7ms"] = f.aboveDriver.back();
    if (f.driverShare > 0) {
        f.perDriver.push_back(f.aboveDriver.back() / f.driverShare);
        state.counters["above_driver/in_gl_calls"] = f.perDriver.back();
    }
    state.counters["engine_cpu/16.7ms"] = f.engineShare;
    state.counters["in_gl_calls/16.7ms"] = f.driverShare;
    state.counters["gl_calls/frame"] = double(s_GLCalls) / frames;
    state.counters["cpu_clock_reads/frame"] = double(s_MainClock.Reads() - clockReads) / frames;
    state.counters["main_thread_sleeps/frame"] = double(sleptAfter - sleeps) / frames;
    state.counters["main_thread/16.7ms"] = f.mainThreadShare;
    state.counters["process_cpu/16.7ms"] = f.processShare;
    state.counters["peak_rss/256MiB"] = f.peakMemoryShare;
}

// Runs frames until `done` holds; false when it did not within `limit`.
template <class Done>
bool RunFramesUntil(Done done, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        if (done()) return true;
        RunOneFrame(s_App->runLoop());
    }
    return done();
}

#ifdef ORVAN_BENCH_GAME
bool PlayButtonShown() { return FindGameObjectByName("PlayButton", true) != nullptr; }
#endif

// Brings the player to the phase's frames: the game's first menu once its
// play button is shown, its run once the bench's tap on the button was
// applied (the run starts two frames later); then the frames to settle.
bool EnterPhase(size_t index) {
#ifdef ORVAN_BENCH_GAME
    if (index == 0 && !RunFramesUntil(&PlayButtonShown, 600)) {
        std::fprintf(stderr, "%s: the menu's play button was not shown\n", ORVAN_BENCH_PROGRAM);
        return false;
    }
    if (index == 1) {
        // The home panel has long taken touches (its show animation ends
        // about frame 55).
        host::InputScript tap;
        std::string error;
        if (!host::ParseInputScript("frame 0 tap-object PlayButton\n", tap, &error)) return false;
        bool tapped = false;
        s_App->setInputLineObserver([&tapped](const host::InputEvent& e, int64_t) {
            if (e.kind == host::InputEventKind::TapObject) tapped = true;
        });
        s_App->setInputScript(std::move(tap));
        RunFramesUntil([&tapped] { return tapped; }, 8);
        s_App->setInputLineObserver(nullptr);
        if (!tapped) {
            std::fprintf(stderr, "%s: the play button was not tapped\n", ORVAN_BENCH_PROGRAM);
            return false;
        }
    }
#else
    (void)index;
#endif
    for (int frame = 0; frame < ORVAN_BENCH_SETTLE_FRAMES; ++frame) RunOneFrame(s_App->runLoop());
    return true;
}

void PrintFigures(const Phase& phase) {
    const Figures& f = phase.figures;
    const std::string prefix = phase.name[0] ? std::string(phase.name) + " frame: " : std::string();
    const char* p = prefix.c_str();
    if (f.measured) {
        // Targets: engine CPU time above the driver under 0.10 of a 16.7 ms
        // frame; peak memory under 1 (256 MiB).
        std::vector<double> above = f.aboveDriver;
        std::sort(above.begin(), above.end());
        std::printf("%sengine CPU time / 16.7 ms frame ratio: %.4f\n", p, f.engineShare);
        std::printf("%smain thread CPU time / 16.7 ms frame ratio: %.4f\n", p, f.mainThreadShare);
        std::printf("%smain thread CPU time inside GL calls (the driver) / 16.7 ms frame ratio: %.4f\n", p,
                    f.driverShare);
        std::printf("%sprocess CPU time (with the driver's rasteriser) / 16.7 ms frame ratio: %.4f\n", p,
                    f.processShare);
        std::printf("%speak RSS / 256 MiB ratio: %.3f (limit 1)\n", p, f.peakMemoryShare);
        std::printf("%sresident at the end: %.1f MiB anonymous, %.1f MiB mapped files; malloc holds %.1f MiB, the "
                    "engine's allocators %.1f MiB of it\n",
                    p, f.residentAnon, f.residentFile, f.mallocInUse, f.engineAllocators);
        std::printf(
            "%sengine CPU time above the driver / 16.7 ms frame ratio: %.4f (median of %zu, %.4f to %.4f; limit %.2f)\n",
            p, above[above.size() / 2], above.size(), above.front(), above.back(), kCpuShareLimit);
        if (!f.perDriver.empty()) {
            std::vector<double> perDriver = f.perDriver;
            std::sort(perDriver.begin(), perDriver.end());
            std::printf("%sengine CPU time above the driver / the driver's ratio: %.3f (median of %zu, %.3f to %.3f)\n", p,
                        perDriver[perDriver.size() / 2], perDriver.size(), perDriver.front(), perDriver.back());
        }
#ifdef ORVAN_BENCH_RENDERERS
        // Target: under 1.5 us of engine CPU a frame per mesh renderer; the
        // frame's fixed cost is counted in, so the figure is an upper bound.
        std::printf("%sengine CPU time above the driver per mesh renderer: %.3f us a frame (%d renderers; limit 1.5)\n",
                    p, above[above.size() / 2] * kFrameBudgetNs / 1e3 / ORVAN_BENCH_RENDERERS, ORVAN_BENCH_RENDERERS);
#endif
    }
    if (f.floorMeasured)
        std::printf("%sbare-draw floor, %d draws of %lld triangles in all / 16.7 ms frame ratio: %.4f\n", p,
                    phase.draws.calls, static_cast<long long>(phase.draws.triangles), f.floorShare);
}

}  // namespace

#ifndef ORVAN_BENCH_NO_MAIN
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    int repetitions = ORVAN_BENCH_REPETITIONS, measuredFrames = ORVAN_BENCH_MEASURED_FRAMES;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--repetitions=", 14) == 0) repetitions = std::max(1, std::atoi(argv[i] + 14));
        else if (std::strncmp(argv[i], "--frames-per-repetition=", 24) == 0)
            measuredFrames = std::max(1, std::atoi(argv[i] + 24));
    t_MainThread = true;
    s_MainClock.Open();
    s_TimerCostOutsideNs = TimerCostOutsideNs();
    if (!StartPlayer()) return 1;
    for (Phase& phase : s_Phases) {
        const std::string name = phase.name;
        benchmark::RegisterBenchmark(("BM_" + name + (name.empty() ? "PlayerFrame" : "Frame")).c_str(),
                                     [&phase](benchmark::State& state) { PlayerFrame(state, phase); })
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(measuredFrames)
            ->Repetitions(repetitions);
        benchmark::RegisterBenchmark(("BM_" + name + "DriverFloor").c_str(),
                                     [&phase](benchmark::State& state) { DriverFloor(state, phase); })
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(1.0);
    }
    benchmark::ConsoleReporter reporter;
    // Each phase's frames, from the frames that reach them and one counted;
    // the floors once every phase's frames (and peak memory) are measured.
    for (size_t i = 0; i < std::size(s_Phases); ++i) {
        Phase& phase = s_Phases[i];
        if (!EnterPhase(i)) return 1;
        if (!CountOneFrame(s_App->runLoop(), phase.draws))
            std::fprintf(stderr, "%s: no draws were counted\n", ORVAN_BENCH_PROGRAM);
        benchmark::RunSpecifiedBenchmarks(&reporter, "^BM_" + std::string(phase.name) + "(Player)?Frame/");
    }
    benchmark::RunSpecifiedBenchmarks(&reporter, "DriverFloor/");
    for (const Phase& phase : s_Phases) PrintFigures(phase);
    benchmark::Shutdown();
    std::fflush(stdout);
    QuitPlayer();
    return 0;
}
#endif
