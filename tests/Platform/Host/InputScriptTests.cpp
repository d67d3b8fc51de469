#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "Platform/Host/GameController.h"
#include "Platform/Host/InputScript.h"
#include "Platform/Host/LocalNotification.h"

using host::AppEvent;
using host::InputEvent;
using host::InputEventKind;
using host::InputLineResult;
using host::TouchPhase;

TEST(InputScript, ParsesEveryEvent) {
    InputEvent e;
    std::string error;
    auto parse = [&](const char* line) {
        e = InputEvent();
        return host::ParseInputLine(line, e, &error);
    };

    ASSERT_EQ(parse("frame 3 touch began id=2 x=10.5 y=20 tap=2 view=toolbar"), InputLineResult::Event) << error;
    EXPECT_EQ(e.frame, 3);
    EXPECT_EQ(e.kind, InputEventKind::Touch);
    EXPECT_EQ(e.phase, TouchPhase::Began);
    EXPECT_EQ(e.id, 2);
    EXPECT_DOUBLE_EQ(e.x, 10.5);
    EXPECT_DOUBLE_EQ(e.y, 20);
    EXPECT_EQ(e.tapCount, 2);
    EXPECT_EQ(e.view, "toolbar");

    ASSERT_EQ(parse("  frame 0 touch cancelled y=-1 x=+4 id=0"), InputLineResult::Event) << error;
    EXPECT_EQ(e.phase, TouchPhase::Cancelled);
    EXPECT_EQ(e.tapCount, -1);
    EXPECT_TRUE(e.view.empty());
    EXPECT_DOUBLE_EQ(e.x, 4);

    ASSERT_EQ(parse("frame 1 touch vanish id=7"), InputLineResult::Event);
    EXPECT_EQ(e.kind, InputEventKind::TouchVanish);
    EXPECT_EQ(e.id, 7);

    ASSERT_EQ(parse("frame 2 accel 0.5 -1 0"), InputLineResult::Event);
    EXPECT_EQ(e.kind, InputEventKind::Accel);
    EXPECT_FLOAT_EQ(e.accel[0], 0.5f);
    EXPECT_FLOAT_EQ(e.accel[1], -1.0f);

    ASSERT_EQ(parse("frame 2 key \"left shift\" down"), InputLineResult::Event);
    EXPECT_EQ(e.key, "left shift");
    EXPECT_TRUE(e.down);

    ASSERT_EQ(parse("frame 4 keyboard text \"say \\\"hi\\\" \\\\ now\""), InputLineResult::Event) << error;
    EXPECT_EQ(e.kind, InputEventKind::KeyboardText);
    EXPECT_EQ(e.text, "say \"hi\" \\ now");
    ASSERT_EQ(parse("frame 4 keyboard text \"\""), InputLineResult::Event);
    EXPECT_EQ(e.text, "");
    ASSERT_EQ(parse("frame 4 keyboard done"), InputLineResult::Event);
    EXPECT_EQ(e.kind, InputEventKind::KeyboardDone);
    ASSERT_EQ(parse("frame 4 keyboard cancel"), InputLineResult::Event);
    EXPECT_EQ(e.kind, InputEventKind::KeyboardCancel);

    ASSERT_EQ(parse("frame 5 orientation landscapeLeft"), InputLineResult::Event);
    EXPECT_EQ(e.orientation, 3);
    ASSERT_EQ(parse("frame 5 orientation 6"), InputLineResult::Event);
    EXPECT_EQ(e.orientation, 6);

    const std::pair<const char*, AppEvent> apps[] = {
        {"resign", AppEvent::Resign},         {"background", AppEvent::Background},
        {"foreground", AppEvent::Foreground}, {"active", AppEvent::Active},
        {"terminate", AppEvent::Terminate},   {"memwarn", AppEvent::MemoryWarning}};
    for (const auto& [word, app] : apps) {
        ASSERT_EQ(parse((std::string("frame 9 app ") + word).c_str()), InputLineResult::Event) << word;
        EXPECT_EQ(e.app, app);
    }

    ASSERT_EQ(parse("frame 6 screen connect id=1 1024x768 scale=2"), InputLineResult::Event) << error;
    EXPECT_EQ(e.kind, InputEventKind::ScreenConnect);
    EXPECT_EQ(e.id, 1);
    EXPECT_DOUBLE_EQ(e.width, 1024);
    EXPECT_DOUBLE_EQ(e.height, 768);
    EXPECT_DOUBLE_EQ(e.scale, 2);
    ASSERT_EQ(parse("frame 6 screen connect 640x480 id=3"), InputLineResult::Event) << error;
    EXPECT_DOUBLE_EQ(e.scale, 1);
    ASSERT_EQ(parse("frame 7 screen disconnect id=1"), InputLineResult::Event);
    EXPECT_EQ(e.kind, InputEventKind::ScreenDisconnect);

    ASSERT_EQ(parse("frame 8 pad 2 button x down"), InputLineResult::Event) << error;
    EXPECT_EQ(e.kind, InputEventKind::PadButton);
    EXPECT_EQ(e.pad, 2);
    EXPECT_EQ(e.padElement, host::GameController::kX);
    EXPECT_TRUE(e.down);
    ASSERT_EQ(parse("frame 8 pad 1 axis leftY -0.5"), InputLineResult::Event) << error;
    EXPECT_EQ(e.kind, InputEventKind::PadAxis);
    EXPECT_EQ(e.padElement, host::GameController::kLeftY);
    EXPECT_DOUBLE_EQ(e.values[0], -0.5);
    ASSERT_EQ(parse("frame 8 pad 1 pause"), InputLineResult::Event);
    EXPECT_EQ(e.kind, InputEventKind::PadPause);
    ASSERT_EQ(parse("frame 8 location 48.5 -2.25 30 5 10"), InputLineResult::Event) << error;
    EXPECT_EQ(e.kind, InputEventKind::Location);
    EXPECT_DOUBLE_EQ(e.values[1], -2.25);
    EXPECT_DOUBLE_EQ(e.values[4], 10);
    ASSERT_EQ(parse("frame 8 location fail"), InputLineResult::Event);
    EXPECT_EQ(e.kind, InputEventKind::LocationFail);
    ASSERT_EQ(parse("frame 8 heading 10 12 1 2 3"), InputLineResult::Event) << error;
    EXPECT_EQ(e.kind, InputEventKind::Heading);
    EXPECT_DOUBLE_EQ(e.values[0], 10);

    ASSERT_EQ(parse("frame 9 photo-access 2"), InputLineResult::Event) << error;
    EXPECT_EQ(e.kind, InputEventKind::PhotoAccess);
    EXPECT_EQ(e.id, 2);

    ASSERT_EQ(parse("frame 9 alert-button 1"), InputLineResult::Event) << error;
    EXPECT_EQ(e.kind, InputEventKind::AlertButton);
    EXPECT_EQ(e.id, 1);

    ASSERT_EQ(parse("frame 10 quit"), InputLineResult::Event);
    EXPECT_EQ(e.kind, InputEventKind::Quit);

    EXPECT_EQ(parse(""), InputLineResult::Blank);
    EXPECT_EQ(parse("   \t"), InputLineResult::Blank);
    EXPECT_EQ(parse("  # a comment"), InputLineResult::Blank);
}

