// Packed bit vectors, the quantised mesh form written and read with the mesh,
// and compressed rotation curves.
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
#include "Runtime/Graphics/CompressedAnimationCurve.h"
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

// --- Packed vectors

TEST(PackedBitVectors, FloatsQuantiseWithinTheirRange) {
    // Equal values: range 0, everything decodes to the start.
    PackedBitVectorFloat equal;
    const float same[3] = {2.5f, 2.5f, 2.5f};
    equal.Pack(same, 1, 4, 3, 8, true);
    EXPECT_EQ(0.f, equal.m_Range);
    EXPECT_EQ(2.5f, equal.m_Start);
    EXPECT_LE(equal.m_BitSize, 32);
    for (uint8_t b : equal.m_Data) EXPECT_EQ(0, b);
    float out[3] = {};
    equal.Unpack(out, 1, 4);
    for (float f : out) EXPECT_EQ(2.5f, f);

    // Widths 1 to 32 round-trip within one step; 32 bits neither overflow nor wrap.
    const float values[5] = {-3.f, 0.f, 1.25f, 7.f, 4.5f};
    for (int bits : {1, 6, 16, 24, 32}) {
        PackedBitVectorFloat v;
        v.Pack(values, 1, 4, 5, bits, false);
        EXPECT_EQ(5u, v.m_NumItems);
        EXPECT_EQ(size_t((5 * bits + 7) / 8), v.m_Data.size());
        float decoded[5];
        v.Unpack(decoded, 1, 4);
        const float step = 10.f / float((uint64_t(1) << bits) - 1);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(values[i], decoded[i], step * 1.01f + 1e-5f) << bits;
        EXPECT_EQ(-3.f, decoded[0]);
        EXPECT_NEAR(7.f, decoded[3], 1e-5f) << bits;
    }

    // Adjusted widths grow by ceil(log2(range)) and stop at 32.
    PackedBitVectorFloat adjusted;
    adjusted.Pack(values, 1, 4, 5, 8, true);
    EXPECT_EQ(8 + 4, adjusted.m_BitSize);
    adjusted.Pack(values, 1, 4, 5, 30, true);
    EXPECT_EQ(32, adjusted.m_BitSize);

    // Strided chunks, the first items of each; unpacking from an item on.
    const float chunks[6] = {1, 2, 99, 3, 4, 99};
    PackedBitVectorFloat v;
    v.Pack(chunks, 2, 12, 2, 16, false);
    EXPECT_EQ(4u, v.m_NumItems);
    float tail[2];
    v.Unpack(tail, 2, 8, 2, 1);
    EXPECT_NEAR(3.f, tail[0], 1e-4f);
    EXPECT_NEAR(4.f, tail[1], 1e-4f);
}

TEST(PackedBitVectors, IntegerWidths) {
    struct Case {
        std::vector<uint32_t> values;
        int bits;
    } const cases[] = {{{0}, 0}, {{}, 0}, {{255, 3}, 8}, {{256}, 9}, {{1, 4294967295u}, 32}};
    for (const Case& c : cases) {
        PackedBitVectorInt v;
        v.Pack(c.values.data(), uint32_t(c.values.size()));
        EXPECT_EQ(c.bits, v.m_BitSize);
        EXPECT_EQ(size_t((c.values.size() * size_t(c.bits) + 7) / 8), v.m_Data.size());
        std::vector<uint32_t> out(c.values.size(), 12345);
        v.Unpack(out.data());
        EXPECT_EQ(c.values, out);
    }
    // Unpacking masks to the width.
    PackedBitVectorInt v;
    const uint16_t small[3] = {5, 2, 7};
    v.Pack(small, 3);
    EXPECT_EQ(3, v.m_BitSize);
    v.m_Data[0] = 0xFF;
    uint16_t out[3];
    v.Unpack(out);
    EXPECT_EQ(7, out[0]);
    EXPECT_EQ(7, out[1]);
}

