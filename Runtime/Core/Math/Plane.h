#pragma once
#include <cmath>

#include "Runtime/Core/Math/Vector3f.h"

// A plane as its normal and constant: a point p lies inside (in front) when
// Dot(normal, p) + d >= 0.
struct Plane {
    Vector3f normal{0.f, 0.f, 0.f};
    float d = 0.f;

    Plane() = default;
    Plane(const Vector3f& n, float distance) : normal(n), d(distance) {}

    void Set(float a, float b, float c, float distance) {
        normal = Vector3f(a, b, c);
        d = distance;
    }
    float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + d; }
    // Divides normal and constant by the normal's length (nothing for a zero normal).
    void Normalize() {
        const float length = Magnitude(normal);
        if (length <= 0.f) return;
        const float inverse = 1.f / length;
        normal *= inverse;
        d *= inverse;
    }

    friend bool operator==(const Plane&, const Plane&) = default;
};
