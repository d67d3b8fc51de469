#include "Runtime/Animation/Kinetra/Xform.h"

#include <algorithm>
#include <limits>

namespace kinetra {

float Reciprocal(float value) {
    const float magnitude = std::fabs(value);
    const float r = ReciprocalSqrt(magnitude);
    float y = std::min(r * r, std::numeric_limits<float>::max());
    y = std::min(y * (2.0f - magnitude * y), std::numeric_limits<float>::max());
    return std::signbit(value) ? -y : y;
}

float4 Reciprocal(const float4& value) {
    return {Reciprocal(value.x), Reciprocal(value.y), Reciprocal(value.z), Reciprocal(value.w)};
}

float4 Normalize3(const float4& v) {
    const float d = Dot3(v, v);
    if (d == 0.0f) return {0, 0, 0, 0};
    const float r = ReciprocalSqrt(d);
    return {v.x * r, v.y * r, v.z * r, 0};
}

float4 QuaternionRotate(const float4& q, const float4& v) {
    // v + 2w (u x v) + 2 u x (u x v), u the vector part.
    const float4 u{q.x, q.y, q.z, 0};
    const float4 c = Cross3(u, v) * 2.0f;
    const float4 r = v + c * q.w + Cross3(u, c);
    return {r.x, r.y, r.z, v.w};
}

float4 QuaternionFromTo(const float4& a, const float4& b) {
    if (Length3(a) < 1e-6f || Length3(b) < 1e-6f) return {0, 0, 0, 1};
    const float4 na = Normalize3(a), nb = Normalize3(b);
    const float d = Dot3(na, nb);
    if (d < -0.999999f) {
        // Opposite directions: half a turn about any axis normal to a.
        float4 axis = Cross3(na, {1, 0, 0, 0});
        if (Dot3(axis, axis) < 1e-12f) axis = Cross3(na, {0, 1, 0, 0});
        axis = Normalize3(axis);
        return {axis.x, axis.y, axis.z, 0};
    }
    const float4 c = Cross3(na, nb);
    return QuaternionNormalize({c.x, c.y, c.z, 1.0f + d});
}

float4 QuaternionAxisAngle(const float4& axis, float angle) {
    const float s = std::sin(0.5f * angle);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(0.5f * angle)};
}

float4 QuaternionFromAxes(const float4& x, const float4& y, const float4& z) {
    // m[row][column] with the axes as columns.
    const float m00 = x.x, m11 = y.y, m22 = z.z;
    float4 q;
    if (m00 + m11 + m22 > 0.0f) {
        q = {y.z - z.y, z.x - x.z, x.y - y.x, 1.0f + m00 + m11 + m22};
    } else if (m00 >= m11 && m00 >= m22) {
        q = {1.0f + m00 - m11 - m22, x.y + y.x, z.x + x.z, y.z - z.y};
    } else if (m11 >= m22) {
        q = {x.y + y.x, 1.0f - m00 + m11 - m22, y.z + z.y, z.x - x.z};
    } else {
        q = {z.x + x.z, y.z + z.y, 1.0f - m00 - m11 + m22, x.y - y.x};
    }
    return QuaternionNormalize(q);
}

xform XformMul(const xform& a, const xform& b) {
    xform r;
    r.t = a.t + QuaternionRotate(a.q, a.s * b.t);
    r.q = QuaternionNormalize(QuaternionMultiply(a.q, b.q));
    r.s = a.s * b.s;
    return r;
}

xform XformInvMul(const xform& a, const xform& b) {
    const float4 inverseScale = Reciprocal(a.s);
    const float4 conj = QuaternionConjugate(a.q);
    xform r;
    r.t = inverseScale * QuaternionRotate(conj, b.t - a.t);
    r.q = QuaternionNormalize(QuaternionMultiply(conj, b.q));
    r.s = inverseScale * b.s;
    return r;
}

xform XformWeight(const xform& x, float w) {
    xform r;
    r.t = x.t * w;
    r.q = QuaternionWeighted(x.q, w);
    r.s = {1, 1, 1, 1};
    return r;
}

xform XformBlend(const xform& a, const xform& b, float w) {
    xform r;
    r.t = a.t + (b.t - a.t) * w;
    const float sigma = SignOf(Dot4(a.q, b.q));
    r.q = QuaternionNormalize(a.q + (b.q * sigma - a.q) * w);
    r.s = a.s + (b.s - a.s) * w;
    return r;
}

}  // namespace kinetra
