#pragma once
// The shadow scene of the frame tests on the real OpenGL ES 2 and 3 devices
// (Mesa, surfaceless EGL): a directional light with hard shadows over a
// plane and a cube, drawn by the cameras' frame with the shadowed diffuse
// shader of the data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderMaterialServices.h"
#include "tests/Runtime/Camera/GoldenImage.h"
#include "tests/Runtime/GfxDevice/GLES/GLESTestSupport.h"
#include "tests/Runtime/GfxDevice/GLES30/GLES30TestSupport.h"

namespace shadowscene {

inline constexpr float kPi = 3.14159265f;

// The shader services, finding first the shaders a test hands in by name
// (the built-in ones of the data folder the deferred path looks up).
class NamedShaderServices : public ShaderMaterialServices {
public:
    Shader* FindShader(const char* name) override {
        for (Shader* shader : shaders)
            if (name && std::string(shader->GetName()) == name) return shader;
        return ShaderMaterialServices::FindShader(name);
    }
    std::vector<Shader*> shaders;
};

inline std::string ReadDataShader(const char* name) {
    // The goldens sit in tests/Runtime/Camera/Goldens of the source tree.
    std::ifstream in(golden::GoldensFolder() + "/../../../../Data/Shaders/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Four faces' worth of a box: each face four vertices with its normal.
inline Mesh* NewBoxMesh(const Vector3f& half) {
    auto* mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
    mesh->Reset();
    mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> indices;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.f, 1.f}) {
            const uint32_t base = uint32_t(positions.size());
            const int a = (axis + 1) % 3, b = (axis + 2) % 3;
            const float corners[4][2] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
            for (const auto& c : corners) {
                Vector3f p, n(0.f, 0.f, 0.f);
                p[axis] = side * half[axis];
                p[a] = c[0] * half[a];
                p[b] = c[1] * half[b];
                n[axis] = side;
                positions.push_back(p);
                normals.push_back(n);
                uvs.push_back(Vector2f(0.5f * (c[0] + 1.f), 0.5f * (c[1] + 1.f)));
            }
            // Counter-clockwise seen from outside.
            if (side > 0.f)
                for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
            else
                for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(base + i);
        }
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetUv(0, uvs.data(), uint32_t(uvs.size()));
    mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles, 0);
    return mesh;
}

