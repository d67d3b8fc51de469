#include "Runtime/GfxDevice/GLES/ConstantBuffersGLES.h"

#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"

using gl::GL;

namespace {
uint64_t AllocationID(uint32_t buffer) { return uint64_t(buffer | 0xB0000000u); }
}  // namespace

void ConstantBuffersGLES::Clear() {
    std::memset(m_BoundBuffers, 0, sizeof(m_BoundBuffers));
    for (Buffer& b : m_Buffers) {
        FreeWithLabel(b.shadow, kMemGfxDevice);
        b.shadow = nullptr;
        if (b.glBuffer) {
            GetGLESServices().UnregisterGPUAllocation(AllocationID(b.glBuffer));
            GL().DeleteBuffers(1, &b.glBuffer);
        }
    }
    m_Buffers.Clear();
    m_Keys.Clear();
}

void ConstantBuffersGLES::SetCBInfo(int nameID, int size) {
    const uint32_t key = MakeKey(nameID, size);
    for (uint32_t k : m_Keys)
        if (k == key) return;
    Buffer b;
    b.shadow = static_cast<uint8_t*>(MallocWithLabel(size_t(size > 0 ? size : 1), 16, kMemGfxDevice, 0, __FILE__, __LINE__));
    std::memset(b.shadow, 0, size_t(size > 0 ? size : 1));
    GL().GenBuffers(1, &b.glBuffer);
    GL().BindBuffer(GL_UNIFORM_BUFFER, b.glBuffer);
    GL().BufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    GetGLESServices().RegisterGPUAllocation(AllocationID(b.glBuffer), size_t(size), this);
    b.bindIndex = -1;
    b.dirty = 1;
    m_Buffers.push_back(b);
    m_Keys.push_back(key);
}

int ConstantBuffersGLES::FindAndBind(int nameID, int bindIndex, int size) {
    const uint32_t key = MakeKey(nameID, size);
    for (size_t i = 0; i < m_Keys.size(); ++i) {
        if (m_Keys[i] != key) continue;
        if (bindIndex >= 0) m_Buffers[i].bindIndex = int16_t(bindIndex);
        return int(i);
    }
    return -1;
}

void ConstantBuffersGLES::SetConstant(int index, int offset, const void* data, int size) {
    if (index < 0 || size_t(index) >= m_Buffers.size() || offset < 0 || size <= 0) return;
    Buffer& b = m_Buffers[size_t(index)];
    const int bufferSize = int(m_Keys[size_t(index)] >> 16);
    if (offset + size > bufferSize) return;
    uint8_t* at = b.shadow + offset;
    bool same;
    if (size == 4) {
        uint32_t a, c;
        std::memcpy(&a, at, 4);
        std::memcpy(&c, data, 4);
        same = a == c;
    } else {
        same = std::memcmp(at, data, size_t(size)) == 0;
    }
    if (same) return;
    std::memcpy(at, data, size_t(size));
    b.dirty = 1;
}

void ConstantBuffersGLES::ResetBinds() {
    for (Buffer& b : m_Buffers) b.bindIndex = -1;
}

void ConstantBuffersGLES::Update() {
    const GLESEntryPoints& ep = GetActiveGLESEntryPoints();
    for (size_t i = 0; i < m_Buffers.size(); ++i) {
        Buffer& b = m_Buffers[i];
        if (b.dirty) {
            GL().BindBuffer(GL_UNIFORM_BUFFER, b.glBuffer);
            GL().BufferData(GL_UNIFORM_BUFFER, GLsizeiptr(m_Keys[i] >> 16), b.shadow, GL_DYNAMIC_DRAW);
        }
        if (b.bindIndex >= 0 && b.bindIndex < kBindingCount && m_BoundBuffers[b.bindIndex] != b.glBuffer &&
            ep.BindBufferBase) {
            ep.BindBufferBase(GL_UNIFORM_BUFFER, GLuint(b.bindIndex), b.glBuffer);
            // Kept so that a buffer already at its binding point is not bound again.
            m_BoundBuffers[b.bindIndex] = b.glBuffer;
        }
        b.dirty = 0;
    }
}
