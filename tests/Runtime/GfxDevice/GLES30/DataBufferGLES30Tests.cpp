#include <gtest/gtest.h>

#include <cstring>

#include "GLES30TestSupport.h"
#include "Runtime/GfxDevice/GLES30/VertexBuffersGLES30.h"

using gles3test::RecordingES3Test;

namespace {

// A fresh pool per test (the process-wide one belongs to the device).
class DataBufferPoolTest : public RecordingES3Test {
protected:
    DataBufferGLES30* Free(int size, uint32_t binding) {
        DataBufferGLES30* b = pool.AcquireBuffer(size, binding);
        b->Release();
        return b;
    }
    DataBufferPoolGLES30 pool;
};

}  // namespace

TEST_F(DataBufferPoolTest, AcquireTakesAFreeBufferOfTheKindBelowTwiceTheSize) {
    DataBufferGLES30* mid = pool.AcquireBuffer(1500, kDataBufferDynamicVertex);
    DataBufferGLES30* large = pool.AcquireBuffer(2000, kDataBufferDynamicVertex);
    DataBufferGLES30* otherKind = pool.AcquireBuffer(1000, kDataBufferStaticVertex);
    for (DataBufferGLES30* b : {mid, large, otherKind}) b->Release();
    EXPECT_EQ(mid, pool.AcquireBuffer(1000, kDataBufferDynamicVertex));
    DataBufferGLES30* fresh = pool.AcquireBuffer(1000, kDataBufferDynamicVertex);
    EXPECT_NE(large, fresh);      // 2000 is twice 1000
    EXPECT_NE(otherKind, fresh);  // never one of another kind
    EXPECT_EQ(1u, pool.GetFreeCount(kDataBufferDynamicVertex));
    EXPECT_EQ(1u, pool.GetFreeCount(kDataBufferStaticVertex));
    mid->Release();
    fresh->Release();
    pool.DeleteAll();
}

TEST_F(DataBufferPoolTest, BuffersOfOneSizeAreTakenInTheOrderTheyWereFreedAndIdleOnesGo) {
    DataBufferGLES30* first = pool.AcquireBuffer(1024, kDataBufferDynamicVertex);
    DataBufferGLES30* second = pool.AcquireBuffer(1024, kDataBufferDynamicVertex);
    DataBufferGLES30* third = pool.AcquireBuffer(1024, kDataBufferDynamicVertex);
    first->Release();
    second->Release();
    third->Release();
    EXPECT_EQ(first, pool.AcquireBuffer(1024, kDataBufferDynamicVertex));
    first->Release();  // now the last of its size
    EXPECT_EQ(second, pool.AcquireBuffer(1000, kDataBufferDynamicVertex));
    EXPECT_EQ(third, pool.AcquireBuffer(1024, kDataBufferDynamicVertex));
    EXPECT_EQ(first, pool.AcquireBuffer(1024, kDataBufferDynamicVertex));
    EXPECT_EQ(0u, pool.GetFreeCount(kDataBufferDynamicVertex));

    // Of the same size, only the buffer drawn lately outlives the idle ones.
    for (DataBufferGLES30* b : {first, second, third}) b->Release();
    for (int i = 0; i < 50; ++i) pool.AdvanceFrame();
    DataBufferGLES30* drawn = pool.AcquireBuffer(1024, kDataBufferDynamicVertex);
    EXPECT_EQ(drawn, first);
    drawn->MarkUsed();
    drawn->Release();
    for (int i = 0; i < 10; ++i) pool.AdvanceFrame();
    EXPECT_EQ(1u, pool.GetFreeCount(kDataBufferDynamicVertex));
    EXPECT_EQ(drawn, pool.AcquireBuffer(1024, kDataBufferDynamicVertex));
    drawn->Release();
    pool.DeleteAll();
}

TEST_F(DataBufferPoolTest, ABufferDrawnInItsReleaseFrameWaitsTwoFrames) {
    DataBufferGLES30* buffer = pool.AcquireBuffer(256, kDataBufferDynamicIndex);
    buffer->MarkUsed();
    buffer->Release();
    EXPECT_NE(buffer, pool.AcquireBuffer(256, kDataBufferDynamicIndex));
    pool.AdvanceFrame();
    EXPECT_EQ(0u, pool.GetFreeCount(kDataBufferDynamicIndex));
    pool.AdvanceFrame();
    EXPECT_EQ(buffer, pool.AcquireBuffer(256, kDataBufferDynamicIndex));
    pool.DeleteAll();
}

TEST_F(DataBufferPoolTest, IdleBuffersAreDeletedByAgeAndSize) {
    Free(1200, kDataBufferStaticVertex);     // 0.2 for its size: lives to frame 60
    Free(600000, kDataBufferStaticIndex);    // 50 for its size: gone at frame 10
    gl->ClearLog();
    for (int i = 0; i < 10; ++i) pool.AdvanceFrame();
    EXPECT_EQ(1u, pool.GetFreeCount(kDataBufferStaticVertex));
    EXPECT_EQ(0u, pool.GetFreeCount(kDataBufferStaticIndex));
    EXPECT_EQ(1, gl->Count("DeleteBuffers"));
    for (int i = 0; i < 50; ++i) pool.AdvanceFrame();
    EXPECT_EQ(0u, pool.GetFreeCount(kDataBufferStaticVertex));
}

