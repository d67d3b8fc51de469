#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/DynamicArray.h"

// Builds a relocatable blob: one byte array holding a tree of structures in
// which every internal pointer is an offset relative to the pointer field
// itself, so the blob can be copied or moved as bytes.
//
// The structures' own write code drives it. Writing a structure: when
// IsNewBlock(), PushBlock its size; write its fields in order; for each
// offset-pointer field call WriteOffsetPointer and, when it has a target,
// write the target right away (it pushes its own block at the end of the
// output); pop the block once the structure is done when it pushed one.
class BlobWriter {
public:
    // Byte-swapped output.
    static constexpr int kOptionSwapBytes = 0x200;
    // The running platform.
    static constexpr int kNativeTarget = -2;

    // The output is not owned.
    BlobWriter(DynamicArray<uint8_t>& output, int options, int target);

    // A block for one structure at the end of the output, aligned (a power of
    // two); padding and contents start as zeros.
    void PushBlock(size_t size, const void* source, size_t alignment);
    void PopBlock() { m_Blocks.pop_back(); }
    // One offset-pointer field of the top block: the distance to where the
    // next aligned block will start, or 0 without a target. It takes 8 bytes
    // with wide offsets (4 otherwise), and 16 for the running platform.
    void WriteOffsetPointer(bool hasTarget, size_t alignment);
    // Stores an offset at a position of the output, 8 or 4 bytes.
    void WriteOffset(size_t position, int64_t value);

    // A plain field at the top block's write position.
    template <class T>
    void Write(const T& value) {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        WriteBytes(bytes, sizeof(T), true);
    }
    // Raw bytes at the top block's write position; swapped as one value when asked.
    void WriteBytes(const void* data, size_t size, bool swapAsValue);

    bool IsNativeTarget() const { return m_Target == kNativeTarget; }
    bool IsNewBlock() const { return m_NewBlock != 0; }
    bool HasWideOffsets() const { return m_WideOffsets != 0; }
    bool IsSwapping() const { return m_Swap != 0; }
    // Bytes written so far in the top block; 0 without one.
    size_t GetWrittenInBlock() const { return m_Blocks.empty() ? 0 : m_Blocks.back().written; }
    size_t GetBlockDepth() const { return m_Blocks.size(); }

private:
    struct Block {
        size_t start;
        size_t written;
        const void* source;
        size_t size;
    };

    DynamicArray<uint8_t>& m_Output;
    int m_Target;
    uint8_t m_NewBlock = 1;
    uint8_t m_WideOffsets;
    uint8_t m_Swap;
    std::vector<Block, STLAllocator<Block, kMemAnimation>> m_Blocks;
};
