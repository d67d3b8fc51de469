// Classes of "Game.dll" in levels the data builder makes, played by the
// player: the engine drives them as it drives any script component, keeps a
// singleton's object across a level load, and loads a level that names a
// class the image lacks.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace gameimagetest {
namespace {

using namespace databuilder_test;

// The global managers with the game's image listed.
std::string Managers() {
    std::string managers = GlobalManagerEntries();
    const std::string showcase = "\"Showcase.dll\"";
    managers.replace(managers.find(showcase), showcase.size(), "\"Game.dll\"");
    return managers;
}

// A script asset of a "Game.dll" class and one object holding that class's
// component.
std::string ProbeObject(const std::string& object, const std::string& className, const std::string& fields = "") {
    return R"(,
    { "name": ")" + className + R"(/ScriptAsset", "class": "ScriptAsset",
      "fields": { "m_Name": ")" + className + R"(", "m_ClassName": ")" + className + R"(", "m_Namespace": "",
                  "m_AssemblyName": "Game.dll" } },
    { "name": ")" + object + R"(", "class": "GameObject",
      "fields": { "m_Name": ")" + object + R"(", "m_IsActive": true, "m_Component": [[4, ")" + object +
           R"(/Transform"], [114, ")" + object + "/" + className + R"("]] } },
    { "name": ")" + object + R"(/Transform", "class": "Transform",
      "fields": { "m_GameObject": ")" + object + R"(", "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": ")" + object + "/" + className + R"(", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": ")" + object + R"(", "m_Enabled": 1, "m_Script": ")" + className + R"(/ScriptAsset")" +
           fields + R"( } })";
}

std::string MainData(const std::string& scene) {
    return "{\"file\": \"mainData\", \"objects\": [\n" + Managers() + scene + "\n]}\n";
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The frame a line "<prefix> frame=N" of the output gives, -1 when absent.
int FrameOf(const std::string& output, const std::string& prefix) {
    std::smatch match;
    if (!std::regex_search(output, match, std::regex(prefix + " frame=(\\d+)"))) return -1;
    return std::stoi(match[1]);
}

RunResult Play(const TempFolder& folder, int frames) {
    return RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote((folder.Path() / "bundle").string()) +
                      " --home " + Quote((folder.Path() / "home").string()) + " --frames " + std::to_string(frames) +
                      " --screen 64x64@1");
}

TEST(GameImageOnBuiltData, AGameComponentGetsTheEnginesMessagesAndItsFailuresAreLoggedOnce) {
    TempFolder folder("game-probe-level");
    WriteSources(folder, {{"mainData.json", MainData(ProbeObject("Probe", "GameImageProbe"))}});
    const RunResult built = RunBuilder(folder.Path(), folder.Path() / "bundle" / "Data");
    ASSERT_EQ(built.status, 0) << built.output;
    const RunResult run = Play(folder, 6);
    // Its failures are script exceptions during the boot: the run plays its
    // frames and ends as an error.
    ASSERT_EQ(run.status, 1) << run.output;

    const int awake = FrameOf(run.output, "GameImageProbe Awake");
    const int enable = FrameOf(run.output, "GameImageProbe OnEnable");
    const int start = FrameOf(run.output, "GameImageProbe Start");
    const int update = FrameOf(run.output, "GameImageProbe Update");
    ASSERT_GE(awake, 0) << run.output;
    EXPECT_EQ(enable, awake);
    // Start comes in the next frame, before that frame's first Update.
    EXPECT_EQ(start, awake + 1) << run.output;
    EXPECT_EQ(update, start);
    EXPECT_LT(run.output.find("GameImageProbe Awake"), run.output.find("GameImageProbe OnEnable"));
    EXPECT_LT(run.output.find("GameImageProbe Start frame"), run.output.find("GameImageProbe Update"));

    // Each failure is logged once per start of the engine, and the frames
    // go on: Start after its failing message, and three updates.
    const size_t starts = Count(run.output, "Initialize engine version");
    ASSERT_GE(starts, 1u) << run.output;
    for (const char* failure : {"GameImageProbe failed in a message", "GameImageProbe failed in a coroutine step",
                                "GameImageProbe failed in an invoke", "GameImageProbe Start went on"}) {
        SCOPED_TRACE(failure);
        EXPECT_EQ(Count(run.output, failure), starts) << run.output;
    }
    EXPECT_EQ(Count(run.output, "GameImageProbe Update frame="), 3 * starts) << run.output;
}

TEST(GameImageOnBuiltData, ASingletonKeptAcrossALevelLoadStaysTheInstance) {
    TempFolder folder("game-singleton-levels");
    const std::string level1 = R"({"file": "level0", "objects": [
    { "class": "SceneSettings" }, { "class": "RenderSettings" }, { "class": "HaloManager" },
    { "class": "LightmapSettings" }, { "class": "NavMeshSettings" })" +
                               ProbeObject("Reader", "GameSingletonReader") + "\n]}\n";
    std::string main = MainData(ProbeObject("Keeper", "GameKeptSingleton"));
    const std::string levels = "{\"class\": \"BuildSettings\"";
    main.replace(main.find(levels), levels.size(), "{\"class\": \"BuildSettings\", \"fields\": {\"levels\": [\"Main\", \"Second\"]}");
    WriteSources(folder, {{"mainData.json", main}, {"level0.json", level1}});
    const RunResult built = RunBuilder(folder.Path(), folder.Path() / "bundle" / "Data");
    ASSERT_EQ(built.status, 0) << built.output;
    const RunResult run = Play(folder, 8);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("GameKeptSingleton Awake"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("GameSingletonReader instance=Keeper"), std::string::npos) << run.output;
}

TEST(GameImageOnBuiltData, ALevelNamingAClassTheImageLacksStillLoads) {
    TempFolder folder("game-missing-class");
    WriteSources(folder, {{"mainData.json",
                           MainData(ProbeObject("Spare", "GameSpareProbe") + ProbeObject("Probe", "GameImageProbe"))}});
    const fs::path data = folder.Path() / "bundle" / "Data";
    const RunResult built = RunBuilder(folder.Path(), data);
    ASSERT_EQ(built.status, 0) << built.output;
    // The builder refuses a class no image has: the built level is renamed
    // to one, keeping its length.
    std::string bytes = ReadText(data / "mainData");
    size_t renamed = 0;
    for (size_t at; (at = bytes.find("GameSpareProbe")) != std::string::npos; ++renamed)
        bytes.replace(at, 14, "GameSpareGhost");
    ASSERT_GE(renamed, 1u);
    std::ofstream(data / "mainData", std::ios::binary) << bytes;

    const RunResult run = Play(folder, 3);
    // The probe's own failures during the boot make the run an error.
    ASSERT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("The referenced script on this Behaviour is missing!"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("GameSpareProbe Awake"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("GameImageProbe Update"), std::string::npos) << run.output;
}

TEST(GameImageOnBuiltData, TheBuilderDescribesAGameClass) {
    const RunResult run = RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --describe GameImageProbe");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line : {"GameImageProbe (script class of Game.dll", "\nloggedUpdates: int\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

}  // namespace
}  // namespace gameimagetest
