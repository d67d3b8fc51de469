// The render loop and the forward loop on the recording device: queues,
// replacement shaders, sorting distances, renderables, LOD fade, the
// wireframe flag, pass selection and draw order, batching, lightmaps, the
// camera values and the standalone render.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/LightmapSetup.h"
#include "Runtime/Camera/RenderLoops/PassDrawLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderable.h"
#include "Platform/Host/Clock.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Camera/LightingTestSupport.h"

namespace {

using namespace lighttest;

const TestPass kBase{"Base", kLightModeForwardBase, 0};
const TestPass kAdd{"Add", kLightModeForwardAdd, 0};

class RenderLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 200.f, 100.f));
        camera = cameratest::NewCamera("Eye");
        camera->SetClearFlags(Camera::kClearSolidColor);
        g_Draws = &draws;
        g_Materials = &materials;
        BatchRenderer::ResetFlushCount();
    }
    void TearDown() override {
        g_Draws = nullptr;
        g_Materials = nullptr;
        for (LitRenderer* r : renderers) DestroyLitRenderer(r);
        for (Light* l : lights) DestroyLight(l);
        cameratest::DestroyCamera(camera);
    }
    LitRenderer* Object(const char* name, const Vector3f& position, TestMaterial& material) {
        renderers.push_back(NewLitRenderer(name, position, {material.instanceID}));
        return renderers.back();
    }
    Light* PointLight(const Vector3f& position, float intensity) {
        Light* light = NewLight("Point", kLightPoint, position);
        light->SetIntensity(intensity);
        lights.push_back(light);
        return light;
    }
    void Frame() {
        CullResults results;
        camera->Cull(results);
        camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    }
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const DrawRecord& d : draws) out.push_back(d.renderer + ":" + d.pass);
        return out;
    }

    cameratest::DeviceScope scope;
    TestMaterials materials;
    Camera* camera = nullptr;
    std::vector<LitRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<DrawRecord> draws;
};

