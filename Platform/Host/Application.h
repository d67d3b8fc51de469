#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/ApplicationDelegate.h"
#include "Platform/Host/HostOptions.h"
#include "Platform/Host/InputScript.h"
#include "Platform/Host/Touch.h"

namespace host {

class RunLoop;
class View;
class DisplayLink;

enum class ApplicationState { Active, Inactive, Background };

inline constexpr const char* kApplicationDidFinishLaunchingNotification = "ApplicationDidFinishLaunchingNotification";
inline constexpr const char* kApplicationDidBecomeActiveNotification = "ApplicationDidBecomeActiveNotification";
inline constexpr const char* kApplicationWillResignActiveNotification = "ApplicationWillResignActiveNotification";
inline constexpr const char* kApplicationDidEnterBackgroundNotification = "ApplicationDidEnterBackgroundNotification";
inline constexpr const char* kApplicationWillEnterForegroundNotification =
    "ApplicationWillEnterForegroundNotification";
inline constexpr const char* kApplicationDidReceiveMemoryWarningNotification =
    "ApplicationDidReceiveMemoryWarningNotification";
inline constexpr const char* kApplicationWillTerminateNotification = "ApplicationWillTerminateNotification";

enum class KeyboardAction { Text, Done, Cancel };

// The application object. Making one sets the host up from the options:
// bundle and home folders (with the sandbox folders), main screen, clock,
// refresh rate, device facts and the preferred languages; the input script
// is then played against the run loop's display-link fires.
class Application {
public:
    // A null run loop means RunLoop::main(). The delegate is not owned.
    Application(HostOptions options, ApplicationDelegate* delegate, RunLoop* loop = nullptr);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // The application made last (null when none exists).
    static Application* shared();

    const HostOptions& options() const { return m_Options; }
    ApplicationDelegate* delegate() const { return m_Delegate; }
    RunLoop& runLoop() const { return *m_Loop; }
    ApplicationState state() const { return m_State; }

    // didFinishLaunching, then didBecomeActive. Once.
    void launch(const Value& launchOptions = Value());
    // launch(), then the run loop until it stops; the exit status (0).
    int run();

    // Life-cycle events as the platform delivers them. Steps the platform
    // always takes on the way are taken too (background from active resigns
    // first, active from the background enters the foreground first);
    // events that change nothing are ignored. Terminate stops the run loop
    // after the delegate has heard it.
    void deliverAppEvent(AppEvent event);

    int applicationIconBadgeNumber() const { return m_Badge; }
    void setApplicationIconBadgeNumber(int n) { m_Badge = n; }
    bool isIdleTimerDisabled() const { return m_IdleTimerDisabled; }
    void setIdleTimerDisabled(bool disabled) { m_IdleTimerDisabled = disabled; }
    int statusBarOrientation() const { return m_StatusBarOrientation; }
    void setStatusBarOrientation(int orientation) { m_StatusBarOrientation = orientation; }
    bool isStatusBarHidden() const { return m_StatusBarHidden; }
    void setStatusBarHidden(bool hidden) { m_StatusBarHidden = hidden; }
    // URLs the game asked the system to open; the headless host opens none
    // and keeps them for inspection.
    void openURL(const std::string& url) { m_OpenedURLs.push_back(url); }
    const std::vector<std::string>& openedURLs() const { return m_OpenedURLs; }

    // --- Notifications ---
    // Local notifications wait for their fire date on the virtual clock and
    // are delivered to the delegate at the display-link fire that reaches it
    // (one without a date at once); a repeating one is delivered once.
    // With a home folder given they outlive the process, as the system keeps
    // an app's notifications after it quits: they are written to the home's
    // kScheduledNotificationsFile at each change and read back when the
    // application is made, where those whose date passed meanwhile (shown
    // by the system while the app was not running) are dropped with a log line.
    void scheduleLocalNotification(const LocalNotification& notification);
    void presentLocalNotificationNow(const LocalNotification& notification);
    // The first scheduled notification equal to this one.
    void cancelLocalNotification(const LocalNotification& notification);
    void cancelAllLocalNotifications();
    const std::vector<LocalNotification>& scheduledLocalNotifications() const { return m_Scheduled; }
    static constexpr const char* kScheduledNotificationsFile = "Library/HostSystem/ScheduledNotifications.plist";
    // Each notification scheduled and each scheduled one a cancel took
    // away (those of an earlier launch among them), in order, with the
    // input's frame at the time.
    struct NotificationChange {
        int64_t frame = 0;
        bool cancelled = false;
        LocalNotification notification;
    };
    const std::vector<NotificationChange>& notificationChanges() const { return m_NotificationChanges; }
    // Delivers the due ones (the virtual clock's now, seconds since 2001).
    void fireDueLocalNotifications(double now);
    // The date now, seconds since 2001: the virtual clock counted from
    // 2026-01-01 00:00:00 UTC, so runs are repeatable; with --now, from
    // that date at the moment the application is made.
    double currentDate() const;
    void registerUserNotificationSettings(int types);
    // Answers one run-loop turn later with the options' token, or their
    // error when one is given.
    void registerForRemoteNotifications();
    void unregisterForRemoteNotifications() { m_RemoteRegistered = false; }
    bool isRegisteredForRemoteNotifications() const { return m_RemoteRegistered; }
    int registeredNotificationTypes() const { return m_NotificationTypes; }

