#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// A Catmull-Rom curve through a list of points, for tweens that follow a
// path. The first and last points only steer the ends: the curve runs from
// the second point (t = 0) to the second-to-last (t = 1), and values of t
// above 1 carry the last section on past its end.
class PathSpline final : public System::Object {
    SR_CLASS(PathSpline, System::Object);

public:
    using PointArray = sr::Array<OrvanEngine::Vector3>;

    // The spline's own copy of the points it was made with.
    SR_FIELD(sr::Ref<PointArray>, points);

    PathSpline() = default;
    // Copies the array (NullReferenceException for none).
    explicit PathSpline(const sr::Ref<PointArray>& source);

    // The point of the curve at t. Needs at least four points and t not
    // below 0: otherwise (NaN included) IndexOutOfRangeException.
    OrvanEngine::Vector3 Interpolate(float t) const;
};

}  // namespace Game
