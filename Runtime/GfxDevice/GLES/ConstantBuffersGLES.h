#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Misc/DynamicArray.h"

// Shader constant buffers over GL uniform buffers: one CPU shadow and one GL
// buffer per distinct (buffer name, size), the binding point each is to take
// at the next draw, and uploads of dirty shadows only. The OpenGL ES 3
// device uses all of it; the ES 2 device keeps an empty table.
class ConstantBuffersGLES {
public:
    struct Buffer {
        uint8_t* shadow = nullptr;
        uint32_t glBuffer = 0;
        int16_t bindIndex = -1;  // -1: not bound at the next draw
        uint8_t dirty = 0;
    };
    enum { kBindingCount = 16 };

    ConstantBuffersGLES() = default;
    ~ConstantBuffersGLES() { Clear(); }
    ConstantBuffersGLES(const ConstantBuffersGLES&) = delete;
    ConstantBuffersGLES& operator=(const ConstantBuffersGLES&) = delete;

    // Frees every shadow, deletes and unregisters every GL buffer.
    void Clear();
    // Creates the buffer of the (name, size) pair unless it exists.
    void SetCBInfo(int nameID, int size);
    // The record of (name, size), -1 when none; a bind index of 0 or more
    // is stored in it.
    int FindAndBind(int nameID, int bindIndex, int size);
    // Copies the bytes into the shadow when they differ and marks it dirty.
    void SetConstant(int index, int offset, const void* data, int size);
    void ResetBinds();
    // Uploads dirty shadows, then binds the records that have a bind index.
    void Update();

    size_t GetBufferCount() const { return m_Buffers.size(); }
    const Buffer& GetBuffer(int index) const { return m_Buffers[size_t(index)]; }
    uint32_t GetKey(int index) const { return m_Keys[size_t(index)]; }
    uint32_t GetBoundBuffer(int binding) const { return m_BoundBuffers[binding]; }

    // Name ID in the low 16 bits, the size above.
    static uint32_t MakeKey(int nameID, int size) { return uint32_t(nameID & 0xFFFF) | (uint32_t(size) << 16); }

private:
    DynamicArray<uint32_t> m_Keys{kMemGfxDevice};
    DynamicArray<Buffer> m_Buffers{kMemGfxDevice};
    uint32_t m_BoundBuffers[kBindingCount] = {};
};
