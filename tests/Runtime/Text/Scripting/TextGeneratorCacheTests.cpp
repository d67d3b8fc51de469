// The script text generator's own state over the engine's: an unchanged
// request answered from the last layout, result lists filled once per
// layout, the visible character count and settings checked against the font.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Text/Font.h"
#include "ScriptAPI/TextGenerator.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

using OrvanEngine::Color;
using OrvanEngine::FontStyle;
using OrvanEngine::HorizontalWrapMode;
using OrvanEngine::TextAnchor;
using OrvanEngine::TextLayoutSettings;
using OrvanEngine::Vector2;
using OrvanEngine::VerticalWrapMode;
using ScriptFont = OrvanEngine::Font;
using ScriptTextGenerator = OrvanEngine::TextGenerator;

// Every glyph 8 x 10 pixels with an advance of 10, line spacing 12 at size 10.
struct MonospacedFont {
    Font* font = static_cast<Font*>(Object::CreateByClassID(kClassFont));
    MonospacedFont() {
        font->SetFontSize(10);
        font->SetLineSpacing(12.f);
        font->SetAscent(8.f);
        Font::CharacterInfos infos;
        for (unsigned code = 32; code < 127; ++code) {
            CharacterInfo info;
            info.index = code;
            info.uv = Rectf(0.f, 0.f, 0.1f, 0.1f);
            info.vert = Rectf(0.f, 0.f, 8.f, -10.f);
            info.width = 10.f;
            infos.push_back(info);
        }
        font->SetCharacterInfos(infos);
        font->RebuildCharacterTables();
    }
    ~MonospacedFont() { DestroySingleObject(font); }
};

class TextGeneratorCache : public ::testing::Test {
protected:
    TextGeneratorCache() {
        settings.font = font;
        settings.color = Color(1, 1, 1, 1);
        settings.secondFloat = 1.f;  // scale
        settings.firstFloat = 1.f;   // line spacing
        settings.anchor = TextAnchor::UpperLeft;
        settings.thirdInteger = int32_t(VerticalWrapMode::Overflow);
        settings.fourthInteger = int32_t(HorizontalWrapMode::Overflow);
        settings.secondFlag = true;  // extents
        settings.extents = Vector2(500.f, 100.f);
    }

