// The player over a long run: whether its frame gets dearer, or its memory
// grows, the longer it runs. Built twice: bench_long_run on the showcase,
// and bench_game_long_run on the game, which plays run after run (the play
// button, the swipes of the first run's script that meet the third wall,
// the crash, the results screen and its tap, the post-run panel's menu
// button, the play button again), dismissing the reward notices and pop-ups
// that come up between runs, as a player would.
//
// It runs 10,000 frames after the player has settled (--frames=N for
// another count), in blocks of 100. The frame figure is bench_player_frame's
// (PlayerFrame.cpp, whose start-up and timing this program shares): the
// engine threads' CPU above the time inside GL calls on the main thread,
// less the timers' own cost and less the time the game's driver here spends
// looking for buttons. Its baseline is the same figure over the run's first
// 1,000 frames: the last 1,000 frames' figure is reported as a ratio of it
// (target: within 1.05), the median of the ten blocks of each and their
// means, with the figure of every 1,000 frames between. Memory: the
// resident set and the count of loaded objects at the end against the same
// at the first minute of the player's clock (target: within 1.05 and flat).
//
// The frames run back to back, as bench_player_frame's game frames do, and
// queue on Mesa's rasteriser. Once its threads fall far behind, the driver
// takes more C heap on the main thread inside glDrawElements and glClear,
// in pieces of about 64 KiB, and keeps it in use to the end of the run:
// 9 to 30 MiB more within 100 frames, at a time that follows the machine's
// load, not the game (the engine's allocators and the script objects as in
// runs without it). With --idle-frames each frame starts with the
// rasteriser idle (glFinish on the real table before it, its CPU time taken
// off the figure like the run driver's), as a display that paces at 60 Hz
// would have it: the driver then took none of that memory (2 runs beside
// each other on two cores each: 7 of 10 took it, none of 4 with the option).
#include <atomic>
#include <cstdarg>
#include <cstring>
#include <malloc.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define ORVAN_BENCH_NO_MAIN
#include "bench/PlayerFrame.cpp"
#pragma GCC diagnostic pop

#include "Platform/ScriptRuntime/CycleCollection.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Player/TimeManager.h"

namespace longrun {

constexpr int kBlockFrames = 100;
constexpr int kWindowBlocks = 10;  // the 1,000 frames compared
constexpr double kFirstMinuteSeconds = 60.0;

// VmRSS: the process's resident set now.
double ResidentBytes() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
    return 0;
}

int LoadedObjects() { return Object::FindAllDerivedObjects(kClassObject, nullptr, false); }

// Where the resident memory goes, for the trace: the engine's allocators
// (used, and reserved from the system), the C heap in use (the driver's and
// the libraries' allocations besides the engine's own fallbacks) and the
// script objects alive.
std::string MemoryParts() {
    MemoryManager& manager = GetMemoryManager();
    double used = 0, reserved = 0;
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
        if (BaseAllocator* allocator = manager.GetAllocator(i)) {
            used += double(allocator->GetUsedSize());
            reserved += double(allocator->GetReservedSize());
        }
    const struct mallinfo2 heap = mallinfo2();
    char text[160];
    constexpr double kMiB = 1048576.0;
    std::snprintf(text, sizeof text,
                  "engine allocators %.1f MiB used, %.1f MiB reserved; C heap %.1f MiB in use, %.1f MiB mapped; "
                  "%zu script objects",
                  used / kMiB, reserved / kMiB, double(heap.uordblks) / kMiB, double(heap.hblkhd) / kMiB,
                  sr::LiveObjectCount());
    return text;
}

// The loaded objects by class and name, for telling what grows.
std::map<std::string, int> ObjectsByKind() {
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(kClassObject, &objects, false);
    std::map<std::string, int> kinds;
    for (Object* object : objects) {
        const bool inactive = object->GetClassID() == kClassGameObject && !static_cast<Orvan::GameObject*>(object)->IsActive();
        ++kinds[std::string(object->GetClassName()) + " '" + object->GetName() + "'" + (inactive ? " (inactive)" : "")];
    }
    return kinds;
}

