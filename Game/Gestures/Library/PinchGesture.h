#pragma once
#include <cstdint>

#include "Game/Gestures/Library/GestureRecognizer.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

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

}  // namespace Game
