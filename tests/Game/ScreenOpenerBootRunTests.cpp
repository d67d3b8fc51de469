// The small screen openers on the boot road: the options panel's DEVICE ID
// button opens the device-id screen, which shows the device's id; a boost
// row's one-off grant opens the granted item's screen, whose CONTINUE hands
// the item to the reward notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// A copy of the content that shows the options panel from the start (the
// home's options button is its opener in play). No panel shows it, so its
// buttons are left to themselves: the pause and options panels, which
// switch them as they show and hide, do not take them in this copy.
RunResult BuildWithTheOptionsShown(const fs::path& folder) {
    return gamerun::BuildEditedGame(folder, {{"Prefabs/Options.json", gamerun::WithTheOptionsPanelShown},
                                             {"level1.json", gamerun::WithoutThePanelsTakingTheirButtons}});
}

// A player past the tutorial plays the folder's content copy with the
// script, on a small screen, its frames captured into the folder; the run
// ends well and cleanly. Its summary.
std::string PlayScript(const fs::path& folder, const char* script) {
    gamerun::StartPastTheTutorial(folder);
    const RunResult run = gamerun::PlayGame(
        folder, 400, "--input " + Quote(Script(script).string()) + " --capture " + Quote(folder.string()),
        folder / "bundle", "320x240@1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    return ReadText(folder / "summary.json");
}

TEST(ScreenOpenerBoot, TheOptionsDeviceIdButtonOpensTheDeviceIdScreen) {
    TempFolder folder("device-id-boot");
    const RunResult build = BuildWithTheOptionsShown(folder.Path());
    ASSERT_EQ(build.status, 0) << build.output;
    const std::string summary = PlayScript(folder.Path(), "device-id.input");
    const std::vector<std::string> events = gamerun::SummaryList(summary, "menu events");
    EXPECT_NE(std::find(events.begin(), events.end(), "MenuOpened"), events.end()) << summary;
    // COPY puts the id on the system's pasteboard.
    const std::string copied = gamerun::SummaryValue(summary, "pasteboard");
    EXPECT_GT(copied.size(), 2u) << summary;
}

// A copy of the content that gives the magnet boost away, so that choosing
// it on the loadout equips it at once.
RunResult BuildWithTheMagnetGiven(const fs::path& folder) {
    return gamerun::BuildEditedGame(
        folder, {{"level0.json",
                  [](std::string text) {
                      const size_t magnet = text.find("{ \"id\": \"boost_magnet\"");
                      const std::string price = "\"prices\": [1, ", current = "\"currentPrices\": [1, ";
                      text.replace(text.find(price, magnet), price.size(), "\"prices\": [0, ");
                      text.replace(text.find(current, magnet), current.size(), "\"currentPrices\": [0, ");
                      return text;
                  }}});
}

// The title's yellow letters ("A PRESENT!") centred above the middle of a
// 320 x 240 frame (y from the bottom).
int TitlePixels(const CapturedFrame& frame) {
    int count = 0;
    for (int y = 126; y < 150; ++y)
        for (int x = 100; x < 220; ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            count += c[0] > 200 && c[1] > 170 && c[2] < 110;
        }
    return count;
}

TEST(ScreenOpenerBoot, ARowsOneOffGrantOpensTheGrantedItemScreenWhoseContinueShowsTheItemAsANotice) {
    TempFolder folder("granted-item-boot");
    const RunResult build = BuildWithTheMagnetGiven(folder.Path());
    ASSERT_EQ(build.status, 0) << build.output;
    const std::string summary = PlayScript(folder.Path(), "granted-item.input");
    // The grant opens the screen: its title shows once the menu opens.
    // CONTINUE shows the row's item once, as the notice of an item granted
    // by its screen.
    const int opened = gamerun::FirstEventFrame(summary, "MenuOpened");
    ASSERT_GT(opened, 0) << summary;
    EXPECT_EQ(TitlePixels(CapturedFrame(folder.Path() / gamerun::FrameName(opened - 4))), 0);
    EXPECT_GT(TitlePixels(CapturedFrame(folder.Path() / gamerun::FrameName(opened + 14))), 120);
    EXPECT_EQ(gamerun::SummaryList(summary, "reward events"),
              (std::vector<std::string>{"Notice(22, boost_magnet, 1, 0)"}))
        << summary;
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "UpgradeGrantCount"), "1") << save;
}

}  // namespace openerboot
}  // namespace
}  // namespace gametest
