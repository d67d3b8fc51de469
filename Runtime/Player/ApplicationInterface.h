#pragma once

struct RenderSurfaceBase;

// The flat functions through which the views, the input code and the
// platform's events reach the player core, one per question or event.
// Neither side sees the other's types: views and touches pass as opaque
// identities. Main thread (the motion setters excepted).

// --- Rendering, screen and settings ---

// Waits until the device's queued work is done.
void AppFinishRendering();
// The requested size where there is one, else the screen's.
void AppGetRenderingResolution(int& width, int& height);
// The engine view's drawable size as last reported.
void AppGetSystemResolution(int& width, int& height);
// The main view reports its size and content orientation.
void AppUpdateSurfaceSize(int width, int height, int orientation);
// After the main surface was (re)made: the pair becomes the device's back
// buffer (through the setter of the selected interface), then the screen
// takes the colour surface's size.
void AppSetMainBackBuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth);
bool AppIsOrientationEnabled(int orientationBit);
// 5 is automatic rotation.
int AppGetRequestedOrientation();
bool AppUse32BitDisplayBuffer();
bool AppUse24BitDepthBuffer();
bool AppUseOSAutorotation();
int AppGetTargetResolution();
int AppGetAccelerometerFrequency();
// The current quality level's anti-aliasing (the default without quality
// settings), kept within 0..4.
int AppGetDesiredSampleCount(int defaultSampleCount);
// "UILaunchStoryboardName", copied on the first call; null when absent.
const char* AppGetLaunchStoryboardName();

// What sets a back buffer for each rendering interface: the devices install
// theirs (1 and 2 share the OpenGL ES 2 one). Without one the generic
// back-buffer slots of the process device are set.
using BackBufferSetter = void (*)(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void SetBackBufferSetter(int renderingAPI, BackBufferSetter setter);

// --- Input ---

void AppSetViewTouchMode(const void* view, int mode);
void AppClearViewTouchMode(const void* view);
void AppSetAcceleration(float x, float y, float z, double timestamp);
void AppSetRawRotationRate(float x, float y, float z);
void AppSetMotionRotationRate(float x, float y, float z);
void AppSetGravity(float x, float y, float z);
void AppSetUserAcceleration(float x, float y, float z);
void AppSetAttitude(float x, float y, float z, float w);
void AppSetJoystickAxis(int joystick, int axis, float value);
void AppSetKeyPressed(int key, bool pressed);
// 0 for an unknown name.
int AppKeyCodeForName(const char* name);
