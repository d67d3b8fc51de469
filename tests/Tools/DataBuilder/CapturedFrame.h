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
    std::array<int, 3> At(int x, int y) const {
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
            for (int x = cx - half; x < cx + half; ++x) count += Near(At(x, y), colour);
        return count;
    }
    int Count(const int (&rect)[4], std::array<int, 3> colour) const {
        int count = 0;
        for (int y = rect[1]; y < rect[3]; ++y)
            for (int x = rect[0]; x < rect[2]; ++x) count += Near(At(x, y), colour);
        return count;
    }
    // The mean x of a slider handle's yellow on row y between x0 and x1 (-1
    // when none). Pressed or selected the handle shows darker, so it is told
    // by its hue, apart from a grey track and a blue fill.
    double HandleCentre(int y, int x0, int x1) const {
        double sum = 0;
        int count = 0;
        for (int x = x0; x < x1; ++x)
            if (const std::array<int, 3> c = At(x, y); c[0] > 150 && c[0] > c[1] && c[1] > 2 * c[2]) {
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
        for (int x = x0; x < x1; ++x) count += test(frame.At(x, frame.image.height - 1 - y));
    return count;
}

}  // namespace databuilder_test
