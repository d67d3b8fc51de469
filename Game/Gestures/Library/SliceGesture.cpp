#include "Game/Gestures/Library/SliceGesture.h"

#include "Game/Gestures/Library/GestureNames.h"
#include "Game/Gestures/Library/SwipeGestures.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Vector2;
using SegmentLists = GestureManager::SegmentLists;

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
