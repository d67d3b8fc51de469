// Lit frames on the real OpenGL ES 2 and ES 3 devices (Mesa, surfaceless
// EGL): the forward loop draws a quad through real materials whose shaders
// are Tintwork texts with GLSL passes, and the frame read back is checked
// pixel by pixel or against a PNG golden in the source tree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Graphics/FogMode.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Graphics/StandInQuad.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Graphics/BaseRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderMaterialServices.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "tests/Runtime/Camera/GoldenImage.h"
#include "tests/Runtime/Camera/TintworkTestShaders.h"
#include "tests/Runtime/GfxDevice/GLES/GLESTestSupport.h"
#include "tests/Runtime/GfxDevice/GLES30/GLES30TestSupport.h"
#include "tests/Runtime/GfxDevice/Metal/MetalTestSupport.h"

namespace {

Camera* NewLitCamera(const char* name, float depth) {
    Orvan::GameObject* go = CoreTest::NewGameObject(name, {kClassCamera});
    Camera* camera = go->QueryComponent<Camera>();
    camera->SetDepth(depth);
    return camera;
}

Light* NewLight(const char* name, int type, const Vector3f& position, const ColorRGBAf& color) {
    Orvan::GameObject* go = CoreTest::NewGameObject(name, {kClassLight});
    go->QueryTransform()->SetPosition(position);
    Light* light = go->QueryComponent<Light>();
    light->SetType(type);
    light->SetColor(color);
    light->TransformChanged();
    return light;
}

constexpr float kDegrees = 3.14159265f / 180.f;

// The base pass: ambient and vertex lights through SH plus the main
// directional light, per pixel, on an albedo shaded across the quad.
const char* const kForwardBase = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying mediump vec3 xlv_NORMAL;
varying mediump vec2 xlv_UV;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_NORMAL = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  xlv_UV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvan_SHAr;
uniform mediump vec4 orvan_SHAg;
uniform mediump vec4 orvan_SHAb;
varying mediump vec3 xlv_NORMAL;
varying mediump vec2 xlv_UV;
void main() {
  vec4 n = vec4(normalize(xlv_NORMAL), 1.0);
  vec3 sh = vec3(dot(orvan_SHAr, n), dot(orvan_SHAg, n), dot(orvan_SHAb, n));
  float ndl = max(0.0, dot(n.xyz, _WorldSpaceLightPos0.xyz));
  vec3 albedo = vec3(0.9, 0.8, 0.7) * (0.6 + 0.4 * xlv_UV.x);
  gl_FragColor = vec4(albedo * (sh + _LightColor0.rgb * ndl), 1.0);
}
#endif
)";

// The additive pass of one point or directional light; the point light's
// falloff comes from its light matrix, which maps its range to the unit
// sphere.
const char* const kForwardAdd = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying mediump vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLD;
varying mediump vec2 xlv_UV;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_NORMAL = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  xlv_WORLD = (_Object2World * _glesVertex).xyz;
  xlv_UV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
varying mediump vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLD;
varying mediump vec2 xlv_UV;
void main() {
  vec3 n = normalize(xlv_NORMAL);
  highp vec3 toLight = _WorldSpaceLightPos0.xyz - xlv_WORLD * _WorldSpaceLightPos0.w;
  highp vec3 lightSpace = (_LightMatrix0 * vec4(xlv_WORLD, 1.0)).xyz;
  float atten = _WorldSpaceLightPos0.w > 0.0 ? clamp(1.0 - dot(lightSpace, lightSpace), 0.0, 1.0) : 1.0;
  float ndl = max(0.0, dot(n, normalize(toLight)));
  vec3 albedo = vec3(0.9, 0.8, 0.7) * (0.6 + 0.4 * xlv_UV.x);
  gl_FragColor = vec4(albedo * _LightColor0.rgb * ndl * atten, 1.0);
}
#endif
)";

// Light times the albedo 1, flat: the composition probe's exact colour.
const char* const kFlatBase = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying mediump vec3 xlv_NORMAL;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_NORMAL = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvan_SHAr;
uniform mediump vec4 orvan_SHAg;
uniform mediump vec4 orvan_SHAb;
varying mediump vec3 xlv_NORMAL;
void main() {
  vec4 n = vec4(normalize(xlv_NORMAL), 1.0);
  vec3 sh = vec3(dot(orvan_SHAr, n), dot(orvan_SHAg, n), dot(orvan_SHAb, n));
  gl_FragColor = vec4(sh + _LightColor0.rgb * max(0.0, dot(n.xyz, _WorldSpaceLightPos0.xyz)), 1.0);
}
#endif
)";

