#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/ClipMuscle.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"
#include "Runtime/Animation/Kinetra/Xform.h"

// The two non-value results of an evaluation, the root-motion record and
// the humanoid pose in muscle space, with the masks that select their parts
// and every blend, copy and mirror on them. All work in place and allocate
// nothing.
namespace kinetra {

struct MotionOutput {
    xform m_DX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    xform m_TargetX;
    float m_GravityWeight = 0;
};

void ResetMotionOutput(MotionOutput& motion);
void MotionOutputCopy(MotionOutput& destination, const MotionOutput& source, bool generic, bool human,
                      const HumanPoseMask& mask);
void MotionOutputBlend(MotionOutput& output, const MotionOutput* const* motions, const float* weights,
                       uint32_t count, bool generic, bool human, const HumanPoseMask& mask);
// The same over a contiguous array of motions.
void MotionOutputBlend(MotionOutput& output, const MotionOutput* motions, const float* weights, uint32_t count,
                       bool generic, bool human, const HumanPoseMask& mask);
void MotionOutputLayerBlend(MotionOutput& output, const MotionOutput& layer, bool generic, bool human,
                            const HumanPoseMask& mask, float weight);
void MotionOutputLayerAdd(MotionOutput& output, const MotionOutput& layer, bool generic, bool human,
                          const HumanPoseMask& mask, float weight);

void HumanPoseReset(HumanPose& pose);
void HumanPoseClear(HumanPose& pose);
void HumanPoseCopy(HumanPose& destination, const HumanPose& source, bool musclesOnly = false);
void HumanPoseMaskedCopy(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
void HumanPoseAdd(HumanPose& destination, const HumanPose& a, const HumanPose& b);
void HumanPoseSub(HumanPose& destination, const HumanPose& a, const HumanPose& b);
void HumanPoseWeight(HumanPose& destination, const HumanPose& source, float weight);
void HumanPoseMirror(HumanPose& pose);
void HumanPoseBlend(HumanPose& output, const HumanPose* const* poses, const float* weights, uint32_t count);
void HumanPoseBlend(HumanPose& output, const HumanPose* poses, const float* weights, uint32_t count);
void HumanPoseLayerBlend(HumanPose& destination, const HumanPose& layer, const HumanPoseMask& mask, float weight);
void HumanPoseLayerAdd(HumanPose& destination, const HumanPose& layer, const HumanPoseMask& mask, float weight);

// Per skeleton node the value indices of its position, rotation and scale
// (-1 for none).
struct SkeletonNodeValueIndex {
    int32_t m_T = -1;
    int32_t m_Q = -1;
    int32_t m_S = -1;
};

// Nodes from first to count, except those the human map names (entry not
// -1), take their values; a -1 index takes the default pose's component.
void ValueArrayToSkeletonPose(uint32_t count, const SkeletonPose& defaultPose, const ValueArray& values,
                              const SkeletonNodeValueIndex* indices, SkeletonPose& output,
                              const int32_t* humanNodeMap, uint32_t firstNode);
void SkeletonPoseToValueArray(uint32_t count, const SkeletonPose& pose, const SkeletonNodeValueIndex* indices,
                              ValueArray& values);

}  // namespace kinetra
