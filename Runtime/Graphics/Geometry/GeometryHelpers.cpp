#include "Runtime/Graphics/Geometry/GeometryHelpers.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Math/Matrix3x3f.h"

namespace {

Vector3f ProjectPoint(const Matrix4x4f& m, const Vector3f& p) {
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (std::fabs(w) > 1e-7f) return Vector3f(x / w, y / w, z / w);
    return Vector3f(0.f, 0.f, 0.f);
}

void RotatedExtent(const Matrix3x3f& r, const Vector3f& extent, Vector3f& out) {
    for (int row = 0; row < 3; ++row)
        out[row] = std::fabs(r.Get(row, 0)) * extent.x + std::fabs(r.Get(row, 1)) * extent.y +
                   std::fabs(r.Get(row, 2)) * extent.z;
}

double Det3(double a, double b, double c, double d, double e, double f, double g, double h, double i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// Rows of four columns.
double Det4(const double m[4][4]) {
    double sum = 0.0;
    for (int column = 0; column < 4; ++column) {
        double minor[9];
        int k = 0;
        for (int r = 1; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (c != column) minor[k++] = m[r][c];
        const double cofactor =
            Det3(minor[0], minor[1], minor[2], minor[3], minor[4], minor[5], minor[6], minor[7], minor[8]);
        sum += (column & 1 ? -1.0 : 1.0) * m[0][column] * cofactor;
    }
    return sum;
}

}  // namespace

// --- Boxes

float SqrDistancePointAABB(const Vector3f& point, const AABB& box) {
    float sum = 0.f;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::fabs(point[i] - box.center[i]) - box.extent[i];
        if (excess > 0.f) sum += excess * excess;
    }
    return sum;
}

void GetBoxCorners(const MinMaxBounds& box, Vector3f out[8]) {
    const Vector3f& lo = box.min;
    const Vector3f& hi = box.max;
    out[0] = Vector3f(lo.x, lo.y, lo.z);
    out[1] = Vector3f(hi.x, lo.y, lo.z);
    out[2] = Vector3f(hi.x, hi.y, lo.z);
    out[3] = Vector3f(lo.x, hi.y, lo.z);
    out[4] = Vector3f(lo.x, lo.y, hi.z);
    out[5] = Vector3f(hi.x, lo.y, hi.z);
    out[6] = Vector3f(hi.x, hi.y, hi.z);
    out[7] = Vector3f(lo.x, hi.y, hi.z);
}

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

void TransformAABBByCorners(const AABB& box, const Matrix4x4f& m, AABB& out) {
    Vector3f corners[8];
    box.GetCorners(corners);
    MinMaxBounds bounds;
    for (const Vector3f& corner : corners) bounds.Encapsulate(m.MultiplyPoint3(corner));
    out = bounds.ToAABB();
}

void TransformAABBByRotationTranslation(const AABB& box, const Vector3f& position, const Quaternionf& rotation,
                                        AABB& out) {
    Matrix3x3f r;
    QuaternionToMatrix3x3(rotation, r);
    Vector3f extent;
    RotatedExtent(r, box.extent, extent);
    out.center = r.MultiplyVector3(box.center) + position;
    out.extent = extent;
}

void InverseTransformAABBByRotationTranslation(const AABB& box, const Vector3f& position,
                                               const Quaternionf& rotation, AABB& out) {
    Matrix3x3f r;
    QuaternionToMatrix3x3(Conjugate(rotation), r);
    Vector3f extent;
    RotatedExtent(r, box.extent, extent);
    out.center = r.MultiplyVector3(box.center - position);
    out.extent = extent;
}

// --- Intersection tests

bool IntersectAABBAABB(const AABB& a, const AABB& b) {
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a.center[i] - b.center[i]) < a.extent[i] + b.extent[i])) return false;
    return true;
}

bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b) {
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a.center[i] - b.center[i]) <= a.extent[i] + b.extent[i])) return false;
    return true;
}

bool IntersectAABBSphere(const AABB& box, const Sphere& sphere) {
    return SqrDistancePointAABB(sphere.center, box) < sphere.radius * sphere.radius;
}

