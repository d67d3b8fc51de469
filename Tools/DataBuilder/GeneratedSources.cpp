#include "Tools/DataBuilder/GeneratedSources.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <set>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Graphics/Image/ImageOperations.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/DataSources.h"
#include "Tools/DataBuilder/PatternSource.h"
#include "Tools/DataBuilder/TextureSource.h"
#include "Tools/DataBuilder/VectorArt.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxSide = 4096;

// Values of the objects the builder adds, all on the line of the member
// that asked for them, so a fault in one names that line.
struct ValueMaker {
    int line = 0;

    TextValue Integer(int64_t number) const { return TextValue::Int(number, line); }
    TextValue Bool(bool flag) const { return TextValue::Boolean(flag, line); }
    TextValue String(const std::string& text) const { return TextValue::String(text, line); }
    TextValue Real(double number) const {
        TextValue value = TextValue::OfKind(TextValue::Kind::Real, line);
        value.real = number;
        return value;
    }
    TextValue List(std::vector<TextValue> elements) const {
        TextValue value = TextValue::OfKind(TextValue::Kind::Array, line);
        value.elements = std::move(elements);
        return value;
    }
    TextValue Rect(double x, double y, double w, double h) const { return List({Real(x), Real(y), Real(w), Real(h)}); }
    TextValue Members(std::vector<std::pair<std::string, TextValue>> members) const {
        TextValue value = TextValue::OfKind(TextValue::Kind::Object, line);
        value.members = std::move(members);
        return value;
    }
};

void RejectOthers(const TextValue& source, std::initializer_list<const char*> allowed, const std::string& file,
                  const char* what) {
    for (const auto& member : source.members) {
        const std::string& name = member.first;  // clang 14 cannot capture a structured binding
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* known) { return name == known; }))
            throw BuildError(file, member.second.line, std::string(what) + " has no member \"" + name + "\"");
    }
}

int IntegerMember(const TextValue& source, const char* name, int byDefault, int low, int high, const std::string& file) {
    const TextValue* value = source.Find(name);
    return value ? SourceInteger(*value, low, high, std::string("\"") + name + "\"", file) : byDefault;
}

double NumberMember(const TextValue& source, const char* name, double byDefault, double low, double high,
                    const std::string& file) {
    const TextValue* value = source.Find(name);
    if (!value) return byDefault;
    const double number = value->kind == TextValue::Kind::Real      ? value->real
                          : value->kind == TextValue::Kind::Integer ? double(value->integer)
                          : value->kind == TextValue::Kind::Unsigned ? double(value->unsignedInteger)
                                                                      : NAN;
    if (!(number >= low && number <= high))
        throw BuildError(file, value->line, std::string("\"") + name + "\" is a number from " + std::to_string(low) +
                                                " to " + std::to_string(high));
    return number;
}

// The owner's "m_Name", else its local name: what the added objects are called after.
std::string OwnerName(const ObjectSource& owner) {
    if (owner.fields)
        if (const TextValue* name = owner.fields->Find("m_Name"); name && name->kind == TextValue::Kind::String)
            return name->text;
    return owner.name;
}

// Adds objects after their owner in one source.
class Additions {
public:
    explicit Additions(FileSource& file) : m_File(file) {
        for (const ObjectSource& object : file.objects) m_Highest = std::max(m_Highest, object.localID);
    }

    const TextValue* Keep(TextValue value) {
        m_File.generated.push_back(std::make_unique<TextValue>(std::move(value)));
        return m_File.generated.back().get();
    }

    ObjectSource& Add(const std::string& name, const char* className, int classID, int line, TextValue fields) {
        if (m_File.Find(name))
            throw BuildError(m_File.sourceFile, line, "the object \"" + name + "\" the builder adds is named in this file already");
        if (m_Highest == INT32_MAX) throw BuildError(m_File.sourceFile, line, "no local ID is left");
        ObjectSource object;
        object.name = name;
        object.className = className;
        object.classID = classID;
        object.localID = ++m_Highest;
        object.line = line;
        object.fields = Keep(std::move(fields));
        m_Pending.push_back(std::move(object));
        return m_Pending.back();
    }

