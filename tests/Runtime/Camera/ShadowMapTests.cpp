// Shadow maps on the recording device: map size and shape, cascade splits
// and atlas tiles, the refusals, and the order casters are drawn in.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Camera/Shadows/ShadowMaps.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "tests/Runtime/Camera/LightingTestSupport.h"

namespace {

using namespace cameratest;
using namespace lighttest;

constexpr float kPi = 3.14159265f;

// Materials whose shadow-caster pass is recorded and whose caster hash the
// test chooses.
class CasterMaterials : public TestMaterials {
public:
    const ChannelAssigns* SetShadowCasterPass(Material& m, Shader&, int) override {
        casterPasses.push_back(Of(m).instanceID);
        return noCasterPass ? nullptr : &channels;
    }
    uint32_t GetShadowCasterHash(Material& m) override { return hashes[Of(m).instanceID]; }

    std::vector<int> casterPasses;
    std::map<int, uint32_t> hashes;
    bool noCasterPass = false;
};

class ShadowMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.videoMemoryMB = 512.f;
        caps.renderTargetSizeLimit = 4096;
        caps.cubemapSizeLimit = 2048;
        caps.supportsRenderTextures = true;
        caps.supportsCubemapRenderTextures = true;
        caps.supportsDepthTextures = true;
        caps.supportsShadowSamplers = true;
        if (!GetTempRenderTexturePool()) {
            CreateTempRenderTexturePool();
            ownsPool = true;
        }
        g_Materials = &materials;
        g_Draws = &draws;
        TestShader& shader = materials.ForwardShader({{"BASE", 4}});
        for (int i = 0; i < 3; ++i) materialIDs.push_back(materials.NewMaterial(shader).instanceID);

        camera = NewCamera("Camera");
        camera->GetGameObject().QueryTransform()->SetPosition(Vector3f(0.f, 2.f, -10.f));
        camera->SetNear(0.3f);
        camera->SetFar(100.f);
        camera->SetFov(60.f);
        camera->SetAspect(1.f);
        sun = NewLight("Sun", kLightDirectional, Vector3f(0.f, 10.f, 0.f));
        // Pointing straight down.
        sun->GetGameObject().QueryTransform()->SetRotation(EulerToQuaternion(Vector3f(kPi / 2.f, 0.f, 0.f)));
        ShadowSettings shadows;
        shadows.m_Type = 1;
        shadows.m_Resolution = 0;
        sun->SetShadows(shadows);
        quality().shadowDistance = 50.f;
        quality().shadowProjection = 0;
        receivers = MinMaxBounds(Vector3f(-20.f, -0.5f, -20.f), Vector3f(20.f, 0.5f, 20.f));
    }
    void TearDown() override {
        for (LitRenderer* r : casters) DestroyLitRenderer(r);
        DestroyLight(sun);
        DestroyCamera(camera);
        g_Materials = nullptr;
        g_Draws = nullptr;
        if (ownsPool) DestroyTempRenderTexturePool();
    }
    static QualityLevelSettings& quality() { return GetStandInRenderingEnvironment().quality; }

    LitRenderer* AddCaster(const char* name, const Vector3f& position, int material) {
        casters.push_back(NewLitRenderer(name, position, {materialIDs[size_t(material)]}));
        return casters.back();
    }
    ShadowViewData View() {
        ShadowViewData data;
        data.SetupFromCamera(*camera);
        data.viewWidth = 640.f;
        data.viewHeight = 480.f;
        return data;
    }
    RenderTexture* Render(ShadowViewData& data, Light& light, Matrix4x4f out[4]) {
        ShadowedLight active;
        active.light = &light;
        return RenderLightShadowMap(data, active, receivers, out);
    }
    static void Release(RenderTexture* texture) {
        if (texture) GetTempRenderTexturePool()->ReleaseTemporary(texture);
    }
    std::vector<std::string> Viewports() const {
        std::vector<std::string> out;
        for (const std::string& call : scope.device.Filter({"SetViewport"})) out.push_back(call);
        return out;
    }

    DeviceScope scope;
    CasterMaterials materials;
    std::vector<DrawRecord> draws;
    std::vector<int> materialIDs;
    std::vector<LitRenderer*> casters;
    Camera* camera = nullptr;
    Light* sun = nullptr;
    MinMaxBounds receivers;
    bool ownsPool = false;
};

TEST_F(ShadowMapTest, EmptyReceiversGiveNullAndLeaveTheViewData) {
    AddCaster("Box", Vector3f(0.f, 1.f, 0.f), 0);
    ShadowViewData data = View();
    data.splitCount = 77;
    data.resolutionShift = 77;
    receivers = MinMaxBounds();
    Matrix4x4f out[4];
    EXPECT_EQ(Render(data, *sun, out), nullptr);
    EXPECT_EQ(data.splitCount, 77);
    EXPECT_EQ(data.resolutionShift, 77);
    EXPECT_TRUE(draws.empty());
}

