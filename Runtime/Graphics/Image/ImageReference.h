#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Graphics/Image/ImageBlitter.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

// A view of pixel memory it does not own: format (texture format number),
// width, height, the distance from one row to the next, and the first row.
// The data pointer is kept only for a positive size and a format the
// blitter handles (1-8, 13, 14, 17); otherwise the view is empty and every
// blit into or out of it does nothing.
class ImageReference {
public:
    ImageReference() = default;
    ImageReference(int width, int height, int rowBytes, int format, void* data);

    int GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return m_Data; }
    bool IsEmpty() const { return m_Data == nullptr; }

    // A rectangle inside this image; the origin is clamped into the image
    // first, so a negative origin moves the rectangle to the edge without
    // shortening it. Empty when nothing is left.
    ImageReference ClipImage(int x, int y, int width, int height) const;

    // Blits source into this image, converting the pixel format; with
    // kBlitNearest or kBlitBilinear a source of another size is scaled to
    // this one, with kBlitCopy only the overlapping corner is written.
    void BlitImage(const ImageReference& source, int mode = kBlitCopy);
    // Places the source's first pixel at (x, y) (negative allowed) and
    // converts the overlap.
    void BlitImageAt(int x, int y, const ImageReference& source);
    // Mask bit 0 writes the colour channels, bit 1 alpha.
    void ClearImage(const ColorRGBA32& colour, int clearMask = 3);
    void FlipImageY();

    BlitterImage ToBlitterImage() const;

protected:
    int m_Format = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    uint8_t* m_Data = nullptr;
};
