#include <gtest/gtest.h>

#include <cstring>

#include "RecorderFixture.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Graphics/Kernels/BatchGeometry.h"

namespace {

ChannelAssigns PositionsOnly() {
    ChannelAssigns c;
    c.Bind(kShaderChannelVertex, kVertexCompVertex);
    return c;
}

// A single-stream mesh of positions (x = the vertex number).
struct PositionMesh {
    std::vector<float> floats;
    VertexUploadData data;
    explicit PositionMesh(int vertexCount) : floats(size_t(vertexCount) * 3) {
        for (int v = 0; v < vertexCount; ++v) floats[size_t(v) * 3] = float(v);
        data.m_Data = reinterpret_cast<uint8_t*>(floats.data());
        data.m_VertexCount = uint32_t(vertexCount);
        data.m_Streams[0].channelMask = 1;
        data.m_Streams[0].stride = 12;
        data.m_Channels[0].dimension = 3;
    }
};

}  // namespace

using BatchingTest = RecorderTest;

TEST_F(BatchingTest, StaticBatchJoinsStripsAndDrawsTheVertexRange) {
    VBO* vbo = dev().CreateVBO();
    const uint16_t strip[8] = {100, 101, 102, 103, 40, 41, 42, 43};
    Matrix4x4f identity;
    identity.SetIdentity();

    dev().BeginStaticBatching(PositionsOnly(), kPrimitiveTriangleStrip);
    dev().StaticBatchMesh(100, 10, strip, 0, 4);
    dev().StaticBatchMesh(40, 20, strip, 8, 4);
    dev().EndStaticBatching(*vbo, identity, 0);

    ASSERT_EQ(1u, dev().GetDraws().size());
    const GfxRecordedDraw& draw = dev().GetDraws()[0];
    EXPECT_EQ("DrawCustomIndexed", draw.source);
    EXPECT_EQ((std::vector<uint16_t>{100, 101, 102, 103, 103, 40, 40, 41, 42, 43}), draw.indices);
    EXPECT_EQ(10u, draw.indexCount);
    EXPECT_EQ(40u, draw.firstVertex);
    EXPECT_EQ(110u, draw.vertexRangeEnd);
    EXPECT_EQ(30u, draw.vertexCount);
    EXPECT_EQ(1u, draw.channelMask);
    const auto& stats = dev().GetFrameStatsCurrent().GetDrawStats();
    EXPECT_EQ(1, stats.batches);
    EXPECT_EQ(2, stats.batchedObjects);
    EXPECT_EQ(8, stats.batchedTriangles);
    EXPECT_EQ(30, stats.batchedVertices);
    dev().DeleteVBO(vbo);
}

TEST_F(BatchingTest, StaticBatchRefusesWhatWouldOverrunItsIndexBuffer) {
    DeviceLogCapture log;
    VBO* vbo = dev().CreateVBO();
    std::vector<uint16_t> indices(GetMaxStaticBatchIndices(), 1);
    dev().BeginStaticBatching(PositionsOnly(), kPrimitiveTriangles);
    dev().StaticBatchMesh(0, 3, indices.data(), 0, uint32_t(indices.size() - 3));
    dev().StaticBatchMesh(0, 3, indices.data(), 0, 6);  // 3 too many: refused
    dev().StaticBatchMesh(0, 3, indices.data(), 0, 3);
    Matrix4x4f identity;
    identity.SetIdentity();
    dev().EndStaticBatching(*vbo, identity, 0);
    ASSERT_EQ(1u, dev().GetDraws().size());
    EXPECT_EQ(GetMaxStaticBatchIndices(), dev().GetDraws()[0].indexCount);
    EXPECT_TRUE(log.Contains("Static batch is full"));
    dev().DeleteVBO(vbo);
}

TEST_F(BatchingTest, DynamicQuadBatchWritesTrianglesInWorldSpace) {
    PositionMesh mesh(8);
    const uint16_t quads[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(0.f, 10.f, 0.f));

    dev().BeginDynamicBatching(PositionsOnly(), 1, 8, 8, kPrimitiveQuads);
    EXPECT_EQ(kDynamicPrimitiveTrianglesFromQuads, dev().GetRecordingDynamicVBO().GetPrimitive());
    EXPECT_EQ(12u, dev().GetRecordingDynamicVBO().GetMaxIndices());
    dev().DynamicBatchMesh(moved, mesh.data, 0, 4, quads, 0, 4);
    dev().DynamicBatchMesh(moved, mesh.data, 4, 4, quads, 8, 4);
    dev().EndDynamicBatching(0);

    ASSERT_EQ(1u, dev().GetDraws().size());
    const GfxRecordedDraw& draw = dev().GetDraws()[0];
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}), draw.indices);
    EXPECT_EQ(8u, draw.vertexCount);
    ASSERT_EQ(8u * 12u, draw.vertices.size());
    float y;
    std::memcpy(&y, draw.vertices.data() + 7 * 12 + 4, 4);
    EXPECT_EQ(10.f, y);  // transformed on the CPU
    float x;
    std::memcpy(&x, draw.vertices.data() + 7 * 12, 4);
    EXPECT_EQ(7.f, x);
    // The draw itself uses the identity matrix.
    Matrix4x4f world;
    dev().GetWorldMatrix(world);
    EXPECT_TRUE(world.IsIdentity());
    const auto& stats = dev().GetFrameStatsCurrent().GetDrawStats();
    EXPECT_EQ(1, stats.batches);
    EXPECT_EQ(4, stats.batchedTriangles);
    EXPECT_EQ(8, stats.batchedVertices);
    EXPECT_EQ(2, stats.batchedObjects);
}

