#include "ScriptAPI/Bounds.h"

#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/StringUtil.h"

namespace OrvanEngine {

void Bounds::Encapsulate(Vector3 point) {
    Vector3 min = get_min(), max = get_max();
    Vector3 lo(min.x < point.x ? min.x : point.x, min.y < point.y ? min.y : point.y, min.z < point.z ? min.z : point.z);
    Vector3 hi(point.x < max.x ? max.x : point.x, point.y < max.y ? max.y : point.y, point.z < max.z ? max.z : point.z);
    SetMinMax(lo, hi);
}

bool Bounds::Intersects(const Bounds& bounds) const {
    Vector3 aMin = get_min(), aMax = get_max(), bMin = bounds.get_min(), bMax = bounds.get_max();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
}

bool Bounds::Internal_Contains(Bounds m, Vector3 point) { return InternalCalls::Bounds_Contains(&m, &point); }

float Bounds::Internal_SqrDistance(Bounds m, Vector3 point) { return InternalCalls::Bounds_SqrDistance(&m, &point); }

bool Bounds::Internal_IntersectRay(Ray ray, Bounds bounds, float& distance) {
    return InternalCalls::Bounds_IntersectRay(&ray, &bounds, &distance);
}

sr::Ref<System::String> Bounds::ToString() const {
    return StringUtil::Format(Texts::kBoundsFormat, {sr::Box(m_Center), sr::Box(m_Extent)});
}

sr::Ref<System::String> Bounds::ToString(const sr::Ref<System::String>& format) const {
    return StringUtil::Format(Texts::kBoundsFormat, {m_Center.ToString(format), m_Extent.ToString(format)});
}

}  // namespace OrvanEngine
