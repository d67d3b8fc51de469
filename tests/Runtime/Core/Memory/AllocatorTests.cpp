#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "MemoryTestSupport.h"
#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/DynamicHeapAllocator.h"
#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/Core/Memory/OrvanDefaultAllocator.h"
#include "Runtime/Core/Memory/OrvanDefaultAllocatorImpl.h"
#include "Runtime/Core/Memory/PointerSet.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"

using namespace MemoryTest;

namespace {
using DefaultAllocator = OrvanDefaultAllocator<LowLevelAllocator>;
using Heap = DynamicHeapAllocator<LowLevelAllocator>;

void Fill(void* p, size_t n, unsigned char seed) {
    auto* b = static_cast<unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(seed + i);
}
bool Holds(const void* p, size_t n, unsigned char seed) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != static_cast<unsigned char>(seed + i)) return false;
    return true;
}
const void* Fake(uint64_t address) { return reinterpret_cast<const void*>(uintptr_t(address)); }
}  // namespace

// ---- default allocator

TEST(DefaultAllocator, AlignsRecordsAndCountsEveryBlock) {
    DefaultAllocator a("test");
    void* p = a.Allocate(100, 64);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
    EXPECT_EQ(a.GetBlockSize(p), 100u);
    EXPECT_EQ(a.GetTrackedBlock(p), p);
    EXPECT_TRUE(a.Contains(p));
    EXPECT_FALSE(a.Contains(static_cast<char*>(p) + 16));
    EXPECT_EQ(a.GetUsedSize(), 100u);
    EXPECT_EQ(a.GetReservedSize(), 119u);
    // A fresh allocator builds all four table levels for its first block.
    const size_t upperTables = 2 * sizeof(PointerSet::Level1) + sizeof(PointerSet::Level3);
    EXPECT_EQ(a.GetOverhead(), 19 + upperTables + sizeof(PointerSet::Leaf));
    a.Deallocate(p);
    EXPECT_FALSE(a.Contains(p));
    EXPECT_EQ(a.GetUsedSize(), 0u);
    EXPECT_EQ(a.GetReservedSize(), 0u);
    EXPECT_EQ(a.GetAllocationCount(), 0);
    EXPECT_EQ(a.GetOverhead(), upperTables);  // the emptied leaf went, upper levels stay
    EXPECT_EQ(a.GetPeakUsedSize(), 100u);
}

TEST(DefaultAllocator, ReallocationKeepsTheContentsAcrossPaddingChanges) {
    DefaultAllocator a("test");
    void* p = a.Allocate(40, 16);
    Fill(p, 40, 3);
    void* q = a.Reallocate(p, 4000, 64);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(q) % 64, 0u);
    EXPECT_TRUE(Holds(q, 40, 3));
    Fill(q, 4000, 9);
    // Back to a smaller alignment (less padding) and a smaller size.
    void* r = a.Reallocate(q, 3000, 16);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(Holds(r, 3000, 9));
    EXPECT_EQ(a.GetBlockSize(r), 3000u);
    EXPECT_TRUE(a.Contains(r));
    EXPECT_EQ(a.GetUsedSize(), 3000u);
    EXPECT_EQ(a.GetAllocationCount(), 1);
    a.Deallocate(r);
}

TEST(DefaultAllocator, RefusesWhatTheHeaderCannotRecordAndSurvivesSystemFailure) {
    DefaultAllocator a("test");
    EXPECT_EQ(a.Allocate(size_t(1) << 31, 16), nullptr);
    void* p = a.Allocate(64, 16);
    Fill(p, 64, 1);
    EXPECT_EQ(a.Reallocate(p, size_t(1) << 31, 16), nullptr);
    {
        SystemSizeLimit limit(1024);
        EXPECT_EQ(a.Allocate(2048, 16), nullptr);
        EXPECT_EQ(a.Reallocate(p, 2048, 16), nullptr);
    }
    // The failed resize left the block as it was.
    EXPECT_TRUE(a.Contains(p));
    EXPECT_TRUE(Holds(p, 64, 1));
    EXPECT_EQ(a.GetUsedSize(), 64u);
    EXPECT_EQ(a.GetAllocationCount(), 1);
    a.Deallocate(p);
}

