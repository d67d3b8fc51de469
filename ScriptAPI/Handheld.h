#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Color.h"

namespace OrvanEngine {

// What the handheld device does for the game beyond the scene.
struct Handheld {
    // Plays the movie at the path (a bare path is a file of the streaming
    // assets folder) over the whole screen; the game is paused until the
    // movie ends, is stopped, or, with cancelOnTouch, a touch on it ends.
    // The control mode is the platform's control style (0 none, 1 embedded,
    // 2 full screen, 3 default), the scaling mode its scaling (0 none,
    // 1 aspect fit, 2 aspect fill, 3 fill).
    static void PlayFullScreenMovie(const sr::Ref<System::String>& path, Color bgColor, int32_t controlMode,
                                    int32_t scalingMode, bool cancelOnTouch);
};

}  // namespace OrvanEngine
