// A point light with a halo and a lens flare on the real OpenGL ES 2 device
// (Mesa, surfaceless EGL), drawn with our halo and flare shader texts and
// checked against a PNG golden.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Lighting/Halo.h"
#include "Runtime/Camera/Lighting/LensFlares.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderMaterialServices.h"
#include "tests/Runtime/Camera/GoldenImage.h"
#include "tests/Runtime/GfxDevice/GLES/GLESTestSupport.h"

namespace {

std::string ReadShaderText(const char* file) {
    std::ifstream in(golden::GoldensFolder() + "/../../../../Data/Shaders/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The engine's shaders by name, from our shader texts.
class NamedShaders : public ShaderMaterialServices {
public:
    Shader* FindShader(const char* name) override {
        for (Shader* shader : shaders)
            if (std::string(shader->GetName()) == name) return shader;
        return nullptr;
    }
    std::vector<Shader*> shaders;
};

class FrameTime final : public GlobalGameManager, public ITimeManager {
public:
    FrameTime() : GlobalGameManager(kMemBaseObject, kCreateObjectDefault) {}
    double GetCurTime() const override { return 0; }
    int GetFrameCount() const override { return 0; }
    float GetDeltaTime() const override { return 1.f; }
};

class HaloFlareFrame : public glestest::MesaDeviceTest {
protected:
    void SetUp() override {
        MesaDeviceTest::SetUp();
        if (!device) return;
        SetGpuProgramCreator(kGpuProgramGLES20, &CreateGlslGpuProgramGLES);
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, float(kSize), float(kSize)));
        SetMaterialServices(&materials);
        previousTime = GetManagerByIndex(kManagerTime);
        SetManagerByIndex(kManagerTime, &time);
        // The built-in falloff texture may have gone up on an earlier
        // test's device: make them again on this one (a missing white
        // texture makes them all again).
        if (Texture2D* falloff = GetHaloFalloffTexture()) DestroySingleObject(falloff);
        if (Texture2D* white = GetWhiteTexture()) DestroySingleObject(white);
        CreateDefaultTextures();
        settings = static_cast<RenderSettings*>(Object::CreateByClassID(kClassRenderSettings));
        settings->Reset();
        settings->OnAfterLoad(0);
        SetManagerByIndex(kManagerRenderSettings, settings);
        halos = static_cast<HaloManager*>(Object::CreateByClassID(kClassHaloManager));
        halos->OnAfterLoad(0);
        SetManagerByIndex(kManagerHalo, halos);
        for (const char* file : {"Internal-Halo.shader", "Internal-Flare.shader"}) {
            Shader* shader = CoreTest::CreateObject<Shader>();
            shader->SetScript(EngineString(ReadShaderText(file).c_str()));
            EXPECT_TRUE(shader->IsSupported()) << file;
            materials.shaders.push_back(shader);
        }
    }
    void TearDown() override {
        if (device) {
            if (light) CoreTest::DestroyHierarchy(light->GetGameObjectPtr());
            if (camera) CoreTest::DestroyHierarchy(camera->GetGameObjectPtr());
            if (flare) DestroySingleObject(flare);
            if (atlas) DestroySingleObject(atlas);
            SetManagerByIndex(kManagerHalo, nullptr);
            DestroySingleObject(halos);
            SetManagerByIndex(kManagerRenderSettings, nullptr);
            DestroySingleObject(settings);
            SetManagerByIndex(kManagerTime, previousTime);
            SetMaterialServices(nullptr);
            // The halo and flare materials go with their shaders' programs.
            for (Shader* shader : materials.shaders) DestroySingleObject(shader);
            GetStandInRenderingEnvironment().Reset();
            GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 128.f, 128.f));
            SetGpuProgramCreator(kGpuProgramGLES20, nullptr);
        }
        MesaDeviceTest::TearDown();
    }

    // A soft round glow in each half of the atlas, white in the middle.
    Texture2D* NewAtlas() {
        auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
        texture->Reset();
        const int n = 32;
        EXPECT_TRUE(texture->InitTexture(n, n, kTexFormatRGBA32));
        uint8_t* texels = texture->GetRawImageData();
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n - 0.5f, dy = std::fmod((y + 0.5f) / n, 0.5f) - 0.25f;
                const float g = std::max(0.f, 1.f - std::sqrt(dx * dx + 4.f * dy * dy) * 2.f);
                uint8_t* t = texels + 4 * (y * n + x);
                t[0] = t[1] = t[2] = uint8_t(255.f * g + 0.5f);
                t[3] = 255;
            }
        texture->Apply(false, false);
        return texture;
    }

    golden::Image Capture() {
        golden::Image image;
        image.width = image.height = kSize;
        std::vector<uint8_t> bottomUp(size_t(kSize) * kSize * 4);
        GetGfxDevice().CaptureScreenshot(0, 0, kSize, kSize, bottomUp.data());
        image.rgba.resize(bottomUp.size());
        const size_t row = size_t(kSize) * 4;
        for (int y = 0; y < kSize; ++y)
            std::copy_n(bottomUp.data() + size_t(kSize - 1 - y) * row, row, image.rgba.data() + size_t(y) * row);
        return image;
    }

    NamedShaders materials;
    FrameTime time;
    Object* previousTime = nullptr;
    RenderSettings* settings = nullptr;
    HaloManager* halos = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
    Flare* flare = nullptr;
    Texture2D* atlas = nullptr;
};

