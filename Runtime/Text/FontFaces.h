#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Misc/StringHelpers.h"  // ToLowerInPlace

// The font system over FreeType: one library for the process, the faces a
// font has opened, the faces of the operating system's font files, the
// search for a face that draws a character, and the rasteriser.

struct FT_FaceRec_;
using FontFaceHandle = FT_FaceRec_*;

// Style bits: bit 0 bold, bit 1 italic.
enum FontStyleBits : unsigned { kFontStyleBold = 1, kFontStyleItalic = 2 };

struct FontFaceKey {
    std::string familyName;
    int style = 0;
    friend bool operator<(const FontFaceKey& a, const FontFaceKey& b) {
        const int order = a.familyName.compare(b.familyName);
        return order != 0 ? order < 0 : a.style < b.style;
    }
};

// A face a font opened. A null face records a failed open, which is not
// tried again. The family name is the face's own, or the substitute for a
// face that has none.
struct FontFaceRecord {
    FontFaceHandle face = nullptr;
    std::string familyName;
};
using FontFaceCache = std::map<FontFaceKey, FontFaceRecord>;

void CloseFontFace(FontFaceHandle face);  // null allowed
// Closes every face and empties the cache.
void CloseFontFaces(FontFaceCache& cache);

// The class callbacks of fonts: the library over the engine allocator (label
// "Font"), and its release with every process-wide table.
void InitializeFreeType();
void CleanupFreeType();
bool IsFreeTypeInitialized();

// Opens face `faceIndex` of font data the caller keeps alive; null (and the
// FreeType error in `error`) when it is no font.
FontFaceHandle OpenMemoryFace(const void* data, size_t size, int faceIndex, int* error = nullptr);
// The face's style bits from FreeType's style flags.
int GetFaceStyle(FontFaceHandle face);
// The face's family name; empty when it has none.
std::string GetFaceFamilyName(FontFaceHandle face);
bool FaceHasCharacter(FontFaceHandle face, unsigned code);

// Family names tried after a font's own names, filled on first use.
const std::vector<std::string>& GetFallbackFontNames();
// Every font file of the host's font folders and their sub-folders.
std::vector<std::string> GetFontFileList();

struct FontFaceInfo {
    bool found = false;
    std::string familyName;
    std::string styleName;
    long styleFlags = 0;  // FreeType's: 1 italic, 2 bold
    long faceFlags = 0;
    int faceCount = 0;
};
FontFaceInfo GetFontFaceInfo(const std::string& path, int faceIndex);

struct OSFontFace {
    std::string path;
    int faceIndex = 0;
};
using OSFontFaceTable = std::map<FontFaceKey, OSFontFace>;
// Adds one face of a host file: a new key is taken; an existing one is
// replaced only by a face whose style name is the canonical name of its
// style ("Regular", "Bold", "Italic", "Bold Italic").
void AddOSFontFace(OSFontFaceTable& table, const FontFaceInfo& info, const std::string& path, int faceIndex);
// Built on first need from every host font file.
const OSFontFaceTable& GetOSFontFaceTable();
// Forgets the table, so the next need builds it again (tests).
void ResetOSFontFaceTableForTesting();

// The face that draws `code`: the names in order (each also without " Bold"
// and " Italic", taken as style bits), then the fallback family names. The
// own cache takes faces opened from the host's files; the fallback fonts'
// caches are only asked.
FontFaceHandle FindFaceForCharacter(FontFaceCache& cache, const std::vector<std::string>& names,
                                    const std::vector<FontFaceCache*>& fallbackCaches, unsigned style, unsigned code);

// One rasterised glyph: 8-bit coverage rows, valid until the next
// rasterisation.
struct RenderedGlyph {
    const uint8_t* pixels = nullptr;  // null for an empty glyph
    unsigned width = 0;
    unsigned rows = 0;
    unsigned pitch = 0;
    Rectf vert;  // x, y, width, height; y up from the baseline, height negative
    float advance = 0.f;
};
// Draws `code` with the face at `size` pixels: synthetic bold and italic
// where the face lacks them; false when no glyph was loaded (the outputs are
// then untouched).
bool RasterizeGlyph(FontFaceHandle face, unsigned code, int size, unsigned style, int renderingMode, float ascent,
                    int instanceID, RenderedGlyph& out);