bool AllZero(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

// Zeroed blocks from the system's zeroed memory: small ones out of space a
// freed, written block left, and one large enough to be mapped fresh; every
// one laid out, aligned and counted as any other block.
TEST(DefaultAllocator, ZeroedBlocksHoldZerosWhereverTheSystemTookThem) {
    DefaultAllocator a("test");
    for (size_t size : {size_t(24), size_t(4000), size_t(3) << 20}) {
        for (int align : {16, 32, 64}) {
            void* dirty = a.Allocate(size, align);
            Fill(dirty, size, 7);
            a.Deallocate(dirty);
            void* p = a.AllocateZeroed(size, align);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % uintptr_t(align), 0u);
            EXPECT_TRUE(AllZero(p, size)) << size << " bytes aligned to " << align;
            EXPECT_TRUE(a.Contains(p));
            EXPECT_EQ(a.GetBlockSize(p), size);
            EXPECT_EQ(a.GetUsedSize(), size);
            a.Deallocate(p);
        }
    }
    EXPECT_EQ(a.GetAllocationCount(), 0);
    EXPECT_EQ(a.AllocateZeroed(size_t(1) << 31, 16), nullptr);
    SystemSizeLimit limit(1024);
    EXPECT_EQ(a.AllocateZeroed(2048, 16), nullptr);
    EXPECT_EQ(a.GetAllocationCount(), 0);
}

// An allocator without a zeroed source of its own fills the block.
TEST(NewDeleteAllocator, ZeroedBlocksAreFilled) {
    IphoneNewLabelAllocator a;
    void* dirty = a.Allocate(512, 16);
    Fill(dirty, 512, 5);
    a.Deallocate(dirty);
    void* p = a.AllocateZeroed(512, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AllZero(p, 512));
    EXPECT_TRUE(a.Contains(p));
    a.Deallocate(p);
}

TEST(PointerSet, GrowsPastFiveRegionsAndSaysSoOnce) {
    PointerSet set;
    using R = PointerSet::InsertResult;
    std::vector<R> results;
    for (uint64_t key = 1; key <= 7; ++key) results.push_back(set.Insert(Fake(key << 32 | 0x1230)));
    EXPECT_EQ(results, (std::vector<R>{R::kInserted, R::kInserted, R::kInserted, R::kInserted, R::kInserted,
                                       R::kInsertedBeyondFixedRegions, R::kInserted}));
    EXPECT_EQ(set.GetRegionCount(), 7);
    for (uint64_t key = 1; key <= 7; ++key) {
        EXPECT_TRUE(set.Contains(Fake(key << 32 | 0x1230))) << key;
        EXPECT_FALSE(set.Contains(Fake(key << 32 | 0x1240))) << key;
    }
    EXPECT_FALSE(set.Contains(Fake(8ull << 32 | 0x1230)));
    // Addresses with the same low half in different regions do not mix.
    set.Remove(Fake(3ull << 32 | 0x1230));
    EXPECT_FALSE(set.Contains(Fake(3ull << 32 | 0x1230)));
    EXPECT_TRUE(set.Contains(Fake(4ull << 32 | 0x1230)));
    EXPECT_EQ(set.Insert(Fake(9ull << 32)), R::kInserted);
    // Units far apart in one region: each bit on its own.
    for (uint64_t low : {0x0ull, 0x10ull, 0xFFFFFFF0ull, 0x80000000ull}) set.Insert(Fake(1ull << 32 | low));
    for (uint64_t low : {0x0ull, 0x10ull, 0xFFFFFFF0ull, 0x80000000ull})
        EXPECT_TRUE(set.Contains(Fake(1ull << 32 | low))) << low;
    EXPECT_FALSE(set.Contains(Fake(1ull << 32 | 0x20)));
}

