#pragma once
#include <vector>

#include "Platform/Host/Geometry.h"

namespace host {

class View;

// The platform's touch phases, numbered as the engine's touch records are.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

// One finger on the screen. The host keeps one object per scripted touch id
// for the whole run, so the object is the touch's identity.
class Touch {
public:
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    View* view = nullptr;
    double timestamp = 0;  // seconds of the host clock
    int tapCount = 1;
    Point location;          // points in `view`, origin top left
    Point previousLocation;  // idem, of the event before

    // In another view's points; a null view means the window's.
    Point locationInView(const View* other) const;
    Point previousLocationInView(const View* other) const;
};

using TouchSet = std::vector<Touch*>;

struct TouchEvent {
    double timestamp = 0;
    TouchSet allTouches;  // every touch the platform still tracks
};

}  // namespace host