// The base and additive passes on Metal, in a converter's shape: the
// channel bindings and the constant block's layout, then the text.
const char* const kMetalLitVertex = R"(Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 128
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_NORMAL;
  float3 xlv_WORLD;
  float2 xlv_UV;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  _mtl_o.xlv_NORMAL = (_mtl_u._Object2World * float4(_mtl_i._glesNormal, 0.0)).xyz;
  _mtl_o.xlv_WORLD = (_mtl_u._Object2World * _mtl_i._glesVertex).xyz;
  _mtl_o.xlv_UV = _mtl_i._glesMultiTexCoord0.xy;
  return _mtl_o;
}
")";

const char* const kMetalLitFragment = R"(ConstBuffer "$Globals" 144
                    Vector 0 [_LightColor0]
                    Vector 16 [_WorldSpaceLightPos0]
                    Vector 32 [orvan_SHAr]
                    Vector 48 [orvan_SHAg]
                    Vector 64 [orvan_SHAb]
                    Matrix 80 [_LightMatrix0]
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float3 xlv_NORMAL;
  float3 xlv_WORLD;
  float2 xlv_UV;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _LightColor0;
  float4 _WorldSpaceLightPos0;
  float4 orvan_SHAr;
  float4 orvan_SHAg;
  float4 orvan_SHAb;
  float4x4 _LightMatrix0;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 n = float4(normalize(_mtl_i.xlv_NORMAL), 1.0);
  float3 sh = float3(dot(_mtl_u.orvan_SHAr, n), dot(_mtl_u.orvan_SHAg, n), dot(_mtl_u.orvan_SHAb, n));
  float ndl = max(0.0, dot(n.xyz, _mtl_u._WorldSpaceLightPos0.xyz));
  float3 albedo = float3(0.9, 0.8, 0.7) * (0.6 + 0.4 * _mtl_i.xlv_UV.x);
  _mtl_o._glesFragData_0 = half4(half3(albedo * (sh + _mtl_u._LightColor0.rgb * ndl)), 1.0);
  return _mtl_o;
}
")";

// The lit shader with Metal programs in both stages' slots.
std::string MetalLitShader(const char* addState) {
    std::string text = "Shader \"Test/Lit\" {\n    SubShader {\n";
    const char* passes[2][3] = {{"BASE", "ForwardBase", "Cull Off"}, {"ADD", "ForwardAdd", addState}};
    for (const auto& pass : passes) {
        text += std::string("        Pass {\n            Name \"") + pass[0] + "\"\n            Tags { \"LightMode\" = \"" +
                pass[1] + "\" }\n            " + pass[2] + "\n";
        text += std::string("            Program \"vp\" {\n                SubProgram \"metal \" {\n                    ") +
                kMetalLitVertex + "\n                }\n            }\n";
        text += std::string("            Program \"fp\" {\n                SubProgram \"metal \" {\n                    ") +
                kMetalLitFragment + "\n                }\n            }\n        }\n";
    }
    return text + "    }\n}\n";
}

// The Metal device over the CPU-backed layer with a square display: draws
// are recorded and checked, not drawn, so its scenes are judged by the
// layer's checks instead of their pixels.
class MetalLitDeviceTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;
    void SetUp() override {
        ResetGraphicsCaps();
        SetMetalShellServices(&shell);
        device = static_cast<GfxDeviceMetal*>(CreateGfxDeviceMetal());
        if (!device) return;
        SetGfxDevice(device);
        MetalStartFrame(&shell.colorRecord, &shell.depthRecord, 1);
        device->SetViewport(RectInt{0, 0, kSize, kSize});
    }
    void TearDown() override {
        if (device) {
            SetGfxDevice(nullptr);
            DestroyGfxDevice(device);
            device = nullptr;
        }
        SetMetalShellServices(nullptr);
        ResetGraphicsCaps();
    }
    bool Ready() const { return device != nullptr; }
    TestMetalShell shell{kSize, kSize};
    GfxDeviceMetal* device = nullptr;
};

// A stand-in quad with one material, scaled and turned about its centre.
// It reports as a mesh renderer.
class QuadRenderer : public Orvan::Component, public BaseRenderer {
public:
    QuadRenderer(MemoryLabel label, ObjectCreationMode mode)
        : Orvan::Component(label, mode), BaseRenderer(kRendererMesh) {}
    ~QuadRenderer() override {
        if (handle >= 0) GetCullingScene().RemoveRenderer(handle);
    }
    int GetClassID() const override { return kClassMeshRenderer; }
    int GetLayer() const override { return layer; }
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
    int layer = 0;
    int handle = -1;
    int material = 0;
    Quaternionf rotation = EulerToQuaternion(Vector3f(0.f, 0.f, 0.f));
    float scale = 1.f;
};

void HandleChanged(BaseRenderer* renderer, int handle) {
    if (auto* quad = dynamic_cast<QuadRenderer*>(renderer)) quad->handle = handle;
}

