// The device operations on render surfaces: creation, binding, resolves,
// discards, read-back and grabs.
#include <algorithm>
#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/GLES/GLES30Formats.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfacesGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

namespace {

enum : uint32_t { kCreateSRGB = 4, kCreateShadowMap = 8, kCreateNoStorage = 0x40 };

int CapSamples(int samples) { return std::clamp(samples, 1, std::max(GetGraphicsCaps().maxSamples, 1)); }

bool IsScreenshotFormat(uint32_t f) {
    switch (f) {
        case GL_RGB8: case GL_RGBA4: case GL_RGB5_A1: case GL_RGBA8: case GL_RGB10_A2: case GL_R8: case GL_RG8:
        case GL_SRGB8: case GL_SRGB8_ALPHA8: case GL_RGB565: return true;
        default: return false;
    }
}

bool IsIntegerFormat(uint32_t f) { return f == GL_R32I || f == GL_RG32I || f == GL_RGBA32I; }

// Channels and alpha of the formats a copy can go between; 0 for others.
int CopyChannels(uint32_t f, bool& alpha) {
    alpha = false;
    switch (f) {
        case GL_RGBA4: case GL_RGB5_A1: case GL_RGBA8: case GL_RGB10_A2: case GL_RGBA16F: case GL_RGBA32F:
        case GL_RGBA32I: alpha = true; return 4;
        case GL_RGB565: case GL_R11F_G11F_B10F: return 3;
        case GL_RG16F: case GL_RG32F: case GL_RG32I: return 2;
        case GL_R8: case GL_R16F: case GL_R32F: case GL_R32I: return 1;
        default: return 0;
    }
}

bool DefaultFramebufferIsMultisampled() {
    GLint sampleBuffers = 0, samples = 0;
    GL().GetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    GL().GetIntegerv(GL_SAMPLES, &samples);
    return sampleBuffers > 0 || samples > 1;
}

void BlitColor(int x0, int y0, int x1, int y1, int dx0, int dy0, int dx1, int dy1) {
    GL().BlitFramebuffer(x0, y0, x1, y1, dx0, dy0, dx1, dy1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace

// --- Creation and destruction

RenderSurfaceHandle GfxDeviceGLES30::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                              int depth, TextureDimension dim,
                                                              RenderTextureFormat format, uint32_t flags) {
    RenderSurfaceGLES30* surface = nullptr;
    if (flags & kCreateNoStorage) {
        surface = ORVAN_NEW(DummyRenderSurfaceGLES30, kMemGfxDevice, width, height, true);
        return RenderSurfaceHandle(surface);
    }
    const uint32_t internal = (flags & kCreateSRGB) ? GL_SRGB8_ALPHA8 : GetGLES30RenderTextureFormat(format);
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (dim == kTexDim3D) {
        // A volume target is a texture of its own, never multisampled.
        if (texture.IsValid() && caps.hasVolumeRenderTargets)
            surface = ORVAN_NEW(RenderTexture3DGLES30, kMemGfxDevice, texture, internal, width, height, depth);
    } else if (!texture.IsValid() || (samples > 1 && !caps.supportsImplicitResolve)) {
        const int s = CapSamples(samples);
        if (dim == kTexDimCUBE)
            surface = ORVAN_NEW(RenderBufferCubeGLES30, kMemGfxDevice, internal, width, s, true);
        else if (dim == kTexDim2D)
            surface = ORVAN_NEW(RenderBufferGLES30, kMemGfxDevice, internal, width, height, s, true);
    } else if (dim == kTexDimCUBE) {
        surface = ORVAN_NEW(RenderTextureCubeGLES30, kMemGfxDevice, texture, internal, width, true);
    } else if (dim == kTexDim2D) {
        surface = ORVAN_NEW(RenderTexture2DGLES30, kMemGfxDevice, texture, internal, width, height, samples, true, false);
    }
    if (surface) surface->textureID = texture;
    return RenderSurfaceHandle(surface);
}

RenderSurfaceHandle GfxDeviceGLES30::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                              TextureDimension dim, DepthBufferFormat format,
                                                              uint32_t flags) {
    RenderSurfaceGLES30* surface = nullptr;
    if (format == kDepthFormatNone || (flags & kCreateNoStorage)) {
        surface = ORVAN_NEW(DummyRenderSurfaceGLES30, kMemGfxDevice, width, height, false);
        return RenderSurfaceHandle(surface);
    }
    if (texture.IsValid() && samples < 2) {
        const bool shadow = (flags & kCreateShadowMap) != 0;
        const uint32_t internal = shadow ? GetGLES30DepthFormat(format) : GetGLES30StencilFormat(format);
        if (dim == kTexDimCUBE)
            surface = ORVAN_NEW(RenderTextureCubeGLES30, kMemGfxDevice, texture, internal, width, false);
        else if (dim == kTexDim2D)
            surface = ORVAN_NEW(RenderTexture2DGLES30, kMemGfxDevice, texture, internal, width, height, 1, false, false);
        if (surface && shadow) {
            const GLenum target = dim == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
            GL().TexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            GL().TexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
    } else {
        const uint32_t internal = GetGLES30StencilFormat(format);
        const int s = CapSamples(samples);
        if (dim == kTexDimCUBE)
            surface = ORVAN_NEW(RenderBufferCubeGLES30, kMemGfxDevice, internal, width, s, false);
        else if (dim == kTexDim2D || dim == kTexDim3D)  // a volume target's depth covers one slice
            surface = ORVAN_NEW(RenderBufferGLES30, kMemGfxDevice, internal, width, height, s, false);
    }
    if (surface) surface->textureID = texture;
    return RenderSurfaceHandle(surface);
}

void GfxDeviceGLES30::DestroyRenderSurface(RenderSurfaceHandle& handle) {
    if (!handle.IsValid()) return;
    RenderSurfaceGLES30* surface = ToSurfaceGLES30(handle.object);
    if (m_CurrentFramebuffer && m_CurrentFramebuffer->key.Uses(surface)) BindDefaultFramebuffer();
    if (FramebufferCacheGLES30* cache = FramebufferCacheGLES30::GetIfExists()) {
        if (m_DefaultFramebuffer && m_DefaultFramebuffer->key.Uses(surface)) m_DefaultFramebuffer = nullptr;
        if (m_CurrentFramebuffer && m_CurrentFramebuffer->key.Uses(surface)) m_CurrentFramebuffer = nullptr;
        cache->RemoveSurface(surface);
    }
    ORVAN_DELETE(surface, kMemGfxDevice);
    handle.object = nullptr;
}

// --- Binding

void GfxDeviceGLES30::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int,
                                       CubemapFace face) {
    RenderSurfaceBase* firstColor = count > 0 && colors ? colors[0].object : nullptr;
    FramebufferGLES30* target = nullptr;
    if (firstColor == m_BackBufferColor && depth.object == m_BackBufferDepth) {
        if (m_DefaultFramebuffer && m_CurrentFramebuffer == m_DefaultFramebuffer) return;
        BindDefaultFramebuffer();
    } else {
        FramebufferKeyGLES30 key;
        key.colorCount = std::clamp(count, 0, 4);
        for (int i = 0; i < key.colorCount; ++i) key.colors[i] = ToSurfaceGLES30(colors[i].object);
        key.depth = ToSurfaceGLES30(depth.object);
        key.face = face;
        target = FramebufferCacheGLES30::Get().GetFramebuffer(key);
        if (target == m_CurrentFramebuffer) return;
        BindFramebufferGLES30(target);
        m_CurrentFramebuffer = target;
    }
    ++GetFrameStatsCurrent().GetDeviceCounters().renderTargetSwitches;
}

RenderSurfaceHandle GfxDeviceGLES30::GetActiveRenderColorSurface(int index) const {
    if (!m_CurrentFramebuffer || index < 0 || index >= std::min(m_CurrentFramebuffer->key.colorCount, 4))
        return RenderSurfaceHandle();
    return RenderSurfaceHandle(m_CurrentFramebuffer->key.colors[index]);
}

RenderSurfaceHandle GfxDeviceGLES30::GetActiveRenderDepthSurface() const {
    return m_CurrentFramebuffer ? RenderSurfaceHandle(m_CurrentFramebuffer->key.depth) : RenderSurfaceHandle();
}

void GfxDeviceGLES30::DiscardContents(RenderSurfaceHandle& handle) {
    if (!handle.IsValid()) return;
    RenderSurfaceGLES30* surface = ToSurfaceGLES30(handle.object);
    if (m_CurrentFramebuffer) {
        GLenum list[5];
        int n = 0;
        const FramebufferKeyGLES30& key = m_CurrentFramebuffer->key;
        for (int i = 0; i < std::min(key.colorCount, 4); ++i)
            if (key.colors[i] == surface) list[n++] = GLenum(GL_COLOR_ATTACHMENT0 + i);
        if (key.depth == surface) list[n++] = GL_DEPTH_STENCIL_ATTACHMENT;
        if (n) {
            GL().InvalidateFramebuffer(GL_FRAMEBUFFER, n, list);
            return;
        }
    }
    surface->surfaceFlags |= RenderSurfaceGLES30::kFlagDiscarded;
}

// --- Resolves

void GfxDeviceGLES30::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) {
    // Without a current record there is no attachment to read from.
    if (!m_CurrentFramebuffer || !source.IsValid() || !destination.IsValid()) return;
    RenderSurfaceGLES30* dst = ToSurfaceGLES30(destination.object);
    FramebufferKeyGLES30 key;
    key.colorCount = 1;
    key.colors[0] = dst;
    FramebufferGLES30* target = FramebufferCacheGLES30::Get().GetFramebuffer(key);
    GLint readBuffer = GL_COLOR_ATTACHMENT0;
    GL().GetIntegerv(GL_READ_BUFFER, &readBuffer);
    const FramebufferKeyGLES30& current = m_CurrentFramebuffer->key;
    int index = current.colorCount;
    for (int i = 0; i < std::min(current.colorCount, 4); ++i)
        if (current.colors[i] == source.object) {
            index = i;
            break;
        }
    GL().BindFramebuffer(GL_READ_FRAMEBUFFER, m_CurrentFramebuffer->name);
    GL().BindFramebuffer(GL_DRAW_FRAMEBUFFER, target->name);
    GL().ReadBuffer(GLenum(GL_COLOR_ATTACHMENT0 + index));
    BlitColor(0, 0, dst->width, dst->height, 0, 0, dst->width, dst->height);
    GL().BindFramebuffer(GL_FRAMEBUFFER, m_CurrentFramebuffer->name);
    GL().ReadBuffer(GLenum(readBuffer));
}

