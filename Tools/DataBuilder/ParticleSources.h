#pragma once
#include <cstdint>
#include <string>

// The particle members of the builder's sources.

// One pixel of the soft round particle texture: the second colour at the
// centre fading smoothly to the first at the inscribed circle and beyond.
void SoftRoundPixel(int x, int y, int width, int height, const uint8_t outer[4], const uint8_t inner[4],
                    uint8_t out[4]);

// One pixel of a 2 x 2 sheet of soft round spots for texture-sheet
// animation: the spot of cell k (0 top left, 1 top right, 2 bottom left, 3
// bottom right) has the radius 1 - 0.2 k of its cell's inscribed circle.
void SoftSheetPixel(int x, int y, int width, int height, const uint8_t outer[4], const uint8_t inner[4],
                    uint8_t out[4]);

struct TextValue;

// The short forms of the particle value types: for a "MinMaxCurve" a number
// (a constant), {"curve": keys, "scalar": s} (a curve), [low, high] (two
// constants) or {"min": keys, "max": keys, "scalar": s} (two curves), keys
// as [time, value, inSlope, outSlope] lists; for a "MinMaxGradient" a colour
// [r, g, b, a], {"colorKeys": [[time, r, g, b], ...], "alphaKeys": [[time, a],
// ...]} (a gradient, times 0 to 1), [colour, colour] (two colours) or
// {"min": gradient, "max": gradient} (two gradients); a trail's "Gradient"
// as a list of five colours [r, g, b, a], newest to oldest. Fills `out` with the
// full form and answers true; false for a value already in its full form.
// Malformed short forms throw a BuildError naming the file and line.
bool ExpandParticleShortForm(const std::string& type, const TextValue& value, const std::string& file,
                             TextValue& out);
