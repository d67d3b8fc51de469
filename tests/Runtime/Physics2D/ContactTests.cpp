// Contact records and the 2D collision and trigger messages.
#include <box2d/box2d.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Object.h"
#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"

namespace {

using physics2dtest::Physics2DFixture;
using physics2dtest::Received;

class Contacts2D : public Physics2DFixture {
protected:
    // A static floor box of size (20, 1) at the origin and a ball of radius
    // 0.5 dropped from the height, both with recorders.
    void MakeFloorAndBall(float height) {
        floor = Make("Floor", {"BoxCollider2D"});
        Get<BoxCollider2D>(floor)->m_Size = Vector2f(20, 1);
        Get<BoxCollider2D>(floor)->RecreateCollider(false, nullptr);
        ball = Make("Ball", {"Rigidbody2D", "CircleCollider2D"}, Vector3f(0, height, 0));
        AddRecorder(floor);
        AddRecorder(ball);
    }
    int StepsUntil(const std::string& message, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            Step();
            if (!ReceivedWith(message).empty()) return i;
        }
        return -1;
    }
    Orvan::GameObject* floor = nullptr;
    Orvan::GameObject* ball = nullptr;
};

TEST_F(Contacts2D, ABallLandingOnTheFloorIsOneEnterPerSideThenStays) {
    MakeFloorAndBall(2);
    ASSERT_GE(StepsUntil("OnCollisionEnter2D"), 0);
    std::vector<std::string> enters = ReceivedWith("OnCollisionEnter2D");
    std::sort(enters.begin(), enters.end());
    EXPECT_EQ(enters, (std::vector<std::string>{"Ball:OnCollisionEnter2D", "Floor:OnCollisionEnter2D"}));
    Step();
    EXPECT_EQ(ReceivedWith("OnCollisionStay2D").size(), 2u);
}

TEST_F(Contacts2D, SeveralTouchingFixturePairsMakeOneRecordAndOneExitWithTheLastSeparation) {
    Orvan::GameObject* rail = Make("Rail", {"EdgeCollider2D"});
    const Vector2f points[] = {Vector2f(-2, 0), Vector2f(-1, 0), Vector2f(0, 0), Vector2f(1, 0), Vector2f(2, 0)};
    Get<EdgeCollider2D>(rail)->SetPoints(points, 5);
    ASSERT_EQ(Get<EdgeCollider2D>(rail)->GetFixtures().size(), 4u);
    auto* slippery = static_cast<PhysicsMaterial2D*>(Object::CreateByClassID(kClassPhysicsMaterial2D));
    slippery->Reset();
    slippery->friction = 0;
    Orvan::GameObject* sled = Make("Sled", {"Rigidbody2D"}, Vector3f(0, 0.5f, 0));
    AddComponent(*sled, "BoxCollider2D", nullptr);
    Get<BoxCollider2D>(sled)->m_Size = Vector2f(3.8f, 1);
    Get<BoxCollider2D>(sled)->SetMaterial(slippery);
    Get<BoxCollider2D>(sled)->RecreateCollider(false, nullptr);
    Get<Rigidbody2D>(sled)->SetGravityScale(0);
    AddRecorder(sled);
    Step();
    const ContactRecord2D* record =
        GetCollisionListener2D()->FindRecord(Get<Collider2D>(sled), Get<Collider2D>(rail));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->touchCount, 4);
    EXPECT_EQ(ReceivedWith("OnCollisionEnter2D").size(), 1u);
    Get<Rigidbody2D>(sled)->SetVelocity(Vector2f(10, 0));
    int fewerThanFour = 0;
    for (int i = 0; i < 100 && ReceivedWith("OnCollisionExit2D").empty(); ++i) {
        Step();
        if (const ContactRecord2D* r = GetCollisionListener2D()->FindRecord(Get<Collider2D>(sled), Get<Collider2D>(rail)))
            if (r->touchCount > 0 && r->touchCount < 4) ++fewerThanFour;
    }
    EXPECT_GT(fewerThanFour, 0);  // pairs separated one by one without an exit
    EXPECT_EQ(ReceivedWith("OnCollisionExit2D").size(), 1u);
    EXPECT_EQ(ReceivedWith("OnCollisionEnter2D").size(), 1u);
    DestroySingleObject(slippery);
}

TEST_F(Contacts2D, AContactThatBeginsAndEndsBetweenDeliveriesSendsNothing) {
    MakeFloorAndBall(10);
    CollisionListener2D& listener = *GetCollisionListener2D();
    b2Fixture* a = Get<Collider2D>(ball)->GetFixtures().at(0);
    b2Fixture* b = Get<Collider2D>(floor)->GetFixtures().at(0);
    listener.BeginPair(a, b);
    listener.EndPair(a, b);
    listener.Dispatch();
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(listener.FindRecord(Get<Collider2D>(ball), Get<Collider2D>(floor)), nullptr);
}

