#pragma once
#include <cstdint>

#include "Game/Gestures/Library/GestureManager.h"
#include "Game/Gestures/PointerSource.h"
#include "ScriptAPI/Input.h"

namespace Game {

// Where the gesture managers read the pointer: the touch tracker's source
// (this frame's touches) with the mouse buttons, its position and the
// scroll wheel. A subclass may answer them otherwise.
class GestureInput : public PointerSource {
    SR_CLASS(GestureInput, PointerSource);

public:
    virtual OrvanEngine::Vector2 MousePosition();
    virtual bool MouseButton(int32_t button);
    virtual bool MouseButtonDown(int32_t button);
    // The scroll wheel's movement of this frame.
    virtual float WheelAxis();
};

class TouchGestureManager;

// A finger slot fed by the touch that pressed in it.
class TouchFinger : public Finger {
    SR_CLASS(TouchFinger, Finger);

public:
    TouchFinger() = default;
    TouchFinger(int32_t slot, TouchGestureManager* owner) : Finger(slot), manager(owner) {}
    bool Poll() override;

private:
    TouchGestureManager* manager = nullptr;  // the manager owns its fingers
};

// The mouse as one finger: the first held button is the finger.
class MouseFinger : public Finger {
    SR_CLASS(MouseFinger, Finger);

public:
    SR_STATIC_FIELD(int32_t, buttonCount) = 5;

    MouseFinger() = default;
    MouseFinger(int32_t slot, GestureManager* owner);
    bool Poll() override;

private:
    GestureManager* manager = nullptr;
};

// The gesture manager over the mouse: one finger, and the scroll wheel as
// a pinch of that finger with itself.
class MouseGestureManager : public GestureManager {
    SR_CLASS(MouseGestureManager, GestureManager);

public:
    SR_FIELD(float, wheelThreshold) = 0.01f;
    SR_NONSERIALIZED_FIELD(bool, wheelPinching) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<GestureInput>, input);  // the engine's unless set before Start

    int32_t get_MaxFingers() const override { return 1; }
    sr::Ref<Finger> CreateFinger(int32_t slot) override;
    bool get_IsTouchInput() const override { return false; }
    GestureInput* Input();

protected:
    SR_METHOD(Update);
    void Update() override;
};

}  // namespace Game
