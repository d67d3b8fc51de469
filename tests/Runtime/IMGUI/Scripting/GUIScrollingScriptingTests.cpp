// Repeat buttons, sliders, scrollers and scroll views run from a script
// component's OnGUI over queued events, on a script clock the test moves.
#include <cstdint>
#include <vector>

#include "Platform/ScriptRuntime/Clock.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIState.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "tests/Runtime/IMGUI/Scripting/GUIScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

using guiscripttest::MakeEvent;
using OrvanEngine::EventType;
using OrvanEngine::GUI;
using OrvanEngine::GUIContent;
using OrvanEngine::GUIStyle;
using OrvanEngine::Rect;
using OrvanEngine::Vector2;
using ScriptEvent = OrvanEngine::Event;

int64_t s_Now = 0;
int64_t TestNow() { return s_Now; }
constexpr int64_t kMs = 1000000;

sr::Ref<GUIStyle> NamedStyle(const char* name, float fixedWidth = 0.f, float fixedHeight = 0.f) {
    sr::Ref<GUIStyle> style = sr::New<GUIStyle>();
    style->set_name(sr::Str(name));
    style->set_fixedWidth(fixedWidth);
    style->set_fixedHeight(fixedHeight);
    return style;
}

class GUIScrollingScripting : public guiscripttest::GUIScriptFixture {
protected:
    void SetUp() override {
        GUIScriptFixture::SetUp();
        ASSERT_NE(AddProbe(), nullptr);
        s_Now = 10000 * kMs;
        sr::SetNowSource(&TestNow);
    }
    void TearDown() override {
        sr::SetNowSource(nullptr);
        GUIScriptFixture::TearDown();
    }
    void OnGUI(std::function<void(EventType)> body) {
        guiscripttest::OnGUIBody() = [body] { body(ScriptEvent::get_current()->get_type()); };
    }
    void Send(std::initializer_list<InputEvent> events) {
        for (const InputEvent& event : events) GetInputEventQueue().Push(event);
        GetGUIManager().ProcessInputEvents();
    }
    static const GUIClipEntry& TopClip() { return GetGUIState().clipState.GetClips().back(); }
};

TEST_F(GUIScrollingScripting, AHeldArrowStepsAtOnceThenAfter250msThenEvery30ms) {
    const sr::Ref<GUIStyle> slider = NamedStyle("bar"), thumb = NamedStyle("barthumb");
    const sr::Ref<GUIStyle> left = NamedStyle("barleft", 15.f), right = NamedStyle("barright", 15.f);
    float value = 50.f;
    std::vector<float> atRepaint;
    OnGUI([&](EventType type) {
        value = GUI::Scroller(Rect(0, 0, 200, 15), value, 10.f, 0.f, 100.f, slider, thumb, left, right, true);
        if (type == EventType::Repaint) atRepaint.push_back(value);
    });
    Send({MakeEvent(InputEvent::kMouseDown, 5, 5)});
    EXPECT_EQ(value, 50.f);  // the press itself does not step
    // Repaints at 0, 100, 250, 260, 280 and 300 ms after the press.
    for (int64_t at : {0, 100, 250, 260, 280, 300}) {
        s_Now = 10000 * kMs + at * kMs;
        GetGUIManager().Repaint();
    }
    EXPECT_EQ(atRepaint, (std::vector<float>{40.f, 40.f, 30.f, 30.f, 20.f, 20.f}));
    // The release inside steps once more (30 ms since the last step), and
    // makes the next press a first one again.
    s_Now = 10000 * kMs + 310 * kMs;
    Send({MakeEvent(InputEvent::kMouseUp, 5, 5)});
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(GUI::GetScrollControlID(), 0);
    Send({MakeEvent(InputEvent::kMouseDown, 195, 5)});
    GetGUIManager().Repaint();
    EXPECT_EQ(value, 20.f);  // the right arrow, stepping at once
    // Clamped to [left, right - size] whatever the steps.
    value = 95.f;
    GetGUIManager().Repaint();
    EXPECT_EQ(value, 90.f);
}

TEST_F(GUIScrollingScripting, ARepeatButtonIsTrueAtEachRepaintHeldAndAtTheReleaseInside) {
    const sr::Ref<GUIStyle> style = sr::New<GUIStyle>();
    std::vector<int> results;
    OnGUI([&](EventType type) {
        if (type == EventType::Layout) return;
        results.push_back(GUI::RepeatButton(Rect(0, 0, 50, 50), GUIContent::get_none(), style) ? 1 : 0);
    });
    Send({MakeEvent(InputEvent::kMouseDown, 10, 10)});
    GetGUIManager().Repaint();
    GetGUIManager().Repaint();
    Send({MakeEvent(InputEvent::kMouseUp, 10, 10)});
    // A repaint after the release, and a press released outside.
    GetGUIManager().Repaint();
    Send({MakeEvent(InputEvent::kMouseDown, 10, 10), MakeEvent(InputEvent::kMouseUp, 80, 10)});
    EXPECT_EQ(results, (std::vector<int>{0, 1, 1, 1, 0, 0, 0}));
}

