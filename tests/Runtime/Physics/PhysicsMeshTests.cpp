// Collision data, cooking and kit meshes through IPhysics, height fields, and
// mesh colliders sharing or owning their kit meshes.
#include <cstring>
#include <vector>

#include "Platform/Physics/PhysicsKitMeshes.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsMeshes.h"
#include "Runtime/Player/Modules/IPhysics.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"

namespace {

using physicstest::PhysicsFixture;
using scriptingtest::LogRecorder;

struct Submesh {
    int topology;
    std::vector<uint32_t> indices;
};

Mesh* MakeMesh(const std::vector<Vector3f>& positions, const std::vector<Submesh>& submeshes) {
    auto* mesh = CoreTest::CreateObject<Mesh>();
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetSubMeshCount(int(submeshes.size()));
    for (size_t i = 0; i < submeshes.size(); ++i)
        mesh->SetIndices(submeshes[i].indices.data(), uint32_t(submeshes[i].indices.size()), int(i),
                         submeshes[i].topology, 0);
    return mesh;
}

// A 2 x 2 square facing up, with its four corners.
const std::vector<Vector3f> kSquare = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};

Matrix4x4f Identity() {
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

NxTriangleMesh* Cook(Mesh& mesh, int flags = 0) {
    return static_cast<NxTriangleMesh*>(GetIPhysics().CreateNxMeshFromMesh(mesh, false, Identity(), flags));
}

class PhysicsMeshes : public PhysicsFixture {};

TEST_F(PhysicsMeshes, CookedTrianglesOfListsAndStrips) {
    struct Case {
        const char* name;
        std::vector<Submesh> submeshes;
        std::vector<uint32_t> triangles;
    };
    const Case cases[] = {
        {"one triangle twice", {{kPrimitiveTriangles, {0, 1, 2}}}, {0, 1, 2, 0, 1, 2}},
        {"list and strip",
         {{kPrimitiveTriangles, {0, 1, 2}}, {kPrimitiveTriangleStrip, {0, 2, 3, 1}}},
         {0, 1, 2, 0, 2, 3, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        Mesh* mesh = MakeMesh(kSquare, c.submeshes);
        NxTriangleMesh* kit = Cook(*mesh);
        ASSERT_NE(kit, nullptr) << c.name;
        EXPECT_EQ(kit->triangles, c.triangles) << c.name;
        GetIPhysics().ReleaseNxTriangleMesh(kit);
        DestroySingleObject(mesh);
    }
}

TEST_F(PhysicsMeshes, RepeatedPositionsAreWeldedAndFlagFourFlipsTheWinding) {
    // Two triangles whose shared edge is split, as by normals or UVs.
    std::vector<Vector3f> split = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {-1, 0, -1}, {1, 0, 1}, {1, 0, -1}};
    Mesh* mesh = MakeMesh(split, {{kPrimitiveTriangles, {0, 1, 2, 3, 4, 5}}});
    DynamicArray<Vector3f> vertices;
    DynamicArray<uint16_t> indices;
    ASSERT_TRUE(ExtractCollisionData(*mesh, vertices, indices));
    EXPECT_EQ(vertices.size(), 4u);
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.end()), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));

    NxTriangleMesh* flipped = Cook(*mesh, 4);
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(flipped->triangles, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
    GetIPhysics().ReleaseNxTriangleMesh(flipped);

    // Flags not 0 move the vertices by the matrix.
    Matrix4x4f scale = Identity();
    scale.Get(0, 0) = 3;
    auto* scaled = static_cast<NxTriangleMesh*>(GetIPhysics().CreateNxMeshFromMesh(*mesh, false, scale, 1));
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->vertices[2].x, 3);
    GetIPhysics().ReleaseNxTriangleMesh(scaled);
    DestroySingleObject(mesh);
}

TEST_F(PhysicsMeshes, MeshesThatCannotBeCookedGiveNothingAndSayWhy) {
    Mesh* points = MakeMesh(kSquare, {{kPrimitiveTriangles, {0, 1, 2}}, {kPrimitivePoints, {0, 1}}});
    Mesh* lines = MakeMesh(kSquare, {{kPrimitiveLines, {0, 1}}});
    Mesh* hidden = MakeMesh(kSquare, {{kPrimitiveTriangles, {0, 1, 2}}});
    hidden->SetIsReadable(false);
    Mesh* empty = CoreTest::CreateObject<Mesh>();
    {
        LogRecorder log;
        EXPECT_EQ(Cook(*points), nullptr);
        EXPECT_EQ(Cook(*lines), nullptr);
        ASSERT_EQ(log.With("Failed to extract collision data: non-triangle mesh.").size(), 2u);
    }
    {
        LogRecorder log;
        EXPECT_EQ(Cook(*hidden), nullptr);
        const auto entries =
            log.With("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible");
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].instanceID, hidden->GetInstanceID());
    }
    {
        LogRecorder log;
        EXPECT_EQ(Cook(*empty), nullptr);
        EXPECT_TRUE(log.entries.empty());
    }
    for (Mesh* m : {points, lines, hidden, empty}) DestroySingleObject(m);
}

