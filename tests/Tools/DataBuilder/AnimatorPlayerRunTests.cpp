// The first level's animator cube (Data/mainData.json): its Animator plays
// "Bob" (up and down once a second, looping), and at the end of its first
// second an exit-time transition of a quarter second hands over to "Slide"
// (a 1D tree moving along x). The player runs at 30 frames a second from
// time 0: frame n shows (n - 1) / 30 s.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>
#include <string>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace animator_player_run {

namespace {

struct Spot {
    double x = -1, y = -1;
    int count = 0;
};

// The mean of the cube's red pixels in the sky right of the coloured squares.
Spot CubeSpot(const golden::Image& frame) {
    Spot spot;
    double sx = 0, sy = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 262; x < 318; ++x) {
            const uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
            if (p[0] > 120 && p[1] < 90 && p[2] < 90) {
                sx += x, sy += y;
                ++spot.count;
            }
        }
    if (spot.count > 20) spot.x = sx / spot.count, spot.y = sy / spot.count;
    return spot;
}

std::string FrameName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", n);
    return name;
}

}  // namespace

TEST(AnimatorPlayerRun, TheCubeBobsThenSlidesAndMatchesItsGoldens) {
    TempFolder folder("animator-cube");
    const fs::path capture = folder.Path() / "frames";
    fs::create_directories(capture);
    const RunResult result =
        RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                   Quote((folder.Path() / "home").string()) + " --frames 50 --screen 320x240@1 --capture " +
                   Quote(capture.string()));
    ASSERT_EQ(result.status, 0) << result.output;
    std::vector<Spot> spots(51);
    for (int n = 1; n <= 50; ++n) {
        golden::Image frame;
        std::string error;
        ASSERT_TRUE(golden::ReadPNG((capture / FrameName(n)).string(), frame, &error)) << error;
        spots[size_t(n)] = CubeSpot(frame);
        ASSERT_GE(spots[size_t(n)].x, 0.0) << n;
        if (n == 16 || n == 46) {
            const std::string mismatch = golden::Check(n == 16 ? "PlayerAnimatorCubeBob" : "PlayerAnimatorCubeSlide", frame);
            EXPECT_TRUE(mismatch.empty()) << mismatch;
        }
    }
    // Before 1 s it only bobs: the same column, higher half a second in.
    for (int n = 1; n <= 30; ++n) EXPECT_NEAR(spots[size_t(n)].x, spots[1].x, 0.6) << n;
    EXPECT_LT(spots[16].y, spots[1].y - 4);
    // After 1.25 s it slides at the resting height.
    for (int n = 39; n <= 50; ++n) EXPECT_NEAR(spots[size_t(n)].y, spots[1].y, 1.0) << n;
    EXPECT_GT(spots[46].x, spots[39].x + 2);
}

}  // namespace animator_player_run
