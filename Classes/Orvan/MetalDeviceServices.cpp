#include "Classes/Orvan/MetalDeviceServices.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>

#include "Classes/Orvan/DisplayManager.h"
#include "Platform/Metal/MetalTypes.h"
#include "Runtime/Core/Memory/MemoryManager.h"

namespace {

class StandInMetalServices final : public MetalDeviceServices {
public:
    RenderSurfaceBase* createExternalColorSurface(RenderSurfaceBase* surface,
                                                  const std::shared_ptr<metal::Texture>& texture,
                                                  const std::shared_ptr<metal::Texture>& resolve,
                                                  const MetalSurfaceDescription& desc) override {
        RenderSurfaceMTL* s = Make(surface, texture != nullptr);
        s->colorSurface = true;
        Fill(s, texture, resolve, desc);
        return s;
    }
    RenderSurfaceBase* createExternalDepthSurface(RenderSurfaceBase* surface,
                                                  const std::shared_ptr<metal::Texture>& depth,
                                                  const std::shared_ptr<metal::Texture>& stencil,
                                                  const MetalSurfaceDescription& desc) override {
        RenderSurfaceMTL* s = Make(surface, depth != nullptr);
        s->colorSurface = false;
        Fill(s, depth, stencil, desc);
        return s;
    }
    RenderSurfaceBase* createDummySurface(RenderSurfaceBase* surface, bool color,
                                          const MetalSurfaceDescription& desc) override {
        RenderSurfaceMTL* s = Make(surface, false);
        s->colorSurface = color;
        MetalSurfaceDescription one = desc;
        one.samples = 1;
        Fill(s, nullptr, nullptr, one);
        return s;
    }
    void destroyExternalSurface(RenderSurfaceBase* surface) override {
        RenderSurfaceMTL* s = static_cast<RenderSurfaceMTL*>(surface);
        if (!s) return;
        if (m_State.backColor == s) m_State.backColor = nullptr;
        if (m_State.backDepth == s) m_State.backDepth = nullptr;
        if (m_State.targetColor == s) m_State.targetColor = nullptr;
        if (m_State.targetDepth == s) m_State.targetDepth = nullptr;
        if (s->textureID.IsValid()) m_Native.erase(s->textureID);
        ORVAN_DELETE(s, kMemGfxDevice);
    }
    void setBackBuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth) override {
        m_State.backColor = color;
        m_State.backDepth = depth;
        // The drawable's texture stays the back buffer's until the next
        // frame, even after the display has let go of it.
        m_State.backColorTexture = color ? static_cast<RenderSurfaceMTL*>(color)->texture : nullptr;
        m_BackDepthTexture = depth ? static_cast<RenderSurfaceMTL*>(depth)->texture : nullptr;
    }
    void beginFrame() override {
        if (m_State.frame != m_LastBegunFrame) {
            m_LastBegunFrame = m_State.frame;
            ++m_State.framesBegun;
            StartDisplaysFrameRendering();
        }
        EnsureCommandBuffer();
    }
    void startFrame(RenderSurfaceBase* color, RenderSurfaceBase* depth, int frame) override {
        EnsureCommandBuffer();
        setBackBuffer(color, depth);
        setRenderTarget(color, depth);
        m_State.frame = frame;
    }
    std::shared_ptr<metal::CommandBuffer> takeCommandBuffer() override { return std::move(m_CommandBuffer); }
    std::shared_ptr<metal::CommandBuffer> currentCommandBuffer() override { return m_CommandBuffer; }
    void endFrame(int frame) override {
        int seen = m_LastFinished.load();
        while (frame > seen && !m_LastFinished.compare_exchange_weak(seen, frame)) {
        }
    }
    void setRenderTarget(RenderSurfaceBase* color, RenderSurfaceBase* depth) override {
        EndEncoder();
        m_State.targetColor = color;
        m_State.targetDepth = depth;
    }
    void blitToBackBuffer(const std::shared_ptr<metal::Texture>& texture, int sourceWidth, int sourceHeight,
                          int targetWidth, int targetHeight) override {
        ++m_State.blits;
        if (!texture || sourceWidth <= 0 || sourceHeight <= 0) return;
        if (!m_State.blitTexture.IsValid()) m_State.blitTexture = TextureID(++m_NextTextureID);
        // Bound, not owned: the surface that made the texture decides how
        // long it lives, and a later frame at full size never blits again.
        m_BlitSource = texture;
        // Metal rows run top down: the blit texture samples upwards.
        m_State.blitTexelSize[0] = 1.0f / float(sourceWidth);
        m_State.blitTexelSize[1] = -1.0f / float(sourceHeight);
        m_State.blitFilter = 1;  // bilinear
        m_State.blitWrap = 1;    // clamp
        m_State.encoderOpen = true;
        ScaleOntoBackBuffer(*texture, sourceWidth, sourceHeight, targetWidth, targetHeight);
        EndEncoder();
    }

