#pragma once
// A plain growing stream for the kit's tests (the engine's own stream lives
// above the kit): what is stored is appended, reads past the end leave the
// destination as it was.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/Physics/PhysicsKit.h"

namespace kittest {

struct VectorStream : NxStream {
    std::vector<uint8_t> bytes;
    mutable size_t position = 0;
    uint8_t readByte() const override { return Read<uint8_t>(); }
    uint16_t readWord() const override { return Read<uint16_t>(); }
    uint32_t readDword() const override { return Read<uint32_t>(); }
    float readFloat() const override { return Read<float>(); }
    double readDouble() const override { return Read<double>(); }
    void readBuffer(void* buffer, uint32_t size) const override {
        if (position + size > bytes.size()) return;
        std::memcpy(buffer, bytes.data() + position, size);
        position += size;
    }
    NxStream& storeByte(uint8_t b) override { return storeBuffer(&b, 1); }
    NxStream& storeWord(uint16_t w) override { return storeBuffer(&w, 2); }
    NxStream& storeDword(uint32_t d) override { return storeBuffer(&d, 4); }
    NxStream& storeFloat(float f) override { return storeBuffer(&f, 4); }
    NxStream& storeDouble(double f) override { return storeBuffer(&f, 8); }
    NxStream& storeBuffer(const void* buffer, uint32_t size) override {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size);
        return *this;
    }
    template <class T>
    T Read() const {
        T v{};
        readBuffer(&v, sizeof v);
        return v;
    }
};

}  // namespace kittest
