// The first level's animator cube (Data/mainData.json): its Animator plays
// "Bob" (up and down once a second, looping), and at the end of its first
// second an exit-time transition of a quarter second hands over to "Slide"
// (a 1D tree moving along x). Beside it the avatars' showcase: a strider,
// a humanoid stick figure and a skinned tube. The player runs at 30 frames
// a second from time 0: frame n shows (n - 1) / 30 s.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

namespace {

// The mean of the pixels a test picks in a box of the frame.
Spot MeanOf(const golden::Image& frame, int x0, int y0, int x1, int y1,
            const std::function<bool(const uint8_t*)>& pick) {
    Spot spot;
    double sx = 0, sy = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pick(&frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4])) {
                sx += x, sy += y;
                ++spot.count;
            }
    if (spot.count > 4) spot.x = sx / spot.count, spot.y = sy / spot.count;
    return spot;
}

// The strider's purple, the tube's teal and the stick figure's light grey,
// each in the sky around it.
Spot StriderSpot(const golden::Image& f) {
    return MeanOf(f, 185, 70, 225, 95, [](const uint8_t* p) { return p[0] > 80 && p[2] > 120 && p[1] < 0.6 * p[0]; });
}
// The tube's far half, right of where the pendulum's turning point passes
// in front of it.
Spot TubeSpot(const golden::Image& f) {
    return MeanOf(f, 114, 80, 128, 120,
                  [](const uint8_t* p) { return p[1] > 80 && p[1] > 1.5 * p[0] && p[2] < p[1] && p[2] > 0.6 * p[1]; });
}
// Left of the figure's body: its left arm, grey in the light from the front.
Spot LeftArmSpot(const golden::Image& f) {
    return MeanOf(f, 96, 36, 108, 86, [](const uint8_t* p) {
        return p[0] > 140 && std::abs(p[0] - p[1]) < 20 && std::abs(p[1] - p[2]) < 20;
    });
}

// The positions "--trace-objects" printed, by object name and frame.
std::map<std::string, std::map<int, std::vector<float>>> Traces(const std::string& output) {
    std::map<std::string, std::map<int, std::vector<float>>> traces;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        int frame = 0;
        double time = 0;
        char name[64];
        float x, y, z;
        if (std::sscanf(line.c_str(), "trace frame=%d time=%lf name=%63s pos=%f,%f,%f", &frame, &time, name, &x, &y,
                        &z) == 6)
            traces[name][frame] = {x, y, z};
    }
    return traces;
}

}  // namespace

// The avatars' showcase of the first level: the strider walks right by its
// root-motion bone, 0.2 a second; the stick figure raises its left arm in
// the first second; the skinned tube bends down. Frame 31 shows 1 s.
TEST(AnimatorPlayerRun, TheStriderWalksTheFigureRaisesItsArmTheTubeBendsAndTheyMatchTheirGoldens) {
    TempFolder folder("avatar-showcase");
    const fs::path capture = folder.Path() / "frames";
    fs::create_directories(capture);
    const RunResult result =
        RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                   Quote((folder.Path() / "home").string()) +
                   " --frames 31 --screen 320x240@1 --trace-objects Strider,StickLeftHand --capture " +
                   Quote(capture.string()));
    ASSERT_EQ(result.status, 0) << result.output;
    auto traces = Traces(result.output);
    ASSERT_EQ(traces["Strider"].count(31), 1u) << result.output;
    ASSERT_EQ(traces["StickLeftHand"].count(31), 1u);
    EXPECT_NEAR(traces["Strider"][31][0] - traces["Strider"][1][0], 0.2f, 0.01f);
    EXPECT_NEAR(traces["Strider"][31][1], traces["Strider"][1][1], 1e-4f);
    EXPECT_GT(traces["StickLeftHand"][31][1], traces["StickLeftHand"][1][1] + 0.5f);

    Spot strider[2], tube[2], arm[2];
    const int frames[2] = {1, 31};
    for (int k = 0; k < 2; ++k) {
        golden::Image frame;
        std::string error;
        ASSERT_TRUE(golden::ReadPNG((capture / FrameName(frames[k])).string(), frame, &error)) << error;
        strider[k] = StriderSpot(frame);
        tube[k] = TubeSpot(frame);
        arm[k] = LeftArmSpot(frame);
        ASSERT_GE(strider[k].x, 0.0) << frames[k];
        ASSERT_GE(tube[k].x, 0.0) << frames[k];
        ASSERT_GE(arm[k].x, 0.0) << frames[k];
        const std::string mismatch = golden::Check(k == 0 ? "PlayerAvatarShowcaseAt0s" : "PlayerAvatarShowcaseAt1s", frame);
        EXPECT_TRUE(mismatch.empty()) << mismatch;
    }
    // 0.2 units 10 units away: about 4 pixels right, on the same row.
    EXPECT_NEAR(strider[1].x - strider[0].x, 4.2, 1.0);
    EXPECT_NEAR(strider[1].y, strider[0].y, 0.5);
    EXPECT_GT(tube[1].y, tube[0].y + 2);
    EXPECT_LT(arm[1].y, arm[0].y - 6);
}

}  // namespace animator_player_run
