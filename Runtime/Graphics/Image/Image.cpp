#include "Runtime/Graphics/Image/Image.h"

#include "Runtime/Core/Memory/MemoryManager.h"

Image::Image(int width, int height, TextureFormat format) {
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = GetRowBytesFromWidthAndFormat(width, format);
    Allocate();
}

Image::~Image() { Free(); }

void Image::Allocate() {
    if (m_Format == 0 || m_Width < 1 || m_Height < 1 || !IsBlitterTextureFormat(m_Format)) return;
    const size_t bytes = size_t(m_RowBytes) * size_t(m_Height) + size_t(GetImageSpareBytes());
    m_Data = static_cast<uint8_t*>(
        MallocWithLabel(bytes, 16, kMemNewDelete, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
}

void Image::Free() {
    if (m_Data) FreeWithLabel(m_Data, kMemNewDelete);
    m_Data = nullptr;
}

void Image::SetImageSize(int width, int height, TextureFormat format, bool exactSize) {
    const int64_t oldSize = int64_t(m_Height) * m_RowBytes + GetTextureFormatBytesPerPixel(m_Format);
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = GetRowBytesFromWidthAndFormat(width, format);
    const int64_t newSize = int64_t(m_RowBytes) * height + GetTextureFormatBytesPerPixel(format);
    const bool keep = m_Data && (exactSize ? oldSize == newSize : oldSize >= newSize);
    if (keep) return;
    Free();
    Allocate();
}

void Image::ReformatImage(int width, int height, TextureFormat format, int mode) {
    if (width == m_Width && height == m_Height && format == m_Format) return;
    Image converted(width, height, format);
    converted.BlitImage(*this, mode);
    Free();
    m_Data = converted.m_Data;
    converted.m_Data = nullptr;
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = converted.m_RowBytes;
}