TEST_F(BatchingTest, DynamicBatchGuardsAndUnmappableChunks) {
    DeviceLogCapture log;
    PositionMesh mesh(6);
    const uint16_t triangles[6] = {0, 1, 2, 3, 4, 5};
    Matrix4x4f identity;
    identity.SetIdentity();

    dev().BeginDynamicBatching(PositionsOnly(), 1, 4, 6, kPrimitiveTriangles);
    dev().DynamicBatchMesh(identity, mesh.data, 0, 6, triangles, 0, 6);  // more vertices than the chunk holds
    dev().DynamicBatchMesh(identity, mesh.data, 0, 3, triangles, 0, 3);
    dev().EndDynamicBatching(0);
    ASSERT_EQ(1u, dev().GetDraws().size());
    EXPECT_EQ(3u, dev().GetDraws()[0].indexCount);
    EXPECT_TRUE(log.Contains("Dynamic batch is full"));

    dev().ClearDraws();
    dev().GetRecordingDynamicVBO().FailNextChunk();
    dev().BeginDynamicBatching(PositionsOnly(), 1, 4, 6, kPrimitiveTriangles);
    dev().DynamicBatchMesh(identity, mesh.data, 0, 3, triangles, 0, 3);
    dev().EndDynamicBatching(0);
    EXPECT_TRUE(dev().GetDraws().empty());
}

// A draw record keeps the bytes of its chunk: drawn twice, followed by a
// new chunk, and drawn again after the records were cleared.
TEST_F(BatchingTest, ChunkDrawRecordsKeepTheirOwnBytes) {
    DynamicVBO& vbo = dev().GetDynamicVBO();
    const ChannelAssigns channels = PositionsOnly();
    const auto write = [&](uint8_t value, uint32_t vertexCount) {
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(vbo.GetChunk(1, 4, 6, kDynamicPrimitiveIndexedTriangles, &vertices, &indices));
        std::memset(vertices, value, size_t(vertexCount) * 12);
        for (int i = 0; i < 3; ++i) static_cast<uint16_t*>(indices)[i] = value;
        vbo.ReleaseChunk(vertexCount, 3);
    };
    const auto bytes = [](uint8_t value, size_t n) { return std::vector<uint8_t>(n, value); };
    const std::vector<uint16_t> ones{1, 1, 1}, twos{2, 2, 2}, threes{3, 3, 3};

    write(1, 2);
    vbo.DrawChunk(channels);
    vbo.DrawChunk(channels);
    write(2, 3);
    vbo.DrawChunk(channels);
    const std::vector<GfxRecordedDraw>& draws = dev().GetDraws();
    ASSERT_EQ(3u, draws.size());
    EXPECT_EQ(bytes(1, 24), draws[0].vertices);
    EXPECT_EQ(bytes(1, 24), draws[1].vertices);
    EXPECT_EQ(bytes(2, 36), draws[2].vertices);
    EXPECT_EQ(ones, draws[0].indices);
    EXPECT_EQ(ones, draws[1].indices);
    EXPECT_EQ(twos, draws[2].indices);

    dev().ClearDraws();
    vbo.DrawChunk(channels);  // the last chunk, once more
    write(3, 1);
    vbo.DrawChunk(channels);
    ASSERT_EQ(2u, draws.size());
    EXPECT_EQ(bytes(2, 36), draws[0].vertices);
    EXPECT_EQ(twos, draws[0].indices);
    EXPECT_EQ(bytes(3, 12), draws[1].vertices);
    EXPECT_EQ(threes, draws[1].indices);
}