namespace {
bool BoxBehindPlane(const AABB& box, const Plane& p) {
    const float distance = Dot(p.normal, box.center) + p.d;
    const float reach = std::fabs(p.normal.x) * box.extent.x + std::fabs(p.normal.y) * box.extent.y +
                        std::fabs(p.normal.z) * box.extent.z;
    return distance + reach < 0.f;
}
}  // namespace

bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int planeCount) {
    for (int i = 0; i < planeCount; ++i)
        if (BoxBehindPlane(box, planes[i])) return false;
    return true;
}

bool IntersectAABBPlaneMask(const AABB& box, const Plane* planes, uint32_t mask) {
    int i = 0;
    for (uint64_t bit = 1; bit <= mask; bit <<= 1, ++i)
        if ((mask & bit) && BoxBehindPlane(box, planes[i])) return false;
    return true;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outNear, float& outFar) {
    float tNear = -INFINITY, tFar = INFINITY;
    for (int i = 0; i < 3; ++i) {
        const float inverse = 1.f / ray.direction[i];
        const float offset = box.center[i] - ray.origin[i];
        float t1 = (offset + box.extent[i]) * inverse;
        float t2 = (offset - box.extent[i]) * inverse;
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tFar < tNear || tFar < 0.f) return false;
    }
    outNear = tNear;
    outFar = tFar;
    return true;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outNear) {
    float far;
    return IntersectRayAABB(ray, box, outNear, far);
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& outT) {
    const Vector3f e1 = b - a, e2 = c - a;
    const Vector3f p = Cross(ray.direction, e2);
    const float det = Dot(e1, p);
    if (std::fabs(det) < 1e-6f) return false;
    const float inverse = 1.f / det;
    const Vector3f s = ray.origin - a;
    const float u = Dot(s, p) * inverse;
    if (u < 0.f || u > 1.f) return false;
    const Vector3f q = Cross(s, e1);
    const float v = Dot(ray.direction, q) * inverse;
    if (v < 0.f || u + v > 1.f) return false;
    const float t = Dot(e2, q) * inverse;
    if (t < 0.f) return false;
    outT = t;
    return true;
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    float t;
    return IntersectRayTriangle(ray, a, b, c, t);
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& outT) {
    const float denominator = Dot(plane.normal, ray.direction);
    if (std::fabs(denominator) < 1e-6f) return false;
    outT = (-Dot(plane.normal, ray.origin) - plane.d) / denominator;
    return outT > 0.f;
}

bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& outPoint) {
    const Vector3f ab = b - a;
    const float denominator = Dot(plane.normal, ab);
    if (std::fabs(denominator) < 1e-6f) return false;
    const float t = (-Dot(plane.normal, a) - plane.d) / denominator;
    if (t < 0.f || t > 1.f) return false;
    outPoint = a + ab * t;
    return true;
}

float PointDepthBehindPlanes(const Vector3f& point, const Plane* planes, int planeCount) {
    float closest = 0.f;
    bool behind = false;
    for (int i = 0; i < planeCount; ++i) {
        const float distance = planes[i].GetDistanceToPoint(point);
        if (distance < 0.f && (!behind || distance > closest)) {
            closest = distance;
            behind = true;
        }
    }
    return behind ? -closest : 0.f;
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    return Magnitude(Cross(b - a, c - a)) * 0.5f;
}

// --- Frusta and polygons

void GetFrustumCorners(const Matrix4x4f& m, Vector3f out[8]) {
    static const float kCorners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                         {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int i = 0; i < 8; ++i) out[i] = ProjectPoint(m, Vector3f(kCorners[i][0], kCorners[i][1], kCorners[i][2]));
}

void SliceFrustumCorners(const Vector3f corners[8], float a, float b, Vector3f out[8]) {
    for (int i = 0; i < 4; ++i) {
        out[i] = Lerp(corners[i], corners[i + 4], a);
        out[i + 4] = Lerp(corners[i], corners[i + 4], b);
    }
}

void GetSpotLightPyramidPoints(const Matrix4x4f& m, Vector3f out[5], float range, float cotangent) {
    const float h = range / cotangent;
    out[0] = Vector3f(m[12], m[13], m[14]);
    out[1] = m.MultiplyPoint3(Vector3f(-h, -h, range));
    out[2] = m.MultiplyPoint3(Vector3f(h, -h, range));
    out[3] = m.MultiplyPoint3(Vector3f(h, h, range));
    out[4] = m.MultiplyPoint3(Vector3f(-h, h, range));
}

