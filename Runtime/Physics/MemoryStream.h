#pragma once
#include <cstdint>

#include "Platform/Physics/PhysicsKitMeshes.h"

// The stream cooked physics data passes through, in memory: values in native
// byte order, appended at the length written. Reads are bounded by the
// capacity, and every buffer the stream grows is zero-filled, so reading
// past the length written gives zeros. Grows by 4096 bytes at a time (or by
// twice a larger store), always before a store that would fill the buffer.
class MemoryStream final : public NxStream {
public:
    // With data: reads that memory (capacity size) without owning it; with
    // null: owns a zero-filled buffer of size bytes.
    MemoryStream(uint8_t* data, uint32_t size);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    uint8_t readByte() const override;
    uint16_t readWord() const override;
    uint32_t readDword() const override;
    float readFloat() const override;
    double readDouble() const override;
    // Past the capacity: nothing read, nothing moved.
    void readBuffer(void* buffer, uint32_t size) const override;

    NxStream& storeByte(uint8_t b) override;
    NxStream& storeWord(uint16_t w) override;
    NxStream& storeDword(uint32_t d) override;
    NxStream& storeFloat(float f) override;
    NxStream& storeDouble(double f) override;
    NxStream& storeBuffer(const void* buffer, uint32_t size) override;

    uint32_t GetReadPosition() const { return m_ReadPosition; }
    uint32_t GetLength() const { return m_Length; }
    uint32_t GetCapacity() const { return m_Capacity; }
    const uint8_t* GetData() const { return m_Data; }
    bool GetOwnsBuffer() const { return m_OwnsBuffer; }

private:
    template <class T>
    T Read() const {
        T value{};
        readBuffer(&value, sizeof value);
        return value;
    }
    bool m_OwnsBuffer = false;
    mutable uint32_t m_ReadPosition = 0;
    uint32_t m_Length = 0;
    uint32_t m_Capacity = 0;
    uint8_t* m_Data = nullptr;
};
