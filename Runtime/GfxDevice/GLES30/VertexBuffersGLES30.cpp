#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/GfxDevice/GLES30/VertexBuffersGLES30.h"

#include <algorithm>
#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/TopologyGLES.h"
#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/KeptDynamicBatches.h"

using gl::GL;

namespace {

uint32_t s_EnabledArrays = 0;
// What each enabled location was last pointed at. The default vertex array
// keeps it between draws, so a draw that points a location the same way
// again (the same mesh, another material; a buffer reused from the pool)
// leaves it alone and the driver has no array state to take in anew.
VertexAttribLayoutGLES30::Attribute s_Pointed[VertexAttribLayoutGLES30::kLocationCount];

// The index buffer bound to the default vertex array; kUnknownIndices until
// the first bind after a state reset, and for a GL table other than the one
// it was bound through.
constexpr uint32_t kUnknownIndices = ~0u;
uint32_t s_BoundIndices = kUnknownIndices;
uint32_t s_BoundIndicesTable = 0;

bool SamePointer(const VertexAttribLayoutGLES30::Attribute& a, const VertexAttribLayoutGLES30::Attribute& b) {
    return a.buffer == b.buffer && a.pointer == b.pointer && a.stride == b.stride && a.type == b.type &&
           a.count == b.count;
}

const GLenum kComponentTypes[4] = {GL_FLOAT, GL_HALF_FLOAT, GL_UNSIGNED_BYTE, GL_BYTE};

uint32_t RoundUp64(uint32_t bytes) { return (bytes + 63u) & ~63u; }

constexpr GLbitfield kStreamMapAccess = GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_WRITE_BIT;
constexpr GLbitfield kChunkMapAccess =
    GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_WRITE_BIT;

// Where a channel sits: its stream's buffer or client memory, and its form.
struct ChannelSource {
    bool present = false;
    uint8_t type = 0;
    int count = 0;
    int stride = 0;
    const uint8_t* pointer = nullptr;
    uint32_t buffer = 0;
};

// The layout of a draw: each location whose input the assignment binds to a
// channel that is present; without a GPU program, texture units whose
// coordinates are generated from the position or the normal take that
// channel too.
void BuildLayout(GfxDeviceGLES30& device, const ChannelAssigns& channels, const ChannelSource sources[6],
                 VertexAttribLayoutGLES30& layout) {
    // An input without its bit in the target map has no channel bound.
    const uint32_t bound = channels.GetTargetMap();
    for (int location = 0; location < VertexAttribLayoutGLES30::kLocationCount; ++location) {
        const int input = GetVertexComponentForLocationGLES30(location);
        if ((bound & (1u << input)) == 0) continue;
        const int channel = channels.GetSourceForTarget(input);
        if (channel < 0 || channel >= kShaderChannelCount || !sources[channel].present) continue;
        const ChannelSource& s = sources[channel];
        layout.Set(location, s.type, s.count, s.stride, s.pointer, s.buffer);
    }
    if (device.IsShaderActive(kShaderVertex)) return;
    const int units = std::min(GetGraphicsCaps().combinerUnitLimit, 8);
    const ChannelSource& position = sources[kShaderChannelVertex];
    if (position.present && device.AnyUnitNeedsTextureMatrix())
        for (int u = 0; u < units; ++u)
            if (device.UnitNeedsTextureMatrix(u))
                layout.Set(3 + u, position.type, position.count, position.stride, position.pointer, position.buffer);
    const ChannelSource& normal = sources[kShaderChannelNormal];
    if (normal.present && device.AnyUnitNeedsTexGen())
        for (int u = 0; u < units; ++u)
            if (device.UnitNeedsTexGen(u))
                layout.Set(3 + u, normal.type, normal.count, normal.stride, normal.pointer, normal.buffer);
}

bool FeedsColorFromColor(const ChannelAssigns& channels) {
    return channels.GetSourceForTarget(kVertexCompColor) == kShaderChannelColor;
}

}  // namespace

