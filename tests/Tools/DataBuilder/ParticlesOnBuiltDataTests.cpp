// The first level's looping particle system in the player's captured frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

std::string Command(const fs::path& home, const fs::path& capture, const char* api) {
    return Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " + Quote(home.string()) +
           " --frames 30 --screen 320x240@1 --graphics-api " + api + " --capture " + Quote(capture.string());
}

bool CaptureFrame(const std::string& name, const char* api, int frame, golden::Image& out) {
    TempFolder folder(name);
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    const RunResult result = RunCommand(Command(folder.Path() / "home", capture, api));
    EXPECT_EQ(result.status, 0) << result.output;
    char file[32];
    std::snprintf(file, sizeof(file), "frame-%06d.png", frame);
    std::string error;
    const bool read = golden::ReadPNG((capture / file).string(), out, &error);
    EXPECT_TRUE(read) << error << "\n" << result.output;
    return read;
}

// The screen rectangle of the system's region (Data/mainData.json): z = 2,
// x in [-1.2, 1.2], y in [3.2, 5.2], seen from (0, 1, -10) along +z with a
// vertical field of view of 60 on 320 x 240.
struct Rect {
    int x0, y0, x1, y1;
    bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
Rect ProjectedRegion() {
    const float d = 12.0f, t = std::tan(30.0f * 3.1415927f / 180.0f), aspect = 320.0f / 240.0f;
    auto sx = [&](float x) { return 160.0f + x / d / t / aspect * 160.0f; };
    auto sy = [&](float y) { return 120.0f - (y - 1.0f) / d / t * 120.0f; };
    return {int(std::floor(sx(-1.2f))), int(std::floor(sy(5.2f))), int(std::ceil(sx(1.2f))), int(std::ceil(sy(3.2f)))};
}

// The particles move while the rest of the level stands still: the pixels two
// frames apart differ inside the region and nowhere around it; a second run
// gives the same frame.
TEST(ParticlesOnBuiltData, TheLoopingSystemDrawsInsideItsRegionAndRepeats) {
    for (const char* api : {"2", "3"}) {
        SCOPED_TRACE(std::string("ES ") + api);
        golden::Image before, after, again;
        ASSERT_TRUE(CaptureFrame(std::string("particles-a-es") + api, api, 28, before));
        ASSERT_TRUE(CaptureFrame(std::string("particles-b-es") + api, api, 30, after));
        ASSERT_TRUE(CaptureFrame(std::string("particles-c-es") + api, api, 30, again));
        ASSERT_EQ(after.width, 320);
        ASSERT_EQ(after.rgba, again.rgba) << "two runs differ";

        const Rect region = ProjectedRegion();
        // A ring of 12 pixels around the region is checked: the neighbours' regions lie beyond it.
        const Rect ring{region.x0 - 12, region.y0 - 12, region.x1 + 12, region.y1 + 12};
        int inside = 0, outside = 0;
        std::string where;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x) {
                const size_t i = (size_t(y) * size_t(after.width) + size_t(x)) * 4;
                bool differs = false;
                for (int c = 0; c < 3; ++c) differs = differs || before.rgba[i + size_t(c)] != after.rgba[i + size_t(c)];
                if (!differs) continue;
                if (region.Holds(x, y))
                    ++inside;
                else if (ring.Holds(x, y) && ++outside <= 5)
                    where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        EXPECT_GT(inside, 20);
        EXPECT_EQ(outside, 0) << "region " << region.x0 << ", " << region.y0 << " to " << region.x1 << ", "
                              << region.y1 << "; outside:" << where;
    }
}

}  // namespace