TEST_F(DataBufferPoolTest, UploadWithoutStorageAllocatesFirst) {
    DataBufferGLES30* whole = pool.AcquireBuffer(100, kDataBufferDynamicVertex);
    DataBufferGLES30* part = pool.AcquireBuffer(200, kDataBufferDynamicVertex);
    const uint8_t bytes[100] = {};
    gl->ClearLog();
    whole->Upload(0, 100, bytes);
    ASSERT_EQ(1, gl->Count("BufferData"));
    EXPECT_EQ(1, gl->Last("BufferData")->args[2]);  // with the data
    EXPECT_EQ(0, gl->Count("BufferSubData"));
    gl->ClearLog();
    part->Upload(0, 100, bytes);
    ASSERT_EQ(1, gl->Count("BufferData"));
    EXPECT_EQ(200, gl->Last("BufferData")->args[1]);
    EXPECT_EQ(0, gl->Last("BufferData")->args[2]);  // no data
    EXPECT_EQ(1, gl->Count("BufferSubData"));
    whole->Release();
    part->Release();
    pool.DeleteAll();
}

TEST_F(DataBufferPoolTest, AnUnknownBindingIsReportedAndCopyWrites) {
    LogCapture capture;
    DataBufferGLES30* odd = pool.AcquireBuffer(64, 9);
    EXPECT_NE(std::string::npos, capture.Output().find("ERROR: Invalid DataBufferGLES30 binding: 9\n"));
    EXPECT_NE(std::string::npos, capture.Output().find("ERROR: Invalid DataBufferGLES30 usage: 9\n"));
    EXPECT_EQ(uint32_t(GL_COPY_WRITE_BUFFER), odd->GetTarget());
    EXPECT_EQ(uint32_t(GL_DYNAMIC_DRAW), odd->GetUsage());
    odd->Release();
    pool.AdvanceFrame();
    EXPECT_EQ(0u, pool.GetPendingCount());
}

TEST_F(RecordingES3Test, StreamsRotateWhileTheirBufferIsInUse) {
    VBO* vbo = dev().CreateVBO();
    vbo->SetVertexStreamMode(0, VBO::kStreamModeDynamic);
    float positions[9] = {};
    VertexUploadData data;
    data.m_Data = reinterpret_cast<uint8_t*>(positions);
    data.m_VertexCount = 3;
    data.m_Streams[0].channelMask = 1;
    data.m_Streams[0].stride = 12;
    data.m_Channels[0].dimension = 3;
    vbo->UpdateVertexData(data);
    auto* gles3 = static_cast<GLES3VBO*>(vbo);
    gles3->GetCurrentStreamBuffer(0)->MarkUsed();
    VertexStreamData out;
    ASSERT_TRUE(vbo->MapVertexStream(out, 0));
    vbo->UnmapVertexStream(0);
    EXPECT_EQ(1, gles3->GetCurrentSlot(0));
    ASSERT_TRUE(vbo->MapVertexStream(out, 0));  // the new slot is not drawn yet
    vbo->UnmapVertexStream(0);
    EXPECT_EQ(1, gles3->GetCurrentSlot(0));
    EXPECT_TRUE(vbo->IsIndexBufferMissing());
    EXPECT_FALSE(vbo->IsVertexBufferMissing());
    dev().DeleteVBO(vbo);
}

TEST_F(RecordingES3Test, QuadTopologyDrawsTriangleIndicesFromATransientBuffer) {
    VBO* vbo = dev().CreateVBO();
    const uint16_t indices[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    IndexUploadData upload;
    upload.indices = indices;
    upload.count = 8;
    vbo->UpdateIndexData(upload);
    gl->ClearLog();
    ChannelAssigns channels;
    vbo->DrawVBO(channels, 0, 8, kPrimitiveQuads, 0, 8);
    ASSERT_EQ(1, gl->Count("DrawElements"));
    EXPECT_EQ(12, gl->Last("DrawElements")->args[1]);
    EXPECT_EQ(24, gl->Last("BufferData")->args[1]);
    dev().DeleteVBO(vbo);
}

TEST_F(RecordingES3Test, SmallDynamicChunksStayInClientMemory) {
    DynamicVBO& dynamic = dev().GetDynamicVBO();
    const uint32_t positionAndColor = (1u << 0) | (1u << 2);
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    for (uint32_t vertices : {20u, 100u}) {
        void* v = nullptr;
        void* i = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(positionAndColor, vertices, 0, kDynamicPrimitiveTriangleStrip, &v, &i));
        dynamic.ReleaseChunk(vertices, 0);
        gl->ClearLog();
        dynamic.DrawChunk(channels);
        const auto pointers = gl->CallsOf("VertexAttribPointer");
        ASSERT_FALSE(pointers.empty());
        // Client memory: a real pointer; a buffer: offset 0.
        EXPECT_EQ(vertices == 20u ? 1.0 : 0.0, pointers[0].args[5]) << vertices;
        EXPECT_EQ(1, gl->Count("DrawArrays"));
    }
}