QuadRenderer* NewQuad(int material, const Vector3f& position, float scale,
                      const Vector3f& eulerDegrees = Vector3f(0.f, 0.f, 0.f)) {
    GetCullingScene().SetSceneHandleChangedFunction(&HandleChanged);
    Orvan::GameObject* go = CoreTest::NewGameObject("Quad");
    auto* quad = NewObjectWithLabel<QuadRenderer>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject,
                                                  kCreateObjectDefault);
    Object::AssignNewInstanceID(quad);
    quad->position = position;
    quad->scale = scale;
    quad->material = material;
    quad->rotation = EulerToQuaternion(eulerDegrees * kDegrees);
    go->AddComponentInternal(quad);
    // Joining the scene reads the transform info.
    quad->handle = GetCullingScene().AddRenderer(quad, quad->layer, false);
    return quad;
}

void DestroyQuad(QuadRenderer* quad) {
    Orvan::GameObject* go = quad->GetGameObjectPtr();
    go->RemoveComponentAtIndex(go->GetComponentIndex(quad));
    DestroySingleObject(quad);
    CoreTest::DestroyHierarchy(go);
}

Light* NewTurnedLight(const char* name, int type, const Vector3f& position, const Vector3f& eulerDegrees,
                      const ColorRGBAf& color) {
    Light* light = NewLight(name, type, position, color);
    light->GetGameObjectPtr()->QueryTransform()->SetLocalEulerAngles(eulerDegrees);
    light->TransformChanged();
    return light;
}

// Records each pass set up, with whether the scissor was on for it.
class RecordingMaterials : public ShaderMaterialServices {
public:
    const ChannelAssigns* SetPassWithShader(Material& material, int pass, Shader& shader, int subShader) override {
        setPasses.push_back({pass, GetGfxDevice().IsScissorEnabled()});
        return ShaderMaterialServices::SetPassWithShader(material, pass, shader, subShader);
    }
    std::vector<std::pair<int, bool>> setPasses;
};

using tintworktest::ShaderText;
using TestPass = tintworktest::ProgramPass;
using tintworktest::kUnlitTextured;

// The scenes on a real device of the API level (2 or 3), drawn through the
// shader system's material services.
template <class DeviceTest, int ApiLevel>
class LitFrameOn : public DeviceTest {
protected:
    static constexpr int kSize = DeviceTest::kSize;
    static constexpr bool kMetal = ApiLevel == 16;
    static constexpr GpuProgramKind kProgramKind =
        kMetal ? kGpuProgramMetal : ApiLevel == 3 ? kGpuProgramGLES30 : kGpuProgramGLES20;

    void SetUp() override {
        DeviceTest::SetUp();
        // The device start-up registers this in the player; here the device
        // is made directly.
        SetGpuProgramCreator(kProgramKind, kMetal ? &CreateGpuProgramMetal : &CreateGlslGpuProgramGLES);
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, float(kSize), float(kSize)));
        SetMaterialServices(&materials);
        settings = static_cast<RenderSettings*>(Object::CreateByClassID(kClassRenderSettings));
        settings->Reset();
        SetManagerByIndex(kManagerRenderSettings, settings);
    }
    // The scene's objects, then the materials before their shaders, whose
    // programs go while their device is there.
    void DestroyScene() {
        for (QuadRenderer* quad : quads) DestroyQuad(quad);
        for (Light* light : lights) CoreTest::DestroyHierarchy(light->GetGameObjectPtr());
        for (Camera* camera : cameras) CoreTest::DestroyHierarchy(camera->GetGameObjectPtr());
        for (auto it = assets.rbegin(); it != assets.rend(); ++it) DestroySingleObject(*it);
        quads.clear();
        lights.clear();
        cameras.clear();
        assets.clear();
        litMaterial = 0;
    }
    void TearDown() override {
        DestroyScene();
        SetMaterialServices(nullptr);
        SetManagerByIndex(kManagerRenderSettings, nullptr);
        DestroySingleObject(settings);
        SetCurrentFogMode(kFogDisabled);
        GetStandInRenderingEnvironment().Reset();
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 128.f, 128.f));
        SetGpuProgramCreator(kProgramKind, nullptr);
        DeviceTest::TearDown();
    }

    // Additive light passes add onto the base pass's depth and colour; their
    // fog fades towards black so that fogged objects keep the fog colour.
    static constexpr const char* kAddState = "Cull Off ZWrite Off Blend One One Fog { Color (0, 0, 0, 0) }";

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

    Camera* AddCamera(const char* name, float depth, const ColorRGBAf& background) {
        Camera* camera = NewLitCamera(name, depth);
        camera->SetClearFlags(Camera::kClearSolidColor);
        camera->SetBackgroundColor(background);
        cameras.push_back(camera);
        return camera;
    }
    // Shaders parse on the device they draw with (the threaded fixture's
    // client), so the lit one is made at its first use.
    int LitMaterial() {
        if (!litMaterial && kMetal) litMaterial = NewMaterial(NewShader(MetalLitShader(kAddState)));
        if (!litMaterial)
            litMaterial = NewMaterial(NewShader(ShaderText(
                "Test/Lit", "", {{"BASE", "ForwardBase", "Cull Off", kForwardBase}, {"ADD", "ForwardAdd", kAddState, kForwardAdd}})));
        return litMaterial;
    }
    QuadRenderer* AddQuad(const Vector3f& position, float scale, const Vector3f& eulerDegrees = Vector3f(0, 0, 0)) {
        QuadRenderer* quad = NewQuad(LitMaterial(), position, scale, eulerDegrees);
        quads.push_back(quad);
        return quad;
    }
    Light* AddLight(Light* light) {
        lights.push_back(light);
        return light;
    }

    // Frames and read-back go through the process-wide device (the device
    // client in the threaded fixture).
    void RenderFrame() {
        GetGfxDevice().BeginFrame();
        GetRenderManager().RenderCameras();
        GetGfxDevice().EndFrame();
    }
    std::vector<uint8_t> Pixel(int x, int y) {
        std::vector<uint8_t> rgba(4);
        GetGfxDevice().CaptureScreenshot(x, y, 1, 1, rgba.data());
        return rgba;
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

    // The scenes of the goldens.
    void DirectionalLightAmbientSH();
    void TwoPointLights();
    void LinearFog();

    RecordingMaterials materials;
    RenderSettings* settings = nullptr;
    int litMaterial = 0;
    // Shaders and materials, destroyed in reverse.
    std::vector<Object*> assets;
    std::vector<Camera*> cameras;
    std::vector<QuadRenderer*> quads;
    std::vector<Light*> lights;
};

