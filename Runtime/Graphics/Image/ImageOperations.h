#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Graphics/Image/ImageReference.h"

// Per-pixel reads and writes of raw image memory, and mip-map generation.
// Except for SetImagePixel, which honours the reference's row bytes, rows
// are tightly packed (width × bytes per pixel); a DXT image is a sequence of
// block rows. `clamp` chooses the addressing of coordinates outside the
// image: clamp to the edge (true) or repeat (false).

// Alpha8, RGB24, RGBA32, ARGB32 and RGB16; other formats are refused.
void SetImagePixel(ImageReference& image, int x, int y, bool clamp, const ColorRGBAf& colour);
// Opaque white for a format it cannot read (and for DXT blocks the decoder
// refuses).
ColorRGBA32 GetImagePixel(const uint8_t* data, int width, int height, TextureFormat format, bool clamp, int x, int y);
// u and v normalised, no half-texel offset. (1, 1, 1, 1) when refused.
ColorRGBAf GetImagePixelBilinear(const uint8_t* data, int width, int height, TextureFormat format, bool clamp,
                                 float u, float v);
// colours[row × blockWidth + column]; false (colours untouched) when refused.
bool GetImagePixels(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, ColorRGBAf* colours);
bool SetImagePixels(uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, int colourCount, const ColorRGBAf* colours);
// Rebuilds levels 1 and up (stored after level 0) of an uncompressed image;
// a volume averages the two reduced slices of each pair byte by byte.
void CreateMipMap(uint8_t* data, int width, int height, int depth, TextureFormat format);
// Rebuilds levels 1 and up of a coverage image (Alpha8, a font's glyphs):
// each texel keeps the strongest of the texels it stands for, so that a
// stroke thinner than a texel of the level stays whole and at full
// strength in the text drawn from it, rather than fading into its
// surroundings.
void CreateCoverageMipMap(uint8_t* data, int width, int height);
// The same for a level 0 changed only inside the rectangle given: the
// texels of the levels above it are made again, the rest kept (they stand
// for unchanged texels). The chain must have been whole before the change.
void UpdateCoverageMipMap(uint8_t* data, int width, int height, int x, int y, int rectWidth, int rectHeight);

// The addressing of one coordinate.
int AddressPixelCoordinate(int coordinate, int size, bool clamp);
