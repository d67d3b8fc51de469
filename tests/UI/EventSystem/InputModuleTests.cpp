// The pointer-module steps, the touch module over the player's touch table
// and the standalone module over the input manager's mouse and keys.
#include <algorithm>

#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/KeyNames.h"
#include "Runtime/Player/TouchInput.h"
#include "UI/EventSystem/EventDispatch.h"
#include "UI/EventSystem/StandaloneInputModule.h"
#include "UI/EventSystem/TouchInputModule.h"
#include "tests/UI/EventSystem/EventTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;

namespace uievent {
namespace {

using Entries = std::vector<std::string>;

// Key codes of the default navigation axes and buttons.
constexpr int kKeyCodeReturn = 13, kKeyCodeEscape = 27, kKeyCodeRightArrow = 275;

TEST(PointerSteps, ComputeDirectionHonoursTheDeadZone) {
    struct Case {
        float x, y;
        NavigationDirection expected;
    };
    const Case cases[] = {{0.3f, 0.3f, NavigationDirection::None},  {0.5f, -0.5f, NavigationDirection::Down},
                          {-0.7f, 0.2f, NavigationDirection::Left}, {0.7f, -0.2f, NavigationDirection::Right},
                          {0.5f, 0.5f, NavigationDirection::Up},    {0.0f, 0.0f, NavigationDirection::None}};
    for (const Case& c : cases)
        EXPECT_EQ(InputModuleBase::ComputeDirection(c.x, c.y, 0.6f), c.expected) << c.x << ", " << c.y;
}

TEST(PointerSteps, ADragBeginsAtTheThresholdItself) {
    EXPECT_TRUE(PointerInputModuleBase::ShouldBeginDrag({0, 0}, {3, 4}, 5, true));
    EXPECT_FALSE(PointerInputModuleBase::ShouldBeginDrag({0, 0}, {4.9f, 0}, 5, true));
    EXPECT_TRUE(PointerInputModuleBase::ShouldBeginDrag({0, 0}, {0, 0}, 5, false));
}

class PointerHover : public EventTest {};

TEST_F(PointerHover, HoverMovesOnlyBelowTheCommonAncestor) {
    sr::Ref<GameObject> holder = Make("system");
    Add<EventSystem>(holder);
    sr::Ref<ScriptedModule> module = Add<ScriptedModule>(holder);
    sr::Ref<GameObject> parent = Make("parent");
    sr::Ref<GameObject> child = Make("child", parent), sibling = Make("sibling", parent);
    for (const auto& go : {parent, child, sibling}) Add<PointerProbe>(go);
    sr::Ref<UIPointerEventData> record = UIPointerEventData::New(nullptr);

    module->UpdateHoverTargets(record, child);
    EXPECT_EQ(Log(), (Entries{"child.Enter", "parent.Enter"}));
    ResetEventLog();
    module->UpdateHoverTargets(record, sibling);
    EXPECT_EQ(Log(), (Entries{"child.Exit", "sibling.Enter"}));
    ResetEventLog();
    module->UpdateHoverTargets(record, nullptr);
    EXPECT_EQ(Log(), (Entries{"sibling.Exit", "parent.Exit"}));
    EXPECT_EQ(record->enterTarget, nullptr);
    EXPECT_EQ(InputModuleBase::FindCommonAncestor(child, nullptr), nullptr);
}

// A touch module on its event system with a raycaster that finds the
// objects the test places in bands of the screen's x.
class TouchModule : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        sr::Ref<GameObject> holder = Make("system");
        system = Add<EventSystem>(holder);
        module = Add<TouchInputModule>(holder);
        raycaster = Add<ScriptedRaycaster>(Make("raycaster"));
        Update();  // nobody wants to run yet: the touch module is picked
        ASSERT_EQ(system->activeInputModule().get(), module.get());
    }
    void Update() {
        Frame();
        system->Update();
    }
    sr::Ref<EventSystem> system;
    sr::Ref<TouchInputModule> module;
    sr::Ref<ScriptedRaycaster> raycaster;
};

TEST_F(TouchModule, ATapEntersPressesClicksAndLeaves) {
    sr::Ref<GameObject> panel = Make("panel");
    sr::Ref<GameObject> button = Make("button", panel);
    Add<PointerProbe>(panel);
    sr::Ref<PointerProbe> probe = Add<PointerProbe>(button);
    raycaster->Hit(button, 0, 0, 160);
    // Put down and lifted before the frame: the table shows the press in
    // this frame and the release in the next.
    Touch(0, kTouchBegan, 50, 50);
    Touch(0, kTouchEnded, 50, 50);
    Update();
    Update();
    EXPECT_EQ(Log(), (Entries{"button.Enter", "panel.Enter", "button.Down", "button.Up", "button.Click", "button.Exit"}));
    EXPECT_EQ(module->PointerRecordCount(), 0);
    EXPECT_FALSE(system->IsPointerOverObject(0));
}

