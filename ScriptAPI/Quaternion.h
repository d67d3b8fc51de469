#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/ValueTypeSupport.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// A rotation: vector part x, y, z and scalar part w, four consecutive floats.
// Not normalised by the type; the engine calls normalise where they say so.
struct Quaternion {
    SR_STRUCT_IN("OrvanEngine", Quaternion);

public:
    SR_FIELD(float, x) = 0.0f;
    SR_FIELD(float, y) = 0.0f;
    SR_FIELD(float, z) = 0.0f;
    SR_FIELD(float, w) = 0.0f;

public:
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion get_identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static constexpr float Dot(Quaternion a, Quaternion b) { return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w; }
    // The Hamilton product: rhs is applied first, then lhs.
    friend constexpr Quaternion operator*(Quaternion l, Quaternion r) {
        return {((l.w * r.x + l.x * r.w) + l.y * r.z) - l.z * r.y, ((l.w * r.y + l.y * r.w) + l.z * r.x) - l.x * r.z,
                ((l.w * r.z + l.z * r.w) + l.x * r.y) - l.y * r.x, ((l.w * r.w - l.x * r.x) - l.y * r.y) - l.z * r.z};
    }
    // The point rotated (matrix form, no normalisation).
    friend constexpr Vector3 operator*(Quaternion q, Vector3 p) {
        float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
        float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return {((1.0f - (yy + zz)) * p.x + (xy - wz) * p.y) + (xz + wy) * p.z,
                ((xy + wz) * p.x + (1.0f - (xx + zz)) * p.y) + (yz - wx) * p.z,
                ((xz - wy) * p.x + (yz + wx) * p.y) + (1.0f - (xx + yy)) * p.z};
    }
    // Dot above 0.999999: a quaternion and its negation, the same rotation,
    // are unequal; a NaN makes both false.
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > kEqualDot; }
    friend constexpr bool operator!=(Quaternion a, Quaternion b) { return Dot(a, b) <= kEqualDot; }

    // Degrees between two rotations; a NaN dot gives 0.
    static float Angle(Quaternion a, Quaternion b) {
        float half = Mathf::Acos(Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f));
        return (half + half) * detail::kRad2Deg;
    }
    // Degrees, each in about [-0.0057, 360).
    Vector3 get_eulerAngles() const { return Internal_ToEulerRad(*this) * detail::kRad2Deg; }
    // z first, then x, then y.
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
    static Quaternion Euler(Vector3 euler) { return Internal_FromEulerRad(euler * detail::kDeg2Rad); }
    static Quaternion LookRotation(Vector3 forward) { return LookRotation(forward, Vector3::get_up()); }
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards);
    void SetLookRotation(Vector3 view, Vector3 up) { *this = LookRotation(view, up); }
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Engine calls.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion UnclampedSlerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // The conjugate (-x, -y, -z, w).
    static Quaternion Inverse(Quaternion rotation);
    static Vector3 Internal_ToEulerRad(Quaternion rotation);
    static Quaternion Internal_FromEulerRad(Vector3 euler);

    bool Equals(const sr::Ref<System::Object>& other) const {
        const Quaternion* o = detail::BoxedValue<Quaternion>(other);
        return o && detail::FloatEquals(x, o->x) && detail::FloatEquals(y, o->y) && detail::FloatEquals(z, o->z) &&
               detail::FloatEquals(w, o->w);
    }
    int32_t GetHashCode() const {
        return detail::HashCombine(detail::FloatHash(x), detail::FloatHash(y), detail::FloatHash(z),
                                   detail::FloatHash(w));
    }
    sr::Ref<System::String> ToString() const;

private:
    static constexpr float kEqualDot = detail::FloatFromBits(0x3F7FFFEFu);  // 0.999999
};

}  // namespace OrvanEngine
