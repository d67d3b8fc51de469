#include "Runtime/Animation/Kinetra/HumanPose.h"

#include <utility>

namespace kinetra {

namespace {

constexpr int kFingerCount = HandPose::kDoFCount;

struct Groups {
    bool delta, motion, previous, target;
};

Groups PresentGroups(bool generic, bool human, const HumanPoseMask& mask) {
    const bool root = human && mask.Test(HumanPoseMask::kRootBit);
    return {generic || root, generic, human && mask.HasBothLegs(), root};
}

// The transforms of each group, in record order.
template <class Motion, class F>
void ForEachPresent(const Groups& groups, Motion& motion, F&& f) {
    if (groups.delta) f(motion.m_DX);
    if (groups.motion) {
        f(motion.m_MotionX);
        f(motion.m_MotionStartX);
        f(motion.m_MotionStopX);
    }
    if (groups.previous) {
        f(motion.m_PrevRootX);
        f(motion.m_PrevLeftFootX);
        f(motion.m_PrevRightFootX);
    }
    if (groups.target) f(motion.m_TargetX);
}

// The same walk over an output and an input side by side.
template <class F>
void ForEachPresentPair(const Groups& groups, MotionOutput& output, const MotionOutput& input, F&& f) {
    if (groups.delta) f(output.m_DX, input.m_DX);
    if (groups.motion) {
        f(output.m_MotionX, input.m_MotionX);
        f(output.m_MotionStartX, input.m_MotionStartX);
        f(output.m_MotionStopX, input.m_MotionStopX);
    }
    if (groups.previous) {
        f(output.m_PrevRootX, input.m_PrevRootX);
        f(output.m_PrevLeftFootX, input.m_PrevLeftFootX);
        f(output.m_PrevRightFootX, input.m_PrevRightFootX);
    }
    if (groups.target) f(output.m_TargetX, input.m_TargetX);
}

void AccumulateRotation(float4& sum, const float4& q, float weight) {
    sum = sum + q * (SignOf(Dot4(sum, q)) * weight);
}

float4 CloseBlendedRotation(const float4& sum, float totalWeight) {
    const float f = Clamp(1.0f - totalWeight, 0.0f, 1.0f);
    return QuaternionNormalize(sum + float4{0, 0, 0, f});
}

void SwapXform(xform& a, xform& b) {
    const xform t = a;
    a = b;
    b = t;
}

}  // namespace

void ResetMotionOutput(MotionOutput& motion) { motion = MotionOutput{}; }

void MotionOutputCopy(MotionOutput& destination, const MotionOutput& source, bool generic, bool human,
                      const HumanPoseMask& mask) {
    const Groups groups = PresentGroups(generic, human, mask);
    ForEachPresentPair(groups, destination, source, [](xform& d, const xform& s) { d = s; });
    if (groups.delta) destination.m_GravityWeight = source.m_GravityWeight;
}

namespace {

template <class Get>
void BlendMotions(MotionOutput& output, Get&& motionAt, const float* weights, uint32_t count, bool generic,
                  bool human, const HumanPoseMask& mask) {
    const Groups groups = PresentGroups(generic, human, mask);
    ForEachPresent(groups, output, [](xform& x) {
        x.t = {0, 0, 0, 0};
        x.q = {0, 0, 0, 0};
        x.s = {1, 1, 1, 1};
    });
    if (groups.delta) output.m_GravityWeight = 0;
    float total = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const float w = weights[i];
        const MotionOutput& input = motionAt(i);
        total += w;
        ForEachPresentPair(groups, output, input, [w](xform& o, const xform& x) {
            o.t = o.t + x.t * w;
            AccumulateRotation(o.q, x.q, w);
        });
        if (groups.delta) output.m_GravityWeight += w * input.m_GravityWeight;
    }
    ForEachPresent(groups, output, [total](xform& x) { x.q = CloseBlendedRotation(x.q, total); });
    if (groups.delta && total > 0) output.m_GravityWeight /= total;
}

}  // namespace

void MotionOutputBlend(MotionOutput& output, const MotionOutput* const* motions, const float* weights,
                       uint32_t count, bool generic, bool human, const HumanPoseMask& mask) {
    BlendMotions(output, [motions](uint32_t i) -> const MotionOutput& { return *motions[i]; }, weights, count,
                 generic, human, mask);
}

void MotionOutputBlend(MotionOutput& output, const MotionOutput* motions, const float* weights, uint32_t count,
                       bool generic, bool human, const HumanPoseMask& mask) {
    BlendMotions(output, [motions](uint32_t i) -> const MotionOutput& { return motions[i]; }, weights, count,
                 generic, human, mask);
}

