// The terrain collider over the physics kit's height field: its shape, its
// tree capsules, its reactions to the data, and bodies resting on it.
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Physics/PhysicsKitMeshes.h"
#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/TerrainCollider.h"
#include "Runtime/Player/Modules/IPhysics.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Terrain/TerrainTestSupport.h"

namespace {

using terraintest::FillHeightmap;
using logtest::LogCapture;
using terraintest::TerrainFixture;

// The physics module as installed, noting whether the watched collider had
// lost its shape when a height field was released.
class ReleaseWatch final : public IPhysics {
public:
    ReleaseWatch(IPhysics& real, TerrainCollider& watched) : m_Real(real), m_Watched(watched) { SetIPhysics(this); }
    ~ReleaseWatch() { SetIPhysics(&m_Real); }
    int releases = 0;
    bool shapeWasGone = false;

    void ReleaseNxHeightField(void* field) override {
        ++releases;
        shapeWasGone = m_Watched.GetShape() == nullptr;
        m_Real.ReleaseNxHeightField(field);
    }
    void SetRigidbodyState(Rigidbody& r, const RigidbodyState& s) override { m_Real.SetRigidbodyState(r, s); }
    void GetRigidbodyState(Rigidbody& r, RigidbodyState& s) override { m_Real.GetRigidbodyState(r, s); }
    Vector3f GetRigidbodyVelocity(Rigidbody& r) override { return m_Real.GetRigidbodyVelocity(r); }
    Vector3f GetGravity() override { return m_Real.GetGravity(); }
    void* CreateNxMeshFromNxStream(bool convex, MemoryStream& s) override { return m_Real.CreateNxMeshFromNxStream(convex, s); }
    void ReleaseNxTriangleMesh(void* m) override { m_Real.ReleaseNxTriangleMesh(m); }
    void ReleaseNxConvexMesh(void* m) override { m_Real.ReleaseNxConvexMesh(m); }
    void SetCapsuleColliderHeight(CapsuleCollider& c, float h) override { m_Real.SetCapsuleColliderHeight(c, h); }
    System::Object* ConvertCollisionToScript(Collision& c) override { return m_Real.ConvertCollisionToScript(c); }
    int GetColliderMaterial(Collider& c) override { return m_Real.GetColliderMaterial(c); }
    int GetMeshColliderMesh(MeshCollider& c) override { return m_Real.GetMeshColliderMesh(c); }
    bool CookMesh(Mesh& m, bool convex, const Matrix4x4f& t, int f, MemoryStream& s) override {
        return m_Real.CookMesh(m, convex, t, f, s);
    }
    void* CreateNxMeshFromMesh(Mesh& m, bool convex, const Matrix4x4f& t, int f) override {
        return m_Real.CreateNxMeshFromMesh(m, convex, t, f);
    }
    MemoryStream* CookMeshToNewStream(Mesh& m, bool convex) override { return m_Real.CookMeshToNewStream(m, convex); }
    void DeleteNxStream(MemoryStream* s) override { m_Real.DeleteNxStream(s); }
    void* CreateNxHeightField(const HeightFieldDescription& d) override { return m_Real.CreateNxHeightField(d); }
    bool LoadNxHeightField(void* f, const HeightFieldDescription& d) override { return m_Real.LoadNxHeightField(f, d); }
    void SetSkinnedClothVertices(Orvan::Cloth& c, const void* p, const void* n, const void* t, int s) override {
        m_Real.SetSkinnedClothVertices(c, p, n, t, s);
    }

private:
    IPhysics& m_Real;
    TerrainCollider& m_Watched;
};

class TerrainColliderTest : public TerrainFixture {
protected:
    // 17 x 17 samples of 3276.6 (world 0.1 * scale.y / 10) at scale (2, 100, 3).
    TerrainData* FlatData(float height = 10) {
        TerrainData* data = MakeData();
        const int sample = int(std::lround(height / 100.0f * 32766.0f));
        FillHeightmap(data->GetHeightmap(), 0, Vector3f(2, 100, 3), [&](int, int) { return sample; });
        return data;
    }
    Orvan::GameObject* MakeTerrain(TerrainData* data, Vector3f position, bool trees = false) {
        Orvan::GameObject* o = Make("Terrain", {"TerrainCollider"}, position);
        Get<TerrainCollider>(o)->SetCreateTreeColliders(trees);
        Get<TerrainCollider>(o)->SetTerrainData(data->GetInstanceID());
        return o;
    }
};

TEST_F(TerrainColliderTest, TheStoredFormEndsWithTheDataReferenceAndTheTreeFlag) {
    Orvan::GameObject* o = Make("Terrain", {"TerrainCollider"}, Vector3f(0, 0, 0));
    TypeTree tree;
    GenerateTypeTree(*Get<TerrainCollider>(o), tree);
    EXPECT_EQ(tree.m_Type, "TerrainCollider");
    ASSERT_GE(tree.m_Children.size(), 2u);
    const TypeTree& data = *std::next(tree.m_Children.rbegin());
    const TypeTree& flag = tree.m_Children.back();
    EXPECT_EQ(data.m_Name, "m_TerrainData");
    EXPECT_EQ(data.m_Type, "PPtr<TerrainData>");
    EXPECT_EQ(data.m_ByteSize, 8);
    EXPECT_EQ(flag.m_Name, "m_CreateTreeColliders");
    EXPECT_EQ(flag.m_Type, "bool");
    EXPECT_EQ(flag.m_ByteSize, 1);
    for (const TypeTree& child : tree.m_Children) EXPECT_NE(child.m_Name, "m_Material");
    EXPECT_TRUE(Get<TerrainCollider>(o)->GetCreateTreeColliders());
}

TEST_F(TerrainColliderTest, TheShapeScalesByTheHeightmapAndSitsUnturnedAtTheObject) {
    TerrainData* data = FlatData();
    Orvan::GameObject* o = Make("Terrain", {"TerrainCollider"}, Vector3f(5, 1, 7));
    o->GetTransform().SetLocalEulerAngles(Vector3f(0, 45, 30));
    o->GetTransform().SetLocalScale(Vector3f(3, 3, 3));
    auto* collider = Get<TerrainCollider>(o);
    EXPECT_EQ(collider->GetShape(), nullptr);
    collider->SetTerrainData(data->GetInstanceID());
    NxShape* shape = collider->GetShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getType(), NX_SHAPE_HEIGHTFIELD);
    EXPECT_EQ(shape->getMeshData(), data->GetHeightmap().GetNxHeightField());
    const NxVec3 d = shape->getDimensions();
    EXPECT_FLOAT_EQ(d.x, 2.0f);
    EXPECT_FLOAT_EQ(d.y, 100.0f / 32766.0f);
    EXPECT_FLOAT_EQ(d.z, 3.0f);
    const NxMat34 pose = shape->getGlobalPose();
    EXPECT_FLOAT_EQ(pose.t.x, 5);
    EXPECT_FLOAT_EQ(pose.t.y, 1);
    EXPECT_FLOAT_EQ(pose.t.z, 7);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(pose.M.m[r][c], r == c ? 1.0f : 0.0f, 1e-6f);
    EXPECT_TRUE(collider->IsLinkedToHeightmap());