using LitFrame = LitFrameOn<glestest::MesaDeviceTest, 2>;
using LitFrameES3 = LitFrameOn<gles3test::MesaES3Test, 3>;

void ExpectNear(const std::vector<uint8_t>& pixel, const std::vector<int>& expected, const char* where) {
    for (size_t c = 0; c < expected.size(); ++c)
        EXPECT_NEAR(int(pixel[c]), expected[c], 2) << where << " channel " << c;
}

TEST_F(LitFrame, ADepthOnlyCameraInAViewportDrawsTheLitQuadOnlyInsideIt) {
    ORVAN_REQUIRE_DEVICE();
    const int flatMaterial = NewMaterial(NewShader(ShaderText("Test/Flat", "", {{"BASE", "ForwardBase", "Cull Off", kFlatBase}})));
    settings->SetAmbientLight(ColorRGBAf(0.2f, 0.2f, 0.2f, 1.f));
    // Straight on: the light shines along +Z onto the quad's -Z face.
    AddLight(NewLight("Sun", kLightDirectional, Vector3f(0, 0, 0), ColorRGBAf(0.4f, 0.6f, 0.2f, 1.f)));
    Camera* back = AddCamera("Back", -1.f, ColorRGBAf(0.2f, 0.4f, 0.6f, 1.f));
    back->SetCullingMask(0);
    Camera* front = AddCamera("Front", 0.f, ColorRGBAf(0, 0, 0, 1));
    front->SetClearFlags(Camera::kClearDepthOnly);
    front->SetNormalizedViewportRect(Rectf(0.25f, 0.25f, 0.5f, 0.5f));
    quads.push_back(NewQuad(flatMaterial, Vector3f(0, 0, 5), 40.f));

    RenderFrame();
    const std::vector<int> lit{153, 204, 102, 255};
    const std::vector<int> a{51, 102, 153, 255};
    ExpectNear(Pixel(kSize / 2, kSize / 2), lit, "centre");
    ExpectNear(Pixel(kSize / 4, kSize / 4), lit, "inner corner");
    ExpectNear(Pixel(3 * kSize / 4 - 1, 3 * kSize / 4 - 1), lit, "far inner corner");
    ExpectNear(Pixel(kSize / 4 - 1, kSize / 2), a, "just left");
    ExpectNear(Pixel(kSize / 2, 3 * kSize / 4), a, "just above");
    ExpectNear(Pixel(0, 0), a, "corner");
}

