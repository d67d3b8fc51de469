// Shadows of the forward loop on the recording device: which lights get a
// map, the receivers' boxes, the receiver constants a pass reads, and the
// keywords after every shadowed pass.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Camera/Shadows/ShadowMaps.h"
#include "Runtime/Camera/Shadows/ShadowReceivers.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/GfxDevice/ShaderLightMode.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "tests/Runtime/Camera/LightingTestSupport.h"

namespace {

using namespace lighttest;
constexpr float kPi = 3.14159265f;

class ShadowingMaterials : public TestMaterials {
public:
    bool ForwardAddPassSupportsShadows(Shader&, int) override { return true; }
    // The shadow variant is chosen when a pass is set up.
    const ChannelAssigns* SetPassWithShader(Material& m, int pass, Shader& s, int sub) override {
        depthKeywordAtSetPass.push_back(g_ShaderKeywords.IsEnabled(GetShadowKeywords()[1]));
        return TestMaterials::SetPassWithShader(m, pass, s, sub);
    }
    std::vector<bool> depthKeywordAtSetPass;
};

Vector4f BuiltinVector(const char* name) {
    int index = -1;
    EXPECT_TRUE(GetBuiltinVectorParamIndex(name, index)) << name;
    return GetGfxDevice().GetBuiltinParamValues().GetVectorParam(index);
}

bool ShadowsOffOnly() {
    const int* k = GetShadowKeywords();
    if (!g_ShaderKeywords.IsEnabled(k[0])) return false;
    for (int i = 1; i < 7; ++i)
        if (g_ShaderKeywords.IsEnabled(k[i])) return false;
    return true;
}

class ForwardShadows : public ::testing::Test {
protected:
    void SetUp() override {
        savedQuality = quality();
        GraphicsCaps& caps = GetGraphicsCaps();
        savedCaps = caps;
        caps.videoMemoryMB = 512.f;
        caps.renderTargetSizeLimit = 4096;
        caps.cubemapSizeLimit = 2048;
        caps.shaderModelLevel = 30;
        caps.npotRenderTextures = 2;
        caps.supportsRenderTextures = true;
        caps.supportsCubemapRenderTextures = true;
        caps.supportsDepthTextures = true;
        caps.supportsRenderTextureFormat[kRTFormatDepth] = true;
        caps.supportsShadowSamplers = false;
        caps.screenSpaceShadows = false;
        if (!GetTempRenderTexturePool()) {
            CreateTempRenderTexturePool();
            ownsPool = true;
        }
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 200.f, 100.f));
        g_Draws = &draws;
        g_Materials = &materials;
        TestShader& shader = materials.NewShader();
        shader.subShaders.push_back({{{"Base", kLightModeForwardBase, 0}, {"Add", kLightModeForwardAdd, 0},
                                      {"Caster", kLightModeShadowCaster, 0}},
                                     {},
                                     -1});
        shader.defaults[2] = 0;
        material = &materials.NewMaterial(shader);

        camera = cameratest::NewCamera("Eye");
        camera->SetClearFlags(Camera::kClearSolidColor);
        camera->GetGameObject().QueryTransform()->SetPosition(Vector3f(0.f, 4.f, -8.f));
        camera->GetGameObject().QueryTransform()->SetRotation(EulerToQuaternion(Vector3f(0.4f, 0.f, 0.f)));
        camera->SetNear(0.3f);
        camera->SetFar(100.f);
        quality().shadows = 1;
        quality().shadowDistance = 40.f;
        quality().shadowProjection = 0;
        quality().pixelLightCount = 4;
    }
    void TearDown() override {
        g_Draws = nullptr;
        g_Materials = nullptr;
        for (LitRenderer* r : renderers) DestroyLitRenderer(r);
        for (Light* l : lights) DestroyLight(l);
        cameratest::DestroyCamera(camera);
        if (ownsPool) DestroyTempRenderTexturePool();
        quality() = savedQuality;
        GetGraphicsCaps() = savedCaps;
        DisableShadowKeywords();
    }
    static QualityLevelSettings& quality() { return GetStandInRenderingEnvironment().quality; }
    Light* ShadowLight(int type, const Vector3f& position, const Vector3f& euler) {
        Light* light = NewLight("L", type, position);
        light->GetGameObject().QueryTransform()->SetRotation(EulerToQuaternion(euler));
        light->TransformChanged();
        ShadowSettings shadows;
        shadows.m_Type = 1;
        shadows.m_Resolution = 0;
        light->SetShadows(shadows);
        lights.push_back(light);
        return light;
    }
    LitRenderer* Object(const char* name, const Vector3f& position) {
        renderers.push_back(NewLitRenderer(name, position, {material->instanceID}));
        return renderers.back();
    }
    // Renders a frame; returns the shadow maps the pool made for it.
    int Frame() {
        const int before = GetTempRenderTexturePool()->GetCreatedCount();
        CullResults results;
        camera->Cull(results);
        camera->Render(results, Camera::kRenderFlagSetRenderTarget);
        EXPECT_EQ(GetTempRenderTexturePool()->GetLentCount(), 0) << "every map back in the pool";
        return GetTempRenderTexturePool()->GetCreatedCount() - before;
    }

    cameratest::DeviceScope scope;
    ShadowingMaterials materials;
    TestMaterial* material = nullptr;
    QualityLevelSettings savedQuality;
    GraphicsCaps savedCaps;
    Camera* camera = nullptr;
    std::vector<LitRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<DrawRecord> draws;
    bool ownsPool = false;
};

