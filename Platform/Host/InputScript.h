#pragma once
#include "Platform/Host/Value.h"
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Host/Touch.h"

namespace host {

// A scripted input, one event per line: "frame N EVENT", applied right
// before the display-link fire that starts frame N. Blank lines and lines
// whose first non-blank character is '#' are skipped. Tokens are separated
// by blanks; double quotes group a token (\" and \\ escape inside them).
//
//   touch began|moved|ended|cancelled id=K x=X y=Y [tap=T] [view=V]
//   touch vanish id=K
//   accel X Y Z
//   key NAME down|up
//   keyboard text "..." | keyboard done | keyboard cancel
//   orientation O          (0 to 6, or unknown, portrait, portraitUpsideDown,
//                           landscapeLeft, landscapeRight, faceUp, faceDown)
//   photo-access N         (the photo album's access from now: 0 to 3)
//   app resign|background|foreground|active|terminate|memwarn
//   screen connect id=K WxH [scale=S]
//   screen disconnect id=K
//   pad N button NAME down|up   (controller N from 1; NAME as GameController names it)
//   pad N axis NAME V
//   pad N pause
//   location LAT LON ALT HACC VACC | location fail
//   heading MAGNETIC TRUE X Y Z
//   quit
//   swipe left|right|up|down [FRAMES] [from NAME]   (a touch from the main
//                           view's centre, or the named active object's
//                           screen centre as tap-object finds it, 30 points
//                           a frame for FRAMES frames, default 4)
//   pinch in|out [FRAMES] [at NAME]  (two touches side by side about the
//                           main view's centre, or the named active object's
//                           screen centre as tap-object finds it, 16 points
//                           apart at their near end, each moving 3 points a
//                           frame for FRAMES frames, default 10: out moves
//                           them apart from there, in starts them that far
//                           apart and brings them back together)
//   tap X Y                 (a touch down at the frame, up at the next)
//   tap-object NAME         (a tap at the screen centre of the named active
//                           object; without one the run stops, status 3;
//                           a NAME with slashes no object has is a path,
//                           "Grid/#2/RowBuy": RowBuy under Grid's third child)
//   wait-object NAME [FRAMES]  (the lines below wait until an active object
//                           of the name exists, their frame numbers then
//                           counting from there; past FRAMES, default 600,
//                           the run stops with status 3)
//   wait-pressable NAME [FRAMES] [closing OTHER]  (as wait-object, until
//                           the active object of the name takes touches:
//                           its collider is on, as a button's is unless it
//                           is switched off; with closing, meanwhile OTHER
//                           is tapped each time it comes to take touches,
//                           as a player closes the notices that come up)
//   wait-event NAME [FRAMES]  (as wait-object, until the game's event bus
//                           has sent the event NAME; the lines below count
//                           from the frame it was sent in)
//   wait-clock [FRAMES]     (as wait-event, until the game's clock runs
//                           (its time scale above 0); the lines below count
//                           from the first frame whose update it runs in,
//                           or from the line's own frame when it runs)
//
// Touch positions are points from the top-left corner of the view (by name;
// the main view when absent). Screen sizes are points, like --screen.
enum class InputEventKind {
    Touch,
    TouchVanish,
    Accel,
    Key,
    KeyboardText,
    KeyboardDone,
    KeyboardCancel,
    Orientation,
    App,
    ScreenConnect,
    ScreenDisconnect,
    PadButton,
    PadAxis,
    PadPause,
    Location,
    LocationFail,
    Heading,
    Quit,
    NotifyLocal,   // payload: the notification's fields
    NotifyRemote,  // payload: the remote payload
    Swipe,         // values[0..1]: the direction in view points; count: frames
    Pinch,         // values[0]: +1 apart (out), -1 together (in); count: frames; objectName: the centre
    Tap,           // x, y
    TapObject,     // objectName
    WaitObject,    // objectName; count: frames; pressable: wait-pressable
    PhotoAccess,   // id: the access, 0 to 3
    AlertButton,   // id: the button of the alert on top, 0 its cancel button
    WaitEvent,     // eventName; count: frames
    WaitClock,     // count: frames
};

enum class AppEvent { Resign, Background, Foreground, Active, Terminate, MemoryWarning };

struct InputEvent {
    int64_t frame = 0;  // from the start, or from the end of the last wait-object above
    int line = 0;
    int segment = 0;     // wait lines (wait-object, wait-pressable, wait-event, wait-clock) above this one
    std::string source;  // the line as written, without surrounding blanks
    InputEventKind kind = InputEventKind::Quit;

    TouchPhase phase = TouchPhase::Began;  // Touch
    int id = 0;                            // Touch, TouchVanish, Screen*
    double x = 0, y = 0;                   // Touch
    int tapCount = -1;                     // Touch; -1: not given
    std::string view;                      // Touch; empty: the main view

    float accel[3] = {0, 0, 0};  // Accel

    std::string key;  // Key
    bool down = false;

    std::string text;  // KeyboardText

    int orientation = 0;  // Orientation

    AppEvent app = AppEvent::Active;  // App

    double width = 0, height = 0, scale = 1;  // ScreenConnect

    int pad = 0;            // Pad*: the controller's number, from 1
    int padElement = 0;     // PadButton, PadAxis: GameController's button or axis
    double values[5] = {};  // PadAxis (1), Location (5), Heading (5)
    Value payload;  // NotifyLocal, NotifyRemote
    std::string objectName;  // TapObject, WaitObject; Swipe: where it starts, Pinch: its centre (empty: the view's centre)
    std::string warning;     // TapObject, Swipe or Pinch at an object: why the tap may not land where meant (several objects of the name)
    int64_t count = 0;       // Swipe, Pinch, WaitObject, WaitEvent, WaitClock
    std::string eventName;   // WaitEvent: the event awaited
    bool pressable = false;  // WaitObject: until the object also takes touches
    std::string closing;     // WaitObject: the object tapped meanwhile (wait-pressable)
    int64_t closed = 0;      // WaitObject: the taps on `closing` so far (told when found)
};

struct InputScript {
    // By segment, then frame; events of one frame in file order.
    std::vector<InputEvent> events;
};

enum class InputLineResult { Event, Blank, Error };

// One line; `error` gets the reason without a location.
InputLineResult ParseInputLine(const std::string& line, InputEvent& out, std::string* error);

// Errors read "<source>:<line>: <reason>" ("line <n>: <reason>" without a
// source name).
[[nodiscard]] bool ParseInputScript(const std::string& text, InputScript& out, std::string* error,
                      const std::string& sourceName = std::string());
[[nodiscard]] bool LoadInputScript(const std::string& path, InputScript& out, std::string* error);

}  // namespace host
