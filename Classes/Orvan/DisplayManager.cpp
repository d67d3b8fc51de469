#include "Classes/Orvan/DisplayManager.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/GlesHelper.h"
#include "Classes/Orvan/GlesSurface.h"
#include "Classes/Orvan/MetalDeviceServices.h"
#include "Classes/Orvan/MetalSurface.h"
#include "Classes/UI/OrvanView.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Metal/MetalTypes.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/Layer.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/View.h"
#include "Platform/Host/Window.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/ScreenManager.h"

namespace {

constexpr const char* kUnit = "Classes/Orvan/DisplayManager";
DisplayManager* s_Instance = nullptr;
DisplayListReceiver s_DisplayListReceiver = nullptr;

[[noreturn]] void FatalAssertion(const char* text, const char* function, int line) {
    std::fprintf(stderr, "Assertion failed: (%s), function %s, file %s, line %d.\n", text, function, kUnit, line);
    std::abort();
}

bool IsGLES(const OrvanDisplaySurfaceBase* surface) { return surface->api != apiMetal; }

}  // namespace

// --- DisplayConnection

DisplayConnection::DisplayConnection(host::Screen* screen) : m_Screen(screen) {
    m_Screen->setCurrentMode(m_Screen->preferredMode());
    m_Screen->setOverscanCompensation(2);
    m_ScreenSize = m_Screen->currentMode().size;
}

DisplayConnection::~DisplayConnection() {
    destroySurface();
    if (m_View) m_View->removeFromSuperview();
    m_OwnedView.reset();
    m_View = nullptr;
    m_Window.reset();
}

void DisplayConnection::destroySurface() {
    if (!m_Surface) return;
    if (IsGLES(m_Surface)) {
        OrvanDisplaySurfaceGLES* s = surfaceGLES();
        DestroySystemSurfaceGLES(s);
        DestroyRenderSurfaceGLES(s);
        DestroyDepthBufferGLES(s);
        DestroyEngineBuffersGLES(s);
        s->layer = nullptr;
        gl::Context* context = s->context;
        s->context = nullptr;
        if (context && context != AppGetMainGLContext()) gl::DestroyContext(context);
        ORVAN_DELETE(s, kMemGfxDevice);
    } else {
        OrvanDisplaySurfaceMTL* s = surfaceMTL();
        DestroySystemSurfaceMTL(s);
        DestroyRenderSurfaceMTL(s);
        DestroyDepthBufferMTL(s);
        DestroyEngineBuffersMTL(s);
        ORVAN_DELETE(s, kMemGfxDevice);
    }
    m_Surface = nullptr;
}

DisplayConnection* DisplayConnection::createView(bool useForRendering, bool showRightAway) {
    if (m_View) return this;
    m_Window = std::make_unique<host::Window>(m_Screen);
    m_Window->setFrame(m_Screen->bounds());
    if (m_Screen->isMain()) {
        OrvanAppController* controller = OrvanAppController::Shared();
        host::View* view = controller ? controller->initOrvanView() : nullptr;
        if (!dynamic_cast<OrvanView*>(view)) {
            host::HandleAssertionFailure("-[DisplayConnection createView:showRightAway:]", this, kUnit, __LINE__,
                                         "You MUST use OrvanView subclass as orvan view");
            if (!view) {
                m_OwnedView = std::make_unique<OrvanView>(m_Screen->bounds());
                view = m_OwnedView.get();
            }
        }
        m_View = view;
    } else {
        if (useForRendering)
            m_OwnedView = std::make_unique<OrvanRenderingView>(m_Screen->bounds());
        else
            m_OwnedView = std::make_unique<host::View>(m_Screen->bounds());
        m_View = m_OwnedView.get();
    }
    m_View->setContentScaleFactor(GetScreenScale(m_Screen));
    updateScreenSize();
    if (showRightAway) {
        m_Window->addSubview(m_View);
        m_Window->makeKeyAndVisible();
    }
    return this;
}

void DisplayConnection::shouldShowWindow(bool show) {
    if (!m_Window) return;
    m_Window->setHidden(!show);
    m_Window->setScreen(show ? m_Screen : nullptr);
}

void DisplayConnection::updateScreenSize() {
    if (!m_View) return;
    const float scale = GetScreenScale(m_Screen);
    const host::Size bounds = m_View->layer().bounds();
    m_ScreenSize = host::Size{bounds.width * scale, bounds.height * scale};
}

OrvanDisplaySurfaceGLES* DisplayConnection::surfaceGLES() const {
    if (!m_Surface || m_Surface->api == apiMetal)
        FatalAssertion("_surface->api != apiMetal", "-[DisplayConnection surfaceGLES]", __LINE__);
    return static_cast<OrvanDisplaySurfaceGLES*>(m_Surface);
}

