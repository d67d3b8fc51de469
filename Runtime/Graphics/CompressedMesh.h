#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"

struct Quaternionf;

// The stored forms of the packed bit vectors (all under the type name
// "PackedBitVector"): items of m_BitSize bits back to back, least significant
// bit first, in m_Data.
using PackedBitData = std::vector<uint8_t, STLAllocator<uint8_t, kMemGeometry>>;

// Floats quantised between m_Start and m_Start + m_Range.
struct PackedBitVectorFloat {
    uint32_t m_NumItems = 0;
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    PackedBitData m_Data;
    uint8_t m_BitSize = 0;

    // Packs the first itemsPerChunk floats of each of chunkCount chunks,
    // chunkStride bytes apart, with bitSize bits (plus ceil(log2(range))
    // with adjustBitSize), at most 32. Equal values pack to range 0.
    void Pack(const float* values, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize,
              bool adjustBitSize);
    // Writes chunkCount chunks (-1: m_NumItems / itemsPerChunk) from item
    // firstItem on; width or range 0 decode to m_Start.
    void Unpack(float* out, int itemsPerChunk, int chunkStride, int firstItem = 0, int chunkCount = -1) const;
    // Holds the bytes its items need.
    bool HasDataFor(uint32_t items) const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr size_t kMinSerializedByteSize = 20;
    static constexpr bool kMightContainPPtr = false;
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
struct PackedBitVectorInt {
    uint32_t m_NumItems = 0;
    PackedBitData m_Data;
    uint8_t m_BitSize = 0;

    // The width is the bit count of the largest value (0 for none or all 0).
    void Pack(const uint32_t* values, uint32_t count);
    void Pack(const uint16_t* values, uint32_t count);
    // m_NumItems values, each masked to m_BitSize bits.
    void Unpack(uint32_t* out) const;
    void Unpack(uint16_t* out) const;
    bool HasDataFor(uint32_t items) const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr size_t kMinSerializedByteSize = 12;
    static constexpr bool kMightContainPPtr = false;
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
struct PackedBitVectorQuat {
    uint32_t m_NumItems = 0;
    PackedBitData m_Data;

    // 3 bits naming the largest component and its sign, then the other three
    // in 9, 10 and 10 bits.
    void Pack(const Quaternionf* values, uint32_t count);
    // m_NumItems quaternions.
    void Unpack(Quaternionf* out) const;
    bool HasDataFor(uint32_t items) const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr size_t kMinSerializedByteSize = 8;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
    }
};

// A mesh stored quantised. An uncompressed mesh stores it all empty.
struct CompressedMesh {
    PackedBitVectorFloat m_Vertices;
    PackedBitVectorFloat m_UV;
    PackedBitVectorFloat m_BindPoses;
    PackedBitVectorFloat m_Normals;
    PackedBitVectorFloat m_Tangents;
    PackedBitVectorInt m_Weights;
    PackedBitVectorInt m_NormalSigns;
    PackedBitVectorInt m_TangentSigns;
    PackedBitVectorInt m_BoneIndices;
    PackedBitVectorInt m_Triangles;
    PackedBitVectorInt m_Colors;

    static const char* GetTypeString() { return "CompressedMesh"; }
    static constexpr size_t kMinSerializedByteSize = 11 * 8;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
        transfer.Transfer(m_BindPoses, "m_BindPoses");
        transfer.Transfer(m_Normals, "m_Normals");
        transfer.Transfer(m_Tangents, "m_Tangents");
        transfer.Transfer(m_Weights, "m_Weights");
        transfer.Transfer(m_NormalSigns, "m_NormalSigns");
        transfer.Transfer(m_TangentSigns, "m_TangentSigns");
        transfer.Transfer(m_BoneIndices, "m_BoneIndices");
        transfer.Transfer(m_Triangles, "m_Triangles");
        transfer.Transfer(m_Colors, "m_Colors");
    }
};
