#pragma once
#include <cstdint>
#include <memory>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace metal {
class CommandBuffer;
class Texture;
}  // namespace metal

// What the Metal surfaces ask of the graphics device: render surfaces over
// Metal textures, the back buffer and render target, and the per-frame
// command buffer and frame tracking. Until a Metal device is built, a
// stand-in answers that keeps the surfaces and the frame state itself.
struct MetalSurfaceDescription {
    int width = 0;
    int height = 0;
    int samples = 1;
    bool backBuffer = true;
};

// A render surface over Metal textures.
struct RenderSurfaceMTL : RenderSurfaceBase {
    std::shared_ptr<metal::Texture> texture;         // null for a dummy surface
    std::shared_ptr<metal::Texture> resolveTexture;  // stencil for a depth surface
    uint32_t pixelFormat = 0;
};

class MetalDeviceServices {
public:
    virtual ~MetalDeviceServices() = default;
    // An existing handle is updated; a new engine texture ID only when there
    // is no handle and the texture is not null. Samples kept within 1..4.
    virtual RenderSurfaceBase* createExternalColorSurface(RenderSurfaceBase* surface,
                                                          const std::shared_ptr<metal::Texture>& texture,
                                                          const std::shared_ptr<metal::Texture>& resolve,
                                                          const MetalSurfaceDescription& desc) = 0;
    virtual RenderSurfaceBase* createExternalDepthSurface(RenderSurfaceBase* surface,
                                                          const std::shared_ptr<metal::Texture>& depth,
                                                          const std::shared_ptr<metal::Texture>& stencil,
                                                          const MetalSurfaceDescription& desc) = 0;
    // One sample, no storage.
    virtual RenderSurfaceBase* createDummySurface(RenderSurfaceBase* surface, bool color,
                                                  const MetalSurfaceDescription& desc) = 0;
    virtual void destroyExternalSurface(RenderSurfaceBase* surface) = 0;
    // Copies both surfaces into the back-buffer state and holds their
    // textures.
    virtual void setBackBuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth) = 0;
    // The device's frame begin: every display fetches its drawable once per
    // new frame number, then the device makes sure it has a command buffer.
    virtual void beginFrame() = 0;
    // Takes a command buffer from the main display's queue when the device
    // has none; the pair becomes back buffer and render target.
    virtual void startFrame(RenderSurfaceBase* color, RenderSurfaceBase* depth, int frame) = 0;
    // Hands over the current command buffer and forgets it.
    virtual std::shared_ptr<metal::CommandBuffer> takeCommandBuffer() = 0;
    virtual std::shared_ptr<metal::CommandBuffer> currentCommandBuffer() = 0;
    // The GPU finished that frame; any thread.
    virtual void endFrame(int frame) = 0;
    // Ends the open render encoder first.
    virtual void setRenderTarget(RenderSurfaceBase* color, RenderSurfaceBase* depth) = 0;
    // Scales the texture over the whole current back buffer, through the
    // blit texture (bound to the Metal texture, bilinear, clamped, texel size
    // (1/width, -1/height)); the blit's encoder is ended afterwards.
    virtual void blitToBackBuffer(const std::shared_ptr<metal::Texture>& texture, int sourceWidth, int sourceHeight,
                                  int targetWidth, int targetHeight) = 0;
};

// The stand-in's frame state (tests).
struct MetalFrameState {
    RenderSurfaceBase* backColor = nullptr;
    RenderSurfaceBase* backDepth = nullptr;
    RenderSurfaceBase* targetColor = nullptr;
    RenderSurfaceBase* targetDepth = nullptr;
    std::shared_ptr<metal::Texture> backColorTexture;  // held by the back buffer
    int frame = 0;
    int lastFinishedFrame = 0;  // raised by endFrame
    int framesBegun = 0;        // frame numbers that fetched drawables
    int blits = 0;
    bool encoderOpen = false;
    int encodersEnded = 0;
    TextureID blitTexture;
    float blitTexelSize[2] = {0, 0};
    int blitFilter = -1, blitWrap = -1;
};
MetalFrameState GetMetalStandInFrameState();
// The Metal texture bound to an engine texture ID; null when none is.
std::shared_ptr<metal::Texture> GetMetalStandInNativeTexture(TextureID id);

// Null puts the stand-in back.
void SetMetalDeviceServices(MetalDeviceServices* services);
MetalDeviceServices& GetMetalDeviceServices();

// The one-line functions the surfaces call.
RenderSurfaceBase* CreateExternalColorSurfaceMTL(RenderSurfaceBase* surface, const std::shared_ptr<metal::Texture>& texture,
                                                 const std::shared_ptr<metal::Texture>& resolve,
                                                 const MetalSurfaceDescription& desc);
RenderSurfaceBase* CreateExternalDepthSurfaceMTL(RenderSurfaceBase* surface, const std::shared_ptr<metal::Texture>& depth,
                                                 const std::shared_ptr<metal::Texture>& stencil,
                                                 const MetalSurfaceDescription& desc);
RenderSurfaceBase* CreateDummySurfaceMTL(RenderSurfaceBase* surface, bool color, const MetalSurfaceDescription& desc);
void DestroyExternalSurfaceMTL(RenderSurfaceBase* surface);
void SetBackBufferMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void BeginFrameMTL();
void StartFrameMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth, int frame);
std::shared_ptr<metal::CommandBuffer> TakeCommandBufferMTL();
std::shared_ptr<metal::CommandBuffer> CurrentCommandBufferMTL();
void EndFrameMTL(int frame);
void SetRenderTargetMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void BlitToBackBufferMTL(const std::shared_ptr<metal::Texture>& texture, int sourceWidth, int sourceHeight,
                         int targetWidth, int targetHeight);
