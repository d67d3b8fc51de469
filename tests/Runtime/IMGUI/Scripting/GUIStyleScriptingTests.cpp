// The script styles, states, offsets and skins over the engine's styles.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCall.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "tests/Runtime/IMGUI/Scripting/GUIScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

using OrvanEngine::Color;
using OrvanEngine::GUISkin;
using ScriptStyle = OrvanEngine::GUIStyle;
using ScriptOffset = OrvanEngine::RectOffset;

std::string Text(const sr::Ref<System::String>& s) { return sr::ToUtf8(s.get()); }
::GUIStyle& NativeOf(const sr::Ref<ScriptStyle>& style) { return *static_cast<::GUIStyle*>(style->GetNative()); }

class GUIStyleScripting : public guiscripttest::GUIScriptFixture {};

TEST_F(GUIStyleScripting, ViewsAreOneObjectAndKeepTheirStyleAlive) {
    sr::Ref<ScriptStyle> style = sr::New<ScriptStyle>();
    sr::Ref<OrvanEngine::GUIStyleState> normal = style->get_normal();
    EXPECT_EQ(normal.get(), style->get_normal().get());
    EXPECT_NE(normal.get(), style->get_hover().get());
    normal->set_textColor(Color(0.25f, 0.5f, 0.75f, 1.f));
    EXPECT_EQ(NativeOf(style).m_Normal.m_TextColor.g, 0.5f);

    // Dropping the style leaves the view working on the style's memory.
    const ::GUIStyle* native = &NativeOf(style);
    style = nullptr;
    sr::GCCollect();
    EXPECT_EQ(normal->get_textColor().b, 0.75f);
    EXPECT_EQ(&native->m_Normal.m_TextColor, &native->m_Normal.m_TextColor);
    normal = nullptr;
    sr::GCCollect();
}

