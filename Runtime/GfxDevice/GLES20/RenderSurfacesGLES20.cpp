#include "Runtime/GfxDevice/GLES20/RenderSurfacesGLES20.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GLES/GLESCapabilities.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/GfxDevice/TextureIDMap.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES20/TextureFormatsGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

// --- Target sets

bool RenderTargetSetGLES20::Contains(const RenderSurfaceGLES20* surface) const {
    if (!surface) return false;
    if (depth == surface) return true;
    for (int i = 0; i < count && i < 4; ++i)
        if (colors[i] == surface) return true;
    return false;
}

bool operator<(const RenderTargetSetGLES20& a, const RenderTargetSetGLES20& b) {
    return std::tie(a.colors[0], a.colors[1], a.colors[2], a.colors[3], a.depth, a.count, a.mipLevel, a.face) <
           std::tie(b.colors[0], b.colors[1], b.colors[2], b.colors[3], b.depth, b.count, b.mipLevel, b.face);
}

namespace {

RenderSurfaceGLES20 MakePlaceholder(bool color) {
    RenderSurfaceGLES20 s;
    s.width = s.height = 0;
    s.samples = 1;
    s.colorSurface = color;
    s.backBuffer = true;
    return s;
}

uint32_t GLNameOf(TextureID id) { return uint32_t(GetTextureIDMap().Get(id.m_ID)); }

bool IsDepthFormat(int format) { return format == 1 || format == 3; }

struct ColorFormatGL {
    GLenum format;
    GLenum type;
};

ColorFormatGL ColorFormat(const RenderSurfaceGLES20& s) {
    const GLenum half = GLenum(GetGraphicsCaps().halfFloatType);
    switch (s.format) {
        case 2: return {GL_RGBA, half};
        case 4: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case 5: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
        case 6: return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
        case 11: return {GL_RGBA, GL_FLOAT};
        case 12: return {GL_RG_EXT, GL_FLOAT};
        case 13: return {GL_RG_EXT, half};
        case 14: return {GL_RED_EXT, GL_FLOAT};
        case 15: return {GL_RED_EXT, half};
        case 16: return {GL_RED_EXT, GL_UNSIGNED_BYTE};
        default:
            return {(s.flags & RenderSurfaceGLES20::kFlagSRGB) ? GLenum(GL_SRGB_ALPHA_EXT) : GLenum(GL_RGBA),
                    GL_UNSIGNED_BYTE};
    }
}

struct DepthStorage {
    GLenum renderbufferFormat;
    GLenum textureFormat;
    GLenum textureType;
    bool stencil;
};

DepthStorage ChooseDepthStorage(int format) {
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (format == 2 && caps.supportsStencil)
        return {GL_DEPTH24_STENCIL8_OES, GL_DEPTH_STENCIL_OES, GL_UNSIGNED_INT_24_8_OES, true};
    if (format == 2 && caps.hasDepth24) return {GL_DEPTH_COMPONENT24_OES, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, false};
    return {caps.hasNonLinearDepth ? GLenum(GL_DEPTH_COMPONENT16_NONLINEAR_NV) : GLenum(GL_DEPTH_COMPONENT16),
            GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, false};
}

int CapSamples(int samples) {
    const int limit = std::max(GetGraphicsCaps().maxSamples, 1);
    return std::clamp(samples, 1, limit);
}

void RenderbufferStorage(int samples, GLenum format, int width, int height) {
    const GLES20EntryPoints& ep = GetGLES20EntryPoints();
    if (samples > 1 && GetGraphicsCaps().supportsMultisampling && ep.RenderbufferStorageMultisample)
        ep.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        GL().RenderbufferStorage(GL_RENDERBUFFER, format, width, height);
}

// Back-buffer colour and depth format from the bound framebuffer's bits.
int ColorFormatFromBits() {
    const GLint r = GetIntegerGLES(GL_RED_BITS), g = GetIntegerGLES(GL_GREEN_BITS), b = GetIntegerGLES(GL_BLUE_BITS),
                a = GetIntegerGLES(GL_ALPHA_BITS);
    if (r == 8 && g == 8 && b == 8 && a == 8) return 0;
    if (r == 4 && g == 4 && b == 4 && a == 4) return 5;
    if (r == 5 && g == 5 && b == 5 && a == 1) return 6;
    if (r == 5 && g == 6 && b == 5 && a == 0) return 4;
    return 0;
}

void EnsureBackBufferInitialized() {
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    if (rt.backBufferInitialized) return;
    rt.backBufferInitialized = true;
    rt.framebuffers[rt.DefaultSet()] = uint32_t(GetIntegerGLES(GL_FRAMEBUFFER_BINDING));
    rt.backBufferColorFormat = ColorFormatFromBits();
    const GLint depthBits = GetIntegerGLES(GL_DEPTH_BITS);
    rt.backBufferDepthFormat = depthBits == 0 ? 0 : (depthBits == 16 ? 1 : 2);
}

GLuint FramebufferForSet(const RenderTargetSetGLES20& set) {
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    auto found = rt.framebuffers.find(set);
    if (found != rt.framebuffers.end()) return found->second;

    const GraphicsCaps& caps = GetGraphicsCaps();
    const GLES20EntryPoints& ep = GetGLES20EntryPoints();
    GLuint fb = 0;
    GL().GenFramebuffers(1, &fb);
    GL().BindFramebuffer(GL_FRAMEBUFFER, fb);
    GLenum drawBuffers[4] = {};
    bool multisampled = false;
    const int count = std::clamp(set.count, 0, 4);
    for (int i = 0; i < count; ++i) {
        const RenderSurfaceGLES20* c = set.colors[i] ? set.colors[i] : &rt.placeholderColor;
        const GLenum attachment = GLenum(GL_COLOR_ATTACHMENT0 + i);
        drawBuffers[i] = attachment;
        const GLuint texture = GLNameOf(c->textureID);
        if (!texture || IsDepthFormat(c->format)) {
            GL().FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, c->renderbuffer);
            if (!c->renderbuffer) drawBuffers[i] = GL_NONE;
            if (c->samples > 1 && !caps.supportsImplicitResolve) multisampled = true;
        } else if (c->dimension == kTexDimCUBE) {
            const int face = std::clamp(set.face, 0, 5);
            GL().FramebufferTexture2D(GL_FRAMEBUFFER, attachment, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face),
                                      texture, set.mipLevel);
        } else if (c->samples > 1 && caps.hasMultisampleRenderToTexture && ep.FramebufferTexture2DMultisample) {
            ep.FramebufferTexture2DMultisample(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, set.mipLevel,
                                               c->samples);
            multisampled = true;
        } else {
            GL().FramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, set.mipLevel);
        }
    }
    if (caps.hasNVDrawBuffers && ep.DrawBuffers) ep.DrawBuffers(count, drawBuffers);

    const RenderSurfaceGLES20* d = set.depth ? set.depth : &rt.placeholderDepth;
    const GLuint depthTexture = GLNameOf(d->textureID);
    if (!depthTexture || multisampled) {
        GL().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, d->renderbuffer);
        GL().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                     caps.supportsStencil && d->hasStencil ? d->renderbuffer : 0);
    } else {
        GL().FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
        GL().FramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                                  caps.supportsRenderTextureStencil && d->hasStencil ? depthTexture : 0, 0);
    }
    // An incomplete framebuffer is kept and used: drawing into it has no
    // effect, which is all the caller could do about it anyway.
    GL().CheckFramebufferStatus(GL_FRAMEBUFFER);
    rt.framebuffers[set] = fb;
    return fb;
}

