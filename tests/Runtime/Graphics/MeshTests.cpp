// Meshes: vertex layouts, index editing, script setters, the stored form,
// and the device buffer and draws on the recording device.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/Core/Math/VBO.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshDrawing.h"
#include "Runtime/Graphics/TriangleStrips.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t kPos = 1u << kVertexChannelPosition;
constexpr uint32_t kNormal = 1u << kVertexChannelNormal;
constexpr uint32_t kColor = 1u << kVertexChannelColor;
constexpr uint32_t kUV0 = 1u << kVertexChannelTexCoord0;
constexpr uint32_t kSingle[4] = {kAllVertexChannelsMask, 0, 0, 0};
constexpr uint32_t kSkinned[4] = {0x23, 0x1C, 0, 0};

struct MeshDeleter {
    void operator()(Mesh* mesh) const { DestroySingleObject(mesh); }
};
using MeshPtr = std::unique_ptr<Mesh, MeshDeleter>;

MeshPtr NewMesh() { return MeshPtr(static_cast<Mesh*>(Object::CreateByClassID(kClassMesh))); }

// A mesh with n positions along x.
MeshPtr MeshWithVertices(uint32_t n) {
    MeshPtr mesh = NewMesh();
    std::vector<Vector3f> positions;
    for (uint32_t i = 0; i < n; ++i) positions.emplace_back(float(i), 0.f, 0.f);
    mesh->SetVertices(positions.data(), n);
    return mesh;
}

void Level0(VertexChannelFormats out) {
    const VertexChannelFormatEntry level0[6] = {{0, 3}, {0, 3}, {2, 1}, {0, 2}, {0, 2}, {0, 4}};
    std::copy(level0, level0 + 6, out);
}

Bytes Write(Mesh& mesh) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer(0);
    transfer.GetCachedWriter().InitWrite(sink);
    mesh.TransferWrite(transfer);
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return Bytes(buffer.begin(), buffer.end());
}

void Read(Mesh& mesh, const Bytes& bytes) {
    DynamicArray<uint8_t> buffer;
    for (uint8_t b : bytes) buffer.push_back(b);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer(0);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    mesh.TransferRead(transfer);
    transfer.GetCachedReader().End();
}

