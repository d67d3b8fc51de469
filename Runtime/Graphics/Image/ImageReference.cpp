#include "Runtime/Graphics/Image/ImageReference.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct Pixel {
    float r, g, b, a;
};

uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
void Write16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

float HalfToFloat(uint16_t h) {
    const int sign = (h >> 15) & 1;
    const int exponent = (h >> 10) & 0x1F;
    const int mantissa = h & 0x3FF;
    float value;
    if (exponent == 0)
        value = std::ldexp(float(mantissa), -24);
    else if (exponent == 31)
        value = mantissa ? NAN : INFINITY;
    else
        value = std::ldexp(float(mantissa | 0x400), exponent - 25);
    return sign ? -value : value;
}

uint16_t FloatToHalf(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    const uint16_t sign = uint16_t((bits >> 16) & 0x8000);
    const int exponent = int((bits >> 23) & 0xFF) - 127 + 15;
    const uint32_t mantissa = bits & 0x7FFFFF;
    if (((bits >> 23) & 0xFF) == 0xFF) return uint16_t(sign | 0x7C00 | (mantissa ? 0x200 : 0));
    if (exponent >= 31) return uint16_t(sign | 0x7C00);
    if (exponent <= 0) {
        if (exponent < -10) return sign;
        const uint32_t m = (mantissa | 0x800000) >> (1 - exponent);
        return uint16_t(sign | ((m + 0x1000) >> 13));
    }
    return uint16_t(sign | (exponent << 10) | ((mantissa + 0x1000) >> 13));
}

float Unit(int value, int max) { return float(value) / float(max); }
int Quantise(float v, int max) { return int(std::lround(std::clamp(v, 0.f, 1.f) * float(max))); }

Pixel ReadPixel(int format, const uint8_t* p) {
    switch (format) {
        case 1: return {1.f, 1.f, 1.f, Unit(p[0], 255)};
        case 2: {
            const uint16_t v = Read16(p);
            return {Unit((v >> 8) & 15, 15), Unit((v >> 4) & 15, 15), Unit(v & 15, 15), Unit(v >> 12, 15)};
        }
        case 3: return {Unit(p[0], 255), Unit(p[1], 255), Unit(p[2], 255), 1.f};
        case 4: return {Unit(p[0], 255), Unit(p[1], 255), Unit(p[2], 255), Unit(p[3], 255)};
        case 5: return {Unit(p[1], 255), Unit(p[2], 255), Unit(p[3], 255), Unit(p[0], 255)};
        case 6: {
            float v[4];
            std::memcpy(v, p, 16);
            return {v[1], v[2], v[3], v[0]};
        }
        case 7: {
            const uint16_t v = Read16(p);
            return {Unit(v >> 11, 31), Unit((v >> 5) & 63, 63), Unit(v & 31, 31), 1.f};
        }
        case 8: return {Unit(p[2], 255), Unit(p[1], 255), Unit(p[0], 255), 1.f};
        case 13: {
            const uint16_t v = Read16(p);
            return {Unit(v >> 12, 15), Unit((v >> 8) & 15, 15), Unit((v >> 4) & 15, 15), Unit(v & 15, 15)};
        }
        case 14: return {Unit(p[2], 255), Unit(p[1], 255), Unit(p[0], 255), Unit(p[3], 255)};
        case 17:
            return {HalfToFloat(Read16(p)), HalfToFloat(Read16(p + 2)), HalfToFloat(Read16(p + 4)),
                    HalfToFloat(Read16(p + 6))};
        default: return {0.f, 0.f, 0.f, 0.f};
    }
}

void WritePixel(int format, uint8_t* p, const Pixel& c) {
    switch (format) {
        case 1: p[0] = uint8_t(Quantise(c.a, 255)); break;
        case 2:
            Write16(p, uint16_t((Quantise(c.a, 15) << 12) | (Quantise(c.r, 15) << 8) | (Quantise(c.g, 15) << 4) |
                                Quantise(c.b, 15)));
            break;
        case 3:
            p[0] = uint8_t(Quantise(c.r, 255));
            p[1] = uint8_t(Quantise(c.g, 255));
            p[2] = uint8_t(Quantise(c.b, 255));
            break;
        case 4:
            p[0] = uint8_t(Quantise(c.r, 255));
            p[1] = uint8_t(Quantise(c.g, 255));
            p[2] = uint8_t(Quantise(c.b, 255));
            p[3] = uint8_t(Quantise(c.a, 255));
            break;
        case 5:
            p[0] = uint8_t(Quantise(c.a, 255));
            p[1] = uint8_t(Quantise(c.r, 255));
            p[2] = uint8_t(Quantise(c.g, 255));
            p[3] = uint8_t(Quantise(c.b, 255));
            break;
        case 6: {
            const float v[4] = {c.a, c.r, c.g, c.b};
            std::memcpy(p, v, 16);
            break;
        }
        case 7: Write16(p, uint16_t((Quantise(c.r, 31) << 11) | (Quantise(c.g, 63) << 5) | Quantise(c.b, 31))); break;
        case 8:
            p[0] = uint8_t(Quantise(c.b, 255));
            p[1] = uint8_t(Quantise(c.g, 255));
            p[2] = uint8_t(Quantise(c.r, 255));
            break;
        case 13:
            Write16(p, uint16_t((Quantise(c.r, 15) << 12) | (Quantise(c.g, 15) << 8) | (Quantise(c.b, 15) << 4) |
                                Quantise(c.a, 15)));
            break;
        case 14:
            p[0] = uint8_t(Quantise(c.b, 255));
            p[1] = uint8_t(Quantise(c.g, 255));
            p[2] = uint8_t(Quantise(c.r, 255));
            p[3] = uint8_t(Quantise(c.a, 255));
            break;
        case 17:
            Write16(p, FloatToHalf(c.r));
            Write16(p + 2, FloatToHalf(c.g));
            Write16(p + 4, FloatToHalf(c.b));
            Write16(p + 6, FloatToHalf(c.a));
            break;
        default: break;
    }
}

}  // namespace

ImageReference::ImageReference(int width, int height, int rowBytes, int format, void* data)
    : m_Format(format), m_Width(width), m_Height(height), m_RowBytes(rowBytes) {
    if (data && width > 0 && height > 0 && IsBlitterTextureFormat(format)) m_Data = static_cast<uint8_t*>(data);
}

void ImageReference::BlitImage(const ImageReference& source) {
    if (IsEmpty() || source.IsEmpty()) return;
    const int width = std::min(m_Width, source.m_Width);
    const int height = std::min(m_Height, source.m_Height);
    const int srcBpp = GetTextureFormatBytesPerPixel(source.m_Format);
    const int dstBpp = GetTextureFormatBytesPerPixel(m_Format);
    for (int y = 0; y < height; ++y) {
        const uint8_t* s = source.m_Data + size_t(y) * size_t(source.m_RowBytes);
        uint8_t* d = m_Data + size_t(y) * size_t(m_RowBytes);
        if (source.m_Format == m_Format) {
            std::memmove(d, s, size_t(width) * size_t(dstBpp));
            continue;
        }
        for (int x = 0; x < width; ++x) WritePixel(m_Format, d + x * dstBpp, ReadPixel(source.m_Format, s + x * srcBpp));
    }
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
