// The terrain renderer: camera entries and their expiry, moves, changes,
// render flags, settings, heights, and neighbour links of leaving terrains.
#include <climits>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/IntermediateRendererList.h"
#include "Runtime/Terrain/NativeTerrain.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainQuadTree.h"
#include "tests/Runtime/Terrain/TerrainTestSupport.h"

namespace {

using terraintest::FillHeightmap;

class NativeTerrainTest : public terraintest::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 640.f, 480.f));
        Orvan::GameObject* eye = Make("Eye", {"Camera"}, Vector3f(32, 20, -50));
        camera = Get<Camera>(eye);
        GetRenderManager().SetCurrentCamera(camera);
        data = MakeData();
        // Sample height x + z: a slope that SampleHeight can read back.
        FillHeightmap(data->GetHeightmap(), 2, Vector3f(1, 1000, 1), [](int x, int z) { return x + z; });
    }
    void TearDown() override {
        camera->GetIntermediateRenderers().Clear();
        terrains.clear();
        GetRenderManager().SetCurrentCamera(nullptr);
        DrawingFixture::TearDown();
    }
    NativeTerrain& Terrain(Vector3f position = Vector3f(0, 0, 0)) {
        terrains.push_back(std::make_unique<NativeTerrain>(Make("Ground", {}, position)));
        NativeTerrain& terrain = *terrains.back();
        terrain.m_TerrainData = data->GetInstanceID();
        terrain.m_CachedPosition = position;
        return terrain;
    }
    // One cull of the current camera by the four passes.
    void Cull(std::initializer_list<NativeTerrain*> culled) {
        for (NativeTerrain* t : culled) t->UpdateForCurrentCamera();
        for (NativeTerrain* t : culled) t->LinkNeighbors();
        for (NativeTerrain* t : culled) t->EnforceNeighborConstraint();
        for (NativeTerrain* t : culled) t->RenderForCurrentCamera();
    }
    static int Frame() { return GetTimeManagerInterface() ? GetTimeManagerInterface()->GetFrameCount() : 0; }

    Camera* camera = nullptr;
    TerrainData* data = nullptr;
    std::vector<std::unique_ptr<NativeTerrain>> terrains;
};

TEST_F(NativeTerrainTest, AnEntryUnusedForMoreThanAHundredFramesGoes) {
    NativeTerrain& terrain = Terrain();
    const int f = Frame();
    const struct {
        int lastUsed;
        bool kept;
    } cases[] = {{f - 100, true}, {f - 101, false}, {f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastUsed - f);
        ASSERT_NE(terrain.GetOrCreateCameraRenderers(), nullptr);
        terrain.GetCameraRenderers()[0].lastUsedFrame = c.lastUsed;
        terrain.RemoveStaleCameraRenderers();
        EXPECT_EQ(terrain.GetCameraRenderers().size(), c.kept ? 1u : 0u);
    }
}

TEST_F(NativeTerrainTest, MovingTheTerrainByAnyAmountRebuildsItsRenderersAtTheNextCull) {
    NativeTerrain& terrain = Terrain();
    Cull({&terrain});
    ASSERT_EQ(terrain.GetCameraRenderers().size(), 1u);
    const int live = TerrainQuadTree::GetLiveCount();
    terrain.GetGameObject()->GetTransform().SetPosition(Vector3f(0, 0, 1e-3f));
    camera->GetIntermediateRenderers().Clear();
    Cull({&terrain});
    ASSERT_EQ(terrain.GetCameraRenderers().size(), 1u);
    EXPECT_FLOAT_EQ(terrain.m_CachedPosition.z, 1e-3f);
    // The old tree went with its renderers; the new one stands in its place.
    camera->GetIntermediateRenderers().Clear();
    EXPECT_EQ(TerrainQuadTree::GetLiveCount(), live);
    EXPECT_FLOAT_EQ(terrain.GetCameraRenderers()[0].quadTree->GetNodes().back().worldBounds.center.z, 32.f + 1e-3f);
}

TEST_F(NativeTerrainTest, RebuildEverythingFlushesAtOnceAndKeepsNothingPending) {
    NativeTerrain& terrain = Terrain();
    ASSERT_NE(terrain.GetOrCreateCameraRenderers(), nullptr);
    terrain.OnTerrainChanged(kRebuildEverything | kHeightmapChanged);
    EXPECT_TRUE(terrain.GetCameraRenderers().empty());
    EXPECT_EQ(terrain.m_PendingChanges, 0);
    terrain.OnTerrainChanged(kHeightmapChanged | kHeightmapChangedDelayed);
    EXPECT_EQ(terrain.m_PendingChanges, 5);
    terrain.ApplyPendingChanges();
    EXPECT_EQ(terrain.m_PendingChanges, 0);
}

