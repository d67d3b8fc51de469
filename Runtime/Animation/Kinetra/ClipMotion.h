#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/ClipMuscle.h"
#include "Runtime/Animation/Kinetra/ClipSampling.h"
#include "Runtime/Animation/Kinetra/HumanPose.h"

// The root motion and human pose of one evaluated clip: the generic path
// takes the motion from the clip's motion curves, the humanoid path from
// those or from the body root under the clip's root-motion settings, and
// builds the pose from the muscle channels.
namespace kinetra {

struct ClipInput {
    float time = 0;          // normalized, not wrapped
    float previousTime = 0;  // normalized
    int32_t targetIndex = 0;  // 0 root, 1 body, 2..5 goals
    float targetTime = 1.0f;
    bool reverse = false;
    bool mirror = false;
    float cycleOffset = 0;
};

// a relative to m (m's scale not applied; scale 1).
xform XformRelative(const xform& a, const xform& m);
xform XformInverse(const xform& a);
float4 QuaternionYaw(const float4& q);
// The rotation about the vertical axis by an offset in degrees, its half
// angle clamped short of a quarter turn.
float4 OrientationOffsetRotation(float degrees);

bool HasMotionCurves(const ClipMuscleConstant& constant);
void HumanPoseFromClipValues(const ClipMuscleConstant& constant, const float* values, HumanPose& pose);
void HumanPoseFromClipStartValues(const ClipMuscleConstant& constant, HumanPose& pose);

void EvaluateGenericClipMotion(const ClipMuscleConstant& constant, const ClipInput& input, MotionOutput& motion,
                               ClipMemory& memory);
void EvaluatePreviousHumanRoot(const ClipMuscleConstant& constant, const ClipInput& input, MotionOutput& motion,
                               ClipMemory& memory);
void EvaluateHumanClip(const ClipMuscleConstant& constant, const ClipInput& input, const float* values,
                       MotionOutput& motion, HumanPose& pose, ClipMemory& memory);

}  // namespace kinetra