TEST(InputScript, BadLinesSayWhy) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"touch began id=1 x=1 y=1", "expected \"frame N EVENT\", not \"touch\""},
        {"frame", "missing frame number"},
        {"frame -1 quit", "bad frame number \"-1\""},
        {"frame x quit", "bad frame number \"x\""},
        {"frame 1", "missing event after the frame number"},
        {"frame 1 jump", "unknown event \"jump\""},
        {"frame 1 touch", "touch needs a phase (began, moved, ended, cancelled or vanish)"},
        {"frame 1 touch pressed id=1 x=1 y=1", "unknown touch phase \"pressed\""},
        {"frame 1 touch began x=1 y=1", "missing id="},
        {"frame 1 touch began id=1 x=1", "touch needs x= and y="},
        {"frame 1 touch began id=1 x=one y=1", "bad x \"one\""},
        {"frame 1 touch began id=1 x=inf y=1", "bad x \"inf\""},
        {"frame 1 touch began id=-2 x=1 y=1", "bad id \"-2\""},
        {"frame 1 touch began id=1 x=1 y=1 force=3", "unknown attribute \"force\""},
        {"frame 1 touch began id=1 id=2 x=1 y=1", "attribute \"id\" given twice"},
        {"frame 1 touch began id=1 x=1 y=1 tap=-1", "bad tap \"-1\""},
        {"frame 1 touch began id=1 x=1 y=1 extra", "unexpected \"extra\" (expected key=value)"},
        {"frame 1 touch vanish id=1 x=2", "unknown attribute \"x\""},
        {"frame 1 accel 1 2", "expected accel X Y Z"},
        {"frame 1 accel 1 2 z", "bad acceleration \"z\""},
        {"frame 1 key space", "expected key NAME down|up"},
        {"frame 1 key space held", "expected down or up, not \"held\""},
        {"frame 1 keyboard text", "expected keyboard text \"...\""},
        {"frame 1 keyboard text \"open", "missing closing quote"},
        {"frame 1 keyboard text \"a\\qb\"", "unknown escape \\q in quoted text"},
        {"frame 1 keyboard close", "expected keyboard text \"...\", keyboard done or keyboard cancel"},
        {"frame 1 orientation sideways", "unknown orientation \"sideways\""},
        {"frame 1 orientation 7", "unknown orientation \"7\""},
        {"frame 1 app sleep", "unknown app event \"sleep\""},
        {"frame 1 app", "expected app resign|background|foreground|active|terminate|memwarn"},
        {"frame 1 screen connect id=1", "screen connect needs one size WxH"},
        {"frame 1 screen connect id=1 100by200", "bad screen size \"100by200\" (expected WxH)"},
        {"frame 1 screen connect id=1 100x200 scale=0", "bad scale \"0\""},
        {"frame 1 screen connect id=0 100x200", "screen id 0 is the main screen"},
        {"frame 1 screen rotate id=1", "unknown screen event \"rotate\""},
        {"frame 1 quit now", "expected nothing after quit"},
        {"frame 1 pad 0 pause", "expected pad N (1 to 16) button|axis|pause ..."},
        {"frame 1 pad 1 button z down", "unknown pad button \"z\""},
        {"frame 1 pad 1 button a held", "expected down or up, not \"held\""},
        {"frame 1 pad 1 axis leftX 2", "bad axis value \"2\" (-1 to 1)"},
        {"frame 1 pad 1 axis tilt 0", "unknown pad axis \"tilt\""},
        {"frame 1 pad 1 shake", "expected pad N button|axis|pause ..."},
        {"frame 1 location 1 2", "expected location LAT LON ALT HACC VACC or location fail"},
        {"frame 1 heading 1 2 3 4 q", "bad number \"q\""},
        {"frame 1 swipe", "expected swipe left|right|up|down [FRAMES] [from NAME]"},
        {"frame 1 swipe sideways", "unknown swipe direction \"sideways\""},
        {"frame 1 swipe left 0", "bad swipe frame count \"0\""},
        {"frame 1 swipe left 4 fast", "expected swipe left|right|up|down [FRAMES] [from NAME]"},
        {"frame 1 swipe left 4 from Wheel 2", "expected swipe left|right|up|down [FRAMES] [from NAME]"},
        {"frame 1 swipe left from \"\"", "empty object name"},
        {"frame 1 swipe from Wheel", "unknown swipe direction \"from\""},
        {"frame 1 tap 10", "expected tap X Y"},
        {"frame 1 tap 10 y", "bad y \"y\""},
        {"frame 1 tap-object", "expected tap-object NAME"},
        {"frame 1 tap-object \"\"", "empty object name"},
        {"frame 1 wait-object", "expected wait-object NAME [FRAMES]"},
        {"frame 1 wait-object Player -5", "bad wait frame count \"-5\""},
        {"frame 1 wait-pressable", "expected wait-pressable NAME [FRAMES] [closing NAME]"},
        {"frame 1 wait-pressable Player 5 6", "expected wait-pressable NAME [FRAMES] [closing NAME]"},
        {"frame 1 wait-pressable Player 5 closing", "expected wait-pressable NAME [FRAMES] [closing NAME]"},
        {"frame 1 wait-pressable Player closing \"\"", "empty object name"},
        {"frame 1 wait-object Player 5 closing Notice", "expected wait-object NAME [FRAMES]"},
        {"frame 1 wait-event", "expected wait-event NAME [FRAMES]"},
        {"frame 1 wait-event RunStarted 5 6", "expected wait-event NAME [FRAMES]"},
        {"frame 1 wait-event RunStarted soon", "bad wait frame count \"soon\""},
        {"frame 1 wait-event \"\"", "empty event name"},
        {"frame 1 wait-clock 5 6", "expected wait-clock [FRAMES]"},
        {"frame 1 wait-clock soon", "bad wait frame count \"soon\""},
        {"frame 1 photo-access 4", "bad photo access \"4\""},
        {"frame 1 photo-access", "expected photo-access 0|1|2|3"},
        {"frame 1 alert-button -1", "bad alert button \"-1\""},
        {"frame 1 alert-button", "expected alert-button N"},
    };
    for (const Case& c : cases) {
        InputEvent e;
        std::string error;
        EXPECT_EQ(host::ParseInputLine(c.line, e, &error), InputLineResult::Error) << c.line;
        EXPECT_EQ(error, c.reason) << c.line;
    }
}

