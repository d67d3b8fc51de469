#include "Platform/Host/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "Platform/Host/Bundle.h"
#include "Platform/Host/Clock.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/GameController.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/LocationManager.h"
#include "Platform/Host/HostSystem.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/PhotoLibrary.h"
#include "Platform/Host/PropertyList.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/TextInput.h"
#include "Platform/Host/URLConnection.h"
#include "Platform/Host/UserDefaults.h"
#include "Platform/Host/View.h"
#include "Platform/Host/ViewController.h"
#include "Platform/Host/Window.h"

namespace host {
namespace {

Application*& SharedSlot() {
    static Application* app = nullptr;
    return app;
}

}  // namespace

namespace {
// How long, in real time, a request is waited for at all, and how long a
// body coming in pieces may pause before the frame goes on without it.
constexpr std::chrono::milliseconds kURLAnswerAllowance{5000};
constexpr std::chrono::milliseconds kURLAnswerQuiet{50};
}  // namespace

Application::Application(HostOptions options, ApplicationDelegate* delegate, RunLoop* loop)
    : m_Options(std::move(options)), m_Delegate(delegate), m_Loop(loop ? loop : &RunLoop::main()) {
    if (!m_Options.dataFolder.empty()) SetBundleFolder(m_Options.dataFolder);
    if (!m_Options.homeFolder.empty()) SetHomeFolder(m_Options.homeFolder);
    EnsureSandboxFolders();
    Bundle::resetMain();
    UserDefaults::resetStandard();

    Screen::configureMain(Size{m_Options.screen.width, m_Options.screen.height}, m_Options.screen.scale);

    if (m_Options.realClock)
        SetClock(&DefaultRealClock());
    else if (&GetClock() == &DefaultRealClock())
        SetClock(nullptr);
    // 978307200 s from 1970 to 2001.
    if (m_Options.now) m_DateBase = static_cast<double>(*m_Options.now) / 1e7 - 978307200.0 - nowSeconds();
    loadScheduledNotifications();
    m_Loop->setRefreshRate(m_Options.refreshRate);
    m_Loop->setDisplayLinkWillFire([this](DisplayLink& link) { onDisplayLinkWillFire(link); });

    PhotoLibrary& photos = PhotoLibrary::shared();
    photos.reset();
    photos.setAuthorizationStatus(m_Options.photoAccess);
    photos.setRefusedName(m_Options.photoRefusedName);
    photos.setAlbumFolder(!m_Options.photosFolder.empty() ? m_Options.photosFolder : GetHomeFolder() + "/Media/DCIM");

    Device& device = Device::current();
    device.setSystemVersion(m_Options.systemVersion);
    device.setModel(m_Options.model);
    device.setLocaleIdentifier(m_Options.locale);

    Value languages = Value::MakeArray();
    for (const std::string& l : m_Options.languages.empty() ? std::vector<std::string>{"en"} : m_Options.languages)
        languages.arrayValue().push_back(Value::String(l));
    UserDefaults::standard().setArgumentValue("AppleLanguages", languages);

    SharedSlot() = this;
}

Application::~Application() {
    m_Loop->setDisplayLinkWillFire(nullptr);
    if (SharedSlot() == this) SharedSlot() = nullptr;
}

Application* Application::shared() { return SharedSlot(); }

double Application::nowSeconds() const { return static_cast<double>(m_Loop->clock().now()) / 1e9; }

void Application::launch(const Value& launchOptions) {
    if (m_Launched) return;
    m_Launched = true;
    if (m_Delegate) m_Delegate->applicationDidFinishLaunching(*this, launchOptions);
    NotificationCenter::defaultCenter().post(kApplicationDidFinishLaunchingNotification, this);
    m_State = ApplicationState::Active;
    if (m_Delegate) m_Delegate->applicationDidBecomeActive(*this);
    NotificationCenter::defaultCenter().post(kApplicationDidBecomeActiveNotification, this);
}

int Application::run() {
    launch();
    m_Loop->run();
    return 0;
}

void Application::deliverAppEvent(AppEvent event) {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    auto resign = [&] {
        m_State = ApplicationState::Inactive;
        if (m_Delegate) m_Delegate->applicationWillResignActive(*this);
        center.post(kApplicationWillResignActiveNotification, this);
    };
    auto foreground = [&] {
        m_State = ApplicationState::Inactive;
        if (m_Delegate) m_Delegate->applicationWillEnterForeground(*this);
        center.post(kApplicationWillEnterForegroundNotification, this);
    };
    switch (event) {
        case AppEvent::Resign:
            if (m_State == ApplicationState::Active) resign();
            break;
        case AppEvent::Background:
            if (m_State == ApplicationState::Background) break;
            if (m_State == ApplicationState::Active) resign();
            m_State = ApplicationState::Background;
            if (m_Delegate) m_Delegate->applicationDidEnterBackground(*this);
            center.post(kApplicationDidEnterBackgroundNotification, this);
            break;
        case AppEvent::Foreground:
            if (m_State == ApplicationState::Background) foreground();
            break;
        case AppEvent::Active:
            if (m_State == ApplicationState::Active) break;
            if (m_State == ApplicationState::Background) foreground();
            m_State = ApplicationState::Active;
            if (m_Delegate) m_Delegate->applicationDidBecomeActive(*this);
            center.post(kApplicationDidBecomeActiveNotification, this);
            break;
        case AppEvent::Terminate:
            if (m_Delegate) m_Delegate->applicationWillTerminate(*this);
            center.post(kApplicationWillTerminateNotification, this);
            m_Loop->stop();
            break;
        case AppEvent::MemoryWarning:
            if (m_Delegate) m_Delegate->applicationDidReceiveMemoryWarning(*this);
            center.post(kApplicationDidReceiveMemoryWarningNotification, this);
            break;
    }
}

void Application::setInputScript(InputScript script) {
    m_Script = std::move(script);
    m_NextEvent = 0;
    m_Segment = 0;
    m_SegmentBase = 0;
    m_Wait = Wait();
    m_TapHold = TapHold();
    m_ClockRunning = false;
    m_ClockStartedFrame = 0;
    m_InputStopped = false;
    m_Queued.clear();
}

void Application::applyInputThroughFrame(int64_t frame) {
    if (m_InputStopped) return;
    m_CurrentFrame = frame;
    // The time scale the last update left scales this frame's update: its
    // clock runs from this frame.
    const bool clockRunning = !m_Queries.clockRunning || m_Queries.clockRunning();
    if (clockRunning && !m_ClockRunning) m_ClockStartedFrame = frame;
    m_ClockRunning = clockRunning;
    while (!m_Queued.empty() && m_Queued.front().frame <= frame) {
        const InputEvent touch = m_Queued.front();
        m_Queued.erase(m_Queued.begin());
        deliverTouch(touch);
    }
    while (m_NextEvent < m_Script.events.size()) {
        waitOver(frame);
        if (m_InputStopped) return;
        // The lines below a running wait belong to a later segment.
        const InputEvent& next = m_Script.events[m_NextEvent];
        if (next.segment > m_Segment || m_SegmentBase + next.frame > frame) return;
        if (holdTapUntilTakesTouches(next, frame)) return;
        // Copy: an event may replace the script.
        InputEvent e = m_Script.events[m_NextEvent++];
        if (!applyEvent(e)) return;
        if (m_LineObserver) m_LineObserver(e, frame);
        if (m_Loop->isStopped()) return;
    }
    // A wait below the script's last line still ends, or times out.
    waitOver(frame);
}

void Application::noteGameEvent(const std::string& name) {
    if (!m_Wait.active || m_Wait.sent || m_Wait.line.kind != InputEventKind::WaitEvent || m_Wait.line.eventName != name)
        return;
    m_Wait.sent = true;
    m_Wait.sentFrame = m_CurrentFrame;
}

// How long in real time a wait's FRAMES stand still for the game's loading:
// a load that never ends still lets the wait run out.
constexpr double kWaitLoadingAllowanceSeconds = 120.0;

bool Application::waitTimedOut(int64_t frame) {
    if (frame != m_Wait.lastFrame) {
        // A load that has run past what a frame carries (on a busy machine, a
        // level load longer than its allowance) goes on over the frames, and
        // those pass as fast as they are presented: the game is late by them,
        // not stuck, so they are not counted.
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        if (m_Wait.lastFrame >= 0 && m_Queries.loading && m_Queries.loading() &&
            m_Wait.loadingSeconds < kWaitLoadingAllowanceSeconds) {
            m_Wait.loadingFrames += frame - m_Wait.lastFrame;
            m_Wait.loadingSeconds += now - m_Wait.lastSeconds;
        }
        m_Wait.lastFrame = frame;
        m_Wait.lastSeconds = now;
    }
    return frame - m_Wait.start - m_Wait.loadingFrames >= m_Wait.line.count;
}

bool Application::waitOver(int64_t frame) {
    if (!m_Wait.active) return true;
    if (m_Wait.line.kind == InputEventKind::WaitClock) {
        InputEvent& line = m_Wait.line;
        if (m_ClockRunning) {
            // Lines below count from the first frame whose update runs the
            // clock again, or, when it ran already, from this line's own.
            const int64_t found = std::max(m_ClockStartedFrame, m_SegmentBase + line.frame);
            m_Wait.active = false;
            ++m_Segment;
            m_SegmentBase = found;
            if (m_LineObserver) m_LineObserver(line, found);
            return true;
        }
        if (waitTimedOut(frame))
            stopInput("wait-clock: the game's clock did not run after " + std::to_string(line.count) + " frames (line " +
                      std::to_string(line.line) + ")");
        return false;
    }
    if (m_Wait.line.kind == InputEventKind::WaitEvent) {
        InputEvent& line = m_Wait.line;
        if (m_Wait.sent) {
            // The lines below count from the frame the event came in, which
            // may be the one before this check.
            m_Wait.active = false;
            ++m_Segment;
            m_SegmentBase = m_Wait.sentFrame;
            if (m_LineObserver) m_LineObserver(line, m_Wait.sentFrame);
            return true;
        }
        if (waitTimedOut(frame))
            stopInput("wait-event: the game sent no event " + line.eventName + " after " + std::to_string(line.count) +
                      " frames (line " + std::to_string(line.line) + ")");
        return false;
    }
    const auto takesTouches = [this](const std::string& name) {
        return m_Queries.exists && m_Queries.exists(name) && (!m_Queries.pressable || m_Queries.pressable(name));
    };
    InputEvent& line = m_Wait.line;
    const bool found =
        line.pressable ? takesTouches(line.objectName) : m_Queries.exists && m_Queries.exists(line.objectName);
    if (found) {
        m_Wait.active = false;
        ++m_Segment;
        m_SegmentBase = frame;
        if (m_LineObserver) m_LineObserver(line, frame);
        return true;
    }
    // What the wait closes meanwhile: one tap each time it comes to take
    // touches (not again until it has stopped taking them).
    if (!line.closing.empty()) {
        const bool up = takesTouches(line.closing);
        if (up && !m_Wait.closingTapped) {
            Point at;
            std::string why = "no object queries";
            if (!m_Queries.screenPoint || !m_Queries.screenPoint(line.closing, at, why)) {
                stopInput("wait-pressable: closing: " + why + " (line " + std::to_string(line.line) + ")");
                return false;
            }
            startGesture(at, 0, 0, 1);
            ++line.closed;
            m_Wait.closingTapped = true;
        } else if (!up) {
            m_Wait.closingTapped = false;
        }
    }
    if (waitTimedOut(frame))
        stopInput((line.pressable ? "wait-pressable: no active object named \"" + line.objectName + "\" taking touches"
                                  : "wait-object: no active object named \"" + line.objectName + "\"") +
                  " after " + std::to_string(line.count) + " frames (line " + std::to_string(line.line) + ")");
    return false;
}

// A button can be there before it can be pressed (the home's are made under
// its loading page, which a slow load keeps up longer): a tap-object right
// below a wait-object for the same object waits, while that object is made
// to take touches but does not take them yet, up to the wait's FRAMES; the
// tap and the lines below it move on by the frames it waited. A tap that can
// be taken at its frame is not held, nor one on an object that never takes
// touches (a tap there lands where it would have).
bool Application::holdTapUntilTakesTouches(const InputEvent& next, int64_t frame) {
    if (next.kind != InputEventKind::TapObject || m_NextEvent == 0 || !m_Queries.exists || !m_Queries.pressable ||
        !m_Queries.touchable)
        return false;
    const InputEvent& above = m_Script.events[m_NextEvent - 1];
    if (above.kind != InputEventKind::WaitObject || above.objectName != next.objectName) return false;
    if (!m_Queries.exists(next.objectName) || !m_Queries.touchable(next.objectName) ||
        m_Queries.pressable(next.objectName))
        return false;
    if (m_TapHold.line != next.line) m_TapHold = TapHold{next.line, frame};
    if (frame - m_TapHold.since >= above.count) return false;
    m_SegmentBase = frame + 1 - next.frame;
    return true;
}

bool Application::findObjectPoint(InputEvent& e, const char* what, Point& at) {
    std::string why;
    if (!m_Queries.screenPoint || !m_Queries.screenPoint(e.objectName, at, why)) {
        stopInput(std::string(what) + ": " + (m_Queries.screenPoint ? why : std::string("no object queries")) +
                  " (line " + std::to_string(e.line) + ")");
        return false;
    }
    // Found, with a doubt (the name gives more than one object): told on
    // the error stream and in the line's report.
    if (!why.empty()) {
        e.warning = why;
        HostLog("input: %s: %s (line %d)\n", what, why.c_str(), e.line);
    }
    e.x = at.x;
    e.y = at.y;
    return true;
}

bool Application::gestureOrigin(InputEvent& e, const char* what, Point& at, bool& stopped) {
    stopped = false;
    if (!e.objectName.empty()) {
        stopped = !findObjectPoint(e, what, at);
        return !stopped;
    }
    View* view = mainView();
    if (!view) {
        HostLog("input: line %d: no main view for the %s", e.line, what);
        return false;
    }
    const Size size = view->bounds().size;
    at = Point{size.width / 2, size.height / 2};
    return true;
}

void Application::stopInput(const std::string& reason) {
    m_InputStopped = true;
    m_Wait.active = false;
    m_Queued.clear();
    if (m_StopHandler) {
        m_StopHandler(kInputStopStatus, reason);
        return;
    }
    HostLog("input: %s", reason.c_str());
    m_Loop->stop();
}

void Application::queueTouch(const InputEvent& touch) {
    auto at = std::upper_bound(m_Queued.begin(), m_Queued.end(), touch.frame,
                               [](int64_t frame, const InputEvent& e) { return frame < e.frame; });
    m_Queued.insert(at, touch);
}

void Application::startGesture(Point from, double dx, double dy, int64_t frames) {
    InputEvent touch;
    touch.kind = InputEventKind::Touch;
    touch.id = m_NextGestureTouch++;
    touch.phase = TouchPhase::Began;
    touch.x = from.x;
    touch.y = from.y;
    deliverTouch(touch);
    for (int64_t k = 1; k <= frames; ++k) {
        touch.frame = m_CurrentFrame + k;
        touch.phase = k < frames ? TouchPhase::Moved : TouchPhase::Ended;
        touch.x = from.x + dx * double(k);
        touch.y = from.y + dy * double(k);
        queueTouch(touch);
    }
}

void Application::startPinch(Point centre, bool apart, int64_t frames) {
    constexpr double kNearHalf = 8, kPointsPerFrame = 3;
    const auto half = [&](int64_t k) { return kNearHalf + kPointsPerFrame * double(apart ? k : frames - k); };
    InputEvent touch[2];
    for (int f = 0; f < 2; ++f) {
        touch[f].kind = InputEventKind::Touch;
        touch[f].id = m_NextGestureTouch++;
        touch[f].phase = TouchPhase::Began;
        touch[f].x = centre.x + (f == 0 ? -half(0) : half(0));
        touch[f].y = centre.y;
        deliverTouch(touch[f]);
    }
    for (int64_t k = 1; k <= frames; ++k)
        for (int f = 0; f < 2; ++f) {
            touch[f].frame = m_CurrentFrame + k;
            touch[f].phase = k < frames ? TouchPhase::Moved : TouchPhase::Ended;
            touch[f].x = centre.x + (f == 0 ? -half(k) : half(k));
            queueTouch(touch[f]);
        }
}

bool Application::applyEvent(InputEvent& e) {
    switch (e.kind) {
        case InputEventKind::Swipe: {
            constexpr double kSwipePointsPerFrame = 30;
            Point from;
            bool stopped = false;
            if (!gestureOrigin(e, "swipe", from, stopped)) return !stopped;
            startGesture(from, e.values[0] * kSwipePointsPerFrame, e.values[1] * kSwipePointsPerFrame, e.count);
            return true;
        }
        case InputEventKind::Pinch: {
            Point centre;
            bool stopped = false;
            if (!gestureOrigin(e, "pinch", centre, stopped)) return !stopped;
            startPinch(centre, e.values[0] > 0, e.count);
            return true;
        }
        case InputEventKind::TapObject: {
            Point at;
            if (!findObjectPoint(e, "tap-object", at)) return false;
            startGesture(at, 0, 0, 1);
            return true;
        }
        case InputEventKind::Tap: startGesture(Point{e.x, e.y}, 0, 0, 1); return true;
        case InputEventKind::WaitObject:
        case InputEventKind::WaitEvent:
        case InputEventKind::WaitClock:
            m_Wait = Wait();
            m_Wait.active = true;
            m_Wait.line = e;
            m_Wait.start = m_CurrentFrame;
            return true;
        default: applyInputEvent(e); return true;
    }
}

void Application::onDisplayLinkWillFire(DisplayLink&) {
    // On the virtual clock the answers that come at once are in before the
    // frame: how many frames a request takes does not hang on the machine.
    if (GetClock().isVirtual()) WaitForURLAnswers(kURLAnswerAllowance, kURLAnswerQuiet);
    ++m_Fires;
    int64_t frame = m_FrameSource ? m_FrameSource() : static_cast<int64_t>(m_Fires);
    if (m_FrameSource) {
        // While the app is not active nothing is presented and the source
        // stands still: the script's clock runs on by the refreshes, so its
        // later lines (the one making it active among them) come at their
        // frames, and --frames ends a run that never comes back.
        if (m_Launched && m_State != ApplicationState::Active && frame == m_LastSourceFrame) ++m_IdleFrames;
        m_LastSourceFrame = frame;
        frame += m_IdleFrames;
    }
    applyInputThroughFrame(frame);
    if (m_Options.frames > 0 && frame > m_Options.frames && m_State != ApplicationState::Active &&
        !m_Loop->isStopped()) {
        HostLog("-> %lld frames passed with none presented since the app left the foreground: terminating\n",
                static_cast<long long>(m_Options.frames));
        deliverAppEvent(AppEvent::Terminate);
        return;
    }
    if (!m_Scheduled.empty()) fireDueLocalNotifications(currentDate());
}

double Application::currentDate() const { return m_DateBase + nowSeconds(); }

void Application::scheduleLocalNotification(const LocalNotification& notification) {
    m_Scheduled.push_back(notification);
    m_NotificationChanges.push_back({m_CurrentFrame, false, notification});
    keepScheduledNotifications();
}

void Application::cancelled(const LocalNotification& notification) {
    m_NotificationChanges.push_back({m_CurrentFrame, true, notification});
}

void Application::cancelAllLocalNotifications() {
    for (const LocalNotification& n : m_Scheduled) cancelled(n);
    const bool changed = !m_Scheduled.empty();
    m_Scheduled.clear();
    if (changed) keepScheduledNotifications();
}

void Application::loadScheduledNotifications() {
    if (m_Options.homeFolder.empty()) return;
    const std::string path = m_Options.homeFolder + "/" + kScheduledNotificationsFile;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    Value kept;
    std::string why;
    if (!ReadPropertyListFile(path, kept, &why) || !kept.isArray()) {
        HostLog("-> the scheduled notifications kept in %s cannot be read (%s): none kept\n", path.c_str(),
                why.empty() ? "not a list" : why.c_str());
        return;
    }
    const double now = currentDate();
    size_t dropped = 0;
    for (const Value& item : kept.arrayValue()) {
        if (!item.isDictionary()) continue;
        LocalNotification n = LocalNotificationFromValue(item);
        if (n.fireDate && *n.fireDate <= now) {
            HostLog("-> local notification shown while the app was not running: \"%s\"\n",
                    n.alertBody.value_or("").c_str());
            ++dropped;
            continue;
        }
        m_Scheduled.push_back(std::move(n));
    }
    if (dropped > 0) keepScheduledNotifications();
}

void Application::keepScheduledNotifications() const {
    if (m_Options.homeFolder.empty()) return;
    const std::filesystem::path path = std::filesystem::path(m_Options.homeFolder) / kScheduledNotificationsFile;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    Value list = Value::MakeArray();
    for (const LocalNotification& n : m_Scheduled) list.arrayValue().push_back(LocalNotificationToValue(n));
    std::string why;
    if (!WritePropertyListFileAtomically(path.string(), list, PropertyListFormat::Xml, &why))
        HostLog("-> the scheduled notifications cannot be kept in %s: %s\n", path.string().c_str(), why.c_str());
}

void Application::presentLocalNotificationNow(const LocalNotification& notification) {
    if (m_Delegate) m_Delegate->didReceiveLocalNotification(*this, notification);
}

void Application::cancelLocalNotification(const LocalNotification& notification) {
    for (auto it = m_Scheduled.begin(); it != m_Scheduled.end(); ++it) {
        if (*it == notification) {
            cancelled(*it);
            m_Scheduled.erase(it);
            keepScheduledNotifications();
            return;
        }
    }
}

void Application::fireDueLocalNotifications(double now) {
    std::vector<LocalNotification> due;
    for (auto it = m_Scheduled.begin(); it != m_Scheduled.end();) {
        if (!it->fireDate || *it->fireDate <= now) {
            due.push_back(std::move(*it));
            it = m_Scheduled.erase(it);
        } else {
            ++it;
        }
    }
    if (!due.empty()) keepScheduledNotifications();
    for (const LocalNotification& n : due)
        if (m_Delegate) m_Delegate->didReceiveLocalNotification(*this, n);
}

void Application::registerUserNotificationSettings(int types) {
    m_NotificationTypes = types;
    m_Loop->postAfter(0, [this, types, alive = std::weak_ptr<bool>(m_Alive)] {
        if (alive.expired()) return;
        if (m_Delegate) m_Delegate->didRegisterUserNotificationSettings(*this, types);
    });
}

void Application::registerForRemoteNotifications() {
    m_Loop->postAfter(0, [this, alive = std::weak_ptr<bool>(m_Alive)] {
        if (alive.expired() || !m_Delegate) return;
        if (!m_Options.pushError.empty()) {
            m_Delegate->didFailToRegisterForRemoteNotifications(*this, NotificationError{m_Options.pushError});
            return;
        }
        std::vector<uint8_t> token;
        for (size_t i = 0; i + 1 < m_Options.pushToken.size(); i += 2)
            token.push_back(uint8_t(std::stoi(m_Options.pushToken.substr(i, 2), nullptr, 16)));
        m_RemoteRegistered = true;
        m_Delegate->didRegisterForRemoteNotifications(*this, token);
    });
}

View* Application::mainView() const {
    if (m_MainView) return m_MainView;
    Window* key = Window::keyWindow();
    if (!key) return nullptr;
    if (key->rootViewController() && key->rootViewController()->view()) return key->rootViewController()->view();
    return key;
}

View* Application::findView(const std::string& name) const {
    if (Window* key = Window::keyWindow())
        if (View* v = key->findViewNamed(name)) return v;
    for (Window* w : Window::windows())
        if (View* v = w->findViewNamed(name)) return v;
    return nullptr;
}

void Application::deliverTouch(const InputEvent& e) {
    View* view = e.view.empty() ? mainView() : findView(e.view);
    if (!view) {
        HostLog("input: line %d: no view %s for touch %d", e.line, e.view.empty() ? "(main)" : e.view.c_str(), e.id);
        return;
    }
    std::unique_ptr<Touch>& slot = m_Touches[e.id];
    if (!slot) {
        slot = std::make_unique<Touch>();
        slot->id = e.id;
    }
    Touch* t = slot.get();
    bool live = std::find(m_LiveTouches.begin(), m_LiveTouches.end(), t) != m_LiveTouches.end();
    Point p{e.x, e.y};
    bool starts = e.phase == TouchPhase::Began || !live;
    t->previousLocation = starts ? p : t->location;
    t->location = p;
    t->view = view;
    t->phase = e.phase;
    t->timestamp = nowSeconds();
    if (e.tapCount >= 0)
        t->tapCount = e.tapCount;
    else if (starts)
        t->tapCount = 1;
    if (!live) m_LiveTouches.push_back(t);

    TouchEvent event;
    event.timestamp = t->timestamp;
    event.allTouches = m_LiveTouches;
    TouchSet touches{t};
    switch (e.phase) {
        case TouchPhase::Began: view->touchesBegan(touches, event); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: view->touchesMoved(touches, event); break;
        case TouchPhase::Ended: view->touchesEnded(touches, event); break;
        case TouchPhase::Cancelled: view->touchesCancelled(touches, event); break;
    }
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled)
        m_LiveTouches.erase(std::remove(m_LiveTouches.begin(), m_LiveTouches.end(), t), m_LiveTouches.end());
}