    // Moving moves the field; the shape is the same one.
    o->GetTransform().SetPosition(Vector3f(-4, 2, 0));
    EXPECT_EQ(collider->GetShape(), shape);
    EXPECT_FLOAT_EQ(shape->getGlobalPose().t.x, -4);
}

TEST_F(TerrainColliderTest, TheSameDataDoesNotRecreateAndOnlyDestroyedDataDestroys) {
    TerrainData* data = FlatData();
    Orvan::GameObject* o = MakeTerrain(data, Vector3f(0, 0, 0));
    auto* collider = Get<TerrainCollider>(o);
    NxShape* shape = collider->GetShape();
    ASSERT_NE(shape, nullptr);
    NxKitClearTrace();
    NxKitSetTrace(true);
    collider->SetTerrainData(data->GetInstanceID());
    NxKitSetTrace(false);
    EXPECT_TRUE(NxKitTrace().empty());
    EXPECT_EQ(collider->GetShape(), shape);

    collider->OnTerrainChanged(257);
    EXPECT_EQ(collider->GetShape(), shape);
    collider->OnTerrainChanged(kTerrainDataDestroyed);
    EXPECT_EQ(collider->GetShape(), nullptr);
    EXPECT_FALSE(collider->IsLinkedToHeightmap());
}

