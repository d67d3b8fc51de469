// The kit's controls and touch input on live game objects: callbacks called
// by name, a UI camera's touches cast against colliders and turned into the
// notifications by name, buttons, toggles, progress bars, button scales and
// event listeners.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Kits/Panelkit/Controls/PanelkitInput.h"
#include "Kits/Panelkit/Controls/UIButton.h"
#include "Kits/Panelkit/Controls/UIButtonScale.h"
#include "Kits/Panelkit/Controls/UIEventListener.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/Controls/UIToggle.h"
#include "Kits/Panelkit/UICallback.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Kits/Panelkit/UIRoot.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Physics/Scripting/PhysicsScriptingModule.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace panelkitcontrolstest {

using OrvanEngine::GameObject;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;
using namespace Panelkit;

// What the recorders on touched objects received, as "Object:Message(arg)".
std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
}

std::string NameOf(OrvanEngine::Component& component) { return component.get_gameObject()->get_name()->ToUtf8(); }

// Records the kit's notifications.
class Recorder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("PanelkitControlsTest", Recorder, OrvanEngine::ScriptBehaviour);

public:
    void Trigger() { Note("Trigger"); }
    void Press(bool down) { Note(down ? "Press(true)" : "Press(false)"); }
    void Hover(bool over) { Note(over ? "Hover(true)" : "Hover(false)"); }
    void BeginDrag() { Note("BeginDrag"); }
    void Drag(Vector2 delta) {
        char text[64];
        std::snprintf(text, sizeof text, "Drag(%.1f,%.1f)", delta.x, delta.y);
        Note(text);
    }
    void EndDrag() { Note("EndDrag"); }

private:
    SR_METHOD(Trigger);
    SR_METHOD(Press);
    SR_METHOD(Hover);
    SR_METHOD(BeginDrag);
    SR_METHOD(Drag);
    SR_METHOD(EndDrag);
    void Note(const std::string& what) { Received().push_back(NameOf(*this) + ":" + what); }
};

// The target of callbacks.
class CallbackProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("PanelkitControlsTest", CallbackProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<UICallbackList>, clearing);
    SR_NONSERIALIZED_FIELD(sr::Ref<GameObject>, sender);
    int32_t calls = 0;

    void Count() { ++calls; }
    void Take(sr::Ref<GameObject> from) {
        ++calls;
        sender = from;
    }
    void Fail() {
        ++calls;
        throw sr::Error<System::ArgumentException>("the probe fails");
    }
    // Empties the list it runs from.
    void Clear() {
        ++calls;
        clearing->Clear();
    }
    void Pair(int32_t, int32_t) { ++calls; }

private:
    SR_METHOD(Count);
    SR_METHOD(Take);
    SR_METHOD(Fail);
    SR_METHOD(Clear);
    SR_METHOD(Pair);
};

sr::Image* RegisterImage_PanelkitControlsTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("PanelkitControlsTest");
        i->Add<Recorder>();
        i->Add<CallbackProbe>();
        return i;
    }();
    return image;
}