// --- Attribute layout

void VertexAttribLayoutGLES30::Set(int location, uint8_t type, int count, int stride, const uint8_t* pointer,
                                   uint32_t buffer) {
    if (location < 0 || location >= kLocationCount) return;
    Attribute& a = attributes[location];
    a.type = type;
    a.count = uint8_t(type == kTypeUnsignedByte ? 4 : count);
    a.stride = stride;
    a.pointer = pointer;
    a.buffer = buffer;
    mask |= 1u << location;
}

int GetVertexComponentForLocationGLES30(int location) {
    static const int kInputs[VertexAttribLayoutGLES30::kLocationCount] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
    return location >= 0 && location < VertexAttribLayoutGLES30::kLocationCount ? kInputs[location] : 0;
}

void ApplyAttribLayoutGLES30(const VertexAttribLayoutGLES30& layout) {
    // The array buffer binding is not kept: buffer uploads bind it too.
    bool anyBound = false;
    uint32_t bound = 0;
    // Only the locations the layout sets or an earlier one left enabled have
    // anything to do; they are taken in ascending order.
    constexpr uint32_t kAllLocations = (1u << VertexAttribLayoutGLES30::kLocationCount) - 1u;
    for (uint32_t todo = (layout.mask | s_EnabledArrays) & kAllLocations; todo != 0; todo &= todo - 1u) {
        const int location = __builtin_ctz(todo);
        const uint32_t bit = 1u << location;
        if (layout.mask & bit) {
            const VertexAttribLayoutGLES30::Attribute& a = layout.attributes[location];
            const bool enabled = (s_EnabledArrays & bit) != 0;
            if (!enabled) GL().EnableVertexAttribArray(GLuint(location));
            if (enabled && SamePointer(a, s_Pointed[location])) continue;
            if (!anyBound || a.buffer != bound) {
                GL().BindBuffer(GL_ARRAY_BUFFER, a.buffer);
                bound = a.buffer;
                anyBound = true;
            }
            const bool normalized = location != 0 && (a.type == VertexAttribLayoutGLES30::kTypeUnsignedByte ||
                                                      a.type == VertexAttribLayoutGLES30::kTypeByte);
            GL().VertexAttribPointer(GLuint(location), a.count, kComponentTypes[a.type & 3],
                                     normalized ? GL_TRUE : GL_FALSE, a.stride, a.pointer);
            s_Pointed[location] = a;
        } else {
            GL().DisableVertexAttribArray(GLuint(location));
        }
    }
    s_EnabledArrays = layout.mask;
}

void DisableAllAttribArraysGLES30(int limit) {
    for (int i = 0; i < limit; ++i) GL().DisableVertexAttribArray(GLuint(i));
    s_EnabledArrays = 0;
}

uint32_t GetEnabledAttribArraysGLES30() { return s_EnabledArrays; }

void BindIndexBufferGLES30(uint32_t buffer) {
    const uint32_t table = gl::GetDispatchGeneration();
    if (buffer == s_BoundIndices && table == s_BoundIndicesTable) return;
    GL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    s_BoundIndices = buffer;
    s_BoundIndicesTable = table;
}

void ForgetIndexBufferBindingGLES30() { s_BoundIndices = kUnknownIndices; }

void ForgetAttribBufferGLES30(uint32_t buffer) {
    // Deleting a buffer detaches it from the vertex array: the locations
    // that read it must be pointed again, even at a buffer of the same name,
    // and its index binding goes back to none.
    if (buffer == 0) return;
    if (s_BoundIndices == buffer) s_BoundIndices = 0;
    for (VertexAttribLayoutGLES30::Attribute& pointed : s_Pointed)
        if (pointed.buffer == buffer) pointed.stride = -1;
}

// --- GLES3VBO

static_assert(sizeof(GLES3VBO) <= KeptDynamicBatches::kVBOPrefetchBytes,
              "a kept batch asks for its whole buffer object ahead of its draw");

