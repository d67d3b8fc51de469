// The joints: frames, anchors and break limits shared by all, what each
// kind passes to the kit, and breaking.
#include <cmath>

#include "Platform/Physics/PhysicsKitJoints.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Objects/ObjectCloning.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/ConfigurableJoint.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"

namespace jointtest {

// Records every "OnJointBreak" with its impulse.
class BreakRecorder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("PhysicsTest", BreakRecorder, OrvanEngine::ScriptBehaviour);

public:
    void OnJointBreak(float impulse) { Impulses().push_back(impulse); }
    SR_METHOD(OnJointBreak);
    static std::vector<float>& Impulses() {
        static std::vector<float> impulses;
        return impulses;
    }
};

}  // namespace jointtest

namespace {

using physicstest::PhysicsFixture;

class Joints : public PhysicsFixture {
protected:
    void SetUp() override {
        // The recorder joins the test scripts' image before the scripts load.
        static const bool added = (sr::CreateImage("PhysicsTest")->Add<jointtest::BreakRecorder>(), true);
        (void)added;
        jointtest::BreakRecorder::Impulses().clear();
        PhysicsFixture::SetUp();
    }
    template <class Desc>
    Desc KitDesc(Joint* joint) {
        Desc desc;
        EXPECT_NE(joint->GetKitJoint(), nullptr);
        if (joint->GetKitJoint()) joint->GetKitJoint()->saveToDesc(desc);
        return desc;
    }
    Orvan::GameObject* Body(const char* name, const char* joint, Vector3f at = Vector3f(0, 10, 0)) {
        return Make(name, {"Rigidbody", "BoxCollider", joint}, at);
    }
};

void ExpectVector(const NxVec3& v, Vector3f expected) {
    EXPECT_NEAR(v.x, expected.x, 1e-5f);
    EXPECT_NEAR(v.y, expected.y, 1e-5f);
    EXPECT_NEAR(v.z, expected.z, 1e-5f);
}

TEST_F(Joints, ResetPutsTheAnchorOnTopOfTheBounds) {
    Orvan::GameObject* plain = Body("Plain", "FixedJoint");
    Get<Joint>(plain)->Reset();
    EXPECT_EQ(Get<Joint>(plain)->GetAnchor(), Vector3f(0, 0, 0));

    Orvan::GameObject* meshed = Make("Meshed", {"MeshFilter", "Rigidbody", "FixedJoint"}, Vector3f(0, 10, 0));
    Get<MeshFilter>(meshed)->GetInstantiatedMesh()->SetBounds(AABB(Vector3f(0, 1, 0), Vector3f(0.5f, 1, 0.5f)));
    Joint* joint = Get<Joint>(meshed);
    joint->SetAnchor(Vector3f(5, 5, 5));
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->Reset();
    EXPECT_EQ(joint->GetAnchor(), Vector3f(0, 2, 0));
    EXPECT_EQ(joint->GetAxis(), Vector3f(1, 0, 0));
    EXPECT_TRUE(joint->GetAutoConfigureConnectedAnchor());
}

TEST_F(Joints, BreakLimitsReachTheKitAsTheLargestFloatWhenInfinite) {
    Orvan::GameObject* o = Body("Body", "FixedJoint");
    Joint* joint = Get<Joint>(o);
    NxD6JointDesc desc = KitDesc<NxD6JointDesc>(joint);
    EXPECT_EQ(desc.maxForce, 3.4028235e38f);
    EXPECT_EQ(desc.maxTorque, 3.4028235e38f);
    EXPECT_EQ(desc.userData, joint);
    EXPECT_EQ(desc.actor[0], Get<Rigidbody>(o)->GetActor());
    EXPECT_EQ(desc.actor[1], nullptr);
    EXPECT_EQ(desc.xMotion, NX_D6JOINT_MOTION_LOCKED);
    EXPECT_EQ(desc.twistMotion, NX_D6JOINT_MOTION_LOCKED);
    joint->SetBreakForce(12.5f);
    joint->SetBreakTorque(7);
    joint->Create();
    desc = KitDesc<NxD6JointDesc>(joint);
    EXPECT_EQ(desc.maxForce, 12.5f);
    EXPECT_EQ(desc.maxTorque, 7.0f);
}

TEST_F(Joints, AutoConfiguredConnectedAnchorFollowsTheConnectedBody) {
    Orvan::GameObject* a = Body("A", "HingeJoint", Vector3f(0, 10, 0));
    Orvan::GameObject* b = Make("B", {"Rigidbody", "BoxCollider"}, Vector3f(3, 10, 0));
    Joint* joint = Get<Joint>(a);
    joint->SetAnchor(Vector3f(0, 1, 0));
    EXPECT_EQ(joint->GetConnectedAnchor(), Vector3f(0, 11, 0));  // world space without a body
    joint->SetConnectedBody(Get<Rigidbody>(b));
    EXPECT_EQ(joint->GetConnectedAnchor(), Vector3f(-3, 1, 0));
    auto desc = KitDesc<NxRevoluteJointDesc>(joint);
    EXPECT_EQ(desc.actor[1], Get<Rigidbody>(b)->GetActor());
    ExpectVector(desc.localAnchor[0], Vector3f(0, 1, 0));
    ExpectVector(desc.localAnchor[1], Vector3f(-3, 1, 0));
    // The same body again updates the live kit joint in place.
    NxJoint* live = joint->GetKitJoint();
    joint->SetConnectedBody(Get<Rigidbody>(b));
    EXPECT_EQ(joint->GetKitJoint(), live);
}

TEST_F(Joints, AnInactiveConnectedBodyLeavesTheJointOnTheWorld) {
    Orvan::GameObject* a = Body("A", "FixedJoint");
    Orvan::GameObject* b = Make("B", {"Rigidbody", "BoxCollider"}, Vector3f(3, 10, 0));
    b->Deactivate(0);
    Joint* joint = Get<Joint>(a);
    joint->SetConnectedBody(Get<Rigidbody>(b));
    EXPECT_EQ(KitDesc<NxD6JointDesc>(joint).actor[1], nullptr);
    b->Activate();
    EXPECT_EQ(KitDesc<NxD6JointDesc>(joint).actor[1], nullptr);  // until the joint is made again
    joint->Create();
    EXPECT_EQ(KitDesc<NxD6JointDesc>(joint).actor[1], Get<Rigidbody>(b)->GetActor());
}

TEST_F(Joints, AZeroAnchorGivesTheAxisItsFixedPerpendicularAsNormal) {
    Orvan::GameObject* o = Body("Body", "HingeJoint");
    Vector3f anchor, axis, normal;
    Get<Joint>(o)->CalculateGlobalFrames(anchor, axis, normal);
    EXPECT_EQ(axis, Vector3f(1, 0, 0));
    EXPECT_EQ(normal, Vector3f(0, 1, 0));
    EXPECT_EQ(anchor, Vector3f(0, 10, 0));
}

TEST_F(Joints, AJointCannotConnectItsOwnBody) {
    Orvan::GameObject* o = Body("Body", "FixedJoint");
    Joint* joint = Get<Joint>(o);
    joint->SetConnectedBody(Get<Rigidbody>(o));
    joint->CheckConsistency();
    EXPECT_EQ(joint->GetConnectedBody(), nullptr);
}

TEST_F(Joints, AnOverloadedJointLeavesTheKitAndIsDestroyedAfterTheStep) {
    Orvan::GameObject* o = Body("Heavy", "FixedJoint");
    Get<Rigidbody>(o)->SetMass(10);
    Joint* joint = Get<Joint>(o);
    joint->SetBreakForce(20);  // the weight is 98.1
    joint->Create();
    sr::Ref<OrvanEngine::GameObject> wrapper(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(o)));
    wrapper->AddComponent<jointtest::BreakRecorder>();
    const int id = joint->GetInstanceID();
    const uint32_t before = GetPhysicsScene()->getNbJoints();
    Step();
    EXPECT_EQ(GetPhysicsScene()->getNbJoints(), before - 1);
    ASSERT_EQ(jointtest::BreakRecorder::Impulses().size(), 1u);
    EXPECT_NEAR(jointtest::BreakRecorder::Impulses()[0], 98.1f * GetTimeManager()->GetFixedDeltaTime(), 0.3f);
    EXPECT_EQ(PPtr<Joint>(id).Get(), nullptr);
    EXPECT_EQ(o->FindComponentDerivedFrom(kClassJoint), nullptr);
    Step();
    EXPECT_EQ(jointtest::BreakRecorder::Impulses().size(), 1u);
    EXPECT_LT(o->GetTransform().GetPosition().y, 10.0f);
}

