#include "Game/Gestures/Library/GestureManager.h"

#include <cmath>

#include "Game/Gestures/Library/GestureRecognizer.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Time;
using OrvanEngine::Vector2;

namespace {

constexpr float kRadToDeg = 57.29578f;

// The counter-clockwise and the clockwise neighbour of every direction code.
constexpr SwipeDirection kNeighbours[16][2] = {
    {SwipeDirection::Any, SwipeDirection::Any},           {SwipeDirection::Any, SwipeDirection::Any},
    {SwipeDirection::Any, SwipeDirection::Any},           {SwipeDirection::Any, SwipeDirection::Any},
    {SwipeDirection::Any, SwipeDirection::Any},           {SwipeDirection::Any, SwipeDirection::Any},
    {SwipeDirection::Any, SwipeDirection::Any},           {SwipeDirection::UpLeft, SwipeDirection::UpRight},
    {SwipeDirection::Up, SwipeDirection::Right},          {SwipeDirection::UpRight, SwipeDirection::DownRight},
    {SwipeDirection::Right, SwipeDirection::Down},        {SwipeDirection::DownRight, SwipeDirection::DownLeft},
    {SwipeDirection::Down, SwipeDirection::Left},         {SwipeDirection::DownLeft, SwipeDirection::UpLeft},
    {SwipeDirection::Left, SwipeDirection::Up},           {SwipeDirection::None, SwipeDirection::None},
};

const SwipeDirection* NeighboursOf(SwipeDirection d) {
    const int32_t code = int32_t(d);
    return code >= 0 && code < 16 ? kNeighbours[code] : kNeighbours[0];
}

}  // namespace

void GestureManager::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    fingerPair = Fingers::New(2);
}

// The use counters.

void GestureManager::AddPinchUser() {
    ++pinchUsers;
    pinchEnabled = twoFingerEnabled = true;
}

namespace {

// One user fewer; the last (or one too many) switches the feature off.
bool DropUser(int32_t& users, bool& enabled) {
    if (users-- > 1) return false;
    users = 0;
    enabled = false;
    return true;
}

}  // namespace

void GestureManager::RemovePinchUser() {
    if (DropUser(pinchUsers, pinchEnabled) && !rotationEnabled) twoFingerEnabled = false;
}

void GestureManager::AddRotationUser() {
    ++rotationUsers;
    rotationEnabled = twoFingerEnabled = true;
}

void GestureManager::RemoveRotationUser() {
    if (DropUser(rotationUsers, rotationEnabled) && !pinchEnabled) twoFingerEnabled = false;
}

void GestureManager::AddSegmentUser() {
    ++segmentUsers;
    segmentTrackingEnabled = true;
}

void GestureManager::RemoveSegmentUser() { DropUser(segmentUsers, segmentTrackingEnabled); }

// The recognizer registry.

// Recognizers hear the events in the order of their objects: a loaded
// scene's in the order its data lists them, though they wake from the last
// one back (the larger instance ID first), and those made at run time in
// the order they register. One loaded before some already registered goes
// in ahead of them, and they subscribe again behind it.
void GestureManager::RegisterRecognizer(const sr::Ref<GestureRecognizer>& recognizer) {
    if (recognizers == nullptr) recognizers = Recognizers::New();
    const int32_t id = recognizer->GetInstanceID();
    int32_t at = recognizers->get_Count();
    if (id > 0)
        while (at > 0 && (*recognizers)[at - 1]->GetInstanceID() > id) --at;
    for (int32_t i = at; i < recognizers->get_Count(); ++i) (*recognizers)[i]->UnsubscribeEvents();
    recognizers->Insert(at, recognizer);
    for (int32_t i = at; i < recognizers->get_Count(); ++i) (*recognizers)[i]->SubscribeEvents();
}

void GestureManager::UnregisterRecognizer(const sr::Ref<GestureRecognizer>& recognizer) {
    if (recognizers != nullptr) recognizers->Remove(recognizer);
    recognizer->UnsubscribeEvents();
}

void GestureManager::UnregisterAllRecognizers() {
    if (recognizers == nullptr) return;
    for (int32_t i = 0; i < recognizers->get_Count(); ++i) (*recognizers)[i]->UnsubscribeEvents();
    recognizers->Clear();
}

bool GestureManager::IsRegistered(const sr::Ref<GestureRecognizer>& recognizer) {
    return recognizers != nullptr && recognizers->Contains(recognizer);
}

// Directions.

