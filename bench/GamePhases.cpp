// The game's frames phase by phase, and its screen changes, as the game's
// journeys play them: the engine's and the game's CPU time above the
// driver's share (bench_player_frame's figure, PlayerFrame.cpp, whose
// start-up and timing table this program shares), against the driver's own
// time in the same frames and against the 16.7 ms of a 60 Hz frame.
//
// The home is the one the first launch's journey leaves: the player program
// plays Data/Game/Runs/first-run.input on an empty home first. Then each
// journey runs in a process of its own (this program again, --journey=),
// on a copy of that home, with the journeys' options (--now, --seed 7,
// 320 x 240, or the screen --screen= names): map.input (the menu, the
// run, the death, the results screen, the post-run map and the way back
// to the home), boss-defeat.input (the boss's encounter), spring-run.input
// (a spring's flight), store.input (the home to the store) and
// long-run.input (the long later run, on the home the boss's guided second
// run leaves: its springs, and its crowded stretches,
// the tenth of its run frames with the most active objects, where the
// template generator's passes lay rings, enemies and obstacles). Every frame is
// timed with the timing table in: its wall time, the engine threads' CPU
// time, the main thread's time inside GL calls. A frame's phase is read
// between frames from what is on screen (the menu's play button, the boss's
// body, the spring camera, the results screen's tap button, the store's
// first tab taking touches) and from the
// game's report lines (the run's start, the map shown, the home panel
// shown) and events (the boss shown, a spring's launch, the crash, the
// results); the screen changes from the input's taps to those lines. The
// events are the run summary's, from one play of the journey with the
// summary kept; the timed plays run without it, as a player does.
//
// Each phase's figure is the median over blocks of 12 of its frames (each
// block's CPU above the driver per frame); the screen changes are sums over
// their frames, each reported as wall time and CPU above the driver
// (limit 250 ms); the death to the results also without the revive offer's
// count-down, which is reported apart as the game's own wait. Targets: above the driver at most 0.7 of the driver's
// time and under 0.05 of 16.7 ms in every phase.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdarg>
#include <initializer_list>
#include <sstream>
#include <tuple>

#define ORVAN_BENCH_NO_MAIN
#include "bench/PlayerFrame.cpp"

#include "Classes/RunSummary.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"

#ifndef ORVAN_BENCH_PLAYER_PATH
#error "ORVAN_BENCH_PLAYER_PATH must name the player program"
#endif
#ifndef ORVAN_BENCH_RUNS_DIR
#error "ORVAN_BENCH_RUNS_DIR must name the game's input scripts"
#endif
#ifndef ORVAN_BENCH_GUIDED_RUN_INPUT
#error "ORVAN_BENCH_GUIDED_RUN_INPUT must name the guided second run's input script"
#endif

extern char** environ;