// A touch first seen already ended is pressed and released at once.
TEST_F(TouchModule, ATouchFirstSeenEndedIsPressedAndReleasedInOneFrame) {
    sr::Ref<GameObject> button = Make("button");
    Add<PointerProbe>(button);
    raycaster->Hit(button);
    OrvanEngine::Touch touch;
    touch.m_FingerId = 5;
    touch.m_Phase = kTouchEnded;
    bool pressed = false, released = false;
    sr::Ref<UIPointerEventData> record = module->PrepareTouchPointer(touch, pressed, released);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(released);
    module->ProcessTouchPressAndRelease(record, pressed, released);
    EXPECT_EQ(Log(), (Entries{"button.Enter", "button.Down", "button.Up", "button.Click", "button.Exit"}));
}

TEST_F(TouchModule, TwoFingersAreTrackedApart) {
    sr::Ref<GameObject> left = Make("left"), right = Make("right");
    Add<PointerProbe>(left);
    Add<PointerProbe>(right);
    raycaster->Hit(left, 0, 0, 160);
    raycaster->Hit(right, 0, 160, 320);
    Touch(0, kTouchBegan, 50, 50);
    Touch(1, kTouchBegan, 250, 50);
    Update();
    EXPECT_EQ(module->PointerRecordCount(), 2);
    ResetEventLog();
    Touch(0, kTouchEnded, 50, 50);
    Update();
    EXPECT_EQ(Log(), (Entries{"left.Up", "left.Click", "left.Exit"}));
    EXPECT_EQ(module->PointerRecordCount(), 1);
    Touch(1, kTouchEnded, 250, 50);
    Update();
    EXPECT_EQ(module->PointerRecordCount(), 0);
}

// Every new touch starts with a fresh record, so taps never count up.
TEST_F(TouchModule, QuickTapsEachCountOneClick) {
    sr::Ref<GameObject> button = Make("button");
    sr::Ref<ClickProbe> probe = Add<ClickProbe>(button);
    raycaster->Hit(button);
    for (int tap = 0; tap < 2; ++tap) {
        SetTime(10.0 + 0.1 * tap);
        Touch(0, kTouchBegan, 50, 50);
        Update();
        Touch(0, kTouchEnded, 50, 50);
        Update();
        EXPECT_EQ(probe->lastClickCount, 1) << tap;
    }
    EXPECT_EQ(Log(), (Entries{"button.Click", "button.Click"}));
}

TEST_F(TouchModule, AFingerMovedPastTheThresholdDragsAndDrops) {
    sr::Ref<GameObject> handle = Make("handle"), target = Make("target");
    Add<DragProbe>(handle);
    Add<DropProbe>(target);
    raycaster->Hit(handle, 0, 0, 160);
    raycaster->Hit(target, 0, 160, 320);
    Touch(0, kTouchBegan, 50, 50);
    Update();
    EXPECT_EQ(Log(), Entries{"handle.DragCandidate"});
    Touch(0, kTouchMoved, 54, 50);  // 4 pixels: still below the threshold
    Update();
    EXPECT_EQ(Log().size(), 1u);
    Touch(0, kTouchMoved, 200, 50);
    Update();
    Update();  // held still: no drag
    Touch(0, kTouchMoved, 210, 50);
    Update();
    Touch(0, kTouchEnded, 210, 50);
    Update();
    EXPECT_EQ(Log(), (Entries{"handle.DragCandidate", "handle.BeginDrag", "handle.Drag", "handle.Drag", "target.Drop",
                              "handle.EndDrag"}));
}

// A standalone module allowed on this mouse-less platform, over a mouse
// and keys set on the input manager.
class StandaloneModule : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        sr::Ref<GameObject> holder = Make("system");
        system = Add<EventSystem>(holder);
        module = Add<StandaloneInputModule>(holder);
        module->set_allowOnMobile(true);
        raycaster = Add<ScriptedRaycaster>(Make("raycaster"));
        Step();
        ASSERT_EQ(system->activeInputModule().get(), module.get());
    }
    // One frame: the mouse at x, the keys pressed (positive) or released
    // (negative) in this order.
    void Step(float mouseX = 0, std::initializer_list<int> keys = {}) {
        InputManager& input = *GetInputManager();
        input.m_MousePosition = Vector2f(mouseX, 10);
        for (int key : keys) input.SetKeyState(key < 0 ? -key : key, key > 0);
        input.UpdateAxes();
        system->Update();
        input.EndFrame();
    }
    sr::Ref<EventSystem> system;
    sr::Ref<StandaloneInputModule> module;
    sr::Ref<ScriptedRaycaster> raycaster;
};

TEST_F(StandaloneModule, WithoutAMouseItRunsOnlyWhenAllowedOnMobile) {
    EXPECT_TRUE(module->IsModuleAvailable());
    module->set_allowOnMobile(false);
    EXPECT_FALSE(module->IsModuleAvailable());
    EXPECT_EQ(sr::ToUtf8(module->get_submitButton().get()), "Submit");
    EXPECT_EQ(module->get_navigationRepeatRate(), 10.0f);
}

