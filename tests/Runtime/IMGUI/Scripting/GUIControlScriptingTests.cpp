// The script GUI controls (label, button, toggle, window) run from a script
// component's OnGUI over the engine's queued events.
#include <string>
#include <vector>

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "ScriptAPI/GUI.h"
#include "tests/Runtime/IMGUI/Scripting/GUIScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

using guiscripttest::MakeEvent;
using OrvanEngine::EventType;
using OrvanEngine::GUI;
using OrvanEngine::GUIContent;
using OrvanEngine::Rect;
using ScriptEvent = OrvanEngine::Event;

const Rect kBox(0.f, 0.f, 100.f, 40.f);

class GUIControlScripting : public guiscripttest::GUIScriptFixture {
protected:
    void SetUp() override {
        GUIScriptFixture::SetUp();
        ASSERT_NE(AddProbe(), nullptr);
    }
    // Runs the body for every pass but the layout ones.
    void OnEvents(std::function<void(EventType)> body) {
        guiscripttest::OnGUIBody() = [body] {
            const EventType type = ScriptEvent::get_current()->get_type();
            if (type != EventType::Layout) body(type);
        };
    }
    void Send(std::initializer_list<InputEvent> events) {
        for (const InputEvent& event : events) GetInputEventQueue().Push(event);
        GetGUIManager().ProcessInputEvents();
    }
    sr::Ref<GUIContent> Empty() { return GUIContent::Create(sr::Str("")); }

    GUIStyle style;
};

TEST_F(GUIControlScripting, AButtonAnswersTrueForAPressAndReleaseInsideOnly) {
    std::vector<int> results;
    OnEvents([&](EventType) { results.push_back(GUI::DoButton(kBox, Empty(), &style) ? 1 : 0); });
    Send({MakeEvent(InputEvent::kMouseDown, 10, 10), MakeEvent(InputEvent::kMouseUp, 10, 10)});
    EXPECT_EQ(results, (std::vector<int>{0, 1}));
    EXPECT_EQ(ScriptEvent::GetEventCount(), 0);  // both used

    // Released outside: false, yet the release is used and the button lets go.
    results.clear();
    Send({MakeEvent(InputEvent::kMouseDown, 10, 10), MakeEvent(InputEvent::kMouseUp, 200, 10)});
    EXPECT_EQ(results, (std::vector<int>{0, 0}));
    EXPECT_EQ(ScriptEvent::GetEventCount(), 0);
    EXPECT_EQ(GetGUISharedState().hotControl, 0);
}

TEST_F(GUIControlScripting, AToggleFlipsOnAClickInsideAndSetsChanged) {
    bool value = false;
    std::vector<int> changed;
    OnEvents([&](EventType) {
        const Rectf box(kBox.x, kBox.y, kBox.width, kBox.height);
        const int id = GetGUIState().GetControlID(8, kFocusNative, box);
        value = GUI::DoToggle(kBox, id, value, Empty(), &style);
        changed.push_back(GetGUIState().changed);
    });
    Send({MakeEvent(InputEvent::kMouseDown, 10, 10), MakeEvent(InputEvent::kMouseUp, 10, 10)});
    EXPECT_TRUE(value);
    EXPECT_EQ(changed, (std::vector<int>{0, 1}));
    // Pressed inside, dragged and released outside: unchanged, let go.
    Send({MakeEvent(InputEvent::kMouseDown, 10, 10), MakeEvent(InputEvent::kMouseDrag, 200, 10),
          MakeEvent(InputEvent::kMouseUp, 200, 10)});
    EXPECT_TRUE(value);
    EXPECT_EQ(GetGUISharedState().hotControl, 0);
}

TEST_F(GUIControlScripting, ALabelOfANullContentWarnsAndNullStylesRaise) {
    scriptingtest::LogRecorder log;
    OnEvents([&](EventType type) {
        if (type == EventType::Repaint) GUI::DoLabel(kBox, nullptr, &style);
    });
    GetGUIManager().Repaint();
    int warnings = 0;
    for (const scriptingtest::LogEntry& entry : log.entries)
        warnings += entry.message == "GUIContent is null. Use GUIContent.none.";
    EXPECT_EQ(warnings, 1);
    for (auto call : {+[] { GUI::DoLabel(kBox, nullptr, nullptr); }, +[] { GUI::DoButton(kBox, nullptr, nullptr); },
                      +[] { GUI::DoToggle(kBox, 1, true, nullptr, nullptr); }})
        EXPECT_EQ(scriptingtest::Thrown(call), "System.NullReferenceException: GetRef");
}

TEST_F(GUIControlScripting, AWindowRunsItsFunctionWithItsIDAndAnswersItsRectangle) {
    sr::Ref<guiscripttest::StyleHolder> windowStyle = sr::New<guiscripttest::StyleHolder>();
    windowStyle->m_Ptr = &style;
    std::vector<int> calls;
    auto function = GUI::WindowFunction::FromCallable([&](int32_t id) { calls.push_back(id); });
    std::vector<Rect> answers;
    OnEvents([&](EventType) {
        answers.push_back(GUI::DoWindow(7, Rect(20, 30, 100, 80), function, Empty(), windowStyle, nullptr, false));
    });
    GetGUIManager().Repaint();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back().x, 20.f);
    EXPECT_EQ(answers.back().height, 80.f);
    EXPECT_EQ(calls, std::vector<int>{7});

    // A style object without an engine style raises.
    windowStyle->m_Ptr = nullptr;
    EXPECT_EQ(scriptingtest::Thrown([&] { GUI::DoWindow(8, Rect(), function, Empty(), windowStyle, nullptr, false); }),
              "System.NullReferenceException: GetRef");
}

}  // namespace