TEST_F(ShadowMapTest, NothingCastingGivesNullAndGivesTheTextureBack) {
    ShadowViewData data = View();
    Matrix4x4f out[4];
    const int lent = GetTempRenderTexturePool()->GetLentCount();
    EXPECT_EQ(Render(data, *sun, out), nullptr);
    EXPECT_EQ(GetTempRenderTexturePool()->GetLentCount(), lent);
}

TEST_F(ShadowMapTest, CascadeCountShapesTheAtlas) {
    AddCaster("Box", Vector3f(0.f, 1.f, 0.f), 0);
    GetGraphicsCaps().screenSpaceShadows = true;
    struct Case {
        int cascades;
        bool orthographic;
        int splitCount;
        int widthOverHeight;
        std::vector<float> fractions;
    };
    const Case cases[] = {
        {1, false, 1, 1, {0.f, 1.f}},
        {2, false, 2, 2, {0.f, 1.f / 3.f, 1.f}},
        {4, false, 4, 1, {0.f, 1.f / 15.f, 0.2f, 7.f / 15.f, 1.f}},
        {4, true, 1, 1, {0.f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cascades << (c.orthographic ? " orthographic" : ""));
        quality().shadowCascades = c.cascades;
        camera->SetOrthographic(c.orthographic);
        ShadowViewData data = View();
        Matrix4x4f out[4];
        RenderTexture* map = Render(data, *sun, out);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(data.splitCount, c.splitCount);
        EXPECT_EQ(map->GetWidth(), map->GetHeight() * c.widthOverHeight);
        for (size_t i = 0; i < c.fractions.size(); ++i) EXPECT_NEAR(data.splitFractions[i], c.fractions[i], 1e-6f) << i;
        EXPECT_FLOAT_EQ(data.splitDistances[0], 0.3f);
        EXPECT_FLOAT_EQ(data.splitDistances[c.splitCount], data.shadowDistance);
        // Past the count the matrices are zero.
        for (int i = c.splitCount; i < 4; ++i) EXPECT_EQ(out[i].Get(3, 3), 0.f) << i;
        Release(map);
    }
}

TEST_F(ShadowMapTest, FourCascadesDrawIntoTwoByTwoTilesAndOneCascadeIsInset) {
    AddCaster("Box", Vector3f(0.f, 1.f, 0.f), 0);
    GetGraphicsCaps().screenSpaceShadows = true;
    quality().shadowCascades = 4;
    ShadowViewData data = View();
    Matrix4x4f out[4];
    scope.device.ClearCalls();
    RenderTexture* map = Render(data, *sun, out);
    ASSERT_NE(map, nullptr);
    const int w = map->GetWidth() / 2, h = map->GetHeight() / 2;
    std::vector<std::string> expected;
    for (int k = 0; k < 4; ++k)
        expected.push_back("SetViewport([" + std::to_string((k % 2) * w) + " " + std::to_string((k / 2) * h) + " " +
                           std::to_string(w) + " " + std::to_string(h) + "])");
    std::vector<std::string> viewports = Viewports();
    ASSERT_GE(viewports.size(), 4u);
    viewports.erase(viewports.begin(), viewports.end() - 4);
    EXPECT_EQ(viewports, expected);
    Release(map);

    quality().shadowCascades = 1;
    data = View();
    scope.device.ClearCalls();
    map = Render(data, *sun, out);
    ASSERT_NE(map, nullptr);
    viewports = Viewports();
    ASSERT_FALSE(viewports.empty());
    EXPECT_EQ(viewports.back(), "SetViewport([1 1 " + std::to_string(map->GetWidth() - 2) + " " +
                                    std::to_string(map->GetHeight() - 2) + "])");
    Release(map);
}

TEST_F(ShadowMapTest, ACascadeBeyondTheShadowDistanceGetsTheIdentityAndNoDraw) {
    AddCaster("Box", Vector3f(0.f, 1.f, 0.f), 0);
    ShadowViewData data = View();
    data.shadowDistance = data.nearPlane;  // nothing left to shadow
    Matrix4x4f out[4];
    RenderTexture* map = Render(data, *sun, out);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(out[0].IsIdentity());
    EXPECT_TRUE(draws.empty());
    EXPECT_TRUE(materials.casterPasses.empty());
    Release(map);
}

TEST_F(ShadowMapTest, AFittedCascadeMapsTheCasterIntoTheUnitCube) {
    AddCaster("Box", Vector3f(0.f, 1.f, 0.f), 0);
    for (int projection : {0, 1}) {
        SCOPED_TRACE(projection);
        quality().shadowProjection = projection;
        ShadowViewData data = View();
        Matrix4x4f out[4];
        draws.clear();
        RenderTexture* map = Render(data, *sun, out);
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(draws.size(), 1u);
        // The box's top centre lands inside the map, nearer the light than its bottom.
        const auto project = [&](const Vector3f& p) {
            const float* m = out[0].GetPtr();
            return Vector3f(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
        };
        const Vector3f top = project(Vector3f(0.f, 1.5f, 0.f));
        const Vector3f bottom = project(Vector3f(0.f, 0.5f, 0.f));
        for (float v : {top.x, top.y, top.z}) {
            EXPECT_GT(v, 0.f);
            EXPECT_LT(v, 1.f);
        }
        EXPECT_LT(top.z, bottom.z);
        EXPECT_TRUE(std::isfinite(data.splitSpheres[0].w));
        Release(map);
    }
}

// Deferred lights rebuild pixel positions through the camera's matrices
// after the map is drawn: each light type's views must leave them as found.
TEST_F(ShadowMapTest, TheCamerasOwnMatricesSurviveTheMap) {
    AddCaster("Box", Vector3f(0.f, 1.f, 0.f), 0);
    Light* spot = NewLight("Spot", kLightSpot, Vector3f(0.f, 5.f, 0.f));
    spot->GetGameObject().QueryTransform()->SetRotation(EulerToQuaternion(Vector3f(kPi / 2.f, 0.f, 0.f)));
    Light* point = NewLight("Point", kLightPoint, Vector3f(0.f, 3.f, 0.f));
    ShadowSettings shadows;
    shadows.m_Type = 1;
    spot->SetShadows(shadows);
    point->SetShadows(shadows);
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    Matrix4x4f worldToCamera, cameraToWorld;
    worldToCamera.SetTranslate(Vector3f(1.f, 2.f, 3.f));
    cameraToWorld.SetTranslate(Vector3f(-1.f, -2.f, -3.f));
    for (Light* light : {sun, spot, point}) {
        SCOPED_TRACE(light->GetType());
        values.SetMatrixParam(kShaderMatWorldToCamera, worldToCamera);
        values.SetMatrixParam(kShaderMatCameraToWorld, cameraToWorld);
        ShadowViewData data = View();
        Matrix4x4f out[4];
        RenderTexture* map = Render(data, *light, out);
        if (light != point || GetGraphicsCaps().supportsCubemapRenderTextures) {
            ASSERT_NE(map, nullptr);
        }
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(values.GetMatrixParam(kShaderMatWorldToCamera).GetPtr()[i], worldToCamera.GetPtr()[i]) << i;
            EXPECT_EQ(values.GetMatrixParam(kShaderMatCameraToWorld).GetPtr()[i], cameraToWorld.GetPtr()[i]) << i;
        }
        Release(map);
    }
    DestroyLight(point);
    DestroyLight(spot);
}

TEST_F(ShadowMapTest, APointLightWithoutCubeTargetsGivesNull) {
    AddCaster("Box", Vector3f(0.f, 1.f, 0.f), 0);
    Light* lamp = NewLight("Lamp", kLightPoint, Vector3f(0.f, 3.f, 0.f));
    lamp->SetRange(10.f);
    GetGraphicsCaps().supportsCubemapRenderTextures = false;
    ShadowViewData data = View();
    Matrix4x4f out[4];
    EXPECT_EQ(Render(data, *lamp, out), nullptr);
    GetGraphicsCaps().supportsCubemapRenderTextures = true;
    RenderTexture* map = Render(data, *lamp, out);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetDimension(), kTexDimCUBE);
    EXPECT_EQ(draws.size(), 1u);  // only the face looking down sees the box below the light
    Release(map);
    DestroyLight(lamp);
}

