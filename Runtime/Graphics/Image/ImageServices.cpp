#include "Runtime/Graphics/Image/ImageServices.h"

namespace {
IImageServices s_DefaultServices;
IImageServices* s_Services = &s_DefaultServices;
}  // namespace

bool IImageServices::DecompressTextureImage(int, int, int, const uint8_t*, int, int, uint8_t*) { return false; }
uint32_t IImageServices::HalfToFloatBits(uint16_t half) { return DefaultHalfToFloatBits(half); }
uint16_t IImageServices::FloatToHalfBits(uint32_t floatBits) { return DefaultFloatToHalfBits(floatBits); }

IImageServices& GetImageServices() { return *s_Services; }
void SetImageServices(IImageServices* services) { s_Services = services ? services : &s_DefaultServices; }

uint32_t DefaultHalfToFloatBits(uint16_t h) {
    const uint32_t sign = (uint32_t(h) & 0x8000u) << 16;
    const uint32_t exponent = (h >> 10) & 0x1Fu;
    uint32_t mantissa = h & 0x3FFu;
    if (exponent == 0) {
        if (mantissa == 0) return sign;
        int shift = 0;
        while (!(mantissa & 0x400u)) {
            mantissa <<= 1;
            ++shift;
        }
        return sign | (uint32_t(113 - shift) << 23) | ((mantissa & 0x3FFu) << 13);
    }
    if (exponent == 31) return sign | 0x7F800000u | (mantissa << 13);
    return sign | ((exponent + 112) << 23) | (mantissa << 13);
}

uint16_t DefaultFloatToHalfBits(uint32_t f) {
    const uint32_t sign = (f >> 16) & 0x8000u;
    const uint32_t exponent = (f >> 23) & 0xFFu;
    const uint32_t mantissa = f & 0x7FFFFFu;
    if ((f & 0x7FFFFFFFu) == 0) return 0;
    if (exponent >= 113 && exponent <= 141) {
        // The carry of the rounding may move into the exponent.
        return uint16_t(sign + ((exponent - 112) << 10) + ((mantissa + 0x1000u) >> 13));
    }
    if (exponent == 255) return uint16_t(sign | 0x7C00u | (mantissa ? ((mantissa >> 13) | 0x200u) : 0));
    if (exponent > 141) return uint16_t(sign | 0x7C00u);
    if (exponent < 102) return uint16_t(sign);
    // A denormal half: the mantissa with its hidden bit, shifted into place.
    const uint32_t m = (mantissa | 0x800000u) >> (113 - exponent);
    return uint16_t(sign | ((m + 0x1000u) >> 13));
}