TEST_F(Joints, HingeLimitsReachTheKitOrderedInRadians) {
    struct Case {
        float min, max, minBounce, maxBounce;
        float low, lowBounce, high, highBounce;
    };
    const Case cases[] = {
        {50, -50, 0.1f, 0.9f, -0.87266463f, 0.9f, 0.87266463f, 0.1f},
        {-400, 30, 0, 0, -6.2831855f, 0, 0.5235988f, 0},
        {-10, 20, 0.5f, 0.25f, -0.17453292f, 0.5f, 0.34906584f, 0.25f},
    };
    Orvan::GameObject* o = Body("Door", "HingeJoint");
    auto* hinge = Get<HingeJoint>(o);
    for (const Case& c : cases) {
        hinge->m_Limits = {c.min, c.max, c.minBounce, c.maxBounce};
        hinge->m_UseLimits = true;
        scriptingtest::LogRecorder log;
        hinge->Create();
        const size_t errors = log.With("Joint limits for hinge joint out of bounds").size();
        EXPECT_EQ(errors, c.min < -360 ? 1u : 0u) << c.min;
        const auto desc = KitDesc<NxRevoluteJointDesc>(hinge);
        EXPECT_FLOAT_EQ(desc.limit.low.value, c.low) << c.min;
        EXPECT_EQ(desc.limit.low.restitution, c.lowBounce) << c.min;
        EXPECT_FLOAT_EQ(desc.limit.high.value, c.high) << c.min;
        EXPECT_EQ(desc.limit.high.restitution, c.highBounce) << c.min;
        EXPECT_EQ(desc.limit.low.hardness, 0.0f);
        EXPECT_EQ(hinge->m_Limits.min, c.min);  // the field keeps its value
    }
}