struct GLES3VBO::KeptLayout {
    // A stream bit no draw has: the record holds no layout.
    static constexpr uint32_t kNoLayout = 1u << kMaxVertexStreams;
    ChannelAssigns channels;
    uint32_t present = 0;
    uint32_t names[kMaxVertexStreams] = {};
    VertexAttribLayoutGLES30 layout;
};

GLES3VBO::GLES3VBO(GfxDeviceGLES30& device) : m_Device(&device) {}

GLES3VBO::~GLES3VBO() {
    DropKeptLayout();
    ReleaseBuffers();
    if (m_IndexBuffer) m_IndexBuffer->Release();
    m_IndexBuffer = nullptr;
}

uint32_t GLES3VBO::StreamBinding(int stream) const {
    return m_StreamModes[stream] == kStreamModeDynamic ? kDataBufferDynamicVertex : kDataBufferStaticVertex;
}

void GLES3VBO::ReleaseBuffers() {
    for (Stream& s : m_Streams) {
        for (DataBufferGLES30*& b : s.buffers) {
            if (b) b->Release();
            b = nullptr;
        }
        if (s.cpuCopy) ORVAN_FREE(kMemVertexData, s.cpuCopy);
        s.cpuCopy = nullptr;
        s.current = 0;
    }
}

void GLES3VBO::DropKeptLayout() {
    if (m_KeptLayout) ORVAN_DELETE(m_KeptLayout, kMemGfxDevice);
    m_KeptLayout = nullptr;
}

const VertexAttribLayoutGLES30* GLES3VBO::FindKeptLayout(const ChannelAssigns& channels, uint32_t present,
                                                         const uint32_t names[kMaxVertexStreams]) const {
    const KeptLayout* kept = m_KeptLayout;
    if (!kept || kept->present != present) return nullptr;
    for (int i = 0; i < kMaxVertexStreams; ++i)
        if (kept->names[i] != names[i]) return nullptr;
    return kept->channels == channels ? &kept->layout : nullptr;
}

void GLES3VBO::KeepLayout(const ChannelAssigns& channels, uint32_t present, const uint32_t names[kMaxVertexStreams],
                          const VertexAttribLayoutGLES30& layout) {
    if (!m_KeptLayout) m_KeptLayout = ORVAN_NEW(KeptLayout, kMemGfxDevice);
    m_KeptLayout->channels = channels;
    m_KeptLayout->present = present;
    std::memcpy(m_KeptLayout->names, names, sizeof(m_KeptLayout->names));
    m_KeptLayout->layout = layout;
}

void GLES3VBO::UpdateVertexData(const VertexUploadData& data) {
    // The channels and strides a kept layout was built from change here: the
    // record stays for the next layout, marked so that no draw finds it.
    if (m_KeptLayout) m_KeptLayout->present = KeptLayout::kNoLayout;
    ReleaseBuffers();
    for (int i = 0; i < kMaxVertexStreams; ++i) {
        const ::StreamInfo& source = data.m_Streams[i];
        Stream& s = m_Streams[i];
        s.channelMask = source.channelMask;
        s.stride = source.stride;
        m_StreamChannelMasks[i] = source.channelMask;
        if (!source.channelMask) continue;
        const int size = int(data.m_VertexCount * source.stride);
        s.buffers[0] = DataBufferPoolGLES30::Get().AcquireBuffer(size, StreamBinding(i));
        const uint8_t* bytes = data.m_Data ? data.m_Data + source.offset : nullptr;
        if (bytes)
            s.buffers[0]->Allocate(size, bytes);
        else
            s.buffers[0]->Reallocate(size);
        s.cpuCopy = static_cast<uint8_t*>(ORVAN_MALLOC(kMemVertexData, size_t(std::max(size, 1))));
        if (bytes) std::memcpy(s.cpuCopy, bytes, size_t(size));
    }
    m_VertexCount = int(data.m_VertexCount);
    std::memcpy(m_Channels, data.m_Channels, sizeof(m_Channels));
}

