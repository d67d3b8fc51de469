#pragma once
#include <cstdint>
#include <vector>

#include "Platform/GL/HeadlessFramebuffer.h"

namespace gl {

class Context;

// A view without a window: an OpenGL ES context of the surfaceless display
// and the framebuffer object that stands for the screen, its main
// framebuffer. The caller gives the size (the player's screen settings), the
// view keeps both objects, and moves its context between threads.
class HeadlessView {
public:
    HeadlessView() = default;
    ~HeadlessView();
    HeadlessView(const HeadlessView&) = delete;
    HeadlessView& operator=(const HeadlessView&) = delete;

    // A context of the API version (2 or 3; sharing objects with `share`
    // when given) and a width × height framebuffer with a colour drawable and,
    // when asked, 24-bit depth with 8-bit stencil. Leaves the context current
    // on the calling thread. False when the display, the context or the
    // framebuffer cannot be had (nothing is kept then).
    bool Create(int apiVersion, int width, int height, bool withDepth = true, Context* share = nullptr);
    // Frees the framebuffer and the context.
    void Destroy();
    // New storage of that size for the framebuffer (the context made current).
    bool Resize(int width, int height);

    // The view's context current on the calling thread / no context current
    // on it. A context is current on at most one thread at a time.
    bool MakeCurrent();
    void ReleaseCurrent();

    Context* context() const { return m_Context; }
    bool IsCreated() const { return m_Context != nullptr; }
    int width() const { return m_Framebuffer.width(); }
    int height() const { return m_Framebuffer.height(); }
    bool hasDepth() const { return m_WithDepth; }
    // GL names of the main framebuffer and its renderbuffers (0 when none).
    unsigned framebuffer() const { return m_Framebuffer.framebuffer(); }
    unsigned colorRenderbuffer() const { return m_Framebuffer.colorRenderbuffer(); }
    unsigned depthRenderbuffer() const { return m_Framebuffer.depthRenderbuffer(); }

    // Shows the colour drawable (the present handler of GLContext.h sees it).
    bool Present();
    // The main framebuffer as RGBA rows, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba);

private:
    Context* m_Context = nullptr;
    HeadlessFramebuffer m_Framebuffer;
    bool m_WithDepth = true;
};

}  // namespace gl
