#include "Runtime/GfxDevice/GLES30/RenderSurfacesGLES30.h"

#include <algorithm>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GLES/GLES30Formats.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/SharedDeviceStateGLES.h"
#include "Runtime/GfxDevice/TextureIDMap.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

namespace {

FramebufferCacheGLES30* s_Cache = nullptr;
FramebufferGLES30* s_MainFramebuffer = nullptr;

bool IsPackedDepthStencil(uint32_t format) { return format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8; }

uint32_t GLNameOf(TextureID texture) { return uint32_t(GetTextureIDMap().Get(texture.m_ID)); }

// Binds a surface's texture on unit 0 through the device's texture cache.
void BindOnUnit0(TextureID texture, TextureDimension dim) {
    if (GfxDeviceGLES30* device = GetGfxDeviceGLES30()) {
        device->BindTextureForUpdate(texture, dim);
        return;
    }
    GL().ActiveTexture(GL_TEXTURE0);
    GL().BindTexture(dim == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : dim == kTexDim3D ? GL_TEXTURE_3D : GL_TEXTURE_2D,
                     GLNameOf(texture));
}

void DepthAttachments(uint32_t format, GLenum target, uint32_t name, bool renderbuffer) {
    auto attach = [&](GLenum point) {
        if (renderbuffer)
            GL().FramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, name);
        else
            GL().FramebufferTexture2D(GL_FRAMEBUFFER, point, target, name, 0);
    };
    attach(GL_DEPTH_ATTACHMENT);
    if (IsPackedDepthStencil(format)) attach(GL_STENCIL_ATTACHMENT);
}

GLenum FaceTarget(int face) { return GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::clamp(face, 0, 5)); }

}  // namespace

// --- Surfaces

RenderSurfaceGLES30::RenderSurfaceGLES30(int k, uint32_t format, int w, int h, int s, bool color)
    : kind(k), internalFormat(format) {
    width = w;
    height = h;
    samples = std::max(s, 1);
    colorSurface = color;
    dimension = (k == kSurfaceTextureCube || k == kSurfaceRenderBufferCube) ? kTexDimCUBE
                : k == kSurfaceTexture3D                                    ? kTexDim3D
                                                                            : kTexDim2D;
}

RenderTexture2DGLES30::RenderTexture2DGLES30(TextureID texture, uint32_t format, int w, int h, int s, bool color,
                                             bool wrap)
    : RenderSurfaceGLES30(kSurfaceTexture2D, format, w, h, s, color) {
    textureID = texture;
    if (wrap) return;
    FindOrMakeTextureNameGLES(texture);
    BindOnUnit0(texture, kTexDim2D);
    const uint64_t ft = GetGLES30FormatAndType(format);
    GL().TexImage2D(GL_TEXTURE_2D, 0, GLint(format), w, h, 0, GLenum(ft & 0xFFFFFFFFu), GLenum(ft >> 32), nullptr);
}

RenderTexture2DGLES30::~RenderTexture2DGLES30() {
    if (GfxDeviceGLES30* device = GetGfxDeviceGLES30()) device->DeleteTexture(textureID);
}

void RenderTexture2DGLES30::AttachColor(int index, int) {
    const GLenum point = GLenum(GL_COLOR_ATTACHMENT0 + index);
    const auto multisample = GetGLES30EntryPoints().FramebufferTexture2DMultisample;
    if (samples > 1 && GetGraphicsCaps().supportsImplicitResolve && multisample)
        multisample(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, GLNameOf(textureID), 0, samples);
    else
        GL().FramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, GLNameOf(textureID), 0);
}

void RenderTexture2DGLES30::AttachDepth(int) { DepthAttachments(internalFormat, GL_TEXTURE_2D, GLNameOf(textureID), false); }

