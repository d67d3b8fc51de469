#include "Game/Gestures/Library/RotationGesture.h"

#include <cmath>

#include "Game/Gestures/Library/GestureGeometry.h"
#include "Game/Gestures/Library/GestureNames.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using namespace OrvanEngine;
using GestureGeometry::kNear;
using GestureGeometry::TransformOf;

namespace {

constexpr float kRotationRadToDeg = 57.29578f;

// The signed angle in degrees from a to b on their x and y components.
float PlaneAngle(Vector3 a, Vector3 b) { return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * kRotationRadToDeg; }

}  // namespace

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