    std::shared_ptr<metal::Texture> nativeTexture(TextureID id) const {
        if (id.IsValid() && id == m_State.blitTexture) return m_BlitSource.lock();
        auto it = m_Native.find(id);
        return it == m_Native.end() ? nullptr : it->second;
    }

    MetalFrameState state() const {
        MetalFrameState s = m_State;
        s.lastFinishedFrame = m_LastFinished.load();
        return s;
    }

private:
    void EnsureCommandBuffer() {
        if (m_CommandBuffer) return;
        DisplayConnection* main = DisplayManager::Instance().mainDisplay();
        OrvanDisplaySurfaceBase* record = main ? main->surface() : nullptr;
        if (record && record->api == apiMetal && main->surfaceMTL()->commandQueue)
            m_CommandBuffer = main->surfaceMTL()->commandQueue->commandBuffer();
    }
    void EndEncoder() {
        // The shell's surfaces have one mip level: nothing to generate.
        if (!m_State.encoderOpen) return;
        m_State.encoderOpen = false;
        ++m_State.encodersEnded;
    }
    // Nearest sampling at texel centres over the back buffer's texture,
    // after a clear to (0, 0, 0, 0).
    void ScaleOntoBackBuffer(const metal::Texture& source, int sourceWidth, int sourceHeight, int targetWidth,
                             int targetHeight) {
        const metal::Texture* texture = &source;
        metal::Texture* target = m_State.backColorTexture.get();
        if (!target) return;
        const int pixel = metal::BytesPerPixel(texture->pixelFormat());
        if (pixel == 0 || pixel != metal::BytesPerPixel(target->pixelFormat())) return;
        const int w = std::min(targetWidth, target->width()), h = std::min(targetHeight, target->height());
        const int sw = std::min(sourceWidth, texture->width()), sh = std::min(sourceHeight, texture->height());
        std::fill(target->bytes().begin(), target->bytes().end(), uint8_t(0));
        for (int y = 0; y < h; ++y) {
            const int sy = std::min(sh - 1, int((y + 0.5) * sh / h));
            for (int x = 0; x < w; ++x) {
                const int sx = std::min(sw - 1, int((x + 0.5) * sw / w));
                std::memcpy(&target->bytes()[size_t(y) * target->bytesPerRow() + size_t(x) * pixel],
                            &texture->bytes()[size_t(sy) * texture->bytesPerRow() + size_t(sx) * pixel], pixel);
            }
        }
    }

