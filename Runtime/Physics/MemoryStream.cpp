#include "Runtime/Physics/MemoryStream.h"

#include <cstring>

#include "Runtime/Core/Memory/MemoryManager.h"

namespace {
uint8_t* Allocate(uint64_t size) {
    if (size == 0) return nullptr;
    auto* data = static_cast<uint8_t*>(ORVAN_MALLOC_ALIGNED(kMemPhysics, size_t(size), 16));
    std::memset(data, 0, size_t(size));
    return data;
}
}  // namespace

MemoryStream::MemoryStream(uint8_t* data, uint32_t size) : m_Capacity(size) {
    if (data) {
        m_Data = data;
    } else {
        m_Data = Allocate(size);
        m_OwnsBuffer = true;
    }
}

MemoryStream::~MemoryStream() {
    if (m_OwnsBuffer && m_Data) ORVAN_FREE(kMemPhysics, m_Data);
}

uint8_t MemoryStream::readByte() const { return Read<uint8_t>(); }
uint16_t MemoryStream::readWord() const { return Read<uint16_t>(); }
uint32_t MemoryStream::readDword() const { return Read<uint32_t>(); }
float MemoryStream::readFloat() const { return Read<float>(); }
double MemoryStream::readDouble() const { return Read<double>(); }

void MemoryStream::readBuffer(void* buffer, uint32_t size) const {
    if (uint64_t(m_ReadPosition) + size > m_Capacity) return;
    if (size) std::memcpy(buffer, m_Data + m_ReadPosition, size);
    m_ReadPosition += size;
}

NxStream& MemoryStream::storeByte(uint8_t b) { return storeBuffer(&b, sizeof b); }
NxStream& MemoryStream::storeWord(uint16_t w) { return storeBuffer(&w, sizeof w); }
NxStream& MemoryStream::storeDword(uint32_t d) { return storeBuffer(&d, sizeof d); }
NxStream& MemoryStream::storeFloat(float f) { return storeBuffer(&f, sizeof f); }
NxStream& MemoryStream::storeDouble(double f) { return storeBuffer(&f, sizeof f); }

NxStream& MemoryStream::storeBuffer(const void* buffer, uint32_t size) {
    if (uint64_t(m_Length) + size >= m_Capacity) {
        const uint64_t increment = size <= 4096 ? 4096 : 2 * uint64_t(size);
        const uint64_t capacity = m_Capacity + increment;
        if (capacity > UINT32_MAX) return *this;  // a 32-bit stream cannot hold more
        uint8_t* grown = Allocate(capacity);
        if (m_Length) std::memcpy(grown, m_Data, m_Length);
        if (m_OwnsBuffer && m_Data) ORVAN_FREE(kMemPhysics, m_Data);
        m_Data = grown;
        m_OwnsBuffer = true;
        m_Capacity = uint32_t(capacity);
    }
    if (size) std::memcpy(m_Data + m_Length, buffer, size);
    m_Length += size;
    return *this;
}
