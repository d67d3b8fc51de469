#include "Game/Gestures/Library/SwipeSegment.h"

#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Time;
using OrvanEngine::Vector2;

SwipeSegment::SwipeSegment(const sr::Ref<SwipeSegment>& before) : startTime(Time::get_time()), previous(before) {
    if (before != nullptr) before->next = this;
}

void SwipeSegment::Begin(const sr::Ref<Finger>& drawnBy, Vector2 point, SwipeDirection towards) {
    finger = drawnBy;
    startPoint = point;
    direction = towards;
}

void SwipeSegment::Finish(SwipeDirection towards, float measuredLength, float measuredSpeed) {
    endTime = Time::get_time();
    direction = towards;
    length = measuredLength;
    speed = measuredSpeed;
}

void SwipeSegment::MergeWith(const sr::Ref<SwipeSegment>& other) {
    endPoint = other->endPoint;
    next = other->next;
    length += other->length;
}

void SwipeSegment::Extend(bool useEnd, SwipeDirection towards, const sr::Ref<SwipeSegment>& other) {
    direction = towards;
    if (useEnd) {
        endTime = other->endTime;
        endPoint = other->endPoint;
    } else {
        startPoint = other->startPoint;
        startTime = other->startTime;
    }
    length = (endPoint - startPoint).get_magnitude();
    speed = length / (endTime - startTime);
}

void SwipeSegment::CopyFrom(const sr::Ref<SwipeSegment>& other) {
    direction = other->direction;
    length = other->length;
    speed = other->speed;
    startTime = other->startTime;
    endTime = other->endTime;
    finger = other->finger;
    startPoint = other->startPoint;
    endPoint = other->endPoint;
    copied = true;
}

void FingerSegmentList::Construct() {
    System::Object::Construct();
    segments = Segments::New();
}

}  // namespace Game
