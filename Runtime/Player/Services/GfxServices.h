#pragma once
#include "Runtime/Core/Misc/EngineString.h"

// What the player asks of the graphics device. OrvanPlayerNullGfx is a device
// that is always valid, draws nothing and presents through the application
// layer's present callback; the device library takes its place when it lands.
namespace gfx_services {

// Creates the device of the rendering interface the application layer
// selected and makes it the process device.
bool CreateGfxDevice();
bool IsGfxDevicePresent();
// Empty when the GPU is supported.
EngineString CheckGPUSupport();

bool IsValidState();
// False when the device could not be made valid again.
bool HandleInvalidState();
bool IsInsideFrame();
void BeginFrame();
void EndFrame();
// Presents through the application layer with the frame statistics.
void PresentFrameToTarget();
void ResetFrameStats();
void BeginFrameStats();
void FinishRendering();
void InvalidateState();

}  // namespace gfx_services
