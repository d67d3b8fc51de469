// Fog, ambient light, the global textures and the spot cookie of the
// render settings, and their stored form.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/FogMode.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Camera/TransferTestSupport.h"

namespace {

using namespace cameratest;

class RenderSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = static_cast<RenderSettings*>(Object::CreateByClassID(kClassRenderSettings));
        settings->Reset();
    }
    void TearDown() override { DestroySingleObject(settings); }

    Vector4f Builtin(const char* name) {
        int index = -1;
        EXPECT_TRUE(GetBuiltinVectorParamIndex(name, index)) << name;
        return scope.device.GetBuiltinParamValues().GetVectorParam(index);
    }

    DeviceScope scope;
    RenderSettings* settings = nullptr;
};

TEST_F(RenderSettingsTest, FogReachesTheDeviceOnlyWhileOn) {
    settings->SetFog(true);
    settings->SetFogMode(1);
    settings->SetLinearFogStart(5.f);
    settings->SetLinearFogEnd(50.f);
    settings->SetFogDensity(0.25f);
    settings->ApplyFog();
    EXPECT_EQ(Builtin("orvan_FogStart"), Vector4f(5.f, 5.f, 5.f, 5.f));
    EXPECT_EQ(Builtin("orvan_FogEnd"), Vector4f(50.f, 50.f, 50.f, 50.f));
    EXPECT_EQ(Builtin("orvan_FogDensity"), Vector4f(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_EQ(GetCurrentFogMode(), kFogLinear);

    settings->SetFog(false);
    settings->ApplyFog();
    EXPECT_EQ(Builtin("orvan_FogStart").x, 10000.f);
    EXPECT_EQ(Builtin("orvan_FogEnd").x, 20000.f);
    EXPECT_EQ(Builtin("orvan_FogDensity").x, 0.f);
    EXPECT_EQ(GetCurrentFogMode(), kFogDisabled);
}

TEST_F(RenderSettingsTest, FogColourIsLinearisedInLinearSpace) {
    settings->SetFogColor(ColorRGBAf(0.5f, 0.02f, 1.f, 0.3f));
    GetStandInRenderingEnvironment().colorSpace = 1;
    settings->ApplyFog();
    const Vector4f c = Builtin("orvan_FogColor");
    EXPECT_NEAR(c.x, 0.2140411f, 1e-5f);
    EXPECT_NEAR(c.y, 0.02f / 12.92f, 1e-7f);
    EXPECT_FLOAT_EQ(c.z, 1.f);
    EXPECT_FLOAT_EQ(c.w, 0.3f);
}

TEST_F(RenderSettingsTest, TheAmbientSetterReappliesTheFog) {
    settings->SetFog(true);
    settings->SetFogMode(1);
    settings->SetLinearFogStart(7.f);
    settings->SetAmbientLight(ColorRGBAf(0.2f, 0.2f, 0.2f, 1.f));
    EXPECT_EQ(Builtin("orvan_FogStart").x, 7.f);

    // The device gets the halved colour, linearised in linear space.
    const BuiltinShaderParamValues& values = scope.device.GetBuiltinParamValues();
    settings->SetupAmbient();
    EXPECT_EQ(values.GetVectorParam(kShaderVecLightModelAmbient), Vector4f(0.1f, 0.1f, 0.1f, 0.5f));
    GetStandInRenderingEnvironment().colorSpace = 1;
    settings->SetupAmbient();
    const Vector4f linear = values.GetVectorParam(kShaderVecLightModelAmbient);
    EXPECT_NEAR(linear.x, 0.0166f, 1e-4f);
    EXPECT_EQ(linear.w, 0.5f);
}

TEST_F(RenderSettingsTest, CheckConsistencyClampsDensityAndHaloStrength) {
    settings->SetFogDensity(2.f);
    settings->SetHaloStrength(-1.f);
    settings->CheckConsistency();
    EXPECT_EQ(settings->GetFogDensity(), 1.f);
    EXPECT_EQ(settings->GetHaloStrength(), 0.f);
}

TEST_F(RenderSettingsTest, FogFactorIsSquaredExponentialWhateverTheMode) {
    settings->SetFogDensity(0.01f);
    EXPECT_EQ(settings->CalculateFogFactor(100.f), 0.f);  // fog off
    settings->SetFog(true);
    for (int mode : {1, 2, 3}) {
        settings->SetFogMode(mode);
        EXPECT_EQ(settings->CalculateFogFactor(0.f), 0.f);
        EXPECT_NEAR(settings->CalculateFogFactor(100.f), 1.f - std::exp(-1.f), 1e-6f);
    }
}

TEST_F(RenderSettingsTest, LoadingPublishesTheGlobalTexturesAndDisablesLights) {
    IMaterialServices& services = GetMaterialServices();
    settings->OnAfterLoad(kAfterLoadCreatedFromCode);
    ASSERT_NE(GetLightAttenuationTexture(), nullptr);
    EXPECT_EQ(services.GetGlobalTexture(GetShaderPropertyID("_LightTextureB0")), GetLightAttenuationTexture());
    EXPECT_EQ(services.GetGlobalTexture(GetShaderPropertyID("_HaloFalloff")), GetHaloFalloffTexture());
    EXPECT_EQ(scope.device.CountCalls("DisableLights"), 1);

    auto* halo = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    settings->SetHaloTexture(PPtr<Texture2D>(halo));
    settings->OnAfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(services.GetGlobalTexture(GetShaderPropertyID("_HaloFalloff")), halo);
    DestroySingleObject(halo);
}

TEST_F(RenderSettingsTest, TheSpotCookieFallsBackToTheBuiltinSoftCookie) {
    EXPECT_EQ(settings->GetSpotCookie(), nullptr);
    auto* soft = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    GetStandInRenderingEnvironment().RegisterBuiltinResource(kClassTexture2D, "Soft.psd", soft);
    EXPECT_EQ(settings->GetSpotCookie(), soft);
    auto* own = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    settings->SetSpotCookie(PPtr<Texture2D>(own));
    EXPECT_EQ(settings->GetSpotCookie(), own);
    DestroySingleObject(own);
    DestroySingleObject(soft);
}

TEST_F(RenderSettingsTest, EveryStoredFieldRoundTrips) {
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    settings->SetFog(true);
    settings->SetFogColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    settings->SetFogMode(2);
    settings->SetFogDensity(0.5f);
    settings->SetLinearFogStart(3.f);
    settings->SetLinearFogEnd(30.f);
    settings->SetAmbientLight(ColorRGBAf(0.6f, 0.7f, 0.8f, 0.9f));
    settings->SetSkyboxMaterial(PPtr<Material>(-1234));
    settings->SetHaloStrength(0.25f);
    settings->SetFlareStrength(0.75f);
    settings->SetFlareFadeSpeed(6.f);
    settings->SetHaloTexture(PPtr<Texture2D>(texture));
    settings->SetSpotCookie(PPtr<Texture2D>(-5678));
    const Bytes bytes = Write(*settings);

    auto* copy = static_cast<RenderSettings*>(Object::CreateByClassID(kClassRenderSettings));
    EXPECT_EQ(Read(*copy, bytes), bytes.size());
    EXPECT_TRUE(copy->GetFog());
    EXPECT_EQ(copy->GetFogColor(), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(copy->GetFogMode(), 2);
    EXPECT_EQ(copy->GetFogDensity(), 0.5f);
    EXPECT_EQ(copy->GetLinearFogStart(), 3.f);
    EXPECT_EQ(copy->GetLinearFogEnd(), 30.f);
    EXPECT_EQ(copy->GetAmbientLight(), ColorRGBAf(0.6f, 0.7f, 0.8f, 0.9f));
    EXPECT_EQ(copy->GetSkyboxMaterialPPtr().GetInstanceID(), -1234);
    EXPECT_EQ(copy->GetHaloStrength(), 0.25f);
    EXPECT_EQ(copy->GetFlareStrength(), 0.75f);
    EXPECT_EQ(copy->GetFlareFadeSpeed(), 6.f);
    EXPECT_EQ(copy->GetHaloTexturePPtr().GetInstanceID(), texture->GetInstanceID());
    EXPECT_EQ(copy->GetSpotCookiePPtr().GetInstanceID(), -5678);

    const TypeTree tree = TreeOf(*settings);
    EXPECT_EQ(ChildFields(tree),
              (std::vector<std::string>{"m_Fog:bool", "m_FogColor:ColorRGBA", "m_FogMode:int", "m_FogDensity:float",
                                        "m_LinearFogStart:float", "m_LinearFogEnd:float", "m_AmbientLight:ColorRGBA",
                                        "m_SkyboxMaterial:PPtr<Material>", "m_HaloStrength:float",
                                        "m_FlareStrength:float", "m_FlareFadeSpeed:float",
                                        "m_HaloTexture:PPtr<Texture2D>", "m_SpotCookie:PPtr<Texture2D>"}));
    EXPECT_EQ(FindChild(tree, "m_SkyboxMaterial")->m_MetaFlag & 0x800, 0x800);
    EXPECT_EQ(FindChild(tree, "m_HaloStrength")->m_MetaFlag & 0x800, 0);
    EXPECT_EQ(RemappedReferences(*settings), (std::vector<int>{-1234, texture->GetInstanceID(), -5678}));

    DestroySingleObject(copy);
    DestroySingleObject(texture);
}

}  // namespace