OrvanDisplaySurfaceMTL* DisplayConnection::surfaceMTL() const {
    if (!m_Surface || m_Surface->api != apiMetal)
        FatalAssertion("_surface->api == apiMetal", "-[DisplayConnection surfaceMTL]", __LINE__);
    return static_cast<OrvanDisplaySurfaceMTL*>(m_Surface);
}

void DisplayConnection::initRendering() {
    if (m_Surface) return;
    const RenderingAPI api = OrvanSelectedRenderingAPI();
    if (api == apiMetal) {
        OrvanDisplaySurfaceMTL* s = ORVAN_NEW(OrvanDisplaySurfaceMTL, kMemGfxDevice);
        if (m_View) {
            host::Layer& layer = m_View->layer();
            if (!layer.metalLayer()) layer.setMetalLayer(std::make_shared<metal::Layer>());
            s->layer = layer.metalLayer();
        }
        s->device = metal::CreateSystemDefaultDevice();
        s->commandQueue = s->device->newCommandQueue();
        // The GPU runs two frames behind, so the device's rings are tried
        // against buffers still in flight.
        s->commandQueue->setCompletionLatency(2);
        m_Surface = s;
    } else {
        OrvanDisplaySurfaceGLES* s = ORVAN_NEW(OrvanDisplaySurfaceGLES, kMemGfxDevice);
        s->layer = m_View ? &m_View->layer() : nullptr;
        // The main screen draws in the context the rendering probe made:
        // nothing has been drawn in it yet, and a second context sharing it
        // cost the start-up about 5 ms on the software driver. Every other
        // screen's context shares it; destroySurface keeps it.
        gl::Context* main = AppGetMainGLContext();
        const bool mainScreen = s_Instance && s_Instance->mainDisplay() == this;
        s->context = !main ? nullptr : mainScreen ? main : CreateGLContext(main);
        m_Surface = s;
    }
    m_Surface->api = api;
}

void DisplayConnection::recreateSurface(RenderingSurfaceParams p) {
    initRendering();
    updateScreenSize();
    OrvanDisplaySurfaceBase* r = m_Surface;
    const GLESSurfaceCaps& caps = GetGLESSurfaceCaps();

    const bool screenChanged = double(r->screenWidth) != m_ScreenSize.width ||
                               double(r->screenHeight) != m_ScreenSize.height;
    const bool samplesChanged = caps.msaaSupported && r->sampleCount != p.sampleCount;
    const bool cacheChanged = (r->useVideoTextureCache != 0) != p.useVideoTextureCache;
    const bool depthChanged = (r->depth24Bit != 0) != p.depth24Bit;
    const bool renderChanged = (p.renderWidth > 0 && unsigned(p.renderWidth) != r->renderWidth) ||
                               (p.renderHeight > 0 && unsigned(p.renderHeight) != r->renderHeight) ||
                               (p.renderWidth <= 0 && r->renderWidth != r->screenWidth) ||
                               (p.renderHeight <= 0 && r->renderHeight != r->screenHeight);

    r->color32Bit = p.color32Bit;
    r->depth24Bit = p.depth24Bit;
    r->useVideoTextureCache = p.useVideoTextureCache;
    r->screenWidth = unsigned(m_ScreenSize.width);
    r->screenHeight = unsigned(m_ScreenSize.height);
    r->renderWidth = p.renderWidth > 0 ? unsigned(p.renderWidth) : r->screenWidth;
    r->renderHeight = p.renderHeight > 0 ? unsigned(p.renderHeight) : r->screenHeight;
    r->sampleCount = caps.msaaSupported ? p.sampleCount : 0;

    if (!IsGLES(r)) {
        OrvanDisplaySurfaceMTL* s = surfaceMTL();
        // The main view sizes its drawable itself; the others' follow the screen.
        if (s->layer && (!m_Screen->isMain() || s->layer->drawableWidth() <= 0))
            s->layer->setDrawableSize(int(r->screenWidth), int(r->screenHeight));
        const bool systemMade = screenChanged || !s->colorFormat;
        if (systemMade) CreateSystemSurfaceMTL(s);
        if (cacheChanged || samplesChanged || screenChanged || renderChanged) CreateRenderSurfaceMTL(s);
        if (samplesChanged || screenChanged || renderChanged || depthChanged) CreateDepthBufferMTL(s);
        if (screenChanged || renderChanged || samplesChanged || cacheChanged || systemMade) CreateEngineBuffersMTL(s);
        return;
    }
    OrvanDisplaySurfaceGLES* s = surfaceGLES();
    const bool systemMade = screenChanged || !s->screenFramebuffer;
    if (systemMade) CreateSystemSurfaceGLES(s);
    if (cacheChanged || samplesChanged || screenChanged || renderChanged) CreateRenderSurfaceGLES(s);
    if (samplesChanged || screenChanged || renderChanged || depthChanged) CreateDepthBufferGLES(s);
    if (screenChanged || renderChanged || samplesChanged || cacheChanged || systemMade) CreateEngineBuffersGLES(s);
}

