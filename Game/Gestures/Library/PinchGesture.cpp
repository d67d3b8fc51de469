#include "Game/Gestures/Library/PinchGesture.h"

#include "Game/Gestures/Library/GestureGeometry.h"
#include "Game/Gestures/Library/GestureNames.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using namespace OrvanEngine;
using GestureGeometry::TransformOf;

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

}  // namespace Game
