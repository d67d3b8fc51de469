#include "Runtime/GfxDevice/GLES20/TextureFormatsGLES20.h"

#include <algorithm>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Graphics/Image/ImageReference.h"

namespace {

constexpr TextureFormatGLES20 kNone{-1, -1, -1, 0};

TextureFormatGLES20 Entry(int format) {
    switch (format) {
        case 1: return {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 0};
        case 2: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
        case 3: return {GL_RGB, GL_SRGB_EXT, GL_UNSIGNED_BYTE, 0};
        case 4: return {GL_RGBA, GL_SRGB_ALPHA_EXT, GL_UNSIGNED_BYTE, 0};
        case 5: return {-1, -1, -1, 4};
        case 6: return {GL_RGBA, GL_SRGB_ALPHA_EXT, GL_HALF_FLOAT_OES, 4};
        case 7: return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0};
        case 8: return {-1, -1, -1, 3};
        case 9: return {-1, -1, -1, 1};
        case 10: return {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, 0, 0};
        case 11: return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, 0, 0};
        case 12: return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, 0, 0};
        case 13: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
        case 14: return {GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 0};
        case 30: return {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, -1, 0, 0};
        case 31: return {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, -1, 0, 0};
        case 32: return {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, -1, 0, 0};
        case 33: return {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, -1, 0, 0};
        case 34: return {GL_ETC1_RGB8_OES, -1, 0, 0};
        case 35: return {GL_ATC_RGB_AMD, -1, 0, 0};
        case 36: return {GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, -1, 0, 0};
        default: return {-1, -1, -1, 4};
    }
}

int Blocks4(int w, int h) { return ((w + 3) / 4) * ((h + 3) / 4); }

}  // namespace

const TextureFormatGLES20& GetTextureFormatGLES20(int format) {
    static TextureFormatGLES20 table[64];
    static bool built = [] {
        for (int f = 0; f < 64; ++f) table[f] = Entry(f);
        return true;
    }();
    (void)built;
    if (format < 0 || format >= 64) return kNone;
    return table[format];
}

uint32_t GetTextureInternalFormatGLES20(int format, bool srgb) {
    const TextureFormatGLES20& f = GetTextureFormatGLES20(format);
    if (format == 14) return GL_RGBA;
    return uint32_t(srgb && f.srgbFormat != -1 ? f.srgbFormat : f.glFormat);
}

bool IsCompressedTextureFormatGLES20(int format) {
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 38 && format <= 59);
}

int GetTextureLevelSizeGLES20(int format, int w, int h) {
    switch (format) {
        case 10: case 34: case 35: return Blocks4(w, h) * 8;
        case 11: case 12: case 36: return Blocks4(w, h) * 16;
        case 30: case 31: return (std::max(w, 16) * std::max(h, 8) * 2 + 7) / 8;
        case 32: case 33: return (std::max(w, 8) * std::max(h, 8) * 4 + 7) / 8;
        case 38: case 39: case 40: return 0;
        case 41: case 42: case 45: case 46: return (std::max(w, 4) * std::max(h, 4) * 4 + 7) / 8;
        case 43: case 44: case 47: return (std::max(w, 4) * std::max(h, 4) * 8 + 7) / 8;
        default: break;
    }
    if (format >= 48 && format <= 59) {
        static const int kBlock[6] = {4, 5, 6, 8, 10, 12};
        const int b = kBlock[(format - 48) % 6];
        return ((w + b - 1) / b) * ((h + b - 1) / b) * 16;
    }
    return w * h * GetTextureFormatBytesPerPixel(format);
}
