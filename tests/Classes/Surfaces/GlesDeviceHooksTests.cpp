// The hooks the OpenGL ES devices call, before any display exists.
#include <gtest/gtest.h>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/DisplayManager.h"
#include "Classes/Orvan/GlesDeviceHooks.h"
#include "Classes/Orvan/GlesHelper.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Host/Screen.h"

namespace {

TEST(GlesDeviceHooks, WithoutAMainContextTheDeviceContextFails) {
    ResetGLESHelperForTesting();
    ResetGLESDeviceHooksForTesting();
    SetSelectedRenderingAPIForTesting(apiMetal);
    EXPECT_FALSE(InitializeGLESDeviceContext(2));
    bool reset = true;
    EXPECT_TRUE(GLESHandleInvalidState(&reset));
    EXPECT_FALSE(reset);
    EXPECT_TRUE(GLESIsValidState());
    ResetSelectedRenderingAPIForTesting();
    DisplayManager::Release();
}

TEST(GlesDeviceHooks, AcquiringBeforeAnyDeviceFetchesTheMainDisplayContext) {
    ResetGLESDeviceHooksForTesting();
    ASSERT_EQ(GetKeptMainDisplayContext(), nullptr);
    // No main display surface yet: nothing to fetch, no context current.
    AcquireMainGLContext();
    EXPECT_EQ(GetKeptMainDisplayContext(), nullptr);
    EXPECT_EQ(gl::GetCurrentContext(), nullptr);

    // With the main display's record: fetched, kept and made current.
    if (!ProbeGLES(2)) GTEST_SKIP() << "no GL context";
    SetSelectedRenderingAPIForTesting(apiOpenGLES2);
    DisplayManager::Instance().mainDisplay()->initRendering();
    gl::Context* mainDisplay = GetMainScreenContextGLES();
    ASSERT_NE(mainDisplay, nullptr);
    AcquireMainGLContext();
    EXPECT_EQ(GetKeptMainDisplayContext(), mainDisplay);
    EXPECT_EQ(gl::GetCurrentContext(), mainDisplay);
    ReleaseGLContext();
    EXPECT_EQ(gl::GetCurrentContext(), nullptr);
    DisplayManager::Release();
    ResetGLESDeviceHooksForTesting();
    gl::DestroyContext(AppGetMainGLContext());
    ResetGLESHelperForTesting();
    ResetSelectedRenderingAPIForTesting();
}

// The main screen draws in the probe's context; any other screen's context
// shares its objects. Releasing the displays leaves the probe's context to
// its owner.
TEST(GlesDeviceHooks, TheMainScreenDrawsInTheProbesContextAndAnotherScreenSharesIt) {
    ResetGLESDeviceHooksForTesting();
    if (!ProbeGLES(2)) GTEST_SKIP() << "no GL context";
    SetSelectedRenderingAPIForTesting(apiOpenGLES2);
    gl::Context* probe = AppGetMainGLContext();
    DisplayManager::Instance().mainDisplay()->initRendering();
    EXPECT_EQ(GetMainScreenContextGLES(), probe);

    host::Screen other(7, host::Size{320, 240}, 1.0);
    {
        DisplayConnection second(&other);
        second.initRendering();
        gl::Context* secondContext = second.surfaceGLES()->context;
        ASSERT_NE(secondContext, nullptr);
        EXPECT_NE(secondContext, probe);
        EXPECT_EQ(secondContext->shareContext(), probe);
    }
    DisplayManager::Release();
    // Still the probe's: it can be made current and destroyed once.
    EXPECT_TRUE(gl::SetCurrentContext(probe));
    gl::SetCurrentContext(nullptr);
    gl::DestroyContext(probe);
    ResetGLESHelperForTesting();
    ResetSelectedRenderingAPIForTesting();
}

}  // namespace
