#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Ray.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// The points p with Dot(normal, p) + distance = 0; the normal is of unit
// length (or zero).
struct Plane {
    SR_STRUCT_IN("OrvanEngine", Plane);

public:
    SR_FIELD(Vector3, normal);
    SR_FIELD(float, distance) = 0.0f;

public:
    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.get_normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    Plane(Vector3 inNormal, float d) : normal(inNormal.get_normalized()), distance(d) {}
    Plane(Vector3 a, Vector3 b, Vector3 c)
        : normal(Vector3::Cross(b - a, c - a).get_normalized()), distance(-Vector3::Dot(normal, a)) {}

    Vector3 get_normal() const { return normal; }
    float get_distance() const { return distance; }
    // True when the ray enters the plane ahead of its origin; enter is the
    // distance along the ray (0 for a ray parallel to the plane).
    bool Raycast(const Ray& ray, float& enter) const {
        float a = Vector3::Dot(ray.direction, normal);
        float n = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(a, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = n / a;
        return enter > 0.0f;
    }
};

}  // namespace OrvanEngine
