// Filing cameras by target and depth, deferred changes while cameras
// render, the current camera, the window and the renderables.
#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Renderable.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace {

using namespace cameratest;

std::vector<int> IDs(std::initializer_list<Camera*> cameras) {
    std::vector<int> ids;
    for (Camera* c : cameras) ids.push_back(c->GetInstanceID());
    return ids;
}

std::vector<int> Listed(const RenderManager::CameraList& list) { return std::vector<int>(list.begin(), list.end()); }

class RenderManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (Camera* c : cameras) DestroyCamera(c);
        DestroySingleObject(texture);
    }
    Camera* Add(const char* name, float depth) {
        cameras.push_back(NewCamera(name, depth));
        return cameras.back();
    }
    void RenderFrame() {
        manager.RenderOffscreenCameras();
        manager.RenderCameras();
    }

    DeviceScope scope;
    RenderManager& manager = GetRenderManager();
    std::vector<Camera*> cameras;
    RenderTexture* texture = static_cast<RenderTexture*>(Object::CreateByClassID(kClassRenderTexture));
};

TEST_F(RenderManagerTest, CamerasRenderByDepthOffscreenFirstEqualDepthsInFilingOrder) {
    Camera* a = Add("A", 1.f);
    Camera* b = Add("B", -1.f);
    Camera* c = Add("C", 1.f);
    Camera* offscreen = Add("Offscreen", 100.f);
    Add("Low", -100.f);
    offscreen->SetTargetTexture(texture);
    FrameRecord record;
    RenderFrame();
    EXPECT_EQ(record.Rendered(), IDs({offscreen, cameras[4], b, a, c}));
    for (const FrameEvent& e : record.events)
        if (e.step == CameraFrameStep::kRender) {
            EXPECT_EQ(e.flags, Camera::kRenderFlagSetRenderTarget);
        }
    // Every camera is culled before it renders.
    ASSERT_EQ(record.events.size(), 10u);
    EXPECT_EQ(record.events[0].step, CameraFrameStep::kCull);
}

TEST_F(RenderManagerTest, ATargetTextureMovesTheCameraAndClearingItMovesItBack) {
    Camera* a = Add("A", 0.f);
    Camera* b = Add("B", 1.f);
    Camera* c = Add("C", 2.f);
    b->SetTargetTexture(texture);
    EXPECT_EQ(Listed(manager.GetOnscreenCameras()), IDs({a, c}));
    EXPECT_EQ(Listed(manager.GetOffscreenCameras()), IDs({b}));
    b->SetTargetTexture(texture);  // the same texture again changes nothing
    EXPECT_EQ(Listed(manager.GetOffscreenCameras()), IDs({b}));
    b->SetTargetTexture(nullptr);
    EXPECT_EQ(Listed(manager.GetOnscreenCameras()), IDs({a, b, c}));
    EXPECT_TRUE(manager.GetOffscreenCameras().empty());
}

TEST_F(RenderManagerTest, ACameraEnabledWhileRenderingIsFiledAfterTheRenderOperation) {
    Camera* a = Add("A", 0.f);
    Camera* late = Add("Late", -5.f);
    late->SetEnabled(false);
    FrameRecord record;
    record.onEvent = [&](Camera& camera, CameraFrameStep step) {
        if (&camera == a && step == CameraFrameStep::kRender) late->SetEnabled(true);
    };
    manager.RenderCameras();
    EXPECT_EQ(record.Rendered(), IDs({a}));
    EXPECT_EQ(Listed(manager.GetOnscreenCameras()), IDs({late, a}));
    record.events.clear();
    record.onEvent = nullptr;
    manager.RenderCameras();
    EXPECT_EQ(record.Rendered(), IDs({late, a}));
}

