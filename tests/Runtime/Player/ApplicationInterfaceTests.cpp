#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Player/ApplicationInterface.h"
#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/Services/CoreServices.h"

namespace {

TEST(ApplicationInterface, DesiredSampleCount) {
    QualitySettings* quality = HasQualitySettings();
    ASSERT_NE(quality, nullptr);
    ASSERT_FALSE(quality->m_QualitySettings.empty());
    QualitySetting& level = quality->m_QualitySettings[size_t(quality->GetCurrentIndex())];
    const int stored = level.antiAliasing;
    struct Case {
        int antiAliasing, want;
    } cases[] = {{8, 4}, {-1, 0}, {2, 2}, {4, 4}};
    for (const Case& c : cases) {
        level.antiAliasing = c.antiAliasing;
        EXPECT_EQ(AppGetDesiredSampleCount(3), c.want) << c.antiAliasing;
    }
    level.antiAliasing = stored;
    GetCoreServices().SetManagerByIndex(ICoreServices::kQualitySettingsSlot, nullptr);
    EXPECT_EQ(AppGetDesiredSampleCount(2), 2);
    EXPECT_EQ(AppGetDesiredSampleCount(9), 4);
    GetCoreServices().SetManagerByIndex(ICoreServices::kQualitySettingsSlot, quality);
}

TEST(ApplicationInterface, TargetFrameRateForTheDisplayLink) {
    const int stored = GetTargetFrameRate();
    struct Case {
        int target, want;
    } cases[] = {{0, 30}, {-1, 30}, {120, 60}, {45, 45}, {60, 60}};
    for (const Case& c : cases) {
        SetTargetFrameRate(c.target);
        EXPECT_EQ(AppGetTargetFrameRate(), c.want) << c.target;
    }
    SetTargetFrameRate(stored);
}

TEST(ApplicationInterface, PlayerSettingsAndInputForwarders) {
    PlayerSettings& settings = GetPlayerSettings();
    settings.accelerometerFrequency = 0;
    settings.targetResolution = 6;
    EXPECT_EQ(AppGetAccelerometerFrequency(), 0);
    EXPECT_EQ(AppGetTargetResolution(), 6);
    EXPECT_TRUE(AppUse32BitDisplayBuffer());
    EXPECT_TRUE(AppUseOSAutorotation());
    settings.accelerometerFrequency = 60;
    settings.targetResolution = 0;

    EXPECT_EQ(AppKeyCodeForName("space"), 32);
    EXPECT_EQ(AppKeyCodeForName("Space"), 0);
    EXPECT_EQ(AppKeyCodeForName(nullptr), 0);
    InputManager& input = *GetInputManager();
    AppSetKeyPressed(AppKeyCodeForName("joystick 1 button 2"), true);
    EXPECT_TRUE(input.GetKeyDown(352));
    AppSetJoystickAxis(2, 3, 0.75f);
    EXPECT_EQ(input.GetJoystickAxis(2, 3), 0.75f);
    AppSetJoystickAxis(30, 3, 0.75f);  // no such joystick
    input.ResetInputState();
}

struct RecordedBackBuffer {
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    int calls = 0;
};
RecordedBackBuffer s_GLES2, s_Metal;
RenderingAPI s_Selected = apiNone;

TEST(ApplicationInterface, TheMainBackBufferGoesToTheSelectedInterface) {
    s_GLES2 = s_Metal = RecordedBackBuffer();
    SetBackBufferSetter(apiOpenGLES2, [](RenderSurfaceBase* c, RenderSurfaceBase* d) {
        s_GLES2 = {c, d, s_GLES2.calls + 1};
    });
    SetBackBufferSetter(apiMetal, [](RenderSurfaceBase* c, RenderSurfaceBase* d) {
        s_Metal = {c, d, s_Metal.calls + 1};
    });
    const ApplicationLayerCallbacks saved = GetApplicationLayerCallbacks();
    ApplicationLayerCallbacks callbacks = saved;
    callbacks.selectedRenderingAPI = [] { return s_Selected; };
    SetApplicationLayerCallbacks(callbacks);

    RenderSurfaceBase color, depth;
    color.width = 320;
    color.height = 568;
    s_Selected = apiMetal;
    AppSetMainBackBuffer(&color, &depth);
    EXPECT_EQ(s_Metal.calls, 1);
    EXPECT_EQ(s_Metal.color, &color);
    EXPECT_EQ(s_Metal.depth, &depth);
    EXPECT_EQ(GetScreenManager().GetWidth(), 320);
    EXPECT_EQ(GetScreenManager().GetHeight(), 568);
    int width = 0, height = 0;
    GetIPhoneScreenState().requestedWidth = -1;
    GetIPhoneScreenState().requestedHeight = -1;
    AppGetRenderingResolution(width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 568);

    // Interface 1 is served by the OpenGL ES 2 device.
    s_Selected = RenderingAPI(1);
    AppSetMainBackBuffer(&color, &depth);
    s_Selected = apiOpenGLES2;
    AppSetMainBackBuffer(&color, nullptr);
    EXPECT_EQ(s_GLES2.calls, 2);
    EXPECT_EQ(s_GLES2.depth, nullptr);
    EXPECT_EQ(s_Metal.calls, 1);

    SetApplicationLayerCallbacks(saved);
    SetBackBufferSetter(apiOpenGLES2, nullptr);
    SetBackBufferSetter(apiMetal, nullptr);
    GetIPhoneScreenState() = IPhoneScreenState();
}

}  // namespace
