#include "Runtime/Graphics/Image/ImageBlitter.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Graphics/Image/ImageServices.h"

namespace {

// ---------------------------------------------------------------------------
// Tables built once.

uint8_t s_LuminanceTable[256][4];
bool s_LuminanceTableBuilt = false;  // building it twice writes the same values

void BuildLuminanceTable() {
    if (s_LuminanceTableBuilt) return;
    for (int v = 0; v < 256; ++v) {
        s_LuminanceTable[v][0] = uint8_t(float(v) * 0.114f);
        s_LuminanceTable[v][1] = uint8_t(float(v) * 0.587f);
        s_LuminanceTable[v][2] = uint8_t(float(v) * 0.299f);
        s_LuminanceTable[v][3] = 0;
    }
    s_LuminanceTableBuilt = true;
}

struct KnownLayouts {
    BlitterPixelFormat layouts[8];
    KnownLayouts() {
        const uint32_t i = kBlitterInteger;
        InitBlitterPixelFormat(layouts[0], 8, 0, 0, 0xFF, 0, i | kBlitterSingleChannel);
        InitBlitterPixelFormat(layouts[1], 8, 0, 0, 0xFF, 0, i | kBlitterSingleChannel);
        InitBlitterPixelFormat(layouts[2], 8, 0xE0, 0x1C, 0x03, 0, i);
        InitBlitterPixelFormat(layouts[3], 16, 0xF800, 0x07E0, 0x001F, 0, i);
        InitBlitterPixelFormat(layouts[4], 24, 0xFF0000, 0xFF00, 0xFF, 0, i);
        InitBlitterPixelFormat(layouts[5], 16, 0x7C00, 0x03E0, 0x001F, 0x8000, i);
        InitBlitterPixelFormat(layouts[6], 16, 0x0F00, 0x00F0, 0x000F, 0xF000, i);
        InitBlitterPixelFormat(layouts[7], 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, i);
    }
};

const KnownLayouts& GetKnownLayouts() {
    static const KnownLayouts layouts;  // thread-safe one-time initialisation
    return layouts;
}

enum { kKnownRGB16 = 3, kKnownBGR24 = 4, kKnownARGB16 = 6, kKnownBGRA32 = 7 };

int TopBit(uint32_t mask) { return mask ? 31 - __builtin_clz(mask) : -1; }

// ---------------------------------------------------------------------------
// The channel rule: ((pixel >> right) << left) & mask.

struct ChannelShift {
    uint32_t left = 0, right = 0, mask = 0;
};

ChannelShift MakeShift(uint32_t sourceMask, uint32_t destinationMask) {
    ChannelShift s;
    if (!sourceMask || !destinationMask) return s;
    const int shift = TopBit(destinationMask) - TopBit(sourceMask);
    if (shift >= 0) {
        s.left = uint32_t(shift);
        s.mask = (sourceMask << shift) & destinationMask;
    } else {
        s.right = uint32_t(-shift);
        s.mask = (sourceMask >> -shift) & destinationMask;
    }
    return s;
}

inline uint32_t Apply(const ChannelShift& s, uint32_t pixel) { return ((pixel >> s.right) << s.left) & s.mask; }

template <int N>
inline uint32_t ReadPixel(const uint8_t* p) {
    if constexpr (N == 1) {
        return p[0];
    } else if constexpr (N == 2) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    } else if constexpr (N == 3) {
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    } else {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
}

template <int N>
inline void WritePixel(uint8_t* p, uint32_t v) {
    if constexpr (N == 1) {
        p[0] = uint8_t(v);
    } else if constexpr (N == 2) {
        const uint16_t w = uint16_t(v);
        std::memcpy(p, &w, 2);
    } else if constexpr (N == 3) {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
    } else {
        std::memcpy(p, &v, 4);
    }
}

// ---------------------------------------------------------------------------
// Per-call set-up and the row routines.

struct BlitterRow {
    uint8_t* destination;
    const uint8_t* source;
    const uint8_t* nextSource;  // bilinear only
    int count;
    uint32_t xStart, xStep;  // 16.16, in source pixels
    uint32_t yFraction;      // 0-65535
    int sourceWidth;
};

struct BlitterConverter;
using BlitterRowRoutine = void (*)(const BlitterConverter&, const BlitterRow&);

struct BlitterConverter {
    ChannelShift red, green, blue, alpha;
    ChannelShift luminance;
    uint32_t alphaFill = 0;
    BlitterPixelFormat destination;
    BlitterPixelFormat source;
    int mode = 0;
    BlitterRowRoutine row = nullptr;
};

template <int S, int D, bool Scaled>
void ConvertRow(const BlitterConverter& c, const BlitterRow& r) {
    const ChannelShift red = c.red, green = c.green, blue = c.blue, alpha = c.alpha;
    const uint32_t fill = c.alphaFill;
    const uint8_t* src = r.source;
    uint8_t* dst = r.destination;
    uint32_t x = r.xStart;
    for (int i = 0; i < r.count; ++i) {
        const uint32_t sx = Scaled ? (x >> 16) : uint32_t(i);
        const uint32_t p = ReadPixel<S>(src + size_t(sx) * S);
        WritePixel<D>(dst + size_t(i) * D, Apply(red, p) | Apply(green, p) | Apply(blue, p) | Apply(alpha, p) | fill);
        x += r.xStep;
    }
}

// Unscaled conversion from 4-byte pixels, four pixels a step in vector
// registers; the tail goes pixel by pixel.
typedef uint32_t U32x4 __attribute__((vector_size(16)));
typedef uint16_t U16x4 __attribute__((vector_size(8)));
typedef uint16_t U16x8 __attribute__((vector_size(16)));

inline U32x4 ApplyVector(const ChannelShift& s, U32x4 p) { return ((p >> s.right) << s.left) & s.mask; }

template <int D>
void ConvertRowFrom32(const BlitterConverter& c, const BlitterRow& r) {
    const ChannelShift red = c.red, green = c.green, blue = c.blue, alpha = c.alpha;
    const uint32_t fill = c.alphaFill;
    const uint8_t* src = r.source;
    uint8_t* dst = r.destination;
    int i = 0;
    if constexpr (D == 2) {
        for (; i + 8 <= r.count; i += 8) {
            U32x4 p, q;
            std::memcpy(&p, src + size_t(i) * 4, 16);
            std::memcpy(&q, src + size_t(i) * 4 + 16, 16);
            const U32x4 v = ApplyVector(red, p) | ApplyVector(green, p) | ApplyVector(blue, p) | ApplyVector(alpha, p) | fill;
            const U32x4 w = ApplyVector(red, q) | ApplyVector(green, q) | ApplyVector(blue, q) | ApplyVector(alpha, q) | fill;
            // The low halves of both, in order (little-endian words).
            const U16x8 packed = __builtin_shufflevector((U16x8)v, (U16x8)w, 0, 2, 4, 6, 8, 10, 12, 14);
            std::memcpy(dst + size_t(i) * 2, &packed, 16);
        }
    }
    for (; i + 4 <= r.count; i += 4) {
        U32x4 p;
        std::memcpy(&p, src + size_t(i) * 4, 16);
        const U32x4 v = ApplyVector(red, p) | ApplyVector(green, p) | ApplyVector(blue, p) | ApplyVector(alpha, p) | fill;
        if constexpr (D == 4) {
            std::memcpy(dst + size_t(i) * 4, &v, 16);
        } else {
            const U16x4 narrow = __builtin_convertvector(v, U16x4);
            std::memcpy(dst + size_t(i) * 2, &narrow, 8);
        }
    }
    for (; i < r.count; ++i) {
        const uint32_t p = ReadPixel<4>(src + size_t(i) * 4);
        WritePixel<D>(dst + size_t(i) * D, Apply(red, p) | Apply(green, p) | Apply(blue, p) | Apply(alpha, p) | fill);
    }
}

// Single-channel destinations: the colour channels (brought to 8 bits in
// red, green, blue) become a luminance, moved into the destination's mask.
template <int S, int D, bool Scaled>
void ConvertRowToLuminance(const BlitterConverter& c, const BlitterRow& r) {
    const ChannelShift red = c.red, green = c.green, blue = c.blue, alpha = c.alpha, lum = c.luminance;
    const uint32_t fill = c.alphaFill;
    uint32_t x = r.xStart;
    for (int i = 0; i < r.count; ++i) {
        const uint32_t sx = Scaled ? (x >> 16) : uint32_t(i);
        const uint32_t p = ReadPixel<S>(r.source + size_t(sx) * S);
        const uint32_t l = uint32_t(s_LuminanceTable[Apply(blue, p)][0]) + s_LuminanceTable[Apply(green, p)][1] +
                           s_LuminanceTable[Apply(red, p)][2];
        WritePixel<D>(r.destination + size_t(i) * D, Apply(lum, l) | Apply(alpha, p) | fill);
        x += r.xStep;
    }
}

// ARGB16 to BGRA32 widens alpha to the full byte (nibble × 17) while the
// colour nibbles keep their top place (nibble × 16).
template <bool Scaled>
void ConvertARGB16ToBGRA32(const BlitterConverter&, const BlitterRow& r) {
    uint32_t x = r.xStart;
    for (int i = 0; i < r.count; ++i) {
        const uint32_t sx = Scaled ? (x >> 16) : uint32_t(i);
        const uint32_t p = ReadPixel<2>(r.source + size_t(sx) * 2);
        const uint32_t a = ((p >> 12) & 0xF) * 17;
        const uint32_t v = (a << 24) | ((p & 0x0F00) << 12) | ((p & 0x00F0) << 8) | ((p & 0x000F) << 4);
        WritePixel<4>(r.destination + size_t(i) * 4, v);
        x += r.xStep;
    }
}

template <int S>
void CopyRowNearest(const BlitterConverter&, const BlitterRow& r) {
    uint32_t x = r.xStart;
    for (int i = 0; i < r.count; ++i) {
        std::memcpy(r.destination + size_t(i) * S, r.source + size_t(x >> 16) * S, S);
        x += r.xStep;
    }
}


// Every integer layout: channels at 8 bits, 16-bit weights.
template <int S>
void BilinearRowGeneric(const BlitterConverter& c, const BlitterRow& r) {
    const uint32_t masks[4] = {c.source.redMask, c.source.greenMask, c.source.blueMask, c.source.alphaMask};
    ChannelShift to[4], back[4];
    int n = 0;
    for (uint32_t m : masks) {
        if (!m) continue;
        to[n] = MakeShift(m, 0xFF);
        back[n] = MakeShift(0xFF, m);
        ++n;
    }
    const uint32_t fy = r.yFraction;
    const int last = r.sourceWidth - 1;
    uint32_t x = r.xStart;
    for (int i = 0; i < r.count; ++i) {
        const int xi = int(x >> 16);
        const int xr = xi < last ? xi + 1 : xi;
        const uint32_t fx = x & 0xFFFF;
        const uint32_t p00 = ReadPixel<S>(r.source + size_t(xi) * S), p10 = ReadPixel<S>(r.source + size_t(xr) * S);
        const uint32_t p01 = ReadPixel<S>(r.nextSource + size_t(xi) * S),
                       p11 = ReadPixel<S>(r.nextSource + size_t(xr) * S);
        uint32_t out = 0;
        for (int k = 0; k < n; ++k) {
            const uint32_t h0 = (Apply(to[k], p00) * (65536 - fx) + Apply(to[k], p10) * fx) >> 16;
            const uint32_t h1 = (Apply(to[k], p01) * (65536 - fx) + Apply(to[k], p11) * fx) >> 16;
            out |= Apply(back[k], (h0 * (65536 - fy) + h1 * fy) >> 16);
        }
        WritePixel<S>(r.destination + size_t(i) * S, out);
        x += r.xStep;
    }
}

// The common layouts: each field interpolated in place with weights of
// WeightBits bits (8 for the byte layouts, 5 for RGB16, 4 for ARGB16).
template <int S, int WeightBits>
void BilinearRowFields(const BlitterConverter& c, const BlitterRow& r) {
    const uint32_t masks[4] = {c.source.redMask, c.source.greenMask, c.source.blueMask, c.source.alphaMask};
    uint32_t low[4], field[4];
    int n = 0;
    for (uint32_t m : masks) {
        if (!m) continue;
        low[n] = uint32_t(__builtin_ctz(m));
        field[n] = m >> low[n];
        ++n;
    }
    constexpr uint32_t kOne = 1u << WeightBits;
    const uint32_t wy = r.yFraction >> (16 - WeightBits);
    const int last = r.sourceWidth - 1;
    uint32_t x = r.xStart;
    for (int i = 0; i < r.count; ++i) {
        const int xi = int(x >> 16);
        const int xr = xi < last ? xi + 1 : xi;
        const uint32_t wx = (x & 0xFFFF) >> (16 - WeightBits);
        const uint32_t p00 = ReadPixel<S>(r.source + size_t(xi) * S), p10 = ReadPixel<S>(r.source + size_t(xr) * S);
        const uint32_t p01 = ReadPixel<S>(r.nextSource + size_t(xi) * S),
                       p11 = ReadPixel<S>(r.nextSource + size_t(xr) * S);
        uint32_t out = 0;
        for (int k = 0; k < n; ++k) {
            const uint32_t sh = low[k], f = field[k];
            const uint32_t h0 = (((p00 >> sh) & f) * (kOne - wx) + ((p10 >> sh) & f) * wx) >> WeightBits;
            const uint32_t h1 = (((p01 >> sh) & f) * (kOne - wx) + ((p11 >> sh) & f) * wx) >> WeightBits;
            out |= ((h0 * (kOne - wy) + h1 * wy) >> WeightBits) << sh;
        }
        WritePixel<S>(r.destination + size_t(i) * S, out);
        x += r.xStep;
    }
}

template <int S, int D>
BlitterRowRoutine PickConvert(bool luminance, bool scaled) {
    if constexpr (S == 4 && (D == 4 || D == 2))
        if (!luminance && !scaled) return &ConvertRowFrom32<D>;
    if (luminance) return scaled ? &ConvertRowToLuminance<S, D, true> : &ConvertRowToLuminance<S, D, false>;
    return scaled ? &ConvertRow<S, D, true> : &ConvertRow<S, D, false>;
}

template <int S>
BlitterRowRoutine PickConvertForSource(int d, bool luminance, bool scaled) {
    switch (d) {
        case 1: return PickConvert<S, 1>(luminance, scaled);
        case 2: return PickConvert<S, 2>(luminance, scaled);
        case 3: return PickConvert<S, 3>(luminance, scaled);
        case 4: return PickConvert<S, 4>(luminance, scaled);
        default: return nullptr;
    }
}

void SelectBlitterConverter(BlitterConverter& c, const BlitterPixelFormat& dst, const BlitterPixelFormat& src,
                            int m) {
    c = BlitterConverter();
    c.destination = dst;
    c.source = src;
    c.mode = m;
    const int s = src.GetBytesPerPixel();
    const int d = dst.GetBytesPerPixel();
    if (s < 1 || s > 4 || d < 1 || d > 4) return;

    if (m == 1) {
        switch (s) {
            case 1: c.row = &CopyRowNearest<1>; break;
            case 2: c.row = &CopyRowNearest<2>; break;
            case 3: c.row = &CopyRowNearest<3>; break;
            case 4: c.row = &CopyRowNearest<4>; break;
        }
        return;
    }
    if (m == 5) {
        switch (GetBlitterKnownLayoutIndex(src)) {
            case kKnownRGB16: c.row = &BilinearRowFields<2, 5>; return;
            case kKnownBGR24: c.row = &BilinearRowFields<3, 8>; return;
            case kKnownARGB16: c.row = &BilinearRowFields<2, 4>; return;
            case kKnownBGRA32: c.row = &BilinearRowFields<4, 8>; return;
            default: break;
        }
        switch (s) {
            case 1: c.row = &BilinearRowGeneric<1>; break;
            case 2: c.row = &BilinearRowGeneric<2>; break;
            case 3: c.row = &BilinearRowGeneric<3>; break;
            case 4: c.row = &BilinearRowGeneric<4>; break;
        }
        return;
    }

    // m = 2 or 3: conversion, with nearest scaling for 3.
    const bool scaled = m == 3;
    if (GetBlitterKnownLayoutIndex(src) == kKnownARGB16 && GetBlitterKnownLayoutIndex(dst) == kKnownBGRA32) {
        c.row = scaled ? &ConvertARGB16ToBGRA32<true> : &ConvertARGB16ToBGRA32<false>;
        return;
    }
    // A single-channel source gives its one channel to red, green and blue.
    const bool singleSource = (src.flags & kBlitterSingleChannel) != 0;
    const uint32_t sr = singleSource ? src.blueMask : src.redMask;
    const uint32_t sg = singleSource ? src.blueMask : src.greenMask;
    const uint32_t sb = src.blueMask;
    const bool luminance = (dst.flags & kBlitterSingleChannel) != 0;
    if (luminance) {
        c.red = MakeShift(sr, 0xFF);
        c.green = MakeShift(sg, 0xFF);
        c.blue = MakeShift(sb, 0xFF);
        c.luminance = MakeShift(0xFF, dst.blueMask);
    } else {
        c.red = MakeShift(sr, dst.redMask);
        c.green = MakeShift(sg, dst.greenMask);
        c.blue = MakeShift(sb, dst.blueMask);
    }
    c.alpha = MakeShift(src.alphaMask, dst.alphaMask);
    c.alphaFill = src.alphaMask ? 0 : dst.alphaMask;
    switch (s) {
        case 1: c.row = PickConvertForSource<1>(d, luminance, scaled); break;
        case 2: c.row = PickConvertForSource<2>(d, luminance, scaled); break;
        case 3: c.row = PickConvertForSource<3>(d, luminance, scaled); break;
        case 4: c.row = PickConvertForSource<4>(d, luminance, scaled); break;
    }
}

// 16.16 start and step of one axis.
void AxisSteps(int sourceSize, int destinationSize, bool bilinear, uint32_t& start, uint32_t& step) {
    const int32_t s16 = int32_t(uint32_t(sourceSize) << 16);
    if (!bilinear) {
        step = uint32_t(s16 / destinationSize);
        start = step >> 1;
    } else if (destinationSize < sourceSize) {
        step = uint32_t(s16 / destinationSize);
        start = (step >> 1) - 0x8000u;
    } else {
        step = uint32_t((s16 - 0x10000) / std::max(destinationSize - 1, 1));
        start = 0;
    }
}

bool IsEmptyImage(const BlitterImage& image) { return image.width <= 0 || image.height <= 0 || !image.data; }

// ---------------------------------------------------------------------------
// The floating-point path.

const char* const kNotSameFloatFormats = "Bilinear floating-point blitter is not supported for different pixel formats";
const char* const kOnlyRGBAFloat = "Bilinear floating-point blitter is only supported for RGBA float formats";

float HalfBitsToFloat(uint16_t h) {
    const uint32_t bits = GetImageServices().HalfToFloatBits(h);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

uint16_t FloatToHalfBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return GetImageServices().FloatToHalfBits(bits);
}

bool IsHalf(const BlitterPixelFormat& f) { return (f.flags & kBlitterHalf) != 0; }

// Channel c (kBlitterBlue ...) of a float or half pixel; 1 when absent.
float ReadFloatChannel(const BlitterPixelFormat& f, const uint8_t* pixel, int channel) {
    const uint8_t top = f.topBits[channel];
    if (top == 255) return 1.f;
    if (IsHalf(f)) {
        uint16_t h;
        std::memcpy(&h, pixel + top * 2, 2);
        return HalfBitsToFloat(h);
    }
    float v;
    std::memcpy(&v, pixel + top * 4, 4);
    return v;
}

void WriteFloatChannel(const BlitterPixelFormat& f, uint8_t* pixel, int channel, float value) {
    const uint8_t top = f.topBits[channel];
    if (top == 255) return;
    if (IsHalf(f)) {
        const uint16_t h = FloatToHalfBits(value);
        std::memcpy(pixel + top * 2, &h, 2);
    } else {
        std::memcpy(pixel + top * 4, &value, 4);
    }
}

bool IsByteLayout(const BlitterPixelFormat& f) {
    const uint32_t bits = uint32_t(f.GetBitsPerPixel());
    auto is = [&](uint32_t b, uint32_t r, uint32_t g, uint32_t bl, uint32_t a) {
        return bits == b && f.redMask == r && f.greenMask == g && f.blueMask == bl && f.alphaMask == a &&
               !(f.flags & kBlitterSingleChannel);
    };
    return f.IsInteger() && (is(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000) || is(32, 0xFF00, 0xFF0000, 0xFF000000, 0xFF) ||
                             is(24, 0xFF0000, 0xFF00, 0xFF, 0) || is(24, 0xFF, 0xFF00, 0xFF0000, 0));
}

uint32_t ChannelMask(const BlitterPixelFormat& f, int channel) {
    switch (channel) {
        case kBlitterBlue: return f.blueMask;
        case kBlitterGreen: return f.greenMask;
        case kBlitterRed: return f.redMask;
        default: return f.alphaMask;
    }
}

BlitterPixelFormat ByteBGRA32Layout() {
    BlitterPixelFormat f;
    InitBlitterPixelFormat(f, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, kBlitterInteger);
    return f;
}

void ConvertIntegerToFloat(const BlitterImage& dst, const BlitterImage& src) {
    const int w = std::min(dst.width, src.width), h = std::min(dst.height, src.height);
    if (!IsByteLayout(src.format)) {
        BlitterBitmap bgra(w, h, ByteBGRA32Layout());
        Blit(bgra, src, kBlitCopy);
        ConvertIntegerToFloat(dst, bgra);
        return;
    }
    const int sb = src.format.GetBytesPerPixel(), db = dst.format.GetBytesPerPixel();
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = src.data + size_t(y) * size_t(src.rowBytes);
        uint8_t* d = dst.data + size_t(y) * size_t(dst.rowBytes);
        for (int x = 0; x < w; ++x, s += sb, d += db)
            for (int ch = 0; ch < 4; ++ch) {
                const float v = ChannelMask(src.format, ch) ? float(s[src.format.topBits[ch] / 8]) * 0.003921568859f : 1.f;
                WriteFloatChannel(dst.format, d, ch, v);
            }
    }
}