bool ClipPolygonByPlane(int count, const Vector3f* points, const Plane& plane, int& outCount, Vector3f* outPoints,
                        uint8_t& capCount, Vector3f* capPoints) {
    outCount = 0;
    if (count <= 2) return false;
    auto addCap = [&](const Vector3f& p) {
        if (capCount < 255) capPoints[capCount++] = p;
    };
    for (int i = 0; i < count; ++i) {
        const Vector3f& a = points[i];
        const Vector3f& b = points[(i + 1) % count];
        const bool aInside = plane.GetDistanceToPoint(a) >= 0.f;
        const bool bInside = plane.GetDistanceToPoint(b) >= 0.f;
        Vector3f crossing;
        if (aInside && bInside) {
            outPoints[outCount++] = b;
        } else if (aInside) {
            if (IntersectSegmentPlane(a, b, plane, crossing)) {
                outPoints[outCount++] = crossing;
                addCap(crossing);
            }
        } else if (bInside) {
            if (IntersectSegmentPlane(a, b, plane, crossing)) {
                outPoints[outCount++] = crossing;
                addCap(crossing);
            }
            outPoints[outCount++] = b;
        }
    }
    return outCount > 0;
}

void ProjectClippedPolygons(const Vector3f* points, const int* counts, int polygonCount, const Plane& plane,
                            const Matrix4x4f& matrix, MinMaxBounds& bounds) {
    // Clipping emits at most two points an edge: outlines longer than half the
    // 128 slots are skipped rather than overrun them.
    constexpr int kMaxPoints = 128;
    Vector3f clipped[kMaxPoints];
    Vector3f caps[kMaxPoints];
    const Vector3f* polygon = points;
    for (int p = 0; p < polygonCount; polygon += std::max(counts[p], 0), ++p) {
        if (counts[p] < 0 || 2 * counts[p] > kMaxPoints) continue;
        int kept = 0;
        uint8_t capCount = 0;
        if (!ClipPolygonByPlane(counts[p], polygon, plane, kept, clipped, capCount, caps)) continue;
        for (int i = 0; i < kept; ++i) bounds.Encapsulate(ProjectPoint(matrix, clipped[i]));
    }
    bounds.min.x = std::max(bounds.min.x, -1.f);
    bounds.min.y = std::max(bounds.min.y, -1.f);
    bounds.max.x = std::min(bounds.max.x, 1.f);
    bounds.max.y = std::min(bounds.max.y, 1.f);
}

