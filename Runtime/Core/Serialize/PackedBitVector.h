#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"

struct Quaternionf;

// The stored forms of the packed bit vectors of meshes and animation clips
// (all under the type name "PackedBitVector"): items of m_BitSize bits back
// to back, least significant bit first, filling each byte from bit 0 up, in
// m_Data. A stored count is only as good as the bytes behind it: readers ask
// HoldsItsCount (or HasDataFor) before they size anything by m_NumItems.
using PackedBitData = std::vector<uint8_t, STLAllocator<uint8_t, kMemGeometry>>;

// What the three forms share: the count and the bytes behind it.
template <class Self>
struct PackedBitVectorBase {
    uint32_t m_NumItems = 0;
    PackedBitData m_Data;

    bool HoldsItsCount() const { return static_cast<const Self&>(*this).HasDataFor(m_NumItems); }
    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool kMightContainPPtr = false;
};

// Floats quantised between m_Start and m_Start + m_Range.
struct PackedBitVectorFloat : PackedBitVectorBase<PackedBitVectorFloat> {
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    uint8_t m_BitSize = 0;

    // Packs the first itemsPerChunk floats of each of chunkCount chunks,
    // chunkStride bytes apart, with bitSize bits (plus ceil(log2(range))
    // with adjustBitSize), at most 32. Equal values (or none) pack to range 0.
    void Pack(const float* values, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize,
              bool adjustBitSize);
    // Packs one run of floats the way clips store them: the range exactly as
    // found (an empty run keeps start +inf and range -inf) and each step
    // taken in single precision.
    void PackRun(const float* values, uint32_t count, int bitSize);
    // Writes chunkCount chunks (-1: m_NumItems / itemsPerChunk) from item
    // firstItem on; width or range 0 (or a range that is not a positive
    // number) decode to m_Start.
    void Unpack(float* out, int itemsPerChunk, int chunkStride, int firstItem = 0, int chunkCount = -1) const;
    // Holds the bytes its items need, and at least `items` items.
    bool HasDataFor(uint32_t items) const;

    static constexpr size_t kMinSerializedByteSize = 20;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Range, "m_Range");
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

// Unsigned integers of m_BitSize bits.
struct PackedBitVectorInt : PackedBitVectorBase<PackedBitVectorInt> {
    uint8_t m_BitSize = 0;

    // The width is the bit count of the largest value (0 for none or all 0).
    void Pack(const uint32_t* values, uint32_t count);
    void Pack(const uint16_t* values, uint32_t count);
    // m_NumItems values, each masked to m_BitSize bits.
    void Unpack(uint32_t* out) const;
    void Unpack(uint16_t* out) const;
    bool HasDataFor(uint32_t items) const;

    static constexpr size_t kMinSerializedByteSize = 12;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

// Quaternions of exactly 32 bits each.
struct PackedBitVectorQuat : PackedBitVectorBase<PackedBitVectorQuat> {
    // 3 bits naming the largest component (the first of equals) and its
    // sign, then the other three in 9, 10 and 10 bits.
    void Pack(const Quaternionf* values, uint32_t count);
    // m_NumItems quaternions.
    void Unpack(Quaternionf* out) const;
    bool HasDataFor(uint32_t items) const;

    static constexpr size_t kMinSerializedByteSize = 8;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
    }
};
