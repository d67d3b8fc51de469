// The showcase's tweened objects in the player: the sphere whose stored
// preset sends it round the named closed path "ShowcaseLoop" every four
// seconds, and the strip that slides right and jumps back once past its
// wrap length. Both keep one flat colour in the showcase's light, which
// the frames are searched for.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/Runtime/Camera/GoldenImage.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace tweenshowcasetest {
namespace {

using namespace databuilder_test;

struct Spot {
    int x = -1, y = -1;  // the centre of the coloured pixels; -1 without any
    int left = -1;       // their leftmost column
    int count = 0;
};

Spot Find(const golden::Image& frame, const uint8_t (&colour)[3]) {
    long sx = 0, sy = 0;
    Spot spot;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
            if (std::abs(p[0] - colour[0]) > 8 || std::abs(p[1] - colour[1]) > 8 || std::abs(p[2] - colour[2]) > 8)
                continue;
            sx += x;
            sy += y;
            if (spot.left < 0 || x < spot.left) spot.left = x;
            ++spot.count;
        }
    if (spot.count > 0) {
        spot.x = int(sx / spot.count);
        spot.y = int(sy / spot.count);
    }
    return spot;
}

TEST(TweenShowcaseRun, TheSphereGoesRoundItsNamedLoopAndTheStripWrapsOnceALength) {
    TempFolder folder("tween-showcase");
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    const int frames = 150;
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                                     Quote((folder.Path() / "home").string()) + " --frames " + std::to_string(frames) +
                                     " --screen 320x240@1 --capture " + Quote(capture.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Tween preset"), std::string::npos) << run.output;

    constexpr uint8_t sphere[3] = {0x33, 0x00, 0x33}, strip[3] = {0xc1, 0xbb, 0x00};
    std::vector<Spot> spheres(1), strips(1);  // from frame 1
    for (int n = 1; n <= frames; ++n) {
        golden::Image frame;
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", n);
        ASSERT_TRUE(golden::ReadPNG((capture / name).string(), frame)) << name;
        spheres.push_back(Find(frame, sphere));
        strips.push_back(Find(frame, strip));
    }
    // Data/mainData.json: the loop's nodes (-0.4, 1.95), (1, 1.95), (0.3,
    // 1.6), 3 units before the camera, are seen at about (132, 54), (229,
    // 54) and (181, 78); a run of 4 s is 120 frames, a third of it 40.
    struct Seen {
        int frame, x, y;
    } const expected[] = {{1, 132, 54}, {43, 229, 54}, {81, 181, 78}, {121, 132, 54}};
    for (const Seen& e : expected) {
        const Spot& at = spheres[size_t(e.frame)];
        ASSERT_GT(at.count, 100) << e.frame;
        EXPECT_NEAR(at.x, e.x, 5) << e.frame;
        EXPECT_NEAR(at.y, e.y, 5) << e.frame;
    }
    // Starting over, the second round passes where the first did.
    for (int n = 10; n <= 30; n += 10) EXPECT_NEAR(spheres[size_t(n + 120)].x, spheres[size_t(n)].x, 6) << n;

    // The strip slides right at 0.5 units a second, 1 unit (about 69
    // pixels) every 2 s, and jumps back by that much twice in 150 frames.
    std::vector<int> wraps;
    for (int n = 2; n <= frames; ++n) {
        ASSERT_GT(strips[size_t(n)].count, 100) << n;
        const int step = strips[size_t(n)].left - strips[size_t(n - 1)].left;
        if (step < 0) {
            wraps.push_back(n);
            EXPECT_NEAR(step, -65, 6) << n;
        } else {
            EXPECT_LE(step, 3) << n;
        }
    }
    ASSERT_EQ(wraps.size(), 2u);
    EXPECT_NEAR(wraps[1] - wraps[0], 60, 2);
}

}  // namespace
}  // namespace tweenshowcasetest
