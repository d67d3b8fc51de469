#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Platform/Physics/PhysicsKit.h"

namespace {

struct Errors : NxUserOutputStream {
    std::vector<std::string> messages;
    void reportError(int, const char* message, const char*, int) override { messages.emplace_back(message); }
    void print(const char*) override {}
};

struct Triggers : NxUserTriggerReport {
    struct Record {
        void* trigger;
        void* other;
        int status;
    };
    std::vector<Record> records;
    void onTrigger(NxShape& trigger, NxShape& other, int status) override {
        records.push_back({trigger.userData, other.userData, status});
    }
};

struct Contacts : NxUserContactReport {
    struct Record {
        void* actor0;
        void* actor1;
        uint32_t events;
        size_t points;
    };
    std::vector<Record> records;
    void onContactNotify(NxContactPair& pair, uint32_t events) override {
        size_t points = 0;
        for (auto& sp : pair.stream)
            for (auto& patch : sp.patches) points += patch.points.size();
        records.push_back({pair.actors[0]->userData, pair.actors[1]->userData, events, points});
    }
};

class Kit : public ::testing::Test {
protected:
    void SetUp() override {
        sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, &errors, NxPhysicsSDKDesc(), nullptr);
        ASSERT_NE(sdk, nullptr);
        NxSceneDesc desc;
        desc.gravity = {0, -9.81f, 0};
        scene = sdk->createScene(desc);
        const uint32_t flags[3] = {0, 6, 14};
        for (uint16_t i = 0; i < 3; ++i)
            for (uint16_t j = 0; j < 3; ++j) scene->setActorGroupPairFlags(i, j, flags[i] | flags[j]);
        scene->setUserTriggerReport(&triggers);
        scene->setUserContactReport(&contacts);
    }
    void TearDown() override {
        sdk->releaseScene(*scene);
        sdk->release();
    }

    NxActor* Box(NxVec3 at, NxVec3 half, bool dynamic, bool kinematic = false, uint32_t shapeFlags = 0,
                 uint16_t group = 0, void* user = nullptr) {
        NxBoxShapeDesc shape;
        shape.dimensions = half;
        shape.shapeFlags = shapeFlags;
        shape.group = group;
        shape.userData = user;
        NxBodyDesc body;
        if (kinematic) body.flags = NX_BF_KINEMATIC;
        NxActorDesc actor;
        actor.globalPose.t = at;
        actor.body = dynamic ? &body : nullptr;
        actor.group = 2;
        actor.userData = user;
        actor.shapes.push_back(&shape);
        return scene->createActor(actor);
    }
    void Step(int steps = 1, float dt = 0.02f) {
        for (int i = 0; i < steps; ++i) {
            scene->simulate(dt);
            scene->fetchResults(1, true, nullptr);
        }
    }

    Errors errors;
    Triggers triggers;
    Contacts contacts;
    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
};

TEST(KitSDK, RefusesOnRequestOrWrongVersionAndTracesTheDescription) {
    NxKitClearTrace();
    NxKitSetTrace(true);
    NxKitSetRefuseSDK(true);
    EXPECT_EQ(NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, nullptr, NxPhysicsSDKDesc(), nullptr), nullptr);
    NxKitSetRefuseSDK(false);
    EXPECT_EQ(NxCreatePhysicsSDK(0x02070000, nullptr, nullptr, NxPhysicsSDKDesc(), nullptr), nullptr);
    NxPhysicsSDK* sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, nullptr, NxPhysicsSDKDesc(), nullptr);
    ASSERT_NE(sdk, nullptr);
    NxKitSetTrace(false);
    ASSERT_FALSE(NxKitTrace().empty());
    EXPECT_EQ(NxKitTrace().back(), "createSDK version=0x02080300 desc=65536,256,2048,0,0x80000000,128,0xFFFFFFFF");
    EXPECT_TRUE(sdk->setParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED, 0.0225f));
    EXPECT_FLOAT_EQ(sdk->getParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED), 0.0225f);
    sdk->release();
}

