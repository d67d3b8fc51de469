#include <gtest/gtest.h>

#include <cmath>

#include "KinetraHumanFixture.h"
#include "Runtime/Animation/Kinetra/Feet.h"
#include "Runtime/Animation/Kinetra/HumanIK.h"
#include "Runtime/Animation/Kinetra/Muscle.h"

namespace kinetra_human_tests {
using namespace kinetra;
using namespace KinetraHumanFixture;

namespace {

// Normalisations use the portable refined estimates: about 5e-6 relative.
void ExpectVec(const float4& v, const float4& e, float eps = 1e-4f) {
    EXPECT_NEAR(v.x, e.x, eps);
    EXPECT_NEAR(v.y, e.y, eps);
    EXPECT_NEAR(v.z, e.z, eps);
}

void ExpectQuat(const float4& q, const float4& e, float eps = 1e-4f) {
    const float sign = Dot4(q, e) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(q.x, sign * e.x, eps);
    EXPECT_NEAR(q.y, sign * e.y, eps);
    EXPECT_NEAR(q.z, sign * e.z, eps);
    EXPECT_NEAR(q.w, sign * e.w, eps);
}

float4 AxisAngle(float x, float y, float z, float angle) {
    return QuaternionAxisAngle(Normalize3({x, y, z, 0}), angle);
}

// One node with the given axes in a one-node skeleton.
struct OneJoint {
    memory::ChainedAllocator allocator;
    Skeleton* skeleton;
    SkeletonPose* pose;
    explicit OneJoint(bool withAxes = true) {
        skeleton = CreateSkeleton(1, withAxes ? 1 : 0, allocator);
        skeleton->m_Node.Get()[0] = {-1, withAxes ? 0 : -1};
        pose = CreateSkeletonPose(*skeleton, allocator);
    }
    Axes& axes() { return skeleton->m_AxesArray.Get()[0]; }
    float4 Rotation(const float4& muscles) {
        MuscleToLocalRotation(*skeleton, *pose, muscles, 0);
        return pose->m_X.Get()[0].q;
    }
    float4 Muscles() { return LocalRotationToMuscle(*skeleton, *pose, 0); }
};

}  // namespace

TEST(KinetraMuscle, LimitsScaleTheAngleBothWays) {
    OneJoint joint;
    joint.axes().m_Limit.m_Min = {-0.7f, -1, -1, 0};
    joint.axes().m_Limit.m_Max = {1.2f, 1, 1, 0};
    ExpectQuat(joint.Rotation({1, 0, 0, 0}), AxisAngle(1, 0, 0, 1.2f));
    EXPECT_NEAR(joint.Muscles().x, 1.0f, 1e-5f);
    ExpectQuat(joint.Rotation({-0.5f, 0, 0, 0}), AxisAngle(1, 0, 0, -0.35f));
    EXPECT_NEAR(joint.Muscles().x, -0.5f, 1e-5f);

    // Zero muscles leave only the frames.
    joint.axes().m_PreQ = AxisAngle(0, 1, 0, 0.4f);
    joint.axes().m_PostQ = AxisAngle(1, 1, 0, 0.3f);
    ExpectQuat(joint.Rotation({0, 0, 0, 0}),
               QuaternionMultiply(joint.axes().m_PreQ, QuaternionConjugate(joint.axes().m_PostQ)));
}

TEST(KinetraMuscle, NodeWithoutAxesTakesTheValuesAsAVector) {
    OneJoint joint(false);
    ExpectQuat(joint.Rotation({0.25f, -0.375f, 0.5f, 7}), QuaternionNormalize({0.25f, -0.375f, 0.5f, 1}));
    const float4 back = joint.Muscles();
    ExpectVec(back, {0.25f, -0.375f, 0.5f, 0});
    EXPECT_EQ(back.w, 0.0f);
}

TEST(KinetraMuscle, TypesZeroToTwoRoundTrip) {
    const float4 muscles[] = {{0.3f, -0.2f, 0.6f, 0}, {-0.9f, 0.4f, -0.1f, 0}, {0.05f, 0.95f, 0.8f, 0},
                              {-0.6f, -0.7f, -0.5f, 0}, {0, 0, 0, 0}};
    for (uint32_t type : {0u, 1u, 2u, 7u}) {
        OneJoint joint;
        joint.axes().m_Type = type;
        joint.axes().m_PreQ = AxisAngle(0.3f, 1, 0.2f, 0.7f);
        joint.axes().m_PostQ = AxisAngle(1, 0, 0.5f, -0.4f);
        joint.axes().m_Sgn = {1, -1, 1, 1};
        joint.axes().m_Limit.m_Min = {-0.6f, -1.1f, -0.9f, 0};
        joint.axes().m_Limit.m_Max = {0.8f, 0.5f, 1.3f, 0};
        for (const float4& m : muscles) {
            SCOPED_TRACE(testing::Message() << "type " << type << " muscles " << m.x << " " << m.y << " " << m.z);
            joint.Rotation(m);
            ExpectVec(joint.Muscles(), m, 1e-5f);
        }
    }
}

TEST(KinetraMuscle, NegativeSignMirrorsItsAxis) {
    OneJoint plain, mirrored;
    for (OneJoint* joint : {&plain, &mirrored}) {
        joint->axes().m_Limit.m_Min = {-1, -1, -1, 0};
        joint->axes().m_Limit.m_Max = {1, 1, 1, 0};
    }
    mirrored.axes().m_Sgn = {1, 1, -1, 1};
    const float4 q = plain.Rotation({0.2f, 0.3f, 0.4f, 0});
    ExpectQuat(mirrored.Rotation({0.2f, 0.3f, -0.4f, 0}), q);
    ExpectVec(mirrored.Muscles(), {0.2f, 0.3f, -0.4f, 0});
}

TEST(KinetraMuscle, EulerTypeTakesRadiansAndReadsBackByTheLimits) {
    OneJoint joint;
    joint.axes().m_Type = 3;
    joint.axes().m_Limit.m_Min = {-2, -2, -2, 0};
    joint.axes().m_Limit.m_Max = {2, 2, 2, 0};
    const float4 q = joint.Rotation({0.3f, 0.5f, 0.2f, 0});  // radians, not scaled by the limits
    ExpectQuat(q, QuaternionMultiply(QuaternionMultiply(AxisAngle(0, 0, 1, 0.2f), AxisAngle(0, 1, 0, 0.5f)),
                                     AxisAngle(1, 0, 0, 0.3f)));
    ExpectVec(joint.Muscles(), {0.15f, 0.25f, 0.1f, 0});
}

TEST(KinetraHumanBody, DefaultsAndMissingBoneCompletion) {
    Human human;
    float sum = 0;
    for (float m : human.m_HumanBoneMass) sum += m;
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(human.m_HumanBoneMass[kHips], 12.0f / 82.5f);
    EXPECT_EQ(human.m_Scale, 1.0f);
    EXPECT_EQ(human.m_HumanBoneIndex[kJaw], -1);

    HumanFixture fixture({kNeck, kChest});  // the fixture has no shoulders either
    HumanPose pose;
    for (int i = 0; i < HumanPose::kDoFCount; ++i) pose.m_DoFArray[i] = 1;
    HumanPoseCompleteMissingBones(*fixture.human, pose);
    for (int i : {6, 7, 8, 3, 4, 5, 34, 35, 43, 44}) EXPECT_EQ(pose.m_DoFArray[i], 0.0f) << i;
    for (int i : {9, 10, 11, 0, 1, 2}) EXPECT_EQ(pose.m_DoFArray[i], 2.0f) << i;
    EXPECT_FLOAT_EQ(pose.m_DoFArray[36], 1.15f);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[37], 1.28125f);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[46], 1.28125f);
}

