#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/GfxDevice/GLES20/VertexBuffersGLES20.h"

#include <algorithm>
#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GLES/TopologyGLES.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"

using gl::GL;

namespace {

uint32_t s_EnabledArrays = 0;  // target bits of the enabled attribute arrays

// Attribute index → the vertex input (target bit) it serves.
constexpr int kAttributeInputs[11] = {kVertexCompVertex,        kVertexCompColor,         kVertexCompNormal,
                                      kVertexCompTexCoord0,     kVertexCompTexCoord0 + 1, kVertexCompTexCoord0 + 2,
                                      kVertexCompTexCoord0 + 3, kVertexCompTexCoord0 + 4, kVertexCompTexCoord0 + 5,
                                      kVertexCompTexCoord0 + 6, kVertexCompTexCoord0 + 7};

// The input a missing channel would have fed.
constexpr int kMissingChannelInputs[6] = {kVertexCompVertex,    kVertexCompNormal,        kVertexCompColor,
                                          kVertexCompTexCoord0, kVertexCompTexCoord0 + 1, kVertexCompTexCoord0 + 2};

uint64_t BufferAllocationID(uint32_t name) { return uint64_t(name | 0xC0000000u); }

void SetChannelFormat(const ChannelInfo& c, int& components, uint32_t& type) {
    components = c.dimension;
    switch (c.format) {
        case 0: type = GL_FLOAT; break;
        case 1: type = uint32_t(GetGraphicsCaps().halfFloatType); break;
        case 2:
            type = GL_UNSIGNED_BYTE;
            components = 4;
            break;
        case 3: type = GL_BYTE; break;
        default:
            if (c.dimension != 0) ErrorString("Vertex channel has invalid type for GLES");
            type = 0;
            break;
    }
}

size_t RoundUp(size_t value, size_t multiple) { return (value + multiple - 1) / multiple * multiple; }

void AddDrawStats(GfxDeviceGLES20& device, int primitives, int vertices, int64_t start) {
    GfxDeviceStats& stats = device.GetFrameStatsCurrent();
    stats.AddDrawTime(GetGfxStatsAbsoluteTime() - start);
    stats.AddDrawCall(primitives, vertices);
}

// Quads a, b, c, d become the triangles a, b, c and a, c, d.
void QuadsToTriangles(uint16_t* out, const uint16_t* quads, uint32_t quadCount) {
    CopyQuadIndicesAsTriangles(out, int(quadCount * 12), quads, int(quadCount));
}

}  // namespace

// --- Channel binding

void DisableAllVertexArraysGLES20() {
    const int count = std::min(GetGraphicsCaps().maxVertexAttribs, 16);
    for (int i = 0; i < count; ++i) GL().DisableVertexAttribArray(GLuint(i));
    s_EnabledArrays = 0;
}

void BindChannelsGLES20(const GfxDeviceGLES20& device, const ChannelAssigns& channels,
                        const ChannelSourcesGLES20& sources, uint32_t missingChannels) {
    uint32_t missingInputs = 0;
    for (int c = 0; c < 6; ++c)
        if (missingChannels & (1u << c)) missingInputs |= 1u << kMissingChannelInputs[c];
    const uint32_t wanted = channels.GetTargetMap() & ~missingInputs;

    // Per attribute: the channel it reads, or -1.
    int sourceOf[11];
    for (int a = 0; a < 11; ++a) {
        const int input = kAttributeInputs[a];
        sourceOf[a] = (wanted & (1u << input)) ? channels.GetSourceForTarget(input) : -1;
        if (sourceOf[a] >= 6) sourceOf[a] = -1;
    }
    // Fixed-function units that take the position or the normal as their
    // coordinates read them through their texture-coordinate arrays.
    const int units = std::min(GetGraphicsCaps().textureUnitLimit, 8);
    if (device.AnyUnitNeedsTextureMatrix() && (channels.GetSourceMap() & (1u << kShaderChannelVertex)))
        for (int i = 0; i < units; ++i)
            if (device.UnitNeedsTextureMatrix(i)) sourceOf[3 + i] = kShaderChannelVertex;
    if (device.AnyUnitNeedsTexGen() && (channels.GetSourceMap() & (1u << kShaderChannelNormal)))
        for (int i = 0; i < units; ++i)
            if (device.UnitNeedsTexGen(i)) sourceOf[3 + i] = kShaderChannelNormal;

    const int maxAttribs = GetGraphicsCaps().maxVertexAttribs;
    uint32_t enabled = 0;
    for (int a = 0; a < 11; ++a) {
        const uint32_t bit = 1u << kAttributeInputs[a];
        const int source = a < maxAttribs ? sourceOf[a] : -1;
        if (source < 0) {
            if (s_EnabledArrays & bit) GL().DisableVertexAttribArray(GLuint(a));
            continue;
        }
        if (!(s_EnabledArrays & bit)) GL().EnableVertexAttribArray(GLuint(a));
        enabled |= bit;
        const GLenum type = GLenum(sources.types[source]);
        const bool normalized = a == 1 || type == GL_BYTE;
        GL().VertexAttribPointer(GLuint(a), sources.components[source], type, normalized ? GL_TRUE : GL_FALSE,
                                 GLsizei(sources.strides[source]), sources.pointers[source]);
    }
    s_EnabledArrays = enabled;
}

