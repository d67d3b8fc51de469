#include "Classes/Orvan/MetalSurface.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "Classes/Orvan/DisplayManager.h"
#include "Classes/Orvan/GlesSurface.h"
#include "Classes/Orvan/MetalDeviceServices.h"
#include "Classes/Orvan/VideoTextureCache.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Platform/Metal/MetalTypes.h"
#include "Runtime/Core/Misc/Screenshot.h"

namespace {

constexpr const char* kUnit = "Classes/Orvan/MetalHelper";
std::atomic<int> s_FrameCounter{0};

[[noreturn]] void FatalAssertion(const char* text, const char* function, int line) {
    std::fprintf(stderr, "Assertion failed: (%s), function %s, file %s, line %d.\n", text, function, kUnit, line);
    std::abort();
}

MetalSurfaceDescription ScreenDescription(const OrvanDisplaySurfaceMTL* s) {
    return MetalSurfaceDescription{int(s->screenWidth), int(s->screenHeight), 1, true};
}
MetalSurfaceDescription RenderDescription(const OrvanDisplaySurfaceMTL* s) {
    return MetalSurfaceDescription{int(s->renderWidth), int(s->renderHeight), s->sampleCount, true};
}

bool HasEnginePair(const OrvanDisplaySurfaceMTL* s) { return s->engineColorBuffer && s->engineDepthBuffer; }

std::shared_ptr<metal::Texture> MakeTexture(const OrvanDisplaySurfaceMTL* s, uint32_t format, int samples) {
    if (!s->device) return nullptr;
    metal::TextureDescriptor d = metal::TextureDescriptor::Texture2D(format, int(s->renderWidth), int(s->renderHeight), false);
    if (samples > 1) {
        d.textureType = metal::kTextureType2DMultisample;
        d.sampleCount = samples;
    }
    return s->device->newTexture(d);
}

}  // namespace

void InitRenderingMTL() { GetGLESSurfaceCaps().msaaSupported = true; }

void CreateSystemSurfaceMTL(OrvanDisplaySurfaceMTL* surface) {
    surface->screenColorTexture.reset();
    if (metal::Layer* layer = surface->layer.get()) {
        layer->setPresentsWithTransaction(false);
        layer->setDrawsAsynchronously(true);
        layer->setBackgroundColor(0, 0, 0, 1);
        layer->setDevice(surface->device);
        layer->setPixelFormat(metal::kPixelFormatBGRA8Unorm);
        layer->setFramebufferOnly(false);
    }
    surface->colorFormat = metal::kPixelFormatBGRA8Unorm;
}

void DestroySystemSurfaceMTL(OrvanDisplaySurfaceMTL* surface) { surface->screenColorTexture.reset(); }

void CreateRenderSurfaceMTL(OrvanDisplaySurfaceMTL* surface) {
    DestroyRenderSurfaceMTL(surface);
    const bool scaled = surface->renderWidth != surface->screenWidth || surface->renderHeight != surface->screenHeight;
    if (scaled || surface->useVideoTextureCache) {
        if (surface->useVideoTextureCache) surface->videoTextureCache = CreateVideoTextureCache();
        if (surface->videoTextureCache) {
            surface->videoCacheTexture = CreateCacheTextureForSize(surface->videoTextureCache, int(surface->renderWidth),
                                                                   int(surface->renderHeight), &surface->videoPixelBuffer);
            surface->renderColorTexture = GetMetalTextureFromCVTextureCache(surface->videoCacheTexture);
        } else {
            surface->renderColorTexture = MakeTexture(surface, metal::kPixelFormatBGRA8Unorm, 1);
        }
        if (surface->renderColorTexture) surface->renderColorTexture->setLabel("targetColorRT");
    }
    if (surface->sampleCount >= 2) {
        surface->msaaColorTexture = MakeTexture(surface, metal::kPixelFormatBGRA8Unorm, surface->sampleCount);
        if (surface->msaaColorTexture) surface->msaaColorTexture->setLabel("targetAAColorRT");
    }
}

void DestroyRenderSurfaceMTL(OrvanDisplaySurfaceMTL* surface) {
    surface->renderColorTexture.reset();
    surface->msaaColorTexture.reset();
    ReleaseSurfaceVideoObjects(surface->videoTextureCache, surface->videoCacheTexture, surface->videoPixelBuffer);
}

void CreateDepthBufferMTL(OrvanDisplaySurfaceMTL* surface) {
    DestroyDepthBufferMTL(surface);
    const int samples = surface->sampleCount > 1 ? surface->sampleCount : 1;
    surface->depthTexture = MakeTexture(surface, metal::kPixelFormatDepth32Float, samples);
    surface->stencilTexture = MakeTexture(surface, metal::kPixelFormatStencil8, samples);
}

void DestroyDepthBufferMTL(OrvanDisplaySurfaceMTL* surface) {
    surface->depthTexture.reset();
    surface->stencilTexture.reset();
}

