#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/GameController.h"
#include "Platform/Host/LocalNotification.h"
#include "Platform/Host/LocationManager.h"
#include "Platform/Host/Clock.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/PropertyList.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/TextInput.h"
#include "Platform/Host/UserDefaults.h"
#include "Platform/Host/View.h"
#include "Platform/Host/ViewController.h"
#include "Platform/Host/Window.h"

using host::AppEvent;
using host::Application;
using host::HostOptions;

namespace {

struct RecordingDelegate : host::ApplicationDelegate {
    std::vector<std::string> calls;
    std::function<void(Application&)> onActive;
    bool applicationDidFinishLaunching(Application&, const host::Value&) override {
        calls.push_back("launch");
        return true;
    }
    void applicationDidBecomeActive(Application& app) override {
        calls.push_back("active");
        if (onActive) onActive(app);
    }
    void applicationWillResignActive(Application&) override { calls.push_back("resign"); }
    void applicationDidEnterBackground(Application&) override { calls.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { calls.push_back("foreground"); }
    void applicationDidReceiveMemoryWarning(Application&) override { calls.push_back("memwarn"); }
    void applicationWillTerminate(Application&) override { calls.push_back("terminate"); }
};

struct RecordingView : host::View {
    using View::View;
    std::vector<std::string> events;
    void record(const char* what, const host::TouchSet& t, const host::TouchEvent& e) {
        const host::Touch* touch = t.at(0);
        host::Point p = touch->locationInView(this);
        host::Point q = touch->previousLocationInView(this);
        events.push_back(std::string(what) + " id=" + std::to_string(touch->id) + " at " +
                         std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " from " +
                         std::to_string(int(q.x)) + "," + std::to_string(int(q.y)) + " tap=" +
                         std::to_string(touch->tapCount) + " all=" + std::to_string(e.allTouches.size()));
    }
    void touchesBegan(const host::TouchSet& t, const host::TouchEvent& e) override { record("began", t, e); }
    void touchesMoved(const host::TouchSet& t, const host::TouchEvent& e) override { record("moved", t, e); }
    void touchesEnded(const host::TouchSet& t, const host::TouchEvent& e) override { record("ended", t, e); }
    void touchesCancelled(const host::TouchSet& t, const host::TouchEvent& e) override {
        record("cancelled", t, e);
    }
};

// A 375 x 667 recording view as the key window's root view.
struct ShownView {
    ShownView() {
        controller.setView(&view);
        window.setRootViewController(&controller);
        window.makeKeyAndVisible();
    }
    host::Window window;
    RecordingView view{host::Rect{{0, 0}, {375, 667}}};
    host::ViewController controller;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_OldHome = host::GetHomeFolder();
        m_OldBundle = host::GetBundleFolder();
        options.homeFolder = home.path();
        options.dataFolder = bundle.path();
        host::Device::current().reset();
        host::Screen::resetAll();
    }
    void TearDown() override {
        host::SetHomeFolder(m_OldHome);
        host::SetBundleFolder(m_OldBundle);
        host::UserDefaults::resetStandard();
        host::Device::current().reset();
        host::Screen::resetAll();
        host::SetClock(nullptr);
    }

    host::InputScript Script(const char* text) {
        host::InputScript s;
        std::string error;
        EXPECT_TRUE(host::ParseInputScript(text, s, &error)) << error;
        return s;
    }

    hosttest::TempFolder home, bundle;
    HostOptions options;
    host::VirtualClock clock;
    host::RunLoop loop{&clock};
    RecordingDelegate delegate;

private:
    std::string m_OldHome, m_OldBundle;
};

}  // namespace

TEST_F(ApplicationTest, SetsTheHostUpFromTheOptions) {
    options.screen = host::ScreenDesc{320, 568, 3};
    options.systemVersion = "8.4";
    options.model = "iPad5,3";
    options.languages = {"de-DE", "en"};
    options.locale = "de_AT";
    options.refreshRate = 50;
    Application app(options, &delegate, &loop);
    EXPECT_EQ(Application::shared(), &app);
    EXPECT_EQ(host::GetHomeFolder(), home.path());
    EXPECT_EQ(host::GetBundleFolder(), bundle.path());
    EXPECT_EQ(hosttest::ListFolder(home.path()).size(), 2u);  // Library, Documents
    EXPECT_EQ(host::Screen::main()->pixelSize(), (host::Size{960, 1704}));
    EXPECT_EQ(host::Device::current().systemVersion(), "8.4");
    EXPECT_EQ(host::Device::current().userInterfaceIdiom(), host::UserInterfaceIdiom::Pad);
    EXPECT_EQ(host::Device::current().localeIdentifier(), "de_AT");
    EXPECT_DOUBLE_EQ(loop.refreshRate(), 50);
    host::Value langs = host::UserDefaults::standard().objectForKey("AppleLanguages");
    ASSERT_EQ(langs.arrayValue().size(), 2u);
    EXPECT_EQ(langs.arrayValue()[0].stringValue(), "de-DE");
}

