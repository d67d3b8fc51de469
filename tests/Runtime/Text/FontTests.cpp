#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFace.h"

namespace {

constexpr const char* kOverrideMessage = "Font size and style overrides are only supported for dynamic fonts.";

Font::FontData ReadFreeFont() {
    std::ifstream in(std::string(ORVAN_FONT_DIR) + "/LiberationSans-Regular.ttf", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Font::FontData(bytes.begin(), bytes.end());
}

// A font made through the class registry, destroyed with the scope.
struct FontScope {
    Font* font = nullptr;
    FontScope() {
        Object* object = Object::CreateByClassID(kClassFont);
        font = dynamic_cast<Font*>(object);
        if (!font && object) DestroySingleObject(object);
    }
    ~FontScope() {
        if (font) DestroySingleObject(font);
    }
};

// The dynamic font the built-in resources hold, as it stands after loading.
void MakeFreeDynamicFont(Font& font, int size = 16) {
    font.SetConvertCase(Font::kDynamicFont);
    font.SetFontSize(size);
    font.SetFontData(ReadFreeFont());
    font.OnAfterLoad(0);
}

int CountMessage(const LogCapture& log, const std::string& text) {
    int count = 0;
    for (const std::string& message : log.Messages()) count += message == text;
    return count;
}

bool Overlap(const Rectf& a, const Rectf& b) {
    return a.x < b.GetXMax() && b.x < a.GetXMax() && a.y < b.GetYMax() && b.y < a.GetYMax();
}

}  // namespace

TEST(Font, TheRegisteredClassKeepsItsFieldsThroughItsTransfers) {
    FontScope written, read;
    ASSERT_NE(written.font, nullptr) << "class 128 is not the font class";
    ASSERT_NE(read.font, nullptr);
    Font& font = *written.font;
    font.SetName("Arial.ttf");
    font.SetFontSize(24);
    font.SetConvertCase(Font::kDynamicFont);
    font.SetFontNames({EngineString("Arial"), EngineString("Liberation Sans")});
    font.SetFontData(Font::FontData{'a', 'b', 'c'});  // an odd length: the fields after it follow aligned
    font.SetTexture(PPtr<Texture>(1234));
    font.SetMaterial(PPtr<FontMaterialReference>(5678));

    DynamicArray<uint8_t> data;
    WriteObjectToVector(font, data);
    ReadObjectFromVector(*read.font, data);
    const Font& copy = *read.font;
    EXPECT_STREQ(copy.GetName(), "Arial.ttf");
    EXPECT_EQ(copy.GetFontSize(), 24);
    EXPECT_TRUE(copy.IsDynamic());
    ASSERT_EQ(copy.GetFontNames().size(), 2u);
    EXPECT_EQ(copy.GetFontNames()[1], "Liberation Sans");
    EXPECT_EQ(std::string(copy.GetFontData().begin(), copy.GetFontData().end()), "abc");
    EXPECT_EQ(copy.GetTexture().GetInstanceID(), 1234);
    EXPECT_EQ(copy.GetMaterial().GetInstanceID(), 5678);
    EXPECT_FLOAT_EQ(copy.GetPixelScale(), 1.f);
}

TEST(DynamicFont, AnswersFromItsFontDataAndDrawsTheRequestedGlyphs) {
    FontScope scope;
    ASSERT_NE(scope.font, nullptr);
    Font& font = *scope.font;
    MakeFreeDynamicFont(font);
    ASSERT_GT(font.GetFontData().size(), 1000u);

    // Metrics from the data at the own size; line spacing scales with the size.
    EXPECT_GT(font.GetLineSpacing(), 16.f);
    EXPECT_LT(font.GetLineSpacing(), 20.f);
    EXPECT_GT(font.GetAscent(), 12.f);
    EXPECT_LT(font.GetAscent(), 16.f);
    EXPECT_FLOAT_EQ(font.GetLineSpacing(32), 2.f * font.GetLineSpacing());
    EXPECT_FLOAT_EQ(font.GetLineSpacing(0), font.GetLineSpacing());

    EXPECT_TRUE(font.HasCharacter(u'A'));
    EXPECT_TRUE(font.HasCharacter(u'\u00e9'));
    EXPECT_FALSE(font.HasCharacter(u'\u4e00'));  // the face has no CJK glyphs
    EXPECT_FALSE(font.HasCharacterInTexture(u'H'));
    EXPECT_FLOAT_EQ(font.GetCharacterWidth(u'H'), 0.f);

    LogCapture log;
    const std::u16string text = u"Hello \u4e00";
    ASSERT_TRUE(font.RequestCharactersInTexture(text.data(), int(text.size())));
    ASSERT_TRUE(font.RequestCharactersInTexture(text.data(), int(text.size()), 32, Font::kStyleBold));
    EXPECT_TRUE(log.Messages().empty()) << "a dynamic font takes sizes and styles";

    EXPECT_TRUE(font.HasCharacterInTexture(u'H'));
    EXPECT_TRUE(font.HasCharacterInTexture(u'H', 16));  // the own size, given
    EXPECT_TRUE(font.HasCharacterInTexture(u'H', 32, Font::kStyleBold));
    EXPECT_FALSE(font.HasCharacterInTexture(u'H', 32));
    EXPECT_FALSE(font.HasCharacterInTexture(u'Z'));
    EXPECT_FALSE(font.HasCharacterInTexture(u'\u4e00'));

    const float h16 = font.GetCharacterWidth(u'H'), l16 = font.GetCharacterWidth(u'l');
    EXPECT_GT(l16, 0.f);
    EXPECT_GT(h16, l16);
    EXPECT_NEAR(font.GetCharacterWidth(u'H', 32, Font::kStyleBold), 2.f * h16, 3.f);

    // The rectangles name pixels the glyph was drawn into.
    const GlyphAtlas& atlas = font.GetGlyphAtlas();
    ASSERT_GT(atlas.GetWidth(), 0);
    Rectf uv, vert;
    bool flipped = true;
    ASSERT_TRUE(font.GetCharacterRenderInfo(u'H', 0, Font::kStyleNormal, uv, vert, flipped));
    EXPECT_FALSE(flipped);
    EXPECT_GT(vert.width, 0.f);
    EXPECT_LT(vert.height, 0.f);
    EXPECT_NEAR(vert.y, 12.f, 1.5f);  // the top of a capital: near the cap height
    ASSERT_GE(uv.x, 0.f);
    ASSERT_GE(uv.y, 0.f);
    ASSERT_LE(uv.GetXMax(), 1.f);
    ASSERT_LE(uv.GetYMax(), 1.f);
    const int x0 = int(uv.x * atlas.GetWidth() + 0.5f), y0 = int(uv.y * atlas.GetHeight() + 0.5f);
    const int w = int(uv.width * atlas.GetWidth() + 0.5f), h = int(uv.height * atlas.GetHeight() + 0.5f);
    EXPECT_EQ(float(w), vert.width);
    int covered = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) covered += atlas.GetPixels()[y * atlas.GetWidth() + x] > 128;
    EXPECT_GT(covered, w * h / 4);

