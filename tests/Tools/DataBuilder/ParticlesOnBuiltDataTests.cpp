// The first level's looping particle system in the player's captured frames.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

std::string Command(const fs::path& home, const fs::path& capture, const char* api) {
    return Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " + Quote(home.string()) +
           " --frames 30 --screen 320x240@1 --graphics-api " + api + " --capture " + Quote(capture.string());
}

bool CaptureFrame(const std::string& name, const char* api, int frame, golden::Image& out) {
    TempFolder folder(name);
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    const RunResult result = RunCommand(Command(folder.Path() / "home", capture, api));
    EXPECT_EQ(result.status, 0) << result.output;
    char file[32];
    std::snprintf(file, sizeof(file), "frame-%06d.png", frame);
    std::string error;
    const bool read = golden::ReadPNG((capture / file).string(), out, &error);
    EXPECT_TRUE(read) << error << "\n" << result.output;
    return read;
}

// The screen rectangle of the system's region (Data/mainData.json): z = 2,
// x in [-1.2, 1.2], y in [3.2, 5.2], seen from (0, 1, -10) along +z with a
// vertical field of view of 60 on 320 x 240.
struct Rect {
    int x0, y0, x1, y1;
    bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
Rect ProjectedRegion() {
    const float d = 12.0f, t = std::tan(30.0f * 3.1415927f / 180.0f), aspect = 320.0f / 240.0f;
    auto sx = [&](float x) { return 160.0f + x / d / t / aspect * 160.0f; };
    auto sy = [&](float y) { return 120.0f - (y - 1.0f) / d / t * 120.0f; };
    return {int(std::floor(sx(-1.2f))), int(std::floor(sy(5.2f))), int(std::ceil(sx(1.2f))), int(std::ceil(sy(3.2f)))};
}

// The particles move while the rest of the level stands still: the pixels two
// frames apart differ inside the region and nowhere around it; a second run
// gives the same frame.
TEST(ParticlesOnBuiltData, TheLoopingSystemDrawsInsideItsRegionAndRepeats) {
    for (const char* api : {"2", "3"}) {
        SCOPED_TRACE(std::string("ES ") + api);
        golden::Image before, after, again;
        ASSERT_TRUE(CaptureFrame(std::string("particles-a-es") + api, api, 28, before));
        ASSERT_TRUE(CaptureFrame(std::string("particles-b-es") + api, api, 30, after));
        ASSERT_TRUE(CaptureFrame(std::string("particles-c-es") + api, api, 30, again));
        ASSERT_EQ(after.width, 320);
        ASSERT_EQ(after.rgba, again.rgba) << "two runs differ";

        const Rect region = ProjectedRegion();
        // A ring of 12 pixels around the region is checked: the neighbours' regions lie beyond it.
        const Rect ring{region.x0 - 12, region.y0 - 12, region.x1 + 12, region.y1 + 12};
        int inside = 0, outside = 0;
        std::string where;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x) {
                const size_t i = (size_t(y) * size_t(after.width) + size_t(x)) * 4;
                bool differs = false;
                for (int c = 0; c < 3; ++c) differs = differs || before.rgba[i + size_t(c)] != after.rgba[i + size_t(c)];
                if (!differs) continue;
                if (region.Holds(x, y))
                    ++inside;
                else if (ring.Holds(x, y) && ++outside <= 5)
                    where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        EXPECT_GT(inside, 20);
        EXPECT_EQ(outside, 0) << "region " << region.x0 << ", " << region.y0 << " to " << region.x1 << ", "
                              << region.y1 << "; outside:" << where;
    }
}

// A level of its own: a camera clearing to dark blue, and one seeded system
// rising from a cone (rate and a burst) with colour and size over its life,
// a 2 x 2 sheet of the builder's, velocity over lifetime upwards and a
// directional wind zone along +x. The emitter stands at the origin, seen
// from (0, 2, -8): its row on 320 x 480 is 240 + 2 / (8 tan 30) x 240.
std::string SheetLevel() {
    return R"(,
    { "name": "Sheet/Texture2D", "class": "Texture2D", "fields": { "m_Name": "Sheet" },
      "image": { "pattern": "softsheet", "width": 64, "height": 64,
                 "colors": [[255, 255, 255, 0], [255, 255, 255, 255]], "encoding": "png" } },
    { "name": "Particle-AlphaBlended.shader", "class": "Shader",
      "fields": { "m_Name": "Particle-AlphaBlended.shader", "m_Script": { "$file": "Shaders/Particle-AlphaBlended.shader" } } },
    { "name": "Sheet/Material", "class": "Material",
      "fields": { "m_Name": "Sheet", "m_Shader": "Particle-AlphaBlended.shader",
                  "m_SavedProperties": { "m_TexEnvs": [["_MainTex", { "m_Texture": "Sheet/Texture2D", "m_Scale": [1, 1], "m_Offset": [0, 0] }]] } } },
    { "name": "Camera", "class": "GameObject",
      "fields": { "m_Name": "Camera", "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"]], "m_IsActive": true } },
    { "name": "Camera/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Camera", "m_LocalPosition": [0, 2, -8], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Camera/Camera", "class": "Camera",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2,
                  "m_BackGroundColor": { "r": 0.05, "g": 0.05, "b": 0.15, "a": 1 },
                  "m_NormalizedViewPortRect": [0, 0, 1, 1], "near clip plane": 0.3, "far clip plane": 100,
                  "field of view": 60, "m_Depth": -1 } },
    { "name": "Fountain", "class": "GameObject",
      "fields": { "m_Name": "Fountain", "m_IsActive": true,
                  "m_Component": [[4, "Fountain/Transform"], [198, "Fountain/ParticleSystem"], [199, "Fountain/ParticleSystemRenderer"]] } },
    { "name": "Fountain/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Fountain", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [-0.7071068, 0, 0, 0.7071068], "m_LocalScale": [1, 1, 1] } },
    { "name": "Fountain/ParticleSystem", "class": "ParticleSystem",
      "fields": {
        "m_GameObject": "Fountain", "lengthInSec": 3, "randomSeed": 9001, "looping": true,
        "InitialModule": { "startLifetime": 1.6, "startSpeed": [1.6, 2.2], "startSize": 0.7,
                           "startColor": [255, 255, 255, 255], "maxNumParticles": 300 },
        "ShapeModule": { "type": 4, "radius": 0.2, "angle": 15 },
        "EmissionModule": { "rate": 30, "cnt0": 12, "time0": 0, "m_BurstCount": 1 },
        "ColorModule": { "enabled": true,
                         "gradient": { "colorKeys": [[0, 255, 220, 90], [0.5, 255, 120, 40], [1, 200, 40, 160]],
                                       "alphaKeys": [[0, 255], [0.6, 230], [1, 0]] } },
        "SizeModule": { "enabled": true, "curve": { "curve": [[0, 0, 3, 3], [0.3, 1, 0, 0], [1, 0.8, 0, 0]] } },
        "UVModule": { "enabled": true, "tilesX": 2, "tilesY": 2,
                      "frameOverTime": { "curve": [[0, 0, 1, 1], [1, 1, 1, 1]] } },
        "VelocityModule": { "enabled": true, "inWorldSpace": true, "x": 0, "y": 1, "z": 0 },
        "ExternalForcesModule": { "enabled": true, "multiplier": 1 }
      } },
    { "name": "Fountain/ParticleSystemRenderer", "class": "ParticleSystemRenderer",
      "fields": { "m_GameObject": "Fountain", "m_Enabled": true, "m_Materials": ["Sheet/Material"], "m_RenderMode": 0 } },
    { "name": "Wind", "class": "GameObject",
      "fields": { "m_Name": "Wind", "m_Component": [[4, "Wind/Transform"], [182, "Wind/WindZone"]], "m_IsActive": true } },
    { "name": "Wind/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Wind", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0.7071068, 0, 0.7071068], "m_LocalScale": [1, 1, 1] } },
    { "name": "Wind/WindZone", "class": "WindZone",
      "fields": { "m_GameObject": "Wind", "m_Enabled": 1, "m_Mode": 0, "m_WindMain": 1.2,
                  "m_WindPulseMagnitude": 0.3, "m_WindPulseFrequency": 0.4 } })";
}

