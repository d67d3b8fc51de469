#include "Classes/OrvanAppController.h"

#include "Classes/InputObjects.h"
#include "Classes/NetworkStart.h"
#include "Classes/ObjectTrace.h"
#include "Classes/RunSummary.h"

#include "Classes/Orvan/ImagePlacement.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Classes/AppTouches.h"
#include "Classes/Notifications/NotificationServices.h"
#include "Classes/TournamentRouting.h"
#include "Runtime/Player/TimeManager.h"
#include "Platform/Services/SystemAlerts.h"
#include "Platform/Services/TournamentService.h"
#include "Classes/EngineModules.h"
#include "Classes/HostPlayerPlatform.h"
#include "Platform/Host/URLConnection.h"
#include "Classes/Orvan/GlesHelper.h"
#include "Platform/GL/GLDispatch.h"
#include "Plugins/Shell/PluginServices.h"
#include "Classes/Orvan/DisplayManager.h"
#include "Classes/Orvan/DisplayScriptServices.h"
#include "Classes/Orvan/DeviceFactsHooks.h"
#include "Classes/Orvan/HardwareReportFacts.h"
#include "Classes/Orvan/GlesDeviceHooks.h"
#include "Classes/Orvan/MetalDeviceHooks.h"
#include "Classes/Orvan/GlesSurface.h"
#include "Classes/Orvan/MetalSurface.h"
#include "Classes/Orvan/MoviePlayer.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrvanView.h"
#include "Classes/UI/SplashScreen.h"
#include "Classes/UI/TouchScreenKeyboardBindings.h"
#include "Classes/UI/OrvanViewController.h"
#include "Classes/Fonts/SystemFontCatalogue.h"
#include "Classes/Sensors/MotionSensors.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/Bundle.h"
#include "Platform/Host/Value.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/WebViews.h"
#include "Platform/Host/Window.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/StartupWork.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/PlayerExit.h"
#include "Runtime/Player/PlayerPause.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Player/GfxServices.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/GfxDevice/GLES/GLSLProgramUtilsGLES.h"
#include "Runtime/Player/TouchInput.h"
#include "Runtime/Player/ApplicationInterface.h"

namespace {
constexpr const char* kViewHandlingUnit = "Classes/UI/OrvanAppController+ViewHandling";

// With --verbose, a line as each step of the start-up ends, so that the time
// to the home screen can be split by what took it (its arrival on the
// output is the step's end).
void LogStartupMark(const char* step) {
    if (const host::Application* app = host::Application::shared(); app && app->options().verbose)
        host::HostLog("-> start-up step done: %s\n", step);
}

// With --verbose, after each of the start-up's presented frames (its first
// ten seconds at 60 Hz) that changed them, the level loads' and the scripts'
// start's time so far (Runtime/Core/Misc/StartupWork.h), so that the time to
// a mark the game prints can be split by them too.
constexpr int64_t kStartupWorkFrames = 600;

void LogStartupWork(int64_t frame) {
    static StartupWorkTimes logged;
    if (frame > kStartupWorkFrames) return;
    const StartupWorkTimes times = GetStartupWorkTimes();
    if (times.levelLoadSeconds == logged.levelLoadSeconds && times.scriptStartSeconds == logged.scriptStartSeconds)
        return;
    logged = times;
    host::HostLog("-> start-up work so far: level loads %.1f ms, script start-up %.1f ms\n",
                  times.levelLoadSeconds * 1e3, times.scriptStartSeconds * 1e3);
}

// --draw captured, or no --draw and ORVAN_PLAYER_DRAW=captured.
bool DrawsCapturedOnly(const host::Application& app) {
    const std::string& draw = app.options().draw;
    if (!draw.empty()) return draw == "captured";
    const char* fromEnvironment = std::getenv("ORVAN_PLAYER_DRAW");
    return fromEnvironment && std::string(fromEnvironment) == "captured";
}
}

OrvanAppController::OrvanAppController() {
    // The tournament service announces its events on the default centre.
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    for (const char* name : TournamentEventNames())
        m_TournamentObservers.push_back(center.addObserver(name, &RouteTournamentNotification));
}

OrvanAppController::~OrvanAppController() {
    for (uint64_t token : m_TournamentObservers) host::NotificationCenter::defaultCenter().remove(token);
    StopMotionSensors();
    if (m_DisplayLink) m_DisplayLink->invalidate();
}

