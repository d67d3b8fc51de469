#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Math/VBO.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Math/VertexData.h"

namespace {

// A device buffer that behaves as the devices' implementations are asked to.
class FakeDynamicVBO : public DynamicVBO {
public:
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int, void** outVertices,
                  void** outIndices) override {
        m_ChunkOut = true;
        m_LastChunkChannelMask = channelMask;
        m_LastChunkStride = GetVertexStrideForChannelMask(channelMask);
        vertices.resize(m_LastChunkStride * maxVertices);
        indices.resize(maxIndices);
        *outVertices = vertices.data();
        *outIndices = indices.data();
        return true;
    }
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override {
        m_ChunkOut = false;
        m_LastChunkVertices = actualVertices;
        m_LastChunkIndices = actualIndices;
    }
    void DrawChunk(const ChannelAssigns&) override {}

    std::vector<unsigned char> vertices;
    std::vector<uint16_t> indices;
};

class FakeVBO : public VBO {
public:
    void SetStream(int stream, uint32_t channelMask, uint8_t mode) {
        m_StreamChannelMasks[stream] = channelMask;
        m_StreamModes[stream] = mode;
    }
};

}  // namespace

TEST(VertexChannels, DefaultTable) {
    struct Row {
        int size, dimension, format;
    };
    const Row rows[kVertexChannelCount] = {{12, 3, 0}, {12, 3, 0}, {4, 1, 2}, {8, 2, 0}, {8, 2, 0}, {16, 4, 0}};
    for (int c = 0; c < kVertexChannelCount; ++c) {
        EXPECT_EQ(rows[c].size, GetDefaultVertexChannelSize(c)) << c;
        EXPECT_EQ(rows[c].dimension, GetDefaultVertexChannelDimension(c)) << c;
        EXPECT_EQ(rows[c].format, GetDefaultVertexChannelFormat(c)) << c;
    }
}

TEST(VertexChannels, StrideAndOffsetsFollowChannelOrder) {
    // Position, colour and first texture coordinates.
    EXPECT_EQ(24u, GetVertexStrideForChannelMask(0b1101));
    EXPECT_EQ(0u, GetVertexChannelOffset(0b1101, kVertexChannelPosition));
    EXPECT_EQ(12u, GetVertexChannelOffset(0b1101, kVertexChannelColor));
    EXPECT_EQ(16u, GetVertexChannelOffset(0b1101, kVertexChannelTexCoord0));
    EXPECT_EQ(60u, GetVertexStrideForChannelMask(0b111111));
    EXPECT_EQ(44u, GetVertexChannelOffset(0b111111, kVertexChannelTangent));
    EXPECT_EQ(0u, GetVertexStrideForChannelMask(0));
}

TEST(VertexChannels, DynamicBufferChunkLifecycle) {
    FakeDynamicVBO vbo;
    EXPECT_FALSE(vbo.IsChunkOut());
    EXPECT_EQ(0u, vbo.GetLastChunkChannelMask());
    EXPECT_EQ(0u, vbo.GetLastChunkStride());
    EXPECT_EQ(0u, vbo.GetLastChunkVertices());
    EXPECT_EQ(0u, vbo.GetLastChunkIndices());

    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(vbo.GetChunk(0b1101, 4, 6, 0, &vertices, &indices));
    EXPECT_TRUE(vbo.IsChunkOut());
    EXPECT_EQ(24u, vbo.GetLastChunkStride());
    vbo.ReleaseChunk(3, 6);
    EXPECT_FALSE(vbo.IsChunkOut());
    EXPECT_EQ(3u, vbo.GetLastChunkVertices());
    EXPECT_EQ(6u, vbo.GetLastChunkIndices());
    vbo.Recreate();  // nothing to re-create in the base
}

TEST(VertexChannels, QuadIndicesAsTriangles) {
    const uint16_t quads[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    uint16_t out[12];
    std::memset(out, 0xff, sizeof(out));

    // 20 bytes hold one quad whatever the count.
    uint16_t* end = CopyQuadIndicesAsTriangles(out, 20, quads, 2);
    EXPECT_EQ(out + 6, end);
    const uint16_t firstQuad[6] = {0, 1, 2, 0, 2, 3};
    EXPECT_EQ(0, std::memcmp(out, firstQuad, sizeof(firstQuad)));
    EXPECT_EQ(0xffff, out[6]);

    end = CopyQuadIndicesAsTriangles(out, sizeof(out), quads, 2);
    EXPECT_EQ(out + 12, end);
    const uint16_t secondQuad[6] = {4, 5, 6, 4, 6, 7};
    EXPECT_EQ(0, std::memcmp(out + 6, secondQuad, sizeof(secondQuad)));

    EXPECT_EQ(out, CopyQuadIndicesAsTriangles(out, 11, quads, 2));
    EXPECT_EQ(out, CopyQuadIndicesAsTriangles(out, sizeof(out), quads, 0));
    EXPECT_EQ(out, CopyQuadIndicesAsTriangles(out, sizeof(out), quads, -3));
}

TEST(VertexChannels, QuadTriangleIndicesOfConsecutiveVertices) {
    uint16_t out[13];
    std::memset(out, 0xff, sizeof(out));
    FillQuadTriangleIndices(out, 2);
    const uint16_t expected[12] = {1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4};
    EXPECT_EQ(0, std::memcmp(out, expected, sizeof(expected)));
    EXPECT_EQ(0xffff, out[12]);
}

TEST(VertexChannels, StreamsOfStaticBuffersAndVertexData) {
    FakeVBO vbo;
    EXPECT_FALSE(vbo.HasStreamWithMode(0));
    vbo.SetStream(2, 0, 1);  // the mode alone, without channels, does not count
    EXPECT_FALSE(vbo.HasStreamWithMode(1));
    vbo.SetStream(3, 0b1, 1);
    EXPECT_TRUE(vbo.HasStreamWithMode(1));
    EXPECT_FALSE(vbo.HasStreamWithMode(2));

    unsigned char bytes[64];
    for (int i = 0; i < 64; ++i) bytes[i] = uint8_t(i);
    VertexUploadData data;
    data.m_Data = bytes;
    data.m_VertexCount = 3;
    data.m_Streams[1].offset = 10;
    data.m_Streams[1].stride = 8;
    unsigned char out[32];
    std::memset(out, 0, sizeof(out));
    data.CopyStream(out, 1);
    EXPECT_EQ(0, std::memcmp(out, bytes + 10, 24));
    EXPECT_EQ(0, out[24]);

    VertexUploadData empty;
    empty.m_VertexCount = 3;
    empty.m_Streams[0].stride = 8;
    std::memset(out, 0x3c, sizeof(out));
    empty.CopyStream(out, 0);
    EXPECT_EQ(0x3c, out[0]);
}
