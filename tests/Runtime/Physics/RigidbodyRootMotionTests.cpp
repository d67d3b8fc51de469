// A rigid body taking an Animator's root-motion step ("OnAnimatorMoveBuiltin"):
// a kinematic body steps there at once, a dynamic one takes the step as its
// velocity; either marks the record handled, and a handled record is left
// alone.
#include <cmath>

#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"

namespace rigidbody_root_motion_tests {

using physicstest::PhysicsFixture;

class RigidbodyRootMotion : public PhysicsFixture {
protected:
    static void Send(Orvan::GameObject* object, RootMotionRecord& record) {
        MessageData data = MessageData::Pointer(&record, kMessageParameterRootMotion);
        object->SendMessage(kOnAnimatorMoveBuiltin, data);
    }
};

TEST_F(RigidbodyRootMotion, KinematicBodiesStepAndDynamicOnesTakeTheStepAsTheirVelocity) {
    const float inverseDelta = GetTimeManager()->GetInvDeltaTime();
    ASSERT_GT(inverseDelta, 0.0f);
    const Quaternionf turned(0, 0.38268343f, 0, 0.92387953f);  // 45 degrees about y

    Orvan::GameObject* kinematic = Make("Kinematic", {"Rigidbody", "BoxCollider"}, Vector3f(0, 1, 0));
    Rigidbody* stepped = Get<Rigidbody>(kinematic);
    stepped->SetIsKinematic(true);
    RootMotionRecord step{Vector3f(0.5f, 0.25f, 0), turned, 0, false};
    Send(kinematic, step);
    EXPECT_TRUE(step.handled);
    EXPECT_NEAR(stepped->GetPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(stepped->GetPosition().y, 1.25f, 1e-5f);
    EXPECT_NEAR(stepped->GetRotation().y, turned.y, 1e-5f);

    // Unturned, the step across it is its velocity; along its up axis the
    // gravity weight shares the body's own velocity with the animation's.
    struct Case {
        float gravityWeight;
        float expectedY;
    } cases[] = {{0, 0.1f}, {1, -2}, {0.5f, 0.5f * -2 + 0.5f * 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gravityWeight);
        Orvan::GameObject* dynamic = Make("Dynamic", {"Rigidbody", "BoxCollider"}, Vector3f(0, 5, 0));
        Rigidbody* body = Get<Rigidbody>(dynamic);
        body->SetVelocity(Vector3f(3, -2, 0));
        RootMotionRecord move{Vector3f(0.2f, 0.1f, -0.1f) / inverseDelta, Quaternionf(0, 0, 0, 1), c.gravityWeight,
                              false};
        Send(dynamic, move);
        EXPECT_TRUE(move.handled);
        EXPECT_NEAR(body->GetVelocity().x, 0.2f, 1e-4f);
        EXPECT_NEAR(body->GetVelocity().y, c.expectedY, 1e-4f);
        EXPECT_NEAR(body->GetVelocity().z, -0.1f, 1e-4f);
    }

    // A record another component took already is left alone.
    RootMotionRecord taken{Vector3f(1, 0, 0), turned, 0, true};
    Send(kinematic, taken);
    EXPECT_NEAR(stepped->GetPosition().x, 0.5f, 1e-5f);
}

}  // namespace rigidbody_root_motion_tests
