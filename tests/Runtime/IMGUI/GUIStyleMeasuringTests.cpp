#include <gtest/gtest.h>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleDrawing.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"
#include "tests/Runtime/IMGUI/GUITestSupport.h"

namespace {

// A static font of fixed metrics: every printable glyph advances 10 pixels,
// lines are 12 apart.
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
            info.width = 10.f;
            infos.push_back(info);
        }
        font->SetCharacterInfos(infos);
        font->RebuildCharacterTables();
    }
    ~FixedFont() {
        TextMeshCache::Flush();
        DestroySingleObject(font);
    }
};

void NoTextures(const Rectf&, Texture*, int, int, int, int, ColorRGBA32) {}

struct StyleMeasuring : ::testing::Test {
    FixedFont fixed;
    GUISharedState shared;
    GUIState state;
    GUIStyle style;
    StyleMeasuring() {
        state.shared = &shared;
        style.m_Font.SetInstanceID(fixed.font->GetInstanceID());
        style.m_Padding = RectOffset{1, 2, 3, 4};
        TextMeshCache::Flush();
    }
    GUIContent Text(const char16_t* text) {
        GUIContent content;
        content.text = text;
        return content;
    }
};

TEST_F(StyleMeasuring, SizesAreTheTextsPlusPaddingAndAnEmptyContentIsOneLineHigh) {
    const Vector2f empty = style.CalcSize(state, GUIContent());
    EXPECT_FLOAT_EQ(empty.x, 3.f);
    EXPECT_FLOAT_EQ(empty.y, 12.f + 7.f);
    EXPECT_FLOAT_EQ(style.GetLineHeight(), 12.f);

    const Vector2f abc = style.CalcSize(state, Text(u"abc"));
    EXPECT_FLOAT_EQ(abc.x, 30.f + 3.f);
    style.m_FixedWidth = 50.f;
    EXPECT_FLOAT_EQ(style.CalcSize(state, Text(u"abc")).x, 50.f);
    EXPECT_FLOAT_EQ(style.CalcSize(state, Text(u"abc")).y, abc.y);
    style.m_FixedHeight = 9.f;
    EXPECT_EQ(style.CalcSize(state, Text(u"abc")), Vector2f(50.f, 9.f));
    EXPECT_FLOAT_EQ(style.CalcHeight(state, Text(u"abc"), 10.f), 9.f);
}

TEST_F(StyleMeasuring, WithWordWrapTheMinimumWidthIsAtMost32) {
    float minWidth = 0, maxWidth = 0;
    style.CalcMinMaxWidth(state, Text(u"abcdefgh"), minWidth, maxWidth);
    EXPECT_FLOAT_EQ(minWidth, 83.f);
    EXPECT_FLOAT_EQ(maxWidth, 83.f);
    style.m_WordWrap = true;
    style.CalcMinMaxWidth(state, Text(u"abcdefgh"), minWidth, maxWidth);
    EXPECT_FLOAT_EQ(minWidth, 35.f);
    EXPECT_FLOAT_EQ(maxWidth, 83.f);
}

TEST_F(StyleMeasuring, DrawingAndMeasuringInOtherColoursMakeOtherEntries) {
    SetGUIStyleTextureDrawer(&NoTextures);
    state.currentEvent->type = kGUIRepaint;
    state.clipState.BeginOnGUI(*state.currentEvent);
    style.m_Normal.m_TextColor = ColorRGBAf(1.f, 0.f, 0.f, 1.f);
    const GUIContent label = Text(u"label");
    style.CalcSize(state, label);
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 1);
    style.CalcSize(state, label);
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 1);
    state.color = ColorRGBAf(0.f, 1.f, 1.f, 1.f);
    style.CalcSize(state, label);
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 2);

    // A disabled draw lays its text out at half alpha.
    state.color = ColorRGBAf(1.f, 1.f, 1.f, 1.f);
    state.enabled = 0;
    style.Draw(state, Rectf(0, 0, 100, 30), label, false, false, false, false);
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 3);
    const int generations = TextMeshCache::GetGenerationCount();
    TextMeshCache::Get(label.text, fixed.font, 0, 0, true, true, ColorRGBA32(255, 0, 0, 128), 0, 0.f, 16.f, 1.f, 0);
    EXPECT_EQ(TextMeshCache::GetGenerationCount(), generations);
    state.clipState.Clear();
    SetGUIStyleTextureDrawer(nullptr);
}

TEST_F(StyleMeasuring, ALabelDrawsItsTextOnceWithTheTextMaterial) {
    guitest::RecorderScope scope;
    guitest::LoadGUIShaders();
    SetGUIStyleTextureDrawer(&NoTextures);
    state.currentEvent->type = kGUIRepaint;
    state.clipState.BeginOnGUI(*state.currentEvent);
    scope.device.ClearDraws();
    style.Draw(state, Rectf(10.4f, 20.6f, 100.f, 30.f), Text(u"ab"), false, false, false, false);
    ASSERT_EQ(scope.device.GetDraws().size(), 1u) << scope.device.Dump();
    // The text starts at the snapped rectangle's padded corner: (10 + 1, 21 + 3).
    EXPECT_NE(scope.device.Dump().find("SetViewMatrix([1 0 0 0 0 1 0 0 0 0 1 0 11 24 0 1])"), std::string::npos)
        << scope.device.Dump();
    state.clipState.Clear();
    SetGUIStyleTextureDrawer(nullptr);
}

}  // namespace