void GLES3VBO::UpdateIndexData(const IndexUploadData& data) {
    const int size = data.indices ? int(2 * data.count) : 0;
    const uint32_t binding = m_IndicesDynamic ? kDataBufferDynamicIndex : kDataBufferStaticIndex;
    if (m_IndexBuffer && m_IndexBuffer->IsInUse()) {
        m_IndexBuffer->Release();
        m_IndexBuffer = nullptr;
    }
    if (!m_IndexBuffer) m_IndexBuffer = DataBufferPoolGLES30::Get().AcquireBuffer(size, binding);
    m_IndexBuffer->Allocate(size, data.indices);
    const uint32_t count = data.indices ? data.count : 0;
    m_Indices.Resize(count);
    if (count) std::memcpy(m_Indices.data(), data.indices, 2 * size_t(count));
}

DataBufferGLES30* GLES3VBO::GetCurrentStreamBuffer(int stream) const {
    if (stream < 0 || stream >= kMaxVertexStreams) return nullptr;
    const Stream& s = m_Streams[stream];
    return s.buffers[s.current];
}

void GLES3VBO::Draw(DataBufferGLES30* indices, const ChannelAssigns& channels, int topology, uint32_t indexCount,
                    uint32_t byteOffset, uint32_t vertexCount) {
    // The buffers' records are read after the set-up below: asked for now,
    // they are in by then (a buffer drawn now and then is not in cache).
    for (const Stream& s : m_Streams)
        if (s.buffers[s.current]) __builtin_prefetch(s.buffers[s.current]);
    if (indices) __builtin_prefetch(indices);
    m_Device->SetPerVertexColor(FeedsColorFromColor(channels));
    m_Device->SetCurrentPrimitiveType(topology);
    m_Device->BeforeDrawCall();

    // Each stream's current buffer, by name; with a GPU program the layout
    // is a function of these, the channels and the vertex data alone, so the
    // last draw's is taken again when they are the same.
    uint32_t names[kMaxVertexStreams];
    uint32_t present = 0;
    for (int i = 0; i < kMaxVertexStreams; ++i) {
        const DataBufferGLES30* buffer = m_Streams[i].buffers[m_Streams[i].current];
        names[i] = buffer ? buffer->GetName() : 0;
        if (buffer) present |= 1u << i;
    }
    const bool programLayout = m_Device->IsShaderActive(kShaderVertex);
    if (const VertexAttribLayoutGLES30* kept = programLayout ? FindKeptLayout(channels, present, names) : nullptr) {
        ApplyAttribLayoutGLES30(*kept);
    } else {
        ChannelSource sources[6];
        for (int c = 0; c < kMaxVertexChannels; ++c) {
            const ChannelInfo& ch = m_Channels[c];
            if (!ch.dimension || ch.stream >= kMaxVertexStreams || (present & (1u << ch.stream)) == 0) continue;
            ChannelSource& src = sources[c];
            src.present = true;
            src.type = ch.format;
            src.count = ch.format == VertexAttribLayoutGLES30::kTypeUnsignedByte ? 4 : ch.dimension;
            src.stride = int(m_Streams[ch.stream].stride);
            src.pointer = reinterpret_cast<const uint8_t*>(uintptr_t(ch.offset));
            src.buffer = names[ch.stream];
        }
        VertexAttribLayoutGLES30 layout;
        BuildLayout(*m_Device, channels, sources, layout);
        ApplyAttribLayoutGLES30(layout);
        if (programLayout) KeepLayout(channels, present, names, layout);
    }

    bool knownTopology = false;
    const GLenum mode = GetTopologyModeGLES(topology, &knownTopology);
    BindIndexBufferGLES30(indices ? indices->GetName() : 0);
    const int64_t start = GetGfxStatsAbsoluteTime();
    if (knownTopology)
        GL().DrawElements(mode, GLsizei(indexCount), GL_UNSIGNED_SHORT,
                          reinterpret_cast<const void*>(uintptr_t(byteOffset)));
    GfxDeviceStats& stats = m_Device->GetFrameStatsCurrent();
    stats.AddDrawTime(GetGfxStatsAbsoluteTime() - start);
    stats.AddDrawCall(GetPrimitiveCount(int(indexCount), topology), int(vertexCount));
    for (const Stream& s : m_Streams)
        if (s.buffers[s.current]) s.buffers[s.current]->MarkUsed();
    if (indices) indices->MarkUsed();
}