// With ORVAN_LONG_RUN_TRACE: the kinds whose count changed most, at most
// the first `shown`.
void PrintGrowth(const std::map<std::string, int>& before, const std::map<std::string, int>& after, size_t shown = 25) {
    std::vector<std::pair<int, std::string>> changes;
    for (const auto& [kind, count] : after) {
        auto was = before.find(kind);
        const int change = count - (was != before.end() ? was->second : 0);
        if (change != 0) changes.emplace_back(change, kind);
    }
    for (const auto& [kind, count] : before)
        if (!after.count(kind)) changes.emplace_back(-count, kind);
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return std::abs(a.first) > std::abs(b.first); });
    for (size_t i = 0; i < changes.size() && i < shown; ++i)
        std::printf("  %+d %s\n", changes[i].first, changes[i].second.c_str());
}

// With ORVAN_LONG_RUN_TRACE, each block: the resident set and the C heap,
// in use, freed but held (what malloc_trim could give back at most), at the
// top of the heap and mapped on its own, with the monotonic clock to match
// with a `perf record -k CLOCK_MONOTONIC` of the process.
void PrintHeap(int block, double figure) {
    const struct mallinfo2 heap = mallinfo2();
    constexpr double kMiB = 1048576.0;
    std::printf("block %d: %.4f; %.3f s, %.1f MiB resident; C heap %.1f MiB in use, %.1f MiB free (%.1f MiB at the top), "
                "%.1f MiB mapped\n",
                block, figure, double(ClockNs(CLOCK_MONOTONIC)) / 1e9, ResidentBytes() / kMiB, double(heap.uordblks) / kMiB,
                double(heap.fordblks) / kMiB, double(heap.keepcost) / kMiB, double(heap.hblkhd) / kMiB);
}

// The log is silenced; the runs the game starts and the levels the player
// unloads are counted from it.
std::atomic<int> s_RunsStarted{0};
std::atomic<int> s_LevelUnloads{0};
int CountingLog(int, const char* format, va_list args) {
    char text[160];
    std::vsnprintf(text, sizeof text, format, args);
    if (std::strncmp(text, "FlowRunReport RunStarted", 24) == 0) ++s_RunsStarted;
    if (std::strncmp(text, "UnloadTime: ", 12) == 0) ++s_LevelUnloads;
    return 0;
}

#ifdef ORVAN_LONG_RUN_GAME
// A home whose save is a player's past the tutorial (the guided first
// stage and the tutorial's sequence done): every run is played as a
// returning player's. The last line is the save's checksum over the lines
// above with the save's salt.
void PastTheTutorial(const std::string& home) {
    std::filesystem::create_directories(home + "/Documents");
    std::ofstream(home + "/Documents/save.txt")
        << "-3\n3\nTutorialEnabled\n1\nTutorialDone\n1\nI109\n1\n1087440868\n";
}