// A material's "_MainTex" is the texture set on it, or the property's
// "white" default when none is.
TEST_F(LitFrame, AMaterialDrawsItsMainTextureOrTheDefaultWhite) {
    ORVAN_REQUIRE_DEVICE();
    // The built-in white texture of this binary may have gone up on an
    // earlier test's device: make it again on this one, first.
    if (Texture2D* white = GetWhiteTexture()) DestroySingleObject(white);
    CreateDefaultTextures();
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    texture->Reset();
    texture->SetName("Brick");
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32));
    for (int i = 0; i < 4; ++i) {
        const uint8_t texel[4] = {200, 100, 50, 255};
        std::memcpy(texture->GetRawImageData() + 4 * i, texel, 4);
    }
    texture->Apply(false, false);
    Shader* unlit = NewShader(ShaderText("Test/Unlit", "        _MainTex (\"Base\", 2D) = \"white\" {}\n",
                                         {{"BASE", "ForwardBase", "Cull Off", kUnlitTextured}}));
    const int brick = NewMaterial(unlit);
    const int plain = NewMaterial(unlit);
    static_cast<Material*>(Object::FindLoadedObject(brick))->SetTexture(FastPropertyName("_MainTex").index, texture);

    AddCamera("Cam", 0.f, ColorRGBAf(0.2f, 0.4f, 0.8f, 1.f));
    quads.push_back(NewQuad(brick, Vector3f(-2, 0, 5), 3.f));
    quads.push_back(NewQuad(plain, Vector3f(2, 0, 5), 3.f));
    RenderFrame();
    ExpectNear(Pixel(kSize / 2 - kSize / 5, kSize / 2), {200, 100, 50, 255}, "textured");
    ExpectNear(Pixel(kSize / 2 + kSize / 5, kSize / 2), {255, 255, 255, 255}, "white");
    ExpectNear(Pixel(kSize / 2, kSize - 2), {51, 102, 204, 255}, "clear");

    DestroyScene();
    DestroySingleObject(texture);
}

// The camera's reflection frame, read by a shader from the global sheet: its
// second axis, (0.5 - up / 2) as a colour, is the camera's up mirrored.
const char* const kReflectionAxis = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform highp mat4 _Reflection;
void main() {
  gl_FragColor = vec4(0.5 + 0.5 * _Reflection[1].xyz, 1.0);
}
#endif
)";

TEST_F(LitFrame, ACameraSetsItsMirroredFrameAsTheGlobalReflectionMatrix) {
    ORVAN_REQUIRE_DEVICE();
    const int material = NewMaterial(
        NewShader(ShaderText("Test/Reflection", "", {{"BASE", "ForwardBase", "Cull Off", kReflectionAxis}})));
    Camera* camera = AddCamera("Cam", 0.f, ColorRGBAf(0.f, 0.f, 0.f, 1.f));
    Transform* transform = camera->GetGameObjectPtr()->QueryTransform();
    transform->SetLocalEulerAngles(Vector3f(0.f, 0.f, 90.f));
    quads.push_back(NewQuad(material, transform->TransformDirection(Vector3f(0, 0, 5)), 40.f,
                            Vector3f(0.f, 0.f, 90.f)));
    RenderFrame();
    const Vector3f up = transform->TransformDirection(Vector3f(0, 1, 0));
    auto channel = [](float v) { return int((0.5f - 0.5f * v) * 255.f + 0.5f); };
    ExpectNear(Pixel(kSize / 2, kSize / 2), {channel(up.x), channel(up.y), channel(up.z), 255}, "centre");
}

// An unlit volume sample: the texel at (x, y) of the slice that the pixel's
// column picks, the frame's 64 columns spread over the depth. An alpha-only
// volume shows its alpha as grey.
std::string VolumeSampler(const char* sampler, float x, float y, bool alphaAsGrey = false) {
    return std::string(R"(#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp sampler3D )") + sampler + R"(;
out lowp vec4 _glesFragColor;
void main() {
  lowp vec4 texel = texture()" + sampler + ", vec3(" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, gl_FragCoord.x / 64.0));
  _glesFragColor = )" + (alphaAsGrey ? "vec4(texel.aaa, 1.0)" : "texel") + R"(;
}
#endif
)";
}

// The frame's columns through a volume texture on the ES 3 device, which has
// 3D textures.
TEST_F(LitFrameES3, AVolumeTextureIsSampledSliceBySlice) {
    ORVAN_REQUIRE_ES3_DEVICE();
    static_assert(kSize == 64);
    ASSERT_TRUE(GetGraphicsCaps().has3DTextures);
    auto* volume = static_cast<Texture3D*>(Object::CreateByClassID(kClassTexture3D));
    volume->Reset();
    ASSERT_TRUE(volume->InitTexture(2, 2, 2, kTexFormatRGBA32, false));
    const uint8_t slices[2][4] = {{200, 100, 50, 255}, {40, 80, 220, 255}};
    for (int texel = 0; texel < 8; ++texel) std::memcpy(volume->GetImageData() + 4 * texel, slices[texel / 4], 4);
    volume->SetFilterMode(kTexFilterNearest);
    volume->Apply(false);
    EXPECT_TRUE(volume->IsUploaded());

    const std::string program = VolumeSampler("_Volume", 0.5f, 0.5f);
    Shader* shader = NewShader(ShaderText("Test/Volume", "        _Volume (\"Volume\", 3D) = \"\" {}\n",
                                          {{"BASE", "ForwardBase", "Cull Off", program.c_str()}}));
    const int material = NewMaterial(shader);
    static_cast<Material*>(Object::FindLoadedObject(material))->SetTexture(FastPropertyName("_Volume").index, volume);
    AddCamera("Cam", 0.f, ColorRGBAf(0.f, 0.f, 0.f, 1.f));
    quads.push_back(NewQuad(material, Vector3f(0, 0, 5), 40.f));
    RenderFrame();
    ExpectNear(Pixel(5, kSize / 2), {200, 100, 50, 255}, "first slice");
    ExpectNear(Pixel(kSize - 5, kSize / 2), {40, 80, 220, 255}, "second slice");
    EXPECT_EQ(GLenum(GL_NO_ERROR), ::gl::GL().GetError());

    DestroyScene();
    DestroySingleObject(volume);
}

