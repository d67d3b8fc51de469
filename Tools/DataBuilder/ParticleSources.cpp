#include "Tools/DataBuilder/ParticleSources.h"

#include <algorithm>
#include <cmath>

void SoftRoundPixel(int x, int y, int width, int height, const uint8_t outer[4], const uint8_t inner[4],
                    uint8_t out[4]) {
    // Distance from the centre in units of the radius, at the pixel's centre.
    const float dx = (float(x) + 0.5f - 0.5f * float(width)) / (0.5f * float(width));
    const float dy = (float(y) + 0.5f - 0.5f * float(height)) / (0.5f * float(height));
    const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
    // Smooth fall-off: 1 at the centre, 0 at the rim.
    const float s = 1.0f - r;
    const float t = s * s * (3.0f - 2.0f * s);
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(std::lround(float(outer[i]) + (float(inner[i]) - float(outer[i])) * t));
}