TEST_F(GUIScrollingScripting, ASliderDragsItsThumbAndPagesTowardsAPressInTheTrough) {
    const sr::Ref<GUIStyle> slider = sr::New<GUIStyle>(), thumb = NamedStyle("thumb", 20.f);
    // 120 pixels less a 20-pixel thumb over 0..100: one pixel per value.
    const Rect position(0, 0, 120, 20);
    float value = 0.f, size = 0.f;
    bool changed = false;
    OnGUI([&](EventType) {
        value = GUI::Slider(position, value, size, 0.f, 100.f, slider, thumb, true, 42);
        changed = GUI::get_changed();
    });
    // A plain slider: a press in the trough jumps under the finger, then drags.
    Send({MakeEvent(InputEvent::kMouseDown, 60, 10)});
    EXPECT_FLOAT_EQ(value, 50.f);
    Send({MakeEvent(InputEvent::kMouseDrag, 70, 10), MakeEvent(InputEvent::kMouseUp, 70, 10)});
    EXPECT_FLOAT_EQ(value, 60.f);
    EXPECT_EQ(GetGUISharedState().hotControl, 0);
    // Dragging past the end stops at the end.
    Send({MakeEvent(InputEvent::kMouseDown, 75, 10), MakeEvent(InputEvent::kMouseDrag, 400, 10),
          MakeEvent(InputEvent::kMouseUp, 400, 10)});
    EXPECT_FLOAT_EQ(value, 100.f);
    // With a thumb of 10 values a trough press pages by 9 towards the finger.
    size = 10.f;
    value = 50.f;
    Send({MakeEvent(InputEvent::kMouseDown, 5, 10)});
    EXPECT_FLOAT_EQ(value, 41.f);
    EXPECT_TRUE(changed);
    Send({MakeEvent(InputEvent::kMouseUp, 5, 10)});
}

TEST_F(GUIScrollingScripting, AScrollViewOffsetsItsClipByTheRoundedScrollPosition) {
    const sr::Ref<GUIStyle> none = GUIStyle::get_none();
    struct Case {
        Vector2 scroll;
        Vector2 offset;
    };
    for (const Case& c :
         {Case{{2.5f, 3.5f}, {-2.f, -4.f}}, Case{{0.f, 0.f}, {0.f, 0.f}}, Case{{10.4f, 7.6f}, {-10.f, -8.f}}}) {
        Vector2f offset(1.f, 1.f);
        OnGUI([&](EventType type) {
            if (type != EventType::Repaint) return;
            GUI::BeginScrollView(Rect(0, 0, 100, 100), c.scroll, Rect(0, 0, 300, 300), false, false, none, none, none);
            offset = TopClip().scrollOffset;
            GUI::EndScrollView();
        });
        GetGUIManager().Repaint();
        EXPECT_EQ(offset.x, c.offset.x);
        EXPECT_EQ(offset.y, c.offset.y);
    }
}

TEST_F(GUIScrollingScripting, AScrollViewShowsTheBarsItsViewNeeds) {
    const sr::Ref<GUIStyle> h = NamedStyle("horizontalscrollbar", 0.f, 15.f);
    const sr::Ref<GUIStyle> v = NamedStyle("verticalscrollbar", 15.f, 0.f);
    const sr::Ref<GUIStyle> none = GUIStyle::get_none();
    struct Case {
        Rect view;
        sr::Ref<GUIStyle> vertical;
        float clipWidth, clipHeight;
        Vector2 scroll;
    };
    const Rect position(0, 0, 100, 100);
    const std::vector<Case> cases = {
        // No larger than the position: no bars, real bars reset the scroll.
        {Rect(0, 0, 100, 100), v, 100.f, 100.f, {0.f, 0.f}},
        // 10 wider: the horizontal bar takes 15 of the height, so the
        // vertical one is needed too.
        {Rect(0, 0, 110, 100), v, 85.f, 85.f, {5.f, 15.f}},
        // Taller, with the empty style for the vertical bar: no bar, the
        // scroll clamped to the view's overhang.
        {Rect(0, 0, 100, 130), none, 100.f, 100.f, {0.f, 30.f}},
    };
    for (const Case& c : cases) {
        float clipWidth = 0.f, clipHeight = 0.f;
        Vector2 scroll;
        OnGUI([&](EventType type) {
            if (type != EventType::Repaint) return;
            scroll = GUI::BeginScrollView(position, Vector2(5.f, 50.f), c.view, false, false, h, c.vertical, none);
            clipWidth = TopClip().screenRect.width;
            clipHeight = TopClip().screenRect.height;
            GUI::EndScrollView();
        });
        GetGUIManager().Repaint();
        EXPECT_EQ(clipWidth, c.clipWidth);
        EXPECT_EQ(clipHeight, c.clipHeight);
        EXPECT_EQ(scroll.x, c.scroll.x);
        EXPECT_EQ(scroll.y, c.scroll.y);
    }
}

