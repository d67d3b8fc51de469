#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

#include <string>

#include "Runtime/GfxDevice/GLES/GLESCapabilities.h"

namespace {

GLES20EntryPoints s_GLES20;
GLES30EntryPoints s_GLES30;
GLESEntryPoints* s_Active = &s_GLES20;

template <class T>
T Lookup(const char* name) {
    return reinterpret_cast<T>(GetGLProcAddress(name));
}

// The base name first, then with the vendor suffixes in order.
template <class T>
T LookupWithSuffixes(const char* base) {
    static const char* const kSuffixes[] = {"", "KHR", "OES", "EXT", "NV"};
    for (const char* suffix : kSuffixes) {
        const std::string name = std::string(base) + suffix;
        if (T f = Lookup<T>(name.c_str())) return f;
    }
    return nullptr;
}

}  // namespace

GLES20EntryPoints& GetGLES20EntryPoints() { return s_GLES20; }
GLES30EntryPoints& GetGLES30EntryPoints() { return s_GLES30; }
GLESEntryPoints& GetActiveGLESEntryPoints() { return *s_Active; }

void* GetGLProcAddress(const char* name) { return gl::LookupFunction(name); }

void LoadCommonGLEntryPoints(GLESEntryPoints& r) {
    r.PushGroupMarker = Lookup<PFNGLPUSHGROUPMARKEREXTPROC>("glPushGroupMarkerEXT");
    r.PopGroupMarker = Lookup<PFNGLPOPGROUPMARKEREXTPROC>("glPopGroupMarkerEXT");
    r.AlphaFuncQCOM = Lookup<PFNGLALPHAFUNCQCOMPROC>("glAlphaFuncQCOM");
    r.DebugMessageControl = Lookup<PFNGLDEBUGMESSAGECONTROLKHRPROC>("glDebugMessageControlKHR");
    r.DebugMessageCallback = Lookup<PFNGLDEBUGMESSAGECALLBACKKHRPROC>("glDebugMessageCallbackKHR");
    if (!r.DebugMessageControl && !r.DebugMessageCallback) {
        r.DebugMessageControl = Lookup<PFNGLDEBUGMESSAGECONTROLKHRPROC>("glDebugMessageControl");
        r.DebugMessageCallback = Lookup<PFNGLDEBUGMESSAGECALLBACKKHRPROC>("glDebugMessageCallback");
    }
    r.QueryCounter = Lookup<PFNGLQUERYCOUNTEREXTPROC>("glQueryCounterEXT");
    if (!r.QueryCounter) r.QueryCounter = Lookup<PFNGLQUERYCOUNTEREXTPROC>("glQueryCounterNV");
    r.GetQueryObjectui64v = Lookup<PFNGLGETQUERYOBJECTUI64VEXTPROC>("glGetQueryObjectui64vEXT");
    if (!r.GetQueryObjectui64v) r.GetQueryObjectui64v = Lookup<PFNGLGETQUERYOBJECTUI64VEXTPROC>("glGetQueryObjectui64vNV");
}

void LoadGLES20EntryPoints() {
    GLES20EntryPoints& r = s_GLES20;
    LoadCommonGLEntryPoints(r);
    r.GenQueries = LookupWithSuffixes<PFNGLGENQUERIESPROC>("glGenQueries");
    r.DeleteQueries = LookupWithSuffixes<PFNGLDELETEQUERIESPROC>("glDeleteQueries");
    r.BeginQuery = LookupWithSuffixes<PFNGLBEGINQUERYPROC>("glBeginQuery");
    r.EndQuery = LookupWithSuffixes<PFNGLENDQUERYPROC>("glEndQuery");
    r.GetQueryObjectuiv = LookupWithSuffixes<PFNGLGETQUERYOBJECTUIVPROC>("glGetQueryObjectuiv");
    r.MapBufferRange = LookupWithSuffixes<PFNGLMAPBUFFERRANGEPROC>("glMapBufferRange");
    r.FlushMappedBufferRange = LookupWithSuffixes<PFNGLFLUSHMAPPEDBUFFERRANGEPROC>("glFlushMappedBufferRange");
    r.UnmapBuffer = LookupWithSuffixes<PFNGLUNMAPBUFFERPROC>("glUnmapBuffer");
    r.GetProgramBinary = Lookup<PFNGLGETPROGRAMBINARYPROC>("glGetProgramBinaryOES");
    r.ProgramBinary = Lookup<PFNGLPROGRAMBINARYPROC>("glProgramBinaryOES");
    r.GetActiveUniformBlockiv = nullptr;
    r.GetActiveUniformBlockName = nullptr;
    r.UniformBlockBinding = nullptr;
    r.GetActiveUniformsiv = nullptr;
    r.BindBufferBase = nullptr;
    r.DiscardFramebuffer = Lookup<PFNGLDISCARDFRAMEBUFFEREXTPROC>("glDiscardFramebufferEXT");
    r.MapBuffer = Lookup<PFNGLMAPBUFFEROESPROC>("glMapBufferOES");
    r.DrawBuffers = Lookup<PFNGLDRAWBUFFERSNVPROC>("glDrawBuffersNV");
    r.RenderbufferStorageMultisample = nullptr;
    r.ResolveMultisampleFramebuffer = nullptr;
    r.FramebufferTexture2DMultisample = nullptr;
    s_Active = &r;
}

