#pragma once
#include <cmath>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/ScriptAPITexts.h"
#include "ScriptAPI/ValueTypeSupport.h"
#include "ScriptAPI/Vector2.h"

namespace OrvanEngine {

// A 3D vector: three consecutive floats, the engine's own layout.
struct Vector3 {
    SR_STRUCT_IN("OrvanEngine", Vector3);

public:
    SR_FIELD(float, x) = 0.0f;
    SR_FIELD(float, y) = 0.0f;
    SR_FIELD(float, z) = 0.0f;

public:
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // The implicit conversions: from a Vector2 with z = 0, to one dropping z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 get_zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 get_one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 get_forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 get_back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 get_up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 get_down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 get_left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 get_right() { return {1.0f, 0.0f, 0.0f}; }

    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    // Index 0 to 2; others throw IndexOutOfRangeException.
    float get_Item(int32_t index) const { return const_cast<Vector3*>(this)->At(index); }
    void set_Item(int32_t index, float value) { At(index) = value; }
    float operator[](int32_t index) const { return get_Item(index); }
    float& operator[](int32_t index) { return At(index); }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // Approximate: squared distance below 9.99999944e-11; NaN makes both false.
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        return SqrMagnitude(a - b) < detail::kVectorEqualityThreshold;
    }
    friend constexpr bool operator!=(Vector3 a, Vector3 b) {
        return SqrMagnitude(a - b) >= detail::kVectorEqualityThreshold;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    void Scale(Vector3 scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }
    constexpr float get_sqrMagnitude() const { return (x * x + y * y) + z * z; }
    static constexpr float SqrMagnitude(Vector3 a) { return (a.x * a.x + a.y * a.y) + a.z * a.z; }
    float get_magnitude() const { return std::sqrt((x * x + y * y) + z * z); }
    static float Magnitude(Vector3 a) { return a.get_magnitude(); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).get_magnitude(); }
    // Per component a < b ? a : b and a > b ? a : b: a NaN in a yields b.
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }

    // Divided by the magnitude when it is above 1e-5, else zero (also for a
    // NaN magnitude).
    static Vector3 Normalize(Vector3 v) {
        float m = v.get_magnitude();
        return m > detail::kNormalizeEpsilon ? v / m : get_zero();
    }
    void Normalize() { *this = Normalize(*this); }
    Vector3 get_normalized() const { return Normalize(*this); }

    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Spherical interpolation (an engine call; t clamped to [0, 1]).
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // Degrees between the directions; a zero vector gives 90.
    static float Angle(Vector3 from, Vector3 to) {
        float d = Dot(from.get_normalized(), to.get_normalized());
        d = d < -1.0f ? -1.0f : (d > 1.0f ? 1.0f : d);
        return Mathf::Acos(d) * detail::kRad2Deg;
    }

    bool Equals(const sr::Ref<System::Object>& other) const {
        const Vector3* o = detail::BoxedValue<Vector3>(other);
        return o && detail::FloatEquals(x, o->x) && detail::FloatEquals(y, o->y) && detail::FloatEquals(z, o->z);
    }
    int32_t GetHashCode() const {
        return detail::HashCombine(detail::FloatHash(x), detail::FloatHash(y), detail::FloatHash(z));
    }
    sr::Ref<System::String> ToString() const;
    // Each component under the float format first.
    sr::Ref<System::String> ToString(const sr::Ref<System::String>& format) const;

private:
    float& At(int32_t index) {
        switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: detail::ThrowInvalidIndex(Texts::kVector3Index);
        }
    }
};

}  // namespace OrvanEngine