TEST_F(Joints, HingeFlagsFollowTheUseSwitchesOnly) {
    Orvan::GameObject* o = Body("Door", "HingeJoint");
    auto* hinge = Get<HingeJoint>(o);
    EXPECT_EQ(KitDesc<NxRevoluteJointDesc>(hinge).flags, 0u);
    NxRevoluteJointDesc live = KitDesc<NxRevoluteJointDesc>(hinge);
    live.flags = 0xF7;
    live.limit.low.value = -1, live.limit.high.value = 1;
    ASSERT_TRUE(hinge->GetKitJoint()->loadFromDesc(live));
    hinge->Create();
    EXPECT_EQ(KitDesc<NxRevoluteJointDesc>(hinge).flags, 0u);
    hinge->m_UseMotor = true;
    hinge->m_Motor = {180, 5, 1};
    hinge->Create();
    const auto desc = KitDesc<NxRevoluteJointDesc>(hinge);
    EXPECT_EQ(desc.flags, uint32_t(NX_RJF_MOTOR_ENABLED));
    EXPECT_FLOAT_EQ(desc.motor.velTarget, 3.14159274f);
    EXPECT_EQ(desc.motor.maxForce, 5.0f);
    EXPECT_EQ(desc.motor.freeSpin, 1);
}

TEST_F(Joints, SpringJointPassesItsDistancesOrdered) {
    Orvan::GameObject* o = Body("Spring", "SpringJoint");
    auto* spring = Get<SpringJoint>(o);
    auto desc = KitDesc<NxDistanceJointDesc>(spring);
    EXPECT_EQ(desc.minDistance, 0.0f);
    EXPECT_EQ(desc.maxDistance, 0.5f);
    EXPECT_EQ(desc.spring.spring, 2.0f);
    EXPECT_EQ(desc.spring.damper, 0.2f);
    EXPECT_EQ(desc.flags, 7u);
    spring->m_MinDistance = 1;
    spring->m_MaxDistance = 0.5f;
    spring->Create();
    desc = KitDesc<NxDistanceJointDesc>(spring);
    EXPECT_EQ(desc.minDistance, 0.5f);
    EXPECT_EQ(desc.maxDistance, 1.0f);
    // A new maximum on the live joint is ordered against the stored minimum.
    spring->m_MinDistance = 0.3f;
    spring->SetMaxDistance(0.1f);
    desc = KitDesc<NxDistanceJointDesc>(spring);
    EXPECT_EQ(desc.minDistance, 0.1f);
    EXPECT_EQ(desc.maxDistance, 0.3f);
    spring->SetSpring(9);
    EXPECT_EQ(KitDesc<NxDistanceJointDesc>(spring).spring.spring, 9.0f);
}

