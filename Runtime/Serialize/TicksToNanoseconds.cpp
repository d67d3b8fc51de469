#include "Runtime/Serialize/TicksToNanoseconds.h"

#include "Platform/Host/Clock.h"

uint64_t TicksToNanoseconds(uint64_t ticks, uint32_t numerator, uint32_t denominator) {
    if (denominator == 0) return 0;
    // The product may not fit 64 bits for long spans.
    return uint64_t((unsigned __int128)ticks * numerator / denominator);
}

uint64_t TicksToNanoseconds(uint64_t ticks) {
    static const host::Timebase timebase = host::GetTimebase();
    return TicksToNanoseconds(ticks, timebase.numerator, timebase.denominator);
}
