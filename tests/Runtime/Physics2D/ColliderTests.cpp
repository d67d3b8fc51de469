// Where the 2D colliders put their shapes, and when they rebuild them.
#include <box2d/box2d.h>

#include <cmath>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"

namespace {

using physics2dtest::Physics2DFixture;
class Colliders2D : public Physics2DFixture {};

Quaternionf AboutZ(float degrees) {
    const float h = degrees * 0.017453292f / 2;
    return Quaternionf(0, 0, std::sin(h), std::cos(h));
}

b2Vec2 Centroid(const b2PolygonShape& p) { return p.m_centroid; }

TEST_F(Colliders2D, AChildUnderARotatedScaledBodySitsInTheBodyFrame) {
    Orvan::GameObject* parent = Make("Parent", {});
    parent->GetTransform().SetRotation(AboutZ(90));
    parent->GetTransform().SetLocalScale(Vector3f(2, 2, 2));
    AddComponent(*parent, "Rigidbody2D", nullptr);
    Orvan::GameObject* child = MakeChild(parent, "Child", {"BoxCollider2D"}, Vector3f(1, 0, 0));
    auto* box = Get<BoxCollider2D>(child);
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    EXPECT_EQ(box->GetFixtures()[0]->GetBody(), Get<Rigidbody2D>(parent)->GetBody());
    const auto* shape = static_cast<const b2PolygonShape*>(box->GetFixtures()[0]->GetShape());
    EXPECT_NEAR(Centroid(*shape).x, 2, 1e-4f);
    EXPECT_NEAR(Centroid(*shape).y, 0, 1e-4f);
    // Scaled by 2: a 2 × 2 square.
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < shape->m_count; ++i) minX = std::min(minX, shape->m_vertices[i].x), maxX = std::max(maxX, shape->m_vertices[i].x);
    EXPECT_NEAR(maxX - minX, 2, 1e-4f);
}

TEST_F(Colliders2D, CircleRadiiFollowTheLargestScaleWithinLimits) {
    struct Case {
        Vector3f scale;
        float radius;
    } cases[] = {{Vector3f(2, -3, 1), 1.5f}, {Vector3f(0, 0, 1), 0.0001f}, {Vector3f(1, 1, 1), 0.5f}};
    for (const Case& c : cases) {
        Orvan::GameObject* o = Make("Circle", {});
        o->GetTransform().SetLocalScale(c.scale);
        AddComponent(*o, "CircleCollider2D", nullptr);
        auto* circle = Get<CircleCollider2D>(o);
        ASSERT_EQ(circle->GetFixtures().size(), 1u);
        EXPECT_FLOAT_EQ(circle->GetFixtures()[0]->GetShape()->m_radius, c.radius);
    }
}

TEST_F(Colliders2D, AnUnbodiedCircleLiesInWorldCoordinatesOnTheGround) {
    Orvan::GameObject* o = Make("Circle", {});
    o->GetTransform().SetRotation(AboutZ(90));
    AddComponent(*o, "CircleCollider2D", nullptr);
    auto* circle = Get<CircleCollider2D>(o);
    circle->m_Center = Vector2f(1, 0);
    circle->RecreateCollider(false, nullptr);
    ASSERT_EQ(circle->GetFixtures().size(), 1u);
    EXPECT_EQ(circle->GetFixtures()[0]->GetBody(), GetGroundBody());
    const b2Vec2 p = static_cast<const b2CircleShape*>(circle->GetFixtures()[0]->GetShape())->m_p;
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 1, 1e-5f);
    EXPECT_TRUE(circle->OverlapPoint(Vector2f(0, 1.2f)));
    EXPECT_FALSE(circle->OverlapPoint(Vector2f(1, 0)));
}

TEST_F(Colliders2D, EdgePointsTooCloseTogetherWeld) {
    Orvan::GameObject* o = Make("Edge", {"EdgeCollider2D"});
    auto* edge = Get<EdgeCollider2D>(o);
    const Vector2f points[] = {Vector2f(0, 0), Vector2f(0.001f, 0), Vector2f(1, 0)};
    ASSERT_TRUE(edge->SetPoints(points, 3));
    ASSERT_EQ(edge->GetBuiltPoints().size(), 2u);
    EXPECT_EQ(edge->GetBuiltPoints()[1], Vector2f(1, 0));
    // One two-sided edge per segment.
    ASSERT_EQ(edge->GetFixtures().size(), 1u);
    EXPECT_EQ(edge->GetFixtures()[0]->GetShape()->GetType(), b2Shape::e_edge);
    EXPECT_FALSE(static_cast<const b2EdgeShape*>(edge->GetFixtures()[0]->GetShape())->m_oneSided);

    const Vector2f one[] = {Vector2f(0, 0)};
    EXPECT_FALSE(edge->SetPoints(one, 1));
    const Vector2f close[] = {Vector2f(0, 0), Vector2f(0.002f, 0), Vector2f(0, 0.003f)};
    ASSERT_TRUE(edge->SetPoints(close, 3));
    EXPECT_TRUE(edge->GetFixtures().empty());
}