OrvanAppController* OrvanAppController::Shared() {
    host::Application* app = host::Application::shared();
    return app ? dynamic_cast<OrvanAppController*>(app->delegate()) : nullptr;
}

bool OrvanAppController::applicationDidFinishLaunching(host::Application& app, const host::Value& launchOptions) {
    m_RunLoop = &app.runLoop();
    m_QuitAtFrame = app.options().frames;
    // Input-script frames, --frames and the captured files all count
    // presented frames: the script's frame N is the one presented Nth.
    app.setFrameNumberSource([this] { return nextFrameNumber(); });
    // A scripted quit asks the game to quit, as the script quit call does.
    app.setQuitHandler([] {
        if (InputManager* input = GetInputManager()) input->m_QuitRequested = true;
    });
    // Lines that name objects ask the scene; a run the input cannot go on
    // with quits after the frame in progress, with the input's status.
    app.setObjectQueries({[](const std::string& name) { return FindGameObjectByName(name, true) != nullptr; },
                          &GameObjectTapPoint, &GameObjectTakesTouches, [] {
                              const TimeManager* time = GetTimeManager();
                              return time == nullptr || time->GetTimeScale() > 0.f;
                          },
                          // What the frame's loading step could not finish
                          // (it finishes every load within the frame on the
                          // virtual clock, but for one running too long);
                          // a game that made no manager loads nothing.
                          [] {
                              PreloadManager* preload = GetPreloadManagerIfCreated();
                              return preload != nullptr && preload->IsLoadingOrQueued();
                          },
                          &GameObjectHasCollider});
    app.setInputLineObserver(&RunSummaryNoteInputLine);
    // An alert-button line taps the system alert on top.
    app.setAlertHandler([](int button) { return services::SystemAlerts::shared().tapTop(button); });
    app.setInputStopHandler([](int status, const std::string& reason) {
        std::fprintf(stderr, "player: %s\n", reason.c_str());
        RunSummaryNoteStop(status, reason);
        if (InputManager* input = GetInputManager()) input->m_QuitRequested = true;
    });

    routeLaunchNotifications(launchOptions);
    host::Device& device = host::Device::current();
    if (!device.isGeneratingDeviceOrientationNotifications()) device.beginGeneratingDeviceOrientationNotifications();

    AppInitNoGraphics(host::Bundle::main().bundlePath().c_str());
    LogStartupMark("script runtime and settings");

    selectRenderingAPI();
    OrvanRenderingView::InitializeForAPI(renderingAPI());

    DisplayManager::Initialize();
    m_MainDisplay = DisplayManager::Instance().mainDisplay()->createView(true, false);
    m_Window = m_MainDisplay->window();

    KeyboardDelegate::Initialize();
    createViewHierarchy();
    preStartOrvan();
    GetPluginServices().pluginsDidFinishLaunching(launchOptions, this);
    return true;
}

void OrvanAppController::startOrvan() {
    if (m_EngineReady)
        host::HandleAssertionFailure("[OrvanAppController startOrvan:]", this, "Classes/OrvanAppController", 142,
                                     "[OrvanAppController startOrvan:] called after Orvan has been initialized");
    // The GL driver has loaded by now: libcurl loads beside the device's
    // creation and the first level's load, ready for the first download.
    host::StartURLLoading();
    AppInitGraphics();
    DisplayManager::Instance().updateDisplayListInOrvan();
    // The splash screen's orientation is the content's until the game shows.
    updateOrientationFromController(SplashScreenController::Instance());
    AppStartFirstScene();
    LogStartupMark("first level");
    logStartupFigures();
    m_ProgramsBeforeFirstFrame = GetGLProgramsMade();
    showGameUI();
    createDisplayLink();
    AppSetPlayerFocus(1);
}

void OrvanAppController::logStartupFigures() {
    const host::Application* app = host::Application::shared();
    if (!app || !app->options().verbose) return;
    const LoadingWaitFigures figures = GetLoadingWaitFigures();
    host::HostLog("-> first level loaded: level-load waits %llu polls, %llu sleeps; procedural materials looked up %llu "
                  "times; %llu shader programs made\n",
                  static_cast<unsigned long long>(figures.polls), static_cast<unsigned long long>(figures.sleeps),
                  static_cast<unsigned long long>(figures.proceduralLooks),
                  static_cast<unsigned long long>(GetGLProgramsMade()));
}