RenderTextureCubeGLES30::RenderTextureCubeGLES30(TextureID texture, uint32_t format, int size, bool color)
    : RenderSurfaceGLES30(kSurfaceTextureCube, format, size, size, 1, color) {
    textureID = texture;
    FindOrMakeTextureNameGLES(texture);
    BindOnUnit0(texture, kTexDimCUBE);
    const uint64_t ft = GetGLES30FormatAndType(format);
    for (int face = 0; face < 6; ++face)
        GL().TexImage2D(FaceTarget(face), 0, GLint(format), size, size, 0, GLenum(ft & 0xFFFFFFFFu), GLenum(ft >> 32),
                        nullptr);
}

// The cube owns its texture as the 2D surface does; without this the GL
// texture would outlive the surface.
RenderTextureCubeGLES30::~RenderTextureCubeGLES30() {
    if (GfxDeviceGLES30* device = GetGfxDeviceGLES30()) device->DeleteTexture(textureID);
}

void RenderTextureCubeGLES30::AttachColor(int index, int face) {
    GL().FramebufferTexture2D(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + index), FaceTarget(face), GLNameOf(textureID), 0);
}

void RenderTextureCubeGLES30::AttachDepth(int face) {
    DepthAttachments(internalFormat, FaceTarget(face), GLNameOf(textureID), false);
}

RenderTexture3DGLES30::RenderTexture3DGLES30(TextureID texture, uint32_t format, int w, int h, int d)
    : RenderSurfaceGLES30(kSurfaceTexture3D, format, w, h, 1, true), depth(std::max(d, 1)) {
    textureID = texture;
    FindOrMakeTextureNameGLES(texture);
    BindOnUnit0(texture, kTexDim3D);
    const uint64_t ft = GetGLES30FormatAndType(format);
    GL().TexImage3D(GL_TEXTURE_3D, 0, GLint(format), w, h, depth, 0, GLenum(ft & 0xFFFFFFFFu), GLenum(ft >> 32),
                    nullptr);
}

RenderTexture3DGLES30::~RenderTexture3DGLES30() {
    if (GfxDeviceGLES30* device = GetGfxDeviceGLES30()) device->DeleteTexture(textureID);
}

void RenderTexture3DGLES30::AttachColor(int index, int) {
    if (const auto layer = GetGLES30EntryPoints().FramebufferTextureLayer)
        layer(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + index), GLNameOf(textureID), 0, 0);
}

RenderBufferGLES30::RenderBufferGLES30(uint32_t format, int w, int h, int s, bool color, uint32_t name)
    : RenderSurfaceGLES30(kSurfaceRenderBuffer, format, w, h, s, color), renderbuffer(name) {
    if (name) {
        owned = false;
        return;
    }
    GL().GenRenderbuffers(1, &renderbuffer);
    GL().BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    if (samples < 2) {
        GL().RenderbufferStorage(GL_RENDERBUFFER, format, w, h);
        return;
    }
    const auto implicit = GetGLES30EntryPoints().RenderbufferStorageMultisample;
    if (GetGraphicsCaps().supportsImplicitResolve && implicit)
        implicit(GL_RENDERBUFFER, samples, format, w, h);
    else
        GL().RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
}

RenderBufferGLES30::~RenderBufferGLES30() {
    if (owned && renderbuffer) GL().DeleteRenderbuffers(1, &renderbuffer);
}

void RenderBufferGLES30::AttachColor(int index, int) {
    GL().FramebufferRenderbuffer(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + index), GL_RENDERBUFFER, renderbuffer);
}

void RenderBufferGLES30::AttachDepth(int) { DepthAttachments(internalFormat, 0, renderbuffer, true); }

RenderBufferCubeGLES30::RenderBufferCubeGLES30(uint32_t format, int size, int s, bool color)
    : RenderSurfaceGLES30(kSurfaceRenderBufferCube, format, size, size, s, color) {
    for (RenderBufferGLES30*& face : faces) face = ORVAN_NEW(RenderBufferGLES30, kMemGfxDevice, format, size, size, s, color);
}

RenderBufferCubeGLES30::~RenderBufferCubeGLES30() {
    for (RenderBufferGLES30* face : faces) ORVAN_DELETE(face, kMemGfxDevice);
}