    // --- Scripted input ---
    void setInputScript(InputScript script);
    // Applies, in order, every event not yet applied whose frame is at most
    // `frame` (the touches of swipes and taps started earlier first). The
    // lines below a wait-object line wait until its object exists (a
    // wait-pressable line: until it takes touches, tapping the object it
    // closes meanwhile), their frames then counting from the frame it was
    // found in.
    void applyInputThroughFrame(int64_t frame);
    void applyInputEvent(const InputEvent& event);

    // What the shell answers for the lines that name objects: whether an
    // active object of the name exists, where a tap on it lands in the
    // main view's points (false with the reason when nowhere; true with a
    // reason when the tap may not land where meant, which the line then
    // reports), and whether it takes touches (none: a wait-pressable line
    // waits as wait-object); whether the game's clock runs (none: it
    // always runs); whether the game is still loading what its frame
    // could not carry to its end (none: never), in which frame a wait's
    // FRAMES do not run; and whether the object is made to take touches at
    // all, on or off (none: never), which alone lets a tap wait until it
    // takes them.
    struct ObjectQueries {
        std::function<bool(const std::string& name)> exists;
        std::function<bool(const std::string& name, Point& at, std::string& why)> screenPoint;
        std::function<bool(const std::string& name)> pressable;
        std::function<bool()> clockRunning;
        std::function<bool()> loading;
        std::function<bool(const std::string& name)> touchable;
    };
    void setObjectQueries(ObjectQueries queries) { m_Queries = std::move(queries); }
    // Told of each script line once it is applied, with the frame; a
    // wait-object line again when its object was found.
    void setInputLineObserver(std::function<void(const InputEvent&, int64_t frame)> fn) { m_LineObserver = std::move(fn); }
    // A scripted run that cannot go on (a missing object, a wait past its
    // frames) ends its input and tells the handler the status (3) and the
    // reason; without a handler the reason is logged and the run loop stops.
    void setInputStopHandler(std::function<void(int status, const std::string& reason)> fn) {
        m_StopHandler = std::move(fn);
    }
    bool inputStopped() const { return m_InputStopped; }
    // The game's event bus has sent the event `name` (in the frame in
    // progress): a wait-event line for it ends, its lines counting from here.
    void noteGameEvent(const std::string& name);
    static constexpr int kInputStopStatus = 3;
    // Swipes and taps touch with ids from here on, above any a script names.
    static constexpr int kFirstGestureTouch = 1000001;
    size_t pendingInputCount() const { return m_Script.events.size() - m_NextEvent; }
    // The frame number the next display-link fire starts. By default the
    // fires are frames 1, 2, 3, ...; the shell may count its own way.
    void setFrameNumberSource(std::function<int64_t()> source) { m_FrameSource = std::move(source); }
    uint64_t displayLinkFires() const { return m_Fires; }

    // Touches without a view name go to the main view: the one set here, else
    // the key window's root controller's view, else the key window.
    void setMainView(View* view) { m_MainView = view; }
    View* mainView() const;
    View* findView(const std::string& name) const;

