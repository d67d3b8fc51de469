// Deferred lighting on the recording device: the layer stencil table, the
// base pass's stencil references, the light passes' stencil tests, the
// point-light volume, and the hand-over of forward-only objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Lighting/LightList.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/ShadowCulling.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderLightMode.h"
#include "tests/Runtime/Camera/LightingTestSupport.h"

namespace {

using namespace lighttest;

TEST(LayerStencil, TheFirstFourExcludedLayersGetBitsThreeToZero) {
    const uint32_t mask = (1u << 2) | (1u << 5) | (1u << 8) | (1u << 9) | (1u << 12);
    const LayerStencilTable table = BuildLayerStencilTable(mask);
    EXPECT_EQ(table.count, 5);
    EXPECT_EQ(table.bits[2], 3);
    EXPECT_EQ(table.bits[5], 2);
    EXPECT_EQ(table.bits[8], 1);
    EXPECT_EQ(table.bits[9], 0);
    EXPECT_EQ(table.bits[12], -1);  // lit by every light
    EXPECT_EQ(table.bits[0], -1);
    // A light leaving out layers 5 and 12 tests bit 2 only.
    EXPECT_EQ(LayerStencilBits(table, ~((1u << 5) | (1u << 12))), 1 << 2);
    EXPECT_EQ(BuildLayerStencilTable(0).count, 0);
}

TEST(LayerStencil, TheMaskIsWhatAnyLightLeavesOut) {
    cameratest::DeviceScope scope;
    std::vector<Light*> lights;
    for (int layer : {2, 5}) {
        lights.push_back(NewLight("L", kLightPoint, Vector3f(0, 0, 0)));
        lights.back()->SetCullingMask(~(1u << layer));
    }
    lights.push_back(NewLight("None", kLightPoint, Vector3f(0, 0, 0)));
    lights.back()->SetCullingMask(0);  // ignored
    ASSERT_NE(GetLightList(), nullptr);
    EXPECT_EQ(ComputeExcludedLayerMask(*GetLightList()), (1u << 2) | (1u << 5));
    for (Light* light : lights) DestroyLight(light);
    EXPECT_EQ(ComputeExcludedLayerMask(*GetLightList()), 0u);
}

class StencilRenderer : public BaseRenderer {
public:
    StencilRenderer(int lightmap, int layer) : BaseRenderer(kRendererMesh), layer(layer) {
        m_LightmapIndex = uint8_t(lightmap);
    }
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return layer; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
    int layer;
};

TEST(PrepassStencil, BasePassReferencesMarkLightmapsShadowRangeAndLayer) {
    const LayerStencilTable table = BuildLayerStencilTable(1u << 3);
    struct Case {
        int lightmap, layer;
        bool inShadowRange;
        int expected;
    } cases[] = {
        {0, 0, true, 128},   {0, 0, false, 160},  {255, 0, true, 192},
        {255, 0, false, 224}, {255, 3, true, 200}, {253, 0, true, 128},
    };
    for (const Case& c : cases) {
        StencilRenderer renderer(c.lightmap, c.layer);
        EXPECT_EQ(PrepassBaseStencilRef(renderer, true, c.inShadowRange, table), c.expected)
            << c.lightmap << " " << c.layer << " " << c.inShadowRange;
    }
}

TEST(PrepassStencil, LightPassesByLightmappingMode) {
    struct Case {
        int lightmapping;
        bool dual;
        std::vector<std::pair<int, int>> passes;  // read mask, reference
    } cases[] = {
        {0, false, {{128 | 4, 128}}},
        {1, true, {{192 | 4, 192}, {224 | 4, 128}}},
        {1, false, {{192 | 4, 192}}},
        {2, false, {{192 | 4, 192}, {224 | 4, 128}}},
    };
    for (const Case& c : cases) {
        PrepassLightPass out[2];
        const int n = PrepassLightPasses(c.lightmapping, c.dual, 4, out);
        std::vector<std::pair<int, int>> got;
        for (int i = 0; i < n; ++i) got.push_back({out[i].readMask, out[i].reference});
        EXPECT_EQ(got, c.passes) << c.lightmapping << " " << c.dual;
    }
}

TEST(PrepassLights, APointLightAQuarterHighUsesTheIcosahedron) {
    EXPECT_STREQ(PointLightMeshName(0.25f), "icosahedron.fbx");
    EXPECT_STREQ(PointLightMeshName(0.1f), "icosahedron.fbx");
    EXPECT_STREQ(PointLightMeshName(0.2501f), "icosphere.fbx");
}

class DeferredTest : public ::testing::Test {
protected:
    void SetUp() override {
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasPrePassRenderLoop = true;
        caps.supportsRenderTextures = true;
        caps.shaderModelLevel = 30;
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 64.f, 64.f));
        camera = cameratest::NewCamera("Eye");
        camera->SetClearFlags(Camera::kClearSolidColor);
        camera->SetRenderingPath(Camera::kRenderPathPrepass);
        g_Draws = &draws;
        g_Materials = &materials;
        CreateTempRenderTexturePool();
    }
    void TearDown() override {
        g_Draws = nullptr;
        g_Materials = nullptr;
        for (LitRenderer* r : renderers) DestroyLitRenderer(r);
        cameratest::DestroyCamera(camera);
        DestroyTempRenderTexturePool();
    }
    LitRenderer* Object(const char* name, const Vector3f& position, TestMaterial& material) {
        renderers.push_back(NewLitRenderer(name, position, {material.instanceID}));
        return renderers.back();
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
    std::vector<DrawRecord> draws;
};

