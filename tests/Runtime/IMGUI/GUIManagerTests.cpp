#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIToggle.h"
#include "Runtime/Player/InputEventQueue.h"

namespace {

std::vector<std::string> s_Log;

// A stand-in for a script component with an on-GUI method: it records each
// pass as "<name>:<event type>" ("L" marks a layout pass), sets its depth as
// script code does, and runs an optional body.
class TestBehaviour final : public IGUIBehaviour {
public:
    TestBehaviour(std::string name, bool layout, int depth = 0) : m_Name(std::move(name)), m_Layout(layout), m_Depth(depth) {}

    std::function<void(GUIState&)> body;

    bool UsesGUILayout() override { return m_Layout; }
    bool DoGUI(GUIState& state, bool layout) override {
        return RunGUIPass(state, m_IDs, [&] {
            state.callbackDepth = m_Depth;
            const int type = int(state.currentEvent->type);
            s_Log.push_back(m_Name + ":" + (layout && type == kGUILayout ? "L" : std::to_string(type)));
            if (body) body(state);
        });
    }
    GUIControlIDList& GetObjectGUIState() override { return m_IDs; }

private:
    std::string m_Name;
    bool m_Layout;
    int m_Depth;
    GUIControlIDList m_IDs;
};

InputEvent MakeEvent(int type, float x = 0, float y = 0) {
    InputEvent e;
    e.type = type;
    e.mousePosition = Vector2f(x, y);
    return e;
}

struct GUIManagerTest : ::testing::Test {
    GUIManager manager;
    GUIManagerTest() {
        CreateGUIState();
        s_Log.clear();
        GetGUISharedState().hotControl = 0;
        GetInputEventQueue().Clear();
    }
    ~GUIManagerTest() override {
        DestroyGUIState();
        SetGUICursorLockedQuery(nullptr);
        GetInputEventQueue().Clear();
    }
    // Sends one event through the manager; answers its type afterwards.
    int Send(InputEvent event, bool input = true) {
        manager.DoGUIEvent(event, input);
        return int(event.type);
    }
};

TEST_F(GUIManagerTest, WithoutBehavioursNothingRunsAndTheMouseIsNotUsed) {
    EXPECT_EQ(Send(MakeEvent(kGUIMouseDown)), kGUIMouseDown);
    EXPECT_FALSE(manager.GetMouseUsed());
}

TEST_F(GUIManagerTest, LayoutBehavioursAreWalkedByDepthUpForInputAndDownForRepaint) {
    TestBehaviour a("a", true, 2), b("b", true, 0), c("c", true, 1);
    manager.AddGUIBehaviour(&a);
    manager.AddGUIBehaviour(&b);
    manager.AddGUIBehaviour(&c);
    Send(MakeEvent(kGUIKeyDown));
    EXPECT_EQ(s_Log, (std::vector<std::string>{"a:L", "b:L", "c:L", "b:4", "c:4", "a:4"}));
    s_Log.clear();
    Send(MakeEvent(kGUIRepaint), false);
    EXPECT_EQ(s_Log, (std::vector<std::string>{"a:L", "b:L", "c:L", "a:7", "c:7", "b:7"}));
}

TEST_F(GUIManagerTest, AUsedMouseDownStopsAtTheFirstBehaviourAndLeavesTheQueue) {
    TestBehaviour first("first", false), second("second", false);
    first.body = [](GUIState& state) {
        if (state.currentEvent->type == kGUIMouseDown) state.currentEvent->type = kGUIUsed;
    };
    manager.AddGUIBehaviour(&first);
    manager.AddGUIBehaviour(&second);
    InputEventQueue& queue = GetInputEventQueue();
    queue.Push(MakeEvent(kGUIMouseDown, 3, 4));
    queue.Push(MakeEvent(kGUIMouseMove, 5, 6));
    queue.Push(MakeEvent(kGUIMouseUp, 7, 8));
    manager.ProcessInputEvents();
    // Moves are not sent; the up reaches both.
    EXPECT_EQ(s_Log, (std::vector<std::string>{"first:0", "first:1", "second:1"}));
    ASSERT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.At(0).type, kGUIMouseMove);
    EXPECT_EQ(queue.At(1).type, kGUIMouseUp);
    EXPECT_EQ(manager.GetLastInputEvent().mousePosition, Vector2f(7, 8));
    EXPECT_TRUE(manager.GetMouseUsed());  // the press was used since the last repaint
}

