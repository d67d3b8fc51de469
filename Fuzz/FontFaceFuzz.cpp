// Font data through the font system: the face opened and a few glyphs drawn
// at two sizes in every style and rendering mode.
#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"
#include "Runtime/Text/FontFaces.h"

int FuzzFontFace(const uint8_t* data, size_t size) {
    EnsureFuzzEngine();
    FontFaceHandle face = OpenMemoryFace(data, size, 0);
    if (!face) return 0;
    for (int pixelSize : {1, 16}) {
        for (unsigned character : {unsigned('A'), unsigned('g'), 0x263Au}) {
            if (!FaceHasCharacter(face, character)) continue;
            for (unsigned style = 0; style < 4; ++style) {
                for (int mode = 0; mode < 4; ++mode) {
                    RenderedGlyph glyph;
                    RasterizeGlyph(face, character, pixelSize, style, mode, 0.f, 0, glyph);
                }
            }
        }
    }
    CloseFontFace(face);
    return 0;
}
