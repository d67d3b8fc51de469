#include "Classes/Orvan/GlesSurface.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/DisplayManager.h"
#include "Classes/Orvan/GlesHelper.h"
#include "Classes/Orvan/VideoTextureCache.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/Host/Layer.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/Screenshot.h"
#include "Runtime/GfxDevice/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace {

constexpr const char* kUnit = "Classes/Orvan/GlesHelper";

GLESSurfaceCaps s_Caps;

[[noreturn]] void FatalAssertion(const char* text, const char* function, int line) {
    std::fprintf(stderr, "Assertion failed: (%s), function %s, file %s, line %d.\n", text, function, kUnit, line);
    std::abort();
}

int ApiVersion(const OrvanDisplaySurfaceGLES* surface) {
    return surface->context ? surface->context->apiVersion() : 2;
}

// The APPLE and EXT entry points: looked up through the dispatch only when
// the extension string names them.
template <typename F>
F Extension(const char* name) {
    return reinterpret_cast<F>(gl::LookupFunction(name));
}

void RenderbufferStorageMultisample(int apiVersion, int samples, GLenum format, int width, int height) {
    if (apiVersion >= 3) {
        if (gl::GL().RenderbufferStorageMultisample)
            GLES_CHK(gl::GL().RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height));
        return;
    }
    using Storage = void(GL_APIENTRY*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
    if (auto storage = Extension<Storage>("glRenderbufferStorageMultisampleAPPLE"))
        GLES_CHK(storage(GL_RENDERBUFFER, samples, format, width, height));
}

// Invalidates (ES 3) or discards (the extension) attachments of a target.
void DiscardAttachments(int apiVersion, GLenum target, int count, const GLenum* attachments) {
    if (apiVersion >= 3) {
        if (gl::GL().InvalidateFramebuffer) GLES_CHK(gl::GL().InvalidateFramebuffer(target, count, attachments));
        return;
    }
    if (!s_Caps.discardSupported) return;
    using Discard = void(GL_APIENTRY*)(GLenum, GLsizei, const GLenum*);
    if (auto discard = Extension<Discard>("glDiscardFramebufferEXT")) GLES_CHK(discard(target, count, attachments));
}

// --- The engine services of the ES 2 device

void DestroyGLES20(RenderSurfaceBase* surface) { DeleteSurfaceForGLName(surface); }

// The pair becomes the back buffer and the active target. The back buffer
// keeps its contents: its surfaces are not marked for clearing, which would
// wipe a picture scaled onto the drawable before it is presented.
void SetBackBufferTargetGLES20(RenderSurfaceBase* color, RenderSurfaceBase* depth) {
    SetBackBufferSurfaces(color, depth);
    if (!IsGfxDevicePresent()) return;
    // The device that executes commands: the worker's under a device client.
    GfxDevice& device = GetUnderlyingGfxDevice();
    const RenderSurfaceHandle colors[1] = {device.GetBackBufferColorSurface()};
    device.SetRenderTargets(1, colors, device.GetBackBufferDepthSurface(), 0, kCubeFaceUnknown);
}

GLESExternalSurfaceFunctions MakeGLES20Functions() {
    GLESExternalSurfaceFunctions f;
    f.createColor = &CreateColorSurfaceForGLName;
    f.createDepth = &CreateDepthSurfaceForGLName;
    f.destroy = &DestroyGLES20;
    f.registerFramebuffer = &SetFramebufferForTargets;
    f.setBackBufferTarget = &SetBackBufferTargetGLES20;
    return f;
}

const GLESExternalSurfaceFunctions& GLES20Functions() {
    static const GLESExternalSurfaceFunctions functions = MakeGLES20Functions();
    return functions;
}

const GLESExternalSurfaceFunctions* s_GLES3Functions = nullptr;

// The back-buffer target and its bookkeeping in the device: after shell GL
// work the device's cached GL state is stale.
void SetBackBufferTargetGLES(int apiVersion, RenderSurfaceBase* color, RenderSurfaceBase* depth) {
    GetExternalSurfaceFunctions(apiVersion).setBackBufferTarget(color, depth);
}

}  // namespace

GLESSurfaceCaps& GetGLESSurfaceCaps() { return s_Caps; }

