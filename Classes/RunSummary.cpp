#include "Classes/RunSummary.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <vector>

#include "Classes/ObjectTrace.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/InputScript.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingFacade.h"

namespace {

using Json = nlohmann::ordered_json;

// The boot's exceptions kept in the summary; any more are only counted.
constexpr size_t kBootExceptionsKept = 20;

// Appended texts this long or longer (the menus' layouts, several
// kilobytes each, written whenever they change) wait in a file beside the
// summary rather than in the player's memory, so that a long play's
// resident set is the game's, not its own account's.
constexpr size_t kSpilledTextBytes = 256;

struct Summary {
    std::string path;
    bool written = false;
    int stopStatus = 0;
    std::string stopReason;
    Json input = Json::array();
    Json entries = Json::object();
    // The boot's script exceptions (the log may be written from any thread).
    std::mutex bootLock;
    bool booted = false;
    std::vector<std::string> bootExceptions;  // the first kBootExceptionsKept
    size_t bootExceptionCount = 0;
    // The file the long texts wait in (unlinked once open: it goes with
    // the process however it ends); -1 before the first or when it could
    // not be made, when they are kept in memory.
    int spill = -1;
    bool spillTried = false;
    uint64_t spilled = 0;
};

Summary& State() {
    static Summary summary;
    return summary;
}

// A long text's place in the spill file, in the list where the text
// goes: a binary value, which no script entry can be.
Json SpilledText(const std::string& text) {
    Summary& summary = State();
    if (!summary.spillTried) {
        summary.spillTried = true;
        const std::string file = summary.path + ".spill";
        summary.spill = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (summary.spill >= 0) ::unlink(file.c_str());
    }
    if (summary.spill < 0) return text;
    const uint64_t at = summary.spilled;
    for (size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::pwrite(summary.spill, text.data() + done, text.size() - done, off_t(at + done));
        if (wrote <= 0) return text;
        done += size_t(wrote);
    }
    summary.spilled += text.size();
    const uint64_t place[2] = {at, text.size()};
    const auto* bytes = reinterpret_cast<const uint8_t*>(place);
    return Json::binary(std::vector<uint8_t>(bytes, bytes + sizeof place));
}

// The entries with each spilled text read back into its place.
Json EntriesWithSpilledTexts(const Json& entries) {
    const int spill = State().spill;
    Json out = entries;
    if (spill < 0) return out;
    for (auto& [key, value] : out.items()) {
        if (!value.is_array()) continue;
        for (Json& item : value) {
            if (!item.is_binary()) continue;
            uint64_t place[2] = {0, 0};
            std::memcpy(place, item.get_binary().data(), std::min(sizeof place, item.get_binary().size()));
            std::string text(size_t(place[1]), '\0');
            for (size_t done = 0; done < text.size();) {
                const ssize_t got = ::pread(spill, text.data() + done, text.size() - done, off_t(place[0] + done));
                if (got <= 0) {
                    text.resize(done);
                    break;
                }
                done += size_t(got);
            }
            item = std::move(text);
        }
    }
    return out;
}

Json& ListUnder(const std::string& key) {
    Json& entry = State().entries[key];
    if (!entry.is_array()) entry = Json::array();
    return entry;
}

// The watch of --kill-after-event.
struct KillWatch {
    std::string event;
    int64_t left = 0;
    bool armed = false;
    std::string reason;
    void (*kill)(const std::string&) = nullptr;
};

KillWatch& Kill() {
    static KillWatch watch;
    return watch;
}

void KillIfArmed(const std::string& next) {
    KillWatch& watch = Kill();
    if (!watch.armed || !watch.kill) return;
    watch.kill(watch.reason + (next.empty() ? ", at the frame's end" : ", as it sends " + next));
}

// An "events" entry, "FRAME NAME": the bus sends NAME.
void NoteSentForKill(const std::string& entry) {
    const size_t space = entry.find(' ');
    KillIfArmed(space == std::string::npos ? entry : entry.substr(space + 1));
    KillWatch& watch = Kill();
    if (watch.left <= 0) return;
    if (space == std::string::npos || entry.compare(space + 1, std::string::npos, watch.event) != 0) return;
    if (--watch.left > 0) return;
    watch.armed = true;
    watch.reason = "killed after the event " + watch.event + " (frame " + entry.substr(0, space) + ")";
}

// --- OrvanEngine.RunSummary: a null key is refused on the script side.

std::string Text(ScriptingStringPtr text) { return text ? ScriptingStringToUtf8(text).c_str() : std::string(); }

void RunSummary_SetText(ScriptingStringPtr key, ScriptingStringPtr value) { RunSummarySetText(Text(key), Text(value)); }
void RunSummary_SetNumber(ScriptingStringPtr key, double value) { RunSummarySetNumber(Text(key), value); }
void RunSummary_Add(ScriptingStringPtr key, double number) { RunSummaryAdd(Text(key), number); }
void RunSummary_AppendText(ScriptingStringPtr key, ScriptingStringPtr value) {
    RunSummaryAppendText(Text(key), Text(value));
}
void RunSummary_AppendNumber(ScriptingStringPtr key, double value) { RunSummaryAppendNumber(Text(key), value); }
void RunSummary_Stop(ScriptingStringPtr reason) { RunSummaryStopByScript(Text(reason)); }
bool RunSummary_get_isRecording() { return RunSummaryIsRecording(); }

// Without a summary to write, entries are dropped: a long run must not keep
// every lane and frame it would have reported.
Json* EntryUnder(const std::string& key) {
    if (!RunSummaryIsRecording()) return nullptr;
    return &State().entries[key];
}

void NoteBootException(LogType type, const char* format, va_list args) {
    if (type != kLogTypeException) return;
    Summary& summary = State();
    std::lock_guard<std::mutex> lock(summary.bootLock);
    if (summary.booted) return;
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    std::string message(text);
    // The exception's first line; the stack trace stays in the log.
    message = message.substr(0, message.find('\n'));
    if (summary.bootExceptions.size() < kBootExceptionsKept) summary.bootExceptions.push_back(message);
    ++summary.bootExceptionCount;
}

bool HadBootException() {
    Summary& summary = State();
    std::lock_guard<std::mutex> lock(summary.bootLock);
    return summary.bootExceptionCount != 0;
}

}  // namespace