void RenderBufferCubeGLES30::AttachColor(int index, int face) { faces[std::clamp(face, 0, 5)]->AttachColor(index, -1); }
void RenderBufferCubeGLES30::AttachDepth(int face) { faces[std::clamp(face, 0, 5)]->AttachDepth(-1); }

DummyRenderSurfaceGLES30::DummyRenderSurfaceGLES30(int w, int h, bool color)
    : RenderSurfaceGLES30(kSurfaceDummy, 0, w, h, 1, color) {}

// --- Keys and records

bool FramebufferKeyGLES30::Uses(const RenderSurfaceGLES30* surface) const {
    if (!surface) return false;
    if (depth == surface) return true;
    for (int i = 0; i < std::min(colorCount, 4); ++i)
        if (colors[i] == surface) return true;
    return false;
}

RenderSurfaceGLES30* FramebufferGLES30::FirstColor(int* index) const {
    for (int i = 0; i < std::min(key.colorCount, 4); ++i) {
        if (!key.colors[i]) continue;
        if (index) *index = i;
        return key.colors[i];
    }
    return nullptr;
}

const char* GetFramebufferStatusNameGLES30(uint32_t status) {
    switch (status) {
        case GL_FRAMEBUFFER_COMPLETE: return "COMPLETE";
        case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "INCOMPLETE_ATTACHMENT";
        case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "INCOMPLETE_MISSING_ATTACHMENT";
        case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS: return "INCOMPLETE_DIMENSIONS";
        case GL_FRAMEBUFFER_UNSUPPORTED: return "UNSUPPORTED";
        default: return "unknown error";
    }
}

// --- Cache

FramebufferCacheGLES30& FramebufferCacheGLES30::Get() {
    if (!s_Cache) s_Cache = ORVAN_NEW(FramebufferCacheGLES30, kMemGfxDevice);
    return *s_Cache;
}

FramebufferCacheGLES30* FramebufferCacheGLES30::GetIfExists() { return s_Cache; }

void FramebufferCacheGLES30::Destroy() {
    ORVAN_DELETE(s_Cache, kMemGfxDevice);
    s_Cache = nullptr;
    s_MainFramebuffer = nullptr;
}

FramebufferGLES30* FramebufferCacheGLES30::GetFramebuffer(const FramebufferKeyGLES30& key, int64_t name) {
    auto found = m_Framebuffers.find(key);
    if (found != m_Framebuffers.end()) return found->second;
    FramebufferGLES30* record = ORVAN_NEW(FramebufferGLES30, kMemGfxDevice);
    record->key = key;
    m_Framebuffers[key] = record;
    if (name >= 0) {
        record->name = uint32_t(name);
        record->wrapped = true;
        return record;
    }
    GLint previous = 0;
    GL().GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GL().GenFramebuffers(1, &record->name);
    GL().BindFramebuffer(GL_FRAMEBUFFER, record->name);
    for (int i = 0; i < std::min(key.colorCount, 4); ++i)
        if (key.colors[i] && key.colors[i]->kind != kSurfaceDummy) key.colors[i]->AttachColor(i, key.face);
    if (key.depth) key.depth->AttachDepth(key.face);
    const GLenum status = GL().CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        ErrorString(Format("Framebuffer is not complete: %s", GetFramebufferStatusNameGLES30(status)));
    GL().BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return record;
}

RenderBufferGLES30* FramebufferCacheGLES30::GetRenderBuffer(uint32_t format, int width, int height) {
    RenderBufferGLES30*& buffer = m_RenderBuffers[{format, width, height}];
    if (!buffer) {
        const bool depth = format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8 ||
                           format == GL_DEPTH_COMPONENT16 || format == GL_DEPTH_COMPONENT24;
        buffer = ORVAN_NEW(RenderBufferGLES30, kMemGfxDevice, format, width, height, 1, !depth);
    }
    return buffer;
}

