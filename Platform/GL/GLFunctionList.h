#pragma once
// The OpenGL ES functions the engine calls, as X-macro lists of
// (return type, name without "gl", parameter list, argument list). One list
// feeds the dispatch table, its loader and the recording fake, so a function
// added here is callable, loadable and recorded at once.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>

// Core OpenGL ES 2.0.
#define ORVAN_GL_ES2_FUNCTIONS(X)                                                                                  \
    X(void, ActiveTexture, (GLenum texture), (texture))                                                            \
    X(void, AttachShader, (GLuint program, GLuint shader), (program, shader))                                      \
    X(void, BindAttribLocation, (GLuint program, GLuint index, const GLchar* name), (program, index, name))        \
    X(void, BindBuffer, (GLenum target, GLuint buffer), (target, buffer))                                          \
    X(void, BindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))                           \
    X(void, BindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))                        \
    X(void, BindTexture, (GLenum target, GLuint texture), (target, texture))                                       \
    X(void, BlendEquationSeparate, (GLenum modeRGB, GLenum modeAlpha), (modeRGB, modeAlpha))                       \
    X(void, BlendFuncSeparate, (GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha),                   \
      (srcRGB, dstRGB, srcAlpha, dstAlpha))                                                                        \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),                          \
      (target, size, data, usage))                                                                                 \
    X(void, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),                    \
      (target, offset, size, data))                                                                                \
    X(GLenum, CheckFramebufferStatus, (GLenum target), (target))                                                   \
    X(void, Clear, (GLbitfield mask), (mask))                                                                      \
    X(void, ClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))      \
    X(void, ClearDepthf, (GLfloat depth), (depth))                                                                 \
    X(void, ClearStencil, (GLint s), (s))                                                                          \
    X(void, ColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha),                          \
      (red, green, blue, alpha))                                                                                   \
    X(void, CompileShader, (GLuint shader), (shader))                                                              \
    X(void, CompressedTexImage2D,                                                                                  \
      (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border,              \
       GLsizei imageSize, const void* data),                                                                       \
      (target, level, internalformat, width, height, border, imageSize, data))                                     \
    X(void, CopyTexSubImage2D,                                                                                     \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height), \
      (target, level, xoffset, yoffset, x, y, width, height))                                                      \
    X(GLuint, CreateProgram, (), ())                                                                               \
    X(GLuint, CreateShader, (GLenum type), (type))                                                                 \
    X(void, CullFace, (GLenum mode), (mode))                                                                       \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))                                       \
    X(void, DeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))                        \
    X(void, DeleteProgram, (GLuint program), (program))                                                            \
    X(void, DeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))                     \
    X(void, DeleteShader, (GLuint shader), (shader))                                                               \
    X(void, DeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))                                    \
    X(void, DepthFunc, (GLenum func), (func))                                                                      \
    X(void, DepthMask, (GLboolean flag), (flag))                                                                   \
    X(void, Disable, (GLenum cap), (cap))                                                                          \
    X(void, DisableVertexAttribArray, (GLuint index), (index))                                                     \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))                           \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices), (mode, count, type, indices)) \
    X(void, Enable, (GLenum cap), (cap))                                                                           \
    X(void, EnableVertexAttribArray, (GLuint index), (index))                                                      \
    X(void, Finish, (), ())                                                                                        \
    X(void, Flush, (), ())                                                                                         \
    X(void, FramebufferRenderbuffer,                                                                               \
      (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),                          \
      (target, attachment, renderbuffertarget, renderbuffer))                                                      \
    X(void, FramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level), \
      (target, attachment, textarget, texture, level))                                                             \
    X(void, FrontFace, (GLenum mode), (mode))                                                                      \
    X(void, GenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))                                                \
    X(void, GenerateMipmap, (GLenum target), (target))                                                             \
    X(void, GenFramebuffers, (GLsizei n, GLuint* framebuffers), (n, framebuffers))                                 \
    X(void, GenRenderbuffers, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))                              \
    X(void, GenTextures, (GLsizei n, GLuint* textures), (n, textures))                                             \
    X(void, GetActiveAttrib,                                                                                       \
      (GLuint program, GLuint index, GLsizei bufSize, GLsizei* length, GLint* size, GLenum* type, GLchar* name),   \
      (program, index, bufSize, length, size, type, name))                                                         \
    X(void, GetActiveUniform,                                                                                      \
      (GLuint program, GLuint index, GLsizei bufSize, GLsizei* length, GLint* size, GLenum* type, GLchar* name),   \
      (program, index, bufSize, length, size, type, name))                                                         \
    X(GLint, GetAttribLocation, (GLuint program, const GLchar* name), (program, name))                             \
    X(GLenum, GetError, (), ())                                                                                    \
    X(void, GetIntegerv, (GLenum pname, GLint* data), (pname, data))                                               \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog),                \
      (program, bufSize, length, infoLog))                                                                         \
    X(void, GetProgramiv, (GLuint program, GLenum pname, GLint* params), (program, pname, params))                 \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog),                  \
      (shader, bufSize, length, infoLog))                                                                          \
    X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint* params), (shader, pname, params))                    \
    X(const GLubyte*, GetString, (GLenum name), (name))                                                            \
    X(GLint, GetUniformLocation, (GLuint program, const GLchar* name), (program, name))                            \
    X(void, LinkProgram, (GLuint program), (program))                                                              \
    X(void, PixelStorei, (GLenum pname, GLint param), (pname, param))                                              \
    X(void, PolygonOffset, (GLfloat factor, GLfloat units), (factor, units))                                       \
    X(void, ReadPixels,                                                                                            \
      (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),                 \
      (x, y, width, height, format, type, pixels))                                                                 \
    X(void, RenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),            \
      (target, internalformat, width, height))                                                                     \
    X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))                     \
    X(void, ShaderSource, (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),        \
      (shader, count, string, length))                                                                             \
    X(void, StencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))                                 \
    X(void, StencilFuncSeparate, (GLenum face, GLenum func, GLint ref, GLuint mask), (face, func, ref, mask))      \
    X(void, StencilMask, (GLuint mask), (mask))                                                                    \
    X(void, StencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))                            \
    X(void, StencilOpSeparate, (GLenum face, GLenum sfail, GLenum dpfail, GLenum dppass), (face, sfail, dpfail, dppass)) \
    X(void, TexImage2D,                                                                                            \
      (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,              \
       GLenum format, GLenum type, const void* pixels),                                                            \
      (target, level, internalformat, width, height, border, format, type, pixels))                                \
    X(void, TexParameterf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param))                   \
    X(void, TexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))                     \
    X(void, TexSubImage2D,                                                                                         \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,     \
       GLenum type, const void* pixels),                                                                           \
      (target, level, xoffset, yoffset, width, height, format, type, pixels))                                      \
    X(void, Uniform1fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))           \
    X(void, Uniform2fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))           \
    X(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))           \
    X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))           \
    X(void, Uniform1i, (GLint location, GLint v0), (location, v0))                                                 \
    X(void, Uniform1iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))             \
    X(void, Uniform2iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))             \
    X(void, Uniform3iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))             \
    X(void, Uniform4iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))             \
    X(void, UniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),          \
      (location, count, transpose, value))                                                                         \
    X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),          \
      (location, count, transpose, value))                                                                         \
    X(void, UseProgram, (GLuint program), (program))                                                               \
    X(void, VertexAttribPointer,                                                                                   \
      (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer),          \
      (index, size, type, normalized, stride, pointer))                                                            \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

