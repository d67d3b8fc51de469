#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUILabel.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleDrawing.h"
#include "Runtime/IMGUI/GUIToggle.h"

namespace {

struct Drawn {
    Rectf rect;
    Texture* texture;
    ColorRGBA32 color;
};
std::vector<Drawn> s_Drawn;

void Record(const Rectf& rect, Texture* texture, int, int, int, int, ColorRGBA32 color) {
    s_Drawn.push_back({rect, texture, color});
}

// A style whose states each have a texture of their own, drawn at a repaint
// with the mouse at (50, 50).
struct StyleDrawing : ::testing::Test {
    GUISharedState shared;
    GUIState state;
    GUIStyle style;
    std::vector<Texture2D*> made;

    StyleDrawing() {
        state.shared = &shared;
        s_Drawn.clear();
        SetGUIStyleTextureDrawer(&Record);
        state.currentEvent->type = kGUIRepaint;
        state.currentEvent->mousePosition = Vector2f(50, 50);
        state.clipState.BeginOnGUI(*state.currentEvent);
    }
    ~StyleDrawing() override {
        state.clipState.Clear();
        SetGUIStyleTextureDrawer(nullptr);
        for (Texture2D* t : made) DestroySingleObject(t);
    }
    Texture2D* NewTexture(int width = 4, int height = 4) {
        auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
        texture->Reset();
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32));
        made.push_back(texture);
        return texture;
    }
    void GiveBackground(GUIStyleState& s) { s.m_Background.SetInstanceID(NewTexture()->GetInstanceID()); }
    Texture* Background(const GUIStyleState& s) {
        return static_cast<Texture*>(Object::FindLoadedObject(s.m_Background.GetInstanceID()));
    }
};

TEST_F(StyleDrawing, ANewStyleDrawsBlackOpaqueUnwrappedRichTextThatStretchesInWidthOnly) {
    const GUIStyle fresh;
    EXPECT_EQ(fresh.m_Normal.m_TextColor, ColorRGBAf(0, 0, 0, 1));
    EXPECT_FALSE(fresh.m_WordWrap);
    EXPECT_TRUE(fresh.m_RichText);
    EXPECT_TRUE(fresh.m_StretchWidth);
    EXPECT_FALSE(fresh.m_StretchHeight);
}

TEST_F(StyleDrawing, PositionsSnapToWholePixelsAndTheBackgroundGrowsByItsOverflow) {
    GiveBackground(style.m_Normal);
    style.Draw(state, Rectf(10.4f, 20.6f, 100.2f, 30.f), GUIContent(), false, false, false, false);
    ASSERT_EQ(s_Drawn.size(), 1u);
    EXPECT_EQ(s_Drawn[0].rect, Rectf(10, 21, 101, 30));
    EXPECT_EQ(s_Drawn[0].color, ColorRGBA32(255, 255, 255, 255));

    s_Drawn.clear();
    style.m_Overflow = RectOffset{1, 2, 3, 4};
    style.m_FixedHeight = 5.f;
    style.Draw(state, Rectf(10.f, 20.f, 100.f, 30.f), GUIContent(), false, false, false, false);
    ASSERT_EQ(s_Drawn.size(), 1u);
    EXPECT_EQ(s_Drawn[0].rect, Rectf(9, 17, 103, 12));
}

