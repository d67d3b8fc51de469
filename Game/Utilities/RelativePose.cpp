#include "Game/Utilities/RelativePose.h"

namespace Game {

// A null anchor, or a destroyed one, raises NullReferenceException in the
// engine calls below.
void RelativePose::Set(OrvanEngine::Vector3 position, OrvanEngine::Quaternion rotation) {
    localPose.position = anchor->InverseTransformPoint(position);
    localPose.rotation = rotation;
}

void RelativePose::SetFromTransform(const TransformRef& transform) {
    Set(transform->get_position(), transform->get_rotation());
}

TransformPose RelativePose::WorldPose() const {
    TransformPose pose;
    pose.position = anchor->TransformPoint(localPose.position);
    pose.rotation = localPose.rotation;
    return pose;
}

}  // namespace Game