TEST(PackedBitVectors, QuaternionsTake32Bits) {
    const Quaternionf rotations[4] = {Quaternionf(0, 0, 0, 1), Normalize(Quaternionf(0.1f, -0.7f, 0.2f, 0.3f)),
                                      Normalize(Quaternionf(0.5f, 0.5f, -0.5f, -0.5f)),
                                      Normalize(Quaternionf(-0.9f, 0.1f, 0.1f, 0.1f))};
    PackedBitVectorQuat v;
    v.Pack(rotations, 4);
    EXPECT_EQ(4u, v.m_NumItems);
    EXPECT_EQ(16u, v.m_Data.size());
    Quaternionf out[4];
    v.Unpack(out);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(rotations[i].x, out[i].x, 4e-3f) << i;
        EXPECT_NEAR(rotations[i].y, out[i].y, 4e-3f) << i;
        EXPECT_NEAR(rotations[i].z, out[i].z, 4e-3f) << i;
        EXPECT_NEAR(rotations[i].w, out[i].w, 4e-3f) << i;
    }
    // The largest component keeps its sign; ties go to the earlier one (x).
    EXPECT_LT(out[3].x, 0.f);
    EXPECT_EQ(4, v.m_Data[12] & 7);  // x, negative
    EXPECT_EQ(0, v.m_Data[8] & 3);   // the tie of four halves: x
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
    EXPECT_TRUE(mesh->SetIndices(triangles, 6, 0, kTopologyTriangles, 0));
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
    LogCapture log;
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
        LogCapture log;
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
    LogCapture log;
    DecompressMeshData(c, *mesh);
    ASSERT_EQ(1u, log.GetEntries().size());
    EXPECT_TRUE(log.Contains("do not fit in one vertex buffer"));
    EXPECT_TRUE(log.Contains("Huge"));
    EXPECT_EQ(0u, mesh->GetVertexCount());
    EXPECT_EQ(0u, mesh->GetTotalIndexCount());
}

// --- Rotation curves

QuaternionCurve Curve(const std::vector<QuaternionKeyframe>& keys) {
    QuaternionCurve curve;
    curve.path = "Root/Spine";
    curve.curve.Assign(keys.data(), keys.data() + keys.size());
    curve.curve.SetPreInfinityMode(2);
    curve.curve.SetPostInfinityMode(1);
    return curve;
}

TEST(RotationCurves, TimesSlopesAndModes) {
    const Quaternionf a(0, 0, 0, 1), b = Normalize(Quaternionf(0, 0.6f, 0, 0.8f));
    const Quaternionf s(0.25f, -0.5f, 0, 1), u(0, 0, 0.5f, 0);
    CompressedAnimationCurve c;
    CompressRotationCurve(c, Curve({QuaternionKeyframe(0.f, a, s, s), QuaternionKeyframe(0.5f, b, u, u),
                                    QuaternionKeyframe(1.25f, a, s, s)}));
    EXPECT_EQ(3u, c.m_Times.m_NumItems);
    EXPECT_EQ(12u, c.m_Slopes.m_NumItems);
    EXPECT_EQ(6, c.m_Slopes.m_BitSize);
    EXPECT_EQ("Root/Spine", c.m_Path);
    EXPECT_EQ(2, c.m_PreInfinity);
    uint32_t times[3];
    c.m_Times.Unpack(times);
    EXPECT_EQ(0u, times[0]);
    EXPECT_EQ(50u, times[1]);
    EXPECT_EQ(75u, times[2]);

    QuaternionCurve out;
    DecompressRotationCurve(c, out);
    ASSERT_EQ(3, out.curve.GetKeyCount());
    EXPECT_FLOAT_EQ(1.25f, out.curve.GetKey(2).time);
    EXPECT_NEAR(0.6f, out.curve.GetKey(1).value.y, 4e-3f);
    EXPECT_NEAR(-0.5f, out.curve.GetKey(0).inSlope.y, 0.05f);
    EXPECT_EQ(out.curve.GetKey(1).inSlope, out.curve.GetKey(1).outSlope);
    EXPECT_EQ(2, out.curve.GetPreInfinityMode());
    EXPECT_EQ(1, out.curve.GetPostInfinityMode());
    EXPECT_EQ("Root/Spine", out.path);

    // One key with differing slopes: in- and out-slopes of every key.
    CompressRotationCurve(c, Curve({QuaternionKeyframe(0.f, a, s, s), QuaternionKeyframe(1.f, b, u, s)}));
    EXPECT_EQ(16u, c.m_Slopes.m_NumItems);
    DecompressRotationCurve(c, out);
    EXPECT_NEAR(1.f, out.curve.GetKey(1).outSlope.w, 0.05f);
    EXPECT_NEAR(0.f, out.curve.GetKey(1).inSlope.w, 0.05f);

    // A first key before 0: the times come back shifted to start at 0.
    CompressRotationCurve(c, Curve({QuaternionKeyframe(-1.f, a, s, s), QuaternionKeyframe(0.5f, b, s, s)}));
    DecompressRotationCurve(c, out);
    EXPECT_FLOAT_EQ(0.f, out.curve.GetKey(0).time);
    EXPECT_FLOAT_EQ(1.5f, out.curve.GetKey(1).time);
}

}  // namespace