void MotionOutputLayerBlend(MotionOutput& output, const MotionOutput& layer, bool generic, bool human,
                            const HumanPoseMask& mask, float weight) {
    if (weight >= 1.0f) {
        MotionOutputCopy(output, layer, generic, human, mask);
        return;
    }
    const Groups groups = PresentGroups(generic, human, mask);
    ForEachPresentPair(groups, output, layer, [weight](xform& o, const xform& l) { o = XformBlend(o, l, weight); });
    if (groups.delta) output.m_GravityWeight += weight * (layer.m_GravityWeight - output.m_GravityWeight);
}

void MotionOutputLayerAdd(MotionOutput& output, const MotionOutput& layer, bool generic, bool human,
                          const HumanPoseMask& mask, float weight) {
    const Groups groups = PresentGroups(generic, human, mask);
    ForEachPresentPair(groups, output, layer,
                       [weight](xform& o, const xform& l) { o = XformMul(o, XformWeight(l, weight)); });
    if (groups.delta) output.m_GravityWeight += weight * layer.m_GravityWeight;
}

void HumanPoseReset(HumanPose& pose) { pose = HumanPose{}; }

void HumanPoseClear(HumanPose& pose) {
    pose.m_RootX = xform{};
    for (HumanGoal& goal : pose.m_GoalArray) goal.m_X = xform{};
    for (float& m : pose.m_DoFArray) m = 0;
    for (float& m : pose.m_LeftHandPose.m_DoFArray) m = 0;
    for (float& m : pose.m_RightHandPose.m_DoFArray) m = 0;
}

void HumanPoseCopy(HumanPose& destination, const HumanPose& source, bool musclesOnly) {
    for (int i = 0; i < HumanPose::kDoFCount; ++i) destination.m_DoFArray[i] = source.m_DoFArray[i];
    for (int i = 0; i < kFingerCount; ++i) {
        destination.m_LeftHandPose.m_DoFArray[i] = source.m_LeftHandPose.m_DoFArray[i];
        destination.m_RightHandPose.m_DoFArray[i] = source.m_RightHandPose.m_DoFArray[i];
    }
    if (musclesOnly) return;
    destination.m_RootX = source.m_RootX;
    for (int g = 0; g < HumanPose::kGoalCount; ++g) destination.m_GoalArray[g].m_X = source.m_GoalArray[g].m_X;
}

void HumanPoseMaskedCopy(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask) {
    if (mask.IsFull()) {
        HumanPoseCopy(destination, source, false);
        return;
    }
    for (int i = 0; i < HumanPose::kDoFCount; ++i)
        destination.m_DoFArray[i] = mask.Test(HumanPoseMask::kFirstMuscleBit + i) ? source.m_DoFArray[i] : 0.0f;
    const bool left = mask.Test(HumanPoseMask::kLeftHandBit);
    const bool right = mask.Test(HumanPoseMask::kRightHandBit);
    for (int i = 0; i < kFingerCount; ++i) {
        destination.m_LeftHandPose.m_DoFArray[i] = left ? source.m_LeftHandPose.m_DoFArray[i] : 0.0f;
        destination.m_RightHandPose.m_DoFArray[i] = right ? source.m_RightHandPose.m_DoFArray[i] : 0.0f;
    }
    for (int g = 0; g < HumanPose::kGoalCount; ++g)
        destination.m_GoalArray[g].m_X =
            mask.Test(HumanPoseMask::kFirstGoalBit + g) ? source.m_GoalArray[g].m_X : xform{};
    destination.m_RootX = mask.Test(HumanPoseMask::kRootBit) ? source.m_RootX : xform{};
}

