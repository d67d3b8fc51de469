#include "Runtime/Core/Math/ColorRGBA.h"

namespace {
// NaN clamps to 0, so the conversion to an integer is always defined.
uint8_t ToByte(float v) {
    const float clamped = v > 0.f ? (v < 1.f ? v : 1.f) : 0.f;
    return uint8_t(int(clamped * 255.f + 0.5f));
}
}  // namespace

ColorRGBA32 ColorRGBA32::FromColorRGBA(float red, float green, float blue, float alpha) {
    return ColorRGBA32(ToByte(red), ToByte(green), ToByte(blue), ToByte(alpha));
}
