#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Graphics/SkinMatrixJob.h"

class Animator;
namespace kinetra {
struct SkeletonPose;
}

// The animator runtime's services to skinned meshes. Installed by the
// animator class initialisation; without it the null object has no pose,
// no matrices and no bone indices.
class IAnimation {
public:
    IAnimation() = default;
    IAnimation(const IAnimation&) = delete;
    IAnimation& operator=(const IAnimation&) = delete;

    // Processes one SkinMatrixJob (its data); returns null.
    using SkinMatricesTask = void* (*)(void* job);

    // The Animator's evaluated global skeleton pose, or null.
    virtual const kinetra::SkeletonPose* GetGlobalSpaceSkeletonPose(Animator& animator) = 0;
    // One matrix per bone; false without a pose or an avatar to take one from.
    virtual bool CalculateSkinMatrices(Animator& animator, const uint16_t* boneIndices, int count,
                                       Matrix4x4f* output) = 0;
    virtual SkinMatricesTask GetCalculateSkinMatricesTask() = 0;
    // The skeleton nodes of the bones' path hashes; false when one is missing
    // (0xFFFF stored for it) or the Animator keeps its transform hierarchy.
    virtual bool PathHashesToIndices(Animator& animator, const uint32_t* boneHashes, int count,
                                     uint16_t* indices) = 0;
    virtual ~IAnimation() = default;
};

// The installed object, or the null object.
IAnimation& GetIAnimation();
// Null puts the null object back; answers the previous object (null when the
// null object answered).
IAnimation* SetIAnimation(IAnimation* animation);
// Whether a module installed its object.
bool HasIAnimation();
