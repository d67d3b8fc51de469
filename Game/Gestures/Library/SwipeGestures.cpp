#include "Game/Gestures/Library/SwipeGestures.h"

#include "Game/Gestures/Library/GestureNames.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Vector2;
using SegmentLists = GestureManager::SegmentLists;

bool MatchesDirection(SwipeDirection direction, SwipeDirection rule) {
    using D = SwipeDirection;
    if (rule == D::Any || rule == direction) return true;
    const bool straight = direction == D::Up || direction == D::Right || direction == D::Down || direction == D::Left;
    const bool diagonal =
        direction == D::UpRight || direction == D::DownRight || direction == D::DownLeft || direction == D::UpLeft;
    switch (rule) {
        case D::DiagonalDown: return direction == D::DownRight || direction == D::UpLeft;
        case D::DiagonalUp: return direction == D::UpRight || direction == D::DownLeft;
        case D::Vertical: return direction == D::Up || direction == D::Down;
        case D::Horizontal: return direction == D::Right || direction == D::Left;
        case D::AnyDiagonal: return diagonal;
        case D::AnyStraight: return straight;
        default: return false;
    }
}

SwipeDirection OppositeDirection(SwipeDirection direction) {
    const int32_t code = int32_t(direction);
    if (code < int32_t(SwipeDirection::Up) || code > int32_t(SwipeDirection::UpLeft)) return SwipeDirection::Any;
    return SwipeDirection((code - 7 + 4) % 8 + 7);
}

SwipeDirection DirectionOrOpposite(bool keep, SwipeDirection direction) {
    return keep ? direction : OppositeDirection(direction);
}

namespace {

// The single straight segment of a finger's path, or none when it turns.
sr::Ref<SwipeSegment> StraightSegment(const sr::Ref<FingerSegmentList>& list) {
    if (list == nullptr || list->Count() == 0) return nullptr;
    const sr::Ref<GestureManager> manager =
        GestureRecognizer::sharedManager != nullptr ? GestureRecognizer::sharedManager : GestureManager::get_Instance();
    const sr::Ref<FingerSegmentList> simple = list->Count() > 1 ? manager->SimplifySegments(list) : list;
    return simple->Count() == 1 ? simple->At(0) : nullptr;
}

}  // namespace

// Swipes.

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

// Slices.

void SliceGesture::ListenToEvents(bool add) {
    CountUser(add, &GestureManager::AddSegmentUser, &GestureManager::RemoveSegmentUser);
    Listen(GestureManager::SegmentsComplete, this, &SliceGesture::OnSegmentsComplete, add);
    Listen(GestureManager::DragBegin, this, &SliceGesture::OnDragStart, add);
    Listen(GestureManager::Drag, this, &SliceGesture::OnDrag, add);
}

void SliceGesture::OnDragStart(sr::Ref<Finger>) { entered = crossed = false; }

void SliceGesture::OnDrag(sr::Ref<Finger> finger, Vector2 position, Vector2) {
    if (HitTest(position)) {
        if (entered || crossed) return;
        entered = true;
        currentFinger = finger;
        entryPoint = ScreenToWorld(position.x, position.y);
    } else if (entered) {
        exitPoint = ScreenToWorld(position.x, position.y);
        entered = false;
        crossed = true;
    }
}

void SliceGesture::OnSegmentsComplete(sr::Ref<Fingers> fingers, sr::Ref<SegmentLists> lists, int32_t count) {
    if (count > 1) return;
    currentFinger = (*fingers)[0];
    const sr::Ref<SwipeSegment> single = StraightSegment((*lists)[0]);
    if (single == nullptr) return;
    segment = single;
    if (!crossed) return;
    if (MatchesDirection(segment->direction, requiredDirection)) {
        direction = segment->direction;
        SendGestureMessage(GestureNames::Slice);
    }
    crossed = false;
}

}  // namespace Game