void InstallBootExceptionWatch() {
    static const bool installed = (AddLogListener(&NoteBootException), true);
    (void)installed;
}

void RunSummaryNoteFramePresented() {
    KillIfArmed({});
    Summary& summary = State();
    {
        std::lock_guard<std::mutex> lock(summary.bootLock);
        if (summary.booted) return;
    }
    const bool loading = GetPreloadManager().IsLoadingOrQueued();
    std::lock_guard<std::mutex> lock(summary.bootLock);
    if (!loading) summary.booted = true;
}

int RunSummaryEndStatus() {
    if (const int stop = RunSummaryStopStatus(); stop != 0) return stop;
    return HadBootException() ? 1 : 0;
}

void SetRunSummaryPath(const std::string& path) { State().path = path; }

void RunSummaryNoteInputLine(const host::InputEvent& line, int64_t frame) {
    Json& input = State().input;
    if (line.kind == host::InputEventKind::WaitObject || line.kind == host::InputEventKind::WaitEvent ||
        line.kind == host::InputEventKind::WaitClock) {
        // Its second report: the frame its object was found in (its event sent in).
        for (auto it = input.rbegin(); it != input.rend(); ++it)
            if ((*it)["line"] == line.line && !it->contains("found")) {
                (*it)["found"] = frame;
                if (!line.closing.empty()) (*it)["closed"] = line.closed;
                return;
            }
    }
    Json entry = {{"line", line.line}, {"text", line.source}, {"frame", frame}};
    // Where a tap, or a swipe from an object, touched first; a pinch at an
    // object, its centre.
    if (line.kind == host::InputEventKind::Tap || line.kind == host::InputEventKind::TapObject ||
        ((line.kind == host::InputEventKind::Swipe || line.kind == host::InputEventKind::Pinch) &&
         !line.objectName.empty())) {
        entry["x"] = line.x;
        entry["y"] = line.y;
        if (!line.warning.empty()) entry["warning"] = line.warning;
    }
    input.push_back(std::move(entry));
}

void RunSummaryNoteStop(int status, const std::string& reason) {
    State().stopStatus = status;
    State().stopReason = reason;
}

void RunSummaryStopByScript(const std::string& reason) {
    if (State().path.empty() || State().stopStatus != 0) return;
    std::fprintf(stderr, "player: %s\n", reason.c_str());
    RunSummaryNoteStop(host::Application::kInputStopStatus, reason);
    if (InputManager* input = GetInputManager()) input->m_QuitRequested = true;
}

int RunSummaryStopStatus() { return State().stopStatus; }

bool RunSummaryIsRecording() { return !State().path.empty(); }

void RunSummarySetText(const std::string& key, const std::string& value) {
    if (Json* entry = EntryUnder(key)) *entry = value;
}
void RunSummarySetNumber(const std::string& key, double value) {
    if (Json* entry = EntryUnder(key)) *entry = value;
}

