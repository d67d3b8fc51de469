#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/Human.h"
#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"

// The avatar blob: the character's whole skeleton with its bind and default
// poses and node names, the optional human description with the maps
// between the two skeletons, and the root-motion bone with its chain.
namespace kinetra {

struct AvatarConstant {
    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_DefaultPose;
    uint32_t m_SkeletonNameIDCount = 0;
    OffsetPtr<uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<Human> m_Human;
    uint32_t m_HumanSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonIndexArray;
    uint32_t m_HumanSkeletonReverseIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonReverseIndexArray;
    int32_t m_RootMotionBoneIndex = -1;
    xform m_RootMotionBoneX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    OffsetPtr<SkeletonPose> m_RootMotionSkeletonPose;
    uint32_t m_RootMotionSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_RootMotionSkeletonIndexArray;

    static const char* GetTypeString() { return "AvatarConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(3);
        transfer.Transfer(m_AvatarSkeleton, "m_AvatarSkeleton");
        transfer.Transfer(m_AvatarSkeletonPose, "m_AvatarSkeletonPose");
        transfer.Transfer(m_DefaultPose, "m_DefaultPose");
        TransferArray(transfer, m_SkeletonNameIDCount, m_SkeletonNameIDArray, "m_SkeletonNameIDArray");
        transfer.Transfer(m_Human, "m_Human");
        TransferArray(transfer, m_HumanSkeletonIndexCount, m_HumanSkeletonIndexArray, "m_HumanSkeletonIndexArray");
        TransferArray(transfer, m_HumanSkeletonReverseIndexCount, m_HumanSkeletonReverseIndexArray,
                      "m_HumanSkeletonReverseIndexArray");
        transfer.Transfer(m_RootMotionBoneIndex, "m_RootMotionBoneIndex");
        transfer.Transfer(m_RootMotionBoneX, "m_RootMotionBoneX");
        transfer.Transfer(m_RootMotionSkeleton, "m_RootMotionSkeleton");
        transfer.Transfer(m_RootMotionSkeletonPose, "m_RootMotionSkeletonPose");
        TransferArray(transfer, m_RootMotionSkeletonIndexCount, m_RootMotionSkeletonIndexArray,
                      "m_RootMotionSkeletonIndexArray");
        transfer.Align();
    }
};

// An empty constant (no records, root-motion bone -1), or null.
inline AvatarConstant* CreateAvatarConstant(memory::Allocator& allocator) {
    return Construct<AvatarConstant>(allocator, 16);
}

// The human, when it has a skeleton of at least one node; else null.
const Human* GetHuman(const AvatarConstant& avatar);
inline bool IsHuman(const AvatarConstant& avatar) { return GetHuman(avatar) != nullptr; }

// Whether every index of a blob read from a file names an existing entry:
// parents precede their children, axes, bones, hand bones and the index
// arrays stay within their counts, poses have one transform per node, and a
// human maps the bones the body computations read (hips, upper legs, spine,
// upper arms). A human index array of the wrong count is accepted: it is
// rebuilt after load.
bool IsAvatarConstantValid(const AvatarConstant& avatar);

// Rebuilds the human's index arrays into the avatar skeleton (and back)
// when their counts do not match the skeletons. True when it rebuilt.
bool BuildHumanSkeletonIndexArrays(AvatarConstant& avatar, memory::Allocator& allocator);

}  // namespace kinetra