// The notifications' date starts at 2026-01-01 00:00:00 UTC, or at --now,
// and goes with the clock.
TEST_F(ApplicationTest, TheDateCountsFromNowWhenItIsGiven) {
    {
        Application app(options, &delegate, &loop);
        EXPECT_DOUBLE_EQ(app.currentDate(), 788918400.0 + double(clock.now()) / 1e9);
    }
    clock.advance(5000000000ull);
    options.now = 17672688000000000;  // 2026-01-01 12:00:00 UTC
    Application app(options, &delegate, &loop);
    EXPECT_DOUBLE_EQ(app.currentDate(), 788918400.0 + 12 * 3600);
    loop.setRefreshRate(60);
    loop.runRefreshes(60);
    EXPECT_DOUBLE_EQ(app.currentDate(), 788918400.0 + 12 * 3600 + 1);
}

TEST_F(ApplicationTest, LaunchThenActiveThenTheDelayedStartOnTheNextTurn) {
    Application app(options, &delegate, &loop);
    delegate.onActive = [&](Application& a) {
        a.runLoop().postAfter(0, [&] {
            delegate.calls.push_back("start");
            a.runLoop().stop();
        });
    };
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"launch", "active", "start"}));
    EXPECT_EQ(app.state(), host::ApplicationState::Active);
    // A second launch does nothing.
    app.launch();
    EXPECT_EQ(delegate.calls.size(), 3u);
}

TEST_F(ApplicationTest, LifeCycleTakesThePlatformsStepsAndIgnoresNoChange) {
    Application app(options, &delegate, &loop);
    std::vector<std::string> posted;
    auto token = host::NotificationCenter::defaultCenter().addObserver(
        "", [&](const host::Notification& n) { posted.push_back(n.name); }, &app);
    app.launch();
    for (AppEvent e : {AppEvent::Background, AppEvent::Background, AppEvent::Active, AppEvent::Resign,
                       AppEvent::Resign, AppEvent::Active, AppEvent::Active, AppEvent::Foreground,
                       AppEvent::MemoryWarning, AppEvent::Terminate})
        app.deliverAppEvent(e);
    host::NotificationCenter::defaultCenter().remove(token);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"launch", "active", "resign", "background", "foreground",
                                                        "active", "resign", "active", "memwarn", "terminate"}));
    EXPECT_EQ(posted.front(), host::kApplicationDidFinishLaunchingNotification);
    EXPECT_EQ(posted.back(), host::kApplicationWillTerminateNotification);
    EXPECT_EQ(posted.size(), delegate.calls.size());
    EXPECT_TRUE(loop.isStopped());
}

TEST_F(ApplicationTest, InputOfFrameNArrivesRightBeforeTheNthFire) {
    Application app(options, &delegate, &loop);
    ShownView shown;
    RecordingView& view = shown.view;

    app.setInputScript(Script("frame 1 touch began id=4 x=10 y=20\n"
                              "frame 1 touch began id=5 x=1 y=2 tap=2\n"
                              "frame 2 touch moved id=4 x=15 y=25\n"
                              "frame 2 touch vanish id=5\n"
                              "frame 3 touch ended id=4 x=15 y=26\n"
                              "frame 3 touch began id=4 x=7 y=8\n"));
    std::vector<std::string> log;
    host::DisplayLink link([&](host::DisplayLink& l) {
        log.push_back("fire " + std::to_string(l.fireCount()) + " after " + std::to_string(view.events.size()));
    });
    link.setFrameInterval(2);
    link.addToRunLoop(loop);
    app.launch();
    loop.runRefreshes(6);

    EXPECT_EQ(log, (std::vector<std::string>{"fire 1 after 2", "fire 2 after 3", "fire 3 after 5"}));
    EXPECT_EQ(view.events, (std::vector<std::string>{
                               "began id=4 at 10,20 from 10,20 tap=1 all=1",
                               "began id=5 at 1,2 from 1,2 tap=2 all=2",
                               "moved id=4 at 15,25 from 10,20 tap=1 all=2",
                               "ended id=4 at 15,26 from 15,25 tap=1 all=1",
                               "began id=4 at 7,8 from 7,8 tap=1 all=1",
                           }));
    EXPECT_EQ(app.pendingInputCount(), 0u);
    EXPECT_EQ(app.displayLinkFires(), 3u);
}

TEST_F(ApplicationTest, ScriptedEventsReachTheirHandlers) {
    Application app(options, &delegate, &loop);
    std::vector<std::string> seen;
    app.setKeyHandler([&](const std::string& k, bool down) { seen.push_back("key " + k + (down ? " down" : " up")); });
    app.setKeyboardHandler([&](host::KeyboardAction a, const std::string& text) {
        seen.push_back(a == host::KeyboardAction::Text ? "text " + text
                                                       : (a == host::KeyboardAction::Done ? "done" : "cancel"));
    });
    host::Device::current().setAccelerometerHandler(
        [&](float x, float y, float z, double) { seen.push_back("accel " + std::to_string(int(x + y + z))); });
    auto connect = host::NotificationCenter::defaultCenter().addObserver(
        host::kScreenDidConnectNotification, [&](const host::Notification& n) {
            auto* s = static_cast<const host::Screen*>(n.object);
            seen.push_back("connect " + std::to_string(s->id()) + " " + std::to_string(int(s->pixelSize().width)));
        });
    auto disconnect = host::NotificationCenter::defaultCenter().addObserver(
        host::kScreenDidDisconnectNotification, [&](const host::Notification&) {
            seen.push_back("disconnect, screens " + std::to_string(host::Screen::screens().size()));
        });
    app.setInputScript(Script("frame 1 key space down\n"
                              "frame 1 keyboard text \"hi\"\n"
                              "frame 1 keyboard done\n"
                              "frame 1 accel 1 2 3\n"
                              "frame 1 orientation faceUp\n"
                              "frame 1 screen connect id=2 800x600 scale=2\n"
                              "frame 1 screen disconnect id=2\n"
                              "frame 2 app memwarn\n"
                              "frame 3 quit\n"
                              "frame 4 key never down\n"));
    host::DisplayLink link([](host::DisplayLink&) {});
    link.addToRunLoop(loop);
    app.run();
    host::NotificationCenter::defaultCenter().remove(connect);
    host::NotificationCenter::defaultCenter().remove(disconnect);
    EXPECT_EQ(seen, (std::vector<std::string>{"key space down", "text hi", "done", "accel 6", "connect 2 1600",
                                              "disconnect, screens 1"}));
    EXPECT_EQ(host::Device::current().orientation(), host::kDeviceOrientationFaceUp);
    EXPECT_EQ(delegate.calls.back(), "memwarn");
    EXPECT_EQ(app.displayLinkFires(), 3u);  // the quit stops the loop before the third fire
    EXPECT_EQ(app.pendingInputCount(), 1u);
}

