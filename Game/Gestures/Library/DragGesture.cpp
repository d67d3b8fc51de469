#include "Game/Gestures/Library/DragGesture.h"

#include <algorithm>

#include "Game/Gestures/Library/GestureGeometry.h"
#include "Game/Gestures/Library/GestureNames.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using namespace OrvanEngine;
using GestureGeometry::kNear;
using GestureGeometry::TransformOf;

void DragGesture::StartRecognizer() {
    Initialize();
    Register();
    initialPosition = get_transform()->get_position();
}

void DragGesture::ListenToEvents(bool add) {
    Listen(GestureManager::DragBegin, this, &DragGesture::OnDragStart, add);
    Listen(GestureManager::Drag, this, &DragGesture::OnDragMove, add);
    Listen(GestureManager::DragEnd, this, &DragGesture::OnDragEnd, add);
    if (!add) return;
    if (targetCollider == nullptr) {
        moveObject = false;
    } else {
        targetPosition = TransformOf(targetCollider)->get_position();
    }
}

sr::Ref<Transform> DragGesture::Moved() { return TransformOf(targetCollider); }

void DragGesture::ResetPosition() {
    get_transform()->set_position(initialPosition);
    if (targetCollider != nullptr) targetPosition = Moved()->get_position();
}

void DragGesture::OnDragStart(sr::Ref<Finger> finger) {
    if (!MatchesFingerCount(GetFingerCount(), requiredFingers) || !IsInArea(hitArea, finger->position)) return;
    if (targetCollider == nullptr || dragMode == Mode::Off) return;
    dragging = true;
    startLocalPosition = Moved()->get_localPosition();
    lastFingerCount = 0;
    // Only the finger of the first slot moves the object.
    if (finger->index == 0) currentFinger = finger;
    SendGestureMessage(GestureNames::DragBegan);
}

float DragGesture::Limited(float value, float screenSize) const {
    const float low = limitMin <= 1 ? limitMin * screenSize : limitMin;
    const float high = limitMax <= 1 ? limitMax * screenSize : limitMax;
    return std::min(std::max(value, low), high);
}

void DragGesture::OnDragMove(sr::Ref<Finger> finger, Vector2 position, Vector2) {
    const int32_t n = GetFingerCount();
    if (!dragging || finger != currentFinger || !MatchesFingerCount(n, requiredFingers) || dragMode == Mode::Off)
        return;
    if (moveObject) {
        if (axisLock != AxisLock::None && (limitMin > 0 || limitMax != 1)) {
            if (axisLock == AxisLock::Horizontal) position.x = Limited(position.x, float(Screen::get_width()));
            if (axisLock == AxisLock::Vertical) position.y = Limited(position.y, float(Screen::get_height()));
        }
        Vector3 p = ScreenToObjectPlane(position.x, position.y);
        const Vector3 object = Moved()->get_position();
        if (axisLock == AxisLock::Vertical) p.x = object.x;
        if (axisLock == AxisLock::Horizontal) p.y = object.y;
        if (dragMode == Mode::SnapToFinger) {
            targetPosition = p;
        } else {
            // The offset is taken again whenever the finger count changes, so
            // the object never jumps.
            if (n != lastFingerCount) {
                lastFingerCount = n;
                fingerOffset = Vector3(object.x - p.x, object.y - p.y, object.z);
            }
            targetPosition = Vector3(p.x + fingerOffset.x, p.y + fingerOffset.y, fingerOffset.z);
        }
    }
    SendGestureMessage(GestureNames::DragMoved);
}

void DragGesture::OnDragEnd(sr::Ref<Finger> finger) {
    if (dragging && finger == currentFinger) {
        dragging = false;
        endLocalPosition = Moved()->get_localPosition();
        SendGestureMessage(GestureNames::DragEnded);
    }
    lastFingerCount = 0;
}

void DragGesture::Update() {
    if (!moveObject || targetCollider == nullptr) return;
    const sr::Ref<Transform> moved = Moved();
    const Vector3 position = moved->get_position();
    if (Vector3::SqrMagnitude(targetPosition - position) < kNear) return;
    moved->set_position(Vector3::Lerp(position, targetPosition, std::min(Time::get_deltaTime() * 25, 1.0f)));
}

}  // namespace Game