uint8_t FloatToByte(float v) {
    if (v < 0.f) return 0;
    if (v > 1.f) return 255;
    return uint8_t(v * 255.f + 0.5f);
}

void ConvertFloatToInteger(const BlitterImage& dst, const BlitterImage& src) {
    const int w = std::min(dst.width, src.width), h = std::min(dst.height, src.height);
    if (!IsByteLayout(dst.format)) {
        BlitterBitmap bgra(w, h, ByteBGRA32Layout());
        ConvertFloatToInteger(bgra, src);
        Blit(dst, bgra, kBlitCopy);
        return;
    }
    const int sb = src.format.GetBytesPerPixel(), db = dst.format.GetBytesPerPixel();
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = src.data + size_t(y) * size_t(src.rowBytes);
        uint8_t* d = dst.data + size_t(y) * size_t(dst.rowBytes);
        for (int x = 0; x < w; ++x, s += sb, d += db)
            for (int ch = 0; ch < 4; ++ch) {
                if (!ChannelMask(dst.format, ch)) continue;
                d[dst.format.topBits[ch] / 8] =
                    src.format.topBits[ch] == 255 ? 255 : FloatToByte(ReadFloatChannel(src.format, s, ch));
            }
    }
}

void ConvertFloatChannels(const BlitterImage& dst, const BlitterImage& src) {
    const int w = std::min(dst.width, src.width), h = std::min(dst.height, src.height);
    const int sb = src.format.GetBytesPerPixel(), db = dst.format.GetBytesPerPixel();
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = src.data + size_t(y) * size_t(src.rowBytes);
        uint8_t* d = dst.data + size_t(y) * size_t(dst.rowBytes);
        for (int x = 0; x < w; ++x, s += sb, d += db)
            for (int ch = 0; ch < 4; ++ch)
                if (dst.format.topBits[ch] != 255) WriteFloatChannel(dst.format, d, ch, ReadFloatChannel(src.format, s, ch));
    }
}

