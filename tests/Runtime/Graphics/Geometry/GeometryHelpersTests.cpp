// Box, plane, ray, frustum and polygon helpers: their conventions and the
// edges of their tests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Graphics/Geometry/GeometryHelpers.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

TEST(GeometryHelpers, BoxIntersectionEdges) {
    struct Case {
        const char* what;
        AABB a, b;
        bool strict, inclusive;
    };
    const Vector3f one(1, 1, 1);
    const Case cases[] = {
        {"face to face", AABB(Vector3f(0, 0, 0), one), AABB(Vector3f(2, 0, 0), one), false, true},
        {"overlapping", AABB(Vector3f(0, 0, 0), one), AABB(Vector3f(1.5f, 0.5f, 0), one), true, true},
        {"apart on z only", AABB(Vector3f(0, 0, 0), one), AABB(Vector3f(0, 0, 2.5f), one), false, false},
        {"edge to edge", AABB(Vector3f(0, 0, 0), one), AABB(Vector3f(2, 2, 0), one), false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.strict, IntersectAABBAABB(c.a, c.b)) << c.what;
        EXPECT_EQ(c.inclusive, IntersectAABBAABBInclusive(c.a, c.b)) << c.what;
        EXPECT_EQ(c.strict, IntersectAABBAABB(c.b, c.a)) << c.what;
    }
    // A sphere just touching the box misses it (strict).
    EXPECT_FALSE(IntersectAABBSphere(AABB(Vector3f(0, 0, 0), one), Sphere(Vector3f(3, 0, 0), 2)));
    EXPECT_TRUE(IntersectAABBSphere(AABB(Vector3f(0, 0, 0), one), Sphere(Vector3f(3, 0, 0), 2.01f)));
}

TEST(GeometryHelpers, MinMaxUnionAndEncapsulate) {
    const MinMaxBounds empty;
    const MinMaxBounds box(Vector3f(-1, 0, 2), Vector3f(1, 3, 4));
    EXPECT_TRUE(MinMaxBounds::Union(empty, empty).IsEmpty());
    EXPECT_EQ(box, MinMaxBounds::Union(empty, box));
    EXPECT_EQ(box, MinMaxBounds::Union(box, empty));
    const MinMaxBounds other(Vector3f(0, -2, 3), Vector3f(5, 1, 3));
    EXPECT_EQ(MinMaxBounds(Vector3f(-1, -2, 2), Vector3f(5, 3, 4)), MinMaxBounds::Union(box, other));
    // Empty by the all-+inf minimum even with finite maxima.
    EXPECT_TRUE(MinMaxBounds(Vector3f(kInf, kInf, kInf), Vector3f(1, 1, 1)).IsEmpty());
    EXPECT_FALSE(MinMaxBounds(Vector3f(kInf, 0, kInf), Vector3f(1, 1, 1)).IsEmpty());

    AABB a(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    a.Encapsulate(Vector3f(3, 0, 0));
    ExpectNear(Vector3f(1, 0, 0), a.center);
    ExpectNear(Vector3f(2, 1, 1), a.extent);
    EXPECT_TRUE(a.Contains(Vector3f(3, 1, -1)));
    EXPECT_FALSE(a.Contains(Vector3f(3.01f, 0, 0)));
}

TEST(GeometryHelpers, CornerOrders) {
    Vector3f corners[8];
    AABB(Vector3f(0, 0, 0), Vector3f(1, 2, 3)).GetCorners(corners);
    ExpectNear(Vector3f(1, -2, -3), corners[1]);
    ExpectNear(Vector3f(-1, 2, 3), corners[6]);
    GetBoxCorners(MinMaxBounds(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), corners);
    ExpectNear(Vector3f(1, 1, 0), corners[2]);
    ExpectNear(Vector3f(0, 1, 0), corners[3]);
    ExpectNear(Vector3f(0, 0, 1), corners[4]);

    // Identity gives the clip cube; a matrix with w = 0 at a corner gives (0, 0, 0).
    Matrix4x4f identity;
    identity.SetIdentity();
    GetFrustumCorners(identity, corners);
    ExpectNear(Vector3f(-1, -1, -1), corners[0]);
    ExpectNear(Vector3f(1, 1, 1), corners[6]);
    Matrix4x4f m = identity;
    m.Get(3, 0) = 1.f;  // w = x + 1: zero at x = -1
    GetFrustumCorners(m, corners);
    EXPECT_EQ(Vector3f(0, 0, 0), corners[0]);
    EXPECT_EQ(Vector3f(0, 0, 0), corners[7]);
    ExpectNear(Vector3f(0.5f, -0.5f, -0.5f), corners[1]);

    Vector3f slice[8];
    GetFrustumCorners(identity, corners);
    SliceFrustumCorners(corners, 0.25f, 0.5f, slice);
    ExpectNear(Vector3f(-1, -1, -0.5f), slice[0]);
    ExpectNear(Vector3f(-1, -1, 0.f), slice[4]);
}

TEST(GeometryHelpers, BoxTransforms) {
    const AABB box(Vector3f(1, 0, 0), Vector3f(1, 2, 3));
    const Quaternionf quarterZ = EulerToQuaternion(Vector3f(0, 0, float(M_PI) / 2));
    AABB out;
    TransformAABBByRotationTranslation(box, Vector3f(0, 0, 10), quarterZ, out);
    ExpectNear(Vector3f(0, 1, 10), out.center);
    ExpectNear(Vector3f(2, 1, 3), out.extent);
    AABB back;
    InverseTransformAABBByRotationTranslation(out, Vector3f(0, 0, 10), quarterZ, back);
    ExpectNear(box.center, back.center);
    ExpectNear(box.extent, back.extent);

    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), quarterZ, Vector3f(2, 2, 2));
    AABB byExtent, byCorners;
    TransformAABB(box, m, byExtent);
    TransformAABBByCorners(box, m, byCorners);
    ExpectNear(byExtent.center, byCorners.center, 1e-4f);
    ExpectNear(byExtent.extent, byCorners.extent, 1e-4f);
}

