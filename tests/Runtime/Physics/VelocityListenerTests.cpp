// "OnDidVelocityChange": after each fixed step the game objects of awake
// bodies whose flags word asks for it (bit 0x20) get their body's velocity.
#include <vector>

#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/Physics/Rigidbody.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"

namespace {

using physicstest::PhysicsFixture;

class VelocityListeners : public PhysicsFixture {};

TEST_F(VelocityListeners, AnAwakeBodyReportsItsVelocityOncePerStepAndASleepingOneNothing) {
    Orvan::GameObject* o = Make("Falling", {"Rigidbody", "NavMeshObstacle"}, Vector3f(0, 50, 0));
    auto* listener = static_cast<NavMeshObstacle*>(o->FindComponentDerivedFrom(kClassNavMeshObstacle));
    ASSERT_NE(listener, nullptr);
    ASSERT_TRUE(o->GetSupportedFlags() & kGameObjectWantsVelocityChange);
    Step(1);
    const Vector3f first = listener->GetVelocity();
    EXPECT_LT(first.y, 0.0f);
    Step(2);
    EXPECT_LT(listener->GetVelocity().y, first.y);  // still falling, faster
    EXPECT_EQ(listener->GetVelocity(), Get<Rigidbody>(o)->GetVelocity());

    Get<Rigidbody>(o)->GetActor()->putToSleep();
    listener->OnVelocityChanged(Vector3f(9, 9, 9));
    Step(2);
    EXPECT_EQ(listener->GetVelocity(), Vector3f(9, 9, 9));

    Orvan::GameObject* plain = Make("Plain", {"Rigidbody"}, Vector3f(5, 50, 0));
    EXPECT_FALSE(plain->GetSupportedFlags() & kGameObjectWantsVelocityChange);
}

}  // namespace
