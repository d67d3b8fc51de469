#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/HumanPose.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"

// The humanoid description of an avatar (which skeleton node plays each of
// the 24 body bones and 30 finger bones, masses, twists and stretches) and
// what the humanoid pipeline computes from it: muscle completion for
// missing bones, bone rotations from muscles, the body's mass centre and
// rotation, and the goal rotation offsets.
namespace kinetra {

enum HumanBone : int32_t {
    kHips = 0, kLeftUpperLeg, kRightUpperLeg, kLeftLowerLeg, kRightLowerLeg, kLeftFoot, kRightFoot, kSpine,
    kChest, kNeck, kHead, kLeftShoulder, kRightShoulder, kLeftUpperArm, kRightUpperArm, kLeftLowerArm,
    kRightLowerArm, kLeftHand, kRightHand, kLeftToes, kRightToes, kLeftEye, kRightEye, kJaw, kHumanBoneCount
};
enum HumanGoalIndex : int32_t { kLeftFootGoal = 0, kRightFootGoal, kLeftHandGoal, kRightHandGoal };

struct Hand {
    static constexpr int kBoneCount = 15;  // finger * 3 + phalanx
    int32_t m_HandBoneIndex[kBoneCount];
    Hand() { for (int32_t& i : m_HandBoneIndex) i = -1; }
    static const char* GetTypeString() { return "Hand"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_HandBoneIndex, "m_HandBoneIndex");
    }
};

struct Handle {
    xform m_X;
    uint32_t m_ParentHumanIndex = 0;
    uint32_t m_ID = 0;
    static const char* GetTypeString() { return "Handle"; }
    static constexpr size_t kMinSerializedByteSize = 56;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_ParentHumanIndex, "m_ParentHumanIndex");
        transfer.Transfer(m_ID, "m_ID");
    }
};

struct Collider {
    xform m_X;
    uint32_t m_Type = 0;
    uint32_t m_XMotionType = 0, m_YMotionType = 0, m_ZMotionType = 0;
    float m_MinLimitX = 0, m_MaxLimitX = 0, m_MaxLimitY = 0, m_MaxLimitZ = 0;
    static const char* GetTypeString() { return "Collider"; }
    static constexpr size_t kMinSerializedByteSize = 80;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_XMotionType, "m_XMotionType");
        transfer.Transfer(m_YMotionType, "m_YMotionType");
        transfer.Transfer(m_ZMotionType, "m_ZMotionType");
        transfer.Transfer(m_MinLimitX, "m_MinLimitX");
        transfer.Transfer(m_MaxLimitX, "m_MaxLimitX");
        transfer.Transfer(m_MaxLimitY, "m_MaxLimitY");
        transfer.Transfer(m_MaxLimitZ, "m_MaxLimitZ");
    }
};

struct Human {
    xform m_RootX;
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose;
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    uint32_t m_HandlesCount = 0;
    OffsetPtr<Handle> m_Handles;
    uint32_t m_ColliderCount = 0;
    OffsetPtr<Collider> m_ColliderArray;
    int32_t m_HumanBoneIndex[kHumanBoneCount];
    float m_HumanBoneMass[kHumanBoneCount];
    int32_t m_ColliderIndex[kHumanBoneCount];
    float m_Scale = 1.0f;
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0.0f;
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;

    Human();
    static const char* GetTypeString() { return "Human"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_RootX, "m_RootX");
        transfer.Transfer(m_Skeleton, "m_Skeleton");
        transfer.Transfer(m_SkeletonPose, "m_SkeletonPose");
        transfer.Transfer(m_LeftHand, "m_LeftHand");
        transfer.Transfer(m_RightHand, "m_RightHand");
        TransferArray(transfer, m_HandlesCount, m_Handles, "m_Handles");
        TransferArray(transfer, m_ColliderCount, m_ColliderArray, "m_ColliderArray");
        transfer.Transfer(m_HumanBoneIndex, "m_HumanBoneIndex");
        transfer.Transfer(m_HumanBoneMass, "m_HumanBoneMass");
        transfer.Transfer(m_ColliderIndex, "m_ColliderIndex");
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_ArmTwist, "m_ArmTwist");
        transfer.Transfer(m_ForeArmTwist, "m_ForeArmTwist");
        transfer.Transfer(m_UpperLegTwist, "m_UpperLegTwist");
        transfer.Transfer(m_LegTwist, "m_LegTwist");
        transfer.Transfer(m_ArmStretch, "m_ArmStretch");
        transfer.Transfer(m_LegStretch, "m_LegStretch");
        transfer.Transfer(m_FeetSpacing, "m_FeetSpacing");
        transfer.Transfer(m_HasLeftHand, "m_HasLeftHand");
        transfer.Transfer(m_HasRightHand, "m_HasRightHand");
        transfer.Align();
    }
};

void InitializeHuman(Human& human);
void InitializeHand(Hand& hand);

// The skeleton node of a bone, or -1.
inline int32_t HumanBoneNode(const Human& human, int32_t bone) { return human.m_HumanBoneIndex[bone]; }
// The three muscle indices of a body bone (first, second, third; -1 none).
const int32_t* HumanBoneMuscles(int32_t bone);

void HumanPoseCompleteMissingBones(const Human& human, HumanPose& pose);
void HumanPoseToBoneRotations(const Human& human, const HumanPose& pose, SkeletonPose& local);
float4 HumanComputeMassCenter(const Human& human, const SkeletonPose& global);
float4 HumanComputeBodyRotation(const Human& human, const SkeletonPose& global);
float4 HumanNodeToBoneRotation(const Human& human, int32_t node, const float4& rotation);
float4 HumanBoneToNodeRotation(const Human& human, int32_t node, const float4& rotation);
float4 GetGoalRotationOffset(int32_t goal);
// The human bone each goal ends in (feet and hands).
int32_t GoalBone(int32_t goal);

// The human pose as the human skeleton's local pose: root on node 0, hips
// placed so that the body centre and rotation coincide with the root, the
// bones rotated by their muscles and the goals brought into the avatar's
// space. reference may be null.
void HumanPoseToSkeletonPose(const Human& human, const HumanPose& base, const HumanPose* reference,
                             const xform& avatarX, HumanPose& output, SkeletonPose& local, SkeletonPose& global);

}  // namespace kinetra