TEST_F(ShadowMapTest, CastersDrawInKeyOrder) {
    // Hash first, then depth in the camera's view.
    materials.hashes[materialIDs[0]] = 7;
    materials.hashes[materialIDs[1]] = 3;
    materials.hashes[materialIDs[2]] = 3;
    AddCaster("Hash7", Vector3f(0.f, 1.f, -4.f), 0);
    AddCaster("Hash3Far", Vector3f(0.f, 1.f, 4.f), 1);
    AddCaster("Hash3Near", Vector3f(0.f, 1.f, -4.f), 2);
    ShadowViewData data = View();
    Matrix4x4f out[4];
    RenderTexture* map = Render(data, *sun, out);
    ASSERT_NE(map, nullptr);
    std::vector<std::string> order;
    for (const DrawRecord& d : draws) order.push_back(d.renderer);
    EXPECT_EQ(order, (std::vector<std::string>{"Hash3Near", "Hash3Far", "Hash7"}));
    Release(map);
}

TEST_F(ShadowMapTest, WithoutACasterPassNothingDraws) {
    materials.noCasterPass = true;
    AddCaster("Box", Vector3f(0.f, 1.f, 0.f), 0);
    ShadowViewData data = View();
    Matrix4x4f out[4];
    RenderTexture* map = Render(data, *sun, out);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(draws.empty());
    Release(map);
}