TEST(KinetraHumanBody, MassCentreAndBodyRotation) {
    HumanFixture fixture;
    SkeletonPose& global = *fixture.global;
    // Every bone at one point: the centre is that point.
    SkeletonPose* same = CreateSkeletonPose(fixture.skeleton(), fixture.allocator);
    for (uint32_t i = 0; i < same->m_Count; ++i) same->m_X.Get()[i].t = {0.5f, -2, 3, 0};
    ExpectVec(HumanComputeMassCenter(*fixture.human, *same), {0.5f, -2, 3, 0});

    // A human without its lower limbs, hands and head: the bones they would
    // end keep their mass at their own place (nothing is read for them).
    HumanFixture limbless({kLeftLowerLeg, kRightLowerLeg, kLeftFoot, kRightFoot, kLeftLowerArm, kRightLowerArm,
                           kLeftHand, kRightHand, kNeck, kHead});
    SkeletonPose* gathered = CreateSkeletonPose(limbless.skeleton(), limbless.allocator);
    for (uint32_t i = 0; i < gathered->m_Count; ++i) gathered->m_X.Get()[i].t = {0.5f, -2, 3, 0};
    ExpectVec(HumanComputeMassCenter(*limbless.human, *gathered), {0.5f, -2, 3, 0});

    // The symmetric T-pose faces forward: the body rotation undoes the human's root rotation.
    ExpectQuat(HumanComputeBodyRotation(*fixture.human, global), {0, 0, 0, 1});
    fixture.human->m_RootX.q = AxisAngle(0, 1, 0, 0.8f);
    ExpectQuat(HumanComputeBodyRotation(*fixture.human, global), QuaternionConjugate(fixture.human->m_RootX.q));
    EXPECT_EQ(GetGoalRotationOffset(kLeftHandGoal).x, 0.707107f);
}

