#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Core/Math/Vector3f.h"

// Box, plane, ray, frustum and polygon operations shared by culling, lights,
// shadows and renderer bounds. Only ClipFrustumToBoundsAlongLight allocates
// (its output, once).
//
// Corner order of a min-max box or a frustum: the near face (z minimum, clip
// z = -1) counter-clockwise from (x min, y min), then the far face in the
// same order. AABB::GetCorners uses the bit order instead.

struct Sphere {
    Vector3f center{0.f, 0.f, 0.f};
    float radius = 0.f;

    Sphere() = default;
    Sphere(const Vector3f& c, float r) : center(c), radius(r) {}
};

// --- Boxes

// Squared distance from the point to the box; 0 inside.
float SqrDistancePointAABB(const Vector3f& point, const AABB& box);
// The eight corners in corner order (near face, then far face).
void GetBoxCorners(const MinMaxBounds& box, Vector3f out[8]);
// Centre transformed as a point, extent by the absolute 3x3 part.
void TransformAABB(const AABB& box, const Matrix4x4f& matrix, AABB& out);
// The box of the eight transformed corners (no perspective division).
void TransformAABBByCorners(const AABB& box, const Matrix4x4f& matrix, AABB& out);
void TransformAABBByRotationTranslation(const AABB& box, const Vector3f& position, const Quaternionf& rotation,
                                        AABB& out);
// The same with the inverse rotation, applied to centre - position.
void InverseTransformAABBByRotationTranslation(const AABB& box, const Vector3f& position,
                                               const Quaternionf& rotation, AABB& out);

// --- Intersection tests

// Strict on every axis: boxes touching face to face do not intersect.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
// Boxes touching face to face intersect.
bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b);
// True when the squared distance from the centre to the box is below radius².
bool IntersectAABBSphere(const AABB& box, const Sphere& sphere);
// False as soon as the box lies wholly behind one of the planes.
bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int planeCount);
inline bool IntersectAABBFrustum(const AABB& box, const Plane planes[6]) { return IntersectAABBPlanes(box, planes, 6); }
// The planes test for the planes whose bit is set in mask.
bool IntersectAABBPlaneMask(const AABB& box, const Plane* planes, uint32_t mask);
// Slab test; fails when the box lies behind the ray's origin.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outNear, float& outFar);
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outNear);
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& outT);
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c);
// Fails for a ray parallel to the plane (within 1e-6); outT is written
// otherwise, and the answer is t > 0.
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& outT);
bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& outPoint);
// 0 when the point is on the inner side of every plane; otherwise, among the
// planes it lies behind, the distance to the one closest to it (positive).
float PointDepthBehindPlanes(const Vector3f& point, const Plane* planes, int planeCount);
float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);

// --- Frusta and polygons

// The clip-space corners (±1, ±1, ±1) in corner order, transformed by the
// matrix and divided by w; a corner with |w| <= 1e-7 is (0, 0, 0). With an
// inverse world-to-clip matrix these are the world-space frustum corners.
void GetFrustumCorners(const Matrix4x4f& clipToWorld, Vector3f outCorners[8]);
// The part of the frustum between the fractions a and b of its depth.
void SliceFrustumCorners(const Vector3f corners[8], float a, float b, Vector3f out[8]);
// The apex, then the four base corners at the range.
void GetSpotLightPyramidPoints(const Matrix4x4f& matrix, Vector3f out[5], float range, float cotangent);
// Keeps the part of a convex polygon in front of the plane; every crossing
// point is also appended to the cap list. False when nothing is kept.
bool ClipPolygonByPlane(int count, const Vector3f* points, const Plane& plane, int& outCount, Vector3f* outPoints,
                        uint8_t& capCount, Vector3f* capPoints);
// Clips each polygon by the plane, projects what is kept and grows bounds
// with it, then limits x and y to [-1, 1]. Each clipped outline stays within
// 128 points.
void ProjectClippedPolygons(const Vector3f* points, const int* counts, int polygonCount, const Plane& plane,
                            const Matrix4x4f& matrix, MinMaxBounds& bounds);
// The slice clipped to the box, each kept point followed by where the ray
// from it towards the light leaves the box.
void ClipFrustumToBoundsAlongLight(const Vector3f corners[8], const Vector3f& lightDirection,
                                   const MinMaxBounds& box, std::vector<Vector3f>& outPoints);
void BoundingSphereOfFrustumCorners(const Vector3f corners[8], Vector3f& outCenter, float& outRadius);
void CircumsphereOf4Points(const Vector3f points[4], Vector3f& outCenter, float& outRadius);
