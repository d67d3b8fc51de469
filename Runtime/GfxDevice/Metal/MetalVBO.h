#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Metal/MetalPass.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/Metal/MetalStates.h"

// The largest draw the index ring takes at once: a multiple of 6 (whole
// quads converted) and of 3 (whole triangles).
constexpr uint32_t kMetalMaxRingIndices = 63996;

// Per-frame scratch for converted and custom indices: one ring per frame
// slot, so a slot the GPU may still read is not written again until its
// frame has come round.
class MetalIndexRing {
public:
    // Room for n 16-bit indices; the buffer and the byte offset to draw from.
    uint16_t* Allocate(uint32_t count, metal::BufferPtr& outBuffer, size_t& outOffset);
    // Room for vertex bytes, 4-byte aligned.
    void* AllocateBytes(size_t bytes, metal::BufferPtr& outBuffer, size_t& outOffset);
    void SelectFrame(int frame);

private:
    struct Ring {
        metal::BufferPtr buffer;
        size_t used = 0;
        int frame = 0;
    };
    Ring m_Rings[3];
    int m_Current = 0;
};
MetalIndexRing& GetMetalIndexRing();

// A mesh's buffers: the streams and indices in CPU memory (the host's Metal
// buffers are CPU memory too), drawn as recorded indexed draws.
class MetalVBO : public BufferedVBO {
public:
    void UpdateVertexData(const VertexUploadData& data) override;
    void UpdateIndexData(const IndexUploadData& data) override;
    void UnmapVertexStream(unsigned stream) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                 uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                           uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t drawVertexCount) override;

    const metal::BufferPtr& GetIndexBuffer() const { return m_IndexBuffer; }

private:
    // Hands the frame's copy of the streams to the device; the layout.
    const MetalVertexDescriptorEntry* BindStreams(const ChannelAssigns& channels);

    metal::BufferPtr m_IndexBuffer;
    metal::BufferPtr m_Copies[3];
    uint64_t m_CopyVersions[3] = {};
    int m_CopyFrames[3] = {};
    uint64_t m_Version = 1;
    uint32_t m_IndexCount = 0;
    bool m_HasVertices = false;
};

// Quads the shared quad index buffer holds: the most whose vertices 16-bit
// indices reach.
constexpr uint32_t kMetalSharedQuadCount = 16380;

// The per-frame geometry: chunks written into CPU memory and drawn as one
// recorded draw each.
class DynamicMetalVBO : public DynamicVBO {
public:
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int topology, void** outVertices,
                  void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;

    // The one index buffer every quad chunk and immediate quad batch draws
    // through (made on first use): quad k, a = 4k, as the triangles
    // (a+1, a+2, a) and (a+2, a+3, a).
    const metal::BufferPtr& GetQuadIndexBuffer();
    // Draws the quads of the vertices bound as stream 0 at the offset, with
    // the stride, through the shared buffer. More quads than it holds are
    // drawn a buffer's worth at a time, stream 0 moved on past the quads
    // drawn.
    void DrawQuads(metal::RenderCommandEncoder& encoder, const metal::BufferPtr& vertices, size_t offset,
                   uint32_t stride, uint32_t quads, const std::string& label = {});

private:
    void CreateQuadIndexBuffer();

    metal::BufferPtr m_QuadIndices;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    int m_Topology = 0;
    bool m_Empty = true;
};

// The triangles a draw of the topology counts.
int MetalTriangleCount(int topology, uint32_t count);
