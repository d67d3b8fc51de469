#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <deque>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Player/InputEventQueue.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/TouchInput.h"

namespace {

struct FakeView {
    float width, height;  // points
};

struct FakeTouch {
    const FakeView* view = nullptr;
    int phase = kTouchBegan;
    double timestamp = 0;
    int tapCount = 1;
    Vector2f location{0.0f, 0.0f};
    Vector2f previous{0.0f, 0.0f};
};

// Touches are located in another view by the ratio of the two views' sizes
// (the fake's views all share the screen's origin).
class FakeTouchPlatform final : public TouchPlatform {
public:
    const FakeView* mainView = nullptr;
    int deviceOrientation = 1;
    bool generating = false;

    const void* GetView(const void* touch) override { return T(touch).view; }
    int GetPhase(const void* touch) override { return T(touch).phase; }
    double GetTimestamp(const void* touch) override { return T(touch).timestamp; }
    int GetTapCount(const void* touch) override { return T(touch).tapCount; }
    Vector2f GetLocationInView(const void* touch, const void* view) override {
        return Convert(T(touch).location, T(touch).view, static_cast<const FakeView*>(view));
    }
    Vector2f GetPreviousLocationInView(const void* touch, const void* view) override {
        return Convert(T(touch).previous, T(touch).view, static_cast<const FakeView*>(view));
    }
    Vector2f GetViewSize(const void* view) override {
        const FakeView* v = static_cast<const FakeView*>(view);
        return Vector2f(v->width, v->height);
    }
    const void* GetMainEngineView() override { return mainView; }
    int GetDeviceOrientation() override {
        generating = true;
        return deviceOrientation;
    }
    void StopDeviceOrientationNotifications() override { generating = false; }

private:
    static const FakeTouch& T(const void* touch) { return *static_cast<const FakeTouch*>(touch); }
    static Vector2f Convert(Vector2f p, const FakeView* from, const FakeView* to) {
        return Vector2f(p.x * to->width / from->width, p.y * to->height / from->height);
    }
};

struct TouchInputTest : ::testing::Test {
    FakeView screenView{375.0f, 667.0f};  // 750 x 1334 pixels
    FakeView halfView{187.5f, 333.5f};
    FakeTouchPlatform platform;
    std::deque<FakeTouch> touches;
    std::vector<const void*> live;
    double clock = 1.0;

    void SetUp() override {
        platform.mainView = &screenView;
        SetTouchPlatform(&platform);
        ResetTouchInputForTesting();
        InitTouchInput();
        // A test of the player's clean-up may have released it.
        InitScreenManager();
        GetIPhoneScreenState() = IPhoneScreenState();
        UpdateSystemScreenSize(750, 1334, orientationPortrait);
        Input().ResetInputState();
        Input().EndFrame();
        GetInputEventQueue().Clear();
    }
    void TearDown() override {
        ResetTouchInputForTesting();
        SetTouchPlatform(nullptr);
        Input().ResetInputState();
        Input().m_MousePosition = Vector2f(0.0f, 0.0f);
        GetInputEventQueue().Clear();
        GetIPhoneScreenState() = IPhoneScreenState();
    }
    static InputManager& Input() { return *GetInputManager(); }

