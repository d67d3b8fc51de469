#pragma once
#include <cstdint>
#include <memory>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Player/RenderingAPI.h"

namespace gl {
class Context;
}
namespace host {
class Layer;
}
namespace metal {
class Device;
class CommandQueue;
class CommandBuffer;
class Drawable;
class Texture;
class Layer;
}
class VideoTextureCache;
class VideoCacheTexture;
class VideoPixelBuffer;

// The rendering-surface record of one display. The engine renders into the
// engine buffers; at the end of a frame the shell resolves, scales onto the
// drawable and presents. Zero-filled at creation by the display connection.
struct OrvanDisplaySurfaceBase {
    RenderSurfaceBase* engineColorBuffer = nullptr;
    RenderSurfaceBase* engineDepthBuffer = nullptr;
    // Over the presented drawable; null when the engine renders straight
    // into the drawable's framebuffer.
    RenderSurfaceBase* systemColorBuffer = nullptr;
    RenderSurfaceBase* systemDepthBuffer = nullptr;

    VideoTextureCache* videoTextureCache = nullptr;
    VideoCacheTexture* videoCacheTexture = nullptr;
    VideoPixelBuffer* videoPixelBuffer = nullptr;

    unsigned renderWidth = 0, renderHeight = 0;  // pixels the engine renders at
    unsigned screenWidth = 0, screenHeight = 0;  // pixels of the drawable
    int sampleCount = 0;                         // 0 or 1: no multisampling
    int useVideoTextureCache = 0;
    int color32Bit = 0;  // else RGB 5-6-5
    int depth24Bit = 0;  // else 16-bit depth
    int screenshotAllowed = 0;
    int api = apiNone;
};

struct OrvanDisplaySurfaceGLES : OrvanDisplaySurfaceBase {
    host::Layer* layer = nullptr;
    gl::Context* context = nullptr;
    uint32_t screenFramebuffer = 0;
    uint32_t screenColorRenderbuffer = 0;
    uint32_t renderFramebuffer = 0;
    uint32_t renderColorTexture = 0;
    uint32_t msaaFramebuffer = 0;
    uint32_t msaaColorRenderbuffer = 0;
    uint32_t depthRenderbuffer = 0;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
};

// Strong references: a field lets go of its object when replaced or cleared.
struct OrvanDisplaySurfaceMTL : OrvanDisplaySurfaceBase {
    std::shared_ptr<metal::Layer> layer;
    std::shared_ptr<metal::Device> device;
    std::shared_ptr<metal::CommandQueue> commandQueue;  // only the main display's carries frames
    std::shared_ptr<metal::Drawable> drawable;           // of the current frame
    std::shared_ptr<metal::Texture> screenColorTexture;  // the drawable's
    std::shared_ptr<metal::Texture> renderColorTexture;  // "targetColorRT"
    std::shared_ptr<metal::Texture> msaaColorTexture;    // "targetAAColorRT"
    std::shared_ptr<metal::Texture> depthTexture;
    std::shared_ptr<metal::Texture> stencilTexture;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
};

// What a display's surface is (re)created with.
struct RenderingSurfaceParams {
    int sampleCount = 0;
    int renderWidth = 0;   // 0 or less: the screen's width
    int renderHeight = 0;  // 0 or less: the screen's height
    bool color32Bit = true;
    bool depth24Bit = true;
    bool useVideoTextureCache = false;
};
