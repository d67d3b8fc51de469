#include "Runtime/UI/RectTransformGeometry.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"

namespace UI {

namespace {

float Length(const Vector3f& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Through the matrix with the perspective divide; a degenerate w gives the
// zero point instead of a division by a value near 0.
bool Project(const Matrix4x4f& m, const Vector3f& p, Vector3f& out) {
    const float x = m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3);
    const float y = m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3);
    const float z = m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3);
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    if (!(std::fabs(w) > 1e-7f)) {
        out = Vector3f(0, 0, 0);
        return false;
    }
    out = Vector3f(x / w, y / w, z / w);
    return true;
}

struct Snapper {
    Matrix4x4f toCanvas, fromCanvas;
    Vector3f offset;
    float scale;
    float cx, cy;

    Vector2f Snap(const Vector2f& point) const {
        Vector3f q;
        Project(toCanvas, Vector3f(point.x + offset.x, point.y + offset.y, offset.z), q);
        q.x = (cx + std::floor(scale * q.x - cx + 0.5f)) / scale;
        q.y = (cy + std::floor(scale * q.y - cy + 0.5f)) / scale;
        Vector3f back;
        if (!Project(fromCanvas, q, back)) return Vector2f(0, 0);
        return Vector2f(back.x, back.y);
    }
};

bool MakeSnapper(Transform* element, Canvas* canvas, Snapper& out) {
    if (!element || !canvas || canvas->GetRenderMode() == kRenderModeWorld) return false;
    const float scale = canvas->GetScaleFactor();
    RectTransform* canvasRect = canvas->GetRectTransform();
    if (scale == 0.f || !canvasRect) return false;
    out.toCanvas = canvasRect->GetWorldToLocalMatrix() * element->GetLocalToWorldMatrix();
    InvertMatrix4x4General(out.toCanvas, out.fromCanvas);
    out.offset = GetParentPixelOffset(element, canvasRect, scale);
    out.scale = scale;
    const Rectf& r = canvasRect->GetRect();
    out.cx = r.x;
    out.cy = r.y;
    return true;
}

}  // namespace

float PointSegmentDistance(const Vector3f& p, const Vector3f& a, const Vector3f& b) {
    const Vector3f d = b - a;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    const Vector3f pa = p - a;
    const float t = squared == 0.f ? -1.f : (pa.x * d.x + pa.y * d.y + pa.z * d.z) / squared;
    if (t < 0.f) return Length(pa);
    if (t > 1.f) return Length(p - b);
    return Length(p - (a + d * t));
}

float DistanceToQuad(const Vector3f corners[4], float x, float y) {
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        const Vector3f& a = corners[i];
        const Vector3f& b = corners[j];
        if ((y < a.y) != (y < b.y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    if (inside) return 0.f;
    const Vector3f p(x, y, 0.f);
    float best = PointSegmentDistance(p, corners[0], corners[1]);
    best = std::min(best, PointSegmentDistance(p, corners[1], corners[2]));
    best = std::min(best, PointSegmentDistance(p, corners[2], corners[3]));
    return std::min(best, PointSegmentDistance(p, corners[3], corners[0]));
}

Vector3f GetParentPixelOffset(Transform* transform, Transform* stop, float scale) {
    float sx = 0.f, sy = 0.f;
    for (Transform* a = transform ? transform->GetParent() : nullptr; a && a != stop; a = a->GetParent()) {
        const Vector3f& local = a->GetLocalPosition();
        sx += std::floor(local.x * scale + 0.4999f) - local.x * scale;
        sy += std::floor(local.y * scale + 0.4999f) - local.y * scale;
    }
    return Vector3f(sx / scale, sy / scale, 0.f);
}

bool RectangleContainsScreenPoint(const Vector2f& screenPoint, RectTransform* rect, Camera* camera) {
    if (!rect) return true;
    const Rectf r = rect->GetRect();
    Vector3f corners[4] = {rect->TransformPoint(Vector3f(r.x, r.y, 0)),
                           rect->TransformPoint(Vector3f(r.x, r.y + r.height, 0)),
                           rect->TransformPoint(Vector3f(r.x + r.width, r.y + r.height, 0)),
                           rect->TransformPoint(Vector3f(r.x + r.width, r.y, 0))};
    if (!camera) return DistanceToQuad(corners, screenPoint.x, screenPoint.y) == 0.f;
    const Ray ray = camera->ScreenPointToRay(screenPoint.x, screenPoint.y);
    return IntersectRayTriangle(ray, corners[0], corners[1], corners[2]) ||
           IntersectRayTriangle(ray, corners[0], corners[2], corners[3]);
}

Vector2f PixelAdjustPoint(const Vector2f& point, Transform* element, Canvas* canvas) {
    Snapper snapper;
    if (!MakeSnapper(element, canvas, snapper)) return point;
    return snapper.Snap(point);
}

Rectf PixelAdjustRect(RectTransform* rect, Canvas* canvas) {
    if (!rect) return Rectf();
    const Rectf r = rect->GetRect();
    Snapper snapper;
    if (!MakeSnapper(rect, canvas, snapper)) return r;
    const Vector2f left = snapper.Snap(Vector2f(r.x, r.y + r.height * 0.5f));
    const Vector2f bottom = snapper.Snap(Vector2f(r.x + r.width * 0.5f, r.y));
    const Vector2f right = snapper.Snap(Vector2f(r.x + r.width, r.y + r.height * 0.5f));
    const Vector2f top = snapper.Snap(Vector2f(r.x + r.width * 0.5f, r.y + r.height));
    return Rectf(left.x, bottom.y, right.x - left.x, top.y - bottom.y);
}

}  // namespace UI