// Core OpenGL ES 3.0 (and the 3.2 debug pair) that the entry-point records
// of the OpenGL ES 3 level take directly.
#define ORVAN_GL_ES3_FUNCTIONS(X)                                                                                  \
    X(void, GenQueries, (GLsizei n, GLuint* ids), (n, ids))                                                        \
    X(void, DeleteQueries, (GLsizei n, const GLuint* ids), (n, ids))                                               \
    X(void, BeginQuery, (GLenum target, GLuint id), (target, id))                                                  \
    X(void, EndQuery, (GLenum target), (target))                                                                   \
    X(void, GetQueryObjectuiv, (GLuint id, GLenum pname, GLuint* params), (id, pname, params))                     \
    X(void, GetProgramBinary,                                                                                      \
      (GLuint program, GLsizei bufSize, GLsizei* length, GLenum* binaryFormat, void* binary),                      \
      (program, bufSize, length, binaryFormat, binary))                                                            \
    X(void, ProgramBinary, (GLuint program, GLenum binaryFormat, const void* binary, GLsizei length),              \
      (program, binaryFormat, binary, length))                                                                     \
    X(void, GetActiveUniformBlockiv, (GLuint program, GLuint uniformBlockIndex, GLenum pname, GLint* params),      \
      (program, uniformBlockIndex, pname, params))                                                                 \
    X(void, GetActiveUniformBlockName,                                                                             \
      (GLuint program, GLuint uniformBlockIndex, GLsizei bufSize, GLsizei* length, GLchar* uniformBlockName),      \
      (program, uniformBlockIndex, bufSize, length, uniformBlockName))                                             \
    X(void, UniformBlockBinding, (GLuint program, GLuint uniformBlockIndex, GLuint uniformBlockBinding),           \
      (program, uniformBlockIndex, uniformBlockBinding))                                                           \
    X(void, GetActiveUniformsiv,                                                                                   \
      (GLuint program, GLsizei uniformCount, const GLuint* uniformIndices, GLenum pname, GLint* params),           \
      (program, uniformCount, uniformIndices, pname, params))                                                      \
    X(void, BindBufferBase, (GLenum target, GLuint index, GLuint buffer), (target, index, buffer))                 \
    X(void*, MapBufferRange, (GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access),               \
      (target, offset, length, access))                                                                            \
    X(GLboolean, UnmapBuffer, (GLenum target), (target))                                                           \
    X(void, FlushMappedBufferRange, (GLenum target, GLintptr offset, GLsizeiptr length), (target, offset, length)) \
    X(void, DebugMessageControl,                                                                                   \
      (GLenum source, GLenum type, GLenum severity, GLsizei count, const GLuint* ids, GLboolean enabled),          \
      (source, type, severity, count, ids, enabled))                                                               \
    X(void, DebugMessageCallback, (GLDEBUGPROCKHR callback, const void* userParam), (callback, userParam))          \
    X(void, RenderbufferStorageMultisample,                                                                        \
      (GLenum target, GLsizei samples, GLenum internalformat, GLsizei width, GLsizei height),                      \
      (target, samples, internalformat, width, height))                                                            \
    X(void, BlitFramebuffer,                                                                                       \
      (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1,     \
       GLbitfield mask, GLenum filter),                                                                            \
      (srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter))                                      \
    X(void, InvalidateFramebuffer, (GLenum target, GLsizei numAttachments, const GLenum* attachments),             \
      (target, numAttachments, attachments))                                                                       \
    X(void, DrawBuffers, (GLsizei n, const GLenum* bufs), (n, bufs))                                               \
    X(void, ReadBuffer, (GLenum src), (src))                                                                       \
    X(void, CompressedTexSubImage2D,                                                                               \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,     \
       GLsizei imageSize, const void* data),                                                                       \
      (target, level, xoffset, yoffset, width, height, format, imageSize, data))                                   \
    X(void, TexImage3D,                                                                                            \
      (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLsizei depth,             \
       GLint border, GLenum format, GLenum type, const void* pixels),                                              \
      (target, level, internalformat, width, height, depth, border, format, type, pixels))                        \
    X(void, VertexAttribIPointer, (GLuint index, GLint size, GLenum type, GLsizei stride, const void* pointer),    \
      (index, size, type, stride, pointer))                                                                        \
    X(void, GenVertexArrays, (GLsizei n, GLuint* arrays), (n, arrays))                                             \
    X(void, BindVertexArray, (GLuint array), (array))                                                              \
    X(void, DeleteVertexArrays, (GLsizei n, const GLuint* arrays), (n, arrays))                                    \
    X(void, GenTransformFeedbacks, (GLsizei n, GLuint* ids), (n, ids))                                             \
    X(void, BindTransformFeedback, (GLenum target, GLuint id), (target, id))                                       \
    X(void, DeleteTransformFeedbacks, (GLsizei n, const GLuint* ids), (n, ids))                                    \
    X(void, BeginTransformFeedback, (GLenum primitiveMode), (primitiveMode))                                       \
    X(void, EndTransformFeedback, (), ())                                                                          \
    X(void, TransformFeedbackVaryings,                                                                             \
      (GLuint program, GLsizei count, const GLchar* const* varyings, GLenum bufferMode),                           \
      (program, count, varyings, bufferMode))                                                                      \
    X(GLuint, GetUniformBlockIndex, (GLuint program, const GLchar* uniformBlockName), (program, uniformBlockName))

