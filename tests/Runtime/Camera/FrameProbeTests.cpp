// Frames on the real OpenGL ES 2 device (Mesa, surfaceless EGL), read back:
// the render manager's cameras clear the back buffer with their background,
// in gamma and in linear colour space.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/GfxDevice/GLES/GLESTestSupport.h"

namespace {

Camera* NewCamera(const char* name, float depth = 0.f) {
    Orvan::GameObject* go = CoreTest::NewGameObject(name, {kClassCamera});
    Camera* camera = go->QueryComponent<Camera>();
    camera->SetDepth(depth);
    return camera;
}

void DestroyCamera(Camera* camera) { CoreTest::DestroyHierarchy(camera->GetGameObjectPtr()); }

class FrameProbe : public glestest::MesaDeviceTest {
protected:
    void SetUp() override {
        MesaDeviceTest::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, float(kSize), float(kSize)));
    }
    void TearDown() override {
        GetStandInRenderingEnvironment().Reset();
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 128.f, 128.f));
        MesaDeviceTest::TearDown();
    }
    void RenderFrame() {
        dev().BeginFrame();
        GetRenderManager().RenderCameras();
        dev().EndFrame();
    }
};

TEST_F(FrameProbe, ASolidColourCameraClearsTheWholeViewInGammaSpace) {
    ORVAN_REQUIRE_DEVICE();
    Camera* camera = NewCamera("Probe");
    camera->SetClearFlags(Camera::kClearSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0.2f, 0.4f, 0.6f, 1.f));
    RenderFrame();
    const std::vector<uint8_t> expected{51, 102, 153, 255};
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {kSize / 2, kSize / 2}, {0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
        EXPECT_EQ(Pixel(x, y), expected) << x << "," << y;
    DestroyCamera(camera);
}

TEST_F(FrameProbe, InLinearSpaceTheBackgroundIsClearedLinearised) {
    ORVAN_REQUIRE_DEVICE();
    GetStandInRenderingEnvironment().colorSpace = 1;
    Camera* camera = NewCamera("Probe");
    camera->SetClearFlags(Camera::kClearSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.f));
    RenderFrame();
    const std::vector<uint8_t> pixel = Pixel(kSize / 2, kSize / 2);
    EXPECT_EQ(int(pixel[0]), 55);
    EXPECT_EQ(int(pixel[1]), 55);
    EXPECT_EQ(int(pixel[2]), 55);
    DestroyCamera(camera);
}

TEST_F(FrameProbe, ADepthOnlyCameraOnTopKeepsTheColourOfTheOneBehind) {
    ORVAN_REQUIRE_DEVICE();
    Camera* back = NewCamera("Back", -1.f);
    back->SetClearFlags(Camera::kClearSolidColor);
    back->SetBackgroundColor(ColorRGBAf(0.2f, 0.4f, 0.6f, 1.f));
    Camera* front = NewCamera("Front", 0.f);
    front->SetClearFlags(Camera::kClearDepthOnly);
    front->SetNormalizedViewportRect(Rectf(0.25f, 0.25f, 0.5f, 0.5f));
    RenderFrame();
    const std::vector<uint8_t> a{51, 102, 153, 255};
    EXPECT_EQ(Pixel(kSize / 2, kSize / 2), a);
    EXPECT_EQ(Pixel(kSize / 4 - 1, kSize / 2), a);
    DestroyCamera(front);
    DestroyCamera(back);
}

}  // namespace