// --- Mesh buffers

GLES2VBO::GLES2VBO(GfxDeviceGLES20& device) : m_Device(device) {}

GLES2VBO::~GLES2VBO() {
    for (int i = 0; i < 3; ++i) DeleteVertexBuffer(i);
    if (m_IndexBuffer) {
        GetGLESServices().UnregisterGPUAllocation(BufferAllocationID(m_IndexBuffer));
        GL().DeleteBuffers(1, &m_IndexBuffer);
        m_IndexBuffer = 0;
    }
    GL().BindBuffer(GL_ARRAY_BUFFER, 0);
    GL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GLES2VBO::DeleteVertexBuffer(int index) {
    if (!m_VertexBuffers[index]) return;
    GetGLESServices().UnregisterGPUAllocation(BufferAllocationID(m_VertexBuffers[index]));
    GL().DeleteBuffers(1, &m_VertexBuffers[index]);
    m_VertexBuffers[index] = 0;
    m_VertexBufferSizes[index] = 0;
}

void GLES2VBO::SetVertexStreamMode(unsigned stream, uint8_t mode) {
    if (stream < kMaxVertexStreams) m_StreamModes[stream] = mode;
}

bool GLES2VBO::IsVertexStreamMapped(unsigned stream) const {
    return stream < kMaxVertexStreams && m_StreamMapped[stream];
}

bool GLES2VBO::IsVertexBufferLost() const {
    return m_UsesGLVertexBuffer && m_VertexBuffers[m_CurrentVertexBuffer] == 0;
}

bool GLES2VBO::IsIndexBufferLost() const { return m_UsesGLIndexBuffer && m_IndexBuffer == 0; }

void GLES2VBO::UpdateVertexData(const VertexUploadData& data) {
    BufferAllVertexData(data);
    UploadVertices(false);
}

void GLES2VBO::UploadVertices(bool forceNewStorage) {
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool dynamic = HasStreamWithMode(kStreamModeDynamic);
    const int count = dynamic ? 3 : 1;
    const uint32_t size = m_UsedSize;
    if (dynamic != m_WasDynamic) {
        if (!dynamic) {
            DeleteVertexBuffer(1);
            DeleteVertexBuffer(2);
        }
        m_WasDynamic = dynamic;
    }
    m_VertexUsage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    m_UsesGLVertexBuffer = !(dynamic && caps.useClientMemoryForDynamic && size <= 1024) ||
                           GetGfxThreadingMode() == 1 || caps.alwaysUseBuffersForDynamic;
    if (m_UsesGLVertexBuffer && m_Buffer) {
        for (int i = 0; i < count; ++i) {
            const bool fresh = forceNewStorage || m_VertexBuffers[i] == 0 || size > m_VertexBufferSizes[i];
            if (!m_VertexBuffers[i]) GL().GenBuffers(1, &m_VertexBuffers[i]);
            GL().BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[i]);
            if (fresh) {
                GL().BufferData(GL_ARRAY_BUFFER, GLsizeiptr(size), m_Buffer, m_VertexUsage);
                GetGLESServices().RegisterGPUAllocation(BufferAllocationID(m_VertexBuffers[i]), size, this);
                m_VertexBufferSizes[i] = size;
            } else if (caps.useBufferDataForUpdates) {
                GL().BufferData(GL_ARRAY_BUFFER, GLsizeiptr(size), m_Buffer, m_VertexUsage);
            } else {
                GL().BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(size), m_Buffer);
            }
            GfxDeviceStats::DeviceCounters& counters = m_Device.GetFrameStatsCurrent().GetDeviceCounters();
            ++counters.vertexBufferUploads;
            counters.vertexBufferUploadBytes += int32_t(size);
        }
        if (!HasStreamWithMode(kStreamModeWritePersist) && !HasStreamWithMode(kStreamModeDynamic)) FreeCPUBuffer();
    }
    GL().BindBuffer(GL_ARRAY_BUFFER, 0);
    m_CurrentVertexBuffer = 0;
}

