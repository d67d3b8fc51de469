#include "Game/Track/SplineFinder.h"

#include <cmath>

#include "ScriptAPI/Debug.h"

namespace Game {

using OrvanEngine::Vector3;

SplineMatch SplineFinder::FindAligned(const SplineList& splines, const sr::Ref<PoseFilter>& filter, Vector3 point,
                                      float maxDistance, Vector3 direction) {
    SplineMatch best;
    SplineLocation bestLocation;
    for (const sr::Ref<Spline>& spline : splines) {
        SplineLocation location = spline->FindNearest(point);
        if (location.SqrDistance > maxDistance) continue;
        TransformPose pose = spline->GetPose(location.Distance);
        if (filter && !filter->Invoke(pose)) continue;
        Vector3 facing = PoseForward(pose);
        float d = Vector3::Dot(direction, facing);
        if (std::fabs(d) <= kMinAlignment) {
            Vector3 from = pose.position + Vector3::get_up();
            OrvanEngine::Debug::DrawLine(from, from + direction, OrvanEngine::Color(1, 0, 0, 1), kDebugLineSeconds, true);
            OrvanEngine::Debug::DrawLine(from, from + facing, OrvanEngine::Color(0, 1, 0, 1), kDebugLineSeconds, true);
            continue;
        }
        float remaining = d < 0 ? location.Distance : spline->get_Length() - location.Distance;
        if (remaining < kMinRemaining) continue;
        if (best.spline.get() == nullptr || bestLocation.SqrDistance > location.SqrDistance) {
            best.spline = spline;
            best.reversed = d < 0;
            bestLocation = location;
        }
    }
    if (best.spline.get() == nullptr) return SplineMatch();
    best.distance = bestLocation.Distance;
    return best;
}

SplineMatch SplineFinder::FindNearestEndpoint(const SplineList& splines, bool atEnd, float x, float, float z,
                                              float maxSquaredDistance) {
    SplineMatch best;
    float bestSquared = 0;
    for (const sr::Ref<Spline>& spline : splines) {
        if (spline->NeedsRebuild()) continue;
        Vector3 p = spline->GetPose(atEnd ? spline->get_Length() : 0.f).position;
        float s = Vector3::SqrMagnitude(Vector3(x - p.x, 0, z - p.z));
        if (s > maxSquaredDistance) continue;
        if (best.spline.get() == nullptr || bestSquared > s) {
            best.spline = spline;
            bestSquared = s;
        }
    }
    return best;
}

}  // namespace Game