TEST_F(DeferredTest, ObjectsWithoutADeferredSubshaderDrawForwardAfterTheDeferredOnes) {
    ASSERT_EQ(camera->CalculateRenderingPath(), Camera::kRenderPathPrepass);
    // Without depth textures the normals buffer stands for the depth texture.
    GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatDepth] = false;
    TestShader& deferred = materials.NewShader();
    deferred.subShaders.push_back(
        {{{"PrePassBase", kLightModePrePassBase, 0}, {"PrePassFinal", kLightModePrePassFinal, 0}}, {}, -1});
    deferred.defaults[3] = 0;
    TestShader& forward = materials.ForwardShader({{"Base", kLightModeForwardBase, 0}});
    Object("Lit", Vector3f(0, 0, 5), materials.NewMaterial(deferred));
    Object("Old", Vector3f(1, 0, 6), materials.NewMaterial(forward));
    CullResults results;
    camera->Cull(results);
    camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"Lit:PrePassBase", "Lit:PrePassFinal", "Old:Base"}));
}

TEST_F(DeferredTest, OnOpenGLES2TheBasePassesDrawAgainIntoADepthTexture) {
    GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatDepth] = true;
    TestShader& deferred = materials.NewShader();
    deferred.subShaders.push_back(
        {{{"PrePassBase", kLightModePrePassBase, 0}, {"PrePassFinal", kLightModePrePassFinal, 0}}, {}, -1});
    deferred.defaults[3] = 0;
    Object("Lit", Vector3f(0, 0, 5), materials.NewMaterial(deferred));
    CullResults results;
    camera->Cull(results);
    camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"Lit:PrePassBase", "Lit:PrePassBase", "Lit:PrePassFinal"}));
    auto* depth = dynamic_cast<RenderTexture*>(materials.GetGlobalTexture(GetShaderPropertyID("_CameraDepthTexture")));
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->GetColorFormat(), kRTFormatDepth);
}

// The materials of the tests, plus one-pass engine shaders found by name.
class EngineShaders : public TestMaterials {
public:
    Shader* FindShader(const char* name) override {
        if (std::string(name) == "Hidden/Camera-DepthNormalTexture" && depthNormals) return AsShader(depthNormals);
        if (std::string(name) != "Hidden/Internal-CombineDepthNormals") return nullptr;
        if (!combine) {
            combine = &NewShader();
            combine->subShaders.push_back({{{"Combine", 0, 0}}, {}, -1});
        }
        return AsShader(combine);
    }
    Material* CreateMaterial(Shader& shader, int) override { return AsMaterial(&NewMaterial(Of(shader))); }
    bool IsShaderSupported(Shader&) override { return true; }
    TestShader* combine = nullptr;
    TestShader* depthNormals = nullptr;  // found only once a test makes it
};

