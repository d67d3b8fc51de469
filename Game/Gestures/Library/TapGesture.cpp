#include "Game/Gestures/Library/TapGesture.h"

#include <algorithm>

#include "Game/Gestures/Library/GestureGeometry.h"
#include "Game/Gestures/Library/GestureNames.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Time;
using GestureGeometry::Distance;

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

}  // namespace Game
