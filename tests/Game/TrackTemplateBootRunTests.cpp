// The gameplay templates in the game's content set, played by the player:
// the game scene's template generator lists the prepared templates of its
// database, the ordinary trail templates and the one end template, each
// accepting every difficulty.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace trackboot {
namespace {

using namespace databuilder_test;

TEST(TrackTemplateBoot, TheGameSceneCarriesPreparedTrailTemplatesAndOneEndTemplate) {
    TempFolder folder("track-templates-boot");
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_GAME_BUNDLE_DIR) +
                                     " --home " + Quote((folder.Path() / "home").string()) +
                                     " --screen 64x64@1 --frames 30 --summary " +
                                     Quote((folder.Path() / "summary.json").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::regex templates(
        R"("track templates": \[\s*"Template TrailShort / any / Ordinary rows=8 springs=0 barriers=0",\s*)"
        R"("Template TrailLong / any / Ordinary rows=16 springs=0 barriers=0",\s*)"
        R"("Template RunEnd / any / End rows=4 springs=0 barriers=0"\s*\])");
    EXPECT_TRUE(std::regex_search(summary, templates)) << summary;
}

}  // namespace
}  // namespace trackboot