void GLES3VBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                       uint32_t, uint32_t vertexCount) {
    if (topology != kPrimitiveQuads) {
        Draw(m_IndexBuffer, channels, topology, indexCount, firstIndexByte, vertexCount);
        return;
    }
    const int quads = int(indexCount / 4);
    const size_t first = firstIndexByte / 2;
    if (quads <= 0 || first + size_t(quads) * 4 > m_Indices.size()) return;
    DynamicArray<uint16_t> triangles(kMemTempAlloc);
    triangles.Resize(size_t(quads) * 6);
    CopyQuadIndicesAsTriangles(triangles.data(), quads * 12, m_Indices.data() + first, quads);
    DataBufferGLES30* transient = DataBufferPoolGLES30::Get().AcquireBuffer(quads * 12, kDataBufferDynamicIndex);
    transient->Allocate(quads * 12, triangles.data());
    Draw(transient, channels, kPrimitiveTriangles, uint32_t(quads * 6), 0, vertexCount);
    transient->Release();
}

void GLES3VBO::DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                 int topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t) {
    const int size = int(2 * indexCount);
    DataBufferGLES30* transient = DataBufferPoolGLES30::Get().AcquireBuffer(size, kDataBufferDynamicIndex);
    transient->Allocate(size, indices);
    Draw(transient, channels, topology, indexCount, 0, vertexRangeEnd - vertexRangeBegin);
    transient->Release();
}

void GLES3VBO::Recreate() {
    DataBufferPoolGLES30& pool = DataBufferPoolGLES30::Get();
    if (m_IndexBuffer) {
        m_IndexBuffer->ForgetName();
        ORVAN_DELETE(m_IndexBuffer, kMemGfxDevice);
        const int size = int(2 * m_Indices.size());
        m_IndexBuffer = pool.AcquireBuffer(size, m_IndicesDynamic ? kDataBufferDynamicIndex : kDataBufferStaticIndex);
        m_IndexBuffer->Allocate(size, m_Indices.empty() ? nullptr : m_Indices.data());
    }
    for (int i = 0; i < kMaxVertexStreams; ++i) {
        Stream& s = m_Streams[i];
        for (DataBufferGLES30*& b : s.buffers) {
            if (!b) continue;
            b->ForgetName();
            ORVAN_DELETE(b, kMemGfxDevice);
            b = nullptr;
        }
        s.current = 0;
        const int size = int(s.stride) * m_VertexCount;
        if (size > 0 && s.channelMask) {
            s.buffers[0] = pool.AcquireBuffer(size, StreamBinding(i));
            s.buffers[0]->Allocate(size, s.cpuCopy);
        }
    }
}

bool GLES3VBO::MapVertexStream(VertexStreamData& out, unsigned stream) {
    if (stream >= unsigned(kMaxVertexStreams)) return false;
    Stream& s = m_Streams[stream];
    const int size = int(s.stride) * m_VertexCount;
    DataBufferGLES30* current = s.buffers[s.current];
    if (current && current->IsInUse()) {
        s.current = (s.current + 1) % 3;
        if (!s.buffers[s.current]) s.buffers[s.current] = DataBufferPoolGLES30::Get().AcquireBuffer(size, StreamBinding(int(stream)));
    } else if (!current) {
        s.buffers[s.current] = DataBufferPoolGLES30::Get().AcquireBuffer(size, StreamBinding(int(stream)));
    }
    uint8_t* pointer = s.cpuCopy;
    if (GetGraphicsCaps().useMapBufferRange)
        pointer = static_cast<uint8_t*>(s.buffers[s.current]->Map(0, size, kStreamMapAccess));
    out.buffer = pointer;
    out.channelMask = s.channelMask;
    out.stride = s.stride;
    out.vertexCount = uint32_t(m_VertexCount);
    m_StreamMapped[stream] = true;
    return true;
}