TEST(InputScript, ScriptSortsByFrameStablyAndNamesTheBadLine) {
    host::InputScript script;
    std::string error;
    ASSERT_TRUE(host::ParseInputScript("# taps\n"
                                       "frame 5 key a down\n"
                                       "\n"
                                       "frame 2 key b down\n"
                                       "frame 5 key c down\n"
                                       "frame 2 key d up\n",
                                       script, &error))
        << error;
    std::vector<std::string> order;
    for (const InputEvent& e : script.events) order.push_back(e.key + std::to_string(e.line));
    EXPECT_EQ(order, (std::vector<std::string>{"b4", "d6", "a2", "c5"}));

    host::InputScript untouched = script;
    EXPECT_FALSE(host::ParseInputScript("frame 1 quit\nframe 2 fly\n", script, &error));
    EXPECT_EQ(error, "line 2: unknown event \"fly\"");
    EXPECT_EQ(script.events.size(), untouched.events.size());

    hosttest::TempFolder dir;
    std::string path = dir.file("in.txt");
    hosttest::WriteText(path, "frame 1 quit\n\nframe x quit\n");
    EXPECT_FALSE(host::LoadInputScript(path, script, &error));
    EXPECT_EQ(error, path + ":3: bad frame number \"x\"");
    EXPECT_FALSE(host::LoadInputScript(dir.file("none.txt"), script, &error));
    EXPECT_EQ(error, "cannot read input script " + dir.file("none.txt"));
    // A folder reads as no lines at all: refused, not played as an empty script.
    EXPECT_FALSE(host::LoadInputScript(dir.path(), script, &error));
    EXPECT_EQ(error, "the input script " + dir.path() + " is a folder");
    // Bytes that are not UTF-8, in a quoted name or anywhere else.
    for (const char* bad : {"frame 2 tap-object \"caf\xe9\"\n", "frame 2 key \xc0\xaf down\n",
                            "frame 2 quit \xed\xa0\x80\n", "frame 2 quit \xf4\x90\x80\x80\n", "frame 2 quit \xe2\x82\n"}) {
        hosttest::WriteText(path, std::string("frame 1 quit\n") + bad);
        EXPECT_FALSE(host::LoadInputScript(path, script, &error)) << bad;
        EXPECT_EQ(error, path + ":2: the line is not UTF-8 text") << bad;
    }
    EXPECT_TRUE(host::ParseInputScript("frame 1 tap-object \"caf\xc3\xa9 \xf0\x9f\x8f\x83\"\n", script, &error))
        << error;
}

