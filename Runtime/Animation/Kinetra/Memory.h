#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

// The allocators every Kinetra constant and working memory is built with,
// the offset pointer that keeps a constant relocatable, and the array
// convention (a 32-bit count with an offset pointer to the elements).
// Nothing here knows the engine: the chained allocator's blocks come from a
// pair of functions the engine installs (plain aligned new until then).
namespace kinetra::memory {

class Allocator {
public:
    virtual void* Allocate(uint64_t size, uint64_t align) = 0;
    virtual void Deallocate(void* address) = 0;

protected:
    ~Allocator() = default;  // embedded by value, never deleted through the interface
};

// Where the chained allocator's blocks come from: (bytes, alignment 16) and
// back. The engine points these at its labelled allocation.
using BlockAllocateFunction = void* (*)(size_t size, size_t align);
using BlockFreeFunction = void (*)(void* block);
void SetBlockFunctions(BlockAllocateFunction allocate, BlockFreeFunction free);

// A bump allocator over a chain of blocks, freed only as a whole by Reset.
class ChainedAllocator final : public Allocator {
public:
    explicit ChainedAllocator(uint64_t defaultBlockSize = 4096) : m_DefaultBlockSize(defaultBlockSize) {}
    ~ChainedAllocator() { Reset(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    void* Allocate(uint64_t size, uint64_t align) override;
    void Deallocate(void*) override {}

    // Appends a block of at least size bytes and serves from it; 0 does nothing.
    void AddBlock(uint64_t size);
    // Frees every block; the default block size stays.
    void Reset();

    uint64_t GetDefaultBlockSize() const { return m_DefaultBlockSize; }
    // Inspection: the number of blocks and the tail block's data and capacity.
    size_t GetBlockCount() const;
    const uint8_t* GetTailData() const;
    uint64_t GetTailCapacity() const;

private:
    struct Block {
        Block* next;
        uint8_t* data;
        uint64_t capacity;
    };
    Block* NewBlock(uint64_t capacity);
    void Append(Block* block);

    Block* m_Head = nullptr;
    Block* m_Tail = nullptr;
    uint8_t* m_Free = nullptr;
    uint64_t m_DefaultBlockSize;
};

// A bump allocator over a buffer the caller owns.
class InPlaceAllocator final : public Allocator {
public:
    InPlaceAllocator(void* buffer, uint64_t size)
        : m_Cursor(static_cast<uint8_t*>(buffer)), m_Start(static_cast<uint8_t*>(buffer)), m_Size(size) {}
    void* Allocate(uint64_t size, uint64_t align) override;
    void Deallocate(void*) override {}

private:
    uint8_t* m_Cursor;
    uint8_t* m_Start;
    uint64_t m_Size;
};


// A default-constructed array of count elements from the allocator (at least
// 4-byte aligned); null for 0 elements or when the allocator has no room.
template <class T>
T* NewArray(Allocator& allocator, uint32_t count, uint64_t align = alignof(T)) {
    if (count == 0) return nullptr;
    void* block = allocator.Allocate(uint64_t(count) * sizeof(T), align < 4 ? 4 : align);
    if (!block) return nullptr;
    T* typed = static_cast<T*>(block);
    for (uint32_t i = 0; i < count; ++i) new (typed + i) T();
    return typed;
}

// Gives back a block of the allocator; null does nothing.
inline void FreeBlock(Allocator& allocator, void* block) {
    if (block) allocator.Deallocate(block);
}

}  // namespace kinetra::memory

// A pointer stored as the distance from its own slot to the target, so that a
// blob holding it can be copied byte for byte. The second word keeps the
// address it was last set to and is never used to find the target; following
// the pointer writes nothing, so that jobs on several threads can read one
// constant at once. Copying the pointer object itself would change its
// meaning, so it cannot be copied.
template <class T>
class OffsetPtr {
public:
    OffsetPtr() = default;
    OffsetPtr(const OffsetPtr&) = delete;
    OffsetPtr& operator=(const OffsetPtr&) = delete;