TEST_F(Contacts2D, AKinematicTriggerMeetsAStaticColliderButKinematicBodiesNeverTouch) {
    Orvan::GameObject* wall = Make("Wall", {"BoxCollider2D"});
    Orvan::GameObject* sensor = Make("Sensor", {"Rigidbody2D", "BoxCollider2D"}, Vector3f(0.5f, 0, 0));
    Get<Rigidbody2D>(sensor)->SetIsKinematic(true);
    Get<BoxCollider2D>(sensor)->SetIsTrigger(true);
    Get<BoxCollider2D>(sensor)->RecreateCollider(false, nullptr);
    Orvan::GameObject* k1 = Make("K1", {"Rigidbody2D", "BoxCollider2D"}, Vector3f(10, 0, 0));
    Orvan::GameObject* k2 = Make("K2", {"Rigidbody2D", "BoxCollider2D"}, Vector3f(10.5f, 0, 0));
    for (Orvan::GameObject* o : {k1, k2}) Get<Rigidbody2D>(o)->SetIsKinematic(true);
    for (Orvan::GameObject* o : {wall, sensor, k1, k2}) AddRecorder(o);
    Step();
    std::vector<std::string> enters = ReceivedWith("Enter2D");
    std::sort(enters.begin(), enters.end());
    EXPECT_EQ(enters, (std::vector<std::string>{"Sensor:OnTriggerEnter2D", "Wall:OnTriggerEnter2D"}));
    // Moving the sensor away ends the overlap with an exit on both sides.
    Get<Rigidbody2D>(sensor)->GetBody()->SetTransform(b2Vec2(-5, 0), 0);
    Step();
    EXPECT_EQ(ReceivedWith("OnTriggerExit2D").size(), 2u);
}

// A receiver of the first "OnCollisionEnter2D" that changes the other side
// (disables its collider, or destroys its object) ends the contact's
// remaining sends under the stop rule, and not without it.
TEST_F(Contacts2D, TheStopRuleEndsAChangedContactsRemainingSends) {
    const std::pair<const char*, std::function<void(Orvan::GameObject*)>> reactions[] = {
        {"disables the other's collider", [&](Orvan::GameObject* other) { Get<Collider2D>(other)->SetEnabled(false); }},
        {"destroys the other object",
         [&](Orvan::GameObject* other) {
             OrvanEngine::Object::Destroy(
                 sr::Ref<OrvanEngine::Object>(static_cast<OrvanEngine::Object*>(GetOrCreateScriptingWrapper(other))));
         }},
    };
    for (const auto& [what, react] : reactions) {
        for (bool stops : {true, false}) {
            SCOPED_TRACE(std::string(what) + (stops ? ", stop rule on" : ", stop rule off"));
            MakeFloorAndBall(2);
            settings().m_ChangeStopsCallbacks = stops;
            physics2dtest::OnReceived() = [&](const std::string& name, const std::string& message) {
                if (message == "OnCollisionEnter2D") react(name == "Ball" ? floor : ball);
            };
            ASSERT_GE(StepsUntil("OnCollisionEnter2D"), 0);
            EXPECT_EQ(ReceivedWith("OnCollisionEnter2D").size(), stops ? 1u : 2u);
            physics2dtest::OnReceived() = nullptr;
            Destroy(floor);
            Destroy(ball);
            Received().clear();
        }
    }
}

TEST_F(Contacts2D, EachSideSeesTheOtherColliderWithTheNormalTowardsItself) {
    MakeFloorAndBall(2);
    ASSERT_GE(StepsUntil("OnCollisionEnter2D"), 0);
    const ContactRecord2D* record =
        GetCollisionListener2D()->FindRecord(Get<Collider2D>(ball), Get<Collider2D>(floor));
    ASSERT_NE(record, nullptr);
    ASSERT_GT(record->pointCount, 0);
    for (bool flip : {true, false}) {
        ContactRecord2D copy = *record;
        copy.flip = flip;
        const Collision2DData data = Collision2DFromRecord(copy);
        Collider2D* receiver = flip ? copy.colliderA : copy.colliderB;
        Collider2D* other = flip ? copy.colliderB : copy.colliderA;
        EXPECT_EQ(data.collider, other);
        EXPECT_EQ(data.rigidbody, other == Get<Collider2D>(ball) ? Get<Rigidbody2D>(ball) : nullptr);
        ASSERT_EQ(int(data.contacts.size()), record->pointCount);
        const bool receiverIsBall = receiver == Get<Collider2D>(ball);
        EXPECT_NEAR(data.contacts[0].normal.y, receiverIsBall ? 1 : -1, 1e-4f);
        EXPECT_EQ(data.contacts[0].collider, other);
        EXPECT_EQ(data.contacts[0].otherCollider, receiver);
    }
}

TEST_F(Contacts2D, IgnoredLayersPassThroughSilently) {
    MakeFloorAndBall(2);
    ball->SetLayer(3);
    floor->SetLayer(5);
    settings().IgnoreLayerCollision(3, 5, true);
    Step(100);
    EXPECT_LT(ball->GetTransform().GetPosition().y, -1);
    EXPECT_TRUE(Received().empty());
}

TEST_F(Contacts2D, DisablingATouchingColliderSendsNoExitMovingItFromScriptDoes) {
    MakeFloorAndBall(2);
    ASSERT_GE(StepsUntil("OnCollisionEnter2D"), 0);
    Step(5);
    Get<Collider2D>(floor)->SetEnabled(false);
    Step();
    EXPECT_TRUE(ReceivedWith("Exit2D").empty());
    Get<Collider2D>(floor)->SetEnabled(true);
    Received().clear();
    ASSERT_GE(StepsUntil("OnCollisionEnter2D"), 0);
    Step(3);
    floor->GetTransform().SetPosition(Vector3f(0, -10, 0));
    Step();
    EXPECT_EQ(ReceivedWith("OnCollisionExit2D").size(), 2u);
    EXPECT_EQ(Get<Collider2D>(floor)->GetFixtures().size(), 1u);
}

}  // namespace