// The mouse records persist across presses, so quick presses count up.
TEST_F(StandaloneModule, PressesWithinTheClickWindowCountUp) {
    sr::Ref<GameObject> button = Make("button");
    sr::Ref<ClickProbe> probe = Add<ClickProbe>(button);
    raycaster->Hit(button);
    const double times[] = {10.0, 10.29, 10.59};
    const int expected[] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        SetTime(times[i]);
        Step(50, {kKeyCodeMouse0});
        Step(50, {-kKeyCodeMouse0});
        EXPECT_EQ(probe->lastClickCount, expected[i]) << times[i];
    }
}

TEST_F(StandaloneModule, APressAndReleaseInOneFrameIsDownUpClick) {
    sr::Ref<GameObject> button = Make("button");
    Add<PointerProbe>(button);
    raycaster->Hit(button);
    Step(40);  // the mouse records start here
    Step(50);  // the mouse moves over the button
    EXPECT_EQ(Log(), Entries{"button.Enter"});
    ResetEventLog();
    Step(50, {kKeyCodeMouse0, -kKeyCodeMouse0});
    EXPECT_EQ(Log(), (Entries{"button.Down", "button.Up", "button.Click"}));
    ResetEventLog();
    Step(50);  // nothing moves or changes: no pointer events
    EXPECT_TRUE(Log().empty());
}

// A release that is not a click drops on what lies under the pointer even
// though no drag began.
TEST_F(StandaloneModule, AReleaseElsewhereAfterAPressOnADraggableDrops) {
    sr::Ref<GameObject> handle = Make("handle"), target = Make("target");
    Add<PointerProbe>(handle);
    Add<DragProbe>(handle);
    Add<DropProbe>(target);
    raycaster->Hit(handle, 0, 0, 160);
    raycaster->Hit(target, 0, 160, 320);
    Step(40);
    Step(50, {kKeyCodeMouse0});
    EXPECT_EQ(Log(), (Entries{"handle.Down", "handle.DragCandidate", "handle.Enter"}));
    ResetEventLog();
    Step(250, {-kKeyCodeMouse0});
    EXPECT_EQ(Log(), (Entries{"handle.Up", "target.Drop", "handle.Exit"}));
}

// Held navigation repeats at the repeat rate; a fresh press of the axis
// navigates at once.
TEST_F(StandaloneModule, HeldNavigationRepeatsAtTheRepeatRate) {
    sr::Ref<GameObject> selected = Make("selected");
    Add<SelectProbe>(selected)->consume = "Move";
    system->SelectObject(selected);
    ResetEventLog();
    const struct {
        double time;
        int key;
        bool moves;
    } frames[] = {{10.00, kKeyCodeRightArrow, true}, {10.05, 0, false}, {10.11, 0, true},
                  {10.15, -kKeyCodeRightArrow, false}, {10.16, kKeyCodeRightArrow, true}};
    for (const auto& f : frames) {
        SetTime(f.time);
        ResetEventLog();
        if (f.key) Step(0, {f.key});
        else Step(0);
        const std::vector<std::string> log = Log();
        EXPECT_EQ(std::count(log.begin(), log.end(), "selected.Move"), f.moves ? 1 : 0) << f.time;
    }
}

TEST_F(StandaloneModule, AConsumedSelectedUpdateSuppressesNavigation) {
    sr::Ref<GameObject> selected = Make("selected");
    sr::Ref<SelectProbe> probe = Add<SelectProbe>(selected);
    system->SelectObject(selected);
    ResetEventLog();
    // An unconsumed move lets the submit through.
    Step(0, {kKeyCodeRightArrow, kKeyCodeReturn});
    EXPECT_EQ(Log(), (Entries{"selected.SelectedUpdate", "selected.Move", "selected.Submit"}));
    ResetEventLog();
    probe->consume = "SelectedUpdate";
    Step(0, {-kKeyCodeRightArrow, -kKeyCodeReturn});
    Step(0, {kKeyCodeRightArrow, kKeyCodeReturn, kKeyCodeEscape});
    EXPECT_EQ(Log(), (Entries{"selected.SelectedUpdate", "selected.SelectedUpdate"}));
}

TEST_F(StandaloneModule, WithoutNavigationOnlyTheSelectedUpdateAndTheMouseGoOut) {
    sr::Ref<GameObject> selected = Make("selected");
    Add<SelectProbe>(selected);
    sr::Ref<GameObject> button = Make("button");
    Add<PointerProbe>(button);
    raycaster->Hit(button);
    system->SelectObject(selected);
    system->set_navigationEnabled(false);
    Step(40);
    ResetEventLog();
    Step(50, {kKeyCodeRightArrow, kKeyCodeReturn, kKeyCodeEscape});
    EXPECT_EQ(Log(), (Entries{"selected.SelectedUpdate", "button.Enter"}));
    // With navigation and no move, submit and cancel go out.
    system->set_navigationEnabled(true);
    ResetEventLog();
    Step(50, {-kKeyCodeRightArrow, -kKeyCodeReturn, -kKeyCodeEscape});
    Step(50, {kKeyCodeReturn, kKeyCodeEscape});
    EXPECT_EQ(Log(), (Entries{"selected.SelectedUpdate", "selected.SelectedUpdate", "selected.Submit",
                              "selected.Cancel"}));
}

}  // namespace
}  // namespace uievent
