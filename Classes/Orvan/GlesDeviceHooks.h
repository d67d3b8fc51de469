#pragma once

namespace gl {
class Context;
}

// What the OpenGL ES devices leave to the application layer: the context at
// device creation, the validity of the device state, and taking and giving
// back the context on a thread. The context belongs to the main display and
// is never lost.

// At device creation: starts the device's rendering, makes the main
// display's context current and gives the render manager its window. True
// when the main GL context exists.
bool InitializeGLESDeviceContext(int apiLevel);
bool GLESIsValidState();
// No reset is needed: the device only invalidates its cached state.
bool GLESHandleInvalidState(bool* needsReset);
void AcquireMainGLContext();
void ReleaseGLContext();
void DestroyGLESDeviceContext();

// Registers the OpenGL ES device creators and installs the hooks above as
// the devices' services (once; before the interface choice, which offers
// only interfaces whose device is built).
void InstallGLESDevices();
// Only the devices' surface services the display surfaces call (part of
// InstallGLESDevices).
void InstallGLESSurfaceServices();
// Forgets the kept contexts (tests).
void ResetGLESDeviceHooksForTesting();
gl::Context* GetKeptMainDisplayContext();
