// Game objects in the nested form, prefab instances, resources by path, raw
// files, the game's build hooks and checks, and the level list: what the
// builder writes for them, the faults it refuses, and what the player makes
// of the result.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "CapturedFrame.h"
#include "DataBuilderTestSupport.h"

using namespace databuilder_test;

namespace scene_sources {

// The global managers with the showcase's and the game's images listed.
std::string Managers(int levels = 1) {
    std::string managers = GlobalManagerEntries(levels);
    const std::string showcase = "\"Showcase.dll\"";
    managers.replace(managers.find(showcase), showcase.size(), "\"Showcase.dll\", \"Game.dll\"");
    return managers;
}

// A prefab: "Beacon" with the child "Lamp", whose report names the root.
const char* const kBeaconPrefab = R"({ "file": "Prefabs/Beacon",
  "prefab": { "gameObject": "Beacon", "children": [{ "gameObject": "Lamp",
    "components": [{ "script": "FieldReport", "fields": { "label": "base", "count": 1, "target": "Beacon/Transform" } }] }] },
  "resources": [{ "path": "Game/Beacon" }] }
)";

// mainData: the managers (lines 2 to 18), "Track" (line 19), `entry` (line
// 20) and the "resources" entry `resource` (line 21); build.json lists it,
// `files` (line 1) and the raw files `raw` (line 2).
struct Sources {
    std::string entry = "{ \"gameObject\": \"Spare\" }";
    std::string resource;
    std::string raw;
    std::map<std::string, std::string> files = {{"Beacon.json", kBeaconPrefab}};
};

void Write(const TempFolder& folder, const Sources& sources) {
    folder.Write("mainData.json", "{\"file\": \"mainData\", \"objects\": [\n" + Managers() +
                                      ",\n{ \"gameObject\": \"Track\", \"position\": [0, 5, 0], \"rotation\": { \"euler\": [0, 90, 0] } },\n" + sources.entry +
                                      "\n], \"resources\": [" + sources.resource + "\n]}\n");
    std::string list = "\"mainData.json\"";
    for (const auto& [name, text] : sources.files) {
        if (!text.empty()) folder.Write(name, text);
        list += ", \"" + name + "\"";
    }
    folder.Write("build.json", "{\"files\": [" + list + "],\n\"raw\": [" + sources.raw + "]}\n");
}

RunResult Play(const fs::path& bundle, const fs::path& home, const std::string& options) {
    return RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                      Quote(home.string()) + " --screen 64x64@1 " + options);
}

// Writes the sources, builds them and plays the bundle three frames,
// tracing the objects named; a failed build's result stands for the run's.
RunResult BuildAndPlay(const TempFolder& folder, const Sources& sources, const std::string& traced) {
    Write(folder, sources);
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult build = RunBuilder(folder.Path(), bundle / "Data");
    if (build.status != 0) return build;
    return Play(bundle, folder.Path() / "home", "--frames 3 --trace-objects " + traced);
}

TEST(SceneSources, NestedFormWritesTheBytesOfTheFlatForm) {
    const std::string nested = R"(,
{ "gameObject": "Rig", "position": [1, 2, 3], "rotation": [0, 0.6, 0, 0.8],
  "components": [{ "script": "FieldReport", "fields": { "speed": 2, "target": "Rig/Arm/Transform" } }],
  "children": [{ "gameObject": "Arm", "scale": [2, 2, 2], "fields": { "m_Layer": 8 },
                 "components": [{ "class": "BoxCollider", "fields": { "m_Size": [1, 2, 1] } }] }] })";
    const std::string flat = R"(,
{ "name": "Rig", "class": "GameObject",
  "fields": { "m_Name": "Rig", "m_IsActive": true, "m_Component": [[4, "Rig/T"], [114, "Rig/Report"]] } },
{ "name": "Rig/T", "class": "Transform",
  "fields": { "m_GameObject": "Rig", "m_Children": ["Arm/T"], "m_LocalPosition": [1, 2, 3], "m_LocalRotation": [0, 0.6, 0, 0.8] } },
{ "name": "Rig/Report", "class": "ScriptBehaviour",
  "fields": { "m_GameObject": "Rig", "m_Script": "Report", "speed": 2, "target": "Arm/T" } },
{ "name": "Arm", "class": "GameObject",
  "fields": { "m_Name": "Arm", "m_Layer": 8, "m_IsActive": true, "m_Component": [[4, "Arm/T"], [65, "Arm/Box"]] } },
{ "name": "Arm/T", "class": "Transform", "fields": { "m_GameObject": "Arm", "m_Father": "Rig/T", "m_LocalScale": [2, 2, 2] } },
{ "name": "Arm/Box", "class": "BoxCollider", "fields": { "m_GameObject": "Arm", "m_Size": [1, 2, 1] } },
{ "name": "Report", "class": "ScriptAsset",
  "fields": { "m_Name": "FieldReport", "m_ClassName": "FieldReport", "m_Namespace": "Showcase", "m_AssemblyName": "Showcase.dll" } })";
    TempFolder nestedFolder("nested-form"), flatFolder("flat-form");
    WriteSources(nestedFolder, {}, nested);
    WriteSources(flatFolder, {}, flat);
    const RunResult a = RunBuilder(nestedFolder.Path(), nestedFolder.Path() / "out");
    const RunResult b = RunBuilder(flatFolder.Path(), flatFolder.Path() / "out");
    ASSERT_EQ(a.status, 0) << a.output;
    ASSERT_EQ(b.status, 0) << b.output;
    const std::string built = ReadText(nestedFolder.Path() / "out" / "mainData");
    ASSERT_FALSE(built.empty());
    EXPECT_TRUE(built == ReadText(flatFolder.Path() / "out" / "mainData"));
}