    // The added objects join the source after every object it gives.
    void Commit() {
        for (ObjectSource& object : m_Pending) m_File.objects.push_back(std::move(object));
        m_Pending.clear();
    }

private:
    FileSource& m_File;
    std::deque<ObjectSource> m_Pending;
    int m_Highest = 0;
};

// One Sprite a rectangle of the owner's texture: the table other objects
// find frames and pictures by.
void AddSprite(Additions& additions, const ObjectSource& owner, const std::string& entry, const std::string& spriteName,
               int x, int y, int w, int h, double pixelsToUnits, int line) {
    const ValueMaker v{line};
    ObjectSource& sprite = additions.Add(
        owner.name + "/" + entry, "Sprite", kClassSprite, line,
        v.Members({{"m_Name", v.String(spriteName)},
                   {"m_Rect", v.Rect(x, y, w, h)},
                   {"m_PixelsToUnits", v.Real(pixelsToUnits)},
                   {"m_RD", v.Members({{"texture", v.String(owner.name)}})}}));
    sprite.sprite = additions.Keep(v.Members({}));
}

// Digits 0 to 9 on a 3 x 5 grid, top row first, the high bit of each row on the left.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// Frame k of n: a one-pixel ring and the frame's number in the ink colour,
// and a spot that goes once round the frame over the n frames, so each
// frame differs from the others and a played sheet shows motion.
void DrawFrame(int k, int n, int w, int h, const PatternColor& background, const PatternColor& ink, uint8_t* pixels,
               int stride, int x0, int y0) {
    const std::string digits = std::to_string(k);
    const int glyphScale = std::max(1, std::min(w / (4 * int(digits.size()) + 2), h / 12));
    const int textWidth = (4 * int(digits.size()) - 1) * glyphScale, textHeight = 5 * glyphScale;
    const int textX = (w - textWidth) / 2, textTop = h - 1 - std::max(1, h / 6);  // from the bottom row
    const double angle = 2.0 * M_PI * double(k) / double(n);
    const double spotX = w / 2.0 + std::sin(angle) * w * 0.3, spotY = h * 0.4 + std::cos(angle) * h * 0.2;
    const double spotRadius = std::max(1.0, std::min(w, h) * 0.08);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool on = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const int tx = x - textX, ty = textTop - y;
            if (!on && tx >= 0 && tx < textWidth && ty >= 0 && ty < textHeight) {
                const int column = tx / glyphScale, row = ty / glyphScale;
                if (column % 4 != 3) on = (kDigits[digits[size_t(column / 4)] - '0'][row] >> (2 - column % 4)) & 1;
            }
            const double dx = x + 0.5 - spotX, dy = y + 0.5 - spotY;
            on = on || dx * dx + dy * dy <= spotRadius * spotRadius;
            std::memcpy(pixels + (size_t(y0 + y) * size_t(stride) + size_t(x0 + x)) * 4, on ? ink.c : background.c, 4);
        }
}

std::string Encoding(const TextValue& source, const std::string& file) {
    const TextValue* value = source.Find("encoding");
    if (!value) return "png";
    if (value->kind != TextValue::Kind::String || value->text != "png")
        throw BuildError(file, value->line, "\"encoding\" of a laid-out texture is \"png\"");
    return value->text;
}

