#pragma once
#include "Runtime/Animation/Kinetra/Skeleton.h"

// A human bone's muscle values (x twist, y and z swing; -1 and 1 at the
// limits) and the local rotation of its skeleton node, both ways.
namespace kinetra {

void MuscleToLocalRotation(const Skeleton& skeleton, SkeletonPose& pose, const float4& muscles, int32_t node);
float4 LocalRotationToMuscle(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node);

// The rational tangent the muscle conversions share.
float MuscleTangent(float halfAngle);

}  // namespace kinetra
