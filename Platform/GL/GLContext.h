#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace gl {

// An OpenGL ES context of the surfaceless display. It keeps the API version
// it was asked for: the driver may answer a version 2 request with a newer
// context, but callers choose code paths by what they asked for.
class Context {
public:
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    int apiVersion() const { return m_Version; }
    // The context whose objects this one shares, null when none.
    Context* shareContext() const { return m_Share; }
    bool usesPbuffer() const { return m_Surface != nullptr; }
    void* native() const { return m_Context; }
    void* nativeSurface() const { return m_Surface; }  // the pbuffer, or null

    // GL_VERSION of the context, read while it is current (made current for
    // the call when it is not).
    std::string versionString();

    // Storage for the renderbuffer bound to GL_RENDERBUFFER from a layer's
    // drawable of width × height pixels (RGBA8, or RGB565 when !color32).
    // A width or height of 0 releases the storage. The renderbuffer is then
    // the one presentRenderbuffer() shows. Needs the context current.
    bool renderbufferStorageFromDrawable(int width, int height, bool color32 = true);
    // Presents the bound drawable renderbuffer: the process's present
    // handler sees it. False when the bound renderbuffer has no drawable.
    bool presentRenderbuffer();
    uint64_t presentCount() const { return m_Presents; }

private:
    friend Context* CreateContext(int version, Context* share);
    Context() = default;

    struct Drawable {
        int width = 0;
        int height = 0;
    };

    int m_Version = 0;
    Context* m_Share = nullptr;
    void* m_Context = nullptr;
    void* m_Surface = nullptr;  // the 1×1 pbuffer of the fallback
    std::map<unsigned, Drawable> m_Drawables;
    uint64_t m_Presents = 0;
};

// Version 2 or 3; null when the display is unavailable or the driver
// refuses. A share context must be of the same display path.
Context* CreateContext(int version, Context* share = nullptr);
// Releases it first when it is current on this thread.
void DestroyContext(Context* context);

// Per thread. Null makes no context current. True when the context is
// current afterwards (at once when it already was).
bool SetCurrentContext(Context* context);
Context* GetCurrentContext();

// The extension string of the current context contains the name (whole word).
bool HasExtension(const char* name);

// Called for every presented drawable: (context, renderbuffer, width, height),
// with the context current. An empty handler removes it.
using PresentHandler = std::function<void(Context&, unsigned renderbuffer, int width, int height)>;
void SetPresentHandler(PresentHandler handler);

}  // namespace gl