TEST(KinetraHumanRetarget, RootBodyCentreScaleAndReference) {
    HumanFixture fixture;
    Human& human = *fixture.human;
    HumanPose base;
    base.m_RootX.t = {0.2f, 0.9f, -0.3f, 0};
    base.m_RootX.q = AxisAngle(0, 1, 0, 0.5f);
    base.m_DoFArray[36] = 0.5f;
    base.m_LookAtWeight = {1, 1, 1, 1};
    HumanPose output;
    output.m_GoalArray[2].m_WeightT = 0.25f;
    HumanPoseToSkeletonPose(human, base, nullptr, xform{}, output, *fixture.local, *fixture.global);
    ExpectVec(output.m_RootX.t, base.m_RootX.t);
    ExpectQuat(output.m_RootX.q, base.m_RootX.q);
    EXPECT_EQ(output.m_GoalArray[2].m_WeightT, 0.25f);  // weights and look-at not written
    EXPECT_EQ(output.m_LookAtWeight.x, 0.0f);
    fixture.UpdateGlobal();
    ExpectVec(HumanComputeMassCenter(human, *fixture.global), base.m_RootX.t);
    ExpectQuat(HumanComputeBodyRotation(human, *fixture.global), base.m_RootX.q);
    // A foot goal at the origin names the ankle one foot length behind it.
    ExpectVec(output.m_GoalArray[0].m_X.t, {-0.1f, 0, 0, 0});

    // Human scale 2 doubles root and goal positions before the avatar transform.
    human.m_Scale = 2;
    base.m_GoalArray[3].m_X.t = {0.5f, 1, 0, 0};
    xform avatar;
    avatar.t = {10, 0, 0, 0};
    HumanPoseToSkeletonPose(human, base, nullptr, avatar, output, *fixture.local, *fixture.global);
    ExpectVec(output.m_RootX.t, {10.4f, 1.8f, -0.6f, 0});
    ExpectVec(output.m_GoalArray[3].m_X.t, {11, 2, 0, 0});
    EXPECT_EQ(fixture.L(kRootNode).t.x, output.m_RootX.t.x);

    // With a reference pose: its muscles, the base pose's root.
    HumanPose reference;
    reference.m_RootX.t = {5, 5, 5, 0};
    reference.m_DoFArray[36] = -0.25f;
    human.m_Scale = 1;
    HumanPoseToSkeletonPose(human, base, &reference, xform{}, output, *fixture.local, *fixture.global);
    EXPECT_EQ(output.m_DoFArray[36], -0.25f);
    ExpectVec(output.m_RootX.t, base.m_RootX.t);
}

TEST(KinetraHumanIK, ZeroWeightsChangeNothing) {
    HumanFixture fixture;
    HumanPose pose;
    pose.m_LookAtPosition = {3, 2, 1, 0};
    for (HumanGoal& goal : pose.m_GoalArray) goal.m_X.t = {1, 1, 1, 0};
    SkeletonPose* before = CreateSkeletonPose(fixture.skeleton(), fixture.allocator);
    SkeletonPoseCopy(*fixture.local, *before);
    SolveHumanoidIK(*fixture.human, pose, *fixture.local, *fixture.global);
    for (uint32_t i = 0; i < before->m_Count; ++i) {
        ExpectVec(fixture.L(int32_t(i)).t, before->m_X.Get()[i].t, 0);
        ExpectQuat(fixture.L(int32_t(i)).q, before->m_X.Get()[i].q, 0);
    }
}

