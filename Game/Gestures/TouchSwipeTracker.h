#pragma once
#include <cstdint>

#include "Game/Gestures/PointerSource.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

// One finger followed for taps: where it was first seen and how long it has
// been held.
class TapCandidate : public System::Object {
    SR_CLASS(TapCandidate, System::Object);

public:
    float x = 0, y = 0;
    float heldTime = 0;
    int32_t fingerId = 0;
    bool moved = false;     // moved too far or held too long to tap
    bool released = false;  // ended, cancelled or not seen this frame
};

// One touch handed to the tap side: a copy of the engine's touch.
class TouchSample : public System::Object {
    SR_CLASS(TouchSample, System::Object);

public:
    TouchSample() = default;
    explicit TouchSample(const OrvanEngine::Touch& touch) : touch(touch) {}
    int32_t FingerId() const { return touch.get_fingerId(); }
    int32_t Phase() const { return touch.get_phase(); }
    OrvanEngine::Vector2 Position() const { return touch.get_position(); }

private:
    OrvanEngine::Touch touch;
};

// The game's reader of the touch screen, a plain object its owner keeps and
// updates once per frame before reading it. Per frame it reports at most
// one swipe (one of four direction flags) and at most one tap with its
// position. The swipe side follows one primary finger, the one that moves
// most; the tap side follows up to five fingers each on its own. Distances
// are screen pixels, times the frame time.
//
// The character screen reads where a swipe started, never where the finger
// is now: there is no current-position getter.
class TouchSwipeTracker : public System::Object {
    SR_CLASS(TouchSwipeTracker, System::Object);

public:
    SR_ENUM_CLASS_NESTED(State, int32_t, "", Idle = 1, Tracking = 2, Done = 3);
    SR_ENUM_CLASS_NESTED(Direction, int32_t, "", None = 0, Up = 1, Down = 2, Left = 3, Right = 4);

    // Reads the engine's pointer (through sr::New<TouchSwipeTracker>()).
    TouchSwipeTracker() = default;
    // Reads the given source; the distances are computed from it at once.
    explicit TouchSwipeTracker(sr::Ref<PointerSource> pointer);
    void Construct() override;

    // The per-frame step; once per frame, before the outputs are read.
    void Update();
    // Starts the swipe side afresh; the tap candidates, the positions, the
    // gesture time and the last direction stay as they are.
    void Reset();
    void ClearGestures();
    void RestartGesture();

    bool get_SwipedUp() const { return up; }
    bool get_SwipedDown() const { return down; }
    bool get_SwipedLeft() const { return left; }
    bool get_SwipedRight() const { return right; }
    bool get_Tapped() const { return tap; }
    // Where the last tap was; kept until the next one.
    float get_TapX() const { return tapX; }
    float get_TapY() const { return tapY; }
    OrvanEngine::Vector2 get_StartPosition() const { return startPosition; }
    bool get_HasGesture() const { return left || right || up || down || tap; }
    bool get_IsHeldTooLong() const { return gestureTime > swipeTimeLimit; }

    float SwipeThreshold() const { return swipeThreshold; }
    float TapMoveTolerance() const { return tapMoveTolerance; }

private:
    void ComputeDistances();
    void SamplePrimaryTouch();
    State UpdateIdle();
    State UpdateTracking();
    State UpdateDone();
    void ClassifySwipe(OrvanEngine::Vector2 displacement);
    void UpdateTaps();
    void TrackTapCandidate(const sr::Ref<TouchSample>& sample);

    static constexpr int32_t kMaxTapCandidates = 5;

    SR_PRIVATE_FIELD(sr::Ref<System::Collections::Generic::List<sr::Ref<TapCandidate>>>, tapCandidates);
    SR_PRIVATE_FIELD(sr::Ref<PointerSource>, source);
    State state = State::Idle;
    State nextState = State::Idle;  // becomes state at the next Update
    bool touching = false;
    OrvanEngine::Vector2 position;       // of the primary touch
    OrvanEngine::Vector2 delta;          // its movement during the last frame
    OrvanEngine::Vector2 startPosition;  // where the present gesture started
    OrvanEngine::Vector2 startDelta;     // the movement in the frame it started
    float gestureTime = 0;
    float swipeThreshold = 0;    // smallest dominant-axis displacement of a swipe
    float tapMoveTolerance = 0;  // largest distance a tapping finger may move
    float tapTimeLimit = 0.3f;
    float swipeTimeLimit = 2.0f;
    bool left = false, right = false, up = false, down = false, tap = false;
    float tapX = 0, tapY = 0;
    int32_t swipeCount = 0;  // since the number of touches last changed or a finger landed
    Direction lastDirection = Direction::None;
    int32_t trackedFinger = -1;
    int32_t lastTouchCount = 0;
};

}  // namespace Game