void GLES3VBO::UnmapVertexStream(unsigned stream) {
    if (stream >= unsigned(kMaxVertexStreams)) return;
    Stream& s = m_Streams[stream];
    DataBufferGLES30* current = s.buffers[s.current];
    if (current) {
        if (GetGraphicsCaps().useMapBufferRange)
            current->Unmap();
        else
            current->Allocate(int(s.stride) * m_VertexCount, s.cpuCopy);
    }
    m_StreamMapped[stream] = false;
}

int GLES3VBO::GetRuntimeMemorySize() const {
    int bytes = 0;
    for (const Stream& s : m_Streams)
        for (const DataBufferGLES30* b : s.buffers)
            if (b) bytes += b->GetSize();
    if (m_IndexBuffer) bytes += m_IndexBuffer->GetSize();
    return bytes;
}

// --- DynamicGLES3VBO

DynamicGLES3VBO::DynamicGLES3VBO(GfxDeviceGLES30& device) : m_Device(&device) {}

DynamicGLES3VBO::~DynamicGLES3VBO() {
    ResetChunk();
    if (m_QuadIndexBuffer) m_QuadIndexBuffer->Release();
    m_QuadIndexBuffer = nullptr;
}

void DynamicGLES3VBO::ResetChunk() {
    if (m_VertexBuffer) m_VertexBuffer->Release();
    if (m_IndexBuffer) m_IndexBuffer->Release();
    m_VertexBuffer = m_IndexBuffer = nullptr;
    m_VertexMapped = m_IndexMapped = false;
    m_Vertices = m_IndexCount = 0;
    // Emptied, not freed: the next chunk of a batch reuses the storage.
    m_VertexStaging.Resize(0);
    m_IndexStaging.Resize(0);
}

bool DynamicGLES3VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int topology,
                               void** outVertices, void** outIndices) {
    ResetChunk();
    uint32_t stride = 0;
    for (int c = 0; c < kVertexChannelCount; ++c)
        if (channelMask & (1u << c)) stride += uint32_t(GetDefaultVertexChannelSize(c));
    const uint32_t vertexBytes = RoundUp64(maxVertices * stride);
    const uint32_t indexBytes = RoundUp64(2 * maxIndices);
    const GraphicsCaps& caps = GetGraphicsCaps();
    uint8_t* vertexPointer = nullptr;
    uint16_t* indexPointer = nullptr;
    if (caps.useMapBufferRange && !caps.disableMappedDynamicChunks) {
        DataBufferPoolGLES30& pool = DataBufferPoolGLES30::Get();
        if (vertexBytes >= 1024 || (vertexBytes > 0 && caps.useBufferDataForUpdates)) {
            m_VertexBuffer = pool.AcquireBuffer(int(vertexBytes), kDataBufferDynamicVertex);
            m_VertexBuffer->EnsureStorage(int(vertexBytes));
            vertexPointer = static_cast<uint8_t*>(m_VertexBuffer->Map(0, m_VertexBuffer->GetSize(), kChunkMapAccess));
            m_VertexMapped = true;
        }
        if (indexBytes > 0 && (indexBytes >= 1024 || caps.useBufferDataForUpdates)) {
            m_IndexBuffer = pool.AcquireBuffer(int(indexBytes), kDataBufferDynamicIndex);
            m_IndexBuffer->EnsureStorage(int(indexBytes));
            indexPointer = static_cast<uint16_t*>(m_IndexBuffer->Map(0, m_IndexBuffer->GetSize(), kChunkMapAccess));
            m_IndexMapped = true;
        }
    }
    if (!m_VertexBuffer) {
        m_VertexStaging.Resize(std::max<size_t>(m_VertexStaging.size(), vertexBytes));
        vertexPointer = m_VertexStaging.data();
    }
    if (!m_IndexBuffer) {
        m_IndexStaging.Resize(indexBytes / 2);
        indexPointer = m_IndexStaging.data();
    }
    if (outVertices) *outVertices = vertexBytes > 0 ? vertexPointer : nullptr;
    if (outIndices) *outIndices = indexBytes > 0 ? indexPointer : nullptr;
    m_Primitive = topology;
    m_ChannelMask = channelMask;
    m_Stride = stride;
    m_LastChunkChannelMask = channelMask;
    m_LastChunkStride = stride;
    m_ChunkOut = true;
    return true;
}

