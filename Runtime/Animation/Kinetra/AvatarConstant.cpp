#include "Runtime/Animation/Kinetra/AvatarConstant.h"

namespace kinetra {

namespace {

bool InRange(int32_t index, uint32_t count) { return index == -1 || (index >= 0 && uint32_t(index) < count); }

bool IsSkeletonValid(const Skeleton* skeleton) {
    if (!skeleton) return true;
    if (skeleton->m_IDCount != skeleton->m_NodeCount) return false;
    const Node* nodes = skeleton->m_Node.Get();
    for (uint32_t i = 0; i < skeleton->m_NodeCount; ++i) {
        const int32_t parent = nodes[i].m_ParentId;
        if (parent != -1 && (parent < 0 || uint32_t(parent) >= i)) return false;
        if (!InRange(nodes[i].m_AxesId, skeleton->m_AxesCount)) return false;
    }
    return true;
}

uint32_t NodeCount(const Skeleton* skeleton) { return skeleton ? skeleton->m_NodeCount : 0; }

bool PoseFits(const SkeletonPose* pose, const Skeleton* skeleton) {
    return !pose || pose->m_Count == NodeCount(skeleton);
}

bool ArrayInRange(const int32_t* values, uint32_t count, uint32_t limit) {
    for (uint32_t i = 0; i < count; ++i)
        if (!InRange(values[i], limit)) return false;
    return true;
}

bool IsHumanValid(const Human& human, uint32_t avatarNodes, const AvatarConstant& avatar) {
    const Skeleton* skeleton = human.m_Skeleton.Get();
    const uint32_t nodes = NodeCount(skeleton);
    if (!IsSkeletonValid(skeleton) || !human.m_SkeletonPose.Get() || !PoseFits(human.m_SkeletonPose.Get(), skeleton))
        return false;
    if (!ArrayInRange(human.m_HumanBoneIndex, kHumanBoneCount, nodes)) return false;
    for (int32_t bone : {kHips, kLeftUpperLeg, kRightUpperLeg, kSpine, kLeftUpperArm, kRightUpperArm})
        if (human.m_HumanBoneIndex[bone] < 0) return false;
    for (const Hand* hand : {human.m_LeftHand.Get(), human.m_RightHand.Get()})
        if (hand && !ArrayInRange(hand->m_HandBoneIndex, Hand::kBoneCount, nodes)) return false;
    if (avatar.m_HumanSkeletonIndexCount == nodes &&
        !ArrayInRange(avatar.m_HumanSkeletonIndexArray.Get(), nodes, avatarNodes))
        return false;
    return avatar.m_HumanSkeletonReverseIndexCount != avatarNodes ||
           ArrayInRange(avatar.m_HumanSkeletonReverseIndexArray.Get(), avatarNodes, nodes);
}

}  // namespace

const Human* GetHuman(const AvatarConstant& avatar) {
    const Human* human = avatar.m_Human.Get();
    if (!human) return nullptr;
    const Skeleton* skeleton = human->m_Skeleton.Get();
    return skeleton && skeleton->m_NodeCount > 0 ? human : nullptr;
}

bool IsAvatarConstantValid(const AvatarConstant& avatar) {
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const uint32_t nodes = NodeCount(skeleton);
    if (!IsSkeletonValid(skeleton)) return false;
    if (!PoseFits(avatar.m_AvatarSkeletonPose.Get(), skeleton) || !PoseFits(avatar.m_DefaultPose.Get(), skeleton))
        return false;
    if (avatar.m_SkeletonNameIDCount != 0 && avatar.m_SkeletonNameIDCount != nodes) return false;
    if (!InRange(avatar.m_RootMotionBoneIndex, nodes)) return false;
    const Skeleton* motion = avatar.m_RootMotionSkeleton.Get();
    if (!IsSkeletonValid(motion) || !PoseFits(avatar.m_RootMotionSkeletonPose.Get(), motion)) return false;
    if (avatar.m_RootMotionSkeletonIndexCount != 0) {
        if (avatar.m_RootMotionSkeletonIndexCount != NodeCount(motion)) return false;
        const int32_t* index = avatar.m_RootMotionSkeletonIndexArray.Get();
        for (uint32_t i = 0; i < avatar.m_RootMotionSkeletonIndexCount; ++i)
            if (index[i] < 0 || uint32_t(index[i]) >= nodes) return false;
    }
    if (const Human* human = GetHuman(avatar)) return IsHumanValid(*human, nodes, avatar);
    return true;
}

bool BuildHumanSkeletonIndexArrays(AvatarConstant& avatar, memory::Allocator& allocator) {
    const Human* human = GetHuman(avatar);
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (!human || !skeleton) return false;
    const Skeleton& humanSkeleton = *human->m_Skeleton;
    const uint32_t nodes = humanSkeleton.m_NodeCount;
    bool rebuilt = false;
    if (avatar.m_HumanSkeletonIndexCount != nodes) {
        ResizeArray(allocator, avatar.m_HumanSkeletonIndexCount, avatar.m_HumanSkeletonIndexArray, nodes, 4);
        if (avatar.m_HumanSkeletonIndexCount != nodes) return false;
        SkeletonBuildIndexArray(avatar.m_HumanSkeletonIndexArray.Get(), humanSkeleton, *skeleton);
        rebuilt = true;
    }
    if (avatar.m_HumanSkeletonReverseIndexCount != skeleton->m_NodeCount && skeleton->m_NodeCount > 0) {
        ResizeArray(allocator, avatar.m_HumanSkeletonReverseIndexCount, avatar.m_HumanSkeletonReverseIndexArray,
                    skeleton->m_NodeCount, 4);
        if (avatar.m_HumanSkeletonReverseIndexCount == skeleton->m_NodeCount)
            SkeletonBuildReverseIndexArray(avatar.m_HumanSkeletonReverseIndexArray.Get(),
                                           avatar.m_HumanSkeletonIndexArray.Get(), humanSkeleton, *skeleton);
        rebuilt = true;
    }
    return rebuilt;
}

}  // namespace kinetra
