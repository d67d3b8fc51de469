#pragma once
// The measuring part of AnimationContent.h.
#include <algorithm>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"

namespace AnimationContent {

// Serves from a chained allocator and keeps the offset one bump block would
// reach with the same requests.
class MeasuringAllocator final : public kinetra::memory::Allocator {
public:
    void* Allocate(uint64_t size, uint64_t align) override {
        // The chained allocator asks for room for the worst alignment.
        m_Needed = std::max(m_Needed, m_Offset + size + align - 1);
        m_Offset = (m_Offset + align - 1) / align * align + size;
        return m_Backing.Allocate(size, align);
    }
    void Deallocate(void*) override {}
    uint64_t GetOffset() const { return std::max(m_Offset, m_Needed); }

private:
    kinetra::memory::ChainedAllocator m_Backing{1 << 16};
    uint64_t m_Offset = 0;
    uint64_t m_Needed = 0;
};

template <class T>
uint32_t MeasureBlob(T& constant, kinetra::memory::Allocator& owner) {
    DynamicArray<uint8_t> buffer;
    {
        MemoryCacheWriter sink(buffer);
        BinaryWriteTransfer transfer;
        // Writing may add the missing sub-records: they belong to the owner.
        transfer.SetUserData(&owner);
        transfer.GetCachedWriter().InitWrite(sink);
        transfer.Transfer(constant, "Base");
        transfer.GetCachedWriter().CompleteWriting();
    }
    MeasuringAllocator measuring;
    T* copy = kinetra::Construct<T>(measuring, 16);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer;
    transfer.SetUserData(static_cast<kinetra::memory::Allocator*>(&measuring));
    transfer.GetCachedReader().InitRead(source, 0, buffer.size());
    transfer.Transfer(*copy, "Base");
    transfer.GetCachedReader().End();
    return uint32_t(std::min<uint64_t>(measuring.GetOffset(), UINT32_MAX));
}

}  // namespace AnimationContent
