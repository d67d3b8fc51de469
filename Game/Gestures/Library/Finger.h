#pragma once
#include <cstdint>

#include "Game/Gestures/Library/GestureTypes.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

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

}  // namespace Game
