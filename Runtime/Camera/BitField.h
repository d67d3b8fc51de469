#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Serialize/TransferFlags.h"

// A layer mask as serialized: node "BitField" version 2 with one child
// "m_Bits".
struct BitField {
    uint32_t m_Bits = 0;

    BitField() = default;
    explicit BitField(uint32_t bits) : m_Bits(bits) {}

    static const char* GetTypeString() { return "BitField"; }
    static constexpr size_t kMinSerializedByteSize = 4;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(m_Bits, "m_Bits", kMetaFlagInternal | kMetaFlagBitMask);
    }
};