void SetGLES3ExternalSurfaceFunctions(const GLESExternalSurfaceFunctions* functions) {
    s_GLES3Functions = functions;
}

const GLESExternalSurfaceFunctions& GetExternalSurfaceFunctions(int apiVersion) {
    const GLESExternalSurfaceFunctions* es3 = s_GLES3Functions;
    if (apiVersion >= 3 && es3 && es3->createColor && es3->createDepth && es3->destroy && es3->registerFramebuffer &&
        es3->setBackBufferTarget)
        return *es3;
    return GLES20Functions();
}

void CheckGLError(const char* unit, int line) {
    if (!gl::GL().GetError) return;
    if (const GLenum error = gl::GL().GetError(); error != GL_NO_ERROR)
        std::printf("OpenGLES error 0x%04X in %s:%i\n", unsigned(error), unit, line);
}

void InitRenderingGLES() {
    const int api = OrvanSelectedRenderingAPI();
    if (api != apiOpenGLES2 && api != apiOpenGLES3)
        FatalAssertion("api == apiOpenGLES2 || api == apiOpenGLES3", "InitRenderingGLES", __LINE__);
    if (api == apiOpenGLES2) {
        s_Caps.discardSupported = HasGLExtension("GL_EXT_discard_framebuffer");
        s_Caps.msaaSupported = HasGLExtension("GL_APPLE_framebuffer_multisample");
        s_Caps.packedDepthStencilSupported = HasGLExtension("GL_OES_packed_depth_stencil");
    } else {
        s_Caps.discardSupported = s_Caps.msaaSupported = s_Caps.packedDepthStencilSupported = true;
    }
}

void CreateSystemSurfaceGLES(OrvanDisplaySurfaceGLES* surface) {
    ScopedGLContextSwitch sw(surface->context);
    DestroySystemSurfaceGLES(surface);
    if (surface->layer) {
        surface->layer->setOpaque(true);
        surface->layer->setRetainedBacking(false);
        surface->layer->setColor32Bit(surface->color32Bit != 0);
    }
    surface->colorFormat = surface->color32Bit ? GL_RGBA8_OES : GL_RGB565;

    GLES_CHK(gl::GL().GenRenderbuffers(1, &surface->screenColorRenderbuffer));
    GLES_CHK(gl::GL().BindRenderbuffer(GL_RENDERBUFFER, surface->screenColorRenderbuffer));
    if (surface->layer) SetDrawableStorage(surface->context, *surface->layer);

    GLES_CHK(gl::GL().GenFramebuffers(1, &surface->screenFramebuffer));
    GLES_CHK(gl::GL().BindFramebuffer(GL_FRAMEBUFFER, surface->screenFramebuffer));
    GLES_CHK(gl::GL().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                             surface->screenColorRenderbuffer));
}

void DestroySystemSurfaceGLES(OrvanDisplaySurfaceGLES* surface) {
    ScopedGLContextSwitch sw(surface->context);
    GLES_CHK(gl::GL().BindRenderbuffer(GL_RENDERBUFFER, 0));
    GLES_CHK(gl::GL().BindFramebuffer(GL_FRAMEBUFFER, 0));
    if (surface->screenColorRenderbuffer) {
        GLES_CHK(gl::GL().BindRenderbuffer(GL_RENDERBUFFER, surface->screenColorRenderbuffer));
        ReleaseDrawableStorage(surface->context);
        GLES_CHK(gl::GL().BindRenderbuffer(GL_RENDERBUFFER, 0));
        GLES_CHK(gl::GL().DeleteRenderbuffers(1, &surface->screenColorRenderbuffer));
        surface->screenColorRenderbuffer = 0;
    }
    // Without a render or MSAA framebuffer the depth buffer hangs on the
    // screen's framebuffer and goes with it.
    if (!surface->renderFramebuffer && !surface->msaaFramebuffer && surface->depthRenderbuffer) {
        GLES_CHK(gl::GL().DeleteRenderbuffers(1, &surface->depthRenderbuffer));
        surface->depthRenderbuffer = 0;
    }
    if (surface->screenFramebuffer) {
        GLES_CHK(gl::GL().DeleteFramebuffers(1, &surface->screenFramebuffer));
        surface->screenFramebuffer = 0;
    }
}

