#include "Platform/TLSF/TLSF.h"

#include <new>

// Physical blocks tile the region after the tables; a zero-sized used block
// (the sentinel) closes it so that the last real block has a successor. A
// free block keeps its list links in its own payload, so the smallest block
// is one header plus two links.
struct TLSFPool::Block {
    Block* prevPhys;       // the block just below in memory (null for the first)
    size_t sizeAndFlags;   // payload bytes, a multiple of 16, plus the flags
    Block* nextFree;       // free blocks only
    Block* prevFree;       // free blocks only

    static constexpr size_t kFree = 1;
    static constexpr size_t kPrevFree = 2;
    static constexpr size_t kFlags = kFree | kPrevFree;

    size_t Size() const { return sizeAndFlags & ~kFlags; }
    void SetSize(size_t size) { sizeAndFlags = size | (sizeAndFlags & kFlags); }
    bool IsFree() const { return sizeAndFlags & kFree; }
    bool IsPrevFree() const { return sizeAndFlags & kPrevFree; }
    void SetFree(bool on) { sizeAndFlags = on ? (sizeAndFlags | kFree) : (sizeAndFlags & ~kFree); }
    void SetPrevFree(bool on) { sizeAndFlags = on ? (sizeAndFlags | kPrevFree) : (sizeAndFlags & ~kPrevFree); }
    char* Payload() { return reinterpret_cast<char*>(this) + kHeaderSize; }
    Block* NextPhys() { return reinterpret_cast<Block*>(Payload() + Size()); }
    static Block* FromPayload(const void* p) {
        return reinterpret_cast<Block*>(const_cast<char*>(static_cast<const char*>(p)) - kHeaderSize);
    }

    static constexpr size_t kHeaderSize = 2 * sizeof(void*);
    static constexpr size_t kMinPayload = 2 * sizeof(void*);
};

namespace {
using Block = TLSFPool::Block;

constexpr size_t kAlign = 16;
static_assert(Block::kHeaderSize == kAlign, "headers keep payloads 16-byte aligned");
constexpr size_t kMaxBlock = (size_t(1) << (TLSFPool::kFirstLevelCount + TLSFPool::kLinearLog2 - 1)) - kAlign;

constexpr size_t AlignUp(size_t v, size_t a) { return (v + a - 1) & ~(a - 1); }
constexpr size_t kTablesSize = AlignUp(sizeof(TLSFPool), kAlign);
static_assert(kTablesSize + 2 * Block::kHeaderSize + Block::kMinPayload <= TLSFPool::kMinimumRegionSize,
              "the smallest accepted region must hold the tables and one block");

int HighestBit(size_t v) { return 63 - __builtin_clzll(static_cast<unsigned long long>(v)); }

// Size class of a block size (a multiple of 16 below kMaxBlock).
void Mapping(size_t size, int& fl, int& sl) {
    if (size < (size_t(1) << TLSFPool::kLinearLog2)) {
        fl = 0;
        sl = int(size / kAlign);
    } else {
        int msb = HighestBit(size);
        fl = msb - (TLSFPool::kLinearLog2 - 1);
        sl = int(size >> (msb - TLSFPool::kSecondLevelLog2)) ^ TLSFPool::kSecondLevelCount;
    }
}

// Request size as a block size; 0 when it cannot be described.
size_t AdjustRequest(size_t bytes) {
    if (bytes > kMaxBlock) return 0;
    size_t size = AlignUp(bytes, kAlign);
    return size < Block::kMinPayload ? Block::kMinPayload : size;
}
}  // namespace

TLSFPool::TLSFPool(char* first, char* end) : m_First(reinterpret_cast<Block*>(first)), m_End(end) {
    size_t payload = size_t(end - first) - 2 * Block::kHeaderSize;
    if (payload > kMaxBlock) payload = kMaxBlock;
    m_First->prevPhys = nullptr;
    m_First->sizeAndFlags = payload | Block::kFree;
    m_Sentinel = m_First->NextPhys();
    m_Sentinel->prevPhys = m_First;
    m_Sentinel->sizeAndFlags = Block::kPrevFree;
    Insert(m_First);
}

