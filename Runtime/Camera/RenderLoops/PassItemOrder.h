#pragma once
#include <cstdint>

#include "Runtime/Core/Misc/DynamicArray.h"

// One pass of one queue entry: bits 0-7 the pass index, 8-15 its light
// mode, bit 24 the entry's first drawn pass, bit 25 set on every pass of an
// entry that draws more than one.
struct PassDrawItem {
    int32_t entryIndex;
    uint32_t passWord;
};
enum : uint32_t { kPassFirstBit = 1u << 24, kPassMultipleBit = 1u << 25 };

// A loop's sorted pass items of the run before, one list for the opaque
// queue and one for the transparent. The loops' orders are total (they end
// on the entry and the pass), so a run whose items are those of the run
// before, and whose kept order is still strictly ascending under the
// order's present keys, has that order as its only sorted one: it is taken
// without sorting (SortPassItems).
class PassOrderCache {
public:
    struct Kept {
        DynamicArray<PassDrawItem> items{kMemRenderer};   // as the run made them
        DynamicArray<PassDrawItem> sorted{kMemRenderer};  // as they were drawn
    };
    Kept& For(bool opaque) { return m_Kept[opaque ? 0 : 1]; }
    // Whether the last sort took the kept order.
    bool lastReused = false;

private:
    Kept m_Kept[2];
};
