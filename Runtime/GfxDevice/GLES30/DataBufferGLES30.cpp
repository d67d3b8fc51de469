#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"

#include <algorithm>
#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GLES30/VertexBuffersGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

namespace {

struct BindingGL {
    GLenum target;
    GLenum usage;
};
const BindingGL kBindings[kDataBufferBindingCount] = {
    {GL_ARRAY_BUFFER, GL_STATIC_DRAW},          {GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_TRANSFORM_FEEDBACK_BUFFER, GL_STREAM_DRAW}, {GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW}, {GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW},
};

uint64_t AllocationID(uint32_t name) { return uint64_t(name | 0xC0000000u); }

}  // namespace

// --- DataBufferGLES30

DataBufferGLES30::DataBufferGLES30(DataBufferPoolGLES30& pool, int size, uint32_t binding)
    : m_Pool(&pool), m_Size(size), m_Binding(binding) {
    if (binding < kDataBufferBindingCount) {
        m_Target = kBindings[binding].target;
        m_Usage = kBindings[binding].usage;
    } else {
        ConsolePrintf("ERROR: Invalid DataBufferGLES30 binding: %d\n", int(binding));
        ConsolePrintf("ERROR: Invalid DataBufferGLES30 usage: %d\n", int(binding));
        m_Target = GL_COPY_WRITE_BUFFER;
        m_Usage = GL_DYNAMIC_DRAW;
    }
    m_UseFrame = pool.GetFrame() - 2u;
    GL().GenBuffers(1, &m_Name);
}

DataBufferGLES30::~DataBufferGLES30() {
    if (m_StorageAllocated && m_Name) GetGLESServices().UnregisterGPUAllocation(AllocationID(m_Name));
}

// Index buffers bind through the device's kept index binding, so that it
// stays true to what the driver has bound.
void DataBufferGLES30::BindTarget(uint32_t name) const {
    if (m_Target == GL_ELEMENT_ARRAY_BUFFER) BindIndexBufferGLES30(name);
    else GL().BindBuffer(m_Target, name);
}

bool DataBufferGLES30::IsInUse() const { return m_Pool->GetFrame() - m_UseFrame < 2u; }

void DataBufferGLES30::Allocate(int size, const void* data) {
    BindTarget(m_Name);
    GL().BufferData(m_Target, size, data, m_Usage);
    BindTarget(0);
    m_Size = size;
    m_AllocationFrame = m_Pool->GetFrame();
    m_StorageAllocated = true;
    IGLESServices& services = GetGLESServices();
    services.UnregisterGPUAllocation(AllocationID(m_Name));
    services.RegisterGPUAllocation(AllocationID(m_Name), size_t(std::max(size, 0)), this);
}

void DataBufferGLES30::EnsureStorage(int size) {
    if (!m_StorageAllocated || m_Size < size) Reallocate(size);
}

void DataBufferGLES30::Upload(int offset, int size, const void* data) {
    if (!m_StorageAllocated) {
        if (offset == 0 && size == m_Size) {
            Allocate(size, data);
            m_UpdateFrame = m_Pool->GetFrame();
            return;
        }
        Reallocate(m_Size);
    }
    BindTarget(m_Name);
    if (GetGraphicsCaps().useBufferDataForUpdates) {
        void* mapped = GL().MapBufferRange(m_Target, offset, size,
                                           GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_WRITE_BIT);
        if (mapped) std::memcpy(mapped, data, size_t(size));
        GL().UnmapBuffer(m_Target);
    } else {
        GL().BufferSubData(m_Target, offset, size, data);
    }
    BindTarget(0);
    m_UpdateFrame = m_Pool->GetFrame();
}

void* DataBufferGLES30::Map(int offset, int size, uint32_t access) {
    if (!m_StorageAllocated) Reallocate(m_Size);
    BindTarget(m_Name);
    void* mapped = GL().MapBufferRange(m_Target, offset, size, access);
    BindTarget(0);
    return mapped;
}

void DataBufferGLES30::FlushMappedRange(int offset, int size) {
    BindTarget(m_Name);
    GL().FlushMappedBufferRange(m_Target, offset, size);
    BindTarget(0);
}

void DataBufferGLES30::Unmap() {
    BindTarget(m_Name);
    GL().UnmapBuffer(m_Target);
    BindTarget(0);
    m_UpdateFrame = m_Pool->GetFrame();
}

void DataBufferGLES30::MarkUsed() { m_UseFrame = m_Pool->GetFrame(); }
void DataBufferGLES30::MarkUpdated() { m_UpdateFrame = m_Pool->GetFrame(); }
void DataBufferGLES30::Release() { m_Pool->ReleaseBuffer(this); }