void OrvanAppController::callbackGfxInited() {
    ScopedShellGLWork shellWork;
    if (renderingAPI() != apiMetal)
        InitRenderingGLES();
    else
        InitRenderingMTL();
    m_RenderingInitialised = true;
    shouldAttachRenderDelegate();
    if (RenderPluginDelegate* delegate = GetRenderDelegate()) delegate->mainDisplayInited(m_MainDisplay->surface());
    if (host::Application* app = host::Application::shared(); app && !app->options().captureFolder.empty()) {
        DisplayManager::Instance().capture().SetFrames(app->options().captureFrames);
        DisplayManager::Instance().capture().Start(app->options().captureFolder);
    }
    chooseCapturedDrawing(1);
    if (m_OrvanView) m_OrvanView->recreateGLESSurface();
    m_MainDisplay->surface()->screenshotAllowed = 1;
}

host::View* OrvanAppController::initOrvanView() {
    if (!m_OrvanView) {
        m_OrvanView.reset(OrvanView::CreateFromMainScreen());
        m_OrvanView->setName("OrvanView");
    }
    return m_OrvanView.get();
}

void OrvanAppController::createViewHierarchy() {
    initOrvanView();
    if (!m_Window)
        host::HandleAssertionFailure("-[OrvanAppController createViewHierarchy]", this, kViewHandlingUnit, 69,
                                     "_window should be inited at this point");
    m_RootView = m_OrvanView.get();
    m_RootController = CreateRootViewController(m_OrvanView.get());
    if (!m_RootController)
        host::HandleAssertionFailure("-[OrvanAppController createViewHierarchy]", this, kViewHandlingUnit, 73,
                                     "createViewHierarchyImpl must assign _rootController");
    m_RootView->setContentScaleFactor(host::Screen::main()->nativeScale());
    m_RootView->setAutoresizingMask(18);
    if (m_RootController) {
        m_RootController->setWantsFullScreenLayout(true);
        m_RootController->setView(m_RootView);
    }
    if (m_Window) {
        m_Window->makeKeyAndVisible();
        ShowSplashScreen(m_Window);
        const host::Value* style = host::Bundle::main().objectForInfoDictionaryKey("Orvan_LoadingActivityIndicatorStyle");
        ShowActivityIndicator(SplashScreen::Instance(), style && style->isIntegerNumber() ? style->intValue() : -1);
    }
}

void OrvanAppController::showGameUI() {
    HideSplashScreen();
    updateOrientationFromController(m_RootController.get());
    if (m_OrvanView) m_OrvanView->recreateGLESSurface();
    m_Window->addSubview(m_RootView);
    m_Window->setRootViewController(m_RootController.get());
    m_Window->bringSubviewToFront(m_RootView);
    if (host::Application* app = host::Application::shared()) app->setMainView(m_OrvanView.get());
    m_EngineReady = true;
    if (!AppIsPlayerPaused()) {
        setPresentSuppressed(true);
        RepaintFrame(false);
        setPresentSuppressed(false);
    }
    repaint();
}

void OrvanAppController::transitionToViewController(std::unique_ptr<host::ViewController> controller) {
    if (!controller) return;
    if (m_RootController) m_RootController->setView(nullptr);
    controller->setView(m_RootView);
    std::unique_ptr<host::ViewController> previous = std::move(m_RootController);
    m_RootController = std::move(controller);
    if (m_Window) m_Window->setRootViewController(m_RootController.get());
    if (m_RootView) m_RootView->layoutSubviews();
}

void OrvanAppController::checkOrientationRequest() {
    const int requested = AppGetRequestedOrientation();
    if (requested == 5) {
        if (!m_AutorotationActive) {
            transitionToViewController(CreateRootViewController(m_OrvanView.get()));
            host::ViewController::attemptRotationToDeviceOrientation();
        }
        m_AutorotationActive = true;
        return;
    }
    if (m_OrvanView && requested != m_OrvanView->contentOrientation()) orientOrvan(requested);
    m_AutorotationActive = false;
}

void OrvanAppController::orientOrvan(int orientation) {
    if (m_EngineReady) AppFinishRendering();
    KeyboardDelegate::StartReorientation();
    onForcedOrientation(orientation);
    if (host::Application* app = host::Application::shared())
        app->setStatusBarOrientation(ConvertToIOSOrientation(orientation));
    KeyboardDelegate::FinishReorientation();
}