// The built-in dither mask of level-of-detail cross-fades, made where the
// device has 3D textures: its first texel is clear in slice 0, set in slices
// 1 to 7, clear in 8 to 14 and set in 15.
TEST_F(LitFrameES3, TheLODDitherMaskIsBuiltAndBound) {
    ORVAN_REQUIRE_ES3_DEVICE();
    // The built-in textures of this binary may have gone up on an earlier
    // test's device: make them again on this one.
    if (Texture2D* white = GetWhiteTexture()) DestroySingleObject(white);
    CreateDefaultTextures();
    ASSERT_TRUE(GetDefaultTextureID(kTexDim3D).IsValid());
    const std::string program = VolumeSampler("_DitherMaskLOD", 0.125f, 0.125f, true);
    const int material =
        NewMaterial(NewShader(ShaderText("Test/Dither", "", {{"BASE", "ForwardBase", "Cull Off", program.c_str()}})));
    AddCamera("Cam", 0.f, ColorRGBAf(0.2f, 0.4f, 0.8f, 1.f));
    quads.push_back(NewQuad(material, Vector3f(0, 0, 5), 40.f));
    RenderFrame();
    // Four columns a slice.
    const struct {
        int slice;
        int value;
    } columns[] = {{0, 0}, {1, 255}, {4, 255}, {7, 255}, {8, 0}, {11, 0}, {14, 0}, {15, 255}};
    for (const auto& c : columns) {
        const std::string where = "slice " + std::to_string(c.slice);
        ExpectNear(Pixel(4 * c.slice + 2, kSize / 2), {c.value, c.value, c.value, 255}, where.c_str());
    }
}

// A volume render texture is made on the ES 3 device; its slice cleared as a
// target is what a material then samples.
TEST_F(LitFrameES3, AVolumeRenderTextureIsMadeAndSampled) {
    ORVAN_REQUIRE_ES3_DEVICE();
    auto* target = static_cast<RenderTexture*>(Object::CreateByClassID(kClassRenderTexture));
    target->Reset();
    target->SetWidth(8);
    target->SetHeight(8);
    target->SetDepthFormat(0);
    target->SetDimension(kTexDim3D);
    ASSERT_TRUE(target->Create());
    ASSERT_TRUE(target->GetColorSurfaceHandle().IsValid());
    EXPECT_EQ(target->GetColorSurfaceHandle().object->dimension, kTexDim3D);
    ASSERT_TRUE(RenderTexture::SetActive(target));
    GetGfxDevice().SetViewport(RectInt{0, 0, 8, 8});
    const float green[4] = {0.1f, 0.9f, 0.3f, 1.f};
    GetGfxDevice().Clear(kGfxClearColor, green, 1.f, 0);
    RenderTexture::SetActive(nullptr);

    const std::string program = VolumeSampler("_Volume", 0.5f, 0.5f);
    Shader* shader = NewShader(ShaderText("Test/Volume", "        _Volume (\"Volume\", 3D) = \"\" {}\n",
                                          {{"BASE", "ForwardBase", "Cull Off", program.c_str()}}));
    const int material = NewMaterial(shader);
    static_cast<Material*>(Object::FindLoadedObject(material))->SetTexture(FastPropertyName("_Volume").index, target);
    AddCamera("Cam", 0.f, ColorRGBAf(0.f, 0.f, 0.f, 1.f));
    quads.push_back(NewQuad(material, Vector3f(0, 0, 5), 40.f));
    RenderFrame();
    ExpectNear(Pixel(kSize / 2, kSize / 2), {26, 230, 77, 255}, "the cleared slice");
    EXPECT_EQ(GLenum(GL_NO_ERROR), ::gl::GL().GetError());

    DestroyScene();
    DestroySingleObject(target);
}

template <class DeviceTest, int ApiLevel>
void LitFrameOn<DeviceTest, ApiLevel>::DirectionalLightAmbientSH() {
    settings->SetAmbientLight(ColorRGBAf(0.15f, 0.2f, 0.3f, 1.f));
    AddLight(NewTurnedLight("Sun", kLightDirectional, Vector3f(0, 0, 0), Vector3f(35.f, -25.f, 0.f),
                            ColorRGBAf(1.f, 0.9f, 0.75f, 1.f)));
    AddCamera("Main", 0.f, ColorRGBAf(0.05f, 0.05f, 0.1f, 1.f));
    AddQuad(Vector3f(0.f, 0.f, 5.f), 4.f, Vector3f(10.f, 30.f, 0.f));
    RenderFrame();
    if constexpr (kMetal) return;
    const std::string failure = golden::Check("DirectionalLightAmbientSH", Capture());
    EXPECT_TRUE(failure.empty()) << failure;
}

