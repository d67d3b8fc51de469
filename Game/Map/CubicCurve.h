#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// One cubic Bezier segment of a map path: four control points kept as
// offsets from the object's position (its rotation and scale play no part),
// so that moving the object moves the curve. The optional start and end
// nodes feed the first and the last point.
class CubicCurve : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CubicCurve, OrvanEngine::ScriptBehaviour);

public:
    using Vector3 = OrvanEngine::Vector3;
    using PointArray = sr::Array<Vector3>;
    using PointList = System::Collections::Generic::List<Vector3>;
    static constexpr int32_t kLengthSegments = 15;

    SR_FIELD(sr::Ref<PointArray>, points);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, startNode);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, endNode);
    SR_FIELD(float, length) = 0.f;

    // (0, 0, 0), (1, 0, 0), (2, 0, 0), (3, 0, 0).
    void Construct() override;

    sr::Ref<PointArray> get_Points() const { return points; }
    void set_Points(const sr::Ref<PointArray>& value) { points = value; }
    // The world point at t, clamped to 0..1; fewer than four points raise
    // IndexOutOfRangeException.
    Vector3 PointAt(float t);
    // count + 1 world points at t = i / count; count is at least 1.
    sr::Ref<PointList> Sample(int32_t count);
    // The length of a 15-segment polyline along the curve, kept in length.
    float ComputeLength();
    // The ends at two world points: the first and last points in the
    // object's space, the inner two a third and two thirds of the way.
    void SetEnds(Vector3 from, Vector3 to);
    void SetNodes(const sr::Ref<OrvanEngine::Transform>& start, const sr::Ref<OrvanEngine::Transform>& end);
    // The first and last points follow the nodes, where there are nodes.
    void UpdateEnds();
};

}  // namespace Game