TEST_F(DeferredTest, DepthNormalsAreCombinedWhenTheCameraAsksForThem) {
    EngineShaders engine;
    g_Materials = &engine;
    TestShader& deferred = engine.NewShader();
    deferred.subShaders.push_back({{{"PrePassBase", kLightModePrePassBase, 0}}, {}, -1});
    deferred.defaults[3] = 0;
    Object("Lit", Vector3f(0, 0, 5), engine.NewMaterial(deferred));
    const int id = GetShaderPropertyID("_CameraDepthNormalsTexture");
    CullResults results;
    camera->Cull(results);
    camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    EXPECT_EQ(engine.GetGlobalTexture(id), nullptr);
    camera->SetDepthTextureMode(2);
    CullResults again;
    camera->Cull(again);
    camera->Render(again, Camera::kRenderFlagSetRenderTarget);
    EXPECT_NE(engine.GetGlobalTexture(id), nullptr);
    ASSERT_FALSE(engine.passes.empty());
    EXPECT_EQ(engine.passes.back().pass, "Combine");
    g_Materials = &materials;
}

TEST_F(DeferredTest, TransparentObjectsAreAddedToTheDepthNormalsTextureAfterTheirQueue) {
    EngineShaders engine;
    g_Materials = &engine;
    const int renderType = engine.GetShaderTagID("RenderType");
    const int transparentTag = engine.GetShaderTagID("Transparent");
    TestShader& deferred = engine.NewShader();
    deferred.subShaders.push_back({{{"PrePassBase", kLightModePrePassBase, 0}}, {}, -1});
    deferred.defaults[3] = 0;
    TestShader& glass = engine.ForwardShader({{"GlassBase", kLightModeForwardBase, 0}}, 3000);
    glass.subShaders[0].tags[renderType] = transparentTag;
    TestShader& depthNormals = engine.NewShader();
    depthNormals.subShaders.push_back({{{"OpaqueNormals", 0, 0}}, {}, -1});
    depthNormals.subShaders.push_back({{{"TransparentNormals", 0, 0}}, {{renderType, transparentTag}}, -1});
    engine.depthNormals = &depthNormals;
    Object("Lit", Vector3f(0, 0, 5), engine.NewMaterial(deferred));
    Object("Glass", Vector3f(0, 0, 4), engine.NewMaterial(glass));
    auto passNames = [&engine] {
        std::vector<std::string> names;
        for (const PassRecord& p : engine.passes) names.push_back(p.pass);
        return names;
    };

    CullResults results;
    camera->Cull(results);
    camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    auto names = passNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "TransparentNormals"), 0) << "no depth-normals asked for";

    engine.passes.clear();
    camera->SetDepthTextureMode(Camera::kDepthTexDepthNormalsBit);
    CullResults again;
    camera->Cull(again);
    camera->Render(again, Camera::kRenderFlagSetRenderTarget);
    names = passNames();
    const auto glassAt = std::find(names.begin(), names.end(), "GlassBase");
    const auto normalsAt = std::find(names.begin(), names.end(), "TransparentNormals");
    ASSERT_NE(glassAt, names.end());
    ASSERT_NE(normalsAt, names.end());
    EXPECT_LT(glassAt, normalsAt) << "added after the transparent queue drew";
    EXPECT_EQ(std::count(names.begin(), names.end(), "TransparentNormals"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "OpaqueNormals"), 0) << "the opaque ones came from the deferred pass";
    g_Materials = &materials;
}

