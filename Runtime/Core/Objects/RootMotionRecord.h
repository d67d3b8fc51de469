#pragma once
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

// What "OnAnimatorMoveBuiltin" hands a game object's components when an
// Animator applies its root motion (parameter kMessageParameterRootMotion):
// this step's move in world space, the root's new world rotation, how much
// of gravity the animation leaves to physics, and whether a receiver took
// the move over (then the Animator leaves the transform alone).
struct RootMotionRecord {
    Vector3f deltaPosition{0, 0, 0};
    Quaternionf rotation{0, 0, 0, 1};
    float gravityWeight = 0;
    bool handled = false;
};