void GLES2VBO::UpdateIndexData(const IndexUploadData& data) {
    m_Indices.assign(data.indices, data.indices ? data.indices + data.count : data.indices);
    UploadIndices();
}

void GLES2VBO::UploadIndices() {
    const GraphicsCaps& caps = GetGraphicsCaps();
    m_IndexUsage = m_IndicesDynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    m_UsesGLIndexBuffer = !(m_IndicesDynamic && caps.useClientMemoryForDynamic && GetGfxThreadingMode() != 1 &&
                            m_Indices.size() <= 512);
    if (!m_UsesGLIndexBuffer) {
        if (m_IndexBuffer) {
            GetGLESServices().UnregisterGPUAllocation(BufferAllocationID(m_IndexBuffer));
            GL().DeleteBuffers(1, &m_IndexBuffer);
            m_IndexBuffer = 0;
        }
        return;
    }
    if (!m_IndexBuffer) GL().GenBuffers(1, &m_IndexBuffer);
    const int bytes = int(m_Indices.size() * 2);
    GL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    GL().BufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, m_Indices.empty() ? nullptr : m_Indices.data(), m_IndexUsage);
    GetGLESServices().RegisterGPUAllocation(BufferAllocationID(m_IndexBuffer), size_t(bytes), this);
    GfxDeviceStats::DeviceCounters& counters = m_Device.GetFrameStatsCurrent().GetDeviceCounters();
    ++counters.indexBufferUploads;
    counters.indexBufferUploadBytes += bytes;
    m_IndexBufferSize = bytes;
    GL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

uint32_t GLES2VBO::MissingChannels(const ChannelAssigns& channels) const {
    uint32_t missing = 0;
    for (int c = 0; c < 6; ++c)
        if ((channels.GetSourceMap() & (1u << c)) && m_Channels[c].dimension == 0) missing |= 1u << c;
    return missing;
}

void GLES2VBO::Draw(const ChannelAssigns& channels, const void* indices, uint32_t indexCount, int topology,
                    uint32_t vertexCount, uint32_t indexBuffer) {
    const uint32_t missing = MissingChannels(channels);
    const bool colorInput = (channels.GetTargetMap() & (1u << kVertexCompColor)) && !(missing & (1u << 2));
    m_Device.SetPerVertexColor(colorInput);
    const bool gl = m_UsesGLVertexBuffer;
    GL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    GL().BindBuffer(GL_ARRAY_BUFFER, gl ? m_VertexBuffers[m_CurrentVertexBuffer] : 0);

    ChannelSourcesGLES20 sources;
    if (gl) {
        uintptr_t offsets[6];
        GetChannelOffsets(offsets, sources.strides);
        for (int c = 0; c < 6; ++c) sources.pointers[c] = reinterpret_cast<const void*>(offsets[c]);
    } else {
        uint8_t* pointers[6];
        GetChannelPointers(pointers, sources.strides);
        for (int c = 0; c < 6; ++c) sources.pointers[c] = pointers[c];
    }
    for (int c = 0; c < 6; ++c) SetChannelFormat(m_Channels[c], sources.components[c], sources.types[c]);
    BindChannelsGLES20(m_Device, channels, sources, missing);
    m_Device.SetCurrentPrimitiveType(topology);
    m_Device.BeforeDrawCall();

    const int64_t start = GetGfxStatsAbsoluteTime();
    GL().DrawElements(GetTopologyModeGLES(topology), GLsizei(indexCount), GL_UNSIGNED_SHORT, indices);
    const int primitives = topology == kPrimitiveQuads ? int(indexCount) / 3
                                                       : GetPrimitiveCount(int(indexCount), topology);
    AddDrawStats(m_Device, primitives, int(vertexCount), start);
}

