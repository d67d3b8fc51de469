// Obstacles in the crowd and in the carving state, off-mesh links and their
// runtime links, traversals carried across carving, and height queries.
#include <cstring>

#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/Library/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshCarving.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Runtime/NavMeshModule/NavModuleTestSupport.h"

namespace {

using namespace navtest;

class Obstacles : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        m_Asset = MakeAsset(GridSet(2, 2));
        LoadLevel(m_Asset);
    }
    NavMeshObstacle* Carver(const char* name, Vector3f at) {
        NavMeshObstacle* o = Get<NavMeshObstacle>(Make(name, {"NavMeshObstacle"}, at));
        o->SetCarving(true);
        o->UpdateCarving();
        return o;
    }
    std::vector<unsigned char> TileBytes(int slot) const {
        const dtMeshTile* tile = m_Asset->GetNavMesh()->tileAtIndex(slot);
        return std::vector<unsigned char>(tile->data, tile->data + tile->dataSize);
    }
    int Polygons(int slot) const { return m_Asset->GetNavMesh()->tileAtIndex(slot)->header->polygonCount; }
    NavMesh* m_Asset = nullptr;
};

TEST_F(Obstacles, APlainObstacleTakesThePhysicsStepsVelocityIntoTheCrowd) {
    Orvan::GameObject* o = Make("Falling", {"Rigidbody", "NavMeshObstacle"}, Vector3f(5, 3, 5));
    EXPECT_EQ(Get<NavMeshObstacle>(o)->CollectGameObjectFlags(), 32u);
    ASSERT_TRUE(o->GetSupportedFlags() & kGameObjectWantsVelocityChange);
    const int index = Get<NavMeshObstacle>(o)->GetCrowdIndex();
    ASSERT_NE(index, -1);
    GetPhysicsManager().FixedUpdate();
    const Vector3f v = Get<Rigidbody>(o)->GetVelocity();
    ASSERT_LT(v.y, 0.0f);
    EXPECT_EQ(Vector3f(crowd().obstacle(index).velocity[0], crowd().obstacle(index).velocity[1],
                       crowd().obstacle(index).velocity[2]),
              v);
}

TEST_F(Obstacles, ClearingCarveAvoidsAtOnceAndRestoresTheTilesAtTheNextUpdate) {
    const int baked = Polygons(0);
    NavMeshObstacle* block = Carver("Block", Vector3f(2.5f, 0, 2.5f));
    EXPECT_EQ(block->GetCrowdIndex(), -1);
    Frame();
    ASSERT_NE(Polygons(0), baked);
    block->SetCarving(false);
    block->UpdateCarving();
    EXPECT_NE(block->GetCrowdIndex(), -1);
    EXPECT_NE(Polygons(0), baked);
    Frame();
    EXPECT_EQ(Polygons(0), baked);
}

TEST_F(Obstacles, EnablingOrderDoesNotChangeTheCarvedTiles) {
    NavMeshObstacle* a = Carver("A", Vector3f(2.5f, 0, 2.5f));
    NavMeshObstacle* b = Carver("B", Vector3f(3.5f, 0, 4.0f));
    Frame();
    const std::vector<unsigned char> first = TileBytes(0);
    a->SetEnabled(false);
    b->SetEnabled(false);
    Frame();
    b->SetEnabled(true);
    a->SetEnabled(true);
    Frame();
    EXPECT_EQ(TileBytes(0), first);
}

TEST_F(Obstacles, OneEnabledBeforeTheFirstLoadAvoidsUntilItsNextCarvingUpdate) {
    LoadLevel(nullptr);
    // A manager that has never loaded a mesh has no carving state yet.
    DestroyNavMeshManager();
    CreateNavMeshManager();
    ASSERT_EQ(manager().GetCarving(), nullptr);
    Orvan::GameObject* o = Make("Block", {"NavMeshObstacle"}, Vector3f(2.5f, 0, 2.5f));
    NavMeshObstacle* block = Get<NavMeshObstacle>(o);
    block->SetCarving(true);
    block->SetEnabled(false);
    block->SetEnabled(true);
    EXPECT_EQ(block->CarvingIndex(), -1);
    LoadLevel(m_Asset);
    EXPECT_EQ(block->CarvingIndex(), -1);
    EXPECT_NE(block->GetCrowdIndex(), -1);
    const int baked = Polygons(0);
    Frame();
    EXPECT_EQ(Polygons(0), baked);
    block->UpdateCarving();
    Frame();
    EXPECT_NE(Polygons(0), baked);
}

