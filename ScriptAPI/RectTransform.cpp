#include "ScriptAPI/RectTransform.h"

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/UIInternalCalls.h"

namespace OrvanEngine {

namespace calls = UIInternalCalls;

Rect RectTransform::get_rect() {
    Rect value;
    calls::RectTransform_GetRect(this, &value);
    return value;
}

#define ORVAN_RECT_VECTOR_PROPERTY(Name, Cell)                                         \
    Vector2 RectTransform::get_##Name() {                                              \
        Vector2 value;                                                                 \
        calls::RectTransform_Get##Cell(this, &value);                                  \
        return value;                                                                  \
    }                                                                                  \
    void RectTransform::set_##Name(Vector2 value) { calls::RectTransform_Set##Cell(this, &value); }

ORVAN_RECT_VECTOR_PROPERTY(anchorMin, AnchorMin)
ORVAN_RECT_VECTOR_PROPERTY(anchorMax, AnchorMax)
ORVAN_RECT_VECTOR_PROPERTY(anchoredPosition, AnchoredPosition)
ORVAN_RECT_VECTOR_PROPERTY(sizeDelta, SizeDelta)
ORVAN_RECT_VECTOR_PROPERTY(pivot, Pivot)
#undef ORVAN_RECT_VECTOR_PROPERTY

void RectTransform::GetLocalCorners(const sr::Ref<sr::Array<Vector3>>& corners) {
    if (!corners.get() || corners->Length() < 4) {
        Debug::LogError(System::String::New(u"Calling GetLocalCorners with an array that is null or has less than 4 elements."));
        return;
    }
    const Rect r = get_rect();
    const float xMax = r.x + r.width, yMax = r.y + r.height;
    (*corners)[0] = Vector3(r.x, r.y, 0.f);
    (*corners)[1] = Vector3(r.x, yMax, 0.f);
    (*corners)[2] = Vector3(xMax, yMax, 0.f);
    (*corners)[3] = Vector3(xMax, r.y, 0.f);
}

void RectTransform::GetWorldCorners(const sr::Ref<sr::Array<Vector3>>& corners) {
    if (!corners.get() || corners->Length() < 4) {
        Debug::LogError(System::String::New(u"Calling GetWorldCorners with an array that is null or has less than 4 elements."));
        return;
    }
    GetLocalCorners(corners);
    sr::Ref<Transform> transform = get_transform();
    for (int32_t i = 0; i < 4; ++i) (*corners)[i] = transform->TransformPoint((*corners)[i]);
}

void RectTransform::SetEdgeInsetAndSize(int32_t edge, float inset, float size) {
    const int axis = (edge == Top || edge == Bottom) ? 1 : 0;
    const bool far = edge == Right || edge == Top;
    const float e = far ? 1.f : 0.f;
    Vector2 v = get_anchorMin();
    (axis ? v.y : v.x) = e;
    set_anchorMin(v);
    v = get_anchorMax();
    (axis ? v.y : v.x) = e;
    set_anchorMax(v);
    v = get_sizeDelta();
    (axis ? v.y : v.x) = size;
    set_sizeDelta(v);
    Vector2 position = get_anchoredPosition();
    const Vector2 pivot = get_pivot();
    const float p = axis ? pivot.y : pivot.x;
    (axis ? position.y : position.x) = far ? -inset - (1.f - p) * size : inset + p * size;
    set_anchoredPosition(position);
}

void RectTransform::SetSizeAlongAxis(int32_t axis, float size) {
    Vector2 d = get_sizeDelta();
    const Vector2 parent = GetParentSize();
    const Vector2 mn = get_anchorMin(), mx = get_anchorMax();
    if (axis == 0)
        d.x = size - parent.x * (mx.x - mn.x);
    else
        d.y = size - parent.y * (mx.y - mn.y);
    set_sizeDelta(d);
}

Vector2 RectTransform::GetParentSize() {
    sr::Ref<RectTransform> rect = Object::As<RectTransform>(get_parent());
    if (!rect) return Vector2(0.f, 0.f);
    const Rect r = rect->get_rect();
    return Vector2(r.width, r.height);
}

void RectTransform::add_reapplyDrivenProperties(const sr::Ref<ReapplyDrivenProperties>& value) {
    drivenPropertiesReapply = sr::Combine(drivenPropertiesReapply, value);
}

void RectTransform::remove_reapplyDrivenProperties(const sr::Ref<ReapplyDrivenProperties>& value) {
    drivenPropertiesReapply = sr::Remove(drivenPropertiesReapply, value);
}

void RectTransform::SendReapplyDrivenProperties(sr::Ref<RectTransform> driven) {
    sr::Ref<ReapplyDrivenProperties> handlers = drivenPropertiesReapply;
    if (handlers.get()) handlers->Invoke(driven);
}

}  // namespace OrvanEngine