void GLES2VBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                       uint32_t, uint32_t vertexCount) {
    const size_t first = firstIndexByte / 2;
    if (first + indexCount > m_Indices.size() && !m_UsesGLIndexBuffer) return;
    if (topology == kPrimitiveQuads) {
        const uint32_t quads = indexCount / 4;
        if (quads == 0 || first + size_t(quads) * 4 > m_Indices.size()) return;
        const size_t bytes = size_t(quads) * 12;
        if (GetGraphicsCaps().useClientMemoryForDynamic) {
            std::vector<uint16_t> triangles(size_t(quads) * 6);
            QuadsToTriangles(triangles.data(), m_Indices.data() + first, quads);
            Draw(channels, triangles.data(), quads * 6, kPrimitiveQuads, vertexCount, 0);
            return;
        }
        DynamicGLES2VBO& dynamic = static_cast<DynamicGLES2VBO&>(m_Device.GetDynamicVBO());
        uint16_t* space = static_cast<uint16_t*>(dynamic.AcquireIndexSpace(bytes, true));
        if (!space) return;
        QuadsToTriangles(space, m_Indices.data() + first, quads);
        const uint32_t buffer = dynamic.CommitIndexSpace(bytes);
        Draw(channels, buffer ? nullptr : space, quads * 6, kPrimitiveQuads, vertexCount, buffer);
        return;
    }
    if (m_UsesGLIndexBuffer)
        Draw(channels, reinterpret_cast<const void*>(uintptr_t(firstIndexByte)), indexCount, topology, vertexCount,
             m_IndexBuffer);
    else
        Draw(channels, m_Indices.data() + first, indexCount, topology, vertexCount, 0);
}

void GLES2VBO::DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                 int topology, uint32_t, uint32_t, uint32_t drawVertexCount) {
    if (!indices || !indexCount) return;
    std::vector<uint16_t> triangles;
    if (topology == kPrimitiveQuads) {
        const uint32_t quads = indexCount / 4;
        triangles.resize(size_t(quads) * 6);
        QuadsToTriangles(triangles.data(), indices, quads);
        indices = triangles.data();
        indexCount = quads * 6;
    }
    if (GetGraphicsCaps().useClientMemoryForCustomIndices) {
        Draw(channels, indices, indexCount, topology, drawVertexCount, 0);
        return;
    }
    DynamicGLES2VBO& dynamic = static_cast<DynamicGLES2VBO&>(m_Device.GetDynamicVBO());
    const size_t bytes = size_t(indexCount) * 2;
    void* space = dynamic.AcquireIndexSpace(bytes, true);
    if (!space) return;
    std::memcpy(space, indices, bytes);
    const uint32_t buffer = dynamic.CommitIndexSpace(bytes);
    Draw(channels, buffer ? nullptr : space, indexCount, topology, drawVertexCount, buffer);
}

void GLES2VBO::Recreate() {
    MarkBuffersLost();
    if (m_Buffer) UploadVertices(true);
    if (m_IndexBufferSize > 0 || !m_Indices.empty()) UploadIndices();
}

void GLES2VBO::MarkBuffersLost() {
    for (uint32_t& b : m_VertexBuffers) b = 0;
    for (uint32_t& s : m_VertexBufferSizes) s = 0;
    m_IndexBuffer = 0;
    if (!m_UsesGLVertexBuffer) {
        FreeCPUBuffer();
        m_UsesGLVertexBuffer = true;
    }
    m_UsesGLIndexBuffer = true;
}

bool GLES2VBO::MapVertexStream(VertexStreamData& out, unsigned stream) {
    if (stream >= kMaxVertexStreams) return false;
    const GraphicsCaps& caps = GetGraphicsCaps();
    m_CurrentVertexBuffer = HasStreamWithMode(kStreamModeDynamic) ? (m_CurrentVertexBuffer + 1) % 3 : 0;
    const StreamInfo& info = m_Streams[stream];
    const bool whole = info.offset == 0 && size_t(info.stride) * m_VertexCount >= m_UsedSize;
    if (!m_UsesGLVertexBuffer || (!caps.hasMapBufferRange && !(whole && caps.hasMapBuffer)))
        return BufferedVBO::MapVertexStream(out, stream);
    if (!m_VertexBuffers[m_CurrentVertexBuffer]) return false;
    const GLES20EntryPoints& ep = GetGLES20EntryPoints();
    GL().BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[m_CurrentVertexBuffer]);
    void* mapped = nullptr;
    const GLsizeiptr length = GLsizeiptr(info.stride) * GLsizeiptr(m_VertexCount);
    if (caps.hasMapBufferRange && ep.MapBufferRange)
        mapped = ep.MapBufferRange(GL_ARRAY_BUFFER, GLintptr(info.offset), length,
                                   whole ? GL_MAP_WRITE_BIT_EXT | GL_MAP_INVALIDATE_BUFFER_BIT_EXT
                                         : GL_MAP_WRITE_BIT_EXT | GL_MAP_INVALIDATE_RANGE_BIT_EXT);
    else if (ep.MapBuffer)
        mapped = ep.MapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES);
    if (!mapped) return false;
    out.buffer = static_cast<uint8_t*>(mapped);
    out.channelMask = info.channelMask;
    out.stride = info.stride;
    out.vertexCount = m_VertexCount;
    FreeCPUBuffer();
    m_StreamMapped[stream] = true;
    m_WholeBufferMapping = whole && caps.hasMapBuffer;
    return true;
}

