#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/Human.h"
#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"

// A small humanoid in a T-pose facing +z (right side at +x, y up): root,
// hips, legs, spine, chest, neck, head and arms, no shoulders, eyes or
// fingers. Every bone has type-0 axes with limits of one radian and the
// length to its child; node IDs are 1000 + index.
namespace KinetraHumanFixture {
using namespace kinetra;

enum FixtureNode : int32_t {
    kRootNode, kHipsNode, kLUpperLeg, kLLowerLeg, kLFoot, kRUpperLeg, kRLowerLeg, kRFoot, kSpineNode, kChestNode,
    kNeckNode, kHeadNode, kLUpperArm, kLLowerArm, kLHand, kRUpperArm, kRLowerArm, kRHand, kNodeCount
};

struct NodeDesc {
    int32_t parent;
    float x, y, z;
    int32_t bone;
    float length;
};

inline const NodeDesc kNodes[kNodeCount] = {
    {-1, 0, 0, 0, -1, 0},          {0, 0, 1, 0, kHips, 0},
    {1, -0.1f, 0, 0, kLeftUpperLeg, 0.45f}, {2, 0, -0.45f, 0, kLeftLowerLeg, 0.45f}, {3, 0, -0.45f, 0, kLeftFoot, 0.1f},
    {1, 0.1f, 0, 0, kRightUpperLeg, 0.45f}, {5, 0, -0.45f, 0, kRightLowerLeg, 0.45f}, {6, 0, -0.45f, 0, kRightFoot, 0.1f},
    {1, 0, 0.1f, 0, kSpine, 0.2f},    {8, 0, 0.2f, 0, kChest, 0.2f},          {9, 0, 0.2f, 0, kNeck, 0.1f},
    {10, 0, 0.1f, 0, kHead, 0.1f},    {9, -0.2f, 0.15f, 0, kLeftUpperArm, 0.3f}, {12, -0.3f, 0, 0, kLeftLowerArm, 0.25f},
    {13, -0.25f, 0, 0, kLeftHand, 0.1f}, {9, 0.2f, 0.15f, 0, kRightUpperArm, 0.3f}, {15, 0.3f, 0, 0, kRightLowerArm, 0.25f},
    {16, 0.25f, 0, 0, kRightHand, 0.1f}};

// The fixture's human with its skeleton and rest pose in the allocator;
// bones named in `without` are left unmapped.
inline Human* BuildFixtureHuman(memory::Allocator& allocator, std::initializer_list<int32_t> without = {}) {
    Human* human = Construct<Human>(allocator, 16);
    Skeleton* skeleton = CreateSkeleton(kNodeCount, kNodeCount, allocator);
    SkeletonPose* rest = CreateSkeletonPose(*skeleton, allocator);
    for (int32_t i = 0; i < kNodeCount; ++i) {
        skeleton->m_Node.Get()[i] = {kNodes[i].parent, i};
        skeleton->m_ID.Get()[i] = 1000u + uint32_t(i);
        Axes& axes = skeleton->m_AxesArray.Get()[i];
        axes.m_Limit.m_Min = {-1, -1, -1, 0};
        axes.m_Limit.m_Max = {1, 1, 1, 0};
        axes.m_Length = kNodes[i].length;
        rest->m_X.Get()[i].t = {kNodes[i].x, kNodes[i].y, kNodes[i].z, 0};
        const int32_t bone = kNodes[i].bone;
        bool skip = false;
        for (int32_t w : without) skip |= w == bone;
        if (bone >= 0 && !skip) human->m_HumanBoneIndex[bone] = i;
    }
    human->m_Skeleton.Set(skeleton);
    human->m_SkeletonPose.Set(rest);
    return human;
}

struct HumanFixture {
    memory::ChainedAllocator allocator{1 << 16};
    Human* human = nullptr;
    SkeletonPose* local = nullptr;
    SkeletonPose* global = nullptr;

    explicit HumanFixture(std::initializer_list<int32_t> without = {}) {
        human = BuildFixtureHuman(allocator, without);
        local = CreateSkeletonPose(*human->m_Skeleton, allocator);
        global = CreateSkeletonPose(*human->m_Skeleton, allocator);
        SkeletonPoseCopy(*human->m_SkeletonPose, *local);
        SkeletonPoseComputeGlobal(*human->m_Skeleton, *local, *global);
    }
    const Skeleton& skeleton() const { return *human->m_Skeleton; }
    xform& L(int32_t node) { return local->m_X.Get()[node]; }
    xform& G(int32_t node) { return global->m_X.Get()[node]; }
    void UpdateGlobal() { SkeletonPoseComputeGlobal(skeleton(), *local, *global); }
};

}  // namespace KinetraHumanFixture
