#pragma once

namespace OrvanEngine {

// The frame clock as script code reads it.
struct Time {
    // The frame's delta time in seconds (an engine call).
    static float get_deltaTime();
};

}  // namespace OrvanEngine