TEST_F(NativeTerrainTest, RenderFlagsOfExactlyOneDrawSplatPassesEverywhereAndWithoutBitZeroNoPatch) {
    NativeTerrain& terrain = Terrain();
    terrain.m_BasemapDistance = 0;
    const struct {
        int flags;
        bool anyPatch;
        bool allNear;
    } cases[] = {{1, true, true}, {7, true, false}, {6, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        terrain.m_EditorRenderFlags = c.flags;
        camera->GetIntermediateRenderers().Clear();
        Cull({&terrain});
        // Without bit 0 the tree is neither selected nor drawn: no patch reaches the camera.
        if (!c.anyPatch) {
            EXPECT_EQ(camera->GetIntermediateRenderers().GetCount(), 0);
            continue;
        }
        bool allNear = true, anyPatch = false;
        for (const QuadTreeNode& node : terrain.GetCameraRenderers()[0].quadTree->GetNodes())
            if (node.state == QuadTreeNode::kDrawn) {
                anyPatch = true;
                allNear = allNear && (node.flags & QuadTreeNode::kNear);
            }
        EXPECT_TRUE(anyPatch);
        EXPECT_EQ(allNear, c.allNear);
    }
}

TEST_F(NativeTerrainTest, DetailDensityClampsAndHeightsIgnoreTheTerrainsY) {
    NativeTerrain& terrain = Terrain(Vector3f(10, 7, 20));
    terrain.SetDetailObjectDensity(1.5f);
    EXPECT_EQ(terrain.m_DetailObjectDensity, 1.f);
    terrain.SetDetailObjectDensity(-2.f);
    EXPECT_EQ(terrain.m_DetailObjectDensity, 0.f);
    EXPECT_FLOAT_EQ(terrain.SampleHeight(Vector3f(10, 500, 20)), data->GetHeightmap().GetInterpolatedHeight(0, 0));
    EXPECT_FLOAT_EQ(terrain.SampleHeight(Vector3f(74, 0, 84)), data->GetHeightmap().GetInterpolatedHeight(1, 1));
}

TEST_F(NativeTerrainTest, ANewTerrainDataAloneLeavesExistingEntriesOnTheOldOne) {
    NativeTerrain& terrain = Terrain();
    CameraTerrainRenderers* entry = terrain.GetOrCreateCameraRenderers();
    ASSERT_NE(entry, nullptr);
    TerrainData* other = MakeData("Other");
    FillHeightmap(other->GetHeightmap(), 1, Vector3f(1, 1, 1), [](int, int) { return 0; });
    terrain.m_TerrainData = other->GetInstanceID();
    entry = terrain.GetOrCreateCameraRenderers();
    ASSERT_EQ(terrain.GetCameraRenderers().size(), 1u);
    EXPECT_EQ(entry->quadTree->GetTerrainData().GetInstanceID(), data->GetInstanceID());
    terrain.Flush();
    EXPECT_EQ(terrain.GetOrCreateCameraRenderers()->quadTree->GetTerrainData().GetInstanceID(),
              other->GetInstanceID());
}

TEST_F(NativeTerrainTest, ACameraThatCannotSeeTheLayerGetsNoEntry) {
    NativeTerrain& terrain = Terrain();
    terrain.GetGameObject()->SetLayer(4);
    camera->SetCullingMask(~(1 << 4));
    EXPECT_EQ(terrain.GetOrCreateCameraRenderers(), nullptr);
    EXPECT_EQ(terrain.FindCameraQuadTree(), nullptr);
    camera->SetCullingMask(-1);
    EXPECT_NE(terrain.GetOrCreateCameraRenderers(), nullptr);
}

TEST_F(NativeTerrainTest, ADisabledOrDestroyedNeighbourIsDroppedFromEveryLink) {
    NativeTerrain& left = Terrain();
    NativeTerrain& right = Terrain(Vector3f(64, 0, 0));
    NativeTerrain& far = Terrain(Vector3f(128, 0, 0));
    left.SetNeighbors(nullptr, nullptr, &right, nullptr);
    right.SetNeighbors(&left, nullptr, &far, nullptr);
    far.SetNeighbors(&right, nullptr, nullptr, nullptr);
    ITerrainManager& manager = GetITerrainManager();
    manager.AddTerrain(left);
    manager.AddTerrain(right);
    manager.AddTerrain(far);
    // Disabling: every active terrain forgets it.
    manager.RemoveTerrain(right);
    EXPECT_EQ(left.GetNeighbor(1), nullptr);
    EXPECT_EQ(far.GetNeighbor(0), nullptr);
    // Destroying: also the terrains that are not active any more.
    manager.RemoveTerrain(far);
    right.SetNeighbors(&left, nullptr, &far, nullptr);
    terrains.erase(terrains.begin());
    EXPECT_EQ(right.GetNeighbor(0), nullptr);
    EXPECT_EQ(right.GetNeighbor(1), &far);
    EXPECT_TRUE(manager.GetActiveTerrains().empty());
    // Culling the linked pair after a destruction follows no freed terrain.
    manager.AddTerrain(right);
    manager.AddTerrain(far);
    manager.CullAllTerrains(~0u);
    camera->GetIntermediateRenderers().Clear();
    manager.RemoveTerrain(right);
    manager.RemoveTerrain(far);
}

}  // namespace
