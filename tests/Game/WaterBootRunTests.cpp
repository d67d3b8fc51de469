// The first environment's water in the game's boot played by the player on
// the EGL device: behind the menus the pool left of the track renders its
// reflection for the one camera that draws it (the rig's: the start-up
// scene's camera draws only its beacon) and shows blue water above the
// green ground.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace waterboot {
namespace {

using namespace databuilder_test;

TEST(WaterBoot, BehindTheMenusThePoolBesideTheTrackIsDrawnWithItsReflection) {
    TempFolder folder("water-boot");
    gamerun::StartPastTheTutorial(folder.Path());
    const RunResult run = gamerun::PlayGame(folder.Path(), 60, "--capture " + Quote(folder.Path().string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(gamerun::SummaryValue(summary, "scenery water"), "\"mode 1 for 1 camera\"") << summary;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;

    const CapturedFrame frame(folder.Path() / "frame-000060.png");
    const auto water = frame.At(90, 99);
    const auto ground = frame.At(90, 90);
    EXPECT_GT(water[2], water[1]) << "blue water";
    EXPECT_FALSE(CapturedFrame::Near(water, frame.At(2, 2), 10)) << "not the clear colour";
    EXPECT_GT(ground[1], ground[2]) << "green ground";
}

}  // namespace
}  // namespace waterboot
