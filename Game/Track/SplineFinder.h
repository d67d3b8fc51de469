#pragma once
// Picks the spline a point belongs to among a set of track splines: the
// nearest one running along a direction, or the one whose start or end
// lies nearest in the horizontal plane.
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The spline found (null: no match), the distance along it and whether the
// match runs against the spline's own direction.
struct SplineMatch {
    SR_STRUCT(SplineMatch);

public:
    SR_FIELD(sr::Ref<Spline>, spline);
    SR_FIELD(float, distance) = 0;
    SR_FIELD(bool, reversed) = false;
};

class SplineFinder : public System::Object {
    SR_CLASS(SplineFinder, System::Object);

public:
    using SplineList = System::Collections::Generic::List<sr::Ref<Spline>>;
    using PoseFilter = SplineTracker::SplinePoseFilter;

    static constexpr float kMinAlignment = 0.85f;
    static constexpr float kMinRemaining = 0.5f;
    static constexpr float kDebugLineSeconds = 9999.f;

    // The nearest spline within maxDistance (compared with the squared
    // distance of the nearest point) whose direction there has an absolute
    // cosine above 0.85 with the direction and at least 0.5 left in the
    // direction of travel; the filter (may be null) can refuse a pose.
    static SplineMatch FindAligned(const SplineList& splines, const sr::Ref<PoseFilter>& filter,
                                   OrvanEngine::Vector3 point, float maxDistance, OrvanEngine::Vector3 direction);
    // The built spline whose start (end) is horizontally nearest to (x, z),
    // at most the squared distance away; y is ignored.
    static SplineMatch FindNearestEndpoint(const SplineList& splines, bool atEnd, float x, float y, float z,
                                           float maxSquaredDistance);
    static SplineMatch FindNearestStart(const SplineList& splines, float x, float y, float z, float maxSquaredDistance) {
        return FindNearestEndpoint(splines, false, x, y, z, maxSquaredDistance);
    }
};

}  // namespace Game