TEST_F(Obstacles, OffCentreBoundsCarveABoxOfTheirSizeRoundTheOrigin) {
    auto* mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->SetBounds(AABB(Vector3f(3, 0, 0), Vector3f(1, 0.5f, 1)));
    Orvan::GameObject* o = Make("Block", {"MeshFilter", "NavMeshObstacle"}, Vector3f(5, 0, 5));
    Get<MeshFilter>(o)->SetSharedMesh(PPtr<Mesh>(mesh));
    NavMeshObstacle* block = Get<NavMeshObstacle>(o);
    block->SetCarving(true);
    block->UpdateCarving();
    Frame();
    const NavMeshCarveRecord& record = manager().GetCarving()->GetRecords()[size_t(block->CarvingIndex())];
    EXPECT_EQ(record.bounds.min, Vector3f(4, -0.5f, 4));
    EXPECT_EQ(record.bounds.max, Vector3f(6, 0.5f, 6));
    Destroy(o);
    DestroySingleObject(mesh);
}

class Links : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        m_Asset = MakeAsset(GridSet(2, 2));
        LoadLevel(m_Asset);
    }
    OffMeshLink* Link(Vector3f from, Vector3f to, uint32_t layer = 0, bool follow = false) {
        m_Start = Make("Start", {}, from);
        m_End = Make("End", {}, to);
        OffMeshLink* link = Get<OffMeshLink>(Make("Link", {"OffMeshLink"}, Vector3f(0, 0, 0)));
        link->m_Start = PPtr<Transform>(&m_Start->GetTransform());
        link->m_End = PPtr<Transform>(&m_End->GetTransform());
        link->m_NavMeshLayer = layer;
        link->m_AutoUpdatePositions = follow;
        link->Invalidate();
        Frame(0.0f);
        return link;
    }
    const dtRuntimeOffMeshLink* Record(const OffMeshLink& link) const {
        return m_Asset->GetNavMesh()->runtimeOffMeshLink(link.GetRuntimeLink());
    }
    NavMesh* m_Asset = nullptr;
    Orvan::GameObject* m_Start = nullptr;
    Orvan::GameObject* m_End = nullptr;
};

TEST_F(Links, ALinkOnTheNotWalkableLayerNeverGetsARuntimeLink) {
    EXPECT_NE(Link(Vector3f(2, 0, 2), Vector3f(8, 0, 2), 0)->GetRuntimeLink(), 0u);
    EXPECT_EQ(Link(Vector3f(2, 0, 4), Vector3f(8, 0, 4), 1)->GetRuntimeLink(), 0u);
}

TEST_F(Links, EndsFollowedFromTheLinksRadiusOnEvenWhileTimeStandsStill) {
    OffMeshLink* link = Link(Vector3f(2, 0, 2), Vector3f(8, 0, 2), 0, true);
    ASSERT_NE(Record(*link), nullptr);
    const float r = Record(*link)->radius;
    m_Start->GetTransform().SetPosition(Vector3f(2 + r * 0.8f, 0, 2));
    Frame(0.0f);
    EXPECT_EQ(Record(*link)->start[0], 2.0f);
    m_Start->GetTransform().SetPosition(Vector3f(2 + r, 0, 2));
    Frame(0.0f);
    EXPECT_EQ(Record(*link)->start[0], 2 + r);
}

TEST_F(Links, ALinkWhoseEndIsGoneKeepsItsLinkUntilTheNextLoad) {
    OffMeshLink* link = Link(Vector3f(2, 0, 2), Vector3f(8, 0, 2), 0, true);
    const dtPolyHandle handle = link->GetRuntimeLink();
    ASSERT_NE(handle, 0u);
    Destroy(m_End);
    EXPECT_FALSE(link->HasMoved());
    Frame(0.0f);
    EXPECT_EQ(link->GetRuntimeLink(), handle);
    manager().LoadNavMesh(m_Asset->GetNavMesh(), nullptr);
    Frame(0.0f);
    EXPECT_EQ(link->GetRuntimeLink(), 0u);
}

TEST_F(Links, ABakedLinkThatFollowsItsEndsIsReplacedByARuntimeLink) {
    const dtMeshSetup setup = navtest::Setup();
    NavTileSource source = MakeQuadTile(setup, 0, 0, 2);
    NavTileOffMeshLink baked;
    baked.start[0] = baked.start[2] = 2;
    baked.end[0] = 8;
    baked.end[2] = 2;
    source.offMeshLinks.push_back(baked);
    m_Asset = MakeAsset(TileSet(setup, {source}));
    LoadLevel(m_Asset);
    const dtPolyHandle staticHandle = m_Asset->GetNavMesh()->staticOffMeshHandle(0, 0);
    ASSERT_NE(staticHandle, 0u);
    m_Start = Make("Start", {}, Vector3f(2, 0, 6));
    m_End = Make("End", {}, Vector3f(8, 0, 6));
    OffMeshLink* link = Get<OffMeshLink>(Make("Link", {"OffMeshLink"}, Vector3f(0, 0, 0)));
    link->m_Start = PPtr<Transform>(&m_Start->GetTransform());
    link->m_End = PPtr<Transform>(&m_End->GetTransform());
    link->m_DtPolyRef = staticHandle;
    link->m_AutoUpdatePositions = true;
    link->OnAfterLoad(kAfterLoadDefault);
    Frame(0.0f);
    ASSERT_NE(link->GetRuntimeLink(), 0u);
    EXPECT_EQ(Record(*link)->start[2], 6.0f);
    uint32_t user = 0;
    EXPECT_EQ(m_Asset->GetNavMesh()->offMeshLinkUserValue(link->GetRuntimeLink(), &user), DT_RESULT_OK);
    EXPECT_EQ(int(user), link->GetInstanceID());
}