// The showcase's second level, written in the nested form, is the file its
// flat form made.
TEST(SceneSources, ShowcaseLevelIsTheFileOfItsFlatForm) {
    const std::string flat = R"({ "file": "level0", "objects": [
    { "class": "SceneSettings" }, { "class": "RenderSettings" }, { "class": "HaloManager" },
    { "class": "LightmapSettings" }, { "class": "NavMeshSettings" },
    { "name": "Camera", "class": "GameObject",
      "fields": { "m_Name": "Camera", "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"]], "m_IsActive": true } },
    { "name": "Camera/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Camera", "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Camera/Camera", "class": "Camera",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2,
                  "m_BackGroundColor": [0.8, 0.3, 0.1, 1], "m_NormalizedViewPortRect": [0, 0, 1, 1] } } ] })";
    TempFolder folder("flat-level0");
    WriteSources(folder, {{"level0.json", flat}});
    const RunResult result = RunBuilder(folder.Path(), folder.Path() / "out");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string built = ReadText(fs::path(ORVAN_BUNDLE_DIR) / "Data" / "level0");
    ASSERT_FALSE(built.empty());
    EXPECT_TRUE(built == ReadText(folder.Path() / "out" / "level0"));
}

// Two instances are objects of their own, each with its overrides, its place
// and its name; the prefab's own file is no scene. Resources.Load finds the
// prefab by its path in any case, Instantiate copies it whole, and LoadAll
// lists a folder's entries in path order.
TEST(SceneSources, PrefabInstancesResourcesAndRawFilesReachThePlayer) {
    TempFolder folder("prefab-instances");
    Sources sources;
    sources.entry = R"({ "prefab": "Beacon", "name": "First", "gameObject": "First", "parent": "Track", "position": [1, 0, 0],
  "overrides": { "Lamp/FieldReport": { "label": "first" } } },
{ "prefab": "Beacon", "name": "Second", "gameObject": "Second", "position": [0, 0, 4],
  "overrides": { "Lamp/FieldReport": { "label": "second", "count": 2 } } },
{ "gameObject": "Probe", "components": [{ "script": "GameResourceProbe", "fields": { "path": "game/beacon", "folder": "GAME/" } }] },
{ "gameObject": "Labelled", "components": [{ "script": "GameBuildProbe", "fields": { "label": "hello" } }] })";
    sources.resource = R"({ "path": "Game/Sub/Track", "object": "Track" })";
    sources.raw = "\"notes/greeting.txt\"";
    folder.Write("Raw/notes/greeting.txt", "hello from Raw\n");
    Write(folder, sources);
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult build = RunBuilder(folder.Path(), bundle / "Data");
    ASSERT_EQ(build.status, 0) << build.output;
    EXPECT_EQ(ReadText(bundle / "Data" / "Raw" / "notes" / "greeting.txt"), "hello from Raw\n");

    const RunResult run = Play(bundle, folder.Path() / "home", "--frames 3 --trace-objects First,Second");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string report = "enabledAtStart=false label=";
    EXPECT_NE(run.output.find("count=1 " + report + "\"first\" offset=(0, 0, 0) target=First "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("count=2 " + report + "\"second\" offset=(0, 0, 0) target=Second "), std::string::npos);
    // "Track" turns a quarter about y: First's (1, 0, 0) below it is -z.
    const size_t first = run.output.find("name=First pos=");
    ASSERT_NE(first, std::string::npos);
    float x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + first, "name=First pos=%f,%f,%f", &x, &y, &z), 3);
    EXPECT_NEAR(x, 0.f, 1e-3f);
    EXPECT_NEAR(y, 5.f, 1e-3f);
    EXPECT_NEAR(z, -1.f, 1e-3f);
    EXPECT_NE(run.output.find("name=Second pos=0.0000,0.0000,4.0000"), std::string::npos);
    // The prefab's file wakes nothing; its copy does.
    EXPECT_EQ(run.output.find("label=\"base\" offset=(0, 0, 0) target=Beacon "), std::string::npos);
    EXPECT_NE(run.output.find("label=\"base\" offset=(0, 0, 0) target=Beacon(Clone) "), std::string::npos);
    EXPECT_NE(run.output.find("GameResourceProbe loaded=Beacon"), std::string::npos);
    EXPECT_NE(run.output.find("GameResourceProbe copy=Beacon(Clone) children=1 distinct=true"), std::string::npos);
    EXPECT_NE(run.output.find("GameResourceProbe all=[Beacon,Track]"), std::string::npos);
    // The build hook stored the label's hash (FNV-1a of "hello").
    EXPECT_NE(run.output.find("GameBuildProbe label=hello labelHash=1335831723"), std::string::npos) << run.output;
}

