// LOD groups: the registry's per-camera choice (distances, bias, maximum
// level, cross-fade), the groups' registration, removal and renderers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/LOD/LODGroup.h"
#include "Runtime/Graphics/LOD/LODRegistry.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace {

using CoreTest::DestroyHierarchy;
using CoreTest::NewGameObject;

struct Choice {
    uint8_t mask;
    float fade;
};

// A group of size 1 with levels 0.6, 0.3 and 0.1 seen from distance d by a
// camera of field of view 60.
Choice Select(float distance, float bias = 1.f, int maximumLevel = 0, float transition = 0.f) {
    LODRegistry registry;
    registry.SetLODBias(bias);
    registry.SetMaximumLODLevel(maximumLevel);
    const float heights[3] = {0.6f, 0.3f, 0.1f};
    const int index = registry.AddEntry();
    registry.SetEntry(index, Vector3f(0.f, 0.f, distance), 1.f, heights, 3, transition);
    CameraLODParameters camera;
    camera.fieldOfView = 60.f;
    uint8_t masks[2];
    float fades[2];
    registry.SelectLevels(camera, masks, fades);
    EXPECT_EQ(masks[0], 0);
    return {masks[1], fades[1]};
}

}  // namespace

TEST(LODRegistry, ChoosesTheLevelForTheDistanceBiasAndMaximumLevel) {
    struct Case {
        float distance, bias;
        int maximumLevel;
        uint8_t mask;
    };
    const Case cases[] = {
        {1.f, 1.f, 0, 0x1},   // r = 1.33 below D0^2 = 2.78
        {2.f, 1.f, 0, 0x2},   // r = 5.33: level 1
        {5.f, 1.f, 0, 0x4},   // r = 33.3: level 2
        {10.f, 1.f, 0, 0},    // r = 133 beyond the cull distance 10^2
        {2.f, 2.f, 0, 0x1},   // a bias of 2 keeps detail twice as far
        {1.f, 1.f, 1, 0x2},   // the maximum level 1 never shows level 0
        {1.f, 1.f, 3, 0},     // 3 is past the last level
    };
    for (const Case& c : cases)
        EXPECT_EQ(Select(c.distance, c.bias, c.maximumLevel).mask, c.mask)
            << "distance " << c.distance << " bias " << c.bias << " maximum " << c.maximumLevel;
}

TEST(LODRegistry, ATransitionBandShowsBothLevelsWithAFade) {
    // Fade width 1/0.55 - 1/0.6 = 0.1515; at distance 1.4, D0 - sqrt(r) = 0.05.
    const Choice near = Select(1.4f, 1.f, 0, 0.05f);
    EXPECT_EQ(near.mask, 0x3);
    EXPECT_NEAR(near.fade, (1.f / 0.6f - 1.4f * 1.1547005f) / (1.f / 0.55f - 1.f / 0.6f), 1e-3f);
    const Choice clear = Select(1.f, 1.f, 0, 0.05f);
    EXPECT_EQ(clear.mask, 0x1);
    EXPECT_EQ(clear.fade, 1.f);
}

TEST(LODRegistry, AnOrthographicCameraComparesItsViewSize) {
    LODRegistry registry;
    const float heights[3] = {0.6f, 0.3f, 0.1f};
    registry.SetEntry(registry.AddEntry(), Vector3f(0.f, 0.f, 100.f), 1.f, heights, 3, 0.f);
    CameraLODParameters camera;
    camera.isOrthographic = true;
    uint8_t masks[2];
    float fades[2];
    for (const auto& [size, mask] : {std::pair{0.5f, 0x1}, std::pair{1.f, 0x2}, std::pair{6.f, 0}}) {
        camera.orthoSize = size;
        registry.SelectLevels(camera, masks, fades);
        EXPECT_EQ(masks[1], mask) << size;
    }
}

