#pragma once
// Float to int conversions that are defined for every value: the language
// leaves a float outside the int range (and NaN) undefined, and values read
// from files, packages or scripts may be anything. Header only, below every
// library that converts such values.
#include <cstdint>

// Truncation toward zero, saturating at the int32 range; NaN gives 0. A float
// widens to double exactly, so this one conversion serves both.
constexpr int32_t SaturatingFloatToInt(double value) {
    if (!(value == value)) return 0;
    if (value >= 2147483648.0) return INT32_MAX;
    if (value < -2147483648.0) return INT32_MIN;
    return int32_t(value);
}