    FakeTouch& NewTouch(const FakeView& view) {
        touches.emplace_back();
        touches.back().view = &view;
        return touches.back();
    }
    // One platform event of the touch; the live set follows it as the
    // platform's set of all touches would.
    void Event(FakeTouch& touch, int phase, float x, float y, double dt = 0.01) {
        clock += dt;
        touch.previous = phase == kTouchBegan ? Vector2f(x, y) : touch.location;
        touch.location = Vector2f(x, y);
        touch.phase = phase;
        touch.timestamp = clock;
        if (std::find(live.begin(), live.end(), &touch) == live.end()) live.push_back(&touch);
        const void* batch[] = {&touch};
        ProcessTouchEvents(batch, 1, live.data(), live.size());
        if (phase == kTouchEnded || phase == kTouchCancelled) live.erase(std::find(live.begin(), live.end(), &touch));
    }
    // The next frame's view of the touches.
    std::vector<Touch> Frame() {
        Input().EndFrame();
        GetInputEventQueue().Clear();
        AgeTouches();
        return Visible();
    }
    static std::vector<Touch> Visible() {
        std::vector<Touch> visible(GetActiveTouchCount());
        for (unsigned i = 0; i < visible.size(); ++i) EXPECT_TRUE(GetActiveTouch(i, visible[i]));
        return visible;
    }
};

TEST_F(TouchInputTest, ATapBetweenTwoFramesShowsItsBeginningThenItsEnd) {
    FakeTouch& touch = NewTouch(screenView);
    Event(touch, kTouchBegan, 100.0f, 200.0f);
    Event(touch, kTouchEnded, 110.0f, 210.0f);
    std::vector<Touch> frame1 = Frame();
    ASSERT_EQ(frame1.size(), 1u);
    EXPECT_EQ(frame1[0].phase, kTouchBegan);
    EXPECT_EQ(frame1[0].tapCount, 1);
    EXPECT_EQ(frame1[0].fingerId, 0);
    std::vector<Touch> frame2 = Frame();
    ASSERT_EQ(frame2.size(), 1u);
    EXPECT_EQ(frame2[0].fingerId, 0);
    EXPECT_EQ(frame2[0].phase, kTouchEnded);
    EXPECT_EQ(frame2[0].positionChange, Vector2f(0.0f, 0.0f));
    EXPECT_TRUE(Frame().empty());
    Touch untouched{};
    untouched.fingerId = 77;
    EXPECT_FALSE(GetActiveTouch(0, untouched));
    EXPECT_EQ(untouched.fingerId, 77);
}

TEST_F(TouchInputTest, CornersMapToScreenPixelsFromTheBottomLeft) {
    FakeTouch& a = NewTouch(screenView);
    FakeTouch& b = NewTouch(screenView);
    Event(a, kTouchBegan, 0.0f, 0.0f);
    Event(b, kTouchBegan, 375.0f, 667.0f);
    std::vector<Touch> frame = Frame();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].position, Vector2f(0.0f, 1334.0f));
    EXPECT_EQ(frame[1].position, Vector2f(750.0f, 0.0f));
    EXPECT_EQ(frame[1].viewLocation, Vector2f(375.0f, 667.0f));
}

TEST_F(TouchInputTest, MovesSumWithinAFrameAndStillTouchesBecomeStationary) {
    FakeTouch& touch = NewTouch(screenView);
    Event(touch, kTouchBegan, 10.0f, 10.0f);
    Frame();
    Event(touch, kTouchMoved, 20.0f, 10.0f, 0.25);
    Event(touch, kTouchMoved, 20.0f, 30.0f, 0.5);
    Event(touch, kTouchStationary, 20.0f, 30.0f, 0.0);  // does not undo the move
    std::vector<Touch> moved = Frame();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].phase, kTouchMoved);
    EXPECT_EQ(moved[0].positionChange, Vector2f(20.0f, -40.0f));
    EXPECT_NEAR(moved[0].timeChange, 0.75f, 1e-5f);
    for (int i = 0; i < 3; ++i) {
        std::vector<Touch> still = Frame();
        ASSERT_EQ(still.size(), 1u);
        EXPECT_EQ(still[0].phase, kTouchStationary);
        EXPECT_EQ(still[0].positionChange, Vector2f(0.0f, 0.0f));
        EXPECT_EQ(still[0].timeChange, moved[0].timeChange);
    }
    Event(touch, kTouchMoved, 25.0f, 30.0f);
    EXPECT_EQ(Frame()[0].phase, kTouchMoved);
}

