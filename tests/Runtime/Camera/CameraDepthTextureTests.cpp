// A camera's depth textures on the recording device (drawn into pool
// textures, published while the camera renders, handed back afterwards),
// the soft-particle keyword, the order of the steps after the render loop,
// and the camera's velocity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/ImageFilters.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "tests/Runtime/Camera/LightingTestSupport.h"

namespace {

using namespace lighttest;

std::vector<std::string>* g_Steps = nullptr;
void Step(const char* name) {
    if (g_Steps) g_Steps->push_back(name);
}

// "OnPostRender" reaches the camera's game object; the flare layer on it
// notes the message for the order check.
void NotePostRender(Object*, int, MessageData&) { Step("OnPostRender"); }
void RegisterPostRenderNote() { RegisterMessageHandler(kClassFlareLayer, kOnPostRender, &NotePostRender, 0); }
EngineHookRegistration s_PostRenderNote(kEngineHookBeforeInitializeClassCallbacks, &RegisterPostRenderNote);

// The two depth shaders, found by name and supported.
class DepthShaders : public TestMaterials {
public:
    Shader* FindShader(const char* name) override {
        const std::string wanted(name);
        if (wanted == "Hidden/Camera-DepthTexture") return Found(depth);
        if (wanted == "Hidden/Camera-DepthNormalTexture") return Found(depthNormals);
        return nullptr;
    }
    bool IsShaderSupported(Shader&) override { return true; }

    TestShader* depth = nullptr;
    TestShader* depthNormals = nullptr;
    bool haveShaders = true;

private:
    Shader* Found(TestShader*& slot) {
        if (!haveShaders) return nullptr;
        if (!slot) {
            slot = &NewShader();
            slot->subShaders.push_back({{{"Depth", 0, 0}}, {}, -1});
        }
        return AsShader(slot);
    }
};

struct Published {
    Texture* depth = nullptr;
    Texture* depthNormals = nullptr;
    int lent = 0;
    bool softParticles = false;
};
Published* g_Published = nullptr;

int SoftParticles() { return CreateShaderKeyword("SOFTPARTICLES_ON"); }

// A final image filter: what the camera has published while it renders.
void ReadDuringRender(Object*, RenderTexture*, RenderTexture*) {
    Step("final effects");
    if (!g_Published) return;
    IMaterialServices& services = GetMaterialServices();
    g_Published->depth = services.GetGlobalTexture(GetShaderPropertyID("_CameraDepthTexture"));
    g_Published->depthNormals = services.GetGlobalTexture(GetShaderPropertyID("_CameraDepthNormalsTexture"));
    g_Published->lent = GetTempRenderTexturePool()->GetLentCount();
    g_Published->softParticles = IsGlobalShaderKeywordEnabled(SoftParticles());
}

class CameraDepthTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.supportsRenderTextures = true;
        caps.npotRenderTextures = 2;
        caps.shaderModelLevel = 30;
        caps.supportsRenderTextureFormat[kRTFormatDepth] = true;
        if (!GetTempRenderTexturePool()) {
            CreateTempRenderTexturePool();
            ownsPool = true;
        }
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 64.f, 32.f));
        Orvan::GameObject* eye = CoreTest::NewGameObject("Eye", {kClassCamera, kClassFlareLayer});
        camera = eye->QueryComponent<Camera>();
        camera->SetClearFlags(Camera::kClearSolidColor);
        camera->AddImageFilter(ImageFilter{nullptr, &ReadDuringRender, false, false});
        g_Published = &published;
        g_Steps = &steps;
    }
    void TearDown() override {
        g_Published = nullptr;
        g_Steps = nullptr;
        cameratest::DestroyCamera(camera);
        if (ownsPool) DestroyTempRenderTexturePool();
    }
    void Frame() {
        CullResults results;
        camera->Cull(results);
        camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    }

    cameratest::DeviceScope scope;
    DepthShaders materials;
    Camera* camera = nullptr;
    Published published;
    std::vector<std::string> steps;
    bool ownsPool = false;
};