TEST_F(GUIManagerTest, AnUnusedMouseDownClearsTheKeyboardControl) {
    TestBehaviour behaviour("b", true);
    manager.AddGUIBehaviour(&behaviour);
    manager.GetFocusState().keyboardControl = 7;
    Send(MakeEvent(kGUIMouseUp));
    EXPECT_EQ(manager.GetFocusState().keyboardControl, 7);
    Send(MakeEvent(kGUIMouseDown));
    EXPECT_EQ(manager.GetFocusState().keyboardControl, 0);
}

TEST_F(GUIManagerTest, TabAndShiftTabMoveTheKeyboardFocus) {
    TestBehaviour behaviour("b", true);
    int ids[3] = {};
    behaviour.body = [&](GUIState& state) {
        for (int i = 0; i < 3; ++i) ids[i] = state.GetControlID(10 + i, kFocusKeyboard);
    };
    manager.AddGUIBehaviour(&behaviour);
    Send(MakeEvent(kGUIRepaint), false);
    manager.GetFocusState().keyboardControl = ids[1];

    InputEvent tab = MakeEvent(kGUIKeyDown);
    tab.character = 9;
    Send(tab);
    EXPECT_EQ(manager.GetFocusState().keyboardControl, ids[2]);
    tab.modifiers = InputEvent::kShift;
    Send(tab);
    EXPECT_EQ(manager.GetFocusState().keyboardControl, ids[1]);
    Send(tab);
    EXPECT_EQ(manager.GetFocusState().keyboardControl, ids[0]);
    Send(tab);  // wraps to the last
    EXPECT_EQ(manager.GetFocusState().keyboardControl, ids[2]);
}

TEST_F(GUIManagerTest, WithTheCursorLockedTheMouseIsFarAway) {
    SetGUICursorLockedQuery([] { return true; });
    TestBehaviour behaviour("b", false);
    Vector2f seen;
    behaviour.body = [&](GUIState& state) { seen = state.currentEvent->mousePosition; };
    manager.AddGUIBehaviour(&behaviour);
    Send(MakeEvent(kGUIMouseDown, 10, 10));
    EXPECT_EQ(seen, Vector2f(-10000, -10000));
}

// --- Controls through the manager

struct Controls : GUIManagerTest {
    TestBehaviour behaviour{"controls", false};
    GUIStyle style;
    bool result = false;
    bool value = false;
    Controls() { manager.AddGUIBehaviour(&behaviour); }
};

TEST_F(Controls, AButtonReleasedOutsideIsFalseButUsesTheRelease) {
    const Rectf rect(10, 10, 50, 20);
    behaviour.body = [&](GUIState& state) { result = GUIButton(state, rect, GUIContent(), style); };
    EXPECT_EQ(Send(MakeEvent(kGUIMouseDown, 20, 20)), kGUIUsed);
    EXPECT_NE(GetGUISharedState().hotControl, 0);
    EXPECT_EQ(Send(MakeEvent(kGUIMouseUp, 100, 100)), kGUIUsed);
    EXPECT_FALSE(result);
    EXPECT_EQ(GetGUISharedState().hotControl, 0);

    int changed = -1;
    behaviour.body = [&](GUIState& state) {
        result = GUIButton(state, rect, GUIContent(), style);
        changed = state.changed;
    };
    Send(MakeEvent(kGUIMouseDown, 20, 20));
    Send(MakeEvent(kGUIMouseUp, 21, 21));
    EXPECT_TRUE(result);
    EXPECT_EQ(changed, 1);
}

TEST_F(Controls, AToggleFlipsOnAReleaseInsideAndOnSpaceWithFocus) {
    const Rectf rect(0, 0, 20, 20);
    const int id = 42;
    int changed = 0;
    behaviour.body = [&](GUIState& state) {
        value = DoToggle(state, rect, id, value, GUIContent(), style);
        changed = state.changed;
    };
    Send(MakeEvent(kGUIMouseDown, 5, 5));
    EXPECT_FALSE(value);
    Send(MakeEvent(kGUIMouseUp, 6, 6));
    EXPECT_TRUE(value);
    EXPECT_EQ(changed, 1);

    // Down inside, drag out, up outside: unchanged, the hot control released.
    Send(MakeEvent(kGUIMouseDown, 5, 5));
    EXPECT_EQ(Send(MakeEvent(kGUIMouseDrag, 50, 50)), kGUIUsed);
    Send(MakeEvent(kGUIMouseUp, 50, 50));
    EXPECT_TRUE(value);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(GetGUISharedState().hotControl, 0);

    // An up that is not the hot control's does nothing, even inside.
    EXPECT_EQ(Send(MakeEvent(kGUIMouseUp, 5, 5)), kGUIMouseUp);
    EXPECT_TRUE(value);

    InputEvent key = MakeEvent(kGUIKeyDown, 100, 100);
    key.character = 'x';
    manager.GetFocusState().keyboardControl = id;
    Send(key);
    EXPECT_TRUE(value);
    key.character = ' ';
    EXPECT_EQ(Send(key), kGUIUsed);
    EXPECT_FALSE(value);
    // Without focus a space does nothing (the mouse down outside cleared it).
    Send(MakeEvent(kGUIMouseDown, 100, 100));
    Send(key);
    EXPECT_FALSE(value);
}

}  // namespace

