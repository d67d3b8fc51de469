// The tree component: its game-object flag and the wind it hands its mesh renderer.
#include <cmath>

#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Particles/WindZone.h"
#include "Runtime/Terrain/Trees/Tree.h"
#include "tests/Runtime/Terrain/TerrainTestSupport.h"

namespace {

using terraintest::TerrainFixture;

class TreeTest : public TerrainFixture {
protected:
    const float* Wind(Orvan::GameObject* o) {
        auto* renderer = static_cast<Renderer*>(o->FindComponentDerivedFrom(kClassRenderer));
        const MaterialPropertyBlock* block = renderer ? renderer->GetCustomProperties() : nullptr;
        return block ? block->GetVector(GetShaderPropertyID("_Wind")) : nullptr;
    }
};

TEST_F(TreeTest, ATreeAsksForWillRenderObject) {
    Orvan::GameObject* o = Make("Tree", {"MeshRenderer", "Tree"}, Vector3f(0, 0, 0));
    EXPECT_EQ(Get<Tree>(o)->CollectGameObjectFlags(), 16u);
    EXPECT_NE(o->GetSupportedFlags() & 16u, 0u);
}

TEST_F(TreeTest, WithoutWindZonesTheRendererGetsZeroWindAndLosesOtherProperties) {
    Orvan::GameObject* o = Make("Tree", {"MeshRenderer", "Tree"}, Vector3f(0, 0, 0));
    auto* renderer = static_cast<Renderer*>(o->FindComponentDerivedFrom(kClassRenderer));
    const float other[4] = {1, 2, 3, 4};
    renderer->GetOrCreatePropertyBlock().AddPropertyVector(GetShaderPropertyID("_Other"), other);
    o->SendMessage(kOnWillRenderObject);
    const float* wind = Wind(o);
    ASSERT_NE(wind, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(wind[i], 0.0f);
    EXPECT_EQ(renderer->GetCustomProperties()->GetVector(GetShaderPropertyID("_Other")), nullptr);
}

TEST_F(TreeTest, ATurnedTreeGetsTheWorldWindInItsOwnAxes) {
    // A directional zone blows along its forward axis: turned to +x.
    Orvan::GameObject* zone = Make("Wind", {"WindZone"}, Vector3f(0, 0, 0));
    zone->GetTransform().SetLocalEulerAngles(Vector3f(0, 90, 0));
    auto* windZone = Get<WindZone>(zone);
    windZone->m_WindMain = 1;
    windZone->m_WindTurbulence = 0.5f;
    windZone->m_WindPulseMagnitude = 0;
    Orvan::GameObject* o = Make("Tree", {"MeshRenderer", "Tree"}, Vector3f(0, 0, 0));
    o->SendMessage(kOnWillRenderObject);
    const float* world = Wind(o);
    ASSERT_NE(world, nullptr);
    EXPECT_NEAR(world[0], 1, 1e-6f);
    EXPECT_NEAR(world[2], 0, 1e-6f);
    EXPECT_NEAR(world[3], 0.5f, 1e-6f);

    o->GetTransform().SetLocalEulerAngles(Vector3f(0, 90, 0));
    o->SendMessage(kOnWillRenderObject);
    const float* local = Wind(o);
    ASSERT_NE(local, nullptr);
    EXPECT_NEAR(local[0], 0, 1e-6f);
    EXPECT_NEAR(local[1], 0, 1e-6f);
    EXPECT_NEAR(local[2], 1, 1e-6f);
    EXPECT_NEAR(local[3], 0.5f, 1e-6f);
}

TEST_F(TreeTest, ATreeOnASkinnedRendererDoesNothing) {
    Orvan::GameObject* o = Make("Tree", {"SkinnedMeshRenderer", "Tree"}, Vector3f(0, 0, 0));
    o->SendMessage(kOnWillRenderObject);
    auto* renderer = static_cast<Renderer*>(o->FindComponentDerivedFrom(kClassRenderer));
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetCustomProperties(), nullptr);
}

}  // namespace
