// The water components on the recording device: which auxiliary cameras a
// surface renders for its material's mode tag and the device's textures,
// the mode keywords, one reflection per camera and frame for tiled water,
// the shader level and edge blending of the quality control, and the
// displacement toggle's keywords.
#include <cmath>
#include <string>
#include <vector>

#include "Game/Scene/ReflectiveWater.h"
#include "Game/Scene/WaterSurfaces.h"
#include "Game/Scene/PlaneReflector.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest::water {
namespace {

using CameraRef = sr::Ref<OrvanEngine::Camera>;
namespace Names = Game::WaterNames;

bool KeywordOn(std::string_view name) { return g_ShaderKeywords.IsEnabled(CreateShaderKeyword(std::string(name).c_str())); }

class WaterTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        previous = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
        SetGfxDevice(&device);
        Game::WaterDevice::render = [this](const CameraRef& camera) {
            renders.push_back(camera);
            heights.push_back(camera->get_transform()->get_position().y);
        };
        Game::WaterDevice::current = [this] { return viewer; };
        // The recording device stands for one that has both kinds of texture.
        Game::WaterDevice::supportsRenderTextures = [] { return true; };
        Game::WaterDevice::supportsDepthTextures = [] { return true; };
    }
    void TearDown() override {
        Game::WaterDevice::Reset();
        for (Shader* shader : shaders) DestroySingleObject(shader);
        SetGfxDevice(previous);
        GameFrameTest::TearDown();
    }
    sr::Ref<OrvanEngine::Material> WaterMaterial(const std::string& tag, const std::string& extra = "") {
        auto* shader = static_cast<Shader*>(Object::CreateByClassID(kClassShader));
        shader->Reset();
        const std::string tags = tag.empty() ? "" : " Tags { \"WaterMode\" = \"" + tag + "\" }";
        shader->SetScript(EngineString(("Shader \"Test/Water\" { Properties { _ReflectionTex (\"R\", 2D) = \"white\" {}"
                                        " _RefractionTex (\"F\", 2D) = \"white\" {} WaveSpeed (\"S\", Vector) = (1, 2, 3, 4)"
                                        " _WaveScale (\"W\", Float) = 0.5" + extra + " }"
                                        " SubShader {" + tags + " LOD 501 Pass { } } SubShader { LOD 201 Pass { } } }")
                                           .c_str()));
        shaders.push_back(shader);
        return OrvanEngine::Material::Create(
            sr::Ref<OrvanEngine::Shader>(static_cast<OrvanEngine::Shader*>(GetOrCreateScriptingWrapper(shader))));
    }
    // An object with a mesh renderer drawing the material.
    sr::Ref<OrvanEngine::GameObject> Drawn(const char* name, const sr::Ref<OrvanEngine::Material>& material) {
        Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform", "MeshRenderer"});
        made.push_back(native->GetInstanceID());
        auto object = sr::Ref<OrvanEngine::GameObject>(
            static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
        object->get_renderer()->set_sharedMaterial(material);
        return object;
    }
    CameraRef Viewer(const char* name, OrvanEngine::Vector3 position) {
        auto camera = Add<OrvanEngine::Camera>(Make(name));
        camera->get_transform()->set_position(position);
        return camera;
    }

    GfxDeviceRecorder device;
    GfxDevice* previous = nullptr;
    std::vector<Shader*> shaders;
    CameraRef viewer;
    std::vector<CameraRef> renders;
    std::vector<float> heights;
};