// The leaf remembered from the last insertion or removal: a run of
// insertions, removals and look-ups that keeps switching between nearby
// pages, far regions and leaves that empty and come back answers as a
// plain set of addresses does, and its tables shrink back to the same size.
TEST(PointerSet, TheRememberedLeafAnswersAsAFullWalkDoes) {
    PointerSet set;
    std::set<uint64_t> model;
    std::mt19937 random(7);
    // Three pages side by side, one in another 8 KB block of the same
    // table, one in another region.
    const uint64_t pages[] = {0x7f00'1234'0000ull, 0x7f00'1234'2000ull, 0x7f00'1234'4000ull, 0x7f00'5678'0000ull,
                              0x5500'0000'2000ull};
    auto address = [&] { return pages[random() % 5] + 16 * (random() % 8); };
    set.Insert(Fake(pages[0]));  // builds the upper tables of the first region
    const size_t baseline = set.GetOverhead() - sizeof(PointerSet::Leaf);
    set.Remove(Fake(pages[0]));
    for (int i = 0; i < 4000; ++i) {
        const uint64_t a = address();
        switch (random() % 3) {
        case 0:
            EXPECT_NE(set.Insert(Fake(a)), PointerSet::InsertResult::kOutOfMemory);
            model.insert(a);
            break;
        case 1:
            ASSERT_EQ(set.Remove(Fake(a)), model.erase(a) == 1) << std::hex << a << " at " << std::dec << i;
            break;
        default:
            ASSERT_EQ(set.Contains(Fake(a)), model.count(a) == 1) << std::hex << a << " at " << std::dec << i;
        }
    }
    for (const uint64_t page : pages)
        for (uint64_t unit = 0; unit < 8; ++unit)
            EXPECT_EQ(set.Contains(Fake(page + 16 * unit)), model.count(page + 16 * unit) == 1);
    for (const uint64_t a : std::set<uint64_t>(model)) EXPECT_TRUE(set.Remove(Fake(a)));
    EXPECT_FALSE(set.Contains(Fake(pages[0])));
    EXPECT_FALSE(set.Remove(Fake(pages[0])));
    // Every leaf went; upper tables of the first region stay, and what the
    // others built.
    EXPECT_GE(set.GetOverhead(), baseline);
    EXPECT_EQ((set.GetOverhead() - baseline) % sizeof(PointerSet::Level3), 0u);
    set.Insert(Fake(pages[1] + 32));
    EXPECT_TRUE(set.Contains(Fake(pages[1] + 32)));
    EXPECT_FALSE(set.Contains(Fake(pages[1] + 48)));
}

TEST(DefaultAllocator, DeallocateIfOwnedFreesOnlyItsOwnBlocks) {
    DefaultAllocator a("test"), other("other");
    void* p = a.Allocate(100, 16);
    void* q = a.Allocate(40, 32);
    void* foreign = other.Allocate(100, 16);
    ASSERT_TRUE(p && q && foreign);
    EXPECT_FALSE(a.DeallocateIfOwned(nullptr));
    EXPECT_FALSE(a.DeallocateIfOwned(foreign));
    EXPECT_TRUE(other.Contains(foreign));
    EXPECT_EQ(a.GetAllocationCount(), 2);
    EXPECT_TRUE(a.DeallocateIfOwned(q));
    EXPECT_FALSE(a.Contains(q));
    EXPECT_TRUE(a.Contains(p));
    EXPECT_EQ(a.GetUsedSize(), 100u);
    EXPECT_EQ(a.GetReservedSize(), 119u);
    EXPECT_EQ(a.GetAllocationCount(), 1);
    EXPECT_TRUE(a.DeallocateIfOwned(p));
    EXPECT_EQ(a.GetUsedSize(), 0u);
    EXPECT_EQ(a.GetReservedSize(), 0u);
    EXPECT_EQ(a.GetAllocationCount(), 0);
    // No block's bookkeeping nor any emptied leaf is left, as through
    // Deallocate: only upper tables, whose sizes are multiples of 256.
    EXPECT_EQ(a.GetOverhead() % sizeof(PointerSet::Level3), 0u);
    other.Deallocate(foreign);
}

namespace {
// A system layer that hands the address freed last to the next request, from
// whichever thread, and moves every reallocated block: a busy system heap
// may do both, here they happen every time.
struct ReusingSystem {
    static constexpr size_t kChunk = 256;
    static inline std::mutex mutex;
    static inline std::vector<void*> freed;
    static inline std::atomic<int> live{0};

    static void* Malloc(size_t size) {
        if (size > kChunk) return nullptr;
        live.fetch_add(1);
        std::lock_guard<std::mutex> lock(mutex);
        if (freed.empty()) return std::aligned_alloc(64, kChunk);
        void* p = freed.back();
        freed.pop_back();
        return p;
    }
    static void* Calloc(size_t size) {
        void* p = Malloc(size);
        if (p) std::memset(p, 0, kChunk);
        return p;
    }
    static void* Realloc(void* old, size_t size) {
        void* p = Malloc(size);
        if (!p) return nullptr;
        std::memcpy(p, old, kChunk);
        Free(old);
        return p;
    }
    static void Free(void* p) {
        live.fetch_sub(1);
        std::lock_guard<std::mutex> lock(mutex);
        freed.push_back(p);
    }
    static void Release() {
        for (void* p : freed) std::free(p);
        freed.clear();
    }
};
}  // namespace
template class OrvanDefaultAllocator<ReusingSystem>;