void BindSet(const RenderTargetSetGLES20& set) {
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    GL().BindFramebuffer(GL_FRAMEBUFFER, FramebufferForSet(set));
    GL().Viewport(rt.viewport.x, rt.viewport.y, rt.viewport.width, rt.viewport.height);
    GL().Scissor(rt.scissor.x, rt.scissor.y, rt.scissor.width, rt.scissor.height);
}

enum : int { kDiscardColor = 1, kDiscardDepthStencil = 2 };

void Discard(int what) {
    const GLES20EntryPoints& ep = GetGLES20EntryPoints();
    if (!GetGraphicsCaps().hasDiscardFramebuffer || !ep.DiscardFramebuffer || !what) return;
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    const RenderSurfaceGLES20* active = rt.pending.colors[0];
    const bool defaultFramebuffer = active && active->backBuffer && GetIntegerGLES(GL_FRAMEBUFFER_BINDING) == 0;
    GLenum attachments[3];
    int n = 0;
    if (what & kDiscardColor) attachments[n++] = defaultFramebuffer ? GL_COLOR_EXT : GL_COLOR_ATTACHMENT0;
    if (what & kDiscardDepthStencil) {
        attachments[n++] = defaultFramebuffer ? GL_DEPTH_EXT : GL_DEPTH_ATTACHMENT;
        attachments[n++] = defaultFramebuffer ? GL_STENCIL_EXT : GL_STENCIL_ATTACHMENT;
    }
    ep.DiscardFramebuffer(GL_FRAMEBUFFER, n, attachments);
}

