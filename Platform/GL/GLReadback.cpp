#include "Platform/GL/GLReadback.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "Platform/GL/GLContext.h"

namespace gl {
namespace {

// Rows r and height-1-r change places, a byte run at a time.
void TurnRowsOver(std::vector<uint8_t>& rgba, size_t row, int height) {
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rgba.begin() + std::ptrdiff_t(size_t(top) * row),
                         rgba.begin() + std::ptrdiff_t(size_t(top) * row + row),
                         rgba.begin() + std::ptrdiff_t(size_t(bottom) * row));
}

// Reads the renderbuffer through a framebuffer made for the read.
template <typename Read>
bool ReadRenderbuffer(unsigned renderbuffer, Read read) {
    if (!GetCurrentContext() || renderbuffer == 0) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    const bool ok = read(fbo);
    glDeleteFramebuffers(1, &fbo);
    return ok;
}

}  // namespace

bool ReadFramebufferPixelsBottomUp(unsigned framebuffer, int x, int y, int width, int height,
                                   std::vector<uint8_t>& rgba) {
    if (!GetCurrentContext() || width <= 0 || height <= 0) return false;
    GLint previous = 0, alignment = 4;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        rgba.resize(static_cast<size_t>(width) * 4 * static_cast<size_t>(height));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        ok = glGetError() == GL_NO_ERROR;
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return ok;
}

bool ReadFramebufferPixels(unsigned framebuffer, int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
    if (!ReadFramebufferPixelsBottomUp(framebuffer, x, y, width, height, rgba)) return false;
    TurnRowsOver(rgba, static_cast<size_t>(width) * 4, height);
    return true;
}

bool ReadRenderbufferPixelsBottomUp(unsigned renderbuffer, int width, int height, std::vector<uint8_t>& rgba) {
    return ReadRenderbuffer(renderbuffer,
                            [&](unsigned fbo) { return ReadFramebufferPixelsBottomUp(fbo, 0, 0, width, height, rgba); });
}

bool ReadRenderbufferPixels(unsigned renderbuffer, int width, int height, std::vector<uint8_t>& rgba) {
    return ReadRenderbuffer(renderbuffer,
                            [&](unsigned fbo) { return ReadFramebufferPixels(fbo, 0, 0, width, height, rgba); });
}

bool WriteFramebufferPixels(unsigned framebuffer, int width, int height, const std::vector<uint8_t>& rgba) {
    Context* context = GetCurrentContext();
    if (!context || context->apiVersion() < 3 || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * 4 * static_cast<size_t>(height))
        return false;
    GLint previousFramebuffer = 0, previousTexture = 0, alignment = 4;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLuint texture = 0, source = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glGenFramebuffers(1, &source);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    bool ok = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
              glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        glDisable(GL_SCISSOR_TEST);
        // The texture's first row is the picture's top: the blit turns it over.
        glBlitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        ok = glGetError() == GL_NO_ERROR;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    glDeleteFramebuffers(1, &source);
    glDeleteTextures(1, &texture);
    return ok;
}

}  // namespace gl
