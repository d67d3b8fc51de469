#include <algorithm>
#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/GfxDevice/GLES/SharedDeviceStateGLES.h"
#include "Runtime/GfxDevice/TextureIDMap.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES20/TextureFormatsGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

namespace {

struct UploadChoice {
    int format;       // what reaches GL
    bool decompress;  // a compressed source decoded in software
};

UploadChoice ChooseUploadFormat(int source, bool allowDecompression) {
    const TextureFormatGLES20& f = GetTextureFormatGLES20(source);
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool supported = source >= 0 && source < 64 && caps.supportsTextureFormat[source];
    if (f.glFormat != -1 && supported) return {source, false};
    const int fallback = f.fallback ? f.fallback : 4;
    if (allowDecompression && IsCompressedTextureFormatGLES20(source)) {
        if (source >= 30 && source <= 33)
            ConsolePrintf("WARNING: PVRTC texture format is not supported, decompressing texture\n");
        else if (source >= 10 && source <= 12)
            ConsolePrintf("WARNING: DXT texture format is not supported, decompressing texture\n");
        else if (source == 34)
            ConsolePrintf("WARNING: ETC texture format is not supported, decompressing texture\n");
        else if (source == 35 || source == 36)
            ConsolePrintf("WARNING: ATC texture format is not supported, decompressing texture\n");
        return {fallback, true};
    }
    return {fallback, false};
}

// Scratch memory of one upload, sized once for its largest level.
struct Scratch {
    uint8_t* data = nullptr;
    size_t size = 0;
    ~Scratch() { FreeWithLabel(data, kMemTempAlloc); }
    uint8_t* Get(size_t bytes) {
        if (bytes > size) {
            FreeWithLabel(data, kMemTempAlloc);
            data = static_cast<uint8_t*>(MallocWithLabel(bytes, 16, kMemTempAlloc, 0, __FILE__, __LINE__));
            size = bytes;
        }
        return data;
    }
};

// Decodes one compressed level into tightly packed RGBA rows of w pixels.
const uint8_t* DecompressLevel(int format, int w, int h, const uint8_t* source, Scratch& scratch) {
    const int pw = std::max(w, 4), ph = std::max(h, 4);
    uint8_t* out = scratch.Get(size_t(pw) * size_t(ph) * 4);
    if (!GetGLESServices().DecompressImage(format, w, h, source, pw, ph, out)) std::memset(out, 0xFF, size_t(pw) * ph * 4);
    // The decoder writes rows of the padded width; GL reads rows of w.
    if (pw != w)
        for (int y = 1; y < h; ++y) std::memmove(out + size_t(y) * w * 4, out + size_t(y) * pw * 4, size_t(w) * 4);
    if (format == 11 || format == 12) {
        ConsolePrintf("swapping DXT channels\n");
        for (size_t p = 0; p < size_t(w) * size_t(h); ++p) std::reverse(out + 4 * p, out + 4 * p + 4);
    }
    return out;
}

const uint8_t* ConvertLevel(int source, int target, int w, int h, const uint8_t* data, Scratch& scratch) {
    const int targetBpp = std::max(GetTextureFormatBytesPerPixel(target), 1);
    uint8_t* out = scratch.Get(size_t(w) * size_t(h) * size_t(targetBpp));
    std::memset(out, 0, size_t(w) * size_t(h) * size_t(targetBpp));
    const ImageReference from(w, h, w * GetTextureFormatBytesPerPixel(source), source, const_cast<uint8_t*>(data));
    ImageReference to(w, h, w * targetBpp, target, out);
    GetGLESServices().BlitImage(from, to);
    return out;
}

bool IsSRGB(TextureColorSpace colorSpace) { return colorSpace == 1 || colorSpace == 2; }

// Uploads one level of the chosen format; false when the format has no GL
// value (the caller stops then).
bool UploadLevel(GLenum target, int level, int format, bool srgb, int w, int h, const uint8_t* data) {
    const TextureFormatGLES20& f = GetTextureFormatGLES20(format);
    if (f.glFormat == -1) {
        ErrorString(Format("Format not supported: %u!", unsigned(format)));
        return false;
    }
    const GLenum glFormat = GLenum(srgb && f.srgbFormat != -1 ? f.srgbFormat : f.glFormat);
    if (IsCompressedTextureFormatGLES20(format)) {
        GL().CompressedTexImage2D(target, level, glFormat, w, h, 0, GetTextureLevelSizeGLES20(format, w, h), data);
    } else {
        const GLint internal = format == 14 ? GLint(GL_RGBA) : GLint(glFormat);
        GL().TexImage2D(target, level, internal, w, h, 0, glFormat, GLenum(f.glType), data);
    }
    return true;
}

}  // namespace

void GfxDeviceGLES20::EnsureGLName(TextureID texture, uint32_t& name) {
    name = texture.IsValid() ? FindOrMakeTextureNameGLES(texture) : uint32_t(GetTextureIDMap().Get(texture.m_ID));
}

IGLESServices& GfxDeviceGLES20::BeginUpload(TextureID texture, TextureDimension dim) {
    IGLESServices& services = GetGLESServices();
    services.UnregisterGPUAllocation(uint64_t(texture.m_ID));
    uint32_t name = 0;
    EnsureGLName(texture, name);
    SetTexture(kShaderFragment, 0, 0, texture, dim, 0.f);
    GL().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return services;
}

