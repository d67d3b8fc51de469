// The player on the built first level: two crates fall onto the data-built
// terrain, one on each of its two levels, and rest there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

}  // namespace
