#include "Classes/AppEntry.h"

#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "Classes/FrameCapture.h"
#include "Classes/PlayerRenderingEnvironment.h"
#include "Classes/OrvanAppController.h"
#include "Classes/ScriptClock.h"
#include "Classes/Orvan/CameraCapture.h"
#include "Classes/Orvan/GlesHelper.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Classes/Orvan/VideoTextureCache.h"
#include "Classes/RunSummary.h"
#include "Classes/Sensors/MotionSensors.h"
#include "Platform/Services/GameCenterService.h"
#include "Platform/Services/RecordingService.h"
#include "Platform/Services/SocialNetworkService.h"
#include "Platform/Services/TournamentService.h"
#include "Classes/UncaughtException.h"
#include "Platform/Audio/AudioKit.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/Clock.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/HostOptions.h"
#include "Platform/Host/HostSystem.h"
#include "Platform/Host/SystemServices.h"
#include "Platform/Host/InputScript.h"
#include "Platform/Host/LocalNotification.h"
#include "Platform/Host/NotificationCenter.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/GfxDevice/PlayerServices/GfxPlayerServices.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerExit.h"
#include "Runtime/Player/PlayerStartup.h"

namespace {

// Folders the host is given are taken from the current folder once, so that
// every later join sees one absolute path.
std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}

// Opening the GL display loads the driver, the longest step before the first
// frame: it runs on a thread of its own while the engine starts, and the
// first caller of gl::Initialize waits for it (the display opens once). The
// thread is joined before the process ends, on every path: before the
// engine's exit handler on the player's exit (that handler destroys the
// allocators the driver's set-up allocates from, and a start that fails
// early exits while the display is still opening), and at the exit
// otherwise.
std::mutex s_DisplayOpeningLock;
std::thread s_DisplayOpening;

void FinishOpeningDisplay() {
    std::lock_guard<std::mutex> lock(s_DisplayOpeningLock);
    if (s_DisplayOpening.joinable()) s_DisplayOpening.join();
}

void StartOpeningDisplay() {
    std::lock_guard<std::mutex> lock(s_DisplayOpeningLock);
    if (s_DisplayOpening.joinable()) return;
    s_DisplayOpening = std::thread([] { gl::Initialize(); });
    static const bool s_JoinsAtExit = std::atexit(&FinishOpeningDisplay) == 0;
    (void)s_JoinsAtExit;
}

// A constant block whose address the registration line names.
const char kScriptModuleRegistration[] = "OrvanPlayer";

// Every exit of the player's run writes the run summary first; a quit the
// input asked for ends with the input's status.
int RunStatus(int status) { return status == 0 ? RunSummaryEndStatus() : status; }

int64_t FramesPresented() {
    const OrvanAppController* controller = OrvanAppController::Shared();
    return controller ? controller->presentCount() : 0;
}

// The scores the Game Center service was sent, "BOARD VALUE" each, the
// achievements' progress it was sent, "ID PERCENT" each (the percentage as
// a whole number), and the kinds of the service's own screens the game
// presented, in the run summary's entries.
void NoteGameCenterReports() {
    const services::GameCenterService* service = services::GameCenterService::shared();
    if (!service) return;
    for (const services::GcScore& score : service->reportedScores())
        RunSummaryAppendText("gamekit scores", score.category + " " + std::to_string(score.value));
    for (const services::GcAchievement& achievement : service->reportedAchievements())
        RunSummaryAppendText("gamekit achievements",
                             achievement.identifier + " " + std::to_string(std::lround(achievement.percentComplete)));
    for (const services::GameCenterService::Screen& screen : service->openScreens())
        RunSummaryAppendText("gamekit screens", screen.kind);
}

// What the tournament service was asked, each submitted result
// ("TOURNAMENT MATCH SCORE"), the recordings the recorder finished (each
// its metadata's "key=value" pairs in key order) and each time its sharing
// screen was shown, in the run summary's entries.
void NoteServiceCalls() {
    const services::TournamentService& tournament = services::TournamentService::Shared();
    for (const std::string& call : tournament.calls()) RunSummaryAppendText("tournament calls", call);
    for (const services::TournamentFields& result : tournament.submissions()) {
        auto field = [&](const char* key) { return services::FieldOf(result, key).value_or("-"); };
        RunSummaryAppendText("tournament submissions", field(services::kTournamentIdKey) + " " +
                                                           field(services::kMatchIdKey) + " " +
                                                           field(services::kScoreKey));
    }
    for (const services::RecordingService::Recording& recording : services::RecordingService::Shared().recordings()) {
        std::string text;
        for (const auto& [key, value] : recording.metadata) text += (text.empty() ? "" : " ") + key + "=" + value;
        RunSummaryAppendText("recordings", text);
    }
    for (const std::string& call : services::RecordingService::Shared().calls())
        if (call == "sharing") RunSummaryAppendText("recording sharing", "shown");
}

