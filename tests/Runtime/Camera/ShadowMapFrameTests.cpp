// A shadow map on the real OpenGL ES 2 device (Mesa, surfaceless EGL): a
// directional light straight above a cube over a plane renders the cube's
// depth, which a full-screen quad then shows in the back buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/Shadows/ShadowMaps.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Graphics/BaseRenderer.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderMaterialServices.h"
#include "tests/Runtime/Camera/TintworkTestShaders.h"
#include "tests/Runtime/GfxDevice/GLES/GLESTestSupport.h"
#include "tests/Runtime/GfxDevice/GLES30/GLES30TestSupport.h"

namespace {

// Depth only: the caster pass writes no colour.
const char* const kDepthOnly = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
void main() {
  gl_FragColor = vec4(0.0);
}
#endif
)";

// The depth texture's value as grey.
const char* const kShowDepth = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_UV;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_UV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying highp vec2 xlv_UV;
void main() {
  highp float d = texture2D(_MainTex, xlv_UV).r;
  gl_FragColor = vec4(d, d, d, 1.0);
}
#endif
)";

// A unit cube around its position, drawn in immediate mode.
class CubeRenderer : public Orvan::Component, public BaseRenderer {
public:
    CubeRenderer(MemoryLabel label, ObjectCreationMode mode)
        : Orvan::Component(label, mode), BaseRenderer(kRendererMesh) {}
    ~CubeRenderer() override {
        if (handle >= 0) GetCullingScene().RemoveRenderer(handle);
    }
    int GetClassID() const override { return kClassMeshRenderer; }
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(material); }
    void UpdateTransformInfo() override {
        m_TransformInfo.worldMatrix.SetTranslate(position);
        m_TransformInfo.localAABB = AABB(Vector3f(0.f, 0.f, 0.f), Vector3f(0.5f, 0.5f, 0.5f));
        m_TransformInfo.worldAABB = AABB(position, Vector3f(0.5f, 0.5f, 0.5f));
    }
    void Render(int, const ChannelAssigns&) override {
        GfxDevice& device = GetGfxDevice();
        device.ImmediateBegin(kPrimitiveQuads);
        for (int axis = 0; axis < 3; ++axis)
            for (float side : {-0.5f, 0.5f}) {
                const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
                for (const auto& c : corners) {
                    float p[3];
                    p[axis] = side;
                    p[(axis + 1) % 3] = c[0];
                    p[(axis + 2) % 3] = c[1];
                    device.ImmediateVertex(p[0], p[1], p[2]);
                }
            }
        device.ImmediateEnd();
    }

    Vector3f position{0.f, 0.f, 0.f};
    int material = 0;
    int handle = -1;
};

