#include "Runtime/Graphics/Image/ImageOperations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Graphics/Image/ImageServices.h"

namespace {

const char* const kUnsupportedWrite = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
const char* const kUnsupportedRead =
    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";

const ColorRGBA32 kOpaqueWhite(255, 255, 255, 255);

bool IsDXT(TextureFormat f) { return f == kTexFormatDXT1 || f == kTexFormatDXT3 || f == kTexFormatDXT5; }
// Compressed or reserved other than DXT: 30-36, 38-59.
bool IsOtherCompressed(TextureFormat f) {
    return (f >= kTexFormatPVRTC_RGB2 && f <= kTexFormatATCColorAlpha) ||
           (f >= kTexFormatReserved38 && f <= kTexFormatASTCAlt12x12);
}
int DXTBlockBytes(TextureFormat f) { return f == kTexFormatDXT1 ? 8 : 16; }

uint8_t Conv(float v, int top) {
    if (v < 0.f) return 0;
    if (v > 1.f) return uint8_t(top);
    return uint8_t(int(v * float(top) + 0.5f));
}

uint16_t RGB16Word(const ColorRGBAf& c) {
    return uint16_t((Conv(c.r, 31) << 11) | (Conv(c.g, 63) << 5) | Conv(c.b, 31));
}

// Writes one pixel of a format SetImagePixel(s) handle; false for others.
bool WritePixelColour(uint8_t* p, TextureFormat format, const ColorRGBAf& c) {
    switch (format) {
        case kTexFormatAlpha8: p[0] = Conv(c.a, 255); return true;
        case kTexFormatRGB24:
            p[0] = Conv(c.r, 255);
            p[1] = Conv(c.g, 255);
            p[2] = Conv(c.b, 255);
            return true;
        case kTexFormatRGBA32:
            p[0] = Conv(c.r, 255);
            p[1] = Conv(c.g, 255);
            p[2] = Conv(c.b, 255);
            p[3] = Conv(c.a, 255);
            return true;
        case kTexFormatARGB32:
            p[0] = Conv(c.a, 255);
            p[1] = Conv(c.r, 255);
            p[2] = Conv(c.g, 255);
            p[3] = Conv(c.b, 255);
            return true;
        case kTexFormatRGB16: {
            const uint16_t w = RGB16Word(c);
            std::memcpy(p, &w, 2);
            return true;
        }
        default: return false;
    }
}

bool IsWritableFormat(TextureFormat f) {
    return f == kTexFormatAlpha8 || f == kTexFormatRGB24 || f == kTexFormatRGBA32 || f == kTexFormatARGB32 ||
           f == kTexFormatRGB16;
}

// Red, green, blue widened by repeating their top bits.
ColorRGBA32 ReadRGB16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    const uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
    return ColorRGBA32(uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2), 255);
}

// The 4x4 block holding (x, y) decoded; blocks the decoder refuses read as
// opaque white.
void DecodeDXTBlock(const uint8_t* data, int width, TextureFormat format, int x, int y, uint8_t out[64]) {
    const int blocksPerRow = (width + 3) / 4;
    const uint8_t* block = data + size_t(x / 4 + (y / 4) * blocksPerRow) * size_t(DXTBlockBytes(format));
    std::memset(out, 0xFF, 64);
    GetImageServices().DecompressTextureImage(format, 4, 4, block, 4, 4, out);
}

// Formats read by the bilinear sample and the uncompressed rectangle read.
bool ReadFloatColour(const uint8_t* p, TextureFormat format, ColorRGBAf& c) {
    constexpr float k = 1.f / 255.f;
    switch (format) {
        case kTexFormatAlpha8: c = ColorRGBAf(1.f, 1.f, 1.f, p[0] * k); return true;
        case kTexFormatRGB24: c = ColorRGBAf(p[0] * k, p[1] * k, p[2] * k, 1.f); return true;
        case kTexFormatRGBA32: c = ColorRGBAf(p[0] * k, p[1] * k, p[2] * k, p[3] * k); return true;
        case kTexFormatARGB32: c = ColorRGBAf(p[1] * k, p[2] * k, p[3] * k, p[0] * k); return true;
        case kTexFormatBGRA32: c = ColorRGBAf(p[2] * k, p[1] * k, p[0] * k, p[3] * k); return true;
        default: return false;
    }
}

ColorRGBAf ToFloat(const ColorRGBA32& c) {
    constexpr float k = 1.f / 255.f;
    return ColorRGBAf(c.r * k, c.g * k, c.b * k, c.a * k);
}

int FloorToInt(float v) { return v >= 0.f ? int(v) : int(v - 0.99999994f); }

