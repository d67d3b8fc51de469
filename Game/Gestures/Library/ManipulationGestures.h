#pragma once
#include <cstdint>

#include "Game/Gestures/Library/GestureRecognizer.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// Drags its object under one finger (the finger of the first slot moves
// it), easing it towards the finger every frame.
class DragGesture : public GestureRecognizer {
    SR_CLASS(DragGesture, GestureRecognizer);

public:
    SR_ENUM_CLASS_NESTED(Mode, int32_t, "", KeepOffset = 0, SnapToFinger = 1, Off = 2);
    SR_ENUM_CLASS_NESTED(AxisLock, int32_t, "", None = 0, Horizontal = 1, Vertical = 2);

    SR_FIELD(Mode, dragMode) = Mode::KeepOffset;
    SR_FIELD(HitArea, hitArea) = HitArea::OnObject;
    SR_FIELD(FingerCount, requiredFingers) = FingerCount::Any;
    SR_FIELD(bool, moveObject) = true;
    SR_FIELD(AxisLock, axisLock) = AxisLock::None;
    SR_FIELD(float, limitMin) = 0;
    SR_FIELD(float, limitMax) = 1;
    SR_NONSERIALIZED_FIELD(int32_t, lastFingerCount) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, startLocalPosition);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, endLocalPosition);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, targetPosition);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, fingerOffset);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, initialPosition);
    SR_NONSERIALIZED_FIELD(bool, dragging) = false;

    void StartRecognizer() override;
    void ResetPosition();

    void OnDragStart(sr::Ref<Finger> finger);
    void OnDragMove(sr::Ref<Finger> finger, OrvanEngine::Vector2 position, OrvanEngine::Vector2 movement);
    void OnDragEnd(sr::Ref<Finger> finger);

protected:
    SR_METHOD(Update);
    void Update();
    void ListenToEvents(bool add) override;

private:
    sr::Ref<OrvanEngine::Transform> Moved();
    float Limited(float value, float screenSize) const;
};

// Scales its object with two fingers pinching on it.
class PinchGesture : public GestureRecognizer {
    SR_CLASS(PinchGesture, GestureRecognizer);

public:
    SR_ENUM_CLASS_NESTED(Filter, int32_t, "", Both = 0, ClosingOnly = 1, OpeningOnly = 2);

    SR_FIELD(bool, scaleObject) = true;
    SR_FIELD(bool, uniformScale) = false;
    SR_FIELD(HitArea, hitArea) = HitArea::OnObject;
    SR_FIELD(Filter, pinchFilter) = Filter::Both;
    SR_FIELD(PinchAxis, requiredAxis) = PinchAxis::Any;
    SR_FIELD(float, scaleSpeed) = 0.01f;
    SR_NONSERIALIZED_FIELD(PinchAxis, pinchAxis) = PinchAxis::Any;
    SR_NONSERIALIZED_FIELD(sr::Ref<Finger>, fingerA);
    SR_NONSERIALIZED_FIELD(sr::Ref<Finger>, fingerB);
    SR_NONSERIALIZED_FIELD(float, pinchDelta) = 0;
    SR_NONSERIALIZED_FIELD(bool, pinching) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, initialScale);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, axisX) = OrvanEngine::Vector3(1, 0, 0);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, axisY) = OrvanEngine::Vector3(0, 1, 0);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, axisZ) = OrvanEngine::Vector3(0, 0, 1);

    void StartRecognizer() override;
    void ResetScale();
    void ScaleXY(float a, float b);
    void ScaleX(float a) { ScaleAlong(a, 0, axisX); }
    void ScaleY(float a) { ScaleAlong(a, 1, axisY); }
    void ScaleZ(float a) { ScaleAlong(a, 2, axisZ); }

    void OnPinchStart(sr::Ref<Finger> a, sr::Ref<Finger> b, PinchAxis axis, float delta);
    void OnPinchMove(sr::Ref<Finger> a, sr::Ref<Finger> b, PinchAxis axis, float delta);
    void OnPinchEnd(sr::Ref<Finger> a, sr::Ref<Finger> b);

protected:
    void ListenToEvents(bool add) override;

private:
    void ScaleAlong(float amount, int32_t component, OrvanEngine::Vector3 axis);
};

// Rotates its object with two fingers turning about each other, or with
// one finger circling the object's centre.
class RotationGesture : public GestureRecognizer {
    SR_CLASS(RotationGesture, GestureRecognizer);

public:
    SR_ENUM_CLASS_NESTED(Axis, int32_t, "", X = 0, Y = 1, Z = 2);

    SR_FIELD(bool, rotateObject) = true;
    SR_FIELD(float, minRadiusSq) = 5;
    SR_FIELD(HitArea, hitArea) = HitArea::OnObject;
    SR_FIELD(Axis, rotationAxis) = Axis::Z;
    SR_FIELD(FingerCount, requiredFingers) = FingerCount::Any;
    SR_NONSERIALIZED_FIELD(sr::Ref<Finger>, fingerA);
    SR_NONSERIALIZED_FIELD(sr::Ref<Finger>, fingerB);
    SR_NONSERIALIZED_FIELD(float, rotationAngle) = 0;
    SR_NONSERIALIZED_FIELD(bool, rotating) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Quaternion, initialRotation);
    SR_NONSERIALIZED_FIELD(bool, oneFingerDown) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, startDirection);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, lastCentre);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, lastPoint);
    SR_NONSERIALIZED_FIELD(bool, circling) = false;

    void StartRecognizer() override;
    void ResetRotation();

    void OnRotateStart(sr::Ref<Finger> a, sr::Ref<Finger> b);
    void OnRotateMove(sr::Ref<Finger> a, sr::Ref<Finger> b, float angle);
    void OnRotateEnd(sr::Ref<Finger> a, sr::Ref<Finger> b);
    void OnFingerDown(sr::Ref<Finger> finger);
    void OnFingerMove(sr::Ref<Finger> finger);
    void OnFingerUp(sr::Ref<Finger> finger);

protected:
    void ListenToEvents(bool add) override;

private:
    void RotationStep(float angle);
    // The world point under a screen point at the distance of the main
    // camera from the centre.
    OrvanEngine::Vector3 PointAtCentre(OrvanEngine::Vector2 screen, OrvanEngine::Vector3 centre);
};

}  // namespace Game
