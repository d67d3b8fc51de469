// The player on the built first level: two crates fall onto the data-built
// terrain, one on each of its two levels, and rest there; the terrain
// camera's inset shows the terrain, its grass and its trees drawn on ES 2
// and ES 3.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/Runtime/Camera/GoldenImage.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace {

using namespace databuilder_test;

TEST(TerrainPlayerRun, CratesRestOnBothLevelsOfTheTerrain) {
    const fs::path home =
        fs::path(std::getenv("ORVAN_TEST_TMP") ? std::getenv("ORVAN_TEST_TMP") : "/tmp") / "terrain-player-home";
    fs::create_directories(home);
    const RunResult result = RunCommand(std::string("'") + ORVAN_PLAYER_PATH + "' --data '" + ORVAN_BUNDLE_DIR +
                                        "' --home '" + home.string() +
                                        "' --frames 240 --screen 320x240@1 --trace-objects 'Crate T1,Crate T2'");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string& output = result.output;
    std::map<std::string, std::vector<std::pair<double, float>>> traces;
    size_t at = 0;
    while ((at = output.find("trace frame=", at)) != std::string::npos) {
        const size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end - at);
        int frame;
        double time;
        char name[64];
        float x, y, z;
        ASSERT_EQ(std::sscanf(line.c_str(), "trace frame=%d time=%lf name=%63[^=]=%f,%f,%f", &frame, &time, name, &x,
                              &y, &z),
                  6)
            << line;
        std::string key(name);
        key = key.substr(0, key.rfind(" pos"));
        traces[key].push_back({time, y});
        at = end;
    }
    ASSERT_EQ(traces.size(), 2u);
    const std::map<std::string, float> rest = {{"Crate T1", 3.5f}, {"Crate T2", 2.0f}};
    for (const auto& [name, samples] : traces) {
        SCOPED_TRACE(name);
        ASSERT_EQ(samples.size(), 240u);
        for (const auto& [time, y] : samples)
            if (time >= 3) {
                EXPECT_NEAR(y, rest.at(name), 0.03f) << time;
            }
    }
}

// Data/mainData.json: the terrain camera at (72, 15, -40), pitched 30
// degrees down with a 30 degree field of view, draws into the inset (0.78,
// 0.06, 0.2, 0.22) of the screen. The pixel of a world point in it, rows
// from the top.
struct InsetPixel {
    int x, y;
};
InsetPixel ProjectIntoInset(float wx, float wy, float wz, int width, int height) {
    const float dx = wx - 72.f, dy = wy - 15.f, dz = wz + 40.f;
    const float s = 0.5f, c = 0.8660254f, t = 0.2679492f;
    const float x0 = 0.78f * float(width), w = 0.2f * float(width);
    const float y0 = 0.06f * float(height), h = 0.22f * float(height);
    const float forward = -s * dy + c * dz, up = c * dy + s * dz;
    const float nx = dx / forward / (t * w / h), ny = up / forward / t;
    return {int(x0 + (nx + 1.f) * 0.5f * w), int(float(height) - (y0 + (ny + 1.f) * 0.5f * h))};
}

// On the lower plateau (height 1.5) one weight square runs from z -32 to
// -16 and again, alike, from z 0 to 16: the first lies nearer than the
// basemap distance of 30 (splat passes), the second beyond it (the base
// map); both show the same ground. No pixel of the inset is the camera's
// black clear colour: patch edges meet without cracks.
TEST(TerrainPlayerRun, NearSplatPassesAndTheFarBaseMapAgreeWithoutCracks) {
    for (const char* api : {"2", "3"}) {
        SCOPED_TRACE(api);
        const fs::path root =
            fs::path(std::getenv("ORVAN_TEST_TMP") ? std::getenv("ORVAN_TEST_TMP") : "/tmp") / (std::string("terrain-inset-es") + api);
        const fs::path capture = root / "capture";
        fs::remove_all(root);
        fs::create_directories(capture);
        const RunResult result = RunCommand(std::string("'") + ORVAN_PLAYER_PATH + "' --data '" + ORVAN_BUNDLE_DIR +
                                            "' --home '" + (root / "home").string() +
                                            "' --frames 10 --screen 640x480@1 --graphics-api " + api + " --capture '" +
                                            capture.string() + "'");
        ASSERT_EQ(result.status, 0) << result.output;
        for (const char* complaint : {"Unable to find shaders used for the terrain engine", "Terrain splat",
                                      "splatdatabase alphamap"})
            EXPECT_EQ(result.output.find(complaint), std::string::npos) << complaint << "\n" << result.output;
        golden::Image frame;
        std::string error;
        ASSERT_TRUE(golden::ReadPNG((capture / "frame-000010.png").string(), frame, &error)) << error;
        ASSERT_EQ(frame.width, 640);
        ASSERT_EQ(frame.height, 480);
        auto mean = [&](InsetPixel p, int channel) {
            int sum = 0;
            for (int y = p.y - 1; y <= p.y + 1; ++y)
                for (int x = p.x - 1; x <= p.x + 1; ++x)
                    sum += frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4 + size_t(channel)];
            return sum / 9.0;
        };
        const InsetPixel nearSpot = ProjectIntoInset(76, 1.5f, -22, 640, 480);
        const InsetPixel farSpot = ProjectIntoInset(76, 1.5f, 4, 640, 480);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(mean(nearSpot, channel), mean(farSpot, channel), 4.0) << "channel " << channel;
            EXPECT_GT(mean(nearSpot, channel), 60.0) << "channel " << channel;
        }
        // The sand layer dominates that square: red above green above blue.
        EXPECT_GT(mean(farSpot, 0), mean(farSpot, 1));
        EXPECT_GT(mean(farSpot, 1), mean(farSpot, 2));
        int cracks = 0;
        for (int y = 348; y < 450; ++y)
            for (int x = 501; x < 626; ++x) {
                const uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
                cracks += p[0] <= 2 && p[1] <= 2 && p[2] <= 2;
            }
        EXPECT_EQ(cracks, 0);
    }
}