ColorRGBAf Lerp2D(const ColorRGBAf& c00, const ColorRGBAf& c10, const ColorRGBAf& c01, const ColorRGBAf& c11,
                  float fx, float fy) {
    auto mix = [&](float a, float b, float c, float d) {
        return (a * (1.f - fx) + b * fx) * (1.f - fy) + (c * (1.f - fx) + d * fx) * fy;
    };
    return ColorRGBAf(mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
                      mix(c00.a, c10.a, c01.a, c11.a));
}

}  // namespace

int AddressPixelCoordinate(int c, int size, bool clamp) {
    if (c >= 0 && c < size) return c;
    if (size < 1) return 0;
    if (clamp) return c < 0 ? 0 : size - 1;
    if (c < 0) c += (1 - c / size) * size;
    return c % size;
}

void SetImagePixel(ImageReference& image, int x, int y, bool clamp, const ColorRGBAf& colour) {
    const TextureFormat format = image.GetFormat();
    if (!IsWritableFormat(format)) {
        ErrorString(kUnsupportedWrite);
        return;
    }
    if (image.IsEmpty()) return;
    x = AddressPixelCoordinate(x, image.GetWidth(), clamp);
    y = AddressPixelCoordinate(y, image.GetHeight(), clamp);
    uint8_t* p = image.GetImageData() + size_t(y) * size_t(image.GetRowBytes()) +
                 size_t(x) * size_t(GetTextureFormatBytesPerPixel(format));
    WritePixelColour(p, format, colour);
}

ColorRGBA32 GetImagePixel(const uint8_t* data, int width, int height, TextureFormat format, bool clamp, int x, int y) {
    if (IsOtherCompressed(format)) {
        ErrorString(kUnsupportedRead);
        return kOpaqueWhite;
    }
    if (!data || width < 1 || height < 1) return kOpaqueWhite;
    x = AddressPixelCoordinate(x, width, clamp);
    y = AddressPixelCoordinate(y, height, clamp);
    if (IsDXT(format)) {
        uint8_t block[64];
        DecodeDXTBlock(data, width, format, x, y, block);
        const uint8_t* p = block + ((x & 3) + 4 * (y & 3)) * 4;
        return ColorRGBA32(p[0], p[1], p[2], p[3]);
    }
    const int bpp = GetTextureFormatBytesPerPixel(format);
    const uint8_t* p = data + size_t(y) * size_t(width) * size_t(bpp) + size_t(x) * size_t(bpp);
    switch (format) {
        case kTexFormatAlpha8: return ColorRGBA32(255, 255, 255, p[0]);
        case kTexFormatRGB24: return ColorRGBA32(p[0], p[1], p[2], 255);
        case kTexFormatRGBA32: return ColorRGBA32(p[0], p[1], p[2], p[3]);
        case kTexFormatARGB32: return ColorRGBA32(p[1], p[2], p[3], p[0]);
        case kTexFormatBGRA32: return ColorRGBA32(p[2], p[1], p[0], p[3]);
        case kTexFormatRGB16: return ReadRGB16(p);
        case kTexFormatARGB16:
            return ColorRGBA32(uint8_t((p[1] & 15) * 17), uint8_t((p[0] >> 4) * 16), uint8_t((p[0] & 15) * 17),
                               uint8_t((p[1] >> 4) * 16));
        case kTexFormatRGBA16:
            return ColorRGBA32(uint8_t((p[1] >> 4) * 16), uint8_t((p[1] & 15) * 17), uint8_t((p[0] >> 4) * 16),
                               uint8_t((p[0] & 15) * 17));
        default: ErrorString(kUnsupportedRead); return kOpaqueWhite;
    }
}

ColorRGBAf GetImagePixelBilinear(const uint8_t* data, int width, int height, TextureFormat format, bool clamp, float u,
                                 float v) {
    const ColorRGBAf white(1.f, 1.f, 1.f, 1.f);
    const float x = float(width) * u, y = float(height) * v;
    const int xi = FloorToInt(x), yi = FloorToInt(y);
    const float fx = x - float(xi), fy = y - float(yi);
    if (IsOtherCompressed(format)) {
        ErrorString(kUnsupportedRead);
        return white;
    }
    if (!data || width < 1 || height < 1) return white;
    ColorRGBAf c[4];  // c00, c10, c01, c11
    if (IsDXT(format)) {
        if (xi >= 0 && yi >= 0 && xi + 1 < width && yi + 1 < height) {
            GetImagePixels(data, width, height, format, xi, yi, 2, 2, c);
        } else {
            for (int k = 0; k < 4; ++k)
                c[k] = ToFloat(GetImagePixel(data, width, height, format, clamp, xi + (k & 1), yi + (k >> 1)));
        }
        return Lerp2D(c[0], c[1], c[2], c[3], fx, fy);
    }
    ColorRGBAf probe;
    const uint8_t zero[4] = {};
    if (!ReadFloatColour(zero, format, probe)) {
        ErrorString(kUnsupportedRead);
        return white;
    }
    const int bpp = GetTextureFormatBytesPerPixel(format);
    for (int k = 0; k < 4; ++k) {
        const int px = AddressPixelCoordinate(xi + (k & 1), width, clamp);
        const int py = AddressPixelCoordinate(yi + (k >> 1), height, clamp);
        ReadFloatColour(data + (size_t(py) * size_t(width) + size_t(px)) * size_t(bpp), format, c[k]);
    }
    return Lerp2D(c[0], c[1], c[2], c[3], fx, fy);
}

