#include "Runtime/Animation/Kinetra/Muscle.h"

#include <cmath>

namespace kinetra {

namespace {

constexpr float kMinHalfAngle = -1.5707954f;
constexpr float kMaxHalfAngle = 1.5707973f;
constexpr float kHalfPi = 1.57079637f;

float Unproject(float v, float min, float max) {
    if (v < 0) return min < 0 ? -v * min : (min > 0 ? v : 0.0f);
    return max > 0 ? v * max : (max < 0 ? v : 0.0f);
}

float Project(float a, float min, float max) {
    if (a < 0) return min < 0 ? a * Reciprocal(-min) : (min > 0 ? a : 0.0f);
    return max > 0 ? a * Reciprocal(max) : (max < 0 ? a : 0.0f);
}

float Component(const float4& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

float MuscleTangent(float h) {
    const float h2 = h * h;
    return (h - 0.0957823f * h2 * h) * Reciprocal(1.0f - 0.4291162f * h2 + 0.0097099f * h2 * h2);
}

void MuscleToLocalRotation(const Skeleton& skeleton, SkeletonPose& pose, const float4& v, int32_t node) {
    float4& q = pose.m_X.Get()[node].q;
    const Axes* axes = GetNodeAxes(skeleton, node);
    if (!axes) {
        q = QuaternionNormalize({v.x, v.y, v.z, 1});
        return;
    }
    float4 Q;
    if (axes->m_Type == 3) {
        const float4 qx{std::sin(0.5f * v.x), 0, 0, std::cos(0.5f * v.x)};
        const float4 qy{0, std::sin(0.5f * v.y), 0, std::cos(0.5f * v.y)};
        const float4 qz{0, 0, std::sin(0.5f * v.z), std::cos(0.5f * v.z)};
        Q = QuaternionMultiply(QuaternionMultiply(qz, qy), qx);
    } else {
        float t[3];
        for (int i = 0; i < 3; ++i) {
            const float angle =
                Unproject(Component(v, i), Component(axes->m_Limit.m_Min, i), Component(axes->m_Limit.m_Max, i));
            const float h = Clamp(0.5f * angle, kMinHalfAngle, kMaxHalfAngle);
            t[i] = MuscleTangent(h) * SignOf(Component(axes->m_Sgn, i));
        }
        const float a = t[0], b = t[1], c = t[2];
        if (axes->m_Type == 1) Q = {a, b + a * c, c - a * b, 1};
        else if (axes->m_Type == 2) Q = {a, b - a * c, c + a * b, 1};
        else Q = {a, b, c, 1};
        Q = QuaternionNormalize(Q);
    }
    q = QuaternionNormalize(
        QuaternionMultiply(QuaternionMultiply(axes->m_PreQ, Q), QuaternionConjugate(axes->m_PostQ)));
}

float4 LocalRotationToMuscle(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node) {
    const float4 q = pose.m_X.Get()[node].q;
    const Axes* axes = GetNodeAxes(skeleton, node);
    if (!axes) {
        const float r = Reciprocal(q.w == 0 ? 1e-6f : q.w);
        return {q.x * r, q.y * r, q.z * r, 0};
    }
    const float4 Q = QuaternionNormalize(
        QuaternionMultiply(QuaternionMultiply(QuaternionConjugate(axes->m_PreQ), q), axes->m_PostQ));
    float angle[3];
    if (axes->m_Type == 3) {
        const float s = Q.x * Q.z - Q.y * Q.w;
        if (s >= 0.4999990f) {
            angle[0] = std::atan2(Q.x * Q.w - Q.y * Q.z, -Q.x * Q.z - Q.y * Q.w);
            angle[1] = -kHalfPi;
            angle[2] = 0;
        } else if (s <= -0.4999990f) {
            angle[0] = std::atan2(Q.x * Q.y - Q.w * Q.z, Q.y * Q.y + Q.w * Q.w - 0.5f);
            angle[1] = kHalfPi;
            angle[2] = 0;
        } else {
            angle[0] = std::atan2(Q.x * Q.w + Q.y * Q.z, Q.w * Q.w + Q.z * Q.z - 0.5f);
            angle[1] = -std::asin(2.0f * s);
            angle[2] = std::atan2(Q.x * Q.y + Q.w * Q.z, Q.x * Q.x + Q.w * Q.w - 0.5f);
        }
    } else {
        const float r = Reciprocal(Q.w == 0 ? 1e-6f : Q.w);
        const float tx = Q.x * r, ty = Q.y * r, tz = Q.z * r;
        float a = tx, b = ty, c = tz;
        if (axes->m_Type == 1 || axes->m_Type == 2) {
            const float sign = axes->m_Type == 1 ? 1.0f : -1.0f;
            const float inv = Reciprocal(1.0f + a * a);
            b = (ty - sign * a * tz) * inv;
            c = (tz + sign * a * ty) * inv;
        }
        const float t[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) angle[i] = 2.0f * std::atan(t[i] * SignOf(Component(axes->m_Sgn, i)));
    }
    float out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = Project(angle[i], Component(axes->m_Limit.m_Min, i), Component(axes->m_Limit.m_Max, i));
    return {out[0], out[1], out[2], 0};
}

}  // namespace kinetra
