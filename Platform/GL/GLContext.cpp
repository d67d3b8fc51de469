#include "Platform/GL/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES3/gl3.h>

#include <cstring>
#include <mutex>

#include "Platform/GL/GLDispatch.h"
#include "Platform/GL/GLDisplay.h"

namespace gl {
namespace {

thread_local Context* t_Current = nullptr;

std::mutex& HandlerMutex() {
    static std::mutex m;
    return m;
}

PresentHandler& Handler() {
    static PresentHandler handler;
    return handler;
}

EGLDisplay Display() { return static_cast<EGLDisplay>(NativeDisplay()); }

// The one config of the fallback path: every fallback context uses it, so
// they can share objects.
EGLConfig FallbackConfig() {
    static EGLConfig config = [] {
        const EGLint attrs[] = {EGL_SURFACE_TYPE,
                                EGL_PBUFFER_BIT,
                                EGL_RENDERABLE_TYPE,
                                EGL_OPENGL_ES2_BIT,
                                EGL_RED_SIZE,
                                8,
                                EGL_GREEN_SIZE,
                                8,
                                EGL_BLUE_SIZE,
                                8,
                                EGL_ALPHA_SIZE,
                                8,
                                EGL_NONE};
        EGLConfig c = nullptr;
        EGLint n = 0;
        if (!eglChooseConfig(Display(), attrs, &c, 1, &n) || n < 1) return EGLConfig(nullptr);
        return c;
    }();
    return config;
}

bool MakeCurrentWith(EGLContext context, EGLSurface surface) {
    return eglMakeCurrent(Display(), surface, surface, context) == EGL_TRUE;
}

}  // namespace

Context* CreateContext(int version, Context* share) {
    if (version != 2 && version != 3) return nullptr;
    if (!Initialize()) return nullptr;
    EGLDisplay d = Display();
    bool pbuffer = PbufferFallbackForced() || !HasConfiglessContexts() || !HasSurfacelessContexts();
    if (share && share->usesPbuffer() != pbuffer) return nullptr;

    EGLConfig config = EGL_NO_CONFIG_KHR;
    EGLSurface surface = EGL_NO_SURFACE;
    if (pbuffer) {
        config = FallbackConfig();
        if (!config) return nullptr;
        const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface = eglCreatePbufferSurface(d, config, size);
        if (surface == EGL_NO_SURFACE) return nullptr;
    }
    const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION, version, EGL_NONE};
    EGLContext c = eglCreateContext(d, config, share ? static_cast<EGLContext>(share->m_Context) : EGL_NO_CONTEXT,
                                    attrs);
    if (c == EGL_NO_CONTEXT) {
        if (surface != EGL_NO_SURFACE) eglDestroySurface(d, surface);
        return nullptr;
    }
    Context* ctx = new Context();
    ctx->m_Version = version;
    ctx->m_Share = share;
    ctx->m_Context = c;
    ctx->m_Surface = surface == EGL_NO_SURFACE ? nullptr : surface;
    return ctx;
}

Context::~Context() {
    EGLDisplay d = Display();
    if (t_Current == this) {
        MakeCurrentWith(EGL_NO_CONTEXT, EGL_NO_SURFACE);
        t_Current = nullptr;
    }
    if (m_Context) eglDestroyContext(d, static_cast<EGLContext>(m_Context));
    if (m_Surface) eglDestroySurface(d, static_cast<EGLSurface>(m_Surface));
}

void DestroyContext(Context* context) { delete context; }

bool SetCurrentContext(Context* context) {
    if (context == t_Current) return true;
    bool ok = context ? MakeCurrentWith(static_cast<EGLContext>(context->native()),
                                        context->usesPbuffer() ? static_cast<EGLSurface>(context->nativeSurface())
                                                               : EGL_NO_SURFACE)
                      : MakeCurrentWith(EGL_NO_CONTEXT, EGL_NO_SURFACE);
    if (ok) t_Current = context;
    return ok;
}

Context* GetCurrentContext() { return t_Current; }

bool HasExtension(const char* name) {
    if (!t_Current || !name || !*name) return false;
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        bool starts = p == list || p[-1] == ' ';
        bool ends = p[n] == '\0' || p[n] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

std::string Context::versionString() {
    Context* previous = t_Current;
    if (!SetCurrentContext(this)) return std::string();
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    std::string out = v ? v : "";
    SetCurrentContext(previous);
    return out;
}

bool Context::renderbufferStorageFromDrawable(int width, int height, bool color32) {
    if (t_Current != this) return false;
    // Through the dispatch table, as presentRenderbuffer's calls are: a table
    // that records the GL work (a replay of the start-up) gets the
    // drawable's storage with the rest, or replays draws into nothing.
    Dispatch& d = GL();
    GLint bound = 0;
    d.GetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    if (bound == 0) return false;
    if (width <= 0 || height <= 0) {
        d.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, 0, 0);
        m_Drawables.erase(static_cast<unsigned>(bound));
        return d.GetError() == GL_NO_ERROR;
    }
    d.RenderbufferStorage(GL_RENDERBUFFER, color32 ? GL_RGBA8 : GL_RGB565, width, height);
    if (d.GetError() != GL_NO_ERROR) return false;
    m_Drawables[static_cast<unsigned>(bound)] = Drawable{width, height};
    return true;
}

bool Context::presentRenderbuffer() {
    if (t_Current != this) return false;
    // Through the dispatch table, like the engine's own calls, so a table
    // that counts or times the frame's GL calls sees the present too.
    Dispatch& d = GL();
    GLint bound = 0;
    d.GetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    auto it = m_Drawables.find(static_cast<unsigned>(bound));
    if (it == m_Drawables.end()) return false;
    // Presenting hands the frame's commands to the GPU, as a display's
    // present does: nothing queues across frames.
    d.Flush();
    ++m_Presents;
    PresentHandler handler;
    {
        std::lock_guard<std::mutex> lock(HandlerMutex());
        handler = Handler();
    }
    if (handler) handler(*this, it->first, it->second.width, it->second.height);
    return true;
}

void SetPresentHandler(PresentHandler handler) {
    std::lock_guard<std::mutex> lock(HandlerMutex());
    Handler() = std::move(handler);
}

}  // namespace gl