bool ScaleFloatBilinear(const BlitterImage& dst, const BlitterImage& src) {
    if (!BlitterPixelFormatsEqual(dst.format, src.format)) {
        ErrorString(kNotSameFloatFormats);
        return false;
    }
    if (src.format.GetBitsPerPixel() != 128) {
        ErrorString(kOnlyRGBAFloat);
        return false;
    }
    uint32_t xStart, xStep, yStart, yStep;
    AxisSteps(src.width, dst.width, true, xStart, xStep);
    AxisSteps(src.height, dst.height, true, yStart, yStep);
    for (int row = 0; row < dst.height; ++row) {
        const uint32_t y = yStart + uint32_t(row) * yStep;
        const int sy = int(y >> 16);
        const float* q = reinterpret_cast<const float*>(src.data + size_t(sy) * size_t(src.rowBytes));
        const int ny = sy + 1 < src.height ? sy + 1 : sy;
        const float* r = reinterpret_cast<const float*>(src.data + size_t(ny) * size_t(src.rowBytes));
        const float ty = float(y & 0xFFFF) * (1.f / 65536.f);
        float* out = reinterpret_cast<float*>(dst.data + size_t(row) * size_t(dst.rowBytes));
        uint32_t x = xStart;
        for (int i = 0; i < dst.width; ++i, x += xStep) {
            const int xi = int(x >> 16);
            const int xn = xi + 1 < src.width ? xi + 1 : xi;
            const float tx = float(x & 0xFFFF) * (1.f / 65536.f);
            for (int k = 0; k < 4; ++k) {
                const float top = q[xi * 4 + k] * (1.f - tx) + q[xn * 4 + k] * tx;
                const float bottom = r[xi * 4 + k] * (1.f - tx) + r[xn * 4 + k] * tx;
                out[i * 4 + k] = (1.f - ty) * top + ty * bottom;
            }
        }
    }
    return true;
}

