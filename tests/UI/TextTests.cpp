// Texts on a canvas: font settings, the font-texture tracker, the setters'
// marking, the generator's vertices scaled into the rectangle, and font
// rebuilds in the middle of a text's own layout.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Text/Font.h"
#include "Runtime/UI/Canvas.h"
#include "ScriptAPI/Font.h"
#include "UI/Controls/Text.h"
#include "tests/UI/ControlTestClasses.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;
using NativeFont = ::Font;
using Strings = std::vector<std::string>;

namespace uilib {
namespace {

using OrvanEngine::UIVertex;  // not the canvas's native vertex

TEST(FontSettingsValues, Defaults) {
    FontSettings s = FontSettings::get_defaultFontSettings();
    EXPECT_EQ(s.get_fontSize(), 14);
    EXPECT_EQ(s.get_minSize(), 10);
    EXPECT_EQ(s.get_maxSize(), 40);
    EXPECT_EQ(s.get_lineSpacing(), 1.0f);
    EXPECT_TRUE(s.get_richText());
    EXPECT_FALSE(s.get_bestFit());
    EXPECT_EQ(s.get_alignment(), TextAnchor::UpperLeft);
}

TEST(TextAnchors, PivotsByColumnAndRow) {
    struct Case {
        int anchor;
        Vector2 pivot;
    } cases[] = {{0, {0, 1}}, {1, {0.5f, 1}}, {2, {1, 1}}, {4, {0.5f, 0.5f}}, {6, {0, 0}}, {8, {1, 0}}, {9, {0, 0}},
                 {-1, {0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(Text::GetTextAnchorPivot(TextAnchor(c.anchor)), c.pivot) << c.anchor;
}

class Texts : public UILibraryTest {
protected:
    void SetUp() override {
        UILibraryTest::SetUp();
        canvas = MakeCanvas("canvas");
        text = MakeText("text");
    }
    void TearDown() override {
        UILibraryTest::TearDown();
        for (::Object* object : natives) DestroySingleObject(object);
    }
    sr::Ref<ProbeText> MakeText(const char* name) {
        sr::Ref<GameObject> go = Make(name, canvas);
        SetSize(go, 200, 100);
        sr::Ref<ProbeText> made = Add<ProbeText>(go);
        WillRender();
        Journal().clear();
        return made;
    }
    template <class T>
    T* Native(int classID) {
        auto* object = static_cast<T*>(::Object::CreateByClassID(classID));
        object->Reset();
        natives.push_back(object);
        return object;
    }
    template <class T>
    static sr::Ref<T> Wrapper(::Object* object) {
        return sr::Ref<T>(static_cast<T*>(GetOrCreateScriptingWrapper(object)));
    }
    // A fixed-size font of the given size whose glyphs are 8 x 10 with an
    // advance of 10 at size 10.
    sr::Ref<OrvanEngine::Font> FixedFont(int size) {
        auto* font = Native<NativeFont>(kClassFont);
        SetFixedFace(*font, size);
        return Wrapper<OrvanEngine::Font>(font);
    }
    // A dynamic font over the free sans face, with a texture of its own.
    sr::Ref<OrvanEngine::Font> DynamicFont() {
        std::ifstream in(std::string(ORVAN_FONT_DIR) + "/LiberationSans-Regular.ttf", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto* font = Native<NativeFont>(kClassFont);
        auto* texture = Native<::Texture2D>(kClassTexture2D);
        font->SetConvertCase(NativeFont::kDynamicFont);
        font->SetFontSize(16);
        font->SetFontNames({EngineString("Liberation Sans")});
        font->SetFontData(NativeFont::FontData(bytes.begin(), bytes.end()));
        font->SetTexture(PPtr<::Texture>(texture));
        font->OnAfterLoad(0);
        return Wrapper<OrvanEngine::Font>(font);
    }

    sr::Ref<GameObject> canvas;
    sr::Ref<ProbeText> text;
    std::vector<::Object*> natives;
};

TEST_F(Texts, AnEmptyTextMarksOnlyTheVerticesOnce) {
    text->set_text(sr::Str("abc"));
    EXPECT_EQ(Journal(), (Strings{"vertices dirty", "layout dirty"}));
    for (const sr::Ref<System::String>& empty : {sr::Ref<System::String>(), sr::Str("")}) {
        text->set_text(sr::Str("abc"));
        Journal().clear();
        text->set_text(empty);
        EXPECT_EQ(sr::ToUtf8(text->get_text().get()), "");
        EXPECT_EQ(Journal(), Strings{"vertices dirty"});
        Journal().clear();
        text->set_text(empty);
        EXPECT_TRUE(Journal().empty());
    }
    text->set_fontSize(text->get_fontSize());
    text->set_lineSpacing(1.0f);
    EXPECT_TRUE(Journal().empty());
}

// The font settings stored inside a text bring their sizes into 0..300
// when the player's reader loads them.
TEST_F(Texts, LoadedFontSizesComeIntoRange) {
    text->set_fontSize(500);
    text->set_resizeTextMinSize(-3);
    text->set_resizeTextMaxSize(301);
    text->set_lineSpacing(2.5f);
    Reload(text);
    EXPECT_EQ(text->get_fontSize(), 300);
    EXPECT_EQ(text->get_resizeTextMinSize(), 0);
    EXPECT_EQ(text->get_resizeTextMaxSize(), 300);
    EXPECT_EQ(text->get_lineSpacing(), 2.5f);
    text->set_fontSize(40);
    Reload(text);
    EXPECT_EQ(text->get_fontSize(), 40);
}

TEST_F(Texts, TheTrackerListensOncePerFontWhileItTracksTexts) {
    const sr::Ref<OrvanEngine::Font> font = FixedFont(10);
    sr::Ref<ProbeText> second = MakeText("second");
    text->set_font(font);
    second->set_font(font);
    FontTextureTracker::TrackText(sr::Ref<Text>(second));  // already tracked: kept once
    EXPECT_EQ(FontTextureTracker::TrackedFontCount(), 1);
    EXPECT_TRUE(FontTextureTracker::Subscribed());
    Journal().clear();
    OrvanEngine::Font::InvokeTextureRebuilt_Internal(font);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "vertices dirty"), 2);

    text->set_enabled(false);
    second->set_enabled(false);
    EXPECT_EQ(FontTextureTracker::TrackedFontCount(), 0);
    EXPECT_FALSE(FontTextureTracker::Subscribed());
}

TEST_F(Texts, AFixedFontScalesTheGeneratorsPositionsBySizeRatio) {
    text->set_font(FixedFont(32));
    text->set_fontSize(16);
    text->set_text(sr::Str("ab"));
    EXPECT_EQ(text->get_pixelsPerUnit(), 2);
    Add<VertexSpy>(text->get_gameObject());
    WillRender();
    const auto generated = text->get_cachedTextGenerator()->get_verts();
    const std::vector<UIVertex>& drawn = VertexSpy::Seen();
    ASSERT_EQ(int32_t(drawn.size()), generated->Count());
    ASSERT_FALSE(drawn.empty());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_FLOAT_EQ(drawn[i].position.x, (*generated)[int32_t(i)].position.x / 2) << i;
        EXPECT_FLOAT_EQ(drawn[i].position.y, (*generated)[int32_t(i)].position.y / 2) << i;
    }
}

// On a pixel-perfect canvas the generator's vertices move together by the
// offset that puts the corner the alignment starts from on a whole pixel;
// the rect's fractional size gives each corner another offset.
TEST_F(Texts, OnAPixelPerfectCanvasTheAlignmentsCornerLandsOnAWholePixel) {
    struct Case {
        TextAnchor alignment;
        bool right, bottom;  // the corner the text is placed from
    } cases[] = {{TextAnchor::UpperLeft, false, false},
                 {TextAnchor::LowerRight, true, true},
                 {TextAnchor::MiddleCenter, false, false},
                 {TextAnchor::UpperRight, true, false}};
    text->set_font(FixedFont(16));
    text->set_fontSize(16);
    text->set_text(sr::Str("ab"));
    const sr::Ref<RectTransform> rect = RectOf(text->get_gameObject());
    rect->set_sizeDelta(Vector2(200.5f, 100.25f));
    rect->set_anchoredPosition(Vector2(0.3f, 0.6f));
    Add<VertexSpy>(text->get_gameObject());
    auto* native = static_cast<::UI::Canvas*>(canvas->GetComponent<Canvas>()->GetCachedPtr());
    native->SetRenderMode(0);  // an overlay: world units are the screen's pixels
    for (bool pixelPerfect : {false, true}) {
        native->SetPixelPerfect(pixelPerfect);
        for (const Case& c : cases) {
            SCOPED_TRACE(int(c.alignment));
            text->set_alignment(c.alignment);
            WillRender();
            const auto generated = text->get_cachedTextGenerator()->get_verts();
            const std::vector<UIVertex>& drawn = VertexSpy::Seen();
            ASSERT_EQ(int32_t(drawn.size()), generated->Count());
            ASSERT_FALSE(drawn.empty());
            const Vector3 shift = drawn[0].position - (*generated)[0].position;
            for (size_t i = 1; i < drawn.size(); ++i) {
                const Vector3 d = drawn[i].position - (*generated)[int32_t(i)].position;
                EXPECT_NEAR(d.x, shift.x, 1e-4) << i;
                EXPECT_NEAR(d.y, shift.y, 1e-4) << i;
            }
            if (!pixelPerfect) {
                EXPECT_EQ(shift, Vector3(0, 0, 0));
                continue;
            }
            EXPECT_LT(std::abs(shift.x), 1);
            EXPECT_LT(std::abs(shift.y), 1);
            const Rect r = rect->get_rect();
            const Vector3 corner(c.right ? r.x + r.width : r.x, c.bottom ? r.y : r.y + r.height, 0);
            const Vector3 onScreen = text->get_transform()->TransformPoint(corner + shift);
            EXPECT_NEAR(onScreen.x, std::round(onScreen.x), 1e-3) << onScreen.x;
            EXPECT_NEAR(onScreen.y, std::round(onScreen.y), 1e-3) << onScreen.y;
        }
    }
}

TEST_F(Texts, WithoutAFontNothingIsDrawnAndTheRendererKeepsItsVertices) {
    Add<VertexSpy>(text->get_gameObject());
    VertexSpy::Seen().assign(3, UIVertex::simpleVertex());
    text->set_text(sr::Str("abc"));
    WillRender();
    EXPECT_EQ(VertexSpy::Seen().size(), 3u);  // no geometry update reached the renderer
    EXPECT_EQ(text->get_pixelsPerUnit(), 1);  // an overlay canvas of scale 1
}

// The font whose texture a log entry "rebuilds": the generator's warning
// about best fit on a fixed-size font is written in the middle of the
// text's own layout, as a real rebuild would come.
sr::Ref<OrvanEngine::Font>* s_RebuiltFont = nullptr;
int s_Rebuilds = 0;
void RebuildOnLog(const char*, int, const char*, int, int, int, int) {
    if (!s_RebuiltFont || s_Rebuilds > 0) return;
    ++s_Rebuilds;
    OrvanEngine::Font::InvokeTextureRebuilt_Internal(*s_RebuiltFont);
}

TEST_F(Texts, AFontRebuiltDuringTheTextsOwnLayoutDoesNotReenterIt) {
    sr::Ref<OrvanEngine::Font> font = FixedFont(10);
    text->set_font(font);
    text->set_resizeTextForBestFit(true);
    text->set_text(sr::Str("ab"));
    scriptingtest::LogRecorder quiet;
    const LogEntryCallback previous = GetLogEntryCallback();
    SetLogEntryCallback(&RebuildOnLog);
    s_RebuiltFont = &font;
    s_Rebuilds = 0;
    Journal().clear();
    WillRender();
    SetLogEntryCallback(previous);
    s_RebuiltFont = nullptr;
    EXPECT_EQ(s_Rebuilds, 1);
    EXPECT_EQ(Journal(), Strings{"geometry"});

    // Outside the rebuild passes a rebuilt font marks the text dirty.
    OrvanEngine::Font::InvokeTextureRebuilt_Internal(font);
    EXPECT_EQ(Journal(), (Strings{"geometry", "layout dirty", "vertices dirty"}));
}

TEST_F(Texts, TheDefaultMaterialIsTheCanvasTextMaterial) {
    EXPECT_EQ(text->get_defaultMaterial(), Canvas::GetDefaultCanvasTextMaterial());
    EXPECT_NE(text->get_defaultMaterial(), Graphic::get_defaultGraphicMaterial());
}

}  // namespace
}  // namespace uilib
