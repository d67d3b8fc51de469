#pragma once
#include <cstdint>

#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Math/VBO.h"
#include "Runtime/Core/Misc/DynamicArray.h"

class ChannelAssigns;
class DataBufferGLES30;
class GfxDeviceGLES30;

// The eleven attribute locations of every draw of the OpenGL ES 3 device:
// 0 position, 1 colour, 2 normal, 3-10 texture coordinates 0-7.
struct VertexAttribLayoutGLES30 {
    enum { kLocationCount = 11 };
    enum : uint8_t { kTypeFloat = 0, kTypeHalf = 1, kTypeUnsignedByte = 2, kTypeByte = 3 };
    struct Attribute {
        uint8_t type = kTypeFloat;
        uint8_t count = 0;
        int stride = 0;
        const uint8_t* pointer = nullptr;  // offset into the buffer, or client memory
        uint32_t buffer = 0;               // 0: client memory
    };
    Attribute attributes[kLocationCount];
    uint32_t mask = 0;

    void Set(int location, uint8_t type, int count, int stride, const uint8_t* pointer, uint32_t buffer);
};

// Enables, points and disables the attribute arrays, skipping arrays that
// are enabled already, locations pointed the same way by the previous layout
// and binds of the buffer the previous location used.
void ApplyAttribLayoutGLES30(const VertexAttribLayoutGLES30& layout);
// To be called when a buffer name is deleted: the locations that read it
// are taken as disabled, so the next layout enables and points them anew.
void ForgetAttribBufferGLES30(uint32_t buffer);
// Disables every array below the limit and forgets the enabled mask.
void DisableAllAttribArraysGLES30(int limit);
// The default vertex array's index buffer: bound only when it is not the one
// bound already, so that a draw leaves its indices bound and the next draw
// from the same buffer (or from client memory after client memory) binds
// nothing. Every bind of GL_ELEMENT_ARRAY_BUFFER on this device goes through
// it; Forget... makes the next bind reach the driver whatever it names
// (the state reset of a new or restored context).
void BindIndexBufferGLES30(uint32_t buffer);
void ForgetIndexBufferBindingGLES30();
uint32_t GetEnabledAttribArraysGLES30();

// The vertex input each attribute location takes.
int GetVertexComponentForLocationGLES30(int location);

// A mesh's buffers on the OpenGL ES 3 device: up to four streams, each
// rotating through three pooled buffers when the CPU rewrites it, a CPU copy
// of every stream and of the indices (so that the buffers can be rebuilt
// after a context loss).
class GLES3VBO : public VBO {
public:
    explicit GLES3VBO(GfxDeviceGLES30& device);
    ~GLES3VBO() override;

    void UpdateVertexData(const VertexUploadData& data) override;
    void UpdateIndexData(const IndexUploadData& data) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                 uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                           uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t drawVertexCount) override;
    void Recreate() override;
    bool MapVertexStream(VertexStreamData& out, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    bool IsVertexBufferLost() const override { return false; }
    bool IsIndexBufferLost() const override { return false; }
    bool IsVertexBufferMissing() const override { return false; }
    bool IsIndexBufferMissing() const override { return true; }
    void UnloadSourceVertices() override {}
    void MarkBuffersLost() override {}
    int GetRuntimeMemorySize() const override;

    // Releases every buffer to the pool and frees the streams' CPU copies.
    void ReleaseBuffers();

    // The GL buffer of a stream's current slot (0 when none); transform
    // feedback writes skinned vertices into stream 0's.
    DataBufferGLES30* GetCurrentStreamBuffer(int stream) const;
    DataBufferGLES30* GetIndexBuffer() const { return m_IndexBuffer; }
    int GetCurrentSlot(int stream) const { return m_Streams[stream].current; }
    int GetVertexCount() const { return m_VertexCount; }

private:
    struct Stream {
        uint32_t channelMask = 0;
        uint32_t stride = 0;
        int current = 0;
        DataBufferGLES30* buffers[3] = {};
        uint8_t* cpuCopy = nullptr;
    };
    uint32_t StreamBinding(int stream) const;
    void Draw(DataBufferGLES30* indices, const ChannelAssigns& channels, int topology, uint32_t indexCount,
              uint32_t byteOffset, uint32_t vertexCount);

    // The layout of the last draw with a GPU program, and what it was built
    // from besides the vertex data: the draw's channel assignment and each
    // stream's current buffer (a bit per stream that has one, and its name).
    // Forgotten when the vertex data changes (the record is kept for reuse).
    struct KeptLayout;
    const VertexAttribLayoutGLES30* FindKeptLayout(const ChannelAssigns& channels, uint32_t present,
                                                   const uint32_t names[kMaxVertexStreams]) const;
    void KeepLayout(const ChannelAssigns& channels, uint32_t present, const uint32_t names[kMaxVertexStreams],
                    const VertexAttribLayoutGLES30& layout);
    void DropKeptLayout();

    GfxDeviceGLES30* m_Device;
    Stream m_Streams[kMaxVertexStreams];
    ChannelInfo m_Channels[kMaxVertexChannels] = {};
    int m_VertexCount = 0;
    DynamicArray<uint16_t> m_Indices{kMemVertexData};
    DataBufferGLES30* m_IndexBuffer = nullptr;
    KeptLayout* m_KeptLayout = nullptr;
};

// The device's one buffer of geometry built on the fly. Chunks below 1024
// bytes are drawn from client memory; larger ones go through pooled
// buffers, mapped when the device maps buffer ranges.
class DynamicGLES3VBO : public DynamicVBO {
public:
    explicit DynamicGLES3VBO(GfxDeviceGLES30& device);
    ~DynamicGLES3VBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int topology, void** outVertices,
                  void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;
    void Recreate() override;

    DataBufferGLES30* GetVertexBuffer() const { return m_VertexBuffer; }
    DataBufferGLES30* GetIndexBuffer() const { return m_IndexBuffer; }
    DataBufferGLES30* GetQuadIndexBuffer() const { return m_QuadIndexBuffer; }

private:
    void ResetChunk();
    void EnsureQuadIndexBuffer(uint32_t quads);

    GfxDeviceGLES30* m_Device;
    DynamicArray<uint8_t> m_VertexStaging{kMemVertexData};
    DynamicArray<uint16_t> m_IndexStaging{kMemVertexData};
    DataBufferGLES30* m_VertexBuffer = nullptr;
    DataBufferGLES30* m_IndexBuffer = nullptr;
    bool m_VertexMapped = false;
    bool m_IndexMapped = false;
    int m_Primitive = 0;
    uint32_t m_ChannelMask = 0;
    uint32_t m_Stride = 0;
    uint32_t m_Vertices = 0;
    uint32_t m_IndexCount = 0;
    DataBufferGLES30* m_QuadIndexBuffer = nullptr;
};
