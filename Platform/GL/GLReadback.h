#pragma once
#include <cstdint>
#include <vector>

namespace gl {

// Reads an area of a framebuffer as 8-bit RGBA with the rows bottom to top,
// as GL keeps them, into `rgba` (sized to the area; a buffer of that size
// already is used as it is, neither cleared nor reallocated, so a caller
// reading frame after frame keeps one). Bindings and pack alignment are
// restored. Needs a current context.
bool ReadFramebufferPixelsBottomUp(unsigned framebuffer, int x, int y, int width, int height,
                                   std::vector<uint8_t>& rgba);
// The same with the rows top to bottom (turned over in place).
bool ReadFramebufferPixels(unsigned framebuffer, int x, int y, int width, int height, std::vector<uint8_t>& rgba);

// The same for a whole renderbuffer, through a framebuffer made for the read.
bool ReadRenderbufferPixelsBottomUp(unsigned renderbuffer, int width, int height, std::vector<uint8_t>& rgba);
bool ReadRenderbufferPixels(unsigned renderbuffer, int width, int height, std::vector<uint8_t>& rgba);

// The way back, for tests and benchmarks that need a known picture in a
// framebuffer: 8-bit RGBA rows top to bottom (width × height × 4 bytes)
// become the framebuffer's lower-left width × height pixels, through a
// texture and a blit. Needs a current OpenGL ES 3 context; bindings are
// restored.
bool WriteFramebufferPixels(unsigned framebuffer, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace gl
