#include "Runtime/GfxDevice/GLES30/TextureFormatsGLES30.h"

#include "Platform/GL/GLDispatch.h"
#include <algorithm>

#include "Runtime/GfxDevice/GLES/GLESCapabilities.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace {

using K = TextureFormatGLES30;

struct Table {
    TextureFormatGLES30 rows[64];

    void Plain(int f, uint32_t internal, uint32_t srgb, uint32_t format, uint32_t type) {
        rows[f] = {K::kUncompressed, internal, srgb, format, type, 0};
    }
    void Compressed(int f, uint32_t internal, uint32_t srgb = 0) { rows[f] = {K::kCompressed, internal, srgb, 0, 0, 0}; }

    Table() {
        Plain(1, GL_ALPHA, 0, GL_ALPHA, GL_UNSIGNED_BYTE);
        Plain(2, GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
        Plain(3, GL_RGB8, GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE);
        Plain(4, GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE);
        rows[5] = {K::kConverted, 0, 0, 0, 0, 4};
        Plain(6, GL_RGBA16F, 0, GL_RGBA, GL_HALF_FLOAT);
        Plain(7, GL_RGB565, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
        rows[8] = {K::kConverted, 0, 0, 0, 0, 3};
        Plain(9, GL_LUMINANCE_ALPHA, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE);
        Compressed(10, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT);
        Compressed(11, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT);
        Compressed(12, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT);
        Plain(13, GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
        // Format 14 is reported supported with a BGRA extension: it takes
        // the BGRA row rather than reaching GL without a format.
        Plain(14, GL_BGRA_EXT, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE);
        Compressed(30, GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG);
        Compressed(31, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG);
        Compressed(32, GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG);
        Compressed(33, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG);
        // ETC2 RGB8 decoders read ETC1 data unchanged.
        Compressed(34, GL_COMPRESSED_RGB8_ETC2);
        Compressed(35, GL_ATC_RGB_AMD);
        Compressed(36, GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD);
        Plain(37, GL_BGRA_EXT, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE);
        Compressed(41, GL_COMPRESSED_R11_EAC);
        Compressed(42, GL_COMPRESSED_SIGNED_R11_EAC);
        Compressed(43, GL_COMPRESSED_RG11_EAC);
        Compressed(44, GL_COMPRESSED_SIGNED_RG11_EAC);
        Compressed(45, GL_COMPRESSED_RGB8_ETC2);
        Compressed(46, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2);
        Compressed(47, GL_COMPRESSED_RGBA8_ETC2_EAC);
        const uint32_t astc[6] = {GL_COMPRESSED_RGBA_ASTC_4x4_KHR,  GL_COMPRESSED_RGBA_ASTC_5x5_KHR,
                                  GL_COMPRESSED_RGBA_ASTC_6x6_KHR,  GL_COMPRESSED_RGBA_ASTC_8x8_KHR,
                                  GL_COMPRESSED_RGBA_ASTC_10x10_KHR, GL_COMPRESSED_RGBA_ASTC_12x12_KHR};
        for (int i = 0; i < 6; ++i) {
            Compressed(48 + i, astc[i]);
            Compressed(54 + i, astc[i]);
        }
    }
};

bool AnyExtension(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (QueryGLExtension(name)) return true;
    return false;
}

}  // namespace

const TextureFormatGLES30& GetTextureFormatGLES30(int format) {
    static const Table table;
    static const TextureFormatGLES30 none;
    return format >= 0 && format < 64 ? table.rows[format] : none;
}

const char* GetCompressedFamilyNameGLES30(int format) {
    if (format >= 10 && format <= 12) return "DXT";
    if (format >= 30 && format <= 33) return "PVRTC";
    if (format == 34) return "ETC1";
    if (format == 35 || format == 36) return "ATC";
    if (format >= 41 && format <= 44) return "EAC";
    if (format >= 45 && format <= 47) return "ETC2";
    return "UNKNOWN";
}

uint32_t GetInternalFormatGLES30(const TextureFormatGLES30& row, int colorSpace) {
    return (colorSpace == 1 || colorSpace == 2) && row.srgbFormat ? row.srgbFormat : row.linearFormat;
}

void FillTextureFormatSupportGLES30(GraphicsCaps& caps) {
    bool* f = caps.supportsTextureFormat;
    for (int i = 0; i < 64; ++i) f[i] = false;
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 13, 34, 41, 42, 43, 44, 45, 46, 47}) f[i] = true;
    const bool s3tc = QueryGLExtension("GL_EXT_texture_compression_s3tc");
    f[10] = s3tc || QueryGLExtension("GL_EXT_texture_compression_dxt1");
    f[11] = s3tc || AnyExtension({"GL_CHROMIUM_texture_compression_dxt3", "GL_ANGLE_texture_compression_dxt3"});
    f[12] = s3tc || AnyExtension({"GL_CHROMIUM_texture_compression_dxt5", "GL_ANGLE_texture_compression_dxt5"});
    f[14] = AnyExtension({"GL_APPLE_texture_format_BGRA8888", "GL_EXT_texture_format_BGRA8888",
                          "GL_IMG_texture_format_BGRA8888"});
    const bool pvrtc = QueryGLExtension("GL_IMG_texture_compression_pvrtc");
    for (int i = 30; i <= 33; ++i) f[i] = pvrtc;
    f[35] = f[36] = AnyExtension({"GL_AMD_compressed_ATC_texture", "GL_ATI_texture_compression_atitc"});
    const bool astc = QueryGLExtension("GL_KHR_texture_compression_astc_ldr");
    for (int i = 48; i <= 59; ++i) f[i] = astc;
}

int GetTextureLevelSizeGLES30(int format, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int bx = (width + 3) / 4, by = (height + 3) / 4;
    switch (format) {
        case 10: case 34: case 35: case 41: case 42: case 45: case 46: return bx * by * 8;
        case 11: case 12: case 36: case 43: case 44: case 47: return bx * by * 16;
        case 30: case 31: return (std::max(width, 16) * std::max(height, 8) * 2 + 7) / 8;
        case 32: case 33: return (std::max(width, 8) * std::max(height, 8) * 4 + 7) / 8;
        default: break;
    }
    if (format >= 48 && format <= 59) {
        static const int kBlock[6] = {4, 5, 6, 8, 10, 12};
        const int b = kBlock[(format - 48) % 6];
        return ((width + b - 1) / b) * ((height + b - 1) / b) * 16;
    }
    return width * height * GetTextureFormatBytesPerPixel(format);
}
