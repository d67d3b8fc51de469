#pragma once
#include <cstdint>
#include <string>

namespace host {

// How the pixels lie and what the encoder aims for.
struct PngWriteOptions {
    size_t rowBytes = 0;    // 0: width × 4
    bool bottomUp = false;  // rows bottom to top in memory (as GL reads them)
    // Filters and compression chosen for speed (a frame capture) rather
    // than for the smallest file (kept files such as reference images).
    bool fast = false;
};

// Writes an 8-bit RGBA image as a PNG file: the first row of the file is
// the top of the image. False with a reason when the file cannot be written.
[[nodiscard]] bool WritePNG(const std::string& path, int width, int height, const uint8_t* rgba, const PngWriteOptions& options,
              std::string* error = nullptr);
// Rows top to bottom, the smallest file. rowBytes 0 means width × 4.
[[nodiscard]] bool WritePNG(const std::string& path, int width, int height, const uint8_t* rgba, size_t rowBytes = 0,
              std::string* error = nullptr);

}  // namespace host
