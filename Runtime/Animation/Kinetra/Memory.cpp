#include "Runtime/Animation/Kinetra/Memory.h"

#include <cstdint>
#include <new>

namespace kinetra::memory {
namespace {

void* DefaultBlockAllocate(size_t size, size_t align) {
    return ::operator new(size, std::align_val_t(align), std::nothrow);
}
void DefaultBlockFree(void* block) { ::operator delete(block, std::align_val_t(16)); }

BlockAllocateFunction s_BlockAllocate = &DefaultBlockAllocate;
BlockFreeFunction s_BlockFree = &DefaultBlockFree;

uint8_t* AlignUp(uint8_t* p, uint64_t align) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(p);
    return reinterpret_cast<uint8_t*>((value + (align - 1)) & ~uintptr_t(align - 1));
}

}  // namespace

void SetBlockFunctions(BlockAllocateFunction allocate, BlockFreeFunction free) {
    s_BlockAllocate = allocate ? allocate : &DefaultBlockAllocate;
    s_BlockFree = free ? free : &DefaultBlockFree;
}

ChainedAllocator::Block* ChainedAllocator::NewBlock(uint64_t capacity) {
    // Header, up to 15 bytes to reach a 16-byte boundary, then the data.
    const uint64_t total = sizeof(Block) + 15 + capacity;
    void* memory = s_BlockAllocate(size_t(total), 16);
    if (!memory) return nullptr;
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    block->data = AlignUp(reinterpret_cast<uint8_t*>(block + 1), 16);
    block->capacity = capacity;
    return block;
}

void ChainedAllocator::Append(Block* block) {
    if (m_Tail) m_Tail->next = block;
    else m_Head = block;
    m_Tail = block;
    m_Free = block->data;
}

void* ChainedAllocator::Allocate(uint64_t size, uint64_t align) {
    if (!m_Head) {
        Block* first = NewBlock(m_DefaultBlockSize);
        if (!first) return nullptr;
        Append(first);
    }
    if (m_Free + size + align - 1 > m_Tail->data + m_Tail->capacity) {
        Block* next = NewBlock(size > m_DefaultBlockSize ? size : m_DefaultBlockSize);
        if (!next) return nullptr;
        Append(next);
    }
    uint8_t* result = AlignUp(m_Free, align);
    m_Free = result + size;
    return result;
}

void ChainedAllocator::AddBlock(uint64_t size) {
    if (size == 0) return;
    const uint64_t capacity = !m_Head ? size : (size > m_DefaultBlockSize ? size : m_DefaultBlockSize);
    if (Block* block = NewBlock(capacity)) Append(block);
}

void ChainedAllocator::Reset() {
    for (Block* block = m_Head; block;) {
        Block* next = block->next;
        s_BlockFree(block);
        block = next;
    }
    m_Head = m_Tail = nullptr;
    m_Free = nullptr;
}

size_t ChainedAllocator::GetBlockCount() const {
    size_t count = 0;
    for (Block* block = m_Head; block; block = block->next) ++count;
    return count;
}
const uint8_t* ChainedAllocator::GetTailData() const { return m_Tail ? m_Tail->data : nullptr; }
uint64_t ChainedAllocator::GetTailCapacity() const { return m_Tail ? m_Tail->capacity : 0; }

void* InPlaceAllocator::Allocate(uint64_t size, uint64_t align) {
    uint8_t* result = AlignUp(m_Cursor, align);
    if (result + size > m_Start + m_Size) return nullptr;
    m_Cursor = result + size;
    return result;
}

}  // namespace kinetra::memory
