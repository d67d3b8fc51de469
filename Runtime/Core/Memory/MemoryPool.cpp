#include "Runtime/Core/Memory/MemoryPool.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Memory/TempString.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

namespace {
constexpr int kMinBlockSize = 8;

// Blocks of odd sizes are not pointer-aligned: links go through memcpy.
void* ReadLink(const void* block) {
    void* next;
    std::memcpy(&next, block, sizeof next);
    return next;
}
void WriteLink(void* block, void* next) { std::memcpy(block, &next, sizeof next); }
}  // namespace

MemoryPool::MemoryPool(bool, const char*, int blockSize, int bubbleSize, MemoryLabel label)
    : m_BlockSize(std::max(blockSize, kMinBlockSize)),
      m_BubbleSize(std::max(bubbleSize, m_BlockSize)),
      m_BlocksPerBubble(m_BubbleSize / m_BlockSize),
      m_Label(label) {}

MemoryPool::~MemoryPool() { DeallocateAll(); }

void* MemoryPool::Allocate(size_t size) {
    if (size > size_t(m_BlockSize)) {
        TempString text = FormatTempString("requested larger amount than block size! requested: %zu, blocksize: %d",
                                           size, m_BlockSize);
        ErrorString(text.c_str());
        return nullptr;
    }
    if (!m_FreeList) AddBubble();
    if (!m_FreeList) return nullptr;
    void* block = m_FreeList;
    m_FreeList = ReadLink(block);
    return block;
}

void MemoryPool::Deallocate(void* block) {
    if (!block) return;
    WriteLink(block, m_FreeList);
    m_FreeList = block;
}

void MemoryPool::AddBubble() {
    if (!m_CanGrow) return;
    char* bubble = static_cast<char*>(MallocWithLabel(size_t(m_BubbleSize), 16, m_Label, 0, "", __LINE__));
    if (bubble && m_BubbleCount == m_BubbleCapacity) {
        int capacity = m_BubbleCapacity ? m_BubbleCapacity * 2 : 1;
        void* grown = ReallocWithLabel(m_Bubbles, sizeof(void*) * size_t(capacity), 16, m_Label, 0, "", __LINE__);
        if (grown) {
            m_Bubbles = static_cast<void**>(grown);
            m_BubbleCapacity = capacity;
        } else {
            FreeWithLabel(bubble, m_Label);
            bubble = nullptr;
        }
    }
    if (!bubble) {
        ErrorString("out of memory!");
        return;
    }
    m_Bubbles[m_BubbleCount++] = bubble;
    for (int i = 0; i + 1 < m_BlocksPerBubble; ++i)
        WriteLink(bubble + size_t(i) * size_t(m_BlockSize), bubble + size_t(i + 1) * size_t(m_BlockSize));
    WriteLink(bubble + size_t(m_BlocksPerBubble - 1) * size_t(m_BlockSize), m_FreeList);
    m_FreeList = bubble;
}

void MemoryPool::DeallocateAll() {
    for (int i = 0; i < m_BubbleCount; ++i) FreeWithLabel(m_Bubbles[i], m_Label);
    FreeWithLabel(m_Bubbles, m_Label);
    m_Bubbles = nullptr;
    m_BubbleCount = m_BubbleCapacity = 0;
    m_FreeList = nullptr;
}

namespace {
using PoolList = std::vector<MemoryPool*, STLAllocator<MemoryPool*, kMemPoolAlloc>>;
PoolList* g_Pools = nullptr;

}  // namespace

void CreateMemoryPoolRegistry() {
    if (!g_Pools) g_Pools = ORVAN_NEW(PoolList, kMemPoolAlloc);
}

void DestroyMemoryPoolRegistry() {
    if (!g_Pools) return;
    for (MemoryPool* pool : *g_Pools) ORVAN_DELETE(pool, kMemPoolAlloc);
    ORVAN_DELETE(g_Pools, kMemPoolAlloc);
    g_Pools = nullptr;
}

void RegisterMemoryPool(MemoryPool* pool) {
    // A pool registered before the engine start-up still finds a list.
    CreateMemoryPoolRegistry();
    g_Pools->push_back(pool);
}

int GetRegisteredMemoryPoolCount() { return g_Pools ? int(g_Pools->size()) : 0; }

void RegisterMemoryPoolRegistry(ModuleRegistry& registry) {
    registry.AddStartupPair(&CreateMemoryPoolRegistry, &DestroyMemoryPoolRegistry);
}