// What the platform's local notifications were asked, "FRAME scheduled|cancelled
// YYYY-MM-DD HH:MM:SS TITLE|BODY" each (the fire date in UTC, "-" for none),
// in the run summary's entries.
void NoteLocalNotifications() {
    const host::Application* app = host::Application::shared();
    if (!app) return;
    for (const host::Application::NotificationChange& change : app->notificationChanges()) {
        const host::LocalNotification& n = change.notification;
        std::string date = "-";
        if (n.fireDate) {
            const time_t seconds = static_cast<time_t>(std::floor(*n.fireDate + host::kSecondsFrom1970To2001));
            struct tm utc {};
            char text[32];
            if (gmtime_r(&seconds, &utc) && std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc) > 0) date = text;
        }
        RunSummaryAppendText("local notifications", std::to_string(change.frame) +
                                                        (change.cancelled ? " cancelled " : " scheduled ") + date + " " +
                                                        n.alertTitle.value_or("") + "|" + n.alertBody.value_or(""));
    }
}

// A run that draws only its captured frames (--draw captured) says so when
// something read pixels back from a frame it did not draw: drawing was on
// again from that read-back.
void NoteUndrawnReadbacks() {
    if (const uint32_t reads = gl::GetUndrawnReadbackCount())
        host::HostLog("player: %u read-back(s) of pixels from a frame not drawn (--draw captured); every frame was "
                      "drawn after the first\n",
                      reads);
}

// What the services and the platform were asked, in the summary, once:
// at the quit, or as the system ends a game it holds in the background
// (while the application still stands).
void NoteServicesAsked() {
    static bool noted = false;
    if (noted) return;
    noted = true;
    NoteGameCenterReports();
    NoteServiceCalls();
    NoteLocalNotifications();
}

void ExitWithRunSummary(int status) {
    // Every captured frame is a complete file before the process cleans up.
    FinishCaptureWriters();
    NoteUndrawnReadbacks();
    FinishOpeningDisplay();
    NoteServicesAsked();
    status = RunStatus(status);
    WriteRunSummary(status, FramesPresented());
    std::exit(status);
}

// --kill-after-event: the process ends at once, as a kill by the system
// would end it: no quit, no save of the game's own; only the harness's
// files (the captured frames, the summary) are made whole first.
[[noreturn]] void KillAfterEvent(const std::string& reason) {
    constexpr int kKilledStatus = 128 + SIGKILL;
    std::fprintf(stderr, "player: %s\n", reason.c_str());
    FinishCaptureWriters();
    RunSummaryNoteStop(kKilledStatus, reason);
    WriteRunSummary(kKilledStatus, FramesPresented());
    std::fflush(nullptr);
    ::kill(::getpid(), SIGKILL);
    std::_Exit(kKilledStatus);
}

// Damaged content ends the run with status 1: at start-up through the
// start-up's own failure, later after the frame in progress (the level in
// play stays on screen until then).
void StopOnContentFailure(const char* text) {
    std::fprintf(stderr, "player: %s\n", text);
    if (RunSummaryStopStatus() != 0) return;
    RunSummaryNoteStop(1, text);
    if (InputManager* input = GetInputManager()) input->m_QuitRequested = true;
}

}  // namespace

void AppInitPlatform(const host::HostOptions& options) {
    InstallUncaughtExceptionHandler();
    InitSystemVersionFlags(host::Device::current().systemVersion());
    SetVideoTextureCacheAvailable(true);
    InstallCameraCapture();
    InstallPlayerRenderingEnvironment();
    (void)options;

    std::fputc('\n', stdout);
    if (std::ftell(stdout) < 0) SetLogOutputCallback(&LogOutputToSystemLog);

    const std::string documents = host::GetHomeFolder() + "/Documents";
    setenv("XDG_CONFIG_HOME", documents.c_str(), 1);

    ProbeGameControllerFramework();
    InstallLocationServiceDelegate();
}