void OrvanAppController::onForcedOrientation(int orientation) {
    if (m_OrvanView) m_OrvanView->willRotateTo(orientation);
    transitionToViewController(CreateRootViewController(m_OrvanView.get()));
    if (m_OrvanView) m_OrvanView->didRotate();
}

void OrvanAppController::updateOrientationFromController(host::ViewController* controller) {
    if (!controller) return;
    const int orientation = ConvertToOrvanOrientation(controller->interfaceOrientation());
    if (RenderPluginDelegate* delegate = GetRenderDelegate()) delegate->onOrientationChange(orientation);
    orientOrvan(orientation);
}

void OrvanAppController::applicationDidBecomeActive(host::Application& app) {
    std::puts("-> applicationDidBecomeActive()");
    if (m_EngineReady) {
        if (m_ResignedActive) AppSetPlayerPause(false);
        AppSetPlayerFocus(1);
    } else if (!m_StartScheduled) {
        m_StartScheduled = true;
        app.runLoop().postAfter(0, [this] { startOrvan(); });
    }
    m_ResignedActive = false;
    if (m_Window) m_Window->makeKeyAndVisible();
}

void OrvanAppController::applicationWillResignActive(host::Application&) {
    std::puts("-> applicationWillResignActive()");
    if (m_EngineReady) {
        AppSetPlayerFocus(0);
        AppSetPlayerPause(true);
        StopCurrentMovie();
        // One more frame, drawn past the pause and presented.
        RepaintFrame(true);
    }
    WaitForSubmittedPresents();
    m_ResignedActive = true;
}

void OrvanAppController::applicationDidEnterBackground(host::Application& app) {
    // Badge 1 and back to 0 clears the delivered notifications.
    app.setApplicationIconBadgeNumber(1);
    app.setApplicationIconBadgeNumber(0);
    // Cancelled before the plugins' hook, which schedules their own queue.
    CancelAllLocalNotifications();
    services::TournamentService::Shared().RestoreNotifications();
    GetPluginServices().pluginsDidEnterBackground();
    std::puts("-> applicationDidEnterBackground()");
}

void OrvanAppController::applicationWillEnterForeground(host::Application&) {
    GetPluginServices().pluginsWillEnterForeground();
    std::puts("-> applicationWillEnterForeground()");
    if (m_EngineReady && m_OrvanView) m_OrvanView->recreateGLESSurfaceIfNeeded();
}

void OrvanAppController::applicationDidReceiveMemoryWarning(host::Application&) {
    std::puts("WARNING -> applicationDidReceiveMemoryWarning()");
    // The game releases what it can once no run is in play.
    if (m_EngineReady) GetPluginServices().pluginsDidReceiveMemoryWarning();
}

void OrvanAppController::applicationWillTerminate(host::Application&) {
    std::puts("-> applicationWillTerminate()");
    AppCleanup();
}

bool OrvanAppController::openURL(const char* url, const char* sourceApplication, const host::Value* annotation) {
    host::Value::Dictionary info;
    info.reserve(3);
    if (url) info.emplace_back("url", host::Value::String(url));
    if (sourceApplication) info.emplace_back("sourceApplication", host::Value::String(sourceApplication));
    if (annotation) info.emplace_back("annotation", *annotation);
    host::NotificationCenter::defaultCenter().post("kOrvanOnOpenURL", this,
                                                   host::Value::MakeDictionary(std::move(info)));
    GetPluginServices().facebookHandleOpenUrl(url, sourceApplication);
    std::string text;
    for (const char* p = url ? url : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == '2' && p[2] == '0') {
            text += ' ';
            p += 2;
        } else {
            text += *p;
        }
    }
    GetPluginServices().storeLaunchUrl(text.c_str());
    return true;
}

void OrvanAppController::openAppStore(const std::string& itemIdentifier) {
    auto store = std::make_unique<host::StoreProductViewController>();
    host::StoreProductViewController* pending = store.get();
    bool loaded = false;
    store->loadProduct(itemIdentifier, [&loaded](bool result) { loaded = result; });
    if (!loaded) return;
    pending->presented = true;
    m_StoreController = std::move(store);
}

void OrvanAppController::productViewControllerDidFinish(host::StoreProductViewController* controller) {
    if (controller) controller->presented = false;
    if (controller == m_StoreController.get()) m_StoreController.reset();
}