TEST(DefaultAllocator, AnAddressFreedByAReallocationAndTakenAtOnceByAnotherThreadStaysRecorded) {
    OrvanDefaultAllocator<ReusingSystem> a("test");
    std::atomic<int> lost{0}, corrupted{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&, t] {
            void* mine = a.Allocate(32, 16);
            for (int i = 0; i < 20000; ++i) {
                // Grows and shrinks in turn; every step moves the block and
                // frees its old address, which the next request takes.
                size_t size = i % 2 ? 32 : 100;
                mine = a.Reallocate(mine, size, 16);
                Fill(mine, size, static_cast<unsigned char>(t + i));
                void* other = a.Allocate(48, 16);
                if (!a.Contains(mine) || !a.Contains(other)) lost.fetch_add(1);
                if (a.GetBlockSize(mine) != size || !Holds(mine, size, static_cast<unsigned char>(t + i)))
                    corrupted.fetch_add(1);
                a.Deallocate(other);
            }
            a.Deallocate(mine);
        });
    for (auto& w : workers) w.join();
    EXPECT_EQ(lost.load(), 0);
    EXPECT_EQ(corrupted.load(), 0);
    EXPECT_EQ(a.GetAllocationCount(), 0);
    EXPECT_EQ(a.GetUsedSize(), 0u);
    EXPECT_EQ(a.GetReservedSize(), 0u);
    // Every recorded address left the set again: no leaf is held.
    EXPECT_EQ(a.GetOverhead() % sizeof(PointerSet::Level3), 0u);
    EXPECT_EQ(ReusingSystem::live.load(), 0);
    ReusingSystem::Release();
}

// ---- new-and-delete allocator

TEST(NewDeleteAllocator, KnowsExactlyWhichBlocksAreItsOwn) {
    IphoneNewLabelAllocator a;
    EXPECT_STREQ(a.GetName(), "IOS new_delete");
    void* p = a.Allocate(100, 16);
    void* q = a.Allocate(10, 8);
    ASSERT_TRUE(p && q);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_TRUE(a.Contains(p));
    EXPECT_TRUE(a.Contains(q));
    void* foreign = LowLevelAllocator::Malloc(100);
    EXPECT_FALSE(a.Contains(foreign));
    EXPECT_FALSE(a.Contains(nullptr));
    EXPECT_GE(a.GetBlockSize(p), 100u);

    Fill(p, 100, 5);
    void* moved = a.Reallocate(p, 5000, 32);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(moved) % 32, 0u);
    EXPECT_TRUE(Holds(moved, 100, 5));
    EXPECT_TRUE(a.Contains(moved));
    if (moved != p) {
        EXPECT_FALSE(a.Contains(p));
    }
    void* grown = a.Reallocate(q, 300, 8);
    EXPECT_TRUE(a.Contains(grown));
    // No statistics: the overview shows zeros.
    EXPECT_EQ(a.GetUsedSize() + a.GetPeakUsedSize() + a.GetReservedSize(), 0u);
    a.Deallocate(moved);
    EXPECT_FALSE(a.Contains(moved));
    // Freeing only what it owns: a foreign block is left to its owner.
    EXPECT_FALSE(a.DeallocateIfOwned(foreign));
    EXPECT_FALSE(a.DeallocateIfOwned(nullptr));
    EXPECT_TRUE(a.DeallocateIfOwned(grown));
    EXPECT_FALSE(a.Contains(grown));
    EXPECT_FALSE(a.DeallocateIfOwned(grown));
    LowLevelAllocator::Free(foreign);
}

// ---- dynamic heap

TEST(DynamicHeap, PaddedSizesKeepSixSignificantBits) {
    // padded = size + (align - 1) + 4 before rounding.
    const std::pair<size_t, size_t> cases[] = {
        {0, 19}, {13, 32}, {44, 63}, {45, 64}, {46, 66}, {981, 1008}, {996, 1024}, {262143, 270336}};
    for (auto [size, padded] : cases) EXPECT_EQ(Heap::PaddedSize(size, 16), padded) << size;
    EXPECT_EQ(Heap::PaddedSize(1, 1), 5u);
}

