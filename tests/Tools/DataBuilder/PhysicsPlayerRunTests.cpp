// The player on the built first level: two crates fall onto the floor, a
// pendulum swings on its hinge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace {

using namespace databuilder_test;

struct Sample {
    double time;
    float y;
};

// The output of a command line, its exit status in `status`.
std::string RunPlayer(const std::string& command, int& status) {
    const databuilder_test::RunResult result = databuilder_test::RunCommand(command);
    status = result.status;
    return result.output;
}

TEST(PhysicsPlayerRun, CratesFallOntoTheFloorAndRest) {
    const std::filesystem::path home = std::filesystem::path(std::getenv("ORVAN_TEST_TMP") ? std::getenv("ORVAN_TEST_TMP")
                                                                                            : "/tmp") /
                                       "physics-player-home";
    std::filesystem::create_directories(home);
    int status = -1;
    const std::string output = RunPlayer(std::string("'") + ORVAN_PLAYER_PATH + "' --data '" + ORVAN_BUNDLE_DIR +
                                       "' --home '" + home.string() +
                                       "' --frames 240 --screen 320x240@1 --trace-objects 'Crate A,Crate B'",
                                   status);
    ASSERT_EQ(status, 0) << output;
    std::map<std::string, std::vector<Sample>> traces;
    size_t at = 0;
    int lines = 0;
    while ((at = output.find("trace frame=", at)) != std::string::npos) {
        int frame;
        double time;
        char name[64];
        float x, y, z;
        const size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end - at);
        ASSERT_EQ(std::sscanf(line.c_str(), "trace frame=%d time=%lf name=%63[^=]=%f,%f,%f", &frame, &time, name, &x,
                              &y, &z),
                  6)
            << line;
        std::string key(name);
        key = key.substr(0, key.rfind(" pos"));
        while (!key.empty() && key.back() == ' ') key.pop_back();
        traces[key].push_back({time, y});
        ++lines;
        at = end;
    }
    EXPECT_EQ(lines, 480);
    ASSERT_EQ(traces.size(), 2u);
    const std::vector<Sample>& a = traces["Crate A"];
    const std::vector<Sample>& b = traces["Crate B"];
    ASSERT_FALSE(a.empty());
    // Crate A falls without rising until it first reaches 1.02.
    double reached = -1;
    for (size_t i = 1; i < a.size() && reached < 0; ++i) {
        EXPECT_LE(a[i].y, a[i - 1].y + 1e-4f) << a[i].time;
        if (a[i].y <= 1.02f) reached = a[i].time;
    }
    EXPECT_NEAR(reached - a.front().time, 0.90, 0.05);
    for (const Sample& s : a)
        if (s.time >= 3) {
            EXPECT_NEAR(s.y, 1.0f, 0.03f) << s.time;
        }
    for (const Sample& s : b)
        if (s.time >= 3) {
            EXPECT_NEAR(s.y, 2.0f, 0.05f) << s.time;
        }
    int helpStatus = -1;
    const std::string help = RunPlayer(std::string("'") + ORVAN_PLAYER_PATH + "' --help", helpStatus);
    EXPECT_NE(help.find("--trace-objects"), std::string::npos) << help;
}

// The lines of the trace alone.
std::string TraceLines(const std::string& output) {
    std::string lines;
    for (size_t at = 0; (at = output.find("trace frame=", at)) != std::string::npos;) {
        const size_t end = output.find('\n', at);
        lines += output.substr(at, end - at) + "\n";
        at = end;
    }
    return lines;
}

// The threaded device client presents on its worker while the main thread
// updates the next pass: the trace is still taken from the pass presented.
TEST(PhysicsPlayerRun, TheThreadedDeviceClientTracesTheSamePositions) {
    const std::filesystem::path home = std::filesystem::path(std::getenv("ORVAN_TEST_TMP") ? std::getenv("ORVAN_TEST_TMP")
                                                                                            : "/tmp") /
                                       "physics-player-threaded-home";
    std::filesystem::create_directories(home);
    const std::string command = std::string("'") + ORVAN_PLAYER_PATH + "' --data '" + ORVAN_BUNDLE_DIR + "' --home '" +
                                home.string() + "' --frames 60 --screen 320x240@1 --trace-objects 'Crate A'";
    int plainStatus = -1, threadedStatus = -1;
    const std::string plain = TraceLines(RunPlayer(command, plainStatus));
    const std::string threaded = TraceLines(RunPlayer(command + " --gfx-client threaded", threadedStatus));
    ASSERT_EQ(plainStatus, 0);
    ASSERT_EQ(threadedStatus, 0);
    EXPECT_FALSE(plain.empty());
    EXPECT_EQ(threaded, plain);
}

