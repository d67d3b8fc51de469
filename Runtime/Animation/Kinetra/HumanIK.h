#pragma once
#include "Runtime/Animation/Kinetra/Human.h"

// What a humanoid pose asks for beyond its muscles: the look-at of body,
// head and eyes, the four limb goals by position and rotation, and the
// later spread of limb twist between neighbouring bones. Everything works
// on the human skeleton's local pose and keeps the global pose in step
// branch by branch. Bones are human bone indices.
namespace kinetra {

void SolveHumanoidIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global);

// The look-at target pulled towards the head's look direction by the clamp
// weight (1 keeps it within 90 degrees, 0 leaves it).
float4 LookAtClampTarget(const Human& human, const SkeletonPose& global, const float4& target, float clamp);
float4 LookAtRotation(const float4& pivot, const float4& eye, const float4& boneFrame, const float4& lookAxis,
                      const float4& target, float weight);
void LimbStretch(const Human& human, int32_t top, int32_t mid, int32_t end, const float4& target, float stretch,
                 SkeletonPose& local, SkeletonPose& global);
void SolveTwoBoneIK(const Human& human, int32_t top, int32_t mid, int32_t end, const float4& goal,
                    SkeletonPose& local, SkeletonPose& global, float weight);
void SetGoalRotation(const Human& human, const float4& rotation, int32_t goal, SkeletonPose& local,
                     SkeletonPose& global);
void MoveTwistToParent(const Human& human, SkeletonPose& local, SkeletonPose& global, int32_t mid, int32_t end);
void DistributeTwist(const Human& human, SkeletonPose& local, SkeletonPose& global, int32_t top, int32_t end,
                     float factor);
void DistributeLimbTwist(const Human& human, SkeletonPose& local, SkeletonPose& global);
void RealignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& rotation, int32_t node);

// The top, mid and end bones of a goal's limb.
void GoalLimb(int32_t goal, int32_t& top, int32_t& mid, int32_t& end);

}  // namespace kinetra
