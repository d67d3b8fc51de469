#pragma once

// Start-up wiring of the OpenGL ES 3 device, called explicitly by the
// application shell before InitializeGfxDevice: device creation builds
// GfxDeviceGLES30 for renderer type 11, and "!!GLES3" program texts become
// GLSL programs.
void RegisterGfxDeviceGLES30();
// Removes both again (tests, shut-down).
void UnregisterGfxDeviceGLES30();
