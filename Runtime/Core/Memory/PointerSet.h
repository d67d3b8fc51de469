#pragma once
#include <cstddef>
#include <cstdint>

// One bit per 16-byte unit of address space for every recorded block
// address. The upper 32 bits of an address pick a region; its lower 32 bits
// walk a four-level table (7, 7 and 5 bits, then a leaf of 16 words of 32
// bits), so a lookup never searches. Tables come zero-filled from the
// low-level layer; an emptied leaf is given back, upper levels are kept
// until the set is destroyed. The leaf of the last insertion or removal is
// remembered: blocks made and freed together mostly share their 8 KB of
// address space, so the walk down the levels is mostly skipped.
// Not thread-safe: its owner locks.
class PointerSet {
public:
    // Regions the set holds without growing its region list.
    static constexpr int kFixedRegions = 5;

    enum class InsertResult {
        kInserted,
        // Inserted, and the region list grew past kFixedRegions for the
        // first time.
        kInsertedBeyondFixedRegions,
        // No table could be obtained; nothing was recorded.
        kOutOfMemory
    };

    PointerSet() = default;
    // Releases the tables (not the blocks they record).
    ~PointerSet();
    PointerSet(const PointerSet&) = delete;
    PointerSet& operator=(const PointerSet&) = delete;

    InsertResult Insert(const void* ptr);
    // False when the address was not recorded.
    bool Remove(const void* ptr);
    bool Contains(const void* ptr) const;

    // Bytes of tables currently held.
    size_t GetOverhead() const { return m_Overhead; }
    int GetRegionCount() const { return m_RegionCount; }

    struct Leaf {
        uint32_t bits[16];
        uint32_t count;
    };
    struct Level3 {
        Leaf* leaves[32];
    };
    struct Level2 {
        Level3* children[128];
    };
    struct Level1 {
        Level2* children[128];
    };

private:
    struct Region {
        uint32_t key;
        Level1* root;
    };

    Region* FindRegion(uint32_t key) const;
    Region* AddRegion(uint32_t key, bool& grewBeyondFixed);
    // The leaf of that address, walking down from its region; null when
    // there is none. Creates nothing.
    Leaf* FindLeaf(const void* ptr) const;

    // The 8 KB page (address >> 13) whose leaf m_LastLeaf is; never a page
    // of an address (the top bits of a page number are clear) when unset.
    uint64_t m_LastPage = ~uint64_t(0);
    Leaf* m_LastLeaf = nullptr;

    Region m_Fixed[kFixedRegions] = {};
    Region* m_Regions = m_Fixed;
    int m_RegionCount = 0;
    int m_RegionCapacity = kFixedRegions;
    bool m_GrewBeyondFixed = false;
    size_t m_Overhead = 0;
};
