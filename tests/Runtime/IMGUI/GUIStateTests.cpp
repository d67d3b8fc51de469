#include <gtest/gtest.h>

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindow.h"

namespace {

// A state with its own shared record, so IDs start at 1 in every test.
struct StateFixture : ::testing::Test {
    GUISharedState shared;
    GUIState state;
    StateFixture() { state.shared = &shared; }
    void SetType(int type) { state.currentEvent->type = type; }
};

using GUIStateControlIDs = StateFixture;

TEST_F(GUIStateControlIDs, OutsideAPassIDsCountFromTheSharedRecord) {
    EXPECT_EQ(state.GetControlID(5, kFocusKeyboard), 1);
    EXPECT_EQ(state.GetControlID(5, kFocusKeyboard), 2);
    EXPECT_EQ(shared.nextControlID, 3);
}

TEST_F(GUIStateControlIDs, RecordedHintsGiveTheSameIDsAndANewHintSearchesOnFromItself) {
    GUIControlIDList list;
    SetType(kGUILayout);
    state.BeginOnGUI(list);
    const int a = state.GetControlID(1, kFocusNative);
    const int b = state.GetControlID(2, kFocusNative);
    const int c = state.GetControlID(3, kFocusNative);
    state.EndOnGUI();
    EXPECT_EQ(shared.nextControlID, 4);

    state.BeginOnGUI(list);
    EXPECT_EQ(state.GetControlID(1, kFocusNative), a);
    EXPECT_EQ(state.GetControlID(2, kFocusNative), b);
    EXPECT_EQ(state.GetControlID(3, kFocusNative), c);
    state.EndOnGUI();
    EXPECT_EQ(shared.nextControlID, 4);

    // A control with a new hint in the middle takes a fresh ID; the one after
    // it is searched for past the end and gets a fresh ID too.
    state.BeginOnGUI(list);
    EXPECT_EQ(state.GetControlID(1, kFocusNative), a);
    EXPECT_EQ(state.GetControlID(9, kFocusNative), 4);
    EXPECT_EQ(state.GetControlID(2, kFocusNative), 5);
    state.EndOnGUI();

    SetType(kGUIUsed);
    state.BeginOnGUI(list);
    EXPECT_EQ(state.GetControlID(1, kFocusNative), -1);
    state.EndOnGUI();
}

TEST_F(GUIStateControlIDs, RectsAreStoredForFocusableControlsOutsideLayout) {
    GUIControlIDList list;
    const Rectf rect(1, 2, 3, 4);
    for (int type : {kGUILayout, kGUIRepaint}) {
        SetType(type);
        state.BeginOnGUI(list);
        state.GetControlID(1, kFocusKeyboard, rect);
        state.GetControlID(2, kFocusPassive, rect);
        state.EndOnGUI();
        const bool stored = type == kGUIRepaint;
        EXPECT_EQ(list.GetRecords()[0].rect == rect, stored) << type;
        EXPECT_EQ(list.GetRecords()[1].rect, Rectf(-1, -1, -1, -1));
    }
}

TEST_F(GUIStateControlIDs, APendingNameGoesToTheNextNonPassiveControl) {
    GUIControlIDList list;
    SetType(kGUIRepaint);
    state.BeginOnGUI(list);
    state.SetNextControlName("name");
    state.GetControlID(1, kFocusPassive);
    ASSERT_TRUE(state.nextControlName);
    const int named = state.GetControlID(2, kFocusNative);
    EXPECT_FALSE(state.nextControlName);
    ASSERT_TRUE(state.namedControls);
    EXPECT_EQ(state.namedControls->at("name"), std::make_pair(named, -1));
    state.SetNextControlName("name");
    const int later = state.GetControlID(3, kFocusKeyboard);
    EXPECT_EQ(state.namedControls->at("name"), std::make_pair(later, -1));
    // Names, tooltips and the list do not outlive the pass.
    state.SetNextControlName("left over");
    state.SetMouseTooltip(u"tip");
    state.EndOnGUI();
    EXPECT_FALSE(state.nextControlName);
    EXPECT_FALSE(state.mouseTooltip);
    EXPECT_EQ(state.idList, nullptr);
    EXPECT_EQ(state.guiDepth, 0);
}

TEST_F(GUIStateControlIDs, BeginOnGUIResetsWhatTheLastPassSet) {
    GUIControlIDList list;
    state.BeginOnGUI(list);
    state.color = ColorRGBAf(1, 0, 0, 1);
    state.contentColor = ColorRGBAf(0, 0, 0, 0);
    state.enabled = 0;
    state.changed = 1;
    state.EndOnGUI();
    GUIControlIDList other;
    state.BeginOnGUI(other);
    EXPECT_EQ(state.color, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(state.contentColor, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(state.enabled, 1);
    EXPECT_EQ(state.changed, 0);
    EXPECT_EQ(state.guiDepth, 1);
    state.EndOnGUI();
}

// --- Keyboard focus

using GUIStateFocus = StateFixture;

TEST_F(GUIStateFocus, AKeyDownPassRecordsTheNeighboursOfTheFocusedControl) {
    GUIControlIDList list;
    SetType(kGUILayout);
    state.BeginOnGUI(list);
    int ids[5];
    for (int i = 0; i < 5; ++i) ids[i] = state.GetControlID(i, kFocusKeyboard);
    state.EndOnGUI();

    state.keyboardControl = ids[2];
    SetType(kGUIKeyDown);
    state.BeginOnGUI(list);
    state.GetControlID(100, kFocusNative);  // not focusable: left out
    list.Reset();
    for (int i = 0; i < 5; ++i) state.GetControlID(i, kFocusKeyboard);
    state.EndOnGUI();
    EXPECT_EQ(list.firstFocusID, ids[0]);
    EXPECT_EQ(list.beforeFocusID, ids[1]);
    EXPECT_EQ(list.afterFocusID, ids[3]);
    EXPECT_EQ(list.lastFocusID, ids[4]);
    EXPECT_EQ(list.holdsFocus, 1);

    // A disabled GUI records nothing.
    list.Reset();
    state.enabled = 0;
    for (int i = 0; i < 5; ++i) list.GetControlID(state, i, kFocusKeyboard);
    EXPECT_EQ(list.firstFocusID, -1);
}

GUIControlIDList Summary(int first, int last, int before, int after, int holds) {
    GUIControlIDList list;
    list.firstFocusID = first;
    list.lastFocusID = last;
    list.beforeFocusID = before;
    list.afterFocusID = after;
    list.holdsFocus = holds;
    return list;
}

TEST_F(GUIStateFocus, CyclingFindsTheNextAndPreviousFocusableControl) {
    struct Case {
        const char* what;
        std::vector<GUIControlIDList> lists;
        bool forward;
        int expected;
    };
    const std::vector<Case> cases = {
        {"forward inside the focus list", {Summary(1, 3, 1, 3, 1)}, true, 3},
        {"backward inside the focus list", {Summary(1, 3, 1, 3, 1)}, false, 1},
        {"forward past the focus list's end wraps to its own first",
         {Summary(1, 3, 2, -1, 1), Summary(-1, -1, -1, -1, 0)}, true, 1},
        {"forward past the end goes to the next list", {Summary(1, 3, 2, -1, 1), Summary(7, 8, -1, -1, 0)}, true, 7},
        {"forward without a focus list starts at the first", {Summary(-1, -1, -1, -1, 0), Summary(7, 8, 7, -1, 0)},
         true, 7},
        {"backward without a focus list starts at the last list's last",
         {Summary(1, 3, -1, -1, 0), Summary(7, 8, -1, -1, 0)}, false, 8},
        {"backward before the focus list's start goes to the previous list",
         {Summary(1, 3, -1, -1, 0), Summary(7, 8, -1, 8, 1)}, false, 3},
        {"nothing focusable clears the focus", {Summary(-1, -1, -1, -1, 0)}, true, 0},
    };
    for (const Case& c : cases) {
        std::vector<GUIControlIDList> lists = c.lists;
        std::vector<GUIControlIDList*> pointers;
        for (auto& l : lists) pointers.push_back(&l);
        state.keyboardControl = 99;
        EXPECT_EQ(state.CycleKeyboardFocus(pointers, c.forward), c.expected) << c.what;
        EXPECT_EQ(state.keyboardControl, c.expected) << c.what;
    }
}

TEST_F(GUIStateFocus, TheFocusStateMovesInAndOut) {
    GUIFocusState focus;
    focus.keyboardControl = 4;
    focus.hasKeyboardFocus = 0;
    focus.windows = std::make_unique<GUIWindowList>();
    GUIWindowList* windows = focus.windows.get();
    focus.LoadInto(state);
    EXPECT_EQ(state.keyboardControl, 4);
    EXPECT_EQ(state.hasKeyboardFocus, 0);
    EXPECT_EQ(state.windows.get(), windows);
    EXPECT_FALSE(focus.windows);
    // A map the event makes moves into the record.
    state.namedControls = std::make_unique<GUINamedControls>();
    state.keyboardControl = 6;
    focus.SaveFrom(state);
    EXPECT_EQ(focus.keyboardControl, 6);
    EXPECT_EQ(focus.windows.get(), windows);
    EXPECT_TRUE(focus.namedControls);
    EXPECT_FALSE(state.windows);
    EXPECT_FALSE(state.namedControls);
}

// --- Event types as the GUI and controls see them

using GUIStateEventTypes = StateFixture;

TEST_F(GUIStateEventTypes, ADisabledGUIHidesAllButRepaintLayoutAndUsed) {
    state.enabled = 0;
    for (int type = 0; type <= 16; ++type) {
        SetType(type);
        const int expected = type == kGUIRepaint || type == kGUILayout || type == kGUIUsed ? type : kGUIIgnore;
        EXPECT_EQ(GetEventType(state, *state.currentEvent), expected) << type;
    }
}

TEST_F(GUIStateEventTypes, OutsideTheClipOnlyTheHotAndKeyboardControlsSeeTheirEvents) {
    // The mouse outside the top clip: the clip state's flag is clear.
    InputEvent& event = *state.currentEvent;
    event.mousePosition = Vector2f(5, 5);
    state.clipState.BeginOnGUI(event);
    state.clipState.Push(event, Rectf(100, 100, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
    ASSERT_FALSE(state.clipState.IsEnabled());

    struct Case {
        int type, hot, control, keyboard, expected;
    };
    const Case cases[] = {
        {kGUIMouseDown, 0, 1, 0, kGUIIgnore},  {kGUIMouseUp, 0, 1, 0, kGUIIgnore},
        {kGUIKeyDown, 0, 1, 0, kGUIKeyDown},    {kGUIMouseUp, 3, 3, 0, kGUIMouseUp},
        {kGUIMouseDrag, 3, 3, 0, kGUIMouseDrag}, {kGUIMouseUp, 3, 1, 0, kGUIIgnore},
        {kGUIKeyDown, 3, 1, 1, kGUIKeyDown},    {kGUIKeyDown, 3, 1, 2, kGUIIgnore},
        {kGUIRepaint, 3, 1, 0, kGUIRepaint},
    };
    for (const Case& c : cases) {
        event.type = c.type;
        shared.hotControl = c.hot;
        state.keyboardControl = c.keyboard;
        EXPECT_EQ(GetEventTypeForControl(state, event, c.control), c.expected)
            << c.type << " hot " << c.hot << " control " << c.control;
    }
    state.enabled = 0;
    event.type = kGUIMouseUp;
    EXPECT_EQ(GetEventTypeForControl(state, event, 3), kGUIIgnore);
}

}  // namespace
