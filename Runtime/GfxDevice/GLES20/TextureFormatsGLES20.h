#pragma once
#include <cstdint>

// How each texture format reaches OpenGL ES 2: its GL format (also the
// internal format, except BGRA), the sRGB variant, the GL type (0 for
// compressed formats) and the fallback format when the GL cannot take it.
struct TextureFormatGLES20 {
    int32_t glFormat;      // -1: no native upload
    int32_t srgbFormat;
    int32_t glType;        // -1: none; 0 for compressed formats
    int fallback;          // 0 means format 4
};

const TextureFormatGLES20& GetTextureFormatGLES20(int format);
// The internal format of an uncompressed upload (GL_RGBA for format 14).
uint32_t GetTextureInternalFormatGLES20(int format, bool srgb);
bool IsCompressedTextureFormatGLES20(int format);
// Bytes of one level of the format, compressed formats by their block rules.
int GetTextureLevelSizeGLES20(int format, int width, int height);