// Half images are not scaled.
bool ScaleHalfBilinear(const BlitterImage& dst, const BlitterImage& src) {
    ErrorString(BlitterPixelFormatsEqual(dst.format, src.format) ? kOnlyRGBAFloat : kNotSameFloatFormats);
    return false;
}

bool ScaleFloatOrHalf(const BlitterImage& dst, const BlitterImage& src, bool half) {
    return half ? ScaleHalfBilinear(dst, src) : ScaleFloatBilinear(dst, src);
}

void BlitFloat(const BlitterImage& dst, const BlitterImage& src, int mode) {
    const bool scale = (dst.width != src.width || dst.height != src.height) && (mode == kBlitNearest || mode == kBlitBilinear);
    const bool srcInteger = src.format.IsInteger(), dstInteger = dst.format.IsInteger();
    if (srcInteger) {
        if (!scale) return ConvertIntegerToFloat(dst, src);
        BlitterBitmap converted(src.width, src.height, dst.format);
        ConvertIntegerToFloat(converted, src);
        ScaleFloatOrHalf(dst, converted, IsHalf(dst.format));
        return;
    }
    if (dstInteger) {
        if (!scale) return ConvertFloatToInteger(dst, src);
        BlitterBitmap scaled(dst.width, dst.height, src.format);
        if (ScaleFloatOrHalf(scaled, src, IsHalf(src.format))) ConvertFloatToInteger(dst, scaled);
        return;
    }
    if (!scale) return ConvertFloatChannels(dst, src);
    if (IsHalf(src.format) && IsHalf(dst.format))
        ScaleHalfBilinear(dst, src);
    else if (IsHalf(src.format) != IsHalf(dst.format))
        ErrorString(kNotSameFloatFormats);
    else
        ScaleFloatBilinear(dst, src);
}

