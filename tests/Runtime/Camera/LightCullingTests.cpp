// Per-camera light culling and per-object light selection: the main light,
// the groups of the set, off-screen fades, and the forward and vertex-lit
// choices of pixel, vertex and SH lights.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Lighting/ForwardLightCache.h"
#include "Runtime/Camera/Lighting/LightCulling.h"
#include "Runtime/Camera/Lighting/LightList.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Camera/Lighting/ShadowCulling.h"
#include "Runtime/Camera/Lighting/VertexLights.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Graphics/Culling/SceneCullingParameters.h"
#include "tests/Runtime/Camera/LightingTestSupport.h"

namespace {

using namespace lighttest;

class LightCulling : public ::testing::Test {
protected:
    void SetUp() override { camera = cameratest::NewCamera("Eye"); }
    void TearDown() override {
        for (Light* light : lights) DestroyLight(light);
        cameratest::DestroyCamera(camera);
    }
    Light* Add(int type, const Vector3f& position, float intensity = 1.f) {
        Light* light = NewLight("L", type, position);
        light->SetIntensity(intensity);
        lights.push_back(light);
        return light;
    }
    const CulledLightSet& Cull() {
        camera->CalculateCullingParameters(parameters);
        SetupShadowCullData(*camera, camera->GetPosition(), nullptr, 0, false, &parameters, shadow);
        CullSceneLights(parameters, shadow, set);
        return set;
    }

