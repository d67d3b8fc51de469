// Walkers driven by their Animators' root motion, built from sources and run
// by the player: one with a character controller, one with a rigid body and
// one with a 2D body. Each walks along +x at one unit a second towards a
// wall whose near face stands at x = 1.9; the body takes the animation's step
// and moves through physics, so the wall stops it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "DataBuilderTestSupport.h"

using namespace databuilder_test;

namespace root_motion_player_run {

namespace {

// A walker: the game object, its child "Body" (the root-motion bone) and
// the given physics components besides its Animator.
std::string Walker(const std::string& name, float y, float z, const std::string& components,
                   const std::string& entries) {
    const std::string position = "[0, " + std::to_string(y) + ", " + std::to_string(z) + "]";
    return R"(,
    { "name": ")" + name + R"(/Avatar", "class": "Avatar",
      "fields": { "m_Name": ")" + name + R"(Avatar",
                  "m_Avatar": { "$avatar": { "hierarchy": ")" + name + R"(/Transform", "rootMotionBone": "Body" } } } },
    { "name": ")" + name + R"(", "class": "GameObject",
      "fields": { "m_Name": ")" + name + R"(", "m_IsActive": true,
                  "m_Component": [[4, ")" + name + R"(/Transform"], [95, ")" + name + R"(/Animator"])" + components +
           R"(] } },
    { "name": ")" + name + R"(/Transform", "class": "Transform",
      "fields": { "m_GameObject": ")" + name + R"(", "m_LocalPosition": )" + position + R"(,
                  "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1], "m_Children": [")" + name +
           R"(Body/Transform"] } },
    { "name": ")" + name + R"(/Animator", "class": "Animator",
      "fields": { "m_GameObject": ")" + name + R"(", "m_Enabled": 1, "m_Avatar": ")" + name + R"(/Avatar",
                  "m_Controller": "Walk/AnimatorController", "m_CullingMode": 0, "m_ApplyRootMotion": true } },
    { "name": ")" + name + R"(Body", "class": "GameObject",
      "fields": { "m_Name": "Body", "m_Component": [[4, ")" + name + R"(Body/Transform"]], "m_IsActive": true } },
    { "name": ")" + name + R"(Body/Transform", "class": "Transform",
      "fields": { "m_GameObject": ")" + name + R"(Body", "m_Father": ")" + name + R"(/Transform",
                  "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } })" +
           entries;
}

std::string RootMotionLevel() {
    std::string level = R"(,
    { "name": "Camera", "class": "GameObject",
      "fields": { "m_Name": "Camera", "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"]], "m_IsActive": true } },
    { "name": "Camera/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Camera", "m_LocalPosition": [0, 1, -10], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Camera/Camera", "class": "Camera",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2,
                  "m_BackGroundColor": { "r": 0, "g": 0, "b": 0, "a": 1 },
                  "m_NormalizedViewPortRect": [0, 0, 1, 1], "near clip plane": 0.3, "far clip plane": 100,
                  "field of view": 60, "m_Depth": -1 } },
    { "name": "Step/AnimationClip", "class": "AnimationClip",
      "fields": {
        "m_Name": "Step",
        "m_AnimationType": 2,
        "m_MuscleClip": { "$muscleClip": {
          "sampleRate": 2, "loopTime": true,
          "dense": [{ "muscle": "MotionT.x", "frames": [[0], [0.5], [1]] },
                    { "muscle": "MotionT.y", "frames": [[0], [0], [0]] },
                    { "muscle": "MotionT.z", "frames": [[0], [0], [0]] },
                    { "muscle": "MotionQ.x", "frames": [[0], [0], [0]] },
                    { "muscle": "MotionQ.y", "frames": [[0], [0], [0]] },
                    { "muscle": "MotionQ.z", "frames": [[0], [0], [0]] },
                    { "muscle": "MotionQ.w", "frames": [[1], [1], [1]] },
                    { "path": "Body", "attribute": "m_LocalPosition", "frames": [[0, 0, 0], [0.5, 0, 0], [1, 0, 0]] }]
        } }
      } },
    { "name": "Walk/AnimatorController", "class": "AnimatorController",
      "fields": {
        "m_Name": "Walk",
        "m_Controller": { "$controller": {
          "layers": [{ "name": "Base", "states": [{ "name": "Walk", "clip": "Step/AnimationClip", "loop": true }] }]
        } }
      } },
    { "name": "Wall", "class": "GameObject",
      "fields": { "m_Name": "Wall", "m_Component": [[4, "Wall/Transform"], [65, "Wall/BoxCollider"]], "m_IsActive": true } },
    { "name": "Wall/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Wall", "m_LocalPosition": [2, 1, 2.5], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Wall/BoxCollider", "class": "BoxCollider",
      "fields": { "m_GameObject": "Wall", "m_Enabled": 1, "m_Size": [0.2, 4, 10], "m_Center": [0, 0, 0] } },
    { "name": "Wall2D", "class": "GameObject",
      "fields": { "m_Name": "Wall2D", "m_Component": [[4, "Wall2D/Transform"], [61, "Wall2D/BoxCollider2D"]], "m_IsActive": true } },
    { "name": "Wall2D/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Wall2D", "m_LocalPosition": [2, 10, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Wall2D/BoxCollider2D", "class": "BoxCollider2D",
      "fields": { "m_GameObject": "Wall2D", "m_Size": [0.2, 4], "m_Center": [0, 0] } })";
    level += Walker("Controlled", 1, 0, R"(, [143, "Controlled/CharacterController"])", R"(,
    { "name": "Controlled/CharacterController", "class": "CharacterController",
      "fields": { "m_GameObject": "Controlled", "m_Height": 1, "m_Radius": 0.25, "m_SlopeLimit": 45, "m_StepOffset": 0.1,
                  "m_SkinWidth": 0.05, "m_MinMoveDistance": 0, "m_Center": [0, 0, 0] } })");
    level += Walker("Bodied", 1, 5, R"(, [65, "Bodied/BoxCollider"], [54, "Bodied/Rigidbody"])", R"(,
    { "name": "Bodied/BoxCollider", "class": "BoxCollider",
      "fields": { "m_GameObject": "Bodied", "m_Enabled": 1, "m_Size": [0.5, 0.5, 0.5], "m_Center": [0, 0, 0] } },
    { "name": "Bodied/Rigidbody", "class": "Rigidbody",
      "fields": { "m_GameObject": "Bodied", "m_Mass": 1, "m_UseGravity": true, "m_Constraints": 112 } })");
    level += Walker("Flat", 10, 0, R"(, [61, "Flat/BoxCollider2D"], [50, "Flat/Rigidbody2D"])", R"(,
    { "name": "Flat/BoxCollider2D", "class": "BoxCollider2D",
      "fields": { "m_GameObject": "Flat", "m_Size": [0.5, 0.5], "m_Center": [0, 0] } },
    { "name": "Flat/Rigidbody2D", "class": "Rigidbody2D",
      "fields": { "m_GameObject": "Flat", "m_Mass": 1, "m_GravityScale": 1, "m_FixedAngle": true } })");
    return level;
}

struct TraceSample {
    double time;
    float x, y, z;
};

}  // namespace

