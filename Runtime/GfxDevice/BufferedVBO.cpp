#include "Runtime/GfxDevice/BufferedVBO.h"

#include <cstring>

#include "Runtime/Core/Memory/MemoryManager.h"

BufferedVBO::BufferedVBO() = default;

BufferedVBO::~BufferedVBO() { FreeCPUBuffer(); }

void BufferedVBO::BufferAllVertexData(const VertexUploadData& data) {
    const bool all[3] = {true, true, true};
    BufferVertexData(data, all);
}

void BufferedVBO::BufferDynamicVertexData(const VertexUploadData& data) {
    const bool dynamic[3] = {false, true, true};
    BufferVertexData(data, dynamic);
}

void BufferedVBO::BufferVertexData(const VertexUploadData& data, const bool modeSelected[3]) {
    for (int c = 0; c < kMaxVertexChannels; ++c) m_Channels[c] = data.m_Channels[c];

    uint32_t size = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s) {
        const ::StreamInfo& source = data.m_Streams[s];
        m_StreamChannelMasks[s] = source.channelMask;
        const uint8_t mode = m_StreamModes[s];
        if (mode > 2 || !modeSelected[mode] || source.channelMask == 0) {
            m_Streams[s] = StreamInfo();
            continue;
        }
        m_Streams[s].channelMask = source.channelMask;
        m_Streams[s].stride = source.stride;
        m_Streams[s].offset = size;
        size += (data.m_VertexCount * source.stride + 15u) & ~15u;
    }

    if (size + 16 != m_AllocatedSize || !m_Buffer) {
        FreeCPUBuffer();
        m_Buffer = static_cast<uint8_t*>(MallocWithLabel(size + 16, 32, kMemVertexData, 0, __FILE__, __LINE__));
        m_AllocatedSize = size + 16;
    }
    m_UsedSize = size;
    m_VertexCount = data.m_VertexCount;

    for (int s = 0; s < kMaxVertexStreams; ++s) {
        if (m_Streams[s].channelMask == 0 || !data.m_Data) continue;
        std::memcpy(m_Buffer + m_Streams[s].offset, data.m_Data + data.m_Streams[s].offset,
                    size_t(data.m_VertexCount) * m_Streams[s].stride);
    }
}

void BufferedVBO::FreeCPUBuffer() {
    FreeWithLabel(m_Buffer, kMemVertexData);
    m_Buffer = nullptr;
    m_AllocatedSize = 0;
}

void BufferedVBO::UnloadSourceVertices() { FreeCPUBuffer(); }

bool BufferedVBO::MapVertexStream(VertexStreamData& out, unsigned stream) {
    if (stream >= kMaxVertexStreams || m_StreamModes[stream] == kStreamModeStatic || !m_Buffer) return false;
    out.buffer = m_Buffer + m_Streams[stream].offset;
    out.channelMask = m_Streams[stream].channelMask;
    out.stride = m_Streams[stream].stride;
    out.vertexCount = m_VertexCount;
    m_StreamMapped[stream] = true;
    return true;
}

void BufferedVBO::UnmapVertexStream(unsigned stream) {
    if (stream < kMaxVertexStreams) m_StreamMapped[stream] = false;
}

int BufferedVBO::GetRuntimeMemorySize() const { return int(m_AllocatedSize); }

uint8_t* BufferedVBO::GetChannelPointer(int channel, uint32_t& outStride) const {
    const ChannelInfo& info = m_Channels[channel];
    if (info.dimension == 0 || !m_Buffer) {
        outStride = 0;
        return nullptr;
    }
    const StreamInfo& stream = m_Streams[info.stream];
    outStride = stream.stride;
    return m_Buffer + stream.offset + info.offset;
}

void BufferedVBO::GetChannelPointers(uint8_t* outPointers[6], uint32_t outStrides[6]) const {
    for (int c = 0; c < kMaxVertexChannels; ++c) outPointers[c] = GetChannelPointer(c, outStrides[c]);
}

void BufferedVBO::GetChannelOffsets(uintptr_t outOffsets[6], uint32_t outStrides[6]) const {
    for (int c = 0; c < kMaxVertexChannels; ++c) {
        const ChannelInfo& info = m_Channels[c];
        if (info.dimension == 0) {
            outOffsets[c] = 0;
            outStrides[c] = 0;
            continue;
        }
        const StreamInfo& stream = m_Streams[info.stream];
        outOffsets[c] = stream.offset + info.offset;
        outStrides[c] = stream.stride;
    }
}