TEST_F(Joints, SpringSettersWithoutAKitJointOnlyStore) {
    Orvan::GameObject* o = Body("Spring", "SpringJoint");
    o->Deactivate(0);
    auto* spring = Get<SpringJoint>(o);
    ASSERT_EQ(spring->GetKitJoint(), nullptr);
    spring->SetSpring(5);
    EXPECT_EQ(spring->GetSpring(), 5.0f);
    EXPECT_EQ(spring->GetKitJoint(), nullptr);
    o->Activate();
    EXPECT_EQ(KitDesc<NxDistanceJointDesc>(spring).spring.spring, 5.0f);
}

TEST_F(Joints, CharacterJointPassesItsLimitsAndDrive) {
    Orvan::GameObject* o = Body("Arm", "CharacterJoint");
    auto* joint = Get<CharacterJoint>(o);
    auto desc = KitDesc<NxD6JointDesc>(joint);
    EXPECT_FLOAT_EQ(desc.twistLimit.low.value, -0.34906587f);
    EXPECT_FLOAT_EQ(desc.twistLimit.high.value, 1.2217306f);
    EXPECT_FLOAT_EQ(desc.swing1Limit.value, 0.69813174f);
    EXPECT_EQ(desc.swing2Limit.value, 0.0f);
    EXPECT_EQ(desc.xMotion, NX_D6JOINT_MOTION_LOCKED);
    EXPECT_EQ(desc.swing1Motion, NX_D6JOINT_MOTION_LIMITED);
    EXPECT_EQ(desc.flags, uint32_t(NX_D6JOINT_SLERP_DRIVE));
    EXPECT_EQ(desc.slerpDrive.spring, 50.0f);
    EXPECT_EQ(desc.twistDrive.damping, 5.0f);
    EXPECT_EQ(desc.swingDrive.forceLimit, 20.0f);
    // Identity rotation, axis x and swing axis y: identity orientations.
    EXPECT_NEAR(desc.driveOrientation.w, 1.0f, 1e-6f);
    EXPECT_NEAR(joint->GetConfigurationRotation().w, 1.0f, 1e-6f);

    joint->m_LowTwistLimit = {30, 0.1f, 2, 3};
    joint->m_HighTwistLimit = {-10, 0.4f, 5, 6};
    joint->Create();
    desc = KitDesc<NxD6JointDesc>(joint);
    EXPECT_FLOAT_EQ(desc.twistLimit.low.value, -0.17453292f);
    EXPECT_EQ(desc.twistLimit.low.restitution, 0.4f);
    EXPECT_EQ(desc.twistLimit.low.spring, 5.0f);
    EXPECT_EQ(desc.twistLimit.low.damping, 6.0f);
    EXPECT_FLOAT_EQ(desc.twistLimit.high.value, 0.5235988f);
    EXPECT_EQ(desc.twistLimit.high.restitution, 0.1f);
    EXPECT_EQ(desc.twistLimit.high.spring, 2.0f);
}

TEST_F(Joints, CharacterJointConsistencyClampsTheLimits) {
    Orvan::GameObject* o = Body("Arm", "CharacterJoint");
    auto* joint = Get<CharacterJoint>(o);
    joint->m_LowTwistLimit.limit = -200;
    joint->m_Swing1Limit.limit = -5;
    joint->m_Swing2Limit.limit = 200;
    joint->CheckConsistency();
    EXPECT_EQ(joint->m_LowTwistLimit.limit, -180.0f);
    EXPECT_EQ(joint->m_Swing1Limit.limit, 0.0f);
    EXPECT_EQ(joint->m_Swing2Limit.limit, 180.0f);
    // A swing axis along the axis gives the axis's fixed perpendicular.
    joint->SetAxis(Vector3f(0, 0, 1));
    joint->SetSwingAxis(Vector3f(0, 0, 2));
    Vector3f anchor, axis, normal;
    joint->CalculateGlobalFrames(anchor, axis, normal);
    EXPECT_NEAR(normal.y, -1.0f, 1e-6f);
}

