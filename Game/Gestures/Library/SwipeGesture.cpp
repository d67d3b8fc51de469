#include "Game/Gestures/Library/SwipeGesture.h"

#include "Game/Gestures/Library/GestureNames.h"
#include "Game/Gestures/Library/SwipeGestures.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Vector2;
using SegmentLists = GestureManager::SegmentLists;

void SwipeGesture::ListenToEvents(bool add) {
    CountUser(add, &GestureManager::AddSegmentUser, &GestureManager::RemoveSegmentUser);
    Listen(GestureManager::SegmentsComplete, this, &SwipeGesture::OnSegmentsComplete, add);
    Listen(GestureManager::SegmentDirection, this, &SwipeGesture::OnSegmentDirection, add);
    Listen(GestureManager::SegmentTrackEnded, this, &SwipeGesture::OnTrackEnded, add);
}

void SwipeGesture::OnSegmentDirection(sr::Ref<Finger> finger, SwipeDirection towards, int32_t count) {
    swiping = true;
    centre = GetFingerCentre(finger->position);
    // A finger held past the longest swipe steers nothing.
    if (!IsInArea(moveArea, finger->position) || !MatchesFingerCount(count, requiredFingers) ||
        !MatchesDirection(towards, requiredDirection) || ignoreGesture ||
        OrvanEngine::Time::get_time() - finger->downTime > maxDuration)
        return;
    direction = towards;
    swipeFingers = count;
    currentFinger = finger;
    startPoint = finger->startPosition;
    SendGestureMessage(GestureNames::SwipeDirection);
}

void SwipeGesture::OnTrackEnded() {
    if (swiping) SendGestureMessage(GestureNames::SwipeEnded);
}

void SwipeGesture::OnSegmentsComplete(sr::Ref<Fingers> fingers, sr::Ref<SegmentLists> lists, int32_t count) {
    swiping = false;
    if (ignoreGesture) {
        ignoreGesture = false;
        return;
    }
    if (OrvanEngine::Time::get_time() - (*fingers)[0]->downTime > maxDuration) return;
    try {
        if (Evaluate(fingers, lists, count)) {
            swipeFingers = count;
            SetGestureFingers(fingers, count);
            SendGestureMessage(GestureNames::Swipe);
        }
    } catch (...) {
        SendGestureMessage(GestureNames::SwipeEnded);
        throw;
    }
    SendGestureMessage(GestureNames::SwipeEnded);
}

bool SwipeGesture::Evaluate(const sr::Ref<Fingers>& fingers, const sr::Ref<SegmentLists>& lists, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const sr::Ref<FingerSegmentList> list = (*lists)[i];
        if (list == nullptr || list->Count() == 0) continue;
        const sr::Ref<SwipeSegment> single = StraightSegment(list);
        if (single == nullptr) return false;
        (*fingers)[i]->direction = single->direction;
    }
    direction = (*fingers)[0]->direction;
    if (count < 1) {
        startPoint = (*fingers)[0]->startPosition;
        endPoint = (*fingers)[0]->endPosition;
    } else {
        int32_t votes[16] = {};
        bool dissent = false;
        Vector2 starts, ends;
        for (int32_t i = 0; i < count; ++i) {
            const sr::Ref<Finger> finger = (*fingers)[i];
            if (!IsInArea(startArea, finger->startPosition) || !IsInArea(endArea, finger->endPosition)) return false;
            if (finger->direction != direction) {
                if (!GestureManager::DirectionsMatch(finger->direction, direction)) return false;
                dissent = true;
            }
            ++votes[int32_t(finger->direction) & 15];
            starts = starts + finger->startPosition;
            ends = ends + finger->endPosition;
        }
        if (dissent) {
            int32_t best = 0;
            for (int32_t code = 1; code < 16; ++code)
                if (votes[code] > votes[best]) best = code;
            direction = SwipeDirection(best);
        }
        // Every finger counts in the averages, the dissenting ones too.
        startPoint = starts / float(count);
        endPoint = ends / float(count);
    }
    return (endPoint - startPoint).get_magnitude() >= minLength && MatchesFingerCount(count, requiredFingers) &&
           MatchesDirection(direction, requiredDirection);
}

}  // namespace Game
