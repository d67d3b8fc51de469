#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "DataBuilderTestSupport.h"
#include "Platform/Host/Bundle.h"
#include "Runtime/Core/Misc/Hash.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

const char* const kCameraScene =
    ",\n{\"name\": \"Cam\", \"class\": \"GameObject\", \"fields\": {\"m_Name\": \"Cam\", "
    "\"m_Component\": [[4, \"Cam/T\"], [20, \"Cam/C\"]], \"m_IsActive\": true}},\n"
    "{\"name\": \"Cam/T\", \"class\": \"Transform\", \"fields\": {\"m_GameObject\": \"Cam\", "
    "\"m_LocalPosition\": [1, 2, 3]}},\n"
    "{\"name\": \"Cam/C\", \"class\": \"Camera\", \"fields\": {\"m_GameObject\": \"Cam\", "
    "\"m_BackGroundColor\": {\"r\": 1, \"g\": 0.5, \"b\": 0.25, \"a\": 1}}}";

// A level source whose third line is the case's object entry.
std::string LevelWithLine3(const std::string& entry) {
    return "{\"file\": \"level0\", \"objects\": [\n"
           "{\"name\": \"Cam\", \"class\": \"GameObject\", \"fields\": {\"m_Name\": \"Cam\"}},\n" +
           entry + "\n]}\n";
}

struct BadInput {
    const char* what;
    const char* line3;
    const char* expected;  // after "level0.json:3: "
};

