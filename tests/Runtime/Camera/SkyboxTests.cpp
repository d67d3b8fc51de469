// The camera's sky: which material it draws, and how six-sided and cube
// materials reach the device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "tests/Runtime/Camera/LightingTestSupport.h"
#include "tests/Runtime/Camera/TransferTestSupport.h"

namespace {

using namespace cameratest;
using namespace lighttest;

// The floats of a recorded "Name([a b ...])" call.
std::vector<float> MatrixOf(const std::string& call) {
    std::vector<float> out;
    const size_t open = call.find('[');
    if (open == std::string::npos) return out;
    const char* p = call.c_str() + open + 1;
    while (*p && *p != ']') {
        char* end = nullptr;
        out.push_back(std::strtof(p, &end));
        if (end == p) break;
        p = end;
        while (*p == ' ') ++p;
    }
    return out;
}

class SkyboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Materials = &materials;
        sixSided = &materials.NewMaterial(materials.ForwardShader(
            {{"FRONT", 0}, {"BACK", 0}, {"LEFT", 0}, {"RIGHT", 0}, {"UP", 0}, {"DOWN", 0}}));
        cube = &materials.NewMaterial(materials.ForwardShader({{"A", 0}, {"B", 0}}));
        previousSettings = GetManagerByIndex(kManagerRenderSettings);
        settings = static_cast<RenderSettings*>(Object::CreateByClassID(kClassRenderSettings));
        settings->SetSkyboxMaterial(PPtr<Material>(cube->instanceID));
        SetManagerByIndex(kManagerRenderSettings, settings);
        camera = NewCamera("Sky camera");
        camera->SetFar(1000.f);
        camera->SetNear(0.3f);
        sky = static_cast<Skybox*>(Object::CreateByClassID(kClassSkybox));
        camera->GetGameObject().AddComponentInternal(sky);
    }
    void TearDown() override {
        DestroyCamera(camera);
        SetManagerByIndex(kManagerRenderSettings, previousSettings);
        DestroySingleObject(settings);
        g_Materials = nullptr;
    }
    int Found() {
        Material* m = FindSkyboxMaterial(*camera);
        return m ? Of(*m).instanceID : 0;
    }

    DeviceScope scope;
    TestMaterials materials;
    TestMaterial* sixSided = nullptr;
    TestMaterial* cube = nullptr;
    Object* previousSettings = nullptr;
    RenderSettings* settings = nullptr;
    Camera* camera = nullptr;
    Skybox* sky = nullptr;
};

TEST_F(SkyboxTest, TheCamerasOwnSkyWinsOnlyWhileEnabledWithAMaterial) {
    EXPECT_EQ(Found(), cube->instanceID);  // no material of its own
    sky->SetMaterial(PPtr<Material>(sixSided->instanceID));
    EXPECT_EQ(Found(), sixSided->instanceID);
    sky->SetEnabled(false);
    EXPECT_EQ(Found(), cube->instanceID);
    settings->SetSkyboxMaterial(PPtr<Material>());
    EXPECT_EQ(Found(), 0);
}