template <int N>
void ClearRows(const BlitterImage& image, uint32_t value, uint32_t writeMask) {
    const uint32_t keep = ~writeMask, set = value & writeMask;
    for (int y = 0; y < image.height; ++y) {
        uint8_t* p = image.data + size_t(y) * size_t(image.rowBytes);
        for (int x = 0; x < image.width; ++x, p += N) WritePixel<N>(p, set | (ReadPixel<N>(p) & keep));
    }
}

}  // namespace

// ---------------------------------------------------------------------------

void GetMaskRange(uint32_t mask, uint8_t& width, uint8_t& topBit) {
    if (!mask) {
        width = 0;
        topBit = 255;
        return;
    }
    const int top = TopBit(mask);
    width = uint8_t(top - __builtin_ctz(mask) + 1);
    topBit = uint8_t(top);
}

void InitBlitterPixelFormat(BlitterPixelFormat& f, uint32_t bits, uint32_t red, uint32_t green, uint32_t blue,
                            uint32_t alpha, uint32_t kind) {
    f.flags = bits | kind | kBlitterStandardLayout;
    f.redMask = red;
    f.greenMask = green;
    f.blueMask = blue;
    f.alphaMask = alpha;
    GetMaskRange(blue, f.widths[kBlitterBlue], f.topBits[kBlitterBlue]);
    GetMaskRange(green, f.widths[kBlitterGreen], f.topBits[kBlitterGreen]);
    GetMaskRange(red, f.widths[kBlitterRed], f.topBits[kBlitterRed]);
    GetMaskRange(alpha, f.widths[kBlitterAlpha], f.topBits[kBlitterAlpha]);
}

