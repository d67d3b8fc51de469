// The 2D queries, and the polygon collider's convex pieces.
#include <box2d/box2d.h>

#include <cmath>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/SpriteRenderer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DQueries.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"

namespace {

using physics2dtest::Physics2DFixture;
class Queries2D : public Physics2DFixture {};
class Polygons2D : public Physics2DFixture {};

constexpr int kAll = -1;

std::vector<RaycastHit2D> Ray(Vector2f origin, Vector2f direction, float distance, float minDepth = -INFINITY,
                              float maxDepth = INFINITY) {
    std::vector<RaycastHit2D> hits;
    Physics2DRaycastAll(origin, direction, distance, kAll, minDepth, maxDepth, hits);
    return hits;
}

TEST_F(Queries2D, ARayStartingInsideABoxReportsItFirstOnlyWhenAsked) {
    Orvan::GameObject* inside = Make("Inside", {"BoxCollider2D"});
    Orvan::GameObject* ahead = Make("Ahead", {"BoxCollider2D"}, Vector3f(5, 0, 0));
    std::vector<RaycastHit2D> hits = Ray(Vector2f(0, 0), Vector2f(1, 0), 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, Get<Collider2D>(inside));
    EXPECT_EQ(hits[0].fraction, 0);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].normal, Vector2f(-1, 0));
    EXPECT_EQ(hits[1].collider, Get<Collider2D>(ahead));
    EXPECT_NEAR(hits[1].distance, 4.5f, 1e-4f);
    settings().m_RaycastsStartInColliders = false;
    hits = Ray(Vector2f(0, 0), Vector2f(1, 0), 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, Get<Collider2D>(ahead));
    // A zero-length ray finds only what holds its start.
    settings().m_RaycastsStartInColliders = true;
    EXPECT_EQ(Ray(Vector2f(0, 0), Vector2f(1, 0), 0).size(), 1u);
}

TEST_F(Queries2D, TriggersAreSkippedWhenAskedAndTheRayGoesOn) {
    Orvan::GameObject* trigger = Make("Trigger", {"BoxCollider2D"}, Vector3f(3, 0, 0));
    Get<BoxCollider2D>(trigger)->SetIsTrigger(true);
    Get<BoxCollider2D>(trigger)->RecreateCollider(false, nullptr);
    Orvan::GameObject* wall = Make("Wall", {"BoxCollider2D"}, Vector3f(6, 0, 0));
    EXPECT_EQ(Ray(Vector2f(0, 0), Vector2f(1, 0), 10).size(), 2u);
    settings().m_RaycastsHitTriggers = false;
    const std::vector<RaycastHit2D> hits = Ray(Vector2f(0, 0), Vector2f(1, 0), 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, Get<Collider2D>(wall));
}

TEST_F(Queries2D, DepthRangesInfiniteRaysAndSingleResults) {
    Make("Near", {"BoxCollider2D"}, Vector3f(3, 0, 1));
    Make("Far", {"BoxCollider2D"}, Vector3f(6, 0, 8));
    EXPECT_EQ(Ray(Vector2f(-5, 0), Vector2f(1, 0), 20, 5, -5).size(), 1u);  // acts as [-5, 5]
    const std::vector<RaycastHit2D> infinite = Ray(Vector2f(-5, 0), Vector2f(2, 0), INFINITY);
    ASSERT_EQ(infinite.size(), 2u);
    EXPECT_NEAR(infinite[0].fraction, infinite[0].distance, 1e-2f);
    RaycastHit2D one[1];
    EXPECT_EQ(Physics2DRaycast(Vector2f(-5, 0), Vector2f(1, 0), 20, kAll, one, 1, -INFINITY, INFINITY), 1);
    EXPECT_NEAR(one[0].point.x, 2.5f, 1e-3f);
    EXPECT_EQ(Physics2DRaycast(Vector2f(-5, 0), Vector2f(1, 0), 20, kAll, one, 0, -INFINITY, INFINITY), 0);
}

TEST_F(Queries2D, OverlapPointAnswersTheLowestZ) {
    Orvan::GameObject* low = Make("Low", {"CircleCollider2D"}, Vector3f(0, 0, 1));
    Make("High", {"CircleCollider2D"}, Vector3f(0, 0, 3));
    EXPECT_EQ(Physics2DOverlapPoint(Vector2f(0.1f, 0), kAll, -INFINITY, INFINITY), Get<Collider2D>(low));
    EXPECT_EQ(Physics2DOverlapPoint(Vector2f(5, 0), kAll, -INFINITY, INFINITY), nullptr);
    std::vector<Collider2D*> all;
    EXPECT_EQ(Physics2DOverlapPointAll(Vector2f(0, 0), kAll, all, 2, 10), 1);
}