TEST_F(SkyboxTest, ASixPassMaterialDrawsOneQuadPerPassForTheFacesInView) {
    // The camera looks down +z from inside the cube; the -z face is behind it.
    struct Case {
        float fov;
        std::vector<std::string> passes;
    };
    const Case cases[] = {
        {60.f, {"FRONT"}},                                  // only the face ahead
        {150.f, {"FRONT", "LEFT", "RIGHT", "UP", "DOWN"}},  // all but the one behind
    };
    for (const Case& c : cases) {
        camera->SetFov(c.fov);
        camera->SetAspect(1.f);
        scope.device.SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());  // as the camera's render does
        scope.device.ClearDraws();
        materials.passes.clear();
        DrawSkybox(AsMaterial(sixSided), *camera);
        const std::vector<GfxRecordedDraw>& draws = scope.device.GetDraws();
        ASSERT_EQ(draws.size(), c.passes.size()) << c.fov;
        for (const GfxRecordedDraw& d : draws) {
            EXPECT_EQ(d.source, "DrawChunk");
            EXPECT_EQ(d.vertexCount, 4u);
        }
        std::vector<std::string> applied;
        for (const auto& p : materials.passes) applied.push_back(p.pass);
        EXPECT_EQ(applied, c.passes) << c.fov;
        // Face 0 (z = 1) starts at (-1, 1, 1) with texture coordinate (0, 1).
        float first[5];
        ASSERT_GE(draws[0].vertices.size(), sizeof(first));
        std::memcpy(first, draws[0].vertices.data(), sizeof(first));
        EXPECT_EQ(std::vector<float>(first, first + 5), (std::vector<float>{-1, 1, 1, 0, 1})) << c.fov;
    }
}

TEST_F(SkyboxTest, ATwoPassCubeMaterialDrawsTheCubeTwice) {
    DrawSkybox(AsMaterial(cube), *camera);
    const std::vector<GfxRecordedDraw>& draws = scope.device.GetDraws();
    ASSERT_EQ(draws.size(), 2u);
    for (const GfxRecordedDraw& d : draws) {
        EXPECT_EQ(d.source, "Immediate");
        EXPECT_EQ(d.positions.size(), 24u);
    }
}

TEST_F(SkyboxTest, TheCubeSitsAtTheCameraTenFarPlanesOutWithTheFarPlaneAtInfinity) {
    camera->GetGameObject().QueryTransform()->SetPosition(Vector3f(1.f, 2.f, 3.f));
    DrawSkybox(AsMaterial(sixSided), *camera);
    // The first world and projection set are the sky's; the last ones restore.
    const std::vector<std::string> worlds = scope.device.Filter({"SetWorldMatrix"});
    const std::vector<std::string> projections = scope.device.Filter({"SetProjectionMatrix"});
    ASSERT_GE(worlds.size(), 2u);
    ASSERT_GE(projections.size(), 2u);
    const std::vector<float> world = MatrixOf(worlds.front());
    ASSERT_EQ(world.size(), 16u);
    EXPECT_FLOAT_EQ(world[0], 10000.f);  // far plane 1000: half-size 10,000
    EXPECT_FLOAT_EQ(world[10], 10000.f);
    EXPECT_FLOAT_EQ(world[12], 1.f);
    EXPECT_FLOAT_EQ(world[14], 3.f);
    const std::vector<float> p = MatrixOf(projections.front());
    ASSERT_EQ(p.size(), 16u);
    EXPECT_FLOAT_EQ(p[2 + 2 * 4], -0.999999f);
    EXPECT_FLOAT_EQ(p[3 + 2 * 4], -1.f);
    EXPECT_NEAR(p[2 + 3 * 4], 0.003f * -1.999999f, 1e-7f);
    Matrix4x4f restored;
    scope.device.GetWorldMatrix(restored);
    EXPECT_TRUE(restored.IsIdentity());
}

TEST_F(SkyboxTest, WithoutAMaterialNothingDraws) {
    scope.device.ClearCalls();
    DrawSkybox(nullptr, *camera);
    EXPECT_TRUE(scope.device.GetDraws().empty());
    EXPECT_TRUE(scope.device.GetCalls().empty());
}

TEST_F(SkyboxTest, TheMaterialReferenceRoundTrips) {
    sky->SetMaterial(PPtr<Material>(-12));
    const Bytes bytes = Write(*sky);
    auto* copy = static_cast<Skybox*>(Object::CreateByClassID(kClassSkybox));
    EXPECT_EQ(Read(*copy, bytes), bytes.size());
    EXPECT_EQ(copy->GetMaterialPPtr().GetInstanceID(), -12);
    EXPECT_TRUE(copy->GetEnabled());
    DestroySingleObject(copy);
}

}  // namespace
