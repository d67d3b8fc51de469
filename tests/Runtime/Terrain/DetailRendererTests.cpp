// The detail renderer: the window of patches around the camera, its cache
// and collection, unsupported modes, and the per-mode property block.
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Graphics/IntermediateRendererList.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Terrain/Details/DetailRenderer.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"
#include "tests/Runtime/Terrain/TerrainTestSupport.h"

namespace {

using terraintest::FillHeightmap;

std::string DetailShader(const char* name) {
    return std::string("Shader \"") + name +
           "\" { Properties { _MainTex (\"B\", 2D) = \"white\" {} _Cutoff (\"C\", Float) = 0.5 } "
           "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }";
}

class DetailRendererTest : public terraintest::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 640.f, 480.f));
        terraintest::ProvideShader("Diffuse", DetailShader("Diffuse"));
    }
    void TearDown() override {
        m_Renderers.clear();
        GetRenderManager().SetCurrentCamera(nullptr);
        for (Object* object : m_Owned) DestroySingleObject(object);
        DrawingFixture::TearDown();
    }
    void ProvideDetailShaders() {
        for (const char* name : kDetailShaderNames) terraintest::ProvideShader(name, DetailShader(name));
    }
    // A flat terrain 32 x 32 of 4 x 4 patches of 8 x 8 cells, every patch
    // holding one layer of each mode, two objects a cell.
    TerrainData* Data() {
        TerrainData* data = MakeData();
        FillHeightmap(data->GetHeightmap(), 1, Vector3f(1, 10, 1), [](int, int) { return 0; });
        DetailDatabase& details = data->GetDetailDatabase();
        details.m_PatchCount = 4;
        details.m_Patches.resize(16);
        for (int mode = 0; mode < kDetailRenderModeCount; ++mode) {
            auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
            texture->Reset();
            texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1);
            m_Owned.push_back(texture);
            DetailPrototype layer;
            layer.prototypeTexture = PPtr<Texture2D>(texture);
            layer.renderMode = mode;
            details.m_DetailPrototypes.push_back(layer);
        }
        for (DetailPatch& patch : details.m_Patches) {
            patch.layerIndices.bytes = {0, 1, 2};
            patch.numberOfObjects.bytes.assign(3 * 64, 2);
        }
        return data;
    }
    Camera* Eye(Vector3f position) {
        Orvan::GameObject* go = Make("Eye", {"Camera"}, position);
        auto* camera = Get<Camera>(go);
        GetRenderManager().SetCurrentCamera(camera);
        return camera;
    }
    DetailRenderer& Renderer(TerrainData* data) {
        m_Renderers.push_back(std::make_unique<DetailRenderer>(PPtr<TerrainData>(data), -1, Vector3f(0, 0, 0)));
        return *m_Renderers.back();
    }
    static std::set<int> Keys(const DetailRenderer& renderer, int mode) {
        std::set<int> keys;
        for (const auto& [key, entry] : renderer.GetCache(mode)) keys.insert(key);
        return keys;
    }
    // The renderers the camera was given, by material.
    static std::vector<MeshIntermediateRenderer*> Submitted(Camera& camera, Material* material) {
        std::vector<MeshIntermediateRenderer*> out;
        IntermediateRendererList& list = camera.GetIntermediateRenderers();
        for (int i = 0; i < list.GetCount(); ++i) {
            auto* renderer = static_cast<MeshIntermediateRenderer*>(list.GetNodes()[i].renderer);
            if (renderer->GetMaterial(0).Get() == material) out.push_back(renderer);
        }
        return out;
    }

    std::vector<Object*> m_Owned;
    std::vector<std::unique_ptr<DetailRenderer>> m_Renderers;
};

TEST_F(DetailRendererTest, AFarCameraClampsItsWindowToTheBorderPatchesAndDrawsNothing) {
    ProvideDetailShaders();
    TerrainData* data = Data();
    for (Vector3f far : {Vector3f(5000, 5, 5000), Vector3f(3e38f, 5, -3e38f)}) {
        DetailRenderer& renderer = Renderer(data);
        Camera* camera = Eye(far);
        renderer.Render(camera, 0, true, 20, 1);
        EXPECT_EQ(camera->GetIntermediateRenderers().GetCount(), 0);
        for (int mode = 0; mode < kDetailRenderModeCount; ++mode) {
            ASSERT_EQ(renderer.GetCache(mode).size(), 1u);
            const DetailRenderer::PatchEntry& entry = renderer.GetCache(mode).begin()->second;
            EXPECT_EQ(entry.x, 3);
            EXPECT_EQ(entry.z, far.z > 0 ? 3 : 0);
            EXPECT_FALSE(entry.visible);
        }
    }
}

