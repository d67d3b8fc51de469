// The kit's joints: creation checks, description round trips, simulation
// of each type, breaking and actor release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Physics/PhysicsKit.h"
#include "Platform/Physics/PhysicsKitJoints.h"

namespace {

struct Breaks : NxUserNotify {
    std::vector<float> impulses;
    std::vector<void*> joints;
    bool onJointBreak(float impulse, NxJoint& joint) override {
        impulses.push_back(impulse);
        joints.push_back(joint.userData);
        return true;
    }
    void onWake(NxActor**, uint32_t) override {}
    void onSleep(NxActor**, uint32_t) override {}
};

class KitJoints : public ::testing::Test {
protected:
    void SetUp() override {
        sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, nullptr, NxPhysicsSDKDesc(), nullptr);
        ASSERT_NE(sdk, nullptr);
        NxSceneDesc desc;
        scene = sdk->createScene(desc);
        scene->setGravity({0, -9.81f, 0});
        scene->setUserNotify(&breaks);
    }
    void TearDown() override {
        sdk->releaseScene(*scene);
        sdk->release();
    }
    NxActor* Box(NxVec3 at, bool dynamic = true, float mass = 1) {
        NxBoxShapeDesc shape;
        shape.dimensions = {0.5f, 0.5f, 0.5f};
        NxBodyDesc body;
        body.mass = mass;
        body.angularDamping = 0;
        NxActorDesc desc;
        desc.globalPose.t = at;
        desc.body = dynamic ? &body : nullptr;
        desc.shapes.push_back(&shape);
        return scene->createActor(desc);
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            scene->simulate(0.02f);
            scene->fetchResults(1, true, nullptr);
        }
    }
    static float Distance(NxVec3 a, NxVec3 b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    }

    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
    Breaks breaks;
};

TEST_F(KitJoints, RefusesDescriptionsWithoutADynamicActorOrWithBadRanges) {
    NxActor* body = Box({0, 0, 0});
    NxActor* ground = Box({0, -5, 0}, false);
    NxD6JointDesc none;
    EXPECT_EQ(scene->createJoint(none), nullptr);
    NxD6JointDesc statics;
    statics.actor[0] = ground;
    EXPECT_EQ(scene->createJoint(statics), nullptr);
    NxDistanceJointDesc reversed;
    reversed.actor[0] = body;
    reversed.minDistance = 2, reversed.maxDistance = 1;
    reversed.flags = NX_DJF_MAX_DISTANCE_ENABLED | NX_DJF_MIN_DISTANCE_ENABLED;
    EXPECT_EQ(scene->createJoint(reversed), nullptr);
    NxRevoluteJointDesc good;
    good.actor[0] = body;
    good.actor[1] = ground;
    NxJoint* joint = scene->createJoint(good);
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->getState(), NX_JS_SIMULATING);
    EXPECT_EQ(scene->getNbJoints(), 1u);
}

TEST_F(KitJoints, SaveGivesWhatWasLoadedAndLoadKeepsTheActors) {
    NxActor* a = Box({0, 0, 0});
    NxActor* b = Box({2, 0, 0});
    NxD6JointDesc desc;
    desc.actor[0] = a;
    desc.actor[1] = b;
    desc.twistMotion = NX_D6JOINT_MOTION_LIMITED;
    desc.twistLimit.low.value = -0.5f;
    desc.twistLimit.high.value = 1;
    desc.maxForce = 10;
    int tag = 0;
    desc.userData = &tag;
    NxJoint* joint = scene->createJoint(desc);
    ASSERT_NE(joint, nullptr);
    NxD6JointDesc back;
    ASSERT_TRUE(joint->saveToDesc(back));
    EXPECT_EQ(back.actor[0], a);
    EXPECT_EQ(back.actor[1], b);
    EXPECT_EQ(back.twistLimit.high.value, 1.0f);
    EXPECT_EQ(back.maxForce, 10.0f);
    EXPECT_EQ(back.userData, &tag);
    NxRevoluteJointDesc otherType;
    EXPECT_FALSE(joint->saveToDesc(otherType));
    back.xMotion = NX_D6JOINT_MOTION_LOCKED;
    EXPECT_TRUE(joint->loadFromDesc(back));
    back.actor[1] = nullptr;
    EXPECT_FALSE(joint->loadFromDesc(back));
    NxD6JointDesc again;
    joint->saveToDesc(again);
    EXPECT_EQ(again.xMotion, NX_D6JOINT_MOTION_LOCKED);
    EXPECT_EQ(again.actor[1], b);
}

