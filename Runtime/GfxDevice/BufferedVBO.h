#pragma once
#include <cstdint>

#include "Runtime/Core/Math/VBO.h"
#include "Runtime/Core/Math/VertexData.h"

// Base of the device buffers that keep a CPU copy of their vertex data: the
// CPU writes changing streams there through MapVertexStream, and devices take
// channel addresses (client-side arrays) or offsets (API buffers) from it.
// Owns the copy.
class BufferedVBO : public VBO {
public:
    struct StreamInfo {
        uint32_t channelMask = 0;
        uint32_t offset = 0;  // inside the CPU copy
        uint32_t stride = 0;
    };

    BufferedVBO();
    ~BufferedVBO() override;

    // Copies the streams whose mode is selected (modes 0, 1, 2) and that hold
    // channels; other streams get a zero record and no space.
    void BufferVertexData(const VertexUploadData& data, const bool modeSelected[3]);
    void BufferAllVertexData(const VertexUploadData& data);
    // Modes 1 and 2 only: static streams stay in the device's API buffers.
    void BufferDynamicVertexData(const VertexUploadData& data);
    void FreeCPUBuffer();

    void UnloadSourceVertices() override;
    // False for a stream of mode 0 or without a copy.
    bool MapVertexStream(VertexStreamData& out, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    int GetRuntimeMemorySize() const override;

    uint8_t* GetStreamPointer(int stream) const { return m_Buffer ? m_Buffer + m_Streams[stream].offset : nullptr; }
    // Address and stride of the channel's data; null and 0 when absent.
    uint8_t* GetChannelPointer(int channel, uint32_t& outStride) const;
    void GetChannelPointers(uint8_t* outPointers[6], uint32_t outStrides[6]) const;
    // Offsets relative to the copy; 0 with stride 0 for absent channels.
    void GetChannelOffsets(uintptr_t outOffsets[6], uint32_t outStrides[6]) const;

    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    const uint8_t* GetCPUBuffer() const { return m_Buffer; }
    uint32_t GetUsedSize() const { return m_UsedSize; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetAllocatedSize() const { return m_AllocatedSize; }

protected:
    ChannelInfo m_Channels[kMaxVertexChannels];
    StreamInfo m_Streams[kMaxVertexStreams];
    uint8_t* m_Buffer = nullptr;
    uint32_t m_UsedSize = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_AllocatedSize = 0;
};
