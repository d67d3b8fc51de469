// The rendering side of the application controller: the choice of the
// rendering interface, the display link and the frame it drives.
#include <cstdio>
#include <cstdlib>

#include "Classes/OrvanAppController.h"
#include "Classes/ObjectTrace.h"
#include "Classes/Orvan/GlesHelper.h"
#include "Classes/Orvan/MetalDeviceHooks.h"
#include "Classes/Orvan/MetalHelper.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Classes/Orvan/DisplayManager.h"
#include "Classes/UI/OrvanView.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Screen.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerPause.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/ScreenManager.h"

namespace {
RenderingAPI s_SelectedRenderingAPI = apiNone;

// Ends the process: the frame pacing cannot go on without an interval.
[[noreturn]] void FatalAssertion(const char* text, const char* function, const char* file, int line) {
    std::fprintf(stderr, "Assertion failed: (%s), function %s, file %s, line %d.\n", text, function, file, line);
    std::abort();
}
}  // namespace

RenderingAPI OrvanSelectedRenderingAPI() { return s_SelectedRenderingAPI; }
RenderingAPI AppSelectedRenderingAPI() { return s_SelectedRenderingAPI; }
void ResetSelectedRenderingAPIForTesting() { s_SelectedRenderingAPI = apiNone; }
void SetSelectedRenderingAPIForTesting(RenderingAPI api) { s_SelectedRenderingAPI = api; }

bool AppIsGraphicsAPIAllowed(int api) {
    const int target = GetPlayerSettings().targetIOSGraphics;
    return target == -1 || target >= api;
}

void OrvanAppController::selectRenderingAPI() {
    if (s_SelectedRenderingAPI != apiNone)
        host::HandleAssertionFailure("[OrvanAppController selectRenderingApi]", this,
                                     "Classes/OrvanAppController+Rendering", 109,
                                     "[OrvanAppController selectRenderingApi] called twice");
    s_SelectedRenderingAPI = apiNone;
    // The host's --graphics-api forces the selection (a test of the failing
    // device creation); the GL probe still runs for the surfaces.
    if (host::Application* app = host::Application::shared(); app && app->options().graphicsAPI > 0) {
        ProbeGLES(app->options().graphicsAPI == apiOpenGLES2 ? 2 : 3);
        s_SelectedRenderingAPI = RenderingAPI(app->options().graphicsAPI);
        if (s_SelectedRenderingAPI == apiMetal) InstallMetalDeviceServices();
        return;
    }
    const bool system8 = GetSystemVersionFlags().atLeast8_0;
    // A candidate whose gate fails is not probed; OpenGL ES 3 is offered
    // only once its device is built.
    if (system8 && AppIsGraphicsAPIAllowed(apiMetal) && ProbeMetal()) {
        s_SelectedRenderingAPI = apiMetal;
        InstallMetalDeviceServices();
    }
    else if (system8 && AppIsGraphicsAPIAllowed(apiOpenGLES3) && HasGfxDeviceCreator(kGfxRendererOpenGLES30) &&
             ProbeGLES(3))
        s_SelectedRenderingAPI = apiOpenGLES3;
    else if (AppIsGraphicsAPIAllowed(apiOpenGLES2) && ProbeGLES(2))
        s_SelectedRenderingAPI = apiOpenGLES2;
}

RenderingAPI OrvanAppController::renderingAPI() const {
    if (s_SelectedRenderingAPI == apiNone)
        host::HandleAssertionFailure("[OrvanAppController renderingAPI]", this, "Classes/OrvanAppController+Rendering",
                                     115,
                                     "[OrvanAppController renderingAPI] called before [OrvanAppController "
                                     "selectRenderingApi]");
    return s_SelectedRenderingAPI;
}

void OrvanAppController::createDisplayLink() {
    const int rate = AppGetTargetFrameRate();
    const int interval = int(60.0f / float(rate));
    if (interval <= 0)
        FatalAssertion("animationFrameInterval >= 1", "-[OrvanAppController(Rendering) createDisplayLink]",
                       "Classes/OrvanAppController+Rendering", 38);
    if (m_DisplayLink) m_DisplayLink->invalidate();
    m_DisplayLink = std::make_unique<host::DisplayLink>([this](host::DisplayLink&) { repaintDisplayLink(); });
    m_DisplayLink->setFrameInterval(interval);
    m_DisplayLink->addToRunLoop(m_RunLoop ? *m_RunLoop : host::RunLoop::main());
}