int32_t Int32At(const Bytes& bytes, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

class RecorderScope {
public:
    RecorderScope() { SetGfxDevice(&device); }
    ~RecorderScope() {
        SetGfxDevice(nullptr);
        ResetGraphicsCaps();
    }
    GfxDeviceRecorder device;
};

// --- Vertex layouts

TEST(VertexLayout, StreamsAndChannelsArePackedAsLaidOut) {
    struct Case {
        const uint32_t* streams;
        uint32_t vertices;
        uint32_t stride0, offset1, stride1, dataSize;
    };
    const Case cases[] = {
        {kSingle, 10, 32, 0, 0, 320},    // one stream: offsets 0, 12, 24
        {kSkinned, 10, 24, 240, 8, 320},  // uv in the second stream
        {kSkinned, 3, 24, 80, 8, 104},    // 72 rounded up to 16
    };
    VertexChannelFormats formats;
    Level0(formats);
    for (const Case& c : cases) {
        VertexData data;
        data.ComputeLayout(kPos | kNormal | kUV0, c.vertices, c.streams, formats);
        EXPECT_EQ(data.GetStream(0).stride, c.stride0);
        EXPECT_EQ(data.GetStream(1).offset, c.offset1);
        EXPECT_EQ(data.GetStream(1).stride, c.stride1);
        EXPECT_EQ(data.GetDataSize(), c.dataSize);
    }
    VertexData single;
    single.ComputeLayout(kPos | kNormal | kUV0, 10, kSingle, formats);
    EXPECT_EQ(single.GetChannel(kVertexChannelNormal).offset, 12);
    EXPECT_EQ(single.GetChannel(kVertexChannelTexCoord0).offset, 24);
    // A channel no stream holds is absent.
    const uint32_t noUV[4] = {kPos | kNormal, 0, 0, 0};
    single.ComputeLayout(kPos | kUV0, 4, noUV, formats);
    EXPECT_EQ(single.GetChannelMask(), kPos);
    EXPECT_FALSE(single.HasChannel(kVertexChannelTexCoord0));
}

TEST(VertexLayout, GrowingKeepsTheVerticesAndConversionsFollowTheFormats) {
    VertexChannelFormats formats;
    Level0(formats);
    VertexData data;
    data.Resize(4, kPos | kNormal, kSingle, formats);
    for (uint32_t i = 0; i < data.GetDataSize(); ++i) data.GetDataPtr()[i] = uint8_t(i + 1);
    const Bytes before(data.GetDataPtr(), data.GetDataPtr() + data.GetDataSize());
    data.Resize(8, kPos | kNormal, kSingle, formats);
    EXPECT_EQ(0, std::memcmp(data.GetDataPtr(), before.data(), before.size()));
    for (uint32_t i = uint32_t(before.size()); i < data.GetDataSize() + 16; ++i) EXPECT_EQ(data.GetDataPtr()[i], 0);

    // Float x 3 normals to Float16 x 4: refused, zeros.
    VertexChannelFormats half;
    Level0(half);
    half[kVertexChannelNormal] = {kVertexChannelFormatFloat16, 4};
    {
        DeviceLogCapture log;
        data.Resize(8, kPos | kNormal, kSingle, half);
        EXPECT_EQ(log.Count("Unsupported conversion of vertex formats"), 1);
    }
    uint32_t stride = 0;
    const uint8_t* normals = data.GetChannelBegin<uint8_t>(kVertexChannelNormal, stride);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(normals[i], 0);

    // Half values back to floats, exactly.
    const uint16_t halves[4] = {0x3C00, 0xC000, 0x7C00, 0x0001};
    uint8_t* out = data.GetChannelBegin<uint8_t>(kVertexChannelNormal, stride);
    std::memcpy(out, halves, 8);
    data.Resize(8, kPos | kNormal, kSingle, formats);
    float f[3];
    std::memcpy(f, data.GetChannelBegin<uint8_t>(kVertexChannelNormal, stride), 12);
    EXPECT_EQ(f[0], 1.0f);
    EXPECT_EQ(f[1], -2.0f);
    EXPECT_TRUE(std::isinf(f[2]) && f[2] > 0);
}

// Left unset for a caller that writes them: the surviving bytes still come
// along and the padding beyond the block is still zero, whether the layout
// stays (the block grows in place) or changes (a new block).
TEST(VertexLayout, AnUnsetResizeKeepsTheSurvivorsAndTheZeroPadding) {
    VertexChannelFormats formats;
    Level0(formats);
    for (const uint32_t channels : {kPos | kNormal, kPos | kNormal | kUV0}) {
        SCOPED_TRACE(channels);
        VertexData data;
        data.Resize(4, kPos | kNormal, kSingle, formats);
        uint32_t stride = 0;
        float* first = data.GetChannelBegin<float>(kVertexChannelPosition, stride);
        for (int k = 0; k < 3; ++k) first[k] = float(k + 1);
        data.Resize(64, channels, kSingle, formats, false);
        const float* kept = data.GetChannelBegin<float>(kVertexChannelPosition, stride);
        EXPECT_EQ(kept[0], 1.0f);
        EXPECT_EQ(kept[2], 3.0f);
        for (uint32_t i = data.GetDataSize(); i < data.GetDataSize() + 16; ++i) EXPECT_EQ(data.GetDataPtr()[i], 0);
    }
}

// --- Editing

TEST(MeshEditing, SetIndicesChecksAndPacksTheSubmeshes) {
    MeshPtr mesh = MeshWithVertices(5);
    const uint32_t seven[7] = {0, 1, 2, 0, 1, 2, 3};
    {
        DeviceLogCapture log;
        EXPECT_FALSE(mesh->SetIndices(seven, 7, 0, kPrimitiveTriangles, 0));
        EXPECT_EQ(log.Count("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."), 1);
        EXPECT_TRUE(mesh->SetIndices(seven, 7, 0, kPrimitiveLines, 0));
    }
    const uint32_t outOfRange[3] = {0, 1, 5};
    const Mesh::IndexContainer kept = mesh->GetIndexBuffer();
    {
        DeviceLogCapture log;
        EXPECT_FALSE(mesh->SetIndices(outOfRange, 3, 0, kPrimitiveTriangles, 0));
        EXPECT_EQ(log.Count("Failed setting triangles. Some indices are referencing out of bounds vertices."), 1);
    }
    EXPECT_EQ(mesh->GetIndexBuffer(), kept);

    // Growing submesh 0 moves submesh 1 and keeps its indices.
    mesh->SetSubMeshCount(2);
    const uint32_t three[3] = {0, 1, 2};
    const uint32_t other[3] = {2, 3, 4};
    ASSERT_TRUE(mesh->SetIndices(three, 3, 0, kPrimitiveTriangles, 0));
    ASSERT_TRUE(mesh->SetIndices(other, 3, 1, kPrimitiveTriangles, 0));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    const uint32_t six[6] = {0, 1, 2, 1, 2, 3};
    ASSERT_TRUE(mesh->SetIndices(six, 6, 0, kPrimitiveTriangles, 0));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 12u);
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(1, triangles);
    EXPECT_EQ(triangles, (std::vector<uint32_t>{2, 3, 4}));
    EXPECT_EQ(mesh->GetSubMesh(1).firstVertex, 2u);
    EXPECT_EQ(mesh->GetSubMesh(1).vertexCount, 3u);
}