// Plays the game's runs one after another, one action at a time, each
// handed to the player as a one-line input script. Taps are made only on
// active objects; a notice is tapped once it has been up a second (its
// show animation done), the menus' buttons once no notice is up (the
// post-run panel's once it takes touches).
class RunDriver {
public:
    // One frame's look at the screen and the next action, if it is due.
    void Step() {
        ++m_Frame;
        // The last action is applied at the next frame.
        if (m_Pending && m_Frame - m_PendingSince < 8) return;
        m_Pending = false;
        if (const char* notice = NoticeUp()) {
            if (m_NoticeSince < 0) m_NoticeSince = m_Frame;
            if (m_Frame - m_NoticeSince >= 60) {
                Act(std::string("tap-object ") + notice);
                m_NoticeSince = -1;
            }
            m_Quiet = m_Frame;
            return;
        }
        m_NoticeSince = -1;
        // The menus' buttons once no notice has been up for a second.
        const bool quiet = m_Frame - m_Quiet >= 60;
        switch (m_State) {
            case State::Home:
                // The home panel takes touches once its show animation is
                // over, about 90 frames after the post-run panel's button.
                if (quiet && m_Frame - m_Since >= 150 && Active("PlayButton")) {
                    Act("tap-object PlayButton");
                    m_RunsBefore = s_RunsStarted;
                    Enter(State::Running);
                }
                break;
            case State::Running:
                // A tap the menu did not take: again, from the home panel.
                if (m_Frame - m_Since == 30 && s_RunsStarted == m_RunsBefore) {
                    Enter(State::Home);
                    m_Since -= 90;
                    break;
                }
                // The first run's swipes, as many frames after the tap as in
                // its script: past the first wall, then into the third.
                for (const auto& [after, swipe] : kSwipes)
                    if (m_Frame - m_Since == after) Act(swipe);
                if (Active("ResultsTapButton")) {
                    ++m_RunsEnded;
                    Enter(State::Results);
                }
                break;
            case State::Results:
                if (!m_ResultsTapped && m_Frame - m_Since >= 10 && Active("ResultsTapButton")) {
                    Act("tap-object ResultsTapButton");
                    m_ResultsTapped = true;
                } else if (m_ResultsTapped && quiet && m_Frame - m_Since >= 70 && GameObjectTakesTouches("LeaveButton")) {
                    // The post-run panel's button takes a tap once the map's
                    // reveal has arrived (the map's lock holds it off before).
                    Act("tap-object LeaveButton");
                    Enter(State::Home);
                }
                break;
        }
    }

    int RunsEnded() const { return m_RunsEnded; }
    // Frames since the last run started or ended.
    int FramesInState() const { return m_Frame - m_Since; }

private:
    enum class State { Home, Running, Results };
    static constexpr std::pair<int, const char*> kSwipes[] = {
        {95, "swipe left"}, {108, "swipe right"}, {121, "swipe right"}, {131, "swipe up"}};
    static constexpr const char* kNotices[] = {"PlainContinue", "OfferContinue", "PopupCloseButton", "RewardsOk",
                                               "ItemGrantedOk", "ItemGrantedAltOk", "CharacterEventOk",
                                               "PurchasedOk", "PackContentsOk", "UpgradeInfoOk",
                                               "RemainingRecordsOk", "ItemsReceivedManyOk", "RewardPreviewOk"};

    static bool Active(const char* name) { return FindGameObjectByName(name, true) != nullptr; }
    static const char* NoticeUp() {
        for (const char* name : kNotices)
            if (Active(name)) return name;
        return nullptr;
    }

    void Enter(State state) {
        m_State = state;
        m_Since = m_Frame;
        m_ResultsTapped = false;
    }

    void Act(const std::string& action) {
        host::InputScript script;
        std::string error;
        if (!host::ParseInputScript("frame 0 " + action + "\n", script, &error)) return;
        if (std::getenv("ORVAN_LONG_RUN_TRACE")) std::printf("frame %d: %s\n", m_Frame, action.c_str());
        s_App->setInputScript(std::move(script));
        m_Pending = true;
        m_PendingSince = m_Frame;
    }

    State m_State = State::Home;
    int m_Frame = 0, m_Since = 0, m_NoticeSince = -1, m_Quiet = 0;
    bool m_Pending = false, m_ResultsTapped = false;
    int m_PendingSince = 0;
    int m_RunsEnded = 0, m_RunsBefore = 0;
};
RunDriver s_Driver;
#endif

// One block's figures.
struct Block {
    double aboveDriver = 0;  // engine CPU above the driver per frame / 16.7 ms
};

// The engine threads' CPU between two samples above the time inside GL
// calls, the timers' own cost and the driver's.
double AboveDriverNs(const CpuSample& before, const CpuSample& after, uint64_t glNs, int64_t glCalls, uint64_t driverNs) {
    uint64_t engine = 0;
    for (const auto& [tid, ns] : after.engineThreads) {
        auto was = before.engineThreads.find(tid);
        engine += ns - (was != before.engineThreads.end() ? was->second : 0);
    }
    return double(engine) - double(glNs) - double(glCalls) * s_TimerCostOutsideNs - double(driverNs);
}