SwipeDirection GestureManager::GetDirection(Vector2 from, Vector2 to) {
    const Vector2 v = to - from;
    float a = Vector2::Angle(v, referenceDirection);
    if (v.y < 0) a = 360 - a;
    const float t = sectorHalfWidth;
    if (a < t) return SwipeDirection::Right;
    if (a < 90 - t) return SwipeDirection::UpRight;
    if (a < 90 + t) return SwipeDirection::Up;
    if (a < 180 - t) return SwipeDirection::UpLeft;
    if (a < 180 + t) return SwipeDirection::Left;
    if (a < 270 - t) return SwipeDirection::DownLeft;
    if (a < 270 + t) return SwipeDirection::Down;
    if (a < 360 - t) return SwipeDirection::DownRight;
    return SwipeDirection::Right;
}

bool GestureManager::DirectionsMatch(SwipeDirection a, SwipeDirection b) {
    if (a == b) return true;
    if (a == SwipeDirection::None || b == SwipeDirection::None) return false;
    if (a == SwipeDirection::Any || b == SwipeDirection::Any) return true;
    const SwipeDirection* row = NeighboursOf(a);
    return b == row[0] || b == row[1];
}

sr::Ref<sr::Array<SwipeDirection>> GestureManager::GetNeighbours(SwipeDirection direction) {
    sr::Ref<sr::Array<SwipeDirection>> pair = sr::Array<SwipeDirection>::New(2);
    (*pair)[0] = NeighboursOf(direction)[0];
    (*pair)[1] = NeighboursOf(direction)[1];
    return pair;
}

float GestureManager::SignedAngle(Vector2 a, Vector2 b) { return std::atan2(a.x * b.y - a.y * b.x, Vector2::Dot(a, b)); }

sr::Ref<FingerSegmentList> GestureManager::SimplifySegments(const sr::Ref<FingerSegmentList>& list) const {
    if (list->Count() < 2) return list;
    const sr::Ref<SwipeSegment> first = list->At(0), last = list->Last();
    const SwipeDirection m = GetDirection(first->startPoint, last->startPoint);
    for (int32_t i = 0; i < list->Count(); ++i) {
        const sr::Ref<SwipeSegment> segment = list->At(i);
        if (!DirectionsMatch(m, segment->direction) && segment->length > turnLength) return list;
    }
    first->Extend(true, m, last);
    sr::Ref<FingerSegmentList> single = sr::New<FingerSegmentList>();
    single->Add(first);
    return single;
}

// The engine's messages.

void GestureManager::Awake() {
    instance = this;
    fingers = Fingers::New(get_MaxFingers());
    for (int32_t i = 0; i < fingers->Length(); ++i) (*fingers)[i] = CreateFinger(i);
}

void GestureManager::Start() {
    sectorHalfWidth = sectorTolerance;
    positionHistory = History::New(get_MaxFingers() * kHistory);
}

void GestureManager::Update() {
    if (fingers == nullptr) {
        OrvanEngine::Debug::LogError(sr::Str("GestureManager: no fingers; the manager has not woken."));
        return;
    }
    const int32_t slots = fingers->Length();
    for (int32_t i = 0; i < slots; ++i) UpdateFinger((*fingers)[i]);
    activeFingers = 0;
    for (int32_t i = 0; i < slots; ++i)
        if ((*fingers)[i]->moveState != MoveState::Idle) ++activeFingers;
    // A pinch or rotation in progress ends as soon as the count leaves 2,
    // also when it rises above 2.
    if (twoFingerEnabled) {
        TwoFingerStep(activeFingers);
    } else if (activeFingers == 0) {
        ResetSegmentTrack();
    }
}

// The per-finger step.

void GestureManager::UpdateFinger(const sr::Ref<Finger>& finger) {
    const bool hasInput = finger->Poll();
    if ((!hasInput || finger->phase == TouchPhase::Canceled) && !finger->isDown) return;
    const float now = Time::get_time();
    const int32_t phase = finger->phase;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled || !hasInput) {
        // An end read for a finger that never went down is no release.
        if (finger->isDown) ReleaseFinger(finger, now);
    } else if (phase == TouchPhase::Began || !finger->isDown) {
        if (phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary)
            PressFinger(finger, now);
    } else if (phase == TouchPhase::Stationary) {
        RestFinger(finger, finger->position, now);
    } else if (phase == TouchPhase::Moved) {
        MoveFinger(finger, now);
    }
}

