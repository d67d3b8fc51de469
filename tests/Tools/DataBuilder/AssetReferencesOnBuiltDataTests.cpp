// Script fields that reference assets in built data: the builder writes a
// mesh, a mesh built unreadable, a material, a texture, a font and a sprite
// into a script component's fields, and the player's instance reads them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "DataBuilderTestSupport.h"

using namespace databuilder_test;

namespace asset_references {

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string ReadDataFile(const char* relative) {
    std::ifstream in(fs::path(ORVAN_DATA_SOURCE_DIR) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The assets the probe's AssetReport references, all in the level's own file.
std::string AssetLevel(const std::string& reportFields) {
    return R"(,
    { "name": "Sprites-Default.shader", "class": "Shader",
      "fields": { "m_Name": "Sprites-Default.shader", "m_Script": { "$file": "Shaders/Sprites-Default.shader" } } },
    { "name": "Tiles/Texture2D", "class": "Texture2D", "fields": { "m_Name": "Tiles" },
      "image": { "pattern": "checker", "width": 16, "height": 8, "cell": 4,
                 "colors": [[255, 255, 255, 255], [20, 90, 200, 255]], "encoding": "png" } },
    { "name": "Tinted/Material", "class": "Material",
      "fields": { "m_Name": "Tinted", "m_Shader": "Sprites-Default.shader",
                  "m_SavedProperties": {
                    "m_TexEnvs": [["_MainTex", { "m_Texture": "Tiles/Texture2D", "m_Scale": [1, 1], "m_Offset": [0, 0] }]] } } },
    { "name": "Quad/Mesh", "class": "Mesh", "fields": { "m_Name": "Quad" }, "mesh": { "shape": "quad" } },
    { "name": "Rock/Mesh", "class": "Mesh", "fields": { "m_Name": "Rock", "m_IsReadable": false }, "mesh": { "shape": "cube" } },
    { "name": "Label/Font", "class": "Font",
      "fields": { "m_Name": "Label", "m_ConvertCase": -2, "m_FontData": { "$font": "LiberationSans-Regular.ttf" },
                  "m_FontSize": 16, "m_FontNames": ["Label"], "m_FallbackFonts": [] } },
    { "name": "Tile/Sprite", "class": "Sprite",
      "fields": { "m_Name": "Tile", "m_Rect": [4, 0, 8, 8], "m_PixelsToUnits": 8, "m_RD": { "texture": "Tiles/Texture2D" } },
      "sprite": { "pivot": [0.5, 0.5] } },
    { "name": "AssetReport/ScriptAsset", "class": "ScriptAsset",
      "fields": { "m_Name": "AssetReport", "m_ClassName": "AssetReport", "m_Namespace": "Showcase", "m_AssemblyName": "Showcase.dll" } },
    { "name": "Probe", "class": "GameObject",
      "fields": { "m_Name": "Probe", "m_IsActive": true, "m_Component": [[4, "Probe/Transform"], [114, "Probe/AssetReport"]] } },
    { "name": "Probe/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Probe", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Probe/AssetReport", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Probe", "m_Enabled": 1, "m_Script": "AssetReport/ScriptAsset")" +
           reportFields + R"( } })";
}

struct Built {
    RunResult build, run;
};

Built BuildAndRun(const TempFolder& folder, const std::string& reportFields) {
    folder.Write("Shaders/Sprites-Default.shader", ReadDataFile("Shaders/Sprites-Default.shader"));
    WriteSources(folder, {}, AssetLevel(reportFields));
    const fs::path bundle = folder.Path() / "bundle";
    Built result;
    result.build = RunBuilder(folder.Path(), bundle / "Data");
    if (result.build.status != 0) return result;
    result.run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                            Quote((folder.Path() / "home").string()) + " --frames 2 --screen 64x64@1");
    return result;
}

TEST(AssetReferencesOnBuiltData, EachKindOfAssetReachesTheScript) {
    TempFolder folder("asset-fields-level");
    const Built built = BuildAndRun(folder, R"(, "mesh": "Quad/Mesh", "sealedMesh": "Rock/Mesh",
                  "material": "Tinted/Material", "texture": "Tiles/Texture2D", "font": "Label/Font", "sprite": "Tile/Sprite")");
    ASSERT_EQ(built.build.status, 0) << built.build.output;
    ASSERT_EQ(built.run.status, 0) << built.run.output;
    const std::string& output = built.run.output;
    // The unreadable mesh still counts its vertices and submeshes; only its
    // vertex list stays closed, with the log line saying so.
    const std::string expected =
        "AssetReport mesh=Quad(4 vertices, 4 readable, 1 submeshes) sealedMesh=Rock(24 vertices, 0 readable, 1 "
        "submeshes) material=Tinted(Sprites/Default) texture=Tiles(16x8) font=Label sprite=Tile(4, 0, 8, 8)";
    EXPECT_NE(output.find(expected), std::string::npos) << output;
    const size_t copies = Count(output, "Initialize engine version");
    EXPECT_EQ(Count(output, expected), copies) << output;
    EXPECT_EQ(Count(output, "Not allowed to access vertices on mesh 'Rock'"), copies) << output;
    EXPECT_EQ(Count(output, "Not allowed to access vertices on mesh 'Quad'"), 0u) << output;
}

// A reference must name an asset of the field's class.
TEST(AssetReferencesOnBuiltData, AReferenceOfAnotherClassIsRefused) {
    struct Case {
        const char* fields;
        const char* message;
    };
    for (const Case& c : {Case{R"(, "mesh": "Tinted/Material")", "takes a Mesh; \"Tinted/Material\" is a Material"},
                          Case{R"(, "texture": "Tile/Sprite")", "takes a Texture2D; \"Tile/Sprite\" is a Sprite"},
                          Case{R"(, "font": "Missing/Font")", "there is no object named \"Missing/Font\""}}) {
        TempFolder folder("asset-fields-refused");
        const Built built = BuildAndRun(folder, c.fields);
        EXPECT_NE(built.build.status, 0) << c.fields;
        EXPECT_NE(built.build.output.find(c.message), std::string::npos) << built.build.output;
    }
}

}  // namespace asset_references
