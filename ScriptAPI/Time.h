#pragma once
#include <cstdint>

namespace OrvanEngine {

// The engine's clocks as script code reads them.
struct Time {
    static float get_time();
    static float get_timeSinceLevelLoad();
    // The frame's delta time in seconds.
    static float get_deltaTime();
    static float get_unscaledTime();
    static float get_unscaledDeltaTime();
    static float get_fixedDeltaTime();
    static float get_maximumDeltaTime();
    static float get_smoothDeltaTime();
    static float get_timeScale();
    // Refused (logged) outside [0, 100].
    static void set_timeScale(float scale);
    static int32_t get_frameCount();
    static float get_realtimeSinceStartup();
};

}  // namespace OrvanEngine
