// The script text generator over the engine's: its record's lifetime, the
// populate call and the results copied into script lists and arrays.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/TextGenerator.h"
#include "ScriptAPI/TextLayoutSettings.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"
#include "Runtime/Text/Font.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"

namespace {

using OrvanEngine::Color;
using OrvanEngine::FontStyle;
using OrvanEngine::HorizontalWrapMode;
using OrvanEngine::TextAnchor;
using OrvanEngine::UICharInfo;
using OrvanEngine::UILineInfo;
using OrvanEngine::UIVertex;
using OrvanEngine::Vector2;
using OrvanEngine::VerticalWrapMode;
using ScriptFont = OrvanEngine::Font;
using ScriptTextGenerator = OrvanEngine::TextGenerator;
template <class T>
using List = System::Collections::Generic::List<T>;
using scriptingtest::Thrown;

// Every glyph 8 x 10 pixels with an advance of 10, a space of 5, line
// spacing 12 at size 10.
struct FixedFont {
    Font* font = static_cast<Font*>(Object::CreateByClassID(kClassFont));
    FixedFont() {
        font->SetFontSize(10);
        font->SetLineSpacing(12.f);
        font->SetAscent(8.f);
        font->SetPixelScale(0.1f);
        Font::CharacterInfos infos;
        for (unsigned code = 32; code < 127; ++code) {
            CharacterInfo info;
            info.index = code;
            info.uv = Rectf(0.f, 0.f, 0.1f, 0.1f);
            info.vert = Rectf(0.f, 0.f, 8.f, -10.f);
            info.width = code == ' ' ? 5.f : 10.f;
            infos.push_back(info);
        }
        font->SetCharacterInfos(infos);
        font->RebuildCharacterTables();
    }
    ~FixedFont() { DestroySingleObject(font); }
    Font* get() const { return font; }
};

constexpr const char* kNullList = "System.ArgumentException: The results list cannot be null";

int ListVersion(System::Object* list) {
    auto object = reinterpret_cast<ScriptingObjectPtr>(list);
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(ScriptingObjectGetClass(object), "version");
    return *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(object) + ScriptingFieldGetOffset(field));
}