    T* Get() const {
        if (m_Offset == 0) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<intptr_t>(this) + m_Offset);
    }
    void Set(T* target) {
        m_Offset = target ? int64_t(reinterpret_cast<intptr_t>(target) - reinterpret_cast<intptr_t>(this)) : 0;
        m_Mirror = target;
    }
    bool IsNull() const { return m_Offset == 0; }
    explicit operator bool() const { return m_Offset != 0; }
    int64_t GetOffset() const { return m_Offset; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T& operator[](size_t i) const { return Get()[i]; }

    static const char* GetTypeString() { return "OffsetPtr"; }
    // The pointer writes nothing itself: its target is transferred as "data",
    // created first in the transfer's Kinetra allocator (its user data) when
    // the pointer is null.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    int64_t m_Offset = 0;
    T* m_Mirror = nullptr;
};
static_assert(sizeof(OffsetPtr<int>) == 16);

namespace kinetra {

// One record of type T with its defaults, or null when the allocation fails.
template <class T>
T* Construct(memory::Allocator& allocator, uint64_t align = 8) {
    void* memory = allocator.Allocate(sizeof(T), align);
    return memory ? new (memory) T() : nullptr;
}

// Sets an array's count and points it at count new default elements (null for
// 0 or when the allocation fails, with count 0). The old elements are left.
template <class T>
void ResizeArray(memory::Allocator& allocator, uint32_t& count, OffsetPtr<T>& elements, uint32_t newCount,
                 uint64_t align = alignof(T)) {
    count = 0;
    elements.Set(nullptr);
    if (newCount == 0) return;
    void* memory = allocator.Allocate(uint64_t(newCount) * sizeof(T), align);
    if (!memory) return;
    T* typed = static_cast<T*>(memory);
    for (uint32_t i = 0; i < newCount; ++i) new (typed + i) T();
    count = newCount;
    elements.Set(typed);
}

// A Kinetra array seen as a growable sequence by the engine's transfers
// ("vector": count, then elements); resizing allocates in the allocator.
template <class T>
class ArrayTransferView {
public:
    using value_type = T;
    ArrayTransferView(uint32_t& count, OffsetPtr<T>& elements, memory::Allocator* allocator)
        : m_Count(count), m_Elements(elements), m_Allocator(allocator) {}
    T* begin() { return m_Elements.Get(); }
    T* end() { return m_Elements.Get() + m_Count; }
    T* data() { return m_Elements.Get(); }
    size_t size() const { return m_Count; }
    void resize(size_t n) {
        if (m_Allocator) ResizeArray(*m_Allocator, m_Count, m_Elements, uint32_t(n));
        else m_Count = 0, m_Elements.Set(nullptr);
    }
    void clear() { m_Count = 0, m_Elements.Set(nullptr); }

private:
    uint32_t& m_Count;
    OffsetPtr<T>& m_Elements;
    memory::Allocator* m_Allocator;
};

template <class TransferFunction>
memory::Allocator* GetTransferAllocator(TransferFunction& transfer) {
    return static_cast<memory::Allocator*>(transfer.GetUserData());
}

template <class T, class TransferFunction>
void TransferArray(TransferFunction& transfer, uint32_t& count, OffsetPtr<T>& elements, const char* name) {
    ArrayTransferView<T> view(count, elements, GetTransferAllocator(transfer));
    transfer.Transfer(view, name);
}

}  // namespace kinetra

template <class T>
template <class TransferFunction>
void OffsetPtr<T>::Transfer(TransferFunction& transfer) {
    if (transfer.IsBuildingTypeTree()) {
        T local{};
        transfer.Transfer(local, "data");
        return;
    }
    if (IsNull()) {
        if (kinetra::memory::Allocator* allocator = kinetra::GetTransferAllocator(transfer))
            Set(kinetra::Construct<T>(*allocator));
    }
    if (T* target = Get()) {
        transfer.Transfer(*target, "data");
    } else if (transfer.IsReading()) {
        // No room for the record: read it into a throw-away so that the
        // fields after it come from the right place.
        T local{};
        transfer.Transfer(local, "data");
    }
}
