// bench_startup_record TRACE HOME: the player's start-up on the game's data
// folder, with every GL call from the display's opening to the end of the
// frame that shows the home panel kept by the recording table (forwarding
// to the driver) and written to TRACE (bench/GLTrace.h). The player's home
// folder starts as a copy of HOME, the folder bench_startup's measured
// start-ups use, so that the recorded start-up is the one measured (the same
// first-launch state, the same caches). Prints what it kept; status 0 when
// the home panel was shown and the trace written.
#define ORVAN_BENCH_NO_MAIN
#include "bench/PlayerFrame.cpp"

#include "Platform/GL/RecordingGL.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "bench/GLTrace.h"

namespace {

constexpr const char* kHomePanelText = "MenuRunReport PanelShown(Home)";
std::string s_HomeToCopy;
bool s_HomePanelShown = false;
LogOutputCallback s_PreviousLog = nullptr;

int NoteHomePanel(int type, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char text[512];
    std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    if (std::strstr(text, kHomePanelText)) s_HomePanelShown = true;
    return s_PreviousLog ? s_PreviousLog(type, format, args) : 1;
}

void CopyHome(const std::string& home) {
    if (s_HomeToCopy.empty() || !std::filesystem::is_directory(s_HomeToCopy)) return;
    std::error_code ignored;
    std::filesystem::copy(s_HomeToCopy, home,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          ignored);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_startup_record TRACE HOME\n");
        return 2;
    }
    s_HomeToCopy = argv[2];
    s_PrepareHome = &CopyHome;
    gl::RecordingGL recording(&gl::GetRealDispatch());
    recording.keepPayloads = true;
    recording.Install();
    if (!StartPlayer()) return 1;
    // The game's menus log the panel they show (after the player's own
    // output is set up).
    s_PreviousLog = GetLogOutputCallback();
    SetLogOutputCallback(&NoteHomePanel);
    // The start-up's frames end where the engine became ready (its first
    // frame drawn) and after each frame the loop runs.
    std::vector<size_t> frameEnds = {recording.calls().size()};
    for (int frame = 0; frame < 600 && !s_HomePanelShown; ++frame) {
        RunOneFrame(s_App->runLoop());
        frameEnds.push_back(recording.calls().size());
    }
    recording.Uninstall();
    SetLogOutputCallback(s_PreviousLog);
    if (!s_HomePanelShown) {
        std::fprintf(stderr, "bench_startup_record: the home panel was not shown\n");
        return 1;
    }
    size_t payload = 0, client = 0;
    int contexts = 0;
    for (const gl::RecordingGL::Call& call : recording.calls()) {
        payload += call.payload.size();
        contexts = std::max(contexts, call.context + 1);
        for (gl::RecordingGL::ArgumentKind kind : call.kinds)
            if (kind == gl::RecordingGL::ArgumentKind::ClientData) ++client;
    }
    if (!Bench::GLTrace::Write(argv[1], recording.calls(), frameEnds)) {
        std::fprintf(stderr, "bench_startup_record: the trace could not be written to %s\n", argv[1]);
        return 1;
    }
    std::printf("recorded: %zu GL calls on %d contexts, %zu payload bytes, %d unsized inputs, %zu client arrays, "
                "%d frames\n",
                recording.calls().size(), contexts, payload, recording.unsizedInputs, client, GetRenderFrameCounter());
    std::fflush(stdout);
    // The home folder goes; the engine's teardown is not part of the trace.
    RemoveHomeFolder();
    _exit(0);
}
