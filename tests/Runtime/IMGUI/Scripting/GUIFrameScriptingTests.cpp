// The script GUI frame around each OnGUI call, and the skin-styled controls
// driven through it by the GUI manager.
#include <string>
#include <vector>

#include "Runtime/IMGUI/GUIState.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "tests/Runtime/IMGUI/Scripting/GUIScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

using guiscripttest::MakeEvent;
using OrvanEngine::EventType;
using OrvanEngine::GUI;
using OrvanEngine::GUISkin;
using OrvanEngine::GUIUtility;
using OrvanEngine::Rect;
using ScriptEvent = OrvanEngine::Event;

const Rect kButton(20.f, 100.f, 200.f, 60.f);

class GUIFrameScripting : public guiscripttest::GUIScriptFixture {
protected:
    void Send(std::initializer_list<InputEvent> events) {
        for (const InputEvent& event : events) GetInputEventQueue().Push(event);
        GetGUIManager().ProcessInputEvents();
    }
    // The body for every event but Layout, with the event's type.
    void OnEvents(std::function<void(EventType)> body) {
        guiscripttest::OnGUIBody() = [body] {
            const EventType type = ScriptEvent::get_current()->get_type();
            if (type != EventType::Layout) body(type);
        };
    }
};

TEST_F(GUIFrameScripting, TheSkinNeedsOnGUIWhileColoursWorkAnywhere) {
    EXPECT_EQ(scriptingtest::Thrown([] { GUI::get_skin(); }).rfind("System.ArgumentException", 0), 0u);
    EXPECT_EQ(scriptingtest::Thrown([] { GUI::set_skin(nullptr); }).rfind("System.ArgumentException", 0), 0u);
    GUI::set_color(OrvanEngine::Color(0.5f, 0.25f, 1.f, 1.f));
    EXPECT_EQ(GUI::get_color().g, 0.25f);
    GUI::set_color(OrvanEngine::Color(1.f, 1.f, 1.f, 1.f));
}

TEST_F(GUIFrameScripting, EachCallStartsWithTheDefaultSkinAndAnUnchangedFlag) {
    ASSERT_NE(AddProbe(), nullptr);
    sr::Ref<GUISkin> custom = OrvanEngine::ScriptableObject::CreateInstance<GUISkin>();
    std::vector<GUISkin*> seen;
    std::vector<int> changed;
    OnEvents([&](EventType) {
        seen.push_back(GUI::get_skin().get());
        changed.push_back(GUI::get_changed());
        GUI::set_skin(custom);
        GUI::set_changed(true);
    });
    GetGUIManager().Repaint();
    GetGUIManager().Repaint();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_NE(seen[0], custom.get());
    EXPECT_EQ(seen[0], GUIUtility::GetDefaultSkin().get());
    EXPECT_EQ(changed, (std::vector<int>{0, 0}));
}

TEST_F(GUIFrameScripting, OnlyAnExitGUIExceptionOrOneWrappedOnceEndsQuietly) {
    auto exitGUI = [] { return sr::Ref<System::Exception>(sr::New<OrvanEngine::ExitGUIException>().get()); };
    auto wrap = [](sr::Ref<System::Exception> inner) {
        sr::Ref<System::Exception> outer = sr::New<System::Exception>();
        outer->innerException = inner;
        return outer;
    };
    EXPECT_FALSE(GUIUtility::EndGUIFromException(nullptr));
    EXPECT_TRUE(GUIUtility::EndGUIFromException(exitGUI()));
    EXPECT_TRUE(GUIUtility::EndGUIFromException(wrap(exitGUI())));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(wrap(wrap(exitGUI()))));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(sr::New<System::ArgumentException>()));
}

TEST_F(GUIFrameScripting, TheCopyBufferKeepsTextAndReadsNullAsEmpty) {
    GUIUtility::set_systemCopyBuffer(sr::Str("copied"));
    EXPECT_EQ(sr::ToUtf8(GUIUtility::get_systemCopyBuffer().get()), "copied");
    GUIUtility::set_systemCopyBuffer(nullptr);
    ASSERT_NE(GUIUtility::get_systemCopyBuffer().get(), nullptr);
    EXPECT_EQ(sr::ToUtf8(GUIUtility::get_systemCopyBuffer().get()), "");
}

TEST_F(GUIFrameScripting, AnExceptionIsLoggedOnceAndTheNextScriptStillRuns) {
    ASSERT_NE(AddProbe(), nullptr);
    ASSERT_NE(AddProbe(), nullptr);
    int calls = 0;
    OnEvents([&](EventType) {
        ++calls;
        if (calls == 1) {
            GUI::BeginGroup(Rect(0, 0, 50, 50));  // left open by the exception
            throw sr::Error<System::InvalidOperationException>("boom");
        }
    });
    scriptingtest::LogRecorder log;
    GetGUIManager().Repaint();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.With("boom").size(), 1u);
    EXPECT_EQ(GetGUIState().guiDepth, 0);
    EXPECT_TRUE(GetGUIState().clipState.GetClips().empty());
}

TEST_F(GUIFrameScripting, ASkinButtonAnswersTrueOnceForAPressAndReleaseInside) {
    ASSERT_NE(AddProbe(), nullptr);
    std::vector<int> results, changed;
    OnEvents([&](EventType) {
        GUI::Label(Rect(20, 20, 280, 40), sr::Str("Orvan GUI"));
        results.push_back(GUI::Button(kButton, sr::Str("Play")));
        changed.push_back(GUI::get_changed());
    });
    Send({MakeEvent(InputEvent::kMouseDown, 120, 130), MakeEvent(InputEvent::kMouseUp, 120, 130)});
    EXPECT_EQ(results, (std::vector<int>{0, 1}));
    EXPECT_EQ(changed, (std::vector<int>{0, 1}));

    // Pressed inside, released outside: false, changed left alone.
    results.clear();
    changed.clear();
    Send({MakeEvent(InputEvent::kMouseDown, 120, 130), MakeEvent(InputEvent::kMouseUp, 120, 300)});
    EXPECT_EQ(results, (std::vector<int>{0, 0}));
    EXPECT_EQ(changed, (std::vector<int>{0, 0}));
}

TEST_F(GUIFrameScripting, ASkinToggleFlipsOnlyAtTheCompletingEvent) {
    ASSERT_NE(AddProbe(), nullptr);
    bool value = false;
    std::vector<int> values;
    OnEvents([&](EventType) {
        value = GUI::Toggle(kButton, value, sr::Str("Sound"));
        values.push_back(value);
    });
    Send({MakeEvent(InputEvent::kMouseDown, 120, 130), MakeEvent(InputEvent::kMouseUp, 120, 130)});
    GetGUIManager().Repaint();
    EXPECT_EQ(values, (std::vector<int>{0, 1, 1}));
}

TEST_F(GUIFrameScripting, BoxAndGroupCheckForOnGUI) {
    for (auto call : {+[] {
             GUI::Box(kButton, OrvanEngine::GUIContent::get_none(), OrvanEngine::GUIStyle::get_none());
         }, +[] { GUI::BeginGroup(kButton); }})
        EXPECT_EQ(scriptingtest::Thrown(call).rfind("System.ArgumentException", 0), 0u);
}

}  // namespace