TEST_F(ApplicationTest, KeyboardLinesWorkTheKeyboardThatIsUp) {
    // A field held by a bar (Done, Cancel) and a view whose accessory is one.
    host::TextField field(host::Rect{});
    host::TextView view(host::Rect{});
    std::vector<std::string> pressed;
    host::Toolbar fieldBar(host::Rect{});
    fieldBar.setItems({{-1, &field, nullptr},
                       {0, nullptr, [&] { pressed.push_back("field done"); }},
                       {1, nullptr, [&] { pressed.push_back("field cancel"); }}});
    host::Toolbar viewBar(host::Rect{});
    viewBar.setItems({{1, nullptr, [&] { pressed.push_back("view cancel"); }}});
    view.setInputAccessoryView(&viewBar);

    Application app(options, &delegate, &loop);
    app.setInputScript(Script("frame 1 keyboard text \"lost\"\n"  // nothing is first responder
                              "frame 2 keyboard text \"ab\"\n"
                              "frame 2 keyboard done\n"
                              "frame 3 keyboard text \"c\"\n"
                              "frame 3 keyboard done\n"  // the view's bar has no Done
                              "frame 3 keyboard cancel\n"
                              "frame 4 quit\n"));
    // Each fire runs after its frame's lines.
    int fires = 0;
    host::DisplayLink link([&](host::DisplayLink&) {
        ++fires;
        if (fires == 1) field.becomeFirstResponder();
        if (fires == 2) view.becomeFirstResponder();
    });
    link.addToRunLoop(loop);
    app.run();
    view.resignFirstResponder();
    EXPECT_EQ(field.text(), "ab");
    EXPECT_EQ(view.text(), "c");
    EXPECT_EQ(pressed, (std::vector<std::string>{"field done", "view cancel"}));
}

TEST_F(ApplicationTest, QuitHandlerAndTerminate) {
    Application app(options, &delegate, &loop);
    int quits = 0;
    app.setQuitHandler([&] { ++quits; });
    app.setInputScript(Script("frame 2 quit\nframe 4 app terminate\n"));
    host::DisplayLink link([](host::DisplayLink&) {});
    link.addToRunLoop(loop);
    app.run();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(delegate.calls.back(), "terminate");
    EXPECT_EQ(app.displayLinkFires(), 4u);
}

// The player's frame numbers count presented frames, and none is presented
// while the app is away: the script's clock runs on by the refreshes, so a
// backgrounding of several frames ends at the line that makes the app active
// again, and --frames ends a run that never comes back.
TEST_F(ApplicationTest, ABackgroundedAppIsResumedByLaterLinesAndFramesEndsARunThatStaysAway) {
    for (const bool comesBack : {true, false}) {
        host::VirtualClock caseClock;
        host::RunLoop caseLoop{&caseClock};
        RecordingDelegate caseDelegate;
        options.frames = 12;
        Application app(options, &caseDelegate, &caseLoop);
        int64_t presented = 0;
        app.setFrameNumberSource([&] { return presented + 1; });
        app.setInputScript(Script(comesBack ? "frame 3 app background\nframe 6 app active\nframe 8 quit\n"
                                            : "frame 3 app background\n"));
        app.setQuitHandler([&] { caseLoop.stop(); });
        host::DisplayLink link([&](host::DisplayLink&) {
            if (app.state() == host::ApplicationState::Active) ++presented;
        });
        link.addToRunLoop(caseLoop);
        app.launch();
        caseLoop.runRefreshes(200);
        SCOPED_TRACE(comesBack ? "comes back" : "stays away");
        EXPECT_TRUE(caseLoop.isStopped());
        if (comesBack) {
            EXPECT_EQ(caseDelegate.calls, (std::vector<std::string>{"launch", "active", "resign", "background",
                                                                    "foreground", "active"}));
            EXPECT_EQ(app.displayLinkFires(), 8u);  // two refreshes away, the quit's line at the eighth
        } else {
            EXPECT_EQ(caseDelegate.calls.back(), "terminate");
            EXPECT_EQ(app.displayLinkFires(), 13u);  // past the twelfth frame of the script's clock
        }
    }
}

