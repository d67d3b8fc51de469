// The vertex-lit path on the recording device: pass selection by lightmap
// and options, the lightmap test against the level's lightmaps, and the
// draw order of multi-pass transparent objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/LightmapSetup.h"
#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Runtime/Camera/LightingTestSupport.h"

namespace {

using namespace lighttest;

TEST(VertexLitPassFilterTable, SelectsPassesByLightModeLightmapAndOptions) {
    struct Case {
        uint32_t available, required;
        int mode;
        bool lightmapped, expected;
    } cases[] = {
        {0, 0, kLightModeVertex, false, true},
        {0, 0, kLightModeVertex, true, false},
        {0, 0, kLightModeVertexLM, true, true},
        {0, 0, kLightModeVertexLM, false, false},
        {0, 0, kLightModeVertexLMRGBM, true, false},  // no RGBM lightmaps here
        {0, 0, kLightModeAlways, false, true},
        {0, 0, kLightModeForwardBase, false, false},  // above 3
        {0, 1, kLightModeVertex, false, false},       // needs soft vegetation
        {1, 1, kLightModeVertex, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VertexLitPassFilter(c.available, c.required, c.mode, c.lightmapped, false), c.expected)
            << c.available << " " << c.required << " " << c.mode << " " << c.lightmapped;
}

class VertexLitTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 200.f, 100.f));
        camera = cameratest::NewCamera("Eye");
        camera->SetClearFlags(Camera::kClearSolidColor);
        camera->SetRenderingPath(Camera::kRenderPathVertexLit);
        g_Draws = &draws;
        g_Materials = &materials;
    }
    void TearDown() override {
        g_Draws = nullptr;
        g_Materials = nullptr;
        SetLightmapSettingsView(nullptr);
        for (LitRenderer* r : renderers) DestroyLitRenderer(r);
        for (Texture2D* t : textures) DestroySingleObject(t);
        cameratest::DestroyCamera(camera);
        GetStandInRenderingEnvironment().quality.softVegetation = false;
    }
    LitRenderer* Object(const char* name, const Vector3f& position, TestMaterial& material) {
        renderers.push_back(NewLitRenderer(name, position, {material.instanceID}));
        return renderers.back();
    }
    TestShader& VertexShader(const std::vector<TestPass>& passes, int queue = 2000) {
        TestShader& shader = materials.NewShader();
        shader.subShaders.push_back({passes, {}, -1});
        shader.defaults[0] = shader.defaults[1] = 0;
        shader.queue = queue;
        return shader;
    }
    void Frame() {
        draws.clear();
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
    std::vector<Texture2D*> textures;
    std::vector<DrawRecord> draws;
};

TEST_F(VertexLitTest, ALightmapIndexPastTheLevelsLightmapsIsNotLightmapped) {
    LightmapEntry entries[3];
    for (LightmapEntry& entry : entries) {
        textures.push_back(static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D)));
        entry.textures[0] = textures.back();
    }
    LightmapSettingsView view;
    view.lightmaps = entries;
    view.count = 3;
    SetLightmapSettingsView(&view);
    TestMaterial& material = materials.NewMaterial(
        VertexShader({{"Vertex", kLightModeVertex, 0}, {"VertexLM", kLightModeVertexLM, 0}}));
    Object("Past", Vector3f(-1, 0, 5), material)->SetLightmap(3);
    Object("Baked", Vector3f(1, 0, 5), material)->SetLightmap(2);
    Frame();
    std::vector<std::string> sequence = Sequence();
    std::sort(sequence.begin(), sequence.end());
    EXPECT_EQ(sequence, (std::vector<std::string>{"Baked:VertexLM", "Past:Vertex"}));
    EXPECT_FALSE(IsVertexLitLightmapped(3, view));
    EXPECT_TRUE(IsVertexLitLightmapped(2, view));
    entries[2].textures[0] = nullptr;
    EXPECT_FALSE(IsVertexLitLightmapped(2, view));
}

TEST_F(VertexLitTest, SoftVegetationPassesDrawOnlyWithSoftVegetationOn) {
    Object("Tree", Vector3f(0, 0, 5), materials.NewMaterial(VertexShader({{"Soft", kLightModeVertex, 1}})));
    Frame();
    EXPECT_TRUE(draws.empty());
    GetStandInRenderingEnvironment().quality.softVegetation = true;
    Frame();
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"Tree:Soft"}));
}

TEST_F(VertexLitTest, TransparentMultiPassObjectsKeepTheirPassesTogetherBackToFront) {
    TestMaterial& material = materials.NewMaterial(
        VertexShader({{"Back", kLightModeVertex, 0}, {"Front", kLightModeAlways, 0}}, 3000));
    Object("Near", Vector3f(0, 0, 5), material);
    Object("Far", Vector3f(0, 0, 20), material);
    Frame();
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"Far:Back", "Far:Front", "Near:Back", "Near:Front"}));
    // Each pass of a multi-pass object sets up afresh.
    EXPECT_EQ(materials.passes.size(), 4u);
}

TEST_F(VertexLitTest, OpaqueObjectsWithoutAVertexLitSubshaderDrawNothing) {
    TestMaterial& forwardOnly = materials.NewMaterial(materials.ForwardShader({{"Base", kLightModeForwardBase, 0}}));
    Object("Modern", Vector3f(0, 0, 5), forwardOnly);
    Frame();
    EXPECT_TRUE(draws.empty());
}

}  // namespace
