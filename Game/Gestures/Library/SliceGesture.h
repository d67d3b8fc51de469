#pragma once
#include <cstdint>

#include "Game/Gestures/Library/GestureRecognizer.h"

namespace Game {

// Reports a one-finger straight stroke that went into its object and out
// again, with the world points where it entered and left.
class SliceGesture : public GestureRecognizer {
    SR_CLASS(SliceGesture, GestureRecognizer);

public:
    SR_FIELD(SwipeDirection, requiredDirection) = SwipeDirection::Any;
    SR_NONSERIALIZED_FIELD(SwipeDirection, direction) = SwipeDirection::Any;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, entryPoint);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, exitPoint);
    SR_NONSERIALIZED_FIELD(bool, entered) = false;
    SR_NONSERIALIZED_FIELD(bool, crossed) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<SwipeSegment>, segment);

    void OnDragStart(sr::Ref<Finger> finger);
    void OnDrag(sr::Ref<Finger> finger, OrvanEngine::Vector2 position, OrvanEngine::Vector2 movement);
    void OnSegmentsComplete(sr::Ref<Fingers> fingers, sr::Ref<GestureManager::SegmentLists> lists, int32_t count);

protected:
    void ListenToEvents(bool add) override;
};

}  // namespace Game
