#pragma once
#include <cstdint>

class ImageReference;
struct RenderSurfaceBase;

// Engine services the platform layer answers: placing one image into
// another, the half-float conversion tables, and the display hooks this
// platform has no use for.

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The overlap of the two rectangles; false when they do not overlap.
bool IntersectPixelRects(const PixelRect& a, const PixelRect& b, PixelRect& out);
// Copies the source placed at (x, y) into the destination where they
// overlap, converting the format (no filtering).
void BlitImageAt(ImageReference& destination, int x, int y, const ImageReference& source);

// Built once before engine code runs (also on first use).
void BuildHalfFloatTables();
// 65536 binary32 bit patterns, entry h the exact value of binary16 h.
const uint32_t* GetHalfToFloatTable();
// 512 entries by sign × 256 + exponent field: the half's sign and exponent
// bits for exponents 113..141, 0 where FloatToHalfRounded is needed.
const uint16_t* GetFloatExponentToHalfTable();
// Rounds to nearest, ties away from zero (the first dropped bit decides).
uint16_t FloatToHalfRounded(uint32_t floatBits);

// This platform renders every display through the shell.
int ActivateDisplay();
RenderSurfaceBase* GetDisplaySurface(int displayIndex);

// The image library's services answered by this platform: its compressed
// texture decoder (PVRTC, and ETC2 through the image library's decoder) and
// its half-float tables. Installed with the application layer.
void InstallImageServices();