TEST_F(BatchingTest, DynamicSpritesTakeTheBatchColour) {
    ChannelAssigns channels = PositionsOnly();
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    const uint32_t mask = 1u | 4u | 8u;
    const SpriteVertex sprite[4] = {{{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {1, 0}}, {{1, 1, 0}, {1, 1}}, {{0, 1, 0}, {0, 1}}};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    Matrix4x4f identity;
    identity.SetIdentity();

    dev().BeginDynamicBatching(channels, mask, 8, 12, kPrimitiveTriangles);
    dev().DynamicBatchSprite(&identity, sprite, 4, indices, 6, 0xFF00FF00u);
    dev().DynamicBatchSprite(&identity, sprite, 4, indices, 6, 0x11223344u);
    dev().EndDynamicBatching(0);
    ASSERT_EQ(1u, dev().GetDraws().size());
    const GfxRecordedDraw& draw = dev().GetDraws()[0];
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}), draw.indices);
    uint32_t color;
    std::memcpy(&color, draw.vertices.data() + 5 * 24 + 12, 4);
    EXPECT_EQ(0x11223344u, color);
    EXPECT_EQ(4, dev().GetFrameStatsCurrent().GetDrawStats().batchedTriangles);
}

TEST_F(BatchingTest, ImmediateShapes) {
    DeviceLogCapture log;
    dev().ImmediateShape(0, 1.f, 2.f, 3.f, 0.5f);
    ASSERT_EQ(1u, dev().GetDraws().size());
    const GfxRecordedDraw& cube = dev().GetDraws()[0];
    EXPECT_EQ(kPrimitiveQuads, cube.topology);
    ASSERT_EQ(24u, cube.positions.size());
    const signed char order[24][3] = {
        {+1, -1, -1}, {-1, -1, -1}, {-1, +1, -1}, {+1, +1, -1}, {-1, -1, +1}, {+1, -1, +1}, {+1, +1, +1}, {-1, +1, +1},
        {-1, +1, -1}, {-1, -1, -1}, {-1, -1, +1}, {-1, +1, +1}, {+1, -1, -1}, {+1, +1, -1}, {+1, +1, +1}, {+1, -1, +1},
        {-1, -1, -1}, {+1, -1, -1}, {+1, -1, +1}, {-1, -1, +1}, {+1, +1, -1}, {-1, +1, -1}, {-1, +1, +1}, {+1, +1, +1}};
    for (int v = 0; v < 24; ++v) {
        EXPECT_EQ(1.f + 0.5f * order[v][0], cube.positions[v].x) << v;
        EXPECT_EQ(2.f + 0.5f * order[v][1], cube.positions[v].y) << v;
        EXPECT_EQ(3.f + 0.5f * order[v][2], cube.positions[v].z) << v;
    }
    EXPECT_EQ("ImmediateNormal(0, 0, 0)", dev().Filter({"ImmediateNormal"})[0]);

    dev().ImmediateShape(1, 0.f, 0.f, 0.f, 1.f);
    ASSERT_EQ(2u, dev().GetDraws().size());
    const GfxRecordedDraw& sphere = dev().GetDraws()[1];
    EXPECT_EQ(kPrimitiveTriangles, sphere.topology);
    ASSERT_EQ(12u * 9u, sphere.positions.size());
    EXPECT_NEAR(0.607f * 1.258408f, sphere.positions[0].x, 1e-6f);  // the first fan starts at vertex 0

    dev().ImmediateShape(2, 0.f, 0.f, 0.f, 1.f);
    EXPECT_EQ(2u, dev().GetDraws().size());
    EXPECT_EQ(1, log.Count("Unknown ImmediateShape"));
}

TEST_F(BatchingTest, CpuSkinningWritesIntoMappedStreamsAndUnmaps) {
    PositionMesh mesh(2);
    VBO* vbo = dev().CreateVBO();
    vbo->SetVertexStreamMode(0, VBO::kStreamModeDynamic);
    vbo->UpdateVertexData(mesh.data);

    float bone[16];
    Matrix4x4f translate;
    translate.SetTranslate(Vector3f(0.f, 0.f, 5.f));
    std::memcpy(bone, translate.GetPtr(), sizeof(bone));
    const uint32_t influences[2] = {0, 0};
    SkinJob info;
    info.bonesPerVertex = 1;
    info.influences = influences;
    info.boneCount = 1;
    info.boneMatrices = bone;
    info.source = mesh.floats.data();
    info.sourceStride = 12;
    info.destinationStride = 12;
    info.vertexCount = 2;
    info.paletteStorage = MallocWithLabel(64, 16, kMemSkinning, 0, __FILE__, __LINE__);

    dev().BeginSkinning(1);
    EXPECT_TRUE(dev().SkinMesh(info, vbo));
    EXPECT_TRUE(vbo->IsVertexStreamMapped(0));
    dev().EndSkinning();
    EXPECT_FALSE(vbo->IsVertexStreamMapped(0));
    VertexStreamData mapped;
    ASSERT_TRUE(vbo->MapVertexStream(mapped, 0));
    const float* skinned = reinterpret_cast<const float*>(mapped.buffer);
    EXPECT_EQ(1.f, skinned[3]);
    EXPECT_EQ(5.f, skinned[5]);
    vbo->UnmapVertexStream(0);

    // A static stream cannot be mapped: nothing is skinned.
    VBO* fixed = dev().CreateVBO();
    fixed->UpdateVertexData(mesh.data);
    SkinJob second = info;
    second.paletteStorage = MallocWithLabel(64, 16, kMemSkinning, 0, __FILE__, __LINE__);
    dev().BeginSkinning(1);
    EXPECT_FALSE(dev().SkinMesh(second, fixed));
    dev().EndSkinning();

    // More jobs than announced still run, and are unmapped at the end.
    dev().BeginSkinning(0);
    info.paletteStorage = nullptr;
    EXPECT_TRUE(dev().SkinMesh(info, vbo));
    dev().EndSkinning();
    EXPECT_FALSE(vbo->IsVertexStreamMapped(0));
    dev().DeleteVBO(vbo);
    dev().DeleteVBO(fixed);
}