#ifdef ORVAN_LONG_RUN_GAME
// The same figure over each of the game's runs, from one run's start to
// the next's (the gaps between blocks left out). Every run goes through the
// same phases, the menu, the run, the results, in the same shares, while a
// window of 1,000 frames holds whatever shares of them it meets: runs
// compare like with like.
struct RunFigure {
    double aboveNs = 0;
    double frames = 0;
};
std::vector<RunFigure> s_RunFigures;
int s_RunsCounted = 0;
#endif

bool s_IdleFrames = false;  // --idle-frames

// Runs a block of frames with every GL call timed; false when the player
// ran no frame.
bool RunBlock(int frames, Block& block) {
    host::RunLoop& loop = s_App->runLoop();
    gl::SetDispatch(&TimingDispatch());
    s_GLCallNs = 0;
    s_GLCalls = 0;
    s_TimingCalls = true;
    uint64_t driverNs = 0;  // the run driver's, and the waits for the rasteriser
    const int32_t first = GetRenderFrameCounter();
    const CpuSample before = Sample();
#ifdef ORVAN_LONG_RUN_GAME
    // The current run's share of the block: from the block's start or the
    // run's, to the block's end or the next run's start.
    CpuSample from = before;
    uint64_t fromGLNs = 0, fromDriverNs = 0;
    int64_t fromGLCalls = 0;
    int32_t fromFrame = first;
    auto addToRun = [&](const CpuSample& now) {
        if (s_RunFigures.empty()) return;  // before the first run
        s_RunFigures.back().aboveNs +=
            AboveDriverNs(from, now, s_GLCallNs - fromGLNs, s_GLCalls - fromGLCalls, driverNs - fromDriverNs);
        s_RunFigures.back().frames += double(GetRenderFrameCounter() - fromFrame);
    };
#endif
    bool ran = true;
    for (int i = 0; i < frames && ran; ++i) {
        ran = RunOneFrame(loop);
        if (s_IdleFrames) driverNs += WaitForRasteriser();
#ifdef ORVAN_LONG_RUN_GAME
        const uint64_t start = ClockNs(CLOCK_THREAD_CPUTIME_ID);
        s_Driver.Step();
        driverNs += ClockNs(CLOCK_THREAD_CPUTIME_ID) - start;
        if (s_RunsStarted != s_RunsCounted) {
            const CpuSample now = Sample();
            addToRun(now);
            s_RunsCounted = s_RunsStarted;
            s_RunFigures.emplace_back();
            from = now;
            fromGLNs = s_GLCallNs;
            fromGLCalls = s_GLCalls;
            fromDriverNs = driverNs;
            fromFrame = GetRenderFrameCounter();
        }
#endif
    }
    const CpuSample after = Sample();
    s_TimingCalls = false;
    gl::SetDispatch(nullptr);
    const double ranFrames = double(GetRenderFrameCounter() - first);
    if (!ran || ranFrames <= 0) return false;
#ifdef ORVAN_LONG_RUN_GAME
    addToRun(after);
#endif
    block.aboveDriver = AboveDriverNs(before, after, s_GLCallNs, s_GLCalls, driverNs) / ranFrames / kFrameBudgetNs;
    return true;
}

std::map<std::string, int> s_FirstMinuteKinds;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return sum / double(values.size());
}

