// The mesh's skin caches: reduced influences, the bone-index range and the
// per-bone boxes, and when they are dropped.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Graphics/Mesh.h"

namespace {

struct SkinMeshDeleter {
    void operator()(Mesh* mesh) const { DestroySingleObject(mesh); }
};
using SkinMeshPtr = std::unique_ptr<Mesh, SkinMeshDeleter>;

constexpr float kSkinInf = std::numeric_limits<float>::infinity();

BoneInfluence Influence(float w0, float w1, float w2, float w3, int b0, int b1, int b2, int b3) {
    BoneInfluence b;
    const float w[4] = {w0, w1, w2, w3};
    const int i[4] = {b0, b1, b2, b3};
    for (int k = 0; k < 4; ++k) {
        b.weight[k] = w[k];
        b.boneIndex[k] = i[k];
    }
    return b;
}

// Vertices along x at 1, 2, 3, ..., with the given skin and identity bind
// poses translated by -10 on x.
SkinMeshPtr SkinnedMesh(const std::vector<BoneInfluence>& skin, int bindPoses) {
    SkinMeshPtr mesh(static_cast<Mesh*>(Object::CreateByClassID(kClassMesh)));
    std::vector<Vector3f> positions;
    for (size_t i = 0; i < skin.size(); ++i) positions.emplace_back(float(i + 1), 0.f, 0.f);
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->GetSkin().assign(skin.begin(), skin.end());
    for (int b = 0; b < bindPoses; ++b) {
        Matrix4x4f pose;
        pose.SetTranslate(Vector3f(-10.f, 0.f, 0.f));
        mesh->GetBindPose().push_back(pose);
    }
    return mesh;
}

TEST(MeshSkinCaches, ReducedInfluences) {
    SkinMeshPtr mesh = SkinnedMesh({Influence(0.6f, 0.2f, 0.2f, 0.f, 3, 1, 2, 0), Influence(0, 0, 0.5f, 0.5f, 4, 5, 6, 7)}, 0);
    const auto* two = static_cast<const TwoBoneInfluence*>(mesh->GetSkinInfluence(2));
    ASSERT_NE(nullptr, two);
    EXPECT_FLOAT_EQ(0.75f, two[0].weight[0]);
    EXPECT_FLOAT_EQ(0.25f, two[0].weight[1]);
    EXPECT_EQ(3, two[0].boneIndex[0]);
    EXPECT_EQ(1, two[0].boneIndex[1]);
    // First two weights summing to 0: the vertex stays on its first bone.
    EXPECT_EQ(1.f, two[1].weight[0]);
    EXPECT_EQ(0.f, two[1].weight[1]);
    EXPECT_EQ(4, two[1].boneIndex[0]);

    const auto* one = static_cast<const int32_t*>(mesh->GetSkinInfluence(1));
    ASSERT_NE(nullptr, one);
    EXPECT_EQ(3, one[0]);
    EXPECT_EQ(4, one[1]);
    EXPECT_EQ(mesh->GetSkin().data(), mesh->GetSkinInfluence(4));
    EXPECT_EQ(nullptr, mesh->GetSkinInfluence(3));

    SkinMeshPtr plain = SkinnedMesh({}, 0);
    EXPECT_EQ(nullptr, plain->GetSkinInfluence(4));
    EXPECT_EQ(0, plain->GetMaxBoneIndex());
}

TEST(MeshSkinCaches, BoneIndexRangeIgnoresWeights) {
    SkinMeshPtr mesh = SkinnedMesh({Influence(1, 0, 0, 0, 0, 7, 3, 0)}, 0);
    EXPECT_EQ(7, mesh->GetMaxBoneIndex());
    EXPECT_EQ(0, mesh->GetMinBoneIndex());
    // A negative index from a file shows in the minimum.
    SkinMeshPtr bad = SkinnedMesh({Influence(1, 0, 0, 0, 2, 0, 0, 0), Influence(1, 0, 0, 0, 1, -3, 0, 0)}, 0);
    EXPECT_EQ(2, bad->GetMaxBoneIndex());
    EXPECT_EQ(-3, bad->GetMinBoneIndex());
}

TEST(MeshSkinCaches, BoneBoxesInBoneSpace) {
    // Vertex 0 (x = 1) on bone 0; vertex 1 (x = 2) on bones 0 and 1; bone 2
    // moves nothing, and bone 1's zero weight on vertex 0 does not count.
    SkinMeshPtr mesh =
        SkinnedMesh({Influence(1, 0, 0, 0, 0, 1, 0, 0), Influence(0.5f, 0.5f, 0, 0, 0, 1, 0, 0)}, 3);
    const DynamicArray<BoundsMinMax>& boxes = mesh->GetBoneBounds();
    ASSERT_EQ(3u, boxes.size());
    EXPECT_EQ(BoundsMinMax(Vector3f(-9, 0, 0), Vector3f(-8, 0, 0)), boxes[0]);
    EXPECT_EQ(BoundsMinMax(Vector3f(-8, 0, 0), Vector3f(-8, 0, 0)), boxes[1]);
    EXPECT_EQ(BoundsMinMax(Vector3f(kSkinInf, kSkinInf, kSkinInf), Vector3f(-kSkinInf, -kSkinInf, -kSkinInf)), boxes[2]);

    // A blend shape moving vertex 0 by (0, 2, 0) widens its bone's box.
    BlendShapeVertex moved;
    moved.vertex = Vector3f(0, 2, 0);
    moved.index = 0;
    mesh->GetBlendShapeData().vertices.push_back(moved);
    const Vector3f positions[2] = {Vector3f(1, 0, 0), Vector3f(2, 0, 0)};
    mesh->SetVertices(positions, 2);  // drops the boxes
    EXPECT_EQ(BoundsMinMax(Vector3f(-9, 0, 0), Vector3f(-8, 2, 0)), mesh->GetBoneBounds()[0]);

    // New positions are seen by the next request.
    const Vector3f further[2] = {Vector3f(5, 0, 0), Vector3f(6, 0, 0)};
    mesh->SetVertices(further, 2);
    EXPECT_EQ(-4.f, mesh->GetBoneBounds()[1].max.x);

    // No bind poses: no boxes.
    SkinMeshPtr unbound = SkinnedMesh({Influence(1, 0, 0, 0, 0, 0, 0, 0)}, 0);
    EXPECT_EQ(0u, unbound->GetBoneBounds().size());
}

TEST(MeshSkinCaches, ResizingTheSkinDropsTheCaches) {
    SkinMeshPtr mesh = SkinnedMesh({Influence(1, 0, 0, 0, 5, 0, 0, 0), Influence(1, 0, 0, 0, 6, 0, 0, 0)}, 0);
    ASSERT_NE(nullptr, mesh->GetSkinInfluence(2));
    ASSERT_NE(nullptr, mesh->GetSkinInfluence(1));
    EXPECT_EQ(6, mesh->GetMaxBoneIndex());

    mesh->ResizeVertices(4, mesh->GetAvailableChannels());
    ASSERT_EQ(4u, mesh->GetSkin().size());
    // The grown vertices have zero influences on bone 0: the caches are rebuilt.
    const auto* two = static_cast<const TwoBoneInfluence*>(mesh->GetSkinInfluence(2));
    EXPECT_EQ(0, two[3].boneIndex[0]);
    EXPECT_EQ(1.f, two[3].weight[0]);
    const auto* one = static_cast<const int32_t*>(mesh->GetSkinInfluence(1));
    EXPECT_EQ(6, one[1]);
    EXPECT_EQ(0, one[3]);

    mesh->ResizeVertices(1, mesh->GetAvailableChannels());
    EXPECT_EQ(5, mesh->GetMaxBoneIndex());
}

}  // namespace
