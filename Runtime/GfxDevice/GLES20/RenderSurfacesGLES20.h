#pragma once
#include <cstdint>
#include <map>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// Render surfaces and framebuffers of the OpenGL ES 2 device: a colour or a
// depth surface per render texture, the back buffer that wraps the
// framebuffer of the application shell's view, one GL framebuffer per
// distinct set of targets (cached), a pending and an applied target set.

struct RenderSurfaceGLES20 : RenderSurfaceBase {
    enum : uint32_t { kFlagMipMaps = 0x02, kFlagSRGB = 0x04, kFlagShadowCompare = 0x08, kFlagRegenerateMips = 0x80 };

    uint32_t renderbuffer = 0;  // GL renderbuffer name, 0 when none
    int format = 0;             // colour: render-texture format; depth: 0 none, 1 16-bit, 2 24-bit
    bool hasStencil = false;    // depth: the buffer carries stencil
};

struct RenderTargetSetGLES20 {
    RenderSurfaceGLES20* colors[4] = {};
    RenderSurfaceGLES20* depth = nullptr;
    int count = 1;
    int mipLevel = 0;
    int face = -1;

    bool Contains(const RenderSurfaceGLES20* surface) const;
    friend bool operator==(const RenderTargetSetGLES20&, const RenderTargetSetGLES20&) = default;
    friend bool operator<(const RenderTargetSetGLES20& a, const RenderTargetSetGLES20& b);
};

// The process-wide render-target state of the device.
struct RenderTargetsGLES20 {
    RenderSurfaceGLES20 placeholderColor;
    RenderSurfaceGLES20 placeholderDepth;
    RenderSurfaceGLES20 backBufferColor;
    RenderSurfaceGLES20 backBufferDepth;
    RenderTargetSetGLES20 pending;
    RenderTargetSetGLES20 applied;
    bool isApplied = true;
    bool backBufferInitialized = false;
    std::map<RenderTargetSetGLES20, uint32_t> framebuffers;
    RectInt viewport;
    RectInt scissor;
    int backBufferColorFormat = 0;
    int backBufferDepthFormat = 0;

    RenderTargetSetGLES20 DefaultSet();
    // Back to the start: placeholders and back-buffer records fresh, the
    // default set pending and applied and mapped to framebuffer 0, the cache
    // otherwise empty (GL objects are not deleted).
    void Reset();
};

RenderTargetsGLES20& GetRenderTargetsGLES20();

// --- Offered to the application shell, which owns its view's framebuffer
// and renderbuffers and calls these when they are created or resized.

// (Re)initialises the surface (a new one, with a new texture ID, when null)
// as a 2D colour surface over the GL texture and/or renderbuffer: format 0
// when 32-bit, else 4.
RenderSurfaceBase* CreateColorSurfaceForGLName(RenderSurfaceBase* surface, uint32_t textureName,
                                               uint32_t renderbufferName, int width, int height, bool is32Bit,
                                               int samples, bool backBuffer);
// The same for a depth surface: depth format 2 with 24-bit depth, else 1.
RenderSurfaceBase* CreateDepthSurfaceForGLName(RenderSurfaceBase* surface, uint32_t textureName,
                                               uint32_t renderbufferName, int width, int height, bool has24BitDepth,
                                               int samples, bool backBuffer);
// Frees a surface made by the two functions above (its GL objects stay the
// shell's).
void DeleteSurfaceForGLName(RenderSurfaceBase* surface);
// The set {colour, depth} (placeholders for null) draws into the given
// framebuffer.
void SetFramebufferForTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer);
// The back buffer takes the two surfaces' settings and draws into the
// framebuffer of {colour, depth}.
void SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// SetBackBufferSurfaces, then the back buffer counts as initialised, both
// of its surfaces are cleared at their next use and the default set is
// pending.
void SetBackBufferSurfacesAndClear(RenderSurfaceBase* color, RenderSurfaceBase* depth);

// Frame hooks of the device: at the start both back-buffer surfaces are to
// be cleared at first use and the back buffer is pending; at the end its
// depth and stencil are discarded when its depth surface is bound.
void BeginFrameRenderTargetsGLES20();
void EndFrameRenderTargetsGLES20();
// The active colour surface takes colour writes (no surface, the back
// buffer, or a format that is not a depth format).
bool ActiveSurfaceAcceptsColorGLES20();
