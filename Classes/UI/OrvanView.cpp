#include "Classes/UI/OrvanView.h"

#include "Classes/UI/OrvanViewController.h"

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/DisplayManager.h"
#include "Classes/Orvan/GlesSurface.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Metal/MetalTypes.h"
#include "Platform/Host/Screen.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Player/ApplicationInterface.h"
#include "Runtime/Player/PlayerPause.h"

namespace {
host::LayerKind s_RenderingLayerKind = host::LayerKind::GL;
int s_Recreations = 0;

}  // namespace

OrvanView::OrvanView(host::Rect frame, double scale) : host::View(frame) {
    setMultipleTouchEnabled(true);
    setExclusiveTouch(true);
    setContentScaleFactor(scale);
    setIsAccessibilityElement(true);
    setAccessibilityTraits(host::kAccessibilityTraitAllowsDirectInteraction);
    layer().setKind(OrvanRenderingView::LayerKindForAPI());
    if (OrvanSelectedRenderingAPI() == apiMetal) {
        layer().setFramebufferOnly(false);
        layer().setMetalLayer(std::make_shared<metal::Layer>());
        layer().metalLayer()->setFramebufferOnly(false);
    }
    onUpdateSurfaceSize(frame.size);
}

OrvanView* OrvanView::CreateFromMainScreen() {
    host::Screen* screen = host::Screen::main();
    return new OrvanView(screen->bounds(), screen->nativeScale());
}

void OrvanView::onUpdateSurfaceSize(host::Size size) {
    m_SurfaceSize = size;
    const unsigned width = unsigned(float(size.width * contentScaleFactor()));
    const unsigned height = unsigned(float(size.height * contentScaleFactor()));
    AppUpdateSurfaceSize(int(width), int(height), ConvertToOrvanOrientation(contentOrientation()));
    if (OrvanSelectedRenderingAPI() == apiMetal) {
        layer().setDrawableSize(host::Size{double(width), double(height)});
        if (metal::Layer* metalLayer = layer().metalLayer().get()) metalLayer->setDrawableSize(int(width), int(height));
    }
}

void OrvanView::layoutSubviews() {
    const host::Size size = bounds().size;
    if (size.width != m_SurfaceSize.width || size.height != m_SurfaceSize.height) m_RecreateView = true;
    onUpdateSurfaceSize(size);
}

void OrvanView::willRotateTo(int orientation) {
    m_CurOrientation = orientation;
    if (RenderPluginDelegate* delegate = GetRenderDelegate()) delegate->onOrientationChange(orientation);
    host::NotificationCenter::defaultCenter().post("kOrvanViewWillRotate");
}

void OrvanView::didRotate() {
    if (m_RecreateView) {
        recreateGLESSurface();
        OrvanAppController* controller = OrvanAppController::Shared();
        if (controller && controller->engineReady() && !AppIsPlayerPaused()) RepaintFrame(false);
    }
    host::NotificationCenter::defaultCenter().post("kOrvanViewDidRotate");
}

void OrvanView::recreateGLESSurfaceIfNeeded() {
    // The layout pass a resize brings runs before the frame's check.
    const host::Size size = bounds().size;
    if (size.width != m_SurfaceSize.width || size.height != m_SurfaceSize.height) layoutSubviews();

    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    OrvanDisplaySurfaceBase* s = main ? main->surface() : nullptr;
    int renderWidth = 0, renderHeight = 0, systemWidth = 0, systemHeight = 0;
    AppGetRenderingResolution(renderWidth, renderHeight);
    AppGetSystemResolution(systemWidth, systemHeight);
    const int samples = AppGetDesiredSampleCount(0);
    const bool matches = s && (s->color32Bit != 0) == AppUse32BitDisplayBuffer() &&
                         (s->depth24Bit != 0) == AppUse24BitDepthBuffer() && int(s->renderWidth) == renderWidth &&
                         int(s->renderHeight) == renderHeight && int(s->screenWidth) == systemWidth &&
                         int(s->screenHeight) == systemHeight &&
                         (!GetGLESSurfaceCaps().msaaSupported || s->sampleCount == samples) && !m_RecreateView;
    if (!matches) recreateGLESSurface();
}

void OrvanView::recreateGLESSurface() {
    OrvanAppController* controller = OrvanAppController::Shared();
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    if (controller && controller->renderingInitialised() && main) {
        RenderingSurfaceParams params;
        params.sampleCount = AppGetDesiredSampleCount(0);
        AppGetRenderingResolution(params.renderWidth, params.renderHeight);
        params.color32Bit = AppUse32BitDisplayBuffer();
        params.depth24Bit = AppUse24BitDepthBuffer();
        params.useVideoTextureCache = false;
        RenderPluginDelegate* delegate = GetRenderDelegate();
        if (delegate) delegate->onBeforeMainDisplaySurfaceRecreate(&params);
        main->recreateSurface(params);
        ++s_Recreations;
        AppSetMainBackBuffer(main->surface()->engineColorBuffer, main->surface()->engineDepthBuffer);
        if (RenderManager* manager = FindRenderManager()) {
            const OrvanDisplaySurfaceBase* s = main->surface();
            manager->SetWindowRect(Rectf(0.f, 0.f, float(s->renderWidth), float(s->renderHeight)));
        }
        if (delegate) delegate->onAfterMainDisplaySurfaceRecreate();
        if (controller->engineReady() && !AppIsPlayerPaused()) {
            const bool suppressed = controller->presentSuppressed();
            controller->setPresentSuppressed(true);
            RepaintFrame(false);
            controller->setPresentSuppressed(suppressed);
        }
    }
    m_RecreateView = false;
}

OrvanRenderingView::OrvanRenderingView(host::Rect frame) : host::View(frame) { layer().setKind(LayerKindForAPI()); }

void OrvanRenderingView::InitializeForAPI(int api) {
    s_RenderingLayerKind = api == apiMetal ? host::LayerKind::Metal : host::LayerKind::GL;
}

host::LayerKind OrvanRenderingView::LayerKindForAPI() { return s_RenderingLayerKind; }

int GetMainSurfaceRecreationCount() { return s_Recreations; }
