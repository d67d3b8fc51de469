#pragma once
#include <cstdint>

#include "Runtime/Core/Math/VertexData.h"
#include "Runtime/Core/Misc/ListElement.h"

class ChannelAssigns;

// The vertices handed to VBO::UpdateVertexData: the owner's layout and bytes
// (not copied; valid for the call). Stream offsets are inside the bytes.
struct VertexUploadData {
    enum { kMaxVertexStreams = 4 };
    ChannelInfo m_Channels[kMaxVertexChannels];
    StreamInfo m_Streams[kMaxVertexStreams];
    uint8_t* m_Data = nullptr;  // null when there are no bytes
    uint32_t m_DataSize = 0;
    uint32_t m_VertexCount = 0;

    // Copies the stream's vertexCount * stride bytes to destination; nothing
    // without data.
    void CopyStream(void* destination, int stream) const;
    // Lays the channel out in stream 0 at offset, in its default format and
    // dimension; offset moves past it.
    void AddDefaultChannel(int channel, uint32_t& offset);
};

// The 16-bit indices handed to VBO::UpdateIndexData (the caller's memory,
// valid for the call).
struct IndexUploadData {
    const uint16_t* indices = nullptr;  // null when there are none
    uint32_t count = 0;
    uint32_t topologyMask = 0;  // bit 1 << topology of every submesh
};

// A vertex stream mapped for writing.
struct VertexStreamData {
    uint8_t* buffer = nullptr;
    uint32_t channelMask = 0;
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
};

// The base of every graphics device's static vertex buffer: four vertex
// streams, each with its channel mask, its mode and a mapped flag. The device
// that creates a buffer links it into its buffer list. The defaults here are
// what a buffer without that facility does; devices replace the rest.
class VBO : public ListElement {
public:
    enum { kMaxVertexStreams = 4 };
    // Stream modes: 0 static; 1 and 2 rewritten by the CPU (2 while earlier
    // frames may still draw from it).
    enum : uint8_t { kStreamModeStatic = 0, kStreamModeWritePersist = 1, kStreamModeDynamic = 2 };

    VBO() = default;
    virtual ~VBO();

    virtual void UpdateVertexData(const VertexUploadData& data);
    virtual void UpdateIndexData(const IndexUploadData& data);
    // Draws indexCount indices from firstIndexByte of the buffer's indices.
    virtual void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                         uint32_t firstVertex, uint32_t vertexCount);
    // Draws the caller's indices, which use vertices [vertexRangeBegin,
    // vertexRangeEnd) of this buffer, drawVertexCount of them.
    virtual void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                   int topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                   uint32_t drawVertexCount);
    virtual void Recreate();
    virtual bool MapVertexStream(VertexStreamData& out, unsigned stream);
    virtual void UnmapVertexStream(unsigned stream);
    virtual bool IsVertexStreamMapped(unsigned stream) const;
    virtual bool IsVertexBufferLost() const;
    virtual bool IsIndexBufferLost() const;
    virtual bool IsVertexBufferMissing() const;
    virtual bool IsIndexBufferMissing() const;
    // Drops the buffer's own CPU copy of the vertices.
    virtual void UnloadSourceVertices();
    virtual void SetNoCPUCopy(bool noCopy);
    virtual void SetVertexStreamMode(unsigned stream, uint8_t mode);
    virtual void SetIndicesDynamic(bool dynamic);
    virtual int GetRuntimeMemorySize() const;
    // After a device loss: forget the API objects without deleting them.
    virtual void MarkBuffersLost();
    virtual void AfterBuffersLost();

    // True when some stream has the given mode and a non-empty channel mask.
    bool HasStreamWithMode(uint8_t mode) const;

    uint32_t GetStreamChannelMask(int stream) const { return m_StreamChannelMasks[stream]; }
    uint8_t GetStreamMode(int stream) const { return m_StreamModes[stream]; }
    bool AreIndicesDynamic() const { return m_IndicesDynamic; }

protected:
    uint32_t m_StreamChannelMasks[kMaxVertexStreams] = {};
    uint8_t m_StreamModes[kMaxVertexStreams] = {};
    bool m_StreamMapped[kMaxVertexStreams] = {};
    bool m_IndicesDynamic = false;
};