TEST_F(RenderManagerTest, DisablingTheCurrentCameraWhileRenderingSwitchesTheCurrentCameraAtOnce) {
    Camera* a = Add("A", 0.f);
    Camera* b = Add("B", 1.f);
    FrameRecord record;
    int currentAfterDisable = -1;
    std::vector<int> listedWhileRendering;
    record.onEvent = [&](Camera& camera, CameraFrameStep step) {
        if (&camera != b || step != CameraFrameStep::kRender) return;
        b->SetEnabled(false);
        currentAfterDisable = manager.GetCurrentCameraID();
        listedWhileRendering = Listed(manager.GetOnscreenCameras());
    };
    manager.RenderCameras();
    EXPECT_EQ(currentAfterDisable, a->GetInstanceID());
    EXPECT_EQ(listedWhileRendering, IDs({a, b}));
    EXPECT_EQ(Listed(manager.GetOnscreenCameras()), IDs({a}));

    // With no on-screen camera left there is no current camera.
    manager.SetCurrentCamera(a);
    a->SetEnabled(false);
    EXPECT_EQ(manager.GetCurrentCamera(), nullptr);
}

TEST_F(RenderManagerTest, ACameraDisabledWhileCulledIsNotRendered) {
    Camera* a = Add("A", 0.f);
    FrameRecord record;
    record.onEvent = [&](Camera& camera, CameraFrameStep step) {
        if (step == CameraFrameStep::kCull) camera.SetEnabled(false);
    };
    manager.RenderCameras();
    ASSERT_EQ(record.events.size(), 1u);
    EXPECT_EQ(record.events[0].step, CameraFrameStep::kCull);
    EXPECT_EQ(record.events[0].camera, a->GetInstanceID());
}

struct RecordingRenderable : Renderable {
    void RenderRenderable(const CullResults&) override {}
};

TEST_F(RenderManagerTest, RenderablesKeepRegistrationOrderWithinADepth) {
    RecordingRenderable first, second, third;
    manager.AddCameraRenderable(&first, 3000);
    manager.AddCameraRenderable(&third, 2501);
    manager.AddCameraRenderable(&second, 3000);
    manager.AddCameraRenderable(&first, 4000);
    std::vector<Renderable*> order;
    for (const auto& [depth, renderable] : manager.GetRenderables()) order.push_back(renderable);
    EXPECT_EQ(order, (std::vector<Renderable*>{&third, &first, &second, &first}));
    manager.RemoveCameraRenderable(&first);
    manager.RemoveCameraRenderable(&second);
    manager.RemoveCameraRenderable(&third);
    EXPECT_TRUE(manager.GetRenderables().empty());
}

TEST_F(RenderManagerTest, TheWindowRectResetsImplicitAspectsOfOnscreenCameras) {
    Camera* implicit = Add("Implicit", 0.f);
    Camera* fixed = Add("Fixed", 1.f);
    fixed->SetAspect(3.f);
    manager.SetWindowRect(Rectf(0.f, 0.f, 800.f, 400.f));
    EXPECT_FLOAT_EQ(implicit->GetAspect(), 2.f);
    EXPECT_FLOAT_EQ(fixed->GetAspect(), 3.f);
    EXPECT_TRUE(implicit->IsImplicitAspect());
}

TEST_F(RenderManagerTest, RenderObjectCallbacksReachEveryRegisteredComponent) {
    Camera* a = Add("A", 0.f);
    Camera* b = Add("B", 1.f);
    ListNode<Behaviour> nodeA(a), nodeB(b);
    manager.AddOnRenderObject(nodeA);
    manager.AddOnRenderObject(nodeB);
    static std::vector<Behaviour*> called;
    static ListNode<Behaviour>* leaving;
    called.clear();
    leaving = &nodeA;
    RenderManager::SetInvokeRenderObjectFunction([](Behaviour& behaviour) {
        called.push_back(&behaviour);
        leaving->RemoveFromList();  // a component leaving during the calls
    });
    manager.InvokeOnRenderObject();
    RenderManager::SetInvokeRenderObjectFunction(nullptr);
    EXPECT_EQ(called, (std::vector<Behaviour*>{a, b}));
    EXPECT_FALSE(nodeA.IsInList());
    EXPECT_TRUE(nodeB.IsInList());
    manager.RemoveOnRenderObject(nodeB);
}

}  // namespace
