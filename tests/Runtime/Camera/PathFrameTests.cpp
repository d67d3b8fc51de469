// A lit plane on the vertex-lit path and, where the device reports deferred
// support, on the deferred-lighting path, on the real OpenGL ES 2 device
// (Mesa, surfaceless EGL), checked against PNG goldens.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BaseRenderer.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/StandInQuad.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderMaterialServices.h"
#include "tests/Runtime/Camera/GoldenImage.h"
#include "tests/Runtime/Camera/TintworkTestShaders.h"
#include "tests/Runtime/GfxDevice/GLES/GLESTestSupport.h"
#include "tests/Runtime/GfxDevice/GLES30/GLES30TestSupport.h"

namespace {

constexpr float kDegrees = 3.14159265f / 180.f;

// A stand-in quad (it has normals) with one material, as a mesh renderer.
class PlaneRenderer : public Orvan::Component, public BaseRenderer {
public:
    PlaneRenderer(MemoryLabel label, ObjectCreationMode mode)
        : Orvan::Component(label, mode), BaseRenderer(kRendererMesh) {}
    ~PlaneRenderer() override {
        if (handle >= 0) GetCullingScene().RemoveRenderer(handle);
    }
    int GetClassID() const override { return kClassMeshRenderer; }
    int GetLayer() const override { return 0; }
    void Render(int, const ChannelAssigns&) override { DrawStandInQuad(GetGfxDevice()); }
    int GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(material); }
    void UpdateTransformInfo() override {
        m_TransformInfo.worldMatrix.SetTRS(position, rotation, Vector3f(scale, scale, scale));
        m_TransformInfo.localAABB = AABB(Vector3f(0.f, 0.f, 0.f), Vector3f(0.5f, 0.5f, 0.01f));
        m_TransformInfo.worldAABB = AABB(position, Vector3f(scale, scale, scale) * 0.5f);
        m_TransformInfo.invScale = 1.f / scale;
    }
    Vector3f position{0.f, 0.f, 0.f};
    Quaternionf rotation = EulerToQuaternion(Vector3f(0.f, 0.f, 0.f));
    float scale = 1.f;
    int handle = -1;
    int material = 0;
};

void PlaneHandleChanged(BaseRenderer* renderer, int handle) {
    if (auto* plane = dynamic_cast<PlaneRenderer*>(renderer)) plane->handle = handle;
}

// Lit by the vertex lights through the device's fixed-function programs.
const char* const kVertexLitShader = R"(Shader "Test/VertexLitPlane" {
    SubShader {
        Pass {
            Tags { "LightMode" = "Vertex" }
            Material { Diffuse (0.9, 0.8, 0.7, 1) Ambient (0.9, 0.8, 0.7, 1) }
            Lighting On
            Cull Off
        }
    }
}
)";

// The deferred final pass: the albedo lit by the light buffer and ambient.
const char* const kPrepassFinal = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_UV;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_UV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _LightBuffer;
uniform highp vec4 _ScreenParams;
uniform mediump vec4 orvan_SHAr;
uniform mediump vec4 orvan_SHAg;
uniform mediump vec4 orvan_SHAb;
varying mediump vec2 xlv_UV;
void main() {
  highp vec3 light = -log2(max(texture2D(_LightBuffer, gl_FragCoord.xy / _ScreenParams.xy).rgb, vec3(0.0001)));
  vec3 ambient = vec3(orvan_SHAr.w, orvan_SHAg.w, orvan_SHAb.w);
  vec3 albedo = vec3(0.9, 0.8, 0.7) * (0.6 + 0.4 * xlv_UV.x);
  gl_FragColor = vec4(albedo * (light + ambient), 1.0);
}
#endif
)";

