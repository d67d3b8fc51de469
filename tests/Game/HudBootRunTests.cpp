// The boot played by the player with the in-run HUD in "FrontEnd": the
// menus are reached with the HUD's fifteen elements built, its panel hidden
// and its switch on (nothing saved hides it), and nothing in the log tells
// of a failing script, a null reference or a message without a receiver.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace hudboot {
namespace {

using namespace databuilder_test;
using gamerun::SummaryValue;

TEST(HudBoot, TheBootReachesTheMenusWithTheHudBuiltAndHidden) {
    TempFolder folder("hud-boot");
    const RunResult run =
        gamerun::PlayGame(folder.Path(), 60);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_NE(summary.find("\"GameFlowStateChanged(1)\""), std::string::npos) << summary;
    EXPECT_EQ(SummaryValue(summary, "hud elements"), "15.0") << summary;
    EXPECT_EQ(SummaryValue(summary, "hud panel"), "\"hidden\"") << summary;
    EXPECT_EQ(SummaryValue(summary, "hud switch"), "\"on\"") << summary;
    for (const char* text : {"Exception", "Script error", "NullReference", "SendMessage", "receiver"})
        EXPECT_EQ(run.output.find(text), std::string::npos) << text << "\n" << run.output;
}

}  // namespace
}  // namespace hudboot