void DisplayConnection::requestRenderingResolution(host::Size size) {
    m_RequestedRenderingSize = size;
    m_NeedRecreateSurface = true;
}

void DisplayConnection::present() {
    if (!m_Surface) return;
    if (IsGLES(m_Surface)) {
        PreparePresentGLES(surfaceGLES());
        PresentGLES(surfaceGLES());
    } else {
        PreparePresentMTL(surfaceMTL());
        PresentMTL(surfaceMTL());
    }
    if (m_NeedRecreateSurface) {
        RenderingSurfaceParams p;
        p.sampleCount = m_Surface->sampleCount;
        p.renderWidth = int(m_RequestedRenderingSize.width);
        p.renderHeight = int(m_RequestedRenderingSize.height);
        p.color32Bit = m_Surface->color32Bit != 0;
        p.depth24Bit = m_Surface->depth24Bit != 0;
        p.useVideoTextureCache = m_Surface->videoTextureCache != nullptr;
        recreateSurface(p);
        m_NeedRecreateSurface = false;
        m_RequestedRenderingSize = host::Size{double(m_Surface->renderWidth), double(m_Surface->renderHeight)};
    }
}

// --- DisplayManager

DisplayManager::DisplayManager() {
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    m_ConnectToken = center.addObserver(host::kScreenDidConnectNotification,
                                        [this](const host::Notification& n) { screenDidConnect(n); });
    m_DisconnectToken = center.addObserver(host::kScreenDidDisconnectNotification,
                                           [this](const host::Notification& n) { screenDidDisconnect(n); });
    m_Connections.reserve(1);
    for (host::Screen* screen : host::Screen::screens()) registerScreen(screen);
    if (m_Connections.empty()) registerScreen(host::Screen::main());
    m_MainDisplay = display(host::Screen::main());
}

DisplayManager::~DisplayManager() {
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    center.remove(m_ConnectToken);
    center.remove(m_DisconnectToken);
    m_Capture.Stop();
    // External displays first: the main display's context is shared by theirs.
    while (m_Connections.size() > 1) m_Connections.pop_back();
    m_Connections.clear();
}

void DisplayManager::Initialize() {
    if (s_Instance) {
        host::HandleAssertionFailure("+[DisplayManager Initialize]", s_Instance, kUnit, __LINE__,
                                     "[DisplayManager Initialize] called after creating handler");
        return;
    }
    s_Instance = new DisplayManager();
}

DisplayManager& DisplayManager::Instance() {
    if (!s_Instance) s_Instance = new DisplayManager();
    return *s_Instance;
}

void DisplayManager::Release() {
    delete s_Instance;
    s_Instance = nullptr;
}

void DisplayManager::registerScreen(host::Screen* screen) {
    if (!screen || display(screen)) return;
    m_Connections.push_back(Entry{screen, std::make_unique<DisplayConnection>(screen)});
}

DisplayConnection* DisplayManager::display(const host::Screen* screen) const {
    for (const Entry& e : m_Connections)
        if (e.screen == screen) return e.connection.get();
    return nullptr;
}

void DisplayManager::prepareFrameRendering() {
    if (OrvanSelectedRenderingAPI() != apiMetal) {
        PrepareFrameRenderingGLES();
        return;
    }
    PrepareFrameRenderingMTL();
    // The stand-in services begin the frame here (each display fetches its
    // drawable once per frame number); the device's own do it at the
    // device's first BeginFrame of the frame.
    BeginFrameMTL();
}

void DisplayManager::startFrameRendering() {
    enumerateDisplaysWithBlock([](DisplayConnection* c) {
        if (IsGLES(c->surface()))
            StartFrameRenderingGLES(c->surfaceGLES());
        else
            StartFrameRenderingMTL(c->surfaceMTL());
    });
}

void DisplayManager::present(int frame) {
    m_Capture.SetFrameNumber(frame);
    enumerateDisplaysWithBlock([](DisplayConnection* c) { c->present(); });
}

void DisplayManager::teardownRendering() {
    enumerateDisplaysWithBlock([](DisplayConnection* c) {
        if (IsGLES(c->surface()))
            EndFrameRenderingGLES(c->surfaceGLES());
        else
            EndFrameRenderingMTL(c->surfaceMTL());
    });
    if (OrvanSelectedRenderingAPI() != apiMetal)
        TeardownFrameRenderingGLES();
    else
        TeardownFrameRenderingMTL();
}

void DisplayManager::updateDisplayListInOrvan() { UpdateDisplayListInEngine(*this); }

