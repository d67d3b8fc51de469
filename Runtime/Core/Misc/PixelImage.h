#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Memory/MemoryLabels.h"

// Texture formats an image can hold here.
enum : int { kTexFormatRGB24 = 3, kTexFormatRGBA32 = 4 };

// An image record: width, height, format and pixel rows (bottom row first,
// as read back from the screen), pixels under a memory label.
class PixelImage {
public:
    explicit PixelImage(MemoryLabel label = kMemTexture) : m_Label(label) {}
    ~PixelImage() { Free(); }
    PixelImage(const PixelImage&) = delete;
    PixelImage& operator=(const PixelImage&) = delete;

    // False for a format other than RGB24/RGBA32 or when the pixels cannot be had.
    bool Init(int width, int height, int format);
    // Converts in place to another format (and, cropping or padding with
    // zeros, another size).
    bool Reformat(int width, int height, int format);
    void Free();

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetFormat() const { return m_Format; }
    int GetBytesPerPixel() const { return m_Format == kTexFormatRGB24 ? 3 : 4; }
    size_t GetRowBytes() const { return size_t(m_Width) * size_t(GetBytesPerPixel()); }
    uint8_t* GetPixels() { return m_Pixels; }
    const uint8_t* GetPixels() const { return m_Pixels; }

private:
    MemoryLabel m_Label;
    int m_Width = 0;
    int m_Height = 0;
    int m_Format = 0;
    uint8_t* m_Pixels = nullptr;
};
