#include "Runtime/Animation/Kinetra/HumanIK.h"

#include <cmath>
#include <initializer_list>

#include "Runtime/Animation/Kinetra/Muscle.h"

namespace kinetra {

namespace {

// Shorter than this a direction, bone or plane is treated as missing and the
// step that needs it is skipped (identity rotation).
constexpr float kMinLength = 1e-6f;

float4 Nlerp(const float4& a, const float4& b, float t) {
    const float s = Dot4(a, b) < 0 ? -1.0f : 1.0f;
    return QuaternionNormalize(a + (b * s - a) * t);
}

float4 XAxis(const float4& q) { return QuaternionRotate(q, {1, 0, 0, 0}); }

struct Poses {
    const Human& human;
    const Skeleton& skeleton;
    SkeletonPose& local;
    SkeletonPose& global;
    int32_t Node(int32_t bone) const { return human.m_HumanBoneIndex[bone]; }
    xform& G(int32_t node) { return global.m_X.Get()[node]; }
    xform& L(int32_t node) { return local.m_X.Get()[node]; }
    void Chain(int32_t fromBone, int32_t toBone) {
        SkeletonPoseComputeGlobalChain(skeleton, local, global, Node(fromBone), Node(toBone));
    }
    // Turns a node globally by r and derives its local rotation from that.
    void RotateGlobally(int32_t node, const float4& r) {
        G(node).q = QuaternionNormalize(QuaternionMultiply(r, G(node).q));
        SkeletonPoseComputeLocalRotationChain(skeleton, global, local, node, node);
    }
    float4 BoneFrame(int32_t node) const { return HumanNodeToBoneRotation(human, node, global.m_X.Get()[node].q); }
};

float4 EyePoint(const Human& human, const SkeletonPose& global) {
    const int32_t head = human.m_HumanBoneIndex[kHead];
    const int32_t left = human.m_HumanBoneIndex[kLeftEye], right = human.m_HumanBoneIndex[kRightEye];
    const xform& h = global.m_X.Get()[head];
    if (left < 0 || right < 0) return h.t;
    const xform* rest = human.m_SkeletonPose->m_X.Get();
    const float4 middle = (rest[left].t + rest[right].t) * 0.5f;
    return h.t + QuaternionRotate(h.q, h.s * middle);
}

float4 EyePoint(Poses& p) { return EyePoint(p.human, p.global); }

void LookAt(Poses& p, const Human& human, const HumanPose& pose) {
    const float4 weights = pose.m_LookAtWeight;
    const float c = Clamp(weights.x, 0, 1), b = Clamp(weights.y, 0, 1), h = Clamp(weights.z, 0, 1),
                e = Clamp(weights.w, 0, 1);
    const int32_t head = p.Node(kHead), spine = p.Node(kSpine), chest = p.Node(kChest), neck = p.Node(kNeck);
    if (head < 0 || spine < 0) return;
    float4 target = pose.m_LookAtPosition;
    const float4 up{0, 1, 0, 0};
    if (c > 0) target = LookAtClampTarget(human, p.global, target, c);
    if (b > 0) {
        const float4 r = LookAtRotation(p.G(spine).t, p.G(head).t, p.BoneFrame(head), up, target,
                                        chest >= 0 ? b * 0.5f : b);
        p.RotateGlobally(spine, r);
        if (chest >= 0) {
            p.Chain(kHead, kSpine);
            p.RotateGlobally(chest, LookAtRotation(p.G(chest).t, p.G(head).t, p.BoneFrame(head), up, target, b));
        }
    }
    if (h > 0) {
        p.Chain(kHead, kSpine);
        if (neck >= 0) p.RotateGlobally(neck, LookAtRotation(p.G(neck).t, EyePoint(p), p.BoneFrame(head), up, target, h * 0.5f));
        for (int pass = 0; pass < 3; ++pass) {
            p.RotateGlobally(head, LookAtRotation(p.G(head).t, EyePoint(p), p.BoneFrame(head), up, target, h * h));
            SkeletonPoseComputeGlobalChain(p.skeleton, p.local, p.global, head, head);
        }
    }
    if (e > 0) {
        for (int32_t eyeBone : {kLeftEye, kRightEye}) {
            const int32_t eye = p.Node(eyeBone);
            if (eye < 0) continue;
            p.Chain(eyeBone, kHips);
            p.RotateGlobally(eye, LookAtRotation(p.G(eye).t, p.G(eye).t, p.BoneFrame(eye), {-1, 0, 0, 0}, target, e));
        }
    }
}

bool HasLimb(const Human& human, int32_t top, int32_t mid, int32_t end) {
    return human.m_HumanBoneIndex[top] >= 0 && human.m_HumanBoneIndex[mid] >= 0 && human.m_HumanBoneIndex[end] >= 0;
}

}  // namespace

void GoalLimb(int32_t goal, int32_t& top, int32_t& mid, int32_t& end) {
    static const int32_t kLimbs[4][3] = {{kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
                                         {kRightUpperLeg, kRightLowerLeg, kRightFoot},
                                         {kLeftUpperArm, kLeftLowerArm, kLeftHand},
                                         {kRightUpperArm, kRightLowerArm, kRightHand}};
    top = kLimbs[goal][0];
    mid = kLimbs[goal][1];
    end = kLimbs[goal][2];
}

float4 LookAtClampTarget(const Human& human, const SkeletonPose& global, const float4& target, float clamp) {
    const int32_t head = human.m_HumanBoneIndex[kHead];
    const float4 eye = EyePoint(human, global);
    const float4 frame = HumanNodeToBoneRotation(human, head, global.m_X.Get()[head].q);
    const float4 toTarget = target - eye;
    const float4 v = QuaternionRotate(frame, {0, -Length3(toTarget), 0, 0});
    float4 u = QuaternionNormalize(QuaternionFromTo(v, toTarget));
    if (u.w < 0) u = -u;
    const float k = std::cos((1.0f - clamp) * 1.57079637f);
    if (k > u.w) {
        const float s = (k - u.w) / k;
        u = {(1 - s) * u.x, (1 - s) * u.y, (1 - s) * u.z, k + (1 - k) * s};
    }
    // The rotation formula of a unit quaternion, on u as it stands.
    const float4 axis{u.x, u.y, u.z, 0};
    const float4 turned = -v + (v * u.w + Cross3(axis, v)) * (2 * u.w) + axis * (2 * Dot3(axis, v));
    return eye + turned;
}

float4 LookAtRotation(const float4& pivot, const float4& eye, const float4& boneFrame, const float4& lookAxis,
                      const float4& target, float weight) {
    const float4 p = eye - QuaternionRotate(boneFrame, lookAxis * Length3(target - eye));
    const float4 q = QuaternionFromTo(p - pivot, target - pivot);
    return QuaternionNormalize({q.x * weight, q.y * weight, q.z * weight, q.w});
}

void LimbStretch(const Human& human, int32_t top, int32_t mid, int32_t end, const float4& target, float stretch,
                 SkeletonPose& local, SkeletonPose& global) {
    if (stretch <= 0) return;
    Poses p{human, *human.m_Skeleton, local, global};
    const int32_t a = p.Node(top), b = p.Node(mid), c = p.Node(end);
    const float reach = Length3(p.G(b).t - p.G(a).t) + Length3(p.G(c).t - p.G(b).t);
    if (reach < kMinLength) return;
    const float ratio = Length3(target - p.G(a).t) / reach;
    if (ratio <= 1 - stretch) return;
    const float x = Clamp((ratio - (1 - stretch)) / (2 * stretch), 0, 1);
    const float k = 1 + stretch * x * x;
    p.L(b).t = p.L(b).t * k;
    p.L(c).t = p.L(c).t * k;
}

void SolveTwoBoneIK(const Human& human, int32_t top, int32_t mid, int32_t end, const float4& goal,
                    SkeletonPose& local, SkeletonPose& global, float weight) {
    Poses p{human, *human.m_Skeleton, local, global};
    const int32_t A = p.Node(top), B = p.Node(mid), C = p.Node(end);
    const float4 t0 = p.L(A).q, m0 = p.L(B).q;

    const float4 muscles = LocalRotationToMuscle(p.skeleton, local, B);
    MuscleToLocalRotation(p.skeleton, local, {muscles.x, 0, 0.9f * muscles.z, 0}, B);
    SkeletonPoseComputeGlobalChain(p.skeleton, local, global, C, B);

    const float4 a = p.G(A).t, b = p.G(B).t, c = p.G(C).t;
    const float lu = Length3(b - a), ll = Length3(c - b), dc = Length3(c - a), dg = Length3(goal - a);
    if (lu >= kMinLength && ll >= kMinLength) {
        const float inv = 1.0f / (2 * lu * ll);
        const float thetaC = std::acos(Clamp((lu * lu + ll * ll - dc * dc) * inv, -1, 1));
        const float thetaG = std::acos(Clamp((lu * lu + ll * ll - dg * dg) * inv, -1, 1));
        float4 n = Cross3(b - a, c - b);
        // A straight limb bends about the mid bone's own z axis.
        n = Length3(n) < kMinLength ? QuaternionRotate(p.BoneFrame(B), {0, 0, 1, 0}) : Normalize3(n);
        const float half = 0.5f * (thetaC - thetaG);
        const float s = std::sin(half);
        p.RotateGlobally(B, {n.x * s, n.y * s, n.z * s, std::cos(half)});
    }
    p.L(B).q = Nlerp(m0, p.L(B).q, weight);

    SkeletonPoseComputeGlobalChain(p.skeleton, local, global, C, B);
    p.RotateGlobally(A, QuaternionFromTo(p.G(C).t - a, goal - a));
    const float rest = (1 - weight) * (1 - weight) * (1 - weight) * (1 - weight);
    p.L(A).q = Nlerp(p.L(A).q, t0, rest);
}

void SetGoalRotation(const Human& human, const float4& rotation, int32_t goal, SkeletonPose& local,
                     SkeletonPose& global) {
    Poses p{human, *human.m_Skeleton, local, global};
    int32_t top, mid, end;
    GoalLimb(goal, top, mid, end);
    const int32_t node = p.Node(end);
    const int32_t parent = GetParent(p.skeleton, node);
    const float4 parentQ = parent >= 0 ? p.G(parent).q : float4{0, 0, 0, 1};
    p.L(node).q = QuaternionNormalize(QuaternionMultiply(QuaternionConjugate(parentQ), rotation));
    MoveTwistToParent(human, local, global, mid, end);
}

void MoveTwistToParent(const Human& human, SkeletonPose& local, SkeletonPose& global, int32_t mid, int32_t end) {
    Poses p{human, *human.m_Skeleton, local, global};
    const int32_t m = p.Node(mid), e = p.Node(end);
    const Axes* midAxes = GetNodeAxes(p.skeleton, m);
    const Axes* endAxes = GetNodeAxes(p.skeleton, e);
    const float4 identity{0, 0, 0, 1};
    const float4 v = QuaternionRotate(midAxes ? midAxes->m_PostQ : identity, {1, 0, 0, 0});
    const float4 zero = endAxes ? QuaternionMultiply(endAxes->m_PreQ, QuaternionConjugate(endAxes->m_PostQ)) : identity;
    const float4 M = p.L(m).q, E = p.L(e).q;
    const float4 d = QuaternionNormalize(QuaternionMultiply(E, QuaternionConjugate(zero)));
    const float delta = 2 * std::atan2(Dot3(d, v), d.w);
    const float s = std::sin(0.5f * delta);
    const float4 roll{v.x * s, v.y * s, v.z * s, std::cos(0.5f * delta)};
    const float4 m2 = QuaternionNormalize(QuaternionMultiply(M, roll));
    p.L(m).q = m2;
    p.L(e).q = QuaternionNormalize(QuaternionMultiply(QuaternionMultiply(QuaternionConjugate(m2), M), E));
}

void RealignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& rotation, int32_t node) {
    const Axes* axes = GetNodeAxes(skeleton, node);
    if (!axes) return;
    const float4 k = XAxis(QuaternionNormalize(QuaternionMultiply(reference, axes->m_PostQ)));
    const float4 j = XAxis(QuaternionNormalize(QuaternionMultiply(rotation, axes->m_PostQ)));
    rotation = QuaternionNormalize(QuaternionMultiply(QuaternionFromTo(j, k), rotation));
}

void DistributeTwist(const Human& human, SkeletonPose& local, SkeletonPose& global, int32_t top, int32_t end,
                     float factor) {
    Poses p{human, *human.m_Skeleton, local, global};
    const int32_t t = p.Node(top), e = p.Node(end);
    if (t < 0 || e < 0) return;
    const int32_t topParent = GetParent(p.skeleton, t);
    const int32_t endParent = GetParent(p.skeleton, e);
    if (topParent < 0 || endParent < 0) return;
    p.G(topParent).q = {0, 0, 0, 1};
    SkeletonPoseComputeGlobalRotationChain(p.skeleton, local, global, e, t);
    const float4 endGlobal = p.G(e).q;

    const float4 before = p.L(t).q;
    float4 muscles = LocalRotationToMuscle(p.skeleton, local, t);
    muscles.x *= factor;
    MuscleToLocalRotation(p.skeleton, local, muscles, t);
    RealignBoneAxis(p.skeleton, before, p.L(t).q, t);

    SkeletonPoseComputeGlobalRotationChain(p.skeleton, local, global, endParent, t);
    p.L(e).q = QuaternionNormalize(QuaternionMultiply(QuaternionConjugate(p.G(endParent).q), endGlobal));
}

void DistributeLimbTwist(const Human& human, SkeletonPose& local, SkeletonPose& global) {
    const struct {
        int32_t top, end;
        float factor;
    } kSteps[8] = {{kLeftLowerArm, kLeftHand, human.m_ForeArmTwist},     {kLeftUpperArm, kLeftLowerArm, human.m_ArmTwist},
                   {kRightLowerArm, kRightHand, human.m_ForeArmTwist},   {kRightUpperArm, kRightLowerArm, human.m_ArmTwist},
                   {kLeftLowerLeg, kLeftFoot, human.m_LegTwist},         {kLeftUpperLeg, kLeftLowerLeg, human.m_UpperLegTwist},
                   {kRightLowerLeg, kRightFoot, human.m_LegTwist},       {kRightUpperLeg, kRightLowerLeg, human.m_UpperLegTwist}};
    for (const auto& step : kSteps) DistributeTwist(human, local, global, step.top, step.end, step.factor);
}

void SolveHumanoidIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global) {
    Poses p{human, *human.m_Skeleton, local, global};
    SkeletonPoseComputeGlobal(p.skeleton, local, global);
    LookAt(p, human, pose);
    if (p.Node(kHips) < 0) return;
    for (int32_t g = 0; g < HumanPose::kGoalCount; ++g) {
        const HumanGoal& goal = pose.m_GoalArray[g];
        if (!(goal.m_WeightT > 0)) continue;
        int32_t top, mid, end;
        GoalLimb(g, top, mid, end);
        if (!HasLimb(human, top, mid, end)) continue;
        const float w = Clamp(goal.m_WeightT, 0, 1);
        p.Chain(end, kHips);
        const float4 endPosition = p.G(p.Node(end)).t;
        const float4 target = endPosition + (goal.m_X.t - endPosition) * w;
        const float stretch = w * (g < 2 ? human.m_LegStretch : human.m_ArmStretch);
        LimbStretch(human, top, mid, end, target, stretch, local, global);
        p.Chain(end, top);
        SolveTwoBoneIK(human, top, mid, end, goal.m_X.t, local, global, w);
    }
    for (int32_t g = 0; g < HumanPose::kGoalCount; ++g) {
        const HumanGoal& goal = pose.m_GoalArray[g];
        if (!(goal.m_WeightR > 0)) continue;
        int32_t top, mid, end;
        GoalLimb(g, top, mid, end);
        if (!HasLimb(human, top, mid, end)) continue;
        const float w = Clamp(goal.m_WeightR, 0, 1);
        p.Chain(end, kHips);
        const int32_t node = p.Node(end);
        const float4 frame = Nlerp(p.BoneFrame(node), goal.m_X.q, w);
        SetGoalRotation(human, HumanBoneToNodeRotation(human, node, frame), g, local, global);
    }
}

}  // namespace kinetra
