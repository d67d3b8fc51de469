#pragma once
#include <cmath>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/ScriptAPITexts.h"
#include "ScriptAPI/ValueTypeSupport.h"

namespace OrvanEngine {

// A 2D vector: two consecutive floats, the engine's own layout.
struct Vector2 {
    SR_STRUCT_IN("OrvanEngine", Vector2);

public:
    SR_FIELD(float, x) = 0.0f;
    SR_FIELD(float, y) = 0.0f;

public:
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 get_zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 get_one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 get_up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 get_right() { return {1.0f, 0.0f}; }

    // Index 0 is x, 1 is y; others throw IndexOutOfRangeException.
    float get_Item(int32_t index) const { return const_cast<Vector2*>(this)->At(index); }
    void set_Item(int32_t index, float value) { At(index) = value; }
    float operator[](int32_t index) const { return get_Item(index); }
    float& operator[](int32_t index) { return At(index); }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Approximate: squared distance below 9.99999944e-11; NaN makes both false.
    friend constexpr bool operator==(Vector2 a, Vector2 b) {
        return SqrMagnitude(a - b) < detail::kVectorEqualityThreshold;
    }
    friend constexpr bool operator!=(Vector2 a, Vector2 b) {
        return SqrMagnitude(a - b) >= detail::kVectorEqualityThreshold;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    constexpr float get_sqrMagnitude() const { return x * x + y * y; }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    static constexpr float SqrMagnitude(Vector2 a) { return a.x * a.x + a.y * a.y; }
    float get_magnitude() const { return std::sqrt(x * x + y * y); }

    // Divided by the magnitude when it is above 1e-5, else zero.
    void Normalize() { *this = get_normalized(); }
    Vector2 get_normalized() const {
        float m = get_magnitude();
        return m > detail::kNormalizeEpsilon ? *this / m : get_zero();
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Degrees between the directions; a zero vector gives 90.
    static float Angle(Vector2 from, Vector2 to) {
        float d = Dot(from.get_normalized(), to.get_normalized());
        d = d < -1.0f ? -1.0f : (d > 1.0f ? 1.0f : d);
        return Mathf::Acos(d) * detail::kRad2Deg;
    }

    bool Equals(const sr::Ref<System::Object>& other) const {
        const Vector2* o = detail::BoxedValue<Vector2>(other);
        return o && detail::FloatEquals(x, o->x) && detail::FloatEquals(y, o->y);
    }
    int32_t GetHashCode() const { return detail::HashCombine(detail::FloatHash(x), detail::FloatHash(y)); }
    sr::Ref<System::String> ToString() const;

private:
    float& At(int32_t index) {
        switch (index) {
        case 0: return x;
        case 1: return y;
        default: detail::ThrowInvalidIndex(Texts::kVector2Index);
        }
    }
};

}  // namespace OrvanEngine
