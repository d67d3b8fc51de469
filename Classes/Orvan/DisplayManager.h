#pragma once
#include <memory>
#include <vector>

#include "Classes/FrameCapture.h"
#include "Classes/Orvan/DisplaySurface.h"
#include "Platform/Host/Geometry.h"
#include "Platform/Host/NotificationCenter.h"

namespace host {
class Screen;
class View;
class Window;
}  // namespace host

// One connected screen: its window, its view and its rendering-surface
// record, its size in pixels and a rendering resolution the game asked for.
class DisplayConnection {
public:
    explicit DisplayConnection(host::Screen* screen);
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // The window on the screen and the view (the main screen's is the
    // application's engine view); nothing when a view exists. Returns this.
    DisplayConnection* createView(bool useForRendering, bool showRightAway = true);
    void shouldShowWindow(bool show);
    // The view's layer size times the screen's scale.
    void updateScreenSize();
    // Makes the zero-filled record of the selected interface when none exists.
    void initRendering();
    void recreateSurface(RenderingSurfaceParams params);
    // Applied after the next present.
    void requestRenderingResolution(host::Size size);
    // The record's prepare-present and present, then a pending request.
    void present();

    host::Screen* screen() const { return m_Screen; }
    host::Window* window() const { return m_Window.get(); }
    host::View* view() const { return m_View; }
    host::Size screenSize() const { return m_ScreenSize; }
    OrvanDisplaySurfaceBase* surface() const { return m_Surface; }
    // The record as either half; the wrong half is fatal.
    OrvanDisplaySurfaceGLES* surfaceGLES() const;
    OrvanDisplaySurfaceMTL* surfaceMTL() const;
    bool needRecreateSurface() const { return m_NeedRecreateSurface; }
    host::Size requestedRenderingSize() const { return m_RequestedRenderingSize; }

private:
    void destroySurface();

    bool m_NeedRecreateSurface = false;
    host::Size m_RequestedRenderingSize{-1, -1};
    host::Screen* m_Screen = nullptr;
    std::unique_ptr<host::Window> m_Window;
    host::View* m_View = nullptr;
    std::unique_ptr<host::View> m_OwnedView;  // every screen's but the main one
    host::Size m_ScreenSize;
    OrvanDisplaySurfaceBase* m_Surface = nullptr;
};

// The connections of every screen, the frame steps of every display and the
// display list the script side sees. Process-wide.
class DisplayManager {
public:
    // Makes the singleton; a second call reports to the assertion handler.
    static void Initialize();
    static DisplayManager& Instance();
    // Frees the displays (tests).
    static void Release();
    ~DisplayManager();

    int displayCount() const { return int(m_Connections.size()); }
    DisplayConnection* mainDisplay() const { return m_MainDisplay; }
    DisplayConnection* display(const host::Screen* screen) const;
    bool displayAvailable(const host::Screen* screen) const { return display(screen) != nullptr; }
    // Every connection with a surface, in connection order.
    template <typename F>
    void enumerateDisplaysWithBlock(F block) const {
        for (const Entry& e : m_Connections)
            if (e.connection->surface()) block(e.connection.get());
    }

    void prepareFrameRendering();
    void startFrameRendering();
    // Every display with a surface presents; the frame's number (counted
    // in presented frames, from 1) names the captured file.
    void present(int frame = 0);
    void teardownRendering();
    void updateDisplayListInOrvan();

    FrameCapture& capture() { return m_Capture; }

private:
    DisplayManager();
    void registerScreen(host::Screen* screen);
    void screenDidConnect(const host::Notification& notification);
    void screenDidDisconnect(const host::Notification& notification);

    struct Entry {
        const host::Screen* screen;
        std::unique_ptr<DisplayConnection> connection;
    };
    std::vector<Entry> m_Connections;
    DisplayConnection* m_MainDisplay = nullptr;
    host::NotificationCenter::Token m_ConnectToken = 0;
    host::NotificationCenter::Token m_DisconnectToken = 0;
    FrameCapture m_Capture;
};

// --- What the script API's display bodies, the devices and the views call.
int GetDisplayCount();
bool IsDisplayAvailable(const host::Screen* screen);
void GetDisplaySystemExtent(const host::Screen* screen, int* width, int* height);
void GetDisplayRenderingBuffers(const host::Screen* screen, RenderSurfaceBase** color, RenderSurfaceBase** depth);
void SetDisplayRenderingResolution(const host::Screen* screen, int width, int height);
void EnsureDisplaySurface(DisplayConnection* connection);
gl::Context* GetMainScreenContextGLES();
void StartDisplaysFrameRendering();
float GetScreenScale(const host::Screen* screen);
// Cameras rendering into the pair render to the back buffer again.
void DetachCamerasFromSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Marks the displays-updated event and hands the script side the list of
// available screens.
void UpdateDisplayListInEngine(DisplayManager& manager);
// What the script side receives: the available screens in the platform's
// order (installed by the shell's start-up; none until then).
using DisplayListReceiver = void (*)(const std::vector<const host::Screen*>& screens);
void SetDisplayListReceiver(DisplayListReceiver receiver);