void GLES2VBO::UnmapVertexStream(unsigned stream) {
    if (stream >= kMaxVertexStreams) return;
    m_StreamMapped[stream] = false;
    if (!m_UsesGLVertexBuffer) return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GLES20EntryPoints& ep = GetGLES20EntryPoints();
    GL().BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[m_CurrentVertexBuffer]);
    if ((caps.hasMapBufferRange || m_WholeBufferMapping) && ep.UnmapBuffer) {
        ep.UnmapBuffer(GL_ARRAY_BUFFER);
    } else if (m_Buffer) {
        if (caps.useBufferDataForUpdates)
            GL().BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_UsedSize), m_Buffer, m_VertexUsage);
        else
            GL().BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_UsedSize), m_Buffer);
    }
    GL().BindBuffer(GL_ARRAY_BUFFER, 0);
    m_WholeBufferMapping = false;
}

// --- Buffer rings

BufferRingGLES20::BufferRingGLES20(uint32_t target, int count, size_t size, bool mapped)
    : m_Target(target), m_Buffers(size_t(std::max(count, 1)), 0), m_Sizes(m_Buffers.size(), size), m_Mapped(mapped) {
    if (!(mapped && GetGraphicsCaps().hasMapBuffer)) {
        m_StagingCapacity = RoundUp(std::max<size_t>(size, 8), 8);
        m_Staging = static_cast<uint8_t*>(MallocWithLabel(m_StagingCapacity, 32, kMemDynamicGeometry, 0, __FILE__, __LINE__));
        std::memset(m_Staging, 0, m_StagingCapacity);
    }
    Allocate();
}

BufferRingGLES20::~BufferRingGLES20() {
    for (uint32_t& b : m_Buffers)
        if (b) GL().DeleteBuffers(1, &b);
    FreeWithLabel(m_Staging, kMemDynamicGeometry);
}

void BufferRingGLES20::Allocate() {
    for (size_t i = 0; i < m_Buffers.size(); ++i) {
        GL().GenBuffers(1, &m_Buffers[i]);
        GL().BindBuffer(m_Target, m_Buffers[i]);
        GL().BufferData(m_Target, GLsizeiptr(m_Sizes[i]), m_Mapped ? nullptr : m_Staging, GL_STREAM_DRAW);
    }
    GL().BindBuffer(m_Target, 0);
}

void BufferRingGLES20::Recreate() {
    for (uint32_t& b : m_Buffers) b = 0;
    m_Next = 0;
    m_Last = -1;
    Allocate();
}

void* BufferRingGLES20::Map(size_t bytes) {
    m_MapSize = bytes;
    const bool hasMapBuffer = GetGraphicsCaps().hasMapBuffer;
    if (!(m_Mapped && hasMapBuffer) && m_StagingCapacity < RoundUp(bytes, 8)) {
        FreeWithLabel(m_Staging, kMemDynamicGeometry);
        m_StagingCapacity = RoundUp(bytes, 8);
        m_Staging = static_cast<uint8_t*>(MallocWithLabel(m_StagingCapacity, 32, kMemDynamicGeometry, 0, __FILE__, __LINE__));
        std::memset(m_Staging, 0, m_StagingCapacity);
    }
    if (!m_Mapped) return m_Staging;
    GL().BindBuffer(m_Target, m_Buffers[0]);
    const GLES20EntryPoints& ep = GetGLES20EntryPoints();
    if (hasMapBuffer && ep.MapBuffer) {
        GL().BufferData(m_Target, GLsizeiptr(bytes), nullptr, GL_STREAM_DRAW);
        return ep.MapBuffer(m_Target, GL_WRITE_ONLY_OES);
    }
    GL().BufferData(m_Target, 0, nullptr, GL_STREAM_DRAW);
    return m_Staging;
}