TEST(InputScript, GameRunLinesAndTheSegmentsWaitsStart) {
    host::InputScript script;
    std::string error;
    ASSERT_TRUE(host::ParseInputScript("frame 9 swipe up\n"
                                       "frame 2 swipe left 7\n"
                                       "frame 3 wait-object \"Play Button\"\n"
                                       "frame 1 tap-object \"Play Button\"\n"
                                       "  frame 0 tap 12.5 40  \n"
                                       "frame 4 wait-object Track 30\n"
                                       "frame 2 quit\n"
                                       "frame 3 wait-pressable Menu 90\n"
                                       "frame 1 tap-object Menu\n"
                                       "frame 2 wait-pressable Menu closing \"Reward Notice\"\n"
                                       "frame 3 wait-pressable Menu 40 closing Notice\n",
                                       script, &error))
        << error;
    ASSERT_EQ(script.events.size(), 11u);
    struct Expected {
        int line;
        int segment;
        InputEventKind kind;
    };
    const Expected expected[] = {
        {2, 0, InputEventKind::Swipe},      {3, 0, InputEventKind::WaitObject}, {1, 0, InputEventKind::Swipe},
        {5, 1, InputEventKind::Tap},        {4, 1, InputEventKind::TapObject},  {6, 1, InputEventKind::WaitObject},
        {7, 2, InputEventKind::Quit},       {8, 2, InputEventKind::WaitObject}, {9, 3, InputEventKind::TapObject},
        {10, 3, InputEventKind::WaitObject}, {11, 4, InputEventKind::WaitObject},
    };
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(script.events[i].line, expected[i].line) << i;
        EXPECT_EQ(script.events[i].segment, expected[i].segment) << i;
        EXPECT_EQ(script.events[i].kind, expected[i].kind) << i;
    }
    const InputEvent& left = script.events[0];
    EXPECT_EQ(left.count, 7);
    EXPECT_EQ(left.values[0], -1);
    EXPECT_EQ(left.values[1], 0);
    EXPECT_EQ(script.events[2].count, 4) << "a swipe lasts 4 frames by default";
    EXPECT_EQ(script.events[2].values[1], -1) << "up is towards the top of the view";
    EXPECT_EQ(script.events[1].objectName, "Play Button");
    EXPECT_EQ(script.events[1].count, 600) << "a wait lasts 600 frames by default";
    EXPECT_EQ(script.events[5].count, 30);
    EXPECT_FALSE(script.events[5].pressable);
    EXPECT_TRUE(script.events[7].pressable) << "a wait-pressable line waits as a wait-object line does, and more";
    EXPECT_EQ(script.events[7].count, 90);
    EXPECT_EQ(script.events[7].closing, "");
    EXPECT_EQ(script.events[9].objectName, "Menu");
    EXPECT_EQ(script.events[9].count, 600);
    EXPECT_EQ(script.events[9].closing, "Reward Notice");
    EXPECT_EQ(script.events[10].count, 40);
    EXPECT_EQ(script.events[10].closing, "Notice");
    EXPECT_EQ(script.events[3].x, 12.5);
    EXPECT_EQ(script.events[3].source, "frame 0 tap 12.5 40");
    EXPECT_EQ(left.objectName, "") << "a swipe starts at the view's centre unless it names where";

    // A wait for an event of the game's bus starts a segment as the other waits do.
    host::InputScript events;
    ASSERT_TRUE(host::ParseInputScript("frame 5 tap-object PlayButton\n"
                                       "frame 5 wait-event RunStarted 90\n"
                                       "frame 1 swipe up\n"
                                       "frame 2 wait-event \"Run Ended\"\n"
                                       "frame 3 quit\n"
                                       "frame 3 wait-clock\n"
                                       "frame 1 wait-clock 30\n",
                                       events, &error))
        << error;
    ASSERT_EQ(events.events.size(), 7u);
    EXPECT_EQ(events.events[1].kind, InputEventKind::WaitEvent);
    EXPECT_EQ(events.events[1].eventName, "RunStarted");
    EXPECT_EQ(events.events[1].count, 90);
    EXPECT_EQ(events.events[3].eventName, "Run Ended");
    EXPECT_EQ(events.events[3].count, 600);
    EXPECT_EQ((std::vector<int>{events.events[0].segment, events.events[1].segment, events.events[2].segment,
                                events.events[3].segment, events.events[4].segment, events.events[5].segment,
                                events.events[6].segment}),
              (std::vector<int>{0, 0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(events.events[5].kind, InputEventKind::WaitClock);
    EXPECT_EQ(events.events[5].count, 600);
    EXPECT_EQ(events.events[6].count, 30);

    // A swipe may start on a named object, with or without its frames.
    for (const auto& [line, frames] : {std::pair<const char*, int64_t>{"frame 3 swipe down 6 from \"Map View\"", 6},
                                       {"frame 3 swipe down from \"Map View\"", 4}}) {
        InputEvent e;
        ASSERT_EQ(host::ParseInputLine(line, e, &error), InputLineResult::Event) << line << ": " << error;
        EXPECT_EQ(e.kind, InputEventKind::Swipe) << line;
        EXPECT_EQ(e.objectName, "Map View") << line;
        EXPECT_EQ(e.count, frames) << line;
        EXPECT_EQ(e.values[1], 1) << line;
    }
}

// A pinch is out (apart) or in (together), 10 frames unless given, about
// the view's centre unless it names an object.
TEST(InputScript, PinchLinesGiveTheirWayFramesAndCentre) {
    struct Case {
        const char* line;
        double way;
        int64_t frames;
        const char* at;
    };
    for (const Case& c : {Case{"frame 2 pinch out", 1, 10, ""}, Case{"frame 2 pinch in 6", -1, 6, ""},
                          Case{"frame 2 pinch out 4 at \"Map View\"", 1, 4, "Map View"},
                          Case{"frame 2 pinch in at Map", -1, 10, "Map"}}) {
        InputEvent e;
        std::string error;
        ASSERT_EQ(host::ParseInputLine(c.line, e, &error), InputLineResult::Event) << c.line << ": " << error;
        EXPECT_EQ(e.kind, InputEventKind::Pinch) << c.line;
        EXPECT_EQ(e.values[0], c.way) << c.line;
        EXPECT_EQ(e.count, c.frames) << c.line;
        EXPECT_EQ(e.objectName, c.at) << c.line;
    }
    for (const char* bad : {"frame 2 pinch", "frame 2 pinch wide", "frame 2 pinch out 0", "frame 2 pinch in 3 4",
                            "frame 2 pinch out at \"\""}) {
        InputEvent e;
        std::string error;
        EXPECT_EQ(host::ParseInputLine(bad, e, &error), InputLineResult::Error) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(InputScript, NotifyLinesCarryTheirJsonAsIs) {
    InputEvent e;
    std::string error;
    ASSERT_EQ(host::ParseInputLine("frame 30 notify remote {\"aps\":{\"alert\":\"Hi there\",\"badge\":3}}", e, &error),
              InputLineResult::Event)
        << error;
    EXPECT_EQ(e.frame, 30);
    EXPECT_EQ(e.kind, host::InputEventKind::NotifyRemote);
    const host::Value* aps = e.payload.find("aps");
    ASSERT_NE(aps, nullptr);
    EXPECT_EQ(aps->find("alert")->stringValue(), "Hi there");
    EXPECT_EQ(aps->find("badge")->numberTypeCode(), 'i');
    ASSERT_EQ(host::ParseInputLine("frame 2 notify local {\"alertBody\":\"x\",\"fireDate\":1.5}", e, &error),
              InputLineResult::Event);
    EXPECT_EQ(e.kind, host::InputEventKind::NotifyLocal);
    EXPECT_EQ(host::LocalNotificationFromValue(e.payload).fireDate, std::optional<double>(1.5));

    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"frame 1 notify remote {\"aps\":", "notify remote needs a JSON object"},
        {"frame 1 notify remote [1]", "expected notify local {...} or notify remote {...}"},
        {"frame 1 notify later {}", "expected notify local {...} or notify remote {...}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::ParseInputLine(c.line, e, &error), InputLineResult::Error) << c.line;
        EXPECT_EQ(error, c.reason) << c.line;
    }
}
