#pragma once
// Small pose helpers of the track: the axes of a pose, a pose kept relative
// to an anchor transform, and the rotation of a matrix.
#include "Game/Rings/Trails/TrailServices.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

inline TransformPose MakePose(OrvanEngine::Vector3 position, OrvanEngine::Quaternion rotation) {
    TransformPose pose;
    pose.position = position;
    pose.rotation = rotation;
    return pose;
}
inline OrvanEngine::Vector3 PoseForward(const TransformPose& pose) {
    return pose.rotation * OrvanEngine::Vector3::get_forward();
}
inline OrvanEngine::Vector3 PoseUp(const TransformPose& pose) { return pose.rotation * OrvanEngine::Vector3::get_up(); }
inline OrvanEngine::Vector3 PoseRight(const TransformPose& pose) {
    return pose.rotation * OrvanEngine::Vector3::get_right();
}
inline TransformPose PoseOf(const sr::Ref<OrvanEngine::Transform>& transform) {
    return MakePose(transform->get_position(), transform->get_rotation());
}

// The look rotation whose forward is the matrix's third column and whose up
// is its second.
inline OrvanEngine::Quaternion RotationOfMatrix(const OrvanEngine::Matrix4x4& m) {
    OrvanEngine::Vector4 forward = m.GetColumn(2);
    OrvanEngine::Vector4 up = m.GetColumn(1);
    return OrvanEngine::Quaternion::LookRotation(OrvanEngine::Vector3(forward.x, forward.y, forward.z).get_normalized(),
                                                 OrvanEngine::Vector3(up.x, up.y, up.z));
}

// A pose kept in an anchor's local space, so that it follows the anchor.
struct AnchoredPose {
    SR_STRUCT(AnchoredPose);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, anchor);
    SR_FIELD(OrvanEngine::Vector3, localPosition);
    SR_FIELD(OrvanEngine::Quaternion, rotation);

    AnchoredPose() = default;
    AnchoredPose(sr::Ref<OrvanEngine::Transform> on, const TransformPose& world)
        : anchor(std::move(on)), localPosition(anchor->InverseTransformPoint(world.position)), rotation(world.rotation) {}
    TransformPose ToWorld() const { return MakePose(anchor->TransformPoint(localPosition), rotation); }
};

}  // namespace Game
