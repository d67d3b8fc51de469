#pragma once
#include "Runtime/Player/RenderingAPI.h"

namespace gl {
class Context;
}

// Stands in for the main display's rendering surface until the surfaces
// task brings it: what the frame's GL context switch and the present read.
struct OrvanDisplaySurfaceBase {
    RenderingAPI api = apiNone;
    gl::Context* context = nullptr;  // the surface's GL context (GLES only)
    int width = 0;                   // pixels
    int height = 0;
    int screenshotAllowed = 0;
};
