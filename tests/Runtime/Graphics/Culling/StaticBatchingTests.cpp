// Static batching: whole meshes combined into one in the batch's space, and
// their submesh indices shifted to where their vertices landed.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/StaticBatching.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"

namespace {

class StaticBatchingTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (Mesh* mesh : meshes) DestroySingleObject(mesh);
    }
    Mesh* NewMesh(uint32_t vertexCount = 3, std::vector<uint32_t> triangles = {0, 1, 2}) {
        auto* mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
        mesh->Reset();
        mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
        std::vector<Vector3f> positions(vertexCount);
        for (uint32_t v = 0; v < vertexCount; ++v) positions[v] = Vector3f(float(v), 0.f, 0.f);
        mesh->SetVertices(positions.data(), vertexCount);
        mesh->SetIndices(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles, 0);
        meshes.push_back(mesh);
        return mesh;
    }
    Mesh* Combined() { return NewMesh(0, {}); }

    template <class T>
    static std::vector<T> Channel(const Mesh& mesh, int channel) {
        std::vector<T> out(mesh.GetVertexCount());
        uint32_t stride = 0;
        const uint8_t* in = mesh.GetVertexData().GetChannelBegin<uint8_t>(channel, stride);
        if (!in) return {};
        for (size_t v = 0; v < out.size(); ++v) std::memcpy(&out[v], in + v * stride, sizeof(T));
        return out;
    }
    static std::vector<uint32_t> Indices(const Mesh& mesh, int submesh) {
        std::vector<uint32_t> out;
        mesh.GetTriangles(submesh, out);
        return out;
    }

    std::vector<Mesh*> meshes;
};

Matrix4x4f Identity() {
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

CombineInstance Instance(Mesh* mesh, const Matrix4x4f& transform = Identity()) {
    CombineInstance instance;
    instance.mesh = mesh;
    instance.transform = transform;
    return instance;
}

Matrix4x4f Scale(float x, float y, float z) {
    Matrix4x4f m;
    m.SetScale(Vector3f(x, y, z));
    return m;
}

}  // namespace

TEST_F(StaticBatchingTest, VerticesAreTransformedAndIndicesShiftedAndMirroredInstancesReversed) {
    Mesh* a = NewMesh(3);
    Mesh* b = NewMesh(6, {0, 1, 2, 3, 4, 5});
    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(0.f, 10.f, 0.f));
    std::vector<CombineInstance> instances{Instance(a, moved), Instance(b, Scale(-1.f, 1.f, 1.f))};
    instances[1].vertexOffset = 3;
    Mesh* combined = Combined();
    ASSERT_TRUE(CombineMeshVertices(instances, "Batch", *combined, true));
    EXPECT_STREQ(combined->GetName(), "Batch");
    ASSERT_EQ(combined->GetVertexCount(), 9u);
    const auto positions = Channel<Vector3f>(*combined, kVertexChannelPosition);
    EXPECT_EQ(positions[1], Vector3f(1.f, 10.f, 0.f));
    EXPECT_EQ(positions[3 + 2], Vector3f(-2.f, 0.f, 0.f));

    CombineMeshIndices(instances, *combined, false, true);
    ASSERT_EQ(combined->GetSubMeshCount(), 2);
    EXPECT_EQ(Indices(*combined, 0), (std::vector<uint32_t>{0, 1, 2}));
    // (a, b, c), (d, e, f) come out (f, e, d), (c, b, a).
    EXPECT_EQ(Indices(*combined, 1), (std::vector<uint32_t>{8, 7, 6, 5, 4, 3}));
    CombineMeshIndices(instances, *combined, true, false);
    ASSERT_EQ(combined->GetSubMeshCount(), 1);
    EXPECT_EQ(Indices(*combined, 0), (std::vector<uint32_t>{0, 1, 2, 8, 7, 6, 5, 4, 3}));
}

TEST_F(StaticBatchingTest, NormalsFollowUniformScaleUnnormalisedAndNonUniformScaleByTheInverseTranspose) {
    Mesh* mesh = NewMesh(3);
    const Vector3f normals[3] = {{1.f, 1.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}};
    mesh->SetNormals(normals, 3);
    struct Case {
        Matrix4x4f transform;
        Vector3f first;
    };
    const Case cases[] = {
        {Scale(2.f, 2.f, 2.f), {1.f, 1.f, 0.f}},                  // 3x3 / 2, length kept
        {Scale(1.f, 2.f, 1.f), {0.8944272f, 0.4472136f, 0.f}},    // (1, 0.5, 0) renormalised
    };
    for (const Case& c : cases) {
        Mesh* combined = Combined();
        ASSERT_TRUE(CombineMeshVertices({Instance(mesh, c.transform)}, "n", *combined, true));
        const auto out = Channel<Vector3f>(*combined, kVertexChannelNormal);
        ASSERT_EQ(out.size(), 3u);
        EXPECT_NEAR(out[0].x, c.first.x, 1e-5f);
        EXPECT_NEAR(out[0].y, c.first.y, 1e-5f);
        EXPECT_NEAR(out[0].z, c.first.z, 1e-5f);
    }
}