TEST(ForwardPassFilterTable, SelectsPassesByLightModeAndLightmap) {
    struct Case {
        uint32_t available, required;
        int mode;
        bool lightmapped, rgbm, fallback, pixelLights, expected;
    } cases[] = {
        {0, 0, kLightModeForwardBase, false, false, false, false, true},
        {0, 0, kLightModeAlways, false, false, false, false, true},
        {0, 0, kLightModeForwardAdd, false, false, false, false, false},
        {0, 0, kLightModeForwardAdd, false, false, false, true, true},
        {0, 1, kLightModeForwardBase, false, false, false, false, false},  // needs soft vegetation
        {1, 1, kLightModeForwardBase, false, false, false, false, true},
        {0, 0, kLightModeVertex, false, false, false, false, false},
        {0, 0, kLightModeVertex, false, false, true, false, true},
        {0, 0, kLightModeVertex, true, false, true, false, false},
        {0, 0, kLightModeVertexLM, true, false, true, false, true},
        {0, 0, kLightModeVertexLM, false, false, true, false, false},
        {0, 0, kLightModeVertexLM, true, true, true, false, false},
        {0, 0, kLightModeVertexLMRGBM, true, true, true, false, true},
        {0, 0, kLightModeForwardBase, false, false, true, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForwardPassFilter(c.available, c.required, c.mode, c.lightmapped, c.rgbm, c.fallback, c.pixelLights),
                  c.expected)
            << c.mode << " lm " << c.lightmapped << " fallback " << c.fallback;
}

TEST(ForwardOrderTables, OpaqueAndTransparentComparatorsDecideByTheirKeys) {
    DynamicArray<RenderQueueEntry> queue(kMemTempAlloc);
    queue.Resize(2);
    auto reset = [&] {
        for (RenderQueueEntry& e : queue) e = RenderQueueEntry();
    };
    struct Case {
        const char* name;
        std::function<void()> setup;
        uint32_t word0, word1;
        bool opaque01, transparent01;  // item 0 before item 1
    } cases[] = {
        {"layer", [&] { queue[0].sortingLayerValue = 1; }, 0, 0, false, false},
        {"queue", [&] { queue[1].queueIndex = 1; }, 0, 0, true, true},
        {"first pass", [] {}, 0, kPassFirstBit, false, false},
        {"lightmap", [&] { queue[0].lightmapIndex = 3; queue[1].lightmapIndex = 4; }, 0, 0, true, true},
        {"static batch", [&] { queue[1].staticBatchIndex = 2; }, 0, 0, false, false},
        {"shader", [&] { queue[0].shaderID = 7; queue[1].shaderID = 3; queue[0].materialID = 1; }, 0, 0, false, false},
        {"material", [&] { queue[0].materialID = 2; queue[1].materialID = 9; }, 0, 0, true, true},
        {"distance", [&] { queue[0].distance = -1.f; queue[1].distance = -4.f; }, 0, 0, true, false},
        {"sorting order", [&] { queue[1].distanceSortingOrder = 1; }, 0, 0, false, true},
        {"pass", [] {}, 1, 0, false, false},
        {"entry", [] {}, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        reset();
        c.setup();
        const PassDrawItem a{0, c.word0}, b{1, c.word1};
        EXPECT_EQ(ForwardOpaqueLess(queue, a, b), c.opaque01) << c.name;
        EXPECT_EQ(ForwardTransparentLess(queue, a, b), c.transparent01) << c.name;
    }
}

// Each step changes what the order reads and sorts through a loop's cache:
// the result must be a fresh sort's, the kept order taken while nothing
// changed and never across changed items or a distance that is not a number.
TEST(ForwardOrderTables, TheKeptOrderFollowsEveryChangeOfTheItemsAndTheirKeys) {
    DynamicArray<RenderQueueEntry> queue(kMemTempAlloc);
    DynamicArray<PassDrawItem> made(kMemTempAlloc);
    auto rebuild = [&] {
        made.Resize(0);
        for (size_t i = 0; i < queue.size(); ++i) {
            made.push_back({int32_t(i), kPassFirstBit});
            if (i % 3 == 0) made.push_back({int32_t(i), (1u << 8) | 1u});
        }
    };
    queue.Resize(9);
    for (size_t i = 0; i < queue.size(); ++i) queue[i].distance = -float((i * 5) % 9);
    rebuild();
    const StateKeyOrder keys = [](const RenderQueueEntry& a, const RenderQueueEntry& b) {
        if (a.shaderID != b.shaderID) return a.shaderID < b.shaderID ? -1 : 1;
        if (a.materialID != b.materialID) return a.materialID < b.materialID ? -1 : 1;
        return 0;
    };
    enum Expect { kKept, kSorted, kEither };
    struct Step {
        const char* name;
        std::function<void()> change;
        Expect expect;
    } steps[] = {
        {"first run", [] {}, kSorted},
        {"nothing", [] {}, kKept},
        {"nothing again", [] {}, kKept},
        {"nearer", [&] { queue[4].distance = 3.f; }, kSorted},
        {"kept after it", [] {}, kKept},
        {"equal distances", [&] { queue[2].distance = queue[5].distance; }, kSorted},
        {"material", [&] { queue[7].materialID = 5; }, kEither},
        {"shader", [&] { queue[1].shaderID = -2; }, kEither},
        {"queue index", [&] { queue[8].queueIndex = -1; }, kEither},
        {"sorting layer", [&] { queue[3].sortingLayerValue = 2; }, kEither},
        {"sorting order", [&] { queue[6].sortingOrder = -3; }, kEither},
        {"distance sorting order", [&] { queue[2].distanceSortingOrder = 3; }, kEither},
        {"an item fewer", [&] { made.Resize(made.size() - 1); }, kSorted},
        {"kept with an item fewer", [] {}, kKept},
        {"an entry more", [&] { queue.Resize(10); rebuild(); }, kSorted},
        {"a pass word", [&] { made[2].passWord = 2u; }, kSorted},
        {"not a number", [&] { queue[5].distance = std::numeric_limits<float>::quiet_NaN(); }, kSorted},
        {"still not a number", [] {}, kSorted},
        {"a number again", [&] { queue[5].distance = -1.f; }, kEither},
        {"nothing at the end", [] {}, kKept},
        {"no items", [&] { made.Resize(0); }, kSorted},
    };
    for (bool opaque : {true, false}) {
        queue.Resize(9);
        for (size_t i = 0; i < queue.size(); ++i) {
            queue[i] = RenderQueueEntry();
            queue[i].distance = -float((i * 5) % 9);
        }
        rebuild();
        PassOrderCache cache;
        for (const Step& s : steps) {
            const std::string name = std::string(s.name) + (opaque ? " (opaque)" : " (transparent)");
            s.change();
            DynamicArray<PassDrawItem> items = made;
            SortPassItems(items, queue, opaque, kPassFirstBit, keys, &cache);
            if (s.expect != kEither) EXPECT_EQ(cache.lastReused, s.expect == kKept) << name;
            if (std::none_of(queue.begin(), queue.end(), [](const RenderQueueEntry& e) { return std::isnan(e.distance); })) {
                DynamicArray<PassDrawItem> fresh = made;
                SortPassItems(fresh, queue, opaque, kPassFirstBit, keys);
                ASSERT_EQ(items.size(), fresh.size()) << name;
                for (size_t i = 0; i < items.size(); ++i)
                    EXPECT_TRUE(items[i].entryIndex == fresh[i].entryIndex && items[i].passWord == fresh[i].passWord)
                        << name << " at " << i;
            }
        }
    }
}

TEST_F(RenderLoopTest, BasePassesComeFirstAndEachPixelLightAddsAPassWithItsFade) {
    TestShader& shader = materials.ForwardShader({kBase, kAdd});
    TestMaterial& material = materials.NewMaterial(shader);
    Object("Near", Vector3f(0, 0, 5), material);
    Object("Far", Vector3f(0, 0, 8), material);
    Light* bright = PointLight(Vector3f(0, 0, 6), 1.f);
    Light* dim = PointLight(Vector3f(0, 0, 6), 0.6f);
    PointLight(Vector3f(0, 0, 6), 0.2f);  // the third becomes a vertex light
    for (Light* l : lights) l->SetRange(20.f);
    Frame();
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"Near:Base", "Far:Base", "Near:Add", "Near:Add", "Far:Add",
                                                    "Far:Add"}));
    ASSERT_EQ(draws.size(), 6u);
    EXPECT_FLOAT_EQ(draws[2].lightColor0.x, bright->GetFinalColor().r);
    // The second pixel light is the one at the fade position.
    EXPECT_LT(draws[3].lightColor0.x, dim->GetFinalColor().r);
    EXPECT_GT(draws[3].lightColor0.x, 0.f);
    // Point lights draw under their screen rectangle, then the scissor goes.
    EXPECT_TRUE(draws[2].scissor);
    EXPECT_FALSE(scope.device.IsScissorEnabled());
}