std::string ReadShaderText(const char* file) {
    std::ifstream in(golden::GoldensFolder() + "/../../../../Data/Shaders/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class NamedShaders : public ShaderMaterialServices {
public:
    Shader* FindShader(const char* name) override {
        for (Shader* shader : shaders)
            if (std::string(shader->GetName()) == name) return shader;
        return nullptr;
    }
    std::vector<Shader*> shaders;
};

template <class DeviceTest, int ApiLevel>
class PathFrameOn : public DeviceTest {
protected:
    static constexpr int kSize = DeviceTest::kSize;
    static constexpr GpuProgramKind kProgramKind = ApiLevel == 3 ? kGpuProgramGLES30 : kGpuProgramGLES20;
    void SetUp() override {
        DeviceTest::SetUp();
        if (!this->device) return;
        SetGpuProgramCreator(kProgramKind, &CreateGlslGpuProgramGLES);
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, float(kSize), float(kSize)));
        SetMaterialServices(&materials);
        if (Texture2D* white = GetWhiteTexture()) DestroySingleObject(white);
        CreateDefaultTextures();
        settings = static_cast<RenderSettings*>(Object::CreateByClassID(kClassRenderSettings));
        settings->Reset();
        settings->SetAmbientLight(ColorRGBAf(0.15f, 0.2f, 0.3f, 1.f));
        SetManagerByIndex(kManagerRenderSettings, settings);
        CreateTempRenderTexturePool();
        GetCullingScene().SetSceneHandleChangedFunction(&PlaneHandleChanged);
    }
    void TearDown() override {
        if (this->device) {
            if (plane) {
                Orvan::GameObject* go = plane->GetGameObjectPtr();
                go->RemoveComponentAtIndex(go->GetComponentIndex(plane));
                DestroySingleObject(plane);
                CoreTest::DestroyHierarchy(go);
            }
            if (light) CoreTest::DestroyHierarchy(light->GetGameObjectPtr());
            if (camera) CoreTest::DestroyHierarchy(camera->GetGameObjectPtr());
            for (auto it = assets.rbegin(); it != assets.rend(); ++it) DestroySingleObject(*it);
            DestroyTempRenderTexturePool();
            SetManagerByIndex(kManagerRenderSettings, nullptr);
            DestroySingleObject(settings);
            SetMaterialServices(nullptr);
            GetStandInRenderingEnvironment().Reset();
            GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 128.f, 128.f));
            SetGpuProgramCreator(kProgramKind, nullptr);
        }
        DeviceTest::TearDown();
    }
    Shader* NewShader(const std::string& text) {
        Shader* shader = CoreTest::CreateObject<Shader>();
        assets.push_back(shader);
        shader->SetScript(EngineString(text.c_str()));
        EXPECT_TRUE(shader->IsSupported()) << text;
        return shader;
    }
    int NewMaterial(Shader* shader) {
        Material* material = Material::CreateMaterial(shader, 0);
        assets.push_back(material);
        return material->GetInstanceID();
    }
    // The plane tilted towards a directional light, filling most of the view.
    void Scene(int path, int material) {
        Orvan::GameObject* eye = CoreTest::NewGameObject("Eye", {kClassCamera});
        camera = eye->QueryComponent<Camera>();
        camera->SetClearFlags(Camera::kClearSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0.05f, 0.05f, 0.1f, 1.f));
        camera->SetRenderingPath(path);
        Orvan::GameObject* sun = CoreTest::NewGameObject("Sun", {kClassLight});
        sun->QueryTransform()->SetLocalEulerAngles(Vector3f(35.f, -25.f, 0.f));
        light = sun->QueryComponent<Light>();
        light->SetType(kLightDirectional);
        light->SetColor(ColorRGBAf(1.f, 0.9f, 0.75f, 1.f));
        light->TransformChanged();

        Orvan::GameObject* go = CoreTest::NewGameObject("Plane");
        plane = NewObjectWithLabel<PlaneRenderer>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject,
                                                  kCreateObjectDefault);
        Object::AssignNewInstanceID(plane);
        plane->position = Vector3f(0.f, 0.f, 5.f);
        plane->scale = 5.f;
        plane->rotation = EulerToQuaternion(Vector3f(10.f, 30.f, 0.f) * kDegrees);
        plane->material = material;
        go->AddComponentInternal(plane);
        plane->handle = GetCullingScene().AddRenderer(plane, 0, false);
    }
    void RenderFrame() {
        GetGfxDevice().BeginFrame();
        GetRenderManager().RenderCameras();
        GetGfxDevice().EndFrame();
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

    void VertexLitPlane();
    void DeferredPlane();

    NamedShaders materials;
    RenderSettings* settings = nullptr;
    std::vector<Object*> assets;
    Camera* camera = nullptr;
    Light* light = nullptr;
    PlaneRenderer* plane = nullptr;
};

template <class DeviceTest, int ApiLevel>
void PathFrameOn<DeviceTest, ApiLevel>::VertexLitPlane() {
    Scene(Camera::kRenderPathVertexLit, NewMaterial(NewShader(kVertexLitShader)));
    ASSERT_EQ(camera->CalculateRenderingPath(), Camera::kRenderPathVertexLit);
    RenderFrame();
    const golden::Image frame = Capture();
    const std::string failure = golden::Check("VertexLitPlane", frame);
    EXPECT_TRUE(failure.empty()) << failure;
    // The lit plane is brighter than the clear colour at the centre.
    const std::vector<uint8_t> centre = this->Pixel(kSize / 2, kSize / 2);
    EXPECT_GT(int(centre[0]), 60);
}

template <class DeviceTest, int ApiLevel>
void PathFrameOn<DeviceTest, ApiLevel>::DeferredPlane() {
    if (!GetGraphicsCaps().hasPrePassRenderLoop) GTEST_SKIP() << "the device reports no deferred support";
    materials.shaders.push_back(NewShader(ReadShaderText("Internal-PrePassLighting.shader")));
    const int material = NewMaterial(NewShader(tintworktest::ShaderText(
        "Test/DeferredPlane", "", {{"BASE", "PrePassBase", "Cull Off", tintworktest::kDeferredBase},
                                   {"FINAL", "PrePassFinal", "Cull Off", kPrepassFinal}})));
    Scene(Camera::kRenderPathPrepass, material);
    ASSERT_EQ(camera->CalculateRenderingPath(), Camera::kRenderPathPrepass);
    RenderFrame();
    const golden::Image frame = Capture();
    const std::string failure = golden::Check("DeferredPlane", frame);
    EXPECT_TRUE(failure.empty()) << failure;
    const std::vector<uint8_t> centre = this->Pixel(kSize / 2, kSize / 2);
    EXPECT_GT(int(centre[0]), 60);
}

using PathFrame = PathFrameOn<glestest::MesaDeviceTest, 2>;
using PathFrameES3 = PathFrameOn<gles3test::MesaES3Test, 3>;

TEST_F(PathFrame, ThePlaneOnTheVertexLitPathMatchesItsGolden) {
    ORVAN_REQUIRE_DEVICE();
    VertexLitPlane();
}

TEST_F(PathFrame, ThePlaneOnTheDeferredPathMatchesItsGolden) {
    ORVAN_REQUIRE_DEVICE();
    DeferredPlane();
}

TEST_F(PathFrameES3, ThePlaneOnTheDeferredPathMatchesItsGolden) {
    ORVAN_REQUIRE_ES3_DEVICE();
    DeferredPlane();
}

}  // namespace