TEST_F(TouchInputTest, AnEndedTouchAndANewOneOfTheSameObjectInOneFrame) {
    FakeTouch& touch = NewTouch(screenView);
    Event(touch, kTouchBegan, 10.0f, 10.0f);
    Frame();
    Event(touch, kTouchEnded, 10.0f, 10.0f);
    Event(touch, kTouchBegan, 50.0f, 50.0f);
    std::vector<Touch> frame = Frame();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].phase, kTouchEnded);
    EXPECT_EQ(frame[1].phase, kTouchBegan);
    EXPECT_EQ(frame[1].fingerId, 1);
}

TEST_F(TouchInputTest, FingerIdsAreSlotsAndTheTableHoldsOneHundredTwentyEight) {
    FakeTouch& first = NewTouch(screenView);
    FakeTouch& second = NewTouch(screenView);
    Event(first, kTouchBegan, 1.0f, 1.0f);
    Event(second, kTouchBegan, 2.0f, 2.0f);
    Frame();
    Event(first, kTouchEnded, 1.0f, 1.0f);
    Frame();
    FakeTouch& third = NewTouch(screenView);
    Event(third, kTouchBegan, 3.0f, 3.0f);  // slot 0 is freed by this batch
    std::vector<Touch> frame = Frame();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].fingerId, 0);
    EXPECT_EQ(frame[0].viewLocation, Vector2f(3.0f, 3.0f));
    EXPECT_EQ(frame[1].fingerId, 1);
    Event(second, kTouchEnded, 2.0f, 2.0f);
    Event(third, kTouchEnded, 3.0f, 3.0f);
    Frame();
    Frame();

    for (int i = 0; i < 129; ++i) Event(NewTouch(screenView), kTouchBegan, float(i), 5.0f);
    frame = Frame();
    ASSERT_EQ(frame.size(), 128u);
    EXPECT_EQ(frame.front().fingerId, 0);
    EXPECT_EQ(frame.back().fingerId, 127);
    EXPECT_EQ(frame.back().viewLocation.x, 127.0f);
    EXPECT_EQ(GetTouchesDownCount(), 128u);
}

TEST_F(TouchInputTest, ViewModes) {
    FakeTouch& touch = NewTouch(halfView);
    SetViewTouchMode(&halfView, 0);
    Event(touch, kTouchBegan, 93.75f, 0.0f);
    EXPECT_TRUE(Frame().empty());
    Event(touch, kTouchEnded, 93.75f, 0.0f);
    live.clear();

    // Located in the main view's bounds, the smaller view's point is half the way across.
    SetViewTouchMode(&halfView, 1);
    FakeTouch& located = NewTouch(halfView);
    Event(located, kTouchBegan, 93.75f, 0.0f);
    std::vector<Touch> frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].position, Vector2f(375.0f, 1334.0f));
    // In its own view again after the mode is cleared.
    ClearViewTouchMode(&halfView);
    Event(located, kTouchMoved, 93.75f, 0.0f);
    frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].position, Vector2f(375.0f, 1334.0f));
    EXPECT_EQ(frame[0].viewLocation, Vector2f(93.75f, 0.0f));
}

TEST_F(TouchInputTest, ATouchThePlatformStopsReportingIsCancelled) {
    FakeTouch& kept = NewTouch(screenView);
    FakeTouch& lost = NewTouch(screenView);
    Event(kept, kTouchBegan, 1.0f, 1.0f);
    Event(lost, kTouchBegan, 2.0f, 2.0f);
    Frame();
    live.erase(std::find(live.begin(), live.end(), &lost));
    LogCapture log;
    Event(kept, kTouchMoved, 5.0f, 1.0f);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Stale touch detected!"}));
    // Cancelled without an event of its own, it is no longer visible.
    std::vector<Touch> frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].fingerId, 0);
    EXPECT_EQ(GetTouchesDownCount(), 1u);
}

