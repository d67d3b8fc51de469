#pragma once
#include <cstdint>
#include <vector>

namespace gl {

// Reads an area of a framebuffer as 8-bit RGBA with the rows top to bottom
// (GL keeps them bottom to top). Bindings and pack alignment are restored.
// Needs a current context.
bool ReadFramebufferPixels(unsigned framebuffer, int x, int y, int width, int height, std::vector<uint8_t>& rgba);

// The same for a whole renderbuffer, through a framebuffer made for the read.
bool ReadRenderbufferPixels(unsigned renderbuffer, int width, int height, std::vector<uint8_t>& rgba);

}  // namespace gl