void DynamicGLES3VBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) {
    DataBufferPoolGLES30& pool = DataBufferPoolGLES30::Get();
    const uint32_t vertexBytes = m_Stride * actualVertices;
    if (m_VertexMapped) {
        m_VertexBuffer->FlushMappedRange(0, int(RoundUp64(vertexBytes)));
        m_VertexBuffer->Unmap();
        m_VertexMapped = false;
    } else if (vertexBytes >= 1024) {
        m_VertexBuffer = pool.AcquireBuffer(int(RoundUp64(vertexBytes)), kDataBufferDynamicVertex);
        m_VertexBuffer->EnsureStorage(int(RoundUp64(vertexBytes)));
        m_VertexBuffer->Upload(0, int(vertexBytes), m_VertexStaging.data());
    }
    const uint32_t indexBytes = 2 * actualIndices;
    if (m_IndexMapped) {
        m_IndexBuffer->FlushMappedRange(0, int(RoundUp64(indexBytes)));
        m_IndexBuffer->Unmap();
        m_IndexMapped = false;
    } else if (indexBytes >= 1024) {
        m_IndexBuffer = pool.AcquireBuffer(int(RoundUp64(indexBytes)), kDataBufferDynamicIndex);
        m_IndexBuffer->EnsureStorage(int(RoundUp64(indexBytes)));
        m_IndexBuffer->Upload(0, int(indexBytes), m_IndexStaging.data());
    }
    m_Vertices = actualVertices;
    m_IndexCount = actualIndices;
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
    m_ChunkOut = false;
}

void DynamicGLES3VBO::EnsureQuadIndexBuffer(uint32_t quads) {
    const int bytes = int(quads * 12);
    if (m_QuadIndexBuffer && m_QuadIndexBuffer->GetSize() >= bytes) return;
    DynamicArray<uint16_t> indices(kMemTempAlloc);
    indices.Resize(size_t(quads) * 6);
    FillQuadTriangleIndices(indices.data(), int(quads));
    if (m_QuadIndexBuffer && m_QuadIndexBuffer->IsInUse()) {
        m_QuadIndexBuffer->Release();
        m_QuadIndexBuffer = nullptr;
    }
    if (!m_QuadIndexBuffer) m_QuadIndexBuffer = DataBufferPoolGLES30::Get().AcquireBuffer(bytes, kDataBufferStaticIndex);
    m_QuadIndexBuffer->Allocate(bytes, indices.data());
}

