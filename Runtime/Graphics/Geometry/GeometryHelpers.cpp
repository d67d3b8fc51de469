#include "Runtime/Graphics/Geometry/GeometryHelpers.h"

#include <cmath>

void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& out) {
    const Vector3f center = m.MultiplyPoint3(box.center);
    Vector3f extent;
    for (int row = 0; row < 3; ++row) {
        extent[row] = std::fabs(m.Get(row, 0)) * box.extent.x + std::fabs(m.Get(row, 1)) * box.extent.y +
                      std::fabs(m.Get(row, 2)) * box.extent.z;
    }
    out.center = center;
    out.extent = extent;
}

bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int planeCount) {
    for (int i = 0; i < planeCount; ++i) {
        const Plane& p = planes[i];
        const float distance = Dot(p.normal, box.center) + p.d;
        const float reach = std::fabs(p.normal.x) * box.extent.x + std::fabs(p.normal.y) * box.extent.y +
                            std::fabs(p.normal.z) * box.extent.z;
        if (distance + reach < 0.f) return false;
    }
    return true;
}

bool IntersectAABBAABB(const AABB& a, const AABB& b) {
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a.center[i] - b.center[i]) < a.extent[i] + b.extent[i])) return false;
    return true;
}

float SqrDistancePointAABB(const Vector3f& point, const AABB& box) {
    float sum = 0.f;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::fabs(point[i] - box.center[i]) - box.extent[i];
        if (excess > 0.f) sum += excess * excess;
    }
    return sum;
}

bool IntersectSphereAABB(const AABB& box, const Vector3f& center, float radius) {
    return SqrDistancePointAABB(center, box) < radius * radius;
}

float DistanceOutsidePlanes(const Vector3f& point, const Plane* planes, int planeCount) {
    float closest = 0.f;
    bool outside = false;
    for (int i = 0; i < planeCount; ++i) {
        const float distance = planes[i].GetDistanceToPoint(point);
        if (distance < 0.f && (!outside || distance > closest)) {
            closest = distance;
            outside = true;
        }
    }
    return outside ? -closest : 0.f;
}

void GetFrustumCorners(const Matrix4x4f& m, Vector3f out[8]) {
    static const float kCorners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                         {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int i = 0; i < 8; ++i) {
        const float x = kCorners[i][0], y = kCorners[i][1], z = kCorners[i][2];
        const float px = m[0] * x + m[4] * y + m[8] * z + m[12];
        const float py = m[1] * x + m[5] * y + m[9] * z + m[13];
        const float pz = m[2] * x + m[6] * y + m[10] * z + m[14];
        const float pw = m[3] * x + m[7] * y + m[11] * z + m[15];
        if (std::fabs(pw) > 1e-7f)
            out[i] = Vector3f(px / pw, py / pw, pz / pw);
        else
            out[i] = Vector3f(0.f, 0.f, 0.f);
    }
}
