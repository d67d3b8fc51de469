// One camera's frame on the recording device: the guards and messages of
// its cull and render, what its render sets on the device (targets,
// viewport, matrices, the clear), its own one-frame renderers, and the
// player's render step reaching the device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/CullingOptions.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Graphics/IntermediateRendererList.h"
#include "Runtime/Player/PlayerLoop.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace {

using namespace cameratest;

// The camera messages of the frame, as "<camera name>:<message>".
struct MessageLog {
    MessageLog() { s_Current = this; }
    ~MessageLog() { s_Current = nullptr; }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::vector<std::string> entries;
    std::function<void(Camera&, const std::string&)> onMessage;
    static inline MessageLog* s_Current = nullptr;
};

void Note(Object* receiver, const char* message) {
    auto* camera = dynamic_cast<Camera*>(receiver);
    if (!MessageLog::s_Current || !camera) return;
    MessageLog::s_Current->entries.push_back(std::string(camera->GetGameObjectPtr()->GetName()) + ":" + message);
    if (MessageLog::s_Current->onMessage) MessageLog::s_Current->onMessage(*camera, message);
}
void OnPreCull(Object* receiver, int, MessageData&) { Note(receiver, "OnPreCull"); }
void OnPreRender(Object* receiver, int, MessageData&) { Note(receiver, "OnPreRender"); }
void OnPostRender(Object* receiver, int, MessageData&) { Note(receiver, "OnPostRender"); }

void RegisterCameraMessageHandlers() {
    RegisterMessageHandler(kClassCamera, kOnPreCull, &OnPreCull, 0);
    RegisterMessageHandler(kClassCamera, kOnPreRender, &OnPreRender, 0);
    RegisterMessageHandler(kClassCamera, kOnPostRender, &OnPostRender, 0);
}

EngineHookRegistration s_CameraMessages(kEngineHookBeforeInitializeClassCallbacks, &RegisterCameraMessageHandlers);

// One recorded clear.
struct ClearCall {
    unsigned bits = 0;
    float rgba[4] = {};
};

std::vector<ClearCall> Clears(const GfxDeviceRecorder& device) {
    std::vector<ClearCall> out;
    for (const GfxDeviceRecorder::Call& call : device.GetCalls()) {
        if (call.name != "Clear") continue;
        ClearCall c;
        std::sscanf(call.args.c_str(), "%u, [%f %f %f %f]", &c.bits, &c.rgba[0], &c.rgba[1], &c.rgba[2], &c.rgba[3]);
        out.push_back(c);
    }
    return out;
}

Matrix4x4f CameraAt(const Vector3f& position) {
    Matrix4x4f m;
    m.SetTranslate(position);
    return m;
}

class CameraFrame : public ::testing::Test {
protected:
    void SetUp() override { GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 320.f, 240.f)); }

    DeviceScope scope;
    GfxDeviceRecorder& device = scope.device;
};

TEST_F(CameraFrame, ThePlayerRenderStepClearsEachCameraWithItsBackgroundInDepthOrder) {
    Camera* front = NewCamera("Front", 1.f);
    front->SetClearFlags(Camera::kClearDepthOnly);
    front->SetNormalizedViewportRect(Rectf(0.5f, 0.f, 0.5f, 1.f));
    Camera* back = NewCamera("Back", 0.f);
    back->SetClearFlags(Camera::kClearSolidColor);
    back->SetBackgroundColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.f));
    device.ClearCalls();

    ASSERT_TRUE(PlayerLoop());
    const std::vector<ClearCall> clears = Clears(device);
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_EQ(clears[0].bits, 7u);
    EXPECT_EQ(std::vector<float>(clears[0].rgba, clears[0].rgba + 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));
    EXPECT_EQ(clears[1].bits, 6u);
    // Each camera draws into its own pixel viewport and clears only that.
    EXPECT_EQ(device.Filter({"SetViewport", "SetScissorRect"}),
              (std::vector<std::string>{"SetViewport([0 0 320 240])", "SetScissorRect([0 0 320 240])",
                                        "SetViewport([160 0 160 240])", "SetScissorRect([160 0 160 240])"}));
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), front);
    const int* viewport = GetRenderManager().GetCurrentViewport();
    EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{160, 0, 160, 240}));
    Matrix4x4f projection;
    device.GetDeviceProjectionMatrix(projection);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(projection.GetPtr()[i], front->GetProjectionMatrix().GetPtr()[i]) << i;

    DestroyCamera(front);
    DestroyCamera(back);
}