namespace {

// The binary's environment starts the engine once for every test file: the
// controls need its physics module and this file's script classes, so both
// are listed before it starts.
[[maybe_unused]] const bool s_Registered = [] {
    GetModuleRegistry().Register(&RegisterPhysicsScriptingModule);
    AddScriptImageRegistration(&RegisterImage_PanelkitControlsTest);
    return true;
}();

// A UI camera at z -10 looking down +z at a UI root of 720 virtual pixels
// with a panel; widgets with box colliders as controls.
class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        scriptingtest::EnsureGlobalManager(kManagerPhysics, kClassPhysicsManager);
        Received().clear();
        sr::Ref<GameObject> eye = Make("Eye");
        eye->get_transform()->set_position(Vector3(0, 0, -10));
        camera = eye->AddComponent<OrvanEngine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(1.f);
        camera->set_nearClipPlane(0.3f);
        camera->set_farClipPlane(20.f);
        input = eye->AddComponent<PanelkitInput>();
        root = Make("Root");
        uiRoot = root->AddComponent<UIRoot>();
        uiRoot->UpdateScale();
        root->AddComponent<UIPanel>();
    }
    void TearDown() override {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (::Object* object = Object::FindLoadedObject(*it))
                DestroyObjectWithChecks(static_cast<Orvan::GameObject*>(object), true);
    }
    sr::Ref<GameObject> Make(const char* name, const sr::Ref<GameObject>& parent = nullptr) {
        Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform"});
        made.push_back(native->GetInstanceID());
        sr::Ref<GameObject> go(static_cast<GameObject*>(GetOrCreateScriptingWrapper(native)));
        if (parent != nullptr) go->get_transform()->SetParent(parent->get_transform(), false);
        return go;
    }
    // A 200 x 80 widget at (x, y, z) virtual pixels with a box of its size
    // and a recorder.
    sr::Ref<GameObject> Control(const char* name, float x, float y, int32_t depth = 0, float z = 0.f) {
        sr::Ref<GameObject> go = Make(name, root);
        go->get_transform()->set_localPosition(Vector3(x, y, z));
        sr::Ref<UIWidget> widget = go->AddComponent<UIWidget>();
        widget->width = 200;
        widget->height = 80;
        widget->depth = depth;
        go->AddComponent<OrvanEngine::BoxCollider>()->set_size(Vector3(200, 80, 1));
        go->AddComponent<Recorder>();
        return go;
    }
    sr::Ref<UIButton> Button(const char* name, float x = 0.f, float y = 0.f) {
        sr::Ref<GameObject> go = Control(name, x, y);
        sr::Ref<UIButton> button = go->AddComponent<UIButton>();
        probe = go->AddComponent<CallbackProbe>();
        button->onClick = UICallbackList::New();
        button->onClick->Add(UICallback::Make(probe, sr::Str("Take")));
        return button;
    }
    // The screen point of a position in the root's virtual pixels.
    Vector2 Screen(float x, float y) {
        const Vector3 p = camera->WorldToScreenPoint(root->get_transform()->TransformPoint(Vector3(x, y, 0)));
        return Vector2(p.x, p.y);
    }
    // A touch down at the point, then up at `end` a frame later.
    void Tap(Vector2 at, Vector2 end) {
        input->ProcessTouch(1, at, PanelkitInput::kBegan);
        input->ProcessTouch(1, end, PanelkitInput::kEnded);
    }
    void Tap(Vector2 at) { Tap(at, at); }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll", "Panelkit.dll", "PanelkitControlsTest.dll"}};
    std::vector<int> made;
    sr::Ref<OrvanEngine::Camera> camera;
    sr::Ref<PanelkitInput> input;
    sr::Ref<GameObject> root;
    sr::Ref<UIRoot> uiRoot;
    sr::Ref<CallbackProbe> probe;
};

using Messages = std::vector<std::string>;

TEST_F(Controls, ATapOnAButtonPressesReleasesAndClicksItOnce) {
    sr::Ref<UIButton> button = Button("Button", 100, 50);
    Tap(Screen(100, 50));
    EXPECT_EQ(Received(), (Messages{"Button:Hover(true)", "Button:Press(true)", "Button:Press(false)",
                                    "Button:Trigger", "Button:Hover(false)"}));
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(probe->sender.get(), button->get_gameObject().get());
    EXPECT_EQ(button->get_state(), UIButton::kNormal);
    EXPECT_EQ(input->get_pressCount(), 0);
    // Beside it: nothing.
    Received().clear();
    Tap(Screen(-200, 50));
    EXPECT_EQ(Received(), Messages{});
    EXPECT_EQ(probe->calls, 1);
}

TEST_F(Controls, TheButtonsStateFollowsTheTouch) {
    sr::Ref<UIButton> button = Button("Button");
    input->ProcessTouch(1, Screen(0, 0), PanelkitInput::kBegan);
    EXPECT_EQ(button->get_state(), UIButton::kPressed);
    // Slid off past the edge at x 100 (the threshold raised so that this is
    // no drag): hovered no more, still pressed.
    input->dragThreshold = 1000.f;
    input->ProcessTouch(1, Screen(105, 0), PanelkitInput::kMoved);
    EXPECT_EQ(button->get_state(), UIButton::kPressed);
    input->ProcessTouch(1, Screen(105, 0), PanelkitInput::kEnded);
    EXPECT_EQ(button->get_state(), UIButton::kNormal);
    // Lifted off the button: no click.
    EXPECT_EQ(Received(), (Messages{"Button:Hover(true)", "Button:Press(true)", "Button:Hover(false)",
                                    "Button:Press(false)"}));
    EXPECT_EQ(probe->calls, 0);
}

