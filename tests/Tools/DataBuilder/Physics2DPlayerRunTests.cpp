// The 2D physics classes from the builder's sources, and the player on the
// built first level: a 2D ball falls onto a 2D floor and rests on it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace {

using namespace databuilder_test;

TEST(Physics2DPlayerRun, TheBallFallsOntoTheFloorAndRests) {
    const fs::path home =
        fs::path(std::getenv("ORVAN_TEST_TMP") ? std::getenv("ORVAN_TEST_TMP") : "/tmp") / "physics2d-player-home";
    fs::create_directories(home);
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                                     Quote(home.string()) +
                                     " --frames 240 --screen 320x240@1 --trace-objects Ball2D");
    ASSERT_EQ(run.status, 0) << run.output;
    struct Sample {
        double time;
        float y;
    };
    std::vector<Sample> samples;
    for (size_t at = 0; (at = run.output.find("trace frame=", at)) != std::string::npos;) {
        const size_t end = run.output.find('\n', at);
        const std::string line = run.output.substr(at, end - at);
        int frame;
        Sample s;
        float x, z;
        ASSERT_EQ(std::sscanf(line.c_str(), "trace frame=%d time=%lf name=Ball2D pos=%f,%f,%f", &frame, &s.time, &x,
                              &s.y, &z),
                  5)
            << line;
        samples.push_back(s);
        at = end;
    }
    ASSERT_EQ(samples.size(), 240u);
    EXPECT_LT(samples.front().y, 4.0f);
    bool landed = false;
    for (size_t i = 1; i < samples.size() && !landed; ++i) {
        EXPECT_LE(samples[i].y, samples[i - 1].y + 1e-4f) << samples[i].time;
        landed = samples[i].y <= 1.03f;
    }
    EXPECT_TRUE(landed);
    for (const Sample& s : samples)
        if (s.time >= 3) {
            EXPECT_NEAR(s.y, 1.0f, 0.03f) << s.time;
        }
}

// Each 2D class written from a source reads back as written (the builder
// reads every file it writes back and compares it field by field).
TEST(Physics2DSources, EachClassRoundTrips) {
    struct Case {
        const char* name;
        const char* entries;
    } cases[] = {
        {"material", ",{\"name\": \"M\", \"class\": \"PhysicsMaterial2D\", \"fields\": {\"m_Name\": \"Ice\", "
                     "\"friction\": 0.05, \"bounciness\": 0.5}}"},
        {"bodies and colliders",
         ",{\"name\": \"G\", \"class\": \"GameObject\", \"fields\": {\"m_Name\": \"G\", \"m_Component\": [[4, \"G/T\"], "
         "[50, \"G/R\"], [61, \"G/B\"], [58, \"G/C\"], [68, \"G/E\"], [60, \"G/P\"]]}}"
         ",{\"name\": \"G/T\", \"class\": \"Transform\", \"fields\": {\"m_GameObject\": \"G\"}}"
         ",{\"name\": \"G/R\", \"class\": \"Rigidbody2D\", \"fields\": {\"m_GameObject\": \"G\", \"m_Mass\": 2, "
         "\"m_LinearDrag\": 0.5, \"m_AngularDrag\": 1, \"m_GravityScale\": -1, \"m_FixedAngle\": true, "
         "\"m_IsKinematic\": false, \"m_Interpolate\": 1, \"m_SleepingMode\": 2, \"m_CollisionDetection\": 1}}"
         ",{\"name\": \"G/B\", \"class\": \"BoxCollider2D\", \"fields\": {\"m_GameObject\": \"G\", \"m_IsTrigger\": true, "
         "\"m_Size\": [2, 3], \"m_Center\": [0.5, -0.5]}}"
         ",{\"name\": \"G/C\", \"class\": \"CircleCollider2D\", \"fields\": {\"m_GameObject\": \"G\", \"m_Radius\": 2, "
         "\"m_Center\": [1, 0]}}"
         ",{\"name\": \"G/E\", \"class\": \"EdgeCollider2D\", \"fields\": {\"m_GameObject\": \"G\", "
         "\"m_Points\": [[0, 0], [1, 1], [2, 0]]}}"
         ",{\"name\": \"G/P\", \"class\": \"PolygonCollider2D\", \"fields\": {\"m_GameObject\": \"G\", "
         "\"m_Poly\": {\"m_Paths\": [[[0, 0], [2, 0], [2, 2]], [[5, 5], [6, 5], [6, 6], [5, 6]]]}}}"},
        {"hinge with its connected body",
         ",{\"name\": \"A\", \"class\": \"GameObject\", \"fields\": {\"m_Name\": \"A\", \"m_Component\": [[4, \"A/T\"], "
         "[50, \"A/R\"], [233, \"A/H\"]]}}"
         ",{\"name\": \"A/T\", \"class\": \"Transform\", \"fields\": {\"m_GameObject\": \"A\"}}"
         ",{\"name\": \"A/R\", \"class\": \"Rigidbody2D\", \"fields\": {\"m_GameObject\": \"A\"}}"
         ",{\"name\": \"A/H\", \"class\": \"HingeJoint2D\", \"fields\": {\"m_GameObject\": \"A\", "
         "\"m_ConnectedRigidBody\": \"B/R\", \"m_CollideConnected\": true, \"m_Anchor\": [1, 2], "
         "\"m_ConnectedAnchor\": [3, 4], \"m_UseMotor\": true, \"m_Motor\": {\"m_MotorSpeed\": 90, "
         "\"m_MaximumMotorForce\": 5}, \"m_UseLimits\": true, \"m_AngleLimits\": {\"m_LowerAngle\": -10, "
         "\"m_UpperAngle\": 10}}}"
         ",{\"name\": \"B\", \"class\": \"GameObject\", \"fields\": {\"m_Name\": \"B\", \"m_Component\": [[4, \"B/T\"], "
         "[50, \"B/R\"]]}}"
         ",{\"name\": \"B/T\", \"class\": \"Transform\", \"fields\": {\"m_GameObject\": \"B\"}}"
         ",{\"name\": \"B/R\", \"class\": \"Rigidbody2D\", \"fields\": {\"m_GameObject\": \"B\", \"m_IsKinematic\": true}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder(std::string("physics2d-") + c.name);
        WriteSources(folder, {}, c.entries);
        const RunResult result = RunBuilder(folder.Path(), folder.Path() / "bundle" / "Data");
        EXPECT_EQ(result.status, 0) << result.output;
    }
    // A misspelt field is refused with its place.
    TempFolder bad("physics2d-bad");
    WriteSources(bad, {}, ",{\"name\": \"M\", \"class\": \"PhysicsMaterial2D\", \"fields\": {\"frictoin\": 1}}");
    const RunResult refused = RunBuilder(bad.Path(), bad.Path() / "bundle" / "Data");
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("frictoin"), std::string::npos) << refused.output;
}

}  // namespace