void CreateRenderSurfaceGLES(OrvanDisplaySurfaceGLES* surface) {
    ScopedGLContextSwitch sw(surface->context);
    DestroyRenderSurfaceGLES(surface);
    const int width = int(surface->renderWidth), height = int(surface->renderHeight);
    const bool scaled = surface->renderWidth != surface->screenWidth || surface->renderHeight != surface->screenHeight;
    if (scaled || surface->useVideoTextureCache) {
        if (surface->useVideoTextureCache) surface->videoTextureCache = CreateVideoTextureCache();
        if (surface->videoTextureCache) {
            surface->videoCacheTexture =
                CreateCacheTextureForSize(surface->videoTextureCache, width, height, &surface->videoPixelBuffer);
            surface->renderColorTexture = GetGLTextureFromCVTextureCache(surface->videoCacheTexture);
        } else {
            GLES_CHK(gl::GL().GenTextures(1, &surface->renderColorTexture));
        }
        GLES_CHK(gl::GL().BindTexture(GL_TEXTURE_2D, surface->renderColorTexture));
        GLES_CHK(gl::GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(gl::GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GLES_CHK(gl::GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(gl::GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        if (!surface->videoTextureCache) {
            if (surface->color32Bit)
                GLES_CHK(gl::GL().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                             nullptr));
            else
                GLES_CHK(gl::GL().TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB,
                                             GL_UNSIGNED_SHORT_5_6_5, nullptr));
        }
        GLES_CHK(gl::GL().GenFramebuffers(1, &surface->renderFramebuffer));
        GLES_CHK(gl::GL().BindFramebuffer(GL_FRAMEBUFFER, surface->renderFramebuffer));
        GLES_CHK(gl::GL().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                              surface->renderColorTexture, 0));
        GLES_CHK(gl::GL().BindTexture(GL_TEXTURE_2D, 0));
    }
    if (s_Caps.msaaSupported && surface->sampleCount >= 2) {
        GLES_CHK(gl::GL().GenRenderbuffers(1, &surface->msaaColorRenderbuffer));
        GLES_CHK(gl::GL().BindRenderbuffer(GL_RENDERBUFFER, surface->msaaColorRenderbuffer));
        GLES_CHK(gl::GL().GenFramebuffers(1, &surface->msaaFramebuffer));
        GLES_CHK(gl::GL().BindFramebuffer(GL_FRAMEBUFFER, surface->msaaFramebuffer));
        RenderbufferStorageMultisample(ApiVersion(surface), surface->sampleCount, surface->colorFormat, width, height);
        GLES_CHK(gl::GL().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                                 surface->msaaColorRenderbuffer));
    }
}

void DestroyRenderSurfaceGLES(OrvanDisplaySurfaceGLES* surface) {
    ScopedGLContextSwitch sw(surface->context);
    // A cache texture's GL name is the cache's: only forgotten.
    if (surface->renderColorTexture && !surface->videoTextureCache) {
        GLES_CHK(gl::GL().DeleteTextures(1, &surface->renderColorTexture));
    }
    surface->renderColorTexture = 0;
    ReleaseSurfaceVideoObjects(surface->videoTextureCache, surface->videoCacheTexture, surface->videoPixelBuffer);
    if (surface->renderFramebuffer) {
        GLES_CHK(gl::GL().DeleteFramebuffers(1, &surface->renderFramebuffer));
        surface->renderFramebuffer = 0;
    }
    if (surface->msaaColorRenderbuffer) {
        GLES_CHK(gl::GL().DeleteRenderbuffers(1, &surface->msaaColorRenderbuffer));
        surface->msaaColorRenderbuffer = 0;
    }
    if (surface->msaaFramebuffer) {
        GLES_CHK(gl::GL().DeleteFramebuffers(1, &surface->msaaFramebuffer));
        surface->msaaFramebuffer = 0;
    }
}

