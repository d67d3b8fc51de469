// The missions on the game's content, played by the player: a first launch
// keeps the first three fixed missions and the loadout gift's state in the
// save file (the spring run's test sees a run complete the first one).
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace missionboot {
namespace {

using namespace databuilder_test;

TEST(MissionBoot, AFirstLaunchSavesTheFirstThreeFixedMissionsAndTheGiftsState) {
    TempFolder folder("mission-boot-first");
    folder.Write("resign.input", "frame 50 app resign\nframe 51 app active\n");
    const RunResult run =
        gamerun::PlayGame(folder.Path(), 60, "--input " + Quote((folder.Path() / "resign.input").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "MissionVersion"), "4");
    EXPECT_EQ(gamerun::SavedValue(save, "MissionAssignedCount"), "3");
    EXPECT_EQ(gamerun::SavedValue(save, "MissionCompletedCount"), "0");
    // The fixed list's first three: five rings, an enemy, five ring trails.
    EXPECT_EQ(gamerun::SavedValue(save, "Mission0Type"), "1");
    EXPECT_EQ(gamerun::SavedValue(save, "Mission1Type"), "22");
    EXPECT_EQ(gamerun::SavedValue(save, "Mission2Target"), "5");
    EXPECT_EQ(gamerun::SavedValue(save, "Mission2Flags"), "4");  // baselined
    EXPECT_EQ(gamerun::Count(save, "\nMission"), 28u);
    EXPECT_EQ(gamerun::SavedValue(save, "UpgradeGrantFlags"), "False,False,False,False,False");
    EXPECT_EQ(gamerun::SavedValue(save, "UpgradeGrantApplied"), "False");
}

}  // namespace
}  // namespace missionboot