// Data/mainData.json: trees of a brown trunk (0.25 from the axis, 1.4 high)
// under a green crown stand on the lower plateau (height 1.5), six nearer
// to the terrain camera than the billboard distance of 40, drawn in full,
// and six beyond, drawn as billboards (clear of the ground the test above
// compares); grass covers the upper plateau (height 3) and is drawn within
// 25 units of the camera.
TEST(TerrainPlayerRun, GrassNearTheCameraAndTreesInFullNearAndAsBillboardsFar) {
    const float nearTrees[6][2] = {{74, -22}, {77, -18}, {74, -14}, {78, -11}, {75, -7}, {80, -10}};
    const float farTrees[6][2] = {{73.3f, 1}, {78.2f, 1.5f}, {79.9f, 1}, {81.6f, 1.5f}, {83.3f, 1}, {85, 1.5f}};
    for (const char* api : {"2", "3"}) {
        SCOPED_TRACE(api);
        const fs::path root = fs::path(std::getenv("ORVAN_TEST_TMP") ? std::getenv("ORVAN_TEST_TMP") : "/tmp") /
                              (std::string("terrain-trees-es") + api);
        const fs::path capture = root / "capture";
        fs::remove_all(root);
        fs::create_directories(capture);
        const RunResult result = RunCommand(std::string("'") + ORVAN_PLAYER_PATH + "' --data '" + ORVAN_BUNDLE_DIR +
                                            "' --home '" + (root / "home").string() +
                                            "' --frames 30 --screen 640x480@1 --graphics-api " + api + " --capture '" +
                                            capture.string() + "'");
        ASSERT_EQ(result.status, 0) << result.output;
        for (const char* complaint : {"Unable to find shaders used for the terrain engine", "The tree ",
                                      "couldn't be loaded", "detail patches"})
            EXPECT_EQ(result.output.find(complaint), std::string::npos) << complaint << "\n" << result.output;
        golden::Image frame;
        std::string error;
        ASSERT_TRUE(golden::ReadPNG((capture / "frame-000030.png").string(), frame, &error)) << error;
        auto pixel = [&](InsetPixel p) { return &frame.rgba[(size_t(p.y) * size_t(frame.width) + size_t(p.x)) * 4]; };
        for (const auto& tree : nearTrees) {
            const uint8_t* trunk = pixel(ProjectIntoInset(tree[0], 1.5f + 0.7f, tree[1], 640, 480));
            EXPECT_NEAR(trunk[0], 110, 8) << tree[0] << ", " << tree[1];
            EXPECT_NEAR(trunk[1], 70, 8) << tree[0] << ", " << tree[1];
            EXPECT_NEAR(trunk[2], 40, 8) << tree[0] << ", " << tree[1];
        }
        // A billboard's middle against the ground just in front of its tree.
        for (const auto& tree : farTrees) {
            const uint8_t* billboard = pixel(ProjectIntoInset(tree[0], 1.5f + 1.5f, tree[1], 640, 480));
            const uint8_t* ground = pixel(ProjectIntoInset(tree[0], 1.5f, tree[1] - 1.5f, 640, 480));
            int difference = 0;
            for (int c = 0; c < 3; ++c) difference += std::abs(int(billboard[c]) - int(ground[c]));
            EXPECT_GT(difference, 30) << tree[0] << ", " << tree[1];
        }
        // Grass, between its dry and healthy colours, over the upper plateau
        // near the camera only.
        auto grassPixels = [&](float z0, float z1) {
            int count = 0;
            for (float z = z0; z <= z1; z += 0.25f)
                for (float x = 65; x <= 71; x += 0.25f) {
                    const uint8_t* p = pixel(ProjectIntoInset(x, 3, z, 640, 480));
                    count += p[2] <= 45 && p[1] >= 100 && p[1] > p[0];
                }
            return count;
        };
        EXPECT_GT(grassPixels(-27, -19), 100);
        EXPECT_EQ(grassPixels(-12, 0), 0);
    }
}

}  // namespace
