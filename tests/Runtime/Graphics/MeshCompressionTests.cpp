// Packed bit vectors and the quantised mesh form written and read with the mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshCompression.h"

namespace {

struct MeshDeleter {
    void operator()(Mesh* mesh) const { DestroySingleObject(mesh); }
};
using MeshPtr = std::unique_ptr<Mesh, MeshDeleter>;
using Bytes = std::vector<uint8_t>;

MeshPtr NewMesh() { return MeshPtr(static_cast<Mesh*>(Object::CreateByClassID(kClassMesh))); }

Bytes Write(Mesh& mesh, int options = 0) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer(options);
    transfer.GetCachedWriter().InitWrite(sink);
    mesh.TransferWrite(transfer);
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return Bytes(buffer.begin(), buffer.end());
}

void Read(Mesh& mesh, const Bytes& bytes, int options = 0) {
    DynamicArray<uint8_t> buffer;
    for (uint8_t b : bytes) buffer.push_back(b);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer(options);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    mesh.TransferRead(transfer);
    transfer.GetCachedReader().End();
}


// --- Meshes

// Four vertices with every channel and a skin of the given influences.
MeshPtr FullMesh(const std::vector<BoneInfluence>& skin) {
    MeshPtr mesh = NewMesh();
    const Vector3f positions[4] = {Vector3f(-1, 0, 2), Vector3f(1, 0, 2), Vector3f(1, 3, -2), Vector3f(0, 0.5f, 0)};
    const Vector3f normals[4] = {Vector3f(0, 0, 1), Vector3f(0, 0, -1), Vector3f(0.6f, 0.8f, 0),
                                 Normalize(Vector3f(1, 1, 1))};
    const Vector4f tangents[4] = {Vector4f(1, 0, 0, 1), Vector4f(0, 1, 0, -1), Vector4f(0, 0, 1, 1),
                                  Vector4f(0, 0, -1, -1)};
    const Vector2f uv0[4] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0.5f, 0.25f)};
    const Vector2f uv1[4] = {Vector2f(0, 0.5f), Vector2f(2, 0), Vector2f(1, 3), Vector2f(0, 0)};
    const ColorRGBA32 colors[4] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 128),
                                   ColorRGBA32(1, 2, 3, 4), ColorRGBA32(9, 9, 9, 9)};
    mesh->SetVertices(positions, 4);
    mesh->SetNormals(normals, 4);
    mesh->SetTangents(tangents, 4);
    mesh->SetUv(0, uv0, 4);
    mesh->SetUv(1, uv1, 4);
    mesh->SetColors32(colors, 4);
    const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    EXPECT_TRUE(mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles, 0));
    if (!skin.empty()) mesh->GetSkin().assign(skin.begin(), skin.end());
    return mesh;
}

BoneInfluence Influence(float w0, float w1, float w2, float w3) {
    BoneInfluence b;
    const float w[4] = {w0, w1, w2, w3};
    for (int k = 0; k < 4; ++k) {
        b.weight[k] = w[k];
        b.boneIndex[k] = k + 1;
    }
    return b;
}

TEST(MeshCompression, SkinWeightsAreStoredIn31ths) {
    MeshPtr mesh = FullMesh({Influence(0.5f, 0.5f, 0, 0), Influence(0.25f, 0.25f, 0.25f, 0.25f),
                             Influence(1, 0, 0, 0), Influence(0, 0, 0, 0)});
    CompressedMesh c;
    CompressMeshData(c, *mesh, 1);
    std::vector<uint32_t> weights(c.m_Weights.m_NumItems), bones(c.m_BoneIndices.m_NumItems);
    c.m_Weights.Unpack(weights.data());
    c.m_BoneIndices.Unpack(bones.data());
    EXPECT_EQ((std::vector<uint32_t>{15, 16, 7, 7, 7, 31, 31}), weights);
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 1, 2, 3, 4, 1, 1}), bones);
    EXPECT_EQ(0u, c.m_BindPoses.m_NumItems);

    MeshPtr copy = NewMesh();
    DecompressMeshData(c, *copy);
    const auto& skin = copy->GetSkin();
    ASSERT_EQ(4u, skin.size());
    EXPECT_FLOAT_EQ(15.f / 31.f, skin[0].weight[0]);
    EXPECT_FLOAT_EQ(16.f / 31.f, skin[0].weight[1]);
    EXPECT_EQ(0.f, skin[0].weight[2]);
    EXPECT_EQ(0, skin[0].boneIndex[2]);
    EXPECT_FLOAT_EQ(10.f / 31.f, skin[1].weight[3]);
    EXPECT_EQ(4, skin[1].boneIndex[3]);
    EXPECT_EQ(1.f, skin[2].weight[0]);
    EXPECT_EQ(1.f, skin[3].weight[0]);  // no weight at all: the first bone
}