TEST(GeometryHelpers, RaysPlanesAndTriangles) {
    const Plane floor(Vector3f(0, 1, 0), 0.f);
    float t = -7.f;
    // Parallel within 1e-6: no hit, t untouched.
    EXPECT_FALSE(IntersectRayPlane(Ray(Vector3f(0, 1, 0), Vector3f(1, 5e-7f, 0)), floor, t));
    EXPECT_EQ(-7.f, t);
    EXPECT_TRUE(IntersectRayPlane(Ray(Vector3f(0, 2, 0), Vector3f(0, -1, 0)), floor, t));
    EXPECT_FLOAT_EQ(2.f, t);
    // Pointing away: t is written and negative.
    EXPECT_FALSE(IntersectRayPlane(Ray(Vector3f(0, 2, 0), Vector3f(0, 1, 0)), floor, t));
    EXPECT_FLOAT_EQ(-2.f, t);

    Vector3f point;
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(0, -1, 0), Vector3f(0, 3, 0), floor, point));
    ExpectNear(Vector3f(0, 0, 0), point);
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 1, 0), Vector3f(0, 3, 0), floor, point));

    const AABB box(Vector3f(0, 0, 5), Vector3f(1, 1, 1));
    float tNear, tFar;
    EXPECT_TRUE(IntersectRayAABB(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), box, tNear, tFar));
    EXPECT_FLOAT_EQ(4.f, tNear);
    EXPECT_FLOAT_EQ(6.f, tFar);
    EXPECT_FALSE(IntersectRayAABB(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, -1)), box, tNear));
    EXPECT_TRUE(IntersectRayAABB(Ray(Vector3f(0, 0, 5), Vector3f(0, 0, -1)), box, tNear));
    EXPECT_FLOAT_EQ(-1.f, tNear);

    const Vector3f a(0, 0, 1), b(1, 0, 1), c(0, 1, 1);
    EXPECT_TRUE(IntersectRayTriangle(Ray(Vector3f(0.25f, 0.25f, 0), Vector3f(0, 0, 1)), a, b, c, t));
    EXPECT_FLOAT_EQ(1.f, t);
    EXPECT_FALSE(IntersectRayTriangle(Ray(Vector3f(0.75f, 0.75f, 0), Vector3f(0, 0, 1)), a, b, c));
    EXPECT_FALSE(IntersectRayTriangle(Ray(Vector3f(0.25f, 0.25f, 2), Vector3f(0, 0, 1)), a, b, c));
    EXPECT_FALSE(IntersectRayTriangle(Ray(Vector3f(0, 0, 0), Vector3f(1, 0, 0)), a, b, c));
    EXPECT_FLOAT_EQ(0.5f, TriangleArea(a, b, c));
}

TEST(GeometryHelpers, PlaneSetsAndMasks) {
    const Plane planes[2] = {Plane(Vector3f(1, 0, 0), 0.f), Plane(Vector3f(0, 1, 0), 0.f)};
    const AABB left(Vector3f(-3, 1, 0), Vector3f(1, 1, 1));
    EXPECT_FALSE(IntersectAABBPlanes(left, planes, 2));
    EXPECT_TRUE(IntersectAABBPlaneMask(left, planes, 2u));  // only the y plane
    EXPECT_FALSE(IntersectAABBPlaneMask(left, planes, 1u));
    EXPECT_TRUE(IntersectAABBPlaneMask(left, planes, 0u));

    EXPECT_EQ(0.f, PointDepthBehindPlanes(Vector3f(1, 1, 0), planes, 2));
    EXPECT_FLOAT_EQ(2.f, PointDepthBehindPlanes(Vector3f(-2, -5, 0), planes, 2));
    EXPECT_EQ(0.f, PointDepthBehindPlanes(Vector3f(-2, -5, 0), planes, 0));
}

