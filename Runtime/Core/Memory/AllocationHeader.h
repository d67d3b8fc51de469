#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// The size header the default allocator and the dynamic heap put before each
// block: the 32-bit word just before the block holds size * 2, plus 1 when
// the block was moved up for alignment; then the word before it holds that
// padding. A raw region of RawSize(size, align) bytes always has room.
namespace AllocationHeader {

// The size word keeps size * 2 in 32 bits.
constexpr size_t kMaxBlockSize = 0x7FFFFFFF;
// What the overview counts as bookkeeping per block.
constexpr size_t kOverheadPerBlock = 19;

inline size_t RawSize(size_t size, int align) { return size + size_t(align) - 1 + 4; }

inline uint32_t ReadWord(const void* at) {
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

inline void WriteWord(void* at, uint32_t v) { std::memcpy(at, &v, 4); }

inline size_t PaddingFor(const void* raw, int align) {
    uintptr_t first = reinterpret_cast<uintptr_t>(raw) + 4;
    uintptr_t block = (first + uintptr_t(align) - 1) & ~(uintptr_t(align) - 1);
    return size_t(block - first);
}

// Writes the header of a block of `size` bytes that starts `padding` bytes
// after raw + 4, and returns the block.
inline void* Write(void* raw, size_t size, size_t padding) {
    char* block = static_cast<char*>(raw) + 4 + padding;
    WriteWord(block - 4, uint32_t(size * 2 + (padding ? 1 : 0)));
    if (padding) WriteWord(block - 8, uint32_t(padding));
    return block;
}

inline void* Layout(void* raw, size_t size, int align) { return Write(raw, size, PaddingFor(raw, align)); }

inline size_t GetSize(const void* block) { return ReadWord(static_cast<const char*>(block) - 4) >> 1; }

inline size_t GetPadding(const void* block) {
    const char* b = static_cast<const char*>(block);
    return (ReadWord(b - 4) & 1) ? ReadWord(b - 8) : 0;
}

inline void* GetRaw(const void* block) {
    return const_cast<char*>(static_cast<const char*>(block)) - 4 - GetPadding(block);
}

}  // namespace AllocationHeader