bool OrvanPlayerStart(int argc, char** argv, host::HostOptions& options, host::InputScript& script, int& status) {
    if (!host::ReadCommandLine(argc, argv, "player", options, status)) return false;
    std::string error;
    status = 2;
    SetRunSummaryPath(AbsolutePath(options.summaryPath));
    SetPlayerExitFunction(&ExitWithRunSummary);
    SetPlayerContentFailureFunction(&StopOnContentFailure);
    if (!options.killAfterEvent.empty())
        RunSummaryKillAfterEvent(options.killAfterEvent, options.killAfterCount, &KillAfterEvent);
    // A quit cleans the engine up before it exits: the capture's writer
    // thread must be done with the engine's memory by then.
    SetPlayerBeforeCleanupFunction(&FinishCaptureWriters);
    if (!options.inputPath.empty() && !host::LoadInputScript(options.inputPath, script, &error)) {
        std::fprintf(stderr, "%s: %s\n", host::ProgramName(argc, argv, "player").c_str(), error.c_str());
        RunSummaryNoteStop(status, error);
        return false;
    }
    if (!options.gameKitPath.empty()) {
        auto service = services::GameCenterService::fromFile(AbsolutePath(options.gameKitPath), &error);
        if (!service) {
            std::fprintf(stderr, "%s: %s\n", host::ProgramName(argc, argv, "player").c_str(), error.c_str());
            return false;
        }
        services::GameCenterService::install(std::move(service));
    }
    if (!options.socialNetworkPath.empty()) {
        auto service = services::SocialNetworkService::fromFile(AbsolutePath(options.socialNetworkPath), &error);
        if (!service) {
            std::fprintf(stderr, "%s: %s\n", host::ProgramName(argc, argv, "player").c_str(), error.c_str());
            return false;
        }
        services::SocialNetworkService::install(std::move(service));
    }
    if (!options.tournamentPath.empty() &&
        !services::TournamentService::Shared().LoadScript(AbsolutePath(options.tournamentPath), &error)) {
        std::fprintf(stderr, "%s: %s\n", host::ProgramName(argc, argv, "player").c_str(), error.c_str());
        return false;
    }
    if (!options.network.empty()) {
        host::ReachabilityFlags flags;
        flags.reachable = options.network != "none";
        flags.viaCarrier = options.network == "carrier";
        host::SetReachabilityOverride(flags);
    }
    options.dataFolder = AbsolutePath(options.dataFolder);
    options.homeFolder = AbsolutePath(options.homeFolder);
    options.captureFolder = AbsolutePath(options.captureFolder);
    options.inputPath = AbsolutePath(options.inputPath);
    // The audio kit mixes on the host's clock, into the WAV file when asked.
    FMOD::Kit_SetClock(&host::AbsoluteTime);
    FMOD::Kit_SetOutputFile(options.audioOut.empty() ? std::string() : AbsolutePath(options.audioOut));

    if (!options.gfxClient.empty())
        SetPlayerGfxClient(options.gfxClient == "threaded" ? PlayerGfxClient::Threaded : PlayerGfxClient::PassThrough);

    // Scripts read the clock the run loop will pace the frames by.
    if (options.realClock) host::SetClock(&host::DefaultRealClock());
    InstallScriptClock(options);
    // On the virtual clock a frame takes no time: a background load asked
    // for in it is in by its end, however fast the machine or busy its cores.
    PreloadManager::SetCompleteWithinFrame(!options.realClock);

    // The device and its folders are what they will be for the whole run.
    if (!options.dataFolder.empty()) host::SetBundleFolder(options.dataFolder);
    if (!options.homeFolder.empty()) host::SetHomeFolder(options.homeFolder);
    // Every file the game keeps goes under the home folder: one it cannot
    // use stops the start-up, so nothing is written anywhere else.
    if (!host::PrepareSandboxFolders(&error)) {
        std::fprintf(stderr, "%s: %s\n", host::ProgramName(argc, argv, "player").c_str(), error.c_str());
        status = 1;
        return false;
    }
    host::Device::current().setSystemVersion(options.systemVersion);
    host::Device::current().setModel(options.model);

    AppInitPlatform(options);
    // The display's thread allocates through the engine's allocators, which
    // are set up before it starts.
    InitializeEngineMemory();
    InstallBootExceptionWatch();
    // After the environment the driver reads is set.
    StartOpeningDisplay();
    InstallApplicationLayer();
    status = -1;
    if (!AppInitRuntime(argc, argv)) return false;

    // The generated script modules: nothing to register in this system.
    host::HostLog("-> registered script modules %p\n", static_cast<const void*>(kScriptModuleRegistration));
    DisableGyroscope();
    signal(SIGPIPE, SIG_IGN);
    status = 0;
    return true;
}

int OrvanPlayerMain(int argc, char** argv) {
    host::HostOptions options;
    host::InputScript script;
    int status = 0;
    if (!OrvanPlayerStart(argc, argv, options, script, status)) {
        WriteRunSummary(status, 0);
        FinishOpeningDisplay();
        return status;
    }
    OrvanAppController controller;
    const host::NotificationCenter::Token terminating = host::NotificationCenter::defaultCenter().addObserver(
        host::kApplicationWillTerminateNotification, [](const host::Notification&) { NoteServicesAsked(); });
    status = RunStatus(host::HostApplicationMain(options, std::move(script), &controller));
    host::NotificationCenter::defaultCenter().remove(terminating);
    NoteUndrawnReadbacks();
    WriteRunSummary(status, controller.presentCount());
    FinishOpeningDisplay();
    return status;
}
