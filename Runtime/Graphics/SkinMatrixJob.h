#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"

// The deferred computation of one renderer's skin matrices by the animator
// runtime: output[i] = rootMatrix x pose(indices[i]) x bindPoses[i]. The
// skinned meshes fill it, the animator's job function reads it.
struct SkinMatrixJob {
    const void* pose = nullptr;  // the animator's global-space skeleton pose
    const uint16_t* skeletonIndices = nullptr;
    Matrix4x4f rootMatrix;
    int boneCount = 0;
    const Matrix4x4f* bindPoses = nullptr;  // null without bind poses
    float* output = nullptr;                // the skin job's matrices
};
