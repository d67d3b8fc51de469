#include "Classes/OrvanAppController.h"

#include <cstdio>

#include "Classes/HostPlayerPlatform.h"
#include "Classes/Orvan/GlesHelper.h"
#include "Classes/Services/PluginServices.h"
#include "Classes/StandIns/DisplayManager.h"
#include "Classes/StandIns/PlatformStandIns.h"
#include "Classes/StandIns/ViewStandIns.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/Bundle.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/Window.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/PlayerExit.h"
#include "Runtime/Player/PlayerPause.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Services/GfxServices.h"
#include "Runtime/Player/StandIns/InputManager.h"
#include "Runtime/Player/StandIns/TouchInput.h"

OrvanAppController::OrvanAppController() = default;

OrvanAppController::~OrvanAppController() {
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
    app.setFrameNumberSource([this] { return m_RepaintCount + 1; });
    // A scripted quit asks the game to quit, as the script quit call does.
    app.setQuitHandler([] { GetInputManager().m_QuitRequested = true; });

    RouteLaunchNotifications(launchOptions);
    host::Device& device = host::Device::current();
    if (!device.isGeneratingDeviceOrientationNotifications()) device.beginGeneratingDeviceOrientationNotifications();

    AppInitNoGraphics(host::Bundle::main().bundlePath().c_str());

    selectRenderingAPI();
    OrvanRenderingView::InitializeForAPI(renderingAPI());

    DisplayManager::Initialize();
    m_MainDisplay = DisplayManager::Instance().mainDisplay()->createView(true, false);
    m_Window = m_MainDisplay->window();

    KeyboardDelegate::Initialize();
    createViewHierarchy();
    preStartOrvan();
    plugin_services::pluginsDidFinishLaunching(launchOptions, this);
    return true;
}

void OrvanAppController::startOrvan() {
    if (m_EngineReady)
        host::HandleAssertionFailure("[OrvanAppController startOrvan:]", this, "Classes/OrvanAppController", 142,
                                     "[OrvanAppController startOrvan:] called after Orvan has been initialized");
    AppInitGraphics();
    DisplayManager::Instance().updateDisplayListInOrvan();
    // The splash screen's orientation is the content's until the game shows.
    AppStartFirstScene();
    showGameUI();
    createDisplayLink();
    AppSetPlayerFocus(1);
}

void OrvanAppController::callbackGfxInited() {
    // The main surface: the context of the chosen interface and, when asked
    // for, the captured renderbuffer of the screen's pixel size.
    OrvanDisplaySurfaceBase* surface = m_MainDisplay->surface();
    surface->api = renderingAPI();
    surface->context = surface->api == apiMetal ? nullptr : AppGetMainGLContext();
    m_MainDisplay->initRendering();
    if (host::Application* app = host::Application::shared(); app && !app->options().captureFolder.empty()) {
        if (!m_MainDisplay->capture().Start(app->options().captureFolder, surface->context, surface->width,
                                            surface->height))
            host::HostLog("capture: no renderbuffer of %dx%d could be made", surface->width, surface->height);
    }
    m_RenderingInitialised = true;
    shouldAttachRenderDelegate();
    if (m_OrvanView) m_OrvanView->recreateGLESSurface();
    surface->screenshotAllowed = 1;
}

void OrvanAppController::createViewHierarchy() {
    m_OrvanView = std::make_unique<OrvanView>(host::Rect{host::Point{}, host::Screen::main()->bounds().size});
    m_OrvanView->setName("OrvanView");
    m_RootController = std::make_unique<host::ViewController>();
    m_RootController->setView(m_OrvanView.get());
    m_Window->setRootViewController(SplashScreenController::Instance());
}

void OrvanAppController::showGameUI() {
    if (m_OrvanView) m_OrvanView->recreateGLESSurface();
    m_Window->addSubview(m_OrvanView.get());
    m_Window->setRootViewController(m_RootController.get());
    m_Window->bringSubviewToFront(m_OrvanView.get());
    if (host::Application* app = host::Application::shared()) app->setMainView(m_OrvanView.get());
    m_EngineReady = true;
    if (!AppIsPlayerPaused()) {
        m_PresentSuppressed = true;
        RepaintFrame(false);
        m_PresentSuppressed = false;
    }
    repaint();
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
    m_ResignedActive = true;
}

void OrvanAppController::applicationDidEnterBackground(host::Application& app) {
    // Badge 1 and back to 0 clears the delivered notifications.
    app.setApplicationIconBadgeNumber(1);
    app.setApplicationIconBadgeNumber(0);
    // Cancelled before the plugins' hook, which schedules their own queue.
    CancelAllLocalNotifications();
    RestoreTournamentNotifications();
    plugin_services::pluginsDidEnterBackground();
    std::puts("-> applicationDidEnterBackground()");
}

void OrvanAppController::applicationWillEnterForeground(host::Application&) {
    plugin_services::pluginsWillEnterForeground();
    std::puts("-> applicationWillEnterForeground()");
    if (m_EngineReady && m_OrvanView) m_OrvanView->recreateGLESSurfaceIfNeeded();
}

void OrvanAppController::applicationDidReceiveMemoryWarning(host::Application&) {
    std::puts("WARNING -> applicationDidReceiveMemoryWarning()");
}

void OrvanAppController::applicationWillTerminate(host::Application&) {
    std::puts("-> applicationWillTerminate()");
    AppCleanup();
}

bool OrvanAppController::paused() const { return AppIsPlayerPaused(); }
void OrvanAppController::setPaused(bool pause) { AppSetPlayerPause(pause); }

void OrvanAppController::noteRepaintFrame() {
    ++m_RepaintCount;
    if (m_QuitAtFrame > 0 && m_RepaintCount == m_QuitAtFrame) GetInputManager().m_QuitRequested = true;
}

void AppInitGraphics() {
    if (!gfx_services::CreateGfxDevice()) {
        ConsolePrintf("   %s\n", "gfx device intialization failed");
        PlayerExit(1);
    }
    AppCallbackGfxInited();
    if (!PlayerInitEngineGraphics()) {
        ConsolePrintf("   %s\n", "gfx intialization failed");
        PlayerExit(1);
    }
    StartMotionSensors();
    InitTouchInput();
}

void AppFramePrologue() {
    if (GetPlayerPauseState() != kPlayerRunning) return;
    PollMotionSensors();
    AgeTouches();
}

void InstallApplicationLayer() {
    InstallHostPlayerPlatform();
    ApplicationLayerCallbacks callbacks;
    callbacks.present = &AppCallbackPresent;
    callbacks.framerateChange = &AppCallbackFramerateChange;
    callbacks.selectedRenderingAPI = &AppSelectedRenderingAPI;
    SetApplicationLayerCallbacks(callbacks);
}