namespace {

// The journeys' screen: their tests' 320 x 240 unless --screen= names
// another (375x667@2 is the player's default and bench_game_frame's). On
// three pinned cores a larger screen's rasteriser threads share the main
// thread's cores, which the figures then carry.
std::string s_JourneyScreen = "320x240@1";
std::vector<std::string> JourneyOptions() {
    return {"--now", "2026-01-01T12:00:00Z", "--seed", "7", "--screen", s_JourneyScreen};
}
constexpr int kBlockFrames = 12;
constexpr double kScreenChangeLimitMs = 250;

struct FrameTimes {
    uint64_t startNs = 0, wallNs = 0, engineNs = 0, glNs = 0, residentBytes = 0;
    int64_t glCalls = 0;
    int activeObjects = 0;
    unsigned phases = 0;  // bits of Phase
};
enum PhaseBit : unsigned { kMenu = 1, kRun = 2, kBoss = 4, kFlight = 8, kResults = 16, kMap = 32, kCrowded = 64 };
const std::pair<PhaseBit, const char*> kPhaseNames[] = {
    {kMenu, "menu"},       {kRun, "run"}, {kBoss, "boss"},
    {kFlight, "spring flight"}, {kCrowded, "crowded template"}, {kResults, "results"}, {kMap, "map"}};
// The crowded stretches: the run frames (neither the boss's nor a flight's)
// whose active objects are at least those of nine tenths of them.
constexpr double kCrowdedShare = 0.1;

// The game's report lines and the input's taps, by the frame they came in.
int64_t s_Frame = 0;
std::vector<std::pair<int64_t, std::string>> s_Marks;
LogOutputCallback s_PreviousLog = nullptr;

int NoteReport(int type, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char text[256];
    std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    for (const char* line : {"FlowRunReport RunStarted", "FlowRunReport GameFlowStateChanged(3)",
                             "MenuRunReport PanelShown(Home)", "MapRunReport MapShown", "MenuRunReport PanelShown("})
        if (std::strncmp(text, line, std::strlen(line)) == 0) {
            std::string mark = text;
            mark = mark.substr(0, mark.find(" frame="));
            s_Marks.emplace_back(s_Frame, mark);
            break;
        }
    return s_PreviousLog ? s_PreviousLog(type, format, args) : 0;
}

std::string s_HomeToCopy;
void CopyJourneyHome(const std::string& home) {
    std::error_code ignored;
    std::filesystem::copy(s_HomeToCopy, home,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          ignored);
}

bool Active(const char* name) { return FindGameObjectByName(name, true) != nullptr; }

// The resident set now.
uint64_t ResidentBytes() {
    std::ifstream in("/proc/self/statm");
    uint64_t size = 0, resident = 0;
    in >> size >> resident;
    return resident * uint64_t(sysconf(_SC_PAGESIZE));
}

int64_t FirstMark(const std::string& prefix, int64_t from = 0) {
    for (const auto& [frame, mark] : s_Marks)
        if (frame >= from && mark.rfind(prefix, 0) == 0) return frame;
    return -1;
}

// The game's events of a journey, by the frame of this program's loop.
using Events = std::vector<std::pair<int64_t, std::string>>;

// The run summary's event list; its frames are the presented frames, set
// against this loop's by the run's start, which both note.
Events SummaryEvents() {
    Events events;
    const std::string summary = RunSummaryText(0, s_Frame);
    const size_t list = summary.find("\"events\"");
    const size_t end = list == std::string::npos ? list : summary.find(']', list);
    for (size_t at = list == std::string::npos ? list : summary.find('[', list); at != std::string::npos && at < end;) {
        const size_t open = summary.find('"', at);
        if (open == std::string::npos || open >= end) break;
        const size_t close = summary.find('"', open + 1);
        if (close == std::string::npos) break;
        const std::string item = summary.substr(open + 1, close - open - 1);
        at = close + 1;
        const size_t space = item.find(' ');
        if (space != std::string::npos && space > 0 && std::isdigit(static_cast<unsigned char>(item[0])))
            events.emplace_back(std::atoll(item.c_str()), item.substr(space + 1));
    }
    int64_t offset = 0;
    for (const auto& [frame, name] : events)
        if (name == "RunStarted" && FirstMark("FlowRunReport RunStarted") >= 0) {
            offset = FirstMark("FlowRunReport RunStarted") - frame;
            break;
        }
    for (auto& [frame, name] : events) frame += offset;
    return events;
}

// The events file of a journey: "FRAME NAME" a line, and first
// "start FRAME", the loop's frame of the run's first start (-1 for none).
bool WriteEvents(const std::string& path, const Events& events) {
    std::ofstream out(path);
    out << "start " << FirstMark("FlowRunReport RunStarted") << "\n";
    for (const auto& [frame, name] : events) out << frame << " " << name << "\n";
    return bool(out);
}

bool ReadEvents(const std::string& path, int64_t& start, Events& events) {
    std::ifstream in(path);
    std::string word;
    if (!(in >> word >> start) || word != "start") return false;
    for (int64_t frame = 0; in >> frame && std::getline(in >> std::ws, word);) events.emplace_back(frame, word);
    return true;
}

// One journey in this process, every frame timed. With `record`, the run
// summary is kept and its events are written to `eventsPath`, nothing else;
// else the journey plays without the summary, whose reports (each frame's
// scene searches of the tracing components) a player does not run, and
// reads its events from `eventsPath`, written by a recording play of the
// same journey (the clock, the seed and the input make the same frames:
// the run's start is checked), then prints its phases' blocks and its
// screen changes as lines "phase NAME ABOVE DRIVER" and
// "change NAME WALL_MS ABOVE_MS" for the parent to gather.
int PlayJourney(const std::string& script, int frames, bool crowded, const std::string& eventsPath, bool record) {
    t_MainThread = true;
    s_MainClock.Open();
    s_TimerCostOutsideNs = TimerCostOutsideNs();
    s_PrepareHome = &CopyJourneyHome;
    s_ExtraPlayerArguments = JourneyOptions();
    s_ExtraPlayerArguments.insert(s_ExtraPlayerArguments.end(),
                                  {"--input", std::string(ORVAN_BENCH_RUNS_DIR) + "/" + script});
    if (record)
        s_ExtraPlayerArguments.insert(s_ExtraPlayerArguments.end(),
                                      {"--summary", (std::filesystem::temp_directory_path() /
                                                     ("orvan-bench-phases-summary-" + std::to_string(getpid()) + ".json"))
                                                        .string()});
    int64_t recordedStart = -1;
    Events events;
    if (!record && !ReadEvents(eventsPath, recordedStart, events)) {
        std::fprintf(stderr, "bench_game_phases: no events for %s\n", script.c_str());
        return 1;
    }
    if (!StartPlayer()) return 1;
    s_PreviousLog = GetLogOutputCallback();
    SetLogOutputCallback(&NoteReport);
    // The script's quit ends the journey here, not the process.
    static bool quitAsked = false;
    s_App->setQuitHandler([] { quitAsked = true; });
    std::vector<std::pair<int64_t, std::string>> taps;
    s_App->setInputLineObserver([&taps, record](const host::InputEvent& e, int64_t frame) {
        if (record) RunSummaryNoteInputLine(e, frame);
        if (e.kind == host::InputEventKind::TapObject) taps.emplace_back(s_Frame, e.objectName);
    });
    EngineClocks engine;
    engine.Open();

    std::vector<FrameTimes> times;
    gl::SetDispatch(&TimingDispatch());
    s_TimingCalls = true;
    bool running = false;
    int64_t storeTap = -1, storeShown = -1;
    // The run frames in which objects came or went (the instance-ID map's
    // version moved), for the trace.
    int64_t runFrames = 0, runFramesChanged = 0;
    for (s_Frame = 0; s_Frame < frames; ++s_Frame) {
        FrameTimes t;
        const uint64_t gl0 = s_GLCallNs;
        const int64_t calls0 = s_GLCalls;
        const uint64_t version0 = InstanceIDMap::Version();
        engine.Start();
        const uint64_t wall0 = ClockNs(CLOCK_MONOTONIC);
        const bool ran = RunOneFrame(s_App->runLoop());
        t.startNs = wall0;
        t.wallNs = ClockNs(CLOCK_MONOTONIC) - wall0;
        t.engineNs = engine.Stop();
        t.glNs = s_GLCallNs - gl0;
        t.glCalls = s_GLCalls - calls0;
        if (!ran || quitAsked) break;
        // What the frame showed.
        if (!s_Marks.empty() && s_Marks.back().first == s_Frame) {
            if (s_Marks.back().second == "FlowRunReport RunStarted") running = true;
            if (s_Marks.back().second == "FlowRunReport GameFlowStateChanged(3)") running = false;
        }
        t.residentBytes = ResidentBytes();
        // (On some homes a play button stays active under the run.)
        if (!running && Active("PlayButton")) t.phases |= kMenu;
        if (running) t.phases |= kRun;
        if (Active("ResultsTapButton")) t.phases |= kResults;
        if (crowded && running) t.activeObjects = CountActiveGameObjects();
        if (running) {
            ++runFrames;
            runFramesChanged += InstanceIDMap::Version() != version0;
        }
        // The store: its button's tap to its first tab taking touches.
        if (storeTap < 0 && !taps.empty() && taps.back().second == "StoreButton") storeTap = taps.back().first;
        if (storeTap >= 0 && storeShown < 0 && GameObjectTakesTouches("PacksTab")) storeShown = s_Frame;
        times.push_back(t);
    }
    s_TimingCalls = false;
    gl::SetDispatch(nullptr);
    if (record) {
        const bool written = WriteEvents(eventsPath, SummaryEvents());
        RemoveHomeFolder();
        _exit(written ? 0 : 1);
    }
    if (FirstMark("FlowRunReport RunStarted") != recordedStart) {
        std::fprintf(stderr, "bench_game_phases: %s started its run at frame %lld, its recording at %lld\n",
                     script.c_str(), static_cast<long long>(FirstMark("FlowRunReport RunStarted")),
                     static_cast<long long>(recordedStart));
        RemoveHomeFolder();
        _exit(1);
    }
    auto eventFrame = [&](const std::string& name, int64_t from = 0) -> int64_t {
        for (const auto& [frame, event] : events)
            if (event == name && frame >= from) return frame;
        return -1;
    };
    auto mark = [&](int64_t from, int64_t to, unsigned bit) {
        for (int64_t f = std::max<int64_t>(from, 0); from >= 0 && f < int64_t(times.size()) && f < to; ++f)
            times[size_t(f)].phases |= bit;
    };
    // The boss: shown to the end of its sequence.
    if (const int64_t shown = eventFrame("TutorialBossShown"); shown >= 0) {
        const int64_t over = eventFrame("TutorialSequenceFinished", shown);
        mark(shown, over >= 0 ? over : shown + 150, kBoss);
    }
    // A spring's flight: the launch to the hero's run again.
    for (int64_t launch = eventFrame("SpringLaunched"); launch >= 0; launch = eventFrame("SpringLaunched", launch + 1)) {
        const int64_t landed = eventFrame("RunStateEntered", launch + 1);
        mark(launch, landed >= 0 ? landed : launch + 120, kFlight);
    }
    // The crowded stretches of the run.
    if (crowded) {
        std::vector<int> counts;
        const auto plainRun = [](const FrameTimes& t) { return (t.phases & (kRun | kBoss | kFlight)) == kRun; };
        for (const FrameTimes& t : times)
            if (plainRun(t)) counts.push_back(t.activeObjects);
        if (!counts.empty()) {
            std::sort(counts.begin(), counts.end());
            const int least = counts[size_t(double(counts.size() - 1) * (1 - kCrowdedShare))];
            for (FrameTimes& t : times)
                if (plainRun(t) && t.activeObjects >= least) t.phases |= kCrowded;
            if (std::getenv("ORVAN_BENCH_PHASES_TRACE"))
                std::fprintf(stderr, "active objects in the run: %d to %d, crowded from %d\n", counts.front(),
                             counts.back(), least);
        }
    }
    // The map: from its showing to the next home panel.
    if (const int64_t shown = FirstMark("MapRunReport MapShown"); shown >= 0) {
        const int64_t home = FirstMark("MenuRunReport PanelShown(Home)", shown);
        for (int64_t f = shown; f < int64_t(times.size()) && (home < 0 || f < home); ++f) times[size_t(f)].phases |= kMap;
    }
    if (std::getenv("ORVAN_BENCH_PHASES_TRACE"))
        std::fprintf(stderr, "run frames %lld, in which objects came or went %lld\n", static_cast<long long>(runFrames),
                     static_cast<long long>(runFramesChanged));
    if (std::getenv("ORVAN_BENCH_PHASES_TRACE"))
        for (const auto& [bit, name] : kPhaseNames) {
            const auto n = std::count_if(times.begin(), times.end(), [bit](const FrameTimes& t) { return t.phases & bit; });
            std::fprintf(stderr, "%s: %lld frames\n", name, static_cast<long long>(n));
        }
    // Each frame's start on the monotonic clock and its phases, for lining a
    // profile of the journey up with its phases.
    if (const char* path = std::getenv("ORVAN_BENCH_PHASES_FRAMES"))
        if (FILE* out = std::fopen(path, "w")) {
            for (const FrameTimes& t : times)
                std::fprintf(out, "%.6f %.6f %u\n", double(t.startNs) / 1e9, double(t.wallNs) / 1e9, t.phases);
            std::fclose(out);
        }
    auto above = [](const FrameTimes& t) {
        return double(t.engineNs) - double(t.glNs) - double(t.glCalls) * s_TimerCostOutsideNs;
    };
    for (const auto& [bit, name] : kPhaseNames) {
        double a = 0, d = 0;
        int n = 0;
        for (const FrameTimes& t : times) {
            if (!(t.phases & bit)) continue;
            a += above(t);
            d += double(t.glNs);
            if (++n == kBlockFrames) {
                std::printf("phase %s %.6f %.6f\n", name, a / n / kFrameBudgetNs, d / n / kFrameBudgetNs);
                a = d = 0;
                n = 0;
            }
        }
    }
    // The screen changes: from the frame a tap was applied in (or the
    // death) to the frame that shows the next screen, both counted.
    // A change of several stretches of frames (each from, to, both counted)
    // is their sum.
    auto changeOf = [&](const char* name, std::initializer_list<std::pair<int64_t, int64_t>> stretches) {
        double wall = 0, a = 0;
        int64_t count = 0;
        for (const auto& [from, to] : stretches) {
            if (from < 0 || to < from || to >= int64_t(times.size())) return;
            for (int64_t f = from; f <= to; ++f) {
                wall += double(times[size_t(f)].wallNs);
                a += above(times[size_t(f)]);
                if (std::getenv("ORVAN_BENCH_PHASES_TRACE"))
                    std::fprintf(stderr, "%s frame %lld (from %.6f s on the monotonic clock): wall %.3f ms, above the driver %.3f ms, "
                                 "driver %.3f ms, %lld GL calls\n",
                                 name, static_cast<long long>(f), double(times[size_t(f)].startNs) / 1e9, double(times[size_t(f)].wallNs) / 1e6,
                                 above(times[size_t(f)]) / 1e6, double(times[size_t(f)].glNs) / 1e6,
                                 static_cast<long long>(times[size_t(f)].glCalls));
            }
            count += to - from + 1;
        }
        std::printf("change %s %.3f %.3f %lld\n", name, wall / 1e6, a / 1e6, static_cast<long long>(count));
    };
    auto change = [&](const char* name, int64_t from, int64_t to) { changeOf(name, {{from, to}}); };
    auto tapOf = [&](const std::string& object, int64_t from = 0) -> int64_t {
        for (const auto& [frame, name] : taps)
            if (frame >= from && name == object) return frame;
        return -1;
    };
    const int64_t play = tapOf("PlayButton");
    const int64_t started = FirstMark("FlowRunReport RunStarted", std::max<int64_t>(play, 0));
    change("play-to-run", play, started);
    change("home-to-store", storeTap, storeShown);
    // The crash to the results screen shown, the revive offer's count-down
    // between them included; and from the run's end (the offer declined).
    // The count-down (the offer shown to the frame before the run's end) is
    // a wait the player sees, the game playing on: it is also reported
    // apart, and the change without it is the crash to the offer and the
    // run's end to the results.
    const int64_t crash = eventFrame("CrashStarted", std::max<int64_t>(started, 0));
    const int64_t results = eventFrame("ResultsShown", std::max<int64_t>(crash, 0));
    const int64_t offer = eventFrame("ReviveOfferToggle", std::max<int64_t>(crash, 0));
    const int64_t ended = eventFrame("RunEnded", std::max<int64_t>(crash, 0));
    change("death-to-results", crash, results);
    change("run-end-to-results", ended, results);
    if (offer >= 0 && offer < ended && ended <= results) {
        change("revive-count-down", offer, ended - 1);
        changeOf("death-to-results-without-count-down", {{crash, offer - 1}, {ended, results}});
    } else {
        change("death-to-results-without-count-down", crash, results);
    }
    const int64_t leave = tapOf("LeaveButton", std::max<int64_t>(results, 0));
    change("results-to-home", leave, FirstMark("MenuRunReport PanelShown(Home)", std::max<int64_t>(leave, 0)));
    // Run after run (long play): each run's frames from its start to the
    // next run's, and the resident set at its end.
    std::vector<int64_t> starts;
    for (const auto& [frame, name] : s_Marks)
        if (name == "FlowRunReport RunStarted") starts.push_back(frame);
    for (size_t i = 0; i < starts.size(); ++i) {
        const int64_t from = starts[i], to = i + 1 < starts.size() ? starts[i + 1] : int64_t(times.size());
        double a = 0;
        for (int64_t f = from; f < to; ++f) a += above(times[size_t(f)]);
        if (to > from)
            std::printf("cycle %zu %.6f %llu %lld\n", i + 1, a / double(to - from) / kFrameBudgetNs,
                        static_cast<unsigned long long>(times[size_t(to - 1)].residentBytes),
                        static_cast<long long>(to - from));
    }
    std::fflush(stdout);
    RemoveHomeFolder();
    _exit(0);
}

// Runs a program, its standard output returned (empty on a failure).
std::string RunForOutput(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int output[2];
    if (pipe(output) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = read(output[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(output[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return text;
}

double MedianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string journey, home, eventsPath;
    int frames = 1500, repetitions = 3;
    bool longPlay = false, crowded = false, record = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--journey=", 0) == 0) journey = a.substr(10);
        else if (a.rfind("--home=", 0) == 0) home = a.substr(7);
        else if (a.rfind("--frames=", 0) == 0) frames = std::max(1, std::atoi(a.c_str() + 9));
        else if (a.rfind("--repetitions=", 0) == 0) repetitions = std::max(1, std::atoi(a.c_str() + 14));
        else if (a == "--long-play") longPlay = true;
        else if (a == "--crowded") crowded = true;
        else if (a.rfind("--events=", 0) == 0) eventsPath = a.substr(9);
        else if (a == "--record") record = true;
        else if (a.rfind("--screen=", 0) == 0) s_JourneyScreen = a.substr(9);
    }
    const std::vector<std::string> journeyOptions = JourneyOptions();
    const std::string screenArgument = "--screen=" + s_JourneyScreen;
    if (!journey.empty()) {
        s_HomeToCopy = home;
        return PlayJourney(journey, frames, crowded, eventsPath, record);
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvan-bench-phases-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "home");
    // The home the first launch's journey leaves.
    std::vector<std::string> first = {ORVAN_BENCH_PLAYER_PATH, "--data", ORVAN_BENCH_BUNDLE_DIR, "--home",
                                      (folder / "home").string()};
    first.insert(first.end(), journeyOptions.begin(), journeyOptions.end());
    first.insert(first.end(), {"--input", std::string(ORVAN_BENCH_RUNS_DIR) + "/first-run.input", "--frames", "2400"});
    if (RunForOutput(first).empty() && !std::filesystem::exists(folder / "home/Documents/save.txt")) {
        std::fprintf(stderr, "bench_game_phases: the first launch's journey did not run\n");
        return 1;
    }
    if (longPlay) {
        // The ten runs' journey on the first launch's home: each run's frame
        // figure (the run, its results, the map and the way home) and the
        // resident set at its end, the last runs' against the second's.
        const std::vector<std::string> journey = {self, "--journey=ten-runs.input",
                                                  "--home=" + (folder / "home").string(), "--frames=7600",
                                                  "--events=" + (folder / "ten-runs.events").string(),
                                                  screenArgument};
        std::vector<std::string> recording = journey;
        recording.push_back("--record");
        RunForOutput(recording);
        const std::string out = RunForOutput(journey);
        std::vector<double> figure, resident;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream in(line);
            std::string kind;
            size_t index = 0;
            double f = 0, r = 0;
            long long n = 0;
            if (in >> kind >> index >> f >> r >> n && kind == "cycle") {
                figure.push_back(f);
                resident.push_back(r);
                std::printf("run %zu: %lld frames, engine CPU above the driver / 16.7 ms %.4f, resident %.1f MiB\n",
                            index, n, f, r / 1048576.0);
            }
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        if (figure.size() < 5) {
            std::fprintf(stderr, "bench_game_phases: the ten runs' journey gave %zu runs\n", figure.size());
            return 1;
        }
        // The last run ends with the script, not with the next run's start.
        const size_t last = figure.size() - 1;
        const double lastRuns = MedianOf({figure[last - 3], figure[last - 2], figure[last - 1]});
        std::printf("the last three whole runs' frame figure / the second run's ratio: %.3f (limit 1.05)\n",
                    lastRuns / figure[1]);
        std::printf("resident memory at the last whole run's end / at the second run's end ratio: %.3f (limit 1.05)\n",
                    resident[last - 1] / resident[1]);
        return 0;
    }
    // The spring's flight comes on the home the boss's journey leaves after
    // the first launch's (its guided run over).
    std::filesystem::copy(folder / "home", folder / "boss-home", std::filesystem::copy_options::recursive);
    std::vector<std::string> boss = {ORVAN_BENCH_PLAYER_PATH, "--data", ORVAN_BENCH_BUNDLE_DIR, "--home",
                                     (folder / "boss-home").string()};
    boss.insert(boss.end(), journeyOptions.begin(), journeyOptions.end());
    boss.insert(boss.end(), {"--input", std::string(ORVAN_BENCH_RUNS_DIR) + "/boss-defeat.input", "--frames", "1400"});
    RunForOutput(boss);
    // The long run comes on the home the boss's guided second run leaves,
    // played to its end and back to the home, as the long run's test makes it.
    std::filesystem::copy(folder / "home", folder / "guided-home", std::filesystem::copy_options::recursive);
    std::vector<std::string> guided = {ORVAN_BENCH_PLAYER_PATH, "--data", ORVAN_BENCH_BUNDLE_DIR, "--home",
                                       (folder / "guided-home").string()};
    guided.insert(guided.end(), journeyOptions.begin(), journeyOptions.end());
    guided.insert(guided.end(), {"--input", ORVAN_BENCH_GUIDED_RUN_INPUT, "--frames", "5000"});
    if (RunForOutput(guided).empty())
        std::fprintf(stderr, "bench_game_phases: the guided second run did not run\n");
    std::map<std::string, std::vector<double>> above, driver, perDriver;
    std::map<std::string, std::vector<double>> changeWall, changeAbove;
    const std::tuple<const char*, int, const char*> journeys[] = {{"map.input", 1500, "home"},
                                                                  {"boss-defeat.input", 1400, "home"},
                                                                  {"spring-run.input", 1200, "boss-home"},
                                                                  {"store.input", 200, "home"},
                                                                  {"long-run.input", 11200, "guided-home"}};
    const auto journeyArguments = [&](const std::string& script, int count, const char* from) {
        std::vector<std::string> arguments = {self, "--journey=" + script, "--home=" + (folder / from).string(),
                                              "--frames=" + std::to_string(count),
                                              "--events=" + (folder / (script + ".events")).string(),
                                              screenArgument};
        if (script == "long-run.input") arguments.push_back("--crowded");
        return arguments;
    };
    // Each journey's events, from one play with the run summary kept.
    for (const auto& [script, count, from] : journeys) {
        std::vector<std::string> arguments = journeyArguments(script, count, from);
        arguments.push_back("--record");
        RunForOutput(arguments);
    }
    for (int r = 0; r < repetitions; ++r)
        for (const auto& [script, count, from] : journeys) {
            const std::string out = RunForOutput(journeyArguments(script, count, from));
            if (out.empty()) std::fprintf(stderr, "bench_game_phases: the journey %s did not run\n", script);
            std::istringstream lines(out);
            for (std::string line; std::getline(lines, line);) {
                std::istringstream in(line);
                std::string kind;
                in >> kind;
                if (kind == "phase") {
                    // The name's words, then the two figures.
                    std::vector<std::string> words;
                    for (std::string word; in >> word;) words.push_back(word);
                    if (words.size() < 3) continue;
                    const double a = std::atof(words[words.size() - 2].c_str()), d = std::atof(words.back().c_str());
                    std::string name = words[0];
                    for (size_t w = 1; w + 2 < words.size(); ++w) name += " " + words[w];
                    above[name].push_back(a);
                    driver[name].push_back(d);
                    if (d > 0) perDriver[name].push_back(a / d);
                } else if (kind == "change") {
                    std::string name;
                    double wall = 0, a = 0;
                    in >> name >> wall >> a;
                    changeWall[name].push_back(wall);
                    changeAbove[name].push_back(a);
                }
            }
        }
    std::printf("%s: the journeys' phases (Release; %d repetitions of each journey; blocks of %d frames; "
                "screen %s)\n",
                ORVAN_BENCH_PROGRAM, repetitions, kBlockFrames, s_JourneyScreen.c_str());
    for (const auto& [bit, name] : kPhaseNames) {
        if (above[name].empty()) {
            std::printf("%s frame: not met\n", name);
            continue;
        }
        std::printf("%s frame: engine CPU time above the driver / 16.7 ms frame ratio: %.4f (median of %zu blocks; "
                    "limit 0.05); the driver's / 16.7 ms: %.4f; above the driver / the driver's ratio: %.3f "
                    "(limit 0.7)\n",
                    name, MedianOf(above[name]), above[name].size(), MedianOf(driver[name]),
                    MedianOf(perDriver[name]));
    }
    for (const char* name : {"play-to-run", "home-to-store", "death-to-results", "revive-count-down", "death-to-results-without-count-down",
                             "run-end-to-results", "results-to-home"}) {
        if (changeWall[name].empty()) {
            std::printf("screen change %s: not met\n", name);
            continue;
        }
        // The count-down is the game's own wait, not a change's work.
        char limit[64];
        if (std::string(name) == "revive-count-down")
            std::snprintf(limit, sizeof limit, "the revive offer's wait, no limit");
        else
            std::snprintf(limit, sizeof limit, "limit %.0f ms", kScreenChangeLimitMs);
        std::printf("screen change %s: wall %.1f ms, CPU above the driver %.1f ms (median of %zu; %s)\n", name,
                    MedianOf(changeWall[name]), MedianOf(changeAbove[name]), changeWall[name].size(), limit);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
