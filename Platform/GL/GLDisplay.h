#pragma once
#include <string>

// The process's EGL display on the surfaceless platform: no window system,
// rendering into framebuffer objects only.
namespace gl {

// Idempotent. False when EGL or the surfaceless platform cannot be had;
// UnavailableReason() then tells why.
bool Initialize();
bool IsAvailable();
std::string UnavailableReason();

// The EGLDisplay (null before a successful Initialize).
void* NativeDisplay();

// What the display offers: contexts without a config, current without a
// surface. Where either is missing contexts fall back to a config and a 1×1
// pbuffer.
bool HasConfiglessContexts();
bool HasSurfacelessContexts();

// Tests only: makes contexts created from now on take the pbuffer path.
void SetPbufferFallbackForTesting(bool on);
bool PbufferFallbackForced();

// Entry points (extensions included) by name; null when unknown.
void* GetProcAddress(const char* name);

}  // namespace gl
