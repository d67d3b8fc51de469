#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

enum { kMaxVertexChannels = 6 };
constexpr uint32_t kAllVertexChannelsMask = 0x3F;

// Where one channel sits: its stream, its byte offset inside one vertex of
// that stream, its format and its number of components. Dimension 0 means
// the channel is absent, and then all four bytes are 0.
struct ChannelInfo {
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0;

    friend bool operator==(const ChannelInfo&, const ChannelInfo&) = default;

    static const char* GetTypeString() { return "ChannelInfo"; }
    static constexpr size_t kMinSerializedByteSize = 4;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(stream, "stream");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(format, "format");
        transfer.Transfer(dimension, "dimension");
    }
};

// One vertex stream of the block. frequency and dividerOp are kept for the
// stored form only (always 0 here).
struct StreamInfo {
    uint32_t channelMask = 0;
    uint32_t offset = 0;  // of the stream inside the block
    uint16_t frequency = 0;
    uint8_t stride = 0;   // bytes per vertex in this stream
    uint8_t dividerOp = 0;

    friend bool operator==(const StreamInfo&, const StreamInfo&) = default;

    // Stored in another order than kept: mask, offset, stride, dividerOp, frequency.
    static const char* GetTypeString() { return "StreamInfo"; }
    static constexpr size_t kMinSerializedByteSize = 12;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(channelMask, "channelMask");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(stride, "stride");
        transfer.Transfer(dividerOp, "dividerOp");
        transfer.Transfer(frequency, "frequency");
    }
};

// A (format, dimension) pair per channel.
struct VertexChannelFormatEntry {
    uint8_t format = 0;
    uint8_t dimension = 0;
};
using VertexStreamsLayout = uint32_t[4];         // channel mask per stream, stream 0 first
using VertexChannelFormats = VertexChannelFormatEntry[kMaxVertexChannels];

// Bytes per component of a format (4, 2, 4, 1); 0 for an unknown value.
int GetVertexFormatSize(int format);

// A mesh's vertices: which channels exist, how they are packed into up to
// four streams of one owned block, their formats, the vertex count and the
// bytes. Streams start on 16-byte boundaries; channels inside a stream are
// packed in channel order. The block is 32-byte aligned and has 16 zero bytes
// beyond m_DataSize, so vector loads may read past the last vertex.
class VertexData {
public:
    VertexData() = default;
    ~VertexData();
    VertexData(const VertexData& other);
    VertexData& operator=(const VertexData& other);

    // Lays out the channels and streams; touches neither the block nor its bytes.
    void ComputeLayout(uint32_t channels, uint32_t vertexCount, const VertexStreamsLayout streams,
                       const VertexChannelFormats formats);
    // Lays out anew and brings the bytes of the channels and vertices that
    // survive along, converting formats where supported. The other bytes are
    // zero, or, with zeroNewBytes false, left unset for a caller that writes
    // every one of them itself (the padding beyond the block stays zero).
    void Resize(uint32_t vertexCount, uint32_t channels, const VertexStreamsLayout streams,
                const VertexChannelFormats formats, bool zeroNewBytes = true);
    // Frees the block; the layout, the vertex count and m_DataSize stay.
    void ReleaseBytes();
    void Swap(VertexData& other);

    // Copies the channels in channelMask of the first vertexCount vertices
    // from one layout to another. Unsupported format pairs log an error and
    // leave the destination channel zero.
    static void ConvertChannels(uint32_t vertexCount, uint32_t channelMask, const ChannelInfo* oldChannels,
                                const StreamInfo* oldStreams, const uint8_t* oldBytes,
                                const ChannelInfo* newChannels, const StreamInfo* newStreams, uint8_t* newBytes);

    // Strided access; a null pointer when the channel is absent. No format check.
    template <class T>
    T* GetChannelBegin(int channel, uint32_t& outStride) const {
        const ChannelInfo& info = m_Channels[channel];
        outStride = m_Streams[info.stream].stride;
        if (info.dimension == 0) return nullptr;
        return reinterpret_cast<T*>(m_Data + m_Streams[info.stream].offset + info.offset);
    }
    uint8_t* GetChannelEnd(int channel) const;

    bool HasChannel(int channel) const { return m_Channels[channel].dimension != 0; }
    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const ChannelInfo* GetChannels() const { return m_Channels; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    const StreamInfo* GetStreams() const { return m_Streams; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint64_t GetVertexSize() const { return m_VertexSize; }
    uint8_t* GetDataPtr() const { return m_Data; }

    // The stored form "VertexData" (instantiated for the four transfers).
    // Reading checks the byte count against the layout it read: another count
    // empties the vertex data and sets the rejected flag.
    static const char* GetTypeString() { return "VertexData"; }
    static constexpr size_t kMinSerializedByteSize = 20;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // True when the last read refused its byte block.
    bool WasReadRejected() const { return m_ReadRejected; }

private:
    void AllocateZeroed();
    // The block with only its padding zero.
    void AllocateUnset();

    ChannelInfo m_Channels[kMaxVertexChannels];
    StreamInfo m_Streams[4];
    uint64_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
    bool m_ReadRejected = false;
};
