// The 2D joints over the library's joints.
#include <box2d/box2d.h>

#include <cmath>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/Joints2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"

namespace {

using physics2dtest::Physics2DFixture;
class Joints2D : public Physics2DFixture {
protected:
    template <class T>
    T* Joint(Orvan::GameObject* o) {
        return static_cast<T*>(o->FindComponentDerivedFrom(T::kClassID));
    }
    // Connected as a new joint would be: no reference angle kept from before.
    void Connect(Joint2D* joint, Orvan::GameObject* other) {
        joint->m_ConnectedRigidBody = PPtr<Rigidbody2D>(Get<Rigidbody2D>(other));
        joint->ReCreate(true);
    }
    float Distance(Orvan::GameObject* a, Orvan::GameObject* b) {
        const b2Vec2 d = Get<Rigidbody2D>(a)->GetBody()->GetPosition() - Get<Rigidbody2D>(b)->GetBody()->GetPosition();
        return d.Length();
    }
};

Quaternionf TurnedAboutZ(float degrees) {
    const float h = degrees * 0.017453292f / 2;
    return Quaternionf(0, 0, std::sin(h), std::cos(h));
}

TEST_F(Joints2D, AHingeWithoutConnectedBodyPinsBodyAToTheWorld) {
    Orvan::GameObject* o = Make("Pendulum", {"Rigidbody2D", "CircleCollider2D", "HingeJoint2D"}, Vector3f(2, 0, 0));
    auto* hinge = Joint<HingeJoint2D>(o);
    hinge->m_ConnectedAnchor = Vector2f(0, 0);
    hinge->m_Anchor = Vector2f(-2, 0);
    hinge->ReCreate(false);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_EQ(hinge->GetJoint()->GetBodyB(), GetGroundBody());
    Step(100);
    EXPECT_NEAR(Get<Rigidbody2D>(o)->GetBody()->GetPosition().Length(), 2, 0.05f);
}

TEST_F(Joints2D, AJointConnectedToItsOwnBodyWarnsAndMakesNone) {
    Orvan::GameObject* o = Make("Selfish", {"Rigidbody2D", "HingeJoint2D"});
    LogCapture log;
    Connect(Joint<HingeJoint2D>(o), o);
    EXPECT_EQ(Joint<HingeJoint2D>(o)->GetJoint(), nullptr);
    EXPECT_NE(log.Output().find("Cannot create 2D joint on 'Selfish' as it connects to itself."), std::string::npos)
        << log.Output();
}

TEST_F(Joints2D, AnchorsAreScaledByTheirTransforms) {
    Orvan::GameObject* o = Make("Scaled", {});
    o->GetTransform().SetLocalScale(Vector3f(2, 3, 1));
    AddComponent(*o, "Rigidbody2D", nullptr);
    AddComponent(*o, "HingeJoint2D", nullptr);
    auto* hinge = Joint<HingeJoint2D>(o);
    hinge->SetAnchor(Vector2f(1, 1));
    auto* revolute = static_cast<b2RevoluteJoint*>(hinge->GetJoint());
    ASSERT_NE(revolute, nullptr);
    EXPECT_EQ(revolute->GetLocalAnchorA(), b2Vec2(2, 3));
}

TEST_F(Joints2D, DisableAndEnableRecreateWithBodiesAwakeAndTheReferenceAngleKept) {
    Orvan::GameObject* a = Make("A", {"Rigidbody2D", "CircleCollider2D", "HingeJoint2D"});
    Orvan::GameObject* b = Make("B", {"Rigidbody2D", "CircleCollider2D"}, Vector3f(1, 0, 0));
    b->GetTransform().SetRotation(TurnedAboutZ(30));
    auto* hinge = Joint<HingeJoint2D>(a);
    Connect(hinge, b);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(), 0.5236f, 1e-4f);
    hinge->SetEnabled(false);
    EXPECT_EQ(hinge->GetJoint(), nullptr);
    for (Orvan::GameObject* o : {a, b}) Get<Rigidbody2D>(o)->GetBody()->SetAwake(false);
    b->GetTransform().SetRotation(TurnedAboutZ(80));
    Get<Rigidbody2D>(b)->GetBody()->SetAwake(false);
    hinge->SetEnabled(true);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(), 0.5236f, 1e-4f);
    EXPECT_TRUE(Get<Rigidbody2D>(a)->GetBody()->IsAwake());
    EXPECT_TRUE(Get<Rigidbody2D>(b)->GetBody()->IsAwake());
}

TEST_F(Joints2D, HingeLimitsAndMotorAreConvertedFromDegrees) {
    Orvan::GameObject* o = Make("Motor", {"Rigidbody2D", "HingeJoint2D"});
    auto* hinge = Joint<HingeJoint2D>(o);
    hinge->m_UseLimits = hinge->m_UseMotor = true;
    hinge->m_AngleLimits.m_LowerAngle = 90;
    hinge->m_AngleLimits.m_UpperAngle = -90;
    hinge->m_Motor.m_MotorSpeed = 180;
    hinge->ReCreate(false);
    auto* revolute = static_cast<b2RevoluteJoint*>(hinge->GetJoint());
    ASSERT_NE(revolute, nullptr);
    EXPECT_NEAR(revolute->GetLowerLimit(), -1.5707964f, 1e-5f);
    EXPECT_NEAR(revolute->GetUpperLimit(), 1.5707964f, 1e-5f);
    EXPECT_NEAR(revolute->GetMotorSpeed(), 3.1415927f, 1e-5f);
}

