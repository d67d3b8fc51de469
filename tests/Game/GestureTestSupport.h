#pragma once
// The gesture library over scripted input: a gesture manager whose touches
// (or mouse) a test sets frame by frame, and a recorder of the manager's
// class-wide events.
#include <string>
#include <vector>

#include "Game/Gestures/Library/GestureManager.h"
#include "Game/Gestures/Library/InputGestureManagers.h"
#include "tests/Game/FrameTestSupport.h"

namespace gesturetest {

using Game::Finger;
using Game::GestureManager;
using OrvanEngine::Touch;
using OrvanEngine::Vector2;

constexpr int kBegan = 0, kMoved = 1, kStationary = 2, kEnded = 3;

// One touch of a frame.
Touch T(int id, int phase, Vector2 at, Vector2 delta = {});

// The pointer a test scripts: this frame's touches, the mouse and the wheel.
class ScriptedInput : public Game::GestureInput {
    SR_CLASS(ScriptedInput, Game::GestureInput);

public:
    std::vector<Touch> touches;
    Vector2 mouse;
    bool button = false, buttonDown = false;
    int32_t pressed = 0;  // the button that button and buttonDown are about
    float wheel = 0;

    int32_t TouchCount() override { return int32_t(touches.size()); }
    sr::Ref<sr::Array<Touch>> Touches() override;
    Vector2 MousePosition() override { return mouse; }
    bool MouseButton(int32_t b) override { return b == pressed && button; }
    bool MouseButtonDown(int32_t b) override { return b == pressed && buttonDown; }
    float WheelAxis() override { return wheel; }
};

// The names of the events raised, in order, with the finger slot where
// the event carries one ("DragBegin 0").
class EventRecorder {
public:
    EventRecorder();
    ~EventRecorder();
    std::vector<std::string> events;
    std::vector<sr::Ref<Game::SwipeSegment>> added;          // SegmentAdded
    std::vector<sr::Ref<GestureManager::SegmentLists>> completed;  // SegmentsComplete
    std::vector<int32_t> completedCounts;
    // The events since the last call.
    std::vector<std::string> Take();
};

// A scene with a touch gesture manager (or a mouse one) fed by a scripted
// input; Step plays one frame of touches.
class GestureFrameTest : public gametest::GameFrameTest {
protected:
    static constexpr double kStep = 1.0 / 30;

    void MakeManager(bool mouse = false);
    void Step(std::vector<Touch> touches, double seconds = kStep);
    // A one-finger drag: a press at from, then moves in equal steps to to.
    void Drag(int id, Vector2 from, Vector2 to, int steps);
    // A one-finger stroke through the points: press, steps of at most
    // stepLength pixels, release at the last point, then a frame without it.
    void Stroke(int id, const std::vector<Vector2>& points, float stepLength = 10);
    Finger& FingerAt(int slot) { return *(*manager->fingers)[slot]; }

    sr::Ref<OrvanEngine::GameObject> object;
    sr::Ref<GestureManager> manager;
    sr::Ref<ScriptedInput> input;
};

}  // namespace gesturetest
