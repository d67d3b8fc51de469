#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Kinetra/HumanPose.h"

namespace kinetra_human_pose_tests {
using namespace kinetra;

namespace {

void ExpectXformNear(const xform& a, const xform& b, float eps = 1e-5f) {
    const float sign = Dot4(a.q, b.q) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(a.t.x, b.t.x, eps);
    EXPECT_NEAR(a.t.y, b.t.y, eps);
    EXPECT_NEAR(a.t.z, b.t.z, eps);
    EXPECT_NEAR(a.q.x, sign * b.q.x, eps);
    EXPECT_NEAR(a.q.y, sign * b.q.y, eps);
    EXPECT_NEAR(a.q.z, sign * b.q.z, eps);
    EXPECT_NEAR(a.q.w, sign * b.q.w, eps);
}

xform MakeX(float tx, float ty, float tz, float4 q) {
    xform x;
    x.t = {tx, ty, tz, 0};
    x.q = QuaternionNormalize(q);
    return x;
}

// A pose with distinct values everywhere.
HumanPose MakePose(float seed) {
    HumanPose pose;
    pose.m_RootX = MakeX(seed, 2 * seed, -seed, {0.1f * seed, 0.2f, -0.3f, 1});
    for (int g = 0; g < HumanPose::kGoalCount; ++g)
        pose.m_GoalArray[g].m_X = MakeX(seed + g, -g * 0.5f, 0.25f * g, {0.2f * g, -0.1f, 0.3f * seed, 1});
    for (int i = 0; i < HumanPose::kDoFCount; ++i) pose.m_DoFArray[i] = seed * 0.01f * float(i + 1);
    for (int i = 0; i < HandPose::kDoFCount; ++i) {
        pose.m_LeftHandPose.m_DoFArray[i] = seed * 0.02f * float(i + 1);
        pose.m_RightHandPose.m_DoFArray[i] = -seed * 0.03f * float(i + 1);
    }
    return pose;
}

HumanPoseMask MaskWithout(int first, int last) {
    HumanPoseMask mask = HumanPoseMask::Full();
    for (int bit = first; bit <= last; ++bit) mask.Set(bit, false);
    return mask;
}

}  // namespace

TEST(KinetraMotionOutput, BlendOfTwoQuarterWeights) {
    MotionOutput a, b;
    a.m_DX = MakeX(2, 0, 0, {0, std::sin(0.3f), 0, std::cos(0.3f)});
    b.m_DX = MakeX(0, 4, 0, {0, std::sin(0.1f), 0, std::cos(0.1f)});
    a.m_GravityWeight = 1;
    b.m_GravityWeight = 0.5f;
    const MotionOutput* motions[2] = {&a, &b};
    const float weights[2] = {0.25f, 0.25f};
    MotionOutput out;
    MotionOutputBlend(out, motions, weights, 2, true, false, HumanPoseMask{});
    EXPECT_NEAR(out.m_DX.t.x, 0.5f, 1e-6f);  // half the average
    EXPECT_NEAR(out.m_DX.t.y, 1.0f, 1e-6f);
    const float4 expected = QuaternionNormalize(a.m_DX.q * 0.25f + b.m_DX.q * 0.25f + float4{0, 0, 0, 0.5f});
    ExpectXformNear(out.m_DX, MakeX(0.5f, 1, 0, expected));
    EXPECT_NEAR(out.m_GravityWeight, 0.75f, 1e-6f);
}

TEST(KinetraMotionOutput, AMaskWithoutLegsLeavesThePreviousGroup) {
    MotionOutput layer;
    layer.m_PrevRootX = MakeX(1, 2, 3, {0, 0, 1, 1});
    layer.m_DX = MakeX(4, 0, 0, {0, 0, 0, 1});
    const HumanPoseMask noLegs = MaskWithout(1 + 18, 1 + 33);
    const HumanPoseMask oneLegBitMissing = MaskWithout(1 + 25, 1 + 25);
    for (const HumanPoseMask& mask : {noLegs, oneLegBitMissing}) {
        const xform sentinel = MakeX(7, 7, 7, {1, 0, 0, 1});
        MotionOutput out;
        const MotionOutput* inputs[1] = {&layer};
        const float weight = 1;
        auto check = [&](const char* what) {
            SCOPED_TRACE(what);
            ExpectXformNear(out.m_PrevRootX, sentinel);
        };
        out.m_PrevRootX = sentinel;
        MotionOutputCopy(out, layer, false, true, mask);
        check("copy");
        EXPECT_EQ(out.m_DX.t.x, 4.0f);  // the root bit still copies the delta
        MotionOutputBlend(out, inputs, &weight, 1, false, true, mask);
        check("blend");
        MotionOutputLayerBlend(out, layer, false, true, mask, 0.5f);
        check("layer blend");
        MotionOutputLayerAdd(out, layer, false, true, mask, 0.5f);
        check("layer add");
    }
    MotionOutput out;
    MotionOutputCopy(out, layer, false, true, HumanPoseMask::Full());
    ExpectXformNear(out.m_PrevRootX, layer.m_PrevRootX);
}

TEST(KinetraHumanPose, MaskedCopyOfRootAndFirstMuscle) {
    const HumanPose source = MakePose(1);
    HumanPose destination = MakePose(3);
    HumanPoseMask mask;
    mask.Set(0);
    mask.Set(1);
    HumanPoseMaskedCopy(destination, source, mask);
    ExpectXformNear(destination.m_RootX, source.m_RootX, 0);
    EXPECT_EQ(destination.m_DoFArray[0], source.m_DoFArray[0]);
    for (int i = 1; i < HumanPose::kDoFCount; ++i) EXPECT_EQ(destination.m_DoFArray[i], 0.0f) << i;
    for (int g = 0; g < HumanPose::kGoalCount; ++g) ExpectXformNear(destination.m_GoalArray[g].m_X, xform{}, 0);
    for (int i = 0; i < HandPose::kDoFCount; ++i) {
        EXPECT_EQ(destination.m_LeftHandPose.m_DoFArray[i], 0.0f);
        EXPECT_EQ(destination.m_RightHandPose.m_DoFArray[i], 0.0f);
    }
}

TEST(KinetraHumanPose, MirrorTwiceGivesThePoseBack) {
    const HumanPose original = MakePose(1.5f);
    HumanPose pose = original;
    HumanPoseMirror(pose);
    EXPECT_EQ(pose.m_DoFArray[18], original.m_DoFArray[26]);  // legs swapped
    EXPECT_EQ(pose.m_DoFArray[1], -original.m_DoFArray[1]);
    EXPECT_EQ(pose.m_RootX.t.x, -original.m_RootX.t.x);
    HumanPoseMirror(pose);
    ExpectXformNear(pose.m_RootX, original.m_RootX);
    for (int g = 0; g < HumanPose::kGoalCount; ++g) ExpectXformNear(pose.m_GoalArray[g].m_X, original.m_GoalArray[g].m_X);
    for (int i = 0; i < HumanPose::kDoFCount; ++i) EXPECT_FLOAT_EQ(pose.m_DoFArray[i], original.m_DoFArray[i]);
    for (int i = 0; i < HandPose::kDoFCount; ++i)
        EXPECT_FLOAT_EQ(pose.m_LeftHandPose.m_DoFArray[i], original.m_LeftHandPose.m_DoFArray[i]);
}

TEST(KinetraHumanPose, LayerBlendAndAddUnderAMask) {
    const HumanPose layer = MakePose(2);
    const HumanPose base = MakePose(1);
    HumanPoseMask mask;
    mask.Set(0);
    mask.Set(1 + 5);
    mask.Set(HumanPoseMask::kLeftHandBit);

    HumanPose full = base;
    HumanPoseLayerBlend(full, layer, mask, 1.5f);  // at or above 1: the selected parts copied
    ExpectXformNear(full.m_RootX, layer.m_RootX, 0);
    EXPECT_EQ(full.m_DoFArray[5], layer.m_DoFArray[5]);
    EXPECT_EQ(full.m_DoFArray[4], base.m_DoFArray[4]);
    EXPECT_EQ(full.m_LeftHandPose.m_DoFArray[3], layer.m_LeftHandPose.m_DoFArray[3]);
    EXPECT_EQ(full.m_RightHandPose.m_DoFArray[3], base.m_RightHandPose.m_DoFArray[3]);
    ExpectXformNear(full.m_GoalArray[1].m_X, base.m_GoalArray[1].m_X, 0);

    HumanPose half = base;
    HumanPoseLayerBlend(half, layer, mask, 0.25f);
    EXPECT_FLOAT_EQ(half.m_DoFArray[5], 0.75f * base.m_DoFArray[5] + 0.25f * layer.m_DoFArray[5]);
    ExpectXformNear(half.m_RootX, XformBlend(base.m_RootX, layer.m_RootX, 0.25f), 0);

    HumanPose none = base;
    HumanPoseLayerBlend(none, layer, mask, 0);
    HumanPoseLayerAdd(none, layer, mask, -1);
    EXPECT_EQ(none.m_DoFArray[5], base.m_DoFArray[5]);

    HumanPose added = base;
    HumanPoseLayerAdd(added, layer, mask, 0.5f);
    EXPECT_FLOAT_EQ(added.m_DoFArray[5], base.m_DoFArray[5] + 0.5f * layer.m_DoFArray[5]);
    EXPECT_EQ(added.m_DoFArray[6], base.m_DoFArray[6]);
    ExpectXformNear(added.m_RootX, XformMul(base.m_RootX, XformWeight(layer.m_RootX, 0.5f)), 0);
}

TEST(KinetraHumanPose, BlendAddSubAndWeight) {
    const HumanPose a = MakePose(1), b = MakePose(2);
    const HumanPose* one[1] = {&a};
    const float full = 1;
    HumanPose out;
    HumanPoseBlend(out, one, &full, 1);
    ExpectXformNear(out.m_RootX, a.m_RootX);
    for (int i = 0; i < HumanPose::kDoFCount; ++i) EXPECT_FLOAT_EQ(out.m_DoFArray[i], a.m_DoFArray[i]);

    const HumanPose* two[2] = {&a, &b};
    const float halves[2] = {0.25f, 0.25f};
    HumanPoseBlend(out, two, halves, 2);
    EXPECT_FLOAT_EQ(out.m_DoFArray[3], 0.25f * (a.m_DoFArray[3] + b.m_DoFArray[3]));  // not divided by the sum
    EXPECT_FLOAT_EQ(out.m_RootX.s.x, 0.5f);

    HumanPose sum, difference;
    HumanPoseAdd(sum, a, b);
    HumanPoseSub(difference, sum, b);
    EXPECT_NEAR(difference.m_DoFArray[7], a.m_DoFArray[7], 1e-6f);
    // Sub undoes the composition of an add on the right only when b has unit scale.
    ExpectXformNear(XformMul(b.m_RootX, difference.m_RootX), sum.m_RootX);

    HumanPose weighted = MakePose(5);
    weighted.m_LookAtWeight = {1, 2, 3, 4};
    HumanPoseWeight(weighted, a, 0.5f);
    EXPECT_FLOAT_EQ(weighted.m_DoFArray[2], 0.5f * a.m_DoFArray[2]);
    EXPECT_EQ(weighted.m_LookAtWeight.y, 2.0f);  // untouched
}

}  // namespace kinetra_human_pose_tests