TEST_F(GUIScrollingScripting, TheWheelScrollsTheViewUnderTheMouseAtItsNextBegin) {
    const sr::Ref<GUIStyle> none = GUIStyle::get_none();
    Vector2 scroll(0.f, 0.f);
    bool handle = true, used = false;
    OnGUI([&](EventType type) {
        scroll =
            GUI::BeginScrollView(Rect(0, 0, 100, 100), scroll, Rect(0, 0, 100, 300), false, false, none, none, none);
        GUI::EndScrollView(handle);
        if (type == EventType::ScrollWheel) used = ScriptEvent::get_current()->get_type() == EventType::Used;
    });
    InputEvent wheel = MakeEvent(InputEvent::kScrollWheel, 50, 50);
    wheel.delta = Vector2f(3.f, 2.f);
    Send({wheel});
    EXPECT_TRUE(used);
    GetGUIManager().Repaint();
    EXPECT_EQ(scroll.x, 0.f);  // nothing to scroll across
    EXPECT_EQ(scroll.y, 40.f);
    wheel.delta = Vector2f(0.f, 50.f);
    Send({wheel});
    GetGUIManager().Repaint();
    EXPECT_EQ(scroll.y, 200.f);  // the far edge
    // Outside the view, or with the wheel not handled, nothing moves.
    wheel.delta = Vector2f(0.f, -5.f);
    wheel.mousePosition = Vector2f(150.f, 50.f);
    Send({wheel});
    handle = false;
    wheel.mousePosition = Vector2f(50.f, 50.f);
    Send({wheel});
    GetGUIManager().Repaint();
    EXPECT_EQ(scroll.y, 200.f);
}

TEST_F(GUIScrollingScripting, ControlsAfterAScrollViewKeepTheirIDsFromLayoutToRepaint) {
    const sr::Ref<GUIStyle> none = GUIStyle::get_none();
    const sr::Ref<GUIStyle> h = NamedStyle("horizontalscrollbar", 0.f, 15.f);
    const sr::Ref<GUIStyle> v = NamedStyle("verticalscrollbar", 15.f, 0.f);
    std::vector<std::pair<EventType, int>> ids;
    OnGUI([&](EventType type) {
        GUI::BeginScrollView(Rect(0, 0, 100, 100), Vector2(0, 0), Rect(0, 0, 300, 300), false, false, h, v, none);
        GUI::EndScrollView();
        ids.emplace_back(type, OrvanEngine::GUIUtility::GetControlID(OrvanEngine::FocusType::Passive));
    });
    GetGUIManager().Repaint();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].first, EventType::Layout);
    EXPECT_EQ(ids[1].first, EventType::Repaint);
    EXPECT_EQ(ids[0].second, ids[1].second);
    // Without a begin the end raises before any clip is popped.
    OnGUI([&](EventType) {
        const size_t depth = GetGUIState().clipState.GetClips().size();
        EXPECT_EQ(scriptingtest::Thrown([] { GUI::EndScrollView(); }),
                  "System.InvalidOperationException: Stack empty.");
        EXPECT_EQ(GetGUIState().clipState.GetClips().size(), depth);
    });
    GetGUIManager().Repaint();
}

TEST_F(GUIScrollingScripting, ALaidOutScrollViewNarrowsForItsVerticalBarWhenItsContentIsTaller) {
    const sr::Ref<GUIStyle> h = NamedStyle("horizontalscrollbar", 0.f, 15.f);
    const sr::Ref<GUIStyle> v = NamedStyle("verticalscrollbar", 15.f, 0.f);
    float contentHeight = 300.f;
    float clipWidth = 0.f;
    Vector2 scroll(0.f, 50.f);
    OnGUI([&](EventType type) {
        OrvanEngine::GUILayoutOptionsRef tall = OrvanEngine::GUILayoutOptions::New(1);
        (*tall)[0] = OrvanEngine::GUILayout::Height(contentHeight);
        OrvanEngine::GUILayout::BeginArea(Rect(0, 0, 100, 100));
        scroll = OrvanEngine::GUILayout::BeginScrollView(scroll, false, false, h, v, GUIStyle::get_none(), nullptr);
        OrvanEngine::GUILayout::Box(GUIContent::get_none(), GUIStyle::get_none(), tall);
        if (type == EventType::Repaint) clipWidth = TopClip().screenRect.width;
        OrvanEngine::GUILayout::EndScrollView();
        OrvanEngine::GUILayout::EndArea();
    });
    GetGUIManager().Repaint();
    EXPECT_EQ(clipWidth, 85.f);
    EXPECT_EQ(scroll.y, 50.f);
    // Content that fits: the whole width, and nothing to scroll.
    contentHeight = 40.f;
    GetGUIManager().Repaint();
    EXPECT_EQ(clipWidth, 100.f);
    EXPECT_EQ(scroll.y, 0.f);
}

}  // namespace
