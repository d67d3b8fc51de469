#pragma once
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>

#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/ValueTypeSupport.h"

namespace OrvanEngine {

// The script API's float math. Single precision, each operation rounded on
// its own in the order written; the transcendental functions widen to double,
// call the double function and round the result back to float.
struct Mathf {
    static constexpr float PI = detail::FloatFromBits(0x40490FDBu);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = detail::kDeg2Rad;
    static constexpr float Rad2Deg = detail::kRad2Deg;

    static float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
    static float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
    static float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
    static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
    static float Atan2(float y, float x) {
        return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    }
    static float Pow(float f, float p) { return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p))); }
    static float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
    // ln(f) / ln(p); a result of -0 is +0.
    static float Log(float f, float p) {
        double r = std::log(static_cast<double>(f)) / std::log(static_cast<double>(p));
        return r == 0.0 ? 0.0f : static_cast<float>(r);
    }
    // Single precision.
    static float Sqrt(float f) { return std::sqrt(f); }

    static float Abs(float f) { return std::fabs(f); }
    // The negation wraps: the smallest int is its own absolute value.
    static int32_t Abs(int32_t value) {
        return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
    }
    // A NaN in either place yields b.
    static float Min(float a, float b) { return a < b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    // Element 0, replaced only by strictly smaller (larger) elements; an
    // empty array gives 0, a null one throws NullReferenceException.
    static float Min(const sr::Ref<sr::Array<float>>& values);
    static int32_t Min(const sr::Ref<sr::Array<int32_t>>& values);
    static float Max(const sr::Ref<sr::Array<float>>& values);
    static float Min(std::initializer_list<float> values);
    static int32_t Min(std::initializer_list<int32_t> values);
    static float Max(std::initializer_list<float> values);

    static float Ceil(float f) { return std::ceil(f); }
    static float Floor(float f) { return std::floor(f); }
    // Halves go to the even neighbour; NaN stays NaN.
    static float Round(float f) { return static_cast<float>(RoundHalfEven(f)); }
    static int32_t CeilToInt(float f) { return ToInt32(std::ceil(static_cast<double>(f))); }
    static int32_t FloorToInt(float f) { return ToInt32(std::floor(static_cast<double>(f))); }
    static int32_t RoundToInt(float f) { return ToInt32(RoundHalfEven(f)); }
    // 1 for f >= 0 (also -0), else -1 (also NaN).
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // The minimum is tested first: with min > max, values below min give min
    // and all others max.
    static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
    static int32_t Clamp(int32_t value, int32_t min, int32_t max) {
        return value < min ? min : (value > max ? max : value);
    }
    static float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    static float Lerp(float a, float b, float t) { return (b - a) * Clamp01(t) + a; }
    static float InverseLerp(float a, float b, float value);
    static float SmoothStep(float from, float to, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
    // In (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t) { return Clamp01(t) * DeltaAngle(a, b) + a; }
    static bool Approximately(float a, float b);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    // The smallest power of two not below value; 0 for 0 and negative
    // values, -2147483648 above 2^30 (an engine call).
    static int32_t NextPowerOfTwo(int32_t value);

    // Float (widened) to int32 the same on every machine: NaN gives 0, values
    // at or above 2^31 give 2147483647, values below -2^31 give -2147483648,
    // others are truncated toward zero.
    static int32_t ToInt32(double value) {
        if (value != value) return 0;
        if (value >= 2147483648.0) return std::numeric_limits<int32_t>::max();
        if (value < -2147483648.0) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(value);
    }

private:
    static double RoundHalfEven(float f);
};

}  // namespace OrvanEngine