void GfxDeviceGLES20::ReuploadGuard(TextureID texture) {
    if (!GetGraphicsCaps().finishBeforeTextureReupload || m_TextureReuploadFinished) return;
    if (!GetTextureIDMap().Get(texture.m_ID)) return;
    GL().Finish();
    m_TextureReuploadFinished = true;
}

void GfxDeviceGLES20::UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize,
                                      int width, int height, TextureFormat format, int mipCount, uint32_t,
                                      int skipMipLevels, TextureUsageMode, TextureColorSpace colorSpace) {
    ReuploadGuard(texture);
    if (dim != kTexDim2D) {
        ErrorString(Format("Incorrect texture dimension! (dimension = %d)", int(dim)));
        return;
    }
    const UploadChoice choice = ChooseUploadFormat(format, true);
    IGLESServices& services = BeginUpload(texture, kTexDim2D);
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (mipCount < 1) {
        services.RegisterGPUAllocation(uint64_t(texture.m_ID), 0, this);
        return;
    }

    const int skip = std::min(skipMipLevels, mipCount - 1);
    const bool srgb = IsSRGB(colorSpace);
    Scratch scratch;
    size_t offset = 0, uploadedBytes = 0;
    int dropped = 0, uploadedLevels = 0;
    int w = width, h = height;
    for (int i = 0; i < mipCount; ++i, w = std::max(w / 2, 1), h = std::max(h / 2, 1)) {
        const size_t levelSize = size_t(GetTextureLevelSizeGLES20(format, w, h));
        // The caller's buffer ends here: nothing beyond it is read.
        if (!data || (dataSize >= 0 && offset + levelSize > size_t(dataSize))) break;
        const uint8_t* level = data + offset;
        offset += levelSize;
        if (i < skip) continue;
        if (w > caps.textureSizeLimit || h > caps.textureSizeLimit) {
            ++dropped;
            continue;
        }
        const int glLevel = i - skip - dropped;
        const uint8_t* pixels = level;
        if (choice.decompress)
            pixels = DecompressLevel(format, w, h, level, scratch);
        else if (choice.format != format)
            pixels = ConvertLevel(format, choice.format, w, h, level, scratch);
        if (!UploadLevel(GL_TEXTURE_2D, glLevel, choice.format, srgb, w, h, pixels)) break;
        uploadedBytes += levelSize;
        ++uploadedLevels;
    }
    // The highest level is the last one that reached GL: counting skipped or
    // dropped levels would leave the texture incomplete.
    if (caps.supportsMipMaxLevel && uploadedLevels > 0)
        GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, uploadedLevels - 1);
    services.RegisterGPUAllocation(uint64_t(texture.m_ID), uploadedBytes, this);
}

void GfxDeviceGLES20::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int, int mipLevel, int x, int y,
                                             int width, int height, TextureFormat format,
                                             TextureColorSpace colorSpace) {
    if (!GetTextureIDMap().Get(texture.m_ID) || !data) return;
    const UploadChoice choice = ChooseUploadFormat(format, false);
    Scratch scratch;
    const uint8_t* pixels = data;
    if (choice.format != format) pixels = ConvertLevel(format, choice.format, width, height, data, scratch);
    SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.f);
    GL().ActiveTexture(GL_TEXTURE0);
    m_State.activeTextureUnit = 0;
    GL().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const TextureFormatGLES20& f = GetTextureFormatGLES20(choice.format);
    const GLenum glFormat = GLenum(IsSRGB(colorSpace) && f.srgbFormat != -1 ? f.srgbFormat : f.glFormat);
    GL().TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, glFormat, GLenum(f.glType), pixels);
}

void GfxDeviceGLES20::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                        int size, TextureFormat format, int mipCount, uint32_t,
                                        TextureColorSpace colorSpace) {
    ReuploadGuard(texture);
    const UploadChoice choice = ChooseUploadFormat(format, true);
    IGLESServices& services = BeginUpload(texture, kTexDimCUBE);
    const bool srgb = IsSRGB(colorSpace);
    Scratch scratch;
    size_t uploadedBytes = 0;
    bool stop = false;
    for (int face = 0; face < 6 && !stop && data; ++face) {
        size_t offset = size_t(face) * size_t(std::max(faceDataSize, 0));
        int s = size;
        for (int level = 0; level < mipCount; ++level, s = std::max(s / 2, 1)) {
            const size_t levelSize = size_t(GetTextureLevelSizeGLES20(format, s, s));
            if (dataSize >= 0 && offset + levelSize > size_t(dataSize)) break;
            const uint8_t* source = data + offset;
            offset += levelSize;
            const uint8_t* pixels = source;
            if (choice.decompress)
                pixels = DecompressLevel(format, s, s, source, scratch);
            else if (choice.format != format)
                pixels = ConvertLevel(format, choice.format, s, s, source, scratch);
            if (!UploadLevel(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), level, choice.format, srgb, s, s,
                             pixels)) {
                stop = true;
                break;
            }
            uploadedBytes += levelSize;
        }
    }
    services.RegisterGPUAllocation(uint64_t(texture.m_ID), uploadedBytes, this);
}

void GfxDeviceGLES20::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, TextureFormat, int, uint32_t) {
    ErrorString("3D textures are not supported by OpenGLES!");
}

void GfxDeviceGLES20::DeleteTexture(TextureID texture) { DeleteTextureGLES(texture, false); }
