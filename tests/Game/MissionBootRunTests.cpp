// The missions on the game's content, played by the player: a first launch
// keeps the first three fixed missions, the loadout gift's state and the
// achievements' flags in the save file (the spring run's test sees a run complete the first one).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Runtime/Camera/GoldenImage.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace missionboot {
namespace {

using namespace databuilder_test;
namespace fs = std::filesystem;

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
    // The achievements' flags, each enabled; row 12 carries its marker.
    EXPECT_EQ(gamerun::Count(save, "\nAchievementA"), 41u);
    EXPECT_EQ(gamerun::SavedValue(save, "AchievementA00"), "32");
    EXPECT_EQ(gamerun::SavedValue(save, "AchievementA12"), "34");
    EXPECT_EQ(gamerun::SavedValue(save, "LoadoutHintDismissed"), "False");
}

namespace panelrun {

// A player past the tutorial whose first mission (five rings) was met in
// his last run, before the mission panel showed it: one completion not yet
// acknowledged, the fixed list's first three in the slots.
std::vector<std::pair<std::string, std::string>> OneMetMissionEntries() {
    std::vector<std::pair<std::string, std::string>> entries = {
        {"MissionVersion", "4"}, {"MissionCompletedCount", "1"}, {"MissionAssignedCount", "3"},
        {"MissionAcknowledgedCount", "0"}};
    const char* slots[3][4] = {{"1", "5", "5", "0.4"}, {"22", "1", "4", "0"}, {"16", "5", "4", "0"}};
    for (int slot = 0; slot < 3; ++slot) {
        const std::string key = "Mission" + std::to_string(slot);
        for (const auto& [field, value] :
             std::vector<std::pair<const char*, std::string>>{{"Type", slots[slot][0]}, {"Target", slots[slot][1]},
                                                              {"SkipCost", "1"}, {"SingleRun", "False"},
                                                              {"Start", "0"}, {"Current", slot == 0 ? "5" : "0"},
                                                              {"Displayed", slots[slot][3]}, {"Flags", slots[slot][2]}})
            entries.emplace_back(key + field, value);
    }
    return gamerun::WithTutorialDone(entries);
}

}  // namespace panelrun

// The home panel's mission button opens the panel on the three missions
// with the level's numbers and the next multiplier. Since the front end's
// loading the panel is read-only (until the hero is reset for a run): the
// mission met in the last run fills its bar and keeps its slot with its
// mark, no row offers a skip, and no level step is taken.
TEST(MissionBoot, TheMissionButtonShowsThePanelWithTheMetMissionFilledInPlace) {
    TempFolder folder("mission-boot-panel");
    std::filesystem::create_directories(folder.Path() / "home" / "Documents");
    folder.Write("home/Documents/save.txt", gamerun::SaveFile(panelrun::OneMetMissionEntries()));
    folder.Write("missions.input", "frame 1 wait-object MissionsButton 600\nframe 60 tap-object MissionsButton\n");
    const fs::path frames = folder.Path() / "frames";
    fs::create_directories(frames);
    const RunResult run = gamerun::PlayGame(folder.Path(), 260,
                                            "--capture " + Quote(frames.string()) + " --input " +
                                                Quote((folder.Path() / "missions.input").string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<std::string> menus = gamerun::SummaryList(summary, "menu events");
    EXPECT_NE(std::find(menus.begin(), menus.end(), "PanelShown(Missions)"), menus.end()) << summary;
    EXPECT_EQ(gamerun::SummaryList(summary, "mission panel"),
              std::vector<std::string>{"shown COLLECT 5 RINGS, DEFEAT 1 ENEMIES, COMPLETE 5 RING TRAILS level 0"})
        << summary;
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "MissionAcknowledgedCount"), "0");
    EXPECT_EQ(gamerun::SavedValue(save, "Mission0Type"), "1");
    // The last frame: the first row's bar full (gold) beside its mark, the
    // two others empty (grey).
    golden::Image image;
    ASSERT_TRUE(golden::ReadPNG((frames / "frame-000259.png").string(), image));
    const auto pixel = [&](int x, int y) { return &image.rgba[size_t(y * image.width + x) * 4]; };
    EXPECT_GT(pixel(242, 62)[0], 200) << "row 0's bar";
    EXPECT_LT(pixel(242, 92)[0], 120) << "row 1's bar";
}

// The panel's navigation button leads on to the statistics panel once
// the panel is settled.
TEST(MissionBoot, ThePanelsStatisticsButtonLeadsOnToTheStatisticsPanel) {
    TempFolder folder("mission-boot-navigation");
    gamerun::StartPastTheTutorial(folder.Path());
    folder.Write("missions.input", "frame 1 wait-object MissionsButton 600\nframe 60 tap-object MissionsButton\n"
                                   "frame 150 tap-object MissionsStatsButton\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 240,
                                            "--input " + Quote((folder.Path() / "missions.input").string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<std::string> menus = gamerun::SummaryList(summary, "menu events");
    const auto missions = std::find(menus.begin(), menus.end(), "PanelShown(Missions)");
    ASSERT_NE(missions, menus.end()) << summary;
    EXPECT_NE(std::find(missions, menus.end(), "PanelShown(Stats)"), menus.end()) << summary;
}

}  // namespace
}  // namespace missionboot