TLSFPool* TLSFPool::Create(void* memory, size_t bytes) {
    if (!memory || bytes < kMinimumRegionSize) return nullptr;
    uintptr_t start = AlignUp(reinterpret_cast<uintptr_t>(memory), kAlign);
    uintptr_t end = (reinterpret_cast<uintptr_t>(memory) + bytes) & ~uintptr_t(kAlign - 1);
    if (end < start || end - start < kTablesSize + 2 * Block::kHeaderSize + Block::kMinPayload) return nullptr;
    char* first = reinterpret_cast<char*>(start) + kTablesSize;
    return ::new (reinterpret_cast<void*>(start)) TLSFPool(first, reinterpret_cast<char*>(end));
}

void TLSFPool::Destroy(TLSFPool* pool) {
    if (pool) pool->~TLSFPool();
}

void TLSFPool::Insert(Block* block) {
    int fl, sl;
    Mapping(block->Size(), fl, sl);
    Block* head = m_Free[fl][sl];
    block->nextFree = head;
    block->prevFree = nullptr;
    if (head) head->prevFree = block;
    m_Free[fl][sl] = block;
    m_SecondLevelMap[fl] |= 1u << sl;
    m_FirstLevelMap |= 1u << fl;
}

void TLSFPool::Remove(Block* block) {
    int fl, sl;
    Mapping(block->Size(), fl, sl);
    if (block->prevFree) block->prevFree->nextFree = block->nextFree;
    if (block->nextFree) block->nextFree->prevFree = block->prevFree;
    if (m_Free[fl][sl] == block) {
        m_Free[fl][sl] = block->nextFree;
        if (!block->nextFree) {
            m_SecondLevelMap[fl] &= ~(1u << sl);
            if (!m_SecondLevelMap[fl]) m_FirstLevelMap &= ~(1u << fl);
        }
    }
    block->nextFree = block->prevFree = nullptr;
}

TLSFPool::Block* TLSFPool::FindFree(size_t size) {
    // Round up to the next class boundary so any block of the class found fits.
    size_t rounded = size;
    if (size >= (size_t(1) << kLinearLog2)) rounded += (size_t(1) << (HighestBit(size) - kSecondLevelLog2)) - 1;
    int fl, sl;
    Block* block = nullptr;
    if (rounded <= kMaxBlock) {
        Mapping(rounded, fl, sl);
        uint32_t slMap = m_SecondLevelMap[fl] & (~0u << sl);
        if (!slMap) {
            uint32_t flMap = m_FirstLevelMap & (~0u << (fl + 1));
            if (flMap) {
                fl = __builtin_ctz(flMap);
                slMap = m_SecondLevelMap[fl];
            }
        }
        if (slMap) block = m_Free[fl][__builtin_ctz(slMap)];
    }
    if (!block) {
        // Nothing in a larger class: the head of the request's own class may
        // still be big enough (it matters when the pool is nearly full).
        Mapping(size, fl, sl);
        Block* head = m_Free[fl][sl];
        if (head && head->Size() >= size) block = head;
    }
    if (block) Remove(block);
    return block;
}

void TLSFPool::SplitTail(Block* block, size_t size) {
    size_t current = block->Size();
    if (current < size + Block::kHeaderSize + Block::kMinPayload) return;
    block->SetSize(size);
    Block* rest = block->NextPhys();
    rest->prevPhys = block;
    rest->sizeAndFlags = (current - size - Block::kHeaderSize) | Block::kFree;
    Block* next = rest->NextPhys();
    if (next->IsFree()) {
        Remove(next);
        rest->SetSize(rest->Size() + Block::kHeaderSize + next->Size());
        next = rest->NextPhys();
    }
    next->prevPhys = rest;
    next->SetPrevFree(true);
    Insert(rest);
}