uint32_t BufferRingGLES20::Commit(size_t bytes) {
    if (bytes == 0) bytes = m_MapSize;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (m_Mapped) {
        GL().BindBuffer(m_Target, m_Buffers[0]);
        const GLES20EntryPoints& ep = GetGLES20EntryPoints();
        if (caps.hasMapBuffer && ep.UnmapBuffer)
            ep.UnmapBuffer(m_Target);
        else
            GL().BufferData(m_Target, GLsizeiptr(bytes), m_Staging, GL_STREAM_DRAW);
        m_Next = m_Last = 0;
        return m_Buffers[0];
    }
    m_Last = m_Next;
    m_Next = (m_Next + 1) % int(m_Buffers.size());
    const size_t i = size_t(m_Last);
    GL().BindBuffer(m_Target, m_Buffers[i]);
    if (m_Sizes[i] < bytes || caps.useBufferDataForUpdates) {
        GL().BufferData(m_Target, GLsizeiptr(bytes), m_Staging, GL_STREAM_DRAW);
        m_Sizes[i] = bytes;
    } else {
        GL().BufferSubData(m_Target, 0, GLsizeiptr(bytes), m_Staging);
    }
    GL().BindBuffer(m_Target, 0);
    return m_Buffers[i];
}

// --- The dynamic buffer

DynamicGLES2VBO::DynamicGLES2VBO(GfxDeviceGLES20& device) : m_Device(device) {
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.useClientMemoryForDynamic) {
        m_VertexScratchCapacity = 8096;
        m_VertexScratch = static_cast<uint8_t*>(MallocWithLabel(m_VertexScratchCapacity, 32, kMemDynamicGeometry, 0, __FILE__, __LINE__));
        m_IndexScratchCapacity = 4096;
        m_IndexScratch = static_cast<uint8_t*>(MallocWithLabel(m_IndexScratchCapacity, 32, kMemDynamicGeometry, 0, __FILE__, __LINE__));
        if (caps.useClientMemoryForCustomIndices) return;
    }
    if (caps.useSingleMappedDynamicBuffer) {
        m_SmallVertices = ORVAN_NEW(BufferRingGLES20, kMemDynamicGeometry, GL_ARRAY_BUFFER, 1, 32768, true);
        m_SmallIndices = ORVAN_NEW(BufferRingGLES20, kMemDynamicGeometry, GL_ELEMENT_ARRAY_BUFFER, 1, 8096, true);
        return;
    }
    m_SmallVertices = ORVAN_NEW(BufferRingGLES20, kMemDynamicGeometry, GL_ARRAY_BUFFER, 32, 8096, false);
    m_SmallIndices = ORVAN_NEW(BufferRingGLES20, kMemDynamicGeometry, GL_ELEMENT_ARRAY_BUFFER, 16, 4096, false);
    m_LargeVertices = ORVAN_NEW(BufferRingGLES20, kMemDynamicGeometry, GL_ARRAY_BUFFER, 32, 32768, false);
    m_LargeIndices = ORVAN_NEW(BufferRingGLES20, kMemDynamicGeometry, GL_ELEMENT_ARRAY_BUFFER, 32, 16384, false);
}

DynamicGLES2VBO::~DynamicGLES2VBO() {
    FreeWithLabel(m_VertexScratch, kMemDynamicGeometry);
    FreeWithLabel(m_IndexScratch, kMemDynamicGeometry);
    ORVAN_DELETE(m_SmallVertices, kMemDynamicGeometry);
    ORVAN_DELETE(m_SmallIndices, kMemDynamicGeometry);
    ORVAN_DELETE(m_LargeVertices, kMemDynamicGeometry);
    ORVAN_DELETE(m_LargeIndices, kMemDynamicGeometry);
    if (m_QuadIndexBuffer) {
        GetGLESServices().UnregisterGPUAllocation(BufferAllocationID(m_QuadIndexBuffer));
        GL().DeleteBuffers(1, &m_QuadIndexBuffer);
    }
    FreeWithLabel(m_QuadIndices, kMemDynamicGeometry);
}

BufferRingGLES20* DynamicGLES2VBO::ChooseRing(BufferRingGLES20* small, BufferRingGLES20* large, size_t bytes) const {
    if (!small) return large;
    if (large && (2 * small->GetNextSize() < bytes || 2 * small->GetNextSize() >= large->GetNextSize() / 2))
        return large;
    return small;
}

uint8_t* DynamicGLES2VBO::GrowScratch(uint8_t*& scratch, size_t& capacity, size_t bytes) {
    if (capacity < bytes) {
        FreeWithLabel(scratch, kMemDynamicGeometry);
        scratch = static_cast<uint8_t*>(MallocWithLabel(bytes, 32, kMemDynamicGeometry, 0, __FILE__, __LINE__));
        capacity = bytes;
    }
    return scratch;
}

