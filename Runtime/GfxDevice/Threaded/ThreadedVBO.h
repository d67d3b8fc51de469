#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/Threaded/ClientCommands.h"

class GfxDeviceClient;

// The static buffer the device client hands out: it keeps the CPU copy of
// its vertices (so vertex streams map and read without the worker), and
// stands for a real buffer of the real device held in an 8-byte cell. The
// worker fills the cell when it replays the creation; every buffer command
// carries the cell.
class ThreadedVBO : public BufferedVBO {
public:
    explicit ThreadedVBO(GfxDeviceClient& owner);
    ~ThreadedVBO() override;

    void UpdateVertexData(const VertexUploadData& data) override;
    void UpdateIndexData(const IndexUploadData& data) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                 uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                           uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t drawVertexCount) override;
    void Recreate() override;
    bool MapVertexStream(VertexStreamData& out, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    bool IsVertexBufferLost() const override;
    bool IsIndexBufferLost() const override;
    void SetNoCPUCopy(bool noCopy) override { m_NoCPUCopy = noCopy; }
    void SetVertexStreamMode(unsigned stream, uint8_t mode) override;
    void SetIndicesDynamic(bool dynamic) override;
    int GetRuntimeMemorySize() const override;
    void MarkBuffersLost() override;

    // The cell the worker writes the real buffer into (acquire and release,
    // since the main thread reads it for GetRuntimeMemorySize).
    GfxBufferCell* GetCell() const { return m_Cell; }
    VBO* GetRealBuffer() const;

private:
    bool Serializing() const;

    GfxDeviceClient& m_Owner;
    GfxBufferCell* m_Cell = nullptr;
    VBO* m_Real = nullptr;  // pass-through only
    uint32_t m_VertexDataSize = 0;
    uint32_t m_IndexByteCount = 0;
    bool m_NoCPUCopy = false;
    bool m_VertexLost = false;
    bool m_IndexLost = false;
};

// The per-frame geometry buffer of a threaded client: chunks are staged in
// CPU memory, sent with their counts when released, and drawn by the
// worker's real dynamic buffer.
class ThreadedDynamicVBO : public DynamicVBO {
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& owner) : m_Owner(owner) {}

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int topology, void** outVertices,
                  void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;
    void Recreate() override {}

private:
    GfxDeviceClient& m_Owner;
    std::vector<uint8_t> m_VertexStaging;
    std::vector<uint16_t> m_IndexStaging;
    uint32_t m_MaxIndices = 0;
    int m_Topology = 0;
    bool m_ChunkReady = false;
};