// A camera at no number: its window is the one around patch (0, 0), and
// nothing in it is near enough to draw.
TEST_F(DetailRendererTest, ANaNCameraTakesTheWindowAtTheFirstPatchAndDrawsNothing) {
    ProvideDetailShaders();
    TerrainData* data = Data();
    DetailRenderer& renderer = Renderer(data);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Camera* camera = Eye(Vector3f(nan, 5, nan));
    // A distance of 1 reaches one patch further: patches 0 to 2 on each axis.
    renderer.Render(camera, 0, true, 1, 1);
    EXPECT_EQ(camera->GetIntermediateRenderers().GetCount(), 0);
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode) {
        EXPECT_EQ(renderer.GetCache(mode).size(), 9u);
        for (const auto& [key, entry] : renderer.GetCache(mode)) {
            EXPECT_LE(entry.x, 2);
            EXPECT_LE(entry.z, 2);
            EXPECT_FALSE(entry.visible);
        }
    }
}

TEST_F(DetailRendererTest, DensityZeroMakesEveryPatchMeshNone) {
    ProvideDetailShaders();
    TerrainData* data = Data();
    DetailRenderer& renderer = Renderer(data);
    Camera* camera = Eye(Vector3f(16, 5, -10));
    renderer.Render(camera, 0, false, 80, 0);
    EXPECT_EQ(camera->GetIntermediateRenderers().GetCount(), 0);
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode) {
        EXPECT_EQ(renderer.GetCache(mode).size(), 16u);
        for (const auto& [key, entry] : renderer.GetCache(mode)) EXPECT_TRUE(entry.meshIsNone);
    }
}

TEST_F(DetailRendererTest, CollectingAfterDrawingWithoutItDropsEveryEntryOutsideTheWindow) {
    ProvideDetailShaders();
    TerrainData* data = Data();
    DetailRenderer& renderer = Renderer(data);
    Camera* camera = Eye(Vector3f(2, 5, 2));
    renderer.Render(camera, 0, false, 4, 1);
    EXPECT_EQ(renderer.GetCache(kDetailGrass).size(), 16u);
    // Radius ceil(4 * 4 / 32) + 1 = 2 around patch 0: x and z 0..2 stay.
    renderer.Render(camera, 0, true, 4, 1);
    std::set<int> window;
    for (int z = 0; z <= 2; ++z)
        for (int x = 0; x <= 2; ++x) window.insert(x + 4 * z);
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode) EXPECT_EQ(Keys(renderer, mode), window);
}

TEST_F(DetailRendererTest, AnUnsupportedBillboardShaderSkipsModeZeroWhileTheOthersDraw) {
    ProvideDetailShaders();
    TerrainData* data = Data();
    DetailRenderer& renderer = Renderer(data);
    // A shader never parsed is what a device that cannot run it reports.
    auto* unsupported = CoreTest::CreateObject<Shader>();
    m_Owned.push_back(unsupported);
    renderer.GetMaterial(kDetailGrassBillboard)->SetShader(unsupported);
    Camera* camera = Eye(Vector3f(16, 5, -10));
    renderer.Render(camera, 0, true, 80, 1);
    EXPECT_TRUE(renderer.GetCache(kDetailGrassBillboard).empty());
    EXPECT_FALSE(Submitted(*camera, renderer.GetMaterial(kDetailVertexLit)).empty());
    EXPECT_FALSE(Submitted(*camera, renderer.GetMaterial(kDetailGrass)).empty());
}

TEST_F(DetailRendererTest, EachModesBlockCarriesTheCameraDistanceAndWaving) {
    ProvideDetailShaders();
    TerrainData* data = Data();
    DetailDatabase& details = data->GetDetailDatabase();
    details.m_WavingGrassAmount = 0.25f;
    details.m_WavingGrassSpeed = 0.5f;
    DetailRenderer& renderer = Renderer(data);
    Camera* camera = Eye(Vector3f(16, 5, -10));
    renderer.Render(camera, 0, true, 80, 1);
    const int wave = GetShaderPropertyID("_WaveAndDistance");
    const int position = GetShaderPropertyID("_CameraPosition");
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode) {
        SCOPED_TRACE(mode);
        const std::vector<MeshIntermediateRenderer*> submitted = Submitted(*camera, renderer.GetMaterial(mode));
        ASSERT_FALSE(submitted.empty());
        const float* values = submitted[0]->GetPropertyBlock().GetVector(wave);
        ASSERT_NE(values, nullptr);
        EXPECT_FLOAT_EQ(values[1], 0.2f);
        EXPECT_FLOAT_EQ(values[2], mode == kDetailVertexLit ? 0.0f : 1.5f);
        EXPECT_FLOAT_EQ(values[3], 6400);
        const float* eye = submitted[0]->GetPropertyBlock().GetVector(position);
        EXPECT_FLOAT_EQ(eye[2], -10);
        EXPECT_FLOAT_EQ(eye[3], 1.0f / 6400);
    }
    EXPECT_EQ(renderer.GetMaterial(0)->GetTexture(GetShaderPropertyID("_MainTex")), details.GetTextureAtlas());
}

}  // namespace
