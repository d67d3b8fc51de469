#include "Platform/GL/GLDisplay.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace gl {
namespace {

struct DisplayState {
    std::once_flag once;
    bool available = false;
    std::string reason;
    EGLDisplay display = EGL_NO_DISPLAY;
    bool configless = false;
    bool surfaceless = false;
};

DisplayState& State() {
    static DisplayState s;
    return s;
}

std::atomic<bool>& ForcePbuffer() {
    static std::atomic<bool> on{false};
    return on;
}

bool HasWord(const char* list, const char* word) {
    if (!list) return false;
    size_t n = std::strlen(word);
    for (const char* p = list; (p = std::strstr(p, word)) != nullptr; p += n) {
        bool starts = p == list || p[-1] == ' ';
        bool ends = p[n] == '\0' || p[n] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

void Open(DisplayState& s) {
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasWord(client, "EGL_MESA_platform_surfaceless")) {
        s.reason = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return;
    }
    EGLDisplay d = EGL_NO_DISPLAY;
    // EGL 1.5 has the core entry point; older libraries only the EXT one.
    if (auto core = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYPROC>(eglGetProcAddress("eglGetPlatformDisplay")))
        d = core(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d == EGL_NO_DISPLAY) {
        if (auto ext = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT")))
            d = ext(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (d == EGL_NO_DISPLAY) {
        s.reason = "eglGetPlatformDisplay gave no surfaceless display";
        return;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(d, &major, &minor)) {
        char buf[64];
        std::snprintf(buf, sizeof(buf), "eglInitialize failed (0x%04X)", eglGetError());
        s.reason = buf;
        return;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        s.reason = "EGL cannot bind the OpenGL ES API";
        eglTerminate(d);
        return;
    }
    const char* ext = eglQueryString(d, EGL_EXTENSIONS);
    s.configless = HasWord(ext, "EGL_KHR_no_config_context") || HasWord(ext, "EGL_MESA_configless_context");
    s.surfaceless = HasWord(ext, "EGL_KHR_surfaceless_context");
    s.display = d;
    s.available = true;
}

}  // namespace

bool Initialize() {
    DisplayState& s = State();
    std::call_once(s.once, [&s] { Open(s); });
    return s.available;
}

bool IsAvailable() { return Initialize(); }

std::string UnavailableReason() {
    Initialize();
    return State().reason;
}

void* NativeDisplay() {
    Initialize();
    return State().display;
}

bool HasConfiglessContexts() { return Initialize() && State().configless; }
bool HasSurfacelessContexts() { return Initialize() && State().surfaceless; }

void SetPbufferFallbackForTesting(bool on) { ForcePbuffer() = on; }
bool PbufferFallbackForced() { return ForcePbuffer(); }

void* GetProcAddress(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

}  // namespace gl
