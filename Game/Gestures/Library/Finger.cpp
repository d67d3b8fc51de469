#include "Game/Gestures/Library/Finger.h"

#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Time;
using OrvanEngine::Vector2;

void Finger::Press(Vector2 point) {
    isDown = true;
    hasDragged = isDragging = false;
    direction = SwipeDirection::None;
    moveState = MoveState::Idle;
    startPosition = stationaryPosition = endPosition = point;
    downTime = stateStartTime = Time::get_time();
    dragStartTime = -1;
}

void Finger::Release() {
    isDown = false;
    isDragging = false;
}

void Finger::KeepPrevious() {
    previousPhase = phase;
    previousPosition = position;
    previousDeltaPosition = deltaPosition;
}

bool Finger::Poll() {
    KeepPrevious();
    return true;
}

Vector2 Finger::ScreenToGui(float x, float y) { return {x, float(OrvanEngine::Screen::get_height()) - y}; }

}  // namespace Game
