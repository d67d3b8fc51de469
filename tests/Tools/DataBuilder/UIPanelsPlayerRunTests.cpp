// The UI library's graphics in the built first level (Data/mainData.json):
// the overlay canvas's panel with its shadow and the mask panel with its
// oversized child, in frames the player captures on Mesa.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

TEST(UIPanelsPlayerRun, TheShadowFallsRightAndBelowAndTheMaskClipsItsChild) {
    TempFolder folder("ui-panels");
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    const RunResult result = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                                        Quote((folder.Path() / "home").string()) +
                                        " --screen 320x480@1 --frames 5 --capture " + Quote(capture.string()));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("Exception"), std::string::npos) << result.output;
    golden::Image frame;
    std::string error;
    ASSERT_TRUE(golden::ReadPNG((capture / "frame-000005.png").string(), frame, &error)) << error;
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 480);
    // Points in canvas pixels from the lower left; the file's rows run down.
    auto colour = [&](int x, int y) {
        const uint8_t* p = &frame.rgba[(size_t(frame.height - 1 - y) * size_t(frame.width) + size_t(x)) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> blue{51, 102, 255}, yellow{255, 255, 0}, magenta{255, 0, 255}, grey{127, 127, 127};
    auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[size_t(i)] - b[size_t(i)]) > 2) return false;
        return true;
    };
    // The panel covers x 20..60, y 28..52; its shadow the same moved by
    // (4, -4), drawn first.
    struct Probe {
        int x, y;
        std::array<int, 3> expected;
        bool is;
    } probes[] = {
        {40, 40, blue, true},      {58, 30, blue, true},     {62, 40, yellow, true},  {40, 26, yellow, true},
        {62, 26, yellow, true},    {22, 26, yellow, false},  {62, 50, yellow, false}, {66, 40, yellow, false},
        {40, 22, yellow, false},
        // The mask covers x 90..130, y 28..52; its child x 100..160, y 10..70.
        // The mask's grey draws no colour (its data names the switch by its
        // former name): the strip x 90..100 shows the level.
        {102, 30, magenta, true},  {128, 50, magenta, true}, {95, 40, magenta, false}, {95, 40, grey, false},
        {140, 40, magenta, false}, {115, 60, magenta, false}, {115, 20, magenta, false},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(near(colour(p.x, p.y), p.expected), p.is)
            << p.x << "," << p.y << ": " << colour(p.x, p.y)[0] << " " << colour(p.x, p.y)[1] << " "
            << colour(p.x, p.y)[2];
    const std::string mismatch = golden::Check("ShowcaseUIPanels", frame);
    EXPECT_TRUE(mismatch.empty()) << mismatch;
}

}  // namespace