// A file's defaults fill what its nested entries leave out: the bytes are
// those of the fields written out, and an entry's own value wins.
TEST(SceneSources, DefaultsWriteTheBytesOfTheFieldsWrittenOut) {
    const std::string entries = R"(,
{ "gameObject": "Rig", "components": [{ "class": "BoxCollider", "fields": { "m_Size": [1, 2, 1] } }],
  "children": [{ "gameObject": "Arm", "fields": { "m_Layer": 2 },
                 "components": [{ "class": "BoxCollider" }] }] })";
    const std::string written = R"(,
{ "gameObject": "Rig", "fields": { "m_Layer": 8 }, "components": [{ "class": "BoxCollider", "fields": { "m_Size": [1, 2, 1], "m_IsTrigger": 1 } }],
  "children": [{ "gameObject": "Arm", "fields": { "m_Layer": 2 },
                 "components": [{ "class": "BoxCollider", "fields": { "m_Size": [3, 3, 3], "m_IsTrigger": 1 } }] }] })";
    TempFolder withDefaults("defaults-given"), writtenOut("defaults-written");
    const auto main = [](const std::string& defaults, const std::string& scene) {
        return "{\"file\": \"mainData\", " + defaults + "\"objects\": [\n" + GlobalManagerEntries() + scene + "\n]}\n";
    };
    WriteSources(withDefaults, {{"mainData.json", main(R"("defaults": { "GameObject": { "m_Layer": 8 },
      "BoxCollider": { "m_Size": [3, 3, 3], "m_IsTrigger": 1 } }, )", entries)}});
    WriteSources(writtenOut, {{"mainData.json", main("", written)}});
    const RunResult a = RunBuilder(withDefaults.Path(), withDefaults.Path() / "out");
    const RunResult b = RunBuilder(writtenOut.Path(), writtenOut.Path() / "out");
    ASSERT_EQ(a.status, 0) << a.output;
    ASSERT_EQ(b.status, 0) << b.output;
    const std::string built = ReadText(withDefaults.Path() / "out" / "mainData");
    ASSERT_FALSE(built.empty());
    EXPECT_TRUE(built == ReadText(writtenOut.Path() / "out" / "mainData"));
}

// A prefab with parameters and a place for an instance's own components and
// children: each copy takes its values (else the defaults), its own
// components wake with it, and a name of the copy's own ("Transform") needs
// no path; a prefab ("Panel") may hold an instance of it, which each of its
// copies copies in turn, and an instance of that prefab overrides the inner
// copy's parts by the inner instance's path ("Toggle/FieldReport").
const char* const kSwitchPrefab = R"({ "file": "Prefabs/Switch", "parameters": { "label": "off", "count": 1, "target": null },
  "prefab": { "gameObject": "Switch", "components": [{ "insert": "components" },
    { "script": "FieldReport", "fields": { "label": "$label", "count": "$count", "target": "$target" } }],
    "children": [{ "insert": "children" }] } }
)";

TEST(SceneSources, PrefabParametersAndInsertedPartsReachThePlayer) {
    TempFolder folder("prefab-parameters");
    Sources sources;
    sources.files["Switch.json"] = kSwitchPrefab;
    sources.files["Panel.json"] = R"({ "file": "Prefabs/Panel", "prefab": { "gameObject": "Panel", "children": [
  { "prefab": "Switch", "gameObject": "Toggle", "parameters": { "label": "inner", "count": 5, "target": "Transform" },
    "components": [{ "script": "GameBuildProbe", "fields": { "label": "nested" } }] }] } })";
    sources.entry = R"({ "prefab": "Panel", "gameObject": "Left" },
{ "prefab": "Panel", "gameObject": "Right", "overrides": { "Toggle/FieldReport": { "label": "outer" },
                                                           "Toggle/GameBuildProbe": { "label": "linked" } } },
{ "prefab": "Switch", "gameObject": "On", "parent": "Track", "parameters": { "label": "on", "count": 3, "target": "Transform" },
  "components": [{ "script": "GameBuildProbe", "fields": { "label": "own" } }],
  "children": [{ "gameObject": "Bulb", "position": [0, 1, 0] }] },
{ "prefab": "Switch", "gameObject": "Off" })";
    const RunResult run = BuildAndPlay(folder, sources, "On,Bulb");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("count=3 enabledAtStart=false label=\"on\" offset=(0, 0, 0) target=On "), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("count=1 enabledAtStart=false label=\"off\""), std::string::npos);
    EXPECT_NE(run.output.find("GameBuildProbe label=own"), std::string::npos);
    EXPECT_NE(run.output.find("count=5 enabledAtStart=false label=\"inner\" offset=(0, 0, 0) target=Toggle "), std::string::npos);
    EXPECT_NE(run.output.find("GameBuildProbe label=nested"), std::string::npos);
    EXPECT_NE(run.output.find("count=5 enabledAtStart=false label=\"outer\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("GameBuildProbe label=linked"), std::string::npos);
    // "Bulb" hangs below the copy of "On", under "Track" at (0, 5, 0).
    const size_t bulb = run.output.find("name=Bulb pos=");
    ASSERT_NE(bulb, std::string::npos);
    float x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + bulb, "name=Bulb pos=%f,%f,%f", &x, &y, &z), 3);
    EXPECT_NEAR(y, 6.f, 1e-3f);
}

// A prefab source names its own parts as its copies do: "Transform" in the
// source is its root's, from the root and from a child alike, so the source
// builds and each copy's reports name that copy.
TEST(SceneSources, APrefabNamesItsOwnPartsByTheirRootsNames) {
    TempFolder folder("prefab-own-names");
    Sources sources;
    sources.files["Lever.json"] = R"({ "file": "Prefabs/Lever",
  "prefab": { "gameObject": "Lever", "components": [{ "script": "FieldReport", "fields": { "label": "root", "count": 2, "target": "Transform" } }],
    "children": [{ "gameObject": "Grip", "components": [{ "script": "FieldReport", "fields": { "label": "grip", "count": 3, "target": "Transform" } }] }] } })";
    sources.entry = R"({ "prefab": "Lever", "gameObject": "Up" }, { "prefab": "Lever", "gameObject": "Down", "parent": "Track" })";
    const RunResult run = BuildAndPlay(folder, sources, "Up,Down,Grip");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* report : {"count=2 enabledAtStart=false label=\"root\" offset=(0, 0, 0) target=Up ",
                               "count=3 enabledAtStart=false label=\"grip\" offset=(0, 0, 0) target=Up ",
                               "count=2 enabledAtStart=false label=\"root\" offset=(0, 0, 0) target=Down ",
                               "count=3 enabledAtStart=false label=\"grip\" offset=(0, 0, 0) target=Down "})
        EXPECT_NE(run.output.find(report), std::string::npos) << report << "\n" << run.output;
}

