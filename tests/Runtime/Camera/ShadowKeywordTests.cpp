// The shadow keywords, the cascade parameters and the screen-space blur.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "tests/Runtime/Camera/LightingTestSupport.h"

namespace {

using namespace cameratest;
using namespace lighttest;

std::vector<std::string> EnabledShadowKeywords() {
    std::vector<std::string> names;
    const int* k = GetShadowKeywords();
    for (int i = 0; i < 7; ++i)
        if (g_ShaderKeywords.IsEnabled(k[i])) names.push_back(GetShaderKeywordName(k[i]));
    return names;
}

TEST(ShadowKeywords, SevenAreCreatedOnceInOrder) {
    InitializeShadowKeywords();
    const int* k = GetShadowKeywords();
    const char* expected[] = {"SHADOWS_OFF",  "SHADOWS_DEPTH",         "SHADOWS_SCREEN", "SHADOWS_CUBE",
                              "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE"};
    const int count = GetShaderKeywordCount();
    for (int i = 0; i < 7; ++i) {
        EXPECT_STREQ(GetShaderKeywordName(k[i]), expected[i]);
        if (i > 0) {
            EXPECT_EQ(k[i], k[i - 1] + 1);
        }
    }
    InitializeShadowKeywords();
    EXPECT_EQ(GetShaderKeywordCount(), count);
    EXPECT_EQ(GetShadowProjectionParamsID(), GetShaderPropertyID("_ShadowProjectionParams"));
}

TEST(ShadowKeywords, SelectionFollowsLightAndDevice) {
    DeviceScope scope;
    GraphicsCaps& caps = GetGraphicsCaps();
    struct Case {
        const char* what;
        int lightType, shadowType;
        bool screenSpace, soft, native, noSpotComparison, screenSpaceCaps;
        int projection;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"spot, no comparison for spots", 0, 1, false, false, true, true, false, 1, {"SHADOWS_DEPTH"}},
        {"spot, native", 0, 1, false, false, true, false, false, 1, {"SHADOWS_DEPTH", "SHADOWS_NATIVE"}},
        {"directional collected on screen", 1, 1, true, false, true, false, true, 0, {"SHADOWS_SCREEN"}},
        {"directional on screen, native", 1, 1, true, false, true, false, false, 0,
         {"SHADOWS_SCREEN", "SHADOWS_NATIVE"}},
        {"soft directional, stable fit", 1, 2, false, true, false, false, false, 1,
         {"SHADOWS_DEPTH", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES"}},
        {"soft not allowed", 1, 2, false, false, false, false, false, 0, {"SHADOWS_DEPTH"}},
        {"point", 2, 2, false, true, true, false, false, 1, {"SHADOWS_CUBE", "SHADOWS_SOFT"}},
    };
    for (const Case& c : cases) {
        caps.supportsShadowSamplers = c.native;
        caps.noComparisonDepthForSpotLights = c.noSpotComparison;
        caps.screenSpaceShadows = c.screenSpaceCaps;
        GetStandInRenderingEnvironment().quality.shadowProjection = c.projection;
        DisableShadowKeywords();
        SelectShadowKeywords(c.lightType, c.shadowType, c.screenSpace, c.soft);
        EXPECT_EQ(EnabledShadowKeywords(), c.expected) << c.what;
    }
    DisableShadowKeywords();
    EXPECT_EQ(EnabledShadowKeywords(), (std::vector<std::string>{"SHADOWS_OFF"}));
}

TEST(ShadowKeywords, DeviceAndQualityDecideShadowsAndSoftShadows) {
    DeviceScope scope;
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.shaderModelLevel = 20;
    caps.supportsRenderTextures = true;
    caps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    caps.supportsCubemapRenderTextures = true;
    caps.npotRenderTextures = 1;
    EXPECT_TRUE(DeviceSupportsShadows());
    caps.npotRenderTextures = 0;
    EXPECT_FALSE(DeviceSupportsShadows());

    QualityLevelSettings& quality = GetStandInRenderingEnvironment().quality;
    quality.shadows = 2;
    quality.shadowDistance = 50.f;
    EXPECT_TRUE(SoftShadowsEnabled());
    quality.shadowDistance = 0.f;
    EXPECT_FALSE(SoftShadowsEnabled());
    quality.shadowDistance = 50.f;
    caps.noSoftShadows = true;
    EXPECT_FALSE(SoftShadowsEnabled());
}

TEST(ShadowCascadeParams, LandInTheBuiltinValues) {
    DeviceScope scope;
    Matrix4x4f m[4];
    for (int i = 0; i < 4; ++i) m[i].SetScale(Vector3f(float(i + 1), 1.f, 1.f));
    const float d[5] = {0.3f, 2.f, 8.f, 20.f, 50.f};
    const Vector4f s[4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    SetCascadeShaderParams(m, d, s);
    const BuiltinShaderParamValues& values = scope.device.GetBuiltinParamValues();
    int index = -1;
    ASSERT_TRUE(GetBuiltinMatrixParamIndex("_World2Shadow3", index));
    EXPECT_EQ(values.GetMatrixParam(index).Get(0, 0), 4.f);
    ASSERT_TRUE(GetBuiltinVectorParamIndex("_LightSplitsFar", index));
    EXPECT_EQ(values.GetVectorParam(index), Vector4f(2.f, 8.f, 20.f, 50.f));
    ASSERT_TRUE(GetBuiltinVectorParamIndex("orvan_ShadowSplitSpheres2", index));
    EXPECT_EQ(values.GetVectorParam(index), s[2]);
    ASSERT_TRUE(GetBuiltinVectorParamIndex("orvan_ShadowSplitSqRadii", index));
    EXPECT_EQ(values.GetVectorParam(index), Vector4f(4.f, 8.f, 12.f, 16.f));
}

TEST(ShadowBlur, ScreenFactorIsClampedToOneAndTwo) {
    EXPECT_FLOAT_EQ(ShadowBlurScreenFactor(640.f, 480.f), 1.f);
    EXPECT_FLOAT_EQ(ShadowBlurScreenFactor(1280.f, 960.f), 2.f);
    EXPECT_FLOAT_EQ(ShadowBlurScreenFactor(320.f, 240.f), 1.f);
    EXPECT_FLOAT_EQ(ShadowBlurScreenFactor(800.f, 480.f), 1.25f);
}

// Blur shaders found by name, the rotated one supported or not; the offsets
// written into the materials are kept.
class BlurMaterials : public TestMaterials {
public:
    Shader* FindShader(const char* name) override {
        if (std::string(name) == "Hidden/Shadow-ScreenBlur") return AsShader(plain);
        if (std::string(name) == "Hidden/Shadow-ScreenBlurRotated") return AsShader(rotated);
        return nullptr;
    }
    bool IsShaderSupported(Shader& s) override { return &Of(s) != rotated || rotatedSupported; }
    Material* CreateMaterial(Shader& s, int) override { return AsMaterial(&NewMaterial(Of(s))); }
    void SetColor(Material& m, int id, const ColorRGBAf& c) override { colors[{Of(m).instanceID, id}] = c; }

    TestShader* plain = nullptr;
    TestShader* rotated = nullptr;
    bool rotatedSupported = false;
    std::map<std::pair<int, int>, ColorRGBAf> colors;
};

TEST(ShadowBlur, UsesTheRotatedMaterialOnlyWhereItsShaderRuns) {
    DeviceScope scope;
    const bool ownsPool = !GetTempRenderTexturePool();
    if (ownsPool) CreateTempRenderTexturePool();
    BlurMaterials materials;
    materials.plain = &materials.ForwardShader({{"BLUR", 0}});
    materials.rotated = &materials.ForwardShader({{"ROTATED", 0}});
    GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 640.f, 480.f));
    // The blurred texture takes the current camera's size.
    Camera* camera = NewCamera("Blur camera");
    GetRenderManager().SetCurrentCamera(camera);
    for (bool supported : {false, true}) {
        SCOPED_TRACE(supported);
        materials.rotatedSupported = supported;
        materials.passes.clear();
        RenderTexture* src = GetTempRenderTexturePool()->GetTemporary(64, 64, 0, kRTFormatARGB32);
        ASSERT_NE(src, nullptr);
        RenderTexture* dst = BlurScreenShadows(src, 100.f, 4.f, 1.f);
        ASSERT_NE(dst, nullptr);
        EXPECT_NE(dst, src);
        EXPECT_EQ(GetLastShadowBlurKind(), supported ? 1 : 0);
        EXPECT_FLOAT_EQ(GetLastShadowBlurSoftness(), supported ? 3.2f : 4.f);
        ASSERT_EQ(materials.passes.size(), 1u);
        EXPECT_EQ(materials.passes[0].pass, supported ? "ROTATED" : "BLUR");
        // Tap 0 scaled by softness × screen factor × one texel of the source.
        const ColorRGBAf tap0 = materials.colors[{materials.passes[0].material, GetShaderPropertyID("_BlurOffsets0")}];
        EXPECT_NEAR(tap0.r, -0.957152f * GetLastShadowBlurSoftness() / 64.f, 1e-6f);
        EXPECT_EQ(scope.device.CountCalls("ImmediateVertex"), supported ? 8 : 4);
        GetTempRenderTexturePool()->ReleaseTemporary(dst);
    }
    GetRenderManager().SetCurrentCamera(nullptr);
    DestroyCamera(camera);
    if (ownsPool) DestroyTempRenderTexturePool();
}

}  // namespace
