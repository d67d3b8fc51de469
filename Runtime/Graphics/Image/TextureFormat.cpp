#include "Runtime/Graphics/Image/TextureFormat.h"

#include <algorithm>

int GetTextureFormatBytesPerPixel(TextureFormat format) {
    switch (format) {
        case kTexFormatAlpha8: return 1;
        case kTexFormatARGB16: case kTexFormatRGB16: case kTexFormatLuminanceAlpha16: case kTexFormatRGBA16: return 2;
        case kTexFormatRGB24: case kTexFormatBGR24: return 3;
        case kTexFormatRGBA32: case kTexFormatARGB32: case kTexFormatBGRA32: return 4;
        case kTexFormatFloatARGB128: return 16;
        case kTexFormatHalfRGBA64: return 8;
        default: return 0;
    }
}

int GetRowBytesFromWidthAndFormat(int width, TextureFormat format) { return width * GetTextureFormatBytesPerPixel(format); }

bool IsBlitterTextureFormat(TextureFormat format) {
    return (format >= 1 && format <= 8) || format == kTexFormatRGBA16 || format == kTexFormatBGRA32 ||
           format == kTexFormatHalfRGBA64;
}

bool IsAnyCompressedTextureFormat(TextureFormat format) {
    return (format >= kTexFormatDXT1 && format <= kTexFormatDXT5) ||
           (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatATCColorAlpha) ||
           (format >= kTexFormatReserved38 && format <= kTexFormatASTCAlt12x12);
}

bool IsValidTextureFormat(TextureFormat format) {
    return (format >= 1 && format <= 14) || format == kTexFormatHalfRGBA64 ||
           (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatATCColorAlpha) ||
           (format >= kTexFormatReserved38 && format <= kTexFormatASTCAlt12x12);
}

namespace {
bool IsFourByFourBlockFormat(TextureFormat format) {
    return (format >= kTexFormatDXT1 && format <= kTexFormatDXT5) ||
           (format >= kTexFormatETC1 && format <= kTexFormatATCColorAlpha) ||
           (format >= kTexFormatEACR11 && format <= kTexFormatETC2RGBA8);
}
}  // namespace

int GetTextureFormatBlockSize(TextureFormat format) { return IsFourByFourBlockFormat(format) ? 4 : 1; }

int GetTextureFormatMinimumDecodeSize(TextureFormat format) {
    if (format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2) return 16;
    if (format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4) return 8;
    return IsFourByFourBlockFormat(format) ? 4 : 1;
}

const char* GetTextureFormatFamilyName(TextureFormat format) {
    if (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4) return "PVRTC";
    if (format >= kTexFormatDXT1 && format <= kTexFormatDXT5) return "DXT";
    if (format == kTexFormatETC1) return "ETC1";
    if (format == kTexFormatATCColor || format == kTexFormatATCColorAlpha) return "ATC";
    if (format >= kTexFormatETC2RGB8 && format <= kTexFormatETC2RGBA8) return "ETC2";
    if (format >= kTexFormatEACR11 && format <= kTexFormatEACRG11Signed) return "EAC";
    return "UNKNOWN";
}

uint32_t CalculateImageSize(int width, int height, TextureFormat format) {
    const uint32_t w = uint32_t(std::max(width, 0));
    const uint32_t h = uint32_t(std::max(height, 0));
    const uint32_t blocks4 = ((w + 3) / 4) * ((h + 3) / 4);
    auto blocks = [&](uint32_t side) { return ((w + side - 1) / side) * ((h + side - 1) / side) * 16; };
    switch (format) {
        case kTexFormatDXT3: case kTexFormatDXT5: case kTexFormatATCColorAlpha: return blocks4 * 16;
        case kTexFormatDXT1: case kTexFormatATCColor: return blocks4 * 8;
        case kTexFormatPVRTC_RGB2: case kTexFormatPVRTC_RGBA2: return (std::max(w, 16u) * std::max(h, 8u) * 2 + 7) / 8;
        case kTexFormatPVRTC_RGB4: case kTexFormatPVRTC_RGBA4: return (std::max(w, 8u) * std::max(h, 8u) * 4 + 7) / 8;
        case kTexFormatETC1: case kTexFormatEACR11: case kTexFormatEACR11Signed: case kTexFormatETC2RGB8:
        case kTexFormatETC2RGB8A1:
            return (std::max(w, 4u) * std::max(h, 4u) * 4 + 7) / 8;
        case kTexFormatEACRG11: case kTexFormatEACRG11Signed: case kTexFormatETC2RGBA8:
            return (std::max(w, 4u) * std::max(h, 4u) * 8 + 7) / 8;
        case kTexFormatReserved38: case kTexFormatReserved39: case kTexFormatReserved40: return 0;
        case kTexFormatASTC4x4: case kTexFormatASTCAlt4x4: return blocks(4);
        case kTexFormatASTC5x5: case kTexFormatASTCAlt5x5: return blocks(5);
        case kTexFormatASTC6x6: case kTexFormatASTCAlt6x6: return blocks(6);
        case kTexFormatASTC8x8: case kTexFormatASTCAlt8x8: return blocks(8);
        case kTexFormatASTC10x10: case kTexFormatASTCAlt10x10: return blocks(10);
        case kTexFormatASTC12x12: case kTexFormatASTCAlt12x12: return blocks(12);
        default: return h * w * uint32_t(GetTextureFormatBytesPerPixel(format));
    }
}

uint32_t CalculateMipChainSize(int width, int height, TextureFormat format, int levelCount) {
    if (width <= 0 || height <= 0 || levelCount <= 0) return 0;
    uint32_t size = 0;
    for (int i = 0; i < levelCount; ++i) {
        const int w = i < 31 ? std::max(width >> i, 1) : 1;
        const int h = i < 31 ? std::max(height >> i, 1) : 1;
        size += CalculateImageSize(w, h, format);
    }
    return size;
}

int CalculateMipLevelCount(int width, int height) {
    int side = std::max(width, height);
    int levels = 1;
    while (side > 1) {
        side >>= 1;
        ++levels;
    }
    return levels;
}

uint32_t CalculateFullMipChainSize(int width, int height, TextureFormat format) {
    return CalculateMipChainSize(width, height, format, CalculateMipLevelCount(width, height));
}