    // Lays a text out behind the cache's back, so that the engine's record
    // no longer matches what the script generator remembers.
    void LayOutDirectly(const char* text) {
        generator->Populate_Internal(sr::Str(text), font, settings.color, 0, 1.f, 1.f, FontStyle::Normal, false,
                                     false, 0, 0, VerticalWrapMode::Overflow, HorizontalWrapMode::Overflow, true,
                                     TextAnchor::UpperLeft, settings.extents, Vector2(), false);
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
    MonospacedFont native;
    sr::Ref<ScriptFont> font{static_cast<ScriptFont*>(GetOrCreateScriptingWrapper(native.font))};
    sr::Ref<ScriptTextGenerator> generator = sr::New<ScriptTextGenerator>();
    TextLayoutSettings settings;
};

TEST_F(TextGeneratorCache, AnUnchangedRequestIsAnsweredWithoutLayingOutAgain) {
    // The engine lays out one quad per character and one more.
    ASSERT_TRUE(generator->Populate(sr::Str("abc"), settings));
    EXPECT_EQ(generator->get_vertexCount(), 16);
    LayOutDirectly("a");
    EXPECT_EQ(generator->get_vertexCount(), 8);

    // Equal text (another string object) and equal settings: no layout.
    TextLayoutSettings same = settings;
    EXPECT_TRUE(generator->Populate(sr::Str("abc"), same));
    EXPECT_EQ(generator->get_vertexCount(), 8);

    // After Invalidate the same request lays out again.
    generator->Invalidate();
    EXPECT_TRUE(generator->Populate(sr::Str("abc"), same));
    EXPECT_EQ(generator->get_vertexCount(), 16);

    // Another text or other settings lay out again too.
    EXPECT_TRUE(generator->Populate(sr::Str("ab"), same));
    EXPECT_EQ(generator->get_vertexCount(), 12);
    LayOutDirectly("a");
    same.anchor = TextAnchor::MiddleCenter;
    EXPECT_TRUE(generator->Populate(sr::Str("ab"), same));
    EXPECT_EQ(generator->get_vertexCount(), 12);

    // The first result stands for an unchanged request: without a font the
    // layout fails and an unchanged repeat says so again.
    TextLayoutSettings noFont = settings;
    noFont.font = nullptr;
    EXPECT_FALSE(generator->Populate(sr::Str("ab"), noFont));
    LayOutDirectly("a");
    EXPECT_FALSE(generator->Populate(sr::Str("ab"), noFont));
}

TEST_F(TextGeneratorCache, ResultListsAreFilledAtTheirFirstReadAfterALayout) {
    ASSERT_TRUE(generator->Populate(sr::Str("ab"), settings));
    auto verts = generator->get_verts();
    EXPECT_EQ(verts->Count(), 12);
    EXPECT_EQ(generator->get_characters()->Count(), 3);
    EXPECT_EQ(generator->get_lines()->Count(), 1);

    // Later reads give the same lists without asking the engine.
    LayOutDirectly("abcd");
    EXPECT_EQ(generator->get_verts().get(), verts.get());
    EXPECT_EQ(verts->Count(), 12);
    EXPECT_EQ(generator->get_characters()->Count(), 3);

    // A layout through the cache refills the same list.
    ASSERT_TRUE(generator->Regenerate(sr::Str("abc"), settings));
    EXPECT_EQ(generator->get_verts().get(), verts.get());
    EXPECT_EQ(verts->Count(), 16);
    EXPECT_EQ(generator->get_characters()->Count(), 4);
}

TEST_F(TextGeneratorCache, MeasuringLaysOutWithoutWrappingAndIsServedFromTheCache) {
    settings.fourthInteger = int32_t(HorizontalWrapMode::Wrap);
    settings.thirdInteger = int32_t(VerticalWrapMode::Truncate);
    settings.secondFlag = false;
    settings.extents = Vector2(35.f, 10.f);
    EXPECT_NEAR(generator->MeasureWidth(sr::Str("ab cd"), settings), 50.f, 0.001f);
    EXPECT_EQ(generator->get_lineCount(), 1);
    const float oneLine = generator->get_rectExtents().height;
    // Height keeps the wrapping: two words over two lines.
    const float twoLines = generator->MeasureHeight(sr::Str("ab cd"), settings);
    EXPECT_EQ(generator->get_lineCount(), 2);
    EXPECT_NEAR(twoLines, oneLine + 12.f, 0.001f);
    // An unchanged repeat lays out nothing: it reads the record as it is.
    LayOutDirectly("a");
    EXPECT_NEAR(generator->MeasureHeight(sr::Str("ab cd"), settings), oneLine, 0.001f);
    EXPECT_EQ(generator->get_lineCount(), 1);
}

TEST_F(TextGeneratorCache, VisibleCharactersCountOneQuadLessThanTheVertices) {
    // Vertex counts from a layout behind the cache: characterCountVisible
    // reads the engine's vertex count and the remembered text.
    struct Case {
        const char* remembered;
        const char* laidOut;  // nullptr: nothing laid out
        int expected;
    };
    const Case cases[] = {
        {"a", nullptr, 0},  // 0 vertices
        {"a", "", 0},       // 4 vertices
        {"a", "a", 1},      // 8 vertices, one character
        {"abc", "a", 1},    // 8 vertices
        {"ab", "abcd", 2},  // 20 vertices, capped at the text's length
        {"", "abcd", 0},    // an empty text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remembered) + " / " + (c.laidOut ? c.laidOut : "-"));
        auto fresh = sr::New<ScriptTextGenerator>();
        TextLayoutSettings noFont = settings;
        noFont.font = nullptr;
        fresh->Populate(sr::Str(c.remembered), noFont);  // remembers the text, lays out nothing
        generator = fresh;
        if (c.laidOut) LayOutDirectly(c.laidOut);
        EXPECT_EQ(generator->get_characterCountVisible(), c.expected);
    }
    auto unused = sr::New<ScriptTextGenerator>();
    EXPECT_EQ(unused->get_characterCountVisible(), 0);  // no text yet
}

TEST_F(TextGeneratorCache, SettingsAStaticFontCannotHonourAreCorrectedWithAWarningEach) {
    settings.fontSize = 12;
    settings.fontStyle = FontStyle::Bold;
    settings.bestFit = true;
    for (const sr::Ref<ScriptFont>& withFont : {font, sr::Ref<ScriptFont>()}) {
        settings.font = withFont;
        logtest::LogCapture log;
        const TextLayoutSettings valid = generator->ValidateSettings(settings);
        EXPECT_EQ(valid.fontSize, 0);
        EXPECT_EQ(valid.fontStyle, FontStyle::Normal);
        EXPECT_FALSE(valid.bestFit);
        EXPECT_EQ(valid.anchor, settings.anchor);
        EXPECT_EQ(log.Messages().size(), 2u);
    }
    // Only size 0 and style 0 with best fit off pass silently.
    settings.font = font;
    settings.fontSize = 0;
    settings.fontStyle = FontStyle::Normal;
    settings.bestFit = false;
    logtest::LogCapture log;
    generator->ValidateSettings(settings);
    EXPECT_TRUE(log.Messages().empty());

    // A dynamic font keeps every setting.
    native.font->SetConvertCase(Font::kDynamicFont);
    settings.fontSize = 12;
    settings.bestFit = true;
    const TextLayoutSettings kept = generator->ValidateSettings(settings);
    EXPECT_EQ(kept.fontSize, 12);
    EXPECT_TRUE(kept.bestFit);
    EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