TEST(DynamicHeap, PoolsComeAndGoAndLargeRequestsGetTheirOwnBlock) {
    Heap heap(1048576, 0, true, "test");
    // A quarter of the pool size or more is a large block.
    void* large = heap.Allocate(262144, 16);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetLargeBlockCount(), 1);
    EXPECT_EQ(heap.GetReservedSize(), 262144u);
    EXPECT_TRUE(heap.Contains(large));
    EXPECT_FALSE(heap.Contains(static_cast<char*>(large) + 16));

    void* pooled = heap.Allocate(262143, 16);
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    EXPECT_EQ(heap.GetReservedSize(), 262144u + 1048576u);
    EXPECT_TRUE(heap.Contains(pooled));
    void* second = heap.Allocate(1000, 16);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    EXPECT_EQ(heap.GetUsedSize(), 262144u + 262143u + 1000u);
    EXPECT_EQ(heap.GetAllocationCount(), 3);
    EXPECT_TRUE(heap.SelfCheck());

    heap.Deallocate(pooled);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    heap.Deallocate(second);  // the pool's last block: the pool goes
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSize(), 262144u);
    EXPECT_FALSE(heap.Contains(second));
    heap.Deallocate(large);
    EXPECT_EQ(heap.GetLargeBlockCount(), 0);
    EXPECT_EQ(heap.GetReservedSize(), 0u);
    EXPECT_EQ(heap.GetUsedSize(), 0u);
    EXPECT_EQ(heap.GetPeakUsedSize(), 262144u + 262143u + 1000u);
}

TEST(DynamicHeap, AFullPoolMakesRoomInANewOneAndSystemFailureIsReported) {
    Heap heap(65536, 0, false, "test");
    std::vector<void*> blocks;
    for (int i = 0; i < 12; ++i) blocks.push_back(heap.Allocate(10000, 16));
    EXPECT_GE(heap.GetPoolCount(), 2);
    for (void* b : blocks) ASSERT_TRUE(heap.Contains(b));
    EXPECT_EQ(heap.Allocate(size_t(1) << 31, 16), nullptr);
    {
        SystemSizeLimit limit(1024);
        StdoutCapture out;
        EXPECT_EQ(heap.Allocate(40000, 16), nullptr);
        EXPECT_EQ(out.Take(), "DynamicHeapAllocator out of memory - Could not get memory for large allocation\n");
    }
    for (void* b : blocks) heap.Deallocate(b);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSize(), 0u);
}

TEST(DynamicHeap, ReallocationResizesInPlaceOrMoves) {
    Heap heap(1048576, 0, true, "test");
    void* a = heap.Allocate(100, 16);
    Fill(a, 100, 1);
    // Nothing after it: it grows where it is.
    void* grown = heap.Reallocate(a, 5000, 16);
    EXPECT_EQ(grown, a);
    EXPECT_TRUE(Holds(grown, 100, 1));
    EXPECT_EQ(heap.GetBlockSize(grown), 5000u);
    void* b = heap.Allocate(100, 16);
    Fill(grown, 5000, 2);
    // Hemmed in by b, and larger than a pool: it moves to a large block.
    void* moved = heap.Reallocate(grown, 1200000, 64);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(moved) % 64, 0u);
    EXPECT_TRUE(Holds(moved, 5000, 2));
    EXPECT_EQ(heap.GetLargeBlockCount(), 1);
    void* back = heap.Reallocate(moved, 300, 16);
    EXPECT_TRUE(Holds(back, 300, 2));
    EXPECT_EQ(heap.GetLargeBlockCount(), 0);
    EXPECT_EQ(heap.GetAllocationCount(), 2);
    EXPECT_EQ(heap.GetUsedSize(), 400u);
    heap.Deallocate(back);
    heap.Deallocate(b);
    EXPECT_EQ(heap.GetPoolCount(), 0);
}

TEST(DynamicHeap, ABlockItDoesNotKnowIsReported) {
    Heap heap(1048576, 0, true, "test");
    alignas(16) unsigned char raw[64];
    void* block = AllocationHeader::Layout(raw, 16, 16);
    StdoutCapture out;
    heap.Deallocate(block);
    EXPECT_NE(out.Take().find("Could not find reallocpointer in LargeAllocationlist"), std::string::npos);
}