TEST_F(GUIStyleScripting, SetMarginCopiesTheValuesIntoTheStylesOwnMargin) {
    sr::Ref<ScriptStyle> style = sr::New<ScriptStyle>();
    sr::Ref<ScriptOffset> margin = style->get_margin();
    sr::Ref<ScriptOffset> value = ScriptOffset::Create(1, 2, 3, 4);
    style->set_margin(value);
    value->set_left(99);
    EXPECT_EQ(margin.get(), style->get_margin().get());
    EXPECT_EQ((std::vector<int>{margin->get_left(), margin->get_right(), margin->get_top(), margin->get_bottom()}),
              (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(margin->get_horizontal(), 3);
    const OrvanEngine::Rect inner = margin->Remove(OrvanEngine::Rect(0, 0, 10, 10));
    EXPECT_EQ(inner.x, 1.f);
    EXPECT_EQ(inner.height, 3.f);
    EXPECT_EQ(Text(margin->ToString()), "RectOffset (l:1 r:2 t:3 b:4)");
    EXPECT_EQ(scriptingtest::Thrown([&] { style->set_margin(nullptr); }).rfind("System.NullReferenceException", 0),
              0u);
}

TEST_F(GUIStyleScripting, LineHeightRoundsHalvesToEven) {
    struct Case {
        float in, out;
    };
    for (const Case& c : {Case{14.5f, 14.f}, Case{15.5f, 16.f}, Case{12.5f, 12.f}, Case{13.5f, 14.f},
                          Case{-2.5f, -2.f}, Case{13.4f, 13.f}, Case{13.6f, 14.f}})
        EXPECT_EQ(OrvanEngine::RoundHalfToEven(c.in), c.out) << c.in;
}

TEST_F(GUIStyleScripting, HeightDependsOnWidthOnlyForFreeWrappingText) {
    sr::Ref<ScriptStyle> style = sr::New<ScriptStyle>();
    style->set_wordWrap(true);
    EXPECT_TRUE(style->get_heightDependsOnWidth());
    style->set_fixedHeight(20.f);
    EXPECT_FALSE(style->get_heightDependsOnWidth());
    style->set_fixedHeight(0.f);
    style->set_imagePosition(OrvanEngine::ImagePosition::ImageOnly);
    EXPECT_FALSE(style->get_heightDependsOnWidth());
}

TEST_F(GUIStyleScripting, ABooleanArgumentIsTrueForAnyNonZeroValueAndStoredAsOne) {
    // Script code hands a boolean over as a 32-bit value.
    using Setter = void (*)(System::Object*, uint32_t);
    sr::Ref<ScriptStyle> style = sr::New<ScriptStyle>();
    ::GUIStyle& native = NativeOf(style);
    struct Case {
        const char* setter;
        bool* field;
    };
    for (const Case& c : {Case{"OrvanEngine.GUIStyle::set_wordWrap(System.Boolean)", &native.m_WordWrap},
                          Case{"OrvanEngine.GUIStyle::set_stretchWidth(System.Boolean)", &native.m_StretchWidth},
                          Case{"OrvanEngine.GUIStyle::set_stretchHeight(System.Boolean)", &native.m_StretchHeight}}) {
        auto set = reinterpret_cast<Setter>(sr::ResolveInternalCall(c.setter));
        ASSERT_NE(set, nullptr) << c.setter;
        for (const uint32_t value : {2u, 0x100u, 0x80000000u, 0xFFFFFFFFu, 1u, 0u}) {
            set(style.get(), value);
            uint8_t stored;
            std::memcpy(&stored, c.field, 1);
            EXPECT_EQ(stored, value != 0 ? 1 : 0) << c.setter << " " << std::hex << value;
        }
    }
    // What the script side reads back.
    reinterpret_cast<Setter>(sr::ResolveInternalCall("OrvanEngine.GUIStyle::set_wordWrap(System.Boolean)"))(style.get(), 2);
    EXPECT_TRUE(style->get_wordWrap());
}

TEST_F(GUIStyleScripting, AStyleWithoutItsEngineStyleRaisesGetRef) {
    // Made the way the engine allocates, without the constructor body.
    sr::Ref<ScriptStyle> bare(static_cast<ScriptStyle*>(sr::ObjectNew(ScriptStyle::StaticClass())));
    EXPECT_EQ(scriptingtest::Thrown([&] { bare->get_name(); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(scriptingtest::Thrown([&] { bare->get_lineHeight(); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(scriptingtest::Thrown([&] { bare->get_normal(); }), "System.NullReferenceException: GetRef");
}

class GUISkinScripting : public guiscripttest::GUIScriptFixture {
protected:
    sr::Ref<GUISkin> NewSkin() {
        sr::Ref<GUISkin> skin = OrvanEngine::ScriptableObject::CreateInstance<GUISkin>();
        skin->OnEnable();
        return skin;
    }
};

TEST_F(GUISkinScripting, AnEnabledSkinFillsAndNamesItsSlotsAndFindsThemInAnyCase) {
    sr::Ref<GUISkin> skin = NewSkin();
    ASSERT_TRUE(skin->get_button().get());
    EXPECT_EQ(Text(skin->get_button()->get_name()), "button");
    EXPECT_EQ(Text(skin->get_scrollView()->get_name()), "scrollview");
    EXPECT_EQ(skin->FindStyle(sr::Str("BuTtOn")).get(), skin->get_button().get());
    EXPECT_EQ(skin->GetStyles().size(), size_t(GUISkin::kSlotCount));
    EXPECT_TRUE(skin->get_settings()->get_doubleClickSelectsWord());
    EXPECT_EQ(skin->get_settings()->get_cursorFlashSpeed(), -1.f);
    // The scrollbar parts are found by the scrollbar's name and a suffix.
    const std::string thumb = Text(skin->get_verticalScrollbar()->get_name()) + GUISkin::kThumbSuffix;
    EXPECT_EQ(skin->FindStyle(sr::Str(thumb)).get(), skin->get_verticalScrollbarThumb().get());
}

TEST_F(GUISkinScripting, EnumeratingASkinWalksItsTableBuildingItFirst) {
    auto names = [](const sr::Ref<GUISkin>& skin) {
        sr::Ref<System::Object> walker = skin->GetEnumerator();
        auto* enumerator = sr::detail::ObjectAs<System::Collections::IEnumerator>(walker.get());
        std::vector<std::string> seen;
        if (!enumerator) return seen;
        while (enumerator->MoveNext())
            seen.push_back(Text(sr::detail::ObjectAs<ScriptStyle>(enumerator->get_Current().get())->get_name()));
        EXPECT_FALSE(enumerator->MoveNext());
        enumerator->Reset();
        EXPECT_TRUE(enumerator->MoveNext());
        EXPECT_EQ(enumerator->get_Current().get(), skin->get_box().get());
        return seen;
    };
    // A skin never enabled has no table yet: enumerating builds it.
    sr::Ref<GUISkin> skin = OrvanEngine::ScriptableObject::CreateInstance<GUISkin>();
    std::vector<std::string> seen = names(skin);
    ASSERT_EQ(seen.size(), size_t(GUISkin::kSlotCount));
    EXPECT_EQ(seen.front(), "box");
    EXPECT_EQ(seen.back(), "scrollview");
    // Custom styles follow the slots.
    sr::Ref<ScriptStyle> extra = sr::New<ScriptStyle>();
    extra->set_name(sr::Str("extra"));
    sr::Ref<GUISkin::StyleArray> custom = GUISkin::StyleArray::New(1);
    (*custom)[0] = extra;
    skin->set_customStyles(custom);
    seen = names(skin);
    ASSERT_EQ(seen.size(), size_t(GUISkin::kSlotCount) + 1);
    EXPECT_EQ(seen.back(), "extra");
}

TEST_F(GUISkinScripting, CustomStylesReplaceSlotsInTheTableOnlyAndTheLastOfAName) {
    sr::Ref<GUISkin> skin = NewSkin();
    sr::Ref<ScriptStyle> first = sr::New<ScriptStyle>();
    first->set_name(sr::Str("LABEL"));
    sr::Ref<ScriptStyle> second = sr::New<ScriptStyle>();
    second->set_name(sr::Str("Label"));
    sr::Ref<GUISkin::StyleArray> custom = GUISkin::StyleArray::New(3);
    (*custom)[0] = first;
    (*custom)[2] = second;  // a null element in between is skipped
    skin->set_customStyles(custom);
    EXPECT_EQ(skin->FindStyle(sr::Str("label")).get(), second.get());
    EXPECT_NE(skin->get_label().get(), second.get());
    EXPECT_EQ(Text(second->get_name()), "Label");

    // Without custom styles the slots are still found; one line says why.
    scriptingtest::LogRecorder log;
    skin->set_customStyles(nullptr);
    EXPECT_EQ(skin->FindStyle(sr::Str("label")).get(), skin->get_label().get());
    EXPECT_EQ(log.With("custom styles").size(), 1u);
}

TEST_F(GUISkinScripting, AMissingStyleWarnsAndAnswersTheErrorStyle) {
    sr::Ref<GUISkin> skin = NewSkin();
    skin->set_name(sr::Str("Game skin"));
    // The master event comes back once the test's own event is done with.
    OrvanEngine::Event::Internal_MakeMasterEventCurrent();
    OrvanEngine::Event::set_current(sr::New<OrvanEngine::Event>());
    scriptingtest::LogRecorder log;
    sr::Ref<ScriptStyle> style = skin->GetStyle(sr::Str("nothing"));
    OrvanEngine::Event::set_current(nullptr);
    EXPECT_EQ(style.get(), GUISkin::get_error().get());
    EXPECT_TRUE(style->get_stretchHeight());
    const Color red = style->get_normal()->get_textColor();
    EXPECT_EQ((std::vector<float>{red.r, red.g, red.b, red.a}), (std::vector<float>{1, 0, 0, 1}));
    ASSERT_EQ(log.entries.size(), 1u);
    const std::string& warning = log.entries[0].message;
    for (const char* part : {"nothing", "Game skin", "Ignore"})
        EXPECT_NE(warning.find(part), std::string::npos) << warning;

    // Making no event current brings the master event back: the warning
    // names its type.
    OrvanEngine::Event::get_current()->set_type(OrvanEngine::EventType::Repaint);
    log.entries.clear();
    EXPECT_EQ(skin->GetStyle(sr::Str("nothing")).get(), GUISkin::get_error().get());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_NE(log.entries[0].message.find("Repaint"), std::string::npos) << log.entries[0].message;
}

TEST_F(GUISkinScripting, NamingAStyleWithoutACurrentSkinGivesTheErrorStyle) {
    sr::ClearSharedStatics();  // no skin made current yet
    scriptingtest::LogRecorder log;
    EXPECT_EQ(ScriptStyle::op_Implicit(sr::Str("button")).get(), GUISkin::get_error().get());
    EXPECT_EQ(log.With("GUISkin").size(), 1u);
}

}  // namespace