// Extension functions: (return type, name without "gl", parameters,
// arguments, the extensions that provide it, separated by spaces). They are
// looked up only when one of those extensions is in the extension string.
#define ORVAN_GL_EXTENSION_FUNCTIONS(X)                                                                            \
    X(void, PushGroupMarkerEXT, (GLsizei length, const GLchar* marker), (length, marker), "GL_EXT_debug_marker")   \
    X(void, PopGroupMarkerEXT, (), (), "GL_EXT_debug_marker")                                                      \
    X(void, GenQueriesEXT, (GLsizei n, GLuint* ids), (n, ids),                                                     \
      "GL_EXT_occlusion_query_boolean GL_EXT_disjoint_timer_query")                                                \
    X(void, DeleteQueriesEXT, (GLsizei n, const GLuint* ids), (n, ids),                                            \
      "GL_EXT_occlusion_query_boolean GL_EXT_disjoint_timer_query")                                                \
    X(void, BeginQueryEXT, (GLenum target, GLuint id), (target, id),                                               \
      "GL_EXT_occlusion_query_boolean GL_EXT_disjoint_timer_query")                                                \
    X(void, EndQueryEXT, (GLenum target), (target), "GL_EXT_occlusion_query_boolean GL_EXT_disjoint_timer_query")  \
    X(void, GetQueryObjectuivEXT, (GLuint id, GLenum pname, GLuint* params), (id, pname, params),                  \
      "GL_EXT_occlusion_query_boolean GL_EXT_disjoint_timer_query")                                                \
    X(void, GetProgramBinaryOES,                                                                                   \
      (GLuint program, GLsizei bufSize, GLsizei* length, GLenum* binaryFormat, void* binary),                      \
      (program, bufSize, length, binaryFormat, binary), "GL_OES_get_program_binary")                               \
    X(void, ProgramBinaryOES, (GLuint program, GLenum binaryFormat, const void* binary, GLint length),             \
      (program, binaryFormat, binary, length), "GL_OES_get_program_binary")                                        \
    X(void*, MapBufferRangeEXT, (GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access),            \
      (target, offset, length, access), "GL_EXT_map_buffer_range")                                                 \
    X(void, FlushMappedBufferRangeEXT, (GLenum target, GLintptr offset, GLsizeiptr length),                        \
      (target, offset, length), "GL_EXT_map_buffer_range")                                                         \
    X(void*, MapBufferOES, (GLenum target, GLenum access), (target, access), "GL_OES_mapbuffer")                   \
    X(GLboolean, UnmapBufferOES, (GLenum target), (target), "GL_OES_mapbuffer GL_EXT_map_buffer_range")            \
    X(void, RenderbufferStorageMultisampleAPPLE,                                                                   \
      (GLenum target, GLsizei samples, GLenum internalformat, GLsizei width, GLsizei height),                      \
      (target, samples, internalformat, width, height), "GL_APPLE_framebuffer_multisample")                        \
    X(void, ResolveMultisampleFramebufferAPPLE, (), (), "GL_APPLE_framebuffer_multisample")                        \
    X(void, RenderbufferStorageMultisampleIMG,                                                                     \
      (GLenum target, GLsizei samples, GLenum internalformat, GLsizei width, GLsizei height),                      \
      (target, samples, internalformat, width, height), "GL_IMG_multisampled_render_to_texture")                   \
    X(void, FramebufferTexture2DMultisampleIMG,                                                                    \
      (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level, GLsizei samples),          \
      (target, attachment, textarget, texture, level, samples), "GL_IMG_multisampled_render_to_texture")           \
    X(void, RenderbufferStorageMultisampleEXT,                                                                     \
      (GLenum target, GLsizei samples, GLenum internalformat, GLsizei width, GLsizei height),                      \
      (target, samples, internalformat, width, height), "GL_EXT_multisampled_render_to_texture")                   \
    X(void, FramebufferTexture2DMultisampleEXT,                                                                    \
      (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level, GLsizei samples),          \
      (target, attachment, textarget, texture, level, samples), "GL_EXT_multisampled_render_to_texture")           \
    X(void, AlphaFuncQCOM, (GLenum func, GLclampf ref), (func, ref), "GL_QCOM_alpha_test")                          \
    X(void, DebugMessageControlKHR,                                                                                \
      (GLenum source, GLenum type, GLenum severity, GLsizei count, const GLuint* ids, GLboolean enabled),          \
      (source, type, severity, count, ids, enabled), "GL_KHR_debug")                                               \
    X(void, DebugMessageCallbackKHR, (GLDEBUGPROCKHR callback, const void* userParam), (callback, userParam),      \
      "GL_KHR_debug")                                                                                              \
    X(void, QueryCounterEXT, (GLuint id, GLenum target), (id, target), "GL_EXT_disjoint_timer_query")              \
    X(void, GetQueryObjectui64vEXT, (GLuint id, GLenum pname, GLuint64* params), (id, pname, params),              \
      "GL_EXT_disjoint_timer_query")                                                                               \
    X(void, QueryCounterNV, (GLuint id, GLenum target), (id, target), "GL_NV_timer_query")                         \
    X(void, GetQueryObjectui64vNV, (GLuint id, GLenum pname, GLuint64* params), (id, pname, params),               \
      "GL_NV_timer_query")                                                                                         \
    X(void, DiscardFramebufferEXT, (GLenum target, GLsizei numAttachments, const GLenum* attachments),             \
      (target, numAttachments, attachments), "GL_EXT_discard_framebuffer")                                         \
    X(void, DrawBuffersNV, (GLsizei n, const GLenum* bufs), (n, bufs), "GL_NV_draw_buffers")
