#include "Game/Cameras/PosePath.h"

#include <algorithm>

#include "ScriptAPI/Color.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;

Vector3 CatmullRom(Vector3 c0, Vector3 c1, Vector3 c2, Vector3 c3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (c1 * 2.f + (c2 - c0) * u + (c0 * 2.f - c1 * 5.f + c2 * 4.f - c3) * u2 +
            (c1 * 3.f - c0 - c2 * 3.f + c3) * u3) *
           0.5f;
}

PosePath::PosePath(int32_t index, const TransformPose& start, const sr::Ref<PoseArray>& waypoints, float step,
                   float spacing) {
    const int32_t count = waypoints->Length();
    const auto at = [&](int32_t i) { return (*waypoints)[i]; };
    const TransformPose c0 = index < 1 ? start : at(index - 1);
    const TransformPose c1 = index == -1 ? start : at(index);
    const TransformPose c2 = at(index + 1);
    const TransformPose c3 = index + 2 == count ? at(count - 1) : at(index + 2);
    const auto forward = [](const TransformPose& p) { return p.rotation * Vector3(0, 0, 1); };
    const auto up = [](const TransformPose& p) { return p.rotation * Vector3(0, 1, 0); };
    float u = 0, total = 0, accumulated = spacing;
    Vector3 previous = c1.position;
    while (true) {
        const float v = std::min(1.f, u);
        const Vector3 point = CatmullRom(c0.position, c1.position, c2.position, c3.position, v);
        if (u >= 1 || accumulated >= spacing) {
            TransformPose pose;
            pose.position = point;
            pose.rotation = Quaternion::LookRotation(CatmullRom(forward(c0), forward(c1), forward(c2), forward(c3), v),
                                                     CatmullRom(up(c0), up(c1), up(c2), up(c3), v));
            poses.push_back(pose);
            distances.push_back(total);
            accumulated = 0;
        }
        const float chord = Vector3::Distance(previous, point);
        total += chord;
        if (u >= 1) break;
        accumulated += chord;
        previous = point;
        u += step;
    }
    length = total;
}

TransformPose PosePath::At(float fraction) const {
    if (fraction >= 0.99999f) return poses.back();
    if (fraction == 0) return poses.front();
    const float target = length * fraction;
    const auto upper = std::lower_bound(distances.begin(), distances.end(), target);
    if (upper == distances.end()) return poses.back();
    const size_t high = size_t(upper - distances.begin());
    if (*upper == target || high == 0) return poses[high];
    const size_t low = high - 1;
    return TransformPose::Lerp(poses[low], poses[high],
                               (target - distances[low]) / (distances[high] - distances[low]));
}

void PosePath::DrawDebug(const sr::Ref<Transform>& space) const {
    for (const TransformPose& pose : poses) {
        const Vector3 at = space->TransformPoint(pose.position);
        OrvanEngine::Debug::DrawLine(at, at + Vector3(0, 0.2f, 0), OrvanEngine::Color(0, 1, 0, 1));
        OrvanEngine::Debug::DrawLine(at, at + Vector3(0.2f, 0, 0), OrvanEngine::Color(1, 0, 0, 1));
    }
}

}  // namespace Game