bool BlitterPixelFormatsEqual(const BlitterPixelFormat& a, const BlitterPixelFormat& b) {
    return a.flags == b.flags && a.redMask == b.redMask && a.greenMask == b.greenMask && a.blueMask == b.blueMask &&
           a.alphaMask == b.alphaMask;
}

BlitterPixelFormat GetBlitterPixelFormat(TextureFormat format) {
    BlitterPixelFormat f;
    const uint32_t I = kBlitterInteger, F = kBlitterFloat, H = kBlitterHalf;
    switch (format) {
        case kTexFormatAlpha8:
            // Only alpha: not a standard layout, no red or green range.
            f.flags = 8 | kBlitterInteger | kBlitterSingleChannel;
            f.alphaMask = 0xFF;
            f.widths[kBlitterBlue] = 0;
            f.topBits[kBlitterBlue] = 255;
            f.widths[kBlitterAlpha] = 8;
            f.topBits[kBlitterAlpha] = 7;
            break;
        case kTexFormatARGB16: InitBlitterPixelFormat(f, 16, 0x0F00, 0x00F0, 0x000F, 0xF000, I); break;
        case kTexFormatRGB24: InitBlitterPixelFormat(f, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0, I); break;
        case kTexFormatRGBA32: InitBlitterPixelFormat(f, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, I); break;
        case kTexFormatARGB32: InitBlitterPixelFormat(f, 32, 0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF, I); break;
        case kTexFormatFloatARGB128: InitBlitterPixelFormat(f, 128, 2, 4, 8, 1, F); break;
        case kTexFormatRGB16: InitBlitterPixelFormat(f, 16, 0xF800, 0x07E0, 0x001F, 0, I); break;
        case kTexFormatBGR24: InitBlitterPixelFormat(f, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0, I); break;
        case kTexFormatRGBA16: InitBlitterPixelFormat(f, 16, 0xF000, 0x0F00, 0x00F0, 0x000F, I); break;
        case kTexFormatBGRA32: InitBlitterPixelFormat(f, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, I); break;
        case kTexFormatHalfRGBA64: InitBlitterPixelFormat(f, 64, 1, 2, 4, 8, H); break;
        default: break;
    }
    return f;
}

