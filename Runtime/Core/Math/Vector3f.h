#pragma once
#include <cmath>
#include <cstddef>

#include "Runtime/Core/Serialize/TransferFlags.h"

// Three floats: positions, directions, scales and Euler angles.
struct Vector3f {
    float x, y, z;

    Vector3f() = default;  // uninitialised, as a plain float would be
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    explicit Vector3f(const float* v) : x(v[0]), y(v[1]), z(v[2]) {}

    static constexpr Vector3f Zero() { return Vector3f(0.0f, 0.0f, 0.0f); }
    static constexpr Vector3f One() { return Vector3f(1.0f, 1.0f, 1.0f); }

    float& operator[](int i) { return reinterpret_cast<float*>(this)[i]; }
    const float& operator[](int i) const { return reinterpret_cast<const float*>(this)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    Vector3f& operator+=(const Vector3f& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3f& operator-=(const Vector3f& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3f& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3f& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    // Serialized as "x", "y", "z"; the node is marked as a vector value.
    static const char* GetTypeString() { return "Vector3f"; }
    static constexpr size_t kMinSerializedByteSize = 12;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.AddMetaFlag(kMetaFlagVectorValue);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }

    friend bool operator==(const Vector3f&, const Vector3f&) = default;
};

inline Vector3f operator+(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x + b.x, a.y + b.y, a.z + b.z); }
inline Vector3f operator-(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x - b.x, a.y - b.y, a.z - b.z); }
inline Vector3f operator-(const Vector3f& a) { return Vector3f(-a.x, -a.y, -a.z); }
inline Vector3f operator*(const Vector3f& a, float s) { return Vector3f(a.x * s, a.y * s, a.z * s); }
inline Vector3f operator*(float s, const Vector3f& a) { return Vector3f(a.x * s, a.y * s, a.z * s); }
inline Vector3f operator/(const Vector3f& a, float s) { return Vector3f(a.x / s, a.y / s, a.z / s); }

inline float Dot(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3f Cross(const Vector3f& a, const Vector3f& b) {
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
// Component-wise product.
inline Vector3f Scale(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z); }
inline float SqrMagnitude(const Vector3f& v) { return Dot(v, v); }
inline float Magnitude(const Vector3f& v) { return std::sqrt(SqrMagnitude(v)); }
// Plain division by the length: a zero vector gives non-finite components.
inline Vector3f Normalize(const Vector3f& v) { return v / Magnitude(v); }
inline Vector3f Lerp(const Vector3f& a, const Vector3f& b, float t) { return a * (1.0f - t) + b * t; }

// A unit vector perpendicular to the unit vector n.
Vector3f OrthoNormalVector(const Vector3f& n);

// Normalises without overflow or underflow for very large and very small
// vectors; components below 1e-5 in magnitude count as 0. A zero vector gives
// (0, 1, 0) and an inverse length of 0.
Vector3f NormalizeWithRescale(const Vector3f& v, float& outInverseLength);

// Spherical interpolation of directions: the angle and the length are
// interpolated separately.
Vector3f Vector3Slerp(const Vector3f& a, const Vector3f& b, float t);

// Makes a unit and b a unit vector perpendicular to it.
void OrthoNormalize(Vector3f& a, Vector3f& b);
