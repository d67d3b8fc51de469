#include "Runtime/Animation/Kinetra/ValueArray.h"

#include <cstring>

namespace kinetra {

ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator) {
    ValueArrayConstant* constant = Construct<ValueArrayConstant>(allocator);
    if (!constant) return nullptr;
    ResizeArray(allocator, constant->m_Count, constant->m_ValueArray, count, 4);
    ValueConstant* entries = constant->m_ValueArray.Get();
    for (uint32_t i = 0; i < constant->m_Count; ++i) {
        entries[i].m_Type = type;
        entries[i].m_Index = i;
    }
    return constant;
}

ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant& source, memory::Allocator& allocator) {
    ValueArrayConstant* constant = Construct<ValueArrayConstant>(allocator);
    if (!constant) return nullptr;
    ResizeArray(allocator, constant->m_Count, constant->m_ValueArray, source.m_Count, 4);
    if (constant->m_Count != 0)
        std::memcpy(constant->m_ValueArray.Get(), source.m_ValueArray.Get(), sizeof(ValueConstant) * constant->m_Count);
    return constant;
}

void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator) {
    if (!constant) return;
    if (ValueConstant* entries = constant->m_ValueArray.Get()) allocator.Deallocate(entries);
    allocator.Deallocate(constant);
}

int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id) {
    if (!constant) return -1;
    const ValueConstant* entries = constant->m_ValueArray.Get();
    for (uint32_t i = 0; i < constant->m_Count; ++i)
        if (entries[i].m_ID == id) return int32_t(i);
    return -1;
}

}  // namespace kinetra
