#include "Game/Gestures/Library/LongPressGesture.h"

#include "Game/Gestures/Library/GestureGeometry.h"
#include "Game/Gestures/Library/GestureNames.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Time;
using GestureGeometry::Distance;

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

}  // namespace Game