// Objects drawn forward after the deferred ones go into the depth texture:
// under a shadowed main light only the shadow receivers, all of them when the
// camera asks for depth.
TEST_F(DeferredTest, ForwardObjectsJoinTheDepthTextureForAShadowedSunOrWhenDepthIsAsked) {
    GetGraphicsCaps().supportsDepthTextures = true;
    class DepthShaders : public EngineShaders {
    public:
        Shader* FindShader(const char* name) override {
            if (std::string(name) == "Hidden/Camera-DepthTexture") return AsShader(depth);
            return EngineShaders::FindShader(name);
        }
        TestShader* depth = nullptr;
    } engine;
    g_Materials = &engine;
    const int renderType = engine.GetShaderTagID("RenderType");
    const int opaqueTag = engine.GetShaderTagID("Opaque");
    TestShader& depth = engine.NewShader();
    depth.subShaders.push_back({{{"Depth", 0, 0}}, {{renderType, opaqueTag}}, -1});
    engine.depth = &depth;
    TestShader& forward = engine.ForwardShader({{"Base", kLightModeForwardBase, 0}});
    forward.subShaders[0].tags[renderType] = opaqueTag;
    Object("Receiver", Vector3f(0, 0, 5), engine.NewMaterial(forward));
    Object("Caster", Vector3f(1, 0, 6), engine.NewMaterial(forward))->SetReceiveShadows(false);
    Light* sun = NewLight("Sun", kLightDirectional, Vector3f(0, 5, 0));
    ShadowSettings shadows;
    shadows.m_Type = 1;
    sun->SetShadows(shadows);
    auto depthDraws = [this] {
        std::vector<std::string> names;
        for (const DrawRecord& d : draws)
            if (d.pass == "Depth") names.push_back(d.renderer);
        std::sort(names.begin(), names.end());
        return names;
    };

    CullResults results;
    camera->Cull(results);
    camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    EXPECT_EQ(depthDraws(), std::vector<std::string>{"Receiver"});

    draws.clear();
    camera->SetDepthTextureMode(Camera::kDepthTexDepthBit);
    CullResults again;
    camera->Cull(again);
    camera->Render(again, Camera::kRenderFlagSetRenderTarget);
    EXPECT_EQ(depthDraws(), (std::vector<std::string>{"Caster", "Receiver"}));
    DestroyLight(sun);
    g_Materials = &materials;
}

// The frame's shadow fade goes to the built-in values every deferred frame;
// without dual lightmaps the lightmaps never fade.
TEST_F(DeferredTest, TheShadowFadeConstantsAreTheFramesAndLightmapsKeepFullStrength) {
    GetStandInRenderingEnvironment().quality.shadowDistance = 20.f;
    camera->SetFar(100.f);
    TestShader& deferred = materials.NewShader();
    deferred.subShaders.push_back(
        {{{"PrePassBase", kLightModePrePassBase, 0}, {"PrePassFinal", kLightModePrePassFinal, 0}}, {}, -1});
    deferred.defaults[3] = 0;
    Object("Lit", Vector3f(0, 0, 5), materials.NewMaterial(deferred));
    CullResults results;
    camera->Cull(results);
    camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    Vector4f fade, center;
    CalculateShadowFadeParameters(*camera, fade, center, 1.f);
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    int lightmapFade = -1, fadeCenter = -1;
    ASSERT_TRUE(GetBuiltinVectorParamIndex("orvan_LightmapFade", lightmapFade));
    ASSERT_TRUE(GetBuiltinVectorParamIndex("orvan_ShadowFadeCenterAndType", fadeCenter));
    const Vector4f lm = values.GetVectorParam(lightmapFade);
    EXPECT_FLOAT_EQ(lm.x, 0.f);
    EXPECT_FLOAT_EQ(lm.y, fade.y);
    EXPECT_FLOAT_EQ(lm.z, 1.f);
    EXPECT_FLOAT_EQ(lm.w, 1.f);
    const Vector4f c = values.GetVectorParam(fadeCenter);
    EXPECT_FLOAT_EQ(c.x, center.x);
    EXPECT_FLOAT_EQ(c.z, center.z);
    EXPECT_FLOAT_EQ(c.w, center.w);
}