int Run(int frames) {
    s_TimerCostOutsideNs = TimerCostOutsideNs();
#ifdef ORVAN_LONG_RUN_GAME
    s_PrepareHome = &PastTheTutorial;
    s_ExtraPlayerArguments = {"--now", "2026-01-01T12:00:00Z", "--seed", "7"};
#endif
    // A small screen, as the game's scripted runs use: the rasteriser's
    // share, which is not the figure, takes less of the run's time.
    s_ExtraPlayerArguments.insert(s_ExtraPlayerArguments.end(), {"--screen", "320x240@1"});
    if (!StartPlayer()) return 1;
    SetLogOutputCallback(&CountingLog);
    // Settled: the showcase's first frames, the game's first menu up.
    for (int frame = 0; frame < ORVAN_BENCH_SETTLE_FRAMES; ++frame) RunOneFrame(s_App->runLoop());
#ifdef ORVAN_LONG_RUN_GAME
    if (!RunFramesUntil([] { return FindGameObjectByName("PlayButton", true) != nullptr; }, 600)) {
        std::fprintf(stderr, "%s: the menu's play button was not shown\n", ORVAN_BENCH_PROGRAM);
        return 1;
    }
#endif
    const int blocks = std::max(2 * kWindowBlocks, frames / kBlockFrames);
    std::vector<double> figures;
    double firstMinuteResident = 0, endResident = 0;
    int firstMinuteObjects = 0, endObjects = 0;
    for (int b = 0; b < blocks; ++b) {
        Block block;
        if (!RunBlock(kBlockFrames, block)) {
            std::fprintf(stderr, "%s: the player ran no frame\n", ORVAN_BENCH_PROGRAM);
            return 1;
        }
        figures.push_back(block.aboveDriver);
        if (std::getenv("ORVAN_LONG_RUN_TRACE")) PrintHeap(b, block.aboveDriver);
        if (firstMinuteResident == 0 && GetTimeManager()->GetRealtime() >= kFirstMinuteSeconds) {
            firstMinuteResident = ResidentBytes();
            firstMinuteObjects = LoadedObjects();
            if (std::getenv("ORVAN_LONG_RUN_TRACE")) s_FirstMinuteKinds = ObjectsByKind();
        }
        if (std::getenv("ORVAN_LONG_RUN_TRACE") && (b + 1) % kWindowBlocks == 0) {
            std::printf("frame %d: %d objects, %.1f MiB, %d level unloads\n  %s\n", (b + 1) * kBlockFrames,
                        LoadedObjects(), ResidentBytes() / 1048576.0, s_LevelUnloads.load(), MemoryParts().c_str());
            // What changed since the first minute, each 1,000 frames: a kind
            // that only climbs leaks, one that comes and goes follows the game.
            if (!s_FirstMinuteKinds.empty()) PrintGrowth(s_FirstMinuteKinds, ObjectsByKind(), 8);
        }
#ifdef ORVAN_LONG_RUN_GAME
        // A run that neither ends nor gives way to the next one has stuck.
        if (s_Driver.FramesInState() > 3000) {
            std::fprintf(stderr, "%s: no run started or ended for 3,000 frames (frame %d)\n", ORVAN_BENCH_PROGRAM,
                         (b + 1) * kBlockFrames);
            return 1;
        }
#endif
    }
    endResident = ResidentBytes();
    endObjects = LoadedObjects();
    if (std::getenv("ORVAN_LONG_RUN_TRACE") && !s_FirstMinuteKinds.empty()) {
        std::printf("objects changed since the first minute:\n");
        PrintGrowth(s_FirstMinuteKinds, ObjectsByKind());
    }
    const double seconds = GetTimeManager()->GetRealtime();

    const std::vector<double> early(figures.begin(), figures.begin() + kWindowBlocks);
    const std::vector<double> late(figures.end() - kWindowBlocks, figures.end());
    std::printf("%d frames after settling%s, %.0f s on the player's clock\n", blocks * kBlockFrames,
                s_IdleFrames ? ", each started with the rasteriser idle" : "", seconds);
#ifdef ORVAN_LONG_RUN_GAME
    std::printf("runs started: %d, runs ended: %d\n", s_RunsStarted.load(), s_Driver.RunsEnded());
#endif
    std::printf("engine CPU time above the driver / 16.7 ms frame, each 1,000 frames:");
    for (size_t i = 0; i + kWindowBlocks <= figures.size(); i += kWindowBlocks)
        std::printf(" %.4f", Mean(std::vector<double>(figures.begin() + long(i), figures.begin() + long(i) + kWindowBlocks)));
    std::printf("\n");
    std::printf("first 1,000 frames: median of blocks %.4f, mean %.4f; last 1,000 frames: median %.4f, mean %.4f\n",
                Median(early), Mean(early), Median(late), Mean(late));
    // Targets: the last 1,000 frames within 1.05 of the first; memory at
    // the end within 1.05 of the first minute's.
    std::printf("last 1,000 frames / first 1,000 frames engine CPU above the driver ratio: %.3f (means %.3f; limit 1.05)\n",
                Median(late) / Median(early), Mean(late) / Mean(early));
#ifdef ORVAN_LONG_RUN_GAME
    // The runs' figure: the last three whole runs against the first three
    // (the run still going at the end left out).
    if (s_RunFigures.size() >= 7) {
        const std::vector<RunFigure> runs(s_RunFigures.begin(), s_RunFigures.end() - 1);
        auto figure = [](auto begin, auto end) {
            double ns = 0, frames = 0;
            for (auto run = begin; run != end; ++run) ns += run->aboveNs, frames += run->frames;
            return frames > 0 ? ns / frames / kFrameBudgetNs : 0.0;
        };
        std::printf("engine CPU time above the driver / 16.7 ms frame, each run:");
        for (const RunFigure& run : runs) std::printf(" %.4f", figure(&run, &run + 1));
        std::printf("\n");
        const double firstRuns = figure(runs.begin(), runs.begin() + 3), lastRuns = figure(runs.end() - 3, runs.end());
        std::printf("last 3 runs / first 3 runs engine CPU above the driver ratio: %.3f (%.4f, %.4f; limit 1.05)\n",
                    lastRuns / firstRuns, lastRuns, firstRuns);
    }
#endif
    if (firstMinuteResident > 0) {
        std::printf("resident memory at the end / at the first minute ratio: %.3f (%.1f MiB, %.1f MiB; limit 1.05)\n",
                    endResident / firstMinuteResident, endResident / 1048576.0, firstMinuteResident / 1048576.0);
        std::printf("loaded objects at the end / at the first minute ratio: %.3f (%d, %d)\n",
                    double(endObjects) / double(firstMinuteObjects), endObjects, firstMinuteObjects);
    } else {
        std::printf("the run was shorter than a minute of the player's clock: no memory figure\n");
    }
    std::printf("peak RSS / 256 MiB ratio: %.3f\n", PeakResidentBytes() / kPeakMemoryLimit);
    if (std::getenv("ORVAN_LONG_RUN_TRACE")) {
        // What a level load's collection of script cycles would find now and
        // what it costs over the whole live script heap (between frames, as
        // at a load).
        std::vector<std::pair<size_t, std::string>> kinds;
        for (const auto& [name, count] : sr::CycleGarbageByClass()) kinds.emplace_back(count, name);
        std::sort(kinds.rbegin(), kinds.rend());
        for (size_t i = 0; i < kinds.size() && i < 12; ++i)
            std::printf("  %zu %s held only by cycles\n", kinds[i].first, kinds[i].second.c_str());
        const size_t live = sr::LiveObjectCount();
        const uint64_t start = ClockNs(CLOCK_THREAD_CPUTIME_ID);
        const size_t freed = sr::CollectCycles();
        std::printf("script cycle collection: %zu of %zu live script objects freed, %.2f ms\n", freed, live,
                    double(ClockNs(CLOCK_THREAD_CPUTIME_ID) - start) / 1e6);
    }
    std::fflush(stdout);
    QuitPlayer();
    return 0;
}

}  // namespace longrun

#ifndef ORVAN_LONG_RUN_NO_MAIN
int main(int argc, char** argv) {
    int frames = 10000;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--frames=", 9) == 0) frames = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strcmp(argv[i], "--idle-frames") == 0) longrun::s_IdleFrames = true;
    t_MainThread = true;
    return longrun::Run(frames);
}
#endif