TEST(MeshCompression, CompressedMeshesRoundTripThroughTheirStoredForm) {
    MeshPtr mesh = FullMesh({Influence(0.5f, 0.5f, 0, 0), Influence(1, 0, 0, 0), Influence(0, 1, 0, 0),
                             Influence(0.2f, 0.2f, 0.3f, 0.3f)});
    Matrix4x4f pose;
    pose.SetTranslate(Vector3f(1, 2, 3));
    mesh->GetBindPose().push_back(pose);
    mesh->SetMeshCompression(1);
    const Bytes bytes = Write(*mesh);

    MeshPtr copy = NewMesh();
    Read(*copy, bytes);
    EXPECT_EQ(1, copy->GetMeshCompression());
    ASSERT_EQ(4u, copy->GetVertexCount());
    EXPECT_EQ(mesh->GetAvailableChannels(), copy->GetAvailableChannels());
    EXPECT_EQ(mesh->GetIndexBuffer(), copy->GetIndexBuffer());
    ASSERT_EQ(1u, copy->GetBindPose().size());  // stored uncompressed beside the quantised form

    Vector3f original[4], decoded[4];
    mesh->GetVertices(original);
    copy->GetVertices(decoded);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(original[i][k], decoded[i][k], 1e-4f);
    Vector2f uvA[4], uvB[4];
    for (int channel : {0, 1}) {
        mesh->GetUv(channel, uvA);
        copy->GetUv(channel, uvB);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(uvA[i].x, uvB[i].x, 1e-3f) << channel;
            EXPECT_NEAR(uvA[i].y, uvB[i].y, 1e-3f) << channel;
        }
    }
    // Normals rebuilt from x, y and the sign of z; tangents with w.
    const VertexData& data = copy->GetVertexData();
    uint32_t stride = 0;
    const uint8_t* normals = data.GetChannelBegin<uint8_t>(kVertexChannelNormal, stride);
    ASSERT_NE(nullptr, normals);
    float n[3];
    std::memcpy(n, normals + stride, 12);
    EXPECT_NEAR(-1.f, n[2], 0.02f);
    std::memcpy(n, normals + 2 * stride, 12);
    EXPECT_NEAR(0.6f, n[0], 0.02f);
    EXPECT_NEAR(0.f, n[2], 0.1f);
    EXPECT_TRUE(std::isfinite(n[2]));
    const uint8_t* tangents = data.GetChannelBegin<uint8_t>(kVertexChannelTangent, stride);
    float t[4];
    std::memcpy(t, tangents + stride, 16);
    EXPECT_EQ(-1.f, t[3]);
    ColorRGBAf decodedColors[4];
    copy->GetColors(decodedColors);
    EXPECT_NEAR(128.f / 255.f, decodedColors[1].a, 1e-6f);
    EXPECT_NEAR(16.f / 31.f, copy->GetSkin()[0].weight[1], 1e-6f);
}

TEST(MeshCompression, TheInMemoryCopyKeepsTheUncompressedData) {
    MeshPtr mesh = FullMesh({});
    mesh->SetMeshCompression(2);
    const Bytes plain = Write(*mesh, kTransferSkipHierarchyLinks);
    const Bytes quantised = Write(*mesh);
    EXPECT_GT(plain.size(), quantised.size());

    MeshPtr copy = NewMesh();
    Read(*copy, plain, kTransferSkipHierarchyLinks);
    Vector3f original[4], copied[4];
    mesh->GetVertices(original);
    copy->GetVertices(copied);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(original[i], copied[i]);
}

TEST(MeshCompression, SecondUVsWithoutFirstAreDropped) {
    MeshPtr mesh = NewMesh();
    const Vector3f positions[2] = {Vector3f(0, 0, 0), Vector3f(1, 1, 1)};
    const Vector2f uv1[2] = {Vector2f(0, 0), Vector2f(1, 1)};
    mesh->SetVertices(positions, 2);
    mesh->SetUv(1, uv1, 2);
    CompressedMesh c;
    DeviceLogCapture log;
    CompressMeshData(c, *mesh, 3);
    EXPECT_EQ(1, log.Count("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. "
                           "UVs will be dropped."));
    EXPECT_EQ(0u, c.m_UV.m_NumItems);
    EXPECT_EQ(6u, c.m_Vertices.m_NumItems);
    EXPECT_EQ(10, c.m_Vertices.m_BitSize);
}

// A compressed copy of a full skinned mesh, spoilt one way a case: each
// empties the mesh it is read into and logs one error naming the mesh and
// holding the case's text.
struct SpoiltCase {
    const char* text;
    void (*spoil)(CompressedMesh&);
};

void ExpectSpoiltCopiesEmptied(std::initializer_list<SpoiltCase> cases) {
    MeshPtr mesh = FullMesh({Influence(0.5f, 0.5f, 0, 0), Influence(1, 0, 0, 0), Influence(0, 1, 0, 0),
                             Influence(0.25f, 0.25f, 0.25f, 0.25f)});
    CompressedMesh good;
    CompressMeshData(good, *mesh, 2);
    for (const SpoiltCase& test : cases) {
        CompressedMesh bad = good;
        test.spoil(bad);
        MeshPtr copy = FullMesh({});
        copy->SetName("Target");
        DeviceLogCapture log;
        DecompressMeshData(bad, *copy);
        ASSERT_EQ(1u, log.GetEntries().size()) << test.text;
        EXPECT_TRUE(log.Contains(test.text)) << test.text;
        EXPECT_TRUE(log.Contains("Target")) << test.text;
        EXPECT_EQ(0u, copy->GetVertexCount()) << test.text;
        EXPECT_EQ(0u, copy->GetTotalIndexCount()) << test.text;
        EXPECT_TRUE(copy->GetSkin().empty()) << test.text;
    }
}

