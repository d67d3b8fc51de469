#pragma once
#include "Platform/GL/GLDispatch.h"

// The optional GL functions of the two OpenGL ES levels, found at run time.
// A null field means the function is unavailable and the capability that
// depends on it stays off.
struct GLESEntryPoints {
    PFNGLPUSHGROUPMARKEREXTPROC PushGroupMarker = nullptr;
    PFNGLPOPGROUPMARKEREXTPROC PopGroupMarker = nullptr;
    PFNGLGENQUERIESPROC GenQueries = nullptr;
    PFNGLDELETEQUERIESPROC DeleteQueries = nullptr;
    PFNGLBEGINQUERYPROC BeginQuery = nullptr;
    PFNGLENDQUERYPROC EndQuery = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC GetQueryObjectuiv = nullptr;
    PFNGLGETPROGRAMBINARYPROC GetProgramBinary = nullptr;
    PFNGLPROGRAMBINARYPROC ProgramBinary = nullptr;
    PFNGLGETACTIVEUNIFORMBLOCKIVPROC GetActiveUniformBlockiv = nullptr;
    PFNGLGETACTIVEUNIFORMBLOCKNAMEPROC GetActiveUniformBlockName = nullptr;
    PFNGLUNIFORMBLOCKBINDINGPROC UniformBlockBinding = nullptr;
    PFNGLGETACTIVEUNIFORMSIVPROC GetActiveUniformsiv = nullptr;
    PFNGLBINDBUFFERBASEPROC BindBufferBase = nullptr;
    PFNGLMAPBUFFERRANGEPROC MapBufferRange = nullptr;
    PFNGLUNMAPBUFFERPROC UnmapBuffer = nullptr;
    PFNGLFLUSHMAPPEDBUFFERRANGEPROC FlushMappedBufferRange = nullptr;
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC RenderbufferStorageMultisample = nullptr;
    PFNGLALPHAFUNCQCOMPROC AlphaFuncQCOM = nullptr;
    PFNGLDEBUGMESSAGECONTROLKHRPROC DebugMessageControl = nullptr;
    PFNGLDEBUGMESSAGECALLBACKKHRPROC DebugMessageCallback = nullptr;
    PFNGLQUERYCOUNTEREXTPROC QueryCounter = nullptr;
    PFNGLGETQUERYOBJECTUI64VEXTPROC GetQueryObjectui64v = nullptr;
};

struct GLES20EntryPoints : GLESEntryPoints {
    PFNGLDISCARDFRAMEBUFFEREXTPROC DiscardFramebuffer = nullptr;
    PFNGLMAPBUFFEROESPROC MapBuffer = nullptr;
    PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC ResolveMultisampleFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC FramebufferTexture2DMultisample = nullptr;
    PFNGLDRAWBUFFERSNVPROC DrawBuffers = nullptr;
};

struct GLES30EntryPoints : GLESEntryPoints {
    PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC FramebufferTexture2DMultisample = nullptr;
    // Attaches a slice of a volume texture (volume render targets).
    PFNGLFRAMEBUFFERTEXTURELAYERPROC FramebufferTextureLayer = nullptr;
};

GLES20EntryPoints& GetGLES20EntryPoints();
GLES30EntryPoints& GetGLES30EntryPoints();
// The record the last initialisation filled (the ES 2 one before any).
GLESEntryPoints& GetActiveGLESEntryPoints();

// A function by its GL name: a core function of the GL library, or an
// extension function when the extension string names its extension.
void* GetGLProcAddress(const char* name);

void LoadCommonGLEntryPoints(GLESEntryPoints& record);
void LoadGLES20EntryPoints();
void LoadGLES30EntryPoints();

// Fills the multisample fields of the ES 2 record: the Apple resolve pair
// (samples enum 0x8D57) and the render-to-texture pair (0x9135 for the IMG
// functions, 0x8D57 for the EXT ones). All three outputs are written.
void ProbeGLES20Multisampling(bool& appleMultisample, bool& renderToTexture, int& samplesEnum);
// The same for the ES 3 record's render-to-texture pair; the flag and the
// enum are set only when both functions were found.
void ProbeGLES30Multisampling(bool& renderToTexture, int& samplesEnum);
