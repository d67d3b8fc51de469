#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "tests/Runtime/Text/FontTestSupport.h"

namespace {

constexpr const char* kOverrideMessage = "Font size and style overrides are only supported for dynamic fonts.";

CharacterInfo Record(unsigned index, float width, int size = 0, int style = 0) {
    CharacterInfo info;
    info.index = index;
    info.width = width;
    info.size = size;
    info.style = style;
    info.uv = Rectf(width, 0.f, 1.f, 1.f);
    return info;
}

}  // namespace

TEST(Font, StoresVersionFourInItsOrderWithTheSizeAsAFloat) {
    ObjectScope<Font> font(kClassFont);
    ASSERT_NE(font.object, nullptr) << "class 128 is not the font class";
    TypeTree tree;
    GenerateTypeTree(*font, tree);
    EXPECT_EQ(tree.m_Version, 4);
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children) {
        fields.push_back(std::string(child.m_Name.c_str()) + " " + child.m_Type.c_str());
        if (child.m_Name == "m_Texture" || child.m_Name == "m_FontSize") {
            EXPECT_EQ(child.m_MetaFlag & 1, 1);
        }
        if (child.m_Name == "m_FontRenderingMode") {
            EXPECT_EQ(child.m_MetaFlag & 1, 0);
        }
    }
    const std::vector<std::string> expected = {
        "m_Name string",           "m_AsciiStartOffset int",      "m_Kerning float",
        "m_LineSpacing float",     "m_CharacterSpacing int",      "m_CharacterPadding int",
        "m_ConvertCase int",       "m_DefaultMaterial PPtr<Material>", "m_CharacterRects vector",
        "m_Texture PPtr<Texture>", "m_KerningValues map",         "m_PixelScale float",
        "m_FontData vector",       "m_FontSize float",            "m_Ascent float",
        "m_DefaultStyle unsigned int", "m_FontNames vector",      "m_FallbackFonts vector",
        "m_FontRenderingMode int"};
    EXPECT_EQ(fields, expected);
}

TEST(Font, FieldsRoundTripAndADynamicFontKeepsNoStoredRects) {
    ObjectScope<Font> written(kClassFont), read(kClassFont), other(kClassFont);
    Font& font = *written;
    font.SetName("Arial.ttf");
    font.SetFontSize(24);
    font.SetAsciiStartOffset(3);
    font.SetKerning(1.5f);
    font.SetCharacterSpacing(2);
    font.SetCharacterPadding(1);
    font.SetAscent(13.5f);
    font.SetDefaultStyle(2);
    font.SetFontRenderingMode(3);
    font.SetFontNames({EngineString("Arial"), EngineString("Liberation Sans")});
    font.SetFallbackFonts({PPtr<Font>(other.object)});
    font.SetFontData(Font::FontData{'a', 'b', 'c'});  // an odd length: the fields after it follow aligned
    font.SetCharacterInfos({Record('x', 4.f)});

    DynamicArray<uint8_t> data;
    WriteObjectToVector(font, data);
    ReadObjectFromVector(*read, data);
    const Font& copy = *read;
    EXPECT_STREQ(copy.GetName(), "Arial.ttf");
    EXPECT_EQ(copy.GetFontSize(), 24);
    EXPECT_EQ(copy.GetAsciiStartOffset(), 3);
    EXPECT_FLOAT_EQ(copy.GetKerning(), 1.5f);
    EXPECT_EQ(copy.GetCharacterSpacing(), 2);
    EXPECT_EQ(copy.GetCharacterPadding(), 1);
    EXPECT_FLOAT_EQ(copy.GetAscent(), 13.5f);
    EXPECT_EQ(copy.GetDefaultStyle(), 2u);
    EXPECT_EQ(copy.GetFontRenderingMode(), 3);
    ASSERT_EQ(copy.GetFontNames().size(), 2u);
    EXPECT_EQ(copy.GetFontNames()[1], "Liberation Sans");
    ASSERT_EQ(copy.GetFallbackFonts().size(), 1u);
    EXPECT_EQ(copy.GetFallbackFonts()[0].GetInstanceID(), other->GetInstanceID());
    EXPECT_EQ(std::string(copy.GetFontData().begin(), copy.GetFontData().end()), "abc");
    ASSERT_EQ(copy.GetCharacterInfos().size(), 1u);
    EXPECT_EQ(copy.GetCharacterInfos()[0].index, unsigned('x'));

    // Dynamic: nothing written, and what was stored is dropped on reading.
    font.SetConvertCase(Font::kDynamicFont);
    DynamicArray<uint8_t> dynamicData;
    WriteObjectToVector(font, dynamicData);
    EXPECT_EQ(dynamicData.size() + 44, data.size()) << "one 44-byte record less";
    read->SetConvertCase(0);
    ReadObjectFromVector(*read, dynamicData);
    EXPECT_TRUE(read->GetCharacterInfos().empty());
}

TEST(Font, ConvertsCaseAndOffsetsCodesIntoIndices) {
    ObjectScope<Font> font(kClassFont);
    struct Case {
        int convertCase, offset;
        unsigned code, index;
    };
    const Case cases[] = {
        {2, 0, 'A', 'a'},  {2, 0, 'a', 'a'},   {1, 0, 'a', 'A'},        {0, 0, 'A', 'A'},
        {0, 32, 'a', 65},  {2, 0, 0x141, 'a'}, {2, 0, 0x1e9, 0xffffffe9u}, {0, 0, 0x4e00, 0x4e00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.convertCase << " " << c.offset << " " << c.code);
        font->SetConvertCase(c.convertCase);
        font->SetAsciiStartOffset(c.offset);
        EXPECT_EQ(font->ToCharacterIndex(c.code), c.index);
    }

    font->SetConvertCase(2);
    font->SetAsciiStartOffset(0);
    font->SetCharacterInfos({Record('a', 7.f)});
    font->OnAfterLoad(0);
    EXPECT_FLOAT_EQ(font->GetCharacterWidth('A'), 7.f);
    font->SetConvertCase(0);
    font->SetAsciiStartOffset(32);
    font->SetCharacterInfos({Record(65, 9.f)});
    font->OnAfterLoad(0);
    EXPECT_FLOAT_EQ(font->GetCharacterWidth('a'), 9.f);
    EXPECT_FALSE(font->HasCharacter('A'));
}