void GfxDeviceGLES30::ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle) {
    if (!depthHandle.IsValid()) return;
    RenderSurfaceGLES30* depth = ToSurfaceGLES30(depthHandle.object);
    FramebufferKeyGLES30 key;
    key.colorCount = 1;
    key.colors[0] = ToSurfaceGLES30(colorHandle.object);
    key.depth = depth;
    FramebufferGLES30* target = FramebufferCacheGLES30::Get().GetFramebuffer(key);
    const GLuint current = m_CurrentFramebuffer ? m_CurrentFramebuffer->name : 0;
    GL().BindFramebuffer(GL_FRAMEBUFFER, target->name);
    GL().ReadBuffer(GL_NONE);
    GL().BindFramebuffer(GL_READ_FRAMEBUFFER, current);
    GL().BindFramebuffer(GL_DRAW_FRAMEBUFFER, target->name);
    GL().BlitFramebuffer(0, 0, depth->width, depth->height, 0, 0, depth->width, depth->height, GL_DEPTH_BUFFER_BIT,
                         GL_NEAREST);
    GL().BindFramebuffer(GL_FRAMEBUFFER, current);
}

// --- Read-back

void GfxDeviceGLES30::CaptureInto(FramebufferGLES30* resolve, RenderSurfaceGLES30*, int index, int x, int y, int width,
                                  int height, uint8_t* rgba32) {
    const GLenum color0 = GL_COLOR_ATTACHMENT0;
    GL().BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve->name);
    GL().DrawBuffers(1, &color0);
    GL().ReadBuffer(GLenum(GL_COLOR_ATTACHMENT0 + index));
    BlitColor(0, 0, x + width, y + height, 0, 0, x + width, y + height);
    GL().BindFramebuffer(GL_READ_FRAMEBUFFER, resolve->name);
    GL().ReadBuffer(GL_COLOR_ATTACHMENT0);
    GL().ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
}