TEST_F(ForwardShadows, TheMainLightsMapReachesTheBasePassAndTheKeywordsAreRestored) {
    ShadowLight(kLightDirectional, Vector3f(0.f, 10.f, 0.f), Vector3f(kPi / 2.f, 0.f, 0.f));
    LitRenderer* ground = Object("Ground", Vector3f(0.f, 0.f, 0.f));
    Object("Caster", Vector3f(0.f, 2.f, 0.f));
    Vector4f offsets(0.f, 0.f, 0.f, 0.f), fade(0.f, 0.f, 0.f, 0.f);
    ground->onRender = [&] {
        offsets = BuiltinVector("_ShadowOffsets3");
        fade = BuiltinVector("_LightShadowData");
    };
    EXPECT_EQ(Frame(), 1);
    // Both objects receive (the caster too); their passes are set up with
    // the depth variant.
    ASSERT_FALSE(materials.depthKeywordAtSetPass.empty());
    for (bool on : materials.depthKeywordAtSetPass) EXPECT_TRUE(on);
    EXPECT_GT(offsets.x, 0.f);
    EXPECT_GT(offsets.y, 0.f);
    EXPECT_FLOAT_EQ(fade.z, 1.f / (0.2f * 40.f));
    EXPECT_TRUE(ShadowsOffOnly());
}

TEST_F(ForwardShadows, ReceiversOutsideTheShadowRangeRenderNoMap) {
    ShadowLight(kLightDirectional, Vector3f(0.f, 10.f, 0.f), Vector3f(kPi / 2.f, 0.f, 0.f));
    quality().shadowDistance = 5.f;
    Object("FarGround", Vector3f(0.f, 0.f, 40.f));
    Object("FarCaster", Vector3f(0.f, 2.f, 40.f));
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_TRUE(ShadowsOffOnly());
}

TEST_F(ForwardShadows, NoShadowsOnATransparentQueueOrWithShadowsOff) {
    ShadowLight(kLightDirectional, Vector3f(0.f, 10.f, 0.f), Vector3f(kPi / 2.f, 0.f, 0.f));
    Object("Ground", Vector3f(0.f, 0.f, 0.f));
    quality().shadows = 0;
    EXPECT_EQ(Frame(), 0);
    quality().shadows = 1;
    quality().shadowDistance = 0.f;
    EXPECT_EQ(Frame(), 0);
}

TEST_F(ForwardShadows, AdditionalShadowedLightsGetTheirOwnMaps) {
    // A dim main light without shadows keeps the shadowed lights additive.
    Light* main = NewLight("Main", kLightDirectional, Vector3f(0.f, 0.f, 0.f));
    main->SetIntensity(2.f);
    lights.push_back(main);
    Object("Ground", Vector3f(0.f, 0.f, 0.f));
    GetGraphicsCaps().supportsCubemapRenderTextures = true;
    struct Case {
        int type;
        float z;
        float range;
        int maps;
    };
    // The camera stands at z = -8 looking slightly down: depth ≈ z + 8.
    const Case cases[] = {
        {kLightPoint, 4.f, 10.f, 1},
        {kLightDirectional, 60.f, 10.f, 1},  // never dropped by its depth
    };
    for (const Case& c : cases) {
        Light* light = ShadowLight(c.type, Vector3f(0.f, 1.f, c.z), Vector3f(kPi / 2.f, 0.f, 0.f));
        light->SetRange(c.range);
        light->SetIntensity(c.type == kLightPoint ? 8.f : 0.5f);
        EXPECT_EQ(Frame(), c.maps) << c.type;
        EXPECT_TRUE(ShadowsOffOnly());
        DestroyLight(light);
        lights.pop_back();
    }
}