TEST_F(RenderLoopTest, TransparentObjectsDrawBackToFront) {
    TestShader& shader = materials.ForwardShader({kBase}, 3000);
    TestMaterial& material = materials.NewMaterial(shader);
    Object("Near", Vector3f(0, 0, 5), material);
    Object("Far", Vector3f(0, 0, 20), material);
    Object("Middle", Vector3f(0, 0, 10), material);
    Frame();
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"Far:Base", "Middle:Base", "Near:Base"}));
}

TEST_F(RenderLoopTest, WithoutAForwardSubshaderTheVertexPassesDrawByLightmap) {
    TestShader& shader = materials.NewShader();
    shader.subShaders.push_back({{{"Vertex", kLightModeVertex, 0}, {"VertexLM", kLightModeVertexLM, 0}}, {}, -1});
    shader.defaults[0] = shader.defaults[1] = 0;
    TestMaterial& material = materials.NewMaterial(shader);
    Object("Plain", Vector3f(0, 0, 5), material);
    LitRenderer* baked = Object("Baked", Vector3f(1, 0, 5), material);
    baked->SetLightmap(0);
    Frame();
    std::vector<std::string> sequence = Sequence();
    std::sort(sequence.begin(), sequence.end());
    EXPECT_EQ(sequence, (std::vector<std::string>{"Baked:VertexLM", "Plain:Vertex"}));
}

