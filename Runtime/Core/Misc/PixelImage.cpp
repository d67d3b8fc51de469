#include "Runtime/Core/Misc/PixelImage.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Memory/MemoryManager.h"

bool PixelImage::Init(int width, int height, int format) {
    Free();
    if ((format != kTexFormatRGB24 && format != kTexFormatRGBA32) || width < 0 || height < 0) return false;
    const size_t bytes = size_t(width) * size_t(height) * size_t(format == kTexFormatRGB24 ? 3 : 4);
    if (bytes > 0) {
        m_Pixels = static_cast<uint8_t*>(
            MallocWithLabel(bytes, 16, m_Label, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
        if (!m_Pixels) return false;
        std::memset(m_Pixels, 0, bytes);
    }
    m_Width = width;
    m_Height = height;
    m_Format = format;
    return true;
}

bool PixelImage::Reformat(int width, int height, int format) {
    if (width == m_Width && height == m_Height && format == m_Format) return true;
    PixelImage converted(m_Label);
    if (!converted.Init(width, height, format)) return false;
    const int inBpp = GetBytesPerPixel();
    const int outBpp = converted.GetBytesPerPixel();
    const int rows = std::min(height, m_Height);
    const int columns = std::min(width, m_Width);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* in = m_Pixels + size_t(y) * GetRowBytes();
        uint8_t* out = converted.m_Pixels + size_t(y) * converted.GetRowBytes();
        for (int x = 0; x < columns; ++x) {
            std::memcpy(out + x * outBpp, in + x * inBpp, 3);
            if (outBpp == 4) out[x * 4 + 3] = inBpp == 4 ? in[x * 4 + 3] : 255;
        }
    }
    Free();
    m_Width = converted.m_Width;
    m_Height = converted.m_Height;
    m_Format = converted.m_Format;
    m_Pixels = converted.m_Pixels;
    converted.m_Pixels = nullptr;
    return true;
}

void PixelImage::Free() {
    if (m_Pixels) FreeWithLabel(m_Pixels, m_Label);
    m_Pixels = nullptr;
    m_Width = m_Height = m_Format = 0;
}