TEST(RootMotionPlayerRun, WalkersMoveThroughTheirBodiesAndTheWallStopsThem) {
    TempFolder folder("root-motion");
    WriteSources(folder, {}, RootMotionLevel());
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    ASSERT_EQ(built.status, 0) << built.output;
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                                     Quote((folder.Path() / "home").string()) +
                                     " --screen 320x240@1 --frames 120 --trace-objects Controlled,Bodied,Flat");
    ASSERT_EQ(run.status, 0) << run.output;
    std::map<std::string, std::vector<TraceSample>> traces;
    for (size_t at = 0; (at = run.output.find("trace frame=", at)) != std::string::npos;) {
        const size_t end = run.output.find('\n', at);
        const std::string line = run.output.substr(at, end - at);
        int frame;
        char name[64];
        TraceSample s;
        ASSERT_EQ(std::sscanf(line.c_str(), "trace frame=%d time=%lf name=%63s pos=%f,%f,%f", &frame, &s.time, name,
                              &s.x, &s.y, &s.z),
                  6)
            << line;
        traces[name].push_back(s);
        at = end;
    }
    // The near face of the wall less each walker's half width (and the
    // controller's skin).
    const std::map<std::string, float> stops = {{"Controlled", 1.9f - 0.3f}, {"Bodied", 1.9f - 0.25f},
                                                {"Flat", 1.9f - 0.25f}};
    const std::map<std::string, TraceSample> starts = {{"Controlled", {0, 0, 1, 0}}, {"Bodied", {0, 0, 1, 5}},
                                                  {"Flat", {0, 0, 10, 0}}};
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        const std::vector<TraceSample>& samples = traces[name];
        ASSERT_EQ(samples.size(), 120u);
        const TraceSample& start = starts.at(name);
        bool walked = false;
        for (const TraceSample& s : samples) {
            // Walking freely at one unit a second, then held at the wall.
            if (s.time > 0.2 && s.time < 1.2) {
                EXPECT_NEAR(s.x, s.time, 0.15) << s.time;
                walked = true;
            }
            EXPECT_LT(s.x, stop + 0.05f) << s.time;
            if (s.time > 3) {
                EXPECT_NEAR(s.x, stop, 0.1f) << s.time;
            }
            // The animation does not turn it aside, nor lift it; its gravity
            // weight of 0 holds the bodies up against their fall (they sink a
            // little between the steps the animation sets their velocity in,
            // where a free fall would drop them tens of units).
            EXPECT_NEAR(s.z, start.z, 0.05f) << s.time;
            EXPECT_LT(s.y, start.y + 0.05f) << s.time;
            EXPECT_GT(s.y, start.y - (name == "Controlled" ? 0.05f : 0.5f)) << s.time;
        }
        EXPECT_TRUE(walked);
    }
}

}  // namespace root_motion_player_run
