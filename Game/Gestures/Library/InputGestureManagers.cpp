#include "Game/Gestures/Library/InputGestureManagers.h"

#include <cmath>

#include "Game/Gestures/Library/TouchGestureManager.h"

namespace Game {

using OrvanEngine::Input;
using OrvanEngine::Touch;
using OrvanEngine::Vector2;

Vector2 GestureInput::MousePosition() {
    const OrvanEngine::Vector3 p = Input::get_mousePosition();
    return {p.x, p.y};
}

bool GestureInput::MouseButton(int32_t button) { return Input::GetMouseButton(button); }

bool GestureInput::MouseButtonDown(int32_t button) { return Input::GetMouseButtonDown(button); }

float GestureInput::WheelAxis() { return Input::GetAxis(sr::Str("Mouse ScrollWheel")); }

// Touches.

bool TouchFinger::Poll() {
    KeepPrevious();
    if (manager == nullptr || !manager->IsSlotMapped(this)) {
        phase = TouchPhase::Canceled;
        position = deltaPosition = Vector2{};
        moveState = MoveState::Idle;
        return false;
    }
    const Touch touch = manager->GetMappedTouch(this);
    phase = touch.get_phase();
    position = touch.get_position();
    deltaPosition = touch.get_deltaPosition();
    return true;
}

// The mouse.

MouseFinger::MouseFinger(int32_t slot, GestureManager* owner) : Finger(slot), manager(owner) {}

bool MouseFinger::Poll() {
    KeepPrevious();
    GestureInput* input = static_cast<MouseGestureManager*>(manager)->Input();
    position = input->MousePosition();
    deltaPosition = position - previousPosition;
    for (int32_t b = 0; b < buttonCount; ++b) {
        if (!input->MouseButton(b)) continue;
        set_Index(b);
        if (previousPhase != TouchPhase::Began && input->MouseButtonDown(b)) {
            phase = TouchPhase::Began;
        } else {
            phase = Vector2::SqrMagnitude(deltaPosition) < 1 ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        return true;
    }
    phase = phase == TouchPhase::Ended || phase == TouchPhase::Canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    return true;
}

sr::Ref<Finger> MouseGestureManager::CreateFinger(int32_t slot) { return sr::New<MouseFinger>(slot, this); }

GestureInput* MouseGestureManager::Input() {
    if (input == nullptr) input = sr::New<GestureInput>();
    return input.get();
}

void MouseGestureManager::Update() {
    GestureManager::Update();
    if (!pinchEnabled) return;
    const float wheel = Input()->WheelAxis();
    const sr::Ref<Finger> first = (*fingers)[0];
    if (std::fabs(wheel) > wheelThreshold) {
        const float amount = wheel * 200;
        if (!wheelPinching) {
            RaisePinchBegin(first, first, PinchAxis::Vertical, amount);
            wheelPinching = true;
        }
        RaisePinch(first, first, PinchAxis::Vertical, amount);
    } else if (wheelPinching) {
        RaisePinchEnd(first, first);
        wheelPinching = false;
    }
}

}  // namespace Game