void OrvanAppController::routeLaunchNotifications(const host::Value& launchOptions) {
    std::puts("-> applicationDidFinishLaunching()");
    const host::Value* remote = launchOptions.find(host::kLaunchOptionsRemoteNotificationKey);
    const host::Value* local = launchOptions.find(host::kLaunchOptionsLocalNotificationKey);
    services::TournamentService& tournament = services::TournamentService::Shared();
    if (remote) tournament.HandleNotification(*remote, true);
    if (local) tournament.HandleNotification(*local, true);
    IPluginServices& plugins = GetPluginServices();
    if (local) {
        const host::Value* userInfo = local->find("userInfo");
        plugins.pluginsNoteLocalNotificationId(userInfo && userInfo->isDictionary() ? userInfo : nullptr);
    }
    if (remote) plugins.pluginsNoteRemoteAlert(*remote);
    if (local) AppQueueLocalNotification(host::LocalNotificationFromValue(*local));
    if (remote) {
        plugins.pluginsDidReceiveRemoteNotification(*remote);
        const host::Value* aps = remote->find("aps");
        const host::Value* mid = aps ? aps->find("mid") : nullptr;
        plugins.sendMessageCounter(mid && mid->isString() ? mid->stringValue() : "mid was null!");
        AppQueueRemoteNotification(*remote);
    }
}

void OrvanAppController::didReceiveLocalNotification(host::Application& app, const host::LocalNotification& notification) {
    const host::Value value = host::LocalNotificationToValue(notification);
    services::TournamentService::Shared().HandleNotification(value, false);
    if (app.state() != host::ApplicationState::Active)
        GetPluginServices().pluginsNoteLocalNotificationId(notification.userInfo.isDictionary() ? &notification.userInfo
                                                                                                : nullptr);
    host::NotificationCenter::defaultCenter().post("kOrvanDidReceiveLocalNotification", this, value);
    AppQueueLocalNotification(notification);
}

void OrvanAppController::didReceiveRemoteNotification(host::Application& app, const host::Value& payload) {
    services::TournamentService::Shared().HandleNotification(payload, false);
    if (app.state() != host::ApplicationState::Active) GetPluginServices().pluginsNoteRemoteAlert(payload);
    host::NotificationCenter::defaultCenter().post("kOrvanDidReceiveRemoteNotification", this, payload);
    GetPluginServices().pluginsDidReceiveRemoteNotification(payload);
    AppQueueRemoteNotification(payload);
}

void OrvanAppController::didRegisterForRemoteNotifications(host::Application&, const std::vector<uint8_t>& token) {
    services::TournamentService::Shared().SetNotificationToken(DeviceTokenText(token));
    host::NotificationCenter::defaultCenter().post("kOrvanDidRegisterForRemoteNotificationsWithDeviceToken", this,
                                                   host::Value::MakeData(token));
    GetPluginServices().pluginsOnPushPermissionsGranted(token);
    AppSetRemoteDeviceToken(token);
}

void OrvanAppController::didFailToRegisterForRemoteNotifications(host::Application&, const host::NotificationError& error) {
    services::TournamentService::Shared().SetNotificationToken(std::nullopt);
    host::NotificationCenter::defaultCenter().post("kOrvanDidFailToRegisterForRemoteNotificationsWithError", this,
                                                   host::Value::String(error.localizedDescription));
    AppSetRemoteRegistrationError(error);
}

// Settings that show the player nothing (no badge, sound or alert) are no
// answer of his: asking for remote notifications on them would hand out a
// device token that the game takes for a push permission already asked for.
void OrvanAppController::didRegisterUserNotificationSettings(host::Application& app, int types) {
    if (types != 0) app.registerForRemoteNotifications();
}

bool OrvanAppController::paused() const { return AppIsPlayerPaused(); }
void OrvanAppController::setPaused(bool pause) { AppSetPlayerPause(pause); }

void OrvanAppController::setPresentSuppressed(bool suppressed) {
    WaitForSubmittedPresents();
    m_PresentSuppressed = suppressed;
}

void OrvanAppController::noteRepaintFrame() { ++m_RepaintCount; }