// A recorded touch without where it came from.
std::string Touched(const std::string& event) { return event.substr(0, event.find(" from ")); }

TEST_F(ApplicationTest, SwipesAndTapsTouchOverFramesAndLinesBelowAWaitCountFromItsEnd) {
    Application app(options, &delegate, &loop);
    ShownView shown;
    RecordingView& view = shown.view;
    std::vector<std::string> asked;
    app.setObjectQueries({[&](const std::string& name) {
                              asked.push_back(name + "@" + std::to_string(app.displayLinkFires()));
                              return app.displayLinkFires() >= 5;
                          },
                          [](const std::string&, host::Point& at, std::string&) {
                              at = host::Point{100, 200};
                              return true;
                          }});
    std::vector<std::string> applied;
    app.setInputLineObserver([&](const host::InputEvent& e, int64_t frame) {
        applied.push_back(std::to_string(e.line) + "@" + std::to_string(frame));
    });
    app.setInputScript(Script("frame 1 swipe right 2\n"
                              "frame 2 tap 5 6\n"
                              "frame 3 wait-object Player 10\n"
                              "frame 1 tap-object Player\n"));
    std::vector<size_t> seenBefore;
    host::DisplayLink link([&](host::DisplayLink&) { seenBefore.push_back(view.events.size()); });
    link.addToRunLoop(loop);
    app.launch();
    loop.runRefreshes(8);

    std::vector<std::string> touched;
    for (const std::string& event : view.events) touched.push_back(Touched(event));
    constexpr const char* kSwipe = " id=1000001 at ";
    EXPECT_EQ(touched, (std::vector<std::string>{
                           std::string("began") + kSwipe + "187,333",  // the view's centre
                           std::string("moved") + kSwipe + "217,333",
                           "began id=1000002 at 5,6",
                           std::string("ended") + kSwipe + "247,333",
                           "ended id=1000002 at 5,6",
                           "began id=1000003 at 100,200",
                           "ended id=1000003 at 100,200",
                       }));
    EXPECT_EQ(seenBefore, (std::vector<size_t>{1, 3, 5, 5, 5, 6, 7, 7}));
    // The wait asks from its own frame until the object is there; the line
    // below it ("frame 1") comes one frame after.
    EXPECT_EQ(asked, (std::vector<std::string>{"Player@3", "Player@4", "Player@5"}));
    EXPECT_EQ(applied, (std::vector<std::string>{"1@1", "2@2", "3@3", "3@5", "4@6"}));
    EXPECT_FALSE(app.inputStopped());
}

// Every object there and found at `at`, but "Gone", found nowhere, and
// "Slot", found with a doubt (several objects of the name).
Application::ObjectQueries ObjectsAt(host::Point at) {
    return {[](const std::string&) { return true; },
            [at](const std::string& name, host::Point& found, std::string& why) {
                if (name == "Gone") {
                    why = "no active object named \"Gone\"";
                    return false;
                }
                found = at;
                if (name == "Slot") why = "2 active objects named \"Slot\"";
                return true;
            },
            {}};
}

// A swipe from a named object starts on the object's screen point and moves
// from there as any swipe does; one from an object found nowhere stops the
// input with the reason, touching nothing.
TEST_F(ApplicationTest, ASwipeFromANamedObjectStartsOnItAndOneFromNoneStops) {
    Application app(options, &delegate, &loop);
    ShownView shown;
    app.setObjectQueries(ObjectsAt(host::Point{300, 120}));
    std::vector<std::string> stops;
    app.setInputStopHandler([&](int status, const std::string& reason) { stops.push_back(std::to_string(status) + " " + reason); });
    app.setInputScript(Script("frame 1 swipe left 2 from Carousel/NextName\nframe 5 swipe up from Gone\n"));
    host::DisplayLink link([](host::DisplayLink&) {});
    link.addToRunLoop(loop);
    app.launch();
    loop.runRefreshes(7);
    std::vector<std::string> touched;
    for (const std::string& event : shown.view.events) touched.push_back(Touched(event));
    EXPECT_EQ(touched, (std::vector<std::string>{"began id=1000001 at 300,120", "moved id=1000001 at 270,120",
                                                 "ended id=1000001 at 240,120"}));
    EXPECT_EQ(stops, (std::vector<std::string>{"3 swipe: no active object named \"Gone\" (line 2)"}));
    EXPECT_TRUE(app.inputStopped());
    link.invalidate();
}

// A pinch touches with two fingers side by side about its centre (the
// view's, or a named object's): out moves them apart frame by frame and
// lifts them together, in comes back from that far to where out began; one
// at an object found nowhere stops the input.
TEST_F(ApplicationTest, APinchMovesTwoTouchesApartOrTogetherAboutItsCentre) {
    Application app(options, &delegate, &loop);
    ShownView shown;
    app.setObjectQueries(ObjectsAt(host::Point{300, 120}));
    std::vector<std::string> stops;
    app.setInputStopHandler([&](int status, const std::string& reason) { stops.push_back(std::to_string(status) + " " + reason); });
    app.setInputScript(Script("frame 1 pinch out 2\nframe 4 pinch in 2 at Map\nframe 8 pinch out at Gone\n"));
    host::DisplayLink link([](host::DisplayLink&) {});
    link.addToRunLoop(loop);
    app.launch();
    loop.runRefreshes(9);
    std::vector<std::string> touched;
    for (const std::string& event : shown.view.events) touched.push_back(Touched(event));
    EXPECT_EQ(touched, (std::vector<std::string>{
                           "began id=1000001 at 179,333", "began id=1000002 at 195,333",  // the view's centre, 16 apart
                           "moved id=1000001 at 176,333", "moved id=1000002 at 198,333",
                           "ended id=1000001 at 173,333", "ended id=1000002 at 201,333",
                           "began id=1000003 at 286,120", "began id=1000004 at 314,120",  // 28 apart about the object
                           "moved id=1000003 at 289,120", "moved id=1000004 at 311,120",
                           "ended id=1000003 at 292,120", "ended id=1000004 at 308,120",
                       }));
    EXPECT_EQ(stops, (std::vector<std::string>{"3 pinch: no active object named \"Gone\" (line 3)"}));
    link.invalidate();
}

