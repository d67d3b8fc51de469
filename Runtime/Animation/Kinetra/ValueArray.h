#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/Memory.h"

namespace kinetra {

// Value type codes of a ValueConstant.
enum ValueType : uint32_t {
    kFloatType = 1,
    kIntType = 3,
    kBoolType = 4,
    kPositionType = 6,
    kQuaternionType = 7,
    kScaleType = 8,
    kTriggerType = 9,
    kNoneType = 10,
};

// Which value exists: its identifier, a secondary identifier, its type and
// its index inside the group of its type.
struct ValueConstant {
    uint32_t m_ID = 0;
    uint32_t m_TypeID = 0;
    uint32_t m_Type = kNoneType;
    uint32_t m_Index = 0;

    static const char* GetTypeString() { return "ValueConstant"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_TypeID, "m_TypeID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};

struct ValueArrayConstant {
    uint32_t m_Count = 0;
    OffsetPtr<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferArray(transfer, m_Count, m_ValueArray, "m_ValueArray");
    }
};

// count entries of the type, indexed 0..count-1; null when allocation fails.
ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator);
// A new constant with a byte copy of the entries.
ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant& constant, memory::Allocator& allocator);
// Frees the entries, then the header; null does nothing.
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);
// The position of the first entry with that ID; -1 when none (or null, or empty).
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);

}  // namespace kinetra
