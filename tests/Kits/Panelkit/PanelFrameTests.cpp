// The kit's data set built and drawn by the player: a panel under a UI root
// of 720 virtual pixels, with a frame and a ring from the atlas and a label
// in the bitmap font, and a second panel clipping its frame, on a 4:3 screen (960 x 720 virtual pixels).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "DataBuilderTestSupport.h"
#include "tests/Kits/Panelkit/PanelkitDataSet.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

TEST(PanelFrame, TheBuiltPanelDrawsItsSpritesAndLabel) {
    TempFolder folder("panelkit-frame");
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = panelkittest::BuildPanelkitDataSet(bundle);
    ASSERT_EQ(built.status, 0) << built.output;
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    const RunResult result = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                                        Quote((folder.Path() / "home").string()) +
                                        " --screen 320x240@1 --frames 3 --capture " + Quote(capture.string()));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("Exception"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("has no sprite"), std::string::npos) << result.output;
    golden::Image frame;
    std::string error;
    ASSERT_TRUE(golden::ReadPNG((capture / "frame-000003.png").string(), frame, &error)) << error;
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 240);
    // Points in screen pixels from the top left; a virtual pixel is a third of one.
    auto colour = [&](int x, int y) {
        const uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto near = [](std::array<int, 3> a, std::array<int, 3> b, int tolerance) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[size_t(i)] - b[size_t(i)]) > tolerance) return false;
        return true;
    };
    const std::array<int, 3> background{26, 31, 51}, frameBlue{40, 90, 200}, ringYellow{255, 200, 40};
    struct Probe {
        int x, y;
        std::array<int, 3> expected;
        int tolerance;
    } probes[] = {
        {5, 5, background, 2},       // outside the panel's widgets
        {32, 160, frameBlue, 8},     // the frame (x 27..213, y 67..173), its blue rim
        {246, 120, ringYellow, 30},  // the ring's centre (x 246, y 120)
        {280, 120, background, 2},   // beyond the ring's soft edge
        // The clipped frame: x 93..227, y 183..223; its panel's clip x 110..210, y 193..213.
        {160, 203, {235, 240, 255}, 8},  // inside the clip rectangle
        {100, 203, background, 2},       // left of it, over the frame
        {160, 188, background, 2},       // above it, over the frame
        {160, 218, background, 2},       // below it, over the frame
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(colour(p.x, p.y), p.expected, p.tolerance))
            << p.x << "," << p.y << ": " << colour(p.x, p.y)[0] << " " << colour(p.x, p.y)[1] << " "
            << colour(p.x, p.y)[2];
    // The label's first line: some of "Score" in its markup's yellow.
    int yellow = 0;
    for (int y = 88; y < 108; ++y)
        for (int x = 40; x < 95; ++x)
            if (near(colour(x, y), {255, 208, 64}, 40)) ++yellow;
    EXPECT_GT(yellow, 20);
    const std::string mismatch = golden::Check("PanelkitPanel", frame);
    EXPECT_TRUE(mismatch.empty()) << mismatch;
}

}  // namespace
