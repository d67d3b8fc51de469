#include "Runtime/Text/FontFaces.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_MODULE_H

#include "Platform/Host/SystemFonts.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"

namespace {

struct FreeTypeState {
    bool initialized = false;
    FT_Library library = nullptr;
    FT_Memory memory = nullptr;
    bool conversionReady = false;
    FT_Bitmap conversion{};
    std::unique_ptr<std::vector<std::string>> fontFolders;
    std::unique_ptr<std::vector<std::string>> fallbackNames;
    std::unique_ptr<SystemFontFaceTable> systemFaces;
    std::unique_ptr<OSFontFaceTable> osFaces;
};

FreeTypeState& State() {
    static FreeTypeState state;
    return state;
}

void* FontAlloc(FT_Memory, long size) {
    if (size <= 0) return nullptr;
    return MallocWithLabel(size_t(size), 16, kMemFont, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
}
void FontFree(FT_Memory, void* block) { FreeWithLabel(block, kMemFont); }
void* FontRealloc(FT_Memory, long, long newSize, void* block) {
    return ReallocWithLabel(block, size_t(newSize), 16, kMemFont, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                            __LINE__);
}

int CreateLibrary(FreeTypeState& state) {
    void* record = MallocWithLabel(sizeof(FT_MemoryRec_), 16, kMemFont, kAllocateOptionReturnNullIfOutOfMemory,
                                   __FILE__, __LINE__);
    if (!record) {
        ErrorString("FT_Init_FreeType: cannot allocate memory manager");
        return FT_Err_Out_Of_Memory;
    }
    FT_Memory memory = new (record) FT_MemoryRec_{nullptr, &FontAlloc, &FontFree, &FontRealloc};
    const FT_Error error = FT_New_Library(memory, &state.library);
    if (error != 0) {
        FreeWithLabel(record, kMemFont);
        state.library = nullptr;
        return error;
    }
    state.memory = memory;
    FT_Add_Default_Modules(state.library);
    return 0;
}

const char* const kCanonicalStyleNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};

int StyleFromFlags(long styleFlags) {
    return ((styleFlags & FT_STYLE_FLAG_BOLD) ? int(kFontStyleBold) : 0) |
           ((styleFlags & FT_STYLE_FLAG_ITALIC) ? int(kFontStyleItalic) : 0);
}

bool EndsWithIgnoringCase(const std::string& text, const char* suffix) {
    std::string lower = text;
    ToLowerInPlace(lower);
    const size_t length = std::char_traits<char>::length(suffix);
    return lower.size() >= length && lower.compare(lower.size() - length, length, suffix) == 0;
}

// A folder's entries as full paths in sorted order, without hidden names,
// "cvs", backups and temporary files.
std::set<std::string> ListFolder(const std::string& folder) {
    std::set<std::string> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || name.back() == '~') continue;
        std::string lower = name;
        ToLowerInPlace(lower);
        if (lower == "cvs" || EndsWithIgnoringCase(name, ".tmp")) continue;
        entries.insert(folder + "/" + name);
    }
    return entries;
}