// Prefabs placing prefabs three deep: each copy of "Outer" copies its two
// "Middle"s, each of which copies its "Switch"; a prefab's parameters fill
// in the instances it places (the name and the label "Middle" gives its
// switch), the innermost copy's names are its own ("Transform" is its
// root's), the middle instance's own component wakes with it, and an
// instance of "Outer" overrides the innermost part by the path through both
// ("Mid/Holder/Toggle/FieldReport"), after the middle's own override of it.
TEST(SceneSources, PrefabsPlacePrefabsToAnyDepth) {
    TempFolder folder("prefab-depth");
    Sources sources;
    sources.files["Switch.json"] = kSwitchPrefab;
    sources.files["Middle.json"] = R"({ "file": "Prefabs/Middle", "parameters": { "toggle": "Toggle", "label": "deep" },
  "prefab": { "gameObject": "Middle", "children": [
  { "gameObject": "Holder", "children": [
    { "prefab": "Switch", "gameObject": "$toggle", "parameters": { "label": "$label", "count": 7, "target": "Transform" },
      "components": [{ "script": "GameBuildProbe", "fields": { "label": "middle" } }] }] }] } })";
    sources.files["Outer.json"] = R"({ "file": "Prefabs/Outer", "prefab": { "gameObject": "Outer", "children": [
  { "prefab": "Middle", "gameObject": "Mid", "position": [0, 2, 0], "overrides": { "Holder/Toggle/FieldReport": { "count": 8 } } },
  { "prefab": "Middle", "gameObject": "Other", "parameters": { "toggle": "Lever", "label": "given" } }] } })";
    sources.entry = R"({ "prefab": "Outer", "gameObject": "Plain", "parent": "Track" },
{ "prefab": "Outer", "gameObject": "Changed", "overrides": { "Mid/Holder/Toggle/FieldReport": { "label": "outermost" },
                                                             "Mid/Holder/Toggle/GameBuildProbe": { "label": "changed" } } })";
    const RunResult run = BuildAndPlay(folder, sources, "Toggle");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("count=8 enabledAtStart=false label=\"deep\" offset=(0, 0, 0) target=Toggle "), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("count=8 enabledAtStart=false label=\"outermost\" offset=(0, 0, 0) target=Toggle "),
              std::string::npos);
    EXPECT_NE(run.output.find("GameBuildProbe label=middle"), std::string::npos);
    EXPECT_NE(run.output.find("GameBuildProbe label=changed"), std::string::npos);
    EXPECT_NE(run.output.find("count=7 enabledAtStart=false label=\"given\" offset=(0, 0, 0) target=Lever "), std::string::npos);
    // The plain copy's Toggle hangs below its Mid, under "Track" at (0, 5, 0).
    EXPECT_NE(run.output.find("name=Toggle pos=0.0000,7.0000,0.0000"), std::string::npos) << run.output;
}

// An instance inside a prefab with children of its own: they are the outer
// copy's parts, named as its, hung under the inner copy's root (the Knob of
// "Big" below its Toggle, under "Track" at (0, 5, 0)), resolving their
// names as the outer prefab does and overridden by the path through the
// inner instance.
const char* const kFramePrefab = R"({ "file": "Prefabs/Frame", "prefab": { "gameObject": "Frame", "children": [
  { "prefab": "Switch", "gameObject": "Toggle", "parameters": { "label": "toggle", "count": 4, "target": "Frame/Transform" },
    "children": [{ "gameObject": "Knob", "position": [0, 1, 0],
                   "components": [{ "script": "FieldReport", "fields": { "label": "knob", "count": 6, "target": "Frame/Transform" } }] }] }] } })";

TEST(SceneSources, AnInstanceInsideAPrefabTakesChildrenOfItsOwn) {
    TempFolder folder("prefab-inner-children");
    Sources sources;
    sources.files["Switch.json"] = kSwitchPrefab;
    sources.files["Frame.json"] = kFramePrefab;
    sources.entry = R"({ "prefab": "Frame", "gameObject": "Big", "parent": "Track" },
{ "prefab": "Frame", "gameObject": "Small", "overrides": { "Toggle/Knob/FieldReport": { "label": "changed" } } })";
    const RunResult run = BuildAndPlay(folder, sources, "Knob");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* report : {"count=4 enabledAtStart=false label=\"toggle\" offset=(0, 0, 0) target=Big ",
                               "count=6 enabledAtStart=false label=\"knob\" offset=(0, 0, 0) target=Big ",
                               "count=6 enabledAtStart=false label=\"changed\" offset=(0, 0, 0) target=Small "})
        EXPECT_NE(run.output.find(report), std::string::npos) << report << "\n" << run.output;
    EXPECT_NE(run.output.find("name=Knob pos=0.0000,6.0000,0.0000"), std::string::npos) << run.output;
}

// A prefab's child with "when" is part of a copy only while that boolean
// parameter is true: "Plain" keeps the shade (on by default) and has no
// cord (off by default); "Bare" turns both round, the cord being an
// instance the prefab places.
const char* const kLampPrefab = R"({ "file": "Prefabs/Lamp", "parameters": { "shaded": true, "corded": false },
  "prefab": { "gameObject": "Lamp", "children": [
    { "gameObject": "Shade", "when": "$shaded",
      "components": [{ "script": "FieldReport", "fields": { "label": "shade", "count": 1, "target": "Lamp/Transform" } }] },
    { "prefab": "Switch", "gameObject": "Cord", "when": "$corded", "parameters": { "label": "cord", "count": 2, "target": "Lamp/Transform" } }] } })";

TEST(SceneSources, APrefabsChildGivenWhenIsPartOfTheCopiesThatWantIt) {
    TempFolder folder("prefab-when");
    Sources sources;
    sources.files["Switch.json"] = kSwitchPrefab;
    sources.files["Lamp.json"] = kLampPrefab;
    sources.entry = R"({ "prefab": "Lamp", "gameObject": "Plain" },
{ "prefab": "Lamp", "gameObject": "Bare", "parameters": { "shaded": false, "corded": true } })";
    const RunResult run = BuildAndPlay(folder, sources, "Shade,Cord");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("label=\"shade\" offset=(0, 0, 0) target=Plain "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("label=\"shade\" offset=(0, 0, 0) target=Bare "), std::string::npos);
    EXPECT_NE(run.output.find("label=\"cord\" offset=(0, 0, 0) target=Bare "), std::string::npos);
    EXPECT_EQ(run.output.find("label=\"cord\" offset=(0, 0, 0) target=Plain "), std::string::npos);
}