const BadInput kBadInputs[] = {
    {"unknown class", "{\"class\": \"NoSuchClass\"}", "unknown class \"NoSuchClass\""},
    {"abstract class", "{\"class\": \"GameManager\"}", "the class \"GameManager\" is abstract"},
    {"unknown field", "{\"class\": \"Camera\", \"fields\": {\"m_NoSuchField\": 1}}",
     "Camera has no field \"m_NoSuchField\""},
    {"unknown nested field", "{\"class\": \"Camera\", \"fields\": {\"m_BackGroundColor\": {\"q\": 1}}}",
     "m_BackGroundColor has no field \"q\""},
    {"string for a number", "{\"class\": \"Camera\", \"fields\": {\"m_Depth\": \"deep\"}}",
     "m_Depth takes a number, not a string"},
    {"number past the float range", "{\"class\": \"Camera\", \"fields\": {\"m_Depth\": 3.5e38}}",
     "m_Depth takes a 32-bit float; the value is too large"},
    {"integer out of range", "{\"class\": \"Camera\", \"fields\": {\"m_Enabled\": 256}}",
     "m_Enabled takes an integer from 0 to 255"},
    {"negative for unsigned", "{\"class\": \"Camera\", \"fields\": {\"m_ClearFlags\": -1}}",
     "m_ClearFlags takes an integer from 0 to 4294967295"},
    {"fraction for an integer", "{\"class\": \"Camera\", \"fields\": {\"m_Enabled\": 1.5}}",
     "m_Enabled takes an integer from 0 to 255, not a fraction"},
    {"boolean for a float member", "{\"class\": \"Camera\", \"fields\": {\"m_BackGroundColor\": {\"r\": true}}}",
     "m_BackGroundColor.r takes a number, not a boolean"},
    {"list of the wrong length", "{\"class\": \"Transform\", \"fields\": {\"m_LocalPosition\": [1, 2]}}",
     "m_LocalPosition takes 3 values in a list"},
    {"number for a string", "{\"class\": \"GameObject\", \"fields\": {\"m_Name\": 7}}", "m_Name takes a string"},
    {"missing object", "{\"class\": \"Camera\", \"fields\": {\"m_GameObject\": \"Ghost\"}}",
     "m_GameObject: there is no object named \"Ghost\" in level0"},
    {"reference of the wrong class", "{\"class\": \"Transform\", \"fields\": {\"m_Father\": \"Cam\"}}",
     "m_Father takes a Transform; \"Cam\" is a GameObject"},
    {"reference to an undescribed file",
     "{\"class\": \"Camera\", \"fields\": {\"m_GameObject\": {\"file\": \"nowhere\", \"object\": \"Cam\"}}}",
     "m_GameObject: no source describes the file \"nowhere\""},
    {"number for a reference", "{\"class\": \"Camera\", \"fields\": {\"m_GameObject\": 3}}",
     "m_GameObject is a reference"},
    {"duplicate name", "{\"name\": \"Cam\", \"class\": \"Transform\"}", "the name \"Cam\" is used twice"},
    {"duplicate member", "{\"class\": \"Camera\", \"fields\": {\"m_Depth\": 1, \"m_Depth\": 2}}",
     "the member \"m_Depth\" is given twice"},
    {"duplicate local ID", "{\"id\": 1, \"class\": \"Transform\"}", "the local ID 1 is used twice"},
    {"unknown entry member", "{\"class\": \"Transform\", \"colour\": 1}", "an object entry has no member \"colour\""},
    {"syntax error", "{\"class\": \"Camera\",, }", "syntax error"},
    {"geometry on another class", "{\"class\": \"Camera\", \"mesh\": {\"shape\": \"cube\"}}",
     "\"mesh\" is given for objects of class Mesh only"},
    {"unknown shape", "{\"class\": \"Mesh\", \"mesh\": {\"shape\": \"torus\"}}",
     "\"shape\" is \"quad\", \"cube\", \"plane\", \"sphere\", \"icosahedron\", \"icosphere\" or \"pyramid\", not \"torus\""},
    {"triangle past the vertices",
     "{\"class\": \"Mesh\", \"mesh\": {\"vertices\": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], \"triangles\": [0, 1, 3]}}",
     "the mesh refused its geometry: Failed setting triangles. Some indices are referencing out of bounds vertices."},
    {"normals of another length",
     "{\"class\": \"Mesh\", \"mesh\": {\"vertices\": [[0, 0, 0]], \"normals\": [[0, 0, 1], [0, 0, 1]]}}",
     "the mesh refused its geometry: Mesh.normals is out of bounds."},
    {"skin without geometry", "{\"class\": \"Mesh\", \"skin\": {}}",
     "\"skin\" is given for objects of class Mesh with a \"mesh\""},
    {"influence on a bone past the bind poses",
     "{\"class\": \"Mesh\", \"mesh\": {\"vertices\": [[0, 0, 0]]}, \"skin\": {\"bindPositions\": [[0, 0, 0]], "
     "\"influences\": [[1, 1]]}}",
     "a bone index lies from 0 to 0"},
    {"bone names without their bind poses",
     "{\"class\": \"Mesh\", \"mesh\": {\"vertices\": [[0, 0, 0]]}, \"skin\": {\"bones\": [\"A\", \"B\"], "
     "\"bindPositions\": [[0, 0, 0]]}}",
     "a skin names one bone per bind position"},
    {"blend-shape frames out of order",
     "{\"class\": \"Mesh\", \"mesh\": {\"vertices\": [[0, 0, 0]]}, \"skin\": {\"blendShapes\": [{\"name\": \"S\", "
     "\"frames\": [{\"weight\": 50, \"deltas\": []}, {\"weight\": 20, \"deltas\": []}]}]}}",
     "frame weights rise above 0 in order"},
    {"image on another class",
     "{\"class\": \"Camera\", \"image\": {\"pattern\": \"checker\"}}",
     "\"image\" is given for objects of class Texture2D only"},
    {"unknown pattern",
     "{\"class\": \"Texture2D\", \"image\": {\"pattern\": \"stripes\", \"width\": 4, \"height\": 4, "
     "\"colors\": [[0, 0, 0, 255], [255, 255, 255, 255]], \"encoding\": \"png\"}}",
     "\"pattern\" is \"checker\", \"gradient\", \"softround\", \"softsheet\", \"tilesheet\", \"flareatlas\" or \"frame\""},
    {"unknown encoding",
     "{\"class\": \"Texture2D\", \"image\": {\"pattern\": \"gradient\", \"width\": 4, \"height\": 4, "
     "\"colors\": [[0, 0, 0, 255], [255, 255, 255, 255]], \"encoding\": \"bmp\"}}",
     "\"encoding\" is \"png\" or \"jpg\""},
    {"checker without a cell",
     "{\"class\": \"Texture2D\", \"image\": {\"pattern\": \"checker\", \"width\": 4, \"height\": 4, "
     "\"colors\": [[0, 0, 0, 255], [255, 255, 255, 255]], \"encoding\": \"png\"}}",
     "an image gives \"cell\""},
    {"empty image",
     "{\"class\": \"Texture2D\", \"image\": {\"pattern\": \"gradient\", \"width\": 0, \"height\": 4, "
     "\"colors\": [[0, 0, 0, 255], [255, 255, 255, 255]], \"encoding\": \"png\"}}",
     "\"width\" is an integer from 1 to 4096"},
    {"colour byte out of range",
     "{\"class\": \"Texture2D\", \"image\": {\"pattern\": \"gradient\", \"width\": 4, \"height\": 4, "
     "\"colors\": [[0, 0, 0, 255], [256, 255, 255, 255]], \"encoding\": \"png\"}}",
     "a colour byte is an integer from 0 to 255"},
    {"one colour",
     "{\"class\": \"Texture2D\", \"image\": {\"pattern\": \"gradient\", \"width\": 4, \"height\": 4, "
     "\"colors\": [[0, 0, 0, 255]], \"encoding\": \"png\"}}",
     "\"colors\" is a list of two colours"},
    {"quality for a PNG",
     "{\"class\": \"Texture2D\", \"image\": {\"pattern\": \"gradient\", \"width\": 4, \"height\": 4, "
     "\"colors\": [[0, 0, 0, 255], [255, 255, 255, 255]], \"encoding\": \"png\", \"quality\": 90}}",
     "\"quality\" is for JPEG only"},
    {"format for a JPEG",
     "{\"class\": \"Texture2D\", \"image\": {\"pattern\": \"gradient\", \"width\": 4, \"height\": 4, "
     "\"colors\": [[0, 0, 0, 255], [255, 255, 255, 255]], \"encoding\": \"jpg\", \"format\": \"ARGB32\"}}",
     "\"format\" is for PNG only"},
    {"image in an unknown format",
     "{\"class\": \"Texture2D\", \"image\": {\"pattern\": \"gradient\", \"width\": 4, \"height\": 4, "
     "\"colors\": [[0, 0, 0, 255], [255, 255, 255, 255]], \"encoding\": \"png\", \"format\": \"RGB24\"}}",
     "\"format\" is \"RGBA32\" or \"ARGB32\""},
    {"image with mip maps",
     "{\"class\": \"Texture2D\", \"fields\": {\"m_MipMap\": true}, \"image\": {\"pattern\": \"gradient\", "
     "\"width\": 4, \"height\": 4, \"colors\": [[0, 0, 0, 255], [255, 255, 255, 255]], \"encoding\": \"jpg\"}}",
     "a texture with an image has no mip maps"},
    {"texels on another class", "{\"class\": \"Camera\", \"texels\": {}}",
     "\"texels\" is given for objects of class Texture2D or Cubemap only"},
    {"texels in an unknown format",
     "{\"class\": \"Texture2D\", \"texels\": {\"pattern\": \"gradient\", \"width\": 4, \"height\": 4, "
     "\"colors\": [[0, 0, 0, 255], [255, 255, 255, 255]], \"format\": \"DXT1\"}}",
     "\"format\" is \"RGBA32\", \"RGB24\", \"RGB16\" or \"Alpha8\""},
    {"cube face of no power of two",
     "{\"class\": \"Cubemap\", \"texels\": {\"size\": 6, \"format\": \"RGB24\", \"colors\": []}}",
     "\"size\" is a power of two"},
    {"file climbing out", "{\"class\": \"GameObject\", \"fields\": {\"m_Name\": {\"$file\": \"../outside.txt\"}}}",
     "the path \"../outside.txt\" must be relative to the data folder and stay inside it"},
    {"absolute file", "{\"class\": \"GameObject\", \"fields\": {\"m_Name\": {\"$file\": \"/etc/hostname\"}}}",
     "the path \"/etc/hostname\" must be relative to the data folder and stay inside it"},
    {"font that is not there",
     "{\"class\": \"GameObject\", \"fields\": {\"m_Name\": {\"$font\": \"NoSuchFont.ttf\"}}}",
     "m_Name: cannot read"},
    {"font name with a folder",
     "{\"class\": \"GameObject\", \"fields\": {\"m_Name\": {\"$font\": \"../LiberationSans-Regular.ttf\"}}}",
     "m_Name: \"$font\" takes a plain file name"},
    {"sprite quad on another class", "{\"class\": \"Mesh\", \"sprite\": {}}",
     "\"sprite\" is given for objects of class Sprite only"},
    {"sprite without a rectangle", "{\"class\": \"Sprite\", \"sprite\": {}}",
     "a sprite's \"m_Rect\" needs a width and a height above 0"},
    {"network view without a scene ID", "{\"name\": \"V\", \"class\": \"NetworkView\"}",
     "the NetworkView \"V\" needs a scene view ID: \"m_ViewID\" with \"m_Type\" 1 and \"m_ID\" 1 or more"},
    {"two network views with one scene ID",
     "{\"name\": \"A\", \"class\": \"NetworkView\", \"fields\": {\"m_ViewID\": {\"m_ID\": 2, \"m_Type\": 1}}}, "
     "{\"name\": \"B\", \"class\": \"NetworkView\", \"fields\": {\"m_ViewID\": {\"m_ID\": 2, \"m_Type\": 1}}}",
     "the NetworkViews \"A\" and \"B\" share the scene view ID 2"},
    {"asset GUID on another field", "{\"class\": \"GameObject\", \"fields\": {\"m_Name\": {\"$assetGUID\": \"Cam\"}}}",
     "m_Name: {\"$assetGUID\": ...} gives a GUID field"},
    {"pivot outside the rectangle",
     "{\"class\": \"Sprite\", \"fields\": {\"m_Rect\": [0, 0, 8, 8]}, \"sprite\": {\"pivot\": [0.5, 1.5]}}",
     "a pivot coordinate is a number from 0 to 1"},
    {"tile set on another class", "{\"class\": \"Mesh\", \"navmesh\": {}}",
     "\"navmesh\" is given for objects of class NavMesh only"},
    {"tile set from outside the data folder", "{\"class\": \"NavMesh\", \"navmesh\": {\"source\": \"../floor.json\"}}",
     "the path \"../floor.json\" must be relative to the data folder and stay inside it"},
};

