#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"

// One glyph as the font system draws it: 8-bit coverage, rows top to
// bottom, placed relative to the pen position on the baseline.
struct RenderedGlyph {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen position to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top row
    float advance = 0.f;
    std::vector<uint8_t, STLAllocator<uint8_t, kMemFont>> coverage;  // width * height
};

// Vertical metrics of a face at one pixel size.
struct FontFaceMetrics {
    float ascent = 0.f;       // baseline to the top of the tallest glyphs
    float lineSpacing = 0.f;  // baseline to baseline
};

// What a font asks of the font system for its own data. The text subsystem
// may install another system (fallback faces, system fonts) through
// SetFontFaceOpener; the default reads the font data with FreeType.
class FontFace {
public:
    virtual ~FontFace() = default;
    virtual bool HasGlyph(uint32_t character) const = 0;
    virtual FontFaceMetrics GetMetrics(int pixelSize) = 0;
    // 0 for a character the face lacks.
    virtual float GetAdvance(uint32_t character, int pixelSize, int style) = 0;
    // False for a character the face lacks or cannot draw; style bit 1 bold,
    // bit 2 italic.
    virtual bool RenderGlyph(uint32_t character, int pixelSize, int style, RenderedGlyph& out) = 0;
};

// Opens a face over font data the caller keeps alive while the face lives;
// null when the bytes are not a font the system reads.
using FontFaceOpener = std::unique_ptr<FontFace> (*)(const uint8_t* data, size_t size);

std::unique_ptr<FontFace> OpenFontFace(const uint8_t* data, size_t size);
// Null restores the FreeType system.
void SetFontFaceOpener(FontFaceOpener opener);
