#include "Runtime/NavMesh/Library/NodePool.h"

#include <cstring>
#include <new>

#include "Runtime/NavMesh/Library/NavServices.h"

uint32_t dtSearchNodePool::hashHandle(dtPolyHandle h) {
    h = ~(h << 15) + h;
    h ^= h >> 10;
    h += h << 3;
    h ^= h >> 6;
    h += ~(h << 11);
    h ^= h >> 16;
    return h;
}

dtSearchNodePool* dtSearchNodePool::create(int capacity, int hashSize) {
    if (capacity < 0 || capacity > 65535 || hashSize <= 0) return nullptr;
    void* block = dtAlloc(sizeof(dtSearchNodePool));
    if (!block) return nullptr;
    dtSearchNodePool* pool = new (block) dtSearchNodePool();
    pool->m_Nodes = static_cast<dtSearchNode*>(dtAlloc(sizeof(dtSearchNode) * (capacity ? capacity : 1)));
    pool->m_Buckets = static_cast<uint16_t*>(dtAlloc(sizeof(uint16_t) * hashSize));
    pool->m_Chain = static_cast<uint16_t*>(dtAlloc(sizeof(uint16_t) * (capacity ? capacity : 1)));
    if (!pool->m_Nodes || !pool->m_Buckets || !pool->m_Chain) {
        destroy(pool);
        return nullptr;
    }
    pool->m_Capacity = capacity;
    pool->m_HashSize = hashSize;
    std::memset(pool->m_Buckets, 0xFF, sizeof(uint16_t) * hashSize);
    std::memset(pool->m_Chain, 0xFF, sizeof(uint16_t) * (capacity ? capacity : 1));
    return pool;
}

void dtSearchNodePool::destroy(dtSearchNodePool* pool) {
    if (!pool) return;
    dtFree(pool->m_Nodes);
    dtFree(pool->m_Buckets);
    dtFree(pool->m_Chain);
    dtFree(pool);
}

void dtSearchNodePool::resetPool() {
    std::memset(m_Buckets, 0xFF, sizeof(uint16_t) * m_HashSize);
    m_Count = 0;
}

dtSearchNode* dtSearchNodePool::lookupNode(dtPolyHandle handle) const {
    uint32_t bucket = hashHandle(handle) & static_cast<uint32_t>(m_HashSize - 1);
    for (uint16_t i = m_Buckets[bucket]; i != 0xFFFF; i = m_Chain[i])
        if (m_Nodes[i].handle == handle) return &m_Nodes[i];
    return nullptr;
}

dtSearchNode* dtSearchNodePool::acquireNode(dtPolyHandle handle) {
    uint32_t bucket = hashHandle(handle) & static_cast<uint32_t>(m_HashSize - 1);
    for (uint16_t i = m_Buckets[bucket]; i != 0xFFFF; i = m_Chain[i])
        if (m_Nodes[i].handle == handle) return &m_Nodes[i];
    if (m_Count >= m_Capacity) return nullptr;
    uint16_t index = static_cast<uint16_t>(m_Count++);
    dtSearchNode& node = m_Nodes[index];
    node.cost = 0;
    node.total = 0;
    node.parentAndState = 0;
    node.handle = handle;
    m_Chain[index] = m_Buckets[bucket];
    m_Buckets[bucket] = index;
    return &node;
}

dtOpenList* dtOpenList::create(int capacity) {
    void* block = dtAlloc(sizeof(dtOpenList));
    if (!block) return nullptr;
    dtOpenList* list = new (block) dtOpenList();
    list->m_Heap = static_cast<dtSearchNode**>(dtAlloc(sizeof(dtSearchNode*) * (capacity + 1)));
    if (!list->m_Heap) {
        dtFree(list);
        return nullptr;
    }
    list->m_Capacity = capacity;
    return list;
}

void dtOpenList::destroy(dtOpenList* list) {
    if (!list) return;
    dtFree(list->m_Heap);
    dtFree(list);
}

void dtOpenList::siftUp(int i, dtSearchNode* node) {
    while (i > 0) {
        int parent = (i - 1) / 2;
        if (!(node->total < m_Heap[parent]->total)) break;
        m_Heap[i] = m_Heap[parent];
        i = parent;
    }
    m_Heap[i] = node;
}

void dtOpenList::trickleDown(int i, dtSearchNode* node) {
    int child = 2 * i + 1;
    while (child < m_Size) {
        if (child + 1 < m_Size && m_Heap[child]->total > m_Heap[child + 1]->total) ++child;
        m_Heap[i] = m_Heap[child];
        i = child;
        child = 2 * i + 1;
    }
    siftUp(i, node);
}

void dtOpenList::pushNode(dtSearchNode* node) {
    // The list holds at most capacity + 1 entries; a search never opens more nodes than its pool holds.
    if (m_Size > m_Capacity) return;
    ++m_Size;
    siftUp(m_Size - 1, node);
}

dtSearchNode* dtOpenList::popBest() {
    dtSearchNode* best = m_Heap[0];
    --m_Size;
    if (m_Size > 0) trickleDown(0, m_Heap[m_Size]);
    return best;
}

void dtOpenList::reposition(dtSearchNode* node) {
    for (int i = 0; i < m_Size; ++i) {
        if (m_Heap[i] == node) {
            siftUp(i, node);
            return;
        }
    }
}