TEST_F(CameraDepthTextureTest, DepthModeDrawsAPoolDepthTextureThatIsPublishedDuringTheRenderAndGivenBack) {
    camera->SetDepthTextureMode(Camera::kDepthTexDepthBit);
    Frame();
    auto* depth = dynamic_cast<RenderTexture*>(published.depth);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->GetColorFormat(), kRTFormatDepth);
    EXPECT_EQ(depth->GetWidth(), 64);
    EXPECT_EQ(depth->GetHeight(), 32);
    EXPECT_EQ(depth->GetFilterMode(), int(kTexFilterNearest));
    EXPECT_EQ(published.depthNormals, nullptr);
    EXPECT_EQ(GetTempRenderTexturePool()->GetLentCount(), 0) << "the depth texture is back in the pool";
}

TEST_F(CameraDepthTextureTest, BothBitsGiveADepthAndAColourDepthNormalsTexture) {
    camera->SetDepthTextureMode(Camera::kDepthTexDepthBit | Camera::kDepthTexDepthNormalsBit);
    Frame();
    auto* depth = dynamic_cast<RenderTexture*>(published.depth);
    auto* normals = dynamic_cast<RenderTexture*>(published.depthNormals);
    ASSERT_NE(depth, nullptr);
    ASSERT_NE(normals, nullptr);
    EXPECT_NE(depth, normals);
    EXPECT_EQ(normals->GetColorFormat(), kRTFormatARGB32);
    EXPECT_EQ(GetTempRenderTexturePool()->GetLentCount(), 0);
}

TEST_F(CameraDepthTextureTest, WithoutTheShaderOrTheDepthFormatNoTextureIsDrawn) {
    camera->SetDepthTextureMode(Camera::kDepthTexDepthBit);
    materials.haveShaders = false;
    Frame();
    EXPECT_EQ(published.depth, nullptr);
    materials.haveShaders = true;
    GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatDepth] = false;
    Frame();
    EXPECT_EQ(published.depth, nullptr);
}

TEST_F(CameraDepthTextureTest, SoftParticlesNeedTheDepthBitOnAForwardCamera) {
    GetStandInRenderingEnvironment().quality.softParticles = true;
    Frame();
    EXPECT_FALSE(published.softParticles) << "no depth texture asked for";
    camera->SetDepthTextureMode(Camera::kDepthTexDepthBit);
    Frame();
    EXPECT_TRUE(published.softParticles);
    GetStandInRenderingEnvironment().quality.softParticles = false;
    Frame();
    EXPECT_FALSE(published.softParticles);
}

TEST_F(CameraDepthTextureTest, AfterTheRenderLoopComeFlaresThenRenderObjectsThenTheFinalEffects) {
    ListNode<Behaviour> node(camera);
    GetRenderManager().AddOnRenderObject(node);
    const auto flares = Camera::SetFlareRenderFunction([](Camera&) { Step("flares"); });
    RenderManager::SetInvokeRenderObjectFunction([](Behaviour&) { Step("OnRenderObject"); });
    Frame();
    RenderManager::SetInvokeRenderObjectFunction(nullptr);
    Camera::SetFlareRenderFunction(flares);
    node.RemoveFromList();
    EXPECT_EQ(steps, (std::vector<std::string>{"OnPostRender", "flares", "OnRenderObject", "final effects"}));
}

TEST_F(CameraDepthTextureTest, VelocityIsTheMoveSinceTheLastRenderOverTheFrameTime) {
    Transform* transform = camera->GetGameObjectPtr()->QueryTransform();
    transform->SetPosition(Vector3f(0.f, 0.f, 0.f));
    Frame();
    transform->SetPosition(Vector3f(2.f, 0.f, -1.f));
    Frame();
    const ITimeManager* time = GetTimeManagerInterface();
    const float inverse = time ? time->GetInvDeltaTime() : 0.f;
    EXPECT_FLOAT_EQ(camera->GetVelocity().x, 2.f * inverse);
    EXPECT_FLOAT_EQ(camera->GetVelocity().z, -1.f * inverse);
    Frame();
    EXPECT_FLOAT_EQ(camera->GetVelocity().x, 0.f) << "standing still";
}

}  // namespace
