#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Vector3f.h"

// Box, plane and frustum tests shared by culling, lights and shadows. They
// never allocate.

// Centre transformed as a point, extent by the absolute 3x3 part.
void TransformAABB(const AABB& box, const Matrix4x4f& matrix, AABB& out);

// False as soon as the box lies wholly behind one of the planes.
bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int planeCount);

// Strict on every axis: boxes touching face to face do not intersect.
bool IntersectAABBAABB(const AABB& a, const AABB& b);

// Squared distance from the point to the box; 0 inside.
float SqrDistancePointAABB(const Vector3f& point, const AABB& box);

// True when the squared distance from the centre to the box is below radius².
bool IntersectSphereAABB(const AABB& box, const Vector3f& center, float radius);

// 0 when the point is on the inner side of every plane; otherwise, among the
// planes it lies behind, the distance to the one closest to it (positive).
float DistanceOutsidePlanes(const Vector3f& point, const Plane* planes, int planeCount);

// The clip-space corners (±1, ±1, ±1), near face (z = -1) first, each face
// counter-clockwise from (-1, -1), transformed by the matrix and divided by
// w; a corner with |w| <= 1e-7 is (0, 0, 0). With an inverse world-to-clip
// matrix these are the world-space frustum corners.
void GetFrustumCorners(const Matrix4x4f& clipToWorld, Vector3f outCorners[8]);
