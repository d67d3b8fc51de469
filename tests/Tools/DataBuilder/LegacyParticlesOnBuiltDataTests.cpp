// The legacy particle components through the builder and the player: their
// serialized names, the numbered tile sheet, and a level with a legacy
// emitter beside a particle system bouncing off a plane.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DataBuilderTestSupport.h"
#include "Tools/DataBuilder/TileSheetSource.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

std::string ReadSource(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LegacyParticleSources, TheTileSheetNumbersItsTilesFromTheTopLeft) {
    const uint8_t paper[4] = {0, 0, 0, 255}, ink[4] = {255, 255, 255, 255};
    // 64 x 32: tiles of 16 x 16, rows stored bottom first.
    struct Case {
        int x, y, tile;
    } cases[] = {{0, 31, 0}, {17, 20, 1}, {63, 16, 3}, {0, 15, 4}, {63, 0, 7}, {40, 5, 6}};
    for (const Case& c : cases) EXPECT_EQ(TileSheetTileAt(c.x, c.y, 64, 32), c.tile) << c.x << " " << c.y;
    // Every tile has its frame and differs from every other inside.
    std::string tiles[8];
    for (int tile = 0; tile < 8; ++tile) {
        const int x0 = (tile % 4) * 16, y0 = (1 - tile / 4) * 16;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                uint8_t out[4];
                TileSheetPixel(x0 + x, y0 + y, 64, 32, paper, ink, out);
                const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
                if (edge) {
                    EXPECT_EQ(out[0], 255) << tile << " " << x << " " << y;
                }
                tiles[tile] += out[0] ? '#' : '.';
            }
    }
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b) EXPECT_NE(tiles[a], tiles[b]) << a << " " << b;
}

// The builder knows the five classes by their serialized names.
TEST(LegacyParticleSources, TheFiveClassesDescribeTheirSerializedNames) {
    struct Case {
        const char* className;
        std::vector<std::string> fields;
    } cases[] = {
        {"EllipsoidParticleEmitter",
         {"m_Enabled: bool", "m_Emit: bool", "rndVelocity: Vector3f", "Simulate in Worldspace?: bool", "m_OneShot: bool",
          "m_Ellipsoid: Vector3f", "m_MinEmitterRange: float"}},
        {"MeshParticleEmitter",
         {"Simulate in Worldspace?: bool", "m_InterpolateTriangles: bool", "m_Systematic: bool",
          "m_MaxNormalVelocity: float", "m_Mesh: PPtr<Mesh>"}},
        {"ParticleAnimator",
         {"Does Animate Color?: bool", "colorAnimation[0]: ColorRGBA", "colorAnimation[4]: ColorRGBA", "damping: float",
          "stopSimulation: bool", "autodestruct: bool"}},
        {"ParticleRenderer",
         {"m_StretchParticles: int", "UV Animation: UVAnimation\n  x Tile: int\n  y Tile: int\n  cycles: float"}},
        {"WorldParticleCollider",
         {"m_BounceFactor: float", "m_CollidesWith: BitField", "m_SendCollisionMessage: bool", "m_MinKillVelocity: float"}},
    };
    for (const Case& c : cases) {
        const RunResult result = RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --describe " + c.className);
        EXPECT_EQ(result.status, 0) << c.className;
        for (const std::string& field : c.fields)
            EXPECT_NE(result.output.find(field), std::string::npos) << c.className << ": " << field << "\n" << result.output;
    }
}

