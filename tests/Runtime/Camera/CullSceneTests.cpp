// Turning the frustum test's output into visible nodes, the
// "OnWillRenderObject" calls under the scene lock, and removals deferred
// until the render manager applies them.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/CullingOptions.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Graphics/IntermediateRendererList.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace {

using namespace cameratest;

Matrix4x4f At(const Vector3f& position) {
    Matrix4x4f m;
    m.SetTranslate(position);
    return m;
}

// The camera's parameters with the scene's nodes, the global list and the
// camera's own list, as the camera's cull prepares them.
void PrepareCull(Camera& camera, CullResults& results) {
    CullingOptions options;
    options.camera = &camera;
    camera.PrepareCullingParameters(options, camera.CalculateRenderingPath(), results);
}

std::vector<BaseRenderer*> VisibleRenderers(const CullResults& results) {
    std::vector<BaseRenderer*> out;
    for (const VisibleNode& node : results.visibleNodes) out.push_back(node.renderer);
    return out;
}

class CullSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = NewCamera("Eye");
        other = NewCamera("Other");
        camera->SetFar(100.f);
    }
    void TearDown() override {
        for (TestRenderer* r : renderers)
            if (r) DestroyTestRenderer(r);
        GetCullingScene().GetGlobalIntermediateRenderers().Clear(0);
        DestroyCamera(camera);
        DestroyCamera(other);
    }
    TestRenderer* Add(const char* name, const Vector3f& position, int layer = 0, bool wantsWillRender = false) {
        TestRenderer* r = NewTestRenderer(name, position, layer);
        r->JoinScene(wantsWillRender);
        renderers.push_back(r);
        return r;
    }

    DeviceScope scope;
    Camera* camera = nullptr;
    Camera* other = nullptr;
    std::vector<TestRenderer*> renderers;
};

TEST_F(CullSceneTest, VisibleNodesComeListByListInIndexOrder) {
    TestRenderer* ahead = Add("Ahead", Vector3f(0.f, 0.f, 10.f));
    Add("Behind", Vector3f(0.f, 0.f, -10.f));
    TestRenderer* far = Add("Far", Vector3f(0.f, 0.f, 20.f));
    Add("HiddenLayer", Vector3f(0.f, 0.f, 12.f), 3);
    Add("BeyondLayerDistance", Vector3f(0.f, 0.f, 50.f), 4);
    Add("BeyondFar", Vector3f(0.f, 0.f, 200.f));
    camera->SetCullingMask(~(1 << 3));
    float distances[32] = {};
    distances[4] = 30.f;
    camera->SetLayerCullDistances(distances);

    MeshIntermediateRenderer* global = CreateMeshIntermediateRenderer(
        At(Vector3f(0.f, 0.f, 15.f)), nullptr, AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), PPtr<Material>(), 0, true,
        true, 0, nullptr);
    MeshIntermediateRenderer* own = CreateMeshIntermediateRenderer(
        At(Vector3f(0.f, 0.f, 5.f)), nullptr, AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), PPtr<Material>(), 0, true,
        true, 0, &camera->GetIntermediateRenderers());
    CreateMeshIntermediateRenderer(At(Vector3f(0.f, 0.f, 6.f)), nullptr, AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)),
                                   PPtr<Material>(), 0, true, true, 0, &other->GetIntermediateRenderers());

    CullResults results;
    PrepareCull(*camera, results);
    CullScene(results.sceneCullParameters, results);
    EXPECT_EQ(VisibleRenderers(results), (std::vector<BaseRenderer*>{ahead, far, global, own}));
    for (const VisibleNode& node : results.visibleNodes) EXPECT_FLOAT_EQ(node.lodFade, 0.999f);
    EXPECT_EQ(results.visibleNodes[1].transformInfo.worldAABB.center, Vector3f(0.f, 0.f, 20.f));
    // Newly visible scene renderers are told once.
    EXPECT_TRUE(ahead->IsVisibleInScene());
    EXPECT_FALSE(renderers[1]->IsVisibleInScene());
}

TEST_F(CullSceneTest, MovedRenderersAreCulledAtTheirNewBounds) {
    TestRenderer* mover = Add("Mover", Vector3f(0.f, 0.f, -10.f));
    mover->position = Vector3f(0.f, 0.f, 10.f);
    mover->SetTransformDirty(true);
    GetCullingScene().QueueNodeBoundsUpdate(mover->handle);
    GetRenderManager().UpdateAllRenderers();
    CullResults results;
    PrepareCull(*camera, results);
    CullScene(results.sceneCullParameters, results);
    EXPECT_EQ(VisibleRenderers(results), (std::vector<BaseRenderer*>{mover}));
}

