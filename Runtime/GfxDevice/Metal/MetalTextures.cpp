#include "Runtime/GfxDevice/Metal/MetalTextures.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

namespace {

// Pixels of a source format in the upload format; false when this device
// has no conversion for the pair.
bool Convert(const uint8_t* source, int sourceFormat, int width, int height, int uploadFormat, std::vector<uint8_t>& out) {
    const size_t texels = size_t(width) * size_t(height);
    if (sourceFormat == kTexFormatARGB16 && uploadFormat == kTexFormatRGBA16) {
        // Alpha moves from the top nibble of the word to the bottom one.
        out.resize(texels * 2);
        for (size_t i = 0; i < texels; ++i) {
            uint16_t word;
            std::memcpy(&word, source + i * 2, 2);
            word = uint16_t(word << 4 | word >> 12);
            std::memcpy(&out[i * 2], &word, 2);
        }
        return true;
    }
    if (uploadFormat != kTexFormatRGBA32) return false;
    out.resize(texels * 4);
    for (size_t i = 0; i < texels; ++i) {
        uint8_t* d = &out[i * 4];
        switch (sourceFormat) {
            case kTexFormatRGB24: d[0] = source[i * 3], d[1] = source[i * 3 + 1], d[2] = source[i * 3 + 2], d[3] = 255; break;
            case kTexFormatBGR24: d[0] = source[i * 3 + 2], d[1] = source[i * 3 + 1], d[2] = source[i * 3], d[3] = 255; break;
            case kTexFormatARGB32:
                d[0] = source[i * 4 + 1], d[1] = source[i * 4 + 2], d[2] = source[i * 4 + 3], d[3] = source[i * 4];
                break;
            default: return false;
        }
    }
    return true;
}

// Writes one level of a slice, converting the pixels first when the formats
// differ. Rows are the texture's rows of blocks; a PVRTC level goes whole,
// with no row or image size, as Metal takes it.
void UploadLevel(metal::Texture& texture, int level, int slice, const uint8_t* data, int format, int uploadFormat,
                 int x, int y, int width, int height) {
    std::vector<uint8_t> converted;
    const uint8_t* bytes = data;
    if (format != uploadFormat) {
        if (!Convert(data, format, width, height, uploadFormat, converted)) return;
        bytes = converted.data();
    }
    const uint32_t pixelFormat = texture.pixelFormat();
    // A level the source holds fewer bytes of than the texture takes is
    // not read past its end.
    if (metal::IsCompressedPixelFormat(pixelFormat) &&
        metal::BytesPerImage(pixelFormat, width, height) > CalculateImageSize(width, height, TextureFormat(format)))
        return;
    const bool pvrtc = metal::IsPVRTCPixelFormat(pixelFormat);
    const int rowBytes = pvrtc ? 0 : int(metal::BytesPerBlockRow(pixelFormat, width));
    const int imageBytes = pvrtc ? 0 : int(metal::BytesPerImage(pixelFormat, width, height));
    texture.replaceRegion(level, slice, x, y, width, height, bytes, rowBytes, imageBytes);
}

// The smallest level a cube keeps of a format: PVRTC decodes nothing below
// 16 x 16, the other block formats nothing below a block.
int CubeMinimumSize(int format) {
    if (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4) return 16;
    if ((format >= kTexFormatDXT1 && format <= kTexFormatDXT5) ||
        (format >= kTexFormatETC1 && format <= kTexFormatATCColorAlpha) ||
        (format >= kTexFormatEACR11 && format <= kTexFormatETC2RGBA8))
        return 4;
    return 1;
}

}  // namespace

