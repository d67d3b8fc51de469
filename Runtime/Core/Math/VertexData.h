#pragma once
#include <cstdint>

// A mesh's vertex bytes as the devices read them: up to four streams, each a
// run of vertexCount vertices of its stride starting at its offset, and where
// each of the six channels sits in them.
struct VertexData {
    enum { kMaxVertexStreams = 4, kMaxVertexChannels = 6 };
    struct Stream {
        uint32_t channelMask = 0;  // channels stored in this stream
        uint32_t offset = 0;
        uint32_t stride = 0;
    };
    // dimension 0: the channel is absent (and the other fields are 0).
    struct Channel {
        uint8_t stream = 0;
        uint8_t offset = 0;  // inside one vertex of its stream
        uint8_t format = 0;
        uint8_t dimension = 0;
    };

    uint8_t* m_Data = nullptr;  // null when the vertex data holds no bytes
    uint32_t m_VertexCount = 0;
    Stream m_Streams[kMaxVertexStreams];
    Channel m_Channels[kMaxVertexChannels];

    // Copies the stream's vertexCount * stride bytes to destination; nothing
    // without data.
    void CopyStream(void* destination, int stream) const;
};