// Captured frames only (--draw captured, or ORVAN_PLAYER_DRAW=captured
// without the option): a run that captures none draws none; one that
// captures every frame draws them all; one given --capture-frames draws
// those and the frame before each (so that what a frame renders for the
// next, a reflection or a render texture, is there as when every frame is
// drawn). Called before the first frame and after each present, on the
// thread that presents (a threaded client's worker), so the switch falls
// between two frames' GL calls. A pixel read-back from an undrawn frame
// has turned drawing on for the rest of the run.
void OrvanAppController::chooseCapturedDrawing(int64_t frame) {
    const host::Application* app = host::Application::shared();
    if (!app || renderingAPI() == apiMetal || !DrawsCapturedOnly(*app) || gl::GetUndrawnReadbackCount() > 0) return;
    const FrameCapture& capture = DisplayManager::Instance().capture();
    const bool draw = capture.IsStarted() && (capture.Captures(frame) || capture.Captures(frame + 1));
    gl::SetDrawingSkipped(!draw);
}

bool OrvanAppController::notePresentedFrame() {
    if (m_QuitAtFrame > 0 && m_PresentCount >= m_QuitAtFrame) return false;
    ++m_PresentCount;
    RunSummaryNoteFramePresented();
    if (const host::Application* app = host::Application::shared(); app && app->options().verbose) {
        if (m_PresentCount == 1)
            host::HostLog("-> first frame presented: %llu shader programs made for it\n",
                          static_cast<unsigned long long>(GetGLProgramsMade() - m_ProgramsBeforeFirstFrame));
        LogStartupWork(m_PresentCount);
    }
    // The player loop checks the quit request after the frame it presents.
    // A threaded client's worker presents while the main thread goes on with
    // the next pass: the main thread asks for the quit itself once it has
    // handed this present over and traced it (noteHandedPresent).
    if (m_PresentCount == m_QuitAtFrame && GetGfxThreadingMode() != 1)
        if (InputManager* input = GetInputManager()) input->m_QuitRequested = true;
    return true;
}

int64_t OrvanAppController::nextFrameNumber() const {
    return (GetGfxThreadingMode() == 1 ? m_HandedPresents : int64_t(m_PresentCount)) + 1;
}

void OrvanAppController::noteHandedPresent() {
    if (m_PresentSuppressed || m_ResignedActive) return;
    if (m_QuitAtFrame > 0 && m_HandedPresents >= m_QuitAtFrame) return;
    ++m_HandedPresents;
    TraceObjectsOnPresent(m_HandedPresents);
    // The last present handed over and traced: once the worker has presented
    // it (and captured it), the quit is asked for, and the player loop quits
    // after the next pass, whose present goes nowhere. Had the worker asked
    // for the quit as it presented, the loop could see the request before
    // this pass was traced, and the run ended a line short.
    if (m_HandedPresents == m_QuitAtFrame) {
        WaitForSubmittedPresents();
        if (InputManager* input = GetInputManager()) input->m_QuitRequested = true;
    }
}

void AppInitGraphics() {
    if (!GetGfxServices().CreateGfxDevice()) {
        ConsolePrintf("   %s\n", "gfx device intialization failed");
        PlayerExit(1);
    }
    AppCallbackGfxInited();
    LogStartupMark("display and graphics device");
    if (!PlayerInitEngineGraphics()) {
        ConsolePrintf("   %s\n", "gfx intialization failed");
        PlayerExit(1);
    }
    LogStartupMark("main data");
    StartMotionSensors();
    InitTouchInput();
}

void AppFramePrologue() {
    if (GetPlayerPauseState() != kPlayerRunning) return;
    StartNetworkFromOptions();
    PollMotionSensors();
    AgeTouches();
}

void InstallApplicationLayer() {
    RegisterEngineModules(GetModuleRegistry());
    InstallHostPlayerPlatform();
    InstallGLESDevices();
    InstallMetalDevice();
    InstallImageServices();
    InstallDeviceFactsHooks();
    InstallSystemFontCatalogue();
    InstallHostTouchPlatform();
    InstallTouchScreenKeyboardServices();
    InstallDisplayScriptServices();
    InstallHardwareReportFacts();
    InstallNotificationBindings();
    InstallRunSummaryBindings();
    ApplicationLayerCallbacks callbacks;
    callbacks.present = &AppCallbackPresent;
    callbacks.framerateChange = &AppCallbackFramerateChange;
    callbacks.selectedRenderingAPI = &AppSelectedRenderingAPI;
    SetApplicationLayerCallbacks(callbacks);
}
