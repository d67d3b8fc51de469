#pragma once
#include <cstdint>

#include "Classes/Orvan/DisplaySurface.h"

// The OpenGL ES half of the rendering surfaces: the drawable's renderbuffer
// and framebuffer, the render texture the engine's picture goes through when
// its size differs from the drawable's, the multisampled framebuffer, the
// depth buffer and the engine's render-surface handles over them; the frame
// steps and the present. Every step makes the record's context current and
// restores the one before. Main thread.

// Capability flags, false until InitRenderingGLES.
struct GLESSurfaceCaps {
    bool discardSupported = false;
    bool msaaSupported = false;
    bool packedDepthStencilSupported = false;
};
GLESSurfaceCaps& GetGLESSurfaceCaps();

// Sets the flags for the selected interface (2 or 3; anything else is fatal).
void InitRenderingGLES();

void CreateSystemSurfaceGLES(OrvanDisplaySurfaceGLES* surface);
void DestroySystemSurfaceGLES(OrvanDisplaySurfaceGLES* surface);
void CreateRenderSurfaceGLES(OrvanDisplaySurfaceGLES* surface);
void DestroyRenderSurfaceGLES(OrvanDisplaySurfaceGLES* surface);
void CreateDepthBufferGLES(OrvanDisplaySurfaceGLES* surface);
void DestroyDepthBufferGLES(OrvanDisplaySurfaceGLES* surface);
void CreateEngineBuffersGLES(OrvanDisplaySurfaceGLES* surface);
void DestroyEngineBuffersGLES(OrvanDisplaySurfaceGLES* surface);

// The main display's engine buffers become the back buffer and the target.
void PrepareFrameRenderingGLES();
inline void StartFrameRenderingGLES(OrvanDisplaySurfaceGLES*) {}
inline void EndFrameRenderingGLES(OrvanDisplaySurfaceGLES*) {}
inline void TeardownFrameRenderingGLES() {}
// Resolve, screenshot, the render delegate's notice, scaling, discard.
void PreparePresentGLES(OrvanDisplaySurfaceGLES* surface);
void PresentGLES(OrvanDisplaySurfaceGLES* surface);

// Prints "OpenGLES error 0x%04X in %s:%i\n" for a pending GL error.
void CheckGLError(const char* unit, int line);
// One GL call followed by the error check, naming the kUnit of the calling
// source file.
#define GLES_CHK(call)                 \
    do {                               \
        call;                          \
        CheckGLError(kUnit, __LINE__); \
    } while (0)

// The engine services the surfaces use, of the OpenGL ES 2 or the OpenGL ES
// 3 device. The ES 2 device's are built in; the ES 3 device installs its own.
struct GLESExternalSurfaceFunctions {
    RenderSurfaceBase* (*createColor)(RenderSurfaceBase* surface, uint32_t texture, uint32_t renderbuffer, int width,
                                      int height, bool is32Bit, int samples, bool backBuffer) = nullptr;
    RenderSurfaceBase* (*createDepth)(RenderSurfaceBase* surface, uint32_t texture, uint32_t renderbuffer, int width,
                                      int height, bool is24Bit, int samples, bool backBuffer) = nullptr;
    void (*destroy)(RenderSurfaceBase* surface) = nullptr;
    void (*registerFramebuffer)(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer) = nullptr;
    void (*setBackBufferTarget)(RenderSurfaceBase* color, RenderSurfaceBase* depth) = nullptr;
};
// Null (or an incomplete set) leaves the ES 3 contexts on the ES 2 services.
void SetGLES3ExternalSurfaceFunctions(const GLESExternalSurfaceFunctions* functions);
// The set for a context of that API version: ES 2's for 1 and 2, else ES 3's
// when installed.
const GLESExternalSurfaceFunctions& GetExternalSurfaceFunctions(int apiVersion);

// Scales the texture over the whole current back buffer after a clear to
// (0, 0, 0, 0), with depth writes and depth test off.
void BlitToBackBufferGLES(uint32_t texture, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