template <class DeviceTest, int ApiLevel>
void LitFrameOn<DeviceTest, ApiLevel>::TwoPointLights() {
    settings->SetAmbientLight(ColorRGBAf(0.05f, 0.05f, 0.05f, 1.f));
    Light* red = AddLight(NewLight("Red", kLightPoint, Vector3f(-1.1f, 0.6f, 4.2f), ColorRGBAf(1.f, 0.3f, 0.2f, 1.f)));
    red->SetRange(2.f);
    Light* blue = AddLight(NewLight("Blue", kLightPoint, Vector3f(1.2f, -0.7f, 4.4f), ColorRGBAf(0.2f, 0.4f, 1.f, 1.f)));
    blue->SetRange(1.6f);
    AddCamera("Main", 0.f, ColorRGBAf(0.f, 0.f, 0.f, 1.f));
    AddQuad(Vector3f(0.f, 0.f, 5.f), 6.f);
    RenderFrame();
    if constexpr (kMetal) return;
    // Both lights reach the quad but neither reaches the frame's corners,
    // so their scissored passes leave those at the base pass's ambient.
    const std::vector<std::pair<int, bool>> basePlusTwoScissoredAdds{{0, false}, {1, true}, {1, true}};
    EXPECT_EQ(materials.setPasses, basePlusTwoScissoredAdds);
    const golden::Image frame = Capture();
    const std::string failure = golden::Check("TwoPointLights", frame);
    EXPECT_TRUE(failure.empty()) << failure;
    const std::vector<uint8_t> corner = Pixel(1, 1);
    EXPECT_LE(int(corner[0]), 16);
    EXPECT_LE(int(corner[2]), 16);
    const std::vector<uint8_t> atRed = Pixel(kSize / 2 - 13, kSize / 2 + 7);
    const std::vector<uint8_t> atBlue = Pixel(kSize / 2 + 14, kSize / 2 - 8);
    EXPECT_GT(int(atRed[0]), int(atRed[2]) + 40);
    EXPECT_GT(int(atBlue[2]), int(atBlue[0]) + 40);
}

template <class DeviceTest, int ApiLevel>
void LitFrameOn<DeviceTest, ApiLevel>::LinearFog() {
    const ColorRGBAf fogColor(0.55f, 0.6f, 0.65f, 1.f);
    settings->SetAmbientLight(ColorRGBAf(0.2f, 0.2f, 0.2f, 1.f));
    settings->SetFog(true);
    settings->SetFogMode(kFogLinear);
    settings->SetFogColor(fogColor);
    settings->SetLinearFogStart(4.f);
    settings->SetLinearFogEnd(16.f);
    settings->ApplyFog();
    AddLight(NewLight("Sun", kLightDirectional, Vector3f(0, 0, 0), ColorRGBAf(1.f, 1.f, 1.f, 1.f)));
    AddCamera("Main", 0.f, fogColor);
    // Turned so that one side recedes into the fog.
    AddQuad(Vector3f(0.f, 0.f, 8.f), 14.f, Vector3f(0.f, 60.f, 0.f));
    RenderFrame();
    if constexpr (kMetal) return;
    const golden::Image frame = Capture();
    const std::string failure = golden::Check("LinearFog", frame);
    EXPECT_TRUE(failure.empty()) << failure;
    // The far side is nearer the fog colour than the near side.
    auto fogDistance = [&](const std::vector<uint8_t>& p) {
        return std::abs(int(p[0]) - 140) + std::abs(int(p[1]) - 153) + std::abs(int(p[2]) - 166);
    };
    const int left = fogDistance(Pixel(4, kSize / 2));
    const int right = fogDistance(Pixel(kSize - 5, kSize / 2));
    EXPECT_GT(std::abs(left - right), 30) << left << " " << right;
}


TEST_F(LitFrame, ADirectionalLightWithAmbientSHMatchesItsGolden) {
    ORVAN_REQUIRE_DEVICE();
    DirectionalLightAmbientSH();
}

TEST_F(LitFrame, TwoPointLightsAddScissoredPassesAndMatchTheirGolden) {
    ORVAN_REQUIRE_DEVICE();
    TwoPointLights();
}

TEST_F(LitFrame, LinearFogMatchesItsGolden) {
    ORVAN_REQUIRE_DEVICE();
    LinearFog();
}

