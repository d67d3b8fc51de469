// The terrain and canvas managers as cameras call them: terrains culled with
// the camera's mask, their tree renderers culled like any other node, and
// canvases prepared before a camera renders on its own; nothing without
// an installed manager.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraSceneManagers.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace {

using namespace cameratest;

class FakeTerrains : public ICameraTerrainManager {
public:
    void CullAllTerrains(int cullingMask) override { masks.push_back(cullingMask); }
    void CollectTreeRenderers(DynamicArray<BaseRenderer*>& renderers, DynamicArray<AABB>& bounds) override {
        for (TestRenderer* tree : trees) {
            tree->UpdateTransformInfo();
            renderers.push_back(tree);
            bounds.push_back(AABB(tree->position, Vector3f(0.5f, 0.5f, 0.5f)));
        }
    }
    std::vector<int> masks;
    std::vector<TestRenderer*> trees;
};

class FakeCanvases : public ICameraCanvasManager {
public:
    void PrepareCanvasesForCamera(Camera& camera) override { prepared.push_back(&camera); }
    std::vector<Camera*> prepared;
};

class CameraSceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = NewCamera("Eye");
        camera->SetFar(100.f);
    }
    void TearDown() override {
        SetCameraTerrainManager(nullptr);
        SetCameraCanvasManager(nullptr);
        for (TestRenderer* tree : terrains.trees) DestroyTestRenderer(tree);
        DestroyCamera(camera);
    }

    DeviceScope scope;
    Camera* camera = nullptr;
    FakeTerrains terrains;
    FakeCanvases canvases;
};

TEST_F(CameraSceneManagerTest, TerrainsAreCulledWithTheCameraMaskAndTheirTreesJoinTheVisibleNodes) {
    SetCameraTerrainManager(&terrains);
    TestRenderer* ahead = NewTestRenderer("Ahead", Vector3f(0.f, 0.f, 10.f));
    TestRenderer* behind = NewTestRenderer("Behind", Vector3f(0.f, 0.f, -10.f));
    terrains.trees = {ahead, behind};
    camera->SetCullingMask(0x5);
    CullResults results;
    camera->Cull(results);
    EXPECT_EQ(terrains.masks, std::vector<int>{0x5});
    ASSERT_EQ(results.visibleNodes.size(), 1u);
    EXPECT_EQ(results.visibleNodes[0].renderer, static_cast<BaseRenderer*>(ahead));

    camera->SetCullingMask(0);
    CullResults none;
    camera->Cull(none);
    EXPECT_EQ(terrains.masks.size(), 1u) << "a camera that sees no layer culls no terrain";
}

TEST_F(CameraSceneManagerTest, WithoutManagersACullHasNoTreesAndAStandaloneRenderStillRenders) {
    CullResults results;
    camera->Cull(results);
    EXPECT_TRUE(results.isValid);
    EXPECT_EQ(results.nodeLists[kTreeRendererNodes].count, 0);
    camera->StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, "");
}

TEST_F(CameraSceneManagerTest, OnlyAStandaloneRenderPreparesTheCanvasesForTheCamera) {
    SetCameraCanvasManager(&canvases);
    CullResults results;
    camera->Cull(results);
    camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    EXPECT_TRUE(canvases.prepared.empty());
    camera->StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, "");
    EXPECT_EQ(canvases.prepared, std::vector<Camera*>{camera});
}

}  // namespace