TEST_F(PhysicsMeshes, NewStreamsCookConvexHullsAndAreDeleted) {
    std::vector<Vector3f> cube;
    for (int i = 0; i < 8; ++i) cube.push_back(Vector3f(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f));
    Mesh* mesh = MakeMesh(cube, {{kPrimitiveTriangleStrip, {0, 1, 2, 3, 6, 7, 4, 5}}});
    IPhysics& physics = GetIPhysics();
    MemoryStream* stream = physics.CookMeshToNewStream(*mesh, true);
    ASSERT_NE(stream, nullptr);
    EXPECT_GT(stream->GetLength(), 0u);
    auto* hull = static_cast<NxConvexMesh*>(physics.CreateNxMeshFromNxStream(true, *stream));
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->vertices.size(), 8u);
    physics.ReleaseNxConvexMesh(hull);
    physics.DeleteNxStream(stream);
    physics.DeleteNxStream(nullptr);
    // A failed cooking still hands out its (empty) stream.
    mesh->SetIsReadable(false);
    MemoryStream* failed = physics.CookMeshToNewStream(*mesh, false);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->GetLength(), 0u);
    EXPECT_EQ(physics.CreateNxMeshFromNxStream(false, *failed), nullptr);
    physics.DeleteNxStream(failed);
    DestroySingleObject(mesh);
}

TEST_F(PhysicsMeshes, AHeightFieldOfThreeByThreeIsHitAtASampleHeight) {
    NxHeightFieldSample samples[9];
    for (int i = 0; i < 9; ++i) samples[i].height = int16_t(i == 4 ? 30 : 0);
    HeightFieldDescription description;
    description.nbRows = 3, description.nbColumns = 3;
    description.samples = samples, description.sampleStride = sizeof(NxHeightFieldSample);
    void* field = GetIPhysics().CreateNxHeightField(description);
    ASSERT_NE(field, nullptr);
    NxHeightFieldShapeDesc shape;
    shape.meshData = field;
    shape.dimensions = NxVec3{1, 0.1f, 1};
    NxActorDesc actor;
    actor.globalPose.t = NxVec3{-1, 0, -1};
    actor.shapes.push_back(&shape);
    NxActor* created = GetPhysicsScene()->createActor(actor);
    ASSERT_NE(created, nullptr);
    NxRaycastHit hit;
    ASSERT_TRUE(manager().Raycast(NxRay{{0, 10, 0}, {0, -1, 0}}, 0xFFFFFFFFu, 20, hit));  // over sample (1, 1)
    EXPECT_NEAR(hit.worldImpact.y, 3, 1e-3);
    GetPhysicsScene()->releaseActor(*created);
    GetIPhysics().ReleaseNxHeightField(field);
    description.nbColumns = 1;
    EXPECT_EQ(GetIPhysics().CreateNxHeightField(description), nullptr);
}

class MeshColliders : public PhysicsFixture {
protected:
    Orvan::GameObject* WithCollider(Mesh* mesh, Vector3f at, Vector3f scale = Vector3f(1, 1, 1)) {
        Orvan::GameObject* o = Make("Ground", {}, at);
        o->GetTransform().SetLocalScale(scale);
        AddComponent(*o, "MeshCollider", nullptr);
        Get<MeshCollider>(o)->SetSharedMesh(PPtr<Mesh>(mesh));
        return o;
    }
    float HitHeight(Vector3f from) {
        NxRaycastHit hit;
        if (!manager().Raycast(NxRay{{from.x, from.y, from.z}, {0, -1, 0}}, 0xFFFFFFFFu, 100, hit)) return -1000;
        return hit.worldImpact.y;
    }
};

