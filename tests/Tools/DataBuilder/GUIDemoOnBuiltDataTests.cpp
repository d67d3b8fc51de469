// The showcase's immediate-mode GUI demo in a built level run by the player:
// a scripted tap on its button logs once, a tap elsewhere nothing, and the
// frame shows the label and the button where the script puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A camera clearing to dark blue holds the demo.
std::string GUIDemoLevel() {
    return R"(,
    { "name": "GUIDemo/ScriptAsset", "class": "ScriptAsset",
      "fields": { "m_Name": "GUIDemo", "m_ClassName": "GUIDemo", "m_Namespace": "Showcase", "m_AssemblyName": "Showcase.dll" } },
    { "name": "Camera", "class": "GameObject",
      "fields": { "m_Name": "Camera", "m_IsActive": true,
                  "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"], [114, "Camera/GUIDemo"]] } },
    { "name": "Camera/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Camera", "m_LocalPosition": [0, 0, -5], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Camera/Camera", "class": "Camera",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2,
                  "m_BackGroundColor": { "r": 0.1, "g": 0.1, "b": 0.3, "a": 1 },
                  "m_NormalizedViewPortRect": [0, 0, 1, 1], "near clip plane": 0.3, "far clip plane": 100,
                  "field of view": 60, "m_Depth": -1 } },
    { "name": "Camera/GUIDemo", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_Script": "GUIDemo/ScriptAsset" } })";
}

// A tap at (x, y) in points: down on frame 5, up on frame 6.
std::string TapAt(int x, int y) {
    const std::string at = " x=" + std::to_string(x) + " y=" + std::to_string(y);
    return "frame 5 touch began id=1" + at + " tap=1\nframe 6 touch ended id=1" + at + " tap=1\n";
}

TEST(GUIDemoOnBuiltData, ATapOnPlayLogsOnceATapElsewhereNothingAndTheFrameShowsTheControls) {
    TempFolder folder("gui-demo-level");
    WriteSources(folder, {}, GUIDemoLevel());
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    ASSERT_EQ(built.status, 0) << built.output;
    // The GUI draws in the built-in font and its text material: the level
    // takes the main bundle's built-in resources instead of building them.
    fs::copy_file(fs::path(ORVAN_BUNDLE_DIR) / "Data" / "orvan default resources",
                  bundle / "Data" / "orvan default resources", fs::copy_options::overwrite_existing);

    struct Case {
        const char* name;
        int x, y;
        size_t presses;
    };
    // Beside the button, and inside the label just above it.
    for (const Case& c : {Case{"on-play", 120, 130, 1}, Case{"below", 120, 200, 0}, Case{"on-label", 120, 40, 0}}) {
        SCOPED_TRACE(c.name);
        folder.Write(std::string(c.name) + ".input", TapAt(c.x, c.y));
        const fs::path capture = folder.Path() / (std::string("capture-") + c.name);
        fs::create_directories(capture);
        const RunResult run = RunCommand(
            Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
            Quote((folder.Path() / "home").string()) + " --screen 320x240@1 --frames 10 --graphics-api 2 --input " +
            Quote((folder.Path() / (std::string(c.name) + ".input")).string()) + " --capture " +
            Quote(capture.string()));
        ASSERT_EQ(run.status, 0) << run.output;
        for (const char* complaint : {"Couldn't load default font", "Could not produce class", "input script"})
            EXPECT_EQ(run.output.find(complaint), std::string::npos) << complaint << "\n" << run.output;
        // The console reaches the output more than once: one press is as
        // many lines as the engine's one start-up line.
        const size_t copies = CountOf(run.output, "Initialize engine version");
        ASSERT_GT(copies, 0u);
        EXPECT_EQ(CountOf(run.output, "Play pressed"), c.presses * copies) << run.output;
        if (c.presses == 0) continue;

        golden::Image frame;
        std::string error;
        ASSERT_TRUE(golden::ReadPNG((capture / "frame-000010.png").string(), frame, &error)) << error;
        ASSERT_EQ(frame.width, 320);
        ASSERT_EQ(frame.height, 240);
        auto isClear = [&](int x, int y) {
            const uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
            return std::abs(p[0] - 26) <= 2 && std::abs(p[1] - 26) <= 2 && std::abs(p[2] - 77) <= 2;
        };
        auto drawnIn = [&](int x0, int y0, int x1, int y1) {
            int count = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) count += !isClear(x, y);
            return count;
        };
        // Rows from the top: the label's text and the whole button are drawn,
        // and nothing lies outside their rectangles.
        EXPECT_GT(drawnIn(20, 20, 300, 60), 40);
        EXPECT_GT(drawnIn(20, 100, 220, 160), 200 * 60 / 2);
        EXPECT_EQ(drawnIn(0, 0, 320, 18), 0);
        EXPECT_EQ(drawnIn(0, 62, 320, 98), 0);
        EXPECT_EQ(drawnIn(0, 162, 320, 240), 0);
        EXPECT_EQ(drawnIn(222, 100, 320, 160), 0);
        const std::string mismatch = golden::Check("GUIDemoLevel", frame);
        EXPECT_TRUE(mismatch.empty()) << mismatch;
    }
}

}  // namespace