void AppendWithSubFolders(const std::string& folder, std::vector<std::string>& folders) {
    folders.push_back(folder);
    for (const std::string& entry : ListFolder(folder)) {
        std::error_code error;
        if (std::filesystem::is_directory(entry, error)) AppendWithSubFolders(entry, folders);
    }
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

SystemFontFaceTable& GetSystemFaces() {
    FreeTypeState& state = State();
    if (!state.systemFaces) state.systemFaces = std::make_unique<SystemFontFaceTable>();
    if (state.systemFaces->empty()) FillSystemFontFaceTable(*state.systemFaces);
    return *state.systemFaces;
}

FontFaceHandle GetFaceForKey(FontFaceCache& cache, const FontFaceKey& key,
                             const std::vector<FontFaceCache*>& fallbackCaches) {
    if (auto own = cache.find(key); own != cache.end()) return own->second.face;
    for (FontFaceCache* fallback : fallbackCaches) {
        if (!fallback) continue;
        if (auto found = fallback->find(key); found != fallback->end()) return found->second.face;
    }
    const OSFontFaceTable& table = GetOSFontFaceTable();
    auto os = table.find(key);
    if (os == table.end() || os->second.path.empty()) return nullptr;
    FontFaceRecord& record = cache[key];
    record.familyName = key.familyName;
    if (FT_Library library = State().library)
        if (FT_New_Face(library, os->second.path.c_str(), os->second.faceIndex, &record.face) != 0)
            record.face = nullptr;
    return record.face;
}

FontFaceHandle FindFaceForName(FontFaceCache& cache, const std::string& name, unsigned style, unsigned code,
                               const std::vector<FontFaceCache*>& fallbackCaches) {
    FontFaceHandle face = GetFaceForKey(cache, FontFaceKey{name, int(style)}, fallbackCaches);
    if (FaceHasCharacter(face, code)) return face;
    if (style == 0) return nullptr;
    face = GetFaceForKey(cache, FontFaceKey{name, 0}, fallbackCaches);
    return FaceHasCharacter(face, code) ? face : nullptr;
}

void RemoveFirst(std::string& text, const char* part, unsigned& style, unsigned bit) {
    const size_t at = text.find(part);
    if (at == std::string::npos) return;
    text.erase(at, std::char_traits<char>::length(part));
    style |= bit;
}

}  // namespace

// Releasing the library releases its faces: a font that outlives it has
// nothing left to close.
void CloseFontFace(FontFaceHandle face) {
    if (face && State().library) FT_Done_Face(face);
}

void CloseFontFaces(FontFaceCache& cache) {
    for (auto& entry : cache) CloseFontFace(entry.second.face);
    cache.clear();
}

void InitializeFreeType() {
    FreeTypeState& state = State();
    state.fontFolders = std::make_unique<std::vector<std::string>>();
    state.fallbackNames = std::make_unique<std::vector<std::string>>();
    state.systemFaces = std::make_unique<SystemFontFaceTable>();
    if (CreateLibrary(state) != 0) ErrorString("Could not initialize FreeType");
    state.initialized = true;
}

void CleanupFreeType() {
    FreeTypeState& state = State();
    if (state.conversionReady && state.library) FT_Bitmap_Done(state.library, &state.conversion);
    state.conversionReady = false;
    state.conversion = FT_Bitmap{};
    if (state.initialized && state.library) {
        FT_Done_Library(state.library);
        FreeWithLabel(state.memory, kMemFont);
    }
    state.library = nullptr;
    state.memory = nullptr;
    state.initialized = false;
    state.osFaces.reset();
    state.fontFolders.reset();
    state.fallbackNames.reset();
    state.systemFaces.reset();
}

bool IsFreeTypeInitialized() { return State().initialized && State().library; }

FontFaceHandle OpenMemoryFace(const void* data, size_t size, int faceIndex, int* error) {
    FT_Library library = State().library;
    FT_Error result = FT_Err_Invalid_Library_Handle;
    FT_Face face = nullptr;
    if (library) {
        result = size > size_t(std::numeric_limits<FT_Long>::max())
                     ? FT_Err_Invalid_Argument
                     : FT_New_Memory_Face(library, static_cast<const FT_Byte*>(data), FT_Long(size), faceIndex, &face);
    }
    if (result != 0) face = nullptr;
    if (error) *error = result;
    return face;
}

int GetFaceStyle(FontFaceHandle face) { return face ? StyleFromFlags(face->style_flags) : 0; }

std::string GetFaceFamilyName(FontFaceHandle face) {
    return face && face->family_name ? std::string(face->family_name) : std::string();
}

bool FaceHasCharacter(FontFaceHandle face, unsigned code) { return face && FT_Get_Char_Index(face, code) != 0; }