// A string table in the keyed form, and a regional one giving only the
// texts that differ, write the bytes of their parallel arrays.
std::string WordsTable(const std::string& name, const std::string& component) {
    return "{ \"file\": \"Prefabs/" + name + "\", \"prefab\": { \"gameObject\": \"" + name +
           "\",\n  \"components\": [{ \"script\": \"StringTableAsset\", " + component + " }] } }\n";
}

TEST(SceneSources, KeyedStringTablesWriteTheirParallelArrays) {
    Sources keyed, arrays;
    keyed.files = {{"Words.json", WordsTable("Words_English_Base", R"("strings": { "HELLO": "Hello", "RINGS": "{0} rings" })")},
                   {"WordsUS.json", WordsTable("Words_EnglishUS_Base",
                                               R"("stringsFrom": "Words_English_Base", "strings": { "HELLO": "Howdy" })")}};
    arrays.files = {{"Words.json", WordsTable("Words_English_Base",
                                              R"("fields": { "keys": ["HELLO", "RINGS"], "texts": ["Hello", "{0} rings"] })")},
                    {"WordsUS.json", WordsTable("Words_EnglishUS_Base",
                                                R"("fields": { "keys": ["HELLO", "RINGS"], "texts": ["Howdy", "{0} rings"] })")}};
    TempFolder keyedFolder("keyed-tables"), arraysFolder("array-tables");
    Write(keyedFolder, keyed);
    Write(arraysFolder, arrays);
    const RunResult a = RunBuilder(keyedFolder.Path(), keyedFolder.Path() / "out");
    const RunResult b = RunBuilder(arraysFolder.Path(), arraysFolder.Path() / "out");
    ASSERT_EQ(a.status, 0) << a.output;
    ASSERT_EQ(b.status, 0) << b.output;
    for (const char* table : {"Words_English_Base", "Words_EnglishUS_Base"}) {
        const std::string built = ReadText(keyedFolder.Path() / "out" / "Prefabs" / table);
        ASSERT_FALSE(built.empty()) << table;
        EXPECT_TRUE(built == ReadText(arraysFolder.Path() / "out" / "Prefabs" / table)) << table;
    }
}

struct BadSources {
    const char* what;
    Sources sources;
    const char* expected;
};

Sources With(const char* entry, const char* resource = "", const char* raw = "") {
    Sources sources;
    if (*entry) sources.entry = entry;
    sources.resource = resource;
    sources.raw = raw;
    return sources;
}

// The sources with the prefab "Switch" (kSwitchPrefab, or `prefab`).
Sources WithSwitch(const char* entry, const char* prefab = "") {
    Sources sources = With(entry);
    sources.files["Switch.json"] = *prefab ? prefab : kSwitchPrefab;
    return sources;
}

// The sources with the prefab "Frame" (kFramePrefab) and the "Switch" it holds.
Sources WithFrame(const char* entry) {
    Sources sources = WithSwitch(entry);
    sources.files["Frame.json"] = kFramePrefab;
    return sources;
}

// The sources with the prefab "Lamp" (kLampPrefab, or `prefab`) and the
// "Switch" it holds.
Sources WithLamp(const char* entry, const char* prefab = "") {
    Sources sources = WithSwitch(entry);
    sources.files["Lamp.json"] = *prefab ? prefab : kLampPrefab;
    return sources;
}

// The sources with the table "Words_English_Base" and a second table whose
// StringTableAsset has `component`.
Sources WithTables(const char* component) {
    Sources sources = With("");
    sources.files["Words.json"] = WordsTable("Words_English_Base", R"("strings": { "HELLO": "Hello" })");
    sources.files["WordsUS.json"] = WordsTable("Words_EnglishUS_Base", component);
    return sources;
}