bool GfxDeviceGLES30::CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32) {
    if (!rgba32 || width <= 0 || height <= 0) return false;
    FramebufferCacheGLES30& cache = FramebufferCacheGLES30::Get();
    if (m_CurrentFramebuffer) {
        int index = 0;
        RenderSurfaceGLES30* source = m_CurrentFramebuffer->FirstColor(&index);
        if (!source || !IsScreenshotFormat(source->internalFormat)) {
            ErrorString("Active FBO is not compatible with screenshots");
            return false;
        }
        if (source->samples > 1) {
            FramebufferGLES30* resolve =
                cache.GetResolveFramebuffer(source->internalFormat, 0, source->width, source->height);
            GL().BindFramebuffer(GL_READ_FRAMEBUFFER, m_CurrentFramebuffer->name);
            CaptureInto(resolve, source, index, x, y, width, height, rgba32);
            BindFramebufferGLES30(m_CurrentFramebuffer);
            return true;
        }
        GL().ReadBuffer(GLenum(GL_COLOR_ATTACHMENT0 + index));
        GL().ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
        return true;
    }
    if (DefaultFramebufferIsMultisampled()) {
        FramebufferGLES30* resolve =
            cache.GetResolveFramebuffer(GetGLES30DefaultFramebufferFormat(), 0, x + width, y + height);
        GLint bound = 0;
        GL().GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        GL().BindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(bound));
        CaptureInto(resolve, nullptr, 0, x, y, width, height, rgba32);
        BindMainFramebufferGLES30();
        GL().ReadBuffer(GL_COLOR_ATTACHMENT0);
        return true;
    }
    GL().ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    return true;
}