TEST(BatchGeometry, StripJoiningAndRebasing) {
    uint16_t buffer[32] = {};
    uint32_t count = 0;
    const uint16_t six[6] = {0, 1, 2, 3, 4, 5};
    const uint16_t five[5] = {10, 11, 12, 13, 14};
    AppendStaticBatchIndices(buffer, count, six, 6, true);
    AppendStaticBatchIndices(buffer, count, five, 5, true);
    EXPECT_EQ(14u, count);
    EXPECT_EQ(5, buffer[6]);
    EXPECT_EQ(10, buffer[7]);
    EXPECT_EQ(14, buffer[13]);

    uint16_t out[16] = {};
    out[0] = 99;  // the previous batch's last index
    const uint32_t written = AppendDynamicBatchIndices(out + 1, five, 2, 3, 10, 4, true);
    EXPECT_EQ(6u, written);  // joining pair, three rebased indices, one repeat
    EXPECT_EQ((std::vector<uint16_t>{99, 5, 5, 6, 7, 7}), std::vector<uint16_t>(out + 1, out + 7));
}

// Rebasing runs in blocks of eight with a scalar tail: every count around
// the block size, and indices that wrap modulo 2^16, match the plain sum.
TEST(BatchGeometry, RebasedIndicesOfEveryLengthAroundTheBlockSize) {
    std::vector<uint16_t> source(40);
    for (size_t i = 0; i < source.size(); ++i) source[i] = uint16_t(65530 + i * 3);
    for (uint32_t count : {1u, 7u, 8u, 9u, 16u, 23u, 36u}) {
        std::vector<uint16_t> out(count + 2, 0xEEEE);
        // Rebased from first vertex 2 to base vertex 9 (+7), from index 1.
        EXPECT_EQ(count, AppendDynamicBatchIndices(out.data(), source.data(), 2, count, 2, 9, false));
        for (uint32_t i = 0; i < count; ++i) EXPECT_EQ(uint16_t(source[i + 1] + 7), out[i]) << count << " " << i;
        EXPECT_EQ(0xEEEE, out[count]) << count;
    }
}

TEST(BatchGeometry, FixedAndGeneralVertexRoutinesAgreeWithoutScale) {
    // Position, normal, colour, uv0 in one stream, and the same channels in
    // two streams (which takes the general routine).
    const float vertex[9] = {1.f, 2.f, 3.f, 0.f, 1.f, 0.f, 0.f, 0.25f, 0.75f};
    uint8_t interleaved[36];
    std::memcpy(interleaved, vertex, 24);
    const uint32_t color = 0xAABBCCDDu;
    std::memcpy(interleaved + 24, &color, 4);
    std::memcpy(interleaved + 28, vertex + 7, 8);

    Matrix4x4f m;
    m.SetTRS(Vector3f(1.f, 0.f, 0.f), Quaternionf(0.f, 0.7071068f, 0.f, 0.7071068f), Vector3f(1.f, 1.f, 1.f));
    BatchChannelIterator channels[6];
    channels[0] = {interleaved, 36};
    channels[1] = {interleaved + 12, 36};
    channels[2] = {interleaved + 24, 36};
    channels[3] = {interleaved + 28, 36};
    uint8_t fixedOut[36], generalOut[36];
    TransformVerticesForBatch(channels, fixedOut, m.GetPtr(), 1, false);
    TransformVerticesForBatch(channels, generalOut, m.GetPtr(), 1, true);
    for (int f = 0; f < 9; ++f) {
        if (f == 6) continue;  // the colour word
        float a, b;
        std::memcpy(&a, fixedOut + 4 * f, 4);
        std::memcpy(&b, generalOut + 4 * f, 4);
        EXPECT_NEAR(a, b, 1e-5f) << f;
    }
    EXPECT_EQ(0, std::memcmp(fixedOut + 24, &color, 4));
    EXPECT_EQ(0, std::memcmp(generalOut + 24, &color, 4));
}