// The pendulum's box stays 2 from its hinge point (6, 6, 0) and swings
// through below it.
TEST(PhysicsPlayerRun, ThePendulumSwingsOnItsCircle) {
    const std::filesystem::path home = std::filesystem::path(std::getenv("ORVAN_TEST_TMP") ? std::getenv("ORVAN_TEST_TMP")
                                                                                            : "/tmp") /
                                       "physics-player-pendulum-home";
    std::filesystem::create_directories(home);
    int status = -1;
    const std::string output = RunPlayer(std::string("'") + ORVAN_PLAYER_PATH + "' --data '" + ORVAN_BUNDLE_DIR +
                                             "' --home '" + home.string() +
                                             "' --frames 300 --screen 320x240@1 --trace-objects Pendulum",
                                         status);
    ASSERT_EQ(status, 0) << output;
    int lines = 0, crossings = 0;
    float previousX = NAN;
    for (size_t at = 0; (at = output.find("trace frame=", at)) != std::string::npos;) {
        const size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end - at);
        at = end;
        int frame;
        double time;
        float x, y, z;
        ASSERT_EQ(std::sscanf(line.c_str(), "trace frame=%d time=%lf name=Pendulum pos=%f,%f,%f", &frame, &time, &x, &y, &z),
                  5)
            << line;
        const float distance = std::sqrt((x - 6) * (x - 6) + (y - 6) * (y - 6) + z * z);
        EXPECT_NEAR(distance, 2.0f, 0.03f) << line;
        if (!std::isnan(previousX) && (previousX - 6) * (x - 6) < 0) ++crossings;
        previousX = x;
        ++lines;
    }
    EXPECT_EQ(lines, 300);
    EXPECT_GE(crossings, 2);
}

// The cloth classes written from a source read back as written (the builder
// compares every file it writes with what it reads back); a misspelt field
// is refused with its name.
TEST(ClothSources, EachClassRoundTripsAndMisspeltFieldsAreRefused) {
    const std::string entries =
        ",{\"name\": \"S/Mesh\", \"class\": \"Mesh\", \"fields\": {\"m_Name\": \"S\"}, \"mesh\": {\"shape\": \"quad\"}}"
        ",{\"name\": \"S\", \"class\": \"GameObject\", \"fields\": {\"m_Name\": \"S\", \"m_Component\": [[4, \"S/T\"], "
        "[65, \"S/B\"], [160, \"S/C\"], [161, \"S/R\"]]}}"
        ",{\"name\": \"S/T\", \"class\": \"Transform\", \"fields\": {\"m_GameObject\": \"S\"}}"
        ",{\"name\": \"S/B\", \"class\": \"BoxCollider\", \"fields\": {\"m_GameObject\": \"S\"}}"
        ",{\"name\": \"S/C\", \"class\": \"InteractiveCloth\", \"fields\": {\"m_GameObject\": \"S\", "
        "\"m_BendingStiffness\": 0.25, \"m_Thickness\": 0.3, \"m_SelfCollision\": true, "
        "\"m_RandomAcceleration\": [1, 2, 3], \"m_Mesh\": \"S/Mesh\", \"m_Pressure\": 1.5, \"m_TearFactor\": 2, "
        "\"m_AttachedColliders\": [{\"m_Collider\": \"S/B\", \"m_TwoWayInteraction\": true, \"m_Tearable\": true}]}}"
        ",{\"name\": \"S/R\", \"class\": \"ClothRenderer\", \"fields\": {\"m_GameObject\": \"S\", "
        "\"m_PauseWhenNotVisible\": false}}"
        ",{\"name\": \"K\", \"class\": \"GameObject\", \"fields\": {\"m_Name\": \"K\", \"m_Component\": [[4, \"K/T\"], "
        "[137, \"K/M\"], [163, \"K/C\"]]}}"
        ",{\"name\": \"K/T\", \"class\": \"Transform\", \"fields\": {\"m_GameObject\": \"K\"}}"
        ",{\"name\": \"K/M\", \"class\": \"SkinnedMeshRenderer\", \"fields\": {\"m_GameObject\": \"K\", "
        "\"m_Mesh\": \"S/Mesh\"}}"
        ",{\"name\": \"K/C\", \"class\": \"SkinnedCloth\", \"fields\": {\"m_GameObject\": \"K\", "
        "\"m_WorldVelocityScale\": 2, \"m_Coefficients\": [{\"maxDistance\": 0.5, \"maxDistanceBias\": 0.25, "
        "\"collisionSphereRadius\": 1, \"collisionSphereDistance\": 0.125}]}}";
    TempFolder folder("cloth-sources");
    WriteSources(folder, {}, entries);
    const RunResult result = RunBuilder(folder.Path(), folder.Path() / "bundle" / "Data");
    EXPECT_EQ(result.status, 0) << result.output;

    TempFolder bad("cloth-sources-bad");
    WriteSources(bad, {}, ",{\"name\": \"C\", \"class\": \"InteractiveCloth\", \"fields\": {\"m_TearFactr\": 1}}");
    const RunResult refused = RunBuilder(bad.Path(), bad.Path() / "bundle" / "Data");
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("m_TearFactr"), std::string::npos) << refused.output;
}

}  // namespace