bool DynamicGLES2VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int topology,
                               void** outVertices, void** outIndices) {
    m_ChunkOut = true;
    m_LastChunkChannelMask = channelMask;
    m_Topology = topology;
    m_LastChunkStride = GetVertexStrideForChannelMask(channelMask);
    m_ChunkClient = IsClientMemory();
    m_ChunkVertexRing = m_ChunkIndexRing = nullptr;
    if (outVertices) *outVertices = nullptr;
    if (outIndices) *outIndices = nullptr;

    const size_t vertexBytes = RoundUp(size_t(m_LastChunkStride) * (maxVertices ? maxVertices : 8), 1024);
    void* vertices = nullptr;
    if (m_ChunkClient) {
        vertices = GrowScratch(m_VertexScratch, m_VertexScratchCapacity, vertexBytes);
    } else {
        m_ChunkVertexRing = ChooseRing(m_SmallVertices, m_LargeVertices, vertexBytes);
        vertices = m_ChunkVertexRing ? m_ChunkVertexRing->Map(vertexBytes) : nullptr;
    }
    if (!vertices) {
        m_ChunkOut = false;
        return false;
    }
    if (outVertices) *outVertices = vertices;

    if (maxIndices > 0 && topology != kDynamicPrimitiveTriangleStrip && topology != kDynamicPrimitiveQuads) {
        const size_t indexBytes = RoundUp(size_t(maxIndices) * 2, 1024);
        void* indices = nullptr;
        if (m_ChunkClient) {
            indices = GrowScratch(m_IndexScratch, m_IndexScratchCapacity, indexBytes);
        } else {
            m_ChunkIndexRing = ChooseRing(m_SmallIndices, m_LargeIndices, indexBytes);
            indices = m_ChunkIndexRing ? m_ChunkIndexRing->Map(indexBytes) : nullptr;
        }
        if (outIndices) *outIndices = indices;
        if (!indices) {
            m_ChunkOut = false;
            return false;
        }
    }
    return true;
}

void DynamicGLES2VBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) {
    m_ChunkOut = false;
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
    m_VertexBuffer = m_IndexBuffer = 0;
    if (!m_ChunkClient) {
        if (m_ChunkVertexRing) m_VertexBuffer = m_ChunkVertexRing->Commit(size_t(actualVertices) * m_LastChunkStride);
        if (m_ChunkIndexRing) m_IndexBuffer = m_ChunkIndexRing->Commit(size_t(actualIndices) * 2);
    }
    const bool unindexed = m_Topology == kDynamicPrimitiveTriangleStrip || m_Topology == kDynamicPrimitiveQuads;
    if (actualVertices == 0 || !(unindexed || actualIndices > 0)) {
        m_DrawMask = 0;
        return;
    }
    m_DrawMask = m_LastChunkChannelMask;
    uintptr_t offset = m_ChunkClient ? reinterpret_cast<uintptr_t>(m_VertexScratch) : 0;
    for (int c = 0; c < 6; ++c) {
        m_ChannelOffsets[c] = 0;
        if (!(m_DrawMask & (1u << c))) continue;
        m_ChannelOffsets[c] = offset;
        offset += uintptr_t(GetDefaultVertexChannelSize(c));
    }
}

void DynamicGLES2VBO::EnsureQuadIndexBuffer() {
    if (!m_QuadIndices) {
        m_QuadIndices = static_cast<uint16_t*>(
            MallocWithLabel(size_t(kQuadCount) * 12, 16, kMemDynamicGeometry, 0, __FILE__, __LINE__));
        FillQuadTriangleIndices(m_QuadIndices, kQuadCount);
    }
    if (m_QuadIndexBuffer) return;
    GL().GenBuffers(1, &m_QuadIndexBuffer);
    GL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
    GL().BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(kQuadCount) * 12, m_QuadIndices, GL_STATIC_DRAW);
    GetGLESServices().RegisterGPUAllocation(BufferAllocationID(m_QuadIndexBuffer), size_t(kQuadCount) * 12, this);
}

