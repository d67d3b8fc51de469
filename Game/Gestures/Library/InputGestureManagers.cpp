#include "Game/Gestures/Library/InputGestureManagers.h"

#include <algorithm>
#include <cmath>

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

sr::Ref<Finger> TouchGestureManager::CreateFinger(int32_t slot) { return sr::New<TouchFinger>(slot, this); }

bool TouchGestureManager::IsSlotMapped(const sr::Ref<Finger>& finger) const {
    return touchSlotMap != nullptr && finger->index < touchSlotMap->Length() && (*touchSlotMap)[finger->index] != -1;
}

Touch TouchGestureManager::GetMappedTouch(const sr::Ref<Finger>& finger) const {
    if (!IsSlotMapped(finger)) return Touch{};
    return (*frameTouches)[(*touchSlotMap)[finger->index]];
}

void TouchGestureManager::Start() {
    if (input == nullptr) input = sr::New<GestureInput>();
    touchSlotMap = SlotMap::New(get_MaxFingers());
    slotFingerIds = SlotMap::New(get_MaxFingers());
    for (int32_t i = 0; i < touchSlotMap->Length(); ++i) (*touchSlotMap)[i] = (*slotFingerIds)[i] = -1;
    GestureManager::Start();
}

void TouchGestureManager::Update() {
    MapTouches();
    GestureManager::Update();
}

void TouchGestureManager::MapTouches() {
    if (touchSlotMap == nullptr) return;
    frameTouches = input->Touches();
    const int32_t count = frameTouches == nullptr ? 0 : std::min(input->TouchCount(), frameTouches->Length());
    const int32_t slots = touchSlotMap->Length();
    // A slot keeps the touch it pressed with while the touch lasts.
    for (int32_t s = 0; s < slots; ++s) {
        (*touchSlotMap)[s] = -1;
        for (int32_t t = 0; t < count && (*slotFingerIds)[s] != -1; ++t)
            if ((*frameTouches)[t].get_fingerId() == (*slotFingerIds)[s]) (*touchSlotMap)[s] = t;
        if ((*touchSlotMap)[s] == -1) (*slotFingerIds)[s] = -1;
    }
    // A new touch takes the first free slot; past the last slot it is not read.
    for (int32_t t = 0; t < count; ++t) {
        const int32_t id = (*frameTouches)[t].get_fingerId();
        bool mapped = false;
        for (int32_t s = 0; s < slots && !mapped; ++s) mapped = (*slotFingerIds)[s] == id;
        for (int32_t s = 0; s < slots && !mapped; ++s) {
            if ((*slotFingerIds)[s] != -1) continue;
            (*slotFingerIds)[s] = id;
            (*touchSlotMap)[s] = t;
            mapped = true;
        }
    }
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