// A tap on a name the shell finds with a doubt (several objects of the
// name) still taps, and the line carries the doubt for its report; a name
// found nowhere stops the input with the reason.
TEST_F(ApplicationTest, ATapOnANameOfSeveralObjectsTapsAndSaysSoAndOneOfNoneStops) {
    Application app(options, &delegate, &loop);
    ShownView shown;
    app.setObjectQueries(ObjectsAt(host::Point{10, 20}));
    std::vector<std::string> warnings;
    app.setInputLineObserver([&](const host::InputEvent& e, int64_t) { warnings.push_back(e.warning); });
    app.setInputScript(Script("frame 1 tap-object Slot\nframe 2 tap-object Rewards/Slot\nframe 3 tap-object Gone\n"));
    host::DisplayLink link([](host::DisplayLink&) {});
    link.addToRunLoop(loop);
    app.launch();
    loop.runRefreshes(5);
    EXPECT_EQ(warnings, (std::vector<std::string>{"2 active objects named \"Slot\"", ""}));
    std::vector<std::string> touched;
    for (const std::string& event : shown.view.events) touched.push_back(Touched(event));
    EXPECT_EQ(touched.size(), 4u);
    EXPECT_TRUE(app.inputStopped());
}

// A wait-pressable line waits past the object's coming until it also takes
// touches, tapping what it closes once each time that comes to take
// touches; the lines below count from the frame it ended.
TEST_F(ApplicationTest, AWaitForAPressableObjectWaitsUntilItTakesTouchesClosingWhatComesUpMeanwhile) {
    Application app(options, &delegate, &loop);
    ShownView shown;
    const auto fires = [&app] { return app.displayLinkFires(); };
    app.setObjectQueries({[&](const std::string& name) { return name != "Menu" || fires() >= 3; },
                          [](const std::string& name, host::Point& at, std::string&) {
                              at = name == "Notice" ? host::Point{1, 2} : host::Point{10, 20};
                              return true;
                          },
                          [&](const std::string& name) {
                              // The notice takes touches at fires 2-3 and 5-6.
                              if (name == "Notice") return fires() == 2 || fires() == 3 || fires() == 5 || fires() == 6;
                              return fires() >= 9;
                          }});
    std::vector<std::string> applied;
    app.setInputLineObserver([&](const host::InputEvent& e, int64_t frame) {
        applied.push_back(std::to_string(e.line) + "@" + std::to_string(frame) + " closed " +
                          std::to_string(e.closed));
    });
    app.setInputScript(Script("frame 1 wait-pressable Menu 20 closing Notice\n"
                              "frame 1 tap-object Menu\n"));
    host::DisplayLink link([](host::DisplayLink&) {});
    link.addToRunLoop(loop);
    app.launch();
    loop.runRefreshes(12);
    EXPECT_EQ(applied, (std::vector<std::string>{"1@1 closed 0", "1@9 closed 2", "2@10 closed 0"}));
    std::vector<std::string> touched;
    for (const std::string& event : shown.view.events) touched.push_back(Touched(event));
    EXPECT_EQ(touched, (std::vector<std::string>{"began id=1000001 at 1,2", "ended id=1000001 at 1,2",
                                                 "began id=1000002 at 1,2", "ended id=1000002 at 1,2",
                                                 "began id=1000003 at 10,20", "ended id=1000003 at 10,20"}));
    EXPECT_FALSE(app.inputStopped());
    link.invalidate();
}

// A wait-event line holds the lines below until the game's bus sends its
// event (another event does not end it); they count from the frame the
// event was sent in, and an event sent before the wait began is not heard.
TEST_F(ApplicationTest, AWaitForAnEventHoldsTheLinesBelowUntilItIsSentAndCountsFromItsFrame) {
    Application app(options, &delegate, &loop);
    std::vector<std::string> keys;
    app.setKeyHandler([&](const std::string& k, bool) { keys.push_back(k + "@" + std::to_string(app.displayLinkFires())); });
    std::vector<std::string> applied;
    app.setInputLineObserver([&](const host::InputEvent& e, int64_t frame) {
        applied.push_back(std::to_string(e.line) + "@" + std::to_string(frame));
    });
    app.setInputScript(Script("frame 2 wait-event RunStarted 20\n"
                              "frame 1 key a down\n"
                              "frame 3 key b down\n"));
    // The game's frames send their events after the input of the frame.
    host::DisplayLink link([&](host::DisplayLink&) {
        const uint64_t fire = app.displayLinkFires();
        if (fire == 1) app.noteGameEvent("RunStarted");  // before the wait
        if (fire == 4) app.noteGameEvent("RunEnded");
        if (fire == 6) app.noteGameEvent("RunStarted");
        if (fire == 7) app.noteGameEvent("RunStarted");  // the wait is over
    });
    link.addToRunLoop(loop);
    app.launch();
    loop.runRefreshes(12);
    EXPECT_EQ(applied, (std::vector<std::string>{"1@2", "1@6", "2@7", "3@9"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"a@7", "b@9"}));
    EXPECT_FALSE(app.inputStopped());
    link.invalidate();
}

