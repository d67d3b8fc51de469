#pragma once
#include "Runtime/Animation/Kinetra/Skeleton.h"
#include "Runtime/Player/Modules/IAnimation.h"

// The animator runtime's IAnimation: skin matrices straight from an
// Animator's evaluated skeleton pose (or its avatar's default pose placed at
// the Animator), and mesh bones mapped to skeleton nodes by path hash.
class KinetraAnimation final : public IAnimation {
public:
    const kinetra::SkeletonPose* GetGlobalSpaceSkeletonPose(Animator& animator) override;
    bool CalculateSkinMatrices(Animator& animator, const uint16_t* boneIndices, int count,
                               Matrix4x4f* output) override;
    SkinMatricesTask GetCalculateSkinMatricesTask() override;
    bool PathHashesToIndices(Animator& animator, const uint32_t* boneHashes, int count, uint16_t* indices) override;
    ~KinetraAnimation() override = default;
};

// Installs one KinetraAnimation as the engine's IAnimation, and removes it.
void CreateKinetraAnimation();
void DestroyKinetraAnimation();

// The skin matrices of count nodes of a global pose.
void SkinMatricesFromPose(const kinetra::SkeletonPose& pose, const uint16_t* boneIndices, int count,
                          Matrix4x4f* output);
// The job function over a SkinMatrixJob.
void* CalculateSkinMatricesJob(void* job);
