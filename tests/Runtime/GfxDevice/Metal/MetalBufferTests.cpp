#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "tests/Runtime/GfxDevice/Metal/MetalTestSupport.h"

namespace {

// A mesh of positions only.
struct Positions {
    std::vector<uint8_t> bytes;
    VertexUploadData data;
    explicit Positions(uint32_t count) : bytes(size_t(count) * 12) {
        data.m_Data = bytes.data();
        data.m_DataSize = uint32_t(bytes.size());
        data.m_VertexCount = count;
        data.m_Streams[0] = {.channelMask = 0x1u, .offset = 0, .stride = uint8_t(12)};
        data.m_Channels[0] = {0, 0, 0, 3};
    }
};

class MetalBufferTest : public MetalDeviceTest {
protected:
    VBO* MakeMesh(uint32_t vertices, const std::vector<uint16_t>& indices) {
        VBO* vbo = device->CreateVBO();
        Positions mesh(vertices);
        vbo->UpdateVertexData(mesh.data);
        IndexUploadData ib;
        ib.indices = indices.empty() ? nullptr : indices.data();
        ib.count = uint32_t(indices.size());
        vbo->UpdateIndexData(ib);
        return vbo;
    }
    const std::vector<metal::DrawRecord>& Draws() { return Context().renderEncoder->draws(); }
    ChannelAssigns channels;
};

TEST_F(MetalBufferTest, QuadsBecomeTwoTrianglesInRingSpace) {
    VBO* vbo = MakeMesh(8, {0, 1, 2, 3, 4, 5, 6, 7});
    StartFrame(1);
    device->GetFrameStatsCurrent().ResetDrawStats();
    vbo->DrawVBO(channels, 0, 8, kPrimitiveQuads, 0, 8);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].indexCount, 12u);
    EXPECT_EQ(Draws()[0].primitive, uint32_t(kPrimitiveTriangles));
    EXPECT_TRUE(Draws()[0].errors.empty()) << Draws()[0].errors[0];
    EXPECT_EQ(device->GetFrameStatsCurrent().GetDrawStats().triangles, 4);
    EXPECT_EQ(device->GetFrameStatsCurrent().GetDrawStats().calls, 1);
    device->DeleteVBO(vbo);
}

TEST_F(MetalBufferTest, LongIndexListsAreDrawnInWholePrimitivesThatFitTheRing) {
    struct Case {
        int topology;
        uint32_t indices;
        std::vector<uint32_t> draws;
    };
    const Case cases[] = {
        {kPrimitiveTriangles, 63996, {63996}},
        {kPrimitiveTriangles, 64002, {63996, 6}},
        {kPrimitiveTriangles, 150000, {63996, 63996, 22008}},
        // 100,000 quad indices convert to 150,000 triangle indices.
        {kPrimitiveQuads, 100000, {63996, 63996, 22008}},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> indices(c.indices);
        for (size_t i = 0; i < indices.size(); ++i) indices[i] = uint16_t(i % 1000);
        VBO* vbo = MakeMesh(1000, indices);
        StartFrame(1);
        if (c.topology == kPrimitiveQuads)
            vbo->DrawVBO(channels, 0, c.indices, c.topology, 0, 1000);
        else
            vbo->DrawCustomIndexed(channels, indices.data(), c.indices, c.topology, 0, 1000, 1000);
        std::vector<uint32_t> counts;
        for (const metal::DrawRecord& d : Draws()) {
            counts.push_back(d.indexCount);
            EXPECT_TRUE(d.errors.empty()) << d.errors[0];
        }
        EXPECT_EQ(counts, c.draws) << c.topology << " " << c.indices;
        device->PresentFrame();
        device->DeleteVBO(vbo);
    }
}

TEST_F(MetalBufferTest, MissingDataIsLoggedAndDrawsNothing) {
    DeviceLogCapture log;
    VBO* vbo = MakeMesh(4, {});
    StartFrame(1);
    vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(log.Count("metal: VB or IB is null"), 1);
    EXPECT_EQ(Context().passState, 0) << "nothing was drawn, so no pass opened";
    device->DeleteVBO(vbo);

    DynamicVBO& dynamic = device->GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(dynamic.GetChunk(0x1, 4, 6, kPrimitiveTriangles, &vertices, &indices));
    dynamic.ReleaseChunk(0, 0);
    dynamic.DrawChunk(channels);
    EXPECT_EQ(Context().passState, 0);

    ASSERT_TRUE(dynamic.GetChunk(0x1, 4, 0, kPrimitiveQuads, &vertices, nullptr));
    dynamic.ReleaseChunk(4, 0);
    dynamic.DrawChunk(channels);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].indexCount, 6u) << "a quad chunk draws two indexed triangles";
    EXPECT_TRUE(Draws()[0].errors.empty()) << Draws()[0].errors[0];
}

}  // namespace

