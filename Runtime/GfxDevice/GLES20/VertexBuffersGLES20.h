#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/GfxDevice/BufferedVBO.h"

class ChannelAssigns;
class GfxDeviceGLES20;

// Where each of the six channels of a draw is read from: an address in
// client memory or an offset into the bound GL buffer, with its stride,
// component count and GL type.
struct ChannelSourcesGLES20 {
    const void* pointers[6] = {};
    uint32_t strides[6] = {};
    int components[6] = {};
    uint32_t types[6] = {};
};

// Enables the vertex attribute arrays the assignment wants (minus those fed
// by missing channels, plus the texture-coordinate arrays the fixed-function
// units take from the position or the normal) and points them at their
// sources; arrays no longer wanted are disabled. Only differences reach GL.
void BindChannelsGLES20(const GfxDeviceGLES20& device, const ChannelAssigns& channels,
                        const ChannelSourcesGLES20& sources, uint32_t missingChannels);
// Every attribute array off (and known to be off).
void DisableAllVertexArraysGLES20();

// A mesh's buffer: GL buffers (three rotating ones for a dynamic mesh) or,
// for small dynamic data on the GPUs that prefer it, client memory.
class GLES2VBO : public BufferedVBO {
public:
    explicit GLES2VBO(GfxDeviceGLES20& device);
    ~GLES2VBO() override;

    void UpdateVertexData(const VertexUploadData& data) override;
    void UpdateIndexData(const IndexUploadData& data) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                 uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                           uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t drawVertexCount) override;
    void Recreate() override;
    bool MapVertexStream(VertexStreamData& out, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    bool IsVertexStreamMapped(unsigned stream) const override;
    bool IsVertexBufferLost() const override;
    bool IsIndexBufferLost() const override;
    bool IsVertexBufferMissing() const override { return m_VertexBuffers[0] == 0; }
    bool IsIndexBufferMissing() const override { return m_IndexBuffer == 0; }
    void SetVertexStreamMode(unsigned stream, uint8_t mode) override;
    void SetIndicesDynamic(bool dynamic) override { m_IndicesDynamic = dynamic; }
    int GetRuntimeMemorySize() const override { return 0; }
    void MarkBuffersLost() override;

    bool UsesGLVertexBuffer() const { return m_UsesGLVertexBuffer; }
    bool UsesGLIndexBuffer() const { return m_UsesGLIndexBuffer; }
    uint32_t GetVertexBuffer(int index) const { return m_VertexBuffers[index]; }
    uint32_t GetIndexBuffer() const { return m_IndexBuffer; }
    int GetCurrentVertexBuffer() const { return m_CurrentVertexBuffer; }

private:
    void UploadVertices(bool forceNewStorage);
    void UploadIndices();
    void DeleteVertexBuffer(int index);
    void Draw(const ChannelAssigns& channels, const void* indices, uint32_t indexCount, int topology,
              uint32_t vertexCount, uint32_t indexBuffer);
    uint32_t MissingChannels(const ChannelAssigns& channels) const;

    GfxDeviceGLES20& m_Device;
    // A copy of the indices: the caller's memory lives only for the upload,
    // and draws from client memory or quads read them later.
    std::vector<uint16_t> m_Indices;
    uint32_t m_VertexBuffers[3] = {};
    uint32_t m_VertexBufferSizes[3] = {};
    int m_CurrentVertexBuffer = 0;
    uint32_t m_IndexBuffer = 0;
    int m_IndexBufferSize = 0;
    uint32_t m_VertexUsage = 0;
    uint32_t m_IndexUsage = 0;
    bool m_UsesGLVertexBuffer = false;
    bool m_UsesGLIndexBuffer = false;
    bool m_WholeBufferMapping = false;
    bool m_WasDynamic = false;
};

// A set of GL buffers used one after the other, or one orphaned buffer that
// is mapped, for per-frame geometry.
class BufferRingGLES20 {
public:
    BufferRingGLES20(uint32_t target, int count, size_t size, bool mapped);
    ~BufferRingGLES20();
    BufferRingGLES20(const BufferRingGLES20&) = delete;
    BufferRingGLES20& operator=(const BufferRingGLES20&) = delete;

    void* Map(size_t bytes);
    // Bytes 0 mean those of the last Map; returns the buffer that holds them.
    uint32_t Commit(size_t bytes);
    uint32_t GetLastCommitted() const { return m_Last >= 0 ? m_Buffers[size_t(m_Last)] : 0; }
    size_t GetNextSize() const { return m_Sizes[size_t(m_Next)]; }
    // New GL buffers after a context loss.
    void Recreate();
    int GetCount() const { return int(m_Buffers.size()); }

private:
    void Allocate();

    uint32_t m_Target;
    std::vector<uint32_t> m_Buffers;
    std::vector<size_t> m_Sizes;
    bool m_Mapped;
    int m_Next = 0;
    int m_Last = -1;
    uint8_t* m_Staging = nullptr;
    size_t m_StagingCapacity = 0;
    size_t m_MapSize = 0;
};

// The device's buffer for geometry made each frame.
class DynamicGLES2VBO : public DynamicVBO {
public:
    enum { kQuadCount = 16380 };

    explicit DynamicGLES2VBO(GfxDeviceGLES20& device);
    ~DynamicGLES2VBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int topology, void** outVertices,
                  void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;
    void Recreate() override;

    // Vertex or index space for the device's own draws: client memory when
    // the device keeps dynamic geometry there (and a GL buffer is not
    // forced), else a ring. Null when there is neither.
    void* AcquireVertexSpace(size_t bytes, bool forceGL = false);
    void* AcquireIndexSpace(size_t bytes, bool forceGL = false);
    // The GL buffer to bind for the space just acquired, 0 for client memory.
    uint32_t CommitVertexSpace(size_t bytes);
    uint32_t CommitIndexSpace(size_t bytes);

    bool IsClientMemory() const { return m_VertexScratch != nullptr; }
    uint32_t GetQuadIndexBuffer() const { return m_QuadIndexBuffer; }

private:
    BufferRingGLES20* ChooseRing(BufferRingGLES20* small, BufferRingGLES20* large, size_t bytes) const;
    uint8_t* GrowScratch(uint8_t*& scratch, size_t& capacity, size_t bytes);
    void EnsureQuadIndexBuffer();

    GfxDeviceGLES20& m_Device;
    uint8_t* m_VertexScratch = nullptr;
    size_t m_VertexScratchCapacity = 0;
    uint8_t* m_IndexScratch = nullptr;
    size_t m_IndexScratchCapacity = 0;
    BufferRingGLES20* m_SmallVertices = nullptr;
    BufferRingGLES20* m_SmallIndices = nullptr;
    BufferRingGLES20* m_LargeVertices = nullptr;
    BufferRingGLES20* m_LargeIndices = nullptr;
    BufferRingGLES20* m_ChunkVertexRing = nullptr;
    BufferRingGLES20* m_ChunkIndexRing = nullptr;
    BufferRingGLES20* m_SpaceVertexRing = nullptr;
    BufferRingGLES20* m_SpaceIndexRing = nullptr;
    uint16_t* m_QuadIndices = nullptr;
    uint32_t m_QuadIndexBuffer = 0;

    int m_Topology = 0;
    bool m_ChunkClient = false;
    uint32_t m_DrawMask = 0;  // channels of the released chunk; 0: nothing to draw
    uintptr_t m_ChannelOffsets[6] = {};
    uint32_t m_VertexBuffer = 0;
    uint32_t m_IndexBuffer = 0;
};
