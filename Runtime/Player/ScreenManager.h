#pragma once
#include <vector>

#include "Runtime/Graphics/Texture.h"

// Screen orientations; 1 to 4 equal the platform's interface orientations
// (landscape left is the platform's landscape right, home button on the
// right). 0 is not known yet.
enum ScreenOrientation : int {
    orientationUnknown = 0,
    orientationPortrait = 1,
    orientationPortraitUpsideDown = 2,
    orientationLandscapeLeft = 3,
    orientationLandscapeRight = 4,
    orientationAutoRotation = 5,
};

// The orientation bit of 1 to 4: 2 to the power (orientation - 1).
constexpr int OrientationBit(int orientation) { return 1 << (orientation - 1); }

struct ScreenResolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// The colour texture of a rendering surface that renders at a size other
// than the screen's, wrapped so that the engine's blit can draw it. The
// present code sets its data size and texel size before each blit and binds
// the platform's texture name to its texture ID; the engine never uploads,
// samples settings onto or unloads it.
class LowerResBlitTexture : public Texture {
public:
    LowerResBlitTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

    TextureDimension GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(ImageReference*, int) override { return false; }
    int GetDataWidth() const override { return m_DataWidth; }
    int GetDataHeight() const override { return m_DataHeight; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    void ApplySettings() override {}
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}
    bool IsReadable() const { return false; }

    // The size of the picture and its texel size (1 / width, 1 / height).
    void SetSource(int width, int height) {
        m_DataWidth = m_GLWidth = width;
        m_DataHeight = m_GLHeight = height;
        m_TexelSize = Vector2f(width > 0 ? 1.f / float(width) : 1.f, height > 0 ? 1.f / float(height) : 1.f);
    }
};

// The engine's one answer to how large the screen is, which way it is turned,
// what the game requested and which orientations it allows. The base holds
// the platform-neutral state; ScreenManagerIPhone keeps the size and the
// orientation in the screen state the views update. Main thread only.
class ScreenManager {
public:
    ScreenManager() = default;
    virtual ~ScreenManager() = default;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // A pending request; -1 for any value not requested.
    virtual void RequestResolution(int width, int height, int fullScreen, int refreshRate);
    // The pending resolution, then the pending full-screen change; true when
    // either was applied.
    virtual bool ApplyRequestedResolution();
    virtual bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate);
    virtual std::vector<ScreenResolution> GetResolutions() const { return {}; }
    virtual ScreenResolution GetCurrentResolution() const { return {GetWidth(), GetHeight(), 0}; }
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    virtual bool GetLockCursor() const { return false; }
    virtual void SetLockCursor(bool) {}
    virtual int GetSleepTimeout() const { return -1; }
    virtual void SetSleepTimeout(int) {}
    virtual bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }
    // Stores the flag, then shows the cursor as it is shown.
    virtual void SetCursorInsideWindow(bool inside);
    virtual int GetWidth() const { return m_Width; }
    virtual int GetHeight() const { return m_Height; }
    virtual float GetDPI() const { return 0.0f; }
    virtual bool IsFullScreen() const { return m_FullScreen; }
    virtual bool IsStereoscopic() const { return false; }
    virtual void RequestOrientation(int orientation) { m_RequestedOrientation = orientation; }
    virtual int GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int orientation) { m_ScreenOrientation = orientation; }
    // Rounded to whole pixels.
    virtual void SetScreenSize(float width, float height);
    // Sets or clears the bit, then the interface orientation is evaluated again.
    virtual void SetAllowedOrientation(int orientationBit, bool allowed);

    // A change of state goes through SetResolutionImmediate at the current size.
    void SetFullscreen(bool fullScreen);
    // Disallowing also releases a locked cursor.
    void SetAllowCursorLock(bool allow);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }
    int GetAllowedOrientations() const { return m_AllowedOrientations; }
    bool IsOrientationAllowed(int orientationBit) const { return (m_AllowedOrientations & orientationBit) != 0; }
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    int GetRequestedFullScreen() const { return m_RequestedFullScreen; }
    int GetRequestedRefreshRate() const { return m_RequestedRefreshRate; }
    // Made on first use and kept: every call answers the same texture, which
    // lives as long as the process.
    LowerResBlitTexture& GetLowerResBlitTexture();