TEST_F(RenderLoopTest, ASoftVegetationPassDrawsOnlyWithSoftVegetationOn) {
    TestShader& shader = materials.ForwardShader({{"Soft", kLightModeForwardBase, 1}});
    Object("Tree", Vector3f(0, 0, 5), materials.NewMaterial(shader));
    Frame();
    EXPECT_TRUE(draws.empty());
    GetStandInRenderingEnvironment().quality.softVegetation = true;
    Frame();
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"Tree:Soft"}));
}

TEST_F(RenderLoopTest, EqualSetUpsShareABatchUnlessBatchingIsDisabled) {
    TestShader& shader = materials.ForwardShader({kBase});
    TestMaterial& material = materials.NewMaterial(shader);
    Object("A", Vector3f(0, 0, 5), material);
    Object("B", Vector3f(0, 0, 6), material);
    CullResults results;
    camera->Cull(results);
    camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_EQ(BatchRenderer::GetFlushCount(), 1);
    EXPECT_EQ(materials.passes.size(), 1u);  // one set-up for both

    RenderLoop& loop = camera->GetRenderLoop();
    loop.cullResults = &results;
    BatchRenderer::ResetFlushCount();
    ForwardRenderLoop::Run(loop, loop.opaqueQueue, true, true, nullptr, results.culledLights, false, false);
    loop.cullResults = nullptr;
    EXPECT_EQ(BatchRenderer::GetFlushCount(), 2);
}

