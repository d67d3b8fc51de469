#include "Runtime/Core/Memory/PointerSet.h"

#include <cstring>

#include "Runtime/Core/Memory/LowLevelAllocator.h"

namespace {
struct Index {
    uint32_t key, l1, l2, l3, word, bit;
};

Index Split(const void* ptr) {
    uint64_t a = reinterpret_cast<uintptr_t>(ptr);
    uint32_t low = uint32_t(a);
    return {uint32_t(a >> 32), low >> 25, (low >> 18) & 127, (low >> 13) & 31, (low >> 9) & 15, (low >> 4) & 31};
}

template <class T>
T* NewTable(size_t& overhead) {
    T* t = static_cast<T*>(LowLevelAllocator::Calloc(sizeof(T)));
    if (t) overhead += sizeof(T);
    return t;
}
}  // namespace

PointerSet::~PointerSet() {
    for (int r = 0; r < m_RegionCount; ++r) {
        Level1* root = m_Regions[r].root;
        if (!root) continue;
        for (Level2* l2 : root->children) {
            if (!l2) continue;
            for (Level3* l3 : l2->children) {
                if (!l3) continue;
                for (Leaf* leaf : l3->leaves) LowLevelAllocator::Free(leaf);
                LowLevelAllocator::Free(l3);
            }
            LowLevelAllocator::Free(l2);
        }
        LowLevelAllocator::Free(root);
    }
    if (m_Regions != m_Fixed) LowLevelAllocator::Free(m_Regions);
}

PointerSet::Region* PointerSet::FindRegion(uint32_t key) const {
    for (int i = 0; i < m_RegionCount; ++i)
        if (m_Regions[i].key == key) return &m_Regions[i];
    return nullptr;
}

PointerSet::Region* PointerSet::AddRegion(uint32_t key, bool& grewBeyondFixed) {
    if (m_RegionCount == m_RegionCapacity) {
        int capacity = m_RegionCapacity * 2;
        auto* grown = static_cast<Region*>(LowLevelAllocator::Malloc(sizeof(Region) * capacity));
        if (!grown) return nullptr;
        std::memcpy(grown, m_Regions, sizeof(Region) * m_RegionCount);
        if (m_Regions != m_Fixed) LowLevelAllocator::Free(m_Regions);
        m_Regions = grown;
        m_RegionCapacity = capacity;
    }
    if (m_RegionCount == kFixedRegions && !m_GrewBeyondFixed) {
        m_GrewBeyondFixed = true;
        grewBeyondFixed = true;
    }
    Region* r = &m_Regions[m_RegionCount++];
    r->key = key;
    r->root = nullptr;
    return r;
}

namespace {
uint64_t PageOf(const void* ptr) { return uint64_t(reinterpret_cast<uintptr_t>(ptr)) >> 13; }
}  // namespace

PointerSet::Leaf* PointerSet::FindLeaf(const void* ptr) const {
    if (PageOf(ptr) == m_LastPage) return m_LastLeaf;
    Index ix = Split(ptr);
    Region* region = FindRegion(ix.key);
    if (!region || !region->root) return nullptr;
    Level2* l2 = region->root->children[ix.l1];
    if (!l2) return nullptr;
    Level3* l3 = l2->children[ix.l2];
    return l3 ? l3->leaves[ix.l3] : nullptr;
}

PointerSet::InsertResult PointerSet::Insert(const void* ptr) {
    Index ix = Split(ptr);
    if (PageOf(ptr) == m_LastPage) {
        uint32_t mask = 1u << ix.bit;
        if (!(m_LastLeaf->bits[ix.word] & mask)) {
            m_LastLeaf->bits[ix.word] |= mask;
            ++m_LastLeaf->count;
        }
        return InsertResult::kInserted;
    }
    bool grew = false;
    Region* region = FindRegion(ix.key);
    if (!region) region = AddRegion(ix.key, grew);
    if (!region) return InsertResult::kOutOfMemory;
    if (!region->root && !(region->root = NewTable<Level1>(m_Overhead))) return InsertResult::kOutOfMemory;
    Level2*& l2 = region->root->children[ix.l1];
    if (!l2 && !(l2 = NewTable<Level2>(m_Overhead))) return InsertResult::kOutOfMemory;
    Level3*& l3 = l2->children[ix.l2];
    if (!l3 && !(l3 = NewTable<Level3>(m_Overhead))) return InsertResult::kOutOfMemory;
    Leaf*& leaf = l3->leaves[ix.l3];
    if (!leaf && !(leaf = NewTable<Leaf>(m_Overhead))) return InsertResult::kOutOfMemory;
    m_LastPage = PageOf(ptr);
    m_LastLeaf = leaf;
    uint32_t mask = 1u << ix.bit;
    if (!(leaf->bits[ix.word] & mask)) {
        leaf->bits[ix.word] |= mask;
        ++leaf->count;
    }
    return grew ? InsertResult::kInsertedBeyondFixedRegions : InsertResult::kInserted;
}

bool PointerSet::Remove(const void* ptr) {
    Index ix = Split(ptr);
    Leaf* leaf = PageOf(ptr) == m_LastPage ? m_LastLeaf : nullptr;
    Leaf** slot = nullptr;  // where the leaf hangs, found only when it is freed
    if (!leaf) {
        Region* region = FindRegion(ix.key);
        if (!region || !region->root) return false;
        Level2* l2 = region->root->children[ix.l1];
        if (!l2) return false;
        Level3* l3 = l2->children[ix.l2];
        if (!l3) return false;
        slot = &l3->leaves[ix.l3];
        leaf = *slot;
        if (!leaf) return false;
    }
    uint32_t mask = 1u << ix.bit;
    if (!(leaf->bits[ix.word] & mask)) return false;
    leaf->bits[ix.word] &= ~mask;
    if (--leaf->count == 0) {
        if (!slot) {
            Level3* l3 = FindRegion(ix.key)->root->children[ix.l1]->children[ix.l2];
            slot = &l3->leaves[ix.l3];
        }
        LowLevelAllocator::Free(leaf);
        *slot = nullptr;
        m_Overhead -= sizeof(Leaf);
        m_LastPage = ~uint64_t(0);
        m_LastLeaf = nullptr;
        return true;
    }
    m_LastPage = PageOf(ptr);
    m_LastLeaf = leaf;
    return true;
}

bool PointerSet::Contains(const void* ptr) const {
    Leaf* leaf = FindLeaf(ptr);
    Index ix = Split(ptr);
    return leaf && (leaf->bits[ix.word] & (1u << ix.bit));
}