TEST(ParticlesOnBuiltData, ASheetAnimatedSystemInTheWindMatchesItsGolden) {
    TempFolder folder("particle-sheet-level");
    folder.Write("Shaders/Particle-AlphaBlended.shader",
                 ReadText(fs::path(ORVAN_DATA_SOURCE_DIR) / "Shaders" / "Particle-AlphaBlended.shader"));
    WriteSources(folder, {}, SheetLevel());
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    ASSERT_EQ(built.status, 0) << built.output;

    golden::Image frames[2];
    for (int run = 0; run < 2; ++run) {
        const fs::path capture = folder.Path() / ("capture" + std::to_string(run));
        fs::create_directories(capture);
        const RunResult result = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) +
                                            " --home " + Quote((folder.Path() / "home").string()) +
                                            " --screen 320x480@1 --frames 90 --graphics-api 2 --capture " +
                                            Quote(capture.string()));
        ASSERT_EQ(result.status, 0) << result.output;
        std::string error;
        ASSERT_TRUE(golden::ReadPNG((capture / "frame-000090.png").string(), frames[run], &error)) << error;
    }
    const golden::Image& frame = frames[0];
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 480);
    EXPECT_EQ(frames[0].rgba, frames[1].rgba) << "two runs differ";

    // Nothing below the emitter's row: the particles only rise.
    const int emitterRow = int(std::ceil(240.0 + 2.0 / (8.0 * std::tan(3.14159265 / 6.0)) * 240.0));
    const uint8_t* clear = &frame.rgba[0];
    int below = 0, lit = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
            const bool differs = p[0] != clear[0] || p[1] != clear[1] || p[2] != clear[2];
            if (!differs) continue;
            ++lit;
            if (y > emitterRow + 1) ++below;
        }
    EXPECT_GT(lit, 500);
    EXPECT_EQ(below, 0) << "emitter row " << emitterRow;
    const std::string mismatch = golden::Check("ParticleSheetLevel", frame);
    EXPECT_TRUE(mismatch.empty()) << mismatch;
}

