// A showcase script moves an object of a built level each frame; the trail
// renderer on it draws the path behind it in the player's frames.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

std::string ReadTrailShaderText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A white trail, 0.3 wide and ten seconds long, on an object that starts at
// (-3, 0, 0) and moves along +x at 3 units a second; seen from (0, 0, -10)
// on 320 x 240 with a vertical field of view of 60.
std::string TrailLevel() {
    return R"(,
    { "name": "White/Texture2D", "class": "Texture2D", "fields": { "m_Name": "White" },
      "image": { "pattern": "gradient", "width": 8, "height": 8,
                 "colors": [[255, 255, 255, 255], [255, 255, 255, 255]], "encoding": "png" } },
    { "name": "Particle-AlphaBlended.shader", "class": "Shader",
      "fields": { "m_Name": "Particle-AlphaBlended.shader", "m_Script": { "$file": "Shaders/Particle-AlphaBlended.shader" } } },
    { "name": "White/Material", "class": "Material",
      "fields": { "m_Name": "White", "m_Shader": "Particle-AlphaBlended.shader",
                  "m_SavedProperties": { "m_TexEnvs": [["_MainTex", { "m_Texture": "White/Texture2D", "m_Scale": [1, 1], "m_Offset": [0, 0] }]] } } },
    { "name": "Camera", "class": "GameObject",
      "fields": { "m_Name": "Camera", "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"]], "m_IsActive": true } },
    { "name": "Camera/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Camera", "m_LocalPosition": [0, 0, -10], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Camera/Camera", "class": "Camera",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2,
                  "m_BackGroundColor": { "r": 0, "g": 0, "b": 0, "a": 1 },
                  "m_NormalizedViewPortRect": [0, 0, 1, 1], "near clip plane": 0.3, "far clip plane": 100,
                  "field of view": 60, "m_Depth": -1 } },
    { "name": "TrailMover/ScriptAsset", "class": "ScriptAsset",
      "fields": { "m_Name": "TrailMover", "m_ClassName": "TrailMover", "m_Namespace": "Showcase", "m_AssemblyName": "Showcase.dll" } },
    { "name": "Comet", "class": "GameObject",
      "fields": { "m_Name": "Comet", "m_IsActive": true,
                  "m_Component": [[4, "Comet/Transform"], [96, "Comet/TrailRenderer"], [114, "Comet/TrailMover"]] } },
    { "name": "Comet/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Comet", "m_LocalPosition": [-3, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Comet/TrailRenderer", "class": "TrailRenderer",
      "fields": { "m_GameObject": "Comet", "m_Enabled": true, "m_Materials": ["White/Material"],
                  "m_Time": 10, "m_StartWidth": 0.3, "m_EndWidth": 0.3, "m_MinVertexDistance": 0.1,
                  "m_Colors": { "m_Color[0]": { "rgba": 4294967295 }, "m_Color[1]": { "rgba": 4294967295 },
                                "m_Color[2]": { "rgba": 4294967295 }, "m_Color[3]": { "rgba": 4294967295 },
                                "m_Color[4]": { "rgba": 4294967295 } } } },
    { "name": "Comet/TrailMover", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Comet", "m_Enabled": 1, "m_Script": "TrailMover/ScriptAsset",
                  "velocity": { "x": 3, "y": 0, "z": 0 } } })";
}

// The lit columns of the frame's middle row: first and last, -1 when none.
std::pair<int, int> LitSpan(const golden::Image& frame) {
    int first = -1, last = -1;
    const int y = frame.height / 2;
    for (int x = 0; x < frame.width; ++x) {
        if (frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4] < 128) continue;
        if (first < 0) first = x;
        last = x;
    }
    return {first, last};
}

TEST(ScriptedTrailOnBuiltData, TheTrailFollowsTheScriptedObject) {
    TempFolder folder("scripted-trail-level");
    folder.Write("Shaders/Particle-AlphaBlended.shader",
                 ReadTrailShaderText(fs::path(ORVAN_DATA_SOURCE_DIR) / "Shaders" / "Particle-AlphaBlended.shader"));
    WriteSources(folder, {}, TrailLevel());
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    ASSERT_EQ(built.status, 0) << built.output;

    golden::Image frames[2][2];  // [run][frame 10, frame 40]
    for (int run = 0; run < 2; ++run) {
        const fs::path capture = folder.Path() / ("capture" + std::to_string(run));
        fs::create_directories(capture);
        const RunResult result = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) +
                                            " --home " + Quote((folder.Path() / "home").string()) +
                                            " --screen 320x240@1 --frames 40 --graphics-api 2 --capture " +
                                            Quote(capture.string()));
        ASSERT_EQ(result.status, 0) << result.output;
        int i = 0;
        for (const char* name : {"frame-000010.png", "frame-000040.png"}) {
            std::string error;
            ASSERT_TRUE(golden::ReadPNG((capture / name).string(), frames[run][i++], &error)) << error;
        }
    }
    EXPECT_EQ(frames[0][1].rgba, frames[1][1].rgba) << "two runs differ";

    // x in world units to a column: 10 tan 30 units span half the height.
    const float halfHeight = 10.0f * std::tan(3.1415927f / 6.0f);
    auto column = [&](float x) { return 160.0f + x / (halfHeight * 320.0f / 240.0f) * 160.0f; };
    const auto early = LitSpan(frames[0][0]);
    const auto late = LitSpan(frames[0][1]);
    ASSERT_GE(early.first, 0) << "no trail at frame 10";
    // The trail starts where the object started and grows with its path.
    EXPECT_NEAR(late.first, column(-3.0f), 3.0f);
    EXPECT_NEAR(early.first, late.first, 1);
    EXPECT_GT(late.second, early.second + 10);
    // Only the row band of the trail is lit.
    const golden::Image& frame = frames[0][1];
    for (int y : {0, 60, 100, 140, 180, 239})
        for (int x = 0; x < frame.width; x += 4)
            ASSERT_LT(frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4], 16) << x << ", " << y;
    const std::string mismatch = golden::Check("ScriptedTrailLevel", frame);
    EXPECT_TRUE(mismatch.empty()) << mismatch;
}

}  // namespace
