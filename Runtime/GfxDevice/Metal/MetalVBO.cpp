#include "Runtime/GfxDevice/Metal/MetalVBO.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

namespace {

constexpr size_t kRingBytes = 131072;

GfxDeviceMetal& Device() { return static_cast<GfxDeviceMetal&>(GetUnderlyingGfxDevice()); }

// The encoder once the device has everything the draw needs; null when the
// draw is skipped.
metal::RenderCommandEncoder* PrepareDraw(const MetalVertexDescriptorEntry* entry, const ChannelAssigns& channels) {
    if (!Device().PrepareDraw(entry, channels)) return nullptr;
    return GetMetalRenderPassContext().renderEncoder.get();
}

void CountDraw(int topology, uint32_t count, uint32_t vertices) {
    GetUnderlyingGfxDevice().GetFrameStatsCurrent().AddDrawCall(MetalTriangleCount(topology, count), int(vertices));
}

// Whole primitives of the topology that fit the ring at once.
uint32_t ChunkFor(int topology) {
    return topology == kPrimitiveQuads ? kMetalMaxRingIndices / 6 * 4 : kMetalMaxRingIndices;
}

}  // namespace

int MetalTriangleCount(int topology, uint32_t count) {
    const int n = int(count);
    switch (topology) {
        case kPrimitiveTriangles: return n / 3;
        case kPrimitiveTriangleStrip: return std::max(0, n - 2);
        case kPrimitiveQuads: return n / 4 * 2;
        case kPrimitiveLines: return n / 2;
        case kPrimitiveLineStrip: return std::max(0, n - 1);
        case kPrimitivePoints: return n;
        default: return 0;
    }
}

// --- MetalIndexRing

MetalIndexRing& GetMetalIndexRing() {
    static MetalIndexRing ring;
    return ring;
}

void MetalIndexRing::SelectFrame(int frame) {
    m_Current = ((frame % 3) + 3) % 3;
    Ring& ring = m_Rings[m_Current];
    ring.used = 0;
    // A GPU more than three frames behind may still read the slot: it gets
    // a fresh buffer and the old one lives on with its command buffer.
    if (ring.frame - GetMetalCompletedFrame() > 0) ring.buffer.reset();
    ring.frame = frame;
}

uint16_t* MetalIndexRing::Allocate(uint32_t count, metal::BufferPtr& outBuffer, size_t& outOffset) {
    return static_cast<uint16_t*>(AllocateBytes(size_t(count) * 2, outBuffer, outOffset));
}

void* MetalIndexRing::AllocateBytes(size_t size, metal::BufferPtr& outBuffer, size_t& outOffset) {
    Ring& ring = m_Rings[m_Current];
    const size_t bytes = (size + 3) & ~size_t(3);
    // A full ring gets a new buffer: the old one stays with the draws that
    // read it.
    if (!ring.buffer || ring.used + bytes > ring.buffer->length()) {
        ring.buffer = std::make_shared<metal::Buffer>(std::max(kRingBytes, bytes));
        ring.used = 0;
    }
    outBuffer = ring.buffer;
    outOffset = ring.used;
    ring.used += bytes;
    ring.buffer->noteWrite(outOffset, bytes);
    return static_cast<uint8_t*>(ring.buffer->contents()) + outOffset;
}

// --- MetalVBO

void MetalVBO::UpdateVertexData(const VertexUploadData& data) {
    BufferAllVertexData(data);
    m_HasVertices = GetVertexCount() > 0;
    ++m_Version;
}

void MetalVBO::UnmapVertexStream(unsigned stream) {
    BufferedVBO::UnmapVertexStream(stream);
    ++m_Version;
}