TEST_F(Colliders2D, BoxesTooSmallOrDegenerateGetNoFixture) {
    Orvan::GameObject* o = Make("Box", {"BoxCollider2D"});
    auto* box = Get<BoxCollider2D>(o);
    box->m_Size = Vector2f(0.01f, 0.01f);
    box->RecreateCollider(false, nullptr);
    EXPECT_TRUE(box->GetFixtures().empty());
    o->GetTransform().SetLocalScale(Vector3f(10, 10, 1));
    EXPECT_EQ(box->GetFixtures().size(), 1u);
    o->GetTransform().SetLocalScale(Vector3f(-10, 10, 1));
    EXPECT_EQ(box->GetFixtures().size(), 1u);

    const Vector2f close[] = {Vector2f(0, 0), Vector2f(0.04f, 0), Vector2f(0, 1)};
    EXPECT_FALSE(Collider2D::IsValidPolygonShape(close, 3));
    const Vector2f nine[9] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(2, 1), Vector2f(2, 2), Vector2f(1, 3),
                              Vector2f(0, 3), Vector2f(-1, 2), Vector2f(-1, 1), Vector2f(-0.5f, 0.2f)};
    EXPECT_FALSE(Collider2D::IsValidPolygonShape(nine, 9));
    EXPECT_TRUE(Collider2D::IsValidPolygonShape(nine, 8));
    const Vector2f line[] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(2, 0)};
    EXPECT_FALSE(Collider2D::IsValidPolygonShape(line, 3));
}

TEST_F(Colliders2D, ConsistencyRepairsShapeValues) {
    Orvan::GameObject* o = Make("Shapes", {"BoxCollider2D"});
    auto* box = Get<BoxCollider2D>(o);
    box->m_Size = Vector2f(-1, 2);
    box->m_Center = Vector2f(NAN, 0);
    box->CheckConsistency();
    EXPECT_EQ(box->m_Size, Vector2f(0.0001f, 2));
    EXPECT_EQ(box->m_Center, Vector2f(0, 0));
    box->m_Size = Vector2f(INFINITY, 2);
    box->CheckConsistency();
    EXPECT_EQ(box->m_Size, Vector2f(1, 1));
    Orvan::GameObject* c = Make("Circle", {"CircleCollider2D"});
    Get<CircleCollider2D>(c)->m_Radius = 0;
    Get<CircleCollider2D>(c)->CheckConsistency();
    EXPECT_FLOAT_EQ(Get<CircleCollider2D>(c)->m_Radius, 0.0001f);
}

TEST_F(Colliders2D, FixturesWithoutMaterialHaveTheBuiltInValues) {
    Orvan::GameObject* o = Make("Plain", {"BoxCollider2D"});
    b2Fixture* f = Get<BoxCollider2D>(o)->GetFixtures().at(0);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.4f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0);
    EXPECT_FLOAT_EQ(f->GetDensity(), 1);
    EXPECT_FALSE(f->IsSensor());
}

TEST_F(Colliders2D, DisablingRemovesTheFixturesAndEnablingBringsThemBack) {
    Orvan::GameObject* o = Make("Toggle", {"BoxCollider2D"});
    auto* box = Get<BoxCollider2D>(o);
    box->SetEnabled(false);
    EXPECT_TRUE(box->GetFixtures().empty());
    box->SetEnabled(true);
    EXPECT_EQ(box->GetFixtures().size(), 1u);
}

TEST_F(Colliders2D, ThePhysicsOwnWriteBackRebuildsNoCollider) {
    Orvan::GameObject* o = Make("Faller", {"Rigidbody2D", "BoxCollider2D"}, Vector3f(0, 5, 0));
    // A mark on the fixture goes with a rebuild (the library may reuse the address).
    Get<BoxCollider2D>(o)->GetFixtures().at(0)->SetFriction(0.9f);
    Step(3);
    EXPECT_FLOAT_EQ(Get<BoxCollider2D>(o)->GetFixtures().at(0)->GetFriction(), 0.9f);
    o->GetTransform().SetPosition(Vector3f(1, 5, 0));
    EXPECT_FLOAT_EQ(Get<BoxCollider2D>(o)->GetFixtures().at(0)->GetFriction(), 0.4f);
}

}  // namespace
