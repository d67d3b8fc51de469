// The demo content pack on the boot road, played by the player on the
// game's content over two launches on one home of a player past the
// tutorial: the first run offers no pack yet; after the second run,
// back in the menu, the pack shipped in the streaming folder becomes
// current, its start pop-up shows with the pack's title and its panel
// reading "0/10", and the save file holds its state Started under the
// pack's state key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace contentpackboot {
namespace {

using namespace databuilder_test;

// The first run's steering to its death on the third wall, and the way
// back to the menu from the post-run panel once the map's reveal has
// arrived: each reward notice it opens on the way closed, then the menu
// button, which the map's lock holds off until then.
constexpr const char* kRunToMenu =
    "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\nframe 156 swipe left 3\n"
    "frame 169 swipe right 3\nframe 182 swipe right 3\nframe 192 swipe up 3\n"
    "frame 267 wait-object PlainContinue 1500\nframe 1 wait-pressable LeaveButton 1500 closing PlainContinue\n"
    "frame 20 tap-object LeaveButton\n";
// The save is written as the application resigns.
constexpr const char* kSaveAndQuit = "frame 90 app resign\nframe 91 app active\nframe 100 quit\n";

// The entries' texts without their frames.
std::vector<std::string> Texts(const std::string& summary, const std::string& key) {
    std::vector<std::string> texts;
    for (const std::string& entry : gamerun::SummaryList(summary, key)) texts.push_back(entry.substr(entry.find(' ') + 1));
    return texts;
}

void ExpectClean(const RunResult& run) {
    EXPECT_EQ(run.status, 0) << run.output;
    gamerun::ExpectNoScriptFault(run);
}

TEST(ContentPackBoot, AfterTwoRunsTheShippedPackBecomesCurrentShowsItsStartPopupAndIsSavedAsStarted) {
    TempFolder folder("content-pack-boot");
    gamerun::StartPastTheTutorial(folder.Path());  // runs as every run after the first
    folder.Write("first.input", std::string(kRunToMenu) + kSaveAndQuit);
    const RunResult first = gamerun::PlayGame(folder.Path(), 2000,
                                              "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                                  Quote((folder.Path() / "first.input").string()),
                                              ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ExpectClean(first);
    // One run: no pack may be offered yet.
    const std::string firstSummary = ReadText(folder.Path() / "summary.json");
    EXPECT_TRUE(gamerun::SummaryList(firstSummary, "pack current").empty()) << firstSummary;
    EXPECT_EQ(gamerun::SavedValue(ReadText(folder.Path() / "home" / "Documents" / "save.txt"), "__demospringPackState"), "");

    // The second run ends in the menu, where the pack's start pop-up opens.
    folder.Write("second.input", std::string(kRunToMenu) + "frame 56 wait-object PopupContent 900\n" + kSaveAndQuit);
    const RunResult second = gamerun::PlayGame(folder.Path(), 2000,
                                               "--now 2026-01-01T12:10:00Z --seed 7 --input " +
                                                   Quote((folder.Path() / "second.input").string()),
                                               ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ExpectClean(second);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(Texts(summary, "pack current"), std::vector<std::string>{"demo"}) << summary;
    EXPECT_EQ(Texts(summary, "pack popups"), std::vector<std::string>{"1 demo"}) << summary;
    EXPECT_EQ(Texts(summary, "pack panel"), std::vector<std::string>{"0/10"}) << summary;
    // The pack became current in the menu, after the run's end.
    const std::vector<double> states = gamerun::SummaryNumbers(summary, "states");
    ASSERT_GE(states.size(), 2u) << summary;
    EXPECT_EQ(states.back(), 1) << summary;
    const std::vector<std::string> current = gamerun::SummaryList(summary, "pack current");
    ASSERT_FALSE(current.empty()) << summary;
    EXPECT_GT(std::stod(current.front()), states[states.size() - 2]) << summary;

    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "I000"), "2") << save;
    EXPECT_EQ(gamerun::SavedValue(save, "__demospringPackState"), "Started") << save;
    EXPECT_FALSE(gamerun::SavedValue(save, "__demospringPackStart").empty()) << save;
}

}  // namespace
}  // namespace contentpackboot