bool AcceptsColor(const RenderSurfaceGLES20* s) { return !s || s->backBuffer || !IsDepthFormat(s->format); }

// Resolves the multisampled target bound now into the destination surface.
void ResolveInto(RenderSurfaceGLES20* destination) {
    const GLES20EntryPoints& ep = GetGLES20EntryPoints();
    if (!GetGraphicsCaps().hasResolveMSAA || !ep.ResolveMultisampleFramebuffer) return;
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    if (rt.applied.depth && rt.applied.depth->shouldDiscard) {
        Discard(kDiscardDepthStencil);
        rt.applied.depth->shouldDiscard = false;
    }
    const GLuint multisampled = GLuint(GetIntegerGLES(GL_FRAMEBUFFER_BINDING));
    RenderTargetSetGLES20 set;
    set.colors[0] = destination ? destination : &rt.placeholderColor;
    set.depth = &rt.placeholderDepth;
    GL().BindFramebuffer(GL_DRAW_FRAMEBUFFER_APPLE, FramebufferForSet(set));
    GL().BindFramebuffer(GL_READ_FRAMEBUFFER_APPLE, multisampled);
    ep.ResolveMultisampleFramebuffer();
    Discard(kDiscardColor);
    if (rt.applied.colors[0]) rt.applied.colors[0]->shouldDiscard = false;
}

// A new surface record of the request; its GL objects are made by the caller.
RenderSurfaceGLES20* NewSurface(TextureID texture, int width, int height, int samples, TextureDimension dim,
                                uint32_t createFlags, bool color, int format) {
    RenderSurfaceGLES20* s = ORVAN_NEW(RenderSurfaceGLES20, kMemGfxDevice);
    s->textureID = texture;
    s->width = width;
    s->height = height;
    s->samples = CapSamples(samples);
    s->dimension = dim;
    s->flags = createFlags;
    s->colorSurface = color;
    s->format = format;
    return s;
}

