#pragma once

// Start-up wiring of the OpenGL ES 2 device, called explicitly by the
// application shell before InitializeGfxDevice: device creation builds
// GfxDeviceGLES20 for renderer type 8, and "!!GLES" program texts become
// GLSL programs.
void RegisterGfxDeviceGLES20();
// Removes both again (tests, shut-down).
void UnregisterGfxDeviceGLES20();
