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

}  // namespace Game
