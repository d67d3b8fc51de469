// The fixed step's write-back and interpolation, and Rigidbody2D's body.
#include <box2d/box2d.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"

namespace {

using physics2dtest::Physics2DFixture;
class Step2D : public Physics2DFixture {};
class Bodies2D : public Physics2DFixture {};

Quaternionf AboutAxis(const Vector3f& axis, float degrees) {
    const float h = degrees * 0.017453292f / 2;
    return Quaternionf(axis.x * std::sin(h), axis.y * std::sin(h), axis.z * std::sin(h), std::cos(h));
}

TEST_F(Step2D, AParentIsWrittenBeforeItsChildAndOnlyNonDynamicOrSleepingChildrenFollowIt) {
    Orvan::GameObject* parent = Make("Parent", {"Rigidbody2D", "BoxCollider2D"}, Vector3f(0, 10, 0));
    Orvan::GameObject* dynamicChild = MakeChild(parent, "Dynamic", {"Rigidbody2D", "BoxCollider2D"}, Vector3f(3, 0, 0));
    Orvan::GameObject* kinematicChild = MakeChild(parent, "Kinematic", {"Rigidbody2D", "BoxCollider2D"}, Vector3f(-3, 0, 0));
    Get<Rigidbody2D>(kinematicChild)->SetIsKinematic(true);
    Get<Rigidbody2D>(dynamicChild)->SetGravityScale(0);
    EXPECT_EQ(Get<Rigidbody2D>(parent)->depthList, 0);
    EXPECT_EQ(Get<Rigidbody2D>(dynamicChild)->depthList, 1);
    Step(10);
    const float parentY = parent->GetTransform().GetPosition().y;
    EXPECT_LT(parentY, 10);
    // The kinematic child was carried along by its parent and its body followed.
    EXPECT_NEAR(kinematicChild->GetTransform().GetPosition().y, parentY, 1e-4f);
    EXPECT_NEAR(Get<Rigidbody2D>(kinematicChild)->GetBody()->GetPosition().y, parentY, 1e-4f);
    // The awake dynamic child stays where its own body is.
    EXPECT_NEAR(dynamicChild->GetTransform().GetPosition().y, 10, 1e-4f);
}

TEST_F(Step2D, ATiltAboutXStaysWhileTheZAngleBecomesTheBodyAngle) {
    Orvan::GameObject* o = Make("Tilted", {"Rigidbody2D", "BoxCollider2D"});
    o->GetTransform().SetRotation(AboutAxis(Vector3f(1, 0, 0), 30));
    Rigidbody2D* r = Get<Rigidbody2D>(o);
    r->SetGravityScale(0);
    r->GetBody()->SetAngularVelocity(1);
    Step();
    const Quaternionf q = o->GetTransform().GetRotation();
    EXPECT_NEAR(ZAngle(q), r->GetBody()->GetAngle(), 1e-4f);
    // The x axis of the tilted transform still lies in the xy plane, its y axis not.
    const Vector3f y = RotateVectorByQuat(q, Vector3f(0, 1, 0));
    EXPECT_NEAR(y.z, std::sin(30 * 0.017453292f), 1e-4f);
}

TEST_F(Step2D, SeventyAncestorsAreFiledAtDepth63) {
    Orvan::GameObject* top = Make("Top", {});
    Orvan::GameObject* at = top;
    for (int i = 0; i < 70; ++i) at = MakeChild(at, "Link", {}, Vector3f(0, 0, 0));
    AddComponent(*at, "Rigidbody2D", nullptr);
    EXPECT_EQ(Get<Rigidbody2D>(at)->depthList, 63);
}

TEST_F(Step2D, InterpolationRunsFromThePreviousPoseToTheCurrentOne) {
    Orvan::GameObject* o = Make("Smooth", {"Rigidbody2D", "CircleCollider2D"}, Vector3f(0, 10, 0));
    Rigidbody2D* r = Get<Rigidbody2D>(o);
    r->SetInterpolation(Rigidbody2D::kInterpolate);
    Step(3);
    ASSERT_TRUE(r->poseValid);
    const Vector3f previous = r->previousPose.position, current = r->currentPose.position;
    ASSERT_NE(previous.y, current.y);
    const float dt = GetTimeManager()->GetFixedDeltaTime();
    struct Case {
        float delta;
        float y;
    } cases[] = {{0, previous.y}, {dt, current.y}, {5 * dt, current.y}, {-dt, previous.y}};
    for (const Case& c : cases) {
        manager().Interpolate(c.delta, dt);
        EXPECT_NEAR(o->GetTransform().GetPosition().y, c.y, 1e-4f) << c.delta;
    }
    // The interpolated writes are not taken for teleports.
    EXPECT_TRUE(r->poseValid);
}

TEST_F(Step2D, ABodyThatFliesOffToInfinityIsPutBackAtTheOriginAtRest) {
    Orvan::GameObject* o = Make("Runaway", {"Rigidbody2D", "CircleCollider2D"}, Vector3f(4, 4, 0));
    Rigidbody2D* r = Get<Rigidbody2D>(o);
    r->GetBody()->SetTransform(b2Vec2(std::numeric_limits<float>::infinity(), 0), 0);
    r->GetBody()->SetLinearVelocity(b2Vec2(std::numeric_limits<float>::quiet_NaN(), 0));
    Step();
    const Vector3f p = o->GetTransform().GetPosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_EQ(r->GetBody()->GetLinearVelocity().x, 0);
}

// Steps of a world that holds nothing but the bare ground body leave no
// trace on the bodies made after them: a crate dropped onto a floor lands,
// touch for touch, as one dropped before those steps, and the first step
// after the crate is made moves it.
TEST_F(Step2D, StepsOfAnEmptyWorldLeaveTheNextBodiesStepsAsTheyWere) {
    const auto drop = [this] {
        Orvan::GameObject* floor = Make("Floor", {"BoxCollider2D"}, Vector3f(0, -1, 0));
        Get<BoxCollider2D>(floor)->m_Size = Vector2f(20, 1);
        Get<BoxCollider2D>(floor)->RecreateCollider(false, nullptr);
        Orvan::GameObject* crate = Make("Crate", {"Rigidbody2D", "BoxCollider2D"}, Vector3f(0.3f, 1, 0));
        AddRecorder(crate);
        crate->GetTransform().SetRotation(AboutAxis(Vector3f(0, 0, 1), 10));
        std::vector<float> poses;
        for (int k = 0; k < 60; ++k) {
            Step();
            const Vector3f p = crate->GetTransform().GetPosition();
            poses.insert(poses.end(), {p.x, p.y, ZAngle(crate->GetTransform().GetRotation())});
        }
        Destroy(crate);
        Destroy(floor);
        return poses;
    };
    const std::vector<float> first = drop();
    const std::vector<std::string> firstMessages = Received();
    ASSERT_FALSE(ReceivedWith("OnCollisionEnter2D").empty());
    EXPECT_LT(first[1], 1.0f);
    Received().clear();
    Step(25);
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(drop(), first);
    EXPECT_EQ(Received(), firstMessages);
}

TEST_F(Bodies2D, ConsistencyClampsTheStoredValues) {
    Orvan::GameObject* o = Make("Body", {"Rigidbody2D"});
    Rigidbody2D* r = Get<Rigidbody2D>(o);
    struct Case {
        float mass;
        uint8_t sleeping, interpolate;
        float wantMass;
        uint8_t wantSleeping, wantInterpolate;
    } cases[] = {{0, 7, 3, 0.0001f, 1, 0}, {5000000, 2, 2, 1000000, 2, 2}};
    for (const Case& c : cases) {
        r->m_Mass = c.mass, r->m_SleepingMode = c.sleeping, r->m_Interpolate = c.interpolate;
        r->CheckConsistency();
        EXPECT_FLOAT_EQ(r->m_Mass, c.wantMass);
        EXPECT_EQ(r->m_SleepingMode, c.wantSleeping);
        EXPECT_EQ(r->m_Interpolate, c.wantInterpolate);
    }
}

TEST_F(Bodies2D, TheMassRuleIgnoresTriggersAndDensities) {
    Orvan::GameObject* ghost = Make("Ghost", {"Rigidbody2D"});
    Rigidbody2D* r = Get<Rigidbody2D>(ghost);
    r->SetMass(3);
    AddComponent(*ghost, "BoxCollider2D", nullptr);
    auto* box = Get<BoxCollider2D>(ghost);
    box->m_Center = Vector2f(1, 0);
    box->SetIsTrigger(true);
    box->RecreateCollider(false, nullptr);
    b2Body* body = r->GetBody();
    EXPECT_FLOAT_EQ(body->GetMass(), 3);
    EXPECT_EQ(body->GetLocalCenter(), b2Vec2(0, 0));
    EXPECT_FLOAT_EQ(body->GetInertia(), 1);

    box->SetIsTrigger(false);
    box->RecreateCollider(false, nullptr);
    EXPECT_FLOAT_EQ(body->GetMass(), 3);
    EXPECT_NEAR(body->GetLocalCenter().x, 1, 1e-5f);
    // A unit square of mass 3: 3 / 6 about its centre, plus 3 × 1² to the origin.
    EXPECT_NEAR(body->GetInertia(), 0.5f + 3, 1e-3f);
    r->SetFixedAngle(true);
    EXPECT_EQ(body->GetInertia(), 3.0f * 1 * 1);  // no rotation: only the library's offset term
    EXPECT_EQ(body->GetAngularVelocity(), 0);
}

TEST_F(Bodies2D, ARigidbodyAddedAtRunTimeTakesTheBoxFromTheGroundBody) {
    Orvan::GameObject* o = Make("Crate", {"BoxCollider2D"}, Vector3f(2, 3, 0));
    auto* box = Get<BoxCollider2D>(o);
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    EXPECT_EQ(box->GetFixtures()[0]->GetBody(), GetGroundBody());
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    AddComponent(*o, "Rigidbody2D", nullptr);
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    EXPECT_EQ(box->GetFixtures()[0]->GetBody(), Get<Rigidbody2D>(o)->GetBody());
    EXPECT_EQ(box->GetAttachedRigidbody(), Get<Rigidbody2D>(o));
    EXPECT_EQ(GetGroundBody()->GetFixtureList(), nullptr);
}

TEST_F(Bodies2D, AChildsCollidersMoveToTheParentBodyOrGoWithTheChild) {
    Orvan::GameObject* parent = Make("Parent", {"Rigidbody2D"});
    Orvan::GameObject* child = MakeChild(parent, "Child", {"Rigidbody2D", "CircleCollider2D"}, Vector3f(1, 0, 0));
    auto* circle = Get<CircleCollider2D>(child);
    ASSERT_EQ(circle->GetAttachedRigidbody(), Get<Rigidbody2D>(child));
    DestroyObjectWithChecks(Get<Rigidbody2D>(child), true);
    ASSERT_EQ(circle->GetFixtures().size(), 1u);
    EXPECT_EQ(circle->GetAttachedRigidbody(), Get<Rigidbody2D>(parent));

    child->Deactivate();
    EXPECT_TRUE(circle->GetFixtures().empty());
    EXPECT_EQ(Get<Rigidbody2D>(parent)->GetBody()->GetFixtureList(), nullptr);
}

TEST_F(Bodies2D, SwitchingToKinematicStopsTheBody) {
    Orvan::GameObject* o = Make("Mover", {"Rigidbody2D", "CircleCollider2D"});
    Rigidbody2D* r = Get<Rigidbody2D>(o);
    r->SetVelocity(Vector2f(3, 4));
    r->GetBody()->SetAngularVelocity(2);
    r->SetIsKinematic(true);
    EXPECT_EQ(r->GetBody()->GetType(), b2_kinematicBody);
    EXPECT_EQ(r->GetVelocity(), Vector2f(0, 0));
    EXPECT_EQ(r->GetAngularVelocity(), 0);
    EXPECT_EQ(r->GetBody()->GetMass(), 0);
}

TEST_F(Bodies2D, ARotationMoveReachesItsTargetInOneStepAndRestoresTheSpin) {
    Orvan::GameObject* o = Make("Turner", {"Rigidbody2D", "CircleCollider2D"});
    Rigidbody2D* r = Get<Rigidbody2D>(o);
    r->SetGravityScale(0);
    r->GetBody()->SetAngularVelocity(0.5f);
    r->MoveRotation(1.0f);
    EXPECT_NEAR(r->GetAngularVelocity(), 0.5f * 57.2958f, 1e-3f);  // the saved spin while pending
    Step();
    EXPECT_NEAR(r->GetBody()->GetAngle(), 1.0f, 1e-4f);
    EXPECT_FALSE(r->rotationMovePending);
    EXPECT_FLOAT_EQ(r->GetBody()->GetAngularVelocity(), 0.5f);
    EXPECT_FLOAT_EQ(r->GetBody()->GetAngularDamping(), r->m_AngularDrag);

    // A rotation teleport ends a pending move as well.
    r->MoveRotation(2.0f);
    o->GetTransform().SetRotation(AboutAxis(Vector3f(0, 0, 1), 10));
    EXPECT_FALSE(r->rotationMovePending);
    EXPECT_FLOAT_EQ(r->GetBody()->GetAngularVelocity(), 0.5f);
}

TEST_F(Bodies2D, SettingThePositionItAlreadyHasIsNoTeleportForAnInterpolatedBody) {
    Orvan::GameObject* o = Make("Smooth", {"Rigidbody2D", "CircleCollider2D"}, Vector3f(0, 10, 0));
    Rigidbody2D* r = Get<Rigidbody2D>(o);
    r->SetInterpolation(Rigidbody2D::kInterpolate);
    Step(3);
    ASSERT_TRUE(r->poseValid);
    o->GetTransform().SetPosition(o->GetTransform().GetPosition());
    EXPECT_TRUE(r->poseValid);
    o->GetTransform().SetPosition(Vector3f(5, 5, 0));
    EXPECT_FALSE(r->poseValid);
    EXPECT_EQ(r->GetBody()->GetPosition(), b2Vec2(5, 5));
}

}  // namespace