// A real-time point light wholly inside the view first marks its volume
// (reference 192) and then lights only the marked pixels (128 + 16); one
// that crosses the near plane is drawn unmarked (128).
TEST_F(DeferredTest, APointLightBetweenThePlanesMarksItsVolumeBeforeItsPass) {
    class LightingShaders : public EngineShaders {
    public:
        Shader* FindShader(const char* name) override {
            if (std::string(name) != "Hidden/Internal-PrePassLighting") return EngineShaders::FindShader(name);
            if (!lighting) {
                lighting = &NewShader();
                lighting->subShaders.push_back({{{"Light", 0, 0}}, {}, -1});
            }
            return AsShader(lighting);
        }
        TestShader* lighting = nullptr;
    } engine;
    g_Materials = &engine;
    TestShader& deferred = engine.NewShader();
    deferred.subShaders.push_back({{{"PrePassBase", kLightModePrePassBase, 0}}, {}, -1});
    deferred.defaults[3] = 0;
    Object("Lit", Vector3f(0, 0, 5), engine.NewMaterial(deferred));
    auto stencilRefs = [this](const Vector3f& at) {
        Light* lamp = NewLight("Lamp", kLightPoint, at);
        lamp->SetRange(1.f);
        scope.device.ClearCalls();
        CullResults results;
        camera->Cull(results);
        camera->Render(results, Camera::kRenderFlagSetRenderTarget);
        // The light's references: those after the base pass's last one.
        std::vector<std::string> refs;
        for (const std::string& call : scope.device.Filter({"SetStencilState", "SetPassWithShader"}))
            refs.push_back(call.substr(call.rfind(' ') + 1));
        DestroyLight(lamp);
        return refs;
    };
    auto contains = [](const std::vector<std::string>& refs, const std::vector<std::string>& run) {
        return std::search(refs.begin(), refs.end(), run.begin(), run.end()) != refs.end();
    };
    const std::vector<std::string> inside = stencilRefs(Vector3f(0, 0, 5));
    EXPECT_TRUE(contains(inside, {"192)", "144)"})) << ::testing::PrintToString(inside);
    const std::vector<std::string> crossing = stencilRefs(Vector3f(0, 0, 0.5f));
    EXPECT_FALSE(contains(crossing, {"192)", "144)"})) << ::testing::PrintToString(crossing);
    EXPECT_TRUE(std::find(crossing.begin(), crossing.end(), "128)") != crossing.end())
        << ::testing::PrintToString(crossing);
    g_Materials = &materials;
}

// The base pass and the lights own the stencil buffer; the final pass and
// what follows use the passes' own stencil settings again.
TEST_F(DeferredTest, PassesSetNoStencilOfTheirOwnFromTheBasePassToTheEndOfTheLighting) {
    class StencilWatch : public EngineShaders {
    public:
        void SetPassStencilEnabled(bool enabled) override { stencilOn = enabled; }
        const ChannelAssigns* SetPassWithShader(Material& m, int pass, Shader& s, int sub) override {
            const ChannelAssigns* channels = EngineShaders::SetPassWithShader(m, pass, s, sub);
            seen.push_back(passes.back().pass + (stencilOn ? ":on" : ":off"));
            return channels;
        }
        bool stencilOn = true;
        std::vector<std::string> seen;
    } engine;
    g_Materials = &engine;
    TestShader& deferred = engine.NewShader();
    deferred.subShaders.push_back(
        {{{"PrePassBase", kLightModePrePassBase, 0}, {"PrePassFinal", kLightModePrePassFinal, 0}}, {}, -1});
    deferred.defaults[3] = 0;
    Object("Lit", Vector3f(0, 0, 5), engine.NewMaterial(deferred));
    CullResults results;
    camera->Cull(results);
    camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    // On OpenGL ES 2 the base pass draws again into the depth texture.
    EXPECT_EQ(engine.seen, (std::vector<std::string>{"PrePassBase:off", "PrePassBase:off", "PrePassFinal:on"}));
    EXPECT_TRUE(engine.stencilOn);
    g_Materials = &materials;
}

}  // namespace