uint32_t MetalPixelFormatFor(int format, int colorSpace, int& uploadFormat) {
    uploadFormat = format;
    const bool srgb = colorSpace == 1;
    auto pick = [srgb](uint32_t linear, uint32_t withSRGB) { return srgb ? withSRGB : linear; };
    switch (format) {
        case kTexFormatAlpha8: return metal::kPixelFormatA8Unorm;
        case kTexFormatARGB16: uploadFormat = kTexFormatRGBA16; return metal::kPixelFormatABGR4Unorm;
        case kTexFormatRGBA16: return metal::kPixelFormatABGR4Unorm;
        case kTexFormatRGB24:
        case kTexFormatARGB32:
        case kTexFormatBGR24:
            uploadFormat = kTexFormatRGBA32;
            return pick(metal::kPixelFormatRGBA8Unorm, metal::kPixelFormatRGBA8Unorm_sRGB);
        case kTexFormatRGBA32: return pick(metal::kPixelFormatRGBA8Unorm, metal::kPixelFormatRGBA8Unorm_sRGB);
        case kTexFormatFloatARGB128: return metal::kPixelFormatRGBA32Float;
        case kTexFormatRGB16: return metal::kPixelFormatB5G6R5Unorm;
        case kTexFormatLuminanceAlpha16: return metal::kPixelFormatR16Unorm;
        case kTexFormatBGRA32: return pick(metal::kPixelFormatBGRA8Unorm, metal::kPixelFormatBGRA8Unorm_sRGB);
        case kTexFormatHalfRGBA64: return metal::kPixelFormatRGBA16Float;
        case kTexFormatPVRTC_RGB2: return pick(metal::kPixelFormatPVRTC_RGB_2BPP, metal::kPixelFormatPVRTC_RGB_2BPP_sRGB);
        case kTexFormatPVRTC_RGBA2:
            return pick(metal::kPixelFormatPVRTC_RGBA_2BPP, metal::kPixelFormatPVRTC_RGBA_2BPP_sRGB);
        case kTexFormatPVRTC_RGB4: return pick(metal::kPixelFormatPVRTC_RGB_4BPP, metal::kPixelFormatPVRTC_RGB_4BPP_sRGB);
        case kTexFormatPVRTC_RGBA4:
            return pick(metal::kPixelFormatPVRTC_RGBA_4BPP, metal::kPixelFormatPVRTC_RGBA_4BPP_sRGB);
        case kTexFormatEACR11: return metal::kPixelFormatEAC_R11Unorm;
        case kTexFormatEACR11Signed: return metal::kPixelFormatEAC_R11Snorm;
        case kTexFormatEACRG11: return metal::kPixelFormatEAC_RG11Unorm;
        case kTexFormatEACRG11Signed: return metal::kPixelFormatEAC_RG11Snorm;
        case kTexFormatETC2RGB8: return pick(metal::kPixelFormatETC2_RGB8, metal::kPixelFormatETC2_RGB8_sRGB);
        case kTexFormatETC2RGB8A1: return pick(metal::kPixelFormatETC2_RGB8A1, metal::kPixelFormatETC2_RGB8A1_sRGB);
        case kTexFormatETC2RGBA8: return pick(metal::kPixelFormatEAC_RGBA8, metal::kPixelFormatEAC_RGBA8_sRGB);
        default: return metal::kPixelFormatInvalid;
    }
}

MetalTextureRecord* MetalTextures::Find(TextureID id) {
    auto it = m_Records.find(id);
    return it == m_Records.end() ? nullptr : &it->second;
}

