// The terrain manager: the active list, world-position heights, culling by
// mask, and its installation with the terrain data class.
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Camera/CameraSceneManagers.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Terrain/NativeTerrain.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "tests/Runtime/Terrain/TerrainTestSupport.h"

namespace {

using terraintest::FillHeightmap;
using terraintest::TerrainFixture;

class FakeTerrain : public NativeTerrain {
public:
    FakeTerrain(std::vector<std::string>& log, std::string name, uint32_t layer)
        : m_Log(log), m_Name(std::move(name)), m_Layer(layer) {}
    uint32_t GetLayer() const override { return m_Layer; }
    void UpdateForCurrentCamera() override { m_Log.push_back(m_Name + ":update"); }
    void LinkNeighbors() override { m_Log.push_back(m_Name + ":link"); }
    void EnforceNeighborConstraint() override { m_Log.push_back(m_Name + ":constrain"); }
    void RenderForCurrentCamera() override { m_Log.push_back(m_Name + ":render"); }

private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
    uint32_t m_Layer;
};

class TerrainManagerTest : public TerrainFixture {
protected:
    TerrainManager manager;
    std::vector<std::string> log;
};

TEST_F(TerrainManagerTest, AddingTwiceKeepsOneEntryAndRemovingTheActiveLeavesNone) {
    FakeTerrain a(log, "a", 0), b(log, "b", 0);
    manager.AddTerrain(a);
    manager.AddTerrain(b);
    manager.AddTerrain(a);
    EXPECT_EQ(manager.GetActiveTerrains(), (std::vector<NativeTerrain*>{&a, &b}));
    EXPECT_EQ(manager.GetActiveTerrain(), &a);
    manager.RemoveTerrain(b);
    EXPECT_EQ(manager.GetActiveTerrain(), &a);
    manager.AddTerrain(b);
    manager.RemoveTerrain(b);
    EXPECT_EQ(manager.GetActiveTerrain(), nullptr);
    EXPECT_EQ(manager.GetActiveTerrains(), (std::vector<NativeTerrain*>{&a}));
}

TEST_F(TerrainManagerTest, CullingRunsItsPassesInOrderForTerrainsInTheMask) {
    FakeTerrain a(log, "a", 0), b(log, "b", 3), c(log, "c", 5);
    manager.AddTerrain(a);
    manager.AddTerrain(b);
    manager.AddTerrain(c);
    manager.CullAllTerrains(uint32_t((1u << 0) | (1u << 5)));
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "c:update", "a:link", "c:link", "a:constrain", "c:constrain",
                                             "a:render", "c:render"}));
    EXPECT_EQ(manager.GetCulledTerrains(), (std::vector<NativeTerrain*>{&a, &c}));
    log.clear();
    manager.CullAllTerrains(0u);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(manager.GetCulledTerrains().empty());
}

TEST_F(TerrainManagerTest, HeightsAtWorldPositionsIncludeTheTerrainsY) {
    TerrainData* data = MakeData();
    // 33 samples at x spacing 2 and z spacing 4: size (64, 32766, 128); sample = x.
    FillHeightmap(data->GetHeightmap(), 1, Vector3f(2, 32766, 4), [](int x, int) { return x; });
    const Vector3f t(10, 5, -20);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3f p;
        bool inside;
        float height;
    };
    const Case cases[] = {
        {Vector3f(10, 0, -20), true, 5},                 // u = 0, v = 0
        {Vector3f(74, 0, 108), true, 5 + 32},            // u = 1, v = 1
        {Vector3f(42, 0, -20), true, 5 + 16},            // v = 0
        {Vector3f(74.001f, 0, 0), false, 0},             // a hair above u = 1
        {Vector3f(9.99f, 0, 0), false, 0},
        {Vector3f(20, 0, 108.01f), false, 0},
        {Vector3f(nan, 0, 0), false, 0},
        {Vector3f(20, 0, nan), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.z);
        float height = -1;
        EXPECT_EQ(manager.GetInterpolatedHeight(data, t, c.p, height), c.inside);
        if (c.inside) {
            EXPECT_NEAR(height, c.height, 1e-4f);
        }
    }
    float height = 0;
    EXPECT_FALSE(manager.GetInterpolatedHeight(nullptr, t, t, height));
    // An empty terrain has no surface.
    EXPECT_FALSE(manager.GetInterpolatedHeight(MakeData("Empty"), t, t, height));
}

TEST_F(TerrainManagerTest, TheTerrainDataClassInstallsTheManagerForTheEngineAndTheCameras) {
    ASSERT_TRUE(HasITerrainManager());
    ITerrainManager* installed = &GetITerrainManager();
    EXPECT_EQ(static_cast<ICameraTerrainManager*>(static_cast<TerrainManager*>(installed)),
              GetCameraTerrainManager());
    DestroyTerrainManager();
    EXPECT_FALSE(HasITerrainManager());
    EXPECT_EQ(GetCameraTerrainManager(), nullptr);
    CreateTerrainManager();
    EXPECT_TRUE(HasITerrainManager());
    EXPECT_NE(GetCameraTerrainManager(), nullptr);
}

TEST_F(TerrainManagerTest, TheModuleRegistersTerrainDataThenTreeAfterThePhysicsClasses) {
    std::vector<int> order;
    for (const ClassTableEntry& row : GetClassTable())
        if (row.classID == kClassTerrainCollider || row.classID == kClassTerrainData || row.classID == kClassTree)
            order.push_back(row.classID);
    EXPECT_EQ(order, (std::vector<int>{kClassTerrainCollider, kClassTerrainData, kClassTree}));
    for (int id : {kClassTerrainCollider, kClassTerrainData, kClassTree}) {
        const ClassInfo* info = Object::GetClassInfo(id);
        ASSERT_NE(info, nullptr) << id;
        EXPECT_NE(info->factory, nullptr) << id;
    }
}

}  // namespace