namespace {

// The GPU two frames behind: ring space is written only in slots whose frame
// has completed.
TEST_F(MetalBufferTest, TheRingNeverWritesWhatAFrameInFlightReads) {
    shell.queue->setCompletionLatency(2);
    metal::ResetInFlightWriteCount();
    std::vector<uint16_t> indices(3000);
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = uint16_t(i % 100);
    VBO* vbo = MakeMesh(100, indices);
    std::vector<metal::CommandBufferPtr> committed;
    for (int frame = 1; frame <= 10; ++frame) {
        StartFrame(frame);
        for (int draw = 0; draw < 20; ++draw)
            vbo->DrawCustomIndexed(channels, indices.data(), 3000, kPrimitiveTriangles, 0, 100, 100);
        vbo->DrawVBO(channels, 0, 3000, kPrimitiveQuads, 0, 100);
        device->PresentFrame();
        committed.push_back(MetalTakeCommandBuffer());
        ASSERT_NE(committed.back(), nullptr);
        committed.back()->commit();
        // The frame two back has completed by now, as a GPU that far behind would.
        if (committed.size() > 2) committed[committed.size() - 3]->waitUntilCompleted();
    }
    EXPECT_EQ(metal::InFlightWriteCount(), 0u);
    EXPECT_EQ(Context().drawsRejected, 0u);
    shell.queue->drain();
    device->DeleteVBO(vbo);
}

TEST(MetalInFlight, AWriteIntoARangeACommittedBufferReadsIsCounted) {
    auto device = std::make_shared<metal::Device>();
    metal::CommandQueuePtr queue = device->newCommandQueue();
    queue->setCompletionLatency(1);
    metal::ResetInFlightWriteCount();
    metal::Buffer buffer(256);
    metal::CommandBufferPtr reader = queue->commandBuffer();
    buffer.noteRead(reader, 64, 32);
    buffer.noteWrite(64, 4);
    EXPECT_EQ(metal::InFlightWriteCount(), 0u) << "a buffer still being encoded is not read yet";
    reader->commit();
    buffer.noteWrite(0, 64);
    EXPECT_EQ(metal::InFlightWriteCount(), 0u) << "outside the range read";
    buffer.noteWrite(90, 10);
    EXPECT_EQ(metal::InFlightWriteCount(), 1u);
    queue->drain();
    buffer.noteWrite(64, 32);
    EXPECT_EQ(metal::InFlightWriteCount(), 1u) << "completed reads no longer count";
}

}  // namespace

namespace {

// A mesh rewritten between two draws of one frame: each draw reads its own
// copy, so the first draw still sees what it was given when the GPU runs it.
TEST_F(MetalBufferTest, AMeshRewrittenWithinAFrameDrawsFromAFreshCopy) {
    VBO* vbo = MakeMesh(4, {0, 1, 2, 0, 2, 3});
    StartFrame(1);
    vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    const metal::BufferPtr first = Context().renderEncoder->vertexBuffer(1);
    Positions moved(4);
    moved.bytes[0] = 1;
    vbo->UpdateVertexData(moved.data);
    vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    const metal::BufferPtr second = Context().renderEncoder->vertexBuffer(1);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(static_cast<uint8_t*>(first->contents())[0], 0);
    EXPECT_EQ(static_cast<uint8_t*>(second->contents())[0], 1);
    // An unchanged mesh keeps the frame's copy.
    vbo->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(Context().renderEncoder->vertexBuffer(1), second);
    for (const metal::DrawRecord& d : Draws()) EXPECT_TRUE(d.errors.empty()) << d.errors[0];
    device->DeleteVBO(vbo);
}

}  // namespace