// A wait-clock line holds the lines below while the game's clock stands
// (its time scale at 0, as the last update left it); they count from the
// first frame whose update runs it again, and from the line's own frame
// when it runs already.
TEST_F(ApplicationTest, AWaitForTheClockHoldsTheLinesBelowWhileItStandsAndCountsFromItsStart) {
    struct Case {
        const char* name;
        std::vector<uint64_t> stopping;  // the updates that leave the time scale at 0
        std::vector<std::string> applied, keys;
    };
    // Each line is told when applied and, for a wait, when it ends.
    const Case cases[] = {
        {"running", {}, {"1@1", "1@3", "2@5", "2@5"}, {"a@6"}},
        {"stopped after the event", {4, 5, 6}, {"1@1", "1@3", "2@5", "2@8"}, {"a@9"}},
    };
    for (const Case& c : cases) {
        host::RunLoop caseLoop{&clock};
        Application app(options, &delegate, &caseLoop);
        std::vector<std::string> keys;
        app.setKeyHandler([&](const std::string& k, bool) { keys.push_back(k + "@" + std::to_string(app.displayLinkFires())); });
        std::vector<std::string> applied;
        app.setInputLineObserver([&](const host::InputEvent& e, int64_t frame) {
            if (e.kind != host::InputEventKind::Key) applied.push_back(std::to_string(e.line) + "@" + std::to_string(frame));
        });
        bool running = true;
        app.setObjectQueries({nullptr, nullptr, nullptr, [&] { return running; }});
        app.setInputScript(Script("frame 1 wait-event RunStarted 20\n"
                                  "frame 2 wait-clock 20\n"
                                  "frame 1 key a down\n"));
        host::DisplayLink link([&](host::DisplayLink&) {
            const uint64_t fire = app.displayLinkFires();
            if (fire == 3) app.noteGameEvent("RunStarted");
            running = std::find(c.stopping.begin(), c.stopping.end(), fire) == c.stopping.end();
        });
        link.addToRunLoop(caseLoop);
        app.launch();
        caseLoop.runRefreshes(12);
        EXPECT_EQ(applied, c.applied) << c.name;
        EXPECT_EQ(keys, c.keys) << c.name;
        EXPECT_FALSE(app.inputStopped()) << c.name;
        link.invalidate();
    }
}

TEST_F(ApplicationTest, AMissingObjectOrAWaitPastItsFramesStopsTheInputWithStatusThree) {
    struct Case {
        const char* script;
        const char* reason;
        uint64_t stoppedAt;
    };
    const Case cases[] = {
        {"frame 2 tap-object Ghost\nframe 3 key a down\n", "tap-object: no active object named \"Ghost\" (line 1)", 2},
        {"frame 1 wait-object Ghost 3\nframe 0 key a down\nframe 9 key b down\n",
         "wait-object: no active object named \"Ghost\" after 3 frames (line 1)", 4},
        {"frame 1 wait-pressable Ghost 3\nframe 0 key a down\n",
         "wait-pressable: no active object named \"Ghost\" taking touches after 3 frames (line 1)", 4},
        {"frame 1 wait-event RunStarted 3\nframe 0 key a down\n",
         "wait-event: the game sent no event RunStarted after 3 frames (line 1)", 4},
        {"frame 1 wait-clock 3\nframe 0 key a down\n", "wait-clock: the game's clock did not run after 3 frames (line 1)", 4},
    };
    for (const Case& c : cases) {
        host::RunLoop caseLoop{&clock};
        Application app(options, &delegate, &caseLoop);
        std::vector<std::string> keys;
        app.setKeyHandler([&](const std::string& k, bool) { keys.push_back(k); });
        app.setObjectQueries({[](const std::string&) { return false; },
                              [](const std::string& name, host::Point&, std::string& why) {
                                  why = "no active object named \"" + name + "\"";
                                  return false;
                              },
                              nullptr, [] { return false; }});
        std::vector<std::string> stops;
        app.setInputStopHandler([&](int status, const std::string& reason) {
            stops.push_back(std::to_string(status) + " " + reason + " @" + std::to_string(app.displayLinkFires()));
        });
        app.setInputScript(Script(c.script));
        host::DisplayLink link([](host::DisplayLink&) {});
        link.addToRunLoop(caseLoop);
        app.launch();
        caseLoop.runRefreshes(10);
        EXPECT_EQ(stops, (std::vector<std::string>{"3 " + std::string(c.reason) + " @" + std::to_string(c.stoppedAt)}))
            << c.script;
        EXPECT_TRUE(keys.empty()) << c.script;
        EXPECT_TRUE(app.inputStopped()) << c.script;
        link.invalidate();
    }
}