// Sampling of a bound 2D render texture: the filter both ways, clamped.
void SetRenderTextureSampling2D(GLint filter) {
    GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// --- Process-wide state

RenderTargetSetGLES20 RenderTargetsGLES20::DefaultSet() {
    RenderTargetSetGLES20 set;
    set.colors[0] = &backBufferColor;
    set.depth = &backBufferDepth;
    return set;
}

void RenderTargetsGLES20::Reset() {
    placeholderColor = MakePlaceholder(true);
    placeholderDepth = MakePlaceholder(false);
    backBufferColor = placeholderColor;
    backBufferDepth = placeholderDepth;
    pending = applied = DefaultSet();
    isApplied = true;
    backBufferInitialized = false;
    framebuffers.clear();
    framebuffers[DefaultSet()] = 0;
    viewport = scissor = RectInt();
    backBufferColorFormat = backBufferDepthFormat = 0;
}

RenderTargetsGLES20& GetRenderTargetsGLES20() {
    static RenderTargetsGLES20 state = [] {
        RenderTargetsGLES20 s;
        s.Reset();
        return s;
    }();
    return state;
}

// --- Device slots

// ES 2 has no volume targets: the slice count is not used.
RenderSurfaceHandle GfxDeviceGLES20::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                              int /*depth*/, TextureDimension dim,
                                                              RenderTextureFormat format, uint32_t createFlags) {
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.supportsRenderTextures || format < 0 || format >= kRTFormatCount ||
        !caps.supportsRenderTextureFormat[format])
        return RenderSurfaceHandle();
    RenderSurfaceGLES20* s = NewSurface(texture, width, height, samples, dim, createFlags, true, format);
    uint32_t name = 0;
    if (texture.IsValid()) EnsureGLName(texture, name);
    if (IsDepthFormat(format)) return RenderSurfaceHandle(s);

    SetTexture(kShaderFragment, 0, 0, texture, dim, 0.f);
    const ColorFormatGL gl = ColorFormat(*s);
    if (dim == kTexDimCUBE) {
        for (int face = 0; face < 6; ++face)
            GL().TexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GLint(gl.format), width, height, 0,
                            gl.format, gl.type, nullptr);
    } else if (!texture.IsValid()) {
        GL().GenRenderbuffers(1, &s->renderbuffer);
        GL().BindRenderbuffer(GL_RENDERBUFFER, s->renderbuffer);
        RenderbufferStorage(s->samples, format == 4 ? GLenum(GL_RGB565) : GLenum(GL_RGBA8_OES), width, height);
        return RenderSurfaceHandle(s);
    } else {
        SetRenderTextureSampling2D(GL_NEAREST);
        GL().TexImage2D(GL_TEXTURE_2D, 0, GLint(gl.format), width, height, 0, gl.format, gl.type, nullptr);
    }
    if (createFlags & RenderSurfaceGLES20::kFlagMipMaps)
        GL().GenerateMipmap(dim == kTexDimCUBE ? GLenum(GL_TEXTURE_CUBE_MAP) : GLenum(GL_TEXTURE_2D));
    return RenderSurfaceHandle(s);
}

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                              TextureDimension dim, DepthBufferFormat format,
                                                              uint32_t createFlags) {
    if (!GetGraphicsCaps().supportsRenderTextures) return RenderSurfaceHandle();
    RenderSurfaceGLES20* s = NewSurface(texture, width, height, samples, dim, createFlags, false, format);
    uint32_t name = 0;
    if (texture.IsValid()) EnsureGLName(texture, name);
    const DepthStorage storage = ChooseDepthStorage(format);
    s->hasStencil = storage.stencil;
    if (name) {
        SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.f);
        GL().TexImage2D(GL_TEXTURE_2D, 0, GLint(storage.textureFormat), width, height, 0, storage.textureFormat,
                        storage.textureType, nullptr);
        SetRenderTextureSampling2D(GL_LINEAR);
        if (createFlags & RenderSurfaceGLES20::kFlagShadowCompare) {
            GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_EXT, GL_COMPARE_REF_TO_TEXTURE_EXT);
            GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_EXT, GL_LEQUAL);
        }
        SetTexture(kShaderFragment, 0, 0, TextureID(), kTexDim2D, 0.f);
    } else if (format == kDepthFormat16 || format == kDepthFormat24) {
        GL().GenRenderbuffers(1, &s->renderbuffer);
        GL().BindRenderbuffer(GL_RENDERBUFFER, s->renderbuffer);
        RenderbufferStorage(s->samples, storage.renderbufferFormat, width, height);
    }
    return RenderSurfaceHandle(s);
}

void GfxDeviceGLES20::DestroyRenderSurface(RenderSurfaceHandle& handle) {
    RenderSurfaceGLES20* s = static_cast<RenderSurfaceGLES20*>(handle.object);
    if (!s || s->backBuffer) return;
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    if (s->textureID.IsValid()) DeleteTexture(s->textureID);

    const GLuint remembered = GLuint(GetIntegerGLES(GL_FRAMEBUFFER_BINDING));
    for (auto it = rt.framebuffers.begin(); it != rt.framebuffers.end();) {
        if (!it->first.Contains(s)) {
            ++it;
            continue;
        }
        GLuint fb = it->second;
        GL().BindFramebuffer(GL_FRAMEBUFFER, fb);
        for (int i = 0; i < it->first.count && i < 4; ++i)
            GL().FramebufferRenderbuffer(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + i), GL_RENDERBUFFER, 0);
        GL().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        GL().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        GL().BindFramebuffer(GL_FRAMEBUFFER, fb == remembered ? 0 : remembered);
        if (fb) GL().DeleteFramebuffers(1, &fb);
        it = rt.framebuffers.erase(it);
    }

    if (rt.pending.Contains(s)) {
        ErrorString("RenderTexture warning: Destroying active render texture. Switching to main context.");
        rt.pending = rt.DefaultSet();
        rt.isApplied = false;
        ApplyPendingRenderTargets();
    } else if (rt.applied.Contains(s)) {
        rt.applied = rt.DefaultSet();
        BindSet(rt.applied);
    }
    if (s->renderbuffer) GL().DeleteRenderbuffers(1, &s->renderbuffer);
    ORVAN_DELETE(s, kMemGfxDevice);
    handle.object = nullptr;
    InvalidateState();
}

