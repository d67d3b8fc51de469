// "OnDidVelocityChange": after each fixed step the game objects of awake
// bodies whose flags word asks for it (bit 0x20) get their body's velocity.
#include <vector>

#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Physics/Rigidbody.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"

// A stand-in for the navigation obstacle, the engine's listener of body
// velocities (this binary has no navigation): it asks for the message and
// records the velocities it receives.
class NavMeshObstacle : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(NavMeshObstacle, Behaviour)

public:
    using Behaviour::Behaviour;
    uint32_t CollectGameObjectFlags() override { return kGameObjectWantsVelocityChange; }
    static void InitializeClass() {
        RegisterMessageHandler(kClassNavMeshObstacle, kOnDidVelocityChange, [](Object* receiver, int, MessageData& data) {
            static_cast<NavMeshObstacle*>(receiver)->velocities.push_back(*static_cast<Vector3f*>(data.data.pointer));
        });
    }
    static void CleanupClass() {}

    std::vector<Vector3f> velocities;
};

ORVAN_IMPLEMENT_OBJECT_CLASS(NavMeshObstacle, &NavMeshObstacle::InitializeClass, nullptr, &NavMeshObstacle::CleanupClass)

namespace {

using physicstest::PhysicsFixture;

class VelocityListeners : public PhysicsFixture {};

TEST_F(VelocityListeners, AnAwakeBodyReportsItsVelocityOncePerStepAndASleepingOneNothing) {
    Orvan::GameObject* o = Make("Falling", {"Rigidbody", "NavMeshObstacle"}, Vector3f(0, 50, 0));
    auto* listener = static_cast<NavMeshObstacle*>(o->FindComponentDerivedFrom(kClassNavMeshObstacle));
    ASSERT_NE(listener, nullptr);
    ASSERT_TRUE(o->GetSupportedFlags() & kGameObjectWantsVelocityChange);
    Step(3);
    ASSERT_EQ(listener->velocities.size(), 3u);
    EXPECT_LT(listener->velocities[0].y, 0.0f);
    EXPECT_LT(listener->velocities[2].y, listener->velocities[0].y);  // still falling, faster
    EXPECT_EQ(listener->velocities[2], Get<Rigidbody>(o)->GetVelocity());

    Get<Rigidbody>(o)->GetActor()->putToSleep();
    listener->velocities.clear();
    Step(2);
    EXPECT_TRUE(listener->velocities.empty());

    Orvan::GameObject* plain = Make("Plain", {"Rigidbody"}, Vector3f(5, 50, 0));
    EXPECT_FALSE(plain->GetSupportedFlags() & kGameObjectWantsVelocityChange);
}

}  // namespace
