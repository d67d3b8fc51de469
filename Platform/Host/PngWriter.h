#pragma once
#include <cstdint>
#include <string>

namespace host {

// Writes an 8-bit RGBA image, rows top to bottom, as a PNG file. rowBytes 0
// means width × 4. False with a reason when the file cannot be written.
bool WritePNG(const std::string& path, int width, int height, const uint8_t* rgba, size_t rowBytes = 0,
              std::string* error = nullptr);

}  // namespace host