void LoadGLES30EntryPoints() {
    GLES30EntryPoints& r = s_GLES30;
    gl::Dispatch& d = gl::GL();
    LoadCommonGLEntryPoints(r);
    r.GenQueries = d.GenQueries;
    r.DeleteQueries = d.DeleteQueries;
    r.BeginQuery = d.BeginQuery;
    r.EndQuery = d.EndQuery;
    r.GetQueryObjectuiv = d.GetQueryObjectuiv;
    r.GetProgramBinary = d.GetProgramBinary;
    r.ProgramBinary = d.ProgramBinary;
    r.GetActiveUniformBlockiv = d.GetActiveUniformBlockiv;
    r.GetActiveUniformBlockName = d.GetActiveUniformBlockName;
    r.UniformBlockBinding = d.UniformBlockBinding;
    r.GetActiveUniformsiv = d.GetActiveUniformsiv;
    r.BindBufferBase = d.BindBufferBase;
    r.MapBufferRange = d.MapBufferRange;
    r.UnmapBuffer = d.UnmapBuffer;
    r.FlushMappedBufferRange = d.FlushMappedBufferRange;
    r.RenderbufferStorageMultisample = nullptr;
    r.FramebufferTexture2DMultisample = nullptr;
    r.FramebufferTextureLayer = Lookup<PFNGLFRAMEBUFFERTEXTURELAYERPROC>("glFramebufferTextureLayer");
    s_Active = &r;
}

void ProbeGLES20Multisampling(bool& appleMultisample, bool& renderToTexture, int& samplesEnum) {
    GLES20EntryPoints& r = s_GLES20;
    appleMultisample = false;
    renderToTexture = false;
    samplesEnum = 0;
    if (QueryGLExtension("GL_APPLE_framebuffer_multisample")) {
        auto storage = Lookup<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC>("glRenderbufferStorageMultisampleAPPLE");
        auto resolve = Lookup<PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC>("glResolveMultisampleFramebufferAPPLE");
        if (storage && resolve) {
            r.RenderbufferStorageMultisample = storage;
            r.ResolveMultisampleFramebuffer = resolve;
            appleMultisample = true;
            samplesEnum = 0x8D57;
        } else {
            r.RenderbufferStorageMultisample = nullptr;
            r.ResolveMultisampleFramebuffer = nullptr;
        }
    }
    const bool img = QueryGLExtension("GL_IMG_multisampled_render_to_texture");
    if (img || QueryGLExtension("GL_EXT_multisampled_render_to_texture")) {
        auto storage = Lookup<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC>(
            img ? "glRenderbufferStorageMultisampleIMG" : "glRenderbufferStorageMultisampleEXT");
        auto attach = Lookup<PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC>(
            img ? "glFramebufferTexture2DMultisampleIMG" : "glFramebufferTexture2DMultisampleEXT");
        if (storage && attach) {
            r.RenderbufferStorageMultisample = storage;
            r.FramebufferTexture2DMultisample = attach;
            renderToTexture = true;
            samplesEnum = img ? 0x9135 : 0x8D57;
        } else {
            r.RenderbufferStorageMultisample = nullptr;
            r.FramebufferTexture2DMultisample = nullptr;
        }
    }
}

void ProbeGLES30Multisampling(bool& renderToTexture, int& samplesEnum) {
    GLES30EntryPoints& r = s_GLES30;
    renderToTexture = false;
    samplesEnum = 0;
    r.RenderbufferStorageMultisample = nullptr;
    r.FramebufferTexture2DMultisample = nullptr;
    const bool img = QueryGLExtension("GL_IMG_multisampled_render_to_texture");
    if (!img && !QueryGLExtension("GL_EXT_multisampled_render_to_texture")) return;
    auto storage = Lookup<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC>(img ? "glRenderbufferStorageMultisampleIMG"
                                                                       : "glRenderbufferStorageMultisampleEXT");
    auto attach = Lookup<PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC>(img ? "glFramebufferTexture2DMultisampleIMG"
                                                                          : "glFramebufferTexture2DMultisampleEXT");
    // A flag without its functions would send the surfaces through null
    // pointers: keep it only when both were found.
    if (!storage || !attach) return;
    r.RenderbufferStorageMultisample = storage;
    r.FramebufferTexture2DMultisample = attach;
    renderToTexture = true;
    samplesEnum = img ? 0x9135 : 0x8D57;
}
