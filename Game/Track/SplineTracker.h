#pragma once
// A position on one spline that moves along the path: the current spline,
// the distance along it, the travel direction, a speed, what happens at the
// spline's end, the pose, and an end event through which the owner moves
// the tracker onto the next spline within the same advance.
#include <cstdint>

#include "Game/Track/Spline.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

SR_ENUM_CLASS(SplineEndMode, int32_t, "", Stop = 0, Loop = 1, PingPong = 2);

class SplineTracker;

// Where a tracker should be put: a spline, a direction (1 = reversed) and a
// distance along the spline.
struct SplineTrackerState {
    SR_STRUCT(SplineTrackerState);

public:
    SR_FIELD(sr::Ref<Spline>, spline);
    SR_FIELD(int32_t, direction) = 0;
    SR_FIELD(float, distance) = 0;

    sr::Ref<Spline> get_Spline() const { return spline; }
    void set_Spline(const sr::Ref<Spline>& value) { spline = value; }
    int32_t get_Direction() const { return direction; }
    void set_Direction(int32_t value) { direction = value; }
    float get_Distance() const { return distance; }
    void set_Distance(float value) { distance = value; }
    void Reset(const sr::Ref<Spline>& on, int32_t towards, float at) {
        spline = on;
        direction = towards;
        distance = at;
    }
    bool get_IsValid() const { return spline.get() != nullptr; }
    // Puts the tracker there at its own speed.
    void ApplyTo(const sr::Ref<SplineTracker>& tracker) const;
};

class SplineTracker : public System::Object {
    SR_CLASS(SplineTracker, System::Object);

public:
    using SplineTrackerHandler = sr::Delegate<void(sr::Ref<SplineTracker>)>;
    using SplinePoseFilter = sr::Delegate<bool(TransformPose)>;

    SplineTracker();
    SplineTracker(const sr::Ref<Spline>& on, float atDistance, float atSpeed);
    explicit SplineTracker(const sr::Ref<SplineTracker>& other);

    // Copies the place, the mode, the speed, the pose, the end handlers and
    // the last step; the cursor is cloned. Snapping, facing, notification
    // and the pose cache stay.
    void CopyFrom(const sr::Ref<SplineTracker>& other);
    // A member-wise copy with its own cursor that notifies no spline.
    sr::Ref<SplineTracker> Clone() const;

    void Reset(int32_t direction, float atSpeed, float atDistance);
    void Restart(float atSpeed) { Reset(0, atSpeed, 0); }
    void PlaceAtNearest(const sr::Ref<Spline>& on, int32_t direction, OrvanEngine::Vector3 point, float atSpeed);
    void PlaceAtNearest(const sr::Ref<Spline>& on, OrvanEngine::Vector3 point, float atSpeed) {
        PlaceAtNearest(on, 0, point, atSpeed);
    }

    // Moves by a distance (against the spline when reversed); false, with
    // nothing changed, without a living spline or when inactive.
    bool Advance(float by);
    float AdvanceBySpeed();
    // Where Advance would end within the current spline.
    float PeekDistance(float by) const;
    TransformPose ComputePose();
    void RefreshPose() { pose = ComputePose(); }
    TransformPose UpdateSmoothed(const TransformPose& previous);
    TransformPose CurrentOrGiven(const TransformPose& given) const;
    TransformPose Smooth(const TransformPose& previous, bool snapRotationNow, float maxDistance, float maxDegrees);

    void Reverse();
    void Activate() { active = true; }
    void Deactivate() { active = false; }
    void RequestSnap() { snapNext = true; }
    bool get_IsTracking() const { return spline != nullptr && active; }
    int32_t GetExitMarker() const { return spline->GetEndMarker(!reversed); }

    float get_Distance() const { return distance; }
    float get_SplineLength() const { return splineLength; }
    bool get_Reversed() const { return reversed; }
    TransformPose get_Pose() const { return pose; }
    bool get_SnapRotation() const { return snapRotation; }
    void set_SnapRotation(bool value) { snapRotation = value; }
    bool get_KeepFacing() const { return keepFacing; }
    void set_KeepFacing(bool value) { keepFacing = value; }
    SplineEndMode get_EndMode() const { return endMode; }
    void set_EndMode(SplineEndMode value) { endMode = value; }
    float get_Speed() const { return speed; }
    void set_Speed(float value) { speed = value; }
    bool get_Active() const { return active; }
    void set_Active(bool value) { active = value; }
    sr::Ref<Spline> get_Spline() const { return spline; }
    void set_Spline(const sr::Ref<Spline>& value) { spline = value; }
    bool get_NotifySplines() const { return notifySplines; }
    void set_NotifySplines(bool value) { notifySplines = value; }
    float get_LastStep() const { return lastStep; }
    void set_LastStep(float value) { lastStep = value; }
    sr::Ref<SplineSearchCursor> get_Cursor() const { return cursor; }
    void add_EndReached(const sr::Ref<SplineTrackerHandler>& handler) { endReached = sr::Combine(endReached, handler); }
    void remove_EndReached(const sr::Ref<SplineTrackerHandler>& handler) {
        endReached = sr::Remove(endReached, handler);
    }

private:
    void ResetState(int32_t direction, float atDistance);
    // A wrap or a turn: the cursor starts afresh in the new direction.
    void RestartCursor();
    float Step(float by);

    SR_PRIVATE_FIELD(float, distance) = 0;
    SR_PRIVATE_FIELD(float, splineLength) = 0;
    SR_PRIVATE_FIELD(bool, reversed) = false;
    SR_PRIVATE_FIELD(TransformPose, pose);
    SR_PRIVATE_FIELD(bool, snapNext) = false;
    SR_PRIVATE_FIELD(bool, snapRotation) = false;
    SR_PRIVATE_FIELD(sr::Ref<SplineSearchCursor>, cursor);
    SR_PRIVATE_FIELD(float, cachedDistance) = -1.f;
    SR_PRIVATE_FIELD(TransformPose, cachedPose);
    SR_PRIVATE_FIELD(sr::Ref<SplineTrackerHandler>, endReached);
    SR_PRIVATE_FIELD(bool, keepFacing) = false;
    SR_PRIVATE_FIELD(SplineEndMode, endMode) = SplineEndMode::Stop;
    SR_PRIVATE_FIELD(float, speed) = 0;
    SR_PRIVATE_FIELD(bool, active) = false;
    SR_PRIVATE_FIELD(sr::Ref<Spline>, spline);
    SR_PRIVATE_FIELD(bool, notifySplines) = false;
    SR_PRIVATE_FIELD(float, lastStep) = 0;
};

}  // namespace Game