void ExpandSheet(FileSource& file, ObjectSource& owner, Additions& additions) {
    const TextValue& sheet = *owner.sheet;
    const std::string& where = file.sourceFile;
    RejectOthers(sheet, {"frames", "columns", "frame", "colors", "encoding", "pixelsToUnits"}, where, "a sheet");
    const int frames = SourceInteger(SourceMember(sheet, "frames", where, "a sheet gives"), 1, 1024, "\"frames\"", where);
    const int columns = IntegerMember(sheet, "columns", std::min(frames, 8), 1, frames, where);
    const TextValue& size = SourceMember(sheet, "frame", where, "a sheet gives");
    if (size.kind != TextValue::Kind::Array || size.elements.size() != 2)
        throw BuildError(where, size.line, "\"frame\" is a list of two whole pixels [width, height]");
    const int w = SourceInteger(size.elements[0], 4, kMaxSide, "a frame's width", where);
    const int h = SourceInteger(size.elements[1], 4, kMaxSide, "a frame's height", where);
    const std::vector<PatternColor> colors = SourceColors(SourceMember(sheet, "colors", where, "a sheet gives"), 2, where);
    const double ppu = NumberMember(sheet, "pixelsToUnits", 100, 0.001, 1e6, where);
    const int rows = (frames + columns - 1) / columns;
    if (int64_t(columns) * w > kMaxSide || int64_t(rows) * h > kMaxSide)
        throw BuildError(where, sheet.line, "the sheet is wider or taller than " + std::to_string(kMaxSide) + " pixels");

    auto pixels = std::make_shared<GeneratedPixels>();
    pixels->width = columns * w;
    pixels->height = rows * h;
    pixels->encoding = Encoding(sheet, where);
    pixels->rgba.assign(size_t(pixels->width) * size_t(pixels->height) * 4, 0);
    const std::string base = OwnerName(owner);
    // Frames count from the top left along rows, as sheets are read.
    for (int k = 0; k < frames; ++k) {
        const int x = (k % columns) * w, y = (rows - 1 - k / columns) * h;
        DrawFrame(k, frames, w, h, colors[0], colors[1], pixels->rgba.data(), pixels->width, x, y);
        AddSprite(additions, owner, std::to_string(k), base + "_" + std::to_string(k), x, y, w, h, ppu, sheet.line);
    }
    owner.pixels = std::move(pixels);
}

// Packs the sizes into a texture of blank pixels (every byte `fill`), or
// the build error naming what did not fit.
std::shared_ptr<GeneratedPixels> PackedPixels(const std::vector<std::pair<int, int>>& sizes, int padding, uint8_t fill,
                                              const std::string& where, int line, const char* what, PackedLayout& layout) {
    if (!PackRectangles(sizes, padding, kMaxSide, layout))
        throw BuildError(where, line, std::string("the ") + what + " do not fit in a texture of " + std::to_string(kMaxSide) +
                                          " pixels a side");
    auto pixels = std::make_shared<GeneratedPixels>();
    pixels->width = layout.width;
    pixels->height = layout.height;
    pixels->rgba.assign(size_t(layout.width) * size_t(layout.height) * 4, fill);
    return pixels;
}

// The drawing an atlas picture's "art" names: a file of shapes under the
// data folder (VectorArt.h), its faults named by its own path and line.
VectorArt ReadArtFile(const FileSource& file, const TextValue& art) {
    if (art.kind != TextValue::Kind::String || art.text.empty())
        throw BuildError(file.sourceFile, art.line, "\"art\" is the path of a drawing in the data folder");
    const fs::path path = ResolveInsideRoot(file.root, art.text, file.sourceFile, art.line);
    std::ifstream in(path, std::ios::binary);
    if (!in || !fs::is_regular_file(path))
        throw BuildError(file.sourceFile, art.line, "cannot read the drawing \"" + art.text + "\"");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadVectorArt(text, art.text);
}

