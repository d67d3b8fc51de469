#include <algorithm>
#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/GfxDevice/GLES/SharedDeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/TextureFormatsGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

namespace {

enum class UploadPath { kNative, kConvert, kDecompress };

bool IsCompressedFormat(int format) {
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 41 && format <= 59);
}

// Chooses how a format reaches GL, with the warning of the conversions.
UploadPath Classify(int format) {
    const TextureFormatGLES30& row = GetTextureFormatGLES30(format);
    if (IsCompressedFormat(format) && !GetGraphicsCaps().supportsTextureFormat[format]) {
        ConsolePrintf("WARNING: %s compressed texture format not supported, decompressing!\n",
                      GetCompressedFamilyNameGLES30(format));
        return UploadPath::kDecompress;
    }
    if (row.kind == TextureFormatGLES30::kConverted) {
        ConsolePrintf("WARNING: no native support for texture format %d, converting to %d!\n", format, row.convertTo);
        return UploadPath::kConvert;
    }
    return UploadPath::kNative;
}

int Level(int size, int level) { return std::max(1, size >> level); }
int RoundUp4(int v) { return (v + 3) & ~3; }

// Writes `levels` levels of the data on the target; returns the bytes given
// to GL.
size_t WriteLevels(GLenum target, int format, UploadPath path, int colorSpace, int width, int height, int levels,
                   const uint8_t* data) {
    const TextureFormatGLES30& row = GetTextureFormatGLES30(format);
    size_t bytes = 0;
    DynamicArray<uint8_t> scratch(kMemTempAlloc);
    if (path == UploadPath::kConvert) {
        const TextureFormatGLES30& to = GetTextureFormatGLES30(row.convertTo);
        scratch.Resize(size_t(width) * size_t(height) * size_t(GetTextureFormatBytesPerPixel(row.convertTo)));
        const int toBpp = GetTextureFormatBytesPerPixel(row.convertTo);
        for (int level = 0; level < levels; ++level) {
            const int w = Level(width, level), h = Level(height, level);
            const ImageReference source(w, h, w * GetTextureFormatBytesPerPixel(format), format, const_cast<uint8_t*>(data));
            ImageReference destination(w, h, w * toBpp, row.convertTo, scratch.data());
            destination.BlitImage(source);
            GL().TexImage2D(target, level, GLint(GetInternalFormatGLES30(to, colorSpace)), w, h, 0, to.format, to.type,
                            scratch.data());
            bytes += size_t(w) * size_t(h) * size_t(toBpp);
            data += GetTextureLevelSizeGLES30(format, w, h);
        }
        return bytes;
    }
    if (path == UploadPath::kDecompress) {
        const GLint internal = (colorSpace == 1 || colorSpace == 2) ? GL_SRGB8_ALPHA8 : GL_RGBA8;
        scratch.Resize(size_t(RoundUp4(width)) * size_t(RoundUp4(height)) * 4);
        for (int level = 0; level < levels; ++level) {
            const int w = Level(width, level), h = Level(height, level);
            const int wr = RoundUp4(w), hr = RoundUp4(h);
            std::memset(scratch.data(), 0, scratch.size());
            if (!GetGLESServices().DecompressImage(format, w, h, data, wr, hr, scratch.data()))
                ErrorString(Format("Decompressing level %d failed!", level));
            // The decoder writes rows at the rounded width.
            GL().PixelStorei(GL_UNPACK_ROW_LENGTH, wr);
            GL().TexImage2D(target, level, internal, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
            GL().PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            bytes += size_t(4) * size_t(wr) * size_t(hr);
            data += GetTextureLevelSizeGLES30(format, w, h);
        }
        return bytes;
    }
    const uint32_t internal = GetInternalFormatGLES30(row, colorSpace);
    for (int level = 0; level < levels; ++level) {
        const int w = Level(width, level), h = Level(height, level);
        const int size = GetTextureLevelSizeGLES30(format, w, h);
        if (row.kind == TextureFormatGLES30::kCompressed)
            GL().CompressedTexImage2D(target, level, internal, w, h, 0, size, data);
        else
            GL().TexImage2D(target, level, GLint(internal), w, h, 0, row.format, row.type, data);
        bytes += size_t(size);
        data += size;
    }
    return bytes;
}

void RecordMemory(TextureID texture, size_t bytes, const void* owner) {
    IGLESServices& services = GetGLESServices();
    services.UnregisterGPUAllocation(uint64_t(texture.m_ID));
    services.RegisterGPUAllocation(uint64_t(texture.m_ID), bytes, owner);
}

}  // namespace

void GfxDeviceGLES30::UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int, int width,
                                      int height, TextureFormat format, int mipCount, uint32_t, int skipMipLevels,
                                      TextureUsageMode, TextureColorSpace colorSpace) {
    const UploadPath path = Classify(format);
    FindOrMakeTextureNameGLES(texture);
    BindTextureForUpdate(texture, dim);
    GL().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int skip = std::clamp(skipMipLevels, 0, std::max(mipCount - 1, 0));
    for (int level = 0; level < skip && data; ++level)
        data += GetTextureLevelSizeGLES30(format, Level(width, level), Level(height, level));
    const int levels = std::max(mipCount - skip, 1);
    const size_t bytes = data ? WriteLevels(GL_TEXTURE_2D, format, path, colorSpace, Level(width, skip),
                                            Level(height, skip), levels, data)
                              : 0;
    GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    RecordMemory(texture, bytes, this);
}

