// The environment's scenery in the game's boot played by the player: behind
// the menus the two posts are drawn as one merged mesh with their own
// renderers off, the fan has turned from where it stood and the sign's
// stripes have scrolled; the rewarded offer stays hidden, no video being
// ready headless.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace sceneryboot {
namespace {

using namespace databuilder_test;

TEST(SceneryBoot, BehindTheMenusThePostsAreOneMeshTheFanTurnsAndTheSignScrolls) {
    TempFolder folder("scenery-boot");
    gamerun::StartPastTheTutorial(folder.Path());
    const RunResult run = gamerun::PlayGame(folder.Path(), 60);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(gamerun::SummaryValue(summary, "scenery combined"), "\"Posts:48 sources on 0\"") << summary;
    const std::string fan = gamerun::SummaryValue(summary, "scenery fan");
    ASSERT_FALSE(fan.empty()) << summary;
    EXPECT_LT(std::stod(fan), 60.0);  // set at 60 degrees, turning back towards level
    const std::string sign = gamerun::SummaryValue(summary, "scenery sign");
    ASSERT_FALSE(sign.empty());
    EXPECT_GT(std::stod(sign), 0.0);
    EXPECT_EQ(gamerun::SummaryValue(summary, "scenery banner"), "\"down\"");
    // The offer took its configuration; no video being ready, it never showed
    // (its claimed group's tween would have been asked to play).
    EXPECT_NE(run.output.find("RewardedOfferPopup: cool-down 00:25:00, claims a day 3"), std::string::npos);
    EXPECT_EQ(run.output.find("PlayForward"), std::string::npos);
}

}  // namespace
}  // namespace sceneryboot