TEST_F(TerrainColliderTest, DestroyingTheDataOfAUserReleasesTheShapeBeforeTheField) {
    TerrainData* data = FlatData();
    Orvan::GameObject* o = MakeTerrain(data, Vector3f(0, 0, 0));
    data->AddUser(o);
    auto* collider = Get<TerrainCollider>(o);
    ASSERT_NE(collider->GetShape(), nullptr);
    const int meshes = NxKitLiveMeshCount();
    ReleaseWatch watch(GetIPhysics(), *collider);
    DestroyData(data);
    EXPECT_EQ(watch.releases, 1);
    EXPECT_TRUE(watch.shapeWasGone);
    EXPECT_EQ(collider->GetShape(), nullptr);
    EXPECT_FALSE(collider->IsLinkedToHeightmap());
    // The field went with the data: nothing kept it alive.
    EXPECT_EQ(NxKitLiveMeshCount(), meshes - 1);
}

TEST_F(TerrainColliderTest, SettingAMaterialIsRefusedWithTheMessage) {
    Orvan::GameObject* o = Make("Terrain", {"TerrainCollider"}, Vector3f(0, 0, 0));
    LogCapture log;
    Get<TerrainCollider>(o)->SetMaterial(PPtr<PhysicMaterial>(0));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Output().find("Setting the Material property is not supported for Colliders of type TerrainCollider."),
              std::string::npos);
}

TEST_F(TerrainColliderTest, RefreshingPhysicsReloadsTheSameFieldAndRecreatesItsColliders) {
    TerrainData* data = FlatData(10);
    Orvan::GameObject* a = MakeTerrain(data, Vector3f(0, 0, 0));
    Orvan::GameObject* b = MakeTerrain(data, Vector3f(100, 0, 0));
    void* field = data->GetHeightmap().GetNxHeightField();
    for (int16_t& h : data->GetHeightmap().m_Heights) h = 6553;
    NxKitClearTrace();
    NxKitSetTrace(true);
    data->GetHeightmap().RefreshPhysics();
    NxKitSetTrace(false);
    // Each linked collider made its shape again: the most recent one first.
    std::vector<std::string> poses;
    for (const std::string& line : NxKitTrace())
        if (line.rfind("shape.setGlobalPose", 0) == 0) poses.push_back(line);
    EXPECT_EQ(poses, (std::vector<std::string>{"shape.setGlobalPose 100,0,0", "shape.setGlobalPose 0,0,0"}));
    EXPECT_EQ(data->GetHeightmap().GetNxHeightField(), field);
    EXPECT_FLOAT_EQ(static_cast<NxHeightField*>(field)->getHeight(3, 4), 6553.0f);
    EXPECT_NE(Get<TerrainCollider>(a)->GetShape(), nullptr);
    EXPECT_NE(Get<TerrainCollider>(b)->GetShape(), nullptr);
    EXPECT_EQ(data->GetHeightmap().GetTerrainColliders().Count(), 2);
}