TEST(GeometryHelpers, PolygonClipping) {
    const Vector3f square[4] = {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0), Vector3f(-1, 1, 0)};
    Vector3f out[8], caps[8];
    int count = 0;
    uint8_t capCount = 0;
    ASSERT_TRUE(ClipPolygonByPlane(4, square, Plane(Vector3f(1, 0, 0), 0.f), count, out, capCount, caps));
    EXPECT_EQ(4, count);
    EXPECT_EQ(2, capCount);
    for (int i = 0; i < count; ++i) EXPECT_GE(out[i].x, -1e-6f);
    capCount = 0;
    EXPECT_FALSE(ClipPolygonByPlane(4, square, Plane(Vector3f(1, 0, 0), -5.f), count, out, capCount, caps));
    EXPECT_EQ(0, count);
    EXPECT_FALSE(ClipPolygonByPlane(2, square, Plane(Vector3f(1, 0, 0), 5.f), count, out, capCount, caps));

    MinMaxBounds bounds;
    Matrix4x4f scale;
    scale.SetIdentity();
    scale.Get(0, 0) = 3.f;
    const int counts[1] = {4};
    ProjectClippedPolygons(square, counts, 1, Plane(Vector3f(0, 1, 0), 0.f), scale, bounds);
    EXPECT_FLOAT_EQ(-1.f, bounds.min.x);  // -3 clamped
    EXPECT_FLOAT_EQ(1.f, bounds.max.x);
    EXPECT_FLOAT_EQ(0.f, bounds.min.y);
}

TEST(GeometryHelpers, ClipFrustumToBoundsAlongLight) {
    Matrix4x4f identity;
    identity.SetIdentity();
    Vector3f corners[8];
    GetFrustumCorners(identity, corners);
    std::vector<Vector3f> points;

    // The slice wholly outside the receivers' box: nothing.
    ClipFrustumToBoundsAlongLight(corners, Vector3f(0, -1, 0), MinMaxBounds(Vector3f(5, 5, 5), Vector3f(6, 6, 6)),
                                  points);
    EXPECT_TRUE(points.empty());

    // A box holding the slice: every corner point kept, each followed by its
    // exit through the box's top (light shining down).
    const MinMaxBounds box(Vector3f(-2, -2, -2), Vector3f(2, 2, 2));
    ClipFrustumToBoundsAlongLight(corners, Vector3f(0, -1, 0), box, points);
    ASSERT_FALSE(points.empty());
    ASSERT_EQ(0u, points.size() % 2);
    for (size_t i = 0; i < points.size(); i += 2) {
        EXPECT_TRUE(box.ToAABB().Contains(points[i]));
        EXPECT_FLOAT_EQ(2.f, points[i + 1].y);
        EXPECT_FLOAT_EQ(points[i].x, points[i + 1].x);
    }

    // Cut in half by the box: no kept point is outside it.
    points.clear();
    ClipFrustumToBoundsAlongLight(corners, Vector3f(0, 0, 1), MinMaxBounds(Vector3f(0, -2, -2), Vector3f(2, 2, 2)),
                                  points);
    ASSERT_FALSE(points.empty());
    for (const Vector3f& p : points) EXPECT_GE(p.x, -1e-5f);
}

TEST(GeometryHelpers, SpheresOfFrustumCorners) {
    const Vector3f tetra[4] = {Vector3f(1, 0, 0), Vector3f(-1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    Vector3f center;
    float radius = 0.f;
    CircumsphereOf4Points(tetra, center, radius);
    ExpectNear(Vector3f(0, 0, 0), center);
    EXPECT_NEAR(1.f, radius, 1e-5f);

    // A wide far face: the far diagonal (5, 7) bounds the near corners too.
    Vector3f frustum[8];
    GetBoxCorners(MinMaxBounds(Vector3f(-0.1f, -0.1f, 0), Vector3f(0.1f, 0.1f, 0)), frustum);
    Vector3f far[8];
    GetBoxCorners(MinMaxBounds(Vector3f(-10, -10, 1), Vector3f(10, 10, 1)), far);
    for (int i = 0; i < 4; ++i) frustum[i + 4] = far[i];
    BoundingSphereOfFrustumCorners(frustum, center, radius);
    ExpectNear(Vector3f(0, 0, 1), center);
    EXPECT_NEAR(std::sqrt(200.f), radius, 1e-4f);
    // A cube: neither diagonal holds the rest, so the circumsphere of 0, 3, 5, 7.
    Vector3f cube[8];
    GetBoxCorners(MinMaxBounds(Vector3f(-1, -1, -1), Vector3f(1, 1, 1)), cube);
    BoundingSphereOfFrustumCorners(cube, center, radius);
    ExpectNear(Vector3f(0, 0, 0), center);
    EXPECT_NEAR(std::sqrt(3.f), radius, 1e-5f);

    Matrix4x4f m;
    m.SetTranslate(Vector3f(0, 0, 5));
    Vector3f pyramid[5];
    GetSpotLightPyramidPoints(m, pyramid, 4.f, 2.f);
    ExpectNear(Vector3f(0, 0, 5), pyramid[0]);
    ExpectNear(Vector3f(-2, -2, 9), pyramid[1]);
    ExpectNear(Vector3f(-2, 2, 9), pyramid[4]);
}

}  // namespace
