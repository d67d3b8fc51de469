#pragma once
// A frame the player captured, read back for pixel probes. Points and
// rectangles (x0, y0, x1, y1) are in pixels from the lower left, as the
// canvases place them; the file's rows run down.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

namespace databuilder_test {

struct CapturedFrame {
    golden::Image image;
    explicit CapturedFrame(const fs::path& png) {
        std::string error;
        EXPECT_TRUE(golden::ReadPNG(png.string(), image, &error)) << error;
    }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < image.width && y < image.height; }
    // A point off the picture (or any point of a frame that could not be
    // read, whose failure the constructor has reported) has no colour:
    // {-1, -1, -1}, which the counters below never count.
    std::array<int, 3> At(int x, int y) const {
        if (!Inside(x, y)) return {-1, -1, -1};
        const uint8_t* p = &image.rgba[(size_t(image.height - 1 - y) * size_t(image.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool Near(std::array<int, 3> a, std::array<int, 3> b, int tolerance = 2) {
        for (size_t i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tolerance) return false;
        return true;
    }
    // The pixels near colour in the square of side 2 * half around (cx, cy).
    int CountAround(int cx, int cy, int half, std::array<int, 3> colour) const {
        int count = 0;
        for (int y = cy - half; y < cy + half; ++y)
            for (int x = cx - half; x < cx + half; ++x) count += Inside(x, y) && Near(At(x, y), colour);
        return count;
    }
    int Count(const int (&rect)[4], std::array<int, 3> colour) const {
        int count = 0;
        for (int y = rect[1]; y < rect[3]; ++y)
            for (int x = rect[0]; x < rect[2]; ++x) count += Inside(x, y) && Near(At(x, y), colour);
        return count;
    }
    // The mean x of a slider handle's yellow on row y between x0 and x1 (-1
    // when none). Pressed or selected the handle shows darker, so it is told
    // by its hue, apart from a grey track and a blue fill.
    double HandleCentre(int y, int x0, int x1) const {
        double sum = 0;
        int count = 0;
        for (int x = x0; x < x1; ++x)
            if (const std::array<int, 3> c = At(x, y); Inside(x, y) && c[0] > 150 && c[0] > c[1] && c[1] > 2 * c[2]) {
                sum += x + 0.5;
                ++count;
            }
        return count ? sum / count : -1;
    }
};

// The pixels of a frame in the rectangle (x0, y0, x1, y1), in pixels from
// the top left as a picture viewer shows them, whose colour passes the test.
template<class Test>
int CountFromTop(const CapturedFrame& frame, int x0, int y0, int x1, int y1, Test test) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (const int up = frame.image.height - 1 - y; frame.Inside(x, up)) count += test(frame.At(x, up));
    return count;
}

}  // namespace databuilder_test