// A box hanging from a world point 2 units above it swings about it.
TEST_F(KitJoints, RevoluteJointKeepsTheBodyOnItsCircle) {
    const float s = std::sin(0.5f), c = std::cos(0.5f);
    NxActor* body = Box({-2 * s, 2 - 2 * c, 0});
    NxRevoluteJointDesc desc;
    desc.actor[0] = body;
    desc.localAxis[0] = desc.localAxis[1] = {0, 0, 1};
    desc.localNormal[0] = desc.localNormal[1] = {1, 0, 0};
    desc.localAnchor[0] = {2 * s, 2 * c, 0};
    desc.localAnchor[1] = {0, 2, 0};
    ASSERT_NE(scene->createJoint(desc), nullptr);
    bool passedRight = false;
    for (int i = 0; i < 150; ++i) {
        Step(1);
        const NxVec3 p = body->getGlobalPosition();
        ASSERT_NEAR(Distance(p, {0, 2, 0}), 2.0f, 0.03f) << "step " << i;
        EXPECT_NEAR(p.z, 0, 1e-3f);
        passedRight = passedRight || p.x > 0.5f;
    }
    EXPECT_TRUE(passedRight);
}

TEST_F(KitJoints, RevoluteSpringPullsTowardsItsTarget) {
    NxActor* body = Box({0, 0, 0});
    body->raiseBodyFlag(NX_BF_DISABLE_GRAVITY);
    NxRevoluteJointDesc desc;
    desc.actor[0] = body;
    desc.localAxis[0] = desc.localAxis[1] = {0, 0, 1};
    desc.flags = NX_RJF_SPRING_ENABLED;
    desc.spring = {20, 4, 1.0f};
    ASSERT_NE(scene->createJoint(desc), nullptr);
    Step(250);
    const NxQuat q = body->getGlobalOrientationQuat();
    const float angle = 2 * std::atan2(q.z, q.w);
    EXPECT_NEAR(angle, 1.0f, 0.05f);  // right-handed about the axis
}

TEST_F(KitJoints, RevoluteLimitsHoldTheSwing) {
    NxActor* body = Box({0, 0, 0});
    NxRevoluteJointDesc desc;
    desc.actor[0] = body;
    desc.localAxis[0] = desc.localAxis[1] = {0, 0, 1};
    desc.localAnchor[0] = {0, 2, 0};
    desc.localAnchor[1] = {0, 2, 0};
    desc.limit.low.value = -0.3f;
    desc.limit.high.value = 0.3f;
    desc.flags = NX_RJF_LIMIT_ENABLED;
    ASSERT_NE(scene->createJoint(desc), nullptr);
    body->setLinearVelocity({4, 0, 0});
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        Step(1);
        const NxVec3 p = body->getGlobalPosition();
        widest = std::max(widest, std::fabs(std::atan2(p.x, 2 - p.y)));
    }
    EXPECT_GT(widest, 0.25f);
    EXPECT_LT(widest, 0.36f);
}