// A line renderer from (-3, -3, 0) to (3, 3, 0) in white, 0.3 wide, seen
// from (0, 0, -10) on 320 x 240: the diagonal strip is drawn, the corners
// off it keep the clear colour.
TEST(ParticlesOnBuiltData, ALineRendererDrawsItsDiagonalStrip) {
    TempFolder folder("line-level");
    folder.Write("Shaders/Particle-AlphaBlended.shader",
                 ReadText(fs::path(ORVAN_DATA_SOURCE_DIR) / "Shaders" / "Particle-AlphaBlended.shader"));
    WriteSources(folder, {}, R"(,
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
    { "name": "Line", "class": "GameObject",
      "fields": { "m_Name": "Line", "m_Component": [[4, "Line/Transform"], [120, "Line/LineRenderer"]], "m_IsActive": true } },
    { "name": "Line/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Line", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Line/LineRenderer", "class": "LineRenderer",
      "fields": { "m_GameObject": "Line", "m_Enabled": true, "m_Materials": ["White/Material"],
                  "m_Positions": [[-3, -3, 0], [3, 3, 0]],
                  "m_Parameters": { "startWidth": 0.3, "endWidth": 0.3,
                                    "m_StartColor": { "rgba": 4294967295 }, "m_EndColor": { "rgba": 4294967295 } },
                  "m_UseWorldSpace": true } })");
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    ASSERT_EQ(built.status, 0) << built.output;
    for (const char* api : {"2", "3"}) {
        SCOPED_TRACE(std::string("ES ") + api);
        const fs::path capture = folder.Path() / (std::string("capture-es") + api);
        fs::create_directories(capture);
        const RunResult result = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) +
                                            " --home " + Quote((folder.Path() / "home").string()) +
                                            " --screen 320x240@1 --frames 3 --graphics-api " + api + " --capture " +
                                            Quote(capture.string()));
        ASSERT_EQ(result.status, 0) << result.output;
        golden::Image frame;
        std::string error;
        ASSERT_TRUE(golden::ReadPNG((capture / "frame-000003.png").string(), frame, &error)) << error;
        const float t30 = std::tan(3.1415927f / 6.0f);
        auto at = [&](float x, float y) {
            const int px = int(std::lround(160.0f + x / (10.0f * t30 * 320.0f / 240.0f) * 160.0f));
            const int py = int(std::lround(120.0f - y / (10.0f * t30) * 120.0f));
            return &frame.rgba[(size_t(py) * size_t(frame.width) + size_t(px)) * 4];
        };
        for (float t : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}) EXPECT_GT(at(t, t)[0], 200) << t;  // on the strip
        for (float t : {-2.0f, 2.0f}) EXPECT_EQ(at(t, -t)[0], 0) << t;                    // across from it
    }
}

}  // namespace
