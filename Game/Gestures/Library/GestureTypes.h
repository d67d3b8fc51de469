#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

// The eight compass directions of the gesture library, with Any, None and
// the six rules that stand for sets of directions (read by the swipe and
// slice gestures, never expanded by the direction arithmetic).
SR_ENUM_CLASS(SwipeDirection, int32_t, "", Any = 0, DiagonalDown = 1, DiagonalUp = 2, Vertical = 3, Horizontal = 4,
              AnyDiagonal = 5, AnyStraight = 6, Up = 7, UpRight = 8, Right = 9, DownRight = 10, Down = 11,
              DownLeft = 12, Left = 13, UpLeft = 14, None = 15);

// A finger's movement: timing a hold, moving, or neither.
SR_ENUM_CLASS(MoveState, int32_t, "", Resting = 0, Moving = 1, Idle = 2);

// How two pinching fingers stand: one above the other, side by side, or
// the upper one to the left (back) or right (forward) of the lower; Any
// stands for every axis where a gesture asks for one.
SR_ENUM_CLASS(PinchAxis, int32_t, "", Any = 0, Vertical = 1, BackDiagonal = 2, Horizontal = 3, ForwardDiagonal = 4);

// The engine's touch phases, which the mouse finger produces too.
namespace TouchPhase {
inline constexpr int32_t Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4;
}

// One input slot of the gesture manager: what was last read from its
// device, the read before, and the press, rest and drag bookkeeping the
// manager writes. The base reads no device; its subclasses do.
class Finger : public System::Object {
    SR_CLASS(Finger, System::Object);

public:
    Finger() = default;
    explicit Finger(int32_t slot) { set_Index(slot); }

    int32_t index = 0;
    bool isDown = false;
    bool hasDragged = false;
    bool isDragging = false;
    MoveState moveState = MoveState::Idle;
    float stateStartTime = 0;
    float downTime = 0;
    float dragStartTime = 0;
    bool isTapCandidate = false;
    SwipeDirection direction = SwipeDirection::None;
    int32_t phase = TouchPhase::Ended;
    OrvanEngine::Vector2 position;
    OrvanEngine::Vector2 deltaPosition;
    int32_t previousPhase = TouchPhase::Ended;
    OrvanEngine::Vector2 previousPosition;
    OrvanEngine::Vector2 previousDeltaPosition;
    OrvanEngine::Vector2 stationaryPosition;
    OrvanEngine::Vector2 startPosition;
    OrvanEngine::Vector2 endPosition;

    virtual int32_t get_Index() const { return index; }
    virtual void set_Index(int32_t value) { index = value; }
    // The manager's press and release bookkeeping.
    virtual void Press(OrvanEngine::Vector2 point);
    virtual void Release();
    // Keeps this read as the previous one, then reads the device: false when
    // it offers nothing for this slot.
    virtual bool Poll();

    // A screen position (origin bottom left) in the immediate-mode GUI's
    // top-left coordinates.
    static OrvanEngine::Vector2 ScreenToGui(float x, float y);

protected:
    void KeepPrevious();
};

// A straight piece of a finger's path, labelled with one direction.
class SwipeSegment : public System::Object {
    SR_CLASS(SwipeSegment, System::Object);

public:
    SwipeSegment() = default;
    // A new segment after the given one (none for the first of a path).
    explicit SwipeSegment(const sr::Ref<SwipeSegment>& before);

    SwipeDirection direction = SwipeDirection::None;
    float length = 0;
    float speed = 0;
    float startTime = 0;
    float endTime = 0;
    OrvanEngine::Vector2 startPoint;
    OrvanEngine::Vector2 endPoint;
    bool copied = false;  // a copy the shape matcher made

    sr::Ref<Finger> get_Finger() const { return finger; }
    sr::Ref<SwipeSegment> get_Previous() const { return previous; }
    sr::Ref<SwipeSegment> get_Next() const { return next; }

    void Begin(const sr::Ref<Finger>& drawnBy, OrvanEngine::Vector2 point, SwipeDirection towards);
    void Finish(SwipeDirection towards, float measuredLength, float measuredSpeed);
    // Takes over the other's end, its successor and its length.
    void MergeWith(const sr::Ref<SwipeSegment>& other);
    // Stretches to the other's end (useEnd) or start, and measures again.
    void Extend(bool useEnd, SwipeDirection towards, const sr::Ref<SwipeSegment>& other);
    // Every field but the links to the neighbours; marks this a copy.
    void CopyFrom(const sr::Ref<SwipeSegment>& other);
    void set_Finger(const sr::Ref<Finger>& value) { finger = value; }

private:
    SR_PRIVATE_FIELD(sr::Ref<Finger>, finger);
    SR_PRIVATE_FIELD(sr::Ref<SwipeSegment>, previous);
    // The link forwards is weak: a path's segments would otherwise keep
    // each other alive for ever.
    SwipeSegment* next = nullptr;

    friend class GestureManager;
};

// One finger's segments in path order; the matchers note in isForward in
// which sense they read the path.
class FingerSegmentList : public System::Object {
    SR_CLASS(FingerSegmentList, System::Object);

public:
    using Segments = System::Collections::Generic::List<sr::Ref<SwipeSegment>>;

    void Construct() override;

    SR_NONSERIALIZED_FIELD(sr::Ref<Segments>, segments);
    bool isForward = true;

    int32_t Count() const { return segments->get_Count(); }
    sr::Ref<SwipeSegment> At(int32_t i) const { return (*segments)[i]; }
    sr::Ref<SwipeSegment> Last() const { return (*segments)[segments->get_Count() - 1]; }
    void Add(const sr::Ref<SwipeSegment>& segment) { segments->Add(segment); }
};

}  // namespace Game
