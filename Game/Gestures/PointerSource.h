#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Input.h"

namespace Game {

// Where a touch tracker reads the pointer: this frame's touches, the frame
// time and the screen's density and width, all from the engine. A subclass
// may answer them otherwise (a recorded sequence of frames, say).
class PointerSource : public System::Object {
    SR_CLASS(PointerSource, System::Object);

public:
    // True when the last tracker update saw no touch: the pointer is then
    // taken to be a mouse. False until a tracker has updated.
    SR_STATIC_FIELD(bool, mouseInUse) = false;

    virtual int32_t TouchCount();
    // The touches of this frame in the engine's order, as many as TouchCount.
    virtual sr::Ref<sr::Array<OrvanEngine::Touch>> Touches();
    // The duration of the last frame in game seconds.
    virtual float FrameTime();
    // Dots per inch; below 1 when the engine does not know it.
    virtual float ScreenDpi();
    virtual int32_t ScreenWidth();
};

}  // namespace Game
