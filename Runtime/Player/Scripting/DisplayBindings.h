#pragma once
#include <cstddef>

// What the display bodies ask of the application layer's display manager.
// A handle is the platform screen; null names the main screen. The
// application layer installs the services at start-up; until then the
// bodies report 0 × 0 and null buffers and ignore resolution requests.
struct ScriptDisplayServices {
    // Makes the display ready and reports its rendering surface's size.
    void (*getSurfaceSize)(void* screen, int* width, int* height) = nullptr;
    // Makes the display ready and reports its colour and depth buffers.
    void (*getSurfaceBuffers)(void* screen, void** color, void** depth) = nullptr;
    // Makes the display ready and asks for that rendering size.
    void (*setRenderingResolution)(void* screen, int width, int height) = nullptr;
};
void SetScriptDisplayServices(const ScriptDisplayServices& services);

// The engine's list of screens for the script side: Display.RecreateDisplayList
// runs at once with the handles in order, and Display.FireDisplaysUpdated is
// marked for the next frame's application events. Does nothing while no
// script manager exists. Main thread.
void SendDisplayListToScripts(void* const* screens, size_t count);
