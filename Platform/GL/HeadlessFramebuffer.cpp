#include "Platform/GL/HeadlessFramebuffer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/GL/GLReadback.h"

namespace gl {

HeadlessFramebuffer::~HeadlessFramebuffer() {
    if (GetCurrentContext() == m_Owner) destroy();
}

bool HeadlessFramebuffer::create(int width, int height, bool withDepth) {
    Context* ctx = GetCurrentContext();
    if (!ctx || width <= 0 || height <= 0) return false;
    destroy();
    m_Owner = ctx;
    m_Width = width;
    m_Height = height;
    GLint previousRb = 0, previousFb = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRb);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFb);

    glGenRenderbuffers(1, &m_Color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    bool ok = ctx->renderbufferStorageFromDrawable(width, height, true);
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    if (ok && withDepth) {
        glGenRenderbuffers(1, &m_Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    }
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRb));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFb));
    if (!ok) destroy();
    return ok;
}

void HeadlessFramebuffer::destroy() {
    if (m_Owner && GetCurrentContext() == m_Owner) {
        if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
        if (m_Color) glDeleteRenderbuffers(1, &m_Color);
        if (m_Depth) glDeleteRenderbuffers(1, &m_Depth);
    }
    m_Owner = nullptr;
    m_Framebuffer = m_Color = m_Depth = 0;
    m_Width = m_Height = 0;
}

void HeadlessFramebuffer::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer); }

bool HeadlessFramebuffer::readPixels(std::vector<uint8_t>& rgba) const {
    if (!m_Framebuffer) return false;
    return ReadFramebufferPixels(m_Framebuffer, 0, 0, m_Width, m_Height, rgba);
}

bool HeadlessFramebuffer::present() const {
    Context* ctx = GetCurrentContext();
    if (!ctx || !m_Color) return false;
    // A frame's calls, through the dispatch table (see presentRenderbuffer).
    Dispatch& d = GL();
    GLint previous = 0;
    d.GetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
    d.BindRenderbuffer(GL_RENDERBUFFER, m_Color);
    bool ok = ctx->presentRenderbuffer();
    d.BindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previous));
    return ok;
}

}  // namespace gl