void GfxDeviceGLES30::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int, int mipLevel, int x, int y,
                                             int width, int height, TextureFormat format, TextureColorSpace) {
    const TextureFormatGLES30& row = GetTextureFormatGLES30(format);
    FindOrMakeTextureNameGLES(texture);
    BindTextureForUpdate(texture, kTexDim2D);
    GL().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool compressed = IsCompressedFormat(format);
    if (compressed && GetGraphicsCaps().supportsTextureFormat[format]) {
        GL().CompressedTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, row.linearFormat,
                                     GetTextureLevelSizeGLES30(format, width, height), data);
        return;
    }
    const UploadPath path = Classify(format);
    DynamicArray<uint8_t> scratch(kMemTempAlloc);
    if (path == UploadPath::kDecompress) {
        const int wr = RoundUp4(width), hr = RoundUp4(height);
        scratch.Resize(size_t(wr) * size_t(hr) * 4);
        std::memset(scratch.data(), 0, scratch.size());
        if (!GetGLESServices().DecompressImage(format, width, height, data, wr, hr, scratch.data()))
            ErrorString("Decompressing texture data failed!");
        GL().PixelStorei(GL_UNPACK_ROW_LENGTH, wr);
        GL().TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
        GL().PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        return;
    }
    if (path == UploadPath::kConvert) {
        const TextureFormatGLES30& to = GetTextureFormatGLES30(row.convertTo);
        const int toBpp = GetTextureFormatBytesPerPixel(row.convertTo);
        scratch.Resize(size_t(width) * size_t(height) * size_t(toBpp));
        const ImageReference source(width, height, width * GetTextureFormatBytesPerPixel(format), format,
                                    const_cast<uint8_t*>(data));
        ImageReference destination(width, height, width * toBpp, row.convertTo, scratch.data());
        destination.BlitImage(source);
        GL().TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, to.format, to.type, scratch.data());
        return;
    }
    GL().TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, row.format, row.type, data);
}

void GfxDeviceGLES30::UploadTextureCube(TextureID texture, const uint8_t* data, int, int faceDataSize, int size,
                                        TextureFormat format, int mipCount, uint32_t, TextureColorSpace colorSpace) {
    const UploadPath path = Classify(format);
    FindOrMakeTextureNameGLES(texture);
    BindTextureForUpdate(texture, kTexDimCUBE);
    GL().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    size_t bytes = 0;
    const int levels = std::max(mipCount, 1);
    for (int face = 0; face < 6 && data; ++face)
        bytes += WriteLevels(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), format, path, colorSpace, size, size, levels,
                             data + size_t(face) * size_t(std::max(faceDataSize, 0)));
    GL().TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, levels - 1);
    RecordMemory(texture, bytes, this);
}

void GfxDeviceGLES30::UploadTexture3D(TextureID texture, const uint8_t* data, int, int width, int height, int depth,
                                      TextureFormat format, int mipCount, uint32_t) {
    FindOrMakeTextureNameGLES(texture);
    BindTextureForUpdate(texture, kTexDim3D);
    GL().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (IsCompressedFormat(format)) {
        ErrorString("Compressed 3D textures are not supported!");
        return;
    }
    const TextureFormatGLES30& row = GetTextureFormatGLES30(format);
    const bool convert = row.kind == TextureFormatGLES30::kConverted;
    if (convert) Classify(format);
    const int toFormat = convert ? row.convertTo : format;
    const TextureFormatGLES30& to = GetTextureFormatGLES30(toFormat);
    const int bpp = GetTextureFormatBytesPerPixel(format), toBpp = GetTextureFormatBytesPerPixel(toFormat);
    DynamicArray<uint8_t> scratch(kMemTempAlloc);
    if (convert) scratch.Resize(size_t(width) * size_t(height) * size_t(depth) * size_t(toBpp));
    size_t bytes = 0;
    const int levels = std::max(mipCount, 1);
    for (int level = 0; level < levels && data; ++level) {
        const int w = Level(width, level), h = Level(height, level), d = Level(depth, level);
        const size_t slice = size_t(w) * size_t(h) * size_t(bpp);
        const uint8_t* pixels = data;
        if (convert) {
            for (int z = 0; z < d; ++z) {
                const ImageReference source(w, h, w * bpp, format, const_cast<uint8_t*>(data + slice * size_t(z)));
                ImageReference destination(w, h, w * toBpp, toFormat, scratch.data() + size_t(z) * w * h * toBpp);
                destination.BlitImage(source);
            }
            pixels = scratch.data();
        }
        GL().TexImage3D(GL_TEXTURE_3D, level, GLint(to.linearFormat), w, h, d, 0, to.format, to.type, pixels);
        bytes += size_t(w) * size_t(h) * size_t(d) * size_t(toBpp);
        data += slice * size_t(d);
    }
    GL().TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    RecordMemory(texture, bytes, this);
}