TEST(Font, AStaticFontAnswersItsOwnSizeAndLogsOverrides) {
    ObjectScope<Font> font(kClassFont);
    font->SetFontSize(20);
    font->SetKerning(2.f);
    font->SetCharacterInfos({Record('A', 11.f)});
    font->OnAfterLoad(0);
    struct Case {
        int size;
        unsigned style;
        bool logs;
    };
    const Case cases[] = {{0, 0, false}, {20, 0, false}, {21, 0, true}, {0, 1, true}, {20, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " style " << c.style);
        LogCapture log;
        EXPECT_FLOAT_EQ(font->GetCharacterWidth('A', c.size, c.style), 22.f);
        EXPECT_TRUE(font->HasCharacterInTexture('A', c.size, c.style));
        Rectf uv, vert;
        bool flipped = true;
        EXPECT_TRUE(font->GetCharacterRenderInfo('A', c.size, c.style, uv, vert, flipped));
        EXPECT_EQ(uv.x, 11.f);
        EXPECT_FALSE(flipped);
        EXPECT_EQ(CountMessage(log, kOverrideMessage), c.logs ? 3 : 0);
    }
    Rectf uv(1, 1, 1, 1), vert(1, 1, 1, 1);
    bool flipped = true;
    EXPECT_FALSE(font->GetCharacterRenderInfo(0x4e00, 0, 0, uv, vert, flipped));
    EXPECT_EQ(uv, Rectf());
    EXPECT_FLOAT_EQ(font->GetCharacterWidth(0x4e00), 0.f);
}

TEST(Font, TablesFromTheRecords) {
    ObjectScope<Font> font(kClassFont);
    font->SetConvertCase(Font::kDynamicFont);
    Font::CharacterInfos records;
    for (int i = 0; i < 7; ++i) records.push_back(Record(100 + unsigned(i), 1.f));
    records.push_back(Record(0xffffffffu, 5.f));  // position 7: index 7
    records.push_back(Record('q', 2.f));
    records.push_back(Record('q', 3.f));           // the later direct record wins
    records.push_back(Record(300, 4.f));
    records.push_back(Record(300, 6.f));           // the earlier sorted record wins
    records.push_back(Record('q', 8.f, 12, 1));
    font->SetCharacterInfos(records);
    font->RebuildCharacterTables();
    EXPECT_EQ(font->GetCharacterInfos()[7].index, 7u);
    EXPECT_FLOAT_EQ(font->GetCharacterWidth(7), 5.f);
    EXPECT_FLOAT_EQ(font->GetCharacterWidth('q'), 3.f);
    EXPECT_FLOAT_EQ(font->GetCharacterWidth(300), 4.f);
    EXPECT_FLOAT_EQ(font->GetCharacterWidth('q', 12, 1), 8.f);
    EXPECT_FLOAT_EQ(font->GetCharacterWidth('q', 12, 0), 0.f);
}

TEST(Font, ADynamicFontHasEveryCodeAbove31) {
    ObjectScope<Font> font(kClassFont);
    font->SetConvertCase(Font::kDynamicFont);
    EXPECT_TRUE(font->HasCharacter(32));
    EXPECT_TRUE(font->HasCharacter(0x4e00));
    EXPECT_FALSE(font->HasCharacter(31));
    EXPECT_FALSE(font->HasCharacter(0));
}

TEST(Font, ADynamicFontWithoutNamesLogsAndUsesArial) {
    ObjectScope<Font> font(kClassFont);
    font->SetConvertCase(Font::kDynamicFont);
    LogCapture log;
    font->OnAfterLoad(0);
    EXPECT_EQ(CountMessage(log, "Font does not contain font names!"), 1);
    ASSERT_EQ(font->GetFontNames().size(), 1u);
    EXPECT_EQ(font->GetFontNames()[0], "Arial");
}

TEST(Font, LineSpacingScalesWithTheSize) {
    ObjectScope<Font> font(kClassFont);
    font->SetLineSpacing(18.f);
    EXPECT_FLOAT_EQ(font->GetLineSpacing(32), 18.f) << "a font of size 0";
    font->SetFontSize(16);
    EXPECT_FLOAT_EQ(font->GetLineSpacing(32), 36.f);
    EXPECT_FLOAT_EQ(font->GetLineSpacing(0), 18.f);
    EXPECT_FLOAT_EQ(font->GetSizeForLineSpacing(36.f), 32.f);
}

TEST(Font, ANegativePixelScaleBecomesUnitQuads) {
    ObjectScope<Font> font(kClassFont);
    font->SetPixelScale(-2.f);
    font->SetLineSpacing(3.f);
    font->SetCharacterInfos({Record('A', 4.f)});
    font->OnAfterLoad(1);
    EXPECT_FLOAT_EQ(font->GetPixelScale(), 1.f) << "no texture: scale 1";
    EXPECT_EQ(font->GetCharacterInfos()[0].vert, Rectf(0.f, 0.f, 1.f, -1.f));
    EXPECT_FLOAT_EQ(font->GetLineSpacing(), 3.f);
}