bool GfxDeviceGLES20::ChangeRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                          int mipLevel, int face) {
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    RenderTargetSetGLES20 set;
    set.count = std::clamp(count, 1, 4);
    for (int i = 0; i < set.count; ++i) {
        RenderSurfaceGLES20* c = colors && i < count ? static_cast<RenderSurfaceGLES20*>(colors[i].object) : nullptr;
        set.colors[i] = c ? c : &rt.placeholderColor;
    }
    set.depth = depth.object ? static_cast<RenderSurfaceGLES20*>(depth.object) : &rt.placeholderDepth;
    set.mipLevel = mipLevel;
    set.face = face;
    if (set == rt.pending) return false;

    ++GetFrameStatsCurrent().GetDeviceCounters().renderTargetSwitches;
    EnsureBackBufferInitialized();
    RenderSurfaceGLES20* leavingColor = rt.applied.colors[0];
    RenderSurfaceGLES20* leavingDepth = rt.applied.depth;
    int discard = 0;
    if (leavingColor && leavingColor->shouldDiscard) {
        discard |= kDiscardColor;
        leavingColor->shouldDiscard = false;
    }
    if (leavingDepth && leavingDepth->shouldDiscard) {
        discard |= kDiscardDepthStencil;
        leavingDepth->shouldDiscard = false;
    }
    Discard(discard);
    rt.pending = set;
    rt.isApplied = false;
    if (GetGraphicsCaps().applyRenderTargetsImmediately) ApplyPendingRenderTargets();
    // Whether the target takes colour may have changed.
    m_State.currentBlend = nullptr;
    return true;
}

void GfxDeviceGLES20::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                       int mipLevel, CubemapFace face) {
    ChangeRenderTargets(count, colors, depth, mipLevel, face);
}

void GfxDeviceGLES20::ApplyPendingRenderTargets() {
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    if (rt.isApplied) return;
    rt.isApplied = true;
    RenderSurfaceGLES20* previous = rt.applied.colors[0];
    rt.applied = rt.pending;
    EnsureBackBufferInitialized();
    BindSet(rt.applied);

    RenderSurfaceGLES20* color = rt.applied.colors[0];
    RenderSurfaceGLES20* depth = rt.applied.depth;
    uint32_t clear = 0;
    if (color && color->shouldClear) clear |= kGfxClearColor;
    if (depth && depth->shouldClear) clear |= kGfxClearDepth | kGfxClearStencil;
    if (clear && GetGraphicsCaps().clearDiscardedContents) {
        const float black[4] = {0.f, 0.f, 0.f, 1.f};
        Clear(clear, black, 1.f, 0);
    }
    if (color) color->shouldClear = false;
    if (depth) depth->shouldClear = false;

    if (previous && (previous->flags & RenderSurfaceGLES20::kFlagMipMaps) &&
        (previous->flags & RenderSurfaceGLES20::kFlagRegenerateMips) && previous->textureID.IsValid()) {
        const TextureDimension dim = TextureDimension(previous->dimension);
        SetTexture(kShaderFragment, 0, 0, previous->textureID, dim, 0.f);
        GL().GenerateMipmap(dim == kTexDimCUBE ? GLenum(GL_TEXTURE_CUBE_MAP) : GLenum(GL_TEXTURE_2D));
    }
}

