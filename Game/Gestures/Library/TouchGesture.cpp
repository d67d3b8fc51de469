#include "Game/Gestures/Library/TouchGesture.h"

#include <algorithm>

#include "Game/Gestures/Library/GestureNames.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Vector2;

void TouchGesture::StartRecognizer() {
    Initialize();
    const sr::Ref<Fingers> slots = ManagerFingers();
    const int32_t count = slots == nullptr ? 5 : std::max(slots->Length(), 5);
    if (fingerAccepted == nullptr || fingerAccepted->Length() < count) fingerAccepted = Flags::New(count);
    Register();
}

void TouchGesture::Accept(int32_t slot, bool accepted) {
    if (fingerAccepted != nullptr && slot >= 0 && slot < fingerAccepted->Length()) (*fingerAccepted)[slot] = accepted;
    groupAccepted = accepted && useCentre;
}

void TouchGesture::OnFingerDown(sr::Ref<Finger> finger) {
    // The touch-down report stands for the whole series, so a later finger
    // of the series leaves it as it is.
    if (!touchActive) downReported = false;
    currentFinger = finger;
    centre = startCentre = GetFingerCentre(finger->startPosition);
    fingerCount = GetFingerCount();
    const Vector2 point = useCentre ? centre : finger->startPosition;
    const bool accepted = IsInArea(downArea, point) && MatchesFingerCount(fingerCount, requiredFingers);
    Accept(finger->index, accepted);
    if (accepted && !touchActive) {
        SendGestureMessage(GestureNames::TouchDown);
        downReported = moveAllowed = true;
    }
    touchActive = true;
}

void TouchGesture::OnFingerMove(sr::Ref<Finger> finger) {
    centre = GetFingerCentre(finger->position);
    fingerCount = GetFingerCount();
    const Vector2 point = useCentre ? centre : finger->position;
    const bool accepted = moveAllowed && IsInArea(moveArea, point) && MatchesFingerCount(fingerCount, requiredFingers);
    Accept(currentFinger->index, accepted);
    if (!accepted) return;
    currentFinger = finger;
    SendGestureMessage(GestureNames::TouchMove);
    downReported = true;
}

void TouchGesture::OnFingerUp(sr::Ref<Finger> finger) {
    const bool keepGroup = groupAccepted;
    Accept(finger->index, false);
    const int32_t n = fingerCount = GetFingerCount();
    if (n > 1) groupAccepted = keepGroup;
    if (n >= 1) return;
    touchActive = false;
    endCentre = centre;
    travel = (centre - startCentre).get_magnitude();
    if (IsInArea(upArea, finger->endPosition) && downReported) {
        currentFinger = finger;
        SendGestureMessage(GestureNames::TouchUp);
    }
    downReported = moveAllowed = false;
}

bool TouchGesture::AreAllFingersAccepted() {
    if (groupAccepted) return true;
    for (int32_t i = 0; i < fingerCount; ++i)
        if (fingerAccepted == nullptr || i >= fingerAccepted->Length() || !(*fingerAccepted)[i]) return false;
    return true;
}

void TouchGesture::OnFocusChange(bool value) {
    if (!value && touchActive && GetFingerCount() == 0) touchActive = false;
}

}  // namespace Game
