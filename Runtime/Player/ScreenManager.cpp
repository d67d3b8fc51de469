#include "Runtime/Player/ScreenManager.h"

#include <utility>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Player/PlayerPlatform.h"
#include "Runtime/Player/PlayerSettings.h"

namespace {

ScreenManagerIPhone* s_ScreenManager = nullptr;
IPhoneScreenState s_ScreenState;
void (*s_OrientationRefresh)() = nullptr;
void (*s_SetWindowRect)(float, float, float, float) = nullptr;
float (*s_DeviceDPI)() = nullptr;

bool IsPortrait(int orientation) {
    return orientation == orientationPortrait || orientation == orientationPortraitUpsideDown;
}
bool IsLandscape(int orientation) {
    return orientation == orientationLandscapeLeft || orientation == orientationLandscapeRight;
}

// A size whose shape does not match the orientation is turned.
bool NeedsSwap(int orientation, int width, int height) {
    return (IsPortrait(orientation) && height < width) || (IsLandscape(orientation) && width < height);
}

}  // namespace

// --- ScreenManager ---

void ScreenManager::RequestResolution(int width, int height, int fullScreen, int refreshRate) {
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullScreen = fullScreen;
    m_RequestedRefreshRate = refreshRate;
}

bool ScreenManager::ApplyRequestedResolution() {
    bool applied = false;
    if (m_RequestedWidth != -1 && m_RequestedHeight != -1) {
        SetResolutionImmediate(m_RequestedWidth, m_RequestedHeight, m_RequestedFullScreen == 1, m_RequestedRefreshRate);
        m_RequestedWidth = m_RequestedHeight = m_RequestedFullScreen = m_RequestedRefreshRate = -1;
        applied = true;
    }
    if (m_RequestedFullScreen != -1) {
        const int fullScreen = m_RequestedFullScreen;
        m_RequestedFullScreen = -1;
        SetFullscreen(fullScreen != 0);
        applied = true;
    }
    return applied;
}

bool ScreenManager::SetResolutionImmediate(int, int, bool, int) { return false; }

void ScreenManager::SetCursorInsideWindow(bool inside) {
    m_CursorInsideWindow = inside;
    SetShowCursor(GetShowCursor());
}

void ScreenManager::SetScreenSize(float width, float height) {
    m_Width = int(unsigned(width + 0.5f));
    m_Height = int(unsigned(height + 0.5f));
}

void ScreenManager::SetAllowedOrientation(int orientationBit, bool allowed) {
    if (allowed) m_AllowedOrientations |= orientationBit;
    else m_AllowedOrientations &= ~orientationBit;
    if (s_OrientationRefresh) s_OrientationRefresh();
}

void ScreenManager::SetFullscreen(bool fullScreen) {
    if (fullScreen != IsFullScreen()) SetResolutionImmediate(GetWidth(), GetHeight(), fullScreen, 0);
}

void ScreenManager::SetAllowCursorLock(bool allow) {
    m_AllowCursorLock = allow;
    if (!allow) SetLockCursor(false);
}

// --- ScreenManagerIPhone ---

void ScreenManagerIPhone::RequestResolution(int width, int height, int fullScreen, int refreshRate) {
    ScreenManager::RequestResolution(width, height, fullScreen, refreshRate);
    IPhoneScreenState& state = s_ScreenState;
    if (width >= 1 && height >= 1) {
        const int orientation = state.requestedOrientation == orientationAutoRotation ? state.screenOrientation
                                                                                      : state.requestedOrientation;
        if (NeedsSwap(orientation, width, height)) std::swap(width, height);
    }
    state.requestedWidth = width;
    state.requestedHeight = height;
}

ScreenResolution ScreenManagerIPhone::GetCurrentResolution() const {
    return {s_ScreenState.currentWidth, s_ScreenState.currentHeight, 60};
}

int ScreenManagerIPhone::GetSleepTimeout() const { return GetPlayerPlatform().IsIdleTimerDisabled() ? -1 : 15; }

void ScreenManagerIPhone::SetSleepTimeout(int timeout) { GetPlayerPlatform().SetIdleTimerDisabled(timeout == -1); }

int ScreenManagerIPhone::GetWidth() const { return s_ScreenState.currentWidth; }
int ScreenManagerIPhone::GetHeight() const { return s_ScreenState.currentHeight; }

void ScreenManagerIPhone::RequestOrientation(int orientation) {
    ScreenManager::RequestOrientation(orientation);
    IPhoneScreenState& state = s_ScreenState;
    state.requestedOrientation = orientation;
    if (state.requestedWidth >= 1 && state.requestedHeight >= 1 &&
        NeedsSwap(orientation, state.requestedWidth, state.requestedHeight))
        std::swap(state.requestedWidth, state.requestedHeight);
}

