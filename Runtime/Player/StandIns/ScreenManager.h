#pragma once

// Stands in for the screen manager until the screen task brings it: what the
// start-up, the player loop and the quit ask of it. Created by engine
// start-up, released at shut-down. Main thread.
class ScreenManagerIPhone {
public:
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    void SetSize(int width, int height) {
        m_Width = width;
        m_Height = height;
    }

    void SetCursorInsideWindow(bool inside) { m_CursorInside = inside; }
    bool GetCursorInsideWindow() const { return m_CursorInside; }
    void SetShowCursor(bool show) { m_ShowCursor = show; }
    void SetLockCursor(bool lock) { m_LockCursor = lock; }
    static void SetAllowCursorLock(bool allow) { s_AllowCursorLock = allow; }
    static bool GetAllowCursorLock() { return s_AllowCursorLock; }

    // The auto-rotation orientations the player settings allow, and the
    // requested screen orientation (1 to 4, 5 auto rotation).
    void SetAllowedAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeRight, bool landscapeLeft);
    unsigned GetEnabledOrientationMask() const { return m_EnabledOrientations; }
    void RequestOrientation(int orientation) { m_RequestedOrientation = orientation; }
    int GetRequestedOrientation() const { return m_RequestedOrientation; }

    // A resolution request waiting for the end of the frame.
    void RequestResolution(int width, int height);
    // True when a request was applied.
    bool ApplyRequestedResolution();

private:
    int m_Width = 0;
    int m_Height = 0;
    bool m_CursorInside = false;
    bool m_ShowCursor = true;
    bool m_LockCursor = false;
    unsigned m_EnabledOrientations = 0;
    int m_RequestedOrientation = 0;
    bool m_ResolutionRequested = false;
    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    static inline bool s_AllowCursorLock = true;
};

void CreateScreenManager();
void ReleaseScreenManager();
// Null outside the span between the two.
ScreenManagerIPhone* GetScreenManagerPtr();
ScreenManagerIPhone& GetScreenManager();
