// Batched frames on the real OpenGL ES 2 device (Mesa, surfaceless EGL): a
// grid of 64 small cubes draws the same pixels with dynamic batching on and
// off, in fewer draw calls when on; a row of tinted sprites draws in one
// batch with the built-in sprite shader, through the material services.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Graphics/PlayerServices/GraphicsPlayerModule.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/SpriteRenderer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderMaterialServices.h"
#include "tests/Runtime/Camera/TintworkTestShaders.h"
#include "tests/Runtime/GfxDevice/GLES/GLESTestSupport.h"

namespace {

// A cube of 24 vertices (four a face) and 36 indices, side 1, with uvs.
Mesh* NewCubeMesh() {
    auto* mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
    mesh->Reset();
    mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> indices;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            const uint32_t base = uint32_t(positions.size());
            for (int corner = 0; corner < 4; ++corner) {
                const float u = (corner == 1 || corner == 2) ? 0.5f : -0.5f;
                const float v = corner >= 2 ? 0.5f : -0.5f;
                Vector3f p;
                p[axis] = side;
                p[(axis + 1) % 3] = u;
                p[(axis + 2) % 3] = v;
                positions.push_back(p);
                uvs.push_back(Vector2f(u + 0.5f, v + 0.5f));
            }
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        }
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetUv(0, uvs.data(), uint32_t(uvs.size()));
    mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles, 0);
    return mesh;
}


// A texture of one colour a quarter: (x, y) halves pick the colours.
Texture2D* NewQuartersTexture(const char* name, const uint8_t colors[4][4]) {
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    texture->Reset();
    texture->SetName(name);
    EXPECT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32));
    for (int i = 0; i < 4; ++i) std::memcpy(texture->GetRawImageData() + 4 * i, colors[i], 4);
    texture->Apply(false, false);
    return texture;
}

// An unlit shader: the main texture, both faces, depth tested and written.
std::string UnlitTexturedShader() {
    return tintworktest::ShaderText("Test/Unlit", "        _MainTex (\"Base\", 2D) = \"white\" {}\n",
                                    {{"BASE", "ForwardBase", "Cull Off", tintworktest::kUnlitTextured}});
}

std::string ReadSourceFile(const char* relative) {
    std::ifstream in(std::string(ORVAN_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class BatchedFrame : public glestest::MesaDeviceTest {
protected:
    void SetUp() override {
        MesaDeviceTest::SetUp();
        if (!Ready()) return;
        SetGpuProgramCreator(kGpuProgramGLES20, &CreateGlslGpuProgramGLES);
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, float(kSize), float(kSize)));
        SetMaterialServices(&materials);
        if (Texture2D* white = GetWhiteTexture()) DestroySingleObject(white);
        CreateDefaultTextures();
        camera = CoreTest::NewGameObject("Cam", {kClassCamera})->QueryComponent<Camera>();
        camera->SetClearFlags(Camera::kClearSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0.2f, 0.4f, 0.8f, 1.f));
    }
    void TearDown() override {
        if (Ready()) {
            for (Orvan::GameObject* go : objects) CoreTest::DestroyHierarchy(go);
            CoreTest::DestroyHierarchy(camera->GetGameObjectPtr());
            // Materials before their shaders, whose programs go while the
            // device is there.
            for (auto it = assets.rbegin(); it != assets.rend(); ++it) DestroySingleObject(*it);
            MeshRenderer::SetDynamicBatchingQuery(nullptr);
            SetMaterialServices(nullptr);
            GetStandInRenderingEnvironment().Reset();
            GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 128.f, 128.f));
            SetGpuProgramCreator(kGpuProgramGLES20, nullptr);
        }
        MesaDeviceTest::TearDown();
    }
    template <class T>
    T* Keep(T* asset) {
        assets.push_back(asset);
        return asset;
    }
    // A material of the shader text drawing `texture` as its main texture
    // (none: the shader's default).
    Object* NewMaterial(const std::string& shaderText, Texture2D* texture) {
        Shader* shader = Keep(CoreTest::CreateObject<Shader>());
        shader->SetScript(EngineString(shaderText.c_str()));
        EXPECT_TRUE(shader->IsSupported()) << shaderText;
        Material* material = Keep(Material::CreateMaterial(shader, 0));
        if (texture) material->SetTexture(FastPropertyName("_MainTex").index, texture);
        return material;
    }
    template <class T>
    T* AddRenderer(int classID, const Vector3f& position, float scale, Object* material) {
        Orvan::GameObject* go = CoreTest::NewGameObject("Object", {classID});
        objects.push_back(go);
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetLocalScale(Vector3f(scale, scale, scale));
        auto* renderer = go->QueryComponent<T>();
        renderer->SetMaterialCount(1);
        renderer->SetMaterialAt(PPtr<Material>(material->GetInstanceID()), 0);
        return renderer;
    }
    // Renders one frame; answers the draw calls it made.
    int RenderFrame() {
        Renderer::UpdateQueuedRenderers();
        GetGfxDevice().GetFrameStatsCurrent().ResetDrawStats();
        GetGfxDevice().BeginFrame();
        GetRenderManager().RenderCameras();
        GetGfxDevice().EndFrame();
        return GetGfxDevice().GetFrameStatsCurrent().GetDrawStats().calls;
    }
    std::vector<uint8_t> Capture() {
        std::vector<uint8_t> rgba(size_t(kSize) * kSize * 4);
        GetGfxDevice().CaptureScreenshot(0, 0, kSize, kSize, rgba.data());
        return rgba;
    }
    std::vector<uint8_t> Pixel(int x, int y) {
        std::vector<uint8_t> rgba(4);
        GetGfxDevice().CaptureScreenshot(x, y, 1, 1, rgba.data());
        return rgba;
    }

    ShaderMaterialServices materials;
    Camera* camera = nullptr;
    std::vector<Orvan::GameObject*> objects;
    std::vector<Object*> assets;
};