TEST_F(Kit, ABoxFallsOntoTheFloorAndRestsOnIt) {
    Box({0, 0, 0}, {10, 0.5f, 10}, false);
    NxActor* crate = Box({0, 5, 0}, {0.5f, 0.5f, 0.5f}, true);
    Step(150);
    EXPECT_NEAR(crate->getGlobalPosition().y, 1.0f, 0.03f);
}

TEST_F(Kit, ActorFrameStaysApartFromTheCentreOfMass) {
    NxBoxShapeDesc shape;
    shape.dimensions = {0.5f, 0.5f, 0.5f};
    shape.localPose.t = {2, 0, 0};
    NxBodyDesc body;
    body.flags = NX_BF_DISABLE_GRAVITY;
    NxActorDesc desc;
    desc.globalPose.t = {1, 1, 1};
    desc.body = &body;
    desc.shapes.push_back(&shape);
    NxActor* actor = scene->createActor(desc);
    ASSERT_TRUE(actor->updateMassFromShapes(0, 3));
    EXPECT_FLOAT_EQ(actor->getCMassLocalPosition().x, 2);
    EXPECT_FLOAT_EQ(actor->getGlobalPosition().x, 1);
    EXPECT_FLOAT_EQ(actor->getMass(), 3);
    NxBounds3 bounds;
    actor->getShapes()[0]->getWorldBounds(bounds);
    EXPECT_NEAR((bounds.min.x + bounds.max.x) / 2, 3, 1e-4);
}

TEST_F(Kit, KinematicMoveIntoAStaticTriggerReportsEnterStayLeave) {
    int triggerUser = 0, moverUser = 0;
    Box({0, 0, 0}, {1, 1, 1}, false, false, NX_TRIGGER_ENABLE, 0, &triggerUser);
    NxActor* mover = Box({5, 0, 0}, {0.5f, 0.5f, 0.5f}, true, true, 0, 0, &moverUser);
    Step();
    EXPECT_TRUE(triggers.records.empty());
    mover->moveGlobalPosition({0, 0, 0});
    Step();
    EXPECT_NEAR(mover->getGlobalPosition().x, 0, 1e-5);
    ASSERT_EQ(triggers.records.size(), 1u);
    EXPECT_EQ(triggers.records[0].trigger, &triggerUser);
    EXPECT_EQ(triggers.records[0].other, &moverUser);
    EXPECT_EQ(triggers.records[0].status, NX_TRIGGER_STATUS_ENTER);
    Step();
    scene->simulate(0);  // the zero-time step reports as well
    scene->fetchResults(1, true, nullptr);
    ASSERT_EQ(triggers.records.size(), 3u);
    EXPECT_EQ(triggers.records[1].status, NX_TRIGGER_STATUS_STAY);
    EXPECT_EQ(triggers.records[2].status, NX_TRIGGER_STATUS_STAY);
    mover->moveGlobalPosition({5, 0, 0});
    Step();
    ASSERT_EQ(triggers.records.size(), 4u);
    EXPECT_EQ(triggers.records[3].status, NX_TRIGGER_STATUS_LEAVE);
    EXPECT_TRUE(contacts.records.empty());
}

TEST_F(Kit, ContactsStartAndEndWithTheDynamicActorFirst) {
    int floorUser = 0, ballUser = 0;
    Box({0, 0, 0}, {5, 0.5f, 5}, false, false, 0, 0, &floorUser);
    NxSphereShapeDesc sphere;
    sphere.radius = 0.5f;
    NxBodyDesc body;
    NxActorDesc desc;
    desc.globalPose.t = {0, 2, 0};
    desc.body = &body;
    desc.group = 1;
    desc.userData = &ballUser;
    desc.shapes.push_back(&sphere);
    NxActor* ball = scene->createActor(desc);
    Step(60);
    ASSERT_FALSE(contacts.records.empty());
    EXPECT_EQ(contacts.records[0].actor0, &ballUser);
    EXPECT_EQ(contacts.records[0].actor1, &floorUser);
    EXPECT_EQ(contacts.records[0].events & NX_NOTIFY_ON_START_TOUCH, NX_NOTIFY_ON_START_TOUCH);
    EXPECT_GT(contacts.records[0].points, 0u);
    const size_t before = contacts.records.size();
    ball->setGlobalPosition({0, 10, 0});
    Step();
    ASSERT_GT(contacts.records.size(), before);
    EXPECT_EQ(contacts.records.back().events, NX_NOTIFY_ON_END_TOUCH);
}

