#include <gtest/gtest.h>

#include <vector>

#include "GLESTestSupport.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES20/VertexBuffersGLES20.h"

using glestest::RecordingDeviceTest;

namespace {

ChannelAssigns PositionAndColor() {
    ChannelAssigns c;
    c.Bind(kShaderChannelVertex, kVertexCompVertex);
    c.Bind(kShaderChannelColor, kVertexCompColor);
    return c;
}

// Vertex data of one stream with positions (and, when asked, normals).
struct Mesh {
    std::vector<uint8_t> bytes;
    VertexUploadData data;
    Mesh(uint32_t vertices, bool normals) {
        const uint32_t stride = normals ? 24 : 12;
        bytes.assign(size_t(vertices) * stride, 0);
        data.m_Data = bytes.data();
        data.m_VertexCount = vertices;
        data.m_Streams[0] = {.channelMask = normals ? 3u : 1u, .offset = 0, .stride = uint8_t(stride)};
        data.m_Channels[0] = {0, 0, 0, 3};
        if (normals) data.m_Channels[1] = {0, 12, 0, 3};
    }
};

class VertexBufferTest : public RecordingDeviceTest {
protected:
    DynamicVBO& Dynamic() { return dev().GetDynamicVBO(); }
    // Writes a chunk of `vertices` vertices of position and colour and draws it.
    void DrawChunk(int topology, uint32_t vertices, uint32_t indices) {
        void* v = nullptr;
        void* i = nullptr;
        const uint32_t mask = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);
        ASSERT_TRUE(Dynamic().GetChunk(mask, vertices, indices, topology, &v, &i));
        Dynamic().ReleaseChunk(vertices, indices);
        Dynamic().DrawChunk(PositionAndColor());
    }
};

}  // namespace

TEST_F(VertexBufferTest, QuadChunksDrawTwelveIndicesPerEightVerticesFromTheQuadBuffer) {
    DrawChunk(kDynamicPrimitiveQuads, 8, 0);
    ASSERT_EQ(1, gl->Count("DrawElements"));
    const auto draw = *gl->Last("DrawElements");
    EXPECT_EQ(GL_TRIANGLES, int(draw.args[0]));
    EXPECT_EQ(12, int(draw.args[1]));
    EXPECT_EQ(GL_UNSIGNED_SHORT, int(draw.args[2]));
    const uint32_t quadBuffer = static_cast<DynamicGLES2VBO&>(Dynamic()).GetQuadIndexBuffer();
    EXPECT_NE(0u, quadBuffer);
    EXPECT_EQ(int(quadBuffer), gl->GetInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING));
    EXPECT_EQ(4, dev().GetFrameStatsCurrent().GetDrawStats().triangles);
}

TEST_F(VertexBufferTest, UnindexedStripsDrawButIndexedChunksNeedIndices) {
    DrawChunk(kDynamicPrimitiveTriangleStrip, 4, 0);
    EXPECT_EQ(1, gl->Count("DrawArrays"));
    EXPECT_EQ("DrawArrays(" + std::to_string(GL_TRIANGLE_STRIP) + ", 0, 4)", gl->Last("DrawArrays")->text);
    gl->ClearLog();
    DrawChunk(kDynamicPrimitiveIndexedTriangles, 4, 0);
    EXPECT_EQ(0, gl->Count("DrawElements"));
    EXPECT_EQ(0, gl->Count("DrawArrays"));
    DrawChunk(kDynamicPrimitiveIndexedTriangles, 4, 6);
    EXPECT_EQ(1, gl->Count("DrawElements"));
}

TEST_F(VertexBufferTest, AChunkWithoutAVertexCountHasRoomForEight) {
    void* v = nullptr;
    void* i = nullptr;
    ASSERT_TRUE(Dynamic().GetChunk(1u << kVertexChannelPosition, 0, 0, kDynamicPrimitiveTriangleStrip, &v, &i));
    ASSERT_NE(nullptr, v);
    // 8 positions fit; the client scratch is written without overrun.
    std::memset(v, 0, 8 * 12);
    Dynamic().ReleaseChunk(0, 0);
    EXPECT_FALSE(Dynamic().IsChunkOut());
}

