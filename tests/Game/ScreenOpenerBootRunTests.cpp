// The small screen openers on the boot road: the options panel's DEVICE ID
// button opens the device-id screen, which shows the device's id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace gametest {
namespace {
namespace openerboot {

using namespace databuilder_test;

fs::path Script(const char* name) { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / name; }

// The options panel has no opener of its own yet: a copy of the content
// shows it from the start.
RunResult BuildWithTheOptionsShown(const fs::path& folder) {
    return gamerun::BuildEditedGame(folder, "level1.json", [](std::string text) {
        const std::string hidden = "\"m_IsActive\": false";
        text.replace(text.find(hidden, text.find("\"gameObject\": \"Options\"")), hidden.size(), "\"m_IsActive\": true");
        return text;
    });
}

TEST(ScreenOpenerBoot, TheOptionsDeviceIdButtonOpensTheDeviceIdScreen) {
    TempFolder folder("device-id-boot");
    const RunResult build = BuildWithTheOptionsShown(folder.Path());
    ASSERT_EQ(build.status, 0) << build.output;
    gamerun::StartPastTheTutorial(folder.Path());
    const RunResult run = gamerun::PlayGame(folder.Path(), 400,
                                            "--input " + Quote(Script("device-id.input").string()) + " --capture " +
                                                Quote(folder.Path().string()),
                                            folder.Path() / "bundle", "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<std::string> events = gamerun::SummaryList(summary, "menu events");
    EXPECT_NE(std::find(events.begin(), events.end(), "MenuOpened"), events.end()) << summary;
}

}  // namespace openerboot
}  // namespace
}  // namespace gametest