TEST_F(Queries2D, ACameraRayMeetsTheNearestPlaneFirst) {
    Orvan::GameObject* front = Make("Front", {"BoxCollider2D"}, Vector3f(0, 0, 0));
    Orvan::GameObject* back = Make("Back", {"BoxCollider2D"}, Vector3f(0, 0, 2));
    struct Case {
        float z, dz;
        Orvan::GameObject* first;
    } cases[] = {{-10, 1, front}, {10, -1, back}};
    for (const Case& c : cases) {
        std::vector<RaycastHit2D> hits;
        ASSERT_EQ(Physics2DGetRayIntersection(Vector3f(0.2f, 0.1f, c.z), Vector3f(0, 0, c.dz), kAll, hits, INFINITY), 2);
        EXPECT_EQ(hits[0].collider, Get<Collider2D>(c.first));
        EXPECT_NEAR(hits[0].point.x, 0.2f, 1e-5f);
    }
    std::vector<RaycastHit2D> hits;
    EXPECT_EQ(Physics2DGetRayIntersection(Vector3f(0, 0, -10), Vector3f(1, 0, 0), kAll, hits, INFINITY), 0);
    RaycastHit2D none[1];
    EXPECT_EQ(Physics2DGetRayIntersectionNonAlloc(Vector3f(0, 0, -10), Vector3f(0, 0, 1), none, 0, INFINITY, kAll), 0);
}

// The summed area of a collider's pieces, each checked to be at most 8 vertices.
float PieceArea(const Collider2D& c) {
    float area = 0;
    for (b2Fixture* f : c.GetFixtures()) {
        const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
        EXPECT_LE(p->m_count, 8);
        b2MassData mass;
        p->ComputeMass(&mass, 1);
        area += mass.mass;
    }
    return area;
}

PolygonCollider2D* MakePolygon(Physics2DFixture& fixture, Orvan::GameObject* o, std::vector<std::vector<Vector2f>> paths) {
    auto* p = static_cast<PolygonCollider2D*>(o->FindComponentDerivedFrom(kClassPolygonCollider2D));
    p->m_Poly.SetPathCount(int(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i) {
        Polygon2D::Path path;
        for (const Vector2f& v : paths[i]) path.push_back(v);
        p->m_Poly.SetPath(int(i), path);
    }
    p->RecreateCollider(false, nullptr);
    (void)fixture;
    return p;
}

std::vector<Vector2f> Square(float x0, float y0, float x1, float y1) {
    return {Vector2f(x0, y0), Vector2f(x1, y0), Vector2f(x1, y1), Vector2f(x0, y1)};
}

TEST_F(Polygons2D, TheDefaultPentagonIsOneFixture) {
    Orvan::GameObject* o = Make("Pentagon", {"PolygonCollider2D"});
    auto* p = Get<PolygonCollider2D>(o);
    ASSERT_EQ(p->m_Poly.GetPathCount(), 1);
    EXPECT_NEAR(p->m_Poly.GetPath(0)[1].x, 0.9511f, 1e-4f);
    EXPECT_NEAR(p->m_Poly.GetPath(0)[1].y, 0.3090f, 1e-4f);
    EXPECT_EQ(p->GetFixtures().size(), 1u);
}

TEST_F(Polygons2D, AddedFromCodeToASpriteObjectItTakesTheSpriteOutline) {
    // An 8 x 8 texture with an opaque 4 x 4 square in the middle, shown at
    // one pixel a unit around the rectangle's centre.
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    texture->Reset();
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32));
    uint8_t* pixels = texture->GetRawImageData();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x, pixels += 4) {
            pixels[0] = pixels[1] = pixels[2] = 255;
            pixels[3] = (x >= 2 && x < 6 && y >= 2 && y < 6) ? 255 : 0;
        }
    auto* sprite = static_cast<Sprite*>(Object::CreateByClassID(kClassSprite));
    sprite->Reset();
    sprite->SetRect(Rectf(0, 0, 8, 8));
    sprite->SetPixelsToUnits(1);
    sprite->GetRenderData().texture = texture;

    Orvan::GameObject* shown = Make("Shown", {"SpriteRenderer"});
    static_cast<SpriteRenderer*>(shown->FindComponentDerivedFrom(kClassSpriteRenderer))->SetSprite(sprite);
    AddComponent(*shown, "PolygonCollider2D", nullptr);
    const Polygon2D& outline = Get<PolygonCollider2D>(shown)->m_Poly;
    ASSERT_GE(outline.GetPathCount(), 1);
    for (const Vector2f& point : outline.GetPath(0)) {
        // Around the square, inside the sprite's rectangle: not the unit pentagon.
        EXPECT_LE(std::abs(point.x), 4.01f);
        EXPECT_LE(std::abs(point.y), 4.01f);
        EXPECT_GE(std::max(std::abs(point.x), std::abs(point.y)), 1.99f);
        // The bounds' pentagon would start straight above the centre.
        EXPECT_GE(std::abs(point.x), 1.99f);
    }

    Orvan::GameObject* empty = Make("Empty", {});
    AddComponent(*empty, "PolygonCollider2D", nullptr);
    const Polygon2D& pentagon = Get<PolygonCollider2D>(empty)->m_Poly;
    ASSERT_EQ(pentagon.GetPathCount(), 1);
    EXPECT_EQ(pentagon.GetPath(0).size(), 5u);
    EXPECT_NEAR(pentagon.GetPath(0)[0].y, 1.f, 1e-5f);

    Destroy(shown);
    DestroySingleObject(sprite);
    DestroySingleObject(texture);
}

