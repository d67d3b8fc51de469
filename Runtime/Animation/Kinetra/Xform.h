#pragma once
#include <cmath>

#include "Runtime/Animation/Kinetra/ClipMuscle.h"
#include "Runtime/Animation/Kinetra/Float4.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"

// Four-float arithmetic and the transform operations the skeleton, human
// and IK code is built on. Normalisations and reciprocals go through the
// refined estimates so that poses come out bit-identical on every machine.
namespace kinetra {

inline float4 operator+(const float4& a, const float4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline float4 operator-(const float4& a, const float4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline float4 operator*(const float4& a, const float4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
inline float4 operator*(const float4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
inline float4 operator*(float s, const float4& a) { return a * s; }
inline float4 operator-(const float4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
inline float4 Lerp(const float4& a, const float4& b, float t) { return a + (b - a) * t; }
inline float Dot3(const float4& a, const float4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float4 Cross3(const float4& a, const float4& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0};
}
inline float Length3(const float4& v) { return std::sqrt(Dot3(v, v)); }
inline float SignOf(float value) { return std::signbit(value) ? -1.0f : 1.0f; }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// 1 / value from the refined reciprocal square root with one more Newton
// step, clamped to the finite float range (a zero gives the largest float).
float Reciprocal(float value);
float4 Reciprocal(const float4& value);
// v / |v| over x, y, z (w cleared); a zero vector stays zero.
float4 Normalize3(const float4& v);

float4 QuaternionRotate(const float4& q, const float4& v);
// The shortest rotation taking direction a to direction b; identity when
// either is shorter than 1e-6.
float4 QuaternionFromTo(const float4& a, const float4& b);
// The rotation by angle radians about a unit axis.
float4 QuaternionAxisAngle(const float4& axis, float angle);
// Rotation matrix columns (x, y, z axes) to a quaternion by the largest
// diagonal term, normalised.
float4 QuaternionFromAxes(const float4& x, const float4& y, const float4& z);

inline xform XformIdentity() { return xform{}; }
// a composed with b (a the parent).
xform XformMul(const xform& a, const xform& b);
// b expressed relative to a: the inverse of XformMul for the child.
xform XformInvMul(const xform& a, const xform& b);
xform XformWeight(const xform& x, float w);
xform XformBlend(const xform& a, const xform& b, float w);
// The left-right mirror: t.x, q.y and q.z negated.
inline xform XformMirror(const xform& x) {
    xform r = x;
    r.t.x = -r.t.x;
    r.q.y = -r.q.y;
    r.q.z = -r.q.z;
    return r;
}

}  // namespace kinetra