void CreateEngineBuffersMTL(OrvanDisplaySurfaceMTL* surface) {
    if (surface->msaaColorTexture)
        surface->engineColorBuffer = CreateExternalColorSurfaceMTL(surface->engineColorBuffer, surface->msaaColorTexture,
                                                                   surface->renderColorTexture, RenderDescription(surface));
    else if (surface->renderColorTexture)
        surface->engineColorBuffer = CreateExternalColorSurfaceMTL(surface->engineColorBuffer, surface->renderColorTexture,
                                                                   nullptr, RenderDescription(surface));
    else
        surface->engineColorBuffer = CreateDummySurfaceMTL(surface->engineColorBuffer, true, ScreenDescription(surface));
    surface->engineDepthBuffer = CreateExternalDepthSurfaceMTL(surface->engineDepthBuffer, surface->depthTexture,
                                                               surface->stencilTexture, RenderDescription(surface));
    if (surface->renderColorTexture) {
        surface->systemColorBuffer = CreateDummySurfaceMTL(surface->systemColorBuffer, true, ScreenDescription(surface));
        surface->systemDepthBuffer = CreateDummySurfaceMTL(surface->systemDepthBuffer, false, ScreenDescription(surface));
    } else {
        // Left over from a scaled road, the system pair is no longer used.
        if (surface->systemColorBuffer) DestroyExternalSurfaceMTL(surface->systemColorBuffer);
        if (surface->systemDepthBuffer) DestroyExternalSurfaceMTL(surface->systemDepthBuffer);
        surface->systemColorBuffer = nullptr;
        surface->systemDepthBuffer = nullptr;
    }
}

void DestroyEngineBuffersMTL(OrvanDisplaySurfaceMTL* surface) {
    RenderSurfaceBase** fields[] = {&surface->engineColorBuffer, &surface->engineDepthBuffer,
                                    &surface->systemColorBuffer, &surface->systemDepthBuffer};
    for (RenderSurfaceBase** field : fields) {
        if (*field) DestroyExternalSurfaceMTL(*field);
        *field = nullptr;
    }
}

void PrepareFrameRenderingMTL() {
    const int frame = s_FrameCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    if (!main || !main->surface() || main->surface()->api != apiMetal) return;
    OrvanDisplaySurfaceMTL* s = main->surfaceMTL();
    if (HasEnginePair(s))
        StartFrameMTL(s->engineColorBuffer, s->engineDepthBuffer, frame);
    else
        StartFrameMTL(s->systemColorBuffer, s->systemDepthBuffer, frame);
}

void StartFrameRenderingMTL(OrvanDisplaySurfaceMTL* surface) {
    surface->drawable.reset();
    surface->drawable = surface->layer ? surface->layer->nextDrawable() : nullptr;
    if (!surface->drawable) return;
    surface->screenColorTexture = surface->drawable->texture();
    if (surface->renderColorTexture) {
        surface->systemColorBuffer = CreateExternalColorSurfaceMTL(surface->systemColorBuffer, surface->screenColorTexture,
                                                                   nullptr, ScreenDescription(surface));
    } else if (surface->msaaColorTexture) {
        surface->engineColorBuffer = CreateExternalColorSurfaceMTL(surface->engineColorBuffer, surface->msaaColorTexture,
                                                                   surface->screenColorTexture, RenderDescription(surface));
    } else {
        surface->engineColorBuffer = CreateExternalColorSurfaceMTL(surface->engineColorBuffer, surface->screenColorTexture,
                                                                   nullptr, RenderDescription(surface));
    }
    if (HasEnginePair(surface))
        SetBackBufferMTL(surface->engineColorBuffer, surface->engineDepthBuffer);
    else
        SetBackBufferMTL(surface->systemColorBuffer, surface->systemDepthBuffer);
}

void PreparePresentMTL(OrvanDisplaySurfaceMTL* surface) {
    if (surface->screenshotAllowed && IsScreenshotPending()) {
        if (HasEnginePair(surface))
            SetRenderTargetMTL(surface->engineColorBuffer, surface->engineDepthBuffer);
        else
            SetRenderTargetMTL(surface->systemColorBuffer, surface->systemDepthBuffer);
        TakePendingScreenshot();
    }
    if (surface->renderColorTexture) {
        if (!surface->systemColorBuffer || !surface->systemDepthBuffer)
            FatalAssertion("surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0", "PreparePresentMTL",
                           __LINE__);
        SetBackBufferMTL(surface->systemColorBuffer, surface->systemDepthBuffer);
        SetRenderTargetMTL(surface->systemColorBuffer, surface->systemDepthBuffer);
        BlitToBackBufferMTL(surface->renderColorTexture, int(surface->renderWidth), int(surface->renderHeight),
                            int(surface->screenWidth), int(surface->screenHeight));
    }
    if (RenderPluginDelegate* delegate = GetRenderDelegate()) delegate->onFrameResolved();
}

void PresentMTL(OrvanDisplaySurfaceMTL* surface) {
    if (!surface->drawable) return;
    if (std::shared_ptr<metal::CommandBuffer> buffer = CurrentCommandBufferMTL()) {
        buffer->presentDrawable(surface->drawable);
        FrameCapture& capture = DisplayManager::Instance().capture();
        if (capture.IsStarted() && surface->drawable->texture()) capture.CaptureTexture(*surface->drawable->texture());
    }
}

void EndFrameRenderingMTL(OrvanDisplaySurfaceMTL* surface) {
    surface->screenColorTexture.reset();
    surface->drawable.reset();
}

void TeardownFrameRenderingMTL() {
    std::shared_ptr<metal::CommandBuffer> buffer = TakeCommandBufferMTL();
    if (!buffer) return;
    const int frame = s_FrameCounter.load(std::memory_order_seq_cst);
    buffer->addCompletedHandler([frame](metal::CommandBuffer&) { EndFrameMTL(frame); });
    buffer->commit();
}

int GetMetalFrameCounter() { return s_FrameCounter.load(); }