TEST_F(Polygons2D, OutlinesBecomeConvexPiecesOfTheOddRegion) {
    std::vector<Vector2f> circle;
    for (int i = 0; i < 20; ++i)
        circle.push_back(Vector2f(std::sin(6.2831855f * i / 20) * 2, std::cos(6.2831855f * i / 20) * 2));
    struct Case {
        const char* name;
        std::vector<std::vector<Vector2f>> paths;
        size_t minPieces;
        float area;
    } cases[] = {
        {"L", {{Vector2f(0, 0), Vector2f(2, 0), Vector2f(2, 1), Vector2f(1, 1), Vector2f(1, 2), Vector2f(0, 2)}}, 2, 3},
        {"frame", {Square(0, 0, 4, 4), Square(1, 1, 3, 3)}, 2, 12},
        {"overlap", {Square(0, 0, 2, 2), Square(1, 1, 3, 3)}, 2, 6},
        {"circle", {circle}, 2, 0.5f * 20 * 4 * std::sin(6.2831855f / 20)},
        {"NaN path", {{Vector2f(0, 0), Vector2f(NAN, 0), Vector2f(0, 1)}, Square(5, 5, 6, 6)}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Orvan::GameObject* o = Make(c.name, {"Rigidbody2D", "PolygonCollider2D"});
        PolygonCollider2D* p = MakePolygon(*this, o, c.paths);
        EXPECT_GE(p->GetFixtures().size(), c.minPieces);
        for (b2Fixture* f : p->GetFixtures()) EXPECT_EQ(f->GetBody(), Get<Rigidbody2D>(o)->GetBody());
        EXPECT_NEAR(PieceArea(*p), c.area, 0.05f);
    }
}

TEST_F(Polygons2D, AFirstPathOfTwoPointsGivesNoFixture) {
    Orvan::GameObject* o = Make("Short", {"PolygonCollider2D"});
    PolygonCollider2D* p = MakePolygon(*this, o, {{Vector2f(0, 0), Vector2f(1, 0)}, Square(0, 0, 1, 1)});
    EXPECT_TRUE(p->GetFixtures().empty());
}

TEST_F(Polygons2D, OnlyOneMessageRecordForAManyPiecedCollider) {
    Orvan::GameObject* o = Make("Ring", {"PolygonCollider2D"});
    PolygonCollider2D* ring = MakePolygon(*this, o, {Square(-4, -4, 4, 4), Square(-3, -3, 3, 3)});
    ASSERT_GE(ring->GetFixtures().size(), 2u);
    Orvan::GameObject* ball = Make("Ball", {"Rigidbody2D", "CircleCollider2D"}, Vector3f(0, 0, 0));
    AddRecorder(ball);
    Step(120);
    EXPECT_EQ(ReceivedWith("OnCollisionEnter2D").size(), 1u);
}

}  // namespace