const std::vector<std::string>& GetFallbackFontNames() {
    FreeTypeState& state = State();
    if (!state.fallbackNames) state.fallbackNames = std::make_unique<std::vector<std::string>>();
    std::vector<std::string>& names = *state.fallbackNames;
    if (names.empty()) {
        names = {"Arial", "Arial Unicode MS", "Microsoft Sans Serif", "Microsoft YaHei",
                 "Gulim", "Malgun Gothic",    "MS Gothic"};
        for (const char* const* name = GetPlatformFallbackFontNames(); name && *name; ++name) names.push_back(*name);
        names.push_back("LastResort");
    }
    return names;
}

std::vector<std::string> GetFontFileList() {
    FreeTypeState& state = State();
    if (!state.fontFolders) state.fontFolders = std::make_unique<std::vector<std::string>>();
    std::vector<std::string>& folders = *state.fontFolders;
    folders.clear();
    for (const char* const* folder = GetFontFolders(); folder && *folder; ++folder)
        AppendWithSubFolders(*folder, folders);
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        for (const std::string& entry : ListFolder(folder)) {
            const size_t slash = entry.find_last_of('/');
            const size_t dot = entry.find_last_of('.');
            if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) continue;
            std::string extension = entry.substr(dot + 1);
            ToLowerInPlace(extension);
            if (extension == "ttf" || extension == "ttc" || extension == "otf" || extension == "dfont")
                files.push_back(entry);
        }
    }
    return files;
}

FontFaceInfo GetFontFaceInfo(const std::string& path, int faceIndex) {
    FontFaceInfo info;
    const SystemFontFaceTable& system = GetSystemFaces();
    // A file the host lists without faces is read from disk like any other.
    if (auto listed = system.find(BaseName(path)); listed != system.end() && !listed->second.empty()) {
        info.faceCount = listed->second.rbegin()->first + 1;
        if (auto face = listed->second.find(faceIndex); face != listed->second.end()) {
            info.found = true;
            info.familyName = face->second.familyName;
            info.styleName = face->second.styleName;
            info.styleFlags = face->second.styleFlags;
            info.faceFlags = face->second.faceFlags;
        }
        return info;
    }
    FT_Library library = State().library;
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), faceIndex, &face) != 0) return info;
    info.faceCount = int(face->num_faces);
    if (face->family_name) {
        info.found = true;
        info.familyName = face->family_name;
        info.styleName = face->style_name ? face->style_name : "";
        info.styleFlags = face->style_flags;
        info.faceFlags = face->face_flags;
    }
    FT_Done_Face(face);
    return info;
}

void AddOSFontFace(OSFontFaceTable& table, const FontFaceInfo& info, const std::string& path, int faceIndex) {
    const FontFaceKey key{info.familyName, StyleFromFlags(info.styleFlags)};
    auto [entry, added] = table.try_emplace(key, OSFontFace{path, faceIndex});
    if (added || (entry->second.path == path && entry->second.faceIndex == faceIndex)) return;
    if (info.styleName == kCanonicalStyleNames[key.style]) entry->second = OSFontFace{path, faceIndex};
}

const OSFontFaceTable& GetOSFontFaceTable() {
    FreeTypeState& state = State();
    if (!state.osFaces) {
        auto table = std::make_unique<OSFontFaceTable>();
        for (const std::string& path : GetFontFileList()) {
            int count = 1;
            for (int index = 0; index < count; ++index) {
                const FontFaceInfo info = GetFontFaceInfo(path, index);
                count = info.faceCount;
                if (!info.found || !(info.faceFlags & FT_FACE_FLAG_SCALABLE)) continue;
                AddOSFontFace(*table, info, path, index);
            }
        }
        state.osFaces = std::move(table);
    }
    return *state.osFaces;
}

void ResetOSFontFaceTableForTesting() {
    State().osFaces.reset();
    if (State().systemFaces) State().systemFaces->clear();
}