// A middle submesh grown with its own indices, once into a new buffer and
// once within the buffer's room (after shrinking): the submesh after it
// moves whole and the one before it stays.
TEST(MeshEditing, GrowingAMiddleSubmeshMovesTheNextOneWhole) {
    MeshPtr mesh = MeshWithVertices(9);
    mesh->SetSubMeshCount(3);
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const uint16_t first[3] = {0, 1, 2}, last[3] = {6, 7, 8};
    const uint16_t middle[9] = {3, 4, 5, 5, 4, 3, 4, 5, 3};
    ASSERT_TRUE(mesh->SetIndicesOfKnownRange(first, 3, 0, kPrimitiveTriangles, 0, 3, box));
    ASSERT_TRUE(mesh->SetIndicesOfKnownRange(middle, 3, 1, kPrimitiveTriangles, 3, 3, box));
    ASSERT_TRUE(mesh->SetIndicesOfKnownRange(last, 3, 2, kPrimitiveTriangles, 6, 3, box));
    for (uint32_t count : {9u, 3u, 6u}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(mesh->SetIndicesOfKnownRange(middle, count, 1, kPrimitiveTriangles, 3, 3, box));
        std::vector<uint32_t> triangles;
        mesh->GetAllTriangles(triangles);
        std::vector<uint32_t> expected = {0, 1, 2};
        expected.insert(expected.end(), middle, middle + count);
        expected.insert(expected.end(), {6, 7, 8});
        EXPECT_EQ(triangles, expected);
        EXPECT_EQ(mesh->GetSubMesh(2).firstByte, 2 * (3 + count));
        EXPECT_EQ(mesh->GetIndexBuffer().size(), 2 * (6 + size_t(count)));
    }
}

TEST(MeshEditing, TopologiesReadBackAsTriangles) {
    struct Case {
        int topology;
        std::vector<uint32_t> indices;
        std::vector<uint32_t> triangles;
        const char* error;
    };
    const Case cases[] = {
        {kPrimitiveQuads, {0, 1, 2, 3}, {0, 1, 2, 0, 2, 3}, nullptr},
        {kPrimitiveTriangleStrip, {0, 1, 2, 2, 3, 4}, {0, 1, 2, 3, 2, 4}, nullptr},
        {kPrimitiveLineStrip, {0, 1, 2}, {}, "Failed getting triangles. Submesh topology is lines or points."},
    };
    for (const Case& c : cases) {
        MeshPtr mesh = MeshWithVertices(5);
        ASSERT_TRUE(mesh->SetIndices(c.indices.data(), uint32_t(c.indices.size()), 0, c.topology, 0));
        DeviceLogCapture log;
        std::vector<uint32_t> out;
        mesh->GetTriangles(0, out);
        EXPECT_EQ(out, c.triangles);
        if (c.error) {
            EXPECT_EQ(log.Count(c.error), 1);
        }
    }
    const uint16_t strip[4] = {5, 5, 6, 7};
    EXPECT_EQ(CountStripTriangles(strip, 4), 1);
}