template <class DeviceTest, GpuProgramKind kKind>
class ShadowSceneOn : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        if (!this->Ready()) return;
        SetGpuProgramCreator(kKind, &CreateGlslGpuProgramGLES);
        SetMaterialServices(&materials);
        if (!GetTempRenderTexturePool()) {
            CreateTempRenderTexturePool();
            ownsPool = true;
        }
        if (Texture2D* white = GetWhiteTexture()) DestroySingleObject(white);
        CreateDefaultTextures();
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, float(this->kSize), float(this->kSize)));
        QualityLevelSettings& quality = GetStandInRenderingEnvironment().quality;
        quality.shadows = 1;
        quality.shadowDistance = 30.f;
        quality.shadowProjection = 0;
    }
    void TearDown() override {
        if (this->Ready()) {
            for (Orvan::GameObject* go : objects) CoreTest::DestroyHierarchy(go);
            for (auto it = assets.rbegin(); it != assets.rend(); ++it) DestroySingleObject(*it);
            if (ownsPool) DestroyTempRenderTexturePool();
            SetMaterialServices(nullptr);
            GetStandInRenderingEnvironment().Reset();
            GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 128.f, 128.f));
            SetGpuProgramCreator(kKind, nullptr);
        }
        DeviceTest::TearDown();
    }
    template <class T>
    T* Keep(T* asset) {
        assets.push_back(asset);
        return asset;
    }
    Material* NewShadowedMaterial(const ColorRGBAf& color) {
        Shader* shader = Keep(CoreTest::CreateObject<Shader>());
        const std::string text = shadedText.empty() ? ReadDataShader("Shadowed-Diffuse.shader") : shadedText;
        shader->SetScript(EngineString(text.c_str()));
        EXPECT_TRUE(shader->IsSupported());
        Material* material = Keep(Material::CreateMaterial(shader, 0));
        material->SetColor(FastPropertyName("_Color").index, color);
        return material;
    }
    void AddBox(const Vector3f& position, const Vector3f& half, Material* material) {
        Orvan::GameObject* go = CoreTest::NewGameObject("Box", {kClassMeshFilter, kClassMeshRenderer});
        objects.push_back(go);
        go->GetTransform().SetPosition(position);
        Mesh* mesh = Keep(NewBoxMesh(half));
        auto* renderer = go->QueryComponent<MeshRenderer>();
        renderer->SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
        renderer->SetMaterialCount(1);
        renderer->SetMaterialAt(PPtr<Material>(material->GetInstanceID()), 0);
    }
    std::vector<int> PixelAt(const Vector3f& world) {
        const Vector3f screen = camera->WorldToScreenPoint(world);
        std::vector<uint8_t> rgba(4);
        GetGfxDevice().CaptureScreenshot(int(screen.x), int(screen.y), 1, 1, rgba.data());
        return {rgba[0], rgba[1], rgba[2]};
    }

    void RenderFrame() {
        Renderer::UpdateQueuedRenderers();
        GetGfxDevice().BeginFrame();
        GetRenderManager().RenderCameras();
        GetGfxDevice().EndFrame();
    }
    // The back buffer, rows top to bottom.
    golden::Image Capture() {
        const int size = this->kSize;
        golden::Image image;
        image.width = image.height = size;
        std::vector<uint8_t> bottomUp(size_t(size) * size * 4);
        GetGfxDevice().CaptureScreenshot(0, 0, size, size, bottomUp.data());
        image.rgba.resize(bottomUp.size());
        const size_t row = size_t(size) * 4;
        for (int y = 0; y < size; ++y)
            std::copy_n(bottomUp.data() + size_t(size - 1 - y) * row, row, image.rgba.data() + size_t(y) * row);
        return image;
    }

    // Renders the scene once and checks the shadow falls where it should.
    void CubeShadowOnPlane(int renderingPath = Camera::kRenderPathUsePlayerSettings) {
        Orvan::GameObject* eye = CoreTest::NewGameObject("Eye", {kClassCamera});
        objects.push_back(eye);
        camera = eye->QueryComponent<Camera>();
        camera->SetClearFlags(Camera::kClearSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0.2f, 0.4f, 0.8f, 1.f));
        camera->SetRenderingPath(renderingPath);
        eye->GetTransform().SetPosition(Vector3f(0.f, 5.f, -6.f));
        eye->GetTransform().SetRotation(EulerToQuaternion(Vector3f(0.65f, 0.f, 0.f)));
        camera->SetNear(0.3f);
        camera->SetFar(40.f);

        // From above and behind the cube, travelling towards the camera.
        Orvan::GameObject* sun = CoreTest::NewGameObject("Sun", {kClassLight});
        objects.push_back(sun);
        sun->GetTransform().SetPosition(Vector3f(0.f, 10.f, 10.f));
        sun->GetTransform().SetRotation(EulerToQuaternion(Vector3f(0.75f * kPi, 0.f, 0.f)));
        Light* light = sun->QueryComponent<Light>();
        light->SetType(kLightDirectional);
        ShadowSettings shadows;
        shadows.m_Type = 1;
        shadows.m_Resolution = 3;
        shadows.m_Strength = 1.f;
        light->SetShadows(shadows);
        light->TransformChanged();

        AddBox(Vector3f(0.f, -0.05f, 0.f), Vector3f(4.f, 0.05f, 4.f), NewShadowedMaterial(ColorRGBAf(0.9f, 0.9f, 0.9f, 1.f)));
        AddBox(Vector3f(0.f, 0.5f, 0.f), Vector3f(0.5f, 0.5f, 0.5f), NewShadowedMaterial(ColorRGBAf(0.3f, 0.5f, 0.9f, 1.f)));

        RenderFrame();

        // The cube's top centre throws its shadow to z = -1 on the plane,
        // just in front of the cube's near bottom edge; the same depth off
        // to the side is lit.
        const std::vector<int> shadowed = PixelAt(Vector3f(0.f, 0.f, -0.8f));
        const std::vector<int> lit = PixelAt(Vector3f(2.5f, 0.f, -0.8f));
        EXPECT_LT(shadowed[0] + shadowed[1] + shadowed[2] + 60, lit[0] + lit[1] + lit[2])
            << "shadowed " << shadowed[0] << "," << shadowed[1] << "," << shadowed[2] << " lit " << lit[0] << ","
            << lit[1] << "," << lit[2];
        EXPECT_EQ(GetTempRenderTexturePool()->GetLentCount(), 0);
    }

    NamedShaderServices materials;
    // The shader text of the plane and the cube; the data folder's shadowed
    // diffuse shader when empty.
    std::string shadedText;
    Camera* camera = nullptr;
    std::vector<Orvan::GameObject*> objects;
    std::vector<Object*> assets;
    bool ownsPool = false;
};

}  // namespace shadowscene