TEST(ShadowCasterSortKey, OrdersByHashMeshTransformTypeThenDepth) {
    EXPECT_LT(ShadowCasterSortKey(1, 0xFFFF, 3, 1.f), ShadowCasterSortKey(2, 0, 0, 0.f));
    EXPECT_LT(ShadowCasterSortKey(1, 1, 3, 1.f), ShadowCasterSortKey(1, 2, 0, 0.f));
    EXPECT_LT(ShadowCasterSortKey(1, 1, 0, 1.f), ShadowCasterSortKey(1, 1, 1, 0.f));
    EXPECT_EQ(ShadowCasterSortKey(0, 0, 0, -3.f), 0u);
    EXPECT_EQ(ShadowCasterSortKey(0, 0, 0, 5.f), 16383u);
    EXPECT_EQ(ShadowCasterSortKey(0, 0x12345, 0, 0.f), uint64_t(0x2345) << 16);
}

TEST(ShadowMapSize, FollowsViewLightAndDeviceLimits) {
    DeviceScope scope;
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.renderTargetSizeLimit = 8192;
    caps.cubemapSizeLimit = 8192;
    struct Case {
        int type;
        float memoryMB;
        float width, height, rectX, rectY;
        int shift;
        int size;
    };
    const Case cases[] = {
        {kLightDirectional, 512.f, 1024.f, 768.f, 1.f, 1.f, 0, 4096},  // 1024 × 3.8 = 3891
        {kLightDirectional, 256.f, 1024.f, 768.f, 1.f, 1.f, 0, 2048},  // small video memory
        {kLightDirectional, 512.f, 1024.f, 768.f, 1.f, 1.f, 3, 512},
        {kLightDirectional, 512.f, 4.f, 4.f, 1.f, 1.f, 0, 32},
        {kLightSpot, 512.f, 1024.f, 768.f, 0.001f, 0.001f, 0, 16},  // a tiny screen rectangle
        {kLightSpot, 512.f, 1024.f, 768.f, 0.5f, 0.5f, 0, 1024},
        {kLightPoint, 256.f, 1024.f, 768.f, 1.f, 1.f, 0, 512},
        {3, 512.f, 1024.f, 768.f, 1.f, 1.f, 0, 128},
    };
    for (const Case& c : cases) {
        caps.videoMemoryMB = c.memoryMB;
        EXPECT_EQ(CalculateShadowMapSize(c.type, c.width, c.height, c.rectX, c.rectY, c.shift), c.size)
            << c.type << " " << c.memoryMB << " " << c.shift;
    }
    caps.videoMemoryMB = 512.f;
    caps.renderTargetSizeLimit = 1024;
    EXPECT_EQ(CalculateShadowMapSize(kLightDirectional, 1024.f, 768.f, 1.f, 1.f, 0), 1024);
}

TEST_F(ShadowMapTest, ResolutionsPastVeryHighAreClamped) {
    AddCaster("Box", Vector3f(0.f, 1.f, 0.f), 0);
    for (int resolution : {3, 9}) {
        ShadowSettings shadows = sun->GetShadows();
        shadows.m_Resolution = resolution;
        sun->SetShadows(shadows);
        ShadowViewData data = View();
        Matrix4x4f out[4];
        RenderTexture* map = Render(data, *sun, out);
        ASSERT_NE(map, nullptr) << resolution;
        EXPECT_EQ(data.resolutionShift, 0) << resolution;
        EXPECT_EQ(map->GetWidth(), 4096) << resolution;  // 640 × 3.8 = 2432 → 4096
        Release(map);
    }
}

TEST_F(ShadowMapTest, LittleFreeVideoMemoryHalvesTheMapOrRefusesIt) {
    AddCaster("Box", Vector3f(0.f, 1.f, 0.f), 0);
    ShadowViewData data = View();
    Matrix4x4f out[4];
    // A budget of 307 KB: 512² texels of 2 bytes fit after one halving.
    GetGraphicsCaps().videoMemoryMB = 1.f + float(RenderTexture::GetCreatedSurfaceBytes()) / (1024.f * 1024.f);
    RenderTexture* map = Render(data, *sun, out);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetWidth(), 256);
    Release(map);
    GetGraphicsCaps().videoMemoryMB = 0.f;
    EXPECT_EQ(Render(data, *sun, out), nullptr);
}

}  // namespace