bool GfxDeviceGLES30::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) {
    if (image.GetFormat() == 4 && image.GetRowBytes() == 4 * width && destX == 0 && !image.IsEmpty())
        return CaptureScreenshot(x, y, width, height, image.GetImageData() + size_t(destY) * size_t(image.GetRowBytes()));
    DynamicArray<uint8_t> pixels(kMemTempAlloc);
    pixels.Resize(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4);
    std::memset(pixels.data(), 0, pixels.size());
    if (!CaptureScreenshot(x, y, width, height, pixels.data())) return false;
    const ImageReference captured(width, height, 4 * width, 4, pixels.data());
    // BlitImageAt: the captured rows land at (destX, destY) of the image.
    if (image.IsEmpty() || destX >= image.GetWidth() || destY >= image.GetHeight()) return true;
    const int bpp = GetTextureFormatBytesPerPixel(image.GetFormat());
    ImageReference window(std::min(width, image.GetWidth() - destX), std::min(height, image.GetHeight() - destY),
                          image.GetRowBytes(), image.GetFormat(),
                          image.GetImageData() + size_t(destY) * size_t(image.GetRowBytes()) + size_t(destX) * size_t(bpp));
    window.BlitImage(captured);
    return true;
}

void GfxDeviceGLES30::GrabIntoRenderTexture(RenderSurfaceHandle handle, int x, int y, int width, int height) {
    if (!handle.IsValid()) return;
    RenderSurfaceGLES30* destination = ToSurfaceGLES30(handle.object);
    if (destination->samples >= 2) {
        ErrorString("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported");
        return;
    }
    int sourceIndex = 0;
    RenderSurfaceGLES30* source = m_CurrentFramebuffer ? m_CurrentFramebuffer->FirstColor(&sourceIndex) : nullptr;
    // A current target without colour has nothing to grab.
    if (m_CurrentFramebuffer && !source) return;
    const uint32_t sourceFormat = source ? source->internalFormat : GetGLES30DefaultFramebufferFormat();
    const bool multisampled = source ? source->samples > 1 : DefaultFramebufferIsMultisampled();
    if (IsIntegerFormat(sourceFormat) != IsIntegerFormat(destination->internalFormat)) {
        ErrorString("GrabIntoRenderTexture(): Conversion between integer and non-integer RenderSurfaces is not supported");
        return;
    }
    bool sourceAlpha = false, destinationAlpha = false;
    const int sourceChannels = CopyChannels(sourceFormat, sourceAlpha);
    const int destinationChannels = CopyChannels(destination->internalFormat, destinationAlpha);
    if (destination->kind == kSurfaceTexture2D && !m_CurrentFramebuffer && !multisampled && sourceChannels &&
        destinationChannels && sourceChannels >= destinationChannels && (sourceAlpha || !destinationAlpha)) {
        BindTextureForUpdate(destination->textureID, kTexDim2D);
        GL().CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
        return;
    }
    FramebufferKeyGLES30 key;
    key.colorCount = 1;
    key.colors[0] = destination;
    FramebufferGLES30* target = FramebufferCacheGLES30::Get().GetFramebuffer(key);
    const GLuint currentName = m_CurrentFramebuffer ? m_CurrentFramebuffer->name : 0;
    GLenum readAttachment = GLenum(GL_COLOR_ATTACHMENT0 + (source ? sourceIndex : 0));
    const int extentW = source ? source->width : x + width;
    const int extentH = source ? source->height : y + height;
    GL().BindFramebuffer(GL_READ_FRAMEBUFFER, currentName);
    if (multisampled && (sourceFormat != destination->internalFormat || x != 0 || y != 0)) {
        FramebufferGLES30* resolve = FramebufferCacheGLES30::Get().GetResolveFramebuffer(sourceFormat, 0, extentW, extentH);
        GL().BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve->name);
        GL().ReadBuffer(readAttachment);
        BlitColor(0, 0, extentW, extentH, 0, 0, extentW, extentH);
        GL().BindFramebuffer(GL_READ_FRAMEBUFFER, resolve->name);
        readAttachment = GL_COLOR_ATTACHMENT0;
    }
    GL().ReadBuffer(readAttachment);
    const GLenum color0 = GL_COLOR_ATTACHMENT0;
    GL().BindFramebuffer(GL_DRAW_FRAMEBUFFER, target->name);
    GL().DrawBuffers(1, &color0);
    BlitColor(x, y, x + width, y + height, 0, 0, width, height);
    if (m_CurrentFramebuffer)
        BindFramebufferGLES30(m_CurrentFramebuffer);
    else
        BindMainFramebufferGLES30();
    GL().ReadBuffer(GL_COLOR_ATTACHMENT0);
}