TEST(KinetraHumanIK, OutOfReachGoalsStraightenAndStretch) {
    const float armLength = 0.55f;
    struct Case {
        float stretch;
        float distance;  // in arm lengths
        float scale;     // expected factor on the mid and end translations
    } cases[] = {{0, 1.5f, 1}, {0.05f, 1.05f, 1.05f}, {0.05f, 2, 1.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stretch " << c.stretch << " distance " << c.distance);
        HumanFixture fixture;
        fixture.human->m_ArmStretch = c.stretch;
        const float4 top = fixture.G(kLUpperArm).t;
        const float4 direction = Normalize3({-1, -1, 0.5f, 0});
        HumanPose pose;
        pose.m_GoalArray[kLeftHandGoal].m_X.t = top + direction * (c.distance * armLength);
        pose.m_GoalArray[kLeftHandGoal].m_WeightT = 1;
        SolveHumanoidIK(*fixture.human, pose, *fixture.local, *fixture.global);
        EXPECT_NEAR(fixture.L(kLLowerArm).t.x, -0.3f * c.scale, 1e-5f);
        EXPECT_NEAR(fixture.L(kLHand).t.x, -0.25f * c.scale, 1e-5f);
        fixture.UpdateGlobal();
        ExpectVec(fixture.G(kLHand).t, top + direction * (armLength * c.scale), 1e-4f);
    }
}

TEST(KinetraHumanIK, LimbStretchStartsBeforeFullReach) {
    HumanFixture fixture;
    const float4 top = fixture.G(kLUpperArm).t;
    LimbStretch(*fixture.human, kLeftUpperArm, kLeftLowerArm, kLeftHand, top + float4{-0.975f * 0.55f, 0, 0, 0},
                0.1f, *fixture.local, *fixture.global);
    EXPECT_NEAR(fixture.L(kLLowerArm).t.x, -0.3f * 1.0140625f, 1e-6f);
}

TEST(KinetraHumanIK, TwoBoneReachesAndBlendsByWeight) {
    HumanFixture solved, half;
    const float4 goal = solved.G(kLUpperArm).t + float4{-0.3f, -0.25f, 0.15f, 0};
    SolveTwoBoneIK(*solved.human, kLeftUpperArm, kLeftLowerArm, kLeftHand, goal, *solved.local, *solved.global, 1);
    solved.UpdateGlobal();
    ExpectVec(solved.G(kLHand).t, goal, 1e-4f);
    EXPECT_NEAR(Length3(solved.L(kLLowerArm).t), 0.3f, 1e-6f);  // bones keep their lengths

    const float4 m0 = half.L(kLLowerArm).q;
    SolveTwoBoneIK(*half.human, kLeftUpperArm, kLeftLowerArm, kLeftHand, goal, *half.local, *half.global, 0.5f);
    const float4 expected = QuaternionNormalize(m0 + (solved.L(kLLowerArm).q - m0) * 0.5f);
    ExpectQuat(half.L(kLLowerArm).q, expected);
}

TEST(KinetraHumanIK, TargetAtThePivotIsSkipped) {
    HumanFixture fixture;
    const float4 top = fixture.G(kLUpperArm).t;
    SolveTwoBoneIK(*fixture.human, kLeftUpperArm, kLeftLowerArm, kLeftHand, top, *fixture.local, *fixture.global, 1);
    for (int32_t node : {kLUpperArm, kLLowerArm}) {
        const float4 q = fixture.L(node).q;
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.w));
    }
    const float4 r = LookAtRotation(top, top, {0, 0, 0, 1}, {0, 1, 0, 0}, top, 1);
    ExpectQuat(r, {0, 0, 0, 1});
}

