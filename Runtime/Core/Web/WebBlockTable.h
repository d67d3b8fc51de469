#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Memory/MemoryLabels.h"

// The memory of an uncompressed web-stream body: fixed 102,400-byte blocks,
// each allocated when the first byte for it arrives, never past the expected
// size. The pointer table is made once, so readers of complete files never
// see it move.
class WebBlockTable {
public:
    static constexpr size_t kBlockSize = 102400;

    explicit WebBlockTable(MemoryLabel label) : m_Label(label) {}
    ~WebBlockTable() { Free(); }
    WebBlockTable(const WebBlockTable&) = delete;
    WebBlockTable& operator=(const WebBlockTable&) = delete;

    // Room for expectedSize bytes (⌊expected / 102,400⌋ + 1 blocks); no block yet.
    bool Init(uint64_t expectedSize);
    bool IsInitialized() const { return m_Blocks != nullptr; }
    // Copies count bytes to offset; false (console message printed) when a
    // block cannot be allocated or the range passes the expected size.
    bool Write(uint64_t offset, const void* bytes, size_t count);
    // Bytes [offset, offset + count) into out; false when any is outside the
    // allocated blocks.
    bool Read(uint64_t offset, void* out, size_t count) const;
    size_t GetBlockCount() const { return m_BlockCount; }
    // Null while the block has not been allocated.
    const uint8_t* GetBlock(size_t index) const { return index < m_BlockCount ? m_Blocks[index] : nullptr; }
    uint64_t GetCapacity() const { return m_Capacity; }
    void Free();

private:
    MemoryLabel m_Label;
    uint8_t** m_Blocks = nullptr;
    size_t m_BlockCount = 0;
    uint64_t m_Capacity = 0;
};