int ScreenManagerIPhone::GetScreenOrientation() const { return s_ScreenState.screenOrientation; }

void ScreenManagerIPhone::SetScreenOrientation(int) {
    ConsolePrintf("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

// --- Free functions ---

IPhoneScreenState& GetIPhoneScreenState() { return s_ScreenState; }

void InitScreenManager() {
    if (!s_ScreenManager) s_ScreenManager = ORVAN_NEW(ScreenManagerIPhone, kMemNewDelete);
}

void ReleaseScreenManager() {
    ORVAN_DELETE(s_ScreenManager, kMemNewDelete);
    s_ScreenManager = nullptr;
}

ScreenManagerIPhone* GetScreenManagerPtr() { return s_ScreenManager; }

ScreenManagerIPhone& GetScreenManager() {
    InitScreenManager();
    return *s_ScreenManager;
}

void ApplyPlayerSettingsOrientations() {
    const PlayerSettings& settings = GetPlayerSettings();
    ScreenManager& screen = GetScreenManager();
    screen.SetAllowedOrientation(OrientationBit(orientationPortrait), settings.allowedAutorotateToPortrait);
    screen.SetAllowedOrientation(OrientationBit(orientationPortraitUpsideDown),
                                 settings.allowedAutorotateToPortraitUpsideDown);
    screen.SetAllowedOrientation(OrientationBit(orientationLandscapeRight), settings.allowedAutorotateToLandscapeRight);
    screen.SetAllowedOrientation(OrientationBit(orientationLandscapeLeft), settings.allowedAutorotateToLandscapeLeft);
    const int stored = settings.defaultScreenOrientation;
    if (stored == 4) screen.RequestOrientation(orientationAutoRotation);
    else RequestDefaultOrientation(stored);
}

void RequestDefaultOrientation(int playerSettingsOrientation) {
    // The stored landscape values are the other way round from the screen's.
    int orientation;
    switch (playerSettingsOrientation) {
        case 0: orientation = orientationPortrait; break;
        case 1: orientation = orientationPortraitUpsideDown; break;
        case 2: orientation = orientationLandscapeRight; break;
        case 3: orientation = orientationLandscapeLeft; break;
        default: return;
    }
    GetScreenManager().RequestOrientation(orientation);
}

void UpdateSystemScreenSize(int width, int height, int orientation) {
    IPhoneScreenState& state = s_ScreenState;
    state.systemWidth = width;
    state.systemHeight = height;
    if (IsLandscape(orientation) && width < height)
        orientation = orientation == orientationLandscapeLeft ? orientationPortraitUpsideDown : orientationPortrait;
    else if (IsPortrait(orientation) && height < width)
        orientation = orientation == orientationPortrait ? orientationLandscapeLeft : orientationLandscapeRight;
    state.screenOrientation = orientation;
    if (state.requestedWidth > 0 && state.requestedHeight > 0 &&
        NeedsSwap(orientation, state.requestedWidth, state.requestedHeight))
        std::swap(state.requestedWidth, state.requestedHeight);
    state.currentWidth = state.requestedWidth > 0 ? state.requestedWidth : width;
    state.currentHeight = state.requestedHeight > 0 ? state.requestedHeight : height;
}

void SetScreenSizeFromSurface(int width, int height) {
    s_ScreenState.currentWidth = width;
    s_ScreenState.currentHeight = height;
    if (s_SetWindowRect) s_SetWindowRect(0.0f, 0.0f, float(width), float(height));
}

void RequestRenderingResolution(unsigned width, unsigned height) {
    ConsolePrintf("Requesting Resolution: %ux%u\n", width, height);
    GetScreenManager().RequestResolution(int(width), int(height), 1, -1);
}

void SetInterfaceOrientationRefresh(void (*refresh)()) { s_OrientationRefresh = refresh; }

void SetRenderWindowRectSetter(void (*setWindowRect)(float, float, float, float)) { s_SetWindowRect = setWindowRect; }

void SetDeviceDPISource(float (*deviceDPI)()) { s_DeviceDPI = deviceDPI; }

float ScreenManagerIPhone::GetDPI() const { return s_DeviceDPI ? s_DeviceDPI() : ScreenManager::GetDPI(); }

LowerResBlitTexture& ScreenManager::GetLowerResBlitTexture() {
    if (!m_BlitTexture) {
        auto* texture = ORVAN_NEW(LowerResBlitTexture, kMemTexture, kMemTexture, kCreateObjectDefault);
        Object::AssignNewInstanceID(texture);
        texture->Reset();
        texture->OnAfterLoad(kAfterLoadCreatedFromCode);
        texture->SetHideFlags(13);
        m_BlitTexture = texture;
    }
    return *m_BlitTexture;
}