void CreateDepthBufferGLES(OrvanDisplaySurfaceGLES* surface) {
    ScopedGLContextSwitch sw(surface->context);
    DestroyDepthBufferGLES(surface);
    surface->depthFormat = GL_DEPTH_COMPONENT16;
    if (surface->depth24Bit)
        surface->depthFormat = s_Caps.packedDepthStencilSupported ? GL_DEPTH24_STENCIL8_OES : GL_DEPTH_COMPONENT24_OES;
    const int width = int(surface->renderWidth), height = int(surface->renderHeight);

    GLES_CHK(gl::GL().GenRenderbuffers(1, &surface->depthRenderbuffer));
    GLES_CHK(gl::GL().BindRenderbuffer(GL_RENDERBUFFER, surface->depthRenderbuffer));
    if (s_Caps.msaaSupported && surface->sampleCount >= 2)
        RenderbufferStorageMultisample(ApiVersion(surface), surface->sampleCount, surface->depthFormat, width, height);
    else
        GLES_CHK(gl::GL().RenderbufferStorage(GL_RENDERBUFFER, surface->depthFormat, width, height));

    const uint32_t framebuffer = surface->msaaFramebuffer    ? surface->msaaFramebuffer
                                 : surface->renderFramebuffer ? surface->renderFramebuffer
                                                              : surface->screenFramebuffer;
    GLES_CHK(gl::GL().BindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    GLES_CHK(gl::GL().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                             surface->depthRenderbuffer));
    if (s_Caps.packedDepthStencilSupported && surface->depth24Bit)
        GLES_CHK(gl::GL().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                                 surface->depthRenderbuffer));
}

void DestroyDepthBufferGLES(OrvanDisplaySurfaceGLES* surface) {
    ScopedGLContextSwitch sw(surface->context);
    if (surface->depthRenderbuffer) {
        GLES_CHK(gl::GL().DeleteRenderbuffers(1, &surface->depthRenderbuffer));
        surface->depthRenderbuffer = 0;
    }
}

void CreateEngineBuffersGLES(OrvanDisplaySurfaceGLES* surface) {
    const GLESExternalSurfaceFunctions& f = GetExternalSurfaceFunctions(ApiVersion(surface));
    uint32_t texture = 0, renderbuffer = 0, framebuffer = 0;
    if (surface->msaaFramebuffer) {
        renderbuffer = surface->msaaColorRenderbuffer;
        framebuffer = surface->msaaFramebuffer;
    } else if (surface->renderFramebuffer) {
        texture = surface->renderColorTexture;
        framebuffer = surface->renderFramebuffer;
    } else {
        renderbuffer = surface->screenColorRenderbuffer;
        framebuffer = surface->screenFramebuffer;
    }
    const int rw = int(surface->renderWidth), rh = int(surface->renderHeight);
    surface->engineColorBuffer = f.createColor(surface->engineColorBuffer, texture, renderbuffer, rw, rh,
                                               surface->color32Bit != 0, surface->sampleCount, true);
    surface->engineDepthBuffer = f.createDepth(surface->engineDepthBuffer, 0, surface->depthRenderbuffer, rw, rh,
                                               surface->depth24Bit != 0, surface->sampleCount, true);
    f.registerFramebuffer(surface->engineColorBuffer, surface->engineDepthBuffer, framebuffer);

    if (surface->renderFramebuffer || surface->msaaFramebuffer) {
        const int sw = int(surface->screenWidth), sh = int(surface->screenHeight);
        surface->systemColorBuffer = f.createColor(surface->systemColorBuffer, 0, surface->screenColorRenderbuffer, sw,
                                                   sh, surface->color32Bit != 0, 1, true);
        surface->systemDepthBuffer =
            f.createDepth(surface->systemDepthBuffer, 0, 0, sw, sh, surface->depth24Bit != 0, 1, true);
        f.registerFramebuffer(surface->systemColorBuffer, surface->systemDepthBuffer, surface->screenFramebuffer);
    } else {
        // Not freed: the next creation that needs them updates them in place.
        surface->systemColorBuffer = nullptr;
        surface->systemDepthBuffer = nullptr;
    }
}

void DestroyEngineBuffersGLES(OrvanDisplaySurfaceGLES* surface) {
    const GLESExternalSurfaceFunctions& f = GetExternalSurfaceFunctions(ApiVersion(surface));
    if (surface->engineColorBuffer) f.destroy(surface->engineColorBuffer);
    if (surface->systemColorBuffer) f.destroy(surface->systemColorBuffer);
    surface->engineColorBuffer = surface->systemColorBuffer = nullptr;
    if (surface->engineDepthBuffer) f.destroy(surface->engineDepthBuffer);
    if (surface->systemDepthBuffer) f.destroy(surface->systemDepthBuffer);
    surface->engineDepthBuffer = surface->systemDepthBuffer = nullptr;
}

