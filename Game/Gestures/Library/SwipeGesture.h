#pragma once
#include <cstdint>

#include "Game/Gestures/Library/GestureRecognizer.h"

namespace Game {

// Reports straight swipes of one or more fingers: each direction step
// while they move, the swipe at their release, and its end.
class SwipeGesture : public GestureRecognizer {
    SR_CLASS(SwipeGesture, GestureRecognizer);

public:
    SR_FIELD(SwipeDirection, requiredDirection) = SwipeDirection::Any;
    SR_FIELD(FingerCount, requiredFingers) = FingerCount::Any;
    SR_FIELD(HitArea, startArea) = HitArea::Anywhere;
    SR_FIELD(HitArea, moveArea) = HitArea::Anywhere;
    SR_FIELD(HitArea, endArea) = HitArea::Anywhere;
    SR_FIELD(float, minLength) = 75;
    SR_FIELD(float, maxDuration) = 1.5f;
    SR_NONSERIALIZED_FIELD(SwipeDirection, direction) = SwipeDirection::Any;
    SR_NONSERIALIZED_FIELD(int32_t, swipeFingers) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, centre);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, startPoint);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, endPoint);
    SR_NONSERIALIZED_FIELD(bool, swiping) = false;

    void OnSegmentDirection(sr::Ref<Finger> finger, SwipeDirection towards, int32_t count);
    void OnTrackEnded();
    void OnSegmentsComplete(sr::Ref<Fingers> fingers, sr::Ref<GestureManager::SegmentLists> lists, int32_t count);

protected:
    void ListenToEvents(bool add) override;

private:
    bool Evaluate(const sr::Ref<Fingers>& fingers, const sr::Ref<GestureManager::SegmentLists>& lists, int32_t count);
};

}  // namespace Game