TEST(DynamicHeap, CountsBlocksBySizeClass) {
    Heap heap(1048576, 0, true, "test");
    void* a = heap.Allocate(100, 16);
    void* b = heap.Allocate(3000, 16);
    uint32_t used[32], free[32];
    std::memset(used, 0, sizeof used);
    heap.CountUsedBlocks(used, 32);
    heap.CountFreeBlocks(free, 32);
    EXPECT_EQ(used[7], 1u);   // 128 bytes taken from the pool
    EXPECT_EQ(used[11], 1u);  // 3072 bytes
    EXPECT_EQ(free[19], 1u);  // the rest of the 1 MB pool
    uint32_t clipped[4] = {};
    heap.CountUsedBlocks(clipped, 4);
    EXPECT_EQ(clipped[3], 2u);
    heap.Deallocate(a);
    heap.Deallocate(b);
}

TEST(DynamicHeap, ServesManyThreadsAtOnce) {
    Heap heap(262144, 0, true, "test");
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&heap, t] {
            std::vector<void*> live;
            for (int i = 0; i < 2000; ++i) {
                size_t size = 16 + size_t((i * 37 + t * 11) % 3000);
                void* p = heap.Allocate(size, 16);
                Fill(p, size, static_cast<unsigned char>(i));
                live.push_back(p);
                if (i % 3 == 2) {
                    void* victim = live[live.size() / 2];
                    live.erase(live.begin() + long(live.size() / 2));
                    heap.Deallocate(victim);
                }
            }
            for (void* p : live) heap.Deallocate(p);
        });
    for (auto& w : workers) w.join();
    EXPECT_EQ(heap.GetAllocationCount(), 0);
    EXPECT_EQ(heap.GetUsedSize(), 0u);
    EXPECT_EQ(heap.GetPoolCount(), 0);
}

// ---- stack allocator (its overflow allocator is the manager's label 45)

TEST(StackAllocator, FreedBlocksBelowTheTopComeBackWithIt) {
    AttachedManager();
    StackAllocator s(4096, "test");
    auto* a = static_cast<char*>(s.Allocate(100, 16));
    auto* b = static_cast<char*>(s.Allocate(100, 16));
    auto* c = static_cast<char*>(s.Allocate(100, 16));
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(s.IsInStack(a) && s.IsInStack(c));
    EXPECT_EQ(s.GetTop(), c);
    EXPECT_EQ(s.GetUsedSize(), 300u);
    EXPECT_EQ(s.GetOverhead(), 48u);
    s.Deallocate(b);  // marked only
    EXPECT_EQ(s.GetTop(), c);
    EXPECT_EQ(s.GetUsedSize(), 200u);
    s.Deallocate(c);  // the top drops past b to a
    EXPECT_EQ(s.GetTop(), a);
    void* d = s.Allocate(100, 16);
    EXPECT_EQ(d, b);  // right after a again
    s.Deallocate(d);
    s.Deallocate(a);
    EXPECT_EQ(s.GetTop(), nullptr);
    EXPECT_EQ(s.GetUsedSize(), 0u);
    EXPECT_EQ(s.GetAllocationCount(), 0);
    EXPECT_EQ(s.GetReservedSize(), 4096u);
}

// The live count returns to where it was once a block is freed; the count
// of blocks made does not, so a block made and freed between two readings
// still shows.
TEST(StackAllocator, BlocksMadeAreCountedEvenOnceFreed) {
    AttachedManager();
    StackAllocator s(4096, "test");
    DefaultAllocator d("test");
    Heap h(65536, 0, false, "test");
    for (BaseAllocator* a : {static_cast<BaseAllocator*>(&s), static_cast<BaseAllocator*>(&d), static_cast<BaseAllocator*>(&h)}) {
        SCOPED_TRACE(a == &s ? "stack" : a == &d ? "default" : "heap");
        EXPECT_EQ(a->GetAllocationsMade(), 0u);
        a->Deallocate(a->Allocate(100, 16));
        void* p = a->Allocate(64, 16);
        EXPECT_EQ(a->GetAllocationCount(), 1);
        EXPECT_EQ(a->GetAllocationsMade(), 2u);
        a->Deallocate(p);
        EXPECT_EQ(a->GetAllocationCount(), 0);
        EXPECT_EQ(a->GetAllocationsMade(), 2u);
    }
}