// The level: a camera at (0, 2, -8) looking along +z on 320 x 480 (field of
// view 60) clearing to dark blue; on the left a legacy ellipsoid emitter
// around (-1.5, 2.5, 0) with an animator's colour keys and a sorted
// renderer on the builder's numbered 4 x 2 sheet; on the right a seeded
// particle system falling from (1.5, 2.5, 0) under gravity onto the plane of
// the transform "Ground" at y = 0, off which its particles bounce. A world
// collider beside the animator, a mesh emitter that does not emit and a
// sub-emitter reference of a disabled module only travel through the files.
std::string LegacyLevel() {
    return R"(,
    { "name": "Tiles/Texture2D", "class": "Texture2D", "fields": { "m_Name": "Tiles" },
      "image": { "pattern": "tilesheet", "width": 64, "height": 32,
                 "colors": [[40, 40, 60, 255], [255, 255, 255, 255]], "encoding": "png" } },
    { "name": "Soft/Texture2D", "class": "Texture2D", "fields": { "m_Name": "Soft" },
      "image": { "pattern": "softround", "width": 32, "height": 32,
                 "colors": [[255, 255, 255, 0], [255, 255, 255, 255]], "encoding": "png" } },
    { "name": "Particle-AlphaBlended.shader", "class": "Shader",
      "fields": { "m_Name": "Particle-AlphaBlended.shader", "m_Script": { "$file": "Shaders/Particle-AlphaBlended.shader" } } },
    { "name": "Tiles/Material", "class": "Material",
      "fields": { "m_Name": "Tiles", "m_Shader": "Particle-AlphaBlended.shader",
                  "m_SavedProperties": { "m_TexEnvs": [["_MainTex", { "m_Texture": "Tiles/Texture2D", "m_Scale": [1, 1], "m_Offset": [0, 0] }]] } } },
    { "name": "Soft/Material", "class": "Material",
      "fields": { "m_Name": "Soft", "m_Shader": "Particle-AlphaBlended.shader",
                  "m_SavedProperties": { "m_TexEnvs": [["_MainTex", { "m_Texture": "Soft/Texture2D", "m_Scale": [1, 1], "m_Offset": [0, 0] }]] } } },
    { "name": "Camera", "class": "GameObject",
      "fields": { "m_Name": "Camera", "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"]], "m_IsActive": true } },
    { "name": "Camera/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Camera", "m_LocalPosition": [0, 2, -8], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Camera/Camera", "class": "Camera",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2,
                  "m_BackGroundColor": { "r": 0.05, "g": 0.05, "b": 0.15, "a": 1 },
                  "m_NormalizedViewPortRect": [0, 0, 1, 1], "near clip plane": 0.3, "far clip plane": 100,
                  "field of view": 60, "m_Depth": -1 } },
    { "name": "Legacy", "class": "GameObject",
      "fields": { "m_Name": "Legacy", "m_IsActive": true,
                  "m_Component": [[4, "Legacy/Transform"], [15, "Legacy/EllipsoidParticleEmitter"],
                                  [12, "Legacy/ParticleAnimator"], [76, "Legacy/WorldParticleCollider"],
                                  [26, "Legacy/ParticleRenderer"]] } },
    { "name": "Legacy/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Legacy", "m_LocalPosition": [-1.5, 2.5, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Legacy/EllipsoidParticleEmitter", "class": "EllipsoidParticleEmitter",
      "fields": { "m_GameObject": "Legacy", "m_Enabled": true, "m_Emit": true,
                  "minSize": 0.4, "maxSize": 0.6, "minEnergy": 1.5, "maxEnergy": 2.5,
                  "minEmission": 12, "maxEmission": 16,
                  "worldVelocity": [0, 0, 0], "localVelocity": [0, 0.1, 0], "rndVelocity": [0.2, 0.2, 0],
                  "emitterVelocityScale": 0.05, "tangentVelocity": [0, 0, 0],
                  "angularVelocity": 0, "rndAngularVelocity": 0, "rndRotation": false,
                  "Simulate in Worldspace?": true, "m_OneShot": false,
                  "m_Ellipsoid": [0.6, 0.4, 0.3], "m_MinEmitterRange": 0 } },
    { "name": "Legacy/ParticleAnimator", "class": "ParticleAnimator",
      "fields": { "m_GameObject": "Legacy", "Does Animate Color?": true,
                  "colorAnimation[0]": { "rgba": 679012095 }, "colorAnimation[1]": { "rgba": 3696937215 },
                  "colorAnimation[2]": { "rgba": 4282158335 }, "colorAnimation[3]": { "rgba": 3365949660 },
                  "colorAnimation[4]": { "rgba": 517749880 },
                  "worldRotationAxis": [0, 0, 0], "localRotationAxis": [0, 0, 0], "sizeGrow": 0,
                  "rndForce": [0, 0, 0], "force": [0, 0.1, 0], "damping": 0.9,
                  "stopSimulation": false, "autodestruct": false } },
    { "name": "Legacy/WorldParticleCollider", "class": "WorldParticleCollider",
      "fields": { "m_GameObject": "Legacy", "m_BounceFactor": 0.5, "m_CollisionEnergyLoss": 0,
                  "m_CollidesWith": { "m_Bits": 4294967295 }, "m_SendCollisionMessage": false,
                  "m_MinKillVelocity": 0 } },
    { "name": "Spray", "class": "GameObject",
      "fields": { "m_Name": "Spray", "m_IsActive": true,
                  "m_Component": [[4, "Spray/Transform"], [87, "Spray/MeshParticleEmitter"]] } },
    { "name": "Spray/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Spray", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Spray/MeshParticleEmitter", "class": "MeshParticleEmitter",
      "fields": { "m_GameObject": "Spray", "m_Enabled": true, "m_Emit": false,
                  "m_InterpolateTriangles": true, "m_Systematic": false,
                  "m_MinNormalVelocity": 0.5, "m_MaxNormalVelocity": 1 } },
    { "name": "Splash", "class": "GameObject",
      "fields": { "m_Name": "Splash", "m_IsActive": true,
                  "m_Component": [[4, "Splash/Transform"], [198, "Splash/ParticleSystem"]] } },
    { "name": "Splash/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Splash", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Splash/ParticleSystem", "class": "ParticleSystem",
      "fields": { "m_GameObject": "Splash", "lengthInSec": 1, "looping": true, "EmissionModule": { "rate": 0 } } },
    { "name": "Legacy/ParticleRenderer", "class": "ParticleRenderer",
      "fields": { "m_GameObject": "Legacy", "m_Enabled": true, "m_Materials": ["Tiles/Material"],
                  "m_CameraVelocityScale": 0, "m_StretchParticles": 2, "m_LengthScale": 2, "m_VelocityScale": 0,
                  "m_MaxParticleSize": 0.5, "UV Animation": { "x Tile": 4, "y Tile": 2, "cycles": 1 } } },
    { "name": "Ground", "class": "GameObject",
      "fields": { "m_Name": "Ground", "m_Component": [[4, "Ground/Transform"]], "m_IsActive": true } },
    { "name": "Ground/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Ground", "m_LocalPosition": [1.5, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Bouncer", "class": "GameObject",
      "fields": { "m_Name": "Bouncer", "m_IsActive": true,
                  "m_Component": [[4, "Bouncer/Transform"], [198, "Bouncer/ParticleSystem"], [199, "Bouncer/ParticleSystemRenderer"]] } },
    { "name": "Bouncer/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Bouncer", "m_LocalPosition": [1.5, 2.5, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Bouncer/ParticleSystem", "class": "ParticleSystem",
      "fields": {
        "m_GameObject": "Bouncer", "lengthInSec": 3, "randomSeed": 777, "looping": true,
        "InitialModule": { "startLifetime": 2.5, "startSpeed": 0, "startSize": 0.3, "gravityModifier": 1,
                           "startColor": [120, 220, 255, 255], "maxNumParticles": 100 },
        "ShapeModule": { "type": 0, "radius": 0.4 },
        "EmissionModule": { "rate": 16 },
        "CollisionModule": { "enabled": true, "type": 0, "plane0": "Ground/Transform", "bounce": 0.8, "dampen": 0.05 },
        "SubModule": { "enabled": false, "subEmitterDeath": "Splash/ParticleSystem" }
      } },
    { "name": "Bouncer/ParticleSystemRenderer", "class": "ParticleSystemRenderer",
      "fields": { "m_GameObject": "Bouncer", "m_Enabled": true, "m_Materials": ["Soft/Material"], "m_RenderMode": 0 } })";
}

TEST(LegacyParticlesOnBuiltData, ALegacyEmitterBesideABouncingSystemMatchesItsGolden) {
    TempFolder folder("legacy-particle-level");
    folder.Write("Shaders/Particle-AlphaBlended.shader",
                 ReadSource(fs::path(ORVAN_DATA_SOURCE_DIR) / "Shaders" / "Particle-AlphaBlended.shader"));
    WriteSources(folder, {}, LegacyLevel());
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    ASSERT_EQ(built.status, 0) << built.output;

    golden::Image frames[2];
    for (int run = 0; run < 2; ++run) {
        const fs::path capture = folder.Path() / ("capture" + std::to_string(run));
        fs::create_directories(capture);
        const RunResult result = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) +
                                            " --home " + Quote((folder.Path() / "home").string()) +
                                            " --screen 320x480@1 --frames 120 --capture " + Quote(capture.string()));
        ASSERT_EQ(result.status, 0) << result.output;
        std::string error;
        ASSERT_TRUE(golden::ReadPNG((capture / "frame-000120.png").string(), frames[run], &error)) << error;
    }
    const golden::Image& frame = frames[0];
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 480);
    EXPECT_EQ(frames[0].rgba, frames[1].rgba) << "two runs differ";

    // The plane's line on screen at the nearest particle depth (z = -0.4,
    // 7.6 from the camera), and one particle size (0.3) below it.
    const double t = std::tan(3.14159265 / 6.0), distance = 7.6;
    const double planeRow = 240.0 + 2.0 / (distance * t) * 240.0;
    const double particleRows = 0.3 / (distance * t) * 240.0;
    const int limit = int(std::ceil(planeRow + particleRows));
    const uint8_t* clear = &frame.rgba[0];
    int beyond = 0, left = 0, right = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
            if (p[0] == clear[0] && p[1] == clear[1] && p[2] == clear[2]) continue;
            if (y > limit) ++beyond;
            (x < 160 ? left : right) += 1;
        }
    EXPECT_EQ(beyond, 0) << "rows below " << limit;
    EXPECT_GT(left, 300) << "the legacy emitter draws";
    EXPECT_GT(right, 100) << "the bouncing system draws";
    const std::string mismatch = golden::Check("LegacyParticleLevel", frame);
    EXPECT_TRUE(mismatch.empty()) << mismatch;
}

}  // namespace
