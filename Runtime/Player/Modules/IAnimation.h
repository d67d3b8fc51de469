#pragma once
#include <cstdint>

class Animator;
class Matrix4x4f;
struct SkeletonPose;

// The animator runtime's services to skinned mesh renderers. Installed by
// the animator class initialisation.
class IAnimation {
public:
    IAnimation() = default;
    IAnimation(const IAnimation&) = delete;
    IAnimation& operator=(const IAnimation&) = delete;

    using SkinMatricesTask = void (*)(void* taskData);

    virtual const SkeletonPose* GetGlobalSpaceSkeletonPose(Animator& animator) = 0;
    virtual void CalculateSkinMatrices(Animator& animator, const int* skeletonIndices, int count,
                                       Matrix4x4f* matrices) = 0;
    virtual SkinMatricesTask GetCalculateSkinMatricesTask() = 0;
    // False makes the caller drop the mapping.
    virtual bool PathHashesToIndices(Animator& animator, const uint32_t* boneHashes, int count, int* indices) = 0;
    virtual ~IAnimation() = default;
};

IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* animation);