int GetBlitterKnownLayoutIndex(const BlitterPixelFormat& format) {
    const KnownLayouts& known = GetKnownLayouts();
    for (int i = 0; i < 8; ++i)
        if (BlitterPixelFormatsEqual(known.layouts[i], format)) return i;
    return -1;
}

const uint8_t (*GetLuminanceWeightTable())[4] {
    BuildLuminanceTable();
    return s_LuminanceTable;
}

void BlitterImage::Init(int32_t w, int32_t h, int32_t rb, const BlitterPixelFormat& f, void* pixels) {
    width = w;
    height = h;
    rowBytes = rb;
    format = f;
    data = static_cast<uint8_t*>(pixels);
}

void BlitterImage::BlitAt(const BlitterImage& destination, int x, int y, const BlitterImage& source) {
    if (IsEmptyImage(destination) || IsEmptyImage(source)) return;
    const int64_t left = std::max<int64_t>(0, x), bottom = std::max<int64_t>(0, y);
    const int64_t right = std::min<int64_t>(destination.width, int64_t(x) + source.width);
    const int64_t top = std::min<int64_t>(destination.height, int64_t(y) + source.height);
    if (right <= left || top <= bottom) return;
    const int w = int(right - left), h = int(top - bottom);
    BlitterImage dst, src;
    dst.Init(w, h, destination.rowBytes, destination.format,
             destination.data + size_t(bottom) * size_t(destination.rowBytes) +
                 size_t(left) * size_t(destination.format.GetBytesPerPixel()));
    src.Init(w, h, source.rowBytes, source.format,
             source.data + size_t(bottom - y) * size_t(source.rowBytes) +
                 size_t(left - x) * size_t(source.format.GetBytesPerPixel()));
    Blit(dst, src, kBlitCopy);
}

BlitterBitmap::BlitterBitmap(int32_t w, int32_t h, const BlitterPixelFormat& f) {
    const int bpp = f.GetBytesPerPixel();
    const int32_t rb = std::max(w, 0) * bpp;
    uint8_t* pixels = new uint8_t[size_t(bpp) + size_t(rb) * size_t(std::max(h, 0))];
    Init(w, h, rb, f, pixels);
}

