#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

namespace P = GfxCommandPayload;

namespace {

// The bytes a vertex description covers: the end of its furthest stream.
uint32_t VertexDataSize(const VertexUploadData& data) {
    uint32_t size = 0;
    for (const ::StreamInfo& stream : data.m_Streams)
        if (stream.channelMask) size = std::max(size, stream.offset + stream.stride * data.m_VertexCount);
    return size;
}

}  // namespace

// --- ThreadedVBO

ThreadedVBO::ThreadedVBO(GfxDeviceClient& owner) : m_Owner(owner) {
    m_Cell = ORVAN_NEW(GfxBufferCell, kMemGfxDevice, nullptr);
    if (m_Owner.IsThreaded()) {
        m_Owner.WriteObjectCommand<P::Cell>(GfxCommandCode::VBOCreate, GfxStreamStep::P, m_Cell);
    } else {
        m_Real = m_Owner.GetRealDevice()->CreateVBO();
        m_Cell->store(m_Real, std::memory_order_release);
    }
}

ThreadedVBO::~ThreadedVBO() {
    if (m_Owner.IsThreaded()) {
        // The worker deletes the real buffer and frees the cell.
        m_Owner.WriteObjectCommand<P::Cell>(GfxCommandCode::VBODelete, GfxStreamStep::P, m_Cell);
    } else {
        m_Owner.GetRealDevice()->DeleteVBO(m_Real);
        ORVAN_DELETE(m_Cell, kMemGfxDevice);
    }
}

bool ThreadedVBO::Serializing() const { return m_Owner.IsSerializing(); }

VBO* ThreadedVBO::GetRealBuffer() const { return m_Cell->load(std::memory_order_acquire); }

void ThreadedVBO::UpdateVertexData(const VertexUploadData& data) {
    const uint32_t size = VertexDataSize(data);
    if (Serializing()) {
        m_Owner.WriteCommand<P::VBOUpdateVertexData>(GfxCommandCode::VBOUpdateVertexData, GfxStreamStep::P, m_Cell,
                                                     data, GfxBulkArg(data.m_Data, data.m_Data ? size : 0));
        if (m_NoCPUCopy)
            FreeCPUBuffer();
        else
            BufferAllVertexData(data);
    } else {
        m_Real->UpdateVertexData(data);
        if (!m_NoCPUCopy) BufferAllVertexData(data);
    }
    for (int stream = 0; stream < kMaxVertexStreams; ++stream) m_StreamChannelMasks[stream] = data.m_Streams[stream].channelMask;
    m_VertexDataSize = size;
    m_VertexLost = false;
}

void ThreadedVBO::UpdateIndexData(const IndexUploadData& data) {
    if (Serializing())
        m_Owner.WriteCommand<P::VBOUpdateIndexData>(
            GfxCommandCode::VBOUpdateIndexData, GfxStreamStep::P, m_Cell, data.count, data.topologyMask,
            GfxBulkArg(data.indices, data.indices ? size_t(data.count) * 2 : 0));
    else
        m_Real->UpdateIndexData(data);
    m_IndexByteCount = data.count * 2;
    m_IndexLost = false;
}

void ThreadedVBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                          uint32_t firstVertex, uint32_t vertexCount) {
    m_Owner.BeforeDrawCall();
    if (Serializing())
        m_Owner.WriteCommand<P::VBODraw>(GfxCommandCode::VBODraw, GfxStreamStep::P, m_Cell, channels, firstIndexByte,
                                         indexCount, topology, firstVertex, vertexCount);
    else
        m_Real->DrawVBO(channels, firstIndexByte, indexCount, topology, firstVertex, vertexCount);
}

void ThreadedVBO::DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                    int topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                    uint32_t drawVertexCount) {
    m_Owner.BeforeDrawCall();
    if (Serializing())
        m_Owner.WriteCommand<P::VBODrawCustomIndexed>(
            GfxCommandCode::VBODrawCustomIndexed, GfxStreamStep::P, m_Cell, channels, indexCount, topology,
            vertexRangeBegin, vertexRangeEnd, drawVertexCount,
            GfxBulkArg(indices, indices ? size_t(indexCount) * 2 : 0));
    else
        m_Real->DrawCustomIndexed(channels, indices, indexCount, topology, vertexRangeBegin, vertexRangeEnd,
                                  drawVertexCount);
}

void ThreadedVBO::Recreate() {
    if (Serializing())
        m_Owner.WriteCommand<P::Cell>(GfxCommandCode::VBORecreate, GfxStreamStep::N, m_Cell);
    else
        m_Real->Recreate();
}

