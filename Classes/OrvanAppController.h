#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/ApplicationDelegate.h"
#include "Runtime/Player/RenderingAPI.h"

namespace host {
class DisplayLink;
class StoreProductViewController;
class Value;
class RunLoop;
class View;
class ViewController;
class Window;
}  // namespace host
class DisplayConnection;
class OrvanView;
struct PlayerFrameStats;

// The application controller: the platform's delegate that starts the
// engine in its three phases, drives one frame per display-link tick and
// turns the platform's life-cycle events into pause, focus and quit. It
// reaches the engine only through the App... entry points. Main thread.
class OrvanAppController : public host::ApplicationDelegate {
public:
    OrvanAppController();
    ~OrvanAppController() override;

    // The controller of the running application (the shared application's
    // delegate), or null.
    static OrvanAppController* Shared();

    // --- Life cycle ---
    bool applicationDidFinishLaunching(host::Application& app, const host::Value& launchOptions) override;
    void applicationDidBecomeActive(host::Application& app) override;
    void applicationWillResignActive(host::Application& app) override;
    void applicationDidEnterBackground(host::Application& app) override;
    void applicationWillEnterForeground(host::Application& app) override;
    void applicationDidReceiveMemoryWarning(host::Application& app) override;
    void applicationWillTerminate(host::Application& app) override;

    // An URL handed to the application: posted as "kOrvanOnOpenURL" with
    // the given parts ("url", "sourceApplication", "annotation") and handed
    // to the plugins. Null parts are left out. Answers true.
    bool openURL(const char* url, const char* sourceApplication, const host::Value* annotation);

    // --- Store page ---
    // Loads the item into a store view; a loaded one is presented by the
    // root controller, a failed one shows nothing.
    void openAppStore(const std::string& itemIdentifier);
    // The store view's close: dismissed through the root controller.
    void productViewControllerDidFinish(host::StoreProductViewController* controller);
    host::StoreProductViewController* storeController() const { return m_StoreController.get(); }

    // --- Notifications ---
    // Each informs the tournament service, the plugins' hooks and the
    // notification services, and posts its "kOrvan..." notification.
    void didReceiveLocalNotification(host::Application& app, const host::LocalNotification& notification) override;
    void didReceiveRemoteNotification(host::Application& app, const host::Value& payload) override;
    void didRegisterForRemoteNotifications(host::Application& app, const std::vector<uint8_t>& token) override;
    void didFailToRegisterForRemoteNotifications(host::Application& app, const host::NotificationError& error) override;
    void didRegisterUserNotificationSettings(host::Application& app, int types) override;
    // The launch options' remote payload and local notification, in the
    // launch's order.
    void routeLaunchNotifications(const host::Value& launchOptions);

    // --- Start-up ---
    // Scheduled by the first activation: graphics, the first scene, the game
    // view, one frame at once and the display link.
    void startOrvan();
    // With --verbose: how the first level's load waited.
    void logStartupFigures();
    void callbackGfxInited();
    virtual void preStartOrvan() {}
    virtual void shouldAttachRenderDelegate() {}
    void setWindow(host::Window*) {}

    // --- Rendering ---
    // The first of Metal, OpenGL ES 3 and OpenGL ES 2 whose gate holds and
    // whose probe succeeds; once at launch.
    void selectRenderingAPI();
    RenderingAPI renderingAPI() const;
    void createDisplayLink();
    void repaintDisplayLink();
    void repaint();
    void callbackPresent(const PlayerFrameStats* stats);
    void callbackFramerateChange(int rate);

    // --- Views ---
    // The engine view the main display shows, made on first use.
    host::View* initOrvanView();
    void createViewHierarchy();
    void showGameUI();
    // Every frame before the player loop: the platform follows the requested
    // orientation (auto-rotation installs the auto-rotating controller once).
    void checkOrientationRequest();
    void orientOrvan(int orientation);
    void onForcedOrientation(int orientation);
    void updateOrientationFromController(host::ViewController* controller);
    void transitionToViewController(std::unique_ptr<host::ViewController> controller);
    host::ViewController* rootViewController() const { return m_RootController.get(); }
    // The view other shell views are added to (null before the hierarchy).
    host::View* rootView() const { return m_RootView; }
    bool autorotationActive() const { return m_AutorotationActive; }

