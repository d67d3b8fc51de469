#include "Runtime/Core/Memory/StackAllocator.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"

namespace {
constexpr size_t kHeaderSize = 16;
constexpr uint32_t kFreedBit = 1;

// The header before each block: the previous top (8 bytes), then the size
// word (the size times two, bit 0 set once freed) and 4 unused bytes. A block
// of small alignment leaves its header unaligned, so the fields are copied in
// and out rather than accessed in place.
constexpr size_t kPreviousTopOffset = 0;
constexpr size_t kSizeWordOffset = 8;

char* HeaderOf(const void* block) { return const_cast<char*>(static_cast<const char*>(block)) - kHeaderSize; }
char* PreviousTopOf(const void* block) {
    char* top;
    std::memcpy(&top, HeaderOf(block) + kPreviousTopOffset, sizeof top);
    return top;
}
uint32_t SizeWordOf(const void* block) {
    uint32_t word;
    std::memcpy(&word, HeaderOf(block) + kSizeWordOffset, sizeof word);
    return word;
}
void SetSizeWord(void* block, uint32_t word) { std::memcpy(HeaderOf(block) + kSizeWordOffset, &word, sizeof word); }
size_t SizeOf(const void* block) { return SizeWordOf(block) >> 1; }
bool IsFreed(const void* block) { return SizeWordOf(block) & kFreedBit; }

size_t AlignUp(size_t v, size_t align) { return (v + align - 1) & ~(align - 1); }
char* AlignUp(char* p, size_t align) { return reinterpret_cast<char*>(AlignUp(reinterpret_cast<uintptr_t>(p), align)); }
}  // namespace

StackAllocator::StackAllocator(size_t capacity, const char* name) : BaseAllocator(name) {
    m_Block = static_cast<char*>(LowLevelAllocator::Malloc(capacity));
    m_Capacity = m_Block ? capacity : 0;
    m_ReservedSize = m_Capacity;
}

StackAllocator::~StackAllocator() { LowLevelAllocator::Free(m_Block); }

BaseAllocator* StackAllocator::Overflow() { return GetMemoryManager().AllocatorForLabel(kMemTempOverflow); }

char* StackAllocator::EndOfStack() const { return m_Top ? m_Top + SizeOf(m_Top) : m_Block; }

bool StackAllocator::IsInStack(const void* ptr) const {
    const char* p = static_cast<const char*>(ptr);
    return m_Block && p >= m_Block && p < m_Block + m_Capacity;
}

void* StackAllocator::Allocate(size_t size, int align) {
    char* start = AlignUp(EndOfStack(), size_t(align));
    size_t header = AlignUp(kHeaderSize, size_t(align));
    size_t offset = size_t(start - m_Block);
    if (m_Block && size <= AllocationHeader::kMaxBlockSize && offset < m_Capacity &&
        m_Capacity - offset >= AlignUp(size + header, size_t(align))) {
        char* block = start + header;
        std::memcpy(HeaderOf(block) + kPreviousTopOffset, &m_Top, sizeof m_Top);
        SetSizeWord(block, uint32_t(size * 2));
        m_Top = block;
        AddBlockStats(size, kHeaderSize);
        return block;
    }
    BaseAllocator* overflow = Overflow();
    void* p = overflow->Allocate(size, RoundAllocationAlignment(align));
    if (p) {
        m_OverflowBytes += int64_t(overflow->GetBlockSize(p));
        m_OverflowPeak = std::max(m_OverflowPeak, m_OverflowBytes);
    }
    return p;
}

void StackAllocator::Deallocate(void* ptr) {
    if (!ptr) return;
    if (ptr == m_Top) {
        RemoveBlockStats(SizeOf(ptr), kHeaderSize);
        m_Top = PreviousTopOf(ptr);
        while (m_Top && IsFreed(m_Top)) m_Top = PreviousTopOf(m_Top);
    } else if (!IsInStack(ptr)) {
        BaseAllocator* overflow = Overflow();
        m_OverflowBytes -= int64_t(overflow->GetBlockSize(ptr));
        overflow->Deallocate(ptr);
    } else {
        RemoveBlockStats(SizeOf(ptr), kHeaderSize);
        SetSizeWord(ptr, SizeWordOf(ptr) | kFreedBit);
    }
}

void* StackAllocator::Reallocate(void* ptr, size_t size, int align) {
    if (!ptr) return Allocate(size, align);
    if (!IsInStack(ptr)) {
        BaseAllocator* overflow = Overflow();
        size_t oldSize = overflow->GetBlockSize(ptr);
        void* p = overflow->Reallocate(ptr, size, RoundAllocationAlignment(align));
        if (p) {
            m_OverflowBytes += int64_t(overflow->GetBlockSize(p)) - int64_t(oldSize);
            m_OverflowPeak = std::max(m_OverflowPeak, m_OverflowBytes);
        }
        return p;
    }
    size_t oldSize = SizeOf(ptr);
    char* alignedEnd = AlignUp(EndOfStack(), size_t(align));
    size_t used = size_t(alignedEnd - m_Block);
    size_t spaceAfter = used < m_Capacity ? m_Capacity - used : 0;
    bool aligned = reinterpret_cast<uintptr_t>(ptr) % uintptr_t(align) == 0;
    if ((ptr == m_Top || size <= oldSize) && aligned && size < oldSize + spaceAfter) {
        SetSizeWord(ptr, uint32_t(size * 2) | (SizeWordOf(ptr) & kFreedBit));
        m_UsedSize += size - oldSize;
        m_PeakUsedSize = std::max(m_PeakUsedSize, m_UsedSize);
        return ptr;
    }
    void* moved = Allocate(size, align);
    if (!moved) return nullptr;
    std::memcpy(moved, ptr, std::min(oldSize, size));
    Deallocate(ptr);
    return moved;
}

bool StackAllocator::Contains(const void* ptr) {
    if (ptr == m_Top && ptr) return true;
    if (m_Top && IsInStack(ptr)) return true;
    return Overflow()->Contains(ptr);
}

size_t StackAllocator::GetBlockSize(const void* ptr) const {
    return IsInStack(ptr) ? SizeOf(ptr) : Overflow()->GetBlockSize(ptr);
}

void StackAllocator::EndFrame(bool) {
    if (m_Top || m_OverflowBytes > 0 || m_OverflowPeak == 0) return;
    size_t needed = m_Capacity + size_t(m_OverflowPeak);
    size_t capacity = 1;
    while (capacity < needed) capacity = capacity <= 1048576 ? capacity * 2 : capacity + 1048576;
    if (Resize(capacity)) m_OverflowBytes = m_OverflowPeak = 0;
}

bool StackAllocator::Resize(size_t capacity) {
    if (m_Top) {
        ErrorString("The temporary stack of a thread can only be resized while it holds nothing");
        return false;
    }
    if (capacity == 0) {
        LowLevelAllocator::Free(m_Block);
        m_Block = nullptr;
        m_Capacity = m_ReservedSize = 0;
        return true;
    }
    char* block = static_cast<char*>(LowLevelAllocator::Realloc(m_Block, capacity));
    if (!block) return false;
    m_Block = block;
    m_Capacity = capacity;
    m_ReservedSize = capacity;
    return true;
}