TEST_F(Joints, ConfigurableJointPassesItsSettings) {
    Orvan::GameObject* o = Body("Rig", "ConfigurableJoint");
    auto* joint = Get<ConfigurableJoint>(o);
    auto desc = KitDesc<NxD6JointDesc>(joint);
    EXPECT_EQ(desc.xMotion, NX_D6JOINT_MOTION_FREE);
    EXPECT_EQ(desc.twistMotion, NX_D6JOINT_MOTION_FREE);
    EXPECT_EQ(desc.slerpDrive.forceLimit, 3.4028235e38f);
    EXPECT_EQ(desc.projectionDistance, 0.1f);
    EXPECT_FLOAT_EQ(desc.projectionAngle, 0.08726647f);
    EXPECT_EQ(desc.flags, 0u);
    for (int mode : {1, 2}) {
        joint->m_RotationDriveMode = mode;
        joint->Create();
        EXPECT_EQ(KitDesc<NxD6JointDesc>(joint).flags, 1u) << mode;
    }
    joint->m_LowAngularXLimit = {30, 0.5f, 0, 0};
    joint->m_HighAngularXLimit = {-30, 0.25f, 0, 0};
    joint->Create();
    desc = KitDesc<NxD6JointDesc>(joint);
    EXPECT_FLOAT_EQ(desc.twistLimit.low.value, -0.5235988f);
    EXPECT_EQ(desc.twistLimit.low.restitution, 0.25f);
    EXPECT_EQ(desc.twistLimit.high.restitution, 0.5f);
}

TEST_F(Joints, ConfigurableJointInWorldSpaceKeepsTheWorldAxis) {
    Orvan::GameObject* o = Body("Rig", "ConfigurableJoint");
    o->GetTransform().SetRotation(Quaternionf(0, 0.70710677f, 0, 0.70710677f));  // 90 degrees about y
    auto* joint = Get<ConfigurableJoint>(o);
    joint->m_ConfiguredInWorldSpace = true;
    joint->SetAxis(Vector3f(0, 0, 1));
    Vector3f anchor, axis, normal;
    joint->CalculateGlobalFrames(anchor, axis, normal);
    EXPECT_EQ(axis, Vector3f(0, 0, 1));
    ExpectVector(KitDesc<NxD6JointDesc>(joint).localAxis[0], Vector3f(-1, 0, 0));
}

TEST_F(Joints, ConfigurableJointSwapsTheBodiesBetweenTheSlots) {
    Orvan::GameObject* o = Body("Rig", "ConfigurableJoint");
    Orvan::GameObject* b = Make("B", {"Rigidbody", "BoxCollider"}, Vector3f(2, 10, 0));
    auto* joint = Get<ConfigurableJoint>(o);
    joint->m_SwapBodies = true;
    joint->SetConnectedBody(Get<Rigidbody>(b));
    auto desc = KitDesc<NxD6JointDesc>(joint);
    EXPECT_EQ(desc.actor[0], Get<Rigidbody>(b)->GetActor());
    EXPECT_EQ(desc.actor[1], Get<Rigidbody>(o)->GetActor());
    ExpectVector(desc.localAnchor[0], Vector3f(-2, 0, 0));
    joint->SetAnchor(Vector3f(0, 1, 0));
    desc = KitDesc<NxD6JointDesc>(joint);
    ExpectVector(desc.localAnchor[1], Vector3f(0, 1, 0));

    // Without a connected body slot 0 is the world with world-space frames.
    Orvan::GameObject* alone = Body("Alone", "ConfigurableJoint", Vector3f(5, 10, 0));
    auto* single = Get<ConfigurableJoint>(alone);
    single->m_SwapBodies = true;
    single->SetAnchor(Vector3f(0, 1, 0));
    single->ReleaseJoint();
    single->Create();
    desc = KitDesc<NxD6JointDesc>(single);
    EXPECT_EQ(desc.actor[0], nullptr);
    ExpectVector(desc.localAnchor[0], Vector3f(5, 11, 0));
    ExpectVector(desc.localAxis[0], Vector3f(1, 0, 0));
}

