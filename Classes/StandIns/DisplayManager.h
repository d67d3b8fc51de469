#pragma once
#include <memory>

#include "Classes/FrameCapture.h"
#include "Classes/StandIns/DisplaySurface.h"

namespace host {
class Window;
}

// Stands in for the displays until the displays task brings them: the main
// display with its window and surface, and the frame steps RepaintFrame
// calls. The present goes to the frame capture.
class DisplayConnection {
public:
    DisplayConnection();
    ~DisplayConnection();

    // Makes the window on the main screen (shown later).
    DisplayConnection* createView(bool useForRendering, bool showRightAway);
    host::Window* window() const { return m_Window.get(); }
    OrvanDisplaySurfaceBase* surface() { return &m_Surface; }
    FrameCapture& capture() { return m_Capture; }
    // The surface's size from the screen; the rendering starts.
    void initRendering();

private:
    std::unique_ptr<host::Window> m_Window;
    OrvanDisplaySurfaceBase m_Surface;
    FrameCapture m_Capture;
};

class DisplayManager {
public:
    static void Initialize();
    static DisplayManager& Instance();
    // Frees the displays (tests).
    static void Release();

    DisplayConnection* mainDisplay() { return &m_Main; }
    void updateDisplayListInOrvan() {}
    void prepareFrameRendering() {}
    void teardownRendering() {}
    // The main display's surface is presented (and captured).
    void present(int pass);

private:
    DisplayConnection m_Main;
};
