// A built level whose cube wears a procedural material, run by the player:
// the checker the kit generates shows on the first frame, and a caching
// material's second run finds its outputs in the download cache and
// computes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

// Red and yellow cells, 128 x 128 texels.
const char* kPackage =
    "graph Tiles\n"
    "  input 1 $outputsize int2 7 7\n"
    "  input 3 colorA float4 1 0.1 0.1 1\n"
    "  input 4 colorB float4 1 1 0.1 1\n"
    "  input 5 cells int 4\n"
    "  output 10 tiles checker 3 4 5\n"
    "end\n";

// The camera looks along +z at a cube 4 units away that fills the middle
// of the view, lit from behind the camera.
std::string TilesLevel(int behaviour) {
    return "," + CameraAndSunEntries() + R"(
    { "name": "Tiles/SubstanceArchive", "class": "SubstanceArchive",
      "fields": { "m_Name": "Tiles", "m_PackageData": { "$package": "Tiles.ptx" } } },
    { "name": "Tiles/ProceduralTexture", "class": "ProceduralTexture",
      "fields": { "m_Name": "Tiles", "m_SubstanceMaterial": "Tiles/ProceduralMaterial",
                  "m_SubstanceTextureUID": 42949672970, "Format": 1, "m_Mipmaps": 1 } },
    { "name": "Tiles/ProceduralMaterial", "class": "ProceduralMaterial",
      "fields": {
        "m_Name": "Tiles",
        "m_Shader": { "file": "Resources/orvan_builtin_extra", "object": "Normal-Diffuse.shader" },
        "m_SavedProperties": {
          "m_TexEnvs": [["_MainTex", { "m_Texture": "Tiles/ProceduralTexture", "m_Scale": [1, 1], "m_Offset": [0, 0] }]]
        },
        "m_Textures": ["Tiles/ProceduralTexture"],
        "m_LoadingBehavior": )" +
           std::to_string(behaviour) + R"(,
        "m_SubstancePackage": "Tiles/SubstanceArchive",
        "m_PrototypeName": "Tiles",
        "m_Hash": { "bytes[0]": 7, "bytes[1]": 200 },
        "m_Inputs": [
          { "name": "$outputsize", "internalType": 8, "internalIndex": 0, "internalIdentifier": 1,
            "value": { "scalar[0]": 7, "scalar[1]": 7 }, "flags": 8, "alteredTexturesUID": [10] },
          { "name": "colorA", "internalType": 3, "internalIndex": 1, "internalIdentifier": 3,
            "value": { "scalar[0]": 1, "scalar[1]": 0.1, "scalar[2]": 0.1, "scalar[3]": 1 }, "flags": 8, "alteredTexturesUID": [10] },
          { "name": "colorB", "internalType": 3, "internalIndex": 2, "internalIdentifier": 4,
            "value": { "scalar[0]": 1, "scalar[1]": 1, "scalar[2]": 0.1, "scalar[3]": 1 }, "flags": 8, "alteredTexturesUID": [10] },
          { "name": "cells", "internalType": 4, "internalIndex": 3, "internalIdentifier": 5,
            "value": { "scalar[0]": 4 }, "flags": 8, "alteredTexturesUID": [10] }
        ] } },
    { "name": "Cube", "class": "GameObject",
      "fields": { "m_Name": "Cube", "m_Component": [[4, "Cube/Transform"], [33, "Cube/MeshFilter"], [23, "Cube/MeshRenderer"]], "m_IsActive": true } },
    { "name": "Cube/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Cube", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [2, 2, 2] } },
    { "name": "Cube/MeshFilter", "class": "MeshFilter",
      "fields": { "m_GameObject": "Cube", "m_Mesh": { "file": "library/orvan default resources", "object": "Cube.fbx/Mesh" } } },
    { "name": "Cube/MeshRenderer", "class": "MeshRenderer",
      "fields": { "m_GameObject": "Cube", "m_Enabled": true, "m_Materials": ["Tiles/ProceduralMaterial"] } })";
}

struct PlayerRun {
    RunResult result;
    golden::Image first;
    std::string counters;
};