TEST_F(MeshColliders, UnscaledCollidersShareOneKitMeshAndScaledOnesOwnTheirs) {
    Mesh* mesh = MakeMesh(kSquare, {{kPrimitiveTriangles, {0, 1, 2, 0, 2, 3}}});
    const int live = NxKitLiveMeshCount();
    Orvan::GameObject* a = WithCollider(mesh, Vector3f(0, 1, 0));
    Orvan::GameObject* b = WithCollider(mesh, Vector3f(10, 2, 0));
    MeshCollider* ca = Get<MeshCollider>(a);
    MeshCollider* cb = Get<MeshCollider>(b);
    ASSERT_NE(ca->GetShape(), nullptr);
    ASSERT_NE(cb->GetShape(), nullptr);
    EXPECT_TRUE(ca->GetUsesSharedMesh());
    EXPECT_EQ(ca->GetShape()->getMeshData(), cb->GetShape()->getMeshData());
    EXPECT_EQ(ca->GetShape()->getMeshData(), mesh->GetCollisionData().triangle);
    EXPECT_EQ(NxKitLiveMeshCount(), live + 1);
    EXPECT_EQ(GetIPhysics().GetMeshColliderMesh(*ca), mesh->GetInstanceID());

    Destroy(a);
    EXPECT_NEAR(HitHeight(Vector3f(10.5f, 10, 0.5f)), 2, 1e-4);  // b keeps its shape

    Orvan::GameObject* big = WithCollider(mesh, Vector3f(-20, 0, 0), Vector3f(2, 2, 2));
    MeshCollider* cbig = Get<MeshCollider>(big);
    ASSERT_NE(cbig->GetShape(), nullptr);
    EXPECT_FALSE(cbig->GetUsesSharedMesh());
    EXPECT_NE(cbig->GetShape()->getMeshData(), mesh->GetCollisionData().triangle);
    EXPECT_EQ(NxKitLiveMeshCount(), live + 2);
    EXPECT_NEAR(HitHeight(Vector3f(-20 + 1.5f, 10, 1.5f)), 0, 1e-4);  // the scaled square reaches 2
    cbig->DestroyShape();
    EXPECT_EQ(NxKitLiveMeshCount(), live + 1);  // the private mesh went with its shape
    Destroy(big);
    Destroy(b);
    DestroySingleObject(mesh);
    EXPECT_EQ(NxKitLiveMeshCount(), live);
}

TEST_F(MeshColliders, DestroyingTheMeshLeavesEveryUserWithoutShape) {
    Mesh* mesh = MakeMesh(kSquare, {{kPrimitiveTriangles, {0, 1, 2, 0, 2, 3}}});
    Orvan::GameObject* a = WithCollider(mesh, Vector3f(0, 0, 0));
    Orvan::GameObject* b = WithCollider(mesh, Vector3f(5, 0, 0), Vector3f(2, 1, 1));
    ASSERT_NE(Get<MeshCollider>(a)->GetShape(), nullptr);
    ASSERT_NE(Get<MeshCollider>(b)->GetShape(), nullptr);
    const int live = NxKitLiveMeshCount();
    DestroySingleObject(mesh);
    EXPECT_EQ(Get<MeshCollider>(a)->GetShape(), nullptr);
    EXPECT_EQ(Get<MeshCollider>(b)->GetShape(), nullptr);
    EXPECT_EQ(NxKitLiveMeshCount(), live - 2);
    EXPECT_EQ(HitHeight(Vector3f(0.5f, 10, 0.5f)), -1000);
}

TEST_F(MeshColliders, ChangedVerticesMakeLaterCollidersCookPrivateCopies) {
    Mesh* mesh = MakeMesh(kSquare, {{kPrimitiveTriangles, {0, 1, 2, 0, 2, 3}}});
    Orvan::GameObject* a = WithCollider(mesh, Vector3f(0, 0, 0));
    std::vector<Vector3f> raised = kSquare;
    for (Vector3f& v : raised) v.y = 1;
    mesh->SetVertices(raised.data(), uint32_t(raised.size()));
    Orvan::GameObject* b = WithCollider(mesh, Vector3f(10, 0, 0));
    EXPECT_TRUE(Get<MeshCollider>(a)->GetUsesSharedMesh());
    EXPECT_FALSE(Get<MeshCollider>(b)->GetUsesSharedMesh());
    EXPECT_NEAR(HitHeight(Vector3f(0.5f, 10, 0.5f)), 0, 1e-4);   // the old geometry stays
    EXPECT_NEAR(HitHeight(Vector3f(10.5f, 10, 0.5f)), 1, 1e-4);  // the new one is cooked
    Destroy(a);
    Destroy(b);
    DestroySingleObject(mesh);
}

}  // namespace
