#pragma once
#include "Game/Gestures/Library/GestureRecognizer.h"

namespace Game {

// Reports fingers held still on its object for a while, once per press,
// while they are still down.
class LongPressGesture : public FingerGesture {
    SR_CLASS(LongPressGesture, FingerGesture);

public:
    SR_FIELD(HitArea, hitArea) = HitArea::OnObject;
    SR_FIELD(float, holdDuration) = 1.5f;
    SR_FIELD(float, maxMove) = 20;
    SR_FIELD(FingerCount, requiredFingers) = FingerCount::Any;
    SR_NONSERIALIZED_FIELD(float, heldTime) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<FingerList>, pressFingers);
    SR_NONSERIALIZED_FIELD(bool, armed) = false;
    SR_NONSERIALIZED_FIELD(float, pressTime) = 0;

    void Construct() override;
    void CheckHold();

    void OnFingerDown(sr::Ref<Finger> finger) override;
    void OnFingerMove(sr::Ref<Finger> finger) override;
    void OnFingerUp(sr::Ref<Finger> finger) override;

protected:
    SR_METHOD(Update);
    void Update();
    void ListenToEvents(bool add) override;
};

}  // namespace Game
