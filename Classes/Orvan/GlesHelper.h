#pragma once
#include <functional>

namespace gl {
class Context;
}
namespace host {
class Layer;
}
struct OrvanDisplaySurfaceBase;

// GL context helpers of the application layer: the probes of the
// rendering-interface choice, further contexts, the switch of the current
// context around GL work, drawable storage, and a few platform bridges.
// Main thread.

// Makes a context of the version and keeps it as the main context; false
// when it cannot be made.
bool ProbeGLES(int apiVersion);
// The context of the last successful probe.
gl::Context* AppGetMainGLContext();

// With a share context: one of the same API version sharing its objects.
// Without: the newest allowed version (3 first on system 7.0 and later, then
// 2); null when none can be made.
gl::Context* CreateGLContext(gl::Context* share);

// Storage for the context's GL_RENDERBUFFER from the layer's drawable, and
// its release.
void SetDrawableStorage(gl::Context* context, const host::Layer& layer);
void ReleaseDrawableStorage(gl::Context* context);

// The name is a whole word of the current context's extension string (read
// once and kept).
bool HasGLExtension(const char* name);

// Makes a block of GL work run with a context current and restores the one
// that was current before.
struct GLContextSwitch {
    gl::Context* previous = nullptr;
    gl::Context* wanted = nullptr;
};
void BeginGLContextSwitch(GLContextSwitch& sw, gl::Context* context);
// Under Metal both fields stay null and nothing changes.
void BeginGLContextSwitchForSurface(GLContextSwitch& sw, const OrvanDisplaySurfaceBase* surface);
void EndGLContextSwitch(GLContextSwitch& sw);
// Restores the previous context also when the work is left by an exception.
class ScopedGLContextSwitch {
public:
    explicit ScopedGLContextSwitch(gl::Context* context) { BeginGLContextSwitch(m_Switch, context); }
    ~ScopedGLContextSwitch() { EndGLContextSwitch(m_Switch); }
    ScopedGLContextSwitch(const ScopedGLContextSwitch&) = delete;
    ScopedGLContextSwitch& operator=(const ScopedGLContextSwitch&) = delete;

private:
    GLContextSwitch m_Switch;
};
void SetCurrentGLContext(gl::Context* context);

// Under a threaded device client the worker thread owns the GL context:
// the shell's own GL work on the main thread takes the device for its
// duration (nothing happens otherwise).
class ScopedShellGLWork {
public:
    ScopedShellGLWork();
    ~ScopedShellGLWork();
    ScopedShellGLWork(const ScopedShellGLWork&) = delete;
    ScopedShellGLWork& operator=(const ScopedShellGLWork&) = delete;

private:
    bool m_Owned = false;
};

// Under a threaded device client a pass's present runs on the worker, at the
// latest when the next pass begins, and the shell's present state (drawn
// without presenting, resigned) is read there. Waits until the worker has
// carried out everything handed to it, so that state the shell changes next
// applies to later passes only (nothing happens otherwise).
void WaitForSubmittedPresents();

// 1 video, 2 audio: 0 not yet determined, 1 authorized, 2 denied or
// restricted; 2 for any other kind. The host has no capture devices to
// protect and grants both.
int GetCaptureAuthorizationStatus(int mediaKind);

// (OpenAppStore, the store page of a product, is in AppControllerEntries.h.)

// The entry point's gyroscope switch: gyroscope and device-motion updates are
// never started.
void DisableGyroscope();
bool IsGyroscopeEnabled();

// Sees every probe (name "Metal" or "GLES", version), for tests; empty removes it.
void SetRenderingProbeObserver(std::function<void(const char* what, int version)> observer);
void NotifyRenderingProbe(const char* what, int version);
// Forgets the main context (tests).
void ResetGLESHelperForTesting();
