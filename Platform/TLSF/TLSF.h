#pragma once
#include <cstddef>
#include <cstdint>

// A two-level segregated-fit pool over a memory region the caller owns.
// Allocation, freeing and in-place resizing are constant time; the pool takes
// no lock (its owner does). Blocks are 16-byte aligned. The pool's tables sit
// at the start of the region, so destroying a pool releases nothing: the
// region belongs to the caller, who frees it after Destroy.
class TLSFPool {
public:
    // Regions below this size are refused: the tables plus one usable block.
    static constexpr size_t kMinimumRegionSize = 6576;

    // Called for every block in address order: payload address, payload
    // size in bytes, whether it is handed out, the walker's user data.
    using Walker = void (*)(void* block, size_t size, bool used, void* userData);

    // Builds a pool over [memory, memory + bytes); null when the region is too
    // small (or too large to describe).
    static TLSFPool* Create(void* memory, size_t bytes);
    static void Destroy(TLSFPool* pool);

    // Null when no free block is large enough.
    void* Allocate(size_t bytes);
    // Grows or shrinks a block where it lies; null when it cannot, and then
    // the block and its contents are untouched.
    void* ResizeInPlace(void* block, size_t bytes);
    // Null is ignored.
    void Free(void* block);
    // Payload size of a block of this pool (at least what was asked).
    static size_t BlockSize(const void* block);

    // Walks every block and cross-checks links, flags, free lists and bitmaps.
    bool Check() const;
    void Walk(Walker walker, void* userData) const;

    TLSFPool(const TLSFPool&) = delete;
    TLSFPool& operator=(const TLSFPool&) = delete;

    // Sizes below 2^kLinearLog2 fall in evenly spaced classes; above, each
    // power of two is split into 2^kSecondLevelLog2 classes.
    static constexpr int kSecondLevelLog2 = 5;
    static constexpr int kSecondLevelCount = 1 << kSecondLevelLog2;
    static constexpr int kLinearLog2 = kSecondLevelLog2 + 4;
    static constexpr int kFirstLevelCount = 25;  // largest block below 2^33 bytes

    struct Block;

private:
    TLSFPool(char* first, char* end);

    void Insert(Block* block);
    void Remove(Block* block);
    Block* FindFree(size_t size);
    // Splits the tail beyond `size` off a block as a free block, when it is
    // large enough to be one.
    void SplitTail(Block* block, size_t size);

    uint32_t m_FirstLevelMap = 0;
    uint32_t m_SecondLevelMap[kFirstLevelCount] = {};
    Block* m_Free[kFirstLevelCount][kSecondLevelCount] = {};
    Block* m_First;
    Block* m_Sentinel;
    char* m_End;
};
