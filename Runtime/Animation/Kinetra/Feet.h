#pragma once
#include "Runtime/Animation/Kinetra/Human.h"

// Keeps a foot goal from sliding: fully weighted, moved from where the foot
// was last frame no faster than the body and the clip's own foot allow,
// then spread sideways by the feet spacing.
namespace kinetra {

struct FootStabilizeInput {
    float deltaTime = 0;
    bool stabilize = false;  // the stabilize-feet request
    bool firstEvaluation = true;
    xform avatarX;           // the avatar at the end of the previous frame
    xform predictedAvatarX;  // where this frame's root motion takes it
    float speedT = 0;        // the clip foot's translation speed
    float speedR = 0;        // and rotation speed
};

// foot is the foot's transform of the previous frame, updated when limited.
void StabilizeFoot(bool left, const Human& human, const FootStabilizeInput& input, xform& foot, HumanGoal& goal);

// 2 atan of each vector component over w (w 0 taken as 2^-20), and back.
float4 QuaternionToRotationVector(const float4& q);
float4 RotationVectorToQuaternion(const float4& r);

}  // namespace kinetra
