#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/BufferedVBO.h"

namespace {

// Two streams of 100 vertices: positions (stride 12) and the rest (stride 20).
struct TwoStreams {
    std::vector<uint8_t> bytes;
    VertexUploadData data;
    explicit TwoStreams(uint32_t vertexCount) : bytes(size_t(vertexCount) * 32 + 64) {
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
        data.m_Data = bytes.data();
        data.m_VertexCount = vertexCount;
        data.m_Streams[0] = {.channelMask = 0x1u, .offset = 0, .stride = uint8_t(12)};
        data.m_Streams[1] = {.channelMask = 0x1Cu, .offset = vertexCount * 12 + 16, .stride = uint8_t(20)};
        data.m_Channels[0] = {0, 0, 0, 3};
        data.m_Channels[2] = {1, 0, 2, 1};
        data.m_Channels[3] = {1, 4, 0, 2};
        data.m_Channels[4] = {1, 12, 0, 2};
    }
};

}  // namespace

TEST(BufferedVBO, LaysOutStreamsAndKeepsTheBlockForTheSameLayout) {
    TwoStreams mesh(100);
    BufferedVBO vbo;
    vbo.SetVertexStreamMode(1, VBO::kStreamModeDynamic);
    vbo.BufferAllVertexData(mesh.data);
    EXPECT_EQ(0u, vbo.GetStream(0).offset);
    EXPECT_EQ(1200u, vbo.GetStream(1).offset);
    EXPECT_EQ(3200u, vbo.GetUsedSize());
    EXPECT_EQ(3216u, vbo.GetAllocatedSize());
    EXPECT_EQ(3216, vbo.GetRuntimeMemorySize());
    EXPECT_EQ(0, std::memcmp(vbo.GetStreamPointer(1), mesh.bytes.data() + mesh.data.m_Streams[1].offset, 2000));

    uint32_t stride = 0;
    EXPECT_EQ(vbo.GetStreamPointer(1) + 12, vbo.GetChannelPointer(4, stride));
    EXPECT_EQ(20u, stride);
    EXPECT_EQ(nullptr, vbo.GetChannelPointer(5, stride));
    EXPECT_EQ(0u, stride);
    uintptr_t offsets[6];
    uint32_t strides[6];
    vbo.GetChannelOffsets(offsets, strides);
    EXPECT_EQ(1204u, offsets[3]);

    const uint8_t* block = vbo.GetCPUBuffer();
    vbo.BufferAllVertexData(mesh.data);
    EXPECT_EQ(block, vbo.GetCPUBuffer());
    TwoStreams bigger(101);
    vbo.BufferAllVertexData(bigger.data);
    EXPECT_EQ(101u, vbo.GetVertexCount());
    EXPECT_NE(3216u, vbo.GetAllocatedSize());
}

TEST(BufferedVBO, MappingNeedsAChangingStreamAndACopy) {
    TwoStreams mesh(10);
    BufferedVBO vbo;
    vbo.SetVertexStreamMode(1, VBO::kStreamModeWritePersist);
    vbo.BufferAllVertexData(mesh.data);
    VertexStreamData mapped;
    EXPECT_FALSE(vbo.MapVertexStream(mapped, 0));  // mode 0
    ASSERT_TRUE(vbo.MapVertexStream(mapped, 1));
    EXPECT_EQ(vbo.GetStreamPointer(1), mapped.buffer);
    EXPECT_EQ(0x1Cu, mapped.channelMask);
    EXPECT_EQ(20u, mapped.stride);
    EXPECT_EQ(10u, mapped.vertexCount);
    EXPECT_TRUE(vbo.IsVertexStreamMapped(1));
    vbo.UnmapVertexStream(1);
    EXPECT_FALSE(vbo.IsVertexStreamMapped(1));

    vbo.UnloadSourceVertices();
    EXPECT_FALSE(vbo.MapVertexStream(mapped, 1));
    vbo.BufferAllVertexData(mesh.data);
    EXPECT_TRUE(vbo.MapVertexStream(mapped, 1));
}

TEST(BufferedVBO, DynamicBufferingLeavesStaticStreamsOut) {
    TwoStreams mesh(10);
    BufferedVBO vbo;
    vbo.SetVertexStreamMode(1, VBO::kStreamModeDynamic);
    vbo.BufferDynamicVertexData(mesh.data);
    EXPECT_EQ(0u, vbo.GetStream(0).channelMask);
    EXPECT_EQ(0u, vbo.GetStream(0).stride);
    EXPECT_EQ(0u, vbo.GetStream(1).offset);
    EXPECT_EQ(208u, vbo.GetUsedSize());
    EXPECT_TRUE(vbo.HasStreamWithMode(VBO::kStreamModeDynamic));
}
