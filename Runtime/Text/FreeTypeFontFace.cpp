#include "Runtime/Text/FreeTypeFontFace.h"

#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Text/GlyphAtlas.h"

namespace {

// Larger sizes are refused rather than handed to the rasteriser: one glyph
// bitmap grows with the square of the size.
constexpr int kMaxPixelSize = 1000;

void* FontAlloc(FT_Memory, long size) {
    return size > 0 ? MallocWithLabel(size_t(size), 16, kMemFont, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                                      __LINE__)
                    : nullptr;
}
void FontFree(FT_Memory, void* block) { FreeWithLabel(block, kMemFont); }
void* FontRealloc(FT_Memory, long, long newSize, void* block) {
    return ReallocWithLabel(block, size_t(newSize), 16, kMemFont, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                            __LINE__);
}

FT_MemoryRec_ s_Memory = {nullptr, &FontAlloc, &FontFree, &FontRealloc};

class FreeTypeFontFace final : public FontFace {
public:
    FreeTypeFontFace(FT_Library library, FT_Face face) : m_Library(library), m_Face(face) {}
    ~FreeTypeFontFace() override {
        FT_Done_Face(m_Face);
        FT_Done_Library(m_Library);
    }

    bool HasGlyph(uint32_t character) const override { return FT_Get_Char_Index(m_Face, character) != 0; }

    FontFaceMetrics GetMetrics(int pixelSize) override {
        FontFaceMetrics metrics;
        const float units = float(m_Face->units_per_EM);
        if (pixelSize <= 0 || units <= 0.f) return metrics;
        // From the unscaled design units, so the figures do not depend on hinting.
        metrics.ascent = float(m_Face->ascender) * float(pixelSize) / units;
        metrics.lineSpacing = float(m_Face->height) * float(pixelSize) / units;
        return metrics;
    }

    float GetAdvance(uint32_t character, int pixelSize, int style) override {
        if (!LoadGlyph(character, pixelSize, style)) return 0.f;
        return float(m_Face->glyph->advance.x) / 64.f;
    }

    bool RenderGlyph(uint32_t character, int pixelSize, int style, RenderedGlyph& out) override {
        out = RenderedGlyph();
        if (!LoadGlyph(character, pixelSize, style)) return false;
        FT_GlyphSlot slot = m_Face->glyph;
        // The font data decides how large an outline is: one no texture can
        // hold is refused before the rasteriser allocates its bitmap.
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_BBox box;
            FT_Outline_Get_CBox(&slot->outline, &box);
            const long width = ((box.xMax + 63) >> 6) - (box.xMin >> 6);
            const long height = ((box.yMax + 63) >> 6) - (box.yMin >> 6);
            if (width > GlyphAtlas::kMaxSize || height > GlyphAtlas::kMaxSize) return false;
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0 && bitmap.width > 0) return false;
        out.width = int(bitmap.width);
        out.height = int(bitmap.rows);
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        out.advance = float(slot->advance.x) / 64.f;
        out.coverage.resize(size_t(out.width) * size_t(out.height));
        // A glyph without columns (rows of no width) has no bitmap to copy.
        for (int row = 0; out.width > 0 && row < out.height; ++row) {
            // A negative pitch stores the rows bottom-up.
            const int sourceRow = bitmap.pitch >= 0 ? row : out.height - 1 - row;
            const unsigned char* source =
                bitmap.buffer + ptrdiff_t(sourceRow) * (bitmap.pitch >= 0 ? bitmap.pitch : -bitmap.pitch);
            std::memcpy(out.coverage.data() + size_t(row) * size_t(out.width), source, size_t(out.width));
        }
        return true;
    }

private:
    bool LoadGlyph(uint32_t character, int pixelSize, int style) {
        if (pixelSize <= 0 || pixelSize > kMaxPixelSize) return false;
        const FT_UInt index = FT_Get_Char_Index(m_Face, character);
        if (index == 0) return false;
        if (pixelSize != m_PixelSize) {
            if (FT_Set_Pixel_Sizes(m_Face, 0, FT_UInt(pixelSize)) != 0) return false;
            m_PixelSize = pixelSize;
        }
        if (FT_Load_Glyph(m_Face, index, FT_LOAD_NO_BITMAP) != 0) return false;
        if (style & 1) FT_GlyphSlot_Embolden(m_Face->glyph);
        if (style & 2) FT_GlyphSlot_Oblique(m_Face->glyph);
        return true;
    }

    FT_Library m_Library;
    FT_Face m_Face;
    int m_PixelSize = 0;
};

}  // namespace

std::unique_ptr<FontFace> OpenFreeTypeFontFace(const uint8_t* data, size_t size) {
    if (!data || size == 0 || size > size_t(0x7fffffff)) return nullptr;
    // A library per face: faces are then independent of each other's threads.
    FT_Library library = nullptr;
    if (FT_New_Library(&s_Memory, &library) != 0) return nullptr;
    FT_Add_Default_Modules(library);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, data, FT_Long(size), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
        if (face) FT_Done_Face(face);
        FT_Done_Library(library);
        return nullptr;
    }
    return std::make_unique<FreeTypeFontFace>(library, face);
}