void RunSummaryAdd(const std::string& key, double number) {
    if (Json* entry = EntryUnder(key)) *entry = (entry->is_number() ? entry->get<double>() : 0.0) + number;
}

void RunSummaryAppendText(const std::string& key, const std::string& value) {
    if (key == "events") {
        NoteSentForKill(value);
        // An input script's wait-event hears the bus's events here.
        if (host::Application* app = host::Application::shared(); app != nullptr)
            if (const size_t space = value.find(' '); space != std::string::npos) app->noteGameEvent(value.substr(space + 1));
    }
    if (!RunSummaryIsRecording()) return;
    Json& list = ListUnder(key);
    if (value.size() >= kSpilledTextBytes) list.push_back(SpilledText(value));
    else list.push_back(value);
}
void RunSummaryAppendNumber(const std::string& key, double value) {
    if (RunSummaryIsRecording()) ListUnder(key).push_back(value);
}

std::string RunSummaryText(int status, int64_t framesPresented) {
    const Summary& summary = State();
    Json out = {{"status", status}};
    if (!summary.stopReason.empty()) out["stopped"] = summary.stopReason;
    out["framesPresented"] = framesPresented;
    out["input"] = summary.input;
    Json traced = Json::object();
    for (const auto& [name, p] : LastTracedPositions())
        traced[name] = {{"frame", p.frame}, {"position", {p.x, p.y, p.z}}};
    out["traced"] = std::move(traced);
    {
        Summary& mutableSummary = State();
        std::lock_guard<std::mutex> lock(mutableSummary.bootLock);
        if (mutableSummary.bootExceptionCount != 0) {
            out["bootExceptions"] = mutableSummary.bootExceptions;
            out["bootExceptionCount"] = mutableSummary.bootExceptionCount;
        }
    }
    out["entries"] = EntriesWithSpilledTexts(summary.entries);
    // Texts from scripts and input lines may hold any bytes: what is not UTF-8
    // is written as U+FFFD rather than stopping the writer.
    return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void RunSummaryKillAfterEvent(const std::string& event, int64_t count, void (*kill)(const std::string& reason)) {
    KillWatch& watch = Kill();
    watch = KillWatch{};
    watch.event = event;
    watch.left = event.empty() ? 0 : count;
    watch.kill = kill;
}

bool WriteRunSummary(int status, int64_t framesPresented) {
    Summary& summary = State();
    if (summary.path.empty() || summary.written) return true;
    summary.written = true;
    // Written beside and moved into place: a reader never sees half a file.
    const std::string partial = summary.path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << RunSummaryText(status, framesPresented);
        if (!out.flush()) {
            std::fprintf(stderr, "player: cannot write the run summary %s\n", summary.path.c_str());
            std::remove(partial.c_str());
            return false;
        }
    }
    if (std::rename(partial.c_str(), summary.path.c_str()) != 0) {
        std::fprintf(stderr, "player: cannot write the run summary %s\n", summary.path.c_str());
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

void RegisterRunSummaryBindings() {
    AddInternalCall("OrvanEngine.RunSummary::SetText", &RunSummary_SetText);
    AddInternalCall("OrvanEngine.RunSummary::SetNumber", &RunSummary_SetNumber);
    AddInternalCall("OrvanEngine.RunSummary::Add", &RunSummary_Add);
    AddInternalCall("OrvanEngine.RunSummary::AppendText", &RunSummary_AppendText);
    AddInternalCall("OrvanEngine.RunSummary::AppendNumber", &RunSummary_AppendNumber);
    AddInternalCall("OrvanEngine.RunSummary::Stop", &RunSummary_Stop);
    AddInternalCall("OrvanEngine.RunSummary::get_isRecording", &RunSummary_get_isRecording);
}

void InstallRunSummaryBindings() { GetModuleRegistry().AddInternalCalls(&RegisterRunSummaryBindings); }

void ResetRunSummaryForTesting() {
    Summary& summary = State();
    summary.path.clear();
    summary.written = false;
    summary.stopStatus = 0;
    summary.stopReason.clear();
    summary.input = Json::array();
    summary.entries = Json::object();
    if (summary.spill >= 0) ::close(summary.spill);
    summary.spill = -1;
    summary.spillTried = false;
    summary.spilled = 0;
    Kill() = KillWatch{};
    std::lock_guard<std::mutex> lock(summary.bootLock);
    summary.booted = false;
    summary.bootExceptions.clear();
    summary.bootExceptionCount = 0;
}
