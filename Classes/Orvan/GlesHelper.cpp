#include "Classes/Orvan/GlesHelper.h"

#include <string>

#include "Classes/Orvan/SystemVersionFlags.h"
#include "Classes/Orvan/DisplaySurface.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/Layer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Player/RenderingAPI.h"
#include "Runtime/Player/PlayerSettings.h"

namespace {
gl::Context* s_MainGLContext = nullptr;
bool s_GyroscopeEnabled = true;

std::function<void(const char*, int)>& ProbeObserver() {
    static std::function<void(const char*, int)> observer;
    return observer;
}

// The same test as the interface choice: "targetIOSGraphics" -1 or at
// least the version.
bool IsVersionAllowed(int version) {
    const int target = GetPlayerSettings().targetIOSGraphics;
    return target == -1 || target >= version;
}
}  // namespace

void SetRenderingProbeObserver(std::function<void(const char*, int)> observer) {
    ProbeObserver() = std::move(observer);
}

void NotifyRenderingProbe(const char* what, int version) {
    if (ProbeObserver()) ProbeObserver()(what, version);
}

bool ProbeGLES(int apiVersion) {
    NotifyRenderingProbe("GLES", apiVersion);
    if (!gl::Initialize()) return false;
    gl::Context* context = gl::CreateContext(apiVersion, nullptr);
    if (!context) return false;
    s_MainGLContext = context;
    return true;
}

gl::Context* AppGetMainGLContext() { return s_MainGLContext; }

gl::Context* CreateGLContext(gl::Context* share) {
    if (!gl::Initialize()) return nullptr;
    if (share) return gl::CreateContext(share->apiVersion(), share);
    if (GetSystemVersionFlags().atLeast7_0 && IsVersionAllowed(3))
        if (gl::Context* context = gl::CreateContext(3, nullptr)) return context;
    if (IsVersionAllowed(2)) return gl::CreateContext(2, nullptr);
    return nullptr;
}

void SetDrawableStorage(gl::Context* context, const host::Layer& layer) {
    if (!context) return;
    ScopedGLContextSwitch sw(context);
    const host::Size size = layer.drawableSize();
    context->renderbufferStorageFromDrawable(int(size.width), int(size.height), layer.color32Bit());
}

void ReleaseDrawableStorage(gl::Context* context) {
    if (!context) return;
    ScopedGLContextSwitch sw(context);
    context->renderbufferStorageFromDrawable(0, 0);
}

void BeginGLContextSwitch(GLContextSwitch& sw, gl::Context* context) {
    sw.previous = gl::GetCurrentContext();
    sw.wanted = context;
    if (sw.wanted != sw.previous) gl::SetCurrentContext(sw.wanted);
}

void BeginGLContextSwitchForSurface(GLContextSwitch& sw, const OrvanDisplaySurfaceBase* surface) {
    if (!surface || surface->api == apiMetal) {
        sw.previous = nullptr;
        sw.wanted = nullptr;
        return;
    }
    BeginGLContextSwitch(sw, static_cast<const OrvanDisplaySurfaceGLES*>(surface)->context);
}

void EndGLContextSwitch(GLContextSwitch& sw) {
    if (sw.previous != sw.wanted) gl::SetCurrentContext(sw.previous);
}

void SetCurrentGLContext(gl::Context* context) { gl::SetCurrentContext(context); }

ScopedShellGLWork::ScopedShellGLWork() : m_Owned(IsGfxDevicePresent() && GetGfxThreadingMode() == 1) {
    if (m_Owned) GetGfxDevice().AcquireThreadOwnership();
}

ScopedShellGLWork::~ScopedShellGLWork() {
    if (m_Owned) GetGfxDevice().ReleaseThreadOwnership();
}

void WaitForSubmittedPresents() {
    if (IsGfxDevicePresent() && GetGfxThreadingMode() == 1) GetGfxDevice().FinishRendering();
}

int GetCaptureAuthorizationStatus(int mediaKind) { return mediaKind == 1 || mediaKind == 2 ? 1 : 2; }

void DisableGyroscope() { s_GyroscopeEnabled = false; }
bool IsGyroscopeEnabled() { return s_GyroscopeEnabled; }

bool HasGLExtension(const char* name) {
    // Read once, from the first context that asks.
    static std::string extensions;
    static bool read = false;
    if (!read && gl::GL().GetString && gl::GetCurrentContext()) {
        const GLubyte* text = gl::GL().GetString(GL_EXTENSIONS);
        extensions = text ? reinterpret_cast<const char*>(text) : "";
        read = true;
    }
    const std::string wanted(name ? name : "");
    if (wanted.empty()) return false;
    for (size_t at = extensions.find(wanted); at != std::string::npos; at = extensions.find(wanted, at + 1)) {
        const bool startsWord = at == 0 || extensions[at - 1] == ' ';
        const size_t end = at + wanted.size();
        if (startsWord && (end == extensions.size() || extensions[end] == ' ')) return true;
    }
    return false;
}

void ResetGLESHelperForTesting() { s_MainGLContext = nullptr; }