void ExpandAtlas(FileSource& file, ObjectSource& owner, Additions& additions) {
    const TextValue& atlas = *owner.atlas;
    const std::string& where = file.sourceFile;
    RejectOthers(atlas, {"images", "padding", "encoding", "pixelsToUnits"}, where, "an atlas");
    const int padding = IntegerMember(atlas, "padding", 1, 0, 64, where);
    const double ppu = NumberMember(atlas, "pixelsToUnits", 100, 0.001, 1e6, where);
    const TextValue& images = SourceMember(atlas, "images", where, "an atlas gives");
    if (images.kind != TextValue::Kind::Array || images.elements.empty())
        throw BuildError(where, images.line, "\"images\" is a list of named pictures");

    struct Picture {
        std::string name;
        int line = 0;
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
    };
    std::vector<Picture> pictures;
    std::set<std::string> names;
    for (const TextValue& image : images.elements) {
        if (image.kind != TextValue::Kind::Object) throw BuildError(where, image.line, "each atlas picture is an object");
        const TextValue* art = image.Find("art");
        if (art)
            RejectOthers(image, {"name", "art", "width", "height"}, where, "an atlas picture drawn from art");
        else
            RejectOthers(image, {"name", "pattern", "width", "height", "colors", "cell", "border"}, where, "an atlas picture");
        const TextValue& name = SourceMember(image, "name", where, "an atlas picture gives");
        if (name.kind != TextValue::Kind::String || name.text.empty() || name.text.find('/') != std::string::npos)
            throw BuildError(where, name.line, "a picture's \"name\" is a non-empty text without \"/\"");
        if (!names.insert(name.text).second)
            throw BuildError(where, name.line, "the atlas has two pictures named \"" + name.text + "\"");
        if (art) {
            Picture picture{name.text, image.line, {}, 0, 0};
            picture.width = SourceInteger(SourceMember(image, "width", where, "an atlas picture gives"), 1, kMaxSide, "\"width\"", where);
            picture.height = SourceInteger(SourceMember(image, "height", where, "an atlas picture gives"), 1, kMaxSide, "\"height\"", where);
            DrawVectorArt(ReadArtFile(file, *art), picture.width, picture.height, picture.rgba);
            pictures.push_back(std::move(picture));
            continue;
        }
        const PatternPicture pattern = ReadPattern(image, where, "an atlas picture gives",
                                                   {"checker", "gradient", "softround", "frame"}, kMaxSide);
        int border = 0;
        if (pattern.pattern == "frame")
            border = SourceInteger(SourceMember(image, "border", where, "a frame picture gives"), 0, kMaxSide, "\"border\"", where);
        else if (const TextValue* b = image.Find("border"))
            throw BuildError(where, b->line, "\"border\" is for the frame only");
        Picture picture{name.text, image.line, {}, pattern.width, pattern.height};
        DrawImagePicture(pattern, border, picture.rgba);
        pictures.push_back(std::move(picture));
    }
    std::vector<std::pair<int, int>> sizes;
    for (const Picture& picture : pictures) sizes.emplace_back(picture.width, picture.height);
    PackedLayout layout;
    auto pixels = PackedPixels(sizes, padding, 0, where, atlas.line, "pictures", layout);
    pixels->encoding = Encoding(atlas, where);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i];
        const auto [x, y] = layout.places[i];
        for (int row = 0; row < picture.height; ++row)
            std::memcpy(&pixels->rgba[(size_t(y + row) * size_t(layout.width) + size_t(x)) * 4],
                        &picture.rgba[size_t(row) * size_t(picture.width) * 4], size_t(picture.width) * 4);
        AddSprite(additions, owner, picture.name, picture.name, x, y, picture.width, picture.height, ppu, picture.line);
    }
    owner.pixels = std::move(pixels);
}

// UTF-8 text as code points below 0x10000 (the glyph table's index range).
std::vector<unsigned> CodePoints(const TextValue& value, const std::string& where) {
    if (value.kind != TextValue::Kind::String || value.text.empty())
        throw BuildError(where, value.line, "\"characters\" is a non-empty text");
    std::vector<unsigned> codes;
    const std::string& text = value.text;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        unsigned code = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (int k = 1; k < length && i + size_t(k) < text.size(); ++k) code = (code << 6) | (text[i + size_t(k)] & 0x3Fu);
        i += size_t(length);
        if (code > 0xFFFF) throw BuildError(where, value.line, "a bitmap font holds characters below U+10000 only");
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
    return codes;
}

struct Glyph {
    unsigned code = 0;
    int width = 0, rows = 0;
    std::vector<uint8_t> coverage;  // rows top first
    int left = 0, top = 0;
    float advance = 0.f;
};

struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

void ExpandBitmapFont(FileSource& file, ObjectSource& owner, Additions& additions, const fs::path& fontFolder) {
    const TextValue& source = *owner.bitmapFont;
    const std::string& where = file.sourceFile;
    RejectOthers(source, {"font", "size", "characters", "padding", "shader"}, where, "a bitmap font");
    const TextValue& fontName = SourceMember(source, "font", where, "a bitmap font gives");
    if (fontName.kind != TextValue::Kind::String || fontName.text.empty() || fontName.text.find('/') != std::string::npos ||
        fontName.text == "." || fontName.text == "..")
        throw BuildError(where, fontName.line, "\"font\" is a plain file name in the builder's font folder");
    if (fontFolder.empty()) throw BuildError(where, fontName.line, "no font folder was given to the builder");
    const int size = SourceInteger(SourceMember(source, "size", where, "a bitmap font gives"), 4, 256, "\"size\"", where);
    // Two pixels round each glyph: the texture's smaller levels, which draw
    // the text at a fraction of its size, keep each glyph clear of the next.
    const int padding = IntegerMember(source, "padding", 2, 0, 16, where);
    std::vector<unsigned> codes;
    if (const TextValue* characters = source.Find("characters")) codes = CodePoints(*characters, where);
    else for (unsigned code = 32; code < 127; ++code) codes.push_back(code);

    FreeTypeFace ft;
    const fs::path path = fontFolder / fontName.text;
    if (FT_Init_FreeType(&ft.library) != 0) throw BuildError(where, fontName.line, "the font library does not start");
    if (FT_New_Face(ft.library, path.c_str(), 0, &ft.face) != 0)
        throw BuildError(where, fontName.line, "cannot open the font " + path.string());
    if (FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(size)) != 0)
        throw BuildError(where, source.line, "the font cannot be set to " + std::to_string(size) + " pixels");
    const float ascent = float(ft.face->size->metrics.ascender) / 64.f;
    const float lineSpacing = float(ft.face->size->metrics.height) / 64.f;

    std::vector<Glyph> glyphs;
    for (unsigned code : codes) {
        const FT_UInt index = FT_Get_Char_Index(ft.face, code);
        if (index == 0) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", code);
            throw BuildError(where, source.line, "the font " + fontName.text + " has no glyph for " + hex);
        }
        if (FT_Load_Glyph(ft.face, index, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(ft.face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            throw BuildError(where, source.line, "the font cannot draw character " + std::to_string(code));
        const FT_GlyphSlot slot = ft.face->glyph;
        Glyph glyph;
        glyph.code = code;
        glyph.width = int(slot->bitmap.width);
        glyph.rows = int(slot->bitmap.rows);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.advance = std::floor(float(slot->advance.x) / 64.f + 0.5f);
        glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.rows));
        for (int row = 0; row < glyph.rows; ++row)
            std::memcpy(&glyph.coverage[size_t(row) * size_t(glyph.width)], slot->bitmap.buffer + row * slot->bitmap.pitch,
                        size_t(glyph.width));
        glyphs.push_back(std::move(glyph));
    }
    std::vector<std::pair<int, int>> sizes;
    for (const Glyph& glyph : glyphs) sizes.emplace_back(std::max(1, glyph.width), std::max(1, glyph.rows));
    // White everywhere; the glyphs' coverage is the alpha, as the font shader reads it.
    PackedLayout layout;
    auto pixels = PackedPixels(sizes, padding, 255, where, source.line, "glyphs", layout);
    pixels->format = kTexFormatAlpha8;
    pixels->mipMapped = true;
    for (size_t i = 3; i < pixels->rgba.size(); i += 4) pixels->rgba[i] = 0;
    const ValueMaker v{source.line};
    std::vector<TextValue> rects;
    const float texWidth = float(layout.width), texHeight = float(layout.height);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& glyph = glyphs[i];
        const auto [x, y] = layout.places[i];
        // As the dynamic glyph texture keeps them: the glyph's top row
        // first (at the rectangle's low texture row), the texture rectangle
        // from the bottom row with a negative height up to the top row, the
        // quad from the pen position with y up.
        for (int row = 0; row < glyph.rows; ++row)
            for (int column = 0; column < glyph.width; ++column)
                pixels->rgba[(size_t(y + row) * size_t(layout.width) + size_t(x + column)) * 4 + 3] =
                    glyph.coverage[size_t(row) * size_t(glyph.width) + size_t(column)];
        rects.push_back(v.Members({
            {"index", v.Integer(glyph.code)},
            {"uv", v.Rect(x / texWidth, (y + glyph.rows) / texHeight, glyph.width / texWidth, -glyph.rows / texHeight)},
            {"vert", v.Rect(glyph.left, glyph.top - ascent, glyph.width, -glyph.rows)},
            {"width", v.Real(glyph.advance)},
            {"flipped", v.Bool(false)},
        }));
    }

    const std::string base = OwnerName(owner);
    // Sampled trilinear from its mip maps, clamped at its edges: text drawn
    // smaller than the glyphs' size (a small screen) stays whole, every
    // stroke of a "+" or an "i" there, instead of the few texels a
    // magnified-size sample lands on.
    ObjectSource& texture = additions.Add(
        owner.name + "/Texture", "Texture2D", kClassTexture2D, source.line,
        v.Members({{"m_Name", v.String(base)},
                   {"m_TextureSettings", v.Members({{"m_FilterMode", v.Integer(2)},
                                                    {"m_Aniso", v.Integer(1)},
                                                    {"m_MipBias", v.Real(0)},
                                                    {"m_WrapMode", v.Integer(1)}})}}));
    texture.pixels = std::move(pixels);
    additions.Add(owner.name + "/Material", "Material", kClassMaterial, source.line,
                  v.Members({{"m_Name", v.String(base)},
                             {"m_Shader", source.Find("shader") ? *source.Find("shader") : v.Members({{"file", v.String("library/orvan default resources")},
                                                     {"object", v.String("Font.shader/Shader")}})},
                             {"m_SavedProperties",
                              v.Members({{"m_TexEnvs",
                                          v.List({v.List({v.String("_MainTex"),
                                                          v.Members({{"m_Texture", v.String(owner.name + "/Texture")},
                                                                     {"m_Scale", v.List({v.Real(1), v.Real(1)})},
                                                                     {"m_Offset", v.List({v.Real(0), v.Real(0)})}})})})}})}}));

    // The font's own fields with the baked ones; a source does not give those.
    TextValue fields = owner.fields ? *owner.fields : v.Members({});
    std::vector<std::pair<std::string, TextValue>> baked = {
        {"m_AsciiStartOffset", v.Integer(0)},
        {"m_ConvertCase", v.Integer(0)},
        {"m_LineSpacing", v.Real(lineSpacing)},
        {"m_DefaultMaterial", v.String(owner.name + "/Material")},
        {"m_CharacterRects", v.List(std::move(rects))},
        {"m_Texture", v.String(owner.name + "/Texture")},
        {"m_FontSize", v.Real(size)},
        {"m_Ascent", v.Real(ascent)},
    };
    for (auto& [name, value] : baked) {
        if (const TextValue* given = fields.Find(name))
            throw BuildError(where, given->line, "\"" + name + "\" of a bitmap font is made by the builder");
        fields.members.emplace_back(name, std::move(value));
    }
    owner.fields = additions.Keep(std::move(fields));
}

}  // namespace