TEST_F(RenderLoopTest, ObjectsScaledToNothingMakeNoEntries) {
    TestShader& shader = materials.ForwardShader({kBase});
    TestMaterial& material = materials.NewMaterial(shader);
    for (float scale : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    {
        LitRenderer* zero = Object("Zero", Vector3f(0, 0, 5), material);
        zero->invScale = scale;
        zero->SetTransformDirty(true);
    }
    Frame();
    EXPECT_TRUE(camera->GetRenderLoop().opaqueQueue.empty());
    EXPECT_TRUE(draws.empty());
}

TEST_F(RenderLoopTest, AReplacementTagPicksSubshadersByValue) {
    const int renderType = materials.GetShaderTagID("RenderType");
    const int opaqueValue = materials.GetShaderTagID("Opaque");
    const int otherValue = materials.GetShaderTagID("Other");
    TestShader& untagged = materials.ForwardShader({kBase});
    TestShader& opaque = materials.ForwardShader({kBase});
    opaque.subShaders[0].tags[renderType] = opaqueValue;
    TestShader& other = materials.ForwardShader({kBase});
    other.subShaders[0].tags[renderType] = otherValue;
    TestShader& replacement = materials.NewShader();
    replacement.subShaders.push_back({{kBase}, {{renderType, otherValue}}, -1});
    replacement.subShaders.push_back({{kBase}, {{renderType, opaqueValue}}, -1});
    Object("Untagged", Vector3f(0, 0, 5), materials.NewMaterial(untagged));
    Object("Opaque", Vector3f(0, 0, 6), materials.NewMaterial(opaque));
    Object("Unmatched", Vector3f(0, 0, 7), materials.NewMaterial(other));
    replacement.subShaders[0].tags.clear();  // nothing matches "Other" now

    CullResults tagged;
    camera->CullWithFlags(AsShader(&replacement), "RenderType", tagged);
    RunRenderLoop(camera->GetRenderLoop(), 1, tagged);
    ASSERT_EQ(camera->GetRenderLoop().opaqueQueue.size(), 1u);
    EXPECT_EQ(camera->GetRenderLoop().opaqueQueue[0].subShaderIndex, 1);

    CullResults plain;
    camera->CullWithFlags(AsShader(&replacement), "", plain);
    RunRenderLoop(camera->GetRenderLoop(), 1, plain);
    ASSERT_EQ(camera->GetRenderLoop().opaqueQueue.size(), 3u);
    for (const RenderQueueEntry& e : camera->GetRenderLoop().opaqueQueue) EXPECT_EQ(e.subShaderIndex, 0);
}

TEST_F(RenderLoopTest, CustomQueuesSplitAtTwentyFiveHundredAndSortModeOneUsesSquaredDistance) {
    TestShader& shader = materials.ForwardShader({kBase});
    TestMaterial& last = materials.NewMaterial(shader);
    last.customQueue = 2500;
    TestMaterial& first = materials.NewMaterial(shader);
    first.customQueue = 2501;
    Object("Opaque", Vector3f(3, 0, 4), last);
    Object("Transparent", Vector3f(0, 0, 5), first);
    camera->SetOrthographic(true);
    camera->SetTransparencySortMode(1);
    Frame();
    RenderLoop& loop = camera->GetRenderLoop();
    ASSERT_EQ(loop.opaqueQueue.size(), 1u);
    ASSERT_EQ(loop.transparentQueue.size(), 1u);
    EXPECT_FLOAT_EQ(loop.opaqueQueue[0].distance, -25.f);
    camera->SetTransparencySortMode(0);
    Frame();
    EXPECT_FLOAT_EQ(camera->GetRenderLoop().opaqueQueue[0].distance, -4.f);
}

TEST_F(RenderLoopTest, EntriesSharingAMaterialOrShaderTakeTheirOwnAnswersEachFrame) {
    // Many slots name the same material and many materials the same shader;
    // what the queues and the draw list read of each must still be that
    // material's and that shader's, and follow changes between frames.
    TestShader& lit = materials.ForwardShader({kBase, {"Extra", kLightModeForwardBase, 0}});
    TestShader& clear = materials.ForwardShader({kBase}, 3000);
    TestMaterial& shared = materials.NewMaterial(lit);
    TestMaterial& other = materials.NewMaterial(lit);
    Object("A", Vector3f(0, 0, 5), shared);
    Object("B", Vector3f(0, 0, 6), shared);
    Object("C", Vector3f(0, 0, 7), other);
    Object("D", Vector3f(0, 0, 8), shared);
    Frame();
    RenderLoop& loop = camera->GetRenderLoop();
    ASSERT_EQ(loop.opaqueQueue.size(), 4u);
    for (const RenderQueueEntry& entry : loop.opaqueQueue) {
        const bool isOther = entry.node->renderer == renderers[2];
        EXPECT_EQ(entry.materialID, isOther ? other.instanceID : shared.instanceID);
        EXPECT_EQ(entry.shaderID, lit.instanceID);
        EXPECT_EQ(entry.queueIndex, 2000);
    }
    EXPECT_EQ(draws.size(), 8u);  // two passes each

    // The shared material moves to the other shader, the other one to a
    // custom queue: the next frame sees both.
    shared.shader = &clear;
    other.customQueue = 2450;
    draws.clear();
    Frame();
    ASSERT_EQ(loop.opaqueQueue.size(), 1u);
    EXPECT_EQ(loop.opaqueQueue[0].queueIndex, 2450);
    EXPECT_EQ(loop.opaqueQueue[0].shaderID, lit.instanceID);
    ASSERT_EQ(loop.transparentQueue.size(), 3u);
    for (const RenderQueueEntry& entry : loop.transparentQueue) {
        EXPECT_EQ(entry.shaderID, clear.instanceID);
        EXPECT_EQ(entry.queueIndex, 3000);
    }
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"C:Base", "C:Extra", "D:Base", "B:Base", "A:Base"}));
}

// Counts its draws and notes how many objects were drawn before it.
struct CountingRenderable : Renderable {
    explicit CountingRenderable(std::vector<DrawRecord>& d) : draws(d) {}
    void RenderRenderable(const CullResults&) override {
        ++calls;
        drawsBefore = int(draws.size());
    }
    std::vector<DrawRecord>& draws;
    int calls = 0;
    int drawsBefore = -1;
};