const MetalVertexDescriptorEntry* MetalVBO::BindStreams(const ChannelAssigns& channels) {
    GfxDeviceMetal& device = Device();
    // One copy per frame slot, chosen once per frame for every stream: a
    // copy the GPU may still read is not written until its frame comes
    // round again.
    const int slot = ((device.GetFrameNumber() % 3) + 3) % 3;
    metal::BufferPtr& copy = m_Copies[slot];
    const size_t size = std::max<size_t>(GetUsedSize(), 4);
    // A copy drawn from this frame, or by a frame the GPU has not finished,
    // is replaced rather than rewritten.
    const bool busy = copy && (m_CopyFrames[slot] == device.GetFrameNumber() ||
                               m_CopyFrames[slot] - GetMetalCompletedFrame() > 0);
    if (m_CopyVersions[slot] != m_Version && (!copy || copy->length() != size || busy)) {
        copy = std::make_shared<metal::Buffer>(size);
        m_CopyVersions[slot] = 0;
    }
    m_CopyFrames[slot] = device.GetFrameNumber();
    if (m_CopyVersions[slot] != m_Version) {
        copy->noteWrite(0, size);
        if (GetCPUBuffer()) std::memcpy(copy->contents(), GetCPUBuffer(), GetUsedSize());
        m_CopyVersions[slot] = m_Version;
    }
    uint32_t layout[6] = {};
    uint32_t strides = 0;
    for (int c = 0; c < 6; ++c) {
        const ChannelInfo& ch = GetChannel(c);
        layout[c] = PackMetalChannel(ch.stream, ch.offset, ch.format, ch.dimension);
    }
    for (int s = 0; s < 4; ++s) {
        const StreamInfo& stream = GetStream(s);
        strides |= (stream.stride & 0xFF) << (8 * s);
        if (stream.channelMask) device.SetVertexBuffer(copy, stream.offset, s);
    }
    return device.GetVertexDescriptors().Get(channels, layout, strides, device.GetTexGenPositionMask(),
                                             device.GetTexGenNormalMask());
}

void MetalVBO::UpdateIndexData(const IndexUploadData& data) {
    if (!data.indices) {
        m_IndexBuffer.reset();
        m_IndexCount = 0;
        return;
    }
    if (data.count == 0) {
        m_IndexBuffer.reset();
        m_IndexCount = 0;
        return;
    }
    m_IndexBuffer = std::make_shared<metal::Buffer>(size_t(data.count) * 2);
    std::memcpy(m_IndexBuffer->contents(), data.indices, size_t(data.count) * 2);
    m_IndexCount = data.count;
}

void MetalVBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                       uint32_t /*firstVertex*/, uint32_t vertexCount) {
    if (!m_HasVertices || !m_IndexBuffer) {
        ErrorString("metal: VB or IB is null\n");
        return;
    }
    metal::RenderCommandEncoder* encoder = PrepareDraw(BindStreams(channels), channels);
    if (!encoder) return;
    if (topology != kPrimitiveQuads) {
        encoder->drawIndexedPrimitives(uint32_t(topology), indexCount, m_IndexBuffer, firstIndexByte);
        CountDraw(topology, indexCount, vertexCount);
        return;
    }
    // Quads become two triangles each, in ring space, a ring's worth at a time.
    const uint16_t* quads = reinterpret_cast<const uint16_t*>(static_cast<uint8_t*>(m_IndexBuffer->contents()) +
                                                              firstIndexByte);
    const uint32_t whole = indexCount / 4 * 4;
    for (uint32_t done = 0; done < whole;) {
        const uint32_t n = std::min(whole - done, ChunkFor(kPrimitiveQuads));
        metal::BufferPtr buffer;
        size_t offset = 0;
        uint16_t* out = GetMetalIndexRing().Allocate(n / 4 * 6, buffer, offset);
        for (uint32_t q = 0; q < n; q += 4, out += 6) {
            const uint16_t* i = quads + done + q;
            out[0] = i[0], out[1] = i[1], out[2] = i[2], out[3] = i[0], out[4] = i[2], out[5] = i[3];
        }
        encoder->drawIndexedPrimitives(kPrimitiveTriangles, n / 4 * 6, buffer, offset);
        done += n;
    }
    CountDraw(topology, indexCount, vertexCount);
}

void MetalVBO::DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                                 uint32_t, uint32_t, uint32_t drawVertexCount) {
    if (!m_HasVertices) {
        ErrorString("metal: VB is null\n");
        return;
    }
    metal::RenderCommandEncoder* encoder = PrepareDraw(BindStreams(channels), channels);
    if (!encoder || !indices) return;
    // Long lists are drawn a ring's worth at a time, in whole triangles.
    const uint32_t step = topology == kPrimitiveQuads ? ChunkFor(kPrimitiveQuads) : kMetalMaxRingIndices;
    for (uint32_t done = 0; done < indexCount;) {
        const uint32_t n = std::min(indexCount - done, step);
        metal::BufferPtr buffer;
        size_t offset = 0;
        uint16_t* out = GetMetalIndexRing().Allocate(n, buffer, offset);
        std::memcpy(out, indices + done, size_t(n) * 2);
        encoder->drawIndexedPrimitives(uint32_t(topology), n, buffer, offset);
        done += n;
    }
    CountDraw(topology, indexCount, drawVertexCount);
}

// --- DynamicMetalVBO