TEST_F(HaloFlareFrame, APointLightWithAHaloAndALensFlareMatchesItsGolden) {
    ORVAN_REQUIRE_DEVICE();
    Orvan::GameObject* eye = CoreTest::NewGameObject("Eye", {kClassCamera, kClassFlareLayer});
    camera = eye->QueryComponent<Camera>();
    camera->SetClearFlags(Camera::kClearSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0.05f, 0.05f, 0.12f, 1.f));

    atlas = NewAtlas();
    flare = static_cast<Flare*>(Object::CreateByClassID(kClassFlare));
    flare->Reset();
    flare->SetTexture(PPtr<Texture>(atlas));
    flare->SetUseFog(false);
    // The glow at the light, and two smaller rings towards and past the
    // view axis.
    flare->GetElements()[0].m_Size = 24.f;
    flare->GetElements()[0].m_Color = ColorRGBAf(1.f, 1.f, 1.f, 1.f);
    FlareElement ring;
    ring.m_ImageIndex = 0;
    ring.m_Position = 0.6f;
    ring.m_Size = 8.f;
    ring.m_Color = ColorRGBAf(0.4f, 0.7f, 0.3f, 1.f);
    ring.m_UseLightColor = false;
    flare->GetElements().push_back(ring);
    ring.m_Position = 1.5f;
    ring.m_Size = 12.f;
    ring.m_Color = ColorRGBAf(0.5f, 0.3f, 0.6f, 1.f);
    flare->GetElements().push_back(ring);

    Orvan::GameObject* lamp = CoreTest::NewGameObject("Lamp", {kClassLight});
    lamp->QueryTransform()->SetPosition(Vector3f(1.2f, 0.8f, 8.f));
    light = lamp->QueryComponent<Light>();
    light->SetType(kLightPoint);
    light->SetColor(ColorRGBAf(1.f, 0.8f, 0.5f, 1.f));
    light->SetRange(4.f);
    light->TransformChanged();
    light->SetDrawHalo(true);
    light->SetFlare(PPtr<Flare>(flare));
    ASSERT_NE(light->GetHaloHandle(), 0);
    ASSERT_NE(light->GetFlareHandle(), -1);

    GetGfxDevice().BeginFrame();
    CullResults results;
    camera->Cull(results);
    // The camera draws the flares itself: it has an enabled flare layer.
    camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    GetGfxDevice().EndFrame();

    const golden::Image frame = Capture();
    const std::string failure = golden::Check("PointLightHaloFlare", frame);
    EXPECT_TRUE(failure.empty()) << failure;
    // The halo brightens the light's spot well above the background; a
    // corner stays the clear colour.
    const std::vector<uint8_t> atLight = Pixel(40, 37);
    EXPECT_GT(int(atLight[0]), 120);
    const std::vector<uint8_t> corner = Pixel(1, 1);
    EXPECT_LE(int(corner[0]), 16);
}

}  // namespace