TEST_F(WaterTest, TheMaterialsTagAndTheDeviceChooseWhatIsRenderedAndWhichKeywordIsOn) {
    struct Case {
        const char* tag;
        bool renderTextures;
        int32_t waterMode;
        size_t renders;
        std::string_view keyword;
    } cases[] = {
        {"Reflective", true, 2, 1, Names::ReflectiveKeyword},
        {"Refractive", true, 2, 2, Names::RefractiveKeyword},
        {"Refractive", true, 9, 2, Names::RefractiveKeyword},  // clamped to 2
        {"Refractive", true, 1, 1, Names::ReflectiveKeyword},
        {"Refractive", false, 2, 0, Names::SimpleKeyword},
        {"", true, 2, 0, Names::SimpleKeyword},
    };
    viewer = Viewer("Viewer", OrvanEngine::Vector3(0.f, 2.f, -5.f));
    for (const Case& c : cases) {
        Game::WaterDevice::supportsRenderTextures = [&c] { return c.renderTextures; };
        renders.clear();
        heights.clear();
        const auto material = WaterMaterial(c.tag);
        auto water = Add<Game::ReflectiveWater>(Drawn("Water", material));
        water->WaterMode = c.waterMode;
        water->OnWillRenderObject();
        const std::string label = std::string(c.tag) + " mode " + std::to_string(c.waterMode);
        ASSERT_EQ(renders.size(), c.renders) << label;
        for (std::string_view k : {Names::SimpleKeyword, Names::ReflectiveKeyword, Names::RefractiveKeyword})
            EXPECT_EQ(KeywordOn(k), k == c.keyword) << label << " " << k;
        EXPECT_EQ(water->RefractionTexture != nullptr, c.renders == 2) << label;
        if (c.renders >= 1) {
            // Mirrored in the plane (0, 1, 0, -0.07): y = 2 goes to 0.14 - 2.
            EXPECT_NEAR(heights[0], -1.86f, 1e-4f) << label;
            EXPECT_EQ(renders[0]->get_cullingMask() & 16, 0) << "the water layer stays out";
            EXPECT_EQ(material->GetTexture(sr::Str(Names::ReflectionTexture)), water->ReflectionTexture);
            EXPECT_EQ(viewer->get_transform()->get_position().y, 2.f);
        }
        if (c.renders == 2) EXPECT_EQ(material->GetTexture(sr::Str(Names::RefractionTexture)), water->RefractionTexture);
        EXPECT_FALSE(Game::ReflectiveWater::InsideWater);
        water->OnDisable();
    }
}

// One surface drawn frame after frame while its mode moves: the keywords
// and textures it names follow the mode it has at each draw.
TEST_F(WaterTest, ASurfaceWhoseModeChangesBetweenDrawsSwitchesItsKeywordAndTextures) {
    viewer = Viewer("Viewer", OrvanEngine::Vector3(0.f, 2.f, -5.f));
    const auto material = WaterMaterial("Refractive");
    const auto water = Add<Game::ReflectiveWater>(Drawn("Water", material));
    const struct {
        int32_t mode;
        size_t renders;
        std::string_view keyword;
    } draws[] = {{2, 2, Names::RefractiveKeyword}, {0, 0, Names::SimpleKeyword},
                 {1, 1, Names::ReflectiveKeyword}, {2, 2, Names::RefractiveKeyword}};
    for (const auto& draw : draws) {
        renders.clear();
        water->WaterMode = draw.mode;
        water->OnWillRenderObject();
        ASSERT_EQ(renders.size(), draw.renders) << "mode " << draw.mode;
        for (std::string_view k : {Names::SimpleKeyword, Names::ReflectiveKeyword, Names::RefractiveKeyword})
            EXPECT_EQ(KeywordOn(k), k == draw.keyword) << "mode " << draw.mode << " " << k;
    }
    EXPECT_EQ(material->GetTexture(sr::Str(Names::ReflectionTexture)), water->ReflectionTexture);
    EXPECT_EQ(material->GetTexture(sr::Str(Names::RefractionTexture)), water->RefractionTexture);
    water->OnDisable();
}

TEST_F(WaterTest, EachDrawingCameraGetsItsOwnAuxiliaryCamerasAndANewSizeRemakesTheTextures) {
    const auto water = Add<Game::ReflectiveWater>(Drawn("Water", WaterMaterial("Refractive")));
    const CameraRef first = Viewer("First", OrvanEngine::Vector3(0.f, 3.f, 0.f));
    const CameraRef second = Viewer("Second", OrvanEngine::Vector3(1.f, 3.f, 0.f));
    for (const CameraRef& camera : {first, second, first}) {
        viewer = camera;
        water->OnWillRenderObject();
    }
    EXPECT_EQ(water->ReflectionCameras->Count(), 2);
    EXPECT_EQ(water->RefractionCameras->Count(), 2);
    EXPECT_EQ(renders.size(), 6u);
    EXPECT_NE(renders[0], renders[2]);
    EXPECT_EQ(renders[0], renders[4]);
    const std::string reflectionName = water->ReflectionTexture->get_name()->ToUtf8();
    EXPECT_EQ(reflectionName, "__WaterReflection" + std::to_string(water->GetInstanceID()));

    const auto oldReflection = water->ReflectionTexture, oldRefraction = water->RefractionTexture;
    water->TextureSize = 512;
    water->OnWillRenderObject();
    EXPECT_NE(water->ReflectionTexture, oldReflection);
    EXPECT_NE(water->RefractionTexture, oldRefraction);
    EXPECT_EQ(water->ReflectionTexture->get_width(), 512);
    EXPECT_EQ(water->RefractionTexture->get_height(), 512);
    EXPECT_EQ(water->ReflectionTexture->get_name()->ToUtf8(), reflectionName);

    water->OnDisable();
    EXPECT_EQ(water->ReflectionTexture, nullptr);
    EXPECT_EQ(water->ReflectionCameras->Count(), 0);
    EXPECT_EQ(water->RefractionCameras->Count(), 0);
}

