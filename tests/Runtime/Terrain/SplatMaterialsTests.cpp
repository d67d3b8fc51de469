// The splat material set: terrain shaders by name with their fallback and
// error, the base-map material, pass materials of four layers each, tiling.
#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Terrain/TerrainTestSupport.h"

namespace {

using terraintest::FillHeightmap;

const char* const kSplatProperties =
    "Properties { _Control (\"C\", 2D) = \"red\" {} _Splat0 (\"0\", 2D) = \"white\" {} "
    "_Splat1 (\"1\", 2D) = \"white\" {} _Splat2 (\"2\", 2D) = \"white\" {} _Splat3 (\"3\", 2D) = \"white\" {} "
    "_Normal0 (\"N\", 2D) = \"bump\" {} _MainTex (\"B\", 2D) = \"white\" {} } ";

std::string ShaderText(const std::string& name, const std::string& tags, const std::string& tail = "") {
    return "Shader \"" + name + "\" { " + kSplatProperties + "SubShader { Tags { " + tags +
           " } Pass { SetTexture [_MainTex] { combine texture } } } " + tail + "}";
}

class SplatMaterialsTest : public terraintest::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        diffuse = Provide("Diffuse", "\"RenderType\" = \"Opaque\"");
    }
    void TearDown() override {
        for (Object* object : m_Owned) DestroySingleObject(object);
        DrawingFixture::TearDown();
    }
    Shader* Provide(const char* name, const std::string& tags, const std::string& tail = "") {
        return terraintest::ProvideShader(name, ShaderText(name, tags, tail));
    }
    void ProvideTerrainShaders() {
        firstPass = Provide(kSplatFirstPassShaderName, "\"SplatCount\" = \"4\" \"Queue\" = \"Geometry-100\"",
                            "Dependency \"AddPassShader\" = \"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass\" "
                            "Dependency \"BaseMapShader\" = \"Diffuse\" ");
        addPass = Provide(kSplatAddPassShaderName, "\"SplatCount\" = \"4\" \"Queue\" = \"Geometry-99\"");
    }
    // A terrain 100 wide and 200 long with the layers' textures.
    TerrainData* Data(int layers) {
        TerrainData* data = MakeData();
        FillHeightmap(data->GetHeightmap(), 1, Vector3f(100.f / 32, 50, 200.f / 32), [](int, int) { return 0; });
        SplatDatabase& splats = data->GetSplatDatabase();
        splats.m_BaseMapResolution = 4;
        splats.m_AlphamapResolution = 4;
        for (int i = 0; i < layers; ++i) {
            SplatPrototype layer;
            layer.texture = PPtr<Texture2D>(Texture());
            layer.tileSize = Vector2f(10, 20);
            layer.tileOffset = Vector2f(5, 4);
            splats.m_Splats.push_back(layer);
        }
        splats.InitializeAlphamaps(0);
        for (size_t t = 0; t < splats.m_AlphaTextures.size(); ++t) m_Owned.push_back(splats.GetAlphaTexture(int(t)));
        splats.RecalculateBasemap(true);
        return data;
    }
    Texture2D* Texture() {
        auto* texture = CoreTest::CreateObject<Texture2D>();
        texture->InitTexture(2, 2, kTexFormatRGBA32, 0, 1);
        m_Owned.push_back(texture);
        return texture;
    }
    Material* Template(Shader* shader) {
        Material* material = Material::CreateMaterial(shader, 0);
        m_Owned.push_back(material);
        return material;
    }
    static int ID(const char* name) { return GetShaderPropertyID(name); }
    static Vector2f Offset(Material& material, const char* name) {
        auto it = material.GetSavedProperties().m_TexEnvs.find(ID(name));
        return it == material.GetSavedProperties().m_TexEnvs.end() ? Vector2f(-1, -1) : it->second.m_Offset;
    }

    Shader* diffuse = nullptr;
    Shader* firstPass = nullptr;
    Shader* addPass = nullptr;
    std::vector<Object*> m_Owned;
};

// First: the other tests map the terrain shaders for the rest of the run.
TEST_F(SplatMaterialsTest, MissingTerrainShadersFallBackToDiffuseWithOneErrorPerResolution) {
    if (GetScriptMapper()->FindShader(EngineString(kSplatFirstPassShaderName)))
        GTEST_SKIP() << "the terrain shaders are already mapped in this run";
    TerrainData* data = Data(5);
    SplatMaterialSet set{PPtr<TerrainData>(data)};
    LogCapture log;
    int passes = 0;
    Material** materials = set.GetSplatMaterials(nullptr, passes);
    set.GetSplatMaterials(nullptr, passes);
    auto errors = [&log] {
        const std::vector<std::string> messages = log.Messages();
        return std::count(messages.begin(), messages.end(), std::string(kTerrainShadersMissingError));
    };
    EXPECT_EQ(errors(), 1);
    EXPECT_EQ(set.GetFirstPassShader(), diffuse);
    EXPECT_EQ(set.GetAddPassShader(), diffuse);
    // "Diffuse" declares no splat count: one plain pass.
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(materials[0]->GetShader(), diffuse);
    set.Cleanup();
    set.GetSplatMaterials(nullptr, passes);
    EXPECT_EQ(errors(), 2);
}