void Application::applyInputEvent(const InputEvent& event) {
    const InputEvent& e = event;
    switch (e.kind) {
        case InputEventKind::Swipe:
        case InputEventKind::Pinch:
        case InputEventKind::Tap:
        case InputEventKind::TapObject:
        case InputEventKind::WaitObject:
        case InputEventKind::WaitEvent:
        case InputEventKind::WaitClock: {
            InputEvent copy = event;
            applyEvent(copy);
            break;
        }
        case InputEventKind::Touch: deliverTouch(e); break;
        case InputEventKind::TouchVanish: {
            // The platform stops reporting the touch without an end.
            auto it = m_Touches.find(e.id);
            if (it != m_Touches.end())
                m_LiveTouches.erase(std::remove(m_LiveTouches.begin(), m_LiveTouches.end(), it->second.get()),
                                    m_LiveTouches.end());
            break;
        }
        case InputEventKind::Accel:
            Device::current().deliverAcceleration(e.accel[0], e.accel[1], e.accel[2], nowSeconds());
            break;
        case InputEventKind::Key:
            if (m_KeyHandler) m_KeyHandler(e.key, e.down);
            break;
        // Without a handler the user works the keyboard that is up.
        case InputEventKind::KeyboardText:
            if (m_KeyboardHandler)
                m_KeyboardHandler(KeyboardAction::Text, e.text);
            else
                TypeIntoFirstResponder(e.text);
            break;
        case InputEventKind::KeyboardDone:
            if (m_KeyboardHandler)
                m_KeyboardHandler(KeyboardAction::Done, std::string());
            else
                PressKeyboardButton(0);
            break;
        case InputEventKind::KeyboardCancel:
            if (m_KeyboardHandler)
                m_KeyboardHandler(KeyboardAction::Cancel, std::string());
            else
                PressKeyboardButton(1);
            break;
        case InputEventKind::Orientation: Device::current().setOrientation(e.orientation); break;
        case InputEventKind::PhotoAccess: PhotoLibrary::shared().setAuthorizationStatus(e.id); break;
        case InputEventKind::AlertButton:
            if (!m_AlertHandler || !m_AlertHandler(e.id))
                HostLog("player: alert-button: no alert with button %d is up (line %d)", e.id, e.line);
            break;
        case InputEventKind::App: deliverAppEvent(e.app); break;
        case InputEventKind::ScreenConnect: Screen::connect(e.id, Size{e.width, e.height}, e.scale); break;
        case InputEventKind::ScreenDisconnect: Screen::disconnect(e.id); break;
        case InputEventKind::PadButton:
            GameController::connect(e.pad).setPressed(GameController::Button(e.padElement), e.down);
            break;
        case InputEventKind::PadAxis:
            GameController::connect(e.pad).setAxis(GameController::Axis(e.padElement), float(e.values[0]));
            break;
        case InputEventKind::PadPause: GameController::connect(e.pad).pressPause(); break;
        case InputEventKind::Location:
            LocationManager::shared().deliverLocation(
                Location{nowSeconds(), e.values[0], e.values[1], e.values[2], e.values[3], e.values[4]});
            break;
        case InputEventKind::LocationFail: LocationManager::shared().deliverFailure("location unavailable"); break;
        case InputEventKind::Heading:
            LocationManager::shared().deliverHeading(
                Heading{e.values[0], e.values[1], e.values[2], e.values[3], e.values[4], nowSeconds()});
            break;
        case InputEventKind::NotifyLocal: presentLocalNotificationNow(LocalNotificationFromValue(e.payload)); break;
        case InputEventKind::NotifyRemote:
            if (m_Delegate) m_Delegate->didReceiveRemoteNotification(*this, e.payload);
            break;
        case InputEventKind::Quit:
            if (m_QuitHandler)
                m_QuitHandler();
            else
                m_Loop->stop();
            break;
    }
}

int HostApplicationMain(int argc, char** argv, ApplicationDelegate* delegate) {
    HostOptions options;
    int status = 0;
    if (!ReadCommandLine(argc, argv, "host", options, status)) return status;
    std::string error;
    InputScript script;
    if (!options.inputPath.empty() && !LoadInputScript(options.inputPath, script, &error)) {
        std::fprintf(stderr, "%s: %s\n", ProgramName(argc, argv, "host").c_str(), error.c_str());
        return 2;
    }
    return HostApplicationMain(options, std::move(script), delegate);
}

int HostApplicationMain(const HostOptions& options, InputScript script, ApplicationDelegate* delegate) {
    Application app(options, delegate);
    app.setInputScript(std::move(script));
    return app.run();
}

}  // namespace host