TEST(KinetraHumanIK, RotationGoalGivesTheHandItsRotation) {
    HumanFixture fixture;
    HumanPose pose;
    const float4 rotation = AxisAngle(0.2f, 1, -0.4f, 1.1f);
    pose.m_GoalArray[kLeftHandGoal].m_X.q = rotation;
    pose.m_GoalArray[kLeftHandGoal].m_WeightR = 1;
    const float4 upperBefore = fixture.L(kLUpperArm).q;
    SolveHumanoidIK(*fixture.human, pose, *fixture.local, *fixture.global);
    fixture.UpdateGlobal();
    ExpectQuat(fixture.G(kLHand).q, rotation);
    ExpectQuat(fixture.L(kLUpperArm).q, upperBefore);
    // The forearm took the twist about its own (x) axis.
    const float4 forearm = fixture.L(kLLowerArm).q;
    EXPECT_NEAR(forearm.y, 0, 1e-5f);
    EXPECT_NEAR(forearm.z, 0, 1e-5f);
}

TEST(KinetraHumanIK, DistributeTwistWithFactorZeroMovesTheTwistDown) {
    HumanFixture fixture;
    fixture.L(kLUpperArm).q = AxisAngle(1, 0, 0, 0.6f);  // pure twist
    fixture.L(kLLowerArm).q = AxisAngle(0, 0, 1, 0.3f);
    fixture.UpdateGlobal();
    const float4 forearmGlobal = fixture.G(kLLowerArm).q;
    const float4 chestGlobal = fixture.G(kChestNode).q;
    SkeletonPose* scratch = CreateSkeletonPose(fixture.skeleton(), fixture.allocator);
    DistributeTwist(*fixture.human, *fixture.local, *scratch, kLeftUpperArm, kLeftLowerArm, 0);
    EXPECT_NEAR(LocalRotationToMuscle(fixture.skeleton(), *fixture.local, kLUpperArm).x, 0, 1e-5f);
    fixture.UpdateGlobal();
    ExpectQuat(fixture.G(kLLowerArm).q, forearmGlobal);
    ExpectQuat(fixture.G(kChestNode).q, chestGlobal);
}

TEST(KinetraHumanIK, ClampPullsASideTargetToFortyFiveDegrees) {
    HumanFixture fixture;
    const float4 eye = fixture.G(kHeadNode).t;  // no eyes: the head position
    // The head looks along its -y; a target 90 degrees about z lies along +x.
    const float4 target = eye + float4{2, 0, 0, 0};
    ExpectVec(LookAtClampTarget(*fixture.human, *fixture.global, target, 1), eye + float4{2, -2, 0, 0});
    const float4 ahead = eye + float4{0, -3, 0, 0};
    ExpectVec(LookAtClampTarget(*fixture.human, *fixture.global, ahead, 1), ahead);
}

TEST(KinetraFeet, StabilizeFootCases) {
    HumanFixture fixture;
    Human& human = *fixture.human;
    human.m_FeetSpacing = 0.1f;
    xform previous;
    previous.t = {0.1f, 0, 0, 0};
    HumanGoal moved;
    moved.m_X.t = {0.1f, 0, 0.3f, 0};
    struct Case {
        const char* name;
        bool stabilize, first;
        float dt, speed;
        float expectedZ;
    } cases[] = {
        {"first evaluation", true, true, 0.1f, 0, 0.3f},
        {"not requested", false, false, 0.1f, 0, 0.3f},
        {"standing, still clip feet", true, false, 0.1f, 0, 0},
        {"time scale 0", true, false, 0, 5, 0},
        {"fast clip foot catches up", true, false, 0.1f, 5, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FootStabilizeInput input;
        input.deltaTime = c.dt;
        input.stabilize = c.stabilize;
        input.firstEvaluation = c.first;
        input.speedT = c.speed;
        xform foot = previous;
        HumanGoal goal = moved;
        StabilizeFoot(false, human, input, foot, goal);
        EXPECT_EQ(goal.m_WeightT, 1.0f);
        EXPECT_EQ(goal.m_WeightR, 1.0f);
        EXPECT_NEAR(goal.m_X.t.z, c.expectedZ + 0.1f, 1e-6f);  // the right foot spreads by +spacing
        EXPECT_TRUE(std::isfinite(foot.t.x));
    }
    FootStabilizeInput input;
    HumanGoal left = moved;
    xform foot = previous;
    StabilizeFoot(true, human, input, foot, left);
    EXPECT_NEAR(left.m_X.t.z, 0.2f, 1e-6f);
}

}  // namespace kinetra_human_tests