TEST_F(CameraFrame, ClearBitsFollowTheClearMode) {
    struct Case {
        uint32_t mode;
        bool colorOnly;
        int clears;
        unsigned bits;
    };
    const Case cases[] = {
        {Camera::kClearSkybox, false, 1, 7},   {Camera::kClearSolidColor, false, 1, 7},
        {Camera::kClearDepthOnly, false, 1, 6}, {Camera::kClearNothing, false, 0, 0},
        {9, false, 1, 7},                       {Camera::kClearSkybox, true, 1, 1},
        {Camera::kClearDepthOnly, true, 0, 0},
    };
    Camera* camera = NewCamera("Eye");
    for (const Case& c : cases) {
        camera->SetClearFlags(int(c.mode));
        device.ClearCalls();
        camera->Clear(c.colorOnly);
        const std::vector<ClearCall> clears = Clears(device);
        ASSERT_EQ(int(clears.size()), c.clears) << c.mode << " " << c.colorOnly;
        if (c.clears) {
            EXPECT_EQ(clears[0].bits, c.bits) << c.mode << " " << c.colorOnly;
        }
    }
    DestroyCamera(camera);
}

TEST_F(CameraFrame, InLinearColourSpaceTheBackgroundIsLinearisedButNotItsAlpha) {
    GetStandInRenderingEnvironment().colorSpace = 1;
    Camera* camera = NewCamera("Eye");
    camera->SetClearFlags(Camera::kClearSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.3f));
    device.ClearCalls();
    camera->Clear();
    const std::vector<ClearCall> clears = Clears(device);
    ASSERT_EQ(clears.size(), 1u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(clears[0].rgba[i], 0.214f, 1e-3f);
    EXPECT_FLOAT_EQ(clears[0].rgba[3], 0.3f);
    DestroyCamera(camera);
}

TEST_F(CameraFrame, CullGuardsComeInTheirOrder) {
    MessageLog log;
    Camera* camera = NewCamera("Eye");
    {
        // Invalid cameras hear nothing.
        camera->SetNormalizedViewportRect(Rectf(0.f, 0.f, 0.f, 1.f));
        CullResults results;
        camera->Cull(results);
        EXPECT_FALSE(results.isValid);
        EXPECT_TRUE(log.entries.empty());
        camera->SetNormalizedViewportRect(Rectf(0.f, 0.f, 1.f, 1.f));
    }
    {
        // A disabled camera hears "OnPreCull" and stops there, unless forced.
        camera->SetEnabled(false);
        CullResults results;
        camera->Cull(results);
        EXPECT_FALSE(results.isValid);
        EXPECT_EQ(log.entries, (std::vector<std::string>{"Eye:OnPreCull"}));
        CullResults forced;
        camera->CullWithFlags(nullptr, "", forced);
        EXPECT_TRUE(forced.isValid);
        camera->SetEnabled(true);
    }
    {
        // A cull of the camera from its own "OnPreCull" is refused, and the
        // outer cull goes on.
        DeviceLogCapture logs;
        int innerValid = -1;
        log.onMessage = [&](Camera& c, const std::string& message) {
            if (message != "OnPreCull" || innerValid != -1) return;
            CullResults inner;
            c.Cull(inner);
            innerValid = inner.isValid;
        };
        CullResults results;
        camera->Cull(results);
        log.onMessage = nullptr;
        EXPECT_EQ(innerValid, 0);
        EXPECT_TRUE(results.isValid);
        EXPECT_EQ(logs.Count("Recursive culling with the same camera is not possible."), 1);
        EXPECT_FALSE(camera->IsCulling());
    }
    DestroyCamera(camera);
}

TEST_F(CameraFrame, ARecursiveCullOrRenderOfTheSameCameraIsRefused) {
    MessageLog log;
    DeviceLogCapture logs;
    Camera* camera = NewCamera("Eye");
    bool innerCullValid = true;
    int innerRenders = 0;
    log.onMessage = [&](Camera& c, const std::string& message) {
        if (message != "OnPostRender") return;
        // The camera is rendering, not culling: its cull may run, its render not.
        CullResults inner;
        c.Cull(inner);
        innerCullValid = inner.isValid;
        const size_t before = log.entries.size();
        c.Render(inner, Camera::kRenderFlagSetRenderTarget);
        innerRenders += int(log.entries.size() - before);
    };
    CullResults results;
    camera->Cull(results);
    ASSERT_TRUE(results.isValid);
    camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    log.onMessage = nullptr;
    EXPECT_TRUE(innerCullValid);
    EXPECT_EQ(innerRenders, 0);
    EXPECT_TRUE(logs.Contains("Attempting to render from a camera that is currently rendering. Create a copy of the "
                              "camera (Camear.CopyFrom) if you wish to do this."));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Eye:OnPreCull", "Eye:OnPreRender", "Eye:OnPostRender",
                                                     "Eye:OnPreCull"}));
    EXPECT_FALSE(camera->IsRendering());
    DestroyCamera(camera);
}

