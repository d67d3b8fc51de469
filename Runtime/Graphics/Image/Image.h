#pragma once
#include "Runtime/Graphics/Image/ImageReference.h"

// An image that owns its pixels: rows of width times bytes per pixel, 16
// spare bytes after the last, under the NewDelete label. Like a reference
// it holds no pixels for a size of 0 or less or a format the conversions do
// not handle. New buffers are not cleared.
class Image : public ImageReference {
public:
    Image() = default;
    Image(int width, int height, TextureFormat format);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Sets the size and format; the buffer is kept when it is large enough
    // (or, with `exactSize`, exactly as large), else replaced. Old pixels
    // are not converted.
    void SetImageSize(int width, int height, TextureFormat format, bool exactSize);

    // Converts the pixels to the size and format (scaled by `mode` when the
    // size changes) in a new buffer that then replaces the old one.
    void ReformatImage(int width, int height, TextureFormat format, int mode);

private:
    void Allocate();
    void Free();
};
