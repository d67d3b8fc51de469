#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/ScriptAPITexts.h"
#include "ScriptAPI/ValueTypeSupport.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// A 4D vector: four consecutive floats, the engine's own layout.
struct Vector4 {
    SR_STRUCT_IN("OrvanEngine", Vector4);

public:
    SR_FIELD(float, x) = 0.0f;
    SR_FIELD(float, y) = 0.0f;
    SR_FIELD(float, z) = 0.0f;
    SR_FIELD(float, w) = 0.0f;

public:
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // The implicit conversions: from Vector3 (w = 0) and Vector2 (z = w = 0),
    // to them dropping the rest.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector4 get_zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Index 0 to 3; others throw IndexOutOfRangeException.
    float get_Item(int32_t index) const { return const_cast<Vector4*>(this)->At(index); }
    void set_Item(int32_t index, float value) { At(index) = value; }
    float operator[](int32_t index) const { return get_Item(index); }
    float& operator[](int32_t index) { return At(index); }

    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
    // Approximate: squared distance below 9.99999944e-11; NaN makes both false.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        return SqrMagnitude(a - b) < detail::kVectorEqualityThreshold;
    }
    friend constexpr bool operator!=(Vector4 a, Vector4 b) {
        return SqrMagnitude(a - b) >= detail::kVectorEqualityThreshold;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) { return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w; }
    constexpr float get_sqrMagnitude() const { return ((x * x + y * y) + z * z) + w * w; }
    static constexpr float SqrMagnitude(Vector4 a) { return a.get_sqrMagnitude(); }

    bool Equals(const sr::Ref<System::Object>& other) const {
        const Vector4* o = detail::BoxedValue<Vector4>(other);
        return o && detail::FloatEquals(x, o->x) && detail::FloatEquals(y, o->y) && detail::FloatEquals(z, o->z) &&
               detail::FloatEquals(w, o->w);
    }
    int32_t GetHashCode() const {
        return detail::HashCombine(detail::FloatHash(x), detail::FloatHash(y), detail::FloatHash(z),
                                   detail::FloatHash(w));
    }
    sr::Ref<System::String> ToString() const;

private:
    float& At(int32_t index) {
        switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: detail::ThrowInvalidIndex(Texts::kVector4Index);
        }
    }
};

}  // namespace OrvanEngine