    EXPECT_FALSE(font.GetCharacterRenderInfo(u'Z', 0, 0, uv, vert, flipped));
    EXPECT_EQ(uv, Rectf());
    EXPECT_EQ(vert, Rectf());
}

TEST(DynamicFont, AFullTextureIsRebuiltLargerAndKeepsEveryGlyph) {
    static int s_Rebuilt = 0;
    s_Rebuilt = 0;
    Font::SetTextureRebuiltCallback([](Font&) { ++s_Rebuilt; });
    FontScope scope;
    ASSERT_NE(scope.font, nullptr);
    Font& font = *scope.font;
    MakeFreeDynamicFont(font);

    std::u16string printable;
    for (char16_t c = 0x21; c < 0x7f; ++c) printable += c;
    ASSERT_TRUE(font.RequestCharactersInTexture(printable.data(), int(printable.size()), 60));
    Font::SetTextureRebuiltCallback(nullptr);

    EXPECT_GT(font.GetGlyphAtlas().GetWidth() * font.GetGlyphAtlas().GetHeight(),
              GlyphAtlas::kInitialSize * GlyphAtlas::kInitialSize);
    EXPECT_GE(font.GetTextureRebuildCount(), 1);
    EXPECT_EQ(s_Rebuilt, font.GetTextureRebuildCount());
    ASSERT_EQ(font.GetCharacterInfos().size(), printable.size());
    std::vector<Rectf> rects;
    for (char16_t c : printable) {
        Rectf uv, vert;
        bool flipped = false;
        ASSERT_TRUE(font.GetCharacterRenderInfo(c, 60, 0, uv, vert, flipped)) << char(c);
        EXPECT_LE(uv.GetXMax(), 1.f);
        EXPECT_LE(uv.GetYMax(), 1.f);
        for (const Rectf& other : rects) EXPECT_FALSE(Overlap(uv, other)) << char(c);
        rects.push_back(uv);
    }
}