void* TLSFPool::Allocate(size_t bytes) {
    size_t size = AdjustRequest(bytes);
    if (!size) return nullptr;
    Block* block = FindFree(size);
    if (!block) return nullptr;
    block->SetFree(false);
    block->NextPhys()->SetPrevFree(false);
    SplitTail(block, size);
    return block->Payload();
}

void TLSFPool::Free(void* p) {
    if (!p) return;
    Block* block = Block::FromPayload(p);
    block->SetFree(true);
    if (block->IsPrevFree()) {
        Block* prev = block->prevPhys;
        Remove(prev);
        prev->SetSize(prev->Size() + Block::kHeaderSize + block->Size());
        block = prev;
    }
    Block* next = block->NextPhys();
    if (next->IsFree()) {
        Remove(next);
        block->SetSize(block->Size() + Block::kHeaderSize + next->Size());
        next = block->NextPhys();
    }
    next->prevPhys = block;
    next->SetPrevFree(true);
    Insert(block);
}

void* TLSFPool::ResizeInPlace(void* p, size_t bytes) {
    if (!p) return nullptr;
    size_t size = AdjustRequest(bytes);
    if (!size) return nullptr;
    Block* block = Block::FromPayload(p);
    size_t current = block->Size();
    if (size <= current) {
        SplitTail(block, size);
        return p;
    }
    Block* next = block->NextPhys();
    if (!next->IsFree() || current + Block::kHeaderSize + next->Size() < size) return nullptr;
    Remove(next);
    block->SetSize(current + Block::kHeaderSize + next->Size());
    Block* after = block->NextPhys();
    after->prevPhys = block;
    after->SetPrevFree(false);
    SplitTail(block, size);
    return p;
}

size_t TLSFPool::BlockSize(const void* p) { return p ? Block::FromPayload(p)->Size() : 0; }

bool TLSFPool::Check() const {
    Block* prev = nullptr;
    bool prevFree = false;
    size_t freeBlocks = 0;
    Block* b = m_First;
    while (b != m_Sentinel) {
        if (b < m_First || b > m_Sentinel) return false;
        size_t size = b->Size();
        if (size < Block::kMinPayload || size % kAlign) return false;
        if (b->prevPhys != prev || b->IsPrevFree() != prevFree) return false;
        if (b->IsFree() && prevFree) return false;  // neighbours should have merged
        if (b->IsFree()) ++freeBlocks;
        prev = b;
        prevFree = b->IsFree();
        b = b->NextPhys();
        if (b <= prev) return false;
    }
    if (m_Sentinel->Size() != 0 || m_Sentinel->IsFree()) return false;
    if (m_Sentinel->prevPhys != prev || m_Sentinel->IsPrevFree() != prevFree) return false;
    if (reinterpret_cast<char*>(m_Sentinel) + Block::kHeaderSize > m_End) return false;

    size_t listed = 0;
    for (int fl = 0; fl < kFirstLevelCount; ++fl) {
        if (bool(m_FirstLevelMap & (1u << fl)) != (m_SecondLevelMap[fl] != 0)) return false;
        for (int sl = 0; sl < kSecondLevelCount; ++sl) {
            Block* head = m_Free[fl][sl];
            if (bool(m_SecondLevelMap[fl] & (1u << sl)) != (head != nullptr)) return false;
            Block* before = nullptr;
            for (Block* f = head; f; f = f->nextFree) {
                if (!f->IsFree() || f->prevFree != before) return false;
                int mfl, msl;
                Mapping(f->Size(), mfl, msl);
                if (mfl != fl || msl != sl) return false;
                if (++listed > freeBlocks) return false;
                before = f;
            }
        }
    }
    return listed == freeBlocks;
}

void TLSFPool::Walk(Walker walker, void* userData) const {
    if (!walker) return;
    for (Block* b = m_First; b != m_Sentinel; b = b->NextPhys())
        walker(b->Payload(), b->Size(), !b->IsFree(), userData);
}
