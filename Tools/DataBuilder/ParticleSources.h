#pragma once
#include <cstdint>

// The particle members of the builder's sources.

// One pixel of the soft round particle texture: the second colour at the
// centre fading smoothly to the first at the inscribed circle and beyond.
void SoftRoundPixel(int x, int y, int width, int height, const uint8_t outer[4], const uint8_t inner[4],
                    uint8_t out[4]);
