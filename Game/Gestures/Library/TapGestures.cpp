#include "Game/Gestures/Library/TapGestures.h"

#include <algorithm>

#include "Game/Gestures/Library/GestureNames.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Time;
using OrvanEngine::Vector2;

namespace {

float Distance(Vector2 a, Vector2 b) { return (a - b).get_magnitude(); }

}  // namespace

// Taps.

void TapGesture::ListenToEvents(bool add) {
    if (add) tapTimes = Times::New();
    FingerGesture::ListenToEvents(add);
}

void TapGesture::Update() {
    if (deadline >= 0 && Time::get_time() >= deadline) ResetSeries();
}

void TapGesture::ResetSeries() {
    deadline = -1;
    if (tapTimes != nullptr) tapTimes->Clear();
    tapsPerMinute = 0;
    tapCount = 0;
    lastTapTime = 0;
}

void TapGesture::OnFingerDown(sr::Ref<Finger> finger) {
    timeout = std::max(maxInterval, 0.0001f);
    if (IsInArea(downArea, finger->position)) pending = true;
}

void TapGesture::OnFingerMove(sr::Ref<Finger> finger) {
    if (!requireTapCandidate && pending && !IsInArea(moveArea, finger->position)) pending = false;
}

void TapGesture::OnFingerUp(sr::Ref<Finger> finger) {
    if (!pending || !IsInArea(upArea, finger->position) || (requireTapCandidate && !finger->isTapCandidate)) {
        ResetSeries();
        return;
    }
    pending = false;
    const float now = Time::get_time();
    if (lastTapTime > 0 && now - lastTapTime > timeout) ResetSeries();
    if (tapCount == 0) tapTimes->Clear();
    if (Distance(finger->position, finger->startPosition) > maxMove) {
        tapTimes->Clear();
        return;
    }
    ++tapCount;
    tapTimes->Add(now);
    if (tapCount == 1) {
        tapsPerMinute = 0;
    } else {
        const float span = now - (*tapTimes)[0];
        if (tapCount < rateWindow) {
            tapsPerMinute = 60 / (span / float(tapCount));
        } else {
            tapsPerMinute = 60 / (span / float(rateWindow));
            tapTimes->RemoveAt(0);
        }
    }
    lastTapTime = now;
    if (tapCount == requiredTaps || requiredTaps == 0) {
        currentFinger = finger;
        SendGestureMessage(GestureNames::Tap);
    }
    deadline = now + timeout;
}

// Holds.

void LongPressGesture::Construct() {
    FingerGesture::Construct();
    pressFingers = FingerList::New();
}

void LongPressGesture::ListenToEvents(bool add) {
    armed = false;
    FingerGesture::ListenToEvents(add);
}

void LongPressGesture::OnFingerDown(sr::Ref<Finger> finger) {
    PruneFingers(pressFingers);
    if (pressFingers->get_Count() == 0) {
        armed = true;
        heldTime = 0;
    }
    if (pressFingers->Contains(finger)) return;
    pressFingers->Add(finger);
    pressTime = Time::get_time();
    if (!IsInArea(hitArea, finger->position)) armed = false;
}

void LongPressGesture::OnFingerMove(sr::Ref<Finger> finger) {
    if (!armed) return;
    if (Distance(finger->position, finger->startPosition) > maxMove) {
        armed = false;
    } else {
        CheckHold();
    }
}

void LongPressGesture::Update() {
    if (armed && Time::get_time() - pressTime >= holdDuration) CheckHold();
}

void LongPressGesture::CheckHold() {
    if (!armed) return;
    const float elapsed = Time::get_time() - pressTime;
    if (elapsed < holdDuration) return;
    const int32_t n = pressFingers->get_Count();
    if (MatchesFingerCount(n, requiredFingers)) {
        currentFinger = (*pressFingers)[0];
        fingerCount = n;
        heldTime = elapsed;
        SendGestureMessage(GestureNames::LongPress);
    }
    armed = false;
}

void LongPressGesture::OnFingerUp(sr::Ref<Finger> finger) {
    pressFingers->Remove(finger);
    PruneFingers(pressFingers);
    armed = false;
}

// Touches.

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
