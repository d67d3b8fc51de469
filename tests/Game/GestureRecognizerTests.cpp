// The gesture components over scripted touches: the recognizer base's
// rules, registration and ray test, and the tap, hold, touch, swipe and
// slice gestures, whose messages reach the logger on their object.
#include <string>
#include <vector>

#include "Game/Gestures/Library/DragGesture.h"
#include "Game/Gestures/Library/GestureMessageLogger.h"
#include "Game/Gestures/Library/GestureNames.h"
#include "Game/Gestures/Library/GestureRecognizer.h"
#include "Game/Gestures/Library/LongPressGesture.h"
#include "Game/Gestures/Library/PinchGesture.h"
#include "Game/Gestures/Library/RotationGesture.h"
#include "Game/Gestures/Library/SliceGesture.h"
#include "Game/Gestures/Library/SwipeGesture.h"
#include "Game/Gestures/Library/SwipeGestures.h"
#include "Game/Gestures/Library/TapGesture.h"
#include "Game/Gestures/Library/TouchGesture.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "ScriptAPI/Object.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Physics/Scripting/PhysicsScriptingModule.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/GestureTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"

namespace gesturetest {
namespace {

using Game::GestureRecognizer;
using Game::LongPressGesture;
using Game::SwipeGesture;
using Game::TapGesture;
using Game::TouchGesture;
using Count = GestureRecognizer::FingerCount;
using Area = GestureRecognizer::HitArea;

TEST(GestureRecognizerRules, FingerCountsFollowTheirRules) {
    const struct {
        int32_t count;
        Count rule;
        bool match;
    } cases[] = {
        {0, Count::Any, true},         {0, Count::One, false},         {6, Count::Any, true},
        {6, Count::OneToThree, false}, {3, Count::TwoOrThree, true},   {1, Count::TwoOrThree, false},
        {2, Count::OneOrTwo, true},    {3, Count::OneOrTwo, false},    {5, Count::Five, true},
        {6, Count::Five, false},       {2, Count(9), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GestureRecognizer::MatchesFingerCount(c.count, c.rule), c.match) << c.count << " " << int(c.rule);
}

TEST(GestureRecognizerRules, TheLoggerReceivesEveryMessageByName) {
    namespace N = Game::GestureNames;
    auto m = [](std::string_view name) { return gametest::MessageReceiver(std::string(name)); };
    EXPECT_TRUE(gametest::MethodsFoundByName(sr::ClassOf<Game::GestureMessageLogger>(),
                                             {m(N::Tap), m(N::LongPress), m(N::TouchDown), m(N::TouchMove),
                                              m(N::TouchUp), m(N::SwipeDirection), m(N::Swipe), m(N::SwipeEnded),
                                              m(N::Slice), m(N::DragBegan), m(N::DragMoved), m(N::DragEnded),
                                              m(N::PinchBegan), m(N::PinchMoved), m(N::PinchEnded),
                                              m(N::RotationBegan), m(N::RotationMoved), m(N::RotationEnded),
                                              m(N::LineRecognized), m(N::LineFailed)}));
}

// A pad with a gesture manager and the logger, seen by a camera; the pad's
// box fills the middle of the screen.
class GesturePad : public GestureFrameTest {
protected:
    void SetUp() override {
        GestureFrameTest::SetUp();
        MakeManager();
        Add<Game::GestureMessageLogger>(object);
    }
    template<class G>
    sr::Ref<G> Gesture() {
        return Add<G>(object);
    }
    size_t Logged(const std::string& text) const { return log.With(text).size(); }
    // A tap at the point: press, release a frame later, then a frame without it.
    void Tap(Vector2 at, int id = 1) {
        Step({T(id, kBegan, at)});
        Step({T(id, kEnded, at)});
        Step({});
    }

    scriptingtest::LogRecorder log;
};

TEST_F(GesturePad, RegisteringTwiceAndUnregisteringOnceLeavesTheRecognizerOutAndDeaf) {
    sr::Ref<TapGesture> tap = Gesture<TapGesture>();
    tap->upArea = tap->downArea = tap->moveArea = Area::Anywhere;
    EXPECT_TRUE(GestureManager::IsRegistered(tap));  // enabled: registered
    tap->Register();
    EXPECT_EQ(GestureManager::RegisteredCount(), 1);
    tap->Unregister();
    EXPECT_FALSE(GestureManager::IsRegistered(tap));
    Tap({10, 10});
    EXPECT_EQ(Logged("Gesture tap"), 0u);
    // Enabled again it listens once.
    tap->set_enabled(false);
    tap->set_enabled(true);
    Tap({10, 10});
    EXPECT_EQ(Logged("Gesture tap"), 1u);
    // Disabled it hears nothing.
    tap->set_enabled(false);
    EXPECT_FALSE(GestureManager::IsRegistered(tap));
    Tap({10, 10});
    EXPECT_EQ(Logged("Gesture tap"), 1u);
}

TEST_F(GesturePad, RecognizersShareTheSceneManagerAndTakeIdsInTurn) {
    sr::Ref<TapGesture> first = Gesture<TapGesture>();
    sr::Ref<OrvanEngine::GameObject> other = Make("Other");
    sr::Ref<TapGesture> second = Add<TapGesture>(other);
    EXPECT_EQ(GestureRecognizer::sharedManager, manager);
    EXPECT_EQ(other->GetComponent<Game::GestureManager>(), nullptr);
    EXPECT_EQ(second->recognizerId, first->recognizerId + 1);
    // Without a manager in the scene the first recognizer adds one.
    OrvanEngine::Object::DestroyImmediate(manager);
    GestureRecognizer::sharedManager = nullptr;
    GestureManager::instance = nullptr;
    sr::Ref<OrvanEngine::GameObject> lone = Make("Lone");
    Add<Game::PassiveGesture>(lone);
    EXPECT_NE(lone->GetComponent<Game::TouchGestureManager>(), nullptr);
    EXPECT_EQ(GestureRecognizer::sharedManager, lone->GetComponent<Game::GestureManager>());
}

TEST_F(GesturePad, TapsCountInSeriesAndAPauseBeyondTheIntervalStartsAgain) {
    sr::Ref<TapGesture> tap = Gesture<TapGesture>();
    tap->upArea = tap->downArea = tap->moveArea = Area::Anywhere;
    // Every tap counts with no required count; the second 0.3 s after the
    // first gives 400 taps a minute.
    Step({T(1, kBegan, {10, 10})});
    Step({T(1, kEnded, {10, 10})}, 0.1);
    Step({}, 0.1);
    Step({T(1, kBegan, {10, 10})}, 0.1);
    Step({T(1, kEnded, {10, 10})}, 0.1);
    EXPECT_EQ(Logged("Gesture tap"), 2u);
    EXPECT_EQ(tap->tapCount, 2);
    EXPECT_NEAR(tap->tapsPerMinute, 400, 1);
    // The series ends 0.4 s after its last tap, on a frame's check.
    Frames(5);
    EXPECT_EQ(tap->tapCount, 0);
    // Two required: taps 0.5 s apart never make a pair.
    tap->requiredTaps = 2;
    Step({T(1, kBegan, {10, 10})});
    Step({T(1, kEnded, {10, 10})}, 0.1);
    Step({}, 0.2);
    Step({}, 0.2);
    Step({T(1, kBegan, {10, 10})});
    Step({T(1, kEnded, {10, 10})}, 0.1);
    EXPECT_EQ(Logged("Gesture tap"), 2u);
    EXPECT_EQ(tap->tapCount, 1);
    // A quick second one does.
    Step({}, 0.1);
    Step({T(1, kBegan, {10, 10})});
    Step({T(1, kEnded, {10, 10})}, 0.1);
    EXPECT_EQ(Logged("Gesture tap: required taps 2"), 1u);
}

TEST_F(GesturePad, AReleaseTooFarFromThePressCountsNoTap) {
    sr::Ref<TapGesture> tap = Gesture<TapGesture>();
    tap->upArea = tap->downArea = tap->moveArea = Area::Anywhere;
    Tap({10, 10});
    EXPECT_EQ(tap->tapCount, 1);
    Step({T(1, kBegan, {10, 10})});
    Step({T(1, kEnded, {36, 10})});
    EXPECT_EQ(tap->tapCount, 1);
    EXPECT_EQ(tap->tapTimes->get_Count(), 0);
    EXPECT_EQ(Logged("Gesture tap"), 1u);
    EXPECT_TRUE(tap->TimerRunning());
}

TEST_F(GesturePad, AHoldReportsOnceWhileDownAndALiftBeforeTheDurationReportsNothing) {
    sr::Ref<LongPressGesture> hold = Gesture<LongPressGesture>();
    hold->hitArea = Area::Anywhere;
    // Lifted at 1.4 s: nothing.
    Step({T(1, kBegan, {10, 10})}, 0.1);
    for (int i = 0; i < 13; ++i) Step({T(1, kStationary, {12, 10})}, 0.1);
    Step({T(1, kEnded, {12, 10})}, 0.1);
    Step({}, 0.1);
    Frames(10);
    EXPECT_EQ(Logged("Gesture long press"), 0u);
    // Held on: one report at 1.5 s, while still down.
    Step({T(1, kBegan, {10, 10})}, 0.1);
    for (int i = 0; i < 16; ++i) Step({T(1, kStationary, {12, 10})}, 0.1);
    EXPECT_EQ(Logged("Gesture long press: hold duration 1.5"), 1u);
    EXPECT_GE(hold->heldTime, 1.5f);
    EXPECT_LT(hold->heldTime, 1.7f);
    for (int i = 0; i < 10; ++i) Step({T(1, kStationary, {12, 10})}, 0.1);
    Step({T(1, kEnded, {12, 10})}, 0.1);
    Step({}, 0.1);
    EXPECT_EQ(Logged("Gesture long press"), 1u);
    // A finger that moves more than 20 px is no hold.
    Step({T(2, kBegan, {10, 10})}, 0.1);
    Step({T(2, kMoved, {40, 10}, {30, 0})}, 0.1);
    for (int i = 0; i < 20; ++i) Step({T(2, kStationary, {40, 10})}, 0.1);
    EXPECT_EQ(Logged("Gesture long press"), 1u);
}

TEST_F(GesturePad, ATouchRefusedAtItsPressReportsNoMoveAndNoRelease) {
    sr::Ref<TouchGesture> touch = Gesture<TouchGesture>();
    // On the object, which has no collider: refused.
    touch->downArea = Area::OnObject;
    Step({T(1, kBegan, {10, 10})});
    Step({T(1, kMoved, {40, 10}, {30, 0})});
    Step({T(1, kEnded, {40, 10})});
    Step({});
    EXPECT_EQ(Logged("Gesture touch"), 0u);
    // Anywhere: down, moves, up.
    touch->downArea = Area::Anywhere;
    Step({T(1, kBegan, {10, 10})});
    Step({T(1, kMoved, {40, 10}, {30, 0})});
    Step({T(1, kEnded, {40, 10})});
    EXPECT_EQ(Logged("Gesture touch down: (10, 10)"), 1u);
    EXPECT_EQ(Logged("Gesture touch move: (40, 10)"), 1u);
    // No segment track was open: the finger ends where it was pressed.
    EXPECT_EQ(Logged("Gesture touch up: (10, 10)"), 1u);
    EXPECT_FALSE(touch->touchActive);
}

TEST_F(GesturePad, TwoFingersOfOneTouchSeriesReportOneDownAndOneUp) {
    Gesture<TouchGesture>();
    Step({T(1, kBegan, {10, 10})});
    Step({T(1, kStationary, {10, 10}), T(2, kBegan, {30, 10})});
    Step({T(1, kEnded, {10, 10}), T(2, kStationary, {30, 10})});
    EXPECT_EQ(Logged("Gesture touch up"), 0u);
    Step({T(2, kEnded, {30, 10})});
    EXPECT_EQ(Logged("Gesture touch down"), 1u);
    EXPECT_EQ(Logged("Gesture touch up"), 1u);
}

TEST_F(GesturePad, SwipesNeedTheirLengthWithinTheirTime) {
    sr::Ref<SwipeGesture> swipe = Gesture<SwipeGesture>();
    struct Case {
        const char* name;
        float length;
        int frames;
        double step;
        size_t swipes, ended;
    } cases[] = {
        {"long enough", 150, 10, 1.0 / 30, 1, 1},
        {"74 px", 74, 9, 1.0 / 30, 0, 1},
        {"held 1.6 s", 150, 16, 0.1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t swipesBefore = Logged("Gesture swipe: "), endedBefore = Logged("Gesture swipe ended");
        Step({T(1, kBegan, {100, 100})}, c.step);
        for (int i = 1; i <= c.frames; ++i)
            Step({T(1, kMoved, {100 + c.length * i / c.frames, 100}, {c.length / c.frames, 0})}, c.step);
        Step({T(1, kEnded, {100 + c.length, 100})}, c.step);
        Step({});
        EXPECT_EQ(Logged("Gesture swipe: ") - swipesBefore, c.swipes);
        EXPECT_EQ(Logged("Gesture swipe ended") - endedBefore, c.ended);
        EXPECT_GT(Logged("Gesture swipe direction"), 0u);
    }
    EXPECT_EQ(Logged("Gesture swipe: Right (100, 100) (250, 100)"), 1u);

    // A finger resting 1.6 s before it moves steers nothing: no direction
    // messages, no swipe and no end.
    const size_t directionsBefore = Logged("Gesture swipe direction"), endedBefore = Logged("Gesture swipe ended");
    Step({T(1, kBegan, {100, 100})}, 0.1);
    for (int i = 0; i < 16; ++i) Step({T(1, kStationary, {100, 100})}, 0.1);
    for (int i = 1; i <= 10; ++i) Step({T(1, kMoved, {100 + 15.f * i, 100}, {15, 0})}, 1.0 / 30);
    Step({T(1, kEnded, {250, 100})}, 1.0 / 30);
    Step({});
    EXPECT_EQ(Logged("Gesture swipe direction") - directionsBefore, 0u);
    EXPECT_EQ(Logged("Gesture swipe ended") - endedBefore, 0u);
}

TEST_F(GesturePad, TwoFingersInNeighbouringDirectionsSwipeTheSmallerCodeAveragedOverBoth) {
    Gesture<SwipeGesture>();
    Step({T(1, kBegan, {100, 100}), T(2, kBegan, {100, 300})});
    for (int i = 1; i <= 10; ++i)
        Step({T(1, kMoved, {100.f + 20 * i, 100}, {20, 0}), T(2, kMoved, {100.f + 20 * i, 300.f + 20 * i}, {20, 20})});
    Step({T(1, kEnded, {300, 100}), T(2, kMoved, {300, 500})});
    Step({T(2, kEnded, {300, 500})});
    // Right (9) and UpRight (8) one vote each; every finger in the averages.
    EXPECT_EQ(Logged("Gesture swipe: UpRight (100, 200) (300, 300)"), 1u)
        << ::testing::PrintToString(log.With("Gesture swipe: ").size());
}

// The ray tests need the engine's physics module, listed before it starts.
[[maybe_unused]] const bool s_Physics = [] {
    GetModuleRegistry().Register(&RegisterPhysicsScriptingModule);
    return true;
}();

// The pad's box in front of a camera, filling the screen's middle.
class GesturePadOnScreen : public GesturePad {
protected:
    void SetUp() override {
        GesturePad::SetUp();
        scriptingtest::EnsureGlobalManager(kManagerPhysics, kClassPhysicsManager);
        sr::Ref<OrvanEngine::GameObject> eye = Make("Camera");
        camera = Add<OrvanEngine::Camera>(eye);
        eye->get_transform()->set_position({0, 0, -10});
        box = Add<OrvanEngine::BoxCollider>(object);
        box->set_size({2, 2, 2});
    }
    Vector2 Centre() { return {camera->get_pixelWidth() / 2, camera->get_pixelHeight() / 2}; }
    Vector2 Outside() { return {2, 2}; }

    sr::Ref<OrvanEngine::Camera> camera;
    sr::Ref<OrvanEngine::BoxCollider> box;
};

TEST_F(GesturePadOnScreen, AreasTellFingersOnTheObjectFromFingersBesideIt) {
    sr::Ref<TapGesture> tap = Gesture<TapGesture>();
    ASSERT_NE(tap->targetCollider, nullptr);
    ASSERT_TRUE(tap->HitTest(Centre()));
    ASSERT_FALSE(tap->HitTest(Outside()));
    EXPECT_FALSE(tap->IsInArea(Area(7), Centre()));
    Step({T(1, kBegan, Centre()), T(2, kBegan, Outside())});
    EXPECT_FALSE(tap->AreFingersInArea(Area::OnObject));
    EXPECT_FALSE(tap->AreFingersInArea(Area::OffObject));
    EXPECT_TRUE(tap->AreFingersInArea(Area::AnyFingerOnObject));
    EXPECT_TRUE(tap->AreFingersInArea(Area::Anywhere));
}

TEST_F(GesturePadOnScreen, AStrokeThroughTheObjectSlicesItAndOneEndingOnItDoesNot) {
    Gesture<Game::SliceGesture>();
    const Vector2 centre = Centre();
    Stroke(1, {{10, centre.y}, {centre.x * 2 - 10, centre.y}});
    EXPECT_EQ(Logged("Gesture slice: Right"), 1u);
    sr::Ref<Game::SliceGesture> slice = object->GetComponent<Game::SliceGesture>();
    EXPECT_LT(slice->entryPoint.x, 0);
    EXPECT_GT(slice->exitPoint.x, 0);
    EXPECT_LT(slice->entryPoint.x, slice->exitPoint.x);
    Stroke(1, {{10, centre.y}, centre});
    EXPECT_EQ(Logged("Gesture slice"), 1u);
}


// The pad's box in screen pixels: a point at the given world offset from
// its centre, on its front face.
Vector2 OnPad(const sr::Ref<OrvanEngine::Camera>& camera, float x, float y) {
    const OrvanEngine::Vector3 p = camera->WorldToScreenPoint({x, y, -1});
    return {p.x, p.y};
}

TEST_F(GesturePadOnScreen, ADragOfTheSecondSlotNeverMovesTheObjectAndTheFirstKeepsItsGrip) {
    sr::Ref<Game::DragGesture> drag = Gesture<Game::DragGesture>();
    const sr::Ref<OrvanEngine::Transform> pad = object->get_transform();
    // A finger beside the pad holds slot 0; the one dragging on it has slot 1.
    Step({T(1, kBegan, Outside())});
    Vector2 at = OnPad(camera, 0, 0);
    Step({T(1, kStationary, Outside()), T(2, kBegan, at)});
    for (int i = 0; i < 4; ++i) {
        at = at + Vector2{4, 0};
        Step({T(1, kStationary, Outside()), T(2, kMoved, at, {4, 0})});
    }
    Step({T(1, kEnded, Outside()), T(2, kEnded, at)});
    Step({});
    EXPECT_EQ(Logged("Gesture drag began"), 1u);
    EXPECT_EQ(Logged("Gesture drag moved"), 0u);
    EXPECT_EQ(Logged("Gesture drag ended"), 0u);
    EXPECT_FLOAT_EQ(pad->get_position().x, 0);

    // Grabbed half a unit right of its centre, the pad follows the finger at
    // that distance instead of jumping under it.
    const Vector2 grip = OnPad(camera, 0.5f, 0);
    Drag(3, grip, grip + Vector2{24, 0}, 4);
    const Vector2 end = grip + Vector2{24, 0};
    for (int i = 0; i < 10; ++i) Step({T(3, kStationary, end)});
    const OrvanEngine::Vector3 first = drag->ScreenToObjectPlane(grip.x + 6, grip.y);
    const OrvanEngine::Vector3 last = drag->ScreenToObjectPlane(grip.x + 24, grip.y);
    EXPECT_NEAR(pad->get_position().x, last.x - first.x, 0.02f);
    EXPECT_GT(last.x - pad->get_position().x, 0.4f);
    EXPECT_EQ(Logged("Gesture drag moved: KeepOffset"), 4u);
    // A second finger joins: the grip is taken again from the centre of the
    // two, so the next move leaves the pad where it is.
    const OrvanEngine::Vector3 resting = pad->get_position();
    Step({T(3, kStationary, end), T(4, kBegan, end + Vector2{0, 20})});
    Step({T(3, kMoved, end + Vector2{2, 0}, {2, 0}), T(4, kStationary, end + Vector2{0, 20})});
    EXPECT_NEAR(drag->targetPosition.x, resting.x, 1e-4f);
    EXPECT_NEAR(drag->targetPosition.y, resting.y, 1e-4f);
    Step({T(3, kEnded, end + Vector2{2, 0}), T(4, kEnded, end + Vector2{0, 20})});
    EXPECT_EQ(Logged("Gesture drag ended"), 1u);
}

TEST_F(GesturePadOnScreen, APinchLeavingItsRequiredAxisEndsAtOnce) {
    sr::Ref<Game::PinchGesture> pinch = Gesture<Game::PinchGesture>();
    pinch->requiredAxis = Game::PinchAxis::Horizontal;
    pinch->hitArea = Area::Anywhere;
    const Vector2 c = OnPad(camera, 0, 0);
    Vector2 a = c - Vector2{10, 0}, b = c + Vector2{10, 0};
    Step({T(1, kBegan, a), T(2, kBegan, b)});
    // Apart side by side: a horizontal pinch that widens the pad.
    for (int i = 0; i < 2; ++i) {
        a = a - Vector2{6, 0};
        b = b + Vector2{6, 0};
        Step({T(1, kMoved, a, {-6, 0}), T(2, kMoved, b, {6, 0})});
    }
    EXPECT_EQ(Logged("Gesture pinch began"), 1u);
    EXPECT_EQ(Logged("Gesture pinch moved: Both Horizontal"), 1u);
    const OrvanEngine::Vector3 widened = object->get_transform()->get_localScale();
    EXPECT_GT(widened.x, 1);
    EXPECT_FLOAT_EQ(widened.y, 1);
    // Apart one above the other: the axis turns Vertical and the pinch ends.
    a = a - Vector2{0, 30};
    b = b + Vector2{0, 30};
    Step({T(1, kMoved, a, {0, -30}), T(2, kMoved, b, {0, 30})});
    EXPECT_EQ(Logged("Gesture pinch ended"), 1u);
    EXPECT_FALSE(pinch->pinching);
    EXPECT_EQ(Logged("Gesture pinch moved: Both Vertical"), 0u);
    Step({T(1, kEnded, a), T(2, kEnded, b)});
    EXPECT_EQ(Logged("Gesture pinch ended"), 1u);
    EXPECT_EQ(object->get_transform()->get_localScale().x, widened.x);
}

TEST_F(GesturePadOnScreen, AScaleStepNeverShrinksAnAxisThroughZero) {
    sr::Ref<Game::PinchGesture> pinch = Gesture<Game::PinchGesture>();
    const sr::Ref<OrvanEngine::Transform> pad = object->get_transform();
    const struct {
        const char* step;
        float amount;
        float x, y;
    } cases[] = {
        {"xy", -3, 0.02f, 0.01f},  // x would reach zero: only y shrinks
        {"x", -3, 0.02f, 0.04f},   // dropped
        {"x", 2, 0.04f, 0.04f},
        {"y", -1, 0.02f, 0.03f},
    };
    for (const auto& c : cases) {
        pad->set_localScale({0.02f, 0.04f, 1});
        if (std::string(c.step) == "xy") pinch->ScaleXY(c.amount, c.amount);
        if (std::string(c.step) == "x") pinch->ScaleX(c.amount);
        if (std::string(c.step) == "y") pinch->ScaleY(c.amount);
        EXPECT_NEAR(pad->get_localScale().x, c.x, 1e-6f) << c.step << " " << c.amount;
        EXPECT_NEAR(pad->get_localScale().y, c.y, 1e-6f) << c.step << " " << c.amount;
    }
}

TEST_F(GesturePadOnScreen, TwoFingersTurningRotateThePadOnlyWhenAskedTo) {
    // The one-finger rotation measures from the main camera.
    static_cast<Orvan::GameObject*>(camera->get_gameObject()->GetCachedPtr())->SetTag(5);
    sr::Ref<Game::RotationGesture> rotation = Gesture<Game::RotationGesture>();
    const sr::Ref<OrvanEngine::Transform> pad = object->get_transform();
    const Vector2 c = OnPad(camera, 0, 0);
    auto turn = [&] {
        Vector2 a = c - Vector2{12, 0}, b = c + Vector2{12, 0};
        Step({T(1, kBegan, a), T(2, kBegan, b)});
        for (int i = 0; i < 3; ++i) {
            a = a - Vector2{0, 6};
            b = b + Vector2{0, 6};
            Step({T(1, kMoved, a, {0, -6}), T(2, kMoved, b, {0, 6})});
        }
        Step({T(1, kEnded, a), T(2, kEnded, b)});
        Step({});
    };
    rotation->rotateObject = false;
    turn();
    EXPECT_GE(Logged("Gesture rotation began"), 1u);
    EXPECT_GE(Logged("Gesture rotation ended"), 1u);
    EXPECT_EQ(Logged("Gesture rotation moved"), 0u);
    EXPECT_FLOAT_EQ(pad->get_eulerAngles().z, 0);
    // Turning counter-clockwise, the pad turns with the fingers.
    rotation->rotateObject = true;
    turn();
    EXPECT_GE(Logged("Gesture rotation moved: Z "), 1u);
    EXPECT_GT(pad->get_eulerAngles().z, 1);
    EXPECT_LT(pad->get_eulerAngles().z, 90);
}

}  // namespace
}  // namespace gesturetest