bool GetImagePixels(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, ColorRGBAf* colours) {
    if (blockWidth < 1 || blockHeight < 1) {
        ErrorString("Width and height must be positive");
        return false;
    }
    if (x < 0 || y < 0 || int64_t(x) + blockWidth > width || int64_t(y) + blockHeight > height) {
        char message[128] = {};
        if (x < 0) std::snprintf(message, sizeof message, "Texture rectangle is out of bounds (%d < 0)", x);
        if (y < 0) std::snprintf(message, sizeof message, "Texture rectangle is out of bounds (%d < 0)", y);
        if (int64_t(x) + blockWidth > width)
            std::snprintf(message, sizeof message, "Texture rectangle is out of bounds (%d + %d > %d)", x, blockWidth, width);
        if (int64_t(y) + blockHeight > height)
            std::snprintf(message, sizeof message, "Texture rectangle is out of bounds (%d + %d > %d)", y, blockHeight,
                          height);
        ErrorString(message);
        return false;
    }
    if (!data || !colours) return false;
    constexpr float k = 1.f / 255.f;
    if (IsDXT(format)) {
        const int regionWidth = ((x & 3) + blockWidth + 3) & ~3;
        const int regionHeight = ((y & 3) + blockHeight + 3) & ~3;
        const size_t bytes = size_t(regionWidth) * size_t(regionHeight) * 4;
        alignas(16) uint8_t stackScratch[1984];
        uint8_t* scratch = stackScratch;
        if (bytes + 15 > 1999)
            scratch = static_cast<uint8_t*>(MallocWithLabel(bytes, 16, kMemTempAlloc, 0, __FILE__, __LINE__));
        // Blocks the decoder refuses read as opaque white.
        std::memset(scratch, 0xFF, bytes);
        const int blocksPerRow = (width + 3) / 4;
        const int blockBytes = DXTBlockBytes(format);
        for (int offset = 0; offset < regionHeight; offset += 4) {
            const uint8_t* blocks = data + size_t(x / 4 + ((y + offset) / 4) * blocksPerRow) * size_t(blockBytes);
            GetImageServices().DecompressTextureImage(format, regionWidth, 4, blocks, regionWidth, 4,
                                                      scratch + size_t(offset) * size_t(regionWidth) * 4);
        }
        for (int j = 0; j < blockHeight; ++j)
            for (int i = 0; i < blockWidth; ++i) {
                const uint8_t* p = scratch + (size_t((y & 3) + j) * size_t(regionWidth) + size_t((x & 3) + i)) * 4;
                colours[j * blockWidth + i] = ColorRGBAf(p[0] * k, p[1] * k, p[2] * k, p[3] * k);
            }
        if (scratch != stackScratch) FreeWithLabel(scratch, kMemTempAlloc);
        return true;
    }
    ColorRGBAf probe;
    const uint8_t zero[4] = {};
    if (format != kTexFormatRGB16 && !ReadFloatColour(zero, format, probe)) {
        ErrorString(kUnsupportedRead);
        return false;
    }
    const int bpp = GetTextureFormatBytesPerPixel(format);
    for (int j = 0; j < blockHeight; ++j) {
        const uint8_t* row = data + size_t(y + j) * size_t(width) * size_t(bpp) + size_t(x) * size_t(bpp);
        for (int i = 0; i < blockWidth; ++i) {
            ColorRGBAf& out = colours[j * blockWidth + i];
            if (format == kTexFormatRGB16) {
                const ColorRGBA32 c = ReadRGB16(row + i * 2);
                out = ColorRGBAf(c.r * k, c.g * k, c.b * k, 1.f);
            } else {
                ReadFloatColour(row + i * bpp, format, out);
            }
        }
    }
    return true;
}