// The nodes carry each renderer's transform info as it is when the cull
// ends: moved before the cull (on a second cull, when no renderer is newly
// visible and no script runs), and moved by another renderer's
// "OnWillRenderObject" during it.
TEST_F(CullSceneTest, VisibleNodesHoldTheTransformsTheRenderersHaveWhenTheCullEnds) {
    TestRenderer* moved = Add("Moved", Vector3f(0.f, 0.f, 12.f));
    TestRenderer* still = Add("Still", Vector3f(0.f, 0.f, 14.f));
    const auto cull = [&] {
        CullResults results;
        PrepareCull(*camera, results);
        CullScene(results.sceneCullParameters, results);
        std::vector<Vector3f> centres;
        for (const VisibleNode& node : results.visibleNodes) {
            EXPECT_EQ(std::memcmp(&node.transformInfo.worldMatrix, &node.renderer->GetTransformInfo().worldMatrix,
                                  sizeof(Matrix4x4f)),
                      0);
            centres.push_back(node.transformInfo.worldAABB.center);
        }
        return centres;
    };
    const auto move = [](TestRenderer& r, const Vector3f& to) {
        r.position = to;
        r.SetTransformDirty(true);
    };
    EXPECT_EQ(cull(), (std::vector<Vector3f>{{0.f, 0.f, 12.f}, {0.f, 0.f, 14.f}}));
    move(*moved, Vector3f(1.f, 0.f, 12.f));
    EXPECT_EQ(cull(), (std::vector<Vector3f>{{1.f, 0.f, 12.f}, {0.f, 0.f, 14.f}}));

    TestRenderer* caller = Add("Caller", Vector3f(0.f, 0.f, 10.f), 0, true);
    caller->onWillRenderObject = [&](TestRenderer&) { move(*still, Vector3f(2.f, 0.f, 14.f)); };
    EXPECT_EQ(cull(), (std::vector<Vector3f>{{1.f, 0.f, 12.f}, {2.f, 0.f, 14.f}, {0.f, 0.f, 10.f}}));
}

TEST_F(CullSceneTest, ARendererDestroyedInOnWillRenderObjectKeepsItsNodeUntilTheDeferredRemovals) {
    TestRenderer* caller = Add("Caller", Vector3f(0.f, 0.f, 10.f), 0, true);
    TestRenderer* victim = Add("Victim", Vector3f(0.f, 0.f, 12.f), 0, true);
    TestRenderer* bystander = Add("Bystander", Vector3f(0.f, 0.f, 14.f));
    int calls = 0;
    bool lockedDuringCall = false;
    caller->onWillRenderObject = [&](TestRenderer&) {
        ++calls;
        lockedDuringCall = GetCullingScene().IsLocked();
        DestroyTestRenderer(victim);
        renderers[1] = nullptr;
    };
    victim->onWillRenderObject = [&](TestRenderer&) { ++calls; };

    FrameRecord record;
    int nodesWhileRendering = -1;
    std::vector<BaseRenderer*> visible;
    record.onEvent = [&](Camera& culling, CameraFrameStep step) {
        if (&culling != camera) return;
        if (step == CameraFrameStep::kCull) {
            CullResults results;
            PrepareCull(*camera, results);
            CullScene(results.sceneCullParameters, results);
            visible = VisibleRenderers(results);
        } else {
            nodesWhileRendering = GetCullingScene().GetNodeCount();
        }
    };
    other->SetEnabled(false);
    const int nodesBefore = GetCullingScene().GetNodeCount();
    GetRenderManager().RenderCameras();
    EXPECT_EQ(calls, 1);  // the destroyed renderer gets no call
    EXPECT_TRUE(lockedDuringCall);
    EXPECT_EQ(visible, (std::vector<BaseRenderer*>{caller, bystander}));
    EXPECT_EQ(nodesWhileRendering, nodesBefore);
    EXPECT_EQ(GetCullingScene().GetNodeCount(), nodesBefore - 1);
    EXPECT_EQ(GetCullingScene().GetPendingRemovalCount(), 0);
    // The node that moved into the hole tells its renderer.
    EXPECT_EQ(GetCullingScene().GetNode(bystander->handle).renderer, bystander);
    other->SetEnabled(true);
}

