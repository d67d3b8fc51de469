#pragma once
#include <cstdint>

#include "Runtime/Graphics/Image/TextureFormat.h"

// The blitter: copies one image into another, converting the pixel layout
// and, on request, scaling with nearest or bilinear sampling; clears images
// under a channel mask and flips their rows.
//
// Integer layouts are converted channel by channel on their bit masks: the
// most significant bits of each channel carry over, nothing is rounded or
// replicated. Float and half layouts take a narrower path of their own.

enum : uint32_t {
    kBlitterBitsPerPixelMask = 0xFFFFu,
    kBlitterSingleChannel = 1u << 27,  // colour channels share the blue mask (luminance)
    kBlitterStandardLayout = 1u << 28,
    kBlitterFloat = 1u << 29,
    kBlitterHalf = 1u << 30,
    kBlitterInteger = 1u << 31,
};

// Channel order of the width and top-bit tables.
enum { kBlitterBlue = 0, kBlitterGreen = 1, kBlitterRed = 2, kBlitterAlpha = 3 };

enum BlitMode : int { kBlitCopy = 0, kBlitNearest = 1, kBlitBilinear = 2 };

struct BlitterPixelFormat {
    uint32_t flags = 0;  // 0: the empty format
    uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
    uint8_t widths[4] = {};   // blue, green, red, alpha: bits from the lowest to the highest set bit
    uint8_t topBits[4] = {};  // blue, green, red, alpha: the highest set bit (255: no channel)

    int GetBitsPerPixel() const { return int(flags & kBlitterBitsPerPixelMask); }
    int GetBytesPerPixel() const { return GetBitsPerPixel() / 8; }
    bool IsInteger() const { return (flags & kBlitterInteger) != 0; }
};

// (width, top bit) of a mask: (0, 255) for an empty one.
void GetMaskRange(uint32_t mask, uint8_t& width, uint8_t& topBit);
void InitBlitterPixelFormat(BlitterPixelFormat& format, uint32_t bits, uint32_t red, uint32_t green, uint32_t blue,
                            uint32_t alpha, uint32_t kind);
// Flags and masks only.
bool BlitterPixelFormatsEqual(const BlitterPixelFormat& a, const BlitterPixelFormat& b);
// The layout of a texture format; the empty format for those the blitter
// does not handle.
BlitterPixelFormat GetBlitterPixelFormat(TextureFormat format);
// The first of the fixed known layouts equal to the format, or -1.
int GetBlitterKnownLayoutIndex(const BlitterPixelFormat& format);

struct BlitterImage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    BlitterPixelFormat format;
    uint8_t* data = nullptr;

    void Init(int32_t w, int32_t h, int32_t rb, const BlitterPixelFormat& f, void* pixels);
    // Blits the source placed at (x, y) into the destination where they
    // overlap, converting without scaling.
    static void BlitAt(const BlitterImage& destination, int x, int y, const BlitterImage& source);
};

// A BlitterImage that owns its pixels (tight rows, one spare pixel).
class BlitterBitmap : public BlitterImage {
public:
    BlitterBitmap(int32_t w, int32_t h, const BlitterPixelFormat& f);
    ~BlitterBitmap();
    BlitterBitmap(const BlitterBitmap&) = delete;
    BlitterBitmap& operator=(const BlitterBitmap&) = delete;
};

void Blit(const BlitterImage& destination, const BlitterImage& source, int mode);
// colourWord is 0xAARRGGBB; mask bit 0 writes the colour channels, bit 1 alpha.
void ClearBitmap(const BlitterImage& image, uint32_t colourWord, int clearMask);
void FlipBitmapY(const BlitterImage& image);

// (b, g, r, 0) weights of an 8-bit value: a luminance is
// t[b][0] + t[g][1] + t[r][2].
const uint8_t (*GetLuminanceWeightTable())[4];
