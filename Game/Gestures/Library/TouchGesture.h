#pragma once
#include <cstdint>

#include "Game/Gestures/Library/GestureRecognizer.h"

namespace Game {

// Reports the press, the moves and the release of a touch series on its
// object (first finger down to last finger up).
class TouchGesture : public FingerGesture {
    SR_CLASS(TouchGesture, FingerGesture);

public:
    using Flags = sr::Array<bool>;

    SR_FIELD(HitArea, downArea) = HitArea::Anywhere;
    SR_FIELD(HitArea, moveArea) = HitArea::Anywhere;
    SR_FIELD(HitArea, upArea) = HitArea::Anywhere;
    SR_FIELD(FingerCount, requiredFingers) = FingerCount::Any;
    SR_FIELD(bool, useCentre) = true;
    SR_NONSERIALIZED_FIELD(bool, touchActive) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<Flags>, fingerAccepted);  // one per finger slot
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, startCentre);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, centre);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, endCentre);
    SR_NONSERIALIZED_FIELD(float, travel) = 0;
    SR_NONSERIALIZED_FIELD(bool, groupAccepted) = false;
    SR_NONSERIALIZED_FIELD(bool, downReported) = false;
    SR_NONSERIALIZED_FIELD(bool, moveAllowed) = false;

    void StartRecognizer() override;
    bool AreAllFingersAccepted();

    void OnFingerDown(sr::Ref<Finger> finger) override;
    void OnFingerMove(sr::Ref<Finger> finger) override;
    void OnFingerUp(sr::Ref<Finger> finger) override;

protected:
    // The engine's focus notification: a loss with no finger down ends a
    // series whose last release was never seen.
    SR_METHOD(OnApplicationFocus);
    void OnApplicationFocus(bool focused) { OnFocusChange(focused); }

public:
    void OnFocusChange(bool value);

private:
    void Accept(int32_t slot, bool accepted);
};

}  // namespace Game