TEST_F(StyleDrawing, OnlyControlsAboveOrBelowTheVisibleAreaAreSkipped) {
    GiveBackground(style.m_Normal);
    state.clipState.Push(*state.currentEvent, Rectf(0, 100, 200, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    for (const Rectf& r : {Rectf(0, -30, 10, 20), Rectf(0, 120, 10, 20), Rectf(-50, 10, 10, 10), Rectf(500, 10, 10, 10)})
        style.Draw(state, r, GUIContent(), false, false, false, false);
    ASSERT_EQ(s_Drawn.size(), 2u);
    EXPECT_EQ(s_Drawn[0].rect.x, -50.f);
    EXPECT_EQ(s_Drawn[1].rect.x, 500.f);
}

TEST_F(StyleDrawing, StatesWithoutABackgroundAreNeverChosen) {
    GiveBackground(style.m_Normal);
    GiveBackground(style.m_Active);
    // Hover has no background: hovering shows normal.
    EXPECT_EQ(&style.GetStyleState(state, true, false, false, false), &style.m_Normal);
    // Active needs hover too.
    EXPECT_EQ(&style.GetStyleState(state, false, true, false, false), &style.m_Normal);
    EXPECT_EQ(&style.GetStyleState(state, true, true, false, false), &style.m_Active);
    // Focused without a background falls to hover when hover has one.
    GiveBackground(style.m_Hover);
    EXPECT_EQ(&style.GetStyleState(state, false, false, false, true), &style.m_Hover);
    GiveBackground(style.m_Focused);
    EXPECT_EQ(&style.GetStyleState(state, false, false, false, true), &style.m_Focused);
    // On: the on states, with on-normal before normal.
    EXPECT_EQ(&style.GetStyleState(state, true, false, true, false), &style.m_Normal);
    GiveBackground(style.m_OnNormal);
    GiveBackground(style.m_OnHover);
    EXPECT_EQ(&style.GetStyleState(state, true, false, true, false), &style.m_OnHover);
}

TEST_F(StyleDrawing, ADisabledControlShowsNoHoverActiveOrFocusAndDrawsAtHalfAlpha) {
    for (GUIStyleState* s : {&style.m_Normal, &style.m_Hover, &style.m_Active, &style.m_Focused, &style.m_OnNormal,
                             &style.m_OnHover, &style.m_OnActive, &style.m_OnFocused})
        GiveBackground(*s);
    Texture2D* image = NewTexture(8, 8);
    GUIContent content;
    content.image = image->GetInstanceID();
    const int id = 5;
    shared.hotControl = id;
    state.keyboardControl = id;

    style.Draw(state, Rectf(0, 0, 100, 100), content, id, false);
    ASSERT_EQ(s_Drawn.size(), 2u);
    EXPECT_EQ(s_Drawn[0].texture, Background(style.m_Active));
    EXPECT_EQ(s_Drawn[0].color.a, 255);

    state.enabled = 0;
    for (bool on : {false, true}) {
        s_Drawn.clear();
        style.Draw(state, Rectf(0, 0, 100, 100), content, id, on);
        ASSERT_EQ(s_Drawn.size(), 2u) << on;
        EXPECT_EQ(s_Drawn[0].texture, Background(on ? style.m_OnNormal : style.m_Normal)) << on;
        EXPECT_EQ(s_Drawn[0].color, ColorRGBA32(255, 255, 255, 128)) << on;
        EXPECT_EQ(s_Drawn[1].texture, image);
        EXPECT_EQ(s_Drawn[1].color, ColorRGBA32(255, 255, 255, 128));
    }
}

TEST_F(StyleDrawing, ContentIsPlacedByImagePositionAndAlignment) {
    struct Case {
        int position, alignment;
        Vector2f image, text;
        Rectf expectedImage, expectedText;
    };
    const Rectf content(10, 10, 100, 50);
    const Case cases[] = {
        // Image left, scaled to the height left beside it; one pixel gap.
        {GUIStyle::kImageLeft, 0, {40, 100}, {30, 10}, {10, 10, 20, 50}, {31, 30, 30, 10}},
        // Text wider than the control scales the image to nothing.
        {GUIStyle::kImageLeft, 0, {40, 40}, {150, 10}, {0, 0, 0, 0}, {10, 10, 150, 10}},
        // Image above, both centred in a middle-centre anchor.
        {GUIStyle::kImageAbove, 4, {20, 20}, {30, 10}, {50, 20, 20, 20}, {45, 40, 30, 10}},
        {GUIStyle::kImageOnly, 8, {20, 20}, {30, 10}, {90, 40, 20, 20}, {0, 0, 0, 0}},
        {GUIStyle::kTextOnly, 2, {20, 20}, {30, 10}, {0, 0, 0, 0}, {80, 10, 30, 10}},
        {7, 0, {20, 20}, {30, 10}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Rectf image, text;
        float w = 0, h = 0;
        GUIStyle::LayoutContent(content, c.image, c.text, c.position, c.alignment, Vector2f(0, 0), image, text, w, h);
        EXPECT_EQ(image, c.expectedImage) << c.position << "/" << c.alignment;
        EXPECT_EQ(text, c.expectedText) << c.position << "/" << c.alignment;
    }
}

TEST_F(StyleDrawing, ALabelTakesItsTooltipOnlyAtRepaintsWithTheMouseOverIt) {
    GUIContent content;
    content.tooltip = u"tip";
    DoLabel(state, Rectf(0, 0, 100, 100), content, style);
    ASSERT_TRUE(state.mouseTooltip);
    EXPECT_EQ(*state.mouseTooltip, u"tip");
    state.mouseTooltip.reset();
    DoLabel(state, Rectf(60, 60, 100, 100), content, style);
    EXPECT_FALSE(state.mouseTooltip);
    state.currentEvent->type = kGUIMouseDown;
    DoLabel(state, Rectf(0, 0, 100, 100), content, style);
    EXPECT_FALSE(state.mouseTooltip);
}

}  // namespace

// --- The device at repaints

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/Player/ScreenManager.h"
#include "tests/Runtime/IMGUI/GUITestSupport.h"

namespace {

TEST(GUIClipRepaint, AnAreaWithNothingVisibleKeepsTheProjectionAndHidesEverything) {
    guitest::RecorderScope recorder;
    GetScreenManager();
    IPhoneScreenState& screen = GetIPhoneScreenState();
    const IPhoneScreenState saved = screen;
    screen.currentWidth = 320;
    screen.currentHeight = 480;
    GUIClipState clip;
    InputEvent event;
    event.type = InputEvent::kRepaint;
    clip.BeginOnGUI(event);
    Matrix4x4f root, inner, empty;
    GetGfxDevice().GetProjectionMatrix(root);
    clip.Push(event, Rectf(10, 10, 100, 50), Vector2f(0, 0), Vector2f(0, 0), false);
    GetGfxDevice().GetProjectionMatrix(inner);
    EXPECT_FALSE(NearlyEqualMatrix4x4(root, inner, 1e-6f));
    clip.Push(event, Rectf(200, 70, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
    GetGfxDevice().GetProjectionMatrix(empty);
    EXPECT_TRUE(NearlyEqualMatrix4x4(inner, empty, 1e-7f));
    for (float v : empty.m_Data) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(GetGUIClipRect().width, 0.f);
    clip.Clear();
    screen = saved;
}

}  // namespace