bool PackRectangles(const std::vector<std::pair<int, int>>& sizes, int padding, int maxSide, PackedLayout& layout) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Tallest first, then widest; ties keep the given order, so a layout
    // depends on the sizes alone.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sizes[a].second != sizes[b].second ? sizes[a].second > sizes[b].second : sizes[a].first > sizes[b].first;
    });
    int64_t area = 0;
    int widest = 0;
    for (const auto& [w, h] : sizes) {
        area += int64_t(w + 2 * padding) * int64_t(h + 2 * padding);
        widest = std::max(widest, w + 2 * padding);
    }
    int width = 1;
    while (width < widest || int64_t(width) * width < area) width *= 2;
    for (; width <= maxSide; width *= 2) {
        std::vector<std::pair<int, int>> places(sizes.size());
        int x = 0, y = 0, shelf = 0;
        for (size_t i : order) {
            const int w = sizes[i].first + 2 * padding, h = sizes[i].second + 2 * padding;
            if (x + w > width) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            places[i] = {x + padding, y + padding};
            x += w;
            shelf = std::max(shelf, h);
        }
        int height = 1;
        while (height < y + shelf) height *= 2;
        if (height > width) continue;  // wider rather than taller
        layout.width = width;
        layout.height = height;
        layout.places = std::move(places);
        return true;
    }
    return false;
}

