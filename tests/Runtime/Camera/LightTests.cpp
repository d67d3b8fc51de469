// The light component: defaults and derived values, the consistency rules,
// colour in linear space, cookies, flares and halos, the falloff curve.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Camera/Lighting/LensFlares.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Runtime/Camera/LightingTestSupport.h"

namespace {

using namespace lighttest;

// A texture that reports itself as a cube map.
class TestCubemap : public Texture2D {
public:
    using Texture2D::Texture2D;
    TextureDimension GetDimension() const override { return kTexDimCUBE; }
};

template <class T>
T* NewTexture(int width, int height) {
    auto* texture = NewObjectWithLabel<T>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject, kCreateObjectDefault);
    Object::AssignNewInstanceID(texture);
    texture->SetSize(width, height);
    return texture;
}

class LightTest : public ::testing::Test {
protected:
    cameratest::DeviceScope scope;
};

TEST_F(LightTest, ANewPointLightSamplesTheAttenuationTextureWithThePointKeyword) {
    Light* light = NewLight("Point", kLightPoint, Vector3f(0, 0, 0));
    EXPECT_EQ(light->GetIntensity(), 1.f);
    EXPECT_EQ(light->GetRange(), 10.f);
    EXPECT_EQ(light->GetSpotAngle(), 30.f);
    EXPECT_NEAR(light->GetCotanHalfSpotAngle(), 3.7320508f, 1e-6f);
    EXPECT_EQ(light->GetKeywordMode(), kKeywordPoint);
    Texture2D* attenuation = GetLightAttenuationTexture();
    EXPECT_EQ(light->GetLightTexture(), attenuation ? attenuation->GetInstanceID() : 0);
    light->ApplyKeyword();
    EXPECT_EQ(GetGlobalShaderKeywords() & 0x1F, uint64_t(1) << kKeywordPoint);
    DestroyLight(light);
}

TEST_F(LightTest, TheConsistencyCheckAndTheIntensitySetterClampTheirValues) {
    struct Case {
        float spotAngle, expected;
    } cases[] = {{0.f, 1.f}, {200.f, 179.f}, {45.f, 45.f}};
    Light* light = NewLight("Spot", kLightSpot, Vector3f(0, 0, 0));
    for (const Case& c : cases) {
        light->SetSpotAngle(c.spotAngle);
        light->CheckConsistency();
        EXPECT_EQ(light->GetSpotAngle(), c.expected) << c.spotAngle;
    }
    light->SetIntensity(-1.f);
    EXPECT_EQ(light->GetIntensity(), 0.f);
    light->SetIntensity(12.f);
    EXPECT_EQ(light->GetIntensity(), 8.f);
    DestroyLight(light);
}

TEST_F(LightTest, InLinearSpaceTheFinalColourIsLinearisedButNotItsAlpha) {
    GetStandInRenderingEnvironment().colorSpace = 1;
    Light* light = NewLight("Linear", kLightDirectional, Vector3f(0, 0, 0), ColorRGBAf(0.5f, 2.f, 0.f, 0.5f));
    EXPECT_NEAR(light->GetFinalColor().r, 0.21404114f, 1e-6f);
    EXPECT_NEAR(light->GetFinalColor().g, std::pow(2.f, 2.4f), 1e-4f);
    EXPECT_NEAR(light->GetFinalColor().g, 5.278f, 1e-3f);
    EXPECT_EQ(light->GetFinalColor().a, 0.5f);
    DestroyLight(light);
}

TEST_F(LightTest, CookiesOfTheWrongShapeOrKindAreDropped) {
    auto* settings = GetRenderSettings();
    Texture2D* spotCookie = settings ? settings->GetSpotCookie() : nullptr;
    Texture2D* wide = NewTexture<Texture2D>(128, 64);
    TestCubemap* cube = NewTexture<TestCubemap>(32, 32);

    Light* spot = NewLight("Spot", kLightSpot, Vector3f(0, 0, 0));
    spot->SetCookie(wide);
    {
        DeviceLogCapture log;
        spot->CheckConsistency();
        ASSERT_EQ(log.GetEntries().size(), 1u);
        EXPECT_EQ(log.Count("Spotlight cookies must be square (width and height must be equal)"), 1);
    }
    spot->RecomputeDerived();
    EXPECT_EQ(spot->GetCookie().GetInstanceID(), 0);
    EXPECT_EQ(spot->GetLightTexture(), spotCookie ? spotCookie->GetInstanceID() : 0);

    Light* point = NewLight("Point", kLightPoint, Vector3f(0, 0, 0));
    point->SetCookie(wide);
    point->CheckConsistency();
    point->RecomputeDerived();
    EXPECT_EQ(point->GetKeywordMode(), kKeywordPoint);
    point->SetCookie(cube);
    point->CheckConsistency();
    point->RecomputeDerived();
    EXPECT_EQ(point->GetKeywordMode(), kKeywordPointCookie);
    EXPECT_EQ(point->GetLightTexture(), cube->GetInstanceID());

    DestroyLight(spot);
    DestroyLight(point);
    DestroySingleObject(wide);
    DestroySingleObject(cube);
}

TEST_F(LightTest, OnlyAnEnabledLightInAnActiveGameObjectHoldsAFlare) {
    Texture2D* flareAsset = NewTexture<Texture2D>(4, 4);  // any object stands in for the flare asset
    Light* light = NewLight("Flared", kLightDirectional, Vector3f(0, 0, 0));
    light->SetDrawHalo(true);
    light->SetFlare(PPtr<Flare>(flareAsset->GetInstanceID()));
    ASSERT_NE(light->GetFlareHandle(), -1);
    const LensFlareRecord* record = FindLensFlare(light->GetFlareHandle());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->directional);
    EXPECT_EQ(record->ignoreLayers, 6u);
    EXPECT_EQ(light->GetHaloHandle(), 0);  // no halo manager hands out halos yet

    light->SetEnabled(false);
    EXPECT_EQ(light->GetFlareHandle(), -1);
    EXPECT_EQ(light->GetHaloHandle(), 0);
    DestroyLight(light);
    DestroySingleObject(flareAsset);
}

TEST(LightFalloff, FadesToZeroOverTheLastPartOfTheRange) {
    EXPECT_EQ(LightAttenuationFalloff(0.f), 1.f);
    EXPECT_NEAR(LightAttenuationFalloff(0.64f), 1.f / 17.f, 1e-6f);
    EXPECT_NEAR(LightAttenuationFalloff(1.f), 0.f, 1e-7f);
    EXPECT_EQ(LightAttenuationFalloff(1.5f), 0.f);
}

}  // namespace