TEST_F(TerrainColliderTest, TreesGetCapsulesScaledFromTheirPrefab) {
    TerrainData* data = MakeData();
    // 129 samples at scale (100/128, 50, 200/128): size (100, 50, 200).
    FillHeightmap(data->GetHeightmap(), 3, Vector3f(100.0f / 128, 50, 200.0f / 128), [](int, int) { return 0; });
    Orvan::GameObject* prefab = Make("Tree Prefab", {"CapsuleCollider"}, Vector3f(0, -50, 0));
    auto* capsule = Get<CapsuleCollider>(prefab);
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2);
    capsule->SetCenter(Vector3f(0, 1, 0));
    Orvan::GameObject* bare = Make("Bare Prefab", {}, Vector3f(0, -60, 0));
    TreeDatabase& trees = data->GetTreeDatabase();
    trees.m_TreePrototypes = {TreePrototype{PPtr<Orvan::GameObject>(prefab), 1},
                              TreePrototype{PPtr<Orvan::GameObject>(bare), 1}};
    TreeInstance tree;
    tree.position = Vector3f(0.5f, 0.2f, 0.25f);
    tree.widthScale = 2;
    tree.heightScale = 3;
    tree.index = 0;
    TreeInstance bareTree = tree;
    bareTree.index = 1;
    trees.m_TreeInstances = {tree, bareTree};

    Orvan::GameObject* o = MakeTerrain(data, Vector3f(10, 0, 20), true);
    auto* collider = Get<TerrainCollider>(o);
    ASSERT_EQ(collider->GetTreeShapes().size(), 1u);
    NxShape* shape = collider->GetTreeShapes()[0];
    EXPECT_EQ(shape->getType(), NX_SHAPE_CAPSULE);
    EXPECT_FLOAT_EQ(shape->getRadius(), 1.0f);
    EXPECT_FLOAT_EQ(shape->getHeight(), 4.0f);
    const NxVec3 p = shape->getActor().getGlobalPosition();
    EXPECT_FLOAT_EQ(p.x, 60);
    EXPECT_FLOAT_EQ(p.y, 13);
    EXPECT_FLOAT_EQ(p.z, 70);
    // Tree capsules stay put when the terrain moves, until the next Create.
    o->GetTransform().SetPosition(Vector3f(0, 0, 0));
    EXPECT_FLOAT_EQ(shape->getActor().getGlobalPosition().x, 60);

    // A failed tree actor: one message, no tree actors, the field stays.
    trees.m_TreeInstances[1].index = 0;
    trees.m_TreeInstances[1].widthScale = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    collider->Create(nullptr);
    EXPECT_NE(collider->GetShape(), nullptr);
    EXPECT_TRUE(collider->GetTreeShapes().empty());
    const std::string text = "Could not create tree colliders. Maybe there are more Trees then PhysX can handle?";
    const std::string output = log.Output();
    const size_t first = output.find(text);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(output.find(text, first + 1), std::string::npos);
}

TEST_F(TerrainColliderTest, ABoxFallsOntoTheTerrainAndRests) {
    // Two levels of ground: 3.0 for sample x < 8, 1.5 elsewhere (scale.y 32.766).
    TerrainData* data = MakeData();
    FillHeightmap(data->GetHeightmap(), 0, Vector3f(1, 32.766f, 1), [](int x, int) { return x < 8 ? 3000 : 1500; });
    MakeTerrain(data, Vector3f(0, 0, 0));
    Orvan::GameObject* high = Make("High", {"BoxCollider", "Rigidbody"}, Vector3f(3, 6, 8));
    Orvan::GameObject* low = Make("Low", {"BoxCollider", "Rigidbody"}, Vector3f(13, 6, 8));
    const float dt = GetTimeManager()->GetFixedDeltaTime();
    Step(int(std::lround(4.0f / dt)));
    EXPECT_NEAR(high->GetTransform().GetPosition().y, 3.5f, 0.03f);
    EXPECT_NEAR(low->GetTransform().GetPosition().y, 2.0f, 0.03f);
}

}  // namespace