bool DynamicMetalVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int topology,
                               void** outVertices, void** outIndices) {
    m_ChunkOut = true;
    m_LastChunkChannelMask = channelMask;
    m_LastChunkStride = GetVertexStrideForChannelMask(channelMask);
    m_Topology = topology;
    m_Vertices.resize(size_t(m_LastChunkStride) * (maxVertices ? maxVertices : 8));
    m_Indices.resize(std::max<uint32_t>(maxIndices, 1));
    *outVertices = m_Vertices.data();
    if (outIndices) *outIndices = maxIndices ? m_Indices.data() : nullptr;
    return true;
}

void DynamicMetalVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) {
    m_ChunkOut = false;
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
    const bool unindexed = m_Topology == kPrimitiveTriangleStrip || m_Topology == kPrimitiveQuads;
    m_Empty = !(actualVertices > 0 && (unindexed || actualIndices > 0));
}

void DynamicMetalVBO::DrawChunk(const ChannelAssigns& channels) {
    if (m_Empty) return;
    GfxDeviceMetal& device = Device();
    const uint32_t vertices = m_LastChunkVertices;
    metal::BufferPtr vertexBuffer;
    size_t vertexOffset = 0;
    const size_t bytes = size_t(vertices) * m_LastChunkStride;
    std::memcpy(GetMetalIndexRing().AllocateBytes(bytes, vertexBuffer, vertexOffset), m_Vertices.data(), bytes);
    device.SetVertexBuffer(vertexBuffer, vertexOffset, 0);
    const MetalVertexDescriptorEntry* entry = device.GetVertexDescriptors().GetForChannelMask(
        channels, m_LastChunkChannelMask, device.GetTexGenPositionMask(), device.GetTexGenNormalMask());
    metal::RenderCommandEncoder* encoder = PrepareDraw(entry, channels);
    if (!encoder) return;
    if (m_Topology == kPrimitiveTriangleStrip) {
        encoder->drawPrimitives(kPrimitiveTriangleStrip, 0, vertices);
        CountDraw(kPrimitiveTriangleStrip, vertices, vertices);
        return;
    }
    if (m_Topology == kPrimitiveQuads) {
        DrawQuads(*encoder, vertexBuffer, vertexOffset, m_LastChunkStride, vertices / 4);
        CountDraw(kPrimitiveQuads, vertices, vertices);
        return;
    }
    metal::BufferPtr buffer;
    size_t offset = 0;
    uint16_t* out = GetMetalIndexRing().Allocate(m_LastChunkIndices, buffer, offset);
    std::memcpy(out, m_Indices.data(), size_t(m_LastChunkIndices) * 2);
    encoder->drawIndexedPrimitives(uint32_t(m_Topology), m_LastChunkIndices, buffer, offset);
    CountDraw(m_Topology, m_LastChunkIndices, vertices);
}

void DynamicMetalVBO::CreateQuadIndexBuffer() {
    m_QuadIndices = std::make_shared<metal::Buffer>(size_t(kMetalSharedQuadCount) * 6 * 2);
    uint16_t* out = static_cast<uint16_t*>(m_QuadIndices->contents());
    for (uint32_t k = 0; k < kMetalSharedQuadCount; ++k, out += 6) {
        const uint16_t a = uint16_t(k * 4);
        out[0] = uint16_t(a + 1), out[1] = uint16_t(a + 2), out[2] = a;
        out[3] = uint16_t(a + 2), out[4] = uint16_t(a + 3), out[5] = a;
    }
}

const metal::BufferPtr& DynamicMetalVBO::GetQuadIndexBuffer() {
    if (!m_QuadIndices) CreateQuadIndexBuffer();
    return m_QuadIndices;
}

void DynamicMetalVBO::DrawQuads(metal::RenderCommandEncoder& encoder, const metal::BufferPtr& vertices, size_t offset,
                                uint32_t stride, uint32_t quads, const std::string& label) {
    const metal::BufferPtr& indices = GetQuadIndexBuffer();
    uint32_t done = 0;
    do {
        const uint32_t n = std::min(quads - done, kMetalSharedQuadCount);
        if (done > 0) {
            // The indices start again at 0: the next quads' vertices become
            // the start of stream 0.
            const size_t moved = offset + size_t(done) * 4 * stride;
            Device().SetVertexBuffer(vertices, moved, 0);
            encoder.setVertexBuffer(vertices, moved, 1);
        }
        encoder.drawIndexedPrimitives(kPrimitiveTriangles, n * 6, indices, 0, label);
        done += n;
    } while (done < quads);
}