TEST_F(RenderLoopTest, ARenderableInTheOpaqueRangeIsDrawnOnceInTheOpaquePass) {
    TestShader& opaque = materials.ForwardShader({kBase}, 2000);
    TestShader& transparent = materials.ForwardShader({kBase}, 3000);
    Object("Wall", Vector3f(0, 0, 5), materials.NewMaterial(opaque));
    Object("Glass", Vector3f(0, 0, 4), materials.NewMaterial(transparent));
    CountingRenderable renderable(draws);
    GetRenderManager().AddCameraRenderable(&renderable, 2400);
    Frame();
    GetRenderManager().RemoveCameraRenderable(&renderable);
    EXPECT_EQ(renderable.calls, 1);
    EXPECT_EQ(renderable.drawsBefore, 1);  // after the wall, before the glass
}

// Sets the scene's ambient light when drawn.
struct AmbientRenderable : Renderable {
    RenderSettings* settings = nullptr;
    void RenderRenderable(const CullResults&) override { settings->SetAmbientLight(ColorRGBAf(0.8f, 0.4f, 0.2f, 1.f)); }
};

TEST_F(RenderLoopTest, EveryDrawSetsTheAmbientAndARenderableChangingItIsFollowed) {
    RenderSettings* settings = static_cast<RenderSettings*>(Object::CreateByClassID(kClassRenderSettings));
    settings->Reset();
    SetManagerByIndex(kManagerRenderSettings, settings);
    settings->SetAmbientLight(ColorRGBAf(0.2f, 0.4f, 0.6f, 1.f));
    TestShader& opaque = materials.ForwardShader({kBase}, 2000);
    TestShader& late = materials.ForwardShader({kBase}, 2450);
    Object("Before", Vector3f(0, 0, 5), materials.NewMaterial(opaque));
    Object("After", Vector3f(0, 0, 6), materials.NewMaterial(late));
    AmbientRenderable renderable;
    renderable.settings = settings;
    GetRenderManager().AddCameraRenderable(&renderable, 2400);
    Frame();
    GetRenderManager().RemoveCameraRenderable(&renderable);
    SetManagerByIndex(kManagerRenderSettings, nullptr);
    DestroySingleObject(settings);
    ASSERT_EQ(Sequence(), (std::vector<std::string>{"Before:Base", "After:Base"}));
    EXPECT_EQ(draws[0].ambient, Vector4f(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(draws[1].ambient, Vector4f(0.4f, 0.2f, 0.1f, 0.5f));
}

TEST_F(RenderLoopTest, KeptTexturesAreNeverDroppedAndAllGoBack) {
    RenderLoop& loop = camera->GetRenderLoop();
    std::vector<RenderTexture*> textures(12);
    for (size_t i = 0; i < textures.size(); ++i) {
        textures[i] = reinterpret_cast<RenderTexture*>(uintptr_t(0x1000 + 16 * i));
        KeepTempTexture(loop, textures[i]);
    }
    ASSERT_EQ(loop.keptTextures.size(), 12u);
    EXPECT_EQ(loop.keptTextures[11], textures[11]);
    ReleaseTempTextures(loop);
    EXPECT_TRUE(loop.keptTextures.empty());
}

TEST_F(RenderLoopTest, TheLODFadeKeywordIsOffOnlyForObjectsNotFading) {
    SetLODFade(scope.device, 0.999f, 1.f);
    EXPECT_FALSE(IsGlobalShaderKeywordEnabled(GetLODFadeKeyword()));
    SetLODFade(scope.device, 1.f, 0.5f);
    EXPECT_TRUE(IsGlobalShaderKeywordEnabled(GetLODFadeKeyword()));
    EXPECT_EQ(scope.device.GetBuiltinParamValues().GetInstanceVectorParam(0), Vector4f(0.f, 0.f, 1.f, 0.5f));
}

TEST_F(RenderLoopTest, TheWireframeFlagIsRestoredWhenAPathLoopThrows) {
    TestShader& shader = materials.ForwardShader({kBase});
    LitRenderer* thrower = Object("Thrower", Vector3f(0, 0, 5), materials.NewMaterial(shader));
    thrower->onRender = [] {
        GetGfxDevice().SetWireframe(false);
        throw std::runtime_error("draw");
    };
    scope.device.SetWireframe(true);
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_TRUE(scope.device.GetWireframe());
    EXPECT_FALSE(camera->IsRendering());
}

TEST_F(RenderLoopTest, LightmapsSwitchTheirKeywordsAndFillMissingTextures) {
    auto* lightmap = NewObjectWithLabel<Texture2D>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject,
                                                   kCreateObjectDefault);
    Object::AssignNewInstanceID(lightmap);
    auto* fallback = NewObjectWithLabel<Texture2D>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject,
                                                   kCreateObjectDefault);
    Object::AssignNewInstanceID(fallback);
    LightmapEntry entry;
    entry.textures[0] = lightmap;
    LightmapSettingsView view;
    view.lightmaps = &entry;
    view.count = 1;
    view.mode = 2;
    view.defaultLightmap = fallback;
    for (int index : {-1, 1}) {
        EXPECT_FALSE(SetupLightmaps(view, index, Vector4f(1, 1, 0, 0), false)) << index;
        EXPECT_TRUE(IsGlobalShaderKeywordEnabled(GetLightmapOffKeyword()));
        EXPECT_TRUE(IsGlobalShaderKeywordEnabled(GetDirLightmapOffKeyword()));
        EXPECT_FALSE(IsGlobalShaderKeywordEnabled(GetLightmapOnKeyword()));
    }
    EXPECT_TRUE(SetupLightmaps(view, 0, Vector4f(2, 3, 0.5f, 0.25f), true));
    EXPECT_TRUE(IsGlobalShaderKeywordEnabled(GetDirLightmapOnKeyword()));
    int ind = -1;
    ASSERT_TRUE(GetBuiltinTexEnvParamIndex("orvan_LightmapInd", ind));
    EXPECT_EQ(scope.device.GetBuiltinParamValues().GetTexEnvParam(ind).textureID, fallback->GetTextureID());
    const Matrix4x4f& m = scope.device.GetBuiltinParamValues().GetMatrixParam(kShaderMatLightmapMatrix);
    EXPECT_EQ(m.Get(0, 0), 2.f);
    EXPECT_EQ(m.Get(1, 3), 0.25f);
    DestroySingleObject(lightmap);
    DestroySingleObject(fallback);
}

