#pragma once
#include <cstdint>
#include <vector>

#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// The uniform Catmull-Rom curve through c0..c3, from c1 at u = 0 to c2 at 1.
OrvanEngine::Vector3 CatmullRom(OrvanEngine::Vector3 c0, OrvanEngine::Vector3 c1, OrvanEngine::Vector3 c2,
                                OrvanEngine::Vector3 c3, float u);

// One segment of the set piece's path, resampled to evenly spaced poses
// (positions in the anchor's space): segment -1 runs from the start pose to
// the first waypoint, segment i from waypoint i to i + 1.
class PosePath : public System::Object {
    SR_CLASS(PosePath, System::Object);

public:
    using PoseArray = sr::Array<TransformPose>;

    PosePath() = default;
    PosePath(int32_t index, const TransformPose& start, const sr::Ref<PoseArray>& waypoints, float step, float spacing);

    // The pose at a fraction of the path's length: the first at 0, the last
    // from 0.99999, else between the two samples around it.
    TransformPose At(float fraction) const;
    int32_t get_Count() const { return static_cast<int32_t>(distances.size()); }
    float get_Length() const { return length; }
    float DistanceOf(int32_t sample) const { return distances[size_t(sample)]; }
    // Short crosses at the samples, placed by the transform.
    void DrawDebug(const sr::Ref<OrvanEngine::Transform>& space) const;

private:
    std::vector<float> distances;
    std::vector<TransformPose> poses;
    float length = 0;
};

}  // namespace Game