    cameratest::DeviceScope scope;
    Camera* camera = nullptr;
    std::vector<Light*> lights;
    SceneCullingParameters parameters;
    ShadowCullData shadow;
    CulledLightSet set;
};

TEST_F(LightCulling, NoLightsGiveAnEmptySetWithoutMainLight) {
    const CulledLightSet& s = Cull();
    EXPECT_TRUE(s.lights.empty());
    EXPECT_FALSE(s.hasMainLight);
    for (uint64_t count : s.groupCounts) EXPECT_EQ(count, 0u);
}

TEST_F(LightCulling, TheEarlierOfTwoEqualDirectionalLightsIsMainAndNotImportantOnesNeverAre) {
    Light* notImportant = Add(kLightDirectional, Vector3f(0, 0, 0), 2.f);
    notImportant->SetRenderMode(kLightRenderNotImportant);
    Light* first = Add(kLightDirectional, Vector3f(0, 0, 0));
    Add(kLightDirectional, Vector3f(0, 0, 0));
    Add(kLightDirectional, Vector3f(0, 0, 0), 0.005f);  // too dim: no record
    const CulledLightSet& s = Cull();
    ASSERT_TRUE(s.hasMainLight);
    EXPECT_EQ(s.lights[0].light, first);
    EXPECT_EQ(s.groupCounts[CulledLightSet::kDirectionalLights], 3u);
    ASSERT_EQ(s.lights.size(), 3u);
    EXPECT_EQ(s.lights[1].light, notImportant);
}

TEST_F(LightCulling, LocalLightsAreGroupedByScreenAndFadedJustOutsideTheView) {
    camera->SetFar(50.f);
    // The camera looks along +z. A spot just beyond the far plane, pointing
    // further away: in the on-screen group, yet not on screen.
    Light* far = Add(kLightSpot, Vector3f(0, 0, 52));
    far->SetRange(5.f);
    Light* inside = Add(kLightPoint, Vector3f(0, 0, 10));
    inside->SetRange(2.f);
    // Beyond the far plane by 1.5 and 2.25 radii.
    Light* fading = Add(kLightPoint, Vector3f(0, 0, 53.f));
    fading->SetRange(2.f);
    Light* dropped = Add(kLightPoint, Vector3f(0, 0, 54.5f));
    dropped->SetRange(2.f);

    ASSERT_NE(GetLightList(), nullptr);
    EXPECT_EQ(GetLightList()->GetCount(), 4);
    const CulledLightSet& s = Cull();
    EXPECT_EQ(s.groupCounts[CulledLightSet::kOnScreenSpotLights], 1u);
    EXPECT_EQ(s.groupCounts[CulledLightSet::kOnScreenPointLights], 1u);
    EXPECT_EQ(s.groupCounts[CulledLightSet::kOffScreenPointLights], 1u);
    ASSERT_EQ(s.lights.size(), 3u);
    EXPECT_EQ(s.lights[0].light, far);
    EXPECT_FALSE(s.lights[0].onScreen);
    EXPECT_EQ(s.lights[0].screenRect, Rectf(0.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(s.lights[1].light, inside);
    EXPECT_TRUE(s.lights[1].onScreen);
    EXPECT_GT(s.lights[1].screenRect.width, 0.f);
    EXPECT_EQ(s.lights[2].light, fading);
    EXPECT_TRUE(s.lights[2].offScreen);
    EXPECT_NEAR(s.lights[2].intensityFade, 0.5f, 1e-4f);
}

TEST_F(LightCulling, ALightOfUnknownTypeIsReportedInEveryCull) {
    Add(7, Vector3f(0, 0, 5));
    DeviceLogCapture log;
    Cull();
    Cull();
    EXPECT_EQ(log.Count("Unsupported light type"), 2);
    EXPECT_TRUE(set.lights.empty());
}

// Forward selection over a hand-made set of point lights around an object
// at the origin.
class ForwardSelection : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = NewLitRenderer("Object", Vector3f(0, 0, 0), {});
        renderer->UpdateTransformInfo();
        node.renderer = renderer;
        node.transformInfo = renderer->GetTransformInfo();
    }
    void TearDown() override {
        for (Light* light : lights) DestroyLight(light);
        DestroyLitRenderer(renderer);
    }
    void AddPoint(float intensity, int renderMode = kLightRenderAuto, bool offScreen = false) {
        Light* light = NewLight("P", kLightPoint, Vector3f(0, 1, 0));
        light->SetIntensity(intensity);
        light->SetRenderMode(renderMode);
        lights.push_back(light);
        CulledLight& record = set.lights.EmplaceBack();
        record.light = light;
        record.type = kLightPoint;
        record.renderMode = renderMode;
        record.cullingMask = 0xFFFFFFFFu;
        record.offScreen = offScreen;
        indices.push_back(int(set.lights.size()) - 1);
    }
    const ObjectLightSetup& Collect(bool lightmapped = false, bool fallback = false, int pixelLights = 2) {
        buffer.Resize(0);
        CollectForwardLights(buffer, indices.data(), int(indices.size()), set, node, lightmapped, false, fallback,
                             pixelLights, false, ambient);
        return GetObjectLightSetup(buffer, 0);
    }

    cameratest::DeviceScope scope;
    LitRenderer* renderer = nullptr;
    VisibleNode node;
    std::vector<Light*> lights;
    CulledLightSet set;
    std::vector<int> indices;
    LightSetupBuffer buffer{kMemTempAlloc};
    ColorRGBAf ambient{0.2f, 0.1f, 0.05f, 1.f};
};

TEST_F(ForwardSelection, AnObjectWithoutLightsGetsTheAmbientAsSHOnly) {
    const ObjectLightSetup& setup = Collect();
    EXPECT_EQ(setup.mainLight, nullptr);
    EXPECT_EQ(setup.pixelLightCount, 0);
    EXPECT_EQ(setup.vertexLightCount, 0);
    EXPECT_EQ(setup.pixelFade, 1.f);
    EXPECT_EQ(setup.vertexFade, 1.f);
    EXPECT_NEAR(setup.sh[0], 0.2f * 3.5449078f, 1e-6f);
    for (int i = 3; i < 27; ++i) EXPECT_EQ(setup.sh[i], 0.f) << i;
    EnableGlobalShaderKeyword(GetVertexLightKeyword());
    SetupForwardBaseLights(setup);
    EXPECT_FALSE(IsGlobalShaderKeywordEnabled(GetVertexLightKeyword()));
}

TEST_F(ForwardSelection, ScoresFarApartGiveNoPixelFadeAndAFifthVertexLightGoesToSH) {
    AddPoint(1.f, kLightRenderImportant);
    for (int i = 0; i < 6; ++i) AddPoint(0.9f - 0.1f * float(i));
    const ObjectLightSetup& setup = Collect(false, false, 2);
    // The important light and the first automatic one are the pixel lights;
    // the fade position's neighbours lie more than 1000 apart.
    ASSERT_EQ(setup.pixelLightCount, 2);
    EXPECT_EQ(setup.pixelFade, 1.f);
    EXPECT_EQ(setup.GetPixelLight(0)->light, lights[0]);
    EXPECT_EQ(setup.vertexLightCount, 4);
    // The fifth of the remaining automatic lights went to SH.
    EXPECT_GT(setup.sh[0], ambient.r * 3.5449078f);
}

TEST_F(ForwardSelection, TheFadedPixelLightIsInsertedInFrontOfTheVertexLights) {
    for (int i = 0; i < 4; ++i) AddPoint(1.f - 0.1f * float(i));
    const ObjectLightSetup& setup = Collect(false, false, 2);
    ASSERT_EQ(setup.pixelLightCount, 2);
    EXPECT_LT(setup.pixelFade, 1.f);
    ASSERT_EQ(setup.vertexLightCount, 3);
    EXPECT_EQ(setup.GetVertexLight(0)->light, setup.GetPixelLight(1)->light);
}

TEST_F(ForwardSelection, ALightmappedObjectGetsNoVertexOrSHLights) {
    for (int i = 0; i < 6; ++i) AddPoint(1.f - 0.1f * float(i));
    const ObjectLightSetup& setup = Collect(true, false, 1);
    EXPECT_EQ(setup.pixelLightCount, 1);
    EXPECT_EQ(setup.vertexLightCount, 0);
    EXPECT_NEAR(setup.sh[0], ambient.r * 3.5449078f, 1e-6f);
}

bool SameSetup(const ObjectLightSetup& a, const ObjectLightSetup& b) {
    if (a.mainLight != b.mainLight || a.pixelLightCount != b.pixelLightCount ||
        a.vertexLightCount != b.vertexLightCount || a.pixelFade != b.pixelFade || a.vertexFade != b.vertexFade)
        return false;
    for (int i = 0; i < a.pixelLightCount + a.vertexLightCount; ++i)
        if (a.GetLights()[i] != b.GetLights()[i]) return false;
    return std::memcmp(a.sh, b.sh, sizeof(a.sh)) == 0;
}

// A kept choice is taken only while nothing it was made from changed; after
// every change the choice is the one made afresh.
TEST_F(ForwardSelection, KeptChoicesFollowEveryChangeOfTheRendererAndTheLights) {
    AddPoint(1.f);
    AddPoint(0.8f);
    AddPoint(0.6f);
    Light* sun = NewLight("Sun", kLightDirectional, Vector3f(0, 0, 0));
    lights.push_back(sun);
    int pixelLights = 1;
    bool lightmapped = false;
    LitRenderer* other = NewLitRenderer("Other", Vector3f(0, 0, 0), {});
    auto moveRenderer = [&](const Vector3f& to) {
        renderer->position = to;
        renderer->UpdateTransformInfo();
        node.transformInfo = renderer->GetTransformInfo();
    };
    auto addRecord = [&](Light* light, int type) {
        CulledLight& record = set.lights.EmplaceBack();
        record.light = light;
        record.type = type;
        record.cullingMask = 0xFFFFFFFFu;
        indices.push_back(int(set.lights.size()) - 1);
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool kept;
    };
    const Case cases[] = {
        {"first run", [] {}, false},
        {"nothing", [] {}, true},
        {"renderer moved", [&] { moveRenderer(Vector3f(0.5f, 0.f, 0.f)); }, false},
        {"renderer's layer", [&] { node.layer = 3; }, false},
        {"light moved", [&] { lights[1]->GetGameObject().GetTransform().SetPosition(Vector3f(0, 3, 0)); }, false},
        {"light colour", [&] { lights[2]->SetColor(ColorRGBAf(1.f, 0.f, 0.f, 1.f)); }, false},
        {"light intensity", [&] { lights[0]->SetIntensity(0.5f); }, false},
        {"light range", [&] { lights[0]->SetRange(3.f); }, false},
        {"light made important", [&] {
             lights[2]->SetRenderMode(kLightRenderImportant);
             set.lights[2].renderMode = kLightRenderImportant;
         }, false},
        {"nothing again", [] {}, true},
        {"light added", [&] { addRecord(sun, kLightDirectional); }, false},
        {"sun turned", [&] { sun->GetGameObject().GetTransform().SetRotation(Quaternionf(0.38268f, 0, 0, 0.92388f)); },
         false},
        {"light removed", [&] {
             set.lights.Resize(3);
             indices.resize(3);
         }, false},
        {"light culled off screen", [&] { set.lights[1].offScreen = true; }, false},
        {"ambient", [&] { ambient = ColorRGBAf(0.3f, 0.3f, 0.3f, 1.f); }, false},
        {"pixel light count", [&] { pixelLights = 2; }, false},
        {"lightmapped", [&] { lightmapped = true; }, false},
        // The choice is the bounds', not the renderer's.
        {"another renderer with the same bounds", [&] { node.renderer = other; }, true},
        {"the renderer back", [&] { node.renderer = renderer; }, true},
        {"renderer scaled", [&] {
             renderer->invScale = 0.5f;
             moveRenderer(Vector3f(0.5f, 0.f, 0.f));
         }, false},
        {"nothing at the end", [] {}, true},
    };
    ForwardLightCache cache;
    LightSetupBuffer kept(kMemTempAlloc);
    for (const Case& c : cases) {
        c.apply();
        cache.BeginRun(set, 1, false, pixelLights, ambient);
        kept.Resize(0);
        cache.Collect(kept, indices.data(), int(indices.size()), set, node, lightmapped, false, false, pixelLights,
                      false, ambient);
        EXPECT_EQ(cache.GetKeptCount(), c.kept ? 1 : 0) << c.change;
        const ObjectLightSetup& fresh = Collect(lightmapped, false, pixelLights);
        EXPECT_EQ(kept.size(), buffer.size()) << c.change;
        EXPECT_TRUE(SameSetup(GetObjectLightSetup(kept, 0), fresh)) << c.change;
    }
    DestroyLitRenderer(other);
}

// Under directional lights alone a choice does not depend on where the
// renderer is or how big: moved and scaled renderers keep it, and renderers
// of one run share it; a point light in the list brings their bounds back
// into it.
TEST_F(ForwardSelection, UnderDirectionalLightsMovedRenderersKeepTheirChoice) {
    for (int i = 0; i < 3; ++i) {
        Light* sun = NewLight("Sun", kLightDirectional, Vector3f(0, 0, 0));
        sun->SetIntensity(1.f - 0.2f * float(i));
        lights.push_back(sun);
        CulledLight& record = set.lights.EmplaceBack();
        record.light = sun;
        record.type = kLightDirectional;
        record.cullingMask = 0xFFFFFFFFu;
        indices.push_back(int(set.lights.size()) - 1);
    }
    ForwardLightCache cache;
    LightSetupBuffer kept(kMemTempAlloc);
    struct Case {
        const char* change;
        std::function<void()> apply;
        int kept;  // of the two renderers
    };
    LitRenderer* other = NewLitRenderer("Other", Vector3f(4, 0, 0), {});
    other->UpdateTransformInfo();
    VisibleNode otherNode;
    otherNode.renderer = other;
    otherNode.transformInfo = other->GetTransformInfo();
    const Case cases[] = {
        {"first run", [] {}, 1},
        {"renderer moved", [&] {
             renderer->position = Vector3f(2.f, 1.f, 0.f);
             renderer->UpdateTransformInfo();
             node.transformInfo = renderer->GetTransformInfo();
         }, 2},
        {"renderer scaled", [&] {
             renderer->invScale = 0.25f;
             renderer->UpdateTransformInfo();
             node.transformInfo = renderer->GetTransformInfo();
         }, 2},
        {"a point light listed", [&] { AddPoint(0.9f); }, 0},
        {"nothing", [] {}, 2},
        {"point light removed", [&] {
             set.lights.Resize(3);
             indices.resize(3);
         }, 1},
    };
    for (const Case& c : cases) {
        c.apply();
        cache.BeginRun(set, 2, false, 1, ambient);
        for (const VisibleNode* n : {&node, &otherNode}) {
            kept.Resize(0);
            cache.Collect(kept, indices.data(), int(indices.size()), set, *n, false, false, false, 1, false, ambient);
            buffer.Resize(0);
            CollectForwardLights(buffer, indices.data(), int(indices.size()), set, *n, false, false, false, 1, false,
                                 ambient);
            EXPECT_EQ(kept.size(), buffer.size()) << c.change;
            EXPECT_TRUE(SameSetup(GetObjectLightSetup(kept, 0), GetObjectLightSetup(buffer, 0))) << c.change;
        }
        EXPECT_EQ(cache.GetKeptCount(), c.kept) << c.change;
    }
    DestroyLitRenderer(other);
}

// Many renderers under a point light, each at its own place, moving in turns:
// the table grows and drops what no recent run took, and every choice, kept
// or made, is the one made afresh.
TEST_F(ForwardSelection, ManyMovingRenderersKeepOnlyTheChoicesOfUnmovedOnes) {
    AddPoint(1.f);
    AddPoint(0.7f);
    constexpr int kRenderers = 300;
    std::vector<VisibleNode> nodes(kRenderers, node);
    auto place = [&](int i, int run) {
        // A third of the renderers move each run.
        const float x = float(i % 17) + (i % 3 == run % 3 ? 0.125f * float(run) : 0.f);
        nodes[size_t(i)].transformInfo.worldAABB.center = Vector3f(x, float(i / 17), 0.f);
    };
    ForwardLightCache cache;
    LightSetupBuffer kept(kMemTempAlloc);
    for (int run = 0; run < 12; ++run) {
        // Runs of few renderers in between leave the table room to spare.
        const int count = run % 4 == 3 ? 10 : kRenderers;
        cache.BeginRun(set, size_t(count), false, 1, ambient);
        for (int i = 0; i < count; ++i) {
            place(i, run);
            kept.Resize(0);
            cache.Collect(kept, indices.data(), int(indices.size()), set, nodes[size_t(i)], false, false, false, 1,
                          false, ambient);
            buffer.Resize(0);
            CollectForwardLights(buffer, indices.data(), int(indices.size()), set, nodes[size_t(i)], false, false,
                                 false, 1, false, ambient);
            ASSERT_EQ(kept.size(), buffer.size()) << run << " " << i;
            ASSERT_TRUE(SameSetup(GetObjectLightSetup(kept, 0), GetObjectLightSetup(buffer, 0))) << run << " " << i;
        }
        if (run > 0 && count == kRenderers) EXPECT_GE(cache.GetKeptCount(), kRenderers / 2) << run;
        EXPECT_EQ(cache.GetKeptCount() + cache.GetMadeCount(), count) << run;
    }
}

// Renderers of their own, each at its own place: each finds its choice again
// in the slot it last took (and, when it moved or the table grew and moved
// the choices, by its key); a slot holding another renderer's choice is
// not taken for it.
TEST_F(ForwardSelection, DistinctRenderersFindTheirOwnChoicesAsTheTableGrows) {
    AddPoint(1.f);
    constexpr int kRenderers = 40;
    std::vector<LitRenderer*> renderers;
    std::vector<VisibleNode> nodes(kRenderers);
    for (int i = 0; i < kRenderers; ++i) {
        renderers.push_back(NewLitRenderer("Many", Vector3f(float(i % 8), float(i / 8), 0.f), {}));
        renderers.back()->UpdateTransformInfo();
        nodes[size_t(i)].renderer = renderers.back();
        nodes[size_t(i)].transformInfo = renderers.back()->GetTransformInfo();
    }
    ForwardLightCache cache;
    LightSetupBuffer kept(kMemTempAlloc);
    // The number of renderers each run (the table grows with it), and
    // whether the run takes them in the other order.
    const struct {
        int count;
        bool reversed;
        int kept;
    } runs[] = {{4, false, 0}, {4, true, 4}, {40, false, 4}, {40, true, 40}, {40, false, 40}, {12, true, 12}};
    for (size_t run = 0; run < std::size(runs); ++run) {
        // In the fifth run every fourth renderer trades places with the next.
        if (run == 4)
            for (int i = 0; i + 1 < kRenderers; i += 4)
                std::swap(nodes[size_t(i)].transformInfo, nodes[size_t(i + 1)].transformInfo);
        cache.BeginRun(set, size_t(runs[run].count), false, 1, ambient);
        for (int k = 0; k < runs[run].count; ++k) {
            const VisibleNode& n = nodes[size_t(runs[run].reversed ? runs[run].count - 1 - k : k)];
            kept.Resize(0);
            cache.Collect(kept, indices.data(), int(indices.size()), set, n, false, false, false, 1, false, ambient);
            buffer.Resize(0);
            CollectForwardLights(buffer, indices.data(), int(indices.size()), set, n, false, false, false, 1, false,
                                 ambient);
            ASSERT_EQ(kept.size(), buffer.size()) << run << " " << k;
            ASSERT_TRUE(SameSetup(GetObjectLightSetup(kept, 0), GetObjectLightSetup(buffer, 0))) << run << " " << k;
        }
        // A traded place is another renderer's key: its choice is kept too.
        EXPECT_EQ(cache.GetKeptCount(), runs[run].kept) << run;
    }
    for (LitRenderer* r : renderers) DestroyLitRenderer(r);
}

// A light list too long to keep is chosen anew every run.
TEST_F(ForwardSelection, LongLightListsAreChosenAnewEveryRun) {
    for (int i = 0; i < 9; ++i) AddPoint(1.f - 0.05f * float(i));
    ForwardLightCache cache;
    LightSetupBuffer kept(kMemTempAlloc);
    for (int run = 0; run < 2; ++run) {
        cache.BeginRun(set, 1, false, 2, ambient);
        kept.Resize(0);
        cache.Collect(kept, indices.data(), int(indices.size()), set, node, false, false, false, 2, false, ambient);
        EXPECT_EQ(cache.GetKeptCount(), 0);
    }
    EXPECT_TRUE(SameSetup(GetObjectLightSetup(kept, 0), Collect()));
}

TEST_F(ForwardSelection, VertexLitObjectsTakeAtMostEightLights) {
    GetGraphicsCaps().fixedFunctionLightLimit = 16;
    for (int i = 0; i < 10; ++i) AddPoint(1.f - 0.05f * float(i), kLightRenderAuto, i > 6);
    EXPECT_EQ(Collect(false, true).vertexLightCount, 8);
    LightSetupBuffer vertexLit(kMemTempAlloc);
    CollectVertexLitLights(vertexLit, indices.data(), int(indices.size()), set, node);
    int32_t count = 0;
    std::memcpy(&count, vertexLit.data(), sizeof(count));
    EXPECT_EQ(count, 8);
}

}  // namespace
