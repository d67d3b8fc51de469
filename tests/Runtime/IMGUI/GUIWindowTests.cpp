#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindow.h"

namespace {

// Window functions are handles; running one records the window ID, the
// event type it saw and the hover flag.
struct Call {
    int window;
    int type;
    bool hoverAllowed;
};
std::vector<Call> s_Calls;
std::vector<uint32_t> s_Freed;

void CallWindow(GUIState& state, GUIWindowRecord& window) {
    s_Calls.push_back({window.id, int(state.currentEvent->type), state.shared->hoverAllowed});
}
void FreeHandle(uint32_t handle) { s_Freed.push_back(handle); }

struct GUIWindows : ::testing::Test {
    GUISharedState shared;
    GUIState state;
    GUIWindows() {
        state.shared = &shared;
        s_Calls.clear();
        s_Freed.clear();
        GUIWindowScriptHooks hooks;
        hooks.callWindowFunction = &CallWindow;
        hooks.freeHandle = &FreeHandle;
        SetGUIWindowScriptHooks(hooks);
    }
    ~GUIWindows() override { SetGUIWindowScriptHooks(GUIWindowScriptHooks()); }

    InputEvent& Event(int type, float x = 0, float y = 0) {
        InputEvent& e = *state.currentEvent;
        e.type = type;
        e.mousePosition = Vector2f(x, y);
        return e;
    }
    // A layout event declaring window 1 at (0, 0, 100, 100) and window 2
    // overlapping it at (50, 50).
    void Declare() {
        Event(InputEvent::kLayout);
        if (state.windows) state.windows->DispatchEvent(state, true);
        DoWindow(state, 1, Rectf(0, 0, 100, 100), {uint32_t(11)}, GUIContent(), {}, {}, false);
        DoWindow(state, 2, Rectf(50, 50, 100, 100), {uint32_t(12)}, GUIContent(), {}, {}, false);
        state.clipState.BeginOnGUI(*state.currentEvent);
        state.windows->RunWindows(state);
        state.clipState.EndOnGUI(*state.currentEvent);
    }
    std::vector<int> DepthOrder() const {
        std::vector<int> ids;
        for (const auto& w : state.windows->GetWindows()) ids.push_back(w->id);
        return ids;
    }
};

TEST_F(GUIWindows, AMouseDownBringsTheWindowUnderItToTheFrontAndFocusesIt) {
    Declare();
    EXPECT_EQ(DepthOrder(), (std::vector<int>{1, 2}));
    s_Calls.clear();

    Event(InputEvent::kMouseDown, 120, 120);  // only window 2
    state.windows->DispatchEvent(state, true);
    EXPECT_EQ(DepthOrder(), (std::vector<int>{2, 1}));
    EXPECT_EQ(state.windows->GetWindows()[0]->depth, 0);
    EXPECT_EQ(state.windows->GetFocusedWindowID(), 2);
    ASSERT_EQ(s_Calls.size(), 1u);
    EXPECT_EQ(s_Calls[0].window, 2);

    Event(InputEvent::kMouseDown, 75, 75);  // both: the front one, 2, gets it
    state.windows->DispatchEvent(state, true);
    EXPECT_EQ(state.windows->GetFocusedWindowID(), 2);

    Event(InputEvent::kMouseDown, 300, 300);
    state.windows->DispatchEvent(state, true);
    EXPECT_EQ(state.windows->GetFocusedWindowID(), -1);
    EXPECT_EQ(state.windows->GetFocusedWindow(), nullptr);
}

TEST_F(GUIWindows, WhileAControlIsHotReleasesGoToTheFocusedWindow) {
    Declare();
    Event(InputEvent::kMouseDown, 10, 10);
    state.windows->DispatchEvent(state, true);
    ASSERT_EQ(state.windows->GetFocusedWindowID(), 1);
    s_Calls.clear();
    shared.hotControl = 5;
    Event(InputEvent::kMouseUp, 140, 140);  // over window 2
    state.windows->DispatchEvent(state, true);
    shared.hotControl = 0;
    Event(InputEvent::kMouseUp, 140, 140);
    state.windows->DispatchEvent(state, true);
    Event(InputEvent::kKeyDown, 140, 140);
    state.windows->DispatchEvent(state, true);
    ASSERT_EQ(s_Calls.size(), 3u);
    EXPECT_EQ(s_Calls[0].window, 1);
    EXPECT_EQ(s_Calls[1].window, 2);
    EXPECT_EQ(s_Calls[2].window, 1);
}

TEST_F(GUIWindows, RepaintsPaintBackToFrontWithHoverOnlyForTheWindowUnderTheMouse) {
    Declare();
    s_Calls.clear();
    Event(InputEvent::kRepaint, 10, 10);
    state.windows->DispatchEvent(state, true);
    EXPECT_FALSE(shared.hoverAllowed);  // the ordinary GUI under a window
    state.clipState.BeginOnGUI(*state.currentEvent);
    state.windows->RunWindows(state);
    state.clipState.EndOnGUI(*state.currentEvent);
    EXPECT_TRUE(shared.hoverAllowed);
    ASSERT_EQ(s_Calls.size(), 2u);
    EXPECT_EQ(s_Calls[0].window, 2);
    EXPECT_FALSE(s_Calls[0].hoverAllowed);
    EXPECT_EQ(s_Calls[1].window, 1);
    EXPECT_TRUE(s_Calls[1].hoverAllowed);
    EXPECT_EQ(state.mouseUsed, 1);
    // Script references go after a non-layout pass.
    EXPECT_EQ(s_Freed, (std::vector<uint32_t>{11, 12}));
}

TEST_F(GUIWindows, MovedRectsWinOnceAndUndeclaredWindowsAreForgotten) {
    Declare();
    MoveWindow(state, 1, Rectf(5, 5, 10, 10));
    EXPECT_EQ(GetWindowRect(state, 1), Rectf(5, 5, 10, 10));
    EXPECT_EQ(DoWindow(state, 1, Rectf(0, 0, 100, 100), {}, GUIContent(), {}, {}, false), Rectf(5, 5, 10, 10));
    EXPECT_EQ(DoWindow(state, 1, Rectf(0, 0, 100, 100), {}, GUIContent(), {}, {}, false), Rectf(0, 0, 100, 100));
    EXPECT_EQ(GetWindowRect(state, 7), Rectf());

    // Window 2 is focused, then not declared at a layout.
    Event(InputEvent::kMouseDown, 140, 140);
    state.windows->DispatchEvent(state, true);
    Event(InputEvent::kLayout);
    state.windows->DispatchEvent(state, true);
    DoWindow(state, 1, Rectf(0, 0, 100, 100), {uint32_t(11)}, GUIContent(), {}, {}, false);
    state.clipState.BeginOnGUI(*state.currentEvent);
    state.windows->RunWindows(state);
    EXPECT_EQ(DepthOrder(), (std::vector<int>{1}));
    EXPECT_EQ(state.windows->GetFocusedWindowID(), -1);

    // Declared again: a new record that sorts in front.
    DoWindow(state, 2, Rectf(50, 50, 100, 100), {uint32_t(12)}, GUIContent(), {}, {}, false);
    state.windows->SortIfNeeded();
    EXPECT_EQ(DepthOrder(), (std::vector<int>{2, 1}));
}

TEST(GUIWindowsWithoutAList, MovingAndReadingDoNothing) {
    GUIState state;
    MoveWindow(state, 1, Rectf(1, 2, 3, 4));
    EXPECT_EQ(GetWindowRect(state, 1), Rectf());
    EXPECT_FALSE(state.windows);
}

}  // namespace

