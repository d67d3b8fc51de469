// The missions on the game's content, played by the player: a first launch
// keeps the first three fixed missions and the loadout gift's state in the
// save file, and a run that collects five rings on its way to a spring
// meets the first fixed mission, which the next save holds completed.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace missionboot {
namespace {

using namespace databuilder_test;
namespace fs = std::filesystem;

fs::path Script(const char* name) { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / name; }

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

TEST(MissionBoot, ARunCollectingItsRingsCompletesTheFirstFixedMissionAndTheSaveKeepsIt) {
    TempFolder folder("mission-boot-spring");
    gamerun::StartPastTheTutorial(folder.Path());
    const RunResult run = gamerun::PlayGame(folder.Path(), 800,
                                            "--now 2026-01-01T12:10:00Z --seed 7 --input " +
                                                Quote(Script("spring-run.input").string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const auto events = gamerun::SummaryList(summary, "events");
    int completed = 0;
    for (const std::string& e : events) completed += e.substr(e.find(' ') + 1) == "MissionCompleted";
    EXPECT_EQ(completed, 1) << summary;
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "I073"), "1");
    EXPECT_EQ(gamerun::SavedValue(save, "MissionCompletedCount"), "1");
    EXPECT_EQ(gamerun::SavedValue(save, "Mission0Flags"), "5");  // baselined and completed
    EXPECT_EQ(gamerun::SavedValue(save, "Mission1Flags"), "4");
}

}  // namespace
}  // namespace missionboot