TEST_F(Kit, GroupCollisionFlagLetsShapesPassThrough) {
    Box({0, 0, 0}, {5, 0.5f, 5}, false, false, 0, 8);
    NxActor* crate = Box({0, 2, 0}, {0.5f, 0.5f, 0.5f}, true, false, 0, 8);
    scene->setGroupCollisionFlag(8, 8, false);
    EXPECT_FALSE(scene->getGroupCollisionFlag(8, 8));
    Step(60);
    EXPECT_LT(crate->getGlobalPosition().y, -1.0f);
}

TEST_F(Kit, RaycastsFilterByGroupAndReportTheirErrors) {
    int a = 0, b = 0;
    Box({0, 0, 5}, {1, 1, 1}, false, false, 0, 8, &a);
    Box({0, 0, 10}, {1, 1, 1}, false, false, 0, 3, &b);
    NxRay ray{{0, 0, 0}, {0, 0, 1}};
    NxRaycastHit hit;
    ASSERT_NE(scene->raycastClosestShape(ray, NX_ALL_SHAPES, hit, 0xFFFFFFFF, 3.4028235e38f, ~0u, nullptr, nullptr), nullptr);
    EXPECT_EQ(hit.shape->userData, &a);
    EXPECT_NEAR(hit.distance, 4, 1e-4);
    EXPECT_NEAR(hit.worldNormal.z, -1, 1e-4);
    ASSERT_NE(scene->raycastClosestShape(ray, NX_ALL_SHAPES, hit, 1u << 3, 100, ~0u, nullptr, nullptr), nullptr);
    EXPECT_EQ(hit.shape->userData, &b);
    EXPECT_FALSE(scene->raycastAnyShape(ray, NX_DYNAMIC_SHAPES, 0xFFFFFFFF, 100, nullptr, nullptr));
    struct All : NxUserRaycastReport {
        std::vector<void*> users;
        bool onHit(const NxRaycastHit& h) override { return users.push_back(h.shape->userData), true; }
    } all;
    EXPECT_EQ(scene->raycastAllShapes(ray, all, NX_ALL_SHAPES, 0xFFFFFFFF, 100, ~0u, nullptr), 2u);
    EXPECT_EQ(all.users, (std::vector<void*>{&a, &b}));
    EXPECT_EQ(scene->raycastClosestShape(ray, NX_ALL_SHAPES, hit, 0xFFFFFFFF, 0, ~0u, nullptr, nullptr), nullptr);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "Scene::raycastClosestShape: The maximum distance must be greater than zero!");
}

// A material for both sides of a contact: the combined value is the value.
uint16_t Material(NxScene& scene, float staticFriction, float dynamicFriction, float restitution = 0) {
    NxMaterialDesc desc;
    desc.staticFriction = staticFriction;
    desc.dynamicFriction = dynamicFriction;
    desc.restitution = restitution;
    NxMaterial* material = scene.createMaterial(desc);
    return material ? material->getMaterialIndex() : 0;
}