void ClipFrustumToBoundsAlongLight(const Vector3f corners[8], const Vector3f& lightDirection,
                                   const MinMaxBounds& box, std::vector<Vector3f>& outPoints) {
    constexpr int kMaxPoints = 256;
    constexpr int kMaxPolygons = 128;
    struct Polygons {
        Vector3f points[kMaxPoints];
        int counts[kMaxPolygons];
        int pointCount = 0;
        int polygonCount = 0;
    };
    Polygons buffers[2];
    Vector3f caps[kMaxPoints];

    static const int kQuads[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4},
                                     {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};
    Polygons* current = &buffers[0];
    for (const auto& quad : kQuads) {
        for (int i = 0; i < 4; ++i) current->points[current->pointCount++] = corners[quad[i]];
        current->counts[current->polygonCount++] = 4;
    }

    const Plane planes[6] = {Plane(Vector3f(0, 1, 0), -box.min.y),  Plane(Vector3f(0, -1, 0), box.max.y),
                             Plane(Vector3f(1, 0, 0), -box.min.x),  Plane(Vector3f(-1, 0, 0), box.max.x),
                             Plane(Vector3f(0, 0, 1), -box.min.z),  Plane(Vector3f(0, 0, -1), box.max.z)};
    for (int p = 0; p < 6; ++p) {
        Polygons* next = current == &buffers[0] ? &buffers[1] : &buffers[0];
        next->pointCount = 0;
        next->polygonCount = 0;
        uint8_t capCount = 0;
        const Vector3f* polygon = current->points;
        for (int i = 0; i < current->polygonCount; polygon += current->counts[i], ++i) {
            const int count = current->counts[i];
            // Clipping emits at most two points an edge; a polygon that
            // would not fit is dropped.
            if (next->polygonCount >= kMaxPolygons || next->pointCount + 2 * count > kMaxPoints) continue;
            int kept = 0;
            if (!ClipPolygonByPlane(count, polygon, planes[p], kept, next->points + next->pointCount, capCount,
                                    caps))
                continue;
            next->pointCount += kept;
            next->counts[next->polygonCount++] = kept;
        }
        // The crossing points lie on the plane: they close the cut.
        if (p < 5 && capCount >= 3 && next->polygonCount < kMaxPolygons &&
            next->pointCount + capCount <= kMaxPoints) {
            std::copy(caps, caps + capCount, next->points + next->pointCount);
            next->pointCount += capCount;
            next->counts[next->polygonCount++] = capCount;
        }
        current = next;
    }

    if (current->polygonCount == 0) return;
    outPoints.reserve(outPoints.size() + size_t(2 * current->pointCount));
    const Vector3f direction = -lightDirection;
    for (int i = 0; i < current->pointCount; ++i) {
        const Vector3f& p = current->points[i];
        outPoints.push_back(p);
        float tNear = 0.f, tFar = 1e30f;
        bool hit = true;
        for (int axis = 0; axis < 3 && hit; ++axis) {
            const float d = direction[axis];
            if (std::fabs(d) <= 1e-10f) {
                if (p[axis] < box.min[axis] || p[axis] > box.max[axis]) hit = false;
                continue;
            }
            float t1 = (box.min[axis] - p[axis]) / d;
            float t2 = (box.max[axis] - p[axis]) / d;
            if (t1 > t2) std::swap(t1, t2);
            tNear = std::max(tNear, t1);
            tFar = std::min(tFar, t2);
            if (tNear > tFar) hit = false;
        }
        if (hit) outPoints.push_back(p + direction * tFar);
    }
}

void BoundingSphereOfFrustumCorners(const Vector3f c[8], Vector3f& outCenter, float& outRadius) {
    {
        const Vector3f center = (c[5] + c[7]) * 0.5f;
        const float radius2 = SqrMagnitude(c[5] - center);
        if (SqrMagnitude(c[0] - center) <= radius2 && SqrMagnitude(c[3] - center) <= radius2) {
            outCenter = center;
            outRadius = std::sqrt(radius2);
            return;
        }
    }
    {
        const Vector3f center = (c[0] + c[3]) * 0.5f;
        const float radius2 = SqrMagnitude(c[0] - center);
        if (SqrMagnitude(c[5] - center) <= radius2 && SqrMagnitude(c[7] - center) <= radius2) {
            outCenter = center;
            outRadius = std::sqrt(radius2);
            return;
        }
    }
    const Vector3f points[4] = {c[0], c[3], c[5], c[7]};
    CircumsphereOf4Points(points, outCenter, outRadius);
}

void CircumsphereOf4Points(const Vector3f p[4], Vector3f& outCenter, float& outRadius) {
    double a[4][4], dx[4][4], dy[4][4], dz[4][4], c[4][4];
    for (int i = 0; i < 4; ++i) {
        const double x = p[i].x, y = p[i].y, z = p[i].z;
        const double s = x * x + y * y + z * z;
        const double row[4] = {x, y, z, 1.0};
        for (int k = 0; k < 4; ++k) a[i][k] = dx[i][k] = dy[i][k] = dz[i][k] = row[k];
        dx[i][0] = s;
        dy[i][1] = s;
        dz[i][2] = s;
        c[i][0] = s;
        c[i][1] = x;
        c[i][2] = y;
        c[i][3] = z;
    }
    const double d = Det4(a);
    const double cx = Det4(dx) / (2.0 * d), cy = Det4(dy) / (2.0 * d), cz = Det4(dz) / (2.0 * d);
    outCenter = Vector3f(float(cx), float(cy), float(cz));
    outRadius = float(std::sqrt(cx * cx + cy * cy + cz * cz - Det4(c) / d));
}
