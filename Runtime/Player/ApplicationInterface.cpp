#include "Runtime/Player/ApplicationInterface.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/KeyNames.h"
#include "Runtime/Player/PlatformQueries.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/GfxServices.h"
#include "Runtime/Player/TouchInput.h"

namespace {

BackBufferSetter s_BackBufferSetters[5] = {};

}  // namespace

void AppFinishRendering() { GetGfxServices().FinishRendering(); }

void AppGetRenderingResolution(int& width, int& height) {
    const IPhoneScreenState& state = GetIPhoneScreenState();
    const ScreenManager* screen = GetScreenManagerPtr();
    width = state.requestedWidth > 0 ? state.requestedWidth : (screen ? screen->GetWidth() : state.currentWidth);
    height = state.requestedHeight > 0 ? state.requestedHeight : (screen ? screen->GetHeight() : state.currentHeight);
}

void AppGetSystemResolution(int& width, int& height) {
    const IPhoneScreenState& state = GetIPhoneScreenState();
    width = state.systemWidth;
    height = state.systemHeight;
}

void AppUpdateSurfaceSize(int width, int height, int orientation) { UpdateSystemScreenSize(width, height, orientation); }

void SetBackBufferSetter(int renderingAPI, BackBufferSetter setter) {
    if (renderingAPI >= 0 && renderingAPI < 5) s_BackBufferSetters[renderingAPI] = setter;
}

void AppSetMainBackBuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth) {
    int api = int(GetSelectedRenderingAPI());
    // Interfaces 1 and 2 are both served by the OpenGL ES 2 device.
    if (api == 1) api = apiOpenGLES2;
    const BackBufferSetter setter = api >= 0 && api < 5 ? s_BackBufferSetters[api] : nullptr;
    if (setter) {
        setter(color, depth);
    } else if (IsGfxDevicePresent()) {
        GetGfxDevice().SetBackBufferColorSurface(color);
        GetGfxDevice().SetBackBufferDepthSurface(depth);
    }
    if (color) SetScreenSizeFromSurface(color->width, color->height);
}

bool AppIsOrientationEnabled(int orientationBit) {
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen && screen->IsOrientationAllowed(orientationBit);
}

int AppGetRequestedOrientation() { return GetIPhoneScreenState().requestedOrientation; }
bool AppUse32BitDisplayBuffer() { return GetPlayerSettings().use32BitDisplayBuffer; }
bool AppUse24BitDepthBuffer() { return GetPlayerSettings().use24BitDepthBuffer; }
bool AppUseOSAutorotation() { return GetPlayerSettings().useOSAutorotation; }
int AppGetTargetResolution() { return GetPlayerSettings().targetResolution; }
int AppGetAccelerometerFrequency() { return GetPlayerSettings().accelerometerFrequency; }

int AppGetDesiredSampleCount(int defaultSampleCount) {
    int samples = defaultSampleCount;
    if (const QualitySettings* quality = HasQualitySettings(); quality && !quality->m_QualitySettings.empty())
        samples = quality->GetCurrent().antiAliasing;
    return std::clamp(samples, 0, 4);
}

const char* AppGetLaunchStoryboardName() { return GetLaunchStoryboardName(); }

void AppSetViewTouchMode(const void* view, int mode) { SetViewTouchMode(view, mode); }
void AppClearViewTouchMode(const void* view) { ClearViewTouchMode(view); }
void AppSetAcceleration(float x, float y, float z, double timestamp) { SetAcceleration(x, y, z, timestamp); }
void AppSetRawRotationRate(float x, float y, float z) { SetRawRotationRate(x, y, z); }
void AppSetMotionRotationRate(float x, float y, float z) { SetMotionRotationRate(x, y, z); }
void AppSetGravity(float x, float y, float z) { SetGravity(x, y, z); }
void AppSetUserAcceleration(float x, float y, float z) { SetUserAcceleration(x, y, z); }
void AppSetAttitude(float x, float y, float z, float w) { SetAttitude(x, y, z, w); }
void AppSetJoystickAxis(int joystick, int axis, float value) { SetJoystickAxisValue(joystick, axis, value); }
void AppSetKeyPressed(int key, bool pressed) { SetKeyPressed(key, pressed); }
int AppKeyCodeForName(const char* name) { return StringToKey(name ? name : ""); }
