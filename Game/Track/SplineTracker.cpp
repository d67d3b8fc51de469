#include "Game/Track/SplineTracker.h"

#include <algorithm>

#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

namespace {
constexpr float kReferenceFrame = 0.033333335f;
constexpr float kDegreesPerReferenceFrame = 5.f;
constexpr float kMinDegrees = 0.01f;
constexpr float kSmoothedReach = 1.5f;
constexpr float kNoCachedDistance = -1.f;
}  // namespace

void SplineTrackerState::ApplyTo(const sr::Ref<SplineTracker>& tracker) const {
    tracker->set_Spline(spline);
    tracker->Reset(direction, tracker->get_Speed(), distance);
}

SplineTracker::SplineTracker() : cursor(sr::New<SplineSearchCursor>()) {}

SplineTracker::SplineTracker(const sr::Ref<Spline>& on, float atDistance, float atSpeed) : SplineTracker() {
    spline = on;
    Reset(0, atSpeed, atDistance);
}

SplineTracker::SplineTracker(const sr::Ref<SplineTracker>& other) : SplineTracker() { CopyFrom(other); }

void SplineTracker::CopyFrom(const sr::Ref<SplineTracker>& other) {
    reversed = other->reversed;
    distance = other->distance;
    splineLength = other->splineLength;
    endMode = other->endMode;
    speed = other->speed;
    active = other->active;
    spline = other->spline;
    pose = other->pose;
    endReached = other->endReached;
    lastStep = other->lastStep;
    cursor = other->cursor->Clone();
}

sr::Ref<SplineTracker> SplineTracker::Clone() const {
    sr::Ref<SplineTracker> copy = sr::New<SplineTracker>();
    copy->CopyFrom(sr::Ref<SplineTracker>(const_cast<SplineTracker*>(this)));
    copy->snapNext = snapNext;
    copy->snapRotation = snapRotation;
    copy->cachedDistance = cachedDistance;
    copy->cachedPose = cachedPose;
    copy->keepFacing = keepFacing;
    copy->notifySplines = false;
    return copy;
}

void SplineTracker::ResetState(int32_t direction, float atDistance) {
    distance = atDistance;
    splineLength = spline != nullptr ? spline->get_Length() : 0.f;
    reversed = direction == 1;
    cursor->Direction = direction;
    cursor->Reset();
    cachedDistance = kNoCachedDistance;
}

void SplineTracker::Reset(int32_t direction, float atSpeed, float atDistance) {
    active = true;
    speed = atSpeed;
    ResetState(direction, atDistance);
    if (spline != nullptr) pose = ComputePose();
    lastStep = 0;
    snapNext = false;
}

void SplineTracker::PlaceAtNearest(const sr::Ref<Spline>& on, int32_t direction, Vector3 point, float atSpeed) {
    SplineLocation location = on->FindNearest(point);
    spline = on;
    Reset(direction, atSpeed, location.Distance);
}

void SplineTracker::RestartCursor() {
    cursor->Direction = reversed ? 1 : 0;
    cursor->Reset();
}

void SplineTracker::Reverse() {
    reversed = !reversed;
    RestartCursor();
    cachedDistance = kNoCachedDistance;
}

bool SplineTracker::Advance(float by) {
    if (spline == nullptr || !active) return false;
    splineLength = spline->get_Length();
    float x = reversed ? -by : by;
    float left = x;
    if (x != 0) {
        do {
            left = Step(left);
        } while (left != 0 && active);
    }
    pose = ComputePose();
    lastStep = x - left;
    return true;
}

float SplineTracker::Step(float by) {
    distance += by;
    switch (endMode) {
        case SplineEndMode::Stop: {
            bool overshoot = reversed ? distance < 0 : distance > splineLength;
            if (!overshoot) return 0;
            float clamped = std::clamp(distance, 0.f, splineLength);
            float rest = distance - clamped;
            distance = clamped;
            active = false;
            if (endReached) {
                pose = ComputePose();
                endReached->Invoke(sr::Ref<SplineTracker>(this));
            }
            return rest;
        }
        case SplineEndMode::Loop:
            if (!reversed && distance > splineLength) {
                distance -= splineLength;
                RestartCursor();
            } else if (reversed && distance < 0) {
                distance += splineLength;
                RestartCursor();
            }
            return 0;
        case SplineEndMode::PingPong:
            if (distance > splineLength) {
                distance = 2 * splineLength - distance;
                reversed = true;
                RestartCursor();
            } else if (distance < 0) {
                distance = -distance;
                reversed = false;
                RestartCursor();
            }
            return 0;
        default: return 0;
    }
}

float SplineTracker::PeekDistance(float by) const {
    float c = distance + (reversed ? -by : by);
    switch (endMode) {
        case SplineEndMode::PingPong:
            if (c > splineLength) return 2 * splineLength - c;
            if (c < 0) return -c;
            return c;
        case SplineEndMode::Stop:
            if ((!reversed && c > splineLength) || (reversed && c < 0)) return std::clamp(c, 0.f, splineLength);
            return c;
        case SplineEndMode::Loop:
            if (!reversed && c > splineLength) return c - splineLength;
            if (reversed && c < 0) return c + splineLength;
            return c;
        default: return c;
    }
}

float SplineTracker::AdvanceBySpeed() {
    float x = speed * OrvanEngine::Time::get_deltaTime();
    return Advance(x) ? x : 0.f;
}

TransformPose SplineTracker::ComputePose() {
    if (cachedDistance != distance) {
        TransformPose computed = spline->GetPose(cursor, distance);
        if (reversed && !keepFacing)
            computed.rotation = Quaternion::LookRotation(-PoseForward(computed), PoseUp(computed));
        cachedPose = computed;
        cachedDistance = distance;
    }
    return cachedPose;
}

TransformPose SplineTracker::CurrentOrGiven(const TransformPose& given) const {
    return spline != nullptr ? pose : given;
}

TransformPose SplineTracker::UpdateSmoothed(const TransformPose& previous) {
    if (snapNext) {
        snapNext = false;
        return CurrentOrGiven(previous);
    }
    float maxDegrees =
        std::max(kMinDegrees, OrvanEngine::Time::get_unscaledDeltaTime() / kReferenceFrame * kDegreesPerReferenceFrame);
    float step = speed * OrvanEngine::Time::get_deltaTime();
    bool moved = Advance(step);
    return Smooth(previous, snapRotation, moved ? kSmoothedReach * step : 0.f, maxDegrees);
}

TransformPose SplineTracker::Smooth(const TransformPose& previous, bool snapRotationNow, float maxDistance,
                                    float maxDegrees) {
    if (spline == nullptr) return previous;
    TransformPose target = ComputePose();
    Vector3 position = Vector3::MoveTowards(previous.position, target.position, maxDistance);
    Quaternion rotation =
        snapRotationNow ? target.rotation : Quaternion::RotateTowards(previous.rotation, target.rotation, maxDegrees);
    return MakePose(position, rotation);
}

}  // namespace Game