TEST_F(Links, AnAgentOnARuntimeLinkKeepsItWhenCarvingRenumbersIt) {
    OffMeshLink* link = Link(Vector3f(2, 0, 2), Vector3f(8, 0, 2));
    ASSERT_NE(link->GetRuntimeLink(), 0u);
    NavMeshAgent* agent = Get<NavMeshAgent>(Make("Walker", {"NavMeshAgent"}, Vector3f(2, 0, 2)));
    ASSERT_TRUE(agent->HasMember());
    agent->SetTraversedLink(link->GetRuntimeLink());
    NavMeshObstacle* block = Get<NavMeshObstacle>(Make("Block", {"NavMeshObstacle"}, Vector3f(5, 0, 8)));
    block->SetCarving(true);
    block->UpdateCarving();
    Frame(0.0f);
    EXPECT_NE(link->GetRuntimeLink(), 0u);
    EXPECT_EQ(agent->GetTraversedLink(), link->GetRuntimeLink());
}

class Heights : public NavFixture {
protected:
    TerrainData* FlatTerrain() {
        auto* data = static_cast<TerrainData*>(Object::CreateByClassID(kClassTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
        data->Reset();
        Heightmap& h = data->GetHeightmap();
        h.m_Width = h.m_Height = 17;
        h.m_Levels = 0;
        h.m_Scale = Vector3f(1.25f, 1, 1.25f);  // 20 x 20
        h.m_Heights.assign(17 * 17, 0);
        h.RecomputeAllPatches();
        m_Terrains.push_back(data);
        return data;
    }
    void TearDown() override {
        for (TerrainData* t : m_Terrains) DestroySingleObject(t);
        NavFixture::TearDown();
    }
    std::vector<TerrainData*> m_Terrains;
};

TEST_F(Heights, TheNearestOfMeshAndTerrainWinsAndNothingFails) {
    NavMesh* asset = MakeAsset(GridSet(1, 1, 1));
    asset->GetHeightmaps().push_back(HeightmapData{Vector3f(0, 0.5f, 0), PPtr<Object>(FlatTerrain())});
    asset->CreateNavMesh();
    HeightMeshQuery& query = *asset->GetHeightQuery();
    const dtMeshTile* tile = asset->GetNavMesh()->tileAtIndex(0);
    const float offset = query.GetProbeOffset();
    float h = 0;
    // Probe at 0.3: the floor (0) lies 0.3 below it, the terrain (0.5) 0.2 above.
    const float at[3] = {5, 0.3f - offset, 5};
    EXPECT_EQ(query.heightAt(tile, &tile->polygons[0], at, &h), DT_RESULT_OK);
    EXPECT_FLOAT_EQ(h, 0.5f);
    // Outside the polygon and the terrain: the position's own height.
    const float outside[3] = {50, 1.25f, 50};
    EXPECT_EQ(query.heightAt(tile, &tile->polygons[0], outside, &h), DT_RESULT_FAILED);
    EXPECT_EQ(h, 1.25f);
}

TEST_F(Heights, OfTwoTerrainsTheOneAClimbAboveIsNearerTheProbe) {
    NavMesh* asset = MakeAsset(GridSet(1, 1, 1));
    asset->GetHeightmaps().push_back(HeightmapData{Vector3f(0, 0, 0), PPtr<Object>(FlatTerrain())});
    asset->CreateNavMesh();
    const float climb = asset->GetNavMesh()->tileAtIndex(0)->header->agentClimb;
    asset->GetHeightmaps().push_back(HeightmapData{Vector3f(0, climb, 0), PPtr<Object>(FlatTerrain())});
    asset->GetHeightQuery()->ResolveTerrains();
    float h = 0;
    ASSERT_TRUE(asset->GetHeightQuery()->HeightFromTerrain(Vector3f(5, 1.05f * climb, 5), h));
    EXPECT_FLOAT_EQ(h, climb);
}

TEST_F(Heights, ATerrainNotLoadedWhenTheFrameBeginsCountsAsAbsent) {
    NavMesh* asset = MakeAsset(GridSet(1, 1, 1));
    asset->GetHeightmaps().push_back(HeightmapData{Vector3f(0, 0, 0), PPtr<Object>(12345678)});
    asset->CreateNavMesh();
    float h = 0;
    EXPECT_FALSE(asset->GetHeightQuery()->HeightFromTerrain(Vector3f(5, 0, 5), h));
}

}  // namespace
