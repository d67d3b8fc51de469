#pragma once
#include <cstdint>

#include "Game/Gestures/Library/GestureRecognizer.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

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