    void setKeyHandler(std::function<void(const std::string& name, bool down)> fn) { m_KeyHandler = std::move(fn); }
    void setKeyboardHandler(std::function<void(KeyboardAction, const std::string& text)> fn) {
        m_KeyboardHandler = std::move(fn);
    }
    // The system alerts' answer to an alert-button line: whether the alert on
    // top has that button (tapped); without a handler no alert is up.
    void setAlertHandler(std::function<bool(int button)> fn) { m_AlertHandler = std::move(fn); }
    // Without a handler a scripted quit stops the run loop.
    void setQuitHandler(std::function<void()> fn) { m_QuitHandler = std::move(fn); }

private:
    void deliverTouch(const InputEvent& event);
    // Resolves a tap-object line, or a swipe from an object, into its point
    // first (false: the run stopped).
    bool applyEvent(InputEvent& event);
    // Starts a swipe or a tap at `from`: its first touch now, the others
    // queued for the frames after this one.
    void startGesture(Point from, double dx, double dy, int64_t frames);
    // Two touches about `centre` moving apart, or together, for `frames` frames.
    void startPinch(Point centre, bool apart, int64_t frames);
    void queueTouch(const InputEvent& touch);
    // The screen point of the line's object, kept in the line with any doubt
    // (false: none found, the run stopped, the reason naming `what`).
    bool findObjectPoint(InputEvent& event, const char* what, Point& at);
    // Where a swipe starts or a pinch is centred: the line's object's screen
    // point, else the main view's centre. False with none: `stopped` says
    // whether the run stopped (no such object) or there was no view (logged).
    bool gestureOrigin(InputEvent& event, const char* what, Point& at, bool& stopped);
    // True when no wait runs, or once the awaited object exists (or the
    // awaited event was sent).
    bool waitOver(int64_t frame);
    // Whether the open wait has used up its FRAMES by this frame.
    bool waitTimedOut(int64_t frame);
    // Whether the next line, due now, is a tap held until its object takes
    // touches.
    bool holdTapUntilTakesTouches(const InputEvent& next, int64_t frame);
    void stopInput(const std::string& reason);
    void onDisplayLinkWillFire(DisplayLink& link);
    double nowSeconds() const;
    void cancelled(const LocalNotification& notification);
    // The kept notifications (no home folder given: none kept).
    void loadScheduledNotifications();
    void keepScheduledNotifications() const;

    HostOptions m_Options;
    ApplicationDelegate* m_Delegate;
    RunLoop* m_Loop;
    ApplicationState m_State = ApplicationState::Inactive;
    bool m_StatusBarHidden = false;
    bool m_Launched = false;
    int m_Badge = 0;
    bool m_IdleTimerDisabled = false;
    int m_StatusBarOrientation = 1;
    std::vector<std::string> m_OpenedURLs;
    std::vector<LocalNotification> m_Scheduled;
    std::vector<NotificationChange> m_NotificationChanges;
    // Posted answers check it: the application may be gone by their turn.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    bool m_RemoteRegistered = false;
    int m_NotificationTypes = 0;

    InputScript m_Script;
    size_t m_NextEvent = 0;
    int64_t m_CurrentFrame = 0;
    int m_Segment = 0;           // the segment whose lines apply now
    int64_t m_SegmentBase = 0;   // the frame its frame numbers count from
    struct Wait {
        bool active = false;
        InputEvent line;
        int64_t start = 0;
        bool closingTapped = false;  // its `closing` object tapped, still taking touches
        bool sent = false;           // wait-event: the event was sent,
        int64_t sentFrame = 0;       // in this frame
        // Frames the game spent loading past what a frame carries, which
        // its FRAMES do not count, and the real time they took.
        int64_t loadingFrames = 0;
        int64_t lastFrame = -1;
        double loadingSeconds = 0;
        double lastSeconds = 0;
    } m_Wait;
    struct TapHold {
        int line = -1;  // the tap-object held, since that frame
        int64_t since = 0;
    } m_TapHold;
    // Whether this frame's update runs the game's clock (the time scale the
    // last update left), and the first frame of the current run of it.
    bool m_ClockRunning = false;
    int64_t m_ClockStartedFrame = 0;
    bool m_InputStopped = false;
    std::vector<InputEvent> m_Queued;  // gesture touches by absolute frame
    int m_NextGestureTouch = kFirstGestureTouch;
    ObjectQueries m_Queries;
    std::function<void(const InputEvent&, int64_t)> m_LineObserver;
    std::function<void(int, const std::string&)> m_StopHandler;
    uint64_t m_Fires = 0;
    double m_DateBase = 788918400.0;  // currentDate() less the clock's seconds
    std::function<int64_t()> m_FrameSource;
    int64_t m_LastSourceFrame = 0;  // the source's frame at the last refresh
    int64_t m_IdleFrames = 0;       // refreshes that presented nothing while the app was not active

    View* m_MainView = nullptr;
    std::map<int, std::unique_ptr<Touch>> m_Touches;
    TouchSet m_LiveTouches;

    std::function<void(const std::string&, bool)> m_KeyHandler;
    std::function<void(KeyboardAction, const std::string&)> m_KeyboardHandler;
    std::function<bool(int)> m_AlertHandler;
    std::function<void()> m_QuitHandler;
};

// The host's entry point: reads the command line as ReadCommandLine does
// (--help returns 0, a bad option 2) and the input script (a bad one prints
// "<program>: <reason>" to standard error and returns 2),
// makes the application, launches it and runs the main run loop. Returns
// when the run loop stops (0).
int HostApplicationMain(int argc, char** argv, ApplicationDelegate* delegate);
int HostApplicationMain(const HostOptions& options, InputScript script, ApplicationDelegate* delegate);

}  // namespace host