class ProceduralPlayerRun : public ::testing::Test {
protected:
    ProceduralPlayerRun() : folder("procedural-level") {}

    void Build(int behaviour) {
        folder.Write("Tiles.ptx", kPackage);
        const std::string extra = ReadText(fs::path(ORVAN_DATA_SOURCE_DIR) / "BuiltinResources" / "orvan_builtin_extra.json");
        fs::create_directories(folder.Path() / "Shaders");
        fs::copy(fs::path(ORVAN_DATA_SOURCE_DIR) / "Shaders", folder.Path() / "Shaders",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const std::string builtin =
            ReadText(fs::path(ORVAN_DATA_SOURCE_DIR) / "BuiltinResources" / "orvan default resources.json");
        WriteSources(folder,
                     {{"BuiltinResources/orvan_builtin_extra.json", extra},
                      {"BuiltinResources/orvan default resources.json", builtin}},
                     TilesLevel(behaviour));
        const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
        ASSERT_EQ(built.status, 0) << built.output;
    }

    PlayerRun Play(const std::string& name) {
        PlayerRun run;
        const fs::path capture = folder.Path() / ("capture-" + name);
        const fs::path counters = folder.Path() / ("counters-" + name);
        fs::create_directories(capture);
        run.result = RunCommand("ORVAN_PROCTEX_COUNTERS=" + Quote(counters.string()) + " " + Quote(ORVAN_PLAYER_PATH) +
                                " --data " + Quote(bundle.string()) + " --home " + Quote(home.string()) +
                                " --screen 160x120@1 --frames 3 --capture " + Quote(capture.string()));
        std::string error;
        EXPECT_TRUE(golden::ReadPNG((capture / "frame-000001.png").string(), run.first, &error)) << error;
        run.counters = ReadText(counters);
        return run;
    }

    // Texels of the frame near a colour.
    static int CountNear(const golden::Image& frame, int r, int g, int b) {
        int n = 0;
        for (size_t i = 0; i + 3 < frame.rgba.size(); i += 4)
            n += std::abs(frame.rgba[i] - r) < 60 && std::abs(frame.rgba[i + 1] - g) < 60 &&
                 std::abs(frame.rgba[i + 2] - b) < 60;
        return n;
    }

    TempFolder folder;
    fs::path bundle = folder.Path() / "bundle";
    fs::path home = folder.Path() / "home";
};

size_t CountCacheFiles(const fs::path& home) {
    size_t n = 0;
    if (!fs::exists(home)) return 0;
    for (const auto& entry : fs::recursive_directory_iterator(home)) n += entry.path().extension() == ".cache";
    return n;
}

TEST_F(ProceduralPlayerRun, TheFirstFrameShowsTheGeneratedChecker) {
    Build(1);
    const PlayerRun run = Play("generated");
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    ASSERT_EQ(run.first.width, 160);
    // Red and yellow cells fill the cube's face, lit head on; the one-texel
    // placeholder would be red alone.
    const int red = CountNear(run.first, 255, 26, 26);
    const int yellow = CountNear(run.first, 255, 255, 26);
    EXPECT_GT(red, 800) << run.result.output;
    EXPECT_GT(yellow, 800) << run.result.output;
    EXPECT_EQ(run.counters, "computations 1\n");
    EXPECT_EQ(CountCacheFiles(home), 0u);
}

TEST_F(ProceduralPlayerRun, ACachingMaterialsSecondRunComputesNothing) {
    Build(4);
    const PlayerRun first = Play("first");
    ASSERT_EQ(first.result.status, 0) << first.result.output;
    EXPECT_EQ(first.counters, "computations 1\n");
    EXPECT_EQ(CountCacheFiles(home), 1u);
    const PlayerRun second = Play("second");
    ASSERT_EQ(second.result.status, 0) << second.result.output;
    EXPECT_EQ(second.counters, "computations 0\n");
    EXPECT_GT(CountNear(second.first, 255, 255, 26), 800);
    EXPECT_EQ(first.first.rgba, second.first.rgba);
}

}  // namespace