// The reflection camera is told the part of its view the water reads: the
// water's bounds as the drawing camera sees them, widened by the ripple's
// reach (the shader's distortion) and two texels; the whole view when the
// shader does not say how far it reads or the water reaches behind the camera.
TEST_F(WaterTest, TheReflectionDrawsOnlyThePartOfItsViewTheWaterReads) {
    struct Case {
        const char* label;
        std::string extra;
        OrvanEngine::Vector3 viewer;
        bool limited;
    } cases[] = {
        {"in view", " _ReflDistort (\"D\", Float) = 0.02", {0.f, 2.f, -5.f}, true},
        {"no distortion property", "", {0.f, 2.f, -5.f}, false},
        {"behind the viewer", " _ReflDistort (\"D\", Float) = 0.02", {0.f, 2.f, 5.f}, false},
    };
    for (const Case& c : cases) {
        renders.clear();
        viewer = Viewer("Viewer", c.viewer);
        auto water = Add<Game::ReflectiveWater>(Drawn("Water", WaterMaterial("Reflective", c.extra)));
        water->OnWillRenderObject();
        ASSERT_EQ(renders.size(), 1u) << c.label;
        const ::Camera* reflection = ScriptingObjectToNative<::Camera>(renders[0].get());
        ASSERT_NE(reflection, nullptr);
        ASSERT_EQ(reflection->HasDrawnRegion(), c.limited) << c.label;
        if (c.limited) {
            // The water's centre, 5 ahead and 2 below the eye, is read at
            // (0.5, 0.5 - 0.4 / tan 30 / 2); the region reaches 0.02 + 2 / 256
            // beyond the water's bounds (a point here, lifted 0.08 either way).
            const Rectf region = reflection->GetDrawnRegion();
            const float reach = 0.02f + 2.f / 256.f;
            EXPECT_NEAR(region.x, 0.5f - reach, 1e-3f);
            EXPECT_NEAR(region.x + region.width, 0.5f + reach, 1e-3f);
            const float v = 0.5f - 0.4f / std::tan(3.14159265f / 6.f) / 2.f;
            EXPECT_LT(region.y, v - reach);
            EXPECT_GT(region.y + region.height, v + reach);
            EXPECT_LT(region.height, 0.1f);
        }
        water->OnDisable();
    }
}

TEST_F(WaterTest, TheWavesScrollBySpeedScaleAndTheTimeSinceTheLevelLoaded) {
    const auto material = WaterMaterial("Refractive");
    const auto water = Add<Game::ReflectiveWater>(Drawn("Water", material));
    Frames(3);
    const OrvanEngine::Vector4 scale4 = material->GetVector(sr::Str(Names::WaveScale4));
    EXPECT_FLOAT_EQ(scale4.x, 0.5f);
    EXPECT_FLOAT_EQ(scale4.z, 0.2f);
    EXPECT_FLOAT_EQ(scale4.w, 0.225f);
    const OrvanEngine::Vector4 offset = material->GetVector(sr::Str(Names::WaveOffset));
    for (float component : {offset.x, offset.y, offset.z, offset.w}) {
        EXPECT_GE(component, -0.5f);
        EXPECT_LE(component, 0.5f);
    }
    EXPECT_NE(offset.y, 0.f);

    // Once the update has looked its properties up, another scale, speed
    // and material are still what it reads and writes.
    const auto other = WaterMaterial("Refractive");
    other->SetFloat(sr::Str(Names::WaveScale), 2.f);
    other->SetVector(sr::Str(Names::WaveSpeed), OrvanEngine::Vector4(0.f, 0.f, 0.f, 0.f));
    water->get_renderer()->set_sharedMaterial(other);
    Frames(1);
    const OrvanEngine::Vector4 otherScale = other->GetVector(sr::Str(Names::WaveScale4));
    EXPECT_EQ(otherScale.x, 2.f);
    EXPECT_FLOAT_EQ(otherScale.z, 0.8f);
    EXPECT_FLOAT_EQ(otherScale.w, 0.9f);
    const OrvanEngine::Vector4 still = other->GetVector(sr::Str(Names::WaveOffset));
    EXPECT_EQ(still.x, 0.f);
    EXPECT_EQ(still.w, 0.f);
    EXPECT_EQ(material->GetVector(sr::Str(Names::WaveScale4)).x, 0.5f);  // the first one is left alone
}

