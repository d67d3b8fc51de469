#pragma once
#include <cmath>

// The sRGB conversions of one colour channel that materials and property
// blocks apply in linear colour space. Values at or above 1 are only raised
// to the power, without the scale and offset of the curve.
inline float GammaToLinear(float x) {
    if (x <= 0.04045f) return x / 12.92f;
    if (x < 1.f) return std::pow((x + 0.055f) / 1.055f, 2.4f);
    return std::pow(x, 2.4f);
}

inline float LinearToGamma(float x) {
    if (x <= 0.f) return 0.f;
    if (x <= 0.0031308f) return 12.92f * x;
    const float g = std::pow(x, 0.41666f);
    if (x <= 1.f) return 1.055f * g - 0.055f;
    return g;
}
