#pragma once
#include "Runtime/Core/Math/Vector3f.h"

// A ray as its origin and (normalised) direction.
struct Ray {
    Vector3f origin{0.f, 0.f, 0.f};
    Vector3f direction{0.f, 0.f, 1.f};

    Ray() = default;
    Ray(const Vector3f& o, const Vector3f& d) : origin(o), direction(d) {}

    Vector3f GetPoint(float distance) const { return origin + direction * distance; }
};
