#pragma once
// Frames compared to PNG goldens kept beside the tests. A frame matches when
// at most a share of its pixels differ by more than a tolerance in some
// channel; a mismatch writes the frame and a diff image next to the build's
// test output. UPDATE_GOLDENS=1 rewrites the golden instead of comparing.
#include <cstdint>
#include <string>
#include <vector>

namespace golden {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
};

bool ReadPNG(const std::string& path, Image& image, std::string* error = nullptr);
bool WritePNG(const std::string& path, const Image& image, std::string* error = nullptr);

struct Comparison {
    int offPixels = 0;
    int maxDifference = 0;
    Image diff;  // off pixels red, the rest the frame's darkened
};
Comparison Compare(const Image& frame, const Image& expected, int tolerance);

// The folder of the goldens in the source tree.
std::string GoldensFolder();

// Empty when the frame matches the named golden (or the golden was
// rewritten); else what went wrong, with the paths of the files written.
std::string Check(const std::string& name, const Image& frame, int tolerance = 2, double maxOffShare = 0.005);

}  // namespace golden