TEST_F(BatchedFrame, SixtyFourCubesDrawTheSamePixelsWithAndWithoutDynamicBatching) {
    ORVAN_REQUIRE_DEVICE();
    const uint8_t colors[4][4] = {{230, 110, 40, 255}, {240, 240, 240, 255}, {40, 150, 90, 255}, {250, 215, 70, 255}};
    Object* material = NewMaterial(UnlitTexturedShader(), Keep(NewQuartersTexture("Cubes", colors)));
    Mesh* cube = Keep(NewCubeMesh());
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            auto* renderer = AddRenderer<MeshRenderer>(
                kClassMeshRenderer, Vector3f(-1.75f + 0.5f * column, -1.75f + 0.5f * row, 4.f), 0.3f, material);
            renderer->SetSharedMesh(PPtr<Mesh>(cube->GetInstanceID()));
        }

    MeshRenderer::SetDynamicBatchingQuery(+[] { return false; });
    const int unbatchedCalls = RenderFrame();
    const std::vector<uint8_t> unbatched = Capture();
    MeshRenderer::SetDynamicBatchingQuery(+[] { return true; });
    const int batchedCalls = RenderFrame();
    const std::vector<uint8_t> batched = Capture();

    EXPECT_GE(unbatchedCalls, 64);
    EXPECT_LT(batchedCalls, unbatchedCalls / 8);
    int differing = 0;
    for (size_t i = 0; i < batched.size(); ++i) differing += batched[i] != unbatched[i];
    EXPECT_EQ(differing, 0);
    // The cubes are there: many pixels are not the clear colour.
    int cubePixels = 0;
    for (size_t i = 0; i < batched.size(); i += 4) cubePixels += batched[i + 2] != 204;
    EXPECT_GT(cubePixels, 64 * 4);
}

TEST_F(BatchedFrame, ARowOfTintedSpritesDrawsInOneBatchWithTheSpriteMaterial) {
    ORVAN_REQUIRE_DEVICE();
    const uint8_t brick[4][4] = {{200, 100, 50, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}};
    Texture2D* texture = Keep(NewQuartersTexture("SpriteSheet", brick));
    // The built-in sprite shader; the renderers' blocks set the texture.
    Object* material = NewMaterial(ReadSourceFile("Data/Shaders/Sprites-Default.shader"), nullptr);
    auto* sprite = Keep(static_cast<Sprite*>(Object::CreateByClassID(kClassSprite)));
    sprite->Reset();
    sprite->SetRect(Rectf(0.f, 0.f, 2.f, 2.f));
    sprite->SetPixelsToUnits(2.f);
    SpriteRenderData& rd = sprite->GetRenderData();
    rd.texture = PPtr<Texture2D>(texture->GetInstanceID());
    const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    rd.vertices.Resize(4);
    for (int i = 0; i < 4; ++i) std::memcpy(rd.vertices[size_t(i)].position, corners[i], 8);
    for (uint16_t i : {0, 3, 2, 0, 2, 1}) rd.indices.push_back(i);
    rd.settingsRaw = kSpriteUVsFromPositions;
    rd.uvTransform = Vector4f(2.f, 1.f, 2.f, 1.f);
    sprite->OnAfterLoad(kAfterLoadCreatedFromCode);

    const ColorRGBAf tints[3] = {{1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}, {1.f, 1.f, 1.f, 0.5f}};
    for (int i = 0; i < 3; ++i) {
        auto* renderer = AddRenderer<SpriteRenderer>(kClassSpriteRenderer, Vector3f(-1.2f + 1.2f * i, 0.f, 4.f),
                                                     1.f, material);
        renderer->SetSprite(PPtr<Sprite>(sprite->GetInstanceID()));
        renderer->SetColor(tints[i]);
    }
    EXPECT_EQ(RenderFrame(), 1);  // one batch for the three
    const int y = kSize / 2;
    const int step = int(1.2f / (4.f * 0.57735f) * kSize / 2.f);
    const std::vector<uint8_t> left = Pixel(kSize / 2 - step, y), middle = Pixel(kSize / 2, y),
                               right = Pixel(kSize / 2 + step, y);
    // The texture of the renderers' block times their tints.
    EXPECT_EQ(std::vector<int>(left.begin(), left.begin() + 3), (std::vector<int>{200, 0, 0}));
    EXPECT_EQ(std::vector<int>(middle.begin(), middle.begin() + 3), (std::vector<int>{0, 100, 0}));
    // Half transparent over the clear colour (51, 102, 204).
    const int texel[3] = {200, 100, 50}, clear[3] = {51, 102, 204};
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(int(right[size_t(c)]), (texel[c] + clear[c]) / 2, 2);
}

}  // namespace