TEST_F(Joints2D, AWheelWithoutConnectedBodyHasNoJoint) {
    Orvan::GameObject* o = Make("Wheel", {"Rigidbody2D", "WheelJoint2D"});
    EXPECT_EQ(Joint<WheelJoint2D>(o)->GetJoint(), nullptr);
    Orvan::GameObject* car = Make("Car", {"Rigidbody2D", "CircleCollider2D"}, Vector3f(0, 2, 0));
    Connect(Joint<WheelJoint2D>(o), car);
    auto* wheel = static_cast<b2WheelJoint*>(Joint<WheelJoint2D>(o)->GetJoint());
    ASSERT_NE(wheel, nullptr);
    EXPECT_NEAR(wheel->GetLocalAxisA().y, 1, 1e-5f);
    EXPECT_GT(wheel->GetStiffness(), 0);  // frequency 2 through the bodies' masses
}

TEST_F(Joints2D, AMaximumDistanceLetsBodiesApproachButNotSeparate) {
    Orvan::GameObject* anchor = Make("Anchor", {"Rigidbody2D", "CircleCollider2D", "DistanceJoint2D"});
    Get<Rigidbody2D>(anchor)->SetIsKinematic(true);
    Orvan::GameObject* weight = Make("Weight", {"Rigidbody2D", "CircleCollider2D"}, Vector3f(0, -1, 0));
    auto* rope = Joint<DistanceJoint2D>(anchor);
    rope->m_Distance = 3;
    rope->m_MaxDistanceOnly = true;
    Connect(rope, weight);
    Get<Rigidbody2D>(weight)->SetGravityScale(0);
    Get<Rigidbody2D>(weight)->SetVelocity(Vector2f(0, 2));  // towards the anchor: free
    Step(10);
    EXPECT_LT(Distance(anchor, weight), 1);
    Get<Rigidbody2D>(weight)->SetGravityScale(1);
    Get<Rigidbody2D>(weight)->SetVelocity(Vector2f(0, -20));
    Step(60);
    EXPECT_LT(Distance(anchor, weight), 3.05f);
}

TEST_F(Joints2D, ASpringOfFrequencyZeroAndADistanceJointAreRigidRods) {
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        Orvan::GameObject* anchor = Make("Anchor", {"Rigidbody2D", kind ? "SpringJoint2D" : "DistanceJoint2D"});
        Get<Rigidbody2D>(anchor)->SetIsKinematic(true);
        Orvan::GameObject* weight = Make("Weight", {"Rigidbody2D", "CircleCollider2D"}, Vector3f(0, -2, 0));
        auto* joint = static_cast<AnchoredJoint2D*>(anchor->FindComponentDerivedFrom(kClassAnchoredJoint2D));
        if (kind) static_cast<SpringJoint2D*>(joint)->m_Frequency = 0, static_cast<SpringJoint2D*>(joint)->m_Distance = 2;
        else static_cast<DistanceJoint2D*>(joint)->m_Distance = 2;
        Connect(joint, weight);
        Get<Rigidbody2D>(weight)->SetVelocity(Vector2f(0, 5));
        Step(30);
        EXPECT_NEAR(Distance(anchor, weight), 2, 0.05f);
        Destroy(anchor);
        Destroy(weight);
    }
}

TEST_F(Joints2D, ConsistencyRepairsJointValues) {
    Orvan::GameObject* o = Make("Repairs", {"Rigidbody2D", "SliderJoint2D"});
    auto* slider = Joint<SliderJoint2D>(o);
    slider->m_TranslationLimits.m_LowerTranslation = 2;
    slider->m_TranslationLimits.m_UpperTranslation = 1;
    slider->m_Anchor = Vector2f(NAN, 1);
    slider->CheckConsistency();
    EXPECT_EQ(slider->m_TranslationLimits.m_UpperTranslation, 2);
    EXPECT_EQ(slider->m_Anchor, Vector2f(0, 0));
    AddComponent(*o, "DistanceJoint2D", nullptr);
    auto* distance = Joint<DistanceJoint2D>(o);
    distance->m_Distance = 0;
    distance->CheckConsistency();
    EXPECT_FLOAT_EQ(distance->m_Distance, 0.005f);
}

TEST_F(Joints2D, SpringStiffnessFollowsTheBodiesMasses) {
    Orvan::GameObject* anchor = Make("Anchor", {"Rigidbody2D", "SpringJoint2D"});
    Get<Rigidbody2D>(anchor)->SetIsKinematic(true);
    Orvan::GameObject* weight = Make("Weight", {"Rigidbody2D", "CircleCollider2D"}, Vector3f(0, -1, 0));
    auto* spring = Joint<SpringJoint2D>(anchor);
    spring->m_Frequency = 2;
    spring->m_DampingRatio = 0.5f;
    Connect(spring, weight);
    auto* joint = static_cast<b2DistanceJoint*>(spring->GetJoint());
    ASSERT_NE(joint, nullptr);
    // k = m (2 pi f)^2 with the weight's mass 1, then 4.
    EXPECT_NEAR(joint->GetStiffness(), 4 * 3.14159265f * 3.14159265f * 4, 1e-2f);
    Get<Rigidbody2D>(weight)->SetMass(4);
    EXPECT_NEAR(joint->GetStiffness(), 4 * 4 * 3.14159265f * 3.14159265f * 4, 5e-2f);
}

}  // namespace