void MetalTextures::Upload2D(TextureID id, const uint8_t* data, int dataSize, int width, int height, int format,
                             int mipCount, int skipMipLevels, int colorSpace) {
    if (!data) return;
    const uint8_t* end = data + dataSize;
    mipCount = std::max(mipCount, 1);
    // Skipped levels never leave a top level below 8 texels on a side.
    int n = std::min(skipMipLevels, mipCount - 1);
    while (n > 0 && ((width >> n) < 8 || (height >> n) < 8)) --n;
    auto skip = [&](int levels) {
        for (int i = 0; i < levels; ++i) {
            data += CalculateImageSize(width, height, TextureFormat(format));
            width = std::max(1, width / 2);
            height = std::max(1, height / 2);
            --mipCount;
        }
    };
    skip(n);
    const int maxSize = GetGraphicsCaps().textureSizeLimit;
    while (mipCount > 1 && (width > maxSize || height > maxSize)) skip(1);
    static const uint8_t kPlaceholder[4] = {0xFF, 0x80, 0x80, 0xFF};
    if (width > maxSize || height > maxSize) {
        data = kPlaceholder;
        end = kPlaceholder + 4;
        width = height = 1;
        format = kTexFormatARGB32;
        mipCount = 1;
    }
    if (width <= 0 || height <= 0) return;
    int uploadFormat = format;
    const uint32_t pixelFormat = MetalPixelFormatFor(format, colorSpace, uploadFormat);
    MetalTextureRecord* record = Find(id);
    if (!record) {
        metal::TextureDescriptor d = metal::TextureDescriptor::Texture2D(pixelFormat, width, height, false);
        d.mipmapLevelCount = mipCount;
        MetalTextureRecord fresh;
        fresh.texture = m_Device ? m_Device->newTexture(d) : nullptr;
        record = &(m_Records[id] = fresh);
    }
    if (!record->texture) return;
    for (int level = 0; level < mipCount; ++level) {
        const uint32_t size = CalculateImageSize(width, height, TextureFormat(format));
        if (data + size > end) break;
        UploadLevel(*record->texture, level, 0, data, format, uploadFormat, 0, 0, width, height);
        data += size;
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
}

void MetalTextures::UploadCube(TextureID id, const uint8_t* data, int dataSize, int faceDataSize, int size, int format,
                               int mipCount, int colorSpace) {
    if (!data || size <= 0 || faceDataSize < 0 || dataSize < 0) return;
    // Levels below the format's smallest are left out; a chain that never
    // reaches it keeps its top level only.
    const int minimum = CubeMinimumSize(format);
    const int below = CalculateMipLevelCount(minimum, minimum);
    const int levels = mipCount < below ? 1 : mipCount - below + 1;
    int uploadFormat = format;
    const uint32_t pixelFormat = MetalPixelFormatFor(format, colorSpace, uploadFormat);
    MetalTextureRecord* record = Find(id);
    if (!record) {
        metal::TextureDescriptor d = metal::TextureDescriptor::TextureCube(pixelFormat, size, false);
        d.mipmapLevelCount = levels;
        MetalTextureRecord fresh;
        fresh.texture = m_Device ? m_Device->newTexture(d) : nullptr;
        record = &(m_Records[id] = fresh);
    }
    if (!record->texture) return;
    for (int face = 0; face < 6; ++face) {
        size_t at = size_t(face) * size_t(faceDataSize);
        int side = size;
        for (int i = 0; i < levels; ++i) {
            const uint32_t bytes = CalculateImageSize(side, side, TextureFormat(format));
            if (at + bytes > size_t(dataSize)) break;
            UploadLevel(*record->texture, i, face, data + at, format, uploadFormat, 0, 0, side, side);
            at += bytes;
            side = std::max(1, side / 2);
        }
    }
}

void MetalTextures::UploadSubData2D(TextureID id, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                    int width, int height, int format) {
    MetalTextureRecord* record = Find(id);
    if (!record || !record->texture || !data) return;
    metal::Texture& texture = *record->texture;
    // The given level at its own size: a level the texture lacks is refused.
    if (mipLevel < 0 || mipLevel >= texture.mipmapLevelCount()) {
        ErrorString("Metal: partial texture upload to a missing mip level");
        return;
    }
    if (int(CalculateImageSize(width, height, TextureFormat(format))) > dataSize) return;
    int uploadFormat = format;
    MetalPixelFormatFor(format, 0, uploadFormat);
    UploadLevel(texture, mipLevel, 0, data, format, uploadFormat, x, y, width, height);
}

void MetalTextures::SetParams(TextureID id, int filter, int wrap, int anisotropy, bool hasMips) {
    MetalTextureRecord* record = Find(id);
    if (!record) return;
    record->filter = uint8_t(filter);
    record->wrap = uint8_t(wrap);
    record->anisotropy = uint8_t(anisotropy);
    record->flags = uint8_t((record->flags & ~1u) | (hasMips ? 1u : 0u));
}

void MetalTextures::Delete(TextureID id) { m_Records.erase(id); }

void MetalTextures::Register(TextureID id, metal::TexturePtr texture) {
    if (!id.IsValid()) return;
    m_Records[id].texture = std::move(texture);
}

MetalSamplerStatePtr MetalTextures::GetSamplerState(uint64_t key) {
    MetalSamplerStatePtr& cached = m_Samplers[key];
    if (!cached) {
        cached = std::make_shared<MetalSamplerState>();
        cached->filter = int(key & 0xFF);
        cached->wrap = int((key >> 8) & 0xFF);
        const int anisotropy = int((key >> 16) & 0xFF);
        cached->maxAnisotropy = anisotropy ? std::min(anisotropy, 16) : 1;
        cached->label = "Sampler_flt" + std::to_string(cached->filter) + "_wrap" + std::to_string(cached->wrap);
    }
    return cached;
}

void MetalTextures::InvalidateBindings() {
    for (auto& stage : m_Bound) std::fill(std::begin(stage), std::end(stage), int64_t(-1));
    m_BoundValid = true;
}

bool MetalTextures::Bind(int stage, int unit, int /*samplerUnit*/, TextureID id) {
    if (!m_BoundValid) InvalidateBindings();
    if (stage < 0 || stage >= 6 || unit < 0 || unit >= 32) return false;
    if (m_Bound[stage][unit] == int64_t(id.m_ID)) return false;
    MetalTextureRecord* record = Find(id);
    if (!record) return false;
    GetSamplerState(record->SamplerKey());
    if (stage == kShaderVertex || stage == kShaderFragment) ++m_BindsSent;
    m_Bound[stage][unit] = int64_t(id.m_ID);
    return true;
}