void GestureManager::ReleaseFinger(const sr::Ref<Finger>& finger, float now) {
    CloseSegments(finger);
    if (finger->hasDragged || finger->isDragging) {
        RaiseDragEnd(finger);
    } else if (finger->moveState == MoveState::Moving) {
        finger->moveState = MoveState::Idle;
        RaiseMoveEnd(finger, finger->position);
    } else if (finger->moveState == MoveState::Resting) {
        finger->moveState = MoveState::Idle;
        RaiseStationaryEnd(finger, finger->position, now - finger->stateStartTime);
    }
    finger->Release();
    RaiseFingerTouchChanged(finger, false);
    RaiseFingerUp(finger);
}

void GestureManager::PressFinger(const sr::Ref<Finger>& finger, float) {
    // The segment opened here starts where the press bookkeeping is about
    // to put the finger's start.
    finger->startPosition = finger->position;
    OpenSegment(finger);
    finger->Press(finger->position);
    finger->moveState = MoveState::Resting;
    finger->isTapCandidate = true;
    finger->phase = TouchPhase::Stationary;
    RaiseFingerTouchChanged(finger, true);
    RaiseFingerDown(finger);
}

void GestureManager::MoveFinger(const sr::Ref<Finger>& finger, float now) {
    RaiseFingerMoved(finger);
    if (finger->moveState != MoveState::Moving) {
        Vector2 reported = finger->position;
        if (!finger->hasDragged) {
            if (Vector2::SqrMagnitude(finger->position - finger->startPosition) <= dragStartSqrDistance) {
                RestFinger(finger, finger->position, now);
                return;
            }
            reported = finger->startPosition;
        }
        if (finger->moveState == MoveState::Resting) {
            finger->moveState = MoveState::Idle;
            finger->isTapCandidate = false;
            RaiseStationaryEnd(finger, finger->position, now - finger->stateStartTime);
        }
        finger->moveState = MoveState::Moving;
        RaiseMoveBegin(finger, reported);
        if (!finger->hasDragged) {
            finger->isDragging = true;
            finger->dragStartTime = now;
            RaiseDragBegin(finger);
            finger->hasDragged = true;
        }
    }
    if (!finger->hasDragged) return;
    PushHistory(finger);
    if (Vector2::SqrMagnitude(finger->deltaPosition) <= 0) return;
    StepSegmentDirection(finger);
    if (finger->moveState == MoveState::Moving) RaiseMove(finger, finger->position);
    if (finger->isDragging) RaiseDrag(finger, finger->position, finger->deltaPosition);
}

void GestureManager::RestFinger(const sr::Ref<Finger>& finger, Vector2 point, float now) {
    if (finger->moveState != MoveState::Resting) {
        if (segmentsInProgress || finger->hasDragged) return;
        if (finger->moveState == MoveState::Moving) {
            finger->moveState = MoveState::Idle;
            RaiseMoveEnd(finger, point);
        }
        finger->moveState = MoveState::Resting;
        finger->stateStartTime = now;
        finger->stationaryPosition = point;
        RaiseStationaryBegin(finger, point);
    }
    RaiseStationary(finger, now - finger->stateStartTime);
}

// The two-finger step.

void GestureManager::TwoFingerStep(int32_t count) {
    if (count != 2) {
        if (isPinching) {
            RaisePinchEnd((*fingerPair)[0], (*fingerPair)[1]);
            isPinching = false;
        }
        if (isRotating) {
            RaiseRotateEnd((*fingerPair)[0], (*fingerPair)[1]);
            isRotating = false;
        }
        (*fingerPair)[0] = nullptr;
        (*fingerPair)[1] = nullptr;
        return;
    }
    if (!(isPinching && isRotating)) {
        (*fingerPair)[0] = (*fingers)[0];
        (*fingerPair)[1] = (*fingers)[1];
    }
    const sr::Ref<Finger> f0 = (*fingerPair)[0], f1 = (*fingerPair)[1];
    if (!f0->hasDragged || !f1->hasDragged || f0->phase != TouchPhase::Moved || f1->phase != TouchPhase::Moved) return;
    const Vector2 prev = f0->previousPosition - f1->previousPosition;
    const Vector2 cur = f0->position - f1->position;
    const float change = cur.get_magnitude() - prev.get_magnitude();
    if (std::fabs(change) < pinchMinDelta) return;
    const float dot = Vector2::Dot(f0->deltaPosition.get_normalized(), f1->deltaPosition.get_normalized());
    if (rotationEnabled && dot < rotationMaxDot) RotationStep(f0, f1, prev, cur);
    if (!pinchEnabled || dot >= pinchMaxDot) return;
    const bool firstOnTop = f0->position.y > f1->position.y;
    const Vector2 top = firstOnTop ? f0->position : f1->position;
    const Vector2 bottom = firstOnTop ? f1->position : f0->position;
    const Vector2 v = top - bottom;
    PinchAxis axis = PinchAxis::ForwardDiagonal;
    if (std::fabs(v.y) < 50) {
        axis = PinchAxis::Horizontal;
    } else if (std::fabs(v.x) < 50) {
        axis = PinchAxis::Vertical;
    } else if (top.x < bottom.x) {
        axis = PinchAxis::BackDiagonal;
    }
    if (isPinching) {
        RaisePinch(f0, f1, axis, change);
    } else {
        isPinching = true;
        RaisePinchBegin(f0, f1, axis, change);
    }
}

