#pragma once
#include <cstdint>

// Texture format numbers. They are stored in serialized textures, so they
// are part of the file format; numbers not listed (0, 15, 16, 18-29) are
// unassigned: no size, no pixel layout, no name.
using TextureFormat = int;
enum : int {
    kTexFormatAlpha8 = 1,
    kTexFormatARGB16 = 2,  // 16-bit word: alpha 0xF000, red 0x0F00, green 0x00F0, blue 0x000F
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatFloatARGB128 = 6,
    kTexFormatRGB16 = 7,  // 16-bit word: red 0xF800, green 0x07E0, blue 0x001F
    kTexFormatBGR24 = 8,
    kTexFormatLuminanceAlpha16 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatRGBA16 = 13,  // 16-bit word: red 0xF000, green 0x0F00, blue 0x00F0, alpha 0x000F
    kTexFormatBGRA32 = 14,
    kTexFormatHalfRGBA64 = 17,
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC1 = 34,
    kTexFormatATCColor = 35,
    kTexFormatATCColorAlpha = 36,
    kTexFormatDeviceBGRA32 = 37,  // a device upload format only
    kTexFormatReserved38 = 38,
    kTexFormatReserved39 = 39,
    kTexFormatReserved40 = 40,
    kTexFormatEACR11 = 41,
    kTexFormatEACR11Signed = 42,
    kTexFormatEACRG11 = 43,
    kTexFormatEACRG11Signed = 44,
    kTexFormatETC2RGB8 = 45,
    kTexFormatETC2RGB8A1 = 46,
    kTexFormatETC2RGBA8 = 47,
    kTexFormatASTC4x4 = 48,
    kTexFormatASTC5x5 = 49,
    kTexFormatASTC6x6 = 50,
    kTexFormatASTC8x8 = 51,
    kTexFormatASTC10x10 = 52,
    kTexFormatASTC12x12 = 53,
    kTexFormatASTCAlt4x4 = 54,
    kTexFormatASTCAlt5x5 = 55,
    kTexFormatASTCAlt6x6 = 56,
    kTexFormatASTCAlt8x8 = 57,
    kTexFormatASTCAlt10x10 = 58,
    kTexFormatASTCAlt12x12 = 59,
    kTexFormatCount = 60
};

// Bytes of one pixel; 0 for compressed and unassigned numbers.
int GetTextureFormatBytesPerPixel(TextureFormat format);
// Width times bytes per pixel (0 for compressed formats).
int GetRowBytesFromWidthAndFormat(int width, TextureFormat format);
// The pixel conversions handle the format: 1-8, 13, 14, 17.
bool IsBlitterTextureFormat(TextureFormat format);
// 10-12, 30-36, 38-59.
bool IsAnyCompressedTextureFormat(TextureFormat format);
// 1-14, 17, 30-36, 38-59.
bool IsValidTextureFormat(TextureFormat format);
// 4 for the 4x4-block formats (10-12, 34-36, 41-47), else 1.
int GetTextureFormatBlockSize(TextureFormat format);
// The least size a decoder handles per side.
int GetTextureFormatMinimumDecodeSize(TextureFormat format);
// Spare bytes after every image buffer.
inline int GetImageSpareBytes() { return 16; }
// "PVRTC", "DXT", "ETC1", "ATC", "ETC2", "EAC" or "UNKNOWN".
const char* GetTextureFormatFamilyName(TextureFormat format);

// Bytes of one image of the size.
uint32_t CalculateImageSize(int width, int height, TextureFormat format);
// Bytes of `levelCount` mip levels from the given size down, level 0 first.
uint32_t CalculateMipChainSize(int width, int height, TextureFormat format, int levelCount);
// floor(log2(max(width, height))) + 1 levels.
uint32_t CalculateFullMipChainSize(int width, int height, TextureFormat format);
// The number of levels of a full chain from the size to 1 x 1 (at least 1).
int CalculateMipLevelCount(int width, int height);