    bool paused() const;
    void setPaused(bool pause);

    DisplayConnection* mainDisplay() const { return m_MainDisplay; }
    // The engine's main view (null before the view hierarchy exists).
    OrvanView* engineView() const { return m_OrvanView.get(); }
    host::Window* window() const { return m_Window; }
    host::DisplayLink* displayLink() const { return m_DisplayLink.get(); }
    bool engineReady() const { return m_EngineReady; }
    bool resignedActive() const { return m_ResignedActive; }
    bool renderingInitialised() const { return m_RenderingInitialised; }
    bool presentSuppressed() const { return m_PresentSuppressed; }
    // Passes handed to the device so far are presented under the state they
    // were drawn with: the change applies from the next pass on.
    void setPresentSuppressed(bool suppressed);

    // RepaintFrame's count (the first frame, drawn at start-up, is not
    // presented).
    int64_t repaintCount() const { return m_RepaintCount; }
    void noteRepaintFrame();
    // Frames presented so far: the frame number the next display-link fire
    // starts is this plus one, and captured files are numbered by it. The
    // host's --frames N sets the quit request at the Nth present and lets no
    // later frame present (false then).
    int64_t presentCount() const { return m_PresentCount; }
    bool notePresentedFrame();
    // --draw captured on a GL display: whether the frame about to be drawn
    // is (see the definition).
    void chooseCapturedDrawing(int64_t frame);
    // The number the next pass's present gets. A threaded device client
    // presents on its worker, up to a pass after the pass was drawn: its
    // passes are counted on this thread as they hand their present over
    // (noteHandedPresent), under the state they were drawn with.
    int64_t nextFrameNumber() const;
    void noteHandedPresent();

private:
    std::vector<uint64_t> m_TournamentObservers;
    std::unique_ptr<host::StoreProductViewController> m_StoreController;
    host::RunLoop* m_RunLoop = nullptr;
    host::Window* m_Window = nullptr;
    DisplayConnection* m_MainDisplay = nullptr;
    std::unique_ptr<OrvanView> m_OrvanView;
    host::View* m_RootView = nullptr;
    std::unique_ptr<host::ViewController> m_RootController;
    bool m_AutorotationActive = false;
    std::unique_ptr<host::DisplayLink> m_DisplayLink;
    bool m_EngineReady = false;
    // Both read by the present callback (see m_PresentCount).
    std::atomic<bool> m_ResignedActive{false};
    bool m_StartScheduled = false;
    bool m_RenderingInitialised = false;
    std::atomic<bool> m_PresentSuppressed{false};
    int64_t m_QuitAtFrame = -1;
    // The shader programs made up to the first level's load (verbose log).
    uint64_t m_ProgramsBeforeFirstFrame = 0;
    int64_t m_RepaintCount = 0;
    int64_t m_HandedPresents = 0;
    // Written by the present callback, which runs on the device worker under
    // a threaded device client.
    std::atomic<int64_t> m_PresentCount{0};
};

// One displayed frame of the application layer: the main surface's GL
// context, the frame prologue, the player loop (without its pause check
// while resigning) and the display steps around it.
void RepaintFrame(bool drawWhileResigning);

// The application layer's C entry points the engine reaches it by.
void AppCallbackGfxInited();
void AppCallbackPresent(const PlayerFrameStats* stats);
void AppCallbackFramerateChange(int rate);
RenderingAPI OrvanSelectedRenderingAPI();
RenderingAPI AppSelectedRenderingAPI();
// "targetIOSGraphics" -1, or at least the interface's number.
bool AppIsGraphicsAPIAllowed(int api);
// The rendering resolution is requested and the main display starts
// rendering; the width and height are returned. Unless under Metal, the
// main GL context becomes current.
void AppStartDeviceRendering(unsigned& width, unsigned& height);
// The graphics device, engine graphics, sensors and touches; exits on failure.
void AppInitGraphics();
// Nothing while paused; else the motion sensors and the ageing of the touches.
void AppFramePrologue();

// Installs the application layer into the player core: the platform
// services and the callbacks above.
void InstallApplicationLayer();
// Back to no interface selected (tests).
void ResetSelectedRenderingAPIForTesting();
void SetSelectedRenderingAPIForTesting(RenderingAPI api);
