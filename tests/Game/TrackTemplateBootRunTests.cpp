// The gameplay templates in the game's content set, played by the player:
// the game scene's template generator lists the prepared templates of its
// database, the ordinary trail templates, the run's two opening templates,
// the first run's two stage templates, the one end template and the
// spring's, each accepting every difficulty, and the left lane's gap from
// difficulty 1 (its minimum rounded up in the list).
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace trackboot {
namespace {

using namespace databuilder_test;

TEST(TrackTemplateBoot, TheGameSceneCarriesPreparedTrailOpeningEndSpringGapJumpSideAndZoneTemplates) {
    TempFolder folder("track-templates-boot");
    const RunResult run = gamerun::PlayGame(folder.Path(), 30);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::regex templates(
        R"("track templates": \[\s*"Template TrailShort / any / Ordinary rows=8 springs=0 barriers=0",\s*)"
        R"("Template TrailLong / any / Ordinary rows=16 springs=0 barriers=0",\s*)"
        R"("Template OpeningRings / any / Introduction rows=8 springs=0 barriers=0",\s*)"
        R"("Template OpeningWalls / any / Introduction rows=40 springs=0 barriers=0",\s*)"
        R"("Template Stage tut01 tut07 Dodge / any / Stage rows=24 springs=0 barriers=0",\s*)"
        R"("Template Stage tut01 tut07 Return / any / Stage rows=24 springs=1 barriers=0",\s*)"
        R"("Template RunEnd / any / End rows=4 springs=0 barriers=0",\s*)"
        R"("Template SpringLeap / any / Ordinary rows=20 springs=1 barriers=0",\s*)"
        R"("Template GapLeft / 1..any / Ordinary rows=16 springs=0 barriers=1",\s*)"
        R"("Template JumpTrail / 1..any / Ordinary rows=16 springs=1 barriers=0",\s*)"
        R"("Template SideRun / 1..any / Ordinary rows=16 springs=1 barriers=0",\s*)"
        R"("Template ZoneRings / any / Bonus rows=3 springs=0 barriers=0"\s*\])");
    EXPECT_TRUE(std::regex_search(summary, templates)) << summary;
}

// An authored template of a barrier section between two full barriers: the
// data builder stores it prepared, with the spacer row after the second
// barrier and its barrier flag set.
TEST(TrackTemplateBoot, TheBuilderStoresTheTemplatesPrepared) {
    TempFolder folder("track-templates-prepared");
    const fs::path source = folder.Path() / "source";
    fs::copy(fs::path(ORVAN_DATA_SOURCE_DIR) / "Game", source, fs::copy_options::recursive);
    std::string level = ReadText(source / "level0.json");
    const std::string list = R"("Templates": [)";
    const size_t at = level.find(list);
    ASSERT_NE(at, std::string::npos);
    const std::string wall = R"({ "Primary": { "Kind": 4096 } })";
    const std::string full = "{ \"Cells\": [{}, " + wall + ", " + wall + ", " + wall + ", {}] }";
    level.insert(at + list.size(), R"({ "Name": "Walls", "DifficultyMin": -1, "DifficultyMax": 1, "Tags": [0], "Rows": [)" +
                                       full + R"(, { "Cells": [{}, {}, { "Primary": { "Kind": 1 } }, {}, {}] }, )" + full +
                                       "] },");
    folder.Write("source/level0.json", level);
    const RunResult built = RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --source " + Quote(source.string()) +
                                       " --shared " + Quote(ORVAN_DATA_SOURCE_DIR) + " --out " +
                                       Quote((folder.Path() / "bundle" / "Data").string()) + " --fonts " +
                                       Quote(ORVAN_FONT_DIR));
    ASSERT_EQ(built.status, 0) << built.output;
    const RunResult run = gamerun::PlayGame(folder.Path(), 30, "", folder.Path() / "bundle");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_NE(summary.find(R"("Template Walls / -1..1 / Ordinary rows=4 springs=0 barriers=1")"), std::string::npos)
        << summary;
}

}  // namespace
}  // namespace trackboot