TEST(MeshEditing, SubmeshCountsClearAndMeshIDs) {
    MeshPtr mesh = MeshWithVertices(3);
    EXPECT_EQ(mesh->GetSubMeshCount(), 1);
    const uint32_t tri[3] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetIndices(tri, 3, 0, kPrimitiveTriangles, 0));
    mesh->SetSubMeshCount(3);
    EXPECT_EQ(mesh->GetSubMesh(2).firstByte, 6u);
    mesh->SetSubMeshCount(0);
    EXPECT_EQ(mesh->GetSubMeshCount(), 0);
    EXPECT_TRUE(mesh->GetIndexBuffer().empty());

    mesh->SetNormals(std::vector<Vector3f>(3, Vector3f(0, 1, 0)).data(), 3);
    mesh->GetBindPose().resize(2);
    mesh->Clear(true);
    EXPECT_EQ(mesh->GetAvailableChannels(), kPos | kNormal);
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    EXPECT_EQ(mesh->GetSubMeshCount(), 1);
    EXPECT_EQ(mesh->GetBindPose().size(), 2u);
    MeshPtr other = MeshWithVertices(3);
    other->Clear(false);
    EXPECT_EQ(other->GetAvailableChannels(), 0u);

    // Freed IDs come back last freed first.
    std::vector<MeshPtr> meshes;
    for (int i = 0; i < 5; ++i) {
        meshes.push_back(NewMesh());
        meshes.back()->OnAfterLoad(kAfterLoadCreatedFromCode);
    }
    const uint32_t third = meshes[2]->GetMeshID();
    const uint32_t fifth = meshes[4]->GetMeshID();
    meshes[2]->ReleaseResources();
    meshes[4]->ReleaseResources();
    MeshPtr a = NewMesh(), b = NewMesh();
    a->OnAfterLoad(kAfterLoadCreatedFromCode);
    b->OnAfterLoad(kAfterLoadCreatedFromCode);
    EXPECT_EQ(a->GetMeshID(), fifth);
    EXPECT_EQ(b->GetMeshID(), third);
}

// --- Script access