TEST(StaticFont, SizeAndStyleOverridesLogAndUseTheOwnGlyphs) {
    FontScope scope;
    ASSERT_NE(scope.font, nullptr);
    Font& font = *scope.font;
    font.SetFontSize(20);
    // A static font's glyphs come with its data.
    CharacterInfo glyph;
    glyph.index = 'A';
    glyph.width = 11.f;
    glyph.uv = Rectf(0.f, 0.f, 0.5f, 0.5f);
    font.SetCharacterInfos(Font::CharacterInfos{glyph});

    struct Case {
        int size, style;
        bool logs;
    };
    const Case cases[] = {{0, 0, false}, {20, 0, false}, {21, 0, true}, {0, Font::kStyleBold, true},
                          {20, Font::kStyleItalic, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " style " << c.style);
        LogCapture log;
        EXPECT_FLOAT_EQ(font.GetCharacterWidth(u'A', c.size, c.style), 11.f);
        EXPECT_TRUE(font.HasCharacterInTexture(u'A', c.size, c.style));
        Rectf uv, vert;
        bool flipped = true;
        EXPECT_TRUE(font.GetCharacterRenderInfo(u'A', c.size, c.style, uv, vert, flipped));
        EXPECT_EQ(uv, glyph.uv);
        EXPECT_EQ(CountMessage(log, kOverrideMessage), c.logs ? 3 : 0);
        for (const LogCapture::Entry& entry : log.Entries()) EXPECT_EQ(entry.mode & kLogError, kLogError);
    }

    LogCapture log;
    EXPECT_TRUE(font.HasCharacter(u'A', 30, Font::kStyleBold));
    EXPECT_FALSE(font.HasCharacter(u'B'));
    const char16_t request[] = u"AB";
    EXPECT_TRUE(font.RequestCharactersInTexture(request, 2, 30, Font::kStyleBold));
    EXPECT_FALSE(font.HasCharacterInTexture(u'B'));
    EXPECT_TRUE(log.Messages().empty());
}

TEST(DynamicFont, DataThatIsNotAFontDrawsNothing) {
    const Font::FontData cases[] = {Font::FontData(), Font::FontData(4096, '\x7f'),
                                    Font::FontData{'\0', '\1', '\0', '\0', '\0', '\x10'}};
    for (const Font::FontData& data : cases) {
        SCOPED_TRACE(data.size());
        FontScope scope;
        ASSERT_NE(scope.font, nullptr);
        Font& font = *scope.font;
        font.SetConvertCase(Font::kDynamicFont);
        font.SetFontData(data);
        font.OnAfterLoad(0);
        EXPECT_FLOAT_EQ(font.GetLineSpacing(), 0.f);
        EXPECT_FALSE(font.HasCharacter(u'A'));
        const char16_t request[] = u"A";
        EXPECT_FALSE(font.RequestCharactersInTexture(request, 1));
        EXPECT_FALSE(font.HasCharacterInTexture(u'A'));
    }
}

