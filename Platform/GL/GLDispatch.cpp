#include "Platform/GL/GLDispatch.h"

#include <EGL/egl.h>
#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace gl {
namespace {

Dispatch* s_Current = nullptr;
std::atomic<uint32_t> s_Generation{0};

// Core functions come from the process image: the GL library is linked in,
// so its names are visible there; extension names are not (the vendor-neutral
// library exports core names only).
void* ResolveFromProcess(const char* name) {
    static void* image = dlopen(nullptr, RTLD_LAZY | RTLD_LOCAL);
    return image ? dlsym(image, name) : nullptr;
}

void* ResolveThroughEGL(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

struct ExtensionFunction {
    const char* name;
    const char* extensions;
};

const ExtensionFunction kExtensionFunctions[] = {
#define ORVAN_GL_EXTENSION_ENTRY(ret, name, params, args, extensions) {"gl" #name, extensions},
    ORVAN_GL_EXTENSION_FUNCTIONS(ORVAN_GL_EXTENSION_ENTRY)
#undef ORVAN_GL_EXTENSION_ENTRY
};

bool ContainsWord(const char* list, const char* word, size_t length) {
    if (!list || length == 0) return false;
    for (const char* p = list; (p = std::strstr(p, word)) != nullptr; p += 1) {
        const bool starts = p == list || p[-1] == ' ';
        const bool ends = p[length] == '\0' || p[length] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

// The real table's drawing entries while drawing is skipped; null when it
// is not.
struct DrawingEntries {
    decltype(Dispatch::Clear) clear = nullptr;
    decltype(Dispatch::DrawArrays) drawArrays = nullptr;
    decltype(Dispatch::DrawElements) drawElements = nullptr;
    decltype(Dispatch::BlitFramebuffer) blitFramebuffer = nullptr;
    decltype(Dispatch::ReadPixels) readPixels = nullptr;
};
std::mutex s_SkipLock;
DrawingEntries s_Drawing;
std::atomic<bool> s_DrawingSkipped{false};
std::atomic<uint32_t> s_UndrawnReadbacks{0};

void GL_APIENTRY SkippedClear(GLbitfield) {}
void GL_APIENTRY SkippedDrawArrays(GLenum, GLint, GLsizei) {}
void GL_APIENTRY SkippedDrawElements(GLenum, GLsizei, GLenum, const void*) {}
void GL_APIENTRY SkippedBlitFramebuffer(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum) {}
void GL_APIENTRY ReadPixelsNotDrawn(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                                    void* pixels) {
    s_UndrawnReadbacks.fetch_add(1);
    decltype(Dispatch::ReadPixels) read = s_Drawing.readPixels;
    SetDrawingSkipped(false);
    if (read) read(x, y, width, height, format, type, pixels);
}

}  // namespace

void SetDrawingSkipped(bool skipped) {
    Dispatch& table = GetRealDispatch();
    std::lock_guard<std::mutex> lock(s_SkipLock);
    if (skipped == s_DrawingSkipped.load()) return;
    if (skipped) {
        s_Drawing = {table.Clear, table.DrawArrays, table.DrawElements, table.BlitFramebuffer, table.ReadPixels};
        table.Clear = SkippedClear;
        table.DrawArrays = SkippedDrawArrays;
        table.DrawElements = SkippedDrawElements;
        table.BlitFramebuffer = s_Drawing.blitFramebuffer ? SkippedBlitFramebuffer : nullptr;
        table.ReadPixels = ReadPixelsNotDrawn;
    } else {
        table.Clear = s_Drawing.clear;
        table.DrawArrays = s_Drawing.drawArrays;
        table.DrawElements = s_Drawing.drawElements;
        table.BlitFramebuffer = s_Drawing.blitFramebuffer;
        table.ReadPixels = s_Drawing.readPixels;
        s_Drawing = {};
    }
    s_DrawingSkipped.store(skipped);
}

bool IsDrawingSkipped() { return s_DrawingSkipped.load(); }

uint32_t GetUndrawnReadbackCount() { return s_UndrawnReadbacks.load(); }

Dispatch& GetRealDispatch() {
    static Dispatch table;
    static std::once_flag once;
    std::call_once(once, [] {
#define ORVAN_GL_LOAD(ret, name, params, args) \
    table.name = reinterpret_cast<ret(GL_APIENTRY*) params>(ResolveFromProcess("gl" #name));
        ORVAN_GL_ES2_FUNCTIONS(ORVAN_GL_LOAD)
        ORVAN_GL_ES3_FUNCTIONS(ORVAN_GL_LOAD)
#undef ORVAN_GL_LOAD
        table.resolveCore = ResolveFromProcess;
        table.resolveExtension = ResolveThroughEGL;
    });
    return table;
}

Dispatch& GL() {
    if (!s_Current) s_Current = &GetRealDispatch();
    return *s_Current;
}

void SetDispatch(Dispatch* table) {
    s_Current = table ? table : &GetRealDispatch();
    s_Generation.fetch_add(1);
}

uint32_t GetDispatchGeneration() { return s_Generation.load(); }

const char* GetFunctionExtensions(const char* name) {
    if (!name) return nullptr;
    for (const ExtensionFunction& f : kExtensionFunctions)
        if (std::strcmp(f.name, name) == 0) return f.extensions;
    return nullptr;
}

bool DispatchHasExtension(const char* name) {
    if (!name) return false;
    Dispatch& d = GL();
    if (!d.GetString) return false;
    const char* list = reinterpret_cast<const char*>(d.GetString(GL_EXTENSIONS));
    return ContainsWord(list, name, std::strlen(name));
}

void* LookupFunction(const char* name) {
    if (!name) return nullptr;
    Dispatch& d = GL();
    if (d.resolveCore)
        if (void* p = d.resolveCore(name)) return p;
    const char* extensions = GetFunctionExtensions(name);
    if (!extensions || !d.resolveExtension || !d.GetString) return nullptr;
    const char* list = reinterpret_cast<const char*>(d.GetString(GL_EXTENSIONS));
    // Any one of the providing extensions will do.
    const char* p = extensions;
    while (*p) {
        const char* end = std::strchr(p, ' ');
        const size_t length = end ? size_t(end - p) : std::strlen(p);
        char word[128];
        if (length < sizeof(word)) {
            std::memcpy(word, p, length);
            word[length] = '\0';
            if (ContainsWord(list, word, length)) return d.resolveExtension(name);
        }
        if (!end) break;
        p = end + 1;
    }
    return nullptr;
}

}  // namespace gl