TEST(MeshScript, VertexCountLimitsAndGrowingDefaults) {
    MeshPtr mesh = NewMesh();
    std::vector<Vector3f> many(65536, Vector3f(0, 0, 0));
    {
        DeviceLogCapture log;
        mesh->SetVertices(many.data(), 65536);
        EXPECT_EQ(log.Count("Mesh.vertices is too large. A mesh may not have more than 65000 vertices."), 1);
        EXPECT_EQ(mesh->GetVertexCount(), 0u);
        mesh->SetVertices(many.data(), 65535);
        EXPECT_EQ(mesh->GetVertexCount(), 65535u);
    }

    MeshPtr grown = MeshWithVertices(4);
    grown->SetNormals(std::vector<Vector3f>(4, Vector3f(0, 1, 0)).data(), 4);
    grown->SetUv(0, std::vector<Vector2f>(4, Vector2f(0.25f, 0.5f)).data(), 4);
    grown->SetColors32(std::vector<ColorRGBA32>(4, ColorRGBA32(1, 2, 3, 4)).data(), 4);
    std::vector<Vector3f> six;
    for (int i = 0; i < 6; ++i) six.emplace_back(float(i), 2.f, 0.f);
    grown->SetVertices(six.data(), 6);
    EXPECT_EQ(grown->GetVertexCount(), 6u);
    uint32_t stride = 0;
    const auto* normals = grown->GetVertexData().GetChannelBegin<uint8_t>(kVertexChannelNormal, stride);
    Vector3f n;
    std::memcpy(&n, normals + 4 * stride, 12);
    EXPECT_EQ(n, Vector3f(0, 0, 0));
    std::vector<ColorRGBAf> colors(6);
    grown->GetColors(colors.data());
    EXPECT_EQ(colors[5].r, 1.f);
    EXPECT_EQ(colors[5].a, 1.f);
    EXPECT_FALSE(grown->GetVertexData().HasChannel(kVertexChannelTexCoord1));
    EXPECT_EQ(grown->GetBounds().center, Vector3f(2.5f, 2.f, 0.f));

    DeviceLogCapture log;
    grown->SetNormals(std::vector<Vector3f>(3).data(), 3);
    EXPECT_EQ(log.Count("Mesh.normals is out of bounds. The supplied array needs to be the same size as the "
                        "Mesh.vertices array."),
              1);
    grown->SetUv(1, std::vector<Vector2f>(2).data(), 2);
    EXPECT_TRUE(log.Contains("Mesh.uv2 is out of bounds"));
    grown->SetNormals(nullptr, 0);
    EXPECT_FALSE(grown->GetVertexData().HasChannel(kVertexChannelNormal));

    const ColorRGBAf clamp[6] = {{1.2f, -0.5f, 0.5f, 1.0f}};
    grown->SetColors(clamp, 6);
    const auto* c = grown->GetVertexData().GetChannelBegin<uint8_t>(kVertexChannelColor, stride);
    EXPECT_EQ(c[0], 255);
    EXPECT_EQ(c[1], 0);
    EXPECT_EQ(c[2], 128);
    EXPECT_EQ(c[3], 255);
}

TEST(MeshScript, InstantiatedMeshIsOneCopyPerOwner) {
    MeshPtr shared = MeshWithVertices(3);
    shared->SetName("Rock");
    MeshPtr ownerA = NewMesh(), ownerB = NewMesh();  // any objects will do as owners
    DeviceLogCapture log;
    Mesh* first = Mesh::GetInstantiatedMesh(shared.get(), *ownerA);
    ASSERT_NE(first, shared.get());
    EXPECT_STREQ(first->GetName(), "Rock Instance");
    EXPECT_EQ(first->GetVertexCount(), 3u);
    EXPECT_EQ(Mesh::GetInstantiatedMesh(first, *ownerA), first);
    Mesh* second = Mesh::GetInstantiatedMesh(shared.get(), *ownerB);
    EXPECT_NE(second, first);
    DestroySingleObject(first);
    DestroySingleObject(second);
}

// --- Stored form

TEST(MeshSerialization, Version8LayoutOfAnUncompressedMesh) {
    MeshPtr mesh = MeshWithVertices(4);
    mesh->SetSubMeshCount(2);
    const uint32_t a[3] = {0, 1, 2}, b[3] = {1, 2, 3};
    ASSERT_TRUE(mesh->SetIndices(a, 3, 0, kPrimitiveTriangles, 0));
    ASSERT_TRUE(mesh->SetIndices(b, 3, 1, kPrimitiveTriangles, 0));
    const Bytes bytes = Write(*mesh);
    size_t at = 4;  // empty name
    EXPECT_EQ(Int32At(bytes, at), 2);
    at += 4 + 88;
    for (int i = 0; i < 4; ++i, at += 4) EXPECT_EQ(Int32At(bytes, at), 0);  // blend shapes
    EXPECT_EQ(Int32At(bytes, at), 0);  // bind poses
    EXPECT_EQ(Int32At(bytes, at + 4), 0);  // hashes
    at += 12;                              // and the root hash
    EXPECT_EQ(bytes[at + 2], 1);           // readable
    EXPECT_EQ(bytes[at + 5] | bytes[at + 6] | bytes[at + 7], 0);
    at += 8;
    EXPECT_EQ(Int32At(bytes, at), 12);
    at += 16;
    EXPECT_EQ(Int32At(bytes, at), 0);  // skin
    at += 4;
    EXPECT_EQ(Int32At(bytes, at), int32_t(kPos));
    EXPECT_EQ(Int32At(bytes, at + 4), 4);
    EXPECT_EQ(Int32At(bytes, at + 8), 6);
    EXPECT_EQ(Int32At(bytes, at + 8 + 28), 4);
    at += 8 + 28 + 52;
    EXPECT_EQ(Int32At(bytes, at), 48);
    at += 4 + 48;
    const size_t compressed = 5 * 20 + 6 * 12;
    for (size_t i = at; i < at + compressed; ++i) EXPECT_EQ(bytes[i], 0) << i;
    at += compressed;
    EXPECT_EQ(bytes.size(), at + 24 + 4);

    MeshPtr copy = NewMesh();
    Read(*copy, bytes);
    EXPECT_EQ(Write(*copy), bytes);
}

