// Collision and trigger messages, end to end through the fixed step.
#include <string>
#include <vector>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"

namespace {

using physicstest::PhysicsFixture;
using physicstest::Received;
using Messages = std::vector<std::string>;

class PhysicsMessages : public PhysicsFixture {};

TEST_F(PhysicsMessages, CollisionEnterAndExitGoToTheBodyThenTheStaticBox) {
    Orvan::GameObject* box = Make("Box", {"BoxCollider"}, Vector3f(0, 0, 0));
    Get<BoxCollider>(box)->SetSize(Vector3f(4, 1, 4));
    AddScript(box, true);
    Orvan::GameObject* ball = Make("Ball", {"Rigidbody", "SphereCollider"}, Vector3f(0, 2, 0));
    AddScript(ball, false);
    Step(50);
    ASSERT_GE(Received().size(), 2u);
    EXPECT_EQ(Messages(Received().begin(), Received().begin() + 2), (Messages{"Ball:OnCollisionEnter", "Box:OnCollisionEnter"}));
    for (const std::string& m : Received()) EXPECT_EQ(m.find("Stay"), std::string::npos) << m;
    Received().clear();
    Get<Rigidbody>(ball)->SetPosition(Vector3f(0, 10, 0));
    Step();
    EXPECT_EQ(Received(), (Messages{"Ball:OnCollisionExit"}));
}

TEST_F(PhysicsMessages, ObjectsWithoutHandlersMakeNoContactRecord) {
    Make("Ground", {"BoxCollider"}, Vector3f(0, 0, 0));
    Make("Ball", {"Rigidbody", "SphereCollider"}, Vector3f(0, 0.9f, 0));
    GetPhysicsScene()->simulate(0.02f);
    GetPhysicsScene()->fetchResults(1, true, nullptr);
    EXPECT_TRUE(manager().GetContactRecords().empty());
    manager().DispatchEvents();
}

TEST_F(PhysicsMessages, TheSecondSideSeesTheFirstSidesBodyAndColliderAndReversedNormals) {
    Orvan::GameObject* box = Make("Box", {"BoxCollider"}, Vector3f(0, 0, 0));
    AddScript(box, false);
    Orvan::GameObject* ball = Make("Ball", {"Rigidbody", "SphereCollider"}, Vector3f(0, 0.95f, 0));
    Get<Rigidbody>(ball)->SetVelocity(Vector3f(0, -1, 0));
    GetPhysicsScene()->simulate(0.02f);
    GetPhysicsScene()->fetchResults(1, true, nullptr);
    ASSERT_EQ(manager().GetContactRecords().size(), 1u);
    const Collision& c = manager().GetContactRecords().front();
    EXPECT_EQ(c.owner[0], Get<Rigidbody>(ball));
    EXPECT_EQ(c.owner[1], nullptr);
    EXPECT_EQ(c.collider[0], Get<SphereCollider>(ball));
    EXPECT_EQ(c.collider[1], Get<BoxCollider>(box));
    EXPECT_EQ(c.relativeVelocity, Get<Rigidbody>(ball)->GetVelocity());  // the box is static
    ASSERT_FALSE(c.points.empty());
    EXPECT_GT(c.points[0].normal.y, 0.9f);  // from the box towards the ball
    manager().DispatchEvents();
}

TEST_F(PhysicsMessages, AKinematicPickupMovedIntoATriggerEntersStaysAndExits) {
    Orvan::GameObject* pickup = Make("Pickup", {"BoxCollider"}, Vector3f(0, 0, 0));
    Get<BoxCollider>(pickup)->SetIsTrigger(true);
    AddScript(pickup, false);
    Orvan::GameObject* runner = Make("Runner", {"Rigidbody", "BoxCollider"}, Vector3f(5, 0, 0));
    Get<Rigidbody>(runner)->SetIsKinematic(true);
    AddScript(runner, false);
    Step();
    EXPECT_TRUE(Received().empty());
    Get<Rigidbody>(runner)->MovePosition(Vector3f(0.5f, 0, 0));
    Step();
    EXPECT_EQ(Received(), (Messages{"Pickup:OnTriggerEnter", "Runner:OnTriggerEnter"}));
    Received().clear();
    Step();
    manager().SimulateZeroTime();
    EXPECT_EQ(Received(), (Messages{"Pickup:OnTriggerStay", "Runner:OnTriggerStay", "Pickup:OnTriggerStay",
                                    "Runner:OnTriggerStay"}));
    Received().clear();
    Get<Rigidbody>(runner)->MovePosition(Vector3f(5, 0, 0));
    Step();
    EXPECT_EQ(Received(), (Messages{"Pickup:OnTriggerExit", "Runner:OnTriggerExit"}));
}

TEST_F(PhysicsMessages, AChildColliderOfABodyReportsItsTriggerToTheBody) {
    Orvan::GameObject* zone = Make("Zone", {"BoxCollider"}, Vector3f(0, 0, 0));
    Get<BoxCollider>(zone)->SetIsTrigger(true);
    AddScript(zone, false);
    Orvan::GameObject* body = Make("Body", {"Rigidbody"}, Vector3f(5, 0, 0));
    Get<Rigidbody>(body)->SetIsKinematic(true);
    AddScript(body, false);
    Orvan::GameObject* part = Make("Part", {}, Vector3f(5, 0, 0));
    part->GetTransform().SetParent(&body->GetTransform());
    AddComponent(*part, "SphereCollider", nullptr);
    AddScript(part, false);
    Get<Rigidbody>(body)->MovePosition(Vector3f(0, 0, 0));
    Step();
    EXPECT_EQ(Received(), (Messages{"Zone:OnTriggerEnter", "Body:OnTriggerEnter"}));
}

}  // namespace

namespace {

TEST_F(PhysicsMessages, AnImmediateDestroyInsideTheDispatchIsRefusedAndADeferredOneSucceedsAfterIt) {
    Orvan::GameObject* pickup = Make("Pickup", {"BoxCollider"}, Vector3f(0, 0, 0));
    Get<BoxCollider>(pickup)->SetIsTrigger(true);
    AddDestroyer(pickup);
    Orvan::GameObject* runner = Make("Runner", {"Rigidbody", "BoxCollider"}, Vector3f(5, 0, 0));
    Get<Rigidbody>(runner)->SetIsKinematic(true);
    const int colliderID = Get<BoxCollider>(runner)->GetInstanceID();
    Get<Rigidbody>(runner)->MovePosition(Vector3f(0, 0, 0));
    {
        scriptingtest::LogRecorder log;
        Step();
        EXPECT_EQ(log.With("Destroying components immediately is not permitted during physics trigger/contact").size(),
                  1u);
    }
    EXPECT_EQ(Received(), (Messages{"Pickup:OnTriggerEnter"}));
    EXPECT_NE(Get<BoxCollider>(runner), nullptr);
    GetDelayedCallManager()->Update(kDelayedCallFixedStep | kDelayedCallFrame | kDelayedCallFrameStart |
                                    kDelayedCallEndOfFrame);
    EXPECT_EQ(Object::FindLoadedObject(colliderID), nullptr);
}

}  // namespace
