#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;

// Creating the process-wide device. Each device library provides a creator
// for its renderer type; the player fills the list explicitly at start-up,
// before InitializeGfxDevice, so that no device registers itself.
using GfxDeviceCreator = GfxDevice* (*)();
// Null removes the creator of the type.
void RegisterGfxDeviceCreator(GfxDeviceRenderer renderer, GfxDeviceCreator creator);
void ClearGfxDeviceCreators();
// Whether a creator is registered for the type: the application shell offers
// an interface only when a device of it can be built.
bool HasGfxDeviceCreator(GfxDeviceRenderer renderer);

// The real device of a renderer type (8, 11, 16), made on the calling
// thread; null for other types or a type without a creator.
GfxDevice* CreateRealGfxDevice(GfxDeviceRenderer renderer);
// The device for a renderer type and creation flags (bit 0 threaded, bit 2
// the real device directly). Flag 4 is always set here, so this is the real
// device and no worker thread starts.
GfxDevice* CreateClientGfxDevice(GfxDeviceRenderer renderer, int flags);

// What start-up tells device creation. The application shell sets them before
// InitializeGfxDevice: the graphics API it chose (2 OpenGL ES 2.0, 3 OpenGL
// ES 3.0, 4 Metal, anything else none) and the "batchmode"/"automated"
// command-line flags, which forbid a worker thread.
void SetSelectedGraphicsAPI(int api);
int GetSelectedGraphicsAPI();
void SetGfxDeviceCommandLineFlags(bool batchmode, bool automated);
// 1 forces a worker, 2 forbids one; reset to 0 by InitializeGfxDevice.
void SetGfxThreadingRequest(int request);
int GetGfxThreadingRequest();

// The renderer type of an API selection (2 -> 8, 3 -> 11, 4 -> 16, else 4).
GfxDeviceRenderer RendererForGraphicsAPI(int api);

// Creates the process-wide device for the selected API and sets it; false
// when none could be made. Called once by the graphics start-up, which stops
// the player with "gfx device intialization failed" on false.
bool InitializeGfxDevice();