TEST(MeshSerialization, BadDataIsEmptiedOrClearedWithOneError) {
    MeshPtr mesh = MeshWithVertices(4);
    const uint32_t tri[3] = {0, 1, 3};
    ASSERT_TRUE(mesh->SetIndices(tri, 3, 0, kPrimitiveTriangles, 0));
    mesh->SetName("Broken");
    Bytes bytes = Write(*mesh);

    // A vertex block shorter than its layout.
    Bytes shortBlock = bytes;
    const size_t countAt = bytes.size() - 28 - 172 - 48 - 4;
    ASSERT_EQ(Int32At(shortBlock, countAt), 48);
    const int32_t shorter = 44;
    std::memcpy(shortBlock.data() + countAt, &shorter, 4);
    {
        MeshPtr copy = NewMesh();
        DeviceLogCapture log;
        Read(*copy, shortBlock);
        EXPECT_EQ(log.GetEntries().size(), 1u);
        EXPECT_TRUE(log.Contains("Broken"));
        EXPECT_EQ(copy->GetVertexCount(), 0u);
        EXPECT_EQ(copy->GetVertexData().GetDataPtr(), nullptr);
    }

    // An index past the vertices: cleared at load.
    Bytes badIndex = bytes;
    const size_t indexAt = 4 + 4 + 44 + 16 + 12 + 8 + 4;
    badIndex[indexAt + 4] = 9;
    MeshPtr copy = NewMesh();
    Read(*copy, badIndex);
    DeviceLogCapture log;
    copy->OnAfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(log.GetEntries().size(), 1u);
    EXPECT_TRUE(log.Contains("Broken"));
    EXPECT_EQ(copy->GetTotalIndexCount(), 0u);
    EXPECT_EQ(copy->GetVertexCount(), 0u);
}

// --- Buffers and draws

TEST(MeshBuffers, UploadsLazilyWithTheChannelsAsked) {
    RecorderScope scope;
    MeshPtr mesh = MeshWithVertices(3);
    const uint32_t tri[3] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetIndices(tri, 3, 0, kPrimitiveTriangles, 0));
    ASSERT_NE(mesh->GetSharedVBO(kPos | kColor), nullptr);
    EXPECT_TRUE(mesh->GetVertexData().HasChannel(kVertexChannelColor));
    EXPECT_TRUE(mesh->GetUploadedChannels() & kColor);
    std::vector<ColorRGBAf> colors(3);
    mesh->GetColors(colors.data());
    EXPECT_EQ(colors[2].g, 1.f);

    scope.device.ClearCalls();
    mesh->GetSharedVBO(0);
    EXPECT_TRUE(scope.device.GetCalls().empty());

    // No indices left: the next draw deletes the buffer.
    mesh->SetSubMeshCount(0);
    ChannelAssigns channels;
    DrawMeshSubmesh(channels, *mesh, 0);
    EXPECT_EQ(mesh->GetVBOForTest(), nullptr);
    EXPECT_EQ(scope.device.CountCalls("DeleteVBO"), 1);
    EXPECT_EQ(scope.device.CountCalls("VBO::DrawVBO"), 0);
}