// Each fault stops the build at its file and line, and nothing is written.
TEST(SceneSources, FaultsNameTheirPlaceAndWriteNothing) {
    Sources outside = With("");
    outside.files = {{"../Beacon.json", ""}};
    // Prefabs that place themselves: through another, and directly.
    Sources cycle = With(R"({ "prefab": "Outer" })");
    cycle.files["Outer.json"] = "{ \"file\": \"Prefabs/Outer\",\n  \"prefab\": { \"gameObject\": \"Outer\", \"children\": [{ \"prefab\": \"Middle\" }] } }";
    cycle.files["Middle.json"] = R"({ "file": "Prefabs/Middle", "prefab": { "gameObject": "Middle", "children": [
  { "gameObject": "Holder", "children": [{ "prefab": "Beacon" }, { "prefab": "Outer" }] }] } })";
    Sources itself = With("");
    itself.files["Loop.json"] = "{ \"file\": \"Prefabs/Loop\", \"prefab\": { \"gameObject\": \"Loop\",\n  \"children\": [{ \"prefab\": \"Loop\" }] } }";
    const BadSources cases[] = {
        {"override of a missing child", With(R"({ "prefab": "Beacon", "overrides": { "Ghost/FieldReport": { "label": "x" } } })"),
         "mainData.json:20: the prefab \"Beacon\" has no child \"Ghost\""},
        {"override of a missing component", With(R"({ "prefab": "Beacon", "overrides": { "Lamp/Light": { "m_Intensity": 2 } } })"),
         "mainData.json:20: the prefab \"Beacon\"'s child \"Lamp\" has no component \"Light\""},
        {"override of a missing field", With(R"({ "prefab": "Beacon", "overrides": { "Lamp/FieldReport": { "volume": 2 } } })"),
         "mainData.json:20: ScriptBehaviour has no field \"volume\""},
        {"unknown prefab", With(R"({ "prefab": "Ghost" })"), "mainData.json:20: no prefab source declares the prefab \"Ghost\""},
        {"parent outside the nested form", With(R"({ "prefab": "Beacon", "parent": "Nowhere" })"),
         "mainData.json:20: \"parent\": no game object of this file's nested form is called \"Nowhere\""},
        {"instance as a parent", With(R"({ "prefab": "Beacon", "name": "B1" }, { "prefab": "Beacon", "name": "B2", "parent": "B1" })"),
         "mainData.json:20: \"parent\": no game object of this file's nested form is called \"B1\""},
        {"a filled field given", With(R"({ "gameObject": "Odd", "components": [{ "class": "BoxCollider", "fields": { "m_GameObject": "Track" } }] })"),
         "mainData.json:20: m_GameObject of a component in the nested form is filled by the builder"},
        {"resources path climbing out", With("", R"({ "path": "../Secrets", "object": "Track" })"),
         "mainData.json:21: the resources path \"../Secrets\" must be relative"},
        {"rooted resources path", With("", R"({ "path": "/etc/passwd", "object": "Track" })"),
         "mainData.json:21: the resources path \"/etc/passwd\" must be relative"},
        {"resources path given twice", With("", R"({ "path": "game/beacon", "object": "Track" })"),
         "Beacon.json:4: the resources path \"Game/Beacon\" is given twice (first in mainData.json:21)"},
        {"resources entry of a missing object", With("", R"({ "path": "Game/Gone", "object": "Nothing" })"),
         "mainData.json:21: the resources entry names \"Nothing\""},
        {"raw file climbing out", With("", "", "\"../build.json\""), "build.json:2: the raw file \"../build.json\" must be relative"},
        {"rooted raw file", With("", "", "\"/etc/hostname\""), "build.json:2: the raw file \"/etc/hostname\" must be relative"},
        {"prefab source outside", outside, "build.json:1: the path \"../Beacon.json\" must be relative to the data folder"},
        {"unknown parameter", WithSwitch(R"({ "prefab": "Switch", "parameters": { "colour": 1 } })"),
         "mainData.json:20: the prefab \"Switch\" takes no parameter \"colour\" (it takes: label, count, target)"},
        {"prefabs placing each other", cycle, "Outer.json:2: the prefab \"Middle\" would place itself: Middle > Outer > Middle"},
        {"a prefab placing itself", itself, "Loop.json:2: the prefab \"Loop\" would place itself: Loop > Loop"},
        {"a prefab placed by a parameter", WithSwitch("", R"({ "file": "Prefabs/Switch", "parameters": { "inner": "Beacon" },
  "prefab": { "gameObject": "Switch", "children": [{ "prefab": "$inner" }] } })"),
         "Switch.json:2: an instance names its prefab, not a parameter (\"$inner\")"},
        {"a prefab naming a part it does not have", WithSwitch("", R"({ "file": "Prefabs/Switch",
  "prefab": { "gameObject": "Switch", "components": [{ "script": "FieldReport", "fields": { "target": "Ghost/Transform" } }] } })"),
         "Switch.json:2: target: there is no object named \"Ghost/Transform\" in Prefabs/Switch"},
        {"override of an inner instance's missing child", WithFrame(R"({ "prefab": "Frame", "overrides": { "Toggle/Ghost/FieldReport": { "label": "x" } } })"),
         "mainData.json:20: the prefab \"Frame\" has no child \"Toggle/Ghost\""},
        {"components with no place for them", With(R"({ "prefab": "Beacon", "components": [{ "script": "GameBuildProbe" }] })"),
         "mainData.json:20: the prefab \"Beacon\" has no place for an instance's components"},
        {"children with no place for them", With(R"({ "prefab": "Beacon", "children": [{ "gameObject": "Extra" }] })"),
         "mainData.json:20: the prefab \"Beacon\" has no place for an instance's children"},
        {"undeclared parameter", WithSwitch("", R"({ "file": "Prefabs/Switch", "parameters": { "label": "off" },
  "prefab": { "gameObject": "Switch", "components": [{ "script": "FieldReport", "fields": { "label": "$label", "count": "$cuont" } }] } })"),
         "Switch.json:2: \"$cuont\": the prefab declares no parameter \"cuont\""},
        {"parameter without a place", WithSwitch("", R"({ "file": "Prefabs/Switch", "parameters": { "label": "off", "spare": 0 },
  "prefab": { "gameObject": "Switch", "components": [{ "script": "FieldReport", "fields": { "label": "$label" } }] } })"),
         "Switch.json:1: the parameter \"spare\" has no place in the prefab"},
        {"parameters outside a prefab", WithSwitch("", R"({ "file": "Prefabs/Switch", "parameters": { "label": "off" }, "objects": [] })"),
         "Switch.json:1: \"parameters\" belong to a prefab source"},
        {"insert place below the root", WithSwitch("", R"({ "file": "Prefabs/Switch",
  "prefab": { "gameObject": "Switch", "children": [{ "gameObject": "Lamp", "components": [{ "insert": "components" }] }] } })"),
         "Switch.json:2: an insert place belongs to a prefab's root"},
        {"defaults that fill nothing", WithSwitch("", R"({ "file": "Prefabs/Switch",
  "defaults": { "Light": { "m_Intensity": 2 } }, "prefab": { "gameObject": "Switch" } })"),
         "Switch.json:2: the defaults for \"Light\" fill nothing: no entry of this file's nested form has one"},
        {"default of a filled field", WithSwitch("", R"({ "file": "Prefabs/Switch",
  "defaults": { "GameObject": { "m_Name": "Lamp" } }, "prefab": { "gameObject": "Switch" } })"),
         "Switch.json:2: m_Name is filled by the builder and takes no default"},
        {"regional key the base lacks", WithTables(R"("stringsFrom": "Words_English_Base", "strings": { "HULLO": "Hi" })"),
         "WordsUS.json:2: the string table \"Words_English_Base\" has no key \"HULLO\": a regional table gives only texts that differ from its base's"},
        {"regional text the base has", WithTables(R"("stringsFrom": "Words_English_Base", "strings": { "HELLO": "Hello" })"),
         "WordsUS.json:2: the text of \"HELLO\" is the string table \"Words_English_Base\"'s: a regional table gives only texts that differ"},
        {"unknown base table", WithTables(R"("stringsFrom": "Words_French_Base", "strings": {})"),
         "WordsUS.json:2: no prefab source declares the string table \"Words_French_Base\""},
        {"keys beside the keyed form", WithTables(R"("strings": { "HELLO": "Hi" }, "fields": { "keys": ["HELLO"] })"),
         "WordsUS.json:2: \"keys\" of a table in the keyed form come from its \"strings\""},
        {"a text that is no string", WithTables(R"("strings": { "HELLO": 7 })"),
         "WordsUS.json:2: the text of \"HELLO\" must be a string"},
        {"when given no boolean", WithLamp(R"({ "prefab": "Lamp", "parameters": { "shaded": 1 } })"),
         "mainData.json:20: \"when\": the parameter \"shaded\" must be true or false"},
        {"when that names no parameter", WithLamp("", R"({ "file": "Prefabs/Lamp", "parameters": { "shaded": true },
  "prefab": { "gameObject": "Lamp", "children": [{ "gameObject": "Shade", "when": true, "fields": { "m_IsActive": "$shaded" } }] } })"),
         "Lamp.json:2: \"when\" names a parameter of the prefab (\"$name\")"},
        {"when outside a prefab", With(R"({ "gameObject": "Odd", "when": true })"),
         "mainData.json:20: \"when\" belongs to the children of a prefab with parameters"},
        {"when on an instance's own child", WithLamp(R"({ "prefab": "Switch", "children": [{ "gameObject": "Odd", "when": true }] })"),
         "mainData.json:20: \"when\" belongs to a prefab's own children, not an instance's"},
        {"game check", With(R"({ "gameObject": "Probe", "components": [{ "script": "GameBuildProbe", "fields": { "label": "" } }] })"),
         "mainData.json:20: the check \"build probe labels\" refuses \"Probe/GameBuildProbe\" of mainData: "
         "a GameBuildProbe needs a label"},
        // A component listed below its game object faults at its own line.
        {"game check at the component's line",
         With("{ \"gameObject\": \"Probe\",\n  \"components\": [{ \"script\": \"GameBuildProbe\", \"fields\": { \"label\": \"\" } }] }"),
         "mainData.json:21: the check \"build probe labels\" refuses \"Probe/GameBuildProbe\" of mainData: "
         "a GameBuildProbe needs a label"},
    };
    for (const BadSources& c : cases) {
        TempFolder folder("scene-fault");
        Write(folder, c.sources);
        const RunResult result = RunBuilder(folder.Path(), folder.Path() / "out");
        EXPECT_EQ(result.status, 1) << c.what << "\n" << result.output;
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << c.what << "\n" << result.output;
        EXPECT_FALSE(fs::exists(folder.Path() / "out")) << c.what;
    }
}