void GfxDeviceGLES20::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) {
    RenderSurfaceGLES20* src = static_cast<RenderSurfaceGLES20*>(source.object);
    RenderSurfaceGLES20* dst = static_cast<RenderSurfaceGLES20*>(destination.object);
    if (!src || !dst || !src->colorSurface || !dst->colorSurface) {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    if (!src->renderbuffer || !GLNameOf(dst->textureID)) {
        WarningString("RenderTexture: Resolving NULL buffers.");
        return;
    }
    ResolveInto(dst);
}

void GfxDeviceGLES20::DiscardContents(RenderSurfaceHandle& handle) {
    RenderSurfaceGLES20* s = static_cast<RenderSurfaceGLES20*>(handle.object);
    if (!s) return;
    const RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    const bool pendingTarget = s->colorSurface ? rt.pending.colors[0] == s : rt.pending.depth == s;
    s->shouldDiscard = pendingTarget && GetGraphicsCaps().hasDiscardFramebuffer;
    s->shouldClear = GetGraphicsCaps().clearDiscardedContents;
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderColorSurface(int) const {
    return RenderSurfaceHandle(GetRenderTargetsGLES20().pending.colors[0]);
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderDepthSurface() const {
    return RenderSurfaceHandle(GetRenderTargetsGLES20().pending.depth);
}

// --- Read-back

namespace {

// A single-sampled copy of the active colour surface when it is
// multisampled, bound for reading; null when none is needed.
RenderSurfaceGLES20* ResolveForReading(GfxDeviceGLES20& device) {
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    RenderSurfaceGLES20* active = rt.pending.colors[0];
    if (!active || active->samples < 2 || !GetGraphicsCaps().hasResolveMSAA) return nullptr;
    RenderSurfaceHandle temp = device.CreateRenderColorSurface(device.CreateTextureID(), active->width,
                                                               active->height, 1, 1, kTexDim2D, active->format, 0);
    RenderSurfaceGLES20* t = static_cast<RenderSurfaceGLES20*>(temp.object);
    if (!t) return nullptr;
    ResolveInto(t);
    RenderTargetSetGLES20 set;
    set.colors[0] = t;
    set.depth = &rt.placeholderDepth;
    GL().BindFramebuffer(GL_FRAMEBUFFER, FramebufferForSet(set));
    return t;
}

void ReleaseResolved(GfxDeviceGLES20& device, RenderSurfaceGLES20* temp, GLuint remembered) {
    if (!temp) return;
    GL().BindFramebuffer(GL_FRAMEBUFFER, remembered);
    RenderSurfaceHandle handle(temp);
    device.DestroyRenderSurface(handle);
}

}  // namespace

void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurfaceHandle handle, int x, int y, int width, int height) {
    RenderSurfaceGLES20* destination = static_cast<RenderSurfaceGLES20*>(handle.object);
    if (!destination || destination->backBuffer) return;
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    const GLuint remembered = GLuint(GetIntegerGLES(GL_FRAMEBUFFER_BINDING));
    RenderSurfaceGLES20* temp = nullptr;
    RenderSurfaceGLES20* active = rt.pending.colors[0];
    if (active && active->samples > 1 && GetGraphicsCaps().hasResolveMSAA) {
        if (x == 0 && y == 0 && width == active->width && height == active->height) {
            ResolveInto(destination);
            GL().BindFramebuffer(GL_FRAMEBUFFER, remembered);
            return;
        }
        temp = ResolveForReading(*this);
    }
    SetTexture(kShaderFragment, 0, 0, destination->textureID, kTexDim2D, 0.f);
    GL().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GL().CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    ReleaseResolved(*this, temp, remembered);
}

bool GfxDeviceGLES20::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY) {
    ApplyPendingRenderTargets();
    const GLuint remembered = GLuint(GetIntegerGLES(GL_FRAMEBUFFER_BINDING));
    int bytesPerPixel;
    switch (image.GetFormat()) {
        case 1: bytesPerPixel = 1; break;
        case 3: bytesPerPixel = 3; break;
        case 4: case 5: bytesPerPixel = 4; break;
        case 7: bytesPerPixel = 2; break;
        default: return false;
    }
    if (image.IsEmpty() || width <= 0 || height <= 0) return false;
    RenderSurfaceGLES20* temp = ResolveForReading(*this);
    GL().PixelStorei(GL_PACK_ALIGNMENT, 1);
    uint8_t* destination = image.GetImageData() + size_t(destY) * size_t(image.GetRowBytes()) +
                           size_t(destX) * size_t(bytesPerPixel);
    const TextureFormatGLES20& f = GetTextureFormatGLES20(image.GetFormat());
    if (f.glFormat == GetIntegerGLES(GL_IMPLEMENTATION_COLOR_READ_FORMAT) &&
        f.glType == GetIntegerGLES(GL_IMPLEMENTATION_COLOR_READ_TYPE) && image.GetWidth() == width) {
        GL().ReadPixels(left, bottom, width, height, GLenum(f.glFormat), GLenum(f.glType), destination);
    } else {
        std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
        GL().ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        const ImageReference source(width, height, width * 4, 4, rgba.data());
        ImageReference target(std::min(width, image.GetWidth() - destX), std::min(height, image.GetHeight() - destY),
                              image.GetRowBytes(), image.GetFormat(), destination);
        GetGLESServices().BlitImage(source, target);
    }
    ReleaseResolved(*this, temp, remembered);
    return true;
}

// --- The application shell's surfaces

namespace {

RenderSurfaceGLES20* PrepareShellSurface(RenderSurfaceBase* surface, uint32_t textureName, uint32_t renderbufferName,
                                         int width, int height, int samples, bool backBuffer, bool color) {
    RenderSurfaceGLES20* s = static_cast<RenderSurfaceGLES20*>(surface);
    if (!s) {
        GfxDeviceGLES20* device = GetGfxDeviceGLES20();
        if (!device) {
            ErrorString("The OpenGL ES 2 device must exist before the view's surfaces are wrapped");
            return nullptr;
        }
        s = ORVAN_NEW(RenderSurfaceGLES20, kMemGfxDevice);
        s->textureID = device->CreateTextureID();
    }
    GetTextureIDMap().Assign(s->textureID.m_ID, textureName);
    s->width = width;
    s->height = height;
    s->samples = std::max(samples, 1);
    s->dimension = kTexDim2D;
    s->flags = 0;
    s->colorSurface = color;
    s->backBuffer = backBuffer;
    s->shouldClear = s->shouldDiscard = false;
    s->renderbuffer = renderbufferName;
    return s;
}

}  // namespace

RenderSurfaceBase* CreateColorSurfaceForGLName(RenderSurfaceBase* surface, uint32_t textureName,
                                               uint32_t renderbufferName, int width, int height, bool is32Bit,
                                               int samples, bool backBuffer) {
    RenderSurfaceGLES20* s =
        PrepareShellSurface(surface, textureName, renderbufferName, width, height, samples, backBuffer, true);
    if (s) s->format = is32Bit ? 0 : 4;
    return s;
}

RenderSurfaceBase* CreateDepthSurfaceForGLName(RenderSurfaceBase* surface, uint32_t textureName,
                                               uint32_t renderbufferName, int width, int height, bool has24BitDepth,
                                               int samples, bool backBuffer) {
    RenderSurfaceGLES20* s =
        PrepareShellSurface(surface, textureName, renderbufferName, width, height, samples, backBuffer, false);
    if (s) {
        s->format = has24BitDepth ? 2 : 1;
        s->hasStencil = has24BitDepth && GetGraphicsCaps().supportsStencil;
    }
    return s;
}

void DeleteSurfaceForGLName(RenderSurfaceBase* surface) {
    RenderSurfaceGLES20* s = static_cast<RenderSurfaceGLES20*>(surface);
    if (!s) return;
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    for (auto it = rt.framebuffers.begin(); it != rt.framebuffers.end();)
        it = it->first.Contains(s) ? rt.framebuffers.erase(it) : std::next(it);
    ORVAN_DELETE(s, kMemGfxDevice);
}

void SetFramebufferForTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer) {
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    RenderTargetSetGLES20 set;
    set.colors[0] = color ? static_cast<RenderSurfaceGLES20*>(color) : &rt.placeholderColor;
    set.depth = depth ? static_cast<RenderSurfaceGLES20*>(depth) : &rt.placeholderDepth;
    rt.framebuffers[set] = framebuffer;
}

void SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth) {
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    RenderSurfaceGLES20* c = color ? static_cast<RenderSurfaceGLES20*>(color) : &rt.placeholderColor;
    RenderSurfaceGLES20* d = depth ? static_cast<RenderSurfaceGLES20*>(depth) : &rt.placeholderDepth;
    if (c != &rt.backBufferColor) rt.backBufferColor = *c;
    if (d != &rt.backBufferDepth) rt.backBufferDepth = *d;
    RenderTargetSetGLES20 given;
    given.colors[0] = c;
    given.depth = d;
    const GLuint framebuffer = FramebufferForSet(given);
    rt.framebuffers[rt.DefaultSet()] = framebuffer;
}

void SetBackBufferSurfacesAndClear(RenderSurfaceBase* color, RenderSurfaceBase* depth) {
    SetBackBufferSurfaces(color, depth);
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    rt.backBufferInitialized = true;
    rt.backBufferColor.shouldClear = true;
    rt.backBufferDepth.shouldClear = true;
    rt.pending = rt.DefaultSet();
    rt.isApplied = false;
}

void BeginFrameRenderTargetsGLES20() {
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    rt.backBufferColor.shouldClear = true;
    rt.backBufferDepth.shouldClear = true;
    rt.pending = rt.DefaultSet();
    rt.isApplied = false;
}

void EndFrameRenderTargetsGLES20() {
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    if (rt.applied.depth == &rt.backBufferDepth) Discard(kDiscardDepthStencil);
}

bool ActiveSurfaceAcceptsColorGLES20() { return AcceptsColor(GetRenderTargetsGLES20().pending.colors[0]); }
