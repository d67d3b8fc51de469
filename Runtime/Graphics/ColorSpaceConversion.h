#pragma once
#include <cmath>

#include "Runtime/Core/Math/ColorRGBA.h"

// Colours are authored in gamma space; in linear colour space they are
// converted where they are used. c >= 1 is raised as it is.
inline float GammaToLinearSpace(float c) {
    if (c <= 0.04045f) return c / 12.92f;
    if (c < 1.f) return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.4f);
}

// Red, green and blue converted; alpha never is.
inline ColorRGBAf GammaToLinearSpace(const ColorRGBAf& c) {
    return ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
}