TEST(DataBuilderBadInput, EachFaultNamesFileAndLineFailsAndWritesNothing) {
    for (const BadInput& bad : kBadInputs) {
        SCOPED_TRACE(bad.what);
        TempFolder folder("bad");
        WriteSources(folder, {{"level0.json", LevelWithLine3(bad.line3)}});
        const fs::path out = folder.Path() / "bundle" / "Data";
        const RunResult result = RunBuilder(folder.Path(), out);
        ExpectRefused(result, std::string("level0.json:3: ") + bad.expected, out);
        EXPECT_FALSE(fs::exists(folder.Path() / "bundle" / "Data.building"));
    }
}

TEST(DataBuilderOutput, TheFloatMaximumsOwnTextWritesTheFloatMaximum) {
    // "3.4028235e38" is the shortest text of the float maximum, a hair above it as a double.
    for (const char* text : {"3.4028235e38", "-3.4028235e38"}) {
        SCOPED_TRACE(text);
        TempFolder folder("floatmax");
        WriteSources(folder, {{"level0.json", LevelWithLine3(std::string("{\"class\": \"Camera\", \"fields\": "
                                                                         "{\"m_Depth\": ") + text + "}}")}});
        const fs::path out = folder.Path() / "bundle" / "Data";
        const RunResult result = RunBuilder(folder.Path(), out);
        ASSERT_EQ(result.status, 0) << result.output;
        const float expected = text[0] == '-' ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
        std::string bytes(sizeof expected, '\0');
        std::memcpy(bytes.data(), &expected, sizeof expected);
        EXPECT_NE(Snapshot(out).at("level0").find(bytes), std::string::npos);
    }
}

TEST(DataBuilderBadInput, FailedBuildLeavesThePreviousFolderUntouched) {
    TempFolder folder("keep");
    const fs::path out = folder.Path() / "bundle" / "Data";
    WriteSources(folder, {}, kCameraScene);
    ASSERT_EQ(RunBuilder(folder.Path(), out).status, 0);
    const auto before = Snapshot(out);
    ASSERT_FALSE(before.empty());

    // The fault sits in the last file: every file before it was already made.
    WriteSources(folder, {{"zlevel.json", LevelWithLine3("{\"class\": \"Camera\", \"fields\": {\"m_Depth\": [1]}}")}},
                 kCameraScene);
    const RunResult result = RunBuilder(folder.Path(), out);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("zlevel.json:3: m_Depth takes a number, not a list"), std::string::npos)
        << result.output;
    EXPECT_EQ(Snapshot(out), before);
    EXPECT_FALSE(fs::exists(folder.Path() / "bundle" / "Data.building"));
}

TEST(DataBuilderBadInput, PathsLeavingTheDataFolderAreRefused) {
    struct Case {
        const char* what;
        std::string manifest;
        std::string expected;
    };
    const std::string level = "{\"file\": \"level0\", \"objects\": []}";
    const Case cases[] = {
        {"source climbing out", "{\"files\": [\"mainData.json\",\n\"../elsewhere.json\"]}",
         "build.json:2: the path \"../elsewhere.json\" must be relative"},
        {"absolute source", "{\"files\": [\"mainData.json\",\n\"/etc/passwd\"]}", "build.json:2: the path \"/etc/passwd\""},
        {"source through a link out", "{\"files\": [\"mainData.json\",\n\"link/level.json\"]}",
         "build.json:2: the path \"link/level.json\" leads out of the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder("paths");
        WriteSources(folder, {});
        TempFolder outside("outside");
        outside.Write("level.json", level);
        fs::create_directory_symlink(outside.Path(), folder.Path() / "link");
        folder.Write("build.json", c.manifest);
        const fs::path out = folder.Path() / "out";
        const RunResult result = RunBuilder(folder.Path(), out);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
        EXPECT_FALSE(fs::exists(out));
    }

    const std::pair<std::string, std::string> outputs[] = {
        {"\"output\": \"../../evil\"", "the output path \"../../evil\""},
        {"\"output\": \"/tmp/evil\"", "the output path \"/tmp/evil\""},
        {"\"output\": \"a//b\"", "the output path \"a//b\""},
    };
    for (const auto& [member, expected] : outputs) {
        SCOPED_TRACE(member);
        TempFolder folder("outputs");
        WriteSources(folder, {{"level0.json", "{\"file\": \"level0\",\n" + member + ", \"objects\": []}"}});
        const RunResult result = RunBuilder(folder.Path(), folder.Path() / "out");
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.output.find("level0.json:2: " + expected), std::string::npos) << result.output;
    }

    TempFolder folder("filelink");
    TempFolder outside("secret");
    outside.Write("secret.txt", "secret");
    fs::create_directory_symlink(outside.Path(), folder.Path() / "link");
    WriteSources(folder, {{"level0.json", LevelWithLine3("{\"class\": \"GameObject\", \"fields\": {\"m_Name\": "
                                                         "{\"$file\": \"link/secret.txt\"}}}")}});
    const RunResult result = RunBuilder(folder.Path(), folder.Path() / "out");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("level0.json:3: the path \"link/secret.txt\" leads out of the data folder"),
              std::string::npos)
        << result.output;
}