class TextGeneratorScripting : public ::testing::Test {
protected:
    // "ab\ncd" centred in a 100 x 50 box about its middle.
    bool Populate(const sr::Ref<ScriptFont>& withFont, const char* text = "ab\ncd", int size = 10,
                  bool bestFit = false, Vector2 extents = {100.f, 50.f}) {
        return generator->Populate_Internal(sr::Str(text), withFont, Color(1, 0, 0, 1), size, 1.f, 1.f,
                                            FontStyle::Normal, true, bestFit, 10, 40, VerticalWrapMode::Truncate,
                                            HorizontalWrapMode::Wrap, false, TextAnchor::MiddleCenter, extents,
                                            Vector2(0.5f, 0.5f), false);
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
    FixedFont font;
    sr::Ref<ScriptFont> fontWrapper{static_cast<ScriptFont*>(GetOrCreateScriptingWrapper(font.get()))};
    sr::Ref<ScriptTextGenerator> generator = sr::New<ScriptTextGenerator>();
};

// The constructor's capacity sizes the result lists: four vertices and one
// record a character, one character to spare, twenty lines; a short result
// is copied into them without growing them.
TEST_F(TextGeneratorScripting, TheCapacitySizesTheResultLists) {
    struct Case {
        sr::Ref<ScriptTextGenerator> made;
        int32_t vertices, characters, lines;
    } cases[] = {{generator, 204, 51, 20}, {ScriptTextGenerator::New(10), 44, 11, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertices);
        EXPECT_EQ(c.made->get_verts()->Capacity(), c.vertices);
        EXPECT_EQ(c.made->get_characters()->Capacity(), c.characters);
        EXPECT_EQ(c.made->get_lines()->Capacity(), c.lines);
        OrvanEngine::TextLayoutSettings settings;
        settings.font = fontWrapper;
        settings.color = Color(1, 1, 1, 1);
        settings.secondFloat = 1.f;  // scale
        settings.firstFloat = 1.f;   // line spacing
        settings.extents = Vector2(100.f, 50.f);
        ASSERT_TRUE(c.made->Populate(sr::Str("ab\ncd"), settings));
        EXPECT_GT(c.made->get_verts()->Count(), 0);
        EXPECT_EQ(c.made->get_verts()->Capacity(), c.vertices);
        EXPECT_EQ(c.made->get_lines()->Count(), 2);
        EXPECT_EQ(c.made->get_lines()->Capacity(), c.lines);
    }
}

TEST_F(TextGeneratorScripting, ANewGeneratorIsEmptyAndANullFontPopulatesNothing) {
    ASSERT_NE(generator->GetNativeRecord(), nullptr);
    EXPECT_EQ(generator->get_vertexCount(), 0);
    EXPECT_EQ(generator->get_lineCount(), 0);
    const OrvanEngine::Rect extents = generator->get_rectExtents();
    EXPECT_EQ(extents.x + extents.y + extents.width + extents.height, 0.f);
    EXPECT_EQ(generator->GetVerticesArray()->Length(), 0);

    ASSERT_TRUE(Populate(fontWrapper));
    EXPECT_EQ(generator->get_lineCount(), 2);
    // Without a font nothing is laid out and the counts read 0.
    EXPECT_FALSE(Populate(nullptr));
    EXPECT_EQ(generator->get_lineCount(), 0);
    EXPECT_EQ(generator->get_vertexCount(), 0);
    EXPECT_EQ(generator->GetLinesArray()->Length(), 0);
}

TEST_F(TextGeneratorScripting, ResultsAreCopiedIntoListsAndArrays) {
    ASSERT_TRUE(Populate(fontWrapper));
    EXPECT_EQ(generator->get_vertexCount(), 24);
    EXPECT_EQ(generator->get_characterCount(), 6);
    EXPECT_NEAR(generator->get_rectExtents().height, 50.f, 0.001f);

    // A list too short for the results gets an array of exactly their length.
    auto vertices = List<UIVertex>::New();
    vertices->Add(UIVertex());
    const int version = ListVersion(vertices.get());
    generator->GetVertices(vertices);
    EXPECT_EQ(vertices->Count(), 24);
    EXPECT_EQ(vertices->Capacity(), 24);
    EXPECT_EQ(ListVersion(vertices.get()), version + 1);
    EXPECT_NEAR((*vertices)[0].position.x, -10.f, 0.001f);
    EXPECT_NEAR((*vertices)[0].position.y, 12.f, 0.001f);
    EXPECT_EQ((*vertices)[0].color.r, 255);
    EXPECT_EQ((*vertices)[0].color.g, 0);

    // A long enough list keeps its array.
    auto lines = List<UILineInfo>::New();
    for (int i = 0; i < 5; ++i) lines->Add(UILineInfo());
    generator->GetLines(lines);
    EXPECT_EQ(lines->Count(), 2);
    EXPECT_EQ(lines->Capacity(), 8);
    EXPECT_EQ((*lines)[1].startCharIdx, 3);
    EXPECT_EQ((*lines)[1].height, 12);

    auto characters = List<UICharInfo>::New();
    generator->GetCharacters(characters);
    ASSERT_EQ(characters->Count(), 6);
    const sr::Ref<sr::Array<UICharInfo>> array = generator->GetCharactersArray();
    ASSERT_EQ(array->Length(), 6);
    EXPECT_EQ((*array)[3].cursorPos.x, (*characters)[3].cursorPos.x);
    EXPECT_NEAR((*array)[3].cursorPos.y, 0.f, 0.001f);
    EXPECT_EQ(generator->GetVerticesArray()->Length(), 24);
}

TEST_F(TextGeneratorScripting, BestFitReportsTheLargestSizeThatFits) {
    logtest::LogCapture log;  // sizes other than the fixed font's own are reported
    ASSERT_TRUE(Populate(fontWrapper, "a", 20, true, Vector2(1000.f, 33.f)));
    EXPECT_EQ(generator->get_fontSizeUsedForBestFit(), 27);
}

TEST_F(TextGeneratorScripting, NullListsAndDisposedGeneratorsRaise) {
    EXPECT_EQ(Thrown([&] { generator->GetVertices(nullptr); }), kNullList);
    generator->Dispose();
    EXPECT_EQ(generator->GetNativeRecord(), nullptr);
    generator->Dispose();  // a second dispose does nothing
    // The list is checked before the record.
    EXPECT_EQ(Thrown([&] { generator->GetLines(nullptr); }), kNullList);
    EXPECT_EQ(Thrown([&] { generator->GetLines(List<UILineInfo>::New()); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(Thrown([&] { generator->get_vertexCount(); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(Thrown([&] { Populate(fontWrapper); }), "System.NullReferenceException: GetRef");
}

}  // namespace
