#include <functional>

#include "Platform/Physics/PhysicsKitMeshes.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/WheelCollider.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"

namespace {

using physicstest::PhysicsFixture;
using scriptingtest::LogRecorder;

class WheelColliders : public PhysicsFixture {};

TEST_F(WheelColliders, AWheelWithoutBodySaysSoAndHasNoShape) {
    LogRecorder log;
    Orvan::GameObject* o = Make("Wheel", {}, Vector3f(0, 5, 0));
    AddComponent(*o, "WheelCollider", nullptr);
    EXPECT_EQ(Get<WheelCollider>(o)->GetShape(), nullptr);
    const auto entries = log.With("WheelCollider requires an attached Rigidbody to function.");
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].instanceID, Get<WheelCollider>(o)->GetInstanceID());
}

TEST_F(WheelColliders, ScaleMassAndTriggerReachTheKitWheel) {
    Orvan::GameObject* car = Make("Car", {"Rigidbody", "BoxCollider"}, Vector3f(0, 50, 0));
    Orvan::GameObject* o = Make("Wheel", {}, Vector3f(1, 50, 1));
    o->GetTransform().SetParent(&car->GetTransform());
    o->GetTransform().SetLocalScale(Vector3f(1, 2, 1));
    AddComponent(*o, "WheelCollider", nullptr);
    auto* wheel = Get<WheelCollider>(o);
    wheel->SetIsTrigger(true);
    wheel->SetMass(0);
    EXPECT_FLOAT_EQ(wheel->GetMass(), 0.00001f);
    wheel->Create(nullptr);
    ASSERT_NE(wheel->GetShape(), nullptr);
    EXPECT_FALSE(wheel->GetIsTrigger());
    wheel->SetRadius(0.5f);
    wheel->SetSuspensionDistance(0.3f);
    NxWheelParameters* kit = NxGetWheel(*wheel->GetShape());
    ASSERT_NE(kit, nullptr);
    EXPECT_FLOAT_EQ(kit->radius, 1);
    EXPECT_FLOAT_EQ(kit->suspensionTravel, 0.6f);
    EXPECT_FLOAT_EQ(kit->inverseWheelMass, 100000);
    EXPECT_EQ(kit->wheelFlags, 6u);
    EXPECT_FLOAT_EQ(kit->suspension.spring, 1);  // the spring is not scaled
}

TEST_F(WheelColliders, EveryChangeWakesASleepingBody) {
    Orvan::GameObject* car = Make("Car", {"Rigidbody", "BoxCollider", "WheelCollider"}, Vector3f(0, 50, 0));
    auto* wheel = Get<WheelCollider>(car);
    NxActor* actor = Get<Rigidbody>(car)->GetActor();
    ASSERT_NE(wheel->GetShape(), nullptr);
    const std::function<void()> changes[] = {
        [&] { wheel->SetCenter(Vector3f(0, -1, 0)); },
        [&] { wheel->SetRadius(0.7f); },
        [&] { wheel->SetSuspensionDistance(0.2f); },
        [&] { wheel->SetSuspensionSpring(JointSpring{100, 1, 0}); },
        [&] { wheel->SetForwardFriction(WheelFrictionCurve{1, 2, 3, 1, 1}); },
        [&] { wheel->SetSidewaysFriction(WheelFrictionCurve{1, 2, 3, 1, 1}); },
        [&] { wheel->SetMass(3); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        actor->putToSleep();
        changes[i]();
        EXPECT_FALSE(actor->isSleeping()) << "change " << i;
    }
}

TEST_F(WheelColliders, FourWheelsHoldABodyAboveTheFloorOnTheirSprings) {
    Orvan::GameObject* floor = Make("Floor", {"BoxCollider"}, Vector3f(0, -0.5f, 0));
    Get<BoxCollider>(floor)->SetSize(Vector3f(40, 1, 40));
    Orvan::GameObject* car = Make("Car", {"Rigidbody", "BoxCollider"}, Vector3f(0, 2, 0));
    Get<Rigidbody>(car)->SetMass(100);
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f}) {
            Orvan::GameObject* o = Make("Wheel", {}, Vector3f(x, 2, z));
            o->GetTransform().SetParent(&car->GetTransform());
            AddComponent(*o, "WheelCollider", nullptr);
            auto* wheel = Get<WheelCollider>(o);
            wheel->SetRadius(0.4f);
            wheel->SetSuspensionDistance(0.5f);
            wheel->SetSuspensionSpring(JointSpring{5000, 500, 0});
            ASSERT_NE(wheel->GetShape(), nullptr);
        }
    Step(300);
    // Each spring carries a quarter of 981 N, compressed by about 0.05: the
    // wheels' tops hang 0.5 + 0.4 - 0.05 above the floor, the box's bottom
    // (0.5 below them) clear of it.
    EXPECT_NEAR(car->GetTransform().GetPosition().y, 0.85f, 0.03f);
}

}  // namespace