class TiledWaterTest : public WaterTest {
protected:
    void SetUp() override {
        WaterTest::SetUp();
        material = WaterMaterial("Reflective");
        parent = Make("Sea");
        control = Add<Game::WaterQualityControl>(parent);
        control->SharedMaterial = material;
        reflector = Add<Game::PlaneReflector>(parent);
        reflector->ReflectionMask = -1;
        for (const char* name : {"Tile 1", "Tile 2", "Tile 3"}) {
            const auto tile = Drawn(name, material);
            tile->get_transform()->set_parent(parent->get_transform());
            tiles.push_back(Add<Game::WaterPatch>(tile));
        }
        Frame();  // Start: the tiles find their parent's components
    }
    sr::Ref<OrvanEngine::Material> material;
    sr::Ref<OrvanEngine::GameObject> parent;
    sr::Ref<Game::WaterQualityControl> control;
    sr::Ref<Game::PlaneReflector> reflector;
    std::vector<sr::Ref<Game::WaterPatch>> tiles;
};

TEST_F(TiledWaterTest, OneReflectionPerCameraAndFrameHoweverManyTilesItDraws) {
    viewer = Viewer("Viewer", OrvanEngine::Vector3(0.f, 2.f, -5.f));
    const CameraRef other = Viewer("Other", OrvanEngine::Vector3(0.f, 4.f, -5.f));
    for (const auto& tile : tiles) tile->OnWillRenderObject();
    ASSERT_EQ(renders.size(), 1u);
    const auto texture = renders[0]->get_targetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(material->GetTexture(sr::Str(Names::ReflectionTexture)).get(), texture.get());
    EXPECT_EQ(renders[0]->get_cullingMask(), -1 & ~Game::WaterLayerBit());

    viewer = other;
    for (const auto& tile : tiles) tile->OnWillRenderObject();
    ASSERT_EQ(renders.size(), 2u);
    EXPECT_EQ(renders[1], renders[0]) << "one auxiliary camera";
    EXPECT_EQ(renders[1]->get_targetTexture(), texture) << "one texture, sized for the first camera";
    EXPECT_NEAR(heights[1], -3.86f, 1e-4f);

    reflector->LateUpdate();  // the frame's end forgets its cameras
    tiles[0]->OnWillRenderObject();
    EXPECT_EQ(renders.size(), 3u);
    EXPECT_EQ(int32_t(viewer->get_depthTextureMode()) & 1, 1) << "edge blending asks for the depth texture";
}

TEST_F(TiledWaterTest, ATileWithoutAReflectorOnItsParentReportsOnlyToTheQualityControl) {
    const auto plain = Make("Lake");
    const auto lakeControl = Add<Game::WaterQualityControl>(plain);
    const auto tile = Drawn("Lake tile", material);
    tile->get_transform()->set_parent(plain->get_transform());
    const auto patch = Add<Game::WaterPatch>(tile);
    Frame();
    EXPECT_EQ(patch->Reflector, nullptr);
    EXPECT_EQ(patch->Control, lakeControl);
    viewer = Viewer("Viewer", OrvanEngine::Vector3(0.f, 2.f, -5.f));
    patch->OnWillRenderObject();
    EXPECT_TRUE(renders.empty());
    EXPECT_EQ(int32_t(viewer->get_depthTextureMode()) & 1, 1);
}