bool SetImagePixels(uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, int colourCount, const ColorRGBAf* colours) {
    if (IsDXT(format) || IsOtherCompressed(format)) {
        ErrorString(kUnsupportedWrite);
        return false;
    }
    if (blockWidth < 1 || blockHeight < 1) {
        ErrorString("Width and height must be positive");
        return false;
    }
    if (int64_t(colourCount) < int64_t(blockWidth) * blockHeight) {
        ErrorString("Array size must be at least width*height");
        return false;
    }
    if (x < 0 || y < 0 || int64_t(x) + blockWidth > width || int64_t(y) + blockHeight > height) {
        ErrorString("Texture rectangle is out of bounds");
        return false;
    }
    if (!IsWritableFormat(format)) {
        ErrorString(kUnsupportedWrite);
        return false;
    }
    if (!data || !colours) return false;
    const int bpp = GetTextureFormatBytesPerPixel(format);
    for (int j = 0; j < blockHeight; ++j) {
        uint8_t* row = data + size_t(y + j) * size_t(width) * size_t(bpp) + size_t(x) * size_t(bpp);
        for (int i = 0; i < blockWidth; ++i) WritePixelColour(row + i * bpp, format, colours[j * blockWidth + i]);
    }
    return true;
}

void CreateCoverageMipMap(uint8_t* data, int width, int height) {
    UpdateCoverageMipMap(data, width, height, 0, 0, width, height);
}

void UpdateCoverageMipMap(uint8_t* data, int width, int height, int x, int y, int rectWidth, int rectHeight) {
    if (!data || width < 1 || height < 1) return;
    int x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
    int x1 = std::clamp(x + std::max(rectWidth, 0), x0, width), y1 = std::clamp(y + std::max(rectHeight, 0), y0, height);
    int w = width, h = height;
    uint8_t* level = data;
    while ((w > 1 || h > 1) && x0 < x1 && y0 < y1) {
        const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
        uint8_t* next = level + size_t(w) * size_t(h);
        // The texels of the next level over the changed ones (an odd last
        // row or column stands for none of them).
        const int nx0 = x0 / 2, ny0 = y0 / 2;
        const int nx1 = std::min((x1 - 1) / 2 + 1, nw), ny1 = std::min((y1 - 1) / 2 + 1, nh);
        for (int ny = ny0; ny < ny1; ++ny) {
            const uint8_t* upper = level + size_t(2 * ny) * size_t(w);
            // A level one texel high reads its one row twice.
            const uint8_t* lower = 2 * ny + 1 < h ? upper + w : upper;
            uint8_t* out = next + size_t(ny) * size_t(nw);
            for (int nx = nx0; nx < nx1; ++nx) {
                const int left = 2 * nx, right = left + 1 < w ? left + 1 : left;
                out[nx] = std::max(std::max(upper[left], upper[right]), std::max(lower[left], lower[right]));
            }
        }
        level = next;
        w = nw;
        h = nh;
        x0 = nx0;
        y0 = ny0;
        x1 = nx1;
        y1 = ny1;
    }
}

void CreateMipMap(uint8_t* data, int width, int height, int depth, TextureFormat format) {
    if (!data || width < 1 || height < 1 || depth < 1) return;
    const int bpp = GetTextureFormatBytesPerPixel(format);
    if (bpp == 0) return;
    int largest = std::max({width, height, depth});
    int levels = 1;
    while (largest > 1) {
        largest >>= 1;
        ++levels;
    }
    uint8_t* scratch = nullptr;
    int w = width, h = height, d = depth;
    for (int level = 1; level < levels; ++level) {
        const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1), nd = std::max(d / 2, 1);
        const size_t sliceBytes = size_t(w) * size_t(h) * size_t(bpp);
        const size_t nextSliceBytes = size_t(nw) * size_t(nh) * size_t(bpp);
        uint8_t* next = data + size_t(d) * sliceBytes;
        if (d < 2) {
            ImageReference destination(nw, nh, nw * bpp, format, next);
            destination.BlitImage(ImageReference(w, h, w * bpp, format, data), kBlitBilinear);
        } else {
            if (!scratch)
                scratch = static_cast<uint8_t*>(
                    MallocWithLabel(nextSliceBytes + size_t(bpp), 16, kMemTempAlloc, 0, __FILE__, __LINE__));
            for (int s = 0; s < nd; ++s) {
                uint8_t* slice = next + size_t(s) * nextSliceBytes;
                ImageReference destination(nw, nh, nw * bpp, format, slice);
                ImageReference scratchImage(nw, nh, nw * bpp, format, scratch);
                destination.BlitImage(ImageReference(w, h, w * bpp, format, data + size_t(2 * s) * sliceBytes),
                                      kBlitBilinear);
                scratchImage.BlitImage(ImageReference(w, h, w * bpp, format, data + size_t(2 * s + 1) * sliceBytes),
                                       kBlitBilinear);
                for (size_t i = 0; i < nextSliceBytes; ++i) slice[i] = uint8_t((slice[i] + scratch[i]) >> 1);
            }
        }
        w = nw;
        h = nh;
        d = nd;
        data = next;
    }
    if (scratch) FreeWithLabel(scratch, kMemTempAlloc);
}