void OrvanAppController::repaintDisplayLink() {
    // At most one frame waits on the main queue: ticks that arrive while it
    // waits are dropped.
    m_DisplayLink->setPaused(true);
    host::RunLoop& loop = m_RunLoop ? *m_RunLoop : host::RunLoop::main();
    loop.post([this] {
        if (!m_ResignedActive) repaint();
        if (m_DisplayLink) m_DisplayLink->setPaused(false);
    });
}

void OrvanAppController::repaint() {
    checkOrientationRequest();
    if (m_OrvanView) m_OrvanView->recreateGLESSurfaceIfNeeded();
    if (!AppIsPlayerPaused()) RepaintFrame(false);
}

void OrvanAppController::callbackPresent(const PlayerFrameStats*) {
    if (m_PresentSuppressed || m_ResignedActive || !notePresentedFrame()) return;
    DisplayManager::Instance().present(int(m_PresentCount));
    chooseCapturedDrawing(m_PresentCount + 1);
    // A threaded client presents on its worker while this thread updates the
    // next pass: its passes are traced on this thread as they are handed over.
    if (GetGfxThreadingMode() != 1) TraceObjectsOnPresent(m_PresentCount);
}

void OrvanAppController::callbackFramerateChange(int rate) {
    int interval = 1;
    if (rate >= 1) {
        interval = int(60.0f / float(rate));
        if (interval < 1) interval = 1;
    }
    if (m_DisplayLink) m_DisplayLink->setFrameInterval(interval);
}

void RepaintFrame(bool drawWhileResigning) {
    OrvanAppController* controller = OrvanAppController::Shared();
    if (controller) controller->noteRepaintFrame();
    GLContextSwitch sw;
    BeginGLContextSwitchForSurface(sw, controller && controller->mainDisplay() ? controller->mainDisplay()->surface()
                                                                              : nullptr);
    struct EndSwitch {
        GLContextSwitch& sw;
        ~EndSwitch() { EndGLContextSwitch(sw); }
    } endSwitch{sw};

    // A threaded client counts the presents handed to its worker.
    GfxDeviceClient* client =
        IsGfxDevicePresent() && GetGfxThreadingMode() == 1 ? dynamic_cast<GfxDeviceClient*>(&GetGfxDevice()) : nullptr;
    const int handedBefore = client ? client->GetPresentCount() : 0;

    AppFramePrologue();
    DisplayManager::Instance().prepareFrameRendering();
    if (drawWhileResigning)
        AppPlayerLoopNoQuitCheck();
    else
        AppPlayerLoop();
    DisplayManager::Instance().teardownRendering();
    if (controller && client && client->GetPresentCount() != handedBefore) controller->noteHandedPresent();
}

void AppCallbackGfxInited() {
    if (OrvanAppController* controller = OrvanAppController::Shared()) controller->callbackGfxInited();
}

void AppCallbackPresent(const PlayerFrameStats* stats) {
    if (OrvanAppController* controller = OrvanAppController::Shared()) controller->callbackPresent(stats);
}

void AppCallbackFramerateChange(int rate) {
    if (OrvanAppController* controller = OrvanAppController::Shared()) controller->callbackFramerateChange(rate);
}

void AppStartDeviceRendering(unsigned& width, unsigned& height) {
    // The target resolution is the main screen's pixel size until the player
    // settings and the device tables say otherwise.
    const host::Size pixels = host::Screen::main()->pixelSize();
    width = unsigned(pixels.width);
    height = unsigned(pixels.height);
    RequestRenderingResolution(width, height);
    if (OrvanAppController* controller = OrvanAppController::Shared())
        if (controller->mainDisplay()) controller->mainDisplay()->initRendering();
    if (s_SelectedRenderingAPI != apiMetal) gl::SetCurrentContext(AppGetMainGLContext());
}