// A copy goes through the transfers: every stored field arrives, the
// connected body outside the copy stays referenced, and the copy makes its
// own kit joint.
TEST_F(Joints, EveryKindKeepsItsStoredFieldsThroughACopy) {
    Orvan::GameObject* other = Make("Other", {"Rigidbody", "BoxCollider"}, Vector3f(4, 10, 0));
    Orvan::GameObject* o = Make("Rig", {"Rigidbody", "BoxCollider", "HingeJoint", "SpringJoint", "CharacterJoint",
                                        "ConfigurableJoint", "FixedJoint"},
                                Vector3f(0, 10, 0));
    auto* hinge = Get<HingeJoint>(o);
    hinge->m_UseLimits = true;
    hinge->m_Limits = {-10, 20, 0.1f, 0.2f};
    hinge->m_Motor = {30, 4, 1};
    hinge->m_Spring = {1, 2, 3};
    hinge->SetAnchor(Vector3f(0, 1, 0));
    hinge->SetBreakForce(50);
    hinge->SetEnableCollision(true);
    auto* spring = Get<SpringJoint>(o);
    spring->m_Spring = 7, spring->m_MinDistance = 0.25f, spring->m_MaxDistance = 3;
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetConnectedAnchor(Vector3f(1, 2, 3));
    auto* character = Get<CharacterJoint>(o);
    character->m_SwingAxis = Vector3f(0, 0, 1);
    character->m_LowTwistLimit = {-5, 0.5f, 1, 2};
    character->m_Swing2Limit = {15, 0, 0, 0};
    auto* configurable = Get<ConfigurableJoint>(o);
    configurable->m_XMotion = 0;
    configurable->m_AngularZLimit = {12, 0.5f, 0, 0};
    configurable->m_SlerpDrive = {1, 3, 4, 5};
    configurable->m_TargetRotation = Quaternionf(0, 0.6f, 0, 0.8f);
    configurable->m_SwapBodies = true;
    configurable->m_ProjectionAngle = 7;
    auto* fixed = Get<FixedJoint>(o);
    fixed->SetConnectedBody(Get<Rigidbody>(other));
    fixed->SetBreakTorque(9);

    auto* copy = static_cast<Orvan::GameObject*>(CloneObject(o));
    ASSERT_NE(copy, nullptr);
    m_Objects.push_back(copy);
    auto* h = Get<HingeJoint>(copy);
    EXPECT_TRUE(h->m_UseLimits);
    EXPECT_EQ(h->m_Limits.maxBounce, 0.2f);
    EXPECT_EQ(h->m_Motor.freeSpin, 1);
    EXPECT_EQ(h->m_Spring.targetPosition, 3.0f);
    EXPECT_EQ(h->GetAnchor(), Vector3f(0, 1, 0));
    EXPECT_EQ(h->GetBreakForce(), 50.0f);
    EXPECT_TRUE(h->GetEnableCollision());
    EXPECT_NE(h->GetKitJoint(), nullptr);
    EXPECT_NE(h->GetKitJoint(), hinge->GetKitJoint());
    auto* s = Get<SpringJoint>(copy);
    EXPECT_EQ(s->m_Spring, 7.0f);
    EXPECT_EQ(s->m_MinDistance, 0.25f);
    EXPECT_EQ(s->m_MaxDistance, 3.0f);
    EXPECT_FALSE(s->GetAutoConfigureConnectedAnchor());
    EXPECT_EQ(s->GetConnectedAnchor(), Vector3f(1, 2, 3));
    auto* c = Get<CharacterJoint>(copy);
    EXPECT_EQ(c->m_SwingAxis, Vector3f(0, 0, 1));
    EXPECT_EQ(c->m_LowTwistLimit.damper, 2.0f);
    EXPECT_EQ(c->m_Swing2Limit.limit, 15.0f);
    auto* k = Get<ConfigurableJoint>(copy);
    EXPECT_EQ(k->m_XMotion, 0);
    EXPECT_EQ(k->m_AngularZLimit.bounciness, 0.5f);
    EXPECT_EQ(k->m_SlerpDrive.maximumForce, 5.0f);
    EXPECT_EQ(k->m_TargetRotation.y, 0.6f);
    EXPECT_TRUE(k->m_SwapBodies);
    EXPECT_EQ(k->m_ProjectionAngle, 7.0f);
    auto* f = Get<FixedJoint>(copy);
    EXPECT_EQ(f->GetConnectedBody(), Get<Rigidbody>(other));
    EXPECT_EQ(f->GetBreakTorque(), 9.0f);
}

}  // namespace
