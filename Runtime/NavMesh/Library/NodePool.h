#pragma once
#include <cstdint>

#include "Runtime/NavMesh/Library/NavTypes.h"

struct dtSearchNode {
    float position[3];
    float cost;
    float total;
    uint32_t parentAndState;  // bits 0-29 parent index + 1, bit 30 open, bit 31 closed
    dtPolyHandle handle;

    static constexpr uint32_t kOpen = 1u << 30;
    static constexpr uint32_t kClosed = 1u << 31;
    static constexpr uint32_t kParentMask = (1u << 30) - 1;
    uint32_t parent() const { return parentAndState & kParentMask; }
    void setParent(uint32_t parentPlusOne) { parentAndState = (parentAndState & ~kParentMask) | (parentPlusOne & kParentMask); }
    bool isOpen() const { return (parentAndState & kOpen) != 0; }
    bool isClosed() const { return (parentAndState & kClosed) != 0; }
};

class dtSearchNodePool {
public:
    // Capacity at most 65535; hash size a power of two.
    static dtSearchNodePool* create(int capacity, int hashSize);
    static void destroy(dtSearchNodePool* pool);

    void resetPool();
    dtSearchNode* lookupNode(dtPolyHandle handle) const;
    dtSearchNode* acquireNode(dtPolyHandle handle);
    uint32_t nodeIndex(const dtSearchNode* node) const { return static_cast<uint32_t>(node - m_Nodes); }
    dtSearchNode* nodeAt(uint32_t index) { return &m_Nodes[index]; }
    // The parent of a node, or null for none.
    dtSearchNode* parentOf(const dtSearchNode* node) { return node->parent() ? &m_Nodes[node->parent() - 1] : nullptr; }
    int capacity() const { return m_Capacity; }
    int nodeCount() const { return m_Count; }

    static uint32_t hashHandle(dtPolyHandle h);

private:
    dtSearchNodePool() = default;
    dtSearchNode* m_Nodes = nullptr;
    uint16_t* m_Buckets = nullptr;
    uint16_t* m_Chain = nullptr;
    int32_t m_Capacity = 0;
    int32_t m_HashSize = 0;
    int32_t m_Count = 0;
};

class dtOpenList {
public:
    static dtOpenList* create(int capacity);
    static void destroy(dtOpenList* list);

    void pushNode(dtSearchNode* node);
    dtSearchNode* popBest();
    void reposition(dtSearchNode* node);
    void emptyList() { m_Size = 0; }
    bool isEmpty() const { return m_Size == 0; }
    int size() const { return m_Size; }
    dtSearchNode* at(int i) const { return m_Heap[i]; }

private:
    dtOpenList() = default;
    void siftUp(int i, dtSearchNode* node);
    void trickleDown(int i, dtSearchNode* node);
    dtSearchNode** m_Heap = nullptr;
    int32_t m_Capacity = 0;
    int32_t m_Size = 0;
};
