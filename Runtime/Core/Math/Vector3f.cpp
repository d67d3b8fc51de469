#include "Runtime/Core/Math/Vector3f.h"

#include "Runtime/Core/Math/MathConstants.h"
#include "Runtime/Core/Math/Matrix3x3f.h"

Vector3f OrthoNormalVector(const Vector3f& n) {
    if (std::fabs(n.z) > 0.70710677f) {
        // Pick the perpendicular in the y-z plane: n.z is far from 0.
        const float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0f, -n.z * k, n.y * k);
    }
    const float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y * k, n.x * k, 0.0f);
}

Vector3f NormalizeWithRescale(const Vector3f& v, float& outInverseLength) {
    float c[3] = {v.x, v.y, v.z};
    for (float& f : c)
        if (std::fabs(f) < 1e-5f) f = 0.0f;

    const float ax = std::fabs(c[0]), ay = std::fabs(c[1]), az = std::fabs(c[2]);
    int picked;
    if (ay > ax)
        picked = az > ay ? 2 : 1;
    else
        picked = az > ax ? 2 : 0;

    const float m = std::fabs(c[picked]);
    if (m == 0.0f) {
        outInverseLength = 0.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }

    // Dividing by the largest magnitude first keeps the squares near 1.
    const int i1 = (picked + 1) % 3, i2 = (picked + 2) % 3;
    const float a = c[i1] / m;
    const float b = c[i2] / m;
    const float k = float(1.0 / std::sqrt(double(a) * double(a) + double(b) * double(b) + 1.0));

    float r[3];
    r[picked] = c[picked] < 0.0f ? -k : k;
    r[i1] = a * k;
    r[i2] = b * k;
    outInverseLength = k / m;
    return Vector3f(r[0], r[1], r[2]);
}

Vector3f Vector3Slerp(const Vector3f& a, const Vector3f& b, float t) {
    const float la = Magnitude(a);
    const float lb = Magnitude(b);
    if (la < 1e-5f || lb < 1e-5f) return Lerp(a, b, t);

    const float d = Dot(a, b) / (la * lb);
    if (d > 0.999989986f) return Lerp(a, b, t);

    const float length = la * (1.0f - t) + lb * t;
    const Vector3f from = a / la;
    Vector3f axis;
    float angle;
    if (d < -0.999989986f) {
        // Opposite directions: any perpendicular axis gives a half turn.
        axis = OrthoNormalVector(from);
        angle = t * kPI;
    } else {
        axis = Normalize(Cross(a, b));
        angle = std::acos(d) * t;
    }
    Matrix3x3f rotation;
    rotation.SetAxisAngle(axis, angle);
    return rotation.MultiplyVector3(from) * length;
}

void OrthoNormalize(Vector3f& a, Vector3f& b) {
    const float la = Magnitude(a);
    if (la > 1e-5f)
        a /= la;
    else
        a = Vector3f(1.0f, 0.0f, 0.0f);

    b -= a * Dot(a, b);
    const float lb = Magnitude(b);
    if (lb < 1e-5f)
        b = OrthoNormalVector(a);
    else
        b /= lb;
}