// Where the touch finds nothing to press, nothing arrives and the click
// does not run.
TEST_F(Controls, NothingArrivesAtAButtonThatCannotBeTouched) {
    struct Case {
        const char* name;
        void (*apply)(UIButton& button);
    } cases[] = {
        {"collider off", [](UIButton& b) { b.get_collider()->set_enabled(false); }},
        {"collider sized (0, 0, 0)",
         [](UIButton& b) {
             OrvanEngine::Object::As<OrvanEngine::BoxCollider>(b.get_collider())->set_size(Vector3(0, 0, 0));
         }},
        {"inactive", [](UIButton& b) { b.get_gameObject()->SetActive(false); }},
        {"state 3", [](UIButton& b) { b.set_state(UIButton::kDisabled); }},
        {"isEnabled false", [](UIButton& b) { b.set_isEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sr::Ref<UIButton> button = Button(c.name);
        c.apply(*button);
        Received().clear();
        Tap(Screen(0, 0));
        EXPECT_EQ(Received(), Messages{});
        EXPECT_EQ(probe->calls, 0);
        OrvanEngine::Object::DestroyImmediate(button->get_gameObject());
    }
}

TEST_F(Controls, ADisabledButtonTakesNoClickAndComesBackWithState0) {
    sr::Ref<UIButton> button = Button("Button");
    button->set_state(UIButton::kDisabled);
    EXPECT_FALSE(button->get_isEnabled());
    EXPECT_FALSE(button->get_collider()->get_enabled());
    // A click sent by name is refused as well.
    button->get_gameObject()->SendMessage(sr::Str("Trigger"));
    EXPECT_EQ(probe->calls, 0);
    button->set_state(UIButton::kNormal);
    EXPECT_TRUE(button->get_isEnabled());
    EXPECT_TRUE(button->get_collider()->get_enabled());
    button->get_gameObject()->SendMessage(sr::Str("Trigger"));
    EXPECT_EQ(probe->calls, 1);
    button->set_state(7);  // refused
    EXPECT_EQ(button->get_state(), UIButton::kNormal);
}

TEST_F(Controls, APressMovedPastTheThresholdDragsInVirtualPixelsAndDoesNotClick) {
    sr::Ref<UIButton> button = Button("Button");
    const Vector2 start = Screen(0, 0);
    const float perScreen = 1.f / (Screen(0, 1).y - start.y);  // virtual pixels per screen pixel
    input->ProcessTouch(1, start, PanelkitInput::kBegan);
    // Within the threshold (10 virtual pixels): no drag yet.
    const Vector2 near(start.x + 8.f / perScreen, start.y);
    input->ProcessTouch(1, near, PanelkitInput::kMoved);
    const Vector2 far(near.x + 30.f / perScreen, start.y - 12.f / perScreen);
    input->ProcessTouch(1, far, PanelkitInput::kMoved);
    input->ProcessTouch(1, far, PanelkitInput::kStationary);
    input->ProcessTouch(1, far, PanelkitInput::kEnded);
    EXPECT_EQ(Received(), (Messages{"Button:Hover(true)", "Button:Press(true)", "Button:BeginDrag",
                                    "Button:Drag(30.0,-12.0)", "Button:EndDrag", "Button:Press(false)",
                                    "Button:Hover(false)"}));
    EXPECT_EQ(probe->calls, 0);
    // A small wobble is still a click.
    Received().clear();
    Tap(start, near);
    EXPECT_EQ(probe->calls, 1);
}

TEST_F(Controls, ATouchLostOrCancelledEndsThePressWithoutAClick) {
    sr::Ref<UIButton> button = Button("Button");
    input->ProcessTouch(1, Screen(0, 0), PanelkitInput::kBegan);
    input->ProcessTouch(1, Screen(0, 0), PanelkitInput::kCancelled);
    input->ProcessTouch(2, Screen(0, 0), PanelkitInput::kBegan);
    input->set_enabled(false);  // its presses end
    EXPECT_EQ(Received(), (Messages{"Button:Hover(true)", "Button:Press(true)", "Button:Press(false)",
                                    "Button:Hover(false)", "Button:Hover(true)", "Button:Press(true)",
                                    "Button:Press(false)", "Button:Hover(false)"}));
    EXPECT_EQ(probe->calls, 0);
    EXPECT_EQ(button->get_state(), UIButton::kNormal);
}

// Of overlapping colliders the touch takes the one whose widgets lie on
// top: the higher panel depth, then widget depth; at equal depths (or
// without widgets) the nearer one.
TEST_F(Controls, TheTouchTakesTheDeepestWidgetElseTheNearest) {
    sr::Ref<GameObject> low = Control("Low", 0, 0, 1, -5.f);  // nearer the camera
    sr::Ref<GameObject> high = Control("High", 0, 0, 2, 5.f);
    EXPECT_EQ(input->Raycast(Screen(0, 0)).get(), high.get());
    high->GetComponent<UIWidget>()->depth = 1;
    EXPECT_EQ(input->Raycast(Screen(0, 0)).get(), low.get());
    // A panel of its own, deeper than the root's, lifts the low one's widget.
    sr::Ref<UIPanel> panel = low->AddComponent<UIPanel>();
    panel->set_depth(1);
    high->GetComponent<UIWidget>()->depth = 9;
    EXPECT_EQ(input->Raycast(Screen(0, 0)).get(), low.get());
    // A widget below the collider's object counts for it.
    sr::Ref<GameObject> bare = Make("Bare", root);
    bare->get_transform()->set_localPosition(Vector3(0, 0, 8.f));
    bare->AddComponent<OrvanEngine::BoxCollider>()->set_size(Vector3(200, 80, 1));
    sr::Ref<UIWidget> inner = Make("Inner", bare)->AddComponent<UIWidget>();
    inner->depth = 5;
    sr::Ref<UIPanel> top = bare->AddComponent<UIPanel>();
    top->set_depth(2);
    EXPECT_EQ(input->Raycast(Screen(0, 0)).get(), bare.get());
    // Without widgets, the nearest.
    for (const sr::Ref<GameObject>& go : {low, high, bare}) OrvanEngine::Object::DestroyImmediate(go);
    sr::Ref<GameObject> back = Make("Back", root);
    back->get_transform()->set_localPosition(Vector3(0, 0, 4.f));
    back->AddComponent<OrvanEngine::BoxCollider>()->set_size(Vector3(200, 80, 1));
    sr::Ref<GameObject> front = Make("Front", root);
    front->get_transform()->set_localPosition(Vector3(0, 0, -4.f));
    front->AddComponent<OrvanEngine::BoxCollider>()->set_size(Vector3(200, 80, 1));
    EXPECT_EQ(input->Raycast(Screen(0, 0)).get(), front.get());
    // Outside the camera's culling mask: not seen.
    camera->set_cullingMask(0);
    EXPECT_TRUE(input->Raycast(Screen(0, 0)) == nullptr);
}

// A picture that takes touches itself (a drag) with pins over it: each pin a
// collider without a widget of its own, its icon below it, in a deeper
// panel below the picture beside a marker drawn higher still. A touch on a
// pin goes to the pin; the marker beside it does not lift the picture over
// it, nor does the pin's own icon; a collider with a widget of its own lies
// where that widget does.
TEST_F(Controls, APictureWithPinsOverItGivesThePinsTheirTouches) {
    sr::Ref<GameObject> picture = Control("Picture", 0, 0, 0, 5.f);
    sr::Ref<GameObject> overlay = Make("Overlay", picture);
    overlay->AddComponent<UIPanel>()->set_depth(3);
    sr::Ref<GameObject> pin = Make("Pin", overlay);
    pin->get_transform()->set_localPosition(Vector3(0, 0, -1.f));
    pin->AddComponent<OrvanEngine::BoxCollider>()->set_size(Vector3(40, 40, 1));
    sr::Ref<UIWidget> icon = Make("Icon", pin)->AddComponent<UIWidget>();
    icon->depth = 4;
    sr::Ref<UIWidget> marker = Make("Marker", overlay)->AddComponent<UIWidget>();
    marker->depth = 6;
    EXPECT_EQ(input->Raycast(Screen(0, 0)).get(), pin.get());
    EXPECT_EQ(input->Raycast(Screen(60, 0)).get(), picture.get());
    // The picture's own widget lifted above the pin's panel takes the touch.
    picture->AddComponent<UIPanel>()->set_depth(5);
    EXPECT_EQ(input->Raycast(Screen(0, 0)).get(), picture.get());
}

// A list clipped to 200 x 100 around its centre, over a backdrop that takes
// touches: a row half past the list's bottom edge, and a box in a panel of
// its own inside the list, moved down and clipped tighter in its own space.
// Where a panel clips a collider away the touch goes to what lies under it.
TEST_F(Controls, AClippedPanelsCollidersAreHitOnlyInsideItsClip) {
    sr::Ref<GameObject> backdrop = Control("Backdrop", 0, 0, 0, 5.f);
    backdrop->GetComponent<OrvanEngine::BoxCollider>()->set_size(Vector3(400, 300, 1));
    sr::Ref<GameObject> list = Make("List", root);
    list->get_transform()->set_localPosition(Vector3(0, 20, 0));
    sr::Ref<UIPanel> listPanel = list->AddComponent<UIPanel>();
    listPanel->set_depth(1);
    listPanel->set_clipping(1);
    listPanel->set_clipRegion(OrvanEngine::Vector4(0, 0, 200, 100));  // in the root: x -100..100, y -30..70
    sr::Ref<GameObject> row = Control("Row", 0, -40, 1);  // in the root: y -60..20
    row->get_transform()->SetParent(list->get_transform(), false);
    sr::Ref<GameObject> inner = Make("Inner", list);
    inner->get_transform()->set_localPosition(Vector3(0, 30, 0));
    sr::Ref<UIPanel> innerPanel = inner->AddComponent<UIPanel>();
    innerPanel->set_depth(2);
    innerPanel->set_clipping(1);
    innerPanel->set_clipRegion(OrvanEngine::Vector4(-20, 0, 100, 30));  // in the root: x -70..30, y 35..65
    sr::Ref<GameObject> nested = Control("Nested", 0, 0, 1);
    nested->get_transform()->SetParent(inner->get_transform(), false);

    const struct {
        float x, y;
        const char* hit;
    } cases[] = {
        {0, 0, "Row"},             // inside the list's clip
        {0, -29.5f, "Row"},        // just inside its bottom edge
        {99.5f, -10, "Row"},       // just inside its right edge
        {0, -30.5f, "Backdrop"},   // just past the bottom edge: the row is drawn cut off there
        {0, -55, "Backdrop"},      // the row's hidden part
        {-150, -40, "Backdrop"},   // beside the list
        {0, 50, "Nested"},         // inside both clips
        {29.5f, 64.5f, "Nested"},  // just inside the inner clip's corner
        {50, 50, "Backdrop"},      // inside the list's clip, outside the inner one
        {-20, 65.5f, "Backdrop"},  // just above the inner clip
        {0, 15, "Row"},            // under the box the inner clip hides: the list's row
    };
    for (const auto& c : cases) {
        const sr::Ref<GameObject> got = input->Raycast(Screen(c.x, c.y));
        EXPECT_EQ(got != nullptr ? got->get_name()->ToUtf8() : "none", c.hit) << "at " << c.x << ", " << c.y;
    }
    // The clip is the panel's as it stands: the list scrolled up a row's
    // height (its region moved back so the list's window stays) shows all
    // of the row, its part that was hidden too.
    list->get_transform()->set_localPosition(Vector3(0, 60, 0));
    listPanel->set_clipRegion(OrvanEngine::Vector4(0, -40, 200, 100));
    EXPECT_EQ(input->Raycast(Screen(0, -15)).get(), row.get());
    EXPECT_EQ(input->Raycast(Screen(0, 55)).get(), row.get());
    // A tap on the hidden row with nothing under it presses nothing.
    OrvanEngine::Object::DestroyImmediate(backdrop);
    listPanel->set_clipRegion(OrvanEngine::Vector4(0, 40, 200, 100));
    EXPECT_TRUE(input->Raycast(Screen(0, 10)) == nullptr);
    Tap(Screen(0, 10));
    EXPECT_EQ(Received(), Messages{});
}

TEST_F(Controls, ExecuteCallsEachLiveTargetByNameAndGoesOnPastFailures) {
    sr::Ref<GameObject> caller = Make("Caller");
    sr::Ref<CallbackProbe> a = Make("A")->AddComponent<CallbackProbe>();
    sr::Ref<CallbackProbe> gone = Make("Gone")->AddComponent<CallbackProbe>();
    sr::Ref<UIButton> button = caller->AddComponent<UIButton>();
    sr::Ref<UICallbackList> list = UICallbackList::New();
    list->Add(UICallback::Make(a, sr::Str("Count")));
    list->Add(UICallback::Make(a, sr::Str("Take")));
    list->Add(UICallback::Make(gone, sr::Str("Count")));  // destroyed below: skipped
    list->Add(UICallback::Make(nullptr, sr::Str("Count")));
    list->Add(UICallback::Make(a, nullptr));
    list->Add(nullptr);
    OrvanEngine::Object::DestroyImmediate(gone);
    EXPECT_TRUE(UICallback::Execute(list, button));
    EXPECT_EQ(a->calls, 2);
    EXPECT_EQ(a->sender.get(), caller.get());
    EXPECT_TRUE(UICallback::current == nullptr);  // put back
    // Without a caller a one-parameter method gets null.
    EXPECT_TRUE(UICallback::Execute(list));
    EXPECT_TRUE(a->sender == nullptr);

    // A missing method, one of two parameters and one that throws are logged;
    // the callbacks after them run.
    struct Case {
        const char* method;
        const char* logged;
    } cases[] = {{"Missing", "has no method Missing"},
                 {"Pair", "has no method of at most one parameter named Pair"},
                 {"Fail", "the probe fails"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        sr::Ref<UICallbackList> failing = UICallbackList::New();
        failing->Add(UICallback::Make(a, sr::Str(c.method)));
        failing->Add(UICallback::Make(a, sr::Str("Count")));
        a->calls = 0;
        scriptingtest::LogRecorder log;
        EXPECT_FALSE(UICallback::Execute(failing, button));
        EXPECT_EQ(a->calls, std::string(c.method) == "Fail" ? 2 : 1);
        EXPECT_EQ(log.With(c.logged).size(), 1u);
    }
    // A callback that empties its own list: the others listed still run.
    sr::Ref<UICallbackList> own = UICallbackList::New();
    own->Add(UICallback::Make(a, sr::Str("Clear")));
    own->Add(UICallback::Make(a, sr::Str("Count")));
    a->clearing = own;
    a->calls = 0;
    EXPECT_TRUE(UICallback::Execute(own));
    EXPECT_EQ(a->calls, 2);
    EXPECT_EQ(own->Count(), 0);
}

TEST_F(Controls, AToggleFlipsOnEachClickAndReportsEachChange) {
    sr::Ref<GameObject> go = Make("Toggle", root);
    sr::Ref<UIToggle> toggle = go->AddComponent<UIToggle>();
    sr::Ref<UIWidget> mark = Make("Mark", go)->AddComponent<UIWidget>();
    toggle->activeWidget = mark;
    sr::Ref<CallbackProbe> target = go->AddComponent<CallbackProbe>();
    toggle->onChange = UICallbackList::New();
    toggle->onChange->Add(UICallback::Make(target, sr::Str("Take")));
    go->SendMessage(sr::Str("Trigger"));
    EXPECT_TRUE(toggle->get_value());
    EXPECT_EQ(mark->get_alpha(), 1.f);
    EXPECT_EQ(target->calls, 1);
    EXPECT_EQ(target->sender.get(), go.get());
    toggle->set_value(true);  // the same: nothing
    EXPECT_EQ(target->calls, 1);
    go->SendMessage(sr::Str("Trigger"));
    EXPECT_FALSE(toggle->get_value());
    EXPECT_EQ(mark->get_alpha(), 0.f);
    EXPECT_EQ(target->calls, 2);
    toggle->set_enabled(false);
    go->SendMessage(sr::Str("Trigger"));
    EXPECT_FALSE(toggle->get_value());
}

TEST_F(Controls, AProgressBarClampsItsValueAndSizesItsForeground) {
    sr::Ref<GameObject> go = Make("Bar", root);
    sr::Ref<UIProgressBar> bar = go->AddComponent<UIProgressBar>();
    sr::Ref<UIWidget> fill = Make("Fill", go)->AddComponent<UIWidget>();
    fill->width = 300;
    bar->set_foregroundWidget(fill);
    EXPECT_EQ(fill->get_width(), 300);  // the default value, 1
    struct Case {
        float set, value;
        int32_t width;
    } cases[] = {{0.5f, 0.5f, 150}, {1.7f, 1.f, 300}, {-0.2f, 0.f, 0}, {NAN, 0.f, 0}, {0.25f, 0.25f, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        bar->set_value(c.set);
        EXPECT_EQ(bar->get_value(), c.value);
        EXPECT_EQ(fill->get_width(), c.width);  // of the full width, kept from the first time
    }
    // A filled sprite shows the value as its fill amount; its width stays.
    sr::Ref<UISprite> sprite = Make("Filled", go)->AddComponent<UISprite>();
    sprite->width = 120;
    sprite->set_type(UISprite::kFilled);
    bar->set_foregroundWidget(sprite);
    bar->set_value(1.7f);
    EXPECT_EQ(sprite->get_fillAmount(), 1.f);
    bar->set_value(0.4f);
    EXPECT_FLOAT_EQ(sprite->get_fillAmount(), 0.4f);
    EXPECT_EQ(sprite->get_width(), 120);
}

TEST_F(Controls, AButtonScaleScalesFromItsRestScale) {
    sr::Ref<GameObject> go = Make("Scaled", root);
    go->get_transform()->set_localScale(Vector3(2, 2, 2));
    sr::Ref<UIButtonScale> scale = go->AddComponent<UIButtonScale>();
    scale->duration = 0.f;
    EXPECT_EQ(scale->get_restScale(), Vector3(2, 2, 2));
    auto frame = [&] { go->SendMessage(sr::Str("Update")); };
    go->SendMessage(sr::Str("Press"), sr::Box(true), OrvanEngine::SendMessageOptions::NoReceiverRequired);
    frame();
    EXPECT_EQ(go->get_transform()->get_localScale(), Vector3(2.1f, 2.1f, 2.1f));
    // A new rest scale while pressed: pressed from there.
    scale->set_restScale(Vector3(3, 3, 3));
    frame();
    EXPECT_EQ(go->get_transform()->get_localScale(), Vector3(3.15f, 3.15f, 3.15f));
    go->SendMessage(sr::Str("Press"), sr::Box(false), OrvanEngine::SendMessageOptions::NoReceiverRequired);
    frame();
    EXPECT_EQ(go->get_transform()->get_localScale(), Vector3(3, 3, 3));
}

// A tap lasts one frame and its click may close the screen at the next:
// with no duration the press shows in the frame of the touch, even after the
// component's own update has run in it.
TEST_F(Controls, AButtonScaleWithNoDurationShowsAPressAtOnce) {
    sr::Ref<GameObject> go = Make("Tapped", root);
    sr::Ref<UIButtonScale> scale = go->AddComponent<UIButtonScale>();
    scale->duration = 0.f;
    scale->hover = Vector3(1, 1, 1);
    scale->pressed = Vector3(0.9f, 0.9f, 0.9f);
    auto send = [&](const char* message, bool value) {
        go->SendMessage(sr::Str(message), sr::Box(value), OrvanEngine::SendMessageOptions::NoReceiverRequired);
    };
    go->SendMessage(sr::Str("Update"));
    send("Hover", true);
    send("Press", true);
    EXPECT_EQ(go->get_transform()->get_localScale(), Vector3(0.9f, 0.9f, 0.9f));
    send("Press", false);
    send("Hover", false);
    EXPECT_EQ(go->get_transform()->get_localScale(), Vector3(1, 1, 1));
}

// A button that shrinks while pressed still clicks for a tap at its edge,
// outside its pressed size but inside its own.
TEST_F(Controls, AShrinkingButtonClicksForATapAtItsEdge) {
    sr::Ref<UIButton> button = Button("Edge", 0, 0);
    sr::Ref<UIButtonScale> scale = button->get_gameObject()->AddComponent<UIButtonScale>();
    scale->duration = 0.f;
    scale->hover = Vector3(1, 1, 1);
    scale->pressed = Vector3(0.9f, 0.9f, 0.9f);
    Tap(Screen(95, 0));
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(button->get_transform()->get_localScale(), Vector3(1, 1, 1));
    // Lifted beyond its own size: no click.
    Tap(Screen(95, 0), Screen(105, 0));
    EXPECT_EQ(probe->calls, 1);
}

// Disabling puts back only a scale a touch had moved; a button nobody
// touched keeps the scale others gave it since.
TEST_F(Controls, ADisabledButtonScaleResetsOnlyWhatATouchMoved) {
    sr::Ref<GameObject> go = Make("Grown", root);
    sr::Ref<UIButtonScale> scale = go->AddComponent<UIButtonScale>();
    scale->duration = 0.f;
    go->get_transform()->set_localScale(Vector3(2, 2, 2));
    go->SendMessage(sr::Str("OnDisable"));
    EXPECT_EQ(go->get_transform()->get_localScale(), Vector3(2, 2, 2));
    go->SendMessage(sr::Str("Press"), sr::Box(true), OrvanEngine::SendMessageOptions::NoReceiverRequired);
    EXPECT_EQ(go->get_transform()->get_localScale(), Vector3(1.05f, 1.05f, 1.05f));
    go->SendMessage(sr::Str("OnDisable"));
    EXPECT_EQ(go->get_transform()->get_localScale(), Vector3(1, 1, 1));
}

TEST_F(Controls, AnEventListenerCallsItsClickHandlersWithItsObject) {
    sr::Ref<GameObject> go = Make("Listened");
    sr::Ref<UIEventListener> listener = UIEventListener::GetOrAdd(go);
    EXPECT_EQ(UIEventListener::GetOrAdd(go).get(), listener.get());
    EXPECT_TRUE(UIEventListener::GetOrAdd(nullptr) == nullptr);
    std::vector<GameObject*> clicked;
    sr::Ref<UIEventListener::VoidDelegate> handler = UIEventListener::VoidDelegate::FromCallable(
        [&clicked](sr::Ref<GameObject> from) { clicked.push_back(from.get()); });
    listener->onClick = sr::Combine(listener->onClick, handler);
    go->SendMessage(sr::Str("Trigger"));
    EXPECT_EQ(clicked, std::vector<GameObject*>{go.get()});
    listener->onClick = sr::Remove(listener->onClick, handler);
    go->SendMessage(sr::Str("Trigger"));
    EXPECT_EQ(clicked.size(), 1u);
}

// The notifications and clicks reach these methods by name.
TEST(ControlsByName, TheNotificationReceiversAreFoundByName) {
    using gametest::MessageReceiver;
    EXPECT_TRUE(gametest::MethodsFoundByName(UIButton::StaticClass(), {MessageReceiver("Trigger"),
                                                                        MessageReceiver("Press"),
                                                                        MessageReceiver("Hover")}));
    EXPECT_TRUE(gametest::MethodsFoundByName(UIToggle::StaticClass(), {MessageReceiver("Trigger")}));
    EXPECT_TRUE(gametest::MethodsFoundByName(UIEventListener::StaticClass(), {MessageReceiver("Trigger")}));
    EXPECT_TRUE(gametest::MethodsFoundByName(UIButtonScale::StaticClass(),
                                             {MessageReceiver("Press"), MessageReceiver("Hover")}));
}

}  // namespace

}  // namespace panelkitcontrolstest
