#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Ray.h"
#include "ScriptAPI/ValueTypeSupport.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// An axis-aligned box: centre and extent (half the size on each axis).
struct Bounds {
    SR_STRUCT_IN("OrvanEngine", Bounds);

public:
    SR_FIELD(Vector3, m_Center);
    SR_FIELD(Vector3, m_Extent);

public:
    Bounds() = default;
    Bounds(Vector3 center, Vector3 size) : m_Center(center), m_Extent(size * 0.5f) {}

    Vector3 get_center() const { return m_Center; }
    void set_center(Vector3 value) { m_Center = value; }
    Vector3 get_extents() const { return m_Extent; }
    void set_extents(Vector3 value) { m_Extent = value; }
    Vector3 get_size() const { return m_Extent * 2.0f; }
    void set_size(Vector3 value) { m_Extent = value * 0.5f; }
    Vector3 get_min() const { return m_Center - m_Extent; }
    Vector3 get_max() const { return m_Center + m_Extent; }
    void set_min(Vector3 value) { SetMinMax(value, get_max()); }
    void set_max(Vector3 value) { SetMinMax(get_min(), value); }
    void SetMinMax(Vector3 min, Vector3 max) {
        m_Extent = (max - min) * 0.5f;
        m_Center = min + m_Extent;
    }
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& bounds) {
        Encapsulate(bounds.m_Center - bounds.m_Extent);
        Encapsulate(bounds.m_Center + bounds.m_Extent);
    }
    void Expand(float amount) {
        float half = amount * 0.5f;
        m_Extent = {m_Extent.x + half, m_Extent.y + half, m_Extent.z + half};
    }
    void Expand(Vector3 amount) { m_Extent = m_Extent + amount * 0.5f; }
    // Closed on every axis: touching boxes intersect; NaN never does.
    bool Intersects(const Bounds& bounds) const;

    // Engine calls.
    // Closed box: points on the faces are inside.
    bool Contains(Vector3 point) const { return Internal_Contains(*this, point); }
    // Squared distance from the point to the box, 0 inside.
    float SqrDistance(Vector3 point) const { return Internal_SqrDistance(*this, point); }
    // True on a hit, with the entry distance (negative from inside the box).
    bool IntersectRay(const Ray& ray, float& distance) const { return Internal_IntersectRay(ray, *this, distance); }
    bool IntersectRay(const Ray& ray) const {
        float distance;
        return Internal_IntersectRay(ray, *this, distance);
    }
    static bool Internal_Contains(Bounds m, Vector3 point);
    static float Internal_SqrDistance(Bounds m, Vector3 point);
    static bool Internal_IntersectRay(Ray ray, Bounds bounds, float& distance);

    // Centre first, then extent, both with the approximate vector ==.
    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.m_Center == b.m_Center && a.m_Extent == b.m_Extent;
    }
    friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

    bool Equals(const sr::Ref<System::Object>& other) const {
        const Bounds* o = detail::BoxedValue<Bounds>(other);
        auto same = [](Vector3 a, Vector3 b) {
            return detail::FloatEquals(a.x, b.x) && detail::FloatEquals(a.y, b.y) && detail::FloatEquals(a.z, b.z);
        };
        return o && same(m_Center, o->m_Center) && same(m_Extent, o->m_Extent);
    }
    int32_t GetHashCode() const { return detail::HashCombine(m_Center.GetHashCode(), m_Extent.GetHashCode()); }
    sr::Ref<System::String> ToString() const;
    // Centre and extent each under the float format first.
    sr::Ref<System::String> ToString(const sr::Ref<System::String>& format) const;
};

}  // namespace OrvanEngine
