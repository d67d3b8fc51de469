// The progression's gifts on the game's content, played by the player: the
// boost loadout's first opening hands out three units of every boost once,
// and the next launch still holds them; back in the menu after a run, a
// mission skip bought with the second currency completes the level and its
// reward is granted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace progressionboot {
namespace {

using namespace databuilder_test;
namespace fs = std::filesystem;

void ExpectClean(const RunResult& run) {
    EXPECT_EQ(run.status, 0) << run.output;
    gamerun::ExpectNoScriptFault(run);
}

// The text with its one occurrence of what replaced.
std::string ReplaceOnce(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// The front end with a home button that opens the boost loadout (the menus
// have no way to it yet).
std::string WithLoadoutButton(std::string text) {
    text = ReplaceOnce(text, R"({ "prefab": "TextButton", "gameObject": "StatsButton",)",
                       R"({ "prefab": "TextButton", "gameObject": "OpenLoadout", "position": [330, 250, 0],
              "parameters": { "text": "BOOSTS", "fontSize": 36, "width": 200, "height": 70, "sound": null,
                              "onClick": [{ "target": "TriggerToggle", "method": "Trigger" }] },
              "components": [{ "script": "TriggerToggle", "fields": { "target": "Boost Loadout/Panel" } }] },
            { "prefab": "TextButton", "gameObject": "StatsButton",)");
    return text;
}

TEST(ProgressionBoot, TheLoadoutsFirstOpeningGivesThreeUnitsOfEveryBoostOnceAndTheyAreKeptOverALaunch) {
    TempFolder folder("progression-boot-loadout");
    ASSERT_EQ(gamerun::BuildEditedGame(folder.Path(), "level1.json", WithLoadoutButton).status, 0);
    gamerun::StartPastTheTutorial(folder.Path());
    const std::string open = "frame 1 wait-object OpenLoadout 600\nframe 60 tap-object OpenLoadout\n";
    folder.Write("first.input", open + "frame 90 app resign\nframe 91 app active\n");
    ExpectClean(gamerun::PlayGame(folder.Path(), 200,
                                  "--input " + Quote((folder.Path() / "first.input").string()),
                                  folder.Path() / "bundle", "320x240@1"));
    const fs::path savePath = folder.Path() / "home" / "Documents" / "save.txt";
    std::string save = ReadText(savePath);
    EXPECT_EQ(gamerun::SavedValue(save, "UpgradeGrantApplied"), "True");
    for (const char* row : {"Row11", "Row12", "Row13", "Row14", "Row15"})
        EXPECT_EQ(gamerun::SavedValue(save, row).substr(0, 2), "3,") << row << " in\n" << save;

    // A second launch reads them back, and opening it again gives nothing more.
    folder.Write("second.input", open + "frame 90 app resign\nframe 91 app active\n");
    ExpectClean(gamerun::PlayGame(folder.Path(), 200, "--input " + Quote((folder.Path() / "second.input").string()),
                                  folder.Path() / "bundle", "320x240@1"));
    save = ReadText(savePath);
    for (const char* row : {"Row11", "Row12", "Row13", "Row14", "Row15"})
        EXPECT_EQ(gamerun::SavedValue(save, row).substr(0, 2), "3,") << row;
}

namespace skiprun {

// A player past the tutorial two missions into his level (both seen on
// the panel), with 20 of the second currency and three missions far from
// met, each skipped for 5.
std::vector<std::pair<std::string, std::string>> TwoThirdsIntoTheLevel() {
    std::vector<std::pair<std::string, std::string>> entries = {
        {"MissionVersion", "4"},           {"MissionCompletedCount", "2"}, {"MissionAssignedCount", "5"},
        {"MissionAcknowledgedCount", "2"}, {"SecondCurrencyBalance", "20"}};
    const char* slots[3][2] = {{"1", "5000"}, {"22", "500"}, {"16", "500"}};
    for (int slot = 0; slot < 3; ++slot) {
        const std::string key = "Mission" + std::to_string(slot);
        for (const auto& [field, value] : std::vector<std::pair<const char*, std::string>>{
                 {"Type", slots[slot][0]}, {"Target", slots[slot][1]}, {"SkipCost", "5"}, {"SingleRun", "False"},
                 {"Start", "0"}, {"Current", "0"}, {"Displayed", "0"}, {"Flags", "4"}})
            entries.emplace_back(key + field, value);
    }
    return gamerun::WithTutorialDone(entries);
}

}  // namespace skiprun

// A run first (the panel is read-only only from the launch's loading to the
// first run), then the panel: the first row's skip is bought, its mission
// completes and is replaced, the level's third step completes the level and
// its reward is granted.
TEST(ProgressionBoot, BackFromARunASkipBoughtOnThePanelCompletesTheLevelAndGrantsItsReward) {
    TempFolder folder("progression-boot-skip");
    fs::create_directories(folder.Path() / "home" / "Documents");
    folder.Write("home/Documents/save.txt", gamerun::SaveFile(skiprun::TwoThirdsIntoTheLevel()));
    folder.Write("skip.input",
                 "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\nframe 156 swipe left 3\n"
                 "frame 169 swipe right 3\nframe 182 swipe right 3\nframe 192 swipe up 3\n"
                 // Each reward notice the map's reveal opens closed; the
                 // menu button takes a tap once the reveal has arrived.
                 "frame 267 wait-object PlainContinue 1500\nframe 1 wait-pressable LeaveButton 1500 closing PlainContinue\n"
                 "frame 20 tap-object LeaveButton\n"
                 "frame 56 wait-object MissionsButton 900\nframe 90 tap-object MissionsButton\n"
                 "frame 91 wait-object MissionSkip 300\nframe 60 tap-object MissionSkip\n"
                 "frame 240 app resign\nframe 241 app active\nframe 250 quit\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 2600,
                                            "--seed 7 --input " + Quote((folder.Path() / "skip.input").string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ExpectClean(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<std::string> panel = gamerun::SummaryList(summary, "mission panel");
    // The skipped row is replaced by the fixed list's sixth mission.
    EXPECT_EQ(panel, (std::vector<std::string>{"shown A NEW MISSION, DEFEAT 500 ENEMIES, COMPLETE 500 RING TRAILS level 0",
                                               "level step 3", "reward missionreward1", "slide 0 LAUNCH OFF 5 SPRINGS"}))
        << summary;
    // The level's reward reaches the player through its notice.
    const std::vector<std::string> rewards = gamerun::SummaryList(summary, "reward events");
    EXPECT_NE(std::find(rewards.begin(), rewards.end(), "Notice(22, missionreward1, 1, 0)"), rewards.end()) << summary;
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "MissionCompletedCount"), "3");
    EXPECT_EQ(gamerun::SavedValue(save, "MissionAcknowledgedCount"), "3");
    EXPECT_EQ(gamerun::SavedValue(save, "SecondCurrencyBalance"), "15");
    EXPECT_EQ(gamerun::SavedValue(save, "Mission0Type"), "15");
}

}  // namespace
}  // namespace progressionboot
