#pragma once
#include <cstdint>
#include <optional>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace System {

// Knuth's subtractive generator in the form the common class libraries
// give it (seed constant 161803398, a 55-entry state), so that a seed gives
// the same numbers everywhere: tracks and tournaments rely on the exact
// sequence.
class Random final : public Object {
    SR_CLASS_IN("System", Random, Object);

public:
    // Seeded with the millisecond part (0 to 999) of the current local time
    // of the runtime's clock, or with the default seed the host set.
    Random();
    // A negative seed counts as its absolute value (Int32.MinValue as
    // Int32.MaxValue).
    explicit Random(int32_t seed);

    // In [0, 2147483647).
    int32_t Next();
    // In [0, maxValue); ArgumentOutOfRangeException for a negative bound.
    int32_t Next(int32_t maxValue);
    // In [minValue, maxValue), minValue when they are equal; ranges wider
    // than Int32.MaxValue draw twice. ArgumentOutOfRangeException when
    // minValue > maxValue.
    int32_t Next(int32_t minValue, int32_t maxValue);
    // In [0, 1).
    double NextDouble();
    // Each byte from one draw; ArgumentNullException for null.
    void NextBytes(sr::Array<uint8_t>* buffer);

private:
    int32_t InternalSample();
    double Sample() { return InternalSample() * (1.0 / 2147483647.0); }
    double SampleForLargeRange();

    int32_t m_Next = 0;
    int32_t m_NextP = 21;
    int32_t m_Seeds[56] = {};
};

}  // namespace System

namespace sr {

// The seed of a Random made without one (the player's --seed); none puts
// the clock's millisecond back.
void SetDefaultRandomSeed(std::optional<int32_t> seed);

}  // namespace sr