TEST_F(RenderLoopTest, TheColorSpaceGreyFollowsTheColourSpace) {
    int grey = -1;
    ASSERT_TRUE(GetBuiltinVectorParamIndex("orvan_ColorSpaceGrey", grey));
    camera->SetupRender(0);
    EXPECT_EQ(scope.device.GetBuiltinParamValues().GetVectorParam(grey), Vector4f(0.5f, 0.5f, 0.5f, 0.5f));
    GetStandInRenderingEnvironment().colorSpace = 1;
    camera->SetupRender(0);
    EXPECT_NEAR(scope.device.GetBuiltinParamValues().GetVectorParam(grey).x, 0.2140f, 1e-4f);
}

// The time values follow the time manager of slot 7 at every set-up.
TEST_F(RenderLoopTest, TheTimeValuesFollowTheTimeManager) {
    auto time = std::make_unique<TimeManager>(kMemBaseObject, kCreateObjectDefault);
    struct SlotScope {
        ::Object* previous = GetManagerByIndex(kManagerTime);
        ~SlotScope() { SetManagerByIndex(kManagerTime, previous); }
    } slot;
    SetManagerByIndex(kManagerTime, time.get());
    time->ResetClocks();
    auto frame = [&](double seconds) {
        host::DefaultVirtualClock().advance(uint64_t(seconds * 1e9 + 0.5));
        time->Update();
    };
    int index[5] = {-1, -1, -1, -1, -1};
    const char* names[5] = {"_Time", "_SinTime", "_CosTime", "_PiTime", "orvan_DeltaTime"};
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(GetBuiltinVectorParamIndex(names[i], index[i])) << names[i];
    const BuiltinShaderParamValues& values = scope.device.GetBuiltinParamValues();
    auto expectValues = [&](const char* when, float dt, float sdt) {
        SCOPED_TRACE(when);
        const float t = float(time->GetTimeSinceLevelLoad());
        const float pi = 3.1415927f;
        const Vector4f expected[5] = {
            {t / 20.f, t, 2.f * t, 3.f * t},
            {std::sin(t / 8.f), std::sin(t / 4.f), std::sin(t / 2.f), std::sin(t)},
            {std::cos(t / 8.f), std::cos(t / 4.f), std::cos(t / 2.f), std::cos(t)},
            {std::fmod(t, pi), std::fmod(2.f * t, pi), std::fmod(3.f * t, pi), std::fmod(4.f * t, pi)},
            {dt, 1.f / dt, sdt, 1.f / sdt},
        };
        for (int i = 0; i < 5; ++i) {
            const Vector4f v = values.GetVectorParam(index[i]);
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(v[c], expected[i][c], 1e-4f * std::max(1.f, std::fabs(expected[i][c])))
                    << names[i] << "[" << c << "]";
        }
    };

    // Past the shaped frames after the reset, then well past t = pi.
    for (int i = 0; i < 22; ++i) frame(0.3);
    camera->SetupRender(0);
    ASSERT_GT(time->GetTimeSinceLevelLoad(), 6.0);
    ASSERT_FLOAT_EQ(time->GetDeltaTime(), 0.3f);
    expectValues("a long step: the delta is clamped to 0.2", 0.2f, std::clamp(time->GetSmoothDeltaTime(), 0.005f, 0.2f));

    for (int i = 0; i < 2; ++i) frame(0.001);
    camera->SetupRender(0);
    ASSERT_NEAR(time->GetDeltaTime(), 0.001f, 1e-6f);
    expectValues("a short step: the delta is clamped to 0.005", 0.005f,
                 std::clamp(time->GetSmoothDeltaTime(), 0.005f, 0.2f));
    const float smooth = time->GetSmoothDeltaTime();
    EXPECT_GT(smooth, 0.005f);  // the smoothed step lags behind, unclamped
    EXPECT_LT(smooth, 0.2f);
}

