#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"

namespace {

using physicstest::PhysicsFixture;

class RaycastColliders : public PhysicsFixture {};

TEST_F(RaycastColliders, TheRayHangsBelowItsCentreAsAThinSweptCapsule) {
    Orvan::GameObject* o = Make("Ray", {"Rigidbody"}, Vector3f(0, 5, 0));
    AddComponent(*o, "RaycastCollider", nullptr);
    auto* ray = Get<RaycastCollider>(o);
    ray->SetLength(2);
    ray->SetCenter(Vector3f(0, 1, 0));
    NxShape* shape = ray->GetShape();
    ASSERT_NE(shape, nullptr);
    const NxMat34 pose = shape->getLocalPose();
    EXPECT_NEAR(pose.t.x, 0, 1e-6);
    EXPECT_NEAR(pose.t.y, 0, 1e-6);
    EXPECT_NEAR(pose.t.z, 0, 1e-6);
    EXPECT_FLOAT_EQ(shape->getHeight(), 2);
    EXPECT_FLOAT_EQ(shape->getRadius(), 0.00001f);
    EXPECT_NEAR(pose.M.m[1][1], -1, 1e-6);  // the capsule's +Y points down

    ray->SetIsTrigger(true);
    EXPECT_FLOAT_EQ(ray->GetShape()->getRadius(), 0.00001f);  // kept until created again
    ray->Create(nullptr);
    EXPECT_FLOAT_EQ(ray->GetShape()->getRadius(), 0.05f);

    o->GetTransform().SetLocalScale(Vector3f(1, 3, 1));
    EXPECT_FLOAT_EQ(ray->GetShape()->getHeight(), 6);
}

TEST_F(RaycastColliders, AddingARayLeavesTheBodysMassDistribution) {
    Orvan::GameObject* o = Make("Car", {"Rigidbody", "BoxCollider"}, Vector3f(0, 5, 0));
    NxActor* actor = Get<Rigidbody>(o)->GetActor();
    ASSERT_NE(actor, nullptr);
    const NxVec3 centre = actor->getCMassLocalPosition(), inertia = actor->getMassSpaceInertiaTensor();
    Orvan::GameObject* child = Make("Ray", {}, Vector3f(3, 5, 0));
    child->GetTransform().SetParent(&o->GetTransform());
    AddComponent(*child, "RaycastCollider", nullptr);
    Get<RaycastCollider>(child)->SetLength(3);
    Get<RaycastCollider>(child)->SetCenter(Vector3f(0, 1, 0));
    ASSERT_NE(Get<RaycastCollider>(child)->GetShape(), nullptr);
    EXPECT_EQ(&Get<RaycastCollider>(child)->GetShape()->getActor(), actor);
    EXPECT_NEAR(actor->getCMassLocalPosition().x, centre.x, 1e-6);
    EXPECT_NEAR(actor->getMassSpaceInertiaTensor().y, inertia.y, 1e-6);
}

}  // namespace