TEST(MeshBuffers, ANonReadableMeshDropsItsVertexBytesAfterLoad) {
    RecorderScope scope;
    MeshPtr mesh = MeshWithVertices(3);
    const uint32_t tri[3] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetIndices(tri, 3, 0, kPrimitiveTriangles, 0));
    mesh->SetIsReadable(false);
    mesh->OnAfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(mesh->GetVertexData().GetDataPtr(), nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 3u);
    EXPECT_TRUE(mesh->GetUploadedChannels() & kColor);
    EXPECT_EQ(mesh->GetSubMeshCount(), 1);
}

TEST(MeshBuffers, DrawsBySubmeshUnderTheGivenMatrixAndRestoresIt) {
    RecorderScope scope;
    MeshPtr mesh = MeshWithVertices(4);
    mesh->SetSubMeshCount(3);
    for (int i = 0; i < 3; ++i) {
        const uint32_t tri[3] = {0, 1, uint32_t(i + 1)};
        ASSERT_TRUE(mesh->SetIndices(tri, 3, i, kPrimitiveTriangles, 0));
    }
    ChannelAssigns channels;
    Matrix4x4f view, world, moved;
    scope.device.GetViewMatrix(view);
    scope.device.GetWorldMatrix(world);
    moved.SetTR(Vector3f(1, 2, 3), Quaternionf::Identity());

    struct Case {
        int index;
        std::vector<std::string> draws;
    };
    const Case cases[] = {
        {-1, {"VBO::DrawVBO(0, 3, 0, 0, 2)", "VBO::DrawVBO(6, 3, 0, 0, 3)", "VBO::DrawVBO(12, 3, 0, 0, 4)"}},
        {5, {"VBO::DrawVBO(12, 3, 0, 0, 4)"}},
    };
    for (const Case& c : cases) {
        scope.device.ClearCalls();
        DrawMeshWithWorldMatrix(channels, *mesh, moved, c.index);
        EXPECT_EQ(scope.device.Filter({"VBO::DrawVBO"}), c.draws);
        Matrix4x4f v, w;
        scope.device.GetViewMatrix(v);
        scope.device.GetWorldMatrix(w);
        EXPECT_EQ(0, std::memcmp(v.GetPtr(), view.GetPtr(), 64));
        EXPECT_EQ(0, std::memcmp(w.GetPtr(), world.GetPtr(), 64));
    }

    // Without submeshes nothing is drawn.
    MeshPtr empty = MeshWithVertices(3);
    empty->SetSubMeshCount(0);
    scope.device.ClearCalls();
    DrawMeshWithWorldMatrix(channels, *empty, moved, 0);
    EXPECT_EQ(scope.device.CountCalls("VBO::DrawVBO"), 0);
}

// A recording device whose current target is 64 x 64.
class SizedRecorder : public GfxDeviceRecorder {
public:
    int GetCurrentTargetWidth() const override { return 64; }
    int GetCurrentTargetHeight() const override { return 64; }
};

TEST(MeshBuffers, ClearsUseTheDeviceOnlyForTheWholeTarget) {
    SizedRecorder device;
    SetGfxDevice(&device);
    const float color[4] = {0, 0, 0, 1};
    struct Case {
        RectInt viewport;
        bool honours;
        int clears;
    };
    const Case cases[] = {
        {{0, 0, 64, 64}, false, 1},
        {{0, 0, 32, 64}, false, 0},  // a quad, and no clear shader to draw it with
        {{0, 0, 32, 64}, true, 1},
    };
    for (const Case& c : cases) {
        GetGraphicsCaps().clearHonoursViewport = c.honours;
        device.SetViewport(c.viewport);
        device.ClearCalls();
        GraphicsHelper::Clear(7, color, 1.f, 0);
        EXPECT_EQ(device.CountCalls("Clear"), c.clears);
        EXPECT_EQ(device.CountCalls("ImmediateBegin"), 0);
    }
    SetGfxDevice(nullptr);
    ResetGraphicsCaps();
}

}  // namespace