namespace {

class LODGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(GetLODRegistry(), nullptr);
        Renderer::UpdateQueuedRenderers();
    }
    void TearDown() override {
        for (Orvan::GameObject* go : objects) DestroyHierarchy(go);
        Renderer::UpdateQueuedRenderers();
        EXPECT_EQ(GetLODRegistry()->GetEntryCount(), 1);
    }
    Orvan::GameObject* Object(const char* name) {
        Orvan::GameObject* go = NewGameObject(name);
        objects.push_back(go);
        return go;
    }
    MeshRenderer* NewRenderer(const char* name) {
        auto* renderer = static_cast<MeshRenderer*>(::Object::CreateByClassID(kClassMeshRenderer));
        renderer->Reset();
        Object(name)->AddComponentInternal(renderer);
        renderer->OnAfterLoad(kAfterLoadCreatedFromCode);
        Renderer::UpdateQueuedRenderers();
        return renderer;
    }
    // A group whose level i lists the given renderers.
    LODGroup* NewGroup(const char* name, std::vector<std::vector<Renderer*>> levels, bool enabled = true) {
        auto* group = static_cast<LODGroup*>(::Object::CreateByClassID(kClassLODGroup));
        group->Reset();
        group->SetEnabled(enabled);
        float height = 0.6f;
        for (const auto& level : levels) {
            LOD lod;
            lod.screenRelativeHeight = height;
            height /= 2.f;
            for (Renderer* renderer : level) lod.renderers.push_back({PPtr<Renderer>(renderer)});
            group->GetLODs().push_back(lod);
        }
        // Adding it to an active game object registers it.
        Object(name)->AddComponentInternal(group);
        return group;
    }
    static const SceneNode& NodeOf(const Renderer* renderer) {
        return GetCullingScene().GetNode(renderer->GetSceneHandle());
    }
    std::vector<Orvan::GameObject*> objects;
};

}  // namespace

TEST_F(LODGroupTest, RenderersCarryTheirGroupsIndexAndLevelMask) {
    MeshRenderer* detailed = NewRenderer("detailed");
    MeshRenderer* both = NewRenderer("both");
    LODGroup* group = NewGroup("group", {{detailed, both}, {both}});
    ASSERT_EQ(group->GetManagerIndex(), 1);
    EXPECT_EQ(detailed->GetLODGroup(), group);
    EXPECT_EQ(NodeOf(detailed).lodGroupIndex, 1);
    EXPECT_EQ(NodeOf(detailed).lodMask, 0x1);
    EXPECT_EQ(NodeOf(both).lodMask, 0x3);
    EXPECT_EQ(group->GetRegisteredRenderers().size(), 2u);

    // A disabled group takes index 0, whose entry never chooses a level.
    MeshRenderer* hidden = NewRenderer("hidden");
    LODGroup* disabled = NewGroup("disabled", {{hidden}}, false);
    EXPECT_EQ(disabled->GetManagerIndex(), 0);
    EXPECT_EQ(NodeOf(hidden).lodGroupIndex, 0);
    EXPECT_EQ(NodeOf(hidden).lodMask, 0x1);
    EXPECT_EQ(GetLODRegistry()->GetEntryCount(), 2);

    // Unregistering clears the renderers' LOD state.
    group->Unregister();
    EXPECT_EQ(detailed->GetLODGroup(), nullptr);
    EXPECT_EQ(NodeOf(detailed).lodMask, 0);
    EXPECT_EQ(group->GetManagerIndex(), -1);
}

TEST_F(LODGroupTest, RemovingAMiddleGroupGivesTheLastOneItsIndex) {
    MeshRenderer* a = NewRenderer("a");
    MeshRenderer* b = NewRenderer("b");
    MeshRenderer* c = NewRenderer("c");
    NewGroup("first", {{a}});
    LODGroup* middle = NewGroup("middle", {{b}});
    LODGroup* last = NewGroup("last", {{}, {c}});
    ASSERT_EQ(last->GetManagerIndex(), 3);
    middle->Unregister();
    EXPECT_EQ(last->GetManagerIndex(), 2);
    EXPECT_EQ(NodeOf(c).lodGroupIndex, 2);
    EXPECT_EQ(NodeOf(c).lodMask, 0x2);
    EXPECT_EQ(GetLODRegistry()->GetEntry(2).group, last);
    EXPECT_EQ(GetLODRegistry()->GetEntryCount(), 3);
}

TEST_F(LODGroupTest, ARendererInTwoGroupsStaysWithTheFirst) {
    MeshRenderer* shared = NewRenderer("Shared");
    LODGroup* first = NewGroup("First", {{shared}});
    logtest::LogCapture log;
    NewGroup("Second", {{}, {shared}});
    EXPECT_EQ(shared->GetLODGroup(), first);
    EXPECT_EQ(NodeOf(shared).lodGroupIndex, first->GetManagerIndex());
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"Renderer 'Shared' is registered with more than one LODGroup ('Second' and 'First')."});
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].instanceID, shared->GetInstanceID());
}

TEST_F(LODGroupTest, NineLevelsAreCutToEightAndDefaultsAreThreeLevels) {
    LODGroup* group = NewGroup("nine", std::vector<std::vector<Renderer*>>(9));
    group->CheckConsistency();
    EXPECT_EQ(group->GetLODs().size(), 8u);
    group->Reset();
    group->ResetToDefaults();
    ASSERT_EQ(group->GetLODs().size(), 3u);
    EXPECT_FLOAT_EQ(group->GetLODs()[2].screenRelativeHeight, 0.1f);
}