void GestureManager::RotationStep(const sr::Ref<Finger>& f0, const sr::Ref<Finger>& f1, Vector2 prev, Vector2 cur) {
    const Vector2 c = cur.get_normalized();
    if (isRotating) {
        RaiseRotate(f0, f1, SignedAngle(prev.get_normalized(), c) * kRadToDeg);
        return;
    }
    const float angle = SignedAngle((f0->startPosition - f1->startPosition).get_normalized(), c) * kRadToDeg;
    if (std::fabs(angle) < rotationStartAngle) return;
    isRotating = true;
    RaiseRotateBegin(f0, f1);
    // The first step carries the turn beyond the start threshold.
    RaiseRotate(f0, f1, angle > 0 ? angle - rotationStartAngle : angle + rotationStartAngle);
}

// Segment tracking.

// The finger's row of the history and of the track's lists: its slot, or
// the one row of a manager with one slot (whose mouse finger takes the
// number of the button held).
int32_t GestureManager::HistoryRow(const sr::Ref<Finger>& finger) const {
    return get_MaxFingers() < 2 ? 0 : finger->index;
}

Vector2 GestureManager::HistorySample(const sr::Ref<Finger>& finger, int32_t age) const {
    return (*positionHistory)[HistoryRow(finger) * kHistory + age];
}

void GestureManager::PushHistory(const sr::Ref<Finger>& finger) {
    const int32_t base = HistoryRow(finger) * kHistory;
    for (int32_t i = kHistory - 1; i > 0; --i) (*positionHistory)[base + i] = (*positionHistory)[base + i - 1];
    (*positionHistory)[base] = finger->position;
}

void GestureManager::ClearHistory(int32_t row) {
    const int32_t from = row < 0 ? 0 : row * kHistory;
    const int32_t to = row < 0 ? positionHistory->Length() : from + kHistory;
    for (int32_t i = from; i < to; ++i) (*positionHistory)[i] = Vector2{};
    directionChangePending = false;
}

void GestureManager::OpenSegment(const sr::Ref<Finger>& finger) {
    if (!segmentTrackingEnabled) return;
    sr::Ref<SwipeSegment> segment = sr::New<SwipeSegment>(sr::Ref<SwipeSegment>());
    if (openFingers > 0 && segmentLists != nullptr) {
        sr::Ref<FingerSegmentList>& list = (*segmentLists)[HistoryRow(finger)];
        if (list == nullptr) list = sr::New<FingerSegmentList>();
        list->Add(segment);
    } else {
        segmentsInProgress = true;
        trackedFingers = 0;
        segmentLists = SegmentLists::New(fingers->Length());
        sr::Ref<FingerSegmentList> list = sr::New<FingerSegmentList>();
        list->Add(segment);
        (*segmentLists)[HistoryRow(finger)] = list;
        ClearHistory(-1);
    }
    segment->startPoint = finger->startPosition;
    if (segmentsInProgress) {
        ++openFingers;
        ++trackedFingers;
    }
}

sr::Ref<SwipeSegment> GestureManager::CurrentSegment(const sr::Ref<Finger>& finger) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (segmentLists == nullptr) return nullptr;
        const sr::Ref<FingerSegmentList> list = (*segmentLists)[HistoryRow(finger)];
        if (list != nullptr && list->Count() > 0) return list->Last();
        if (!segmentTrackingEnabled) return nullptr;
        OpenSegment(finger);
    }
    return nullptr;
}