// BuildSettings.levels and the scene files agree one to one.
TEST(SceneSources, LevelListMatchesTheScenes) {
    const std::string level0 = "{\"file\": \"level0\", \"objects\": []}\n";
    struct Case {
        const char* what;
        std::string levels;  // BuildSettings fields
        bool withLevel0;
        const char* expected;
    };
    const Case cases[] = {
        {"entry without a scene", "{\"levels\": [\"Menu\", \"Run\"]}", false,
         "mainData.json:12: level 1 (\"Run\") has no scene: no source describes \"level0\""},
        {"scene without an entry", "{\"levels\": [\"Menu\"]}", true,
         "level0.json:1: the scene \"level0\" is level 1, which BuildSettings.levels does not list"},
        {"scene listed twice", "{\"levels\": [\"Assets/Run.scene\", \"run\"]}", true,
         "mainData.json:12: BuildSettings.levels lists the scene \"run\" twice"},
    };
    for (const Case& c : cases) {
        TempFolder folder("level-list");
        std::string managers = Managers();
        const std::string settings = "{\"class\": \"BuildSettings\"";
        managers.replace(managers.find(settings), settings.size(), settings + ", \"fields\": " + c.levels);
        std::map<std::string, std::string> files = {
            {"mainData.json", "{\"file\": \"mainData\", \"objects\": [\n" + managers + "\n]}\n"}};
        if (c.withLevel0) files["level0.json"] = level0;
        WriteSources(folder, files);
        const RunResult result = RunBuilder(folder.Path(), folder.Path() / "out");
        EXPECT_EQ(result.status, 1) << c.what << "\n" << result.output;
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << c.what << "\n" << result.output;
    }
}