TEST_F(KitJoints, LockedD6HoldsTwoBodiesTogether) {
    NxActor* a = Box({0, 5, 0});
    NxActor* b = Box({1, 5, 0});
    NxD6JointDesc desc;
    desc.actor[0] = a;
    desc.actor[1] = b;
    desc.xMotion = desc.yMotion = desc.zMotion = NX_D6JOINT_MOTION_LOCKED;
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = NX_D6JOINT_MOTION_LOCKED;
    desc.localAnchor[0] = {0.5f, 0, 0};
    desc.localAnchor[1] = {-0.5f, 0, 0};
    ASSERT_NE(scene->createJoint(desc), nullptr);
    b->setLinearVelocity({0, 3, 0});
    Step(30);
    EXPECT_NEAR(Distance(a->getGlobalPosition(), b->getGlobalPosition()), 1.0f, 0.02f);
}

TEST_F(KitJoints, DistanceJointKeepsItsRange) {
    NxActor* body = Box({0, 0, 0});
    NxDistanceJointDesc hard;
    hard.actor[0] = body;
    hard.localAnchor[1] = {0, 3, 0};
    hard.maxDistance = 3;
    hard.flags = NX_DJF_MAX_DISTANCE_ENABLED;
    ASSERT_NE(scene->createJoint(hard), nullptr);
    Step(100);
    EXPECT_NEAR(body->getGlobalPosition().y, 0.0f, 0.05f);

    NxActor* sprung = Box({10, 0, 0});
    NxDistanceJointDesc soft;
    soft.actor[0] = sprung;
    soft.localAnchor[1] = {10, 3, 0};
    soft.maxDistance = 3;
    soft.spring = {40, 8, 0};
    soft.flags = NX_DJF_MAX_DISTANCE_ENABLED | NX_DJF_SPRING_ENABLED;
    ASSERT_NE(scene->createJoint(soft), nullptr);
    Step(300);
    // The spring holds the weight a little beyond the range: 9.81 / 40 below it.
    EXPECT_NEAR(sprung->getGlobalPosition().y, -9.81f / 40, 0.05f);
}

TEST_F(KitJoints, AnOverloadedJointBreaksOnceAndIsFreedInsideFetchResults) {
    NxActor* body = Box({0, 0, 0}, true, 10);
    NxD6JointDesc desc;
    desc.actor[0] = body;
    desc.xMotion = desc.yMotion = desc.zMotion = NX_D6JOINT_MOTION_LOCKED;
    desc.maxForce = 50;  // the weight is 98.1
    int tag = 0;
    desc.userData = &tag;
    ASSERT_NE(scene->createJoint(desc), nullptr);
    scene->simulate(0.02f);
    EXPECT_EQ(scene->getNbJoints(), 1u);
    EXPECT_TRUE(breaks.impulses.empty());
    scene->fetchResults(1, true, nullptr);
    ASSERT_EQ(breaks.impulses.size(), 1u);
    EXPECT_EQ(breaks.joints[0], &tag);
    EXPECT_NEAR(breaks.impulses[0], 98.1f * 0.02f, 0.3f);
    EXPECT_EQ(scene->getNbJoints(), 0u);
    Step(5);
    EXPECT_EQ(breaks.impulses.size(), 1u);
    EXPECT_LT(body->getGlobalPosition().y, -0.01f);
}

TEST_F(KitJoints, ReleasingAnActorLeavesItsJointBrokenAndRefusingLoads) {
    NxActor* body = Box({0, 0, 0});
    NxD6JointDesc desc;
    desc.actor[0] = body;
    NxJoint* joint = scene->createJoint(desc);
    ASSERT_NE(joint, nullptr);
    scene->releaseActor(*body);
    EXPECT_EQ(joint->getState(), NX_JS_BROKEN);
    NxD6JointDesc back;
    joint->saveToDesc(back);
    EXPECT_EQ(back.actor[0], nullptr);
    EXPECT_FALSE(joint->loadFromDesc(desc));
    Step(2);
    EXPECT_TRUE(breaks.impulses.empty());
    scene->releaseJoint(*joint);
    EXPECT_EQ(scene->getNbJoints(), 0u);
}

}  // namespace
