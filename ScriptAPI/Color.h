#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/ValueTypeSupport.h"
#include "ScriptAPI/Vector4.h"

namespace OrvanEngine {

// A colour of four float channels, nominally 0 to 1 but not clamped.
struct Color {
    SR_STRUCT_IN("OrvanEngine", Color);

public:
    SR_FIELD(float, r) = 0.0f;
    SR_FIELD(float, g) = 0.0f;
    SR_FIELD(float, b) = 0.0f;
    SR_FIELD(float, a) = 0.0f;

public:
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}

    static constexpr Color get_red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color get_green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color get_blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color get_white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color get_black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Green 235/255, blue 4/255.
    static constexpr Color get_yellow() {
        return {1.0f, detail::FloatFromBits(0x3F6BEBECu), detail::FloatFromBits(0x3C808081u), 1.0f};
    }
    static constexpr Color get_cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color get_magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color get_gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color get_grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    // As Vector4 (r, g, b, a) with the approximate vector comparisons: a NaN
    // makes both false.
    friend constexpr bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
    friend constexpr bool operator!=(Color x, Color y) { return Vector4(x) != Vector4(y); }
    constexpr operator Vector4() const { return {r, g, b, a}; }

    bool Equals(const sr::Ref<System::Object>& other) const {
        const Color* o = detail::BoxedValue<Color>(other);
        return o && detail::FloatEquals(r, o->r) && detail::FloatEquals(g, o->g) && detail::FloatEquals(b, o->b) &&
               detail::FloatEquals(a, o->a);
    }
    int32_t GetHashCode() const { return Vector4(*this).GetHashCode(); }
    sr::Ref<System::String> ToString() const;
};

}  // namespace OrvanEngine