bool ThreadedVBO::MapVertexStream(VertexStreamData& out, unsigned stream) {
    if (Serializing()) return BufferedVBO::MapVertexStream(out, stream);
    const bool mapped = m_Real->MapVertexStream(out, stream);
    if (stream < kMaxVertexStreams) m_StreamMapped[stream] = mapped;
    return mapped;
}

void ThreadedVBO::UnmapVertexStream(unsigned stream) {
    if (Serializing()) {
        BufferedVBO::UnmapVertexStream(stream);
        if (stream < kMaxVertexStreams) {
            const size_t bytes = size_t(m_Streams[stream].stride) * m_VertexCount;
            m_Owner.WriteCommand<P::VBOUnmapVertexStream>(GfxCommandCode::VBOUnmapVertexStream, GfxStreamStep::P,
                                                          m_Cell, uint32_t(stream),
                                                          GfxBulkArg(GetStreamPointer(int(stream)), bytes));
        }
    } else {
        m_Real->UnmapVertexStream(stream);
    }
    if (stream < kMaxVertexStreams) m_StreamMapped[stream] = false;
}

bool ThreadedVBO::IsVertexBufferLost() const { return m_Real ? m_Real->IsVertexBufferLost() : m_VertexLost; }
bool ThreadedVBO::IsIndexBufferLost() const { return m_Real ? m_Real->IsIndexBufferLost() : m_IndexLost; }

void ThreadedVBO::SetVertexStreamMode(unsigned stream, uint8_t mode) {
    if (stream >= kMaxVertexStreams || m_StreamModes[stream] == mode) return;
    m_StreamModes[stream] = mode;
    if (Serializing())
        m_Owner.WriteCommand<P::VBOSetVertexStreamMode>(GfxCommandCode::VBOSetVertexStreamMode, GfxStreamStep::N,
                                                        m_Cell, uint32_t(stream), uint32_t(mode));
    else
        m_Real->SetVertexStreamMode(stream, mode);
}

void ThreadedVBO::SetIndicesDynamic(bool dynamic) {
    if (m_IndicesDynamic == dynamic) return;
    m_IndicesDynamic = dynamic;
    if (Serializing())
        m_Owner.WriteCommand<P::VBOSetIndicesDynamic>(GfxCommandCode::VBOSetIndicesDynamic, GfxStreamStep::N, m_Cell,
                                                      dynamic);
    else
        m_Real->SetIndicesDynamic(dynamic);
}

int ThreadedVBO::GetRuntimeMemorySize() const {
    if (!Serializing()) return m_Real ? m_Real->GetRuntimeMemorySize() : 0;
    const VBO* real = GetRealBuffer();
    return real ? real->GetRuntimeMemorySize() : 0;
}

void ThreadedVBO::MarkBuffersLost() {
    m_VertexLost = true;
    m_IndexLost = true;
}

// --- ThreadedDynamicVBO

bool ThreadedDynamicVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int topology,
                                  void** outVertices, void** outIndices) {
    m_ChunkOut = true;
    m_LastChunkChannelMask = channelMask;
    m_LastChunkStride = GetVertexStrideForChannelMask(channelMask);
    m_MaxIndices = maxIndices;
    m_Topology = topology;
    m_VertexStaging.resize(size_t(maxVertices) * m_LastChunkStride);
    m_IndexStaging.resize(maxIndices);
    *outVertices = m_VertexStaging.data();
    if (outIndices) *outIndices = m_IndexStaging.data();
    return true;
}

void ThreadedDynamicVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) {
    m_ChunkOut = false;
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
    m_ChunkReady = actualVertices != 0 && !(m_MaxIndices != 0 && actualIndices == 0);
    if (!m_ChunkReady) return;
    m_Owner.WriteCommand<P::DynamicVBOChunk>(
        GfxCommandCode::DynamicVBOChunk, GfxStreamStep::P, m_LastChunkChannelMask, m_LastChunkStride, actualVertices,
        actualIndices, m_Topology, GfxBulkArg(m_VertexStaging.data(), size_t(actualVertices) * m_LastChunkStride),
        GfxBulkArg(m_IndexStaging.data(), size_t(actualIndices) * 2));
}

void ThreadedDynamicVBO::DrawChunk(const ChannelAssigns& channels) {
    if (!m_ChunkReady) return;
    m_Owner.BeforeDrawCall();
    m_Owner.WriteCommand<P::DynamicVBODrawChunk>(GfxCommandCode::DynamicVBODrawChunk, GfxStreamStep::P, channels);
}