FramebufferGLES30* FramebufferCacheGLES30::GetResolveFramebuffer(uint32_t colorFormat, uint32_t depthFormat, int width,
                                                                 int height) {
    FramebufferKeyGLES30 key;
    key.colorCount = colorFormat ? 1 : 0;
    if (colorFormat) key.colors[0] = GetRenderBuffer(colorFormat, width, height);
    if (depthFormat) key.depth = GetRenderBuffer(depthFormat, width, height);
    return GetFramebuffer(key);
}

void FramebufferCacheGLES30::RemoveSurface(const RenderSurfaceGLES30* surface) {
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();) {
        if (!it->first.Uses(surface)) {
            ++it;
            continue;
        }
        if (s_MainFramebuffer == it->second) s_MainFramebuffer = nullptr;
        if (it->second->name && !it->second->wrapped) GL().DeleteFramebuffers(1, &it->second->name);
        ORVAN_DELETE(it->second, kMemGfxDevice);
        it = m_Framebuffers.erase(it);
    }
}

void FramebufferCacheGLES30::Clear() {
    for (auto& [key, record] : m_Framebuffers) {
        if (record->name && !record->wrapped) GL().DeleteFramebuffers(1, &record->name);
        ORVAN_DELETE(record, kMemGfxDevice);
    }
    m_Framebuffers.clear();
    for (auto& [key, buffer] : m_RenderBuffers) ORVAN_DELETE(buffer, kMemGfxDevice);
    m_RenderBuffers.clear();
    s_MainFramebuffer = nullptr;
}

void FramebufferCacheGLES30::ForgetAll() {
    for (auto& [key, record] : m_Framebuffers) record->name = 0;
    for (auto& [key, buffer] : m_RenderBuffers) buffer->renderbuffer = 0;
    Clear();
}

// --- Binding

void BindFramebufferGLES30(FramebufferGLES30* record) {
    if (!record) return;
    GLenum drawBuffers[4];
    GLenum invalidate[6];
    int drawCount = 0, invalidateCount = 0;
    const FramebufferKeyGLES30& key = record->key;
    for (int i = 0; i < std::min(key.colorCount, 4); ++i) {
        RenderSurfaceGLES30* surface = key.colors[i];
        if (!surface) continue;
        drawBuffers[drawCount++] = GLenum(GL_COLOR_ATTACHMENT0 + i);
        if (surface->surfaceFlags & RenderSurfaceGLES30::kFlagDiscarded) {
            invalidate[invalidateCount++] = record->name ? GLenum(GL_COLOR_ATTACHMENT0 + i) : GL_COLOR;
            surface->surfaceFlags &= ~RenderSurfaceGLES30::kFlagDiscarded;
        }
    }
    if (RenderSurfaceGLES30* depth = key.depth;
        depth && depth->kind != kSurfaceDummy && (depth->surfaceFlags & RenderSurfaceGLES30::kFlagDiscarded)) {
        invalidate[invalidateCount++] = record->name ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
        invalidate[invalidateCount++] = record->name ? GL_STENCIL_ATTACHMENT : GL_STENCIL;
        depth->surfaceFlags &= ~RenderSurfaceGLES30::kFlagDiscarded;
    }
    GL().BindFramebuffer(GL_FRAMEBUFFER, record->name);
    GL().DrawBuffers(drawCount, drawBuffers);
    if (invalidateCount) GL().InvalidateFramebuffer(GL_FRAMEBUFFER, invalidateCount, invalidate);
}

void BindMainFramebufferGLES30() {
    GL().BindFramebuffer(GL_FRAMEBUFFER, s_MainFramebuffer ? s_MainFramebuffer->name : 0);
    const GLenum color0 = GL_COLOR_ATTACHMENT0;
    GL().DrawBuffers(1, &color0);
}

FramebufferGLES30* GetMainFramebufferGLES30() { return s_MainFramebuffer; }

// --- Platform entry points