TEST(DataBuilderBadInput, TheOutputFolderMustNotHoldTheSources) {
    TempFolder folder("overlap");
    WriteSources(folder, {});
    for (const fs::path& out : {folder.Path(), folder.Path().parent_path()}) {
        SCOPED_TRACE(out.string());
        const RunResult result = RunBuilder(folder.Path(), out);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.output.find("the output folder must not be or contain the source folder"), std::string::npos)
            << result.output;
    }
    EXPECT_TRUE(fs::exists(folder.Path() / "build.json"));
}

TEST(DataBuilderBadInput, MainDataMustStartWithTheGlobalManagersInTableOrder) {
    struct Case {
        const char* what;
        std::string objects;
        std::string expected;
    };
    std::string swapped = GlobalManagerEntries();
    const std::string a = "{\"class\": \"PlayerSettings\"}", b = "{\"class\": \"InputManager\"}";
    swapped.replace(swapped.find(a), a.size(), "@");
    swapped.replace(swapped.find(b), b.size(), a);
    swapped.replace(swapped.find("@"), 1, b);
    std::string missing = GlobalManagerEntries();
    missing.erase(missing.find(",\n{\"class\": \"TimeManager\"}"), std::string(",\n{\"class\": \"TimeManager\"}").size());
    const Case cases[] = {
        {"swapped", swapped, "mainData.json:2: the global managers must come first in mainData, in the order of the "
                             "manager table; expected PlayerSettings here"},
        {"missing", missing, "mainData lacks the global manager TimeManager"},
        {"after the scene", "{\"class\": \"GameObject\"},\n" + GlobalManagerEntries(),
         "expected PlayerSettings here"},
        {"twice", GlobalManagerEntries() + ",\n{\"class\": \"TagManager\"}", "mainData holds a second TagManager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder("order");
        WriteSources(folder, {{"mainData.json", "{\"file\": \"mainData\", \"objects\": [\n" + c.objects + "\n]}"}});
        const RunResult result = RunBuilder(folder.Path(), folder.Path() / "out");
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
    }
}

uint32_t BigEndianWord(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
}

TEST(DataBuilderOutput, WritesReaderShapedFilesWithReferencesAcrossFiles) {
    TempFolder folder("good");
    folder.Write("texts/name.txt", "Named From A File");
    WriteSources(folder,
                 {{"level0.json",
                   "{\"file\": \"level0\", \"objects\": [\n"
                   "{\"name\": \"Go\", \"id\": 40, \"class\": \"GameObject\", \"fields\": {\"m_Name\": {\"$file\": "
                   "\"texts/name.txt\"}, \"m_Component\": [[4, \"Go/T\"]]}},\n"
                   "{\"name\": \"Go/T\", \"class\": \"Transform\", \"fields\": {\"m_GameObject\": \"Go\", "
                   "\"m_Father\": {\"file\": \"mainData\", \"object\": \"Cam/T\"}}}\n"
                   "]}\n"},
                  {"sharedassets1.json", "{\"file\": \"sharedassets1.assets\", \"objects\": []}"},
                  {"builtin.json", "{\"file\": \"library/orvan default resources\", \"output\": \"orvan default "
                                   "resources\", \"objects\": [{\"id\": 10102, \"class\": \"Font\", \"fields\": "
                                   "{\"m_Name\": \"Arial.ttf\"}}]}"}},
                 kCameraScene);
    const fs::path out = folder.Path() / "bundle" / "Data";
    const RunResult result = RunBuilder(folder.Path(), out);
    ASSERT_EQ(result.status, 0) << result.output;
    const auto files = Snapshot(out);
    ASSERT_EQ(files.size(), 4u);
    for (const char* name : {"mainData", "level0", "sharedassets1.assets", "orvan default resources"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(files.count(name));
        const std::string& bytes = files.at(name);
        ASSERT_GE(bytes.size(), 20u);
        EXPECT_EQ(BigEndianWord(bytes, 4), bytes.size());  // file size
        EXPECT_EQ(BigEndianWord(bytes, 8), 9u);            // format version
        EXPECT_EQ(bytes[16], 0);                           // little-endian
        EXPECT_EQ(bytes.compare(20, 8, std::string("4.7.2f1\0", 8)), 0);
    }
    // The transform's parent lives in mainData: level0 names it as an external file.
    EXPECT_NE(files.at("level0").find(std::string("mainData\0", 9)), std::string::npos);
    EXPECT_NE(files.at("level0").find("Named From A File"), std::string::npos);
    EXPECT_NE(files.at("orvan default resources").find("Arial.ttf"), std::string::npos);
}

TEST(DataBuilderOutput, FontBytesComeFromTheFreeFontFolder) {
    TempFolder folder("font");
    std::string managers = GlobalManagerEntries();
    const std::string settings = "{\"class\": \"PlayerSettings\"}";
    managers.replace(managers.find(settings), settings.size(),
                     "{\"class\": \"PlayerSettings\", \"fields\": {\"companyName\": "
                     "{\"$font\": \"LiberationSans-Regular.ttf\"}}}");
    WriteSources(folder, {{"mainData.json", "{\"file\": \"mainData\", \"objects\": [" + managers + "]}"}});
    const fs::path out = folder.Path() / "Data";
    const RunResult result = RunBuilder(folder.Path(), out);
    ASSERT_EQ(result.status, 0) << result.output;
    std::ifstream in(fs::path(ORVAN_FONT_DIR) / "LiberationSans-Regular.ttf", std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(font.size(), 1000u);
    EXPECT_NE(Snapshot(out).at("mainData").find(font), std::string::npos);
}

TEST(DataBuilderOutput, TheProjectDataBuildsTheSameBytesEveryTime) {
    TempFolder folder("project");
    const fs::path out = folder.Path() / "Data";
    const RunResult result = RunBuilder(ORVAN_DATA_SOURCE_DIR, out);
    ASSERT_EQ(result.status, 0) << result.output;
    const auto built = Snapshot(out);
    EXPECT_EQ(built, Snapshot(fs::path(ORVAN_BUNDLE_DIR) / "Data"));
    for (const char* name : {"mainData", "sharedassets0.assets", "level0", "sharedassets1.assets",
                             "orvan default resources", "Resources/orvan_builtin_extra", "bundles/example.orvan3d"})
        EXPECT_TRUE(built.count(name)) << name;
    // The built-in "Arial.ttf" font carries the free font's bytes.
    std::ifstream in(fs::path(ORVAN_FONT_DIR) / "LiberationSans-Regular.ttf", std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(font.size(), 1000u);
    ASSERT_TRUE(built.count("orvan default resources"));
    EXPECT_NE(built.at("orvan default resources").find(font), std::string::npos);
}

std::string LittleEndianWords(std::initializer_list<uint32_t> words) {
    std::string out;
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i) out += char((w >> (8 * i)) & 0xFF);
    return out;
}

TEST(DataBuilderOutput, TexturesStoreThePixelsTheirEncodedFileLoadsAs) {
    TempFolder folder("texture");
    WriteSources(folder, {},
                 ",\n{\"class\": \"Texture2D\", \"fields\": {\"m_Name\": \"Tiles\"}, \"image\": {\"pattern\": "
                 "\"checker\", \"width\": 4, \"height\": 2, \"cell\": 1, \"colors\": [[255, 0, 0, 255], [0, 0, "
                 "255, 128]], \"encoding\": \"png\"}},\n"
                 "{\"class\": \"Texture2D\", \"fields\": {\"m_Name\": \"Kept\"}, \"image\": {\"pattern\": "
                 "\"checker\", \"width\": 2, \"height\": 2, \"cell\": 1, \"colors\": [[255, 0, 0, 255], [0, 0, "
                 "255, 128]], \"encoding\": \"png\", \"format\": \"ARGB32\"}},\n"
                 "{\"class\": \"Texture2D\", \"fields\": {\"m_Name\": \"Ramp\"}, \"image\": {\"pattern\": "
                 "\"gradient\", \"width\": 8, \"height\": 8, \"colors\": [[0, 0, 0, 255], [255, 255, 255, 255]], "
                 "\"encoding\": \"jpg\", \"quality\": 95}}");
    const fs::path out = folder.Path() / "Data";
    const RunResult result = RunBuilder(folder.Path(), out);
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string mainData = Snapshot(out).at("mainData");

    // The PNG is stored as RGBA32 (bytes r, g, b, a), 4 x 2, bottom row
    // first, exactly as drawn: the first colour in the bottom-left cell.
    EXPECT_NE(mainData.find(LittleEndianWords({4, 2, 32, 4})), std::string::npos);
    const std::string red("\xff\x00\x00\xff", 4), blue("\x00\x00\xff\x80", 4);
    const std::string pixels = red + blue + red + blue + blue + red + blue + red;
    EXPECT_NE(mainData.find(LittleEndianWords({32}) + pixels), std::string::npos);
    // Asked for, it keeps ARGB32, as it loads (bytes a, r, g, b).
    EXPECT_NE(mainData.find(LittleEndianWords({2, 2, 16, 5})), std::string::npos);
    const std::string keptRed("\xff\xff\x00\x00", 4), keptBlue("\x80\x00\x00\xff", 4);
    EXPECT_NE(mainData.find(LittleEndianWords({16}) + keptRed + keptBlue + keptBlue + keptRed), std::string::npos);

    // The JPEG loads as RGB24, 8 x 8; the ramp runs dark to light along
    // each row, within what the lossy coding moves.
    const size_t header = mainData.find(LittleEndianWords({8, 8, 192, 3}));
    ASSERT_NE(header, std::string::npos);
    const size_t data = mainData.find(LittleEndianWords({192}), header + 16);
    ASSERT_NE(data, std::string::npos);
    const std::string ramp = mainData.substr(data + 4, 192);
    ASSERT_EQ(ramp.size(), 192u);
    for (int y = 0; y < 8; ++y) {
        SCOPED_TRACE(y);
        const uint8_t* row = reinterpret_cast<const uint8_t*>(ramp.data()) + y * 24;
        EXPECT_LE(row[0], 24);
        EXPECT_GE(row[21], 231);
        EXPECT_NEAR(row[0], row[1], 2);  // grey stays grey
        EXPECT_LT(row[9], row[12]);
    }
}

TEST(DataBuilderOutput, TexelsKeepTheirFormatAndRebuiltMipMaps) {
    TempFolder folder("texels");
    WriteSources(folder, {},
                 ",\n{\"class\": \"Texture2D\", \"fields\": {\"m_Name\": \"Tiles\"}, \"texels\": {\"pattern\": "
                 "\"checker\", \"width\": 4, \"height\": 2, \"cell\": 1, \"colors\": [[255, 0, 0, 255], [0, 0, "
                 "255, 255]], \"format\": \"RGB24\", \"mipmaps\": true}},\n"
                 "{\"class\": \"Cubemap\", \"fields\": {\"m_Name\": \"Sky\"}, \"texels\": {\"size\": 2, "
                 "\"format\": \"Alpha8\", \"colors\": [[0, 0, 0, 0], [0, 0, 0, 10], [0, 0, 0, 20], [0, 0, 0, 30], "
                 "[0, 0, 0, 40], [0, 0, 0, 50]]}}");
    const fs::path out = folder.Path() / "Data";
    const RunResult result = RunBuilder(folder.Path(), out);
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string mainData = Snapshot(out).at("mainData");

    // RGB24 4 x 2 with levels 2 x 1 and 1 x 1: 24 + 6 + 3 bytes, the lower
    // levels averaged from the checker (half red, half blue).
    const size_t header = mainData.find(LittleEndianWords({4, 2, 33, 3}));
    ASSERT_NE(header, std::string::npos);
    const size_t data = mainData.find(LittleEndianWords({33}), header + 16);
    ASSERT_NE(data, std::string::npos);
    const auto* texels = reinterpret_cast<const uint8_t*>(mainData.data()) + data + 4;
    EXPECT_EQ(texels[0], 255);
    EXPECT_EQ(texels[5], 255);  // blue of the second pixel
    for (int i : {24, 27, 30}) {
        EXPECT_NEAR(texels[i], 127, 1) << i;
        EXPECT_EQ(texels[i + 1], 0) << i;
        EXPECT_NEAR(texels[i + 2], 127, 1) << i;
    }

    // Six Alpha8 faces of 2 x 2: each from its alpha in the bottom row to 255.
    const std::string faces("\x00\x00\xff\xff\x0a\x0a\xff\xff\x14\x14\xff\xff\x1e\x1e\xff\xff\x28\x28\xff\xff"
                            "\x32\x32\xff\xff",
                            24);
    EXPECT_NE(mainData.find(LittleEndianWords({24}) + faces), std::string::npos);
}

std::string LittleEndianFloats(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) out.append(reinterpret_cast<const char*>(&v), sizeof(v));
    return out;
}

TEST(DataBuilderOutput, SpritesGetTheQuadOfTheirRectangleAroundThePivot) {
    TempFolder folder("sprite");
    WriteSources(folder, {},
                 ",\n{\"name\": \"Sheet\", \"class\": \"Texture2D\", \"fields\": {\"m_Name\": \"Sheet\"}},\n"
                 "{\"class\": \"Sprite\", \"fields\": {\"m_Name\": \"Hero\", \"m_Rect\": [0, 0, 64, 32], "
                 "\"m_PixelsToUnits\": 32, \"m_RD\": {\"texture\": \"Sheet\"}}, \"sprite\": {\"pivot\": [0.25, 0.5]}}");
    const fs::path out = folder.Path() / "Data";
    const RunResult result = RunBuilder(folder.Path(), out);
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string mainData = Snapshot(out).at("mainData");
    // The pivot sits 16 pixels left of the centre; the corners around it in
    // units, two triangles, the whole rectangle, UVs from the positions
    // (bit 7) through (pixels per unit, pivot x, pixels per unit, pivot y).
    EXPECT_NE(mainData.find(LittleEndianFloats({0, 0, 64, 32, -16, 0})), std::string::npos);
    const std::string indices("\x00\x00\x03\x00\x02\x00\x00\x00\x02\x00\x01\x00", 12);
    const std::string geometry = LittleEndianWords({4}) +
                                 LittleEndianFloats({-0.5f, -0.5f, 0, 1.5f, -0.5f, 0, 1.5f, 0.5f, 0, -0.5f, 0.5f, 0}) +
                                 LittleEndianWords({6}) + indices + LittleEndianFloats({0, 0, 64, 32, 0, 0}) +
                                 LittleEndianWords({0x80}) + LittleEndianFloats({32, 16, 32, 16});
    EXPECT_NE(mainData.find(geometry), std::string::npos);
}

TEST(DataBuilderDescribe, ListsTheFieldsOfAClass) {
    const RunResult result = RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --describe Camera");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find("m_BackGroundColor: ColorRGBA\n  r: float"), std::string::npos) << result.output;
    EXPECT_EQ(RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --describe NoSuchClass").status, 1);
}

}  // namespace

TEST(DataBuilderOutput, PacksTheDeclaredBundlesFromTheWrittenFiles) {
    struct Case {
        const char* bundle;  // the "bundles" entry, on line 3 of build.json
        const char* signature;  // empty: the build must fail with `error`
        const char* error;
    };
    const Case cases[] = {
        {"{\"bundle\": \"bundles/a.orvan3d\", \"form\": \"stored\", \"files\": [\"CAB-a\"]}", "OrvanRaw", ""},
        {"{\"bundle\": \"bundles/a.orvan3d\", \"form\": \"lzma\", \"files\": [\"CAB-a\"]}", "OrvanWeb", ""},
        {"{\"bundle\": \"bundles/a.orvan3d\", \"form\": \"zip\", \"files\": [\"CAB-a\"]}", "",
         "build.json:3: \"form\" is \"stored\" or \"lzma\""},
        {"{\"bundle\": \"bundles/a.orvan3d\", \"form\": \"lzma\", \"files\": [\"CAB-b\"]}", "",
         "build.json:3: no source describes the file \"CAB-b\""},
        {"{\"bundle\": \"../a.orvan3d\", \"form\": \"lzma\", \"files\": [\"CAB-a\"]}", "",
         "build.json:3: the output path \"../a.orvan3d\""},
        {"{\"bundle\": \"CAB-a\", \"form\": \"lzma\", \"files\": [\"CAB-a\"]}", "", "build.json:3: two entries write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundle);
        TempFolder folder("bundle");
        WriteSources(folder, {{"a.json", "{\"file\": \"CAB-a\", \"objects\": [{\"class\": \"GameObject\", "
                                         "\"fields\": {\"m_Name\": \"Packed\"}}]}"}});
        folder.Write("build.json", std::string("{\"files\": [\"mainData.json\", \"a.json\"],\n\"bundles\": [\n") +
                                       c.bundle + "\n]}\n");
        const fs::path out = folder.Path() / "Data";
        const RunResult result = RunBuilder(folder.Path(), out);
        if (!*c.signature) {
            ExpectRefused(result, c.error, out);
            continue;
        }
        ASSERT_EQ(result.status, 0) << result.output;
        const auto built = Snapshot(out);
        ASSERT_TRUE(built.count("bundles/a.orvan3d"));
        EXPECT_FALSE(built.count("bundles/a.orvan3d.part"));
        const std::string& bundle = built.at("bundles/a.orvan3d");
        EXPECT_EQ(bundle.substr(0, 8), c.signature);
        if (std::string(c.signature) == "OrvanRaw") {
            EXPECT_NE(bundle.find(built.at("CAB-a")), std::string::npos);
        }
    }
}

// A raw entry copies a file of "Raw" or, given as { "file", "shared" }, one
// of the shared folder (two data folders handing out the same file); the
// shared path stays inside that folder.
TEST(DataBuilderOutput, RawFilesComeFromRawOrFromTheSharedFolder) {
    const struct {
        const char* raw;    // line 2 of build.json
        bool shared;        // the builder is given --shared
        const char* error;  // empty: "Raw/notes/a.txt" holds `expected`
        const char* expected;
    } cases[] = {
        {"\"notes/a.txt\"", false, "", "own\n"},
        {"{\"file\": \"notes/a.txt\", \"shared\": \"Common/a.txt\"}", true, "", "shared\n"},
        {"{\"file\": \"notes/a.txt\", \"shared\": \"Common/a.txt\"}", false, "build.json:2: a shared raw file needs", ""},
        {"{\"file\": \"notes/a.txt\", \"shared\": \"../a.txt\"}", true, "build.json:2: the path \"../a.txt\"", ""},
        {"{\"file\": \"notes/a.txt\", \"shared\": \"Common/b.txt\"}", true, "build.json:2: the shared file \"Common/b.txt\" cannot be read", ""},
        {"{\"file\": \"../a.txt\", \"shared\": \"Common/a.txt\"}", true, "build.json:2: the raw file \"../a.txt\" must be relative", ""},
        {"{\"file\": \"notes/a.txt\"}", true, "build.json:2:", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        TempFolder folder("raw");
        const fs::path source = folder.Path() / "source";
        const fs::path shared = folder.Path() / "shared";
        fs::create_directories(source / "Raw" / "notes");
        fs::create_directories(shared / "Common");
        folder.Write("source/Raw/notes/a.txt", "own\n");
        folder.Write("shared/Common/a.txt", "shared\n");
        folder.Write("a.txt", "outside\n");
        WriteSources(folder, {}, kCameraScene);
        fs::rename(folder.Path() / "mainData.json", source / "mainData.json");
        folder.Write("source/build.json", std::string("{\"files\": [\"mainData.json\"],\n\"raw\": [") + c.raw + "]}\n");
        const fs::path out = folder.Path() / "Data";
        const RunResult result = RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --source " + Quote(source.string()) +
                                            " --out " + Quote(out.string()) + " --fonts " + Quote(ORVAN_FONT_DIR) +
                                            (c.shared ? " --shared " + Quote(shared.string()) : std::string()));
        if (*c.error) {
            ExpectRefused(result, c.error, out);
            continue;
        }
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(Snapshot(out).at("Raw/notes/a.txt"), c.expected);
    }
}

// A raw entry { "file", "art", "width", "height" } writes a PNG picture
// drawn from a drawing of the shared folder, top row first as PNG keeps it;
// a size out of range or a drawing that cannot be read fails at its line.
TEST(DataBuilderOutput, ARawPictureIsDrawnFromADrawingOfTheSharedFolder) {
    const struct {
        const char* raw;    // line 2 of build.json
        const char* error;  // empty: "Raw/pics/p.png" is the drawing, 4 x 2
    } cases[] = {
        {"{\"file\": \"pics/p.png\", \"art\": \"Common/p.art\", \"width\": 4, \"height\": 2}", ""},
        {"{\"file\": \"pics/p.png\", \"art\": \"Common/p.art\", \"width\": 0, \"height\": 2}", "build.json:2: \"width\""},
        {"{\"file\": \"pics/p.png\", \"art\": \"Common/q.art\", \"width\": 4, \"height\": 2}",
         "build.json:2: the shared file \"Common/q.art\" cannot be read"},
        {"{\"file\": \"pics/p.png\", \"art\": \"Common/p.art\", \"width\": 4}", "build.json:2: \"height\" is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        TempFolder folder("raw-art");
        const fs::path source = folder.Path() / "source";
        const fs::path shared = folder.Path() / "shared";
        fs::create_directories(source);
        fs::create_directories(shared / "Common");
        // Red above, blue below.
        folder.Write("shared/Common/p.art", "view 4 2\nrect 0 0 4 1 0 #FF0000\nrect 0 1 4 1 0 #0000FF\n");
        WriteSources(folder, {}, kCameraScene);
        fs::rename(folder.Path() / "mainData.json", source / "mainData.json");
        folder.Write("source/build.json", std::string("{\"files\": [\"mainData.json\"],\n\"raw\": [") + c.raw + "]}\n");
        const fs::path out = folder.Path() / "Data";
        const RunResult result = RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --source " + Quote(source.string()) + " --out " +
                                            Quote(out.string()) + " --fonts " + Quote(ORVAN_FONT_DIR) + " --shared " +
                                            Quote(shared.string()));
        if (*c.error) {
            ExpectRefused(result, c.error, out);
            continue;
        }
        ASSERT_EQ(result.status, 0) << result.output;
        golden::Image picture;
        ASSERT_TRUE(golden::ReadPNG((out / "Raw" / "pics" / "p.png").string(), picture));
        ASSERT_EQ(picture.width, 4);
        ASSERT_EQ(picture.height, 2);
        EXPECT_EQ(std::vector<uint8_t>(picture.rgba.begin(), picture.rgba.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
        EXPECT_EQ(std::vector<uint8_t>(picture.rgba.end() - 4, picture.rgba.end()), (std::vector<uint8_t>{0, 0, 255, 255}));
    }
}

// The manifest's bundle dictionary becomes the bundle's Info.plist, beside
// the data folder; a value that is no text fails at its line.
TEST(DataBuilderOutput, TheBundleDictionaryIsWrittenBesideTheDataFolder) {
    const struct {
        const char* info;  // line 2 of build.json
        const char* error;  // empty: it builds
    } cases[] = {
        {"\"info\": {\"CFBundleVersion\": \"1.10\", \"CFBundleIdentifier\": \"org.example.run\"},", ""},
        {"\"info\": {\"CFBundleVersion\": 2},", "build.json:2: the bundle dictionary's \"CFBundleVersion\" must be a text"},
        {"\"info\": [\"1.0\"],", "build.json:2: \"info\" must be an object of texts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        TempFolder folder("info");
        WriteSources(folder, {}, kCameraScene);
        folder.Write("build.json", std::string("{\n") + c.info + "\n\"files\": [\"mainData.json\"]}\n");
        const fs::path out = folder.Path() / "bundle" / "Data";
        const RunResult result = RunBuilder(folder.Path(), out);
        const fs::path plist = folder.Path() / "bundle" / "Info.plist";
        if (*c.error) {
            ExpectRefused(result, c.error, plist);
            continue;
        }
        ASSERT_EQ(result.status, 0) << result.output;
        host::Bundle bundle((folder.Path() / "bundle").string());
        ASSERT_NE(bundle.objectForInfoDictionaryKey("CFBundleVersion"), nullptr);
        EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleVersion")->stringValue(), "1.10");
        EXPECT_EQ(bundle.bundleIdentifier(), "org.example.run");
        EXPECT_FALSE(fs::exists(out / "Info.plist"));
    }
}

namespace {

std::string ShaderObject(const std::string& name, const std::string& script) {
    return ",\n{ \"class\": \"Shader\", \"fields\": { \"m_Name\": \"" + name + "\", \"m_Script\": " + script + " } }";
}

}  // namespace

// Shader texts are parsed as they are built: an error entry fails the build
// at its line of the shader file; good shaders enter mainData's script
// mapper under the names their texts declare.
TEST(DataBuilderShaders, ErrorsNameTheShaderFileAndLine) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"syntax error", "Shader \"Test/Bad\" {\n  SubShader {\n    Pass { Oops }\n  }\n}\n",
         "Shaders/Bad.shader:3: shader \"Test/Bad\": Parse error: syntax error"},
        {"open comment", "Shader \"Test/Bad\" {\n  SubShader { Pass { } }\n/* never closed\n",
         "Shaders/Bad.shader:"},
        {"no subshaders", "Shader \"Test/Bad\" {\n}\n",
         "Shaders/Bad.shader:1: shader \"Test/Bad\": no subshader of it can run on any device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder("shader-error");
        folder.Write("Shaders/Bad.shader", c.text);
        WriteSources(folder, {}, ShaderObject("Bad", "{\"$file\": \"Shaders/Bad.shader\"}"));
        const RunResult result = RunBuilder(folder.Path(), folder.Path() / "out");
        ExpectRefused(result, c.expected, folder.Path() / "out");
    }
}

TEST(DataBuilderShaders, ShadersEnterTheScriptMapperByDeclaredName) {
    TempFolder folder("shader-mapper");
    folder.Write("Shaders/A.shader", "Shader \"Test/Declared A\" { SubShader { Pass { } } }\n");
    WriteSources(folder, {},
                 ShaderObject("A", "{\"$file\": \"Shaders/A.shader\"}") +
                     ShaderObject("B", "\"Shader \\\"Test/Inline B\\\" { SubShader { Pass { } } Fallback \\\"Test/Declared A\\\" }\"") +
                     ShaderObject("Placeholder", "\"\""));
    const fs::path out = folder.Path() / "out";
    const RunResult result = RunBuilder(folder.Path(), out);
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string mainData = Snapshot(out)["mainData"];
    EXPECT_NE(mainData.find("Test/Declared A"), std::string::npos);
    EXPECT_NE(mainData.find("Test/Inline B"), std::string::npos);

    // A text from a file outside the data folder is refused.
    WriteSources(folder, {}, ShaderObject("Outside", "{\"$file\": \"../elsewhere.shader\"}"));
    const RunResult outside = RunBuilder(folder.Path(), folder.Path() / "out2");
    EXPECT_EQ(outside.status, 1);
    EXPECT_NE(outside.output.find("../elsewhere.shader"), std::string::npos) << outside.output;
}

namespace {

TEST(DataBuilderOutput, PropertyNamesAreWrittenFromPlainStrings) {
    TempFolder folder("propertynames");
    WriteSources(folder,
                 {{"level0.json",
                   "{\"file\": \"level0\", \"objects\": [\n"
                   "{\"class\": \"Material\", \"fields\": {\"m_Name\": \"Tinted\", \"m_SavedProperties\": "
                   "{\"m_Colors\": [[\"_Color\", [1, 0.5, 0, 1]]], \"m_Floats\": [[\"_Glossiness\", 0.25]], "
                   "\"m_TexEnvs\": [[\"_MainTex\", {\"m_Scale\": [1, 1], \"m_Offset\": [0, 0]}]]}}},\n"
                   "{\"class\": \"ComputeShader\", \"fields\": {\"m_Name\": \"Blur\", \"kernels\": [{\"name\": "
                   "\"CSMain\", \"cbs\": [[\"Params\", 0]], \"code\": [1, 2, 3]}], \"constantBuffers\": "
                   "[{\"name\": \"Params\", \"byteSize\": 16, \"params\": [[\"_Radius\", 0, 0, 1, 1, 1]]}]}}\n"
                   "]}\n"}},
                 kCameraScene);
    const fs::path out = folder.Path() / "bundle" / "Data";
    const RunResult result = RunBuilder(folder.Path(), out);
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string level = Snapshot(out).at("level0");
    for (const char* name : {"_Color", "_Glossiness", "_MainTex", "CSMain", "Params", "_Radius"})
        EXPECT_NE(level.find(name), std::string::npos) << name;
}

}  // namespace

namespace {

// A material written from a source that gives some of its values holds
// every property its shader declares, the others at the shader's defaults.
TEST(DataBuilderOutput, MaterialsAreCompletedFromTheirParsedShader) {
    TempFolder folder("completedmaterial");
    folder.Write("Shaders/Glossy.shader",
                 "Shader \"Test/Glossy\" { Properties {\n"
                 "  _MainTex (\"Base\", 2D) = \"white\" {}\n"
                 "  _SheenColor (\"Sheen\", Color) = (1, 0.5, 0.25, 1)\n"
                 "  _Glossiness (\"Gloss\", Range(0, 1)) = 0.5\n"
                 "} SubShader { Pass { } } }\n");
    WriteSources(folder, {},
                 ",\n{ \"name\": \"Glossy/Shader\", \"class\": \"Shader\", \"fields\": { \"m_Name\": \"Glossy\", "
                 "\"m_Script\": {\"$file\": \"Shaders/Glossy.shader\"} } }"
                 ",\n{ \"class\": \"Material\", \"fields\": { \"m_Name\": \"Shiny\", \"m_Shader\": \"Glossy/Shader\", "
                 "\"m_SavedProperties\": { \"m_TexEnvs\": [[\"_MainTex\", {\"m_Scale\": [2, 2], \"m_Offset\": [0, 0]}]] } } }");
    const fs::path out = folder.Path() / "bundle" / "Data";
    const RunResult result = RunBuilder(folder.Path(), out);
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string mainData = Snapshot(out).at("mainData");
    // The shader's text holds the names too: the material's come after it.
    const size_t material = mainData.find("Shiny");
    ASSERT_NE(material, std::string::npos);
    for (const char* name : {"_MainTex", "_SheenColor", "_Glossiness"})
        EXPECT_NE(mainData.find(name, material), std::string::npos) << name;
}

}  // namespace

namespace {

// The network manager's prefab table and network views come back from the
// written files as the sources give them (the builder reads every file back
// and compares); a prefab's GUID follows from its place under Data/.
TEST(DataBuilderOutput, NetworkPrefabsAndViewsRoundTrip) {
    TempFolder folder("network");
    std::string managers = GlobalManagerEntries();
    const std::string plain = "{\"class\": \"NetworkManager\"}";
    managers.replace(managers.find(plain), plain.size(),
                     "{\"class\": \"NetworkManager\", \"fields\": {\"m_DebugLevel\": 2, \"m_Sendrate\": 20, "
                     "\"m_AssetToPrefab\": [{\"first\": {\"$assetGUID\": \"Ball\"}, \"second\": \"Ball\"}]}}");
    const std::string ball =
        "{\"name\": \"Ball\", \"class\": \"GameObject\", \"fields\": {\"m_Name\": \"Ball\", "
        "\"m_Component\": [[4, \"Ball/T\"], [148, \"Ball/V\"]]}},\n"
        "{\"name\": \"Ball/T\", \"class\": \"Transform\", \"fields\": {\"m_GameObject\": \"Ball\"}},\n"
        "{\"name\": \"Ball/V\", \"class\": \"NetworkView\", \"fields\": {\"m_GameObject\": \"Ball\", "
        "\"m_Enabled\": 1, \"m_StateSynchronization\": 2, \"m_Observed\": \"Ball/T\", "
        "\"m_ViewID\": {\"m_ID\": 7, \"m_Type\": 1}}}";
    WriteSources(folder, {{"mainData.json", "{\"file\": \"mainData\", \"objects\": [\n" + managers + ",\n" + ball +
                                                 "\n]}\n"}});
    const fs::path out = folder.Path() / "bundle" / "Data";
    const RunResult result = RunBuilder(folder.Path(), out);
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string mainData = Snapshot(out).at("mainData");
    std::string guid;
    const std::string key = "mainData.json/Ball";
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        const uint32_t word = MurmurHash2A(key.data(), key.size(), seed);
        for (int b = 0; b < 4; ++b) guid += char(word >> (8 * b));
    }
    EXPECT_NE(mainData.find(guid), std::string::npos);
}

}  // namespace
