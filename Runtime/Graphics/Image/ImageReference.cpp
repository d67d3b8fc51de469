#include "Runtime/Graphics/Image/ImageReference.h"

#include <algorithm>

ImageReference::ImageReference(int width, int height, int rowBytes, int format, void* data)
    : m_Format(format), m_Width(width), m_Height(height), m_RowBytes(rowBytes) {
    if (data && width > 0 && height > 0 && IsBlitterTextureFormat(format)) m_Data = static_cast<uint8_t*>(data);
}

BlitterImage ImageReference::ToBlitterImage() const {
    BlitterImage image;
    image.Init(m_Width, m_Height, m_RowBytes, GetBlitterPixelFormat(m_Format), m_Data);
    return image;
}

void ImageReference::BlitImage(const ImageReference& source, int mode) {
    if (IsEmpty() || source.IsEmpty()) return;
    Blit(ToBlitterImage(), source.ToBlitterImage(), mode);
}

void ImageReference::BlitImageAt(int x, int y, const ImageReference& source) {
    if (IsEmpty() || source.IsEmpty()) return;
    BlitterImage::BlitAt(ToBlitterImage(), x, y, source.ToBlitterImage());
}

void ImageReference::ClearImage(const ColorRGBA32& colour, int clearMask) {
    if (IsEmpty()) return;
    const uint32_t word = (uint32_t(colour.a) << 24) | (uint32_t(colour.r) << 16) | (uint32_t(colour.g) << 8) | colour.b;
    ClearBitmap(ToBlitterImage(), word, clearMask);
}

void ImageReference::FlipImageY() {
    if (IsEmpty()) return;
    FlipBitmapY(ToBlitterImage());
}

ImageReference ImageReference::ClipImage(int x, int y, int width, int height) const {
    if (IsEmpty()) return ImageReference(0, 0, 0, m_Format, nullptr);
    const int cx = std::clamp(x, 0, m_Width);
    const int cy = std::clamp(y, 0, m_Height);
    const int cw = std::max(int(std::min<int64_t>(int64_t(cx) + width, m_Width)) - cx, 0);
    const int ch = std::max(int(std::min<int64_t>(int64_t(cy) + height, m_Height)) - cy, 0);
    uint8_t* data = m_Data + size_t(cy) * size_t(m_RowBytes) + size_t(cx) * size_t(GetTextureFormatBytesPerPixel(m_Format));
    return ImageReference(cw, ch, m_RowBytes, m_Format, data);
}
