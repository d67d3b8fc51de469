#include "tests/Game/GestureTestSupport.h"

#include <cmath>

#include "Game/Gestures/Library/TouchGestureManager.h"

namespace gesturetest {

Touch T(int id, int phase, Vector2 at, Vector2 delta) {
    Touch touch;
    touch.m_FingerId = id;
    touch.m_Phase = phase;
    touch.m_Position = at;
    touch.m_PositionDelta = delta;
    return touch;
}

sr::Ref<sr::Array<Touch>> ScriptedInput::Touches() {
    sr::Ref<sr::Array<Touch>> all = sr::Array<Touch>::New(int32_t(touches.size()));
    for (size_t i = 0; i < touches.size(); ++i) (*all)[int32_t(i)] = touches[i];
    return all;
}

namespace {

std::string Slot(const char* name, const sr::Ref<Finger>& finger) {
    return std::string(name) + " " + std::to_string(finger->index);
}

}  // namespace

EventRecorder::EventRecorder() {
    using M = GestureManager;
    auto one = [this](const char* name) {
        return [this, name](sr::Ref<Finger> f, auto&&...) { events.push_back(Slot(name, f)); };
    };
    M::AddFingerTouchChanged(M::FingerTouchChangedHandler::FromCallable(
        [this](sr::Ref<Finger> f, bool down) { events.push_back(Slot(down ? "Touch+" : "Touch-", f)); }));
    M::AddFingerDown(M::FingerDownHandler::FromCallable(one("FingerDown")));
    M::AddFingerMoved(M::FingerMovedHandler::FromCallable(one("FingerMoved")));
    M::AddFingerUp(M::FingerUpHandler::FromCallable(one("FingerUp")));
    M::AddStationaryBegin(M::StationaryBeginHandler::FromCallable(one("StationaryBegin")));
    M::AddStationary(M::StationaryHandler::FromCallable(one("Stationary")));
    M::AddStationaryEnd(M::StationaryEndHandler::FromCallable(one("StationaryEnd")));
    M::AddMoveBegin(M::MoveBeginHandler::FromCallable(
        [this](sr::Ref<Finger> f, Vector2 p) { events.push_back(Slot("MoveBegin", f) + " at " + std::to_string(int(p.x))); }));
    M::AddMove(M::MoveHandler::FromCallable(one("Move")));
    M::AddMoveEnd(M::MoveEndHandler::FromCallable(one("MoveEnd")));
    M::AddDragBegin(M::DragBeginHandler::FromCallable(one("DragBegin")));
    M::AddDrag(M::DragHandler::FromCallable(one("Drag")));
    M::AddDragEnd(M::DragEndHandler::FromCallable(one("DragEnd")));
    M::AddPinchBegin(M::PinchBeginHandler::FromCallable(one("PinchBegin")));
    M::AddPinch(M::PinchHandler::FromCallable(one("Pinch")));
    M::AddPinchEnd(M::PinchEndHandler::FromCallable(one("PinchEnd")));
    M::AddSegmentsComplete(M::SegmentsCompleteHandler::FromCallable(
        [this](sr::Ref<GestureManager::Fingers>, sr::Ref<GestureManager::SegmentLists> lists, int32_t count) {
            events.push_back("SegmentsComplete");
            completed.push_back(lists);
            completedCounts.push_back(count);
        }));
    M::AddSegmentTrackEnded(M::SegmentTrackEndedHandler::FromCallable([this] { events.push_back("SegmentTrackEnded"); }));
    M::AddSegmentDirection(M::SegmentDirectionHandler::FromCallable(one("SegmentDirection")));
    M::AddRotateBegin(M::RotateBeginHandler::FromCallable(one("RotateBegin")));
    M::AddRotate(M::RotateHandler::FromCallable(one("Rotate")));
    M::AddRotateEnd(M::RotateEndHandler::FromCallable(one("RotateEnd")));
    M::AddSegmentAdded(M::SegmentAddedHandler::FromCallable([this](sr::Ref<Game::SwipeSegment> s) {
        events.push_back("SegmentAdded");
        added.push_back(s);
    }));
}

// The recorder's handlers go with it (and every other handler of the slots).
EventRecorder::~EventRecorder() {
    using M = GestureManager;
    M::FingerTouchChanged = nullptr;
    M::FingerDown = nullptr;
    M::FingerMoved = nullptr;
    M::FingerUp = nullptr;
    M::StationaryBegin = nullptr;
    M::Stationary = nullptr;
    M::StationaryEnd = nullptr;
    M::MoveBegin = nullptr;
    M::Move = nullptr;
    M::MoveEnd = nullptr;
    M::DragBegin = nullptr;
    M::Drag = nullptr;
    M::DragEnd = nullptr;
    M::PinchBegin = nullptr;
    M::Pinch = nullptr;
    M::PinchEnd = nullptr;
    M::SegmentsComplete = nullptr;
    M::SegmentTrackEnded = nullptr;
    M::SegmentDirection = nullptr;
    M::RotateBegin = nullptr;
    M::Rotate = nullptr;
    M::RotateEnd = nullptr;
    M::SegmentAdded = nullptr;
}

std::vector<std::string> EventRecorder::Take() {
    std::vector<std::string> taken;
    taken.swap(events);
    return taken;
}

void GestureFrameTest::MakeManager(bool mouse) {
    object = Make("Gestures");
    input = sr::New<ScriptedInput>();
    if (mouse) {
        sr::Ref<Game::MouseGestureManager> m = Add<Game::MouseGestureManager>(object);
        m->input = input;
        manager = m;
    } else {
        sr::Ref<Game::TouchGestureManager> m = Add<Game::TouchGestureManager>(object);
        m->input = input;
        manager = m;
    }
}

void GestureFrameTest::Step(std::vector<Touch> touches, double seconds) {
    input->touches = std::move(touches);
    Frame(seconds);
}

void GestureFrameTest::Drag(int id, Vector2 from, Vector2 to, int steps) {
    Step({T(id, kBegan, from)});
    const Vector2 delta = (to - from) / float(steps);
    for (int i = 1; i <= steps; ++i) Step({T(id, kMoved, from + delta * float(i), delta)});
}

void GestureFrameTest::Stroke(int id, const std::vector<Vector2>& points, float stepLength) {
    Step({T(id, kBegan, points.front())});
    Vector2 at = points.front();
    for (size_t p = 1; p < points.size(); ++p) {
        const Vector2 leg = points[p] - points[p - 1];
        const int steps = std::max(1, int(std::ceil(leg.get_magnitude() / stepLength)));
        for (int i = 1; i <= steps; ++i) {
            const Vector2 next = points[p - 1] + leg * (float(i) / float(steps));
            Step({T(id, kMoved, next, next - at)});
            at = next;
        }
    }
    Step({T(id, kEnded, at)});
    Step({});
}

}  // namespace gesturetest