// The same frames through a threaded device client: the worker thread
// takes the device over and replays every call on it.
template <class Lit>
class ThreadedOn : public Lit {
protected:
    void SetUp() override {
        Lit::SetUp();
        if (!this->device) return;
        client = CreateGfxDeviceClientAround(this->device, kGfxClientThreaded);
        SetGfxDevice(client);
        client->SetViewport(RectInt{0, 0, Lit::kSize, Lit::kSize});
    }
    void TearDown() override {
        this->DestroyScene();
        if (client) {
            // The client destroys the real device with it.
            SetGfxDevice(nullptr);
            ORVAN_DELETE(client, kMemGfxDevice);
            client = nullptr;
            this->device = nullptr;
        }
        SetGfxThreadingMode(0);
        Lit::TearDown();
    }
    GfxDeviceClient* client = nullptr;
};
using ThreadedLitFrame = ThreadedOn<LitFrame>;
using ThreadedLitFrameES3 = ThreadedOn<LitFrameES3>;



TEST_F(ThreadedLitFrame, ADirectionalLightWithAmbientSHMatchesItsGolden) {
    ORVAN_REQUIRE_DEVICE();
    DirectionalLightAmbientSH();
}

TEST_F(ThreadedLitFrame, TwoPointLightsAddScissoredPassesAndMatchTheirGolden) {
    ORVAN_REQUIRE_DEVICE();
    TwoPointLights();
}

TEST_F(ThreadedLitFrame, LinearFogMatchesItsGolden) {
    ORVAN_REQUIRE_DEVICE();
    LinearFog();
}

TEST_F(ThreadedLitFrameES3, ADirectionalLightWithAmbientSHMatchesItsGolden) {
    ORVAN_REQUIRE_ES3_DEVICE();
    DirectionalLightAmbientSH();
}

TEST_F(ThreadedLitFrameES3, TwoPointLightsAddScissoredPassesAndMatchTheirGolden) {
    ORVAN_REQUIRE_ES3_DEVICE();
    TwoPointLights();
}

TEST_F(ThreadedLitFrameES3, LinearFogMatchesItsGolden) {
    ORVAN_REQUIRE_ES3_DEVICE();
    LinearFog();
}

}  // namespace

// The three scenes on Metal, alone and through the threaded client: every
// recorded draw passes the layer's checks, and both roads present the same
// drawable.
using MetalLitFrame = LitFrameOn<MetalLitDeviceTest, 16>;
using ThreadedMetalLitFrame = ThreadedOn<MetalLitFrame>;

// After a scene: the draws recorded passed every check, and the drawable
// read back holds the camera's clear colour everywhere (draws are not
// rasterised), on both roads alike.
// After a scene: the draws recorded passed every check, and the drawable
// read back holds the camera's clear colour everywhere (draws are not
// rasterised), on both roads alike.
void ExpectMetalScene(int size, uint64_t recordedBefore, const std::vector<int>& background) {
    std::vector<uint8_t> frame(size_t(size) * size_t(size) * 4);
    ASSERT_TRUE(GetGfxDevice().CaptureScreenshot(0, 0, size, size, frame.data()));
    const MetalRenderPassContext& c = GetMetalRenderPassContext();
    EXPECT_GT(c.drawsRecorded, recordedBefore);
    EXPECT_EQ(c.drawsRejected, 0u) << (c.firstRejections.empty() ? "" : c.firstRejections[0]);
    int programDraws = 0;
    for (const metal::RenderCommandEncoderPtr& pass : c.framePasses)
        for (const metal::DrawRecord& d : pass->draws())
            programDraws += d.pipeline && d.pipeline->vertexFunction->name() == "xlatMtlMain" ? 1 : 0;
    EXPECT_GT(programDraws, 0) << "the lit passes draw with their own programs";
    size_t wrong = 0;
    for (size_t i = 0; i < frame.size(); i += 4)
        for (size_t k = 0; k < 3; ++k) wrong += std::abs(int(frame[i + k]) - background[k]) > 1 ? 1 : 0;
    EXPECT_EQ(wrong, 0u);
}

#define ORVAN_METAL_SCENE(Fixture, Scene, ...)                                             \
    TEST_F(Fixture, Scene##PassesTheLayersChecks) {                                        \
        if (!Ready()) GTEST_SKIP() << "no Metal device";                                   \
        const uint64_t before = GetMetalRenderPassContext().drawsRecorded;                 \
        Scene();                                                                           \
        ExpectMetalScene(kSize, before, std::vector<int>{__VA_ARGS__});                    \
    }
ORVAN_METAL_SCENE(MetalLitFrame, DirectionalLightAmbientSH, 13, 13, 26)
ORVAN_METAL_SCENE(MetalLitFrame, TwoPointLights, 0, 0, 0)
ORVAN_METAL_SCENE(MetalLitFrame, LinearFog, 140, 153, 166)
ORVAN_METAL_SCENE(ThreadedMetalLitFrame, DirectionalLightAmbientSH, 13, 13, 26)
ORVAN_METAL_SCENE(ThreadedMetalLitFrame, TwoPointLights, 0, 0, 0)
ORVAN_METAL_SCENE(ThreadedMetalLitFrame, LinearFog, 140, 153, 166)
#undef ORVAN_METAL_SCENE