TEST_F(TouchInputTest, OneFingerEmulatesTheFirstMouseButton) {
    FakeTouch& finger = NewTouch(screenView);
    Event(finger, kTouchBegan, 100.0f, 100.0f);
    Input().EndFrame();
    AgeTouches();
    EXPECT_TRUE(Input().GetKeyDown(323));
    EXPECT_FALSE(Input().GetKey(324));
    EXPECT_EQ(Input().m_MousePosition, Vector2f(200.0f, 1134.0f));
    const auto& events = GetInputEventQueue().GetEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEvent::kMouseMove);
    EXPECT_EQ(events[1].type, InputEvent::kMouseDown);
    EXPECT_EQ(events[1].button, 0);
    EXPECT_EQ(events[1].mousePosition, Vector2f(200.0f, 200.0f));  // origin top left
    EXPECT_EQ(events[1].pressure, 1.0f);
    EXPECT_EQ(events[1].clickCount, 1);

    // A second finger: key 324, and moving both drags with button 1.
    FakeTouch& second = NewTouch(screenView);
    Event(second, kTouchBegan, 200.0f, 100.0f);
    Frame();
    EXPECT_TRUE(Input().GetKey(324));
    Event(finger, kTouchMoved, 110.0f, 100.0f);
    Event(second, kTouchMoved, 210.0f, 100.0f);
    Input().EndFrame();
    GetInputEventQueue().Clear();
    AgeTouches();
    ASSERT_EQ(GetInputEventQueue().GetEvents().size(), 1u);
    EXPECT_EQ(GetInputEventQueue().GetEvents()[0].type, InputEvent::kMouseDrag);
    EXPECT_EQ(GetInputEventQueue().GetEvents()[0].button, 1);

    // Both lifted: the buttons come up, each with a mouse-up far away.
    Event(finger, kTouchEnded, 110.0f, 100.0f);
    Event(second, kTouchEnded, 210.0f, 100.0f);
    Frame();
    EXPECT_TRUE(Input().GetKeyUp(323));
    EXPECT_TRUE(Input().GetKeyUp(324));
    std::vector<int> types;
    for (const InputEvent& e : GetInputEventQueue().GetEvents()) types.push_back(e.type * 10 + e.button);
    EXPECT_EQ(types, (std::vector<int>{10, 10, 11, 10}));
    EXPECT_EQ(GetInputEventQueue().GetEvents()[1].mousePosition, Vector2f(FLT_MAX, FLT_MAX));
    EXPECT_EQ(GetInputEventQueue().GetEvents()[1].pressure, 0.0f);

    // No touch: the mouse stays where it was, and nothing moves.
    const Vector2f last = Input().m_MousePosition;
    Frame();
    EXPECT_EQ(Input().m_MousePosition, last);
    EXPECT_TRUE(GetInputEventQueue().GetEvents().empty());
}

TEST_F(TouchInputTest, TheSwitchOfTheInputManagerStopsTheButtons) {
    Input().m_SimulateMouseWithTouches = false;
    FakeTouch& finger = NewTouch(screenView);
    Event(finger, kTouchBegan, 100.0f, 100.0f);
    Frame();
    EXPECT_FALSE(Input().GetKey(323));
    // The GUI still hears the press.
    EXPECT_EQ(Input().m_MousePosition, Vector2f(200.0f, 1134.0f));
    Input().m_SimulateMouseWithTouches = true;
}

TEST_F(TouchInputTest, AccelerationMotionAndOrientation) {
    SetAcceleration(0.5f, -1.0f, 0.25f, 3.0);
    const Vector3f a = GetAcceleration();
    EXPECT_EQ(a.x, 0.5f);
    EXPECT_EQ(a.y, -1.0f);
    ResetAcceleration();
    EXPECT_EQ(GetAcceleration().z, 0.0f);
    EXPECT_EQ(GetMotionSample().attitude[3], 1.0f);
    SetAttitude(0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(GetMotionSample().attitude[2], 1.0f);
    SetAttitude(0.0f, 0.0f, 0.0f, 1.0f);
    platform.deviceOrientation = 3;
    EXPECT_EQ(GetDeviceOrientation(), 3);
    EXPECT_TRUE(platform.generating);
    ShutdownTouchInput();
    EXPECT_FALSE(platform.generating);
}

}  // namespace
