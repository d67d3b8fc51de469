// The showcase's GUI component pressed by taps as the player's touches
// deliver them: a tap on "Play" logs once, a tap beside it logs nothing,
// with the button placed by rectangle or by automatic layout.
#include "Game/Showcase/GUIDemo.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "tests/Runtime/IMGUI/Scripting/GUIScriptingTestSupport.h"

namespace {

using guiscripttest::MakeEvent;

class GUIDemoScripting : public guiscripttest::GUIScriptFixture {
protected:
    Showcase::GUIDemo* AddDemo() {
        EngineString error;
        auto* behaviour = static_cast<ScriptBehaviour*>(AddComponent(
            *gameObject, kClassScriptBehaviour, const_cast<sr::Class*>(Showcase::GUIDemo::StaticClass()), &error));
        if (!behaviour) return nullptr;
        return static_cast<Showcase::GUIDemo*>(GetScriptBehaviourInstance(*behaviour));
    }
    // One frame's GUI: its input (what nothing used is dropped at the end of
    // the frame, as the player does), then the repaint.
    static void Frame(std::initializer_list<InputEvent> input) {
        for (const InputEvent& event : input) GetInputEventQueue().Push(event);
        GetGUIManager().ProcessInputEvents();
        GetGUIManager().Repaint();
        GetInputEventQueue().Clear();
    }
    // A touch that begins on one frame and ends on the next at one point.
    int PressesOfATapAt(float x, float y) {
        scriptingtest::LogRecorder log;
        Frame({MakeEvent(InputEvent::kMouseDown, x, y)});
        Frame({MakeEvent(InputEvent::kMouseUp, x, y)});
        int presses = 0;
        for (const scriptingtest::LogEntry& entry : log.entries) presses += entry.message == "Play pressed";
        return presses;
    }
};

TEST_F(GUIDemoScripting, ATapOnPlayLogsOnceAndATapBesideItNothing) {
    Showcase::GUIDemo* demo = AddDemo();
    ASSERT_NE(demo, nullptr);
    for (bool layout : {false, true}) {
        SCOPED_TRACE(layout ? "laid out in an area" : "by its rectangle");
        demo->useLayout = layout;
        GetGUIManager().Repaint();
        EXPECT_EQ(PressesOfATapAt(120.f, 130.f), 1);
        EXPECT_EQ(PressesOfATapAt(120.f, 300.f), 0);
        // Inside the label, above the button: nothing either.
        EXPECT_EQ(PressesOfATapAt(120.f, 40.f), 0);
        EXPECT_EQ(GetGUISharedState().hotControl, 0);
    }
}

}  // namespace