namespace {

RenderSurfaceBase* CreateMainSurface(RenderSurfaceBase* previous, uint32_t textureName, uint32_t renderbufferName,
                                     int width, int height, uint32_t format, bool color, int samples, bool backBuffer) {
    TextureID id = previous ? previous->textureID : TextureID();
    if (!id.IsValid() && IsGfxDevicePresent()) id = GetUnderlyingGfxDevice().CreateTextureID();
    if (previous) DestroyMainSurfaceGLES30(previous);
    GetTextureIDMap().Assign(id.m_ID, textureName);
    RenderSurfaceGLES30* surface;
    if (textureName)
        surface = ORVAN_NEW(RenderTexture2DGLES30, kMemGfxDevice, id, format, width, height, samples, color, true);
    else
        surface = ORVAN_NEW(RenderBufferGLES30, kMemGfxDevice, format, width, height, samples, color, renderbufferName);
    surface->textureID = id;
    surface->backBuffer = backBuffer;
    return surface;
}

FramebufferKeyGLES30 MainKey(RenderSurfaceBase* color, RenderSurfaceBase* depth) {
    FramebufferKeyGLES30 key;
    key.colorCount = 1;
    key.colors[0] = ToSurfaceGLES30(color);
    key.depth = ToSurfaceGLES30(depth);
    key.face = -1;
    return key;
}

}  // namespace

RenderSurfaceBase* CreateMainColorSurfaceGLES30(RenderSurfaceBase* previous, uint32_t textureName,
                                                uint32_t renderbufferName, int width, int height, bool color32,
                                                int samples, bool backBuffer) {
    return CreateMainSurface(previous, textureName, renderbufferName, width, height,
                             GetGLES30RenderTextureFormat(color32 ? 0 : 4), true, samples, backBuffer);
}

RenderSurfaceBase* CreateMainDepthSurfaceGLES30(RenderSurfaceBase* previous, uint32_t textureName,
                                                uint32_t renderbufferName, int width, int height, bool depth24,
                                                int samples, bool backBuffer) {
    return CreateMainSurface(previous, textureName, renderbufferName, width, height,
                             GetGLES30StencilFormat(depth24 ? 2 : 1), false, samples, backBuffer);
}

void DestroyMainSurfaceGLES30(RenderSurfaceBase* surface) {
    if (!surface) return;
    RenderSurfaceGLES30* s = ToSurfaceGLES30(surface);
    // The platform's texture stays the platform's: only the mapping goes,
    // so that the surface's destructor finds nothing to delete.
    if (s->kind == kSurfaceTexture2D) GetTextureIDMap().Erase(s->textureID.m_ID);
    // The framebuffers made over it go with it: their records are keyed by
    // the surface's address, which the next surface made may well reuse,
    // and would then hand it a framebuffer the platform has since deleted.
    if (FramebufferCacheGLES30* cache = FramebufferCacheGLES30::GetIfExists()) {
        if (GfxDeviceGLES30* device = GetGfxDeviceGLES30()) {
            if (device->GetDefaultFramebuffer() && device->GetDefaultFramebuffer()->key.Uses(s))
                device->SetDefaultFramebuffer(nullptr);
            if (device->GetCurrentFramebuffer() && device->GetCurrentFramebuffer()->key.Uses(s))
                device->SetCurrentFramebuffer(nullptr);
        }
        cache->RemoveSurface(s);
    }
    ORVAN_DELETE(s, kMemGfxDevice);
}

FramebufferGLES30* CreateMainFramebufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth, int64_t name) {
    return FramebufferCacheGLES30::Get().GetFramebuffer(MainKey(color, depth), name);
}

void SetMainFramebufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth) {
    s_MainFramebuffer = FramebufferCacheGLES30::Get().GetFramebuffer(MainKey(color, depth), -1);
    if (GfxDeviceGLES30* device = GetGfxDeviceGLES30()) {
        device->SetDefaultFramebuffer(s_MainFramebuffer);
        if (color) {
            device->GetBackBufferColorDummy()->width = color->width;
            device->GetBackBufferColorDummy()->height = color->height;
        }
        if (depth) {
            device->GetBackBufferDepthDummy()->width = depth->width;
            device->GetBackBufferDepthDummy()->height = depth->height;
        }
    }
}

void SetAndBindMainFramebufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth) {
    SetMainFramebufferGLES30(color, depth);
    BindMainFramebufferGLES30();
}