TEST_F(StaticBatchingTest, MissingChannelsGetDefaultsAndLightmapTilingMakesSecondCoordinates) {
    Mesh* coloured = NewMesh(3);
    const ColorRGBA32 red[3] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
    coloured->SetColors32(red, 3);
    Mesh* plain = NewMesh(3);
    const Vector2f uv[3] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}};
    plain->SetUv(0, uv, 3);
    std::vector<CombineInstance> instances{Instance(coloured), Instance(plain)};
    instances[1].lightmapTilingOffset = Vector4f(0.5f, 0.5f, 0.25f, 0.f);
    Mesh* combined = Combined();
    ASSERT_TRUE(CombineMeshVertices(instances, "c", *combined, true));
    const auto colors = Channel<ColorRGBA32>(*combined, kVertexChannelColor);
    ASSERT_EQ(colors.size(), 6u);
    EXPECT_EQ(colors[0], ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(colors[4], ColorRGBA32(255, 255, 255, 255));
    const auto uv1 = Channel<Vector2f>(*combined, kVertexChannelTexCoord1);
    ASSERT_EQ(uv1.size(), 6u);
    EXPECT_EQ(uv1[5], Vector2f(0.75f, 0.5f));  // (0.25 + 0.5 u, 0.5 v)
    EXPECT_EQ(uv1[0], Vector2f(0.f, 0.f));
}

TEST_F(StaticBatchingTest, ASkinnedMeshAfterAPlainOneKeepsItsBonesAndThePlainOneGetsZeroWeights) {
    Mesh* plain = NewMesh(3);
    Mesh* skinned = NewMesh(3);
    skinned->GetSkin().resize(3);
    for (auto& influence : skinned->GetSkin()) {
        influence.weight[0] = 1.f;
        influence.boneIndex[0] = 1;
    }
    skinned->GetBindPose().resize(2, Identity());
    Mesh* combined = Combined();
    ASSERT_TRUE(CombineMeshVertices({Instance(plain), Instance(skinned)}, "s", *combined, true));
    ASSERT_EQ(combined->GetSkin().size(), 6u);
    EXPECT_EQ(combined->GetSkin()[0].weight[0], 0.f);
    EXPECT_EQ(combined->GetSkin()[3].weight[0], 1.f);
    EXPECT_EQ(combined->GetSkin()[3].boneIndex[0], 1);
    EXPECT_EQ(combined->GetBindPose().size(), 2u);
}

TEST_F(StaticBatchingTest, InvalidInstancesAddNothingAndTooManyVerticesLeaveTheMeshEmpty) {
    Mesh* mesh = NewMesh(3);
    CombineInstance badSubmesh = Instance(mesh);
    badSubmesh.subMeshIndex = 4;
    Mesh* combined = Combined();
    ASSERT_TRUE(CombineMeshVertices({Instance(nullptr), badSubmesh, Instance(mesh)}, "v", *combined, true));
    EXPECT_EQ(combined->GetVertexCount(), 3u);

    Mesh* big = NewMesh(40000);
    logtest::LogCapture log;
    EXPECT_FALSE(CombineMeshVertices({Instance(big), Instance(big)}, "big", *combined, true));
    EXPECT_EQ(combined->GetVertexCount(), 0u);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(StaticBatchingTest, TheIndexCallKeepsIndicesAndMakesTheMeshUnreadable) {
    Mesh* mesh = NewMesh(3);
    uint8_t meshRecord[kMeshInstanceRecordSize] = {};
    const int id = mesh->GetInstanceID();
    std::memcpy(meshRecord, &id, 4);
    std::memcpy(meshRecord + 4, Identity().GetPtr(), 64);
    const float tiling[4] = {1.f, 1.f, 0.f, 0.f};
    std::memcpy(meshRecord + 68, tiling, 16);
    Mesh* combined = InternalCombineVertices(meshRecord, 1, "Combined Mesh");
    ASSERT_NE(combined, nullptr);
    meshes.push_back(combined);
    EXPECT_EQ(combined->GetVertexCount(), 3u);

    uint8_t subRecord[kSubMeshInstanceRecordSize] = {};
    std::memcpy(subRecord, &id, 4);
    std::memcpy(subRecord + 16, Identity().GetPtr(), 64);
    InternalCombineIndices(subRecord, 1, *combined);
    EXPECT_FALSE(combined->GetIsReadable());
    EXPECT_TRUE(combined->GetKeepIndices());
    EXPECT_EQ(Indices(*combined, 0), (std::vector<uint32_t>{0, 1, 2}));
}
