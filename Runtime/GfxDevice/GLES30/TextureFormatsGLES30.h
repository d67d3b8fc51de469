#pragma once
#include <cstdint>

struct GraphicsCaps;

// The OpenGL ES 3 device's texture-format table: per engine texture format,
// whether it goes to GL as it is, is converted into another engine format
// first, or is a compressed format that GL takes when the hardware has it
// (and that is decompressed to 8-bit RGBA otherwise).
struct TextureFormatGLES30 {
    enum Kind : uint8_t { kNone = 0, kUncompressed = 1, kConverted = 2, kCompressed = 3 };
    Kind kind = kNone;
    uint32_t linearFormat = 0;  // GL internal format
    uint32_t srgbFormat = 0;    // 0: no sRGB form
    uint32_t format = 0;        // GL format and type (uncompressed rows)
    uint32_t type = 0;
    int convertTo = 0;          // converted rows
};

const TextureFormatGLES30& GetTextureFormatGLES30(int format);
// "DXT", "PVRTC", "ETC1", "ATC", "EAC", "ETC2"; "UNKNOWN" otherwise.
const char* GetCompressedFamilyNameGLES30(int format);
// The internal format of an upload: the sRGB form for colour spaces 1 and 2
// when the row has one.
uint32_t GetInternalFormatGLES30(const TextureFormatGLES30& row, int colorSpace);
// The supportsTextureFormat flags of the ES 3 device from the extensions.
void FillTextureFormatSupportGLES30(GraphicsCaps& caps);
// Bytes of one level of the format: uncompressed by their pixel size,
// compressed by whole blocks.
int GetTextureLevelSizeGLES30(int format, int width, int height);