void GestureManager::StepSegmentDirection(const sr::Ref<Finger>& finger) {
    if (!segmentsInProgress) {
        CancelTrack();
        return;
    }
    const sr::Ref<SwipeSegment> segment = CurrentSegment(finger);
    if (segment == nullptr) return;
    SwipeDirection d = GetDirection(segment->startPoint, finger->position);
    if (HistorySample(finger, kHistory - 1) != Vector2{}) {
        const SwipeDirection recent = GetDirection(HistorySample(finger, 4), HistorySample(finger, 0));
        if (recent != segment->direction) {
            directionChangePending = true;
            d = recent;
        }
    }
    if (segment->direction == d && !directionChangePending) {
        // Unchanged.
    } else if (segment->direction == SwipeDirection::None) {
        segment->Begin(finger, finger->startPosition, d);
    } else {
        const float length = (finger->position - segment->startPoint).get_magnitude();
        if (length < segmentShortLength) {
            segment->direction = d;
        } else if (length < turnLength && DirectionsMatch(segment->direction, d)) {
            segment->direction = d;
        } else if (segment->direction != d) {
            Split(finger, d);
            d = segment->direction;
        }
        directionChangePending = false;
    }
    finger->direction = d;
    RaiseSegmentDirection(finger, d, trackedFingers);
}

void GestureManager::Split(const sr::Ref<Finger>& finger, SwipeDirection newDirection) {
    const Vector2 point = directionChangePending ? HistorySample(finger, 4) : finger->position;
    const sr::Ref<SwipeSegment> segment = CurrentSegment(finger);
    segment->endPoint = point;
    const Measure measure = MeasureSegment(finger, segment->startPoint, point);
    if (!measure.ok) return;
    segment->Finish(measure.direction, measure.length, measure.speed);
    RaiseSegmentAdded(segment);
    sr::Ref<SwipeSegment> next = sr::New<SwipeSegment>(segment);
    next->Begin(finger, point, newDirection);
    (*segmentLists)[HistoryRow(finger)]->Add(next);
    ClearHistory(HistoryRow(finger));
}

GestureManager::Measure GestureManager::MeasureSegment(const sr::Ref<Finger>& finger, Vector2 start,
                                                       Vector2 end) const {
    Measure measure;
    measure.direction = GetDirection(start, end);
    const float length = (end - start).get_magnitude();
    if (length < minSegmentLength) return measure;
    measure.ok = true;
    measure.length = length;
    measure.speed = length / (Time::get_time() - finger->dragStartTime);
    return measure;
}

void GestureManager::CloseSegments(const sr::Ref<Finger>& finger) {
    if (segmentLists == nullptr) return;
    finger->endPosition = finger->position;
    sr::Ref<SwipeSegment> segment = CurrentSegment(finger);
    if (segment == nullptr) return;
    segment->endPoint = finger->position;
    const sr::Ref<FingerSegmentList> list = (*segmentLists)[HistoryRow(finger)];
    const int32_t count = list->Count();
    const bool merged = count >= 2 && list->At(count - 2)->direction == list->At(count - 1)->direction;
    if (merged) {
        list->At(count - 2)->MergeWith(list->At(count - 1));
        list->segments->RemoveAt(count - 1);
    }
    if (!segmentsInProgress || !(finger->hasDragged || finger->isDragging)) {
        CancelTrack();
        return;
    }
    const Measure measure = MeasureSegment(finger, segment->startPoint, segment->endPoint);
    --openFingers;
    if (measure.ok) {
        if (openFingers != 0) {
            RaiseSegmentTrackEnded();
            return;
        }
        segment->Finish(measure.direction, measure.length, measure.speed);
        RaiseSegmentAdded(segment);
        CompleteTrack();
        return;
    }
    // A short last piece is dropped; one merged away already is gone, and
    // the piece it merged into stays.
    if (!merged) list->segments->RemoveAt(list->Count() - 1);
    if (openFingers != 0) {
        RaiseSegmentTrackEnded();
        return;
    }
    if (list->Count() == 0) {
        CancelTrack();
        return;
    }
    finger->endPosition = list->Last()->endPoint;
    CompleteTrack();
}

void GestureManager::CompleteTrack() {
    RaiseSegmentsComplete(fingers, segmentLists, trackedFingers);
    CancelTrack();
}

void GestureManager::CancelTrack() {
    segmentLists = nullptr;
    segmentsInProgress = false;
    openFingers = 0;
    RaiseSegmentTrackEnded();
}

void GestureManager::ResetSegmentTrack() {
    segmentsInProgress = false;
    openFingers = trackedFingers = 0;
    segmentLists = nullptr;
}

}  // namespace Game