// Renders another camera in the middle of the outer camera's frame.
struct NestedRender : Renderable {
    void RenderRenderable(const CullResults&) override {
        other->StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, "");
    }
    Camera* other = nullptr;
};

TEST_F(RenderLoopTest, AStandaloneRenderDrawsADisabledCameraAndRestoresTheOuterOne) {
    Camera* disabled = cameratest::NewCamera("Disabled");
    disabled->SetEnabled(false);
    disabled->SetClearFlags(Camera::kClearSolidColor);
    disabled->SetNormalizedViewportRect(Rectf(0.f, 0.f, 0.5f, 0.5f));
    scope.device.ClearCalls();
    GetRenderManager().RenderCameras();
    EXPECT_EQ(scope.device.CountCalls("Clear"), 1);  // only the enabled camera

    NestedRender nested;
    nested.other = disabled;
    GetRenderManager().AddCameraRenderable(&nested, 2000);
    scope.device.ClearCalls();
    Frame();
    GetRenderManager().RemoveCameraRenderable(&nested);
    EXPECT_EQ(scope.device.CountCalls("Clear"), 2);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), camera);
    EXPECT_EQ(scope.device.GetViewport(), (RectInt{0, 0, 200, 100}));
    Matrix4x4f projection;
    scope.device.GetDeviceProjectionMatrix(projection);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(projection.GetPtr()[i], camera->GetProjectionMatrix().GetPtr()[i]) << i;
    cameratest::DestroyCamera(disabled);
}

}  // namespace