void PrepareFrameRenderingGLES() {
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    if (!main || !main->surface()) return;
    OrvanDisplaySurfaceGLES* surface = main->surfaceGLES();
    if (!surface->engineColorBuffer) return;
    SetBackBufferTargetGLES(ApiVersion(surface), surface->engineColorBuffer, surface->engineDepthBuffer);
}

void PreparePresentGLES(OrvanDisplaySurfaceGLES* surface) {
    const int version = ApiVersion(surface);
    {
        ScopedGLContextSwitch sw(surface->context);
        if (surface->sampleCount >= 2 && s_Caps.msaaSupported && surface->msaaFramebuffer) {
            const uint32_t target = surface->renderFramebuffer ? surface->renderFramebuffer : surface->screenFramebuffer;
            GLES_CHK(gl::GL().BindFramebuffer(GL_READ_FRAMEBUFFER, surface->msaaFramebuffer));
            GLES_CHK(gl::GL().BindFramebuffer(GL_DRAW_FRAMEBUFFER, target));
            const GLenum depthStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
            DiscardAttachments(version, GL_READ_FRAMEBUFFER, 2, depthStencil);
            if (version <= 2) {
                using Resolve = void(GL_APIENTRY*)();
                if (auto resolve = Extension<Resolve>("glResolveMultisampleFramebufferAPPLE")) GLES_CHK(resolve());
            } else if (gl::GL().BlitFramebuffer) {
                const int w = int(surface->renderWidth), h = int(surface->renderHeight);
                GLES_CHK(gl::GL().BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST));
            }
        }
        if (surface->screenshotAllowed && IsScreenshotPending()) {
            const uint32_t source = surface->renderFramebuffer ? surface->renderFramebuffer : surface->screenFramebuffer;
            GLES_CHK(gl::GL().BindFramebuffer(GL_FRAMEBUFFER, source));
            TakePendingScreenshot();
        }
    }
    if (RenderPluginDelegate* delegate = GetRenderDelegate()) delegate->onFrameResolved();

    if (surface->renderColorTexture) {
        // The blit's shaders belong to the main display's context.
        DisplayConnection* main = DisplayManager::Instance().mainDisplay();
        gl::Context* mainContext = main && main->surface() ? main->surfaceGLES()->context : surface->context;
        ScopedGLContextSwitch sw(mainContext);
        if (!surface->systemColorBuffer || !surface->systemDepthBuffer)
            FatalAssertion("surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0", "PreparePresentGLES",
                           __LINE__);
        SetBackBufferTargetGLES(version, surface->systemColorBuffer, surface->systemDepthBuffer);
        GLES_CHK(gl::GL().BindFramebuffer(GL_FRAMEBUFFER, surface->screenFramebuffer));
        BlitToBackBufferGLES(surface->renderColorTexture, int(surface->renderWidth), int(surface->renderHeight),
                             int(surface->screenWidth), int(surface->screenHeight));
    }

    if (s_Caps.discardSupported) {
        ScopedGLContextSwitch sw(surface->context);
        const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        if (surface->msaaFramebuffer) DiscardAttachments(version, GL_READ_FRAMEBUFFER, 3, all);
        if (surface->renderFramebuffer) {
            GLES_CHK(gl::GL().BindFramebuffer(GL_FRAMEBUFFER, surface->renderFramebuffer));
            DiscardAttachments(version, GL_FRAMEBUFFER, 3, all);
        }
        GLES_CHK(gl::GL().BindFramebuffer(GL_FRAMEBUFFER, surface->screenFramebuffer));
        DiscardAttachments(version, GL_FRAMEBUFFER, 2, all + 1);
    }
    // The device's cached bindings no longer hold.
    if (IsGfxDevicePresent()) GetUnderlyingGfxDevice().InvalidateState();
}

void PresentGLES(OrvanDisplaySurfaceGLES* surface) {
    if (!surface->context || !surface->screenColorRenderbuffer) return;
    ScopedGLContextSwitch sw(surface->context);
    GLES_CHK(gl::GL().BindRenderbuffer(GL_RENDERBUFFER, surface->screenColorRenderbuffer));
    surface->context->presentRenderbuffer();
}