TEST_F(TiledWaterTest, TheQualityPicksTheShaderLevelAndEdgeBlendingNeedsDepthTextures) {
    struct Case {
        int32_t quality;
        int lod;
    } cases[] = {{3, 501}, {2, 501}, {1, 301}, {0, 201}, {-4, 201}};
    for (const Case& c : cases) {
        control->WaterQuality = c.quality;
        control->UpdateShader();
        EXPECT_EQ(shaders.front()->GetMaximumLOD(), c.lod) << c.quality;
    }
    EXPECT_TRUE(KeywordOn(Names::EdgeBlendOnKeyword));
    EXPECT_FALSE(KeywordOn(Names::EdgeBlendOffKeyword));

    Game::WaterDevice::supportsDepthTextures = [] { return false; };
    Frame();
    EXPECT_FALSE(control->EdgeBlend);
    EXPECT_TRUE(KeywordOn(Names::EdgeBlendOffKeyword));
    EXPECT_FALSE(KeywordOn(Names::EdgeBlendOnKeyword));

    // The reflector's own switch of the simple and reflective keywords.
    reflector->set_enabled(false);
    EXPECT_TRUE(KeywordOn(Names::SimpleKeyword));
    EXPECT_FALSE(KeywordOn(Names::ReflectiveKeyword));
    reflector->set_enabled(true);
    EXPECT_TRUE(KeywordOn(Names::ReflectiveKeyword));
    EXPECT_FALSE(KeywordOn(Names::SimpleKeyword));
}

TEST_F(TiledWaterTest, TheDisplacementToggleTheSunAndTheMeshSnapshot) {
    auto toggle = Add<Game::WaveDisplacementToggle>(parent);
    EXPECT_TRUE(KeywordOn(Names::DisplacementOnKeyword));
    EXPECT_FALSE(KeywordOn(Names::DisplacementOffKeyword));
    toggle->set_enabled(false);
    EXPECT_TRUE(KeywordOn(Names::DisplacementOffKeyword));
    EXPECT_FALSE(KeywordOn(Names::DisplacementOnKeyword));

    const auto sun = Make("Sun");
    sun->get_transform()->set_eulerAngles(OrvanEngine::Vector3(90.f, 0.f, 0.f));  // facing down
    auto direction = Add<Game::WaterSunDirection>(parent);
    direction->SunLight = sun->get_transform();
    Frame();
    const OrvanEngine::Vector4 light = material->GetVector(sr::Str(Names::LightDirection));
    EXPECT_NEAR(light.y, -1.f, 1e-5f);
    EXPECT_EQ(light.w, 0.f);

    auto mesh = sr::New<OrvanEngine::Mesh>();
    auto points = sr::Array<OrvanEngine::Vector3>::New(3);
    for (int i = 0; i < 3; ++i) (*points)[i] = OrvanEngine::Vector3(float(i), 0.f, 0.f);
    mesh->set_vertices(points);
    const auto snapshot = Game::MeshSnapshot::Create(mesh);
    (*points)[1] = OrvanEngine::Vector3(5.f, 5.f, 5.f);
    mesh->set_vertices(points);
    snapshot->Restore();
    EXPECT_EQ((*mesh->get_vertices())[1].x, 1.f);
}

TEST_F(WaterTest, TheEngineFindsEveryMessageByName) {
    EXPECT_TRUE(MethodsFoundByName(Game::ReflectiveWater::StaticClass(),
                                   {MessageReceiver("OnWillRenderObject"), MessageReceiver("Update"),
                                    MessageReceiver("OnDisable")}));
    EXPECT_TRUE(MethodsFoundByName(Game::PlaneReflector::StaticClass(),
                                   {MessageReceiver("Start"), MessageReceiver("LateUpdate"), MessageReceiver("OnEnable"),
                                    MessageReceiver("OnDisable")}));
    EXPECT_TRUE(MethodsFoundByName(Game::WaterPatch::StaticClass(),
                                   {MessageReceiver("Start"), MessageReceiver("OnWillRenderObject")}));
    EXPECT_TRUE(MethodsFoundByName(Game::WaveDisplacementToggle::StaticClass(),
                                   {MessageReceiver("Awake"), MessageReceiver("OnEnable"), MessageReceiver("OnDisable")}));
    EXPECT_TRUE(MethodsFoundByName(Game::WaterSunDirection::StaticClass(),
                                   {MessageReceiver("Start"), MessageReceiver("Update")}));
}

}  // namespace
}  // namespace gametest::water
