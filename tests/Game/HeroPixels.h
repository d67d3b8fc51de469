#pragma once
// The hero in a captured frame of a boot run: the pixels of his body's blue.
#include <array>

#include "tests/Tools/DataBuilder/CapturedFrame.h"

namespace gamerun {

// The pixels of the hero's blue, lit or in shade, in the frame's middle,
// inside a margin of a fifth of its width and a tenth of its height (clear
// of the HUD along the top): none while a shot looks away from him. The
// night sky's blue is too grey to count.
inline int HeroPixelsInTheMiddle(const databuilder_test::CapturedFrame& frame) {
    const int w = frame.image.width, h = frame.image.height;
    int count = 0;
    for (int y = h / 10; y < h - h / 10; ++y)
        for (int x = w / 5; x < w - w / 5; ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            count += c[2] > c[0] + 40 && c[2] > c[1] + 30 && c[0] < 80 && c[1] < 130;
        }
    return count;
}

}  // namespace gamerun
