#include "Game/Gestures/Library/ManipulationGestures.h"

#include <algorithm>
#include <cmath>

#include "Game/Gestures/Library/GestureNames.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using namespace OrvanEngine;

namespace {

constexpr float kNear = 9.99999944e-11f;
constexpr float kRadToDeg = 57.29578f;

sr::Ref<Transform> TransformOf(const sr::Ref<Collider>& collider) {
    return collider->get_gameObject()->get_transform();
}

// The signed angle in degrees from a to b on their x and y components.
float PlaneAngle(Vector3 a, Vector3 b) { return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * kRadToDeg; }

}  // namespace

// Drags.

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

// Pinches.

void PinchGesture::StartRecognizer() {
    Initialize();
    Register();
    initialScale = get_transform()->get_localScale();
}

void PinchGesture::ListenToEvents(bool add) {
    CountUser(add, &GestureManager::AddPinchUser, &GestureManager::RemovePinchUser);
    Listen(GestureManager::PinchBegin, this, &PinchGesture::OnPinchStart, add);
    Listen(GestureManager::Pinch, this, &PinchGesture::OnPinchMove, add);
    Listen(GestureManager::PinchEnd, this, &PinchGesture::OnPinchEnd, add);
}

void PinchGesture::ResetScale() {
    if (targetCollider != nullptr) TransformOf(targetCollider)->set_localScale(initialScale);
}

void PinchGesture::OnPinchStart(sr::Ref<Finger> a, sr::Ref<Finger> b, PinchAxis axis, float delta) {
    if (!IsInArea(hitArea, a->position)) return;
    if ((delta > 0 && pinchFilter == Filter::ClosingOnly) || (delta < 0 && pinchFilter == Filter::OpeningOnly)) return;
    pinching = true;
    fingerA = a;
    fingerB = b;
    pinchAxis = axis;
    SendGestureMessage(GestureNames::PinchBegan);
}

void PinchGesture::OnPinchMove(sr::Ref<Finger> a, sr::Ref<Finger> b, PinchAxis axis, float delta) {
    fingerCount = 2;
    if (!pinching) return;
    if (requiredAxis != PinchAxis::Any && requiredAxis != axis) {
        OnPinchEnd(a, b);
        return;
    }
    fingerA = a;
    fingerB = b;
    pinchDelta = delta;
    pinchAxis = axis;
    SendGestureMessage(GestureNames::PinchMoved);
    if (!scaleObject) return;
    if (uniformScale) {
        ScaleXY(delta, delta);
    } else if (pinchAxis == PinchAxis::Vertical) {
        ScaleY(delta);
    } else if (pinchAxis == PinchAxis::Horizontal) {
        ScaleX(delta);
    } else {
        ScaleXY(delta, delta);
    }
}

void PinchGesture::OnPinchEnd(sr::Ref<Finger> a, sr::Ref<Finger> b) {
    if (!pinching) return;
    pinching = false;
    fingerA = a;
    fingerB = b;
    SendGestureMessage(GestureNames::PinchEnded);
}

// A scale never shrinks through zero: a step that would reach it is dropped.
void PinchGesture::ScaleXY(float a, float b) {
    if (targetCollider == nullptr) return;
    const sr::Ref<Transform> scaled = TransformOf(targetCollider);
    const Vector3 s = scaled->get_localScale();
    float dx = scaleSpeed * a, dy = scaleSpeed * b;
    if (dx < 0 && s.x <= -dx) dx = 0;
    if (dy < 0 && s.y <= -dy) dy = 0;
    scaled->set_localScale(s + axisX * dx + axisY * dy);
}

void PinchGesture::ScaleAlong(float amount, int32_t component, Vector3 axis) {
    if (targetCollider == nullptr) return;
    const sr::Ref<Transform> scaled = TransformOf(targetCollider);
    const Vector3 s = scaled->get_localScale();
    const float d = scaleSpeed * amount;
    const float along = component == 0 ? s.x : component == 1 ? s.y : s.z;
    if (d < 0 && along <= -d) return;
    scaled->set_localScale(s + axis * d);
}

// Rotations.

void RotationGesture::StartRecognizer() {
    Initialize();
    Register();
    initialRotation = get_transform()->get_rotation();
}