// Frames in which the game is still loading what its frame could not finish
// (a load past its allowance on a busy machine, at refreshes 2 to 6) do not
// count towards a wait's frames: a home that comes late by them is still
// waited for, and the lines below count from the frame it came in; a wait
// for what never comes still runs out, later by those frames.
TEST_F(ApplicationTest, AWaitsFramesDoNotRunWhileTheGameIsStillLoading) {
    struct Case {
        const char* script;
        std::vector<std::string> applied;
        std::vector<std::string> stops;
    };
    const Case cases[] = {
        {"frame 1 wait-object Home 3\nframe 1 tap-object Home\n", {"1@1", "1@8", "2@9"}, {}},
        {"frame 1 wait-pressable Home 3\nframe 1 tap-object Home\n", {"1@1", "1@8", "2@9"}, {}},
        {"frame 1 wait-object Ghost 3\nframe 0 key a down\n",
         {"1@1"},
         {"3 wait-object: no active object named \"Ghost\" after 3 frames (line 1) @9"}},
    };
    for (const Case& c : cases) {
        host::RunLoop caseLoop{&clock};
        Application app(options, &delegate, &caseLoop);
        const auto fires = [&app] { return app.displayLinkFires(); };
        app.setObjectQueries({[&](const std::string& name) { return name == "Home" && fires() >= 8; },
                              [](const std::string&, host::Point& at, std::string&) {
                                  at = host::Point{10, 20};
                                  return true;
                              },
                              nullptr, nullptr, [&] { return fires() >= 2 && fires() <= 6; }});
        std::vector<std::string> applied, stops;
        app.setInputLineObserver([&](const host::InputEvent& e, int64_t frame) {
            applied.push_back(std::to_string(e.line) + "@" + std::to_string(frame));
        });
        app.setInputStopHandler([&](int status, const std::string& reason) {
            stops.push_back(std::to_string(status) + " " + reason + " @" + std::to_string(fires()));
        });
        app.setInputScript(Script(c.script));
        host::DisplayLink link([](host::DisplayLink&) {});
        link.addToRunLoop(caseLoop);
        app.launch();
        caseLoop.runRefreshes(12);
        EXPECT_EQ(applied, c.applied) << c.script;
        EXPECT_EQ(stops, c.stops) << c.script;
        link.invalidate();
    }
}

// A tap on what the line above waited for waits, while that object is there
// and made to take touches but takes none yet (a button under a loading
// page), until it takes them or the wait's FRAMES run out, and the lines
// below move on with it; a tap that can be taken at its frame keeps it, and
// so does one on an object with nothing to take touches (no collider).
TEST_F(ApplicationTest, ATapOnWhatTheWaitAboveFoundWaitsUntilItTakesTouches) {
    constexpr int64_t kNever = 1000;
    struct Case {
        bool touchable;
        int64_t pressableFrom;
        std::vector<std::string> applied;
    };
    const Case cases[] = {
        {true, 9, {"1@1", "1@2", "2@9", "3@10"}},
        {true, 1, {"1@1", "1@2", "2@4", "3@5"}},
        {false, kNever, {"1@1", "1@2", "2@4", "3@5"}},
        {true, kNever, {"1@1", "1@2", "2@24", "3@25"}},
    };
    for (const Case& c : cases) {
        host::RunLoop caseLoop{&clock};
        Application app(options, &delegate, &caseLoop);
        const auto fires = [&app] { return int64_t(app.displayLinkFires()); };
        host::Application::ObjectQueries queries{[&](const std::string&) { return fires() >= 2; },
                                                 [](const std::string&, host::Point& at, std::string&) {
                                                     at = host::Point{10, 20};
                                                     return true;
                                                 },
                                                 [&](const std::string&) { return fires() >= c.pressableFrom; }};
        queries.touchable = [&](const std::string&) { return c.touchable; };
        app.setObjectQueries(std::move(queries));
        std::vector<std::string> applied;
        app.setInputLineObserver([&](const host::InputEvent& e, int64_t frame) {
            applied.push_back(std::to_string(e.line) + "@" + std::to_string(frame));
        });
        app.setKeyHandler([](const std::string&, bool) {});
        app.setInputScript(Script("frame 1 wait-object Home 20\nframe 2 tap-object Home\nframe 3 key a down\n"));
        host::DisplayLink link([](host::DisplayLink&) {});
        link.addToRunLoop(caseLoop);
        app.launch();
        caseLoop.runRefreshes(30);
        EXPECT_EQ(applied, c.applied) << c.touchable << " " << c.pressableFrom;
        EXPECT_FALSE(app.inputStopped());
        link.invalidate();
    }
}

TEST_F(ApplicationTest, ResignWritesNothingButTheShellsSynchronizeDoes) {
    // The shell saves the defaults on pause; the file must then parse.
    Application app(options, &delegate, &loop);
    app.launch();
    app.deliverAppEvent(AppEvent::Resign);
    ASSERT_TRUE(host::UserDefaults::standard().synchronize());
    host::Value file;
    std::string path = home.path() + "/Library/Preferences/org.orvan.player.plist";
    ASSERT_TRUE(host::ReadPropertyListFile(path, file));
    EXPECT_TRUE(file.isDictionary());
    // The command-line languages stay out of the file.
    EXPECT_EQ(file.find("AppleLanguages"), nullptr);
}

