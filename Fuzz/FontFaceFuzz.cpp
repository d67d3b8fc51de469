// Font data through the font system: the face opened, its metrics taken and
// a few glyphs measured and drawn in every style.
#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"
#include "Runtime/Text/FontFace.h"

int FuzzFontFace(const uint8_t* data, size_t size) {
    EnsureFuzzEngine();
    std::unique_ptr<FontFace> face = OpenFontFace(data, size);
    if (!face) return 0;
    for (int pixelSize : {1, 16}) {
        face->GetMetrics(pixelSize);
        for (uint32_t character : {uint32_t('A'), uint32_t('g'), uint32_t(0x263A)}) {
            if (!face->HasGlyph(character)) continue;
            for (int style = 0; style < 4; ++style) {
                face->GetAdvance(character, pixelSize, style);
                RenderedGlyph glyph;
                face->RenderGlyph(character, pixelSize, style, glyph);
            }
        }
    }
    return 0;
}