TEST_F(CameraFrame, ACamerasOwnRenderersAreCulledOnlyByItAndGoneAfterItsRender) {
    Camera* a = NewCamera("A");
    Camera* b = NewCamera("B");
    DrawMeshIntermediate(CameraAt(Vector3f(0.f, 0.f, 10.f)), nullptr, PPtr<Material>(), 0, true, true, 0, a);
    DrawMeshIntermediate(CameraAt(Vector3f(0.f, 0.f, 12.f)), nullptr, PPtr<Material>(), 0, true, true, 0, nullptr);
    {
        CullResults results;
        b->Cull(results);
        EXPECT_EQ(results.visibleNodes.size(), 1u);  // the global one
    }
    CullResults results;
    a->Cull(results);
    ASSERT_EQ(results.visibleNodes.size(), 2u);
    EXPECT_EQ(results.visibleNodes[1].renderer, a->GetIntermediateRenderers().GetNodes()[0].renderer);
    // The first eye of a stereo pair keeps them for the second.
    a->Render(results, Camera::kRenderFlagSetRenderTarget | Camera::kRenderFlagKeepIntermediateRenderers);
    EXPECT_EQ(a->GetIntermediateRenderers().GetCount(), 1);
    a->Render(results, Camera::kRenderFlagSetRenderTarget);
    EXPECT_EQ(a->GetIntermediateRenderers().GetCount(), 0);
    GetCullingScene().GetGlobalIntermediateRenderers().Clear(0);
    DestroyCamera(a);
    DestroyCamera(b);
}

TEST_F(CameraFrame, ATargetTextureIsDrawnIntoWholeAndRemembered) {
    GetGraphicsCaps().supportsRenderTextures = true;
    auto* texture = static_cast<RenderTexture*>(Object::CreateByClassID(kClassRenderTexture));
    texture->SetWidth(64);
    texture->SetHeight(32);
    Camera* camera = NewCamera("Eye");
    camera->SetTargetTexture(texture);
    camera->SetClearFlags(Camera::kClearSolidColor);
    device.ClearCalls();
    CullResults results;
    camera->Cull(results);
    camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(device.Filter({"SetViewport", "SetScissorRect"}),
              (std::vector<std::string>{"SetViewport([0 0 64 32])", "SetScissorRect([0 0 64 32])"}));
    EXPECT_EQ(camera->GetCurrentTargetTexture(), texture);
    EXPECT_EQ(RenderTexture::GetActive(), texture);
    RenderTexture::SetActive(nullptr);
    camera->SetTargetTexture(nullptr);
    DestroyCamera(camera);
    DestroySingleObject(texture);
}

TEST_F(CameraFrame, StereoEyesShiftTheViewAndProjectionAndTheCameraGetsItsOwnBack) {
    MessageLog log;
    Camera* camera = NewCamera("Eye");
    camera->SetNear(0.3f);
    camera->SetFov(60.f);
    camera->SetAspect(1.5f);
    const Matrix4x4f view = camera->GetWorldToCameraMatrix();
    const Matrix4x4f projection = camera->GetProjectionMatrix();
    std::vector<Matrix4x4f> eyeViews, eyeProjections;
    log.onMessage = [&](Camera& c, const std::string& message) {
        if (message != "OnPreRender") return;
        eyeViews.push_back(c.GetWorldToCameraMatrix());
        eyeProjections.push_back(c.GetProjectionMatrix());
    };
    camera->RenderStereo(Camera::kRenderFlagSetRenderTarget);
    log.onMessage = nullptr;
    ASSERT_EQ(eyeViews.size(), 2u);
    const float shift = 0.0011f / (std::tan(30.f * 3.14159265f / 180.f) * 1.5f);
    for (int eye = 0; eye < 2; ++eye) {
        const float s = eye == 0 ? -1.f : 1.f;
        EXPECT_NEAR(eyeViews[eye].Get(0, 3), view.Get(0, 3) + s * 0.011f, 1e-6f) << eye;
        EXPECT_NEAR(eyeProjections[eye].Get(0, 2), projection.Get(0, 2) - s * shift, 1e-6f) << eye;
    }
    // Implicit again: a field-of-view change reaches the projection.
    camera->SetFov(40.f);
    Matrix4x4f expected;
    expected.SetPerspective(40.f, 1.5f, 0.3f, camera->GetFar());
    EXPECT_NEAR(camera->GetProjectionMatrix().Get(1, 1), expected.Get(1, 1), 1e-6f);
    EXPECT_EQ(camera->GetWorldToCameraMatrix().Get(0, 3), view.Get(0, 3));
    DestroyCamera(camera);
}

}  // namespace