namespace {

struct Frame {
    int window;
    bool hover, on;
    int keyboardFocus;
};
std::vector<Frame> s_Frames;
void RecordFrame(GUIState& state, GUIWindowRecord& window, bool hover, bool on) {
    s_Frames.push_back({window.id, hover, on, state.hasKeyboardFocus});
}

TEST_F(GUIWindows, AWindowDrawsItsFrameAtRepaintsAndShowsFocusOnlyWhenFocused) {
    SetGUIWindowFrameDrawer(&RecordFrame);
    GUIStyle style;
    int innerFocus = -1;
    Declare();
    for (auto& w : state.windows->GetWindows()) w->style.native = &style;
    Event(InputEvent::kMouseDown, 10, 10);
    state.windows->DispatchEvent(state, true);  // focuses window 1

    state.hasKeyboardFocus = 1;
    s_Frames.clear();
    Event(InputEvent::kRepaint, 10, 10);
    state.clipState.BeginOnGUI(*state.currentEvent);
    GUIWindowRecord* first = state.windows->FindWindow(1);
    first->OnGUI(state);
    innerFocus = state.hasKeyboardFocus;
    state.windows->FindWindow(2)->OnGUI(state);
    state.clipState.EndOnGUI(*state.currentEvent);
    SetGUIWindowFrameDrawer(nullptr);

    ASSERT_EQ(s_Frames.size(), 2u);
    EXPECT_EQ(s_Frames[0].window, 1);
    EXPECT_TRUE(s_Frames[0].hover);
    EXPECT_TRUE(s_Frames[0].on);
    EXPECT_EQ(s_Frames[0].keyboardFocus, 1);
    EXPECT_FALSE(s_Frames[1].hover);
    EXPECT_FALSE(s_Frames[1].on);
    EXPECT_EQ(s_Frames[1].keyboardFocus, 0);
    // Restored after each window.
    EXPECT_EQ(innerFocus, 1);
    EXPECT_EQ(state.hasKeyboardFocus, 1);
    EXPECT_EQ(state.idList, nullptr);
    EXPECT_EQ(state.clipState.GetClips().size(), 0u);
}

}  // namespace