namespace {

// Quad chunks and immediate quads index one buffer made once, holding every
// quad 16-bit indices can reach, instead of writing indices per draw.
TEST_F(MetalBufferTest, QuadChunksAndImmediateQuadsDrawThroughTheSharedQuadIndexBuffer) {
    auto& dynamic = static_cast<DynamicMetalVBO&>(device->GetDynamicVBO());
    const metal::BufferPtr shared = dynamic.GetQuadIndexBuffer();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->length(), 196560u);
    const uint16_t* indices = static_cast<const uint16_t*>(shared->contents());
    EXPECT_EQ(std::vector<uint16_t>(indices, indices + 12), (std::vector<uint16_t>{1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4}));
    size_t wrong = 0;
    for (uint32_t k = 0; k < 16380; ++k) {
        const uint16_t a = uint16_t(4 * k);
        const uint16_t quad[6] = {uint16_t(a + 1), uint16_t(a + 2), a, uint16_t(a + 2), uint16_t(a + 3), a};
        if (std::memcmp(indices + 6 * k, quad, sizeof quad) != 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0u) << "of 98,280 indices in quad order";

    StartFrame(1);
    device->GetFrameStatsCurrent().ResetDrawStats();
    for (uint32_t quads : {3u, 5u}) {
        void* vertices = nullptr;
        void* none = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(0x1, quads * 4, 0, kPrimitiveQuads, &vertices, &none));
        dynamic.ReleaseChunk(quads * 4, 0);
        dynamic.DrawChunk(channels);
    }
    device->ImmediateBegin(kPrimitiveQuads);
    for (int v = 0; v < 8; ++v) device->ImmediateVertex(float(v & 1), float(v >> 1), 0.f);
    device->ImmediateEnd();

    ASSERT_EQ(Draws().size(), 3u);
    const uint32_t counts[] = {18, 30, 12};
    for (size_t i = 0; i < 3; ++i) {
        const metal::DrawRecord& d = Draws()[i];
        EXPECT_EQ(d.indexBuffer, shared) << i;
        EXPECT_EQ(d.indexOffset, 0u) << i;
        EXPECT_EQ(d.indexCount, counts[i]) << i;
        EXPECT_EQ(d.primitive, uint32_t(kPrimitiveTriangles)) << i;
        EXPECT_TRUE(d.errors.empty()) << d.errors[0];
    }
    EXPECT_EQ(Draws()[2].label, "Immediate");
    EXPECT_EQ(dynamic.GetQuadIndexBuffer(), shared) << "made once";
    EXPECT_EQ(device->GetFrameStatsCurrent().GetDrawStats().triangles, 2 * (3 + 5 + 2));
    EXPECT_EQ(device->GetFrameStatsCurrent().GetDrawStats().calls, 3);
}

// One quad more than the shared buffer holds: the rest is drawn through the
// same buffer with stream 0 moved on, never reading past its indices.
TEST_F(MetalBufferTest, AChunkOfMoreQuadsThanTheSharedBufferHoldsIsDrawnInParts) {
    auto& dynamic = static_cast<DynamicMetalVBO&>(device->GetDynamicVBO());
    StartFrame(1);
    device->GetFrameStatsCurrent().ResetDrawStats();
    const uint32_t quads = 16381;
    void* vertices = nullptr;
    void* none = nullptr;
    ASSERT_TRUE(dynamic.GetChunk(0x1, quads * 4, 0, kPrimitiveQuads, &vertices, &none));
    dynamic.ReleaseChunk(quads * 4, 0);
    dynamic.DrawChunk(channels);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].indexCount, 98280u);
    EXPECT_EQ(Draws()[1].indexCount, 6u);
    for (const metal::DrawRecord& d : Draws()) {
        EXPECT_EQ(d.indexBuffer, dynamic.GetQuadIndexBuffer());
        EXPECT_TRUE(d.errors.empty()) << d.errors[0];
    }
    const metal::BufferPtr stream = Context().renderEncoder->vertexBuffer(1);
    ASSERT_NE(stream, nullptr);
    const size_t moved = Context().renderEncoder->vertexBufferOffset(1);
    // The chunk fills a ring buffer of its own from offset 0.
    EXPECT_EQ(moved, size_t(16380) * 4 * 12) << "the second part starts at quad 16,380";
    EXPECT_EQ(stream->length(), size_t(quads) * 4 * 12);
    EXPECT_EQ(device->GetFrameStatsCurrent().GetDrawStats().calls, 1);
    EXPECT_EQ(device->GetFrameStatsCurrent().GetDrawStats().triangles, int(quads * 2));
}

}  // namespace