TEST(DynamicFont, AnInstalledFontSystemAnswersInPlaceOfFreeType) {
    // A font system that knows one character and draws it as a 3 x 2 block.
    struct BlockFace final : FontFace {
        bool HasGlyph(uint32_t character) const override { return character == 'x'; }
        FontFaceMetrics GetMetrics(int pixelSize) override { return {float(pixelSize), 2.f * float(pixelSize)}; }
        float GetAdvance(uint32_t character, int, int) override { return character == 'x' ? 4.f : 0.f; }
        bool RenderGlyph(uint32_t character, int, int, RenderedGlyph& out) override {
            if (character != 'x') return false;
            out.width = 3;
            out.height = 2;
            out.top = 2;
            out.advance = 4.f;
            out.coverage.assign(6, 255);
            return true;
        }
    };
    SetFontFaceOpener([](const uint8_t*, size_t) -> std::unique_ptr<FontFace> { return std::make_unique<BlockFace>(); });
    FontScope scope;
    ASSERT_NE(scope.font, nullptr);
    Font& font = *scope.font;
    font.SetConvertCase(Font::kDynamicFont);
    font.SetFontSize(10);
    font.SetFontData(Font::FontData{'?'});
    font.OnAfterLoad(0);
    const char16_t request[] = u"xy";
    const bool drawn = font.RequestCharactersInTexture(request, 2);
    SetFontFaceOpener(nullptr);

    EXPECT_TRUE(drawn);
    EXPECT_FLOAT_EQ(font.GetLineSpacing(), 20.f);
    EXPECT_FLOAT_EQ(font.GetAscent(), 10.f);
    EXPECT_TRUE(font.HasCharacter(u'x'));
    EXPECT_FALSE(font.HasCharacter(u'y'));
    EXPECT_FLOAT_EQ(font.GetCharacterWidth(u'x'), 4.f);
    Rectf uv, vert;
    bool flipped = true;
    ASSERT_TRUE(font.GetCharacterRenderInfo(u'x', 10, 0, uv, vert, flipped));
    EXPECT_EQ(vert, Rectf(0.f, 2.f, 3.f, -2.f));
    EXPECT_FLOAT_EQ(uv.width * float(font.GetGlyphAtlas().GetWidth()), 3.f);
}

TEST(DynamicFont, AGlyphNoTextureHoldsFailsAndTheRestOfTheRequestIsStillDrawn) {
    // 'w' is wider than the largest texture; 'x' is a small block.
    struct WideFace final : FontFace {
        bool HasGlyph(uint32_t character) const override { return character == 'w' || character == 'x'; }
        FontFaceMetrics GetMetrics(int pixelSize) override { return {float(pixelSize), float(pixelSize)}; }
        float GetAdvance(uint32_t, int, int) override { return 1.f; }
        bool RenderGlyph(uint32_t character, int, int, RenderedGlyph& out) override {
            out.width = character == 'w' ? GlyphAtlas::kMaxSize + 1 : 2;
            out.height = 1;
            out.advance = 1.f;
            out.coverage.assign(size_t(out.width), 255);
            return true;
        }
    };
    SetFontFaceOpener([](const uint8_t*, size_t) -> std::unique_ptr<FontFace> { return std::make_unique<WideFace>(); });
    FontScope scope;
    ASSERT_NE(scope.font, nullptr);
    Font& font = *scope.font;
    font.SetConvertCase(Font::kDynamicFont);
    font.SetFontData(Font::FontData{'?'});
    const char16_t request[] = u"wx";
    const bool drawn = font.RequestCharactersInTexture(request, 2);
    const bool again = font.RequestCharactersInTexture(request, 2);
    SetFontFaceOpener(nullptr);

    EXPECT_FALSE(drawn);
    EXPECT_FALSE(again);
    EXPECT_FALSE(font.HasCharacterInTexture(u'w'));
    EXPECT_TRUE(font.HasCharacterInTexture(u'x'));
    EXPECT_GE(font.GetGlyphAtlas().GetWidth(), GlyphAtlas::kInitialSize);
}

TEST(FreeTypeFace, RefusesAGlyphLargerThanAnyTexture) {
    // The free font with its em square shrunk from 2048 to 16 units: every
    // outline comes out 128 times larger than its pixel size asks.
    Font::FontData data = ReadFreeFont();
    ASSERT_GT(data.size(), 12u);
    auto u16 = [&](size_t at) { return unsigned(uint8_t(data[at])) << 8 | uint8_t(data[at + 1]); };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    size_t head = 0;
    for (unsigned i = 0, tables = u16(4); i < tables; ++i)
        if (std::string(&data[12 + 16 * i], 4) == "head") head = u32(12 + 16 * i + 8);
    ASSERT_NE(head, 0u);
    ASSERT_EQ(u16(head + 18), 2048u);
    data[head + 18] = 0;
    data[head + 19] = 16;

    std::unique_ptr<FontFace> face = OpenFontFace(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    ASSERT_NE(face, nullptr);
    RenderedGlyph glyph;
    EXPECT_TRUE(face->RenderGlyph('.', 2, 0, glyph)) << "a small glyph still draws";
    // At 64 pixels 'W' would be about 10000 pixels wide.
    EXPECT_FALSE(face->RenderGlyph('W', 64, 0, glyph));
    EXPECT_TRUE(glyph.coverage.empty());
}
