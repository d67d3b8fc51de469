#include <cmath>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"

namespace {

using physicstest::PhysicsFixture;
using scriptingtest::LogRecorder;

class CharacterControllers : public PhysicsFixture {
protected:
    CharacterController* Controller(Vector3f at, Vector3f scale = Vector3f(1, 1, 1)) {
        Orvan::GameObject* o = Make("Player", {}, at);
        o->GetTransform().SetLocalScale(scale);
        AddComponent(*o, "CharacterController", nullptr);
        return Get<CharacterController>(o);
    }
};

TEST_F(CharacterControllers, KitDimensionsFollowRadiusHeightAndScale) {
    struct Case {
        Vector3f scale;
        float radius, height;
        float kitRadius, kitHeight;
    };
    const Case cases[] = {
        {{1, 1, 1}, 0.3f, 2, 0.3f, 1.4f},
        {{2, 1, 0.5f}, 0.5f, 2, 1, 1e-5f},
        {{1, 3, 1}, 0.5f, 2, 0.5f, 5},
    };
    for (const Case& c : cases) {
        CharacterController* controller = Controller(Vector3f(0, 10, 0), c.scale);
        controller->SetRadius(c.radius);
        controller->SetHeight(c.height);
        ASSERT_NE(controller->GetController(), nullptr);
        EXPECT_FLOAT_EQ(controller->GetController()->getRadius(), c.kitRadius);
        EXPECT_FLOAT_EQ(controller->GetController()->getHeight(), c.kitHeight);
        EXPECT_EQ(controller->GetShape()->userData, controller);
    }
}

TEST_F(CharacterControllers, SlopeLimitsBecomeCosinesNeverNegative) {
    CharacterController* controller = Controller(Vector3f(0, 10, 0));
    const float limits[][2] = {{45, 0.70710677f}, {90, 0}, {120, 0}};
    for (const auto& [limit, cosine] : limits) {
        controller->SetSlopeLimit(limit);
        EXPECT_NEAR(controller->MakeDescription().slopeLimit, cosine, 1e-6) << limit;
    }
}

TEST_F(CharacterControllers, AFreeMoveGivesItsVelocityAndLandingGroundsIt) {
    Orvan::GameObject* floor = Make("Floor", {"BoxCollider"}, Vector3f(0, -0.5f, 0));
    Get<BoxCollider>(floor)->SetSize(Vector3f(20, 1, 20));
    CharacterController* controller = Controller(Vector3f(0, 1.5f, 0));
    ASSERT_NE(controller->GetController(), nullptr);
    const float dt = GetTimeManager()->GetDeltaTime();
    ASSERT_GT(dt, 0);
    EXPECT_EQ(controller->Move(Vector3f(0, 0, 1)), 0u);
    EXPECT_NEAR(controller->GetVelocity().z, 1 / dt, 1e-2 / dt);
    EXPECT_NEAR(controller->GetGameObject().GetTransform().GetPosition().z, 1, 1e-5);
    EXPECT_FALSE(controller->IsGrounded());

    controller->SetVerticalSpeed(-3);
    const uint32_t flags = controller->Move(Vector3f(0, -2, 0));
    EXPECT_TRUE(flags & NXCC_COLLISION_DOWN);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_EQ(controller->GetVerticalSpeed(), 0);
    // The capsule (height 2) rests on the floor's top within its skin.
    EXPECT_NEAR(controller->GetGameObject().GetTransform().GetPosition().y, 1, 0.1);

    // Against a wall the move slides along it.
    Orvan::GameObject* wall = Make("Wall", {"BoxCollider"}, Vector3f(3, 1, 0));
    Get<BoxCollider>(wall)->SetSize(Vector3f(1, 4, 10));
    controller->Move(Vector3f(4, 0, 1));
    const Vector3f p = controller->GetGameObject().GetTransform().GetPosition();
    EXPECT_LT(p.x, 3 - 0.5f - 0.3f + 0.05f);
    EXPECT_GT(p.z, 1.5f);
}

TEST_F(CharacterControllers, ATriggerIsRefusedOnEveryCall) {
    CharacterController* controller = Controller(Vector3f(0, 10, 0));
    LogRecorder log;
    controller->SetIsTrigger(true);
    controller->SetIsTrigger(true);
    controller->SetIsTrigger(false);
    EXPECT_EQ(log.With("A Character Controller cannot be a trigger.").size(), 2u);
    EXPECT_FALSE(controller->GetIsTrigger());
}

TEST_F(CharacterControllers, WithoutAControllerAMoveDoesNothing) {
    CharacterController* controller = Controller(Vector3f(0, 10, 0));
    controller->SetEnabled(false);
    EXPECT_EQ(controller->GetController(), nullptr);
    EXPECT_EQ(controller->Move(Vector3f(1, 0, 0)), 0u);
    EXPECT_EQ(controller->GetGameObject().GetTransform().GetPosition(), Vector3f(0, 10, 0));
    controller->SetEnabled(true);
    ASSERT_NE(controller->GetController(), nullptr);
    // Moving the transform teleports the controller.
    controller->GetGameObject().GetTransform().SetPosition(Vector3f(5, 10, 0));
    EXPECT_NEAR(controller->GetController()->getPosition().x, 5, 1e-6);
}

}  // namespace