void DisplayManager::screenDidConnect(const host::Notification& notification) {
    registerScreen(static_cast<host::Screen*>(const_cast<void*>(notification.object)));
    updateDisplayListInOrvan();
}

void DisplayManager::screenDidDisconnect(const host::Notification& notification) {
    const host::Screen* screen = static_cast<const host::Screen*>(notification.object);
    for (auto it = m_Connections.begin(); it != m_Connections.end(); ++it) {
        if (it->screen != screen) continue;
        if (OrvanDisplaySurfaceBase* s = it->connection->surface())
            DetachCamerasFromSurface(s->engineColorBuffer, s->engineDepthBuffer);
        m_Connections.erase(it);
        break;
    }
    updateDisplayListInOrvan();
}

// --- Plain functions

int GetDisplayCount() { return DisplayManager::Instance().displayCount(); }
bool IsDisplayAvailable(const host::Screen* screen) { return DisplayManager::Instance().displayAvailable(screen); }

void GetDisplaySystemExtent(const host::Screen* screen, int* width, int* height) {
    DisplayConnection* c = DisplayManager::Instance().display(screen);
    if (!c) return;
    EnsureDisplaySurface(c);
    if (width) *width = int(c->surface()->screenWidth);
    if (height) *height = int(c->surface()->screenHeight);
}

void GetDisplayRenderingBuffers(const host::Screen* screen, RenderSurfaceBase** color, RenderSurfaceBase** depth) {
    DisplayConnection* c = DisplayManager::Instance().display(screen);
    if (!c) return;
    EnsureDisplaySurface(c);
    if (color) *color = c->surface()->engineColorBuffer;
    if (depth) *depth = c->surface()->engineDepthBuffer;
}

void SetDisplayRenderingResolution(const host::Screen* screen, int width, int height) {
    DisplayConnection* c = DisplayManager::Instance().display(screen);
    if (!c) return;
    EnsureDisplaySurface(c);
    if (c == DisplayManager::Instance().mainDisplay())
        RequestRenderingResolution(unsigned(width), unsigned(height));
    else
        c->requestRenderingResolution(host::Size{double(width), double(height)});
}

void EnsureDisplaySurface(DisplayConnection* connection) {
    if (!connection->view()) connection->createView(true);
    if (OrvanDisplaySurfaceBase* s = connection->surface()) {
        if (IsGLES(s) && static_cast<OrvanDisplaySurfaceGLES*>(s)->screenFramebuffer) return;
        if (!IsGLES(s) && static_cast<OrvanDisplaySurfaceMTL*>(s)->colorFormat) return;
    }
    RenderingSurfaceParams p;
    p.sampleCount = 0;
    p.renderWidth = -1;
    p.renderHeight = -1;
    p.color32Bit = GetPlayerSettings().use32BitDisplayBuffer;
    p.depth24Bit = GetPlayerSettings().use24BitDepthBuffer;
    p.useVideoTextureCache = false;
    connection->recreateSurface(p);
    if (OrvanSelectedRenderingAPI() != apiMetal)
        if (gl::Context* main = GetMainScreenContextGLES()) SetCurrentGLContext(main);
}

gl::Context* GetMainScreenContextGLES() {
    DisplayConnection* main = s_Instance ? s_Instance->mainDisplay() : nullptr;
    if (!main || !main->surface() || main->surface()->api == apiMetal) return nullptr;
    return main->surfaceGLES()->context;
}

void StartDisplaysFrameRendering() { DisplayManager::Instance().startFrameRendering(); }

float GetScreenScale(const host::Screen* screen) { return screen ? float(screen->nativeScale()) : 1.0f; }

void DetachCamerasFromSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth) {
    // Queued GPU work may still read the buffers.
    if (IsGfxDevicePresent()) GetGfxDevice().FinishRendering();
    std::vector<Object*> cameras;
    Object::FindAllDerivedObjects(kClassCamera, &cameras, false);
    for (Object* object : cameras) {
        Camera* camera = static_cast<Camera*>(object);
        // A missing handle matches nothing: cameras without a target of
        // their own are not the display's.
        const bool onColor = color && camera->GetTargetColorBufferCount() > 0 && camera->GetTargetColorBuffer(0).object == color;
        const bool onDepth = depth && camera->GetTargetDepthBuffer().object == depth;
        if (onColor || onDepth) camera->SetTargetTexture(nullptr);
    }
}

void UpdateDisplayListInEngine(DisplayManager& manager) {
    std::vector<const host::Screen*> screens;
    for (host::Screen* screen : host::Screen::screens())
        if (manager.displayAvailable(screen)) screens.push_back(screen);
    if (s_DisplayListReceiver) s_DisplayListReceiver(screens);
}

void SetDisplayListReceiver(DisplayListReceiver receiver) { s_DisplayListReceiver = receiver; }
