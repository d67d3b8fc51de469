// The rendering script API driven from a showcase script in a built level:
// a quad mesh, a checker texture and a material made by script, the quad
// drawn each frame, lines drawn after the camera renders, and a stored call
// of a script event logging once a frame.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

std::string ReadSpriteShaderText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t RenderCountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A camera at (0, 0, -5) looking along +z holds the script; its event stores
// one call (no argument) of the script's own LogFrame.
std::string RenderLevel() {
    return R"(,
    { "name": "Sprites-Default.shader", "class": "Shader",
      "fields": { "m_Name": "Sprites-Default.shader", "m_Script": { "$file": "Shaders/Sprites-Default.shader" } } },
    { "name": "RenderShowcase/ScriptAsset", "class": "ScriptAsset",
      "fields": { "m_Name": "RenderShowcase", "m_ClassName": "RenderShowcase", "m_Namespace": "Showcase", "m_AssemblyName": "Showcase.dll" } },
    { "name": "Camera", "class": "GameObject",
      "fields": { "m_Name": "Camera", "m_IsActive": true,
                  "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"], [114, "Camera/RenderShowcase"]] } },
    { "name": "Camera/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Camera", "m_LocalPosition": [0, 0, -5], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Camera/Camera", "class": "Camera",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2,
                  "m_BackGroundColor": { "r": 0.1, "g": 0.1, "b": 0.3, "a": 1 },
                  "m_NormalizedViewPortRect": [0, 0, 1, 1], "near clip plane": 0.3, "far clip plane": 100,
                  "field of view": 60, "m_Depth": -1 } },
    { "name": "Camera/RenderShowcase", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_Script": "RenderShowcase/ScriptAsset",
                  "shaderName": "Sprites/Default",
                  "onFrame": { "m_PersistentCalls": { "m_Calls": [
                      { "m_Target": "Camera/RenderShowcase", "m_MethodName": "LogFrame", "m_Mode": 1, "m_CallState": 2 } ] } } } })";
}

TEST(RenderScriptOnBuiltData, AScriptsMeshTextureMaterialLinesAndEventReachTheFrame) {
    TempFolder folder("render-script-level");
    folder.Write("Shaders/Sprites-Default.shader",
                 ReadSpriteShaderText(fs::path(ORVAN_DATA_SOURCE_DIR) / "Shaders" / "Sprites-Default.shader"));
    WriteSources(folder, {}, RenderLevel());
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    ASSERT_EQ(built.status, 0) << built.output;

    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                                     Quote((folder.Path() / "home").string()) +
                                     " --screen 320x240@1 --frames 5 --graphics-api 2 --capture " + Quote(capture.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    // Once a frame: each frame's line as often as the engine's one start-up
    // line (the console reaches the output more than once), none twice.
    const size_t copies = RenderCountOf(run.output, "Initialize engine version");
    ASSERT_GT(copies, 0u);
    size_t frames = 0;
    for (int f = 0; f < 10; ++f) {
        const size_t n = RenderCountOf(run.output, "RenderShowcase stored call in frame " + std::to_string(f) + "\n");
        EXPECT_TRUE(n == 0 || n == copies) << f << ": " << n;
        frames += n / copies;
    }
    EXPECT_GE(frames, 5u);
    EXPECT_EQ(RenderCountOf(run.output, "RenderShowcase stored call"), frames * copies) << run.output;

    golden::Image frame;
    std::string error;
    ASSERT_TRUE(golden::ReadPNG((capture / "frame-000005.png").string(), frame, &error)) << error;
    auto pixel = [&](int x, int y) { return &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4]; };
    // The quad spans 2 / (5 tan 30) of the half height about the centre: its
    // middle is textured, a corner of the frame keeps the clear colour.
    const uint8_t* middle = pixel(160, 120);
    EXPECT_GT(int(middle[0]), 200);
    const uint8_t* corner = pixel(5, 5);
    EXPECT_LT(int(corner[0]), 40);
    EXPECT_GT(int(corner[2]), 60);
    // The lines: green at the start of the zigzag, 10% in from the left and bottom.
    int green = 0;
    for (int y = 200; y < 240; ++y)
        for (int x = 20; x < 300; ++x)
            if (pixel(x, y)[1] > 180 && pixel(x, y)[0] < 120) ++green;
    EXPECT_GT(green, 40);
    const std::string mismatch = golden::Check("RenderScriptLevel", frame);
    EXPECT_TRUE(mismatch.empty()) << mismatch;
}

}  // namespace