TEST_F(VertexBufferTest, SmallDynamicMeshesStayInClientMemory) {
    GLES2VBO* small = static_cast<GLES2VBO*>(dev().CreateVBO());
    small->SetVertexStreamMode(0, VBO::kStreamModeDynamic);
    Mesh tiny(75, false);  // 900 bytes
    small->UpdateVertexData(tiny.data);
    EXPECT_FALSE(small->UsesGLVertexBuffer());
    EXPECT_FALSE(small->IsVertexBufferLost());

    GLES2VBO* big = static_cast<GLES2VBO*>(dev().CreateVBO());
    big->SetVertexStreamMode(0, VBO::kStreamModeDynamic);
    Mesh large(170, false);  // 2040 bytes
    big->UpdateVertexData(large.data);
    EXPECT_TRUE(big->UsesGLVertexBuffer());
    for (int b = 0; b < 3; ++b) EXPECT_NE(0u, big->GetVertexBuffer(b)) << b;

    // Back to static: the two extra buffers go.
    gl->ClearLog();
    big->SetVertexStreamMode(0, VBO::kStreamModeStatic);
    big->UpdateVertexData(large.data);
    EXPECT_EQ(2, gl->Count("DeleteBuffers"));
    EXPECT_NE(0u, big->GetVertexBuffer(0));
    EXPECT_EQ(0u, big->GetVertexBuffer(1));
    EXPECT_EQ(0u, big->GetVertexBuffer(2));
    EXPECT_EQ(2, dev().GetRegisteredVBOCount());
    dev().DeleteVBO(small);
    dev().DeleteVBO(big);
    EXPECT_EQ(0, dev().GetRegisteredVBOCount());
}

TEST_F(VertexBufferTest, MissingChannelsLeaveTheirAttributesDisabled) {
    GLES2VBO* vbo = static_cast<GLES2VBO*>(dev().CreateVBO());
    Mesh mesh(4, false);
    vbo->UpdateVertexData(mesh.data);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    vbo->UpdateIndexData(IndexUploadData{indices, 6, 1});
    ChannelAssigns wantsNormals;
    wantsNormals.Bind(kShaderChannelVertex, kVertexCompVertex);
    wantsNormals.Bind(kShaderChannelNormal, kVertexCompNormal);
    gl->ClearLog();
    vbo->DrawVBO(wantsNormals, 0, 6, kPrimitiveTriangles, 0, 4);
    ASSERT_EQ(1, gl->Count("DrawElements"));
    for (const auto& c : gl->CallsOf("EnableVertexAttribArray")) EXPECT_NE(2, int(c.args[0]));
    for (const auto& c : gl->CallsOf("VertexAttribPointer")) EXPECT_NE(2, int(c.args[0]));
    EXPECT_EQ(1, gl->Count("EnableVertexAttribArray"));

    // Quads turn into triangles: 8 indices draw 12.
    const uint16_t quads[8] = {0, 1, 2, 3, 0, 1, 2, 3};
    vbo->UpdateIndexData(IndexUploadData{quads, 8, 4});
    gl->ClearLog();
    vbo->DrawVBO(wantsNormals, 0, 8, kPrimitiveQuads, 0, 4);
    ASSERT_EQ(1, gl->Count("DrawElements"));
    EXPECT_EQ(12, int(gl->Last("DrawElements")->args[1]));
    EXPECT_EQ(0, gl->Count("EnableVertexAttribArray"));
    dev().DeleteVBO(vbo);
}

TEST_F(VertexBufferTest, RingsServeDevicesWithoutClientMemory) {
    Start(kDefaultExtensions);
    GetGraphicsCaps().useClientMemoryForDynamic = false;
    GetGraphicsCaps().useClientMemoryForCustomIndices = false;
    gl->ClearLog();
    DrawChunk(kDynamicPrimitiveIndexedTriangles, 3, 3);
    // 32 + 16 + 32 + 32 ring buffers were made with the dynamic buffer.
    EXPECT_EQ(112, gl->Count("GenBuffers"));
    ASSERT_EQ(1, gl->Count("DrawElements"));
    EXPECT_NE(0, gl->GetInteger(GL_ARRAY_BUFFER_BINDING));
    EXPECT_EQ("DrawElements(" + std::to_string(GL_TRIANGLES) + ", 3, " + std::to_string(GL_UNSIGNED_SHORT) + ", null)",
              gl->Last("DrawElements")->text);
}