// The scheduled notifications outlive the application, as the system keeps
// them: the next one made on the home has those still to come (the one
// whose date passed meanwhile was shown while it was away), and every
// scheduling and cancel is told with the input's frame.
TEST_F(ApplicationTest, ScheduledNotificationsAreKeptForTheNextLaunchUntilTheirDatePasses) {
    options.now = 17672688000000000;  // 2026-01-01 12:00:00 UTC
    const double noon = 788918400.0 + 12 * 3600;
    const auto notification = [&](double after, const char* body) {
        host::LocalNotification n;
        n.fireDate = noon + after;
        n.alertTitle = "Play";
        n.alertBody = body;
        return n;
    };
    {
        Application app(options, &delegate, &loop);
        EXPECT_TRUE(app.scheduledLocalNotifications().empty());
        app.scheduleLocalNotification(notification(60, "soon"));
        app.scheduleLocalNotification(notification(3600, "later"));
        app.scheduleLocalNotification(notification(7200, "dropped"));
        app.cancelLocalNotification(notification(7200, "dropped"));
        const auto& changes = app.notificationChanges();
        ASSERT_EQ(changes.size(), 4u);
        EXPECT_FALSE(changes[2].cancelled);
        EXPECT_TRUE(changes[3].cancelled);
        EXPECT_EQ(changes[3].notification.alertBody, "dropped");
    }
    options.now = 17672691000000000;  // five minutes on: "soon" has been shown
    {
        Application app(options, &delegate, &loop);
        ASSERT_EQ(app.scheduledLocalNotifications().size(), 1u);
        EXPECT_EQ(app.scheduledLocalNotifications()[0], notification(3600, "later"));
        EXPECT_TRUE(app.notificationChanges().empty());
        app.cancelAllLocalNotifications();
        ASSERT_EQ(app.notificationChanges().size(), 1u);
        EXPECT_TRUE(app.notificationChanges()[0].cancelled);
        EXPECT_EQ(app.notificationChanges()[0].notification.alertBody, "later");
    }
    Application app(options, &delegate, &loop);
    EXPECT_TRUE(app.scheduledLocalNotifications().empty());
    host::Value kept;
    ASSERT_TRUE(host::ReadPropertyListFile(home.path() + "/" + Application::kScheduledNotificationsFile, kept));
    EXPECT_TRUE(kept.isArray() && kept.arrayValue().empty());
}

TEST(HostApplicationMain, BadOptionOrScriptEndsWithStatusTwo) {
    RecordingDelegate delegate;
    const char* args[] = {"/some/where/player", "--frames", "zero"};
    testing::internal::CaptureStderr();
    int status = host::HostApplicationMain(3, const_cast<char**>(args), &delegate);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, "player: option --frames needs a whole number of at least 1, not \"zero\"\n" +
                       host::HostOptionsUsage("player"));

    hosttest::TempFolder dir;
    std::string script = dir.file("in.txt");
    hosttest::WriteText(script, "frame 1 wave\n");
    const char* args2[] = {"player", "--input", script.c_str()};
    testing::internal::CaptureStderr();
    status = host::HostApplicationMain(3, const_cast<char**>(args2), &delegate);
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, "player: " + script + ":1: unknown event \"wave\"\n");
    EXPECT_TRUE(delegate.calls.empty());
}

namespace {

// A delegate that keeps what the location service told it.
struct LocationLog final : host::LocationManagerDelegate {
    std::vector<std::string> lines;
    void didUpdateToLocation(const host::Location& l, const host::Location* old) override {
        lines.push_back("location " + std::to_string(int(l.latitude)) + (old ? " after one" : " first"));
    }
    void didUpdateHeading(const host::Heading& h) override {
        lines.push_back("heading " + std::to_string(int(h.magneticHeading)));
    }
    bool shouldDisplayHeadingCalibration() override { return false; }
    void didFail(const char*) override { lines.push_back("failed"); }
};

}  // namespace

TEST_F(ApplicationTest, ScriptedPadsAndLocationsReachTheirServices) {
    Application app(options, &delegate, &loop);
    host::GameController::disconnectAll();
    LocationLog log;
    host::LocationManager::shared().setDelegate(&log);
    int pauses = 0;
    const char* const lines[] = {"frame 1 pad 2 button x down", "frame 1 pad 2 axis rightX 0.25", "frame 1 pad 2 pause",
                                 "frame 1 location 48 2 30 5 10", "frame 1 location 49 2 30 5 10",
                                 "frame 1 heading 10 12 1 2 3",   "frame 1 location fail"};
    for (const char* line : lines) {
        host::InputEvent e;
        ASSERT_EQ(host::ParseInputLine(line, e, nullptr), host::InputLineResult::Event) << line;
        if (e.kind == host::InputEventKind::PadPause)
            host::GameController::connect(2).setControllerPausedHandler([&](host::GameController&) { ++pauses; });
        app.applyInputEvent(e);
    }
    ASSERT_EQ(host::GameController::controllers().size(), 2u) << "pad 2 connects pads up to it";
    EXPECT_TRUE(host::GameController::connect(2).pressed(host::GameController::kX));
    EXPECT_FALSE(host::GameController::connect(1).pressed(host::GameController::kX));
    EXPECT_FLOAT_EQ(host::GameController::connect(2).axis(host::GameController::kRightX), 0.25f);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"location 48 first", "location 49 after one", "heading 10", "failed"}));
    host::LocationManager::shared().reset();
    host::GameController::disconnectAll();
}