// A prefab Resources.Load hands out comes with what it needs: here a
// material of a file the level never loads, which draws as its own colour.
TEST(SceneSources, LoadedPrefabDrawsWithAssetsOfAnUnloadedFile) {
    TempFolder folder("prefab-dependencies");
    folder.Write("mainData.json", "{\"file\": \"mainData\", \"objects\": [\n" + Managers() + R"(,
{ "class": "SceneSettings" }, { "class": "RenderSettings", "fields": { "m_AmbientLight": [0.3, 0.3, 0.3, 1] } },
{ "class": "HaloManager" }, { "class": "LightmapSettings" }, { "class": "NavMeshSettings" },
{ "gameObject": "Camera", "position": [0, 0, -4], "components": [{ "class": "Camera", "fields": { "m_ClearFlags": 2, "m_BackGroundColor": [0, 0, 0, 1] } }] },
{ "gameObject": "Sun", "rotation": { "euler": [30, 0, 0] }, "components": [{ "class": "Light", "fields": { "m_Type": 1 } }] },
{ "gameObject": "Probe", "components": [{ "script": "GameResourceProbe", "fields": { "path": "Blocks/Green", "folder": "Blocks" } }] }
]}
)");
    folder.Write("Materials.json", R"({ "file": "Materials/Green", "objects": [{ "name": "Green", "class": "Material",
  "fields": { "m_Name": "Green", "m_Shader": { "file": "Resources/orvan_builtin_extra", "object": "Normal-Diffuse.shader" },
              "m_SavedProperties": { "m_Colors": [["_Color", [0.1, 0.9, 0.1, 1]]] } } }] })");
    folder.Write("Block.json", R"({ "file": "Prefabs/Block", "prefab": { "gameObject": "Block", "components": [
  { "class": "MeshFilter", "fields": { "m_Mesh": { "file": "library/orvan default resources", "object": "Cube.fbx/Mesh" } } },
  { "class": "MeshRenderer", "fields": { "m_Materials": [{ "file": "Materials/Green", "object": "Green" }] } }] },
  "resources": [{ "path": "Blocks/Green" }] })");
    folder.Write("build.json", R"({ "files": ["mainData.json", "Materials.json", "Block.json"],
  "shared": ["BuiltinResources/orvan default resources.json", "BuiltinResources/orvan_builtin_extra.json"] })");
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult build =
        RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --source " + Quote(folder.Path().string()) + " --shared " +
                   Quote(ORVAN_DATA_SOURCE_DIR) + " --out " + Quote((bundle / "Data").string()) + " --fonts " +
                   Quote(ORVAN_FONT_DIR));
    ASSERT_EQ(build.status, 0) << build.output;
    const RunResult run = Play(bundle, folder.Path() / "home", "--frames 3 --capture " + Quote(folder.Path().string()));
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("GameResourceProbe copy=Block(Clone)"), std::string::npos) << run.output;
    const auto middle = CapturedFrame(folder.Path() / "frame-000003.png").At(32, 32);
    EXPECT_GT(middle[1], 100);
    EXPECT_LT(middle[0], middle[1] / 2);
    EXPECT_LT(middle[2], middle[1] / 2);
}

// Every built-in mesh the game's content draws is one the builder gives
// geometry: a mesh of the default resources without a "mesh" member is an
// empty name, and a renderer on it draws nothing (the boss's core and hands,
// the event's tokens were once invisible so).
TEST(SceneSources, TheBuiltinMeshesTheGameDrawsHaveGeometry) {
    const std::filesystem::path data(ORVAN_DATA_SOURCE_DIR);
    std::ifstream resources(data / "BuiltinResources" / "orvan default resources.json");
    std::set<std::string> shaped, named;
    const std::regex entry(R"re("name": "([^"]+/Mesh)", "class": "Mesh".*"mesh":)re");
    const std::regex anyMesh(R"re("name": "([^"]+/Mesh)", "class": "Mesh")re");
    for (std::string line; std::getline(resources, line);) {
        std::smatch m;
        if (std::regex_search(line, m, anyMesh)) named.insert(m[1]);
        if (std::regex_search(line, m, entry)) shaped.insert(m[1]);
    }
    ASSERT_FALSE(shaped.empty());
    const std::regex reference(R"re("file": "library/orvan default resources",\s*"object": "([^"]+/Mesh)")re");
    size_t references = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(data / "Game")) {
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto m = std::sregex_iterator(text.begin(), text.end(), reference); m != std::sregex_iterator(); ++m) {
            ++references;
            const std::string mesh = (*m)[1];
            EXPECT_TRUE(named.count(mesh)) << file.path() << " draws " << mesh << ", which is no built-in mesh";
            EXPECT_TRUE(shaped.count(mesh)) << file.path() << " draws " << mesh << ", which has no geometry";
        }
    }
    EXPECT_GT(references, 10u);
}

// The game's content set boots headless and, once the loading transition's
// page has faded out and the first menu's input choice is answered, the
// rendering rig's camera
// draws the track, without the start-up scene's beacon (only the start-up
// camera, which the rig paints over, draws that); a script reads the raw
// file back.
TEST(SceneSources, GameContentBootsAndDraws) {
    TempFolder folder("game-content-run");
    const fs::path summary = folder.Path() / "summary.json";
    // The new player's first menu asks how he plays: its TOUCH answers it.
    folder.Write("answer.input", "frame 1 wait-pressable PlayButton 600 closing InputTouchButton\n");
    const RunResult run = Play(ORVAN_GAME_BUNDLE_DIR, folder.Path() / "home",
                               "--frames 100 --input " + Quote((folder.Path() / "answer.input").string()) + " --capture " +
                                   Quote(folder.Path().string()) + " --summary " + Quote(summary.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    // The raw file reached a script through a "file://" download of the streaming assets.
    EXPECT_NE(ReadText(summary).find("\"raw boot.txt\": \"Orvan runner: boot content\\n\""), std::string::npos)
        << ReadText(summary);
    const CapturedFrame frame(folder.Path() / "frame-000100.png");
    ASSERT_EQ(frame.image.width, 64);
    // The game scene's backdrop in phase 0's tint (0.35, 0.45, 0.6) in the
    // upper right corner (the home's icon buttons cover the others on this
    // small square screen), the pale track in the lower half and, where the
    // start-up scene's orange beacon would stand, the track's own colours.
    EXPECT_TRUE(CapturedFrame::Near(frame.At(61, 61), {89, 115, 153}, 3));
    int pale = 0, orange = 0;
    for (int y = 4; y < 28; ++y)
        for (int x = 8; x < 56; ++x) {
            const auto c = frame.At(x, y);
            pale += c[0] > 230 && c[1] > 230 && c[2] > 200;
            orange += c[0] > 150 && c[1] > 60 && c[1] < c[0] * 3 / 4 && c[2] < c[0] / 3;
        }
    EXPECT_GT(pale, 80);
    EXPECT_LT(orange, 3);
}

}  // namespace scene_sources
