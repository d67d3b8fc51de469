#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Runtime/Core/Logging/LogCapture.h"
#include "tests/Runtime/Text/TextLayoutTestSupport.h"

using namespace texttest;

namespace {

ColorRGBA32 FirstColor(std::u16string_view text) {
    std::vector<TextFormatChange> changes;
    EXPECT_TRUE(TextLayout::ParseRichText(text, changes));
    if (changes.empty()) return ColorRGBA32();
    const uint32_t c = changes.front().color;
    return ColorRGBA32(uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24));
}

}  // namespace

TEST(TextLayoutMarkup, ColourValues) {
    struct Case {
        const char* value;
        ColorRGBA32 expected;
    } const cases[] = {
        {"#f00", {255, 0, 0, 255}},       {"#f808", {255, 136, 0, 136}}, {"#FF000080", {255, 0, 0, 128}},
        {"#00ff00", {0, 255, 0, 255}},    {"#12345", {255, 255, 255, 255}}, {"#", {255, 255, 255, 255}},
        {"Red", {255, 0, 0, 255}},        {"LightBlue", {173, 216, 230, 255}}, {"nosuch", {255, 255, 255, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::ParseColor(c.value), c.expected) << c.value;
    // Quotes around a tag's value go.
    EXPECT_EQ(FirstColor(u"<color='Red'>a</color>"), ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(FirstColor(u"<color=\"#0000ff\">a</color>"), ColorRGBA32(0, 0, 255, 255));
}

TEST(TextLayoutMarkup, TagsMustNestOrTheStringIsLaidOutVerbatim) {
    FixedFontScope font;
    struct Case {
        std::u16string text;
        bool valid;
        int glyphs;  // triangles / 2 over all materials
    } const cases[] = {
        {u"<b>ab</b>cd", true, 4},
        {u"<B>ab</B>", true, 2},
        {u"<b>ab", false, 5},
        {u"ab</b>", false, 6},
        {u"<b>ab</i>", false, 9},
        {u"<i><b>a</b></i>", true, 1},
        {u"<size=20>a</size>", true, 1},
        {u"</quad>", false, 7},
        {u"<x>", false, 3},
        {u"<br>", true, 4},  // not a tag
    };
    for (const Case& c : cases) {
        std::vector<TextFormatChange> changes;
        EXPECT_EQ(TextLayout::ParseRichText(c.text, changes), c.valid) << std::string(c.text.begin(), c.text.end());
        logtest::LogCapture log;  // size overrides on a fixed font are reported
        LaidOut out(*font, c.text, Settings());
        EXPECT_EQ(out.GlyphCount(), c.glyphs) << std::string(c.text.begin(), c.text.end());
    }
    // Without rich text a tag is three glyphs.
    TextLayoutSettings plain = Settings();
    plain.richText = false;
    EXPECT_EQ(LaidOut(*font, u"<b>", plain).GlyphCount(), 3);
}

TEST(TextLayoutMarkup, TagCharactersAreDegenerateAndColourAppliesToTheRun) {
    FixedFontScope font;
    LaidOut out(*font, u"<color=#f00>a</color>b", Settings());
    // The tag's slots all sit at the pen.
    for (int n = 0; n < 12; ++n)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(out.vertices[size_t(4 * n + k)].position.x, 0.f) << n;
    EXPECT_EQ(out.vertices[4 * 12].color, ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(out.vertices[4 * 21].color, ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(out.X(21), kAdvance);
    EXPECT_EQ(out.layout.GetIndices(0)[0], 4 * 12 + 1);
}

TEST(TextLayoutMarkup, MaterialsAndQuads) {
    FixedFontScope font;
    {
        logtest::LogCapture log;
        LaidOut out(*font, u"<material=9>ab</material>", Settings());
        EXPECT_EQ(CountMessage(log, "Only 8 materials are allowed per TextMesh."), 1);
        EXPECT_EQ(out.layout.GetMaterialCount(), 1);
        EXPECT_EQ(out.GlyphCount(0), 2);
    }
    LaidOut coloured(*font, u"a<material=2>b</material>", Settings());
    EXPECT_EQ(coloured.layout.GetMaterialCount(), 3);
    EXPECT_EQ(coloured.GlyphCount(0), 1);
    EXPECT_EQ(coloured.GlyphCount(2), 1);

    // A quad needs no closing tag; its width is half its height here.
    const std::u16string quad = u"<quad material=2 x=0.5 y=0 width=0.5 height=1>";
    LaidOut inline_(*font, quad + u"a", Settings());
    EXPECT_TRUE(inline_.fits);
    ASSERT_EQ(inline_.GlyphCount(2), 1);
    EXPECT_EQ(inline_.GlyphCount(0), 1);
    const int slot = int(quad.size()) - 1;
    const TextVertex* v = &inline_.vertices[size_t(4 * slot)];
    const float width = v[1].position.x - v[0].position.x;
    const float height = v[2].position.y - v[1].position.y;
    EXPECT_FLOAT_EQ(height, 8.f);  // the ascent at the font's own size
    EXPECT_FLOAT_EQ(width, height * 0.5f);
    EXPECT_FLOAT_EQ(v[0].uv0.x, 0.5f);
    EXPECT_FLOAT_EQ(v[0].uv0.y, 1.f);
    EXPECT_FLOAT_EQ(inline_.X(int(quad.size())), 4.f);  // the next glyph follows the quad
}

TEST(TextLayoutMarkup, SizeTagsAreClampedAndSaturate) {
    FixedFontScope font;
    struct Case {
        const char16_t* text;
        float height;
    } const cases[] = {
        {u"<size=20>a</size>", 24.f},
        {u"<size=5000>a</size>", 1200.f},
        {u"<size=99999999999999>a</size>", 1200.f},
        {u"<size=0>a</size>", 12.f},  // the base size
    };
    for (const Case& c : cases) {
        logtest::LogCapture log;
        LaidOut out(*font, c.text, Settings());
        EXPECT_FLOAT_EQ(out.layout.GetHeight(), c.height) << std::string(c.text, c.text + 10);
    }
}

TEST(TextLayoutLines, WrappingAtSpacesAndInsideLongWords) {
    FixedFontScope font;
    TextLayoutSettings settings = Settings();
    settings.maxWidth = 60.f;
    LaidOut words(*font, u"abcd efgh", settings);
    EXPECT_TRUE(words.fits);
    EXPECT_EQ(words.layout.GetLineStarts(), (std::vector<int>{0, 5}));
    EXPECT_EQ(words.X(5), 0.f);
    EXPECT_EQ(words.Y(5), kLine);
    EXPECT_EQ(words.layout.GetCursorPositions()[5], Vector2f(0.f, kLine));

    settings.maxWidth = 35.f;
    LaidOut word(*font, u"abcdefgh", settings);
    EXPECT_EQ(word.layout.GetLineStarts(), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(word.X(3), 0.f);
    EXPECT_EQ(word.X(7), kAdvance);

    // A trailing space before a wrap does not count for the alignment.
    settings.maxWidth = 60.f;
    settings.alignment = 2;
    LaidOut right(*font, u"abcd efgh", settings);
    EXPECT_EQ(right.X(0), -40.f);
    EXPECT_EQ(right.X(5), -40.f);
    settings.alignment = 1;
    LaidOut centre(*font, u"ab\nabcd", settings);
    EXPECT_EQ(centre.X(0), -10.f);
    EXPECT_EQ(centre.X(3), -20.f);
    EXPECT_EQ(centre.layout.GetTextRect(), Rectf(-20.f, 0.f, 40.f, 2 * kLine));
}

TEST(TextLayoutLines, HeightLimitStopsAfterTheLastWholeLine) {
    FixedFontScope font;
    TextLayoutSettings settings = Settings();
    settings.maxHeight = kLine;
    LaidOut one(*font, u"ab\ncd", settings);
    EXPECT_FALSE(one.fits);
    EXPECT_EQ(one.layout.GetLineStarts().size(), 1u);
    EXPECT_EQ(one.GlyphCount(), 2);

    settings.overrun = true;
    LaidOut all(*font, u"ab\ncd", settings);
    EXPECT_FALSE(all.fits);
    EXPECT_EQ(all.GlyphCount(), 4);

    // A single line that fits exactly fits.
    settings.overrun = false;
    EXPECT_TRUE(LaidOut(*font, u"abcd", settings).fits);
    settings.maxHeight = kLine - 1.f;
    EXPECT_FALSE(LaidOut(*font, u"abcd", settings).fits);
}

TEST(TextLayoutLines, TabsStopAtMultiplesOfTheTabWidthNeverZero) {
    FixedFontScope font;
    TextLayoutSettings settings = Settings();
    settings.tabSize = 4;  // 4 spaces of 5 pixels
    EXPECT_EQ(LaidOut(*font, u"a\tb", settings).X(2), 20.f);
    EXPECT_EQ(LaidOut(*font, u"abcd\tb", settings).X(5), 60.f);
    settings.tabSize = 0;  // a width of 1
    EXPECT_EQ(LaidOut(*font, u"a\tb", settings).X(2), 11.f);
    // A tab past the wrap width ends the line.
    settings.tabSize = 4;
    settings.maxWidth = 30.f;
    LaidOut wrapped(*font, u"abc\td", settings);
    EXPECT_EQ(wrapped.layout.GetLineStarts(), (std::vector<int>{0, 4}));
    EXPECT_EQ(wrapped.Y(4), kLine);
}

TEST(TextLayoutLines, LongStringsKeepTheirFirst16382Characters) {
    FixedFontScope font;
    const std::u16string text(20000, u'a');
    TextLayout layout(*font, text, Settings());
    EXPECT_EQ(layout.GetCharacterCount(), 16382);
    EXPECT_EQ(layout.GetVertexSlotCount(), 4 * 16383);
    std::vector<TextVertex> vertices(size_t(layout.GetVertexSlotCount()));
    layout.Layout(vertices.data());
    EXPECT_EQ(layout.GetIndices(0).size(), 6u * 16382u);
    EXPECT_EQ(layout.GetIndices(0).back(), 4 * 16381);
}

TEST(TextLayoutGlyphs, KerningPairsUseFullCodes) {
    FixedFontScope font;
    Font::KerningValues kerning;
    kerning[{uint16_t('A'), uint16_t('V')}] = -2.f;
    kerning[{uint16_t(0x100), uint16_t(0x101)}] = 3.f;
    // Same low bytes as the pair above; must not be taken for it.
    kerning[{uint16_t('a'), uint16_t('b')}] = 7.f;
    font->SetKerningValues(kerning);
    EXPECT_EQ(LaidOut(*font, u"AV", Settings()).X(1), kAdvance - 2.f);
    EXPECT_EQ(LaidOut(*font, u"A V", Settings()).X(2), kAdvance + kSpace - 2.f);  // pairs span spaces
    EXPECT_EQ(LaidOut(*font, u"\u0100\u0101", Settings()).X(1), kAdvance + 3.f);
    EXPECT_EQ(LaidOut(*font, u"\u0161\u0162", Settings()).X(1), 0.f);  // no glyphs: no kerning either
    EXPECT_EQ(LaidOut(*font, u"ab", Settings()).X(1), kAdvance + 7.f);
}

TEST(TextLayoutGlyphs, QuadCornersAndIndices) {
    FixedFontScope font;
    LaidOut out(*font, u"ab", Settings());
    const TextVertex* v = &out.vertices[4];
    EXPECT_EQ(v[0].position, Vector3f(10.f, 0.f, 0.f));
    EXPECT_EQ(v[1].position, Vector3f(18.f, 0.f, 0.f));
    EXPECT_EQ(v[2].position, Vector3f(18.f, 10.f, 0.f));
    EXPECT_EQ(v[3].position, Vector3f(10.f, 10.f, 0.f));
    EXPECT_EQ(v[0].uv0, Vector2f(0.f, 0.1f));
    EXPECT_EQ(v[2].uv0, Vector2f(0.1f, 0.f));
    EXPECT_EQ(out.layout.GetIndices(0),
              (std::vector<uint16_t>{1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4}));
    // The final newline's slot keeps the default normal and tangent.
    EXPECT_EQ(out.vertices[8].normal, Vector3f(0.f, 0.f, -1.f));
    EXPECT_EQ(out.layout.GetTextRect(), Rectf(0.f, 0.f, 20.f, kLine));
}

TEST(TextLayoutMarkup, MalformedMarkupNeverReadsOutsideTheString) {
    FixedFontScope font;
    const char16_t* const cases[] = {
        u"<",           u"<<<>>>",         u"<quad",           u"<quad x=",       u"<color=",
        u"<size=-5>a</size>", u"<material=99999999999>a</material>", u"</b></b>", u"<b><i></b></i>",
        u"<quad width=1 height=0>", u"<size=>a</size>", u"a<b=", u"<color='>a</color>",
    };
    for (const char16_t* text : cases) {
        logtest::LogCapture log;
        LaidOut out(*font, text, Settings());
        const int length = int(std::u16string_view(text).size());
        EXPECT_LE(out.GlyphCount(), length) << std::string(text, text + length);
        for (const TextVertex& vertex : out.vertices) {
            EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y))
                << std::string(text, text + length);
        }
    }
}
