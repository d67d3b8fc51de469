#include "Classes/Orvan/MetalDeviceHooks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Classes/Orvan/DisplayManager.h"
#include "Classes/Orvan/MetalDeviceServices.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Platform/Metal/MetalPass.h"
#include "Platform/Metal/MetalTypes.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalShellServices.h"
#include "Runtime/Player/ApplicationLayer.h"

void AppStartDeviceRendering(unsigned& width, unsigned& height);

namespace {

OrvanDisplaySurfaceMTL* MainSurface() {
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    OrvanDisplaySurfaceBase* record = main ? main->surface() : nullptr;
    return record && record->api == apiMetal ? main->surfaceMTL() : nullptr;
}

class HostMetalShellServices final : public IMetalShellServices {
public:
    void InitRenderingAndGetScreenSize(int& width, int& height) override {
        unsigned w = 0, h = 0;
        AppStartDeviceRendering(w, h);
        width = int(w);
        height = int(h);
        if (RenderManager* manager = FindRenderManager())
            manager->SetWindowRect(Rectf(0.f, 0.f, float(width), float(height)));
    }
    metal::DevicePtr GetMetalDevice() override {
        OrvanDisplaySurfaceMTL* s = MainSurface();
        return s ? s->device : nullptr;
    }
    metal::CommandQueuePtr GetMetalCommandQueue() override {
        OrvanDisplaySurfaceMTL* s = MainSurface();
        return s ? s->commandQueue : nullptr;
    }
    void RequestStartFrameRendering() override { DisplayManager::Instance().startFrameRendering(); }
    void NotifyFramePresent(const GfxDeviceStats&) override { CallbackPresentWithFrameStats(); }
    bool IsIOS81OrLater() override { return GetSystemVersionFlags().atLeast8_1; }
};

// The display surfaces' records are the device's own RenderSurfaceMetal.
class DeviceMetalServices final : public MetalDeviceServices {
public:
    RenderSurfaceBase* createExternalColorSurface(RenderSurfaceBase* surface,
                                                  const std::shared_ptr<metal::Texture>& texture,
                                                  const std::shared_ptr<metal::Texture>& resolve,
                                                  const MetalSurfaceDescription& desc) override {
        RenderSurfaceMetal* s = Make(surface, true);
        Fill(s, texture, resolve, desc, true);
        return s;
    }
    RenderSurfaceBase* createExternalDepthSurface(RenderSurfaceBase* surface,
                                                  const std::shared_ptr<metal::Texture>& depth,
                                                  const std::shared_ptr<metal::Texture>& stencil,
                                                  const MetalSurfaceDescription& desc) override {
        RenderSurfaceMetal* s = Make(surface, true);
        Fill(s, depth, stencil, desc, false);
        return s;
    }
    RenderSurfaceBase* createDummySurface(RenderSurfaceBase* surface, bool color,
                                          const MetalSurfaceDescription& desc) override {
        RenderSurfaceMetal* s = Make(surface, false);
        MetalSurfaceDescription one = desc;
        one.samples = 1;
        Fill(s, nullptr, nullptr, one, color);
        s->surfaceFlags |= RenderSurfaceMetal::kFlagNoStorage;
        return s;
    }
    void destroyExternalSurface(RenderSurfaceBase* surface) override {
        ORVAN_DELETE(static_cast<RenderSurfaceMetal*>(surface), kMemGfxDevice);
    }
    void setBackBuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth) override {
        MetalSetBackBufferSurfaces(static_cast<RenderSurfaceMetal*>(color), static_cast<RenderSurfaceMetal*>(depth));
    }
    // The device's BeginFrame acquires the drawables.
    void beginFrame() override {}
    // A threaded client's worker owns the device between frames: the start
    // runs on this thread while it holds the device.
    void startFrame(RenderSurfaceBase* color, RenderSurfaceBase* depth, int frame) override {
        GfxDevice* device = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
        if (device) device->AcquireThreadOwnership();
        MetalStartFrame(static_cast<RenderSurfaceMetal*>(color), static_cast<RenderSurfaceMetal*>(depth), frame);
        if (device) device->ReleaseThreadOwnership();
    }
    std::shared_ptr<metal::CommandBuffer> takeCommandBuffer() override { return MetalTakeCommandBuffer(); }
    std::shared_ptr<metal::CommandBuffer> currentCommandBuffer() override {
        return GetMetalRenderPassContext().commandBuffer;
    }
    void endFrame(int frame) override { MetalFrameCompleted(frame); }
    void setRenderTarget(RenderSurfaceBase* color, RenderSurfaceBase* depth) override {
        MetalRenderTargetSet set;
        set.colors[0] = static_cast<RenderSurfaceMetal*>(color);
        set.depth = static_cast<RenderSurfaceMetal*>(depth);
        set.count = 1;
        MetalSetActiveRenderTargets(set);
    }
    void blitToBackBuffer(const std::shared_ptr<metal::Texture>& texture, int sourceWidth, int sourceHeight,
                          int targetWidth, int targetHeight) override {
        MetalRenderPassContext& c = GetMetalRenderPassContext();
        metal::Texture* target = c.backBufferColor.texture.get();
        if (texture && target && sourceWidth > 0 && sourceHeight > 0) ScaleOnto(*texture, sourceWidth, sourceHeight,
                                                                               *target, targetWidth, targetHeight);
        MetalEndRenderPass();
    }

private:
    // Nearest sampling at texel centres: the present copy of an
    // intermediate target of another resolution.
    static void ScaleOnto(const metal::Texture& source, int sourceWidth, int sourceHeight, metal::Texture& target,
                          int targetWidth, int targetHeight) {
        const int pixel = metal::BytesPerPixel(source.pixelFormat());
        if (pixel == 0 || pixel != metal::BytesPerPixel(target.pixelFormat()) || source.sampleCount() != 1) return;
        const int w = std::min(targetWidth, target.width()), h = std::min(targetHeight, target.height());
        const int sw = std::min(sourceWidth, source.width()), sh = std::min(sourceHeight, source.height());
        for (int y = 0; y < h; ++y) {
            const int sy = std::min(sh - 1, int((y + 0.5) * sh / h));
            for (int x = 0; x < w; ++x) {
                const int sx = std::min(sw - 1, int((x + 0.5) * sw / w));
                std::memcpy(&target.bytes()[size_t(y) * target.bytesPerRow() + size_t(x) * pixel],
                            &source.bytes()[size_t(sy) * source.bytesPerRow() + size_t(sx) * pixel], size_t(pixel));
            }
        }
    }
    RenderSurfaceMetal* Make(RenderSurfaceBase* surface, bool wantsID) {
        auto* s = static_cast<RenderSurfaceMetal*>(surface);
        if (!s) {
            s = ORVAN_NEW(RenderSurfaceMetal, kMemGfxDevice);
            if (wantsID) s->textureID = TextureID(++m_NextTextureID);
        }
        return s;
    }
    static void Fill(RenderSurfaceMetal* s, const std::shared_ptr<metal::Texture>& texture,
                     const std::shared_ptr<metal::Texture>& second, const MetalSurfaceDescription& desc, bool color) {
        s->texture = texture;
        s->secondTexture = second;
        s->width = desc.width;
        s->height = desc.height;
        s->samples = std::clamp(desc.samples, 1, 4);
        s->backBuffer = desc.backBuffer;
        s->colorSurface = color;
        s->surfaceFlags = texture ? 0u : uint32_t(RenderSurfaceMetal::kFlagNoStorage);
    }

    int64_t m_NextTextureID = 0x4D100000;
};

}  // namespace

void InstallMetalDevice() {
    static HostMetalShellServices services;
    SetMetalShellServices(&services);
    RegisterMetalDevice();
}

void ReportMetalDraws() {
    const MetalRenderPassContext& c = GetMetalRenderPassContext();
    std::printf("Metal: %llu draws recorded, %llu failed the layer's checks, %llu writes into buffers in flight\n",
                static_cast<unsigned long long>(c.drawsRecorded), static_cast<unsigned long long>(c.drawsRejected),
                static_cast<unsigned long long>(metal::InFlightWriteCount()));
    for (const std::string& rejection : c.firstRejections) std::printf("Metal:   %s\n", rejection.c_str());
    std::fflush(stdout);
}

void InstallMetalDeviceServices() {
    static DeviceMetalServices services;
    // The player leaves through exit once its last frame is presented.
    static const bool reported = std::atexit(&ReportMetalDraws) == 0;
    (void)reported;
    SetMetalDeviceServices(&services);
}
