#include "Platform/GL/GLReadback.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "Platform/GL/GLContext.h"

namespace gl {

bool ReadFramebufferPixels(unsigned framebuffer, int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
    if (!GetCurrentContext() || width <= 0 || height <= 0) return false;
    GLint previous = 0, alignment = 4;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp;
    if (ok) {
        bottomUp.resize(row * static_cast<size_t>(height));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        ok = glGetError() == GL_NO_ERROR;
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ok) return false;
    rgba.resize(bottomUp.size());
    for (int r = 0; r < height; ++r)
        std::memcpy(rgba.data() + static_cast<size_t>(r) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - r) * row, row);
    return true;
}

bool ReadRenderbufferPixels(unsigned renderbuffer, int width, int height, std::vector<uint8_t>& rgba) {
    if (!GetCurrentContext() || renderbuffer == 0) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    bool ok = ReadFramebufferPixels(fbo, 0, 0, width, height, rgba);
    glDeleteFramebuffers(1, &fbo);
    return ok;
}

}  // namespace gl
