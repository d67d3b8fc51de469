#pragma once
#include <cstddef>
#include <cstdint>

// Float to half-float conversion through a table indexed by the float's
// exponent field: the half's exponent bits and the shift that keeps the top
// mantissa bits. The result is truncated, not rounded; too small values
// become signed zero, too large ones infinity, NaNs stay NaNs unless their
// top ten mantissa bits are all zero.
struct HalfConversionTable {
    uint16_t base[256];
    uint8_t shift[256];
    bool built;
};

void BuildHalfConversionTable(HalfConversionTable& table);

// The process-wide table is built by the first conversion.
uint16_t FloatToHalf(float value);
void FloatToHalfArray(size_t count, const float* source, uint16_t* destination);
