#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

std::string PlayerCommand(const fs::path& bundle, const fs::path& home, const std::string& extra) {
    return Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " + Quote(home.string()) + " " +
           extra;
}

TEST(PlayerOnBuiltData, QuitsWithoutMainData) {
    TempFolder folder("empty");
    fs::create_directories(folder.Path() / "bundle");
    const RunResult result = RunCommand(PlayerCommand(folder.Path() / "bundle", folder.Path() / "home", "--frames 1"));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("No mainData file was found, quitting player!"), std::string::npos) << result.output;
}

TEST(PlayerOnBuiltData, BootsTheBuiltBundleAndDrawsTheFirstLevel) {
    TempFolder folder("boot");
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    const RunResult result = RunCommand(PlayerCommand(
        ORVAN_BUNDLE_DIR, folder.Path() / "home", "--frames 10 --screen 320x240@1 --capture " + Quote(capture.string())));
    ASSERT_EQ(result.status, 0) << result.output;
    // The player reads every object as the builder wrote it: a class the
    // builder lacks (a placeholder layout) shows here.
    for (const char* complaint : {"is corrupted", "Mismatched serialization", "different serialization layout",
                                  "Loading manager failed", "Could not produce class", "Failed to read file",
                                  // the default font "Arial.ttf" and the other built-in resources
                                  "could not be loaded from the resource file",
                                  // every class and method the bridge looks up at start-up
                                  "Unable to find type", "Unable to find method"})
        EXPECT_EQ(result.output.find(complaint), std::string::npos) << complaint << "\n" << result.output;
    // The built textures are in formats the ES 3 device takes as they are,
    // and so are those made at run time: the GIF player's frames, the
    // terrain's detail atlas and alphamaps.
    EXPECT_EQ(result.output.find("no native support for texture format"), std::string::npos) << result.output;

    // Ten presented frames, numbered from 1.
    std::vector<fs::path> frames;
    for (const auto& entry : fs::directory_iterator(capture)) frames.push_back(entry.path());
    ASSERT_EQ(frames.size(), 10u) << result.output;
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames.front().filename(), "frame-000001.png");
    EXPECT_EQ(frames.back().filename(), "frame-000010.png");

    golden::Image frame;
    std::string error;
    ASSERT_TRUE(golden::ReadPNG(frames.back().string(), frame, &error)) << error;
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 240);
    auto pixel = [&](int x, int y) { return &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4]; };
    // Data/mainData.json: the first level's camera clears to (0.2, 0.4, 0.8)
    // around the cube it looks at.
    const uint8_t* corner = pixel(2, 2);
    EXPECT_NEAR(corner[0], 51, 1);
    EXPECT_NEAR(corner[1], 102, 1);
    EXPECT_NEAR(corner[2], 204, 1);
    const uint8_t* centre = pixel(frame.width / 2, frame.height / 2);
    EXPECT_FALSE(std::abs(centre[0] - 51) <= 1 && std::abs(centre[1] - 102) <= 1 && std::abs(centre[2] - 204) <= 1)
        << int(centre[0]) << " " << int(centre[1]) << " " << int(centre[2]);
    // The cloth sheet hangs in the sky at the upper left, drawn in its
    // material's red where the clear colour would be.
    const uint8_t* sheet = pixel(27, 30);
    EXPECT_GT(int(sheet[0]), int(sheet[2]) + 60) << int(sheet[0]) << " " << int(sheet[1]) << " " << int(sheet[2]);
    // The two canvas quads, filled by their script in "Start": red on the
    // screen overlay at the lower right, green on the world canvas 5 units in
    // front of the camera at the lower left.
    struct Quad {
        int x, y;
        uint8_t r, g, b;
    } quads[] = {{308, 231, 255, 0, 0}, {88, 232, 0, 255, 0}};
    for (const Quad& q : quads) {
        const uint8_t* p = pixel(q.x, q.y);
        EXPECT_NEAR(p[0], q.r, 2) << q.x;
        EXPECT_NEAR(p[1], q.g, 2) << q.x;
        EXPECT_NEAR(p[2], q.b, 2) << q.x;
    }
    const std::string mismatch = golden::Check("PlayerFirstLevel", frame);
    EXPECT_TRUE(mismatch.empty()) << mismatch;
}