namespace {

// A texture whose "image" is a drawing: { "art": path, "width", "height",
// "encoding": "png" }, painted here and loaded as a PNG, as a drawn picture.
void ExpandArtImage(FileSource& file, ObjectSource& owner) {
    const TextValue& image = *owner.image;
    const std::string& where = file.sourceFile;
    RejectOthers(image, {"art", "width", "height", "encoding"}, where, "an image drawn from art");
    auto pixels = std::make_shared<GeneratedPixels>();
    pixels->width = SourceInteger(SourceMember(image, "width", where, "an image gives"), 1, kMaxSide, "\"width\"", where);
    pixels->height = SourceInteger(SourceMember(image, "height", where, "an image gives"), 1, kMaxSide, "\"height\"", where);
    pixels->encoding = Encoding(image, where);
    pixels->keepsMipMaps = true;
    DrawVectorArt(ReadArtFile(file, *image.Find("art")), pixels->width, pixels->height, pixels->rgba);
    owner.pixels = std::move(pixels);
    owner.image = nullptr;
}

}  // namespace

void ExpandGeneratedSources(DataSources& sources, const fs::path& fontFolder) {
    for (FileSource& file : sources.files) {
        Additions additions(file);
        for (ObjectSource& object : file.objects) {
            if (object.image && object.image->kind == TextValue::Kind::Object && object.image->Find("art"))
                ExpandArtImage(file, object);
            if (object.sheet) ExpandSheet(file, object, additions);
            if (object.atlas) ExpandAtlas(file, object, additions);
            if (object.bitmapFont) ExpandBitmapFont(file, object, additions, fontFolder);
        }
        additions.Commit();
    }
}

void ApplyGeneratedPixels(Object& object, const GeneratedPixels& pixels, const std::string& sourceFile, int line) {
    Texture2D& texture = static_cast<Texture2D&>(object);
    if (texture.HasMipMap() && !pixels.keepsMipMaps)
        throw BuildError(sourceFile, line, "a laid-out texture has no mip maps (\"m_MipMap\": false)");
    if (pixels.encoding == "png") {
        LoadEncodedPicture(texture, pixels.rgba, pixels.width, pixels.height, "png", 0, kTexFormatRGBA32, sourceFile, line);
        return;
    }
    if (!texture.InitTexture(pixels.width, pixels.height, pixels.format, pixels.mipMapped ? kTextureInitMipMaps : 0, 1) ||
        !texture.GetRawImageData())
        throw BuildError(sourceFile, line, "the texture refused its size and format");
    const int bpp = GetTextureFormatBytesPerPixel(pixels.format);
    ImageReference destination(pixels.width, pixels.height, pixels.width * bpp, pixels.format, texture.GetRawImageData());
    const ImageReference from(pixels.width, pixels.height, pixels.width * 4, kTexFormatRGBA32,
                              const_cast<uint8_t*>(pixels.rgba.data()));
    destination.BlitImage(from);
    if (pixels.mipMapped && pixels.format == kTexFormatAlpha8)
        CreateCoverageMipMap(texture.GetRawImageData(), pixels.width, pixels.height);  // a font's glyphs
    else
        texture.RebuildMipMap();
}
