#pragma once
#include "Runtime/Player/RenderingAPI.h"

struct PlayerFrameStats;

// The application layer's entry points that the engine calls up into (each
// sends its method to the application controller). The application layer
// installs them at start-up; a missing one does nothing (and no interface
// is selected).
struct ApplicationLayerCallbacks {
    void (*present)(const PlayerFrameStats* stats) = nullptr;  // AppCallbackPresent
    void (*framerateChange)(int rate) = nullptr;               // AppCallbackFramerateChange
    RenderingAPI (*selectedRenderingAPI)() = nullptr;          // AppSelectedRenderingAPI
};

void SetApplicationLayerCallbacks(const ApplicationLayerCallbacks& callbacks);
const ApplicationLayerCallbacks& GetApplicationLayerCallbacks();

// What the device's present calls: the frame's statistics go to the
// application layer's present.
void CallbackPresentWithFrameStats();
// The interface the application layer selected (apiNone without one).
RenderingAPI GetSelectedRenderingAPI();

// The engine's target frame rate: -1 at start, unclamped. Setting it re-paces
// the display link through the application layer.
void SetTargetFrameRate(int rate);
int GetTargetFrameRate();
// The target as the display link takes it: 0 or less gives 30, above 60 gives 60.
int AppGetTargetFrameRate();
