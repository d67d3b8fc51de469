// The built-in diffuse shader places a material's texture by its scale and
// offset: a built level whose cube wears a two-by-two checker, run by the
// player, shows both colours with the plain transform, and on the whole
// face the one cell its material's transform picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

// The camera looks along +z at a cube 4 units away that fills the middle
// of the view, lit from behind the camera. The texture is a checker of four
// 8 x 8 cells, red and green.
std::string SheetLevel(const std::string& scale, const std::string& offset) {
    return "," + CameraAndSunEntries() + R"(
    { "name": "Sheet", "class": "Texture2D", "fields": { "m_Name": "Sheet" },
      "texels": { "pattern": "checker", "width": 16, "height": 16, "cell": 8, "format": "RGBA32", "colors": [[230, 40, 40, 255], [40, 200, 40, 255]] } },
    { "name": "Sheet/Material", "class": "Material",
      "fields": { "m_Name": "Sheet", "m_Shader": { "file": "Resources/orvan_builtin_extra", "object": "Normal-Diffuse.shader" },
                  "m_SavedProperties": { "m_TexEnvs": [["_MainTex", { "m_Texture": "Sheet", "m_Scale": )" +
           scale + R"(, "m_Offset": )" + offset + R"( }]] } } },
    { "name": "Cube", "class": "GameObject",
      "fields": { "m_Name": "Cube", "m_Component": [[4, "Cube/Transform"], [33, "Cube/MeshFilter"], [23, "Cube/MeshRenderer"]], "m_IsActive": true } },
    { "name": "Cube/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Cube", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [2, 2, 2] } },
    { "name": "Cube/MeshFilter", "class": "MeshFilter",
      "fields": { "m_GameObject": "Cube", "m_Mesh": { "file": "library/orvan default resources", "object": "Cube.fbx/Mesh" } } },
    { "name": "Cube/MeshRenderer", "class": "MeshRenderer",
      "fields": { "m_GameObject": "Cube", "m_Enabled": true, "m_Materials": ["Sheet/Material"] } })";
}

// Pixels of the frame near a colour.
int CountNear(const golden::Image& frame, int r, int g, int b) {
    int n = 0;
    for (size_t i = 0; i + 3 < frame.rgba.size(); i += 4)
        n += std::abs(frame.rgba[i] - r) < 60 && std::abs(frame.rgba[i + 1] - g) < 60 &&
             std::abs(frame.rgba[i + 2] - b) < 60;
    return n;
}

// The red and green pixels of the frame the player draws first with the
// material's texture at this scale and offset.
std::pair<int, int> RedAndGreen(const std::string& name, const std::string& scale, const std::string& offset) {
    TempFolder folder("diffuse-transform-" + name);
    const std::string extra = ReadText(fs::path(ORVAN_DATA_SOURCE_DIR) / "BuiltinResources" / "orvan_builtin_extra.json");
    fs::create_directories(folder.Path() / "Shaders");
    fs::copy(fs::path(ORVAN_DATA_SOURCE_DIR) / "Shaders", folder.Path() / "Shaders",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string builtin =
        ReadText(fs::path(ORVAN_DATA_SOURCE_DIR) / "BuiltinResources" / "orvan default resources.json");
    WriteSources(folder,
                 {{"BuiltinResources/orvan_builtin_extra.json", extra},
                  {"BuiltinResources/orvan default resources.json", builtin}},
                 SheetLevel(scale, offset));
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    EXPECT_EQ(built.status, 0) << built.output;
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                                     Quote((folder.Path() / "home").string()) +
                                     " --screen 160x120@1 --frames 3 --capture " + Quote(capture.string()));
    EXPECT_EQ(run.status, 0) << run.output;
    golden::Image frame;
    std::string error;
    EXPECT_TRUE(golden::ReadPNG((capture / "frame-000001.png").string(), frame, &error)) << error;
    return {CountNear(frame, 230, 40, 40), CountNear(frame, 40, 200, 40)};
}

// The face covers some 4,000 of the frame's 19,200 pixels: a colour it
// shows has hundreds (thousands alone on the face), one it does not show
// next to none (the face's edges blend a little of the next cell in).
TEST(DiffuseTextureTransform, TheCubesFaceShowsTheCellItsMaterialPicks) {
    const auto [wholeRed, wholeGreen] = RedAndGreen("whole", "[1, 1]", "[0, 0]");
    EXPECT_GT(wholeRed, 800);
    EXPECT_GT(wholeGreen, 800);
    // A quarter of the texture, the cell at the corner of its coordinates,
    // then the one beside it: each fills the face alone.
    const auto [cornerRed, cornerGreen] = RedAndGreen("corner", "[0.5, 0.5]", "[0, 0]");
    const auto [besideRed, besideGreen] = RedAndGreen("beside", "[0.5, 0.5]", "[0.5, 0]");
    EXPECT_GT(std::max(cornerRed, cornerGreen), 3000) << cornerRed << " " << cornerGreen;
    EXPECT_LT(std::min(cornerRed, cornerGreen), 200) << cornerRed << " " << cornerGreen;
    EXPECT_GT(std::max(besideRed, besideGreen), 3000) << besideRed << " " << besideGreen;
    EXPECT_LT(std::min(besideRed, besideGreen), 200) << besideRed << " " << besideGreen;
    EXPECT_NE(cornerRed > cornerGreen, besideRed > besideGreen) << "the two cells are of the two colours";
}

}  // namespace
