#pragma once
#include <cstdint>
#include <vector>

namespace gl {

// A framebuffer with an RGBA8 colour renderbuffer (and, when asked, a
// 24-bit depth / 8-bit stencil one) in the current context: what the host
// renders a screen into when there is no window. Its colour renderbuffer
// is a drawable of the context, so it can be presented.
class HeadlessFramebuffer {
public:
    HeadlessFramebuffer() = default;
    HeadlessFramebuffer(const HeadlessFramebuffer&) = delete;
    HeadlessFramebuffer& operator=(const HeadlessFramebuffer&) = delete;
    // Frees the GL objects when the context that made them is current.
    ~HeadlessFramebuffer();

    bool create(int width, int height, bool withDepth = false);
    void destroy();

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    unsigned framebuffer() const { return m_Framebuffer; }
    unsigned colorRenderbuffer() const { return m_Color; }
    unsigned depthRenderbuffer() const { return m_Depth; }

    void bind() const;
    // Rows top to bottom.
    bool readPixels(std::vector<uint8_t>& rgba) const;
    // Presents the colour renderbuffer through the current context.
    bool present() const;

private:
    void* m_Owner = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    unsigned m_Framebuffer = 0;
    unsigned m_Color = 0;
    unsigned m_Depth = 0;
};

}  // namespace gl