TEST_F(SplatMaterialsTest, NoLayersGiveOnePassShowingTheBaseMap) {
    ProvideTerrainShaders();
    TerrainData* data = Data(0);
    SplatMaterialSet set{PPtr<TerrainData>(data)};
    int passes = -1;
    Material** materials = set.GetSplatMaterials(nullptr, passes);
    ASSERT_EQ(passes, 1);
    Material& pass = *materials[0];
    EXPECT_EQ(pass.GetShader(), firstPass);
    EXPECT_EQ(pass.GetHideFlags(), 13);
    EXPECT_EQ(pass.GetTexture(ID("_MainTex")), data->GetSplatDatabase().GetBasemap());
    EXPECT_EQ(pass.GetTexture(ID("_Control")), nullptr);
    EXPECT_EQ(pass.GetTexture(ID("_Splat0")), nullptr);
    EXPECT_EQ(pass.GetTexture(ID("_Normal0")), nullptr);
    Material* base = set.GetSplatBaseMaterial(nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetShader(), diffuse);
    EXPECT_EQ(base->GetTexture(ID("_MainTex")), data->GetSplatDatabase().GetBasemap());
}

TEST_F(SplatMaterialsTest, FiveLayersGiveASecondAddPassHoldingLayerFourInChannelZeroOnly) {
    ProvideTerrainShaders();
    TerrainData* data = Data(5);
    SplatDatabase& splats = data->GetSplatDatabase();
    SplatMaterialSet set{PPtr<TerrainData>(data)};
    int passes = 0;
    Material** materials = set.GetSplatMaterials(nullptr, passes);
    ASSERT_EQ(passes, 2);
    EXPECT_EQ(materials[0]->GetShader(), firstPass);
    EXPECT_EQ(materials[1]->GetShader(), addPass);
    EXPECT_EQ(materials[1]->GetRenderQueue(), 1901 + 1);
    EXPECT_EQ(materials[0]->GetRenderQueue(), 1900);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(materials[0]->GetTexture(ID(("_Splat" + std::to_string(k)).c_str())),
                  splats.m_Splats[size_t(k)].texture.Get());
    EXPECT_EQ(materials[0]->GetTexture(ID("_Control")), splats.GetAlphaTexture(0));
    EXPECT_EQ(materials[1]->GetTexture(ID("_Control")), splats.GetAlphaTexture(1));
    EXPECT_EQ(materials[1]->GetTexture(ID("_Splat0")), splats.m_Splats[4].texture.Get());
    // The channels a fifth layer leaves alone keep what they held.
    Texture2D* kept = Texture();
    materials[1]->SetTexture(ID("_Splat1"), kept);
    set.GetSplatMaterials(nullptr, passes);
    EXPECT_EQ(materials[1]->GetTexture(ID("_Splat1")), kept);
}

TEST_F(SplatMaterialsTest, TilingIsTerrainSizeOverTileSizeAndOffsetOverTileSize) {
    ProvideTerrainShaders();
    TerrainData* data = Data(1);
    SplatMaterialSet set{PPtr<TerrainData>(data)};
    int passes = 0;
    Material& pass = *set.GetSplatMaterials(nullptr, passes)[0];
    const Vector2f scale = pass.GetTextureScale(ID("_Splat0"));
    EXPECT_FLOAT_EQ(scale.x, 10.f);
    EXPECT_FLOAT_EQ(scale.y, 10.f);
    const Vector2f offset = Offset(pass, "_Splat0");
    EXPECT_FLOAT_EQ(offset.x, 0.5f);
    EXPECT_FLOAT_EQ(offset.y, 0.2f);
}

TEST_F(SplatMaterialsTest, ATemplateWithoutTheSplatTagGivesOnePlainPass) {
    ProvideTerrainShaders();
    TerrainData* data = Data(6);
    Shader* plain = Provide("Test/PlainTerrain", "\"SplatCount\" = \"3\"");
    SplatMaterialSet set{PPtr<TerrainData>(data)};
    int passes = 0;
    Material& pass = *set.GetSplatMaterials(Template(plain), passes)[0];
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(pass.GetShader(), plain);
    EXPECT_EQ(pass.GetTexture(ID("_MainTex")), data->GetSplatDatabase().GetBasemap());
    EXPECT_EQ(pass.GetTexture(ID("_Control")), nullptr);
    // Its dependencies are absent: the table's shaders stand in.
    EXPECT_EQ(set.GetAddPassShader(), addPass);
    EXPECT_EQ(set.GetBaseMapShader(), diffuse);
}

TEST_F(SplatMaterialsTest, TheSameTemplateResolvesOnceAndAnotherRebuildsEveryMaterial) {
    ProvideTerrainShaders();
    TerrainData* data = Data(5);
    Material* a = Template(firstPass);
    Material* b = Template(firstPass);
    SplatMaterialSet set{PPtr<TerrainData>(data)};
    int passes = 0;
    Material** materials = set.GetSplatMaterials(a, passes);
    const std::vector<int> first = {materials[0]->GetInstanceID(), materials[1]->GetInstanceID(),
                                    set.GetSplatBaseMaterial(a)->GetInstanceID()};
    set.GetSplatMaterials(a, passes);
    EXPECT_EQ(set.GetShaderResolutionCount(), 1);
    EXPECT_EQ(materials[0]->GetInstanceID(), first[0]);
    // The template's dependencies name the add-pass and base-map shaders.
    EXPECT_EQ(set.GetAddPassShader(), addPass);
    EXPECT_EQ(set.GetBaseMapShader(), diffuse);

    set.GetSplatMaterials(b, passes);
    EXPECT_EQ(set.GetShaderResolutionCount(), 2);
    const std::vector<int> second = {materials[0]->GetInstanceID(), materials[1]->GetInstanceID(),
                                     set.GetSplatBaseMaterial(b)->GetInstanceID()};
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NE(second[i], first[i]);
        EXPECT_EQ(PPtr<Material>::Resolve(first[i]), nullptr);
    }
}

}  // namespace
