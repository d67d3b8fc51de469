#pragma once
#include <cstdint>

// Clock ticks of the host's absolute time in nanoseconds: ticks x numerator
// / denominator of the machine's timebase, read once on first use. 0 when
// the denominator is 0.
uint64_t TicksToNanoseconds(uint64_t ticks);
// The same with a given timebase.
uint64_t TicksToNanoseconds(uint64_t ticks, uint32_t numerator, uint32_t denominator);