// The first level's cube (Data/mainData.json) draws with the "Diffuse" shader
// and its checker texture, lit by the level's sun from the upper left: on ES 2
// and ES 3 its front face is brighter than its right face, and along a row
// of the front face the checker squares alternate.
TEST(PlayerOnBuiltData, TheSunLightsTheCheckeredCubeOnEveryDevice) {
    for (const char* api : {"2", "3"}) {
        SCOPED_TRACE(api);
        TempFolder folder(std::string("lit-es") + api);
        const fs::path capture = folder.Path() / "capture";
        fs::create_directories(capture);
        const RunResult result = RunCommand(PlayerCommand(ORVAN_BUNDLE_DIR, folder.Path() / "home",
                                                          std::string("--frames 10 --screen 320x240@1 --graphics-api ") +
                                                              api + " --capture " + Quote(capture.string())));
        ASSERT_EQ(result.status, 0) << result.output;
        golden::Image frame;
        std::string error;
        ASSERT_TRUE(golden::ReadPNG((capture / "frame-000010.png").string(), frame, &error)) << error;
        ASSERT_EQ(frame.width, 320);
        // Rows from the top.
        auto luminance = [&](int x, int y) {
            const uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
            return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        };
        auto mean = [&](int x0, int y0, int x1, int y1) {
            double sum = 0;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) sum += luminance(x, y);
            return sum / double((x1 - x0 + 1) * (y1 - y0 + 1));
        };
        // Each box spans several squares of both colours.
        // The cube sits in the lower half, below the GUI image in the middle.
        const double front = mean(114, 188, 160, 228);
        const double right = mean(186, 172, 200, 216);
        EXPECT_GT(front, right + 40) << front << " " << right;
        double low = 255, high = 0;
        for (int x = 110; x <= 165; ++x) {
            low = std::min(low, luminance(x, 205));
            high = std::max(high, luminance(x, 205));
        }
        EXPECT_GT(high - low, 40) << low << " " << high;
    }
}

// Start-up on the built data parses every shader it loads on the device's
// renderer: the built-in ones run on ES 2 and ES 3 without a complaint.
TEST(PlayerOnBuiltData, BuiltShadersLoadWithoutComplaintOnEveryDevice) {
    for (const char* api : {"2", "3"}) {
        SCOPED_TRACE(api);
        TempFolder folder(std::string("shaders-es") + api);
        const RunResult result = RunCommand(
            PlayerCommand(ORVAN_BUNDLE_DIR, folder.Path() / "home", std::string("--frames 3 --graphics-api ") + api));
        ASSERT_EQ(result.status, 0) << result.output;
        for (const char* complaint : {"WARNING: Shader", "ERROR: Shader", "Parse error"})
            EXPECT_EQ(result.output.find(complaint), std::string::npos) << complaint << "\n" << result.output;
    }
}

// A shader the builder accepts but whose only program does not compile on
// the device falls back to the default shader, saying so once. One that
// names a fallback finds it through the dependencies the builder recorded
// (a baked shader looks nowhere else) and says nothing.
TEST(PlayerOnBuiltData, BrokenShaderFallsBackOnce) {
    TempFolder folder("broken-shader");
    auto brokenShader = [](const std::string& name, const std::string& fallback) {
        return "Shader \"" + name + "\" {\n"
               "    SubShader { Pass { Program \"vp\" { SubProgram \"gles \" {\n"
               "\"!!GLES\n#ifdef VERTEX\nvoid main () { gl_Position = undeclared; }\n#endif\n"
               "#ifdef FRAGMENT\nvoid main () { gl_FragColor = alsoUndeclared; }\n#endif\n\"\n"
               "    } } } }\n"
               "    Fallback " + fallback + "\n"
               "}\n";
    };
    folder.Write("Shaders/Broken.shader", brokenShader("Test/Broken", "Off"));
    folder.Write("Shaders/WithFallback.shader", brokenShader("Test/WithFallback", "\"Test/Plain\""));
    folder.Write("Shaders/Plain.shader", "Shader \"Test/Plain\" { SubShader { Pass { Color (1, 1, 1, 1) } } }\n");
    std::string objects;
    for (const char* name : {"Broken", "WithFallback", "Plain"})
        objects += std::string(",\n{ \"class\": \"Shader\", \"fields\": { \"m_Name\": \"") + name +
                   "\", \"m_Script\": { \"$file\": \"Shaders/" + name + ".shader\" } } }";
    WriteSources(folder, {}, objects);
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    ASSERT_EQ(built.status, 0) << built.output;
    const RunResult result = RunCommand(PlayerCommand(bundle, folder.Path() / "home", "--frames 3 --graphics-api 2"));
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string line = "WARNING: Shader Unsupported: 'Test/Broken' - Setting to default shader.";
    const size_t first = result.output.find(line);
    ASSERT_NE(first, std::string::npos) << result.output;
    EXPECT_EQ(result.output.find(line, first + 1), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("'Test/WithFallback' - Setting to default shader."), std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("'Test/Plain'"), std::string::npos) << result.output;
}

}  // namespace