TEST_F(RecordingES3Test, AOneVertexStripCountsNoPrimitives) {
    VBO* vbo = dev().CreateVBO();
    const uint16_t index = 0;
    ChannelAssigns channels;
    vbo->DrawCustomIndexed(channels, &index, 1, kPrimitiveTriangleStrip, 0, 1, 0);
    ASSERT_EQ(1, gl->Count("DrawElements"));
    EXPECT_EQ(double(GL_TRIANGLE_STRIP), gl->Last("DrawElements")->args[0]);
    EXPECT_EQ(0, dev().GetFrameStatsCurrent().GetDrawStats().triangles);
    EXPECT_EQ(1, dev().GetFrameStatsCurrent().GetDrawStats().calls);
    dev().DeleteVBO(vbo);
}

TEST_F(RecordingES3Test, AttributesPointedTheSameWayAreNotPointedAgainUntilTheirBufferIsDeleted) {
    VertexAttribLayoutGLES30 layout;
    layout.Set(0, VertexAttribLayoutGLES30::kTypeFloat, 3, 12, nullptr, 7);
    layout.Set(2, VertexAttribLayoutGLES30::kTypeFloat, 3, 12, nullptr, 7);
    const auto pointsAfterApplying = [&](const VertexAttribLayoutGLES30& l) {
        gl->ClearLog();
        ApplyAttribLayoutGLES30(l);
        return gl->Count("VertexAttribPointer");
    };
    EXPECT_EQ(2, pointsAfterApplying(layout));
    EXPECT_EQ(0, pointsAfterApplying(layout));
    EXPECT_EQ(0, gl->Count("BindBuffer"));

    VertexAttribLayoutGLES30 moved = layout;
    moved.Set(2, VertexAttribLayoutGLES30::kTypeFloat, 3, 24, nullptr, 7);
    EXPECT_EQ(1, pointsAfterApplying(moved));
    ASSERT_EQ(1, gl->Count("BindBuffer"));
    EXPECT_EQ(7.0, gl->Last("BindBuffer")->args[1]);

    // A deleted name may come back for another buffer: both locations point anew.
    ForgetAttribBufferGLES30(7);
    EXPECT_EQ(2, pointsAfterApplying(moved));

    // Location 2 left out is disabled; brought back, it is enabled and pointed.
    VertexAttribLayoutGLES30 positionOnly;
    positionOnly.Set(0, VertexAttribLayoutGLES30::kTypeFloat, 3, 12, nullptr, 7);
    EXPECT_EQ(0, pointsAfterApplying(positionOnly));
    EXPECT_EQ(1, gl->Count("DisableVertexAttribArray"));
    EXPECT_EQ(1, pointsAfterApplying(moved));
    EXPECT_EQ(1, gl->Count("EnableVertexAttribArray"));

    // Invalidated state forgets every location.
    dev().InvalidateState();
    EXPECT_EQ(2, pointsAfterApplying(moved));
}

TEST_F(RecordingES3Test, AnIndexBufferStaysBoundUntilADrawNeedsAnother) {
    const auto indexBinds = [&] {
        int n = 0;
        for (const auto& call : gl->CallsOf("BindBuffer"))
            if (call.args[0] == GL_ELEMENT_ARRAY_BUFFER) ++n;
        return n;
    };
    VBO* vbo = dev().CreateVBO();
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    IndexUploadData upload;
    upload.indices = indices;
    upload.count = 6;
    vbo->UpdateIndexData(upload);
    const uint32_t name = static_cast<GLES3VBO*>(vbo)->GetIndexBuffer()->GetName();
    ChannelAssigns channels;
    gl->ClearLog();
    vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(2, gl->Count("DrawElements"));
    EXPECT_EQ(1, indexBinds());
    EXPECT_EQ(GLint(name), gl->GetInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING));

    // Indices in client memory draw with no index buffer bound.
    DynamicVBO& dynamic = dev().GetDynamicVBO();
    void* v = nullptr;
    void* i = nullptr;
    ASSERT_TRUE(dynamic.GetChunk(1u, 4, 6, kDynamicPrimitiveIndexedTriangles, &v, &i));
    std::memcpy(i, indices, sizeof indices);
    dynamic.ReleaseChunk(4, 6);
    gl->ClearLog();
    dynamic.DrawChunk(channels);
    ASSERT_EQ(1, gl->Count("DrawElements"));
    EXPECT_NE(0.0, gl->Last("DrawElements")->args[3]);
    EXPECT_EQ(1, indexBinds());
    EXPECT_EQ(0, gl->GetInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING));

    // Invalidated state binds again whatever was bound.
    vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    gl->ClearLog();
    dev().InvalidateState();
    vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(1, indexBinds());
    dev().DeleteVBO(vbo);
}
