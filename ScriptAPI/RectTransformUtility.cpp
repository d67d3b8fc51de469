#include "ScriptAPI/RectTransformUtility.h"

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/Plane.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/UIInternalCalls.h"

namespace OrvanEngine {

namespace calls = UIInternalCalls;

bool RectTransformUtility::RectangleContainsScreenPoint(const sr::Ref<RectTransform>& rect, Vector2 screenPoint,
                                                        const sr::Ref<Camera>& camera) {
    return calls::RectTransformUtility_RectangleContainsScreenPoint(rect.get(), &screenPoint, camera.get());
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, const sr::Ref<Transform>& element,
                                               const sr::Ref<Canvas>& canvas) {
    Vector2 out;
    calls::RectTransformUtility_PixelAdjustPoint(&point, element.get(), canvas.get(), &out);
    return out;
}

Rect RectTransformUtility::PixelAdjustRect(const sr::Ref<RectTransform>& rect, const sr::Ref<Canvas>& canvas) {
    Rect out;
    calls::RectTransformUtility_PixelAdjustRect(rect.get(), canvas.get(), &out);
    return out;
}

Ray RectTransformUtility::ScreenPointToRay(const sr::Ref<Camera>& camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.f));
    return Ray(Vector3(screenPoint.x, screenPoint.y, -100.f), Vector3(0.f, 0.f, 1.f));
}

bool RectTransformUtility::ScreenPointToWorldInRect(const sr::Ref<RectTransform>& rect, Vector2 screenPoint,
                                                    const sr::Ref<Camera>& camera, Vector3& world) {
    world = Vector3(0.f, 0.f, 0.f);
    if (!rect.get()) sr::detail::ThrowNullReference();
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Plane plane(rect->get_rotation() * Vector3(0.f, 0.f, -1.f), rect->get_position());
    float enter = 0.f;
    if (!plane.Raycast(ray, enter)) return false;
    world = ray.origin + ray.direction * enter;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalInRect(const sr::Ref<RectTransform>& rect, Vector2 screenPoint,
                                                    const sr::Ref<Camera>& camera, Vector2& local) {
    local = Vector2(0.f, 0.f);
    Vector3 world;
    if (!ScreenPointToWorldInRect(rect, screenPoint, camera, world)) return false;
    const Vector3 p = rect->InverseTransformPoint(world);
    local = Vector2(p.x, p.y);
    return true;
}

namespace {

float& Axis(Vector2& v, int32_t axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void RectTransformUtility::MirrorLayoutOnAxis(const sr::Ref<RectTransform>& rect, int32_t axis, bool keepPositioning,
                                              bool recursive) {
    if (!rect) return;
    if (recursive) {
        for (int32_t i = 0; i < rect->get_childCount(); ++i) {
            sr::Ref<RectTransform> child = OrvanEngine::Object::As<RectTransform>(rect->GetChild(i));
            if (child) MirrorLayoutOnAxis(child, axis, false, true);
        }
    }
    Vector2 pivot = rect->get_pivot();
    Axis(pivot, axis) = 1.f - Axis(pivot, axis);
    rect->set_pivot(pivot);
    if (keepPositioning) return;
    Vector2 position = rect->get_anchoredPosition();
    Axis(position, axis) = -Axis(position, axis);
    rect->set_anchoredPosition(position);
    Vector2 mn = rect->get_anchorMin(), mx = rect->get_anchorMax();
    const float oldMin = Axis(mn, axis), oldMax = Axis(mx, axis);
    Axis(mn, axis) = 1.f - oldMax;
    Axis(mx, axis) = 1.f - oldMin;
    rect->set_anchorMin(mn);
    rect->set_anchorMax(mx);
}

void RectTransformUtility::SwapLayoutAxes(const sr::Ref<RectTransform>& rect, bool keepPositioning, bool recursive) {
    if (!rect) return;
    if (recursive) {
        for (int32_t i = 0; i < rect->get_childCount(); ++i) {
            sr::Ref<RectTransform> child = OrvanEngine::Object::As<RectTransform>(rect->GetChild(i));
            if (child) SwapLayoutAxes(child, false, true);
        }
    }
    rect->set_pivot(Transposed(rect->get_pivot()));
    rect->set_sizeDelta(Transposed(rect->get_sizeDelta()));
    if (keepPositioning) return;
    rect->set_anchoredPosition(Transposed(rect->get_anchoredPosition()));
    rect->set_anchorMin(Transposed(rect->get_anchorMin()));
    rect->set_anchorMax(Transposed(rect->get_anchorMax()));
}

}  // namespace OrvanEngine