TEST(StackAllocator, WhatDoesNotFitGoesToTheOverflowAllocator) {
    AttachedManager();
    StackAllocator s(4096, "test");
    void* big = s.Allocate(8192, 16);
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(s.IsInStack(big));
    EXPECT_EQ(OwnerName(big), "ALLOC_DEFAULT");
    EXPECT_EQ(s.GetOverflowBytes(), 8192);
    EXPECT_TRUE(s.Contains(big));
    EXPECT_EQ(s.GetBlockSize(big), 8192u);
    void* bigger = s.Reallocate(big, 10000, 16);
    EXPECT_EQ(s.GetOverflowBytes(), 10000);
    s.Deallocate(bigger);
    EXPECT_EQ(s.GetOverflowBytes(), 0);
    EXPECT_EQ(s.GetOverflowPeak(), 10000);
    EXPECT_EQ(OwnerName(bigger), "(none)");

    // After an overflowing frame the empty stack grows to hold it next time.
    s.EndFrame(false);
    EXPECT_EQ(s.GetCapacity(), 16384u);  // 1, 2, 4, ... until >= 4096 + 10000
    EXPECT_EQ(s.GetReservedSize(), 16384u);
    EXPECT_EQ(s.GetOverflowPeak(), 0);
}

TEST(StackAllocator, TheTopGrowsInPlaceALowerBlockMoves) {
    AttachedManager();
    StackAllocator s(4096, "test");
    void* a = s.Allocate(64, 16);
    Fill(a, 64, 4);
    void* top = s.Allocate(64, 16);
    Fill(top, 64, 8);
    EXPECT_EQ(s.Reallocate(top, 1000, 16), top);
    EXPECT_EQ(s.GetBlockSize(top), 1000u);
    EXPECT_EQ(s.GetUsedSize(), 1064u);
    // The top cannot grow past the end of the stack block.
    void* moved = s.Reallocate(top, 4096, 16);
    EXPECT_FALSE(s.IsInStack(moved));
    EXPECT_TRUE(Holds(moved, 64, 8));
    s.Deallocate(moved);
    // a is not the top: shrinking stays, growing moves and keeps the data.
    void* t2 = s.Allocate(32, 16);
    EXPECT_EQ(s.Reallocate(a, 32, 16), a);
    void* a2 = s.Reallocate(a, 200, 16);
    EXPECT_NE(a2, a);
    EXPECT_TRUE(s.IsInStack(a2));
    EXPECT_TRUE(Holds(a2, 32, 4));
    EXPECT_EQ(s.GetTop(), a2);
    s.Deallocate(a2);
    s.Deallocate(t2);
    EXPECT_EQ(s.GetTop(), nullptr);  // a was marked freed when it moved
}

TEST(StackAllocator, ResizingIsRefusedWhileBlocksAreLive) {
    AttachedManager();
    StackAllocator s(4096, "test");
    void* p = s.Allocate(16, 16);
    StdoutCapture out;
    EXPECT_FALSE(s.Resize(8192));
    out.Take();
    EXPECT_EQ(s.GetCapacity(), 4096u);
    s.Deallocate(p);
    EXPECT_TRUE(s.Resize(8192));
    EXPECT_EQ(s.GetCapacity(), 8192u);
}

TEST(TLSAllocator, ASecondInstanceIsReportedAndStillWorks) {
    AttachedManager();
    ASSERT_EQ(TLSAllocator<StackAllocator>::GetInstanceCount(), 1);
    StdoutCapture out;
    auto* second = new TLSAllocator<StackAllocator>("ALLOC_TEMP_THREAD");
    std::string text = out.Take();
    EXPECT_EQ(CountOccurrences(text, "Only one instance of the TLS allocator is allowed because of TLS implementation"),
              1u);
    EXPECT_EQ(TLSAllocator<StackAllocator>::GetInstanceCount(), 2);
    bool worked = false;
    std::thread([&] {
        void* mem = MallocWithLabel(sizeof(StackAllocator), 16, kMemManager, 0, "", 0);
        second->AttachThread(new (mem) StackAllocator(4096, "ALLOC_TEMP_THREAD"));
        void* p = second->Allocate(64, 16);
        worked = second->IsReady() && second->Contains(p) && second->GetUsedSize() == 64;
        worked = worked && second->TryDeallocate(p) && second->GetUsedSize() == 0;
        second->DetachThread();
        worked = worked && !second->IsReady();
    }).join();
    EXPECT_TRUE(worked);
    delete second;
    EXPECT_EQ(TLSAllocator<StackAllocator>::GetInstanceCount(), 1);
}
