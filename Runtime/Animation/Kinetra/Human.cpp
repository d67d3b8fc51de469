#include "Runtime/Animation/Kinetra/Human.h"

#include "Runtime/Animation/Kinetra/Muscle.h"

namespace kinetra {

namespace {

const float kDefaultMasses[kHumanBoneCount] = {12, 10, 10, 4,   4,   0.8f, 0.8f, 2.5f, 24,   1,    4, 0.5f,
                                               0.5f, 2, 2,  1.5f, 1.5f, 0.5f, 0.5f, 0.2f, 0.2f, 0, 0,    0};

const int32_t kBoneMuscles[kHumanBoneCount][3] = {
    {-1, -1, -1},  // Hips
    {18, 19, 20}, {26, 27, 28}, {21, -1, 22}, {29, -1, 30}, {23, 24, -1}, {31, 32, -1},
    {0, 1, 2},    {3, 4, 5},    {6, 7, 8},    {9, 10, 11},  {34, 35, -1}, {43, 44, -1},
    {36, 37, 38}, {45, 46, 47}, {39, -1, 40}, {48, -1, 49}, {41, 42, -1}, {50, 51, -1},
    {25, -1, -1}, {33, -1, -1}, {12, 13, -1}, {14, 15, -1}, {16, 17, -1}};

void MoveMuscle(float* m, int from, int to, float factor = 1.0f) {
    m[to] += factor * m[from];
    m[from] = 0;
}

float4 Position(const Human& human, const SkeletonPose& global, int32_t bone) {
    return global.m_X.Get()[human.m_HumanBoneIndex[bone]].t;
}

bool Has(const Human& human, int32_t bone) { return human.m_HumanBoneIndex[bone] != -1; }

float4 Mid(const float4& a, const float4& b) { return (a + b) * 0.5f; }

float4 MassPoint(const Human& human, const SkeletonPose& global, int32_t bone) {
    auto p = [&](int32_t b) { return Position(human, global, b); };
    // The middle of a bone and the next one down its limb; a bone whose
    // next one the human lacks has its mass at its own position.
    auto MidTo = [&](const float4& a, int32_t next) { return Has(human, next) ? (a + p(next)) * 0.5f : a; };
    switch (bone) {
        case kHips: return (p(kLeftUpperLeg) + p(kRightUpperLeg) + p(kSpine)) * (1.0f / 3.0f);
        case kLeftUpperLeg: return MidTo(p(kLeftUpperLeg), kLeftLowerLeg);
        case kRightUpperLeg: return MidTo(p(kRightUpperLeg), kRightLowerLeg);
        case kLeftLowerLeg: return MidTo(p(kLeftLowerLeg), kLeftFoot);
        case kRightLowerLeg: return MidTo(p(kRightLowerLeg), kRightFoot);
        case kSpine:
            return Has(human, kChest) ? MidTo(p(kSpine), kChest)
                                      : p(kSpine) * 0.1f + (p(kLeftUpperArm) + p(kRightUpperArm)) * 0.45f;
        case kChest:
            if (Has(human, kNeck) && Has(human, kLeftShoulder) && Has(human, kRightShoulder))
                return (p(kChest) + p(kNeck) + p(kLeftShoulder) + p(kRightShoulder)) * 0.25f;
            return (p(kChest) + p(kLeftUpperArm) + p(kRightUpperArm)) * (1.0f / 3.0f);
        case kNeck: return MidTo(p(kNeck), kHead);
        case kLeftShoulder: return MidTo(p(kLeftShoulder), kLeftUpperArm);
        case kRightShoulder: return MidTo(p(kRightShoulder), kRightUpperArm);
        case kLeftUpperArm: return MidTo(p(kLeftUpperArm), kLeftLowerArm);
        case kRightUpperArm: return MidTo(p(kRightUpperArm), kRightLowerArm);
        case kLeftLowerArm: return MidTo(p(kLeftLowerArm), kLeftHand);
        case kRightLowerArm: return MidTo(p(kRightLowerArm), kRightHand);
        default: return p(bone);
    }
}

void HandToBoneRotations(const Skeleton& skeleton, const Hand* hand, const HandPose& pose, SkeletonPose& local) {
    if (!hand) return;
    for (int f = 0; f < 5; ++f) {
        const float* m = pose.m_DoFArray + 4 * f;
        const float4 vectors[3] = {{0, m[1], m[0], 0}, {0, 0, m[2], 0}, {0, 0, m[3], 0}};
        for (int j = 0; j < 3; ++j) {
            const int32_t node = hand->m_HandBoneIndex[3 * f + j];
            if (node >= 0) MuscleToLocalRotation(skeleton, local, vectors[j], node);
        }
    }
}

}  // namespace

Human::Human() { InitializeHuman(*this); }

void InitializeHuman(Human& human) {
    float sum = 0;
    for (float m : kDefaultMasses) sum += m;
    for (int b = 0; b < kHumanBoneCount; ++b) {
        human.m_HumanBoneIndex[b] = -1;
        human.m_ColliderIndex[b] = -1;
        human.m_HumanBoneMass[b] = kDefaultMasses[b] / sum;
    }
    human.m_RootX = xform{};
    human.m_Scale = 1.0f;
    human.m_ArmTwist = human.m_ForeArmTwist = human.m_UpperLegTwist = human.m_LegTwist = 0.5f;
    human.m_ArmStretch = human.m_LegStretch = 0.05f;
    human.m_FeetSpacing = 0;
    human.m_HasLeftHand = human.m_HasRightHand = false;
}

void InitializeHand(Hand& hand) {
    for (int32_t& i : hand.m_HandBoneIndex) i = -1;
}

const int32_t* HumanBoneMuscles(int32_t bone) { return kBoneMuscles[bone]; }

void HumanPoseCompleteMissingBones(const Human& human, HumanPose& pose) {
    float* m = pose.m_DoFArray;
    if (!Has(human, kNeck))
        for (int i = 0; i < 3; ++i) MoveMuscle(m, 6 + i, 9 + i);
    if (!Has(human, kChest))
        for (int i = 0; i < 3; ++i) MoveMuscle(m, 3 + i, i);
    if (!Has(human, kLeftShoulder)) {
        MoveMuscle(m, 34, 36, 0.15f);
        MoveMuscle(m, 35, 37, 0.28125f);
    }
    if (!Has(human, kRightShoulder)) {
        MoveMuscle(m, 43, 45, 0.15f);
        MoveMuscle(m, 44, 46, 0.28125f);
    }
}

void HumanPoseToBoneRotations(const Human& human, const HumanPose& pose, SkeletonPose& local) {
    const Skeleton& skeleton = *human.m_Skeleton;
    for (int32_t bone = 1; bone < kHumanBoneCount; ++bone) {
        const int32_t node = human.m_HumanBoneIndex[bone];
        if (node < 0) continue;
        const int32_t* muscles = kBoneMuscles[bone];
        auto value = [&](int k) { return muscles[k] >= 0 ? pose.m_DoFArray[muscles[k]] : 0.0f; };
        MuscleToLocalRotation(skeleton, local, {value(2), value(1), value(0), 0}, node);
    }
    if (human.m_HasLeftHand) HandToBoneRotations(skeleton, human.m_LeftHand.Get(), pose.m_LeftHandPose, local);
    if (human.m_HasRightHand) HandToBoneRotations(skeleton, human.m_RightHand.Get(), pose.m_RightHandPose, local);
}

float4 HumanComputeMassCenter(const Human& human, const SkeletonPose& global) {
    float4 sum{0, 0, 0, 0};
    float mass = 0;
    for (int32_t bone = 0; bone < kHumanBoneCount; ++bone) {
        if (!Has(human, bone)) continue;
        sum = sum + MassPoint(human, global, bone) * human.m_HumanBoneMass[bone];
        mass += human.m_HumanBoneMass[bone];
    }
    return mass > 0 ? sum * Reciprocal(mass) : float4{0, 0, 0, 0};
}

float4 HumanComputeBodyRotation(const Human& human, const SkeletonPose& global) {
    auto p = [&](int32_t b) { return Position(human, global, b); };
    const float4 up = Normalize3(Mid(p(kLeftUpperArm), p(kRightUpperArm)) - Mid(p(kLeftUpperLeg), p(kRightUpperLeg)));
    const float4 right =
        Normalize3((p(kRightUpperLeg) - p(kLeftUpperLeg)) + (p(kRightUpperArm) - p(kLeftUpperArm)));
    const float4 forward = Cross3(right, up);
    const float4 xAxis = Cross3(up, forward);
    const float4 q = QuaternionFromAxes(xAxis, up, forward);
    return QuaternionNormalize(QuaternionMultiply(q, QuaternionConjugate(human.m_RootX.q)));
}

float4 HumanNodeToBoneRotation(const Human& human, int32_t node, const float4& rotation) {
    const Axes* axes = GetNodeAxes(*human.m_Skeleton, node);
    return axes ? QuaternionNormalize(QuaternionMultiply(rotation, axes->m_PostQ)) : QuaternionNormalize(rotation);
}

float4 HumanBoneToNodeRotation(const Human& human, int32_t node, const float4& rotation) {
    const Axes* axes = GetNodeAxes(*human.m_Skeleton, node);
    return axes ? QuaternionNormalize(QuaternionMultiply(rotation, QuaternionConjugate(axes->m_PostQ)))
                : QuaternionNormalize(rotation);
}

float4 GetGoalRotationOffset(int32_t goal) {
    static const float4 kOffsets[4] = {
        {0.5f, -0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f, 0.5f}, {0.707107f, 0, 0.707107f, 0}, {0, 0.707107f, 0, 0.707107f}};
    return kOffsets[goal];
}

int32_t GoalBone(int32_t goal) {
    static const int32_t kBones[4] = {kLeftFoot, kRightFoot, kLeftHand, kRightHand};
    return kBones[goal];
}

void HumanPoseToSkeletonPose(const Human& human, const HumanPose& base, const HumanPose* reference,
                             const xform& avatarX, HumanPose& output, SkeletonPose& local, SkeletonPose& global) {
    const Skeleton& skeleton = *human.m_Skeleton;
    HumanPoseCopy(output, base, false);

    xform root = output.m_RootX;
    root.t = root.t * human.m_Scale;
    output.m_RootX = XformMul(avatarX, root);

    const HumanPose& goalSource = reference ? *reference : base;
    for (int32_t g = 0; g < HumanPose::kGoalCount; ++g) {
        xform goal = goalSource.m_GoalArray[g].m_X;
        goal.t = goal.t * human.m_Scale;
        goal = XformMul(avatarX, goal);
        if (g <= kRightFootGoal) {
            const int32_t node = human.m_HumanBoneIndex[GoalBone(g)];
            const Axes* axes = node >= 0 ? GetNodeAxes(skeleton, node) : nullptr;
            const float length = axes ? axes->m_Length : 0.0f;
            goal.t = goal.t + QuaternionRotate(goal.q, {-goal.s.x * length, 0, 0, 0});
        }
        output.m_GoalArray[g].m_X = goal;
    }

    SkeletonPoseCopy(*human.m_SkeletonPose, local);
    HumanPoseCompleteMissingBones(human, output);
    HumanPoseToBoneRotations(human, output, local);

    SkeletonPoseComputeGlobal(skeleton, local, global);
    const float4 center = HumanComputeMassCenter(human, global);
    const float4 body = HumanComputeBodyRotation(human, global);
    const int32_t hips = human.m_HumanBoneIndex[kHips];
    if (hips >= 0) {
        const xform& g = global.m_X.Get()[hips];
        const float4 conj = QuaternionConjugate(body);
        xform& h = local.m_X.Get()[hips];
        h.t = QuaternionRotate(conj, g.t - center);
        h.q = QuaternionNormalize(QuaternionMultiply(conj, g.q));
        h.s = g.s;
    }

    if (reference) {
        HumanPoseCopy(output, *reference, true);
        HumanPoseCompleteMissingBones(human, output);
        HumanPoseToBoneRotations(human, output, local);
    }
    if (local.m_Count > 0) local.m_X.Get()[0] = output.m_RootX;
}

}  // namespace kinetra
