// The player on the built first level: "Walker" walks across the baked floor
// to "Goal", round the hole "Block" carves in it, and stays there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace {

using namespace databuilder_test;

TEST(NavMeshPlayerRun, TheWalkerGoesRoundTheBlockToTheGoal) {
    const fs::path home =
        fs::path(std::getenv("ORVAN_TEST_TMP") ? std::getenv("ORVAN_TEST_TMP") : "/tmp") / "navmesh-player-home";
    fs::create_directories(home);
    const RunResult result = RunCommand(std::string("'") + ORVAN_PLAYER_PATH + "' --data '" + ORVAN_BUNDLE_DIR +
                                        "' --home '" + home.string() +
                                        "' --frames 900 --screen 320x240@1 --trace-objects Walker");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("Failed to create agent"), std::string::npos);
    EXPECT_EQ(result.output.find("NavMesh carving failed"), std::string::npos);
    int samples = 0, settled = 0;
    bool moved = false;
    size_t at = 0;
    while ((at = result.output.find("trace frame=", at)) != std::string::npos) {
        const size_t end = result.output.find('\n', at);
        const std::string line = result.output.substr(at, end - at);
        at = end;
        int frame;
        double time;
        float x, y, z;
        ASSERT_EQ(std::sscanf(line.c_str(), "trace frame=%d time=%lf name=Walker pos=%f,%f,%f", &frame, &time, &x, &y, &z), 5)
            << line;
        ++samples;
        EXPECT_FALSE(std::fabs(x) < 2 && std::fabs(z - 40) < 2) << line;
        EXPECT_NEAR(y, 0.0f, 0.01f) << line;
        moved = moved || std::fabs(x + 8) > 1;
        if (time >= 10) {
            ++settled;
            EXPECT_NEAR(x, 8.0f, 0.05f) << line;
            EXPECT_NEAR(z, 48.0f, 0.05f) << line;
        }
    }
    EXPECT_EQ(samples, 900);
    EXPECT_GT(settled, 0);
    EXPECT_TRUE(moved);
}

}  // namespace