BlitterBitmap::~BlitterBitmap() { delete[] data; }

void Blit(const BlitterImage& dst, const BlitterImage& src, int mode) {
    BuildLuminanceTable();
    if (IsEmptyImage(dst) || IsEmptyImage(src)) return;
    if (!dst.format.flags || !src.format.flags) return;
    const bool sizesDiffer = dst.width != src.width || dst.height != src.height;
    int m = BlitterPixelFormatsEqual(dst.format, src.format) ? 0 : 2;
    if (sizesDiffer) {
        if (mode == kBlitNearest) m += 1;
        else if (mode == kBlitBilinear) m += 5;
    }
    if (m == 0) {
        const int rows = std::min(src.height, dst.height);
        const size_t bytes = size_t(dst.format.GetBytesPerPixel()) * size_t(std::min(src.width, dst.width));
        for (int y = 0; y < rows; ++y)
            std::memmove(dst.data + size_t(y) * size_t(dst.rowBytes), src.data + size_t(y) * size_t(src.rowBytes), bytes);
        return;
    }
    if (!dst.format.IsInteger() || !src.format.IsInteger()) {
        BlitFloat(dst, src, mode);
        return;
    }
    if (m == 7) m = 3;  // bilinear only between equal formats

    BlitterConverter c;
    SelectBlitterConverter(c, dst.format, src.format, m);
    if (!c.row) return;

    BlitterRow row{};
    row.sourceWidth = src.width;
    if (m == 2) {
        row.count = std::min(src.width, dst.width);
        row.xStep = 0x10000;
        const int rows = std::min(src.height, dst.height);
        for (int y = 0; y < rows; ++y) {
            row.destination = dst.data + size_t(y) * size_t(dst.rowBytes);
            row.source = src.data + size_t(y) * size_t(src.rowBytes);
            row.nextSource = row.source;
            c.row(c, row);
        }
        return;
    }
    const bool bilinear = m == 5;
    uint32_t yStart, yStep;
    AxisSteps(src.width, dst.width, bilinear, row.xStart, row.xStep);
    AxisSteps(src.height, dst.height, bilinear, yStart, yStep);
    row.count = dst.width;
    for (int r = 0; r < dst.height; ++r) {
        const uint32_t y = yStart + uint32_t(r) * yStep;
        const int sy = int(y >> 16);
        row.destination = dst.data + size_t(r) * size_t(dst.rowBytes);
        row.source = src.data + size_t(sy) * size_t(src.rowBytes);
        row.nextSource = sy + 1 < src.height ? row.source + src.rowBytes : row.source;
        row.yFraction = y & 0xFFFF;
        c.row(c, row);
    }
}

void ClearBitmap(const BlitterImage& image, uint32_t colourWord, int clearMask) {
    if (IsEmptyImage(image) || !image.format.flags) return;
    const BlitterPixelFormat& f = image.format;
    if (!f.IsInteger()) {
        ErrorString("Clearing float images not supported in player");
        return;
    }
    BuildLuminanceTable();
    uint32_t writeMask = 0, value = 0;
    if (clearMask & 2) writeMask |= f.alphaMask;
    value |= Apply(MakeShift(0xFF000000u, f.alphaMask), colourWord);
    if (f.flags & kBlitterSingleChannel) {
        if (clearMask & 1) writeMask |= f.blueMask;
        const uint32_t l = uint32_t(s_LuminanceTable[colourWord & 0xFF][0]) + s_LuminanceTable[(colourWord >> 8) & 0xFF][1] +
                           s_LuminanceTable[(colourWord >> 16) & 0xFF][2];
        value |= Apply(MakeShift(0xFF, f.blueMask), l);
    } else {
        if (clearMask & 1) writeMask |= f.redMask | f.greenMask | f.blueMask;
        value |= Apply(MakeShift(0xFF0000u, f.redMask), colourWord) | Apply(MakeShift(0xFF00u, f.greenMask), colourWord) |
                 Apply(MakeShift(0xFFu, f.blueMask), colourWord);
    }
    switch (f.GetBytesPerPixel()) {
        case 1: ClearRows<1>(image, value, writeMask); break;
        case 2: ClearRows<2>(image, value, writeMask); break;
        case 3: ClearRows<3>(image, value, writeMask); break;
        case 4: ClearRows<4>(image, value, writeMask); break;
        default: break;
    }
}

void FlipBitmapY(const BlitterImage& image) {
    if (IsEmptyImage(image)) return;
    const size_t bytes = size_t(image.width) * size_t(image.format.GetBytesPerPixel());
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = image.data + size_t(top) * size_t(image.rowBytes);
        uint8_t* b = image.data + size_t(bottom) * size_t(image.rowBytes);
        std::swap_ranges(a, a + bytes, b);
    }
}