template <class DeviceTest, GpuProgramKind kKind>
class ShadowMapFrameOn : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        SetGpuProgramCreator(kKind, &CreateGlslGpuProgramGLES);
        SetMaterialServices(&GetShaderMaterialServices());
        if (!GetTempRenderTexturePool()) {
            CreateTempRenderTexturePool();
            ownsPool = true;
        }
    }
    void TearDown() override {
        if (cube) {
            Orvan::GameObject* go = cube->GetGameObjectPtr();
            go->RemoveComponentAtIndex(go->GetComponentIndex(cube));
            DestroySingleObject(cube);
            CoreTest::DestroyHierarchy(go);
        }
        if (light) CoreTest::DestroyHierarchy(light->GetGameObjectPtr());
        if (camera) CoreTest::DestroyHierarchy(camera->GetGameObjectPtr());
        if (ownsPool) DestroyTempRenderTexturePool();
        for (auto it = assets.rbegin(); it != assets.rend(); ++it) DestroySingleObject(*it);
        SetMaterialServices(nullptr);
        GetStandInRenderingEnvironment().Reset();
        SetGpuProgramCreator(kKind, nullptr);
        DeviceTest::TearDown();
    }
    Material* NewMaterial(const std::string& text) {
        Shader* shader = CoreTest::CreateObject<Shader>();
        assets.push_back(shader);
        shader->SetScript(EngineString(text.c_str()));
        EXPECT_TRUE(shader->IsSupported()) << text;
        Material* material = Material::CreateMaterial(shader, 0);
        assets.push_back(material);
        return material;
    }

    // A directional light straight above a cube over a plane: the map holds
    // the cube's depth under it and the cleared depth 1 elsewhere.
    void CubeOverPlane() {
    using tintworktest::ShaderText;
    // A plain depth texture (no comparison sampling), so that it reads back as a value.
    GetGraphicsCaps().supportsShadowSamplers = false;
    if (GetGraphicsCaps().videoMemoryMB <= 0.f) GetGraphicsCaps().videoMemoryMB = 256.f;
    Material* caster = NewMaterial(ShaderText("Test/Caster", "", {{"CASTER", "ShadowCaster", "Cull Off", kDepthOnly}}));
    Material* show = NewMaterial(ShaderText("Test/ShowDepth", "        _MainTex (\"Depth\", 2D) = \"white\" {}\n",
                                            {{"SHOW", "Always", "Cull Off ZTest Always ZWrite Off", kShowDepth}}));

    Orvan::GameObject* cameraObject = CoreTest::NewGameObject("Camera", {kClassCamera});
    camera = cameraObject->QueryComponent<Camera>();
    cameraObject->QueryTransform()->SetPosition(Vector3f(0.f, 4.f, -8.f));
    cameraObject->QueryTransform()->SetRotation(EulerToQuaternion(Vector3f(0.4f, 0.f, 0.f)));
    camera->SetNear(0.3f);
    camera->SetFar(50.f);
    camera->SetAspect(1.f);

    Orvan::GameObject* lightObject = CoreTest::NewGameObject("Sun", {kClassLight});
    lightObject->QueryTransform()->SetPosition(Vector3f(0.f, 10.f, 0.f));
    lightObject->QueryTransform()->SetRotation(EulerToQuaternion(Vector3f(3.14159265f / 2.f, 0.f, 0.f)));
    light = lightObject->QueryComponent<Light>();
    light->SetType(kLightDirectional);
    ShadowSettings shadows;
    shadows.m_Type = 1;
    shadows.m_Resolution = 0;
    light->SetShadows(shadows);
    GetStandInRenderingEnvironment().quality.shadowDistance = 40.f;
    GetStandInRenderingEnvironment().quality.shadowProjection = 0;

    Orvan::GameObject* cubeObject = CoreTest::NewGameObject("Cube");
    cube = NewObjectWithLabel<CubeRenderer>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject, kCreateObjectDefault);
    Object::AssignNewInstanceID(cube);
    cube->position = Vector3f(0.f, 1.f, 0.f);
    cube->material = caster->GetInstanceID();
    cubeObject->AddComponentInternal(cube);
    cube->handle = GetCullingScene().AddRenderer(cube, 0, false);

    // The plane receives: it is the receivers' bounds only.
    const MinMaxBounds plane(Vector3f(-5.f, -0.01f, -5.f), Vector3f(5.f, 0.01f, 5.f));
    ShadowViewData data;
    data.SetupFromCamera(*camera);
    data.viewWidth = data.viewHeight = float(this->kSize);
    ShadowedLight active;
    active.light = light;
    Matrix4x4f out[4];
    RenderTexture* map = RenderLightShadowMap(data, active, plane, out);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetColorFormat(), kRTFormatDepth);

    // Show the map over the whole back buffer.
    RenderTexture::SetActive(nullptr);
    GfxDevice& device = GetGfxDevice();
    device.SetViewport(RectInt{0, 0, this->kSize, this->kSize});
    const float black[4] = {0.f, 0.f, 0.f, 1.f};
    device.Clear(7, black, 1.f, 0);
    LoadFullScreenOrthoMatrix(false, device);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity.GetPtr());
    device.SetViewMatrix(identity.GetPtr());
    show->SetTexture(FastPropertyName("_MainTex").index, map);
    ASSERT_NE(show->SetPass(0), nullptr);
    device.ImmediateBegin(kPrimitiveQuads);
    const float corners[4][2] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    for (const auto& c : corners) {
        device.ImmediateTexCoordAll(c[0], c[1], 0.f);
        device.ImmediateVertex(c[0], c[1], 0.f);
    }
    device.ImmediateEnd();

    // Where the map's matrix puts a world point, as a back-buffer pixel.
    auto depthAt = [&](const Vector3f& p) {
        const float* m = out[0].GetPtr();
        const float u = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        const float v = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        const int x = std::clamp(int(u * this->kSize), 0, this->kSize - 1);
        const int y = std::clamp(int(v * this->kSize), 0, this->kSize - 1);
        return int(this->Pixel(x, y)[0]);
    };
    const int underCube = depthAt(Vector3f(0.f, 0.f, 0.f));
    const int open = depthAt(Vector3f(4.f, 0.f, 4.f));
    EXPECT_LT(underCube, 250) << "the cube's depth under it";
    EXPECT_EQ(open, 255) << "nothing casts over the open plane";
    GetTempRenderTexturePool()->ReleaseTemporary(map);
    }

    std::vector<Object*> assets;
    CubeRenderer* cube = nullptr;
    Light* light = nullptr;
    Camera* camera = nullptr;
    bool ownsPool = false;
};

using ShadowMapFrame = ShadowMapFrameOn<glestest::MesaDeviceTest, kGpuProgramGLES20>;
using ShadowMapFrameES3 = ShadowMapFrameOn<gles3test::MesaES3Test, kGpuProgramGLES30>;

TEST_F(ShadowMapFrame, ADirectionalLightsMapHoldsTheCubesDepthOverThePlane) {
    if (!Ready()) GTEST_SKIP();
    CubeOverPlane();
}

TEST_F(ShadowMapFrameES3, ADirectionalLightsMapHoldsTheCubesDepthOverThePlane) {
    if (!Ready()) GTEST_SKIP();
    CubeOverPlane();
}

}  // namespace