FontFaceHandle FindFaceForCharacter(FontFaceCache& cache, const std::vector<std::string>& names,
                                    const std::vector<FontFaceCache*>& fallbackCaches, unsigned style, unsigned code) {
    for (const std::string& name : names) {
        if (FontFaceHandle face = FindFaceForName(cache, name, style, code, fallbackCaches)) return face;
        std::string cleaned = name;
        unsigned cleanedStyle = style;
        RemoveFirst(cleaned, " Bold", cleanedStyle, kFontStyleBold);
        RemoveFirst(cleaned, " Italic", cleanedStyle, kFontStyleItalic);
        if (FontFaceHandle face = FindFaceForName(cache, cleaned, cleanedStyle, code, fallbackCaches)) return face;
    }
    for (const std::string& name : GetFallbackFontNames())
        if (FontFaceHandle face = FindFaceForName(cache, name, style, code, fallbackCaches)) return face;
    return nullptr;
}

bool RasterizeGlyph(FontFaceHandle face, unsigned code, int size, unsigned style, int renderingMode, float ascent,
                    int instanceID, RenderedGlyph& out) {
    FreeTypeState& state = State();
    if (!face) return false;
    FT_Int32 loadFlags = FT_LOAD_NO_HINTING;
    switch (renderingMode) {
        case 0: loadFlags = FT_LOAD_NO_HINTING; break;
        case 1: loadFlags = FT_LOAD_DEFAULT; break;
        case 2: loadFlags = FT_LOAD_TARGET_MONO; break;
        case 3: loadFlags = FT_LOAD_NO_HINTING; break;
        default: ErrorStringObject("Unknown font rendering mode.", instanceID); break;
    }
    const int faceStyle = GetFaceStyle(face);
    FT_Matrix transform;
    transform.xx = (style & kFontStyleBold) && !(faceStyle & kFontStyleBold) ? 0x14000 : 0x10000;
    transform.xy = (style & kFontStyleItalic) && !(faceStyle & kFontStyleItalic) ? 0x4000 : 0;
    transform.yx = 0;
    transform.yy = 0x10000;
    FT_Set_Transform(face, &transform, nullptr);

    // Sizes come from data and scripts: the 26.6 size is computed wide, and a
    // size FreeType refuses draws nothing.
    const int64_t charSize = int64_t(size) * 64;
    if (charSize > int64_t(std::numeric_limits<FT_F26Dot6>::max()) ||
        charSize < int64_t(std::numeric_limits<FT_F26Dot6>::min()))
        return false;
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(charSize), 72, 72) != 0) return false;

    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) return false;
    if (FT_Load_Glyph(face, index, loadFlags) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, FT_Render_Mode((loadFlags >> 16) & 15)) != 0)
        return false;

    const FT_Bitmap* bitmap = &slot->bitmap;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY || bitmap->pitch < 0) {
        if (!state.conversionReady) {
            FT_Bitmap_Init(&state.conversion);
            state.conversionReady = true;
        }
        if (!state.library || FT_Bitmap_Convert(state.library, bitmap, &state.conversion, 4) != 0) return false;
        bitmap = &state.conversion;
        if (bitmap->num_grays != 256 && bitmap->num_grays > 1) {
            const float scale = 255.f / float(bitmap->num_grays - 1);
            const size_t bytes = size_t(bitmap->rows) * size_t(bitmap->pitch < 0 ? -bitmap->pitch : bitmap->pitch);
            // A face's own bitmap may hold levels beyond its count of greys.
            for (size_t i = 0; i < bytes; ++i)
                state.conversion.buffer[i] = uint8_t(std::min(float(bitmap->buffer[i]) * scale, 255.f));
        }
    }
    out.width = bitmap->width;
    out.rows = bitmap->rows;
    out.pitch = unsigned(bitmap->pitch);
    out.vert = Rectf(float(slot->bitmap_left), float(slot->bitmap_top) - ascent, float(bitmap->width),
                     -float(bitmap->rows));
    out.advance = std::floor(float(slot->advance.x) / 64.f + 0.5f);
    out.pixels = out.width * out.rows != 0 ? bitmap->buffer : nullptr;
    return true;
}
