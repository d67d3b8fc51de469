// Rigid bodies, constant forces, the primitive colliders and physic materials.
#include <cmath>
#include <cstring>
#include <string>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"

namespace {

using physicstest::PhysicsFixture;

class Bodies : public PhysicsFixture {};
class Colliders : public PhysicsFixture {};

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

TEST_F(Bodies, UseGravityWakesWithTheKitsCounter) {
    Orvan::GameObject* o = Make("Body", {"Rigidbody", "BoxCollider"}, Vector3f(0, 50, 0));
    Rigidbody* body = Get<Rigidbody>(o);
    body->SetUseGravity(false);
    NxKitClearTrace();
    NxKitSetTrace(true);
    body->SetUseGravity(true);
    NxKitSetTrace(false);
    ASSERT_EQ(NxKitTrace().size(), 2u);
    EXPECT_EQ(NxKitTrace()[0], "actor.clearBodyFlag 0x1");
    const float counter = std::stof(NxKitTrace()[1].substr(std::strlen("actor.wakeUp ")));
    EXPECT_EQ(Bits(counter), 0x3ECCCCCCu);
}

TEST_F(Bodies, AddForceOnAKinematicBodyDoesNothing) {
    Orvan::GameObject* o = Make("Body", {"Rigidbody", "BoxCollider"}, Vector3f(0, 50, 0));
    Rigidbody* body = Get<Rigidbody>(o);
    body->SetIsKinematic(true);
    body->AddForce(Vector3f(0, 1000, 0), NX_IMPULSE);
    Step();
    EXPECT_EQ(o->GetTransform().GetPosition(), Vector3f(0, 50, 0));
    EXPECT_EQ(body->GetVelocity(), Vector3f(0, 0, 0));
}

TEST_F(Bodies, AConstantForceOfTenLiftsAOneKilogramBodyAtPointNineteen) {
    Orvan::GameObject* o = Make("Balloon", {"Rigidbody", "BoxCollider", "ConstantForce"}, Vector3f(0, 50, 0));
    Get<ConstantForce>(o)->m_Force = Vector3f(0, 10, 0);
    const float dt = GetTimeManager()->GetFixedDeltaTime();
    for (int i = 0; i < 50; ++i) {
        Get<ConstantForce>(o)->FixedUpdate();
        Step();
    }
    EXPECT_NEAR(Get<Rigidbody>(o)->GetVelocity().y / (50 * dt), 0.19f, 1e-3f);
}

TEST_F(Bodies, ABodyWhoseOnlyColliderIsATriggerKeepsItsMassAndUnitInertia) {
    Orvan::GameObject* o = Make("Ghost", {"Rigidbody"}, Vector3f(0, 50, 0));
    Rigidbody* body = Get<Rigidbody>(o);
    body->SetMass(3);
    AddComponent(*o, "BoxCollider", nullptr);
    Get<BoxCollider>(o)->SetCenter(Vector3f(1, 0, 0));
    Get<BoxCollider>(o)->SetIsTrigger(true);
    EXPECT_FLOAT_EQ(body->GetMass(), 3);
    EXPECT_EQ(body->GetCenterOfMass(), Vector3f(0, 0, 0));
    const NxVec3 inertia = body->GetActor()->getMassSpaceInertiaTensor();
    EXPECT_EQ(Vector3f(inertia.x, inertia.y, inertia.z), Vector3f(1, 1, 1));
}

TEST_F(Bodies, DeactivatingAndReactivatingAMovingBodyKeepsItsVelocity) {
    Orvan::GameObject* o = Make("Mover", {"Rigidbody", "SphereCollider"}, Vector3f(0, 50, 0));
    Get<Rigidbody>(o)->SetUseGravity(false);
    Get<Rigidbody>(o)->SetVelocity(Vector3f(3, 0, 0));
    o->Deactivate();
    EXPECT_FALSE(Get<Rigidbody>(o)->IsInMainScene());
    o->Activate();
    EXPECT_TRUE(Get<Rigidbody>(o)->IsInMainScene());
    EXPECT_EQ(Get<Rigidbody>(o)->GetVelocity(), Vector3f(3, 0, 0));
    ASSERT_NE(Get<SphereCollider>(o)->GetShape(), nullptr);
    EXPECT_EQ(Get<SphereCollider>(o)->GetAttachedRigidbody(), Get<Rigidbody>(o));
}

TEST_F(Colliders, KitSizesFollowTheLossyScale) {
    struct Case {
        const char* component;
        Vector3f scale;
        Vector3f want;  // box: half extents; sphere: radius in x; capsule: radius, height
    } cases[] = {
        {"BoxCollider", Vector3f(1, -2, 0.5f), Vector3f(1, 4, 1.5f)},
        {"SphereCollider", Vector3f(1, 3, 2), Vector3f(1.5f, 0, 0)},
        {"CapsuleCollider", Vector3f(1, 1, 1), Vector3f(0.5f, 0.00001f, 0)},
        {"CapsuleCollider", Vector3f(4, 1, 1), Vector3f(2, 0.00001f, 0)},
    };
    for (const Case& c : cases) {
        Orvan::GameObject* o = Make(c.component, {}, Vector3f(0, 0, 0));
        o->GetTransform().SetLocalScale(c.scale);
        AddComponent(*o, c.component, nullptr);
        if (auto* box = Get<BoxCollider>(o)) {
            box->SetSize(Vector3f(2, 4, 6));
            const NxVec3 d = box->GetShape()->getDimensions();
            EXPECT_EQ(Vector3f(d.x, d.y, d.z), c.want);
        } else if (auto* sphere = Get<SphereCollider>(o)) {
            EXPECT_FLOAT_EQ(sphere->GetShape()->getRadius(), c.want.x);
        } else if (auto* capsule = Get<CapsuleCollider>(o)) {
            capsule->SetDirection(0);
            EXPECT_FLOAT_EQ(capsule->GetShape()->getRadius(), c.want.x) << c.scale.x;
            EXPECT_FLOAT_EQ(capsule->GetShape()->getHeight(), c.want.y) << c.scale.x;
        }
    }
}

// A move that leaves a collider's pose in its body's frame as it was
// rebuilds nothing; one that changes it sets the new pose, as before.
TEST_F(Colliders, OnlyAChangedPoseInTheBodysFrameIsSentToTheKit) {
    Orvan::GameObject* body = Make("Body", {"Rigidbody", "BoxCollider"}, Vector3f(1, 2, 3));
    Get<Rigidbody>(body)->SetIsKinematic(true);
    Orvan::GameObject* part = Make("Part", {}, Vector3f(2, 2, 3));
    part->GetTransform().SetParent(&body->GetTransform());
    AddComponent(*part, "SphereCollider", nullptr);
    NxShape* own = Get<BoxCollider>(body)->GetShape();
    NxShape* child = Get<SphereCollider>(part)->GetShape();
    ASSERT_TRUE(own && child);
    ASSERT_EQ(&own->getActor(), &child->getActor());
    auto localPoses = [] {
        int n = 0;
        for (const std::string& line : NxKitTrace()) n += line.rfind("shape.setLocalPose", 0) == 0;
        return n;
    };
    auto offset = [](NxShape* shape) {
        const NxMat34 pose = shape->getLocalPose();
        return Vector3f(pose.t.x, pose.t.y, pose.t.z);
    };
    struct Case {
        const char* move;
        Orvan::GameObject* object;
        Vector3f to;  // local position
        int poses;    // local poses sent
        Vector3f childOffset;
    } cases[] = {
        {"the body", body, Vector3f(4, 0, -2), 0, Vector3f(1, 0, 0)},
        {"the part", part, Vector3f(0, 3, 0), 1, Vector3f(0, 3, 0)},
        {"the part to where it is", part, Vector3f(0, 3, 0), 0, Vector3f(0, 3, 0)},
        {"the body again", body, Vector3f(-1, 1, 1), 0, Vector3f(0, 3, 0)},
    };
    for (const Case& c : cases) {
        NxKitClearTrace();
        NxKitSetTrace(true);
        c.object->GetTransform().SetLocalPosition(c.to);
        NxKitSetTrace(false);
        EXPECT_EQ(localPoses(), c.poses) << c.move;
        EXPECT_EQ(offset(own), Vector3f(0, 0, 0)) << c.move;
        EXPECT_EQ(offset(child), c.childOffset) << c.move;
    }
    // What the kit holds is what a fresh shape would get.
    Destroy(part);
    Orvan::GameObject* fresh = Make("Fresh", {}, Vector3f(-1, 4, 1));
    fresh->GetTransform().SetParent(&body->GetTransform());
    AddComponent(*fresh, "SphereCollider", nullptr);
    EXPECT_EQ(offset(Get<SphereCollider>(fresh)->GetShape()), Vector3f(0, 3, 0));
}

TEST_F(Colliders, TogglingEnabledMakesANewShapeOnANewStaticActor) {
    Orvan::GameObject* o = Make("Wall", {"BoxCollider"}, Vector3f(0, 0, 0));
    BoxCollider* box = Get<BoxCollider>(o);
    const uint32_t actors = GetPhysicsScene()->getNbActors();
    box->SetEnabled(true);  // unchanged: nothing happens
    EXPECT_EQ(GetPhysicsScene()->getNbActors(), actors);
    box->SetEnabled(false);
    EXPECT_EQ(box->GetShape(), nullptr);
    EXPECT_EQ(GetPhysicsScene()->getNbActors(), actors - 1);
    box->SetEnabled(true);
    ASSERT_NE(box->GetShape(), nullptr);
    EXPECT_EQ(GetPhysicsScene()->getNbActors(), actors);
    EXPECT_EQ(box->GetShape()->getActor().userData, nullptr);
}

TEST_F(Colliders, AnInactiveColliderHasNoShapeAndPointBounds) {
    Orvan::GameObject* o = Make("Sleeping", {"Rigidbody", "BoxCollider"}, Vector3f(1, 2, 3));
    o->Deactivate();
    BoxCollider* box = Get<BoxCollider>(o);
    EXPECT_EQ(box->GetShape(), nullptr);
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    const AABB bounds = box->GetBounds();
    EXPECT_EQ(bounds.center, Vector3f(1, 2, 3));
    EXPECT_EQ(bounds.extent, Vector3f(0, 0, 0));
    EXPECT_TRUE(box->GetEnabled());
}

TEST_F(Colliders, MaterialsClampBouncinessAndTheDefaultFrictionIsPointSix) {
    struct Case {
        float bounciness, restitution;
    } cases[] = {{1.5f, 1}, {-0.2f, 0}, {0.3f, 0.3f}};
    for (const Case& c : cases) {
        auto* material = static_cast<PhysicMaterial*>(
            Object::CreateByClassID(kClassPhysicMaterial, 0, kMemBaseObject, kCreateObjectDefault));
        material->Reset();
        material->bounciness = c.bounciness;
        material->OnAfterLoad(kAfterLoadDefault);
        ASSERT_NE(material->GetKitMaterial(), nullptr);
        EXPECT_FLOAT_EQ(material->GetKitMaterial()->desc().restitution, c.restitution);
        const int index = material->GetMaterialIndex();
        material->bounciness = 0.5f;
        material->OnAfterLoad(kAfterLoadDefault);  // refreshed in place
        EXPECT_EQ(material->GetMaterialIndex(), index);
        DestroySingleObject(material);
    }
    EXPECT_FLOAT_EQ(GetPhysicsScene()->getMaterialFromIndex(0)->desc().dynamicFriction, 0.6f);
    EXPECT_FLOAT_EQ(GetPhysicsScene()->getMaterialFromIndex(0)->desc().staticFriction, 0.6f);
}

TEST_F(Colliders, ACrateAtRestOnASlopeIsHeldByItsMaterialsStaticFriction) {
    // A 30 degree slope (tan 30 = 0.58) and a crate touching it, both of one material.
    const float a = 0.5235988f;
    const Quaternionf tilt(0, 0, std::sin(a / 2), std::cos(a / 2));
    const Vector3f normal(-std::sin(a), std::cos(a), 0);
    for (const float staticFriction : {0.8f, 0.1f}) {
        SCOPED_TRACE(staticFriction);
        auto* material = static_cast<PhysicMaterial*>(
            Object::CreateByClassID(kClassPhysicMaterial, 0, kMemBaseObject, kCreateObjectDefault));
        material->Reset();
        material->staticFriction = staticFriction;
        material->dynamicFriction = 0.1f;
        material->OnAfterLoad(kAfterLoadDefault);
        Orvan::GameObject* slope = Make("Slope", {"BoxCollider"}, normal * -0.5f);
        Get<BoxCollider>(slope)->SetSize(Vector3f(20, 1, 20));
        slope->GetTransform().SetRotation(tilt);
        Orvan::GameObject* crate = Make("Crate", {"Rigidbody", "BoxCollider"}, normal * 0.499f);
        crate->GetTransform().SetRotation(tilt);
        for (Orvan::GameObject* o : {slope, crate}) Get<BoxCollider>(o)->SetMaterial(PPtr<PhysicMaterial>(material));
        const Vector3f start = crate->GetTransform().GetPosition();
        Step(50);
        const float moved = Magnitude(crate->GetTransform().GetPosition() - start);
        if (staticFriction > 0.58f) EXPECT_LT(moved, 0.05f);
        else EXPECT_GT(moved, 1.0f);
        Destroy(crate);
        Destroy(slope);
        DestroySingleObject(material);
    }
}

}  // namespace