void DynamicGLES3VBO::DrawChunk(const ChannelAssigns& channels) {
    if (m_Vertices == 0) return;
    ChannelSource sources[6];
    const uint8_t* base = m_VertexBuffer ? nullptr : m_VertexStaging.data();
    const uint32_t buffer = m_VertexBuffer ? m_VertexBuffer->GetName() : 0;
    uint32_t offset = 0;
    for (int c = 0; c < kVertexChannelCount; ++c) {
        if (!(m_ChannelMask & (1u << c))) continue;
        ChannelSource& s = sources[c];
        s.present = true;
        s.type = uint8_t(GetDefaultVertexChannelFormat(c));
        s.count = s.type == VertexAttribLayoutGLES30::kTypeUnsignedByte ? 4 : GetDefaultVertexChannelDimension(c);
        s.stride = int(m_Stride);
        s.pointer = base + offset;
        s.buffer = buffer;
        offset += uint32_t(GetDefaultVertexChannelSize(c));
    }
    int primitiveType = 0;
    switch (m_Primitive) {
        case kDynamicPrimitiveTriangleStrip:
        case kDynamicPrimitiveIndexedTriangleStrip: primitiveType = kPrimitiveTriangleStrip; break;
        case kDynamicPrimitiveIndexedLines: primitiveType = kPrimitiveLines; break;
        case kDynamicPrimitiveIndexedPoints: primitiveType = kPrimitivePoints; break;
        default: break;
    }
    m_Device->SetCurrentPrimitiveType(primitiveType);
    m_Device->SetPerVertexColor(FeedsColorFromColor(channels));
    m_Device->BeforeDrawCall();
    VertexAttribLayoutGLES30 layout;
    BuildLayout(*m_Device, channels, sources, layout);
    ApplyAttribLayoutGLES30(layout);

    const uint16_t* indices = nullptr;
    // Indices from client memory need no index buffer bound.
    BindIndexBufferGLES30(m_IndexBuffer ? m_IndexBuffer->GetName() : 0);
    if (!m_IndexBuffer) indices = m_IndexStaging.empty() ? nullptr : m_IndexStaging.data();
    const GLsizei n = GLsizei(m_IndexCount);
    const int v = int(m_Vertices);
    int primitives = 0;
    const int64_t start = GetGfxStatsAbsoluteTime();
    switch (m_Primitive) {
        case kDynamicPrimitiveIndexedTriangles:
        case kDynamicPrimitiveTrianglesFromQuads:
            GL().DrawElements(GL_TRIANGLES, n, GL_UNSIGNED_SHORT, indices);
            primitives = int(n) / 3;
            break;
        case kDynamicPrimitiveTriangleStrip:
            GL().DrawArrays(GL_TRIANGLE_STRIP, 0, v);
            primitives = GetPrimitiveCount(v, kPrimitiveTriangleStrip);
            break;
        case kDynamicPrimitiveQuads:
            EnsureQuadIndexBuffer(m_Vertices / 4);
            BindIndexBufferGLES30(m_QuadIndexBuffer->GetName());
            GL().DrawElements(GL_TRIANGLES, GLsizei(v / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
            m_QuadIndexBuffer->MarkUsed();
            primitives = v / 2;
            break;
        case kDynamicPrimitiveIndexedTriangleStrip:
            GL().DrawElements(GL_TRIANGLE_STRIP, n, GL_UNSIGNED_SHORT, indices);
            primitives = GetPrimitiveCount(int(n), kPrimitiveTriangleStrip);
            break;
        case kDynamicPrimitiveIndexedLines:
            GL().DrawElements(GL_LINES, n, GL_UNSIGNED_SHORT, indices);
            primitives = int(n);
            break;
        case kDynamicPrimitiveIndexedPoints:
            GL().DrawElements(GL_POINTS, n, GL_UNSIGNED_SHORT, indices);
            primitives = 2 * int(n);
            break;
        default: break;
    }
    GfxDeviceStats& stats = m_Device->GetFrameStatsCurrent();
    stats.AddDrawTime(GetGfxStatsAbsoluteTime() - start);
    if (m_VertexBuffer) m_VertexBuffer->MarkUsed();
    if (m_IndexBuffer) m_IndexBuffer->MarkUsed();
    stats.AddDrawCall(primitives, v);
}

void DynamicGLES3VBO::Recreate() {
    // The names died with the context: forget them before they go back.
    if (m_VertexBuffer) m_VertexBuffer->ForgetName();
    if (m_IndexBuffer) m_IndexBuffer->ForgetName();
    ResetChunk();
    if (m_QuadIndexBuffer) {
        m_QuadIndexBuffer->ForgetName();
        m_QuadIndexBuffer->Release();
    }
    m_QuadIndexBuffer = nullptr;
}