TEST(MeshCompression, ShortStoredVectorsLeaveTheMeshEmpty) {
    ExpectSpoiltCopiesEmptied({
        {"m_Normals", [](CompressedMesh& c) { c.m_Normals.m_NumItems = 6; }},
        {"m_NormalSigns", [](CompressedMesh& c) { c.m_NormalSigns.m_NumItems = 3; }},
        {"m_TangentSigns", [](CompressedMesh& c) { c.m_TangentSigns.m_Data.clear(); }},
        {"m_UV", [](CompressedMesh& c) { c.m_UV.m_NumItems = 4; }},
        {"m_Colors", [](CompressedMesh& c) { c.m_Colors.m_Data.pop_back(); }},
        {"m_BoneIndices", [](CompressedMesh& c) { c.m_BoneIndices.m_NumItems = 5; }},
        {"m_Weights", [](CompressedMesh& c) { c.m_Weights.m_NumItems = 3; }},
        {"m_Vertices", [](CompressedMesh& c) { c.m_Vertices.m_Data.resize(2); }},
    });
}

// A constant (bit size 0) vector of the given count: no data at all.
void MakeConstant(PackedBitVectorInt& v, uint32_t items) {
    v.m_NumItems = items;
    v.m_BitSize = 0;
    v.m_Data.clear();
}

// Counts beyond what the vertices read, claimed by constant vectors without
// data, are refused before anything is unpacked.
TEST(MeshCompression, CountsBeyondTheVerticesLeaveTheMeshEmpty) {
    ExpectSpoiltCopiesEmptied({
        {"its compressed m_NormalSigns holds more items",
         [](CompressedMesh& c) { MakeConstant(c.m_NormalSigns, 0xF0000000u); }},
        {"its compressed m_TangentSigns holds more items", [](CompressedMesh& c) { MakeConstant(c.m_TangentSigns, 9); }},
        {"its compressed m_Colors holds more items", [](CompressedMesh& c) { MakeConstant(c.m_Colors, 0xF0000000u); }},
        {"its compressed m_Weights holds more items", [](CompressedMesh& c) { MakeConstant(c.m_Weights, 0xF0000000u); }},
        {"its compressed m_BoneIndices holds more items", [](CompressedMesh& c) { MakeConstant(c.m_BoneIndices, 17); }},
        {"its compressed m_Triangles holds more items",
         [](CompressedMesh& c) { MakeConstant(c.m_Triangles, 0xF0000000u); }},
        {"its compressed m_Triangles holds more items", [](CompressedMesh& c) { MakeConstant(c.m_Triangles, 3); }},
        // 47 M vertices at one point: 562 MB asked for by a few bytes.
        {"its compressed m_Vertices holds more items",
         [](CompressedMesh& c) {
             c.m_Vertices.m_NumItems = 3 * 46800000u;
             c.m_Vertices.m_BitSize = 0;
             c.m_Vertices.m_Data.clear();
         }},
        {"its compressed m_BindPoses holds more items",
         [](CompressedMesh& c) {
             c.m_BindPoses.m_NumItems = 0xF0000000u;
             c.m_BindPoses.m_BitSize = 0;
             c.m_BindPoses.m_Data.clear();
         }},
    });
}

// Constant vectors (bit size 0) claim any number of items with no data: a
// count whose vertices pass 4 GiB once wrapped to a small block that the
// unpacking then overran.
TEST(MeshCompression, AVertexCountBeyondOneBufferLeavesTheMeshEmpty) {
    CompressedMesh c;
    for (PackedBitVectorFloat* v : {&c.m_Vertices, &c.m_UV, &c.m_Normals}) {
        v->m_BitSize = 0;
        v->m_Range = 0;
        v->m_Start = 1;
    }
    const uint32_t n = 0x0C000001u;  // 201 M vertices: 2.4 GB of positions alone
    c.m_Vertices.m_NumItems = 3 * n;
    c.m_UV.m_NumItems = 2 * n;
    c.m_Normals.m_NumItems = 2 * n;
    c.m_NormalSigns.m_NumItems = n;
    c.m_NormalSigns.m_BitSize = 0;
    MeshPtr mesh = FullMesh({});
    mesh->SetName("Huge");
    DeviceLogCapture log;
    DecompressMeshData(c, *mesh);
    ASSERT_EQ(1u, log.GetEntries().size());
    EXPECT_TRUE(log.Contains("do not fit in one vertex buffer"));
    EXPECT_TRUE(log.Contains("Huge"));
    EXPECT_EQ(0u, mesh->GetVertexCount());
    EXPECT_EQ(0u, mesh->GetTotalIndexCount());
}

}  // namespace
