#pragma once
// What the trails ask of the track and of the hero: a row's spline
// tracker, the lane next to it and the hero's jump arc. The track
// generation and the hero fill these from their own splines, trackers and
// jump profiles; the trails see nothing else of them.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// A position and a rotation on the track.
struct TransformPose {
    SR_STRUCT(TransformPose);

public:
    SR_FIELD(OrvanEngine::Vector3, position);
    SR_FIELD(OrvanEngine::Quaternion, rotation);

    // Position interpolated linearly, rotation by the same factor.
    static TransformPose Lerp(const TransformPose& a, const TransformPose& b, float t) {
        TransformPose pose;
        pose.position = OrvanEngine::Vector3::Lerp(a.position, b.position, t);
        pose.rotation = OrvanEngine::Quaternion::Lerp(a.rotation, b.rotation, t);
        return pose;
    }
};

// A place on one spline: the spline and a distance along it.
struct TrailSplineLocation {
    SR_STRUCT(TrailSplineLocation);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Component>, spline);
    SR_FIELD(float, distance) = 0;
};

// A spline tracker: where a template row lies on the track.
class TrailTracker : public System::Object {
    SR_CLASS(TrailTracker, System::Object);

public:
    // A copy that moves on its own.
    virtual sr::Ref<TrailTracker> Clone() = 0;
    // Recomputes the pose from the tracker's current position.
    virtual void RecomputePose() = 0;
    virtual TransformPose get_Pose() = 0;
    // The spline the tracker is on (a component of its own game object) and
    // its distance along that spline.
    virtual sr::Ref<OrvanEngine::Component> get_Spline() = 0;
    virtual float get_SplineDistance() = 0;
    // Its distance along the whole track.
    virtual float get_TrackDistance() = 0;
};

// The track's lanes: how a pose on one lane's spline carries over to the
// neighbouring lane.
class TrailLaneProvider : public System::Object {
    SR_CLASS(TrailLaneProvider, System::Object);

public:
    // The number of track lanes (at least three; lanes 0, 1 and 2 carry
    // trails).
    virtual int32_t get_LaneCount() = 0;
    // The location on the neighbouring lane's spline that matches the
    // tracker's spline and pose: the lane below it (0 from 1) when
    // rightSide is false, the lane above it (2 from 1) when it is true.
    virtual TrailSplineLocation FindNeighbourLocation(const sr::Ref<TrailTracker>& tracker, bool rightSide) = 0;
    // The pose on a spline at a distance along it.
    virtual TransformPose GetPose(const sr::Ref<OrvanEngine::Component>& spline, float distance) = 0;
};

// The hero's jump at the current run speed.
class TrailJumpArc : public System::Object {
    SR_CLASS(TrailJumpArc, System::Object);

public:
    // The profile's peak height.
    virtual float get_PeakHeight() = 0;
    // The jump's whole length along the track.
    virtual float get_Length() = 0;
    // The height of the jump at a distance along it.
    virtual float HeightAt(float distance) = 0;
};

}  // namespace Game
