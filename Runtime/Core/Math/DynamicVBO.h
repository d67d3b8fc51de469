#pragma once
#include <cstdint>

class ChannelAssigns;

// The base of every graphics device's dynamic vertex buffer: geometry built
// on the fly each frame is written into a chunk taken from it, released with
// the counts actually written, and drawn.
class DynamicVBO {
public:
    DynamicVBO() = default;
    virtual ~DynamicVBO();

    // Reserves room for at most maxVertices vertices of the channels in
    // channelMask and maxIndices 16-bit indices. Implementations set the
    // chunk-out flag, store the mask and the stride (from the default channel
    // sizes) and return the write pointers; false when no room can be had.
    virtual bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int topology,
                          void** outVertices, void** outIndices) = 0;
    // Ends the chunk with the counts written: implementations clear the
    // chunk-out flag and store the counts.
    virtual void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) = 0;
    // Draws the last released chunk with the vertex inputs of channels.
    virtual void DrawChunk(const ChannelAssigns& channels) = 0;
    // Re-creates device resources after a device loss.
    virtual void Recreate();

    uint32_t GetLastChunkChannelMask() const { return m_LastChunkChannelMask; }
    uint32_t GetLastChunkStride() const { return m_LastChunkStride; }
    uint32_t GetLastChunkVertices() const { return m_LastChunkVertices; }
    uint32_t GetLastChunkIndices() const { return m_LastChunkIndices; }
    bool IsChunkOut() const { return m_ChunkOut; }

protected:
    uint32_t m_LastChunkChannelMask = 0;  // of the chunk being written
    uint32_t m_LastChunkStride = 0;       // bytes per vertex of that chunk
    uint32_t m_LastChunkVertices = 0;     // of the last released chunk
    uint32_t m_LastChunkIndices = 0;
    bool m_ChunkOut = false;  // between GetChunk and ReleaseChunk
};

// Converts quads to triangles: each quad's indices (i0, i1, i2, i3) become
// i0, i1, i2, i0, i2, i3. Converts min(quadCount, destinationBytes / 12)
// quads and returns the position after the last index written.
uint16_t* CopyQuadIndicesAsTriangles(uint16_t* destination, int destinationBytes, const uint16_t* quadIndices,
                                     int quadCount);
// The triangle indices of `quadCount` quads of consecutive vertices: quad q,
// over the vertices v = 4q to v + 3, gives v+1, v+2, v, v+2, v+3, v. Writes
// six indices a quad.
void FillQuadTriangleIndices(uint16_t* destination, int quadCount);