// A frame's kept results: a render nested in another's takes results of its
// own, and results used again cull as fresh ones do, their buffers kept.
TEST_F(CullSceneTest, KeptResultsAreOwnedByOneRenderAtATimeAndCullAsFreshOnes) {
    for (int i = 0; i < 6; ++i) Add("Row", Vector3f(float(i) - 3.f, 0.f, 10.f));
    Add("Behind", Vector3f(0.f, 0.f, -10.f));
    Add("Near", Vector3f(0.f, 0.f, 3.f));
    const auto cull = [&](CullResults& results) {
        PrepareCull(*camera, results);
        CullScene(results.sceneCullParameters, results);
        results.isValid = true;
        return VisibleRenderers(results);
    };
    CullResults fresh;
    const std::vector<BaseRenderer*> expected = cull(fresh);
    ASSERT_EQ(expected.size(), 7u);

    CullResults* outer = nullptr;
    const int* indices = nullptr;
    size_t capacity = 0;
    {
        KeptCullResults kept;
        outer = &kept.Get();
        EXPECT_EQ(cull(*outer), expected);
        indices = outer->visibleIndices[kDynamicSceneNodes].indices;
        capacity = outer->visibleNodes.capacity();
        {
            KeptCullResults nested;
            EXPECT_NE(&nested.Get(), outer);
            EXPECT_EQ(cull(nested.Get()), expected);
        }
        EXPECT_EQ(VisibleRenderers(*outer), expected);
    }
    // Fewer renderers in view: the same results, reset, with their buffers.
    camera->SetFar(5.f);
    KeptCullResults again;
    ASSERT_EQ(&again.Get(), outer);
    EXPECT_FALSE(again.Get().isValid);
    EXPECT_TRUE(again.Get().visibleNodes.empty());
    EXPECT_EQ(again.Get().visibleNodes.capacity(), capacity);
    CullResults other;
    EXPECT_EQ(cull(again.Get()), cull(other));
    EXPECT_EQ(VisibleRenderers(other).size(), 1u);
    EXPECT_EQ(again.Get().visibleIndices[kDynamicSceneNodes].indices, indices);
    EXPECT_EQ(again.Get().visibleIndices[kDynamicSceneNodes].capacity,
              other.visibleIndices[kDynamicSceneNodes].capacity);
}

}  // namespace

namespace {

// A camera told which part of its view is read draws only the renderers
// that reach into that part; the others are still culled as visible.
TEST_F(CullSceneTest, ADrawnRegionLeavesOutWhatLiesWhollyOutsideItButKeepsItVisible) {
    TestRenderer* right = Add("Right", Vector3f(4.f, 0.f, 10.f));
    TestRenderer* left = Add("Left", Vector3f(-4.f, 0.f, 10.f));
    TestRenderer* across = Add("Across", Vector3f(0.f, 0.f, 10.f));
    TestRenderer* above = Add("AboveRight", Vector3f(4.f, 4.f, 10.f));
    camera->SetDrawnRegion(Rectf(0.5f, 0.f, 0.5f, 0.5f));  // the lower right quarter
    CullResults results;
    camera->Cull(results);
    EXPECT_EQ(VisibleRenderers(results), (std::vector<BaseRenderer*>{right, across}));
    EXPECT_TRUE(left->IsVisibleInScene());
    EXPECT_TRUE(above->IsVisibleInScene());

    camera->ResetDrawnRegion();
    CullResults whole;
    camera->Cull(whole);
    EXPECT_EQ(VisibleRenderers(whole), (std::vector<BaseRenderer*>{right, left, across, above}));
}

// The per-object lights of the nodes left out go with them.
TEST(DrawnRegionTest, TheKeptNodesKeepTheirOwnLights) {
    CullResults results;
    const float xs[] = {0.5f, -0.5f, 0.f, -0.9f};  // in, out, across the edge, out
    for (float x : xs) {
        VisibleNode& node = results.visibleNodes.EmplaceBack();
        node.transformInfo.worldAABB = AABB(Vector3f(x, 0.f, 0.f), Vector3f(0.1f, 0.1f, 0.1f));
    }
    for (int offset : {0, 1, 3, 3, 4}) results.perObjectLightOffsets.push_back(offset);
    for (int light : {7, 8, 9, 10}) results.perObjectLightIndices.push_back(light);
    Matrix4x4f identity;
    identity.SetIdentity();  // clip space is the world: x from -1 to 1 across
    KeepNodesInDrawnRegion(identity, Rectf(0.5f, 0.f, 0.5f, 1.f), results);
    ASSERT_EQ(results.visibleNodes.size(), 2u);
    EXPECT_EQ(results.visibleNodes[0].transformInfo.worldAABB.center.x, 0.5f);
    EXPECT_EQ(results.visibleNodes[1].transformInfo.worldAABB.center.x, 0.f);
    EXPECT_EQ(std::vector<int>(results.perObjectLightOffsets.begin(), results.perObjectLightOffsets.end()),
              (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(std::vector<int>(results.perObjectLightIndices.begin(), results.perObjectLightIndices.end()),
              (std::vector<int>{7}));
}

}  // namespace
