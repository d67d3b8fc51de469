#pragma once
#include <cmath>
#include <cstddef>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

class Matrix3x3f;
class Matrix4x4f;

// A rotation as x, y, z, w. A unit quaternion q rotates v as q v q*, and
// q1 * q2 (the Hamilton product) applies q2 first.
struct Quaternionf {
    float x, y, z, w;

    Quaternionf() = default;  // uninitialised, as a plain float would be
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    explicit Quaternionf(const float* v) : x(v[0]), y(v[1]), z(v[2]), w(v[3]) {}

    static constexpr Quaternionf Identity() { return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f); }

    float& operator[](int i) { return reinterpret_cast<float*>(this)[i]; }
    const float& operator[](int i) const { return reinterpret_cast<const float*>(this)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    Quaternionf& operator+=(const Quaternionf& q) { x += q.x; y += q.y; z += q.z; w += q.w; return *this; }
    Quaternionf& operator-=(const Quaternionf& q) { x -= q.x; y -= q.y; z -= q.z; w -= q.w; return *this; }
    Quaternionf& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    Quaternionf& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

    // Serialized as "x", "y", "z", "w"; the node is marked as a vector value.
    static const char* GetTypeString() { return "Quaternionf"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.AddMetaFlag(kMetaFlagVectorValue);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }

    friend bool operator==(const Quaternionf&, const Quaternionf&) = default;
};

inline Quaternionf operator+(const Quaternionf& a, const Quaternionf& b) {
    return Quaternionf(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline Quaternionf operator-(const Quaternionf& a, const Quaternionf& b) {
    return Quaternionf(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline Quaternionf operator-(const Quaternionf& a) { return Quaternionf(-a.x, -a.y, -a.z, -a.w); }
inline Quaternionf operator*(const Quaternionf& a, float s) { return Quaternionf(a.x * s, a.y * s, a.z * s, a.w * s); }
inline Quaternionf operator*(float s, const Quaternionf& a) { return a * s; }
inline Quaternionf operator/(const Quaternionf& a, float s) { return Quaternionf(a.x / s, a.y / s, a.z / s, a.w / s); }

// Hamilton product: the result applies b first, then a.
inline Quaternionf operator*(const Quaternionf& a, const Quaternionf& b) {
    return Quaternionf(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                       a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                       a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                       a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

inline float Dot(const Quaternionf& a, const Quaternionf& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float SqrMagnitude(const Quaternionf& q) { return Dot(q, q); }
inline float Magnitude(const Quaternionf& q) { return std::sqrt(SqrMagnitude(q)); }
inline Quaternionf Normalize(const Quaternionf& q) { return q / Magnitude(q); }
inline Quaternionf Conjugate(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, q.w); }

// q v q* for a unit quaternion q, through the rotation matrix of q.
inline Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return Vector3f((1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                    (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                    (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z);
}

// The rotation matrix of q; q is not normalised first.
void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out);
void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out);
// The unit quaternion of a rotation matrix.
Quaternionf MatrixToQuaternion(const Matrix3x3f& m);

// false (q untouched) when forward or up is degenerate.
bool LookRotation(const Vector3f& forward, const Vector3f& up, Quaternionf& outQ);

// Angles in radians about x, y and z; the rotation is qy * qx * qz (about z
// first, then x, then y, all axes fixed).
Quaternionf EulerToQuaternion(const Vector3f& radians);
// Angles wrapped into [-1e-4, 2*pi - 1e-4].
Vector3f QuaternionToEuler(const Quaternionf& q);

// Shortest-arc interpolation; t is not clamped.
Quaternionf QuaternionSlerp(const Quaternionf& q1, const Quaternionf& q2, float t);
// The angle in radians between two unit rotations.
float QuaternionAngle(const Quaternionf& q1, const Quaternionf& q2);
