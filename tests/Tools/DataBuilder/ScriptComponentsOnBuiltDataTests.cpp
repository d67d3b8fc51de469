// Script components in built data: the builder binds each to the class its
// script asset names, writes the script's fields with the engine's
// script-field transfer and reads them back; the player's instance starts
// with those values.
#include <gtest/gtest.h>

#include <string>

#include "DataBuilderTestSupport.h"

using namespace databuilder_test;

namespace {

// A probe object whose FieldReport refers to its own transform.
std::string ProbeLevel(const std::string& scriptAssetFields, const std::string& reportFields) {
    return R"(,
    { "name": "FieldReport/ScriptAsset", "class": "ScriptAsset", "fields": )" + scriptAssetFields + R"( },
    { "name": "Probe", "class": "GameObject",
      "fields": { "m_Name": "Probe", "m_IsActive": true, "m_Component": [[4, "Probe/Transform"], [114, "Probe/FieldReport"]] } },
    { "name": "Probe/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Probe", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Probe/FieldReport", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Probe", "m_Enabled": 1, "m_Script": "FieldReport/ScriptAsset")" +
           reportFields + R"( } })";
}

size_t OutputCount(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Builds the folder's sources and plays the bundle for a few frames; the
// player's run (its output holds the reports' lines).
RunResult BuildAndPlay(const TempFolder& folder, int frames) {
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    EXPECT_EQ(built.status, 0) << built.output;
    if (built.status != 0) return built;
    return RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                      Quote((folder.Path() / "home").string()) + " --frames " + std::to_string(frames) +
                      " --screen 64x64@1");
}

const char* const kFieldReportAsset =
    R"({ "m_Name": "FieldReport", "m_ClassName": "FieldReport", "m_Namespace": "Showcase", "m_AssemblyName": "Showcase.dll" })";

TEST(ScriptComponentsOnBuiltData, FieldValuesReachTheScriptInstanceInThePlayer) {
    TempFolder folder("script-fields-level");
    WriteSources(folder, {}, ProbeLevel(kFieldReportAsset, R"(, "speed": 2.5, "count": 7, "enabledAtStart": 1,
                  "label": "hello", "offset": { "x": 1, "y": 2, "z": -3 }, "target": "Probe/Transform",
                  "weights": [0.5, 1.5, 4], "tags": ["a", "bc"], "tuning": { "gain": 3, "note": "deep" })"));
    const RunResult run = BuildAndPlay(folder, 3);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string expected =
        "FieldReport speed=2.5 count=7 enabledAtStart=true label=\"hello\" offset=(1, 2, -3) target=Probe "
        "weights=[0.5, 1.5, 4] tags=[\"a\", \"bc\"] tuning=(3, \"deep\")";
    // The player's console reaches the output more than once: Start ran once
    // when the line comes as often as the engine's one start-up line.
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
    EXPECT_EQ(OutputCount(run.output, expected), OutputCount(run.output, "Initialize engine version")) << run.output;
}

// A field naming a script component that comes later in the file reaches the
// player's instance: the builder gives every component its instance before
// any fields, and the loader fills the field once the later one has its own.
TEST(ScriptComponentsOnBuiltData, AFieldNamingALaterComponentReachesThePlayer) {
    TempFolder folder("script-peer-level");
    const auto probe = [](const std::string& name, const std::string& fields) {
        return R"(,
    { "name": ")" + name + R"(", "class": "GameObject",
      "fields": { "m_Name": ")" + name + R"(", "m_IsActive": true, "m_Component": [[4, ")" + name + R"(/Transform"], [114, ")" +
               name + R"(/FieldReport"]] } },
    { "name": ")" + name + R"(/Transform", "class": "Transform",
      "fields": { "m_GameObject": ")" + name + R"(", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": ")" + name + R"(/FieldReport", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": ")" + name + R"(", "m_Enabled": 1, "m_Script": "FieldReport/ScriptAsset")" + fields + " } }";
    };
    WriteSources(folder, {},
                 std::string(R"(,
    { "name": "FieldReport/ScriptAsset", "class": "ScriptAsset", "fields": )") +
                     kFieldReportAsset + " }" + probe("First", R"(, "count": 1, "peer": "Second/FieldReport")") +
                     probe("Second", R"(, "count": 2, "peer": "First/FieldReport")"));
    const RunResult run = BuildAndPlay(folder, 2);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("count=1 enabledAtStart=false label=\"\" offset=(0, 0, 0) target=null weights=[] tags=[] "
                              "tuning=(1, \"\") peer=Second"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("count=2 enabledAtStart=false label=\"\" offset=(0, 0, 0) target=null weights=[] tags=[] "
                              "tuning=(1, \"\") peer=First"),
              std::string::npos)
        << run.output;
}

// Fields a source leaves out keep the script's own initial values.
TEST(ScriptComponentsOnBuiltData, FieldsNotGivenKeepTheScriptsDefaults) {
    TempFolder folder("script-defaults-level");
    WriteSources(folder, {}, ProbeLevel(kFieldReportAsset, R"(, "count": 2)"));
    const RunResult run = BuildAndPlay(folder, 2);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("FieldReport speed=0 count=2 enabledAtStart=false label=\"\" offset=(0, 0, 0) "
                              "target=null weights=[] tags=[] tuning=(1, \"\")"),
              std::string::npos)
        << run.output;
}

TEST(ScriptComponentsOnBuiltData, TheBuilderRefusesWhatCannotBind) {
    struct Case {
        const char* what;
        std::string asset;
        std::string fields;
        const char* message;
    };
    const Case cases[] = {
        {"an unknown class",
         R"({ "m_Name": "Nope", "m_ClassName": "Nope", "m_Namespace": "Showcase", "m_AssemblyName": "Showcase.dll" })",
         "", "names the class \"Showcase.Nope\""},
        {"a field of the wrong kind", kFieldReportAsset, R"(, "count": "seven")", "count"},
        {"a field the script lacks", kFieldReportAsset, R"(, "nothing": 1)", "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder("script-refused");
        WriteSources(folder, {}, ProbeLevel(c.asset, c.fields));
        const RunResult built = RunBuilder(folder.Path(), folder.Path() / "out");
        EXPECT_EQ(built.status, 1) << built.output;
        EXPECT_NE(built.output.find(c.message), std::string::npos) << built.output;
        EXPECT_FALSE(fs::exists(folder.Path() / "out"));
    }
}

TEST(ScriptComponentsOnBuiltData, DescribeListsAScriptClassesFields) {
    for (const char* name : {"Showcase.FieldReport", "FieldReport"}) {
        SCOPED_TRACE(name);
        const RunResult run = RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --describe " + name);
        ASSERT_EQ(run.status, 0) << run.output;
        for (const char* line : {"Showcase.FieldReport (script class of Showcase.dll", "m_Script: PPtr<ScriptAsset>",
                                 "\nspeed: float\n", "\nlabel: string\n", "\noffset: Vector3f\n  x: float\n",
                                 "\ntarget: PPtr<$Transform>\n", "\nweights: vector\n", "\ntuning: FieldTuning\n  gain: float\n  note: string\n"})
            EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    EXPECT_EQ(RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --describe Showcase.Missing").status, 1);
}

}  // namespace

namespace {

// The built-in skin the builder writes into the built-in resources, as a
// script reads it back in the player.
TEST(ScriptComponentsOnBuiltData, TheBuiltInSkinComesFromTheData) {
    TempFolder folder("skin-level");
    WriteSources(folder, {}, R"(,
    { "name": "SkinReport/ScriptAsset", "class": "ScriptAsset",
      "fields": { "m_Name": "SkinReport", "m_ClassName": "SkinReport", "m_Namespace": "Showcase", "m_AssemblyName": "Showcase.dll" } },
    { "name": "Probe", "class": "GameObject",
      "fields": { "m_Name": "Probe", "m_IsActive": true, "m_Component": [[4, "Probe/Transform"], [114, "Probe/SkinReport"]] } },
    { "name": "Probe/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Probe", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Probe/SkinReport", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Probe", "m_Enabled": 1, "m_Script": "SkinReport/ScriptAsset" } })");
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    ASSERT_EQ(built.status, 0) << built.output;
    // The built-in resources are the main build's.
    fs::copy_file(fs::path(ORVAN_BUNDLE_DIR) / "Data" / "orvan default resources", bundle / "Data" / "orvan default resources",
                  fs::copy_options::overwrite_existing);
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                                     Quote((folder.Path() / "home").string()) + " --frames 2 --screen 64x64@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("SkinReport skin=GameSkin font=Arial.ttf button=button normal=GameSkin/button.png "
                              "hover=GameSkin/button hover.png border=6,6 padding=6,3 styles=21 title=20 "
                              "thumb=verticalscrollbarthumb"),
              std::string::npos)
        << run.output;
}

}  // namespace
