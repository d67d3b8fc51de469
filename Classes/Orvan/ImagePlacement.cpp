#include "Classes/Orvan/ImagePlacement.h"

#include <algorithm>

#include "Classes/Orvan/PVRTCDecoder.h"
#include "Runtime/Graphics/Image/ETCDecoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/ImageServices.h"

bool IntersectPixelRects(const PixelRect& a, const PixelRect& b, PixelRect& out) {
    const int left = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width - 1, b.x + b.width - 1);
    const int top = std::min(a.y + a.height - 1, b.y + b.height - 1);
    if (right < left || top < bottom) return false;
    out = PixelRect{left, bottom, right - left + 1, top - bottom + 1};
    return true;
}

void BlitImageAt(ImageReference& destination, int x, int y, const ImageReference& source) { destination.BlitImageAt(x, y, source); }

namespace {

struct HalfFloatTables {
    uint32_t halfToFloat[65536];
    uint16_t exponentToHalf[512];
    bool built = false;
};

HalfFloatTables s_Tables;

uint32_t HalfToFloatBits(uint32_t h) {
    const uint32_t sign = (h & 0x8000u) << 16;
    const uint32_t exponent = (h >> 10) & 0x1Fu;
    uint32_t mantissa = h & 0x3FFu;
    if (exponent == 0) {
        if (mantissa == 0) return sign;
        // Subnormal: normalise.
        int e = -1;
        do {
            ++e;
            mantissa <<= 1;
        } while (!(mantissa & 0x400u));
        return sign | (uint32_t(112 - e) << 23) | ((mantissa & 0x3FFu) << 13);
    }
    if (exponent == 31) return sign | 0x7F800000u | (mantissa << 13);
    return sign | ((exponent + 112) << 23) | (mantissa << 13);
}

// Built before any engine code runs.
struct HalfFloatTablesInitializer {
    HalfFloatTablesInitializer() { BuildHalfFloatTables(); }
} s_Initializer;

}  // namespace

void BuildHalfFloatTables() {
    if (s_Tables.built) return;
    for (uint32_t h = 0; h < 65536; ++h) s_Tables.halfToFloat[h] = HalfToFloatBits(h);
    for (int i = 0; i < 256; ++i) {
        const uint16_t bits = (i >= 113 && i <= 141) ? uint16_t((i - 112) << 10) : 0;
        s_Tables.exponentToHalf[i] = bits;
        s_Tables.exponentToHalf[256 + i] = bits ? uint16_t(bits | 0x8000u) : 0;
    }
    s_Tables.built = true;
}

const uint32_t* GetHalfToFloatTable() {
    BuildHalfFloatTables();
    return s_Tables.halfToFloat;
}

const uint16_t* GetFloatExponentToHalfTable() {
    BuildHalfFloatTables();
    return s_Tables.exponentToHalf;
}

uint16_t FloatToHalfRounded(uint32_t f) {
    const uint32_t s = (f >> 16) & 0x8000u;
    const int E = int((f >> 23) & 0xFFu);
    uint32_t m = f & 0x7FFFFFu;
    if (E == 255) return uint16_t(m ? (s | 0x7C00u | (m >> 13)) : (s | 0x7C00u));
    if (E <= 112) {
        if (E < 102) return 0;
        uint32_t mm = (m | 0x800000u) >> (113 - E);
        if (mm & 0x1000u) mm += 0x2000u;
        return uint16_t(s | (mm >> 13));
    }
    int e = E - 112;
    if (m & 0x1000u) {
        m += 0x2000u;
        if (m & 0x800000u) {
            ++e;
            m = 0;
        }
    }
    if (e >= 31) return uint16_t(s | 0x7C00u);
    return uint16_t(s | uint32_t(e << 10) | (m >> 13));
}

int ActivateDisplay() { return 0; }
RenderSurfaceBase* GetDisplaySurface(int) { return nullptr; }

namespace {

class ShellImageServices final : public IImageServices {
public:
    bool DecompressTextureImage(int format, int width, int height, const uint8_t* source, int destinationWidth,
                                int destinationHeight, uint8_t* destination) override {
        return DecompressNativeTextureFormat(format, width, height, source, destinationWidth, destinationHeight,
                                             destination);
    }
    uint32_t HalfToFloatBits(uint16_t half) override { return GetHalfToFloatTable()[half]; }
    uint16_t FloatToHalfBits(uint32_t floatBits) override { return FloatToHalfRounded(floatBits); }
};

}  // namespace

void InstallImageServices() {
    static ShellImageServices services;
    BuildHalfFloatTables();
    SetETC2Decoder(&DecodeETC2Image);
    SetImageServices(&services);
}