    RenderSurfaceMTL* Make(RenderSurfaceBase* surface, bool wantsID) {
        RenderSurfaceMTL* s = static_cast<RenderSurfaceMTL*>(surface);
        if (!s) {
            s = ORVAN_NEW(RenderSurfaceMTL, kMemGfxDevice);
            if (wantsID) s->textureID = TextureID(++m_NextTextureID);
        }
        return s;
    }
    void Fill(RenderSurfaceMTL* s, const std::shared_ptr<metal::Texture>& texture,
                     const std::shared_ptr<metal::Texture>& second, const MetalSurfaceDescription& desc) {
        s->texture = texture;
        s->resolveTexture = second;
        s->pixelFormat = texture ? texture->pixelFormat() : 0;
        s->width = desc.width;
        s->height = desc.height;
        s->samples = std::clamp(desc.samples, 1, 4);
        s->backBuffer = desc.backBuffer;
        // A handle refilled without a texture (a dummy, a frame without a
        // drawable) must not keep the old texture bound and alive.
        if (s->textureID.IsValid()) {
            if (texture) m_Native[s->textureID] = texture;
            else m_Native.erase(s->textureID);
        }
    }

    std::shared_ptr<metal::CommandBuffer> m_CommandBuffer;
    MetalFrameState m_State;
    std::shared_ptr<metal::Texture> m_BackDepthTexture;
    std::map<TextureID, std::shared_ptr<metal::Texture>> m_Native;
    std::weak_ptr<metal::Texture> m_BlitSource;
    int m_LastBegunFrame = 0;
    std::atomic<int> m_LastFinished{0};
    int64_t m_NextTextureID = 0x4D000000;
};

StandInMetalServices& StandIn() {
    static StandInMetalServices services;
    return services;
}
MetalDeviceServices* s_Services = nullptr;

}  // namespace

MetalFrameState GetMetalStandInFrameState() { return StandIn().state(); }
std::shared_ptr<metal::Texture> GetMetalStandInNativeTexture(TextureID id) { return StandIn().nativeTexture(id); }
void SetMetalDeviceServices(MetalDeviceServices* services) { s_Services = services; }
MetalDeviceServices& GetMetalDeviceServices() { return s_Services ? *s_Services : StandIn(); }

RenderSurfaceBase* CreateExternalColorSurfaceMTL(RenderSurfaceBase* surface, const std::shared_ptr<metal::Texture>& texture,
                                                 const std::shared_ptr<metal::Texture>& resolve,
                                                 const MetalSurfaceDescription& desc) {
    return GetMetalDeviceServices().createExternalColorSurface(surface, texture, resolve, desc);
}
RenderSurfaceBase* CreateExternalDepthSurfaceMTL(RenderSurfaceBase* surface, const std::shared_ptr<metal::Texture>& depth,
                                                 const std::shared_ptr<metal::Texture>& stencil,
                                                 const MetalSurfaceDescription& desc) {
    return GetMetalDeviceServices().createExternalDepthSurface(surface, depth, stencil, desc);
}
RenderSurfaceBase* CreateDummySurfaceMTL(RenderSurfaceBase* surface, bool color, const MetalSurfaceDescription& desc) {
    return GetMetalDeviceServices().createDummySurface(surface, color, desc);
}
void DestroyExternalSurfaceMTL(RenderSurfaceBase* surface) { GetMetalDeviceServices().destroyExternalSurface(surface); }
void SetBackBufferMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth) {
    GetMetalDeviceServices().setBackBuffer(color, depth);
}
void BeginFrameMTL() { GetMetalDeviceServices().beginFrame(); }
void StartFrameMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth, int frame) {
    GetMetalDeviceServices().startFrame(color, depth, frame);
}
std::shared_ptr<metal::CommandBuffer> TakeCommandBufferMTL() { return GetMetalDeviceServices().takeCommandBuffer(); }
std::shared_ptr<metal::CommandBuffer> CurrentCommandBufferMTL() { return GetMetalDeviceServices().currentCommandBuffer(); }
void EndFrameMTL(int frame) { GetMetalDeviceServices().endFrame(frame); }
void SetRenderTargetMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth) {
    GetMetalDeviceServices().setRenderTarget(color, depth);
}
void BlitToBackBufferMTL(const std::shared_ptr<metal::Texture>& texture, int sourceWidth, int sourceHeight,
                         int targetWidth, int targetHeight) {
    GetMetalDeviceServices().blitToBackBuffer(texture, sourceWidth, sourceHeight, targetWidth, targetHeight);
}