TEST_F(Kit, ARestingContactHoldsByStaticFrictionAndASlidingOneByDynamic) {
    // A crate laid on a 30 degree slope (tan 30 = 0.58), touching it from the start.
    struct Case {
        float staticFriction, dynamicFriction;
        bool holds;
    };
    for (const Case& c : {Case{0.8f, 0.1f, true}, Case{0.1f, 0.1f, false}, Case{0.8f, 0.8f, true}}) {
        SCOPED_TRACE(c.staticFriction);
        const uint16_t material = Material(*scene, c.staticFriction, c.dynamicFriction);
        const float angle = 0.5235988f;
        NxMat34 pose;
        pose.M = NxMat33FromQuat(NxQuat{0, 0, std::sin(angle / 2), std::cos(angle / 2)});
        const NxVec3 normal{-std::sin(angle), std::cos(angle), 0};
        NxBoxShapeDesc slopeShape, crateShape;
        slopeShape.dimensions = {10, 0.5f, 10};
        crateShape.dimensions = {0.5f, 0.5f, 0.5f};
        slopeShape.materialIndex = crateShape.materialIndex = material;
        NxActorDesc slopeDesc, crateDesc;
        slopeDesc.globalPose = pose;
        slopeDesc.shapes.push_back(&slopeShape);
        NxActor* slope = scene->createActor(slopeDesc);
        NxBodyDesc body;
        crateDesc.globalPose = pose;
        crateDesc.globalPose.t = {normal.x * 0.999f, normal.y * 0.999f, 0};
        crateDesc.body = &body;
        crateDesc.shapes.push_back(&crateShape);
        NxActor* crate = scene->createActor(crateDesc);
        ASSERT_TRUE(slope && crate);
        const NxVec3 start = crate->getGlobalPosition();
        Step(50);
        const NxVec3 end = crate->getGlobalPosition();
        const float moved = std::hypot(end.x - start.x, end.y - start.y);
        if (c.holds) EXPECT_LT(moved, 0.05f);
        else EXPECT_GT(moved, 1.0f);
        scene->releaseActor(*crate);
        scene->releaseActor(*slope);
    }
}

TEST_F(Kit, OnlyContactsFasterThanTheBounceThresholdBounce) {
    // A fully elastic ball meets the floor at about 3.1 units a second.
    for (const float threshold : {2.0f, 5.0f}) {
        SCOPED_TRACE(threshold);
        ASSERT_TRUE(sdk->setParameter(NX_BOUNCE_THRESHOLD, -threshold));
        const uint16_t material = Material(*scene, 0, 0, 1);
        NxBoxShapeDesc floorShape;
        floorShape.dimensions = {5, 0.5f, 5};
        floorShape.materialIndex = material;
        NxActorDesc floorDesc;
        floorDesc.shapes.push_back(&floorShape);
        NxActor* floor = scene->createActor(floorDesc);
        NxSphereShapeDesc ballShape;
        ballShape.radius = 0.5f;
        ballShape.materialIndex = material;
        NxBodyDesc body;
        NxActorDesc ballDesc;
        ballDesc.globalPose.t = {0, 1.5f, 0};
        ballDesc.body = &body;
        ballDesc.shapes.push_back(&ballShape);
        NxActor* ball = scene->createActor(ballDesc);
        float fastestUp = 0;
        for (int i = 0; i < 40; ++i) {
            Step();
            fastestUp = std::max(fastestUp, ball->getLinearVelocity().y);
        }
        if (threshold < 3) EXPECT_GT(fastestUp, 2.0f);
        else EXPECT_LT(fastestUp, 0.5f);
        scene->releaseActor(*ball);
        scene->releaseActor(*floor);
    }
}

TEST_F(Kit, AngularSpeedIsHeldToTheBodysLimitElseTheSDKs) {
    struct Case {
        float sdkLimit, bodyLimit, speed;
    };
    for (const Case& c : {Case{7, -1, 7}, Case{30, -1, 20}, Case{30, 3, 3}, Case{7, 12, 12}}) {
        SCOPED_TRACE(c.sdkLimit);
        SCOPED_TRACE(c.bodyLimit);
        ASSERT_TRUE(sdk->setParameter(NX_MAX_ANGULAR_VELOCITY, c.sdkLimit));
        NxBoxShapeDesc shape;
        shape.dimensions = {0.5f, 0.5f, 0.5f};
        NxBodyDesc body;
        body.flags = NX_BF_DISABLE_GRAVITY;
        body.angularDamping = 0;
        body.maxAngularVelocity = c.bodyLimit;
        body.angularVelocity = {0, 20, 0};
        NxActorDesc desc;
        desc.body = &body;
        desc.shapes.push_back(&shape);
        NxActor* spinner = scene->createActor(desc);
        Step(3);
        const NxVec3 w = spinner->getAngularVelocity();
        EXPECT_NEAR(std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z), c.speed, 1e-3f);
        scene->releaseActor(*spinner);
    }
}

}  // namespace