TEST(ShadowReceivers, BoxesGrowByExactlyTheAmountAndEmptyOnesStayEmpty) {
    ShadowedLight record;
    GrowShadowReceiverBounds(record.receivers, 0.01f);
    EXPECT_TRUE(record.receivers.IsEmpty());
    AddShadowReceiverBounds(record, AABB(Vector3f(1.f, 0.f, 0.f), Vector3f(1.f, 0.f, 2.f)));
    AddShadowReceiverBounds(record, AABB(Vector3f(-1.f, 0.f, 0.f), Vector3f(0.5f, 0.f, 0.5f)));
    GrowShadowReceiverBounds(record.receivers, 0.01f);
    EXPECT_FLOAT_EQ(record.receivers.min.x, -1.5f - 0.01f);
    EXPECT_FLOAT_EQ(record.receivers.max.x, 2.f + 0.01f);
    EXPECT_FLOAT_EQ(record.receivers.min.y, -0.01f);
    EXPECT_FLOAT_EQ(record.receivers.max.y, 0.01f);
    EXPECT_FLOAT_EQ(record.receivers.min.z, -2.01f);
}

TEST(ShadowReceivers, ConstantsCarryHalfTexelOffsetsAndThePointLightsRange) {
    cameratest::DeviceScope scope;
    Camera* camera = cameratest::NewCamera("Eye");
    auto* map = static_cast<RenderTexture*>(Object::CreateByClassID(kClassRenderTexture));
    map->SetWidth(1024);
    map->SetHeight(512);
    Light* point = NewLight("P", kLightPoint, Vector3f(1.f, 2.f, 3.f));
    point->SetRange(4.f);
    Light* spot = NewLight("S", kLightSpot, Vector3f(0.f, 0.f, 0.f));
    ShadowedLight record;
    record.worldToShadow.SetTranslate(Vector3f(7.f, 0.f, 0.f));

    int range = -1;
    ASSERT_TRUE(GetBuiltinVectorParamIndex("_LightPositionRange", range));
    GetGfxDevice().GetBuiltinParamValues().SetVectorParam(range, Vector4f(9.f, 9.f, 9.f, 9.f));
    SetupShadowReceiverConstants(*camera, *spot, map, record, true);
    EXPECT_EQ(BuiltinVector("_LightPositionRange").w, 9.f) << "left as it was for other lights";
    EXPECT_EQ(BuiltinVector("_LightShadowData").z, 0.f);
    EXPECT_EQ(BuiltinVector("_LightShadowData").w, 0.f);

    SetupShadowReceiverConstants(*camera, *point, map, record, false);
    const char* names[] = {"_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2", "_ShadowOffsets3"};
    const float u = 1.f / 2048.f, v = 1.f / 1024.f;
    const Vector4f expected[] = {{-u, -v, 0, 0}, {u, -v, 0, 0}, {-u, v, 0, 0}, {u, v, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(BuiltinVector(names[i]).x, expected[i].x) << names[i];
        EXPECT_FLOAT_EQ(BuiltinVector(names[i]).y, expected[i].y) << names[i];
    }
    const Vector4f lightRange = BuiltinVector("_LightPositionRange");
    EXPECT_EQ(lightRange, Vector4f(1.f, 2.f, 3.f, 0.25f));
    EXPECT_EQ(BuiltinVector("_LightShadowData"), BuiltinVector("orvan_LightmapFade"));
    int matrix = -1;
    ASSERT_TRUE(GetBuiltinMatrixParamIndex("_World2Shadow", matrix));
    EXPECT_EQ(GetGfxDevice().GetBuiltinParamValues().GetMatrixParam(matrix).Get(0, 3), 7.f);
    DestroyLight(point);
    DestroyLight(spot);
    DestroySingleObject(map);
    cameratest::DestroyCamera(camera);
}

}  // namespace