protected:
    int m_RequestedWidth = -1;
    int m_RequestedHeight = -1;
    int m_RequestedFullScreen = -1;
    int m_RequestedRefreshRate = -1;
    bool m_AllowCursorLock = true;
    bool m_CursorInsideWindow = false;
    bool m_FullScreen = false;
    int m_Width = 0;
    int m_Height = 0;
    int m_AllowedOrientations = 0;
    int m_ScreenOrientation = orientationPortrait;
    int m_RequestedOrientation = orientationUnknown;
    LowerResBlitTexture* m_BlitTexture = nullptr;
};

// The screen as the engine view last reported it and as the game asked for
// it. Requests are kept in the shape of the orientation (portrait requests
// are taller than wide); 0 or less means none.
struct IPhoneScreenState {
    int systemWidth = 0;
    int systemHeight = 0;
    int currentWidth = 0;
    int currentHeight = 0;
    int requestedWidth = -1;
    int requestedHeight = -1;
    int screenOrientation = orientationUnknown;
    int requestedOrientation = orientationUnknown;
};

class ScreenManagerIPhone : public ScreenManager {
public:
    void RequestResolution(int width, int height, int fullScreen, int refreshRate) override;
    // The view's surface check applies a request here; nothing else happens.
    bool SetResolutionImmediate(int, int, bool, int) override { return true; }
    ScreenResolution GetCurrentResolution() const override;
    // 15 whenever the idle timer is enabled, whatever was set.
    int GetSleepTimeout() const override;
    // Exactly -1 keeps the screen from dimming.
    void SetSleepTimeout(int timeout) override;
    int GetWidth() const override;
    int GetHeight() const override;
    // The device's dots per inch by its model (-1 for a model the tables do
    // not know); the base's 0 until the device's answer is installed.
    float GetDPI() const override;
    void RequestOrientation(int orientation) override;
    int GetScreenOrientation() const override;
    // Refused: the view owns the orientation.
    void SetScreenOrientation(int orientation) override;
};

// The state the views update and the application layer reads.
IPhoneScreenState& GetIPhoneScreenState();

// Created by the engine's start-up without graphics; released by its clean-up.
void InitScreenManager();
void ReleaseScreenManager();
// Null before InitScreenManager and after ReleaseScreenManager.
ScreenManagerIPhone* GetScreenManagerPtr();
// The screen manager; made when it does not exist yet.
ScreenManagerIPhone& GetScreenManager();

// Start-up: the allowed auto-rotation orientations from the player settings,
// then the request for their default orientation (4 auto rotation; 0, 1, 2,
// 3 portrait, portrait upside down, landscape right, landscape left).
void ApplyPlayerSettingsOrientations();
// 0 -> 1, 1 -> 2, 2 -> 4, 3 -> 3; any other value requests nothing.
void RequestDefaultOrientation(int playerSettingsOrientation);

// The engine view's drawable size in pixels and content orientation, each
// time its size is taken. The orientation is corrected to the drawable's
// shape.
void UpdateSystemScreenSize(int width, int height, int orientation);
// After the main surface was (re)made: the size of its colour buffer.
void SetScreenSizeFromSurface(int width, int height);
// "Requesting Resolution: %ux%u", then a full-screen request of that size.
void RequestRenderingResolution(unsigned width, unsigned height);

// What the layers above the player install: the view layer's re-evaluation
// of the interface orientation, the render manager's window rectangle
// (absent while there is no render manager) and the device's density.
void SetInterfaceOrientationRefresh(void (*refresh)());
void SetRenderWindowRectSetter(void (*setWindowRect)(float x, float y, float width, float height));
// The device facts' screen density, which the player's screen manager answers.
void SetDeviceDPISource(float (*deviceDPI)());
