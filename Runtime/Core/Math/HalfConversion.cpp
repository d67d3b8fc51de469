#include "Runtime/Core/Math/HalfConversion.h"

#include <cstring>

namespace {

HalfConversionTable s_HalfTable{};

inline uint16_t Convert(const HalfConversionTable& table, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const uint32_t exponent = (bits >> 23) & 0xFF;
    return uint16_t(table.base[exponent] | ((bits >> 16) & 0x8000) | ((bits & 0x7FFFFF) >> table.shift[exponent]));
}

}  // namespace

void BuildHalfConversionTable(HalfConversionTable& table) {
    for (int field = 0; field < 256; ++field) {
        const int e = field - 127;
        uint16_t base;
        uint8_t shift;
        if (e <= -25) {
            base = 0;
            shift = 24;
        } else if (e <= -15) {
            // Subnormal halves: the implicit leading bit moves into the mantissa.
            base = uint16_t(0x0400 >> (-14 - e));
            shift = uint8_t(-1 - e);
        } else if (e <= 15) {
            base = uint16_t((e + 15) << 10);
            shift = 13;
        } else if (e <= 127) {
            base = 0x7C00;
            shift = 24;
        } else {
            // Infinities and NaNs keep their top mantissa bits.
            base = 0x7C00;
            shift = 13;
        }
        table.base[field] = base;
        table.shift[field] = shift;
    }
    table.built = true;
}

uint16_t FloatToHalf(float value) {
    if (!s_HalfTable.built) BuildHalfConversionTable(s_HalfTable);
    return Convert(s_HalfTable, value);
}

void FloatToHalfArray(size_t count, const float* source, uint16_t* destination) {
    if (!s_HalfTable.built) BuildHalfConversionTable(s_HalfTable);
    for (size_t i = 0; i < count; ++i) destination[i] = Convert(s_HalfTable, source[i]);
}
