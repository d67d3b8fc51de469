#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/GlesDeviceHooks.h"
#include "Classes/Orvan/GlesHelper.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Classes/Orvan/DisplaySurface.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/Host/HostLog.h"
#include "Runtime/Player/PlayerSettings.h"

namespace {

class RenderingInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
        ResetSelectedRenderingAPIForTesting();
        ResetGLESHelperForTesting();
        // The interface choice offers only interfaces whose device is built.
        InstallGLESDevices();
        SetRenderingProbeObserver([this](const char* what, int version) {
            probes.push_back(std::string(what) + " " + std::to_string(version));
        });
        host::SetAssertionHandler([this](const host::AssertionFailure& f) { assertions.push_back(f.text); });
    }
    void TearDown() override {
        SetRenderingProbeObserver(nullptr);
        host::SetAssertionHandler(nullptr);
        GetPlayerSettings().targetIOSGraphics = -1;
        InitSystemVersionFlags("9.0");
        ResetSelectedRenderingAPIForTesting();
    }
    std::vector<std::string> probes;
    std::vector<std::string> assertions;
};

TEST_F(RenderingInterfaceTest, TheFirstAllowedInterfaceWhoseProbeSucceedsIsChosen) {
    struct Case {
        const char* system;
        int target;
        RenderingAPI chosen;
        std::vector<std::string> probes;
    } cases[] = {
        {"9.0", -1, apiOpenGLES3, {"Metal 4", "GLES 3"}},
        {"9.0", 2, apiOpenGLES2, {"GLES 2"}},
        {"9.0", 3, apiOpenGLES3, {"GLES 3"}},
        {"7.1", -1, apiOpenGLES2, {"GLES 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " " + std::to_string(c.target));
        ResetSelectedRenderingAPIForTesting();
        probes.clear();
        InitSystemVersionFlags(c.system);
        GetPlayerSettings().targetIOSGraphics = c.target;
        OrvanAppController controller;
        controller.selectRenderingAPI();
        EXPECT_EQ(OrvanSelectedRenderingAPI(), c.chosen);
        EXPECT_EQ(controller.renderingAPI(), c.chosen);
        EXPECT_EQ(probes, c.probes);
        ASSERT_NE(AppGetMainGLContext(), nullptr);
        // Mesa may answer an ES 2 request with a newer context; the request is what counts.
        EXPECT_EQ(AppGetMainGLContext()->apiVersion(), int(c.chosen));
    }
    EXPECT_TRUE(assertions.empty());
}

TEST_F(RenderingInterfaceTest, AskingBeforeTheChoiceOrChoosingTwiceIsReported) {
    OrvanAppController controller;
    EXPECT_EQ(controller.renderingAPI(), apiNone);
    controller.selectRenderingAPI();
    controller.selectRenderingAPI();
    EXPECT_EQ(assertions, (std::vector<std::string>{
                              "[OrvanAppController renderingAPI] called before [OrvanAppController selectRenderingApi]",
                              "[OrvanAppController selectRenderingApi] called twice"}));
    EXPECT_EQ(controller.renderingAPI(), apiOpenGLES3);
}

TEST_F(RenderingInterfaceTest, TheContextSwitchRestoresTheEarlierContext) {
    gl::Context* first = gl::CreateContext(2);
    gl::Context* second = gl::CreateContext(2, first);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(gl::SetCurrentContext(first));

    GLContextSwitch sw;
    BeginGLContextSwitch(sw, second);
    EXPECT_EQ(gl::GetCurrentContext(), second);
    EXPECT_EQ(sw.previous, first);
    EndGLContextSwitch(sw);
    EXPECT_EQ(gl::GetCurrentContext(), first);

    // A switch to the context already current changes nothing.
    BeginGLContextSwitch(sw, first);
    EndGLContextSwitch(sw);
    EXPECT_EQ(gl::GetCurrentContext(), first);

    // Under Metal the surface switch leaves everything alone.
    OrvanDisplaySurfaceGLES metalSurface;
    metalSurface.api = apiMetal;
    metalSurface.context = second;
    BeginGLContextSwitchForSurface(sw, &metalSurface);
    EXPECT_EQ(sw.previous, nullptr);
    EXPECT_EQ(sw.wanted, nullptr);
    EXPECT_EQ(gl::GetCurrentContext(), first);
    EndGLContextSwitch(sw);
    EXPECT_EQ(gl::GetCurrentContext(), first);

    // The restore also runs when the work is left by an exception.
    try {
        ScopedGLContextSwitch scoped(second);
        throw std::runtime_error("gl work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(gl::GetCurrentContext(), first);

    gl::SetCurrentContext(nullptr);
    gl::DestroyContext(second);
    gl::DestroyContext(first);
}

TEST_F(RenderingInterfaceTest, FurtherContextsFollowTheShareContextOrTheAllowedVersions) {
    InitSystemVersionFlags("9.0");
    GetPlayerSettings().targetIOSGraphics = 2;
    gl::Context* context = CreateGLContext(nullptr);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->apiVersion(), 2);
    gl::Context* shared = CreateGLContext(context);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->apiVersion(), 2);
    EXPECT_EQ(shared->shareContext(), context);

    GetPlayerSettings().targetIOSGraphics = -1;
    gl::Context* newest = CreateGLContext(nullptr);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->apiVersion(), 3);
    gl::DestroyContext(newest);
    gl::DestroyContext(shared);
    gl::DestroyContext(context);
}

TEST(ShellHelpers, CaptureAuthorizationAndGyroscope) {
    EXPECT_EQ(GetCaptureAuthorizationStatus(1), 1);
    EXPECT_EQ(GetCaptureAuthorizationStatus(2), 1);
    EXPECT_EQ(GetCaptureAuthorizationStatus(3), 2);
    DisableGyroscope();
    EXPECT_FALSE(IsGyroscopeEnabled());
}

}  // namespace
