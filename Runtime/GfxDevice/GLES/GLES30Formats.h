#pragma once
#include <cstdint>

// The OpenGL ES 3 tables from render-texture and depth formats to GL sized
// formats, and from sized formats to the (format, type) pair of an upload.

// GL sized format of a render-texture format; 0 for the depth formats (1, 3).
uint32_t GetGLES30RenderTextureFormat(int renderTextureFormat);
// 0 none, 1 GL_DEPTH_COMPONENT16, 2 GL_DEPTH_COMPONENT24; 0 for others.
uint32_t GetGLES30DepthFormat(int depthFormat);
// 0 GL_STENCIL_INDEX8, 1 and 2 GL_DEPTH24_STENCIL8; 0 for others.
uint32_t GetGLES30StencilFormat(int depthFormat);
// type << 32 | format; 0 for formats not in the table.
uint64_t GetGLES30FormatAndType(uint32_t sizedFormat);
// The sized format of the bound default framebuffer's colour bits; 0 when
// none matches.
uint32_t GetGLES30DefaultFramebufferFormat();