namespace {

// destination = f(a, b) over the root, goals, muscles and finger muscles.
template <class XF, class MF>
void CombinePoses(HumanPose& d, const HumanPose& a, const HumanPose& b, XF&& xf, MF&& mf) {
    d.m_RootX = xf(a.m_RootX, b.m_RootX);
    for (int g = 0; g < HumanPose::kGoalCount; ++g) d.m_GoalArray[g].m_X = xf(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    for (int i = 0; i < HumanPose::kDoFCount; ++i) d.m_DoFArray[i] = mf(a.m_DoFArray[i], b.m_DoFArray[i]);
    for (int i = 0; i < kFingerCount; ++i) {
        d.m_LeftHandPose.m_DoFArray[i] = mf(a.m_LeftHandPose.m_DoFArray[i], b.m_LeftHandPose.m_DoFArray[i]);
        d.m_RightHandPose.m_DoFArray[i] = mf(a.m_RightHandPose.m_DoFArray[i], b.m_RightHandPose.m_DoFArray[i]);
    }
}

}  // namespace

void HumanPoseAdd(HumanPose& destination, const HumanPose& a, const HumanPose& b) {
    CombinePoses(
        destination, a, b, [](const xform& x, const xform& y) { return XformMul(x, y); },
        [](float x, float y) { return x + y; });
}

void HumanPoseSub(HumanPose& destination, const HumanPose& a, const HumanPose& b) {
    CombinePoses(
        destination, a, b,
        [](const xform& x, const xform& y) {
            const float4 conj = QuaternionConjugate(y.q);
            xform r;
            r.t = QuaternionRotate(conj, x.t - y.t);
            r.q = QuaternionNormalize(QuaternionMultiply(conj, x.q));
            r.s = {1, 1, 1, 1};
            return r;
        },
        [](float x, float y) { return x - y; });
}

void HumanPoseWeight(HumanPose& destination, const HumanPose& source, float weight) {
    CombinePoses(
        destination, source, source, [weight](const xform& x, const xform&) { return XformWeight(x, weight); },
        [weight](float x, float) { return weight * x; });
}

void HumanPoseMirror(HumanPose& pose) {
    static const float kSpineHead[6] = {1, -1, -1, 1, -1, -1};
    static const float kNeckJaw[12] = {1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
    float* m = pose.m_DoFArray;
    for (int i = 0; i < 6; ++i) m[i] *= kSpineHead[i];
    for (int i = 0; i < 12; ++i) m[6 + i] *= kNeckJaw[i];
    for (int i = 0; i < 8; ++i) std::swap(m[18 + i], m[26 + i]);
    for (int i = 0; i < 9; ++i) std::swap(m[34 + i], m[43 + i]);

    SwapXform(pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
    SwapXform(pose.m_GoalArray[2].m_X, pose.m_GoalArray[3].m_X);
    for (int g = 0; g < HumanPose::kGoalCount; ++g) {
        xform& x = pose.m_GoalArray[g].m_X;
        x = XformMirror(x);
        const float4 turn = g < 2 ? float4{0, 1, 0, 0} : float4{0, 0, 1, 0};
        x.q = QuaternionNormalize(QuaternionMultiply(x.q, turn));
    }
    pose.m_RootX = XformMirror(pose.m_RootX);
    for (int i = 0; i < kFingerCount; ++i)
        std::swap(pose.m_LeftHandPose.m_DoFArray[i], pose.m_RightHandPose.m_DoFArray[i]);
}

namespace {

template <class Get>
void BlendPoses(HumanPose& output, Get&& poseAt, const float* weights, uint32_t count) {
    auto clearX = [](xform& x) {
        x.t = {0, 0, 0, 0};
        x.q = {0, 0, 0, 0};
        x.s = {0, 0, 0, 0};
    };
    auto addX = [](xform& o, const xform& x, float w) {
        o.t = o.t + x.t * w;
        AccumulateRotation(o.q, x.q, w);
        o.s = o.s + x.s * w;
    };
    clearX(output.m_RootX);
    for (HumanGoal& goal : output.m_GoalArray) clearX(goal.m_X);
    for (float& m : output.m_DoFArray) m = 0;
    for (int i = 0; i < kFingerCount; ++i)
        output.m_LeftHandPose.m_DoFArray[i] = output.m_RightHandPose.m_DoFArray[i] = 0;
    float total = 0;
    for (uint32_t p = 0; p < count; ++p) {
        const HumanPose& pose = poseAt(p);
        const float w = weights[p];
        total += w;
        for (int i = 0; i < HumanPose::kDoFCount; ++i) output.m_DoFArray[i] += w * pose.m_DoFArray[i];
        for (int i = 0; i < kFingerCount; ++i) {
            output.m_LeftHandPose.m_DoFArray[i] += w * pose.m_LeftHandPose.m_DoFArray[i];
            output.m_RightHandPose.m_DoFArray[i] += w * pose.m_RightHandPose.m_DoFArray[i];
        }
        addX(output.m_RootX, pose.m_RootX, w);
        for (int g = 0; g < HumanPose::kGoalCount; ++g) addX(output.m_GoalArray[g].m_X, pose.m_GoalArray[g].m_X, w);
    }
    output.m_RootX.q = CloseBlendedRotation(output.m_RootX.q, total);
    for (HumanGoal& goal : output.m_GoalArray) goal.m_X.q = CloseBlendedRotation(goal.m_X.q, total);
}

}  // namespace

void HumanPoseBlend(HumanPose& output, const HumanPose* const* poses, const float* weights, uint32_t count) {
    BlendPoses(output, [poses](uint32_t i) -> const HumanPose& { return *poses[i]; }, weights, count);
}

void HumanPoseBlend(HumanPose& output, const HumanPose* poses, const float* weights, uint32_t count) {
    BlendPoses(output, [poses](uint32_t i) -> const HumanPose& { return poses[i]; }, weights, count);
}

namespace {

// Applies the muscle and xform rules to every part the mask selects.
template <class MF, class XF>
void ForMaskedParts(HumanPose& d, const HumanPose& p, const HumanPoseMask& mask, MF&& mf, XF&& xf) {
    for (int i = 0; i < HumanPose::kDoFCount; ++i)
        if (mask.Test(HumanPoseMask::kFirstMuscleBit + i)) d.m_DoFArray[i] = mf(d.m_DoFArray[i], p.m_DoFArray[i]);
    if (mask.Test(HumanPoseMask::kLeftHandBit))
        for (int i = 0; i < kFingerCount; ++i)
            d.m_LeftHandPose.m_DoFArray[i] = mf(d.m_LeftHandPose.m_DoFArray[i], p.m_LeftHandPose.m_DoFArray[i]);
    if (mask.Test(HumanPoseMask::kRightHandBit))
        for (int i = 0; i < kFingerCount; ++i)
            d.m_RightHandPose.m_DoFArray[i] = mf(d.m_RightHandPose.m_DoFArray[i], p.m_RightHandPose.m_DoFArray[i]);
    for (int g = 0; g < HumanPose::kGoalCount; ++g)
        if (mask.Test(HumanPoseMask::kFirstGoalBit + g))
            d.m_GoalArray[g].m_X = xf(d.m_GoalArray[g].m_X, p.m_GoalArray[g].m_X);
    if (mask.Test(HumanPoseMask::kRootBit)) d.m_RootX = xf(d.m_RootX, p.m_RootX);
}

}  // namespace

void HumanPoseLayerBlend(HumanPose& destination, const HumanPose& layer, const HumanPoseMask& mask, float weight) {
    if (weight <= 0) return;
    if (weight >= 1.0f) {
        ForMaskedParts(
            destination, layer, mask, [](float, float p) { return p; },
            [](const xform&, const xform& p) { return p; });
        return;
    }
    ForMaskedParts(
        destination, layer, mask, [weight](float d, float p) { return (1.0f - weight) * d + weight * p; },
        [weight](const xform& d, const xform& p) { return XformBlend(d, p, weight); });
}

void HumanPoseLayerAdd(HumanPose& destination, const HumanPose& layer, const HumanPoseMask& mask, float weight) {
    if (weight <= 0) return;
    ForMaskedParts(
        destination, layer, mask, [weight](float d, float p) { return d + weight * p; },
        [weight](const xform& d, const xform& p) { return XformMul(d, XformWeight(p, weight)); });
}

void ValueArrayToSkeletonPose(uint32_t count, const SkeletonPose& defaultPose, const ValueArray& values,
                              const SkeletonNodeValueIndex* indices, SkeletonPose& output,
                              const int32_t* humanNodeMap, uint32_t firstNode) {
    const xform* defaults = defaultPose.m_X.Get();
    xform* out = output.m_X.Get();
    const float4* positions = values.m_PositionValues.Get();
    const float4* rotations = values.m_QuaternionValues.Get();
    const float4* scales = values.m_ScaleValues.Get();
    for (uint32_t i = firstNode; i < count; ++i) {
        if (humanNodeMap && humanNodeMap[i] != -1) continue;
        const SkeletonNodeValueIndex& index = indices[i];
        out[i].t = index.m_T >= 0 ? positions[index.m_T] : defaults[i].t;
        out[i].q = index.m_Q >= 0 ? rotations[index.m_Q] : defaults[i].q;
        out[i].s = index.m_S >= 0 ? scales[index.m_S] : defaults[i].s;
    }
}

void SkeletonPoseToValueArray(uint32_t count, const SkeletonPose& pose, const SkeletonNodeValueIndex* indices,
                              ValueArray& values) {
    const xform* x = pose.m_X.Get();
    float4* positions = values.m_PositionValues.Get();
    float4* rotations = values.m_QuaternionValues.Get();
    float4* scales = values.m_ScaleValues.Get();
    for (uint32_t i = 0; i < count; ++i) {
        const SkeletonNodeValueIndex& index = indices[i];
        if (index.m_T >= 0) positions[index.m_T] = x[i].t;
        if (index.m_Q >= 0) rotations[index.m_Q] = x[i].q;
        if (index.m_S >= 0) scales[index.m_S] = x[i].s;
    }
}

}  // namespace kinetra