#include "Runtime/Player/Services/GUIServices.h"

namespace {

// The player reaches the manager only through the GUI services the module
// installs.
TEST(GUIServicesOfTheModule, CreateRunAndDestroyTheManagerAndItsState) {
    IGUIServices& services = GetGUIServices();
    ASSERT_FALSE(services.IsGUIManagerCreated());
    services.CreateGUIManager();
    ASSERT_TRUE(services.IsGUIManagerCreated());
    ASSERT_NE(GetGUIStatePtr(), nullptr);

    TestBehaviour behaviour("b", false);
    behaviour.body = [](GUIState& state) {
        if (state.currentEvent->type == kGUIMouseDown) state.currentEvent->type = kGUIUsed;
    };
    GetGUIManager().AddGUIBehaviour(&behaviour);
    s_Log.clear();
    GetInputEventQueue().Push(MakeEvent(kGUIMouseDown, 1, 2));
    services.ProcessInputEvents();
    EXPECT_TRUE(services.GetMouseUsed());
    EXPECT_EQ(GetInputEventQueue().Count(), 0);
    services.Repaint();
    EXPECT_EQ(s_Log, (std::vector<std::string>{"b:0", "b:7"}));
    EXPECT_FALSE(services.GetMouseUsed());

    services.DestroyGUIManager();
    EXPECT_FALSE(services.IsGUIManagerCreated());
    EXPECT_EQ(GetGUIStatePtr(), nullptr);
    services.Repaint();  // without a manager: nothing
}

}  // namespace

#include "Runtime/IMGUI/GUIWindow.h"

namespace {

void LogWindow(GUIState& state, GUIWindowRecord& window) {
    s_Log.push_back("window" + std::to_string(window.id) + ":" + std::to_string(int(state.currentEvent->type)));
}

TEST_F(GUIManagerTest, WindowsPaintAfterTheBehavioursOfDepthOneOrMoreAndTakeInputFirst) {
    GUIWindowScriptHooks hooks;
    hooks.callWindowFunction = &LogWindow;
    SetGUIWindowScriptHooks(hooks);
    TestBehaviour back("back", true, 1), front("front", true, 0);
    back.body = [](GUIState& state) {
        DoWindow(state, 1, Rectf(0, 0, 50, 50), {uint32_t(1)}, GUIContent(), {}, {}, false);
    };
    manager.AddGUIBehaviour(&front);
    manager.AddGUIBehaviour(&back);

    Send(MakeEvent(kGUIRepaint), false);
    EXPECT_EQ(s_Log, (std::vector<std::string>{"front:L", "back:L", "window1:8", "back:7", "window1:7", "front:7"}));
    ASSERT_TRUE(manager.GetFocusState().windows);

    // Input reaches the window before the first behaviour of depth one, and
    // a press on it focuses it.
    s_Log.clear();
    Send(MakeEvent(kGUIMouseDown, 10, 10));
    EXPECT_EQ(s_Log, (std::vector<std::string>{"front:L", "back:L", "window1:8", "front:0", "window1:0", "back:0"}));
    EXPECT_EQ(manager.GetFocusState().windows->GetFocusedWindowID(), 1);
    SetGUIWindowScriptHooks(GUIWindowScriptHooks());
}

}  // namespace

namespace {

TestBehaviour* s_Dialog = nullptr;
IGUIBehaviour* PendingDialog() { return s_Dialog; }

TEST_F(GUIManagerTest, APendingAuthorisationDialogIsTheOnlyBehaviourThatRuns) {
    TestBehaviour dialog("dialog", true), other("other", false);
    manager.AddGUIBehaviour(&other);
    s_Dialog = &dialog;
    SetGUIAuthorizationDialogSource(&PendingDialog);
    Send(MakeEvent(kGUIMouseDown));
    SetGUIAuthorizationDialogSource(nullptr);
    s_Dialog = nullptr;
    EXPECT_EQ(s_Log, (std::vector<std::string>{"dialog:L", "dialog:0"}));
}

}  // namespace