void DynamicGLES2VBO::DrawChunk(const ChannelAssigns& channels) {
    if (!m_DrawMask) return;
    const uint32_t stride = m_LastChunkStride;
    const int v = int(m_LastChunkVertices), i = int(m_LastChunkIndices);
    const void* indices = nullptr;
    uint32_t indexBuffer = 0;
    if (m_Topology == kDynamicPrimitiveQuads) {
        EnsureQuadIndexBuffer();
        indexBuffer = m_QuadIndexBuffer;
    } else if (m_ChunkClient) {
        indices = m_IndexScratch;
    } else {
        indexBuffer = m_IndexBuffer;
    }
    GL().BindBuffer(GL_ARRAY_BUFFER, m_ChunkClient ? 0 : m_VertexBuffer);
    GL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);

    int kind = 0;
    switch (m_Topology) {
        case kDynamicPrimitiveTriangleStrip:
        case kDynamicPrimitiveIndexedTriangleStrip: kind = kPrimitiveTriangleStrip; break;
        case kDynamicPrimitiveIndexedLines: kind = kPrimitiveLines; break;
        case kDynamicPrimitiveIndexedPoints: kind = kPrimitivePoints; break;
        default: kind = kPrimitiveTriangles; break;
    }
    m_Device.SetCurrentPrimitiveType(kind);
    m_Device.SetPerVertexColor((m_DrawMask & (1u << kVertexChannelColor)) != 0);
    m_Device.BeforeDrawCall();

    static const int kComponents[6] = {3, 3, 4, 2, 2, 4};
    static const uint32_t kTypes[6] = {GL_FLOAT, GL_FLOAT, GL_UNSIGNED_BYTE, GL_FLOAT, GL_FLOAT, GL_FLOAT};
    ChannelSourcesGLES20 sources;
    for (int c = 0; c < 6; ++c) {
        sources.pointers[c] = reinterpret_cast<const void*>(m_ChannelOffsets[c]);
        sources.strides[c] = stride;
        sources.components[c] = kComponents[c];
        sources.types[c] = kTypes[c];
    }
    const uint32_t missing = channels.GetSourceMap() & ~m_DrawMask & 0x3Fu;
    BindChannelsGLES20(m_Device, channels, sources, missing);

    const int64_t start = GetGfxStatsAbsoluteTime();
    int primitives = 0, vertices = v;
    switch (m_Topology) {
        case kDynamicPrimitiveTriangleStrip:
            GL().DrawArrays(GL_TRIANGLE_STRIP, 0, v);
            primitives = GetPrimitiveCount(v, kPrimitiveTriangleStrip);
            break;
        case kDynamicPrimitiveQuads:
            GL().DrawElements(GL_TRIANGLES, (v / 2) * 3, GL_UNSIGNED_SHORT, nullptr);
            primitives = v / 2;
            break;
        case kDynamicPrimitiveIndexedTriangleStrip:
            GL().DrawElements(GL_TRIANGLE_STRIP, i, GL_UNSIGNED_SHORT, indices);
            primitives = GetPrimitiveCount(i, kPrimitiveTriangleStrip);
            break;
        case kDynamicPrimitiveIndexedLines:
            GL().DrawElements(GL_LINES, i, GL_UNSIGNED_SHORT, indices);
            primitives = i / 2;
            break;
        case kDynamicPrimitiveIndexedPoints:
            GL().DrawElements(GL_POINTS, i, GL_UNSIGNED_SHORT, indices);
            primitives = i;
            break;
        case kDynamicPrimitiveIndexedTriangles:
        case kDynamicPrimitiveTrianglesFromQuads:
            GL().DrawElements(GL_TRIANGLES, i, GL_UNSIGNED_SHORT, indices);
            primitives = i / 3;
            break;
        default: return;
    }
    AddDrawStats(m_Device, primitives, vertices, start);
}

void DynamicGLES2VBO::Recreate() {
    m_QuadIndexBuffer = 0;
    for (BufferRingGLES20* ring : {m_SmallVertices, m_SmallIndices, m_LargeVertices, m_LargeIndices})
        if (ring) ring->Recreate();
}

void* DynamicGLES2VBO::AcquireVertexSpace(size_t bytes, bool forceGL) {
    m_SpaceVertexRing = nullptr;
    if (IsClientMemory() && !forceGL) return GrowScratch(m_VertexScratch, m_VertexScratchCapacity, bytes);
    m_SpaceVertexRing = ChooseRing(m_SmallVertices, m_LargeVertices, bytes);
    return m_SpaceVertexRing ? m_SpaceVertexRing->Map(bytes) : nullptr;
}

void* DynamicGLES2VBO::AcquireIndexSpace(size_t bytes, bool forceGL) {
    m_SpaceIndexRing = nullptr;
    if (IsClientMemory() && !forceGL) return GrowScratch(m_IndexScratch, m_IndexScratchCapacity, bytes);
    m_SpaceIndexRing = ChooseRing(m_SmallIndices, m_LargeIndices, bytes);
    return m_SpaceIndexRing ? m_SpaceIndexRing->Map(bytes) : nullptr;
}

uint32_t DynamicGLES2VBO::CommitVertexSpace(size_t bytes) {
    return m_SpaceVertexRing ? m_SpaceVertexRing->Commit(bytes) : 0;
}

uint32_t DynamicGLES2VBO::CommitIndexSpace(size_t bytes) {
    return m_SpaceIndexRing ? m_SpaceIndexRing->Commit(bytes) : 0;
}