void RotationGesture::ListenToEvents(bool add) {
    CountUser(add, &GestureManager::AddRotationUser, &GestureManager::RemoveRotationUser);
    Listen(GestureManager::RotateBegin, this, &RotationGesture::OnRotateStart, add);
    Listen(GestureManager::Rotate, this, &RotationGesture::OnRotateMove, add);
    Listen(GestureManager::RotateEnd, this, &RotationGesture::OnRotateEnd, add);
    Listen(GestureManager::FingerDown, this, &RotationGesture::OnFingerDown, add);
    Listen(GestureManager::FingerMoved, this, &RotationGesture::OnFingerMove, add);
    Listen(GestureManager::FingerUp, this, &RotationGesture::OnFingerUp, add);
}

void RotationGesture::ResetRotation() { get_transform()->set_rotation(initialRotation); }

void RotationGesture::OnRotateStart(sr::Ref<Finger> a, sr::Ref<Finger> b) {
    if (!IsInArea(hitArea, a->position)) return;
    rotating = true;
    fingerA = a;
    fingerB = b;
    SendGestureMessage(GestureNames::RotationBegan);
}

void RotationGesture::OnRotateMove(sr::Ref<Finger> a, sr::Ref<Finger> b, float angle) {
    if (!rotating) return;
    fingerCount = 2;
    if (!MatchesFingerCount(2, requiredFingers)) return;
    fingerA = a;
    fingerB = b;
    rotationAngle = angle;
    RotationStep(angle);
}

void RotationGesture::OnRotateEnd(sr::Ref<Finger> a, sr::Ref<Finger> b) {
    if (!rotating) return;
    rotating = false;
    fingerA = a;
    fingerB = b;
    SendGestureMessage(GestureNames::RotationEnded);
}

void RotationGesture::RotationStep(float angle) {
    if (!rotateObject || targetCollider == nullptr) return;
    const sr::Ref<Transform> turned = TransformOf(targetCollider);
    switch (rotationAxis) {
        case Axis::X: turned->Rotate(angle, 0, 0); break;
        case Axis::Y: turned->Rotate(0, angle, 0); break;
        case Axis::Z: turned->Rotate(0, 0, angle); break;
    }
    SendGestureMessage(GestureNames::RotationMoved);
}

Vector3 RotationGesture::PointAtCentre(Vector2 screen, Vector3 centre) {
    const float d = (Camera::get_main()->get_transform()->get_position() - centre).get_magnitude();
    return ScreenToWorldAtDistance(screen.x, screen.y, d);
}

void RotationGesture::OnFingerDown(sr::Ref<Finger> finger) {
    const Bounds b = GetObjectBounds();
    const Vector3 p = PointAtCentre(GetFingerCentre(finger->startPosition), b.get_center());
    startDirection = Vector3::Normalize(p - b.get_center());
    fingerCount = GetFingerCount();
    oneFingerDown = true;
}

void RotationGesture::OnFingerMove(sr::Ref<Finger> finger) {
    const int32_t n = fingerCount = GetFingerCount();
    if (!MatchesFingerCount(n, requiredFingers) || !AreFingersInArea(hitArea)) return;
    if ((n == 2 && rotating) || targetCollider == nullptr) return;
    const Vector2 c = GetFingerCentre(finger->position);
    const Bounds b = GetObjectBounds();
    if (Vector3::SqrMagnitude(b.get_center() - defaultBounds.get_center()) < kNear &&
        Vector3::SqrMagnitude(b.get_extents() - defaultBounds.get_extents()) < kNear)
        return;
    const Vector3 p = PointAtCentre(c, b.get_center());
    const Vector3 r = p - b.get_center();
    if (Vector3::SqrMagnitude(r) < minRadiusSq) return;
    const Vector3 q = lastPoint - lastCentre;
    if (std::fabs(r.get_magnitude() - q.get_magnitude()) < GestureManager::pinchMinDelta) return;
    float angle = 0;
    if (circling) {
        angle = PlaneAngle(Vector3::Normalize(q), Vector3::Normalize(r));
        RotationStep(angle);
    } else {
        circling = true;
        angle = PlaneAngle(startDirection, Vector3::Normalize(r));
        if (!rotating) SendGestureMessage(GestureNames::RotationBegan);
    }
    rotationAngle = angle;
    fingerA = finger;
    fingerB = nullptr;
    lastPoint = p;
    lastCentre = b.get_center();
}

void RotationGesture::OnFingerUp(sr::Ref<Finger> finger) {
    fingerCount = GetFingerCount();
    if (fingerCount != 0) return;
    oneFingerDown = rotating = circling = false;
    fingerA = finger;
    fingerB = nullptr;
    SendGestureMessage(GestureNames::RotationEnded);
}

}  // namespace Game
