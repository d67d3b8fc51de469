#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Quaternionf.h"

// Bit-packed items, least significant bit first, filling each byte from bit 0
// up. Three stored shapes share it: integers (with their bit size),
// quaternions (always 32 bits each) and floats (quantised over their range).
class PackedBitVector {
public:
    uint32_t m_NumItems = 0;
    float m_Range = 0;
    float m_Start = 0;
    std::vector<uint8_t> m_Data;
    uint8_t m_BitSize = 0;

    // Integers: the exact width of the largest value (0 for all zeros).
    void StoreIntegers(const uint32_t* values, uint32_t count);
    void LoadIntegers(uint32_t* output) const;

    // Quaternions: the largest component is dropped (3-bit header: its index,
    // plus 4 when negative) and the others take 9, 10 and 10 bits.
    void StoreQuaternions(const Quaternionf* values, uint32_t count);
    void LoadQuaternions(Quaternionf* output) const;

    // Floats: bitSize bits each over [smallest, largest].
    void StoreFloats(const float* values, uint32_t count, int bitSize);
    void LoadFloats(float* output) const;

    template <class TransferFunction>
    void TransferIntegerShape(TransferFunction& transfer) {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
    template <class TransferFunction>
    void TransferQuaternionShape(TransferFunction& transfer) {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Align();
    }
    template <class TransferFunction>
    void TransferFloatShape(TransferFunction& transfer) {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Range, "m_Range");
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

enum class PackedBitVectorShape { kIntegers, kQuaternions, kFloats };

// One shape of a PackedBitVector as a transferable node "PackedBitVector".
template <PackedBitVectorShape Shape>
struct PackedBitVectorNode {
    PackedBitVector& vector;
    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        if constexpr (Shape == PackedBitVectorShape::kIntegers) vector.TransferIntegerShape(transfer);
        else if constexpr (Shape == PackedBitVectorShape::kQuaternions) vector.TransferQuaternionShape(transfer);
        else vector.TransferFloatShape(transfer);
    }
};