// --- DataBufferPoolGLES30

DataBufferPoolGLES30& DataBufferPoolGLES30::Get() {
    static DataBufferPoolGLES30* pool = ORVAN_NEW(DataBufferPoolGLES30, kMemGfxDevice);
    return *pool;
}

DataBufferPoolGLES30::~DataBufferPoolGLES30() { DropAll(); }

DataBufferGLES30* DataBufferPoolGLES30::FreeBuffers::Take() {
    DataBufferGLES30* buffer = buffers[first++];
    if (Empty()) {
        buffers.clear();
        first = 0;
    }
    return buffer;
}

void DataBufferPoolGLES30::AddFree(DataBufferGLES30* buffer) {
    m_Free[buffer->GetBinding()][buffer->GetSize()].buffers.push_back(buffer);
}

DataBufferGLES30* DataBufferPoolGLES30::AcquireBuffer(int size, uint32_t binding) {
    if (binding < kDataBufferBindingCount) {
        FreeList& free = m_Free[binding];
        auto it = free.lower_bound(size);
        while (it != free.end() && it->second.Empty()) ++it;
        // Far larger buffers stay for requests of their own size.
        if (it != free.end() && it->first < 2 * size) return it->second.Take();
    }
    return ORVAN_NEW(DataBufferGLES30, kMemGfxDevice, *this, size, binding);
}

void DataBufferPoolGLES30::ReleaseBuffer(DataBufferGLES30* buffer) {
    if (!buffer) return;
    if (buffer->IsInUse() || buffer->GetBinding() >= kDataBufferBindingCount) {
        // Buffers of an unknown binding have no free list: they wait, then go.
        m_Pending.push_back(buffer);
        return;
    }
    AddFree(buffer);
}

void DataBufferPoolGLES30::AdvanceFrame() {
    ++m_Frame;
    for (size_t i = 0; i < m_Pending.size();) {
        DataBufferGLES30* buffer = m_Pending[i];
        if (buffer->IsInUse()) {
            ++i;
            continue;
        }
        m_Pending[i] = m_Pending.back();
        m_Pending.pop_back();
        if (buffer->GetBinding() < kDataBufferBindingCount)
            AddFree(buffer);
        else
            Destroy(buffer, true);
    }
    if (m_Frame % 10 != 0) return;
    for (FreeList& free : m_Free) {
        for (auto it = free.begin(); it != free.end();) {
            FreeBuffers& sized = it->second;
            // The buffers of one size are all alike but for their idleness.
            const float sizeTerm = std::min(float(it->first) * (1.f / 6000.f), 50.f);
            size_t kept = 0;
            for (size_t i = sized.first; i < sized.buffers.size(); ++i) {
                DataBufferGLES30* buffer = sized.buffers[i];
                const float idle = float(m_Frame - buffer->GetUseFrame());
                if (idle + sizeTerm >= 59.f)
                    Destroy(buffer, true);
                else
                    sized.buffers[kept++] = buffer;
            }
            sized.buffers.resize(kept);
            sized.first = 0;
            it = kept == 0 ? free.erase(it) : std::next(it);
        }
    }
}

void DataBufferPoolGLES30::Destroy(DataBufferGLES30* buffer, bool deleteName) {
    if (!deleteName) buffer->ForgetName();
    const uint32_t name = buffer->GetName();
    if (name) {
        GL().DeleteBuffers(1, &name);
        ForgetAttribBufferGLES30(name);
    }
    ORVAN_DELETE(buffer, kMemGfxDevice);
}

void DataBufferPoolGLES30::DropAll() {
    for (DataBufferGLES30* buffer : m_Pending) Destroy(buffer, false);
    m_Pending.clear();
    for (FreeList& free : m_Free) {
        for (auto& [size, sized] : free)
            for (size_t i = sized.first; i < sized.buffers.size(); ++i) Destroy(sized.buffers[i], false);
        free.clear();
    }
}

void DataBufferPoolGLES30::DeleteAll() {
    for (DataBufferGLES30* buffer : m_Pending) Destroy(buffer, true);
    m_Pending.clear();
    for (FreeList& free : m_Free) {
        for (auto& [size, sized] : free)
            for (size_t i = sized.first; i < sized.buffers.size(); ++i) Destroy(sized.buffers[i], true);
        free.clear();
    }
}

size_t DataBufferPoolGLES30::GetFreeCount(uint32_t binding) const {
    if (binding >= kDataBufferBindingCount) return 0;
    size_t count = 0;
    for (const auto& [size, sized] : m_Free[binding]) count += sized.buffers.size() - sized.first;
    return count;
}
