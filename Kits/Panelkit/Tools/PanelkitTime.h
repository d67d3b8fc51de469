#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Panelkit {

// The kit's clock: real time, which runs on while the game's time scale
// is 0, so that menus and pause screens keep moving.
class PanelkitTime : public System::Object {
    SR_CLASS_IN("Panelkit", PanelkitTime, System::Object);

public:
    // The real seconds the current frame took (one value for the whole frame).
    static float get_DeltaTime();
    // Real seconds since start-up.
    static float get_RealTime();
};

}  // namespace Panelkit
