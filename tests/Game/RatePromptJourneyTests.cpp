// The rating prompt's pacing by the player's runs, as a player meets it on
// the shipped content: on the home the guided second run leaves, the prompt
// asks once four runs are played (Data/Game/Runs/rate-again.input, answered
// "LATER"), then keeps away until five more are behind it, across a quit
// and a relaunch (Data/Game/Runs/rate-again-relaunch.input): the runs at
// its last show are kept in the save, so the relaunch neither asks at once
// nor forgets it was asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace ratepromptjourney {
namespace {

using namespace databuilder_test;
namespace fs = std::filesystem;

RunResult Play(const fs::path& folder, const std::string& script, int frames, const std::string& captured) {
    fs::create_directories(folder / "capture");
    const fs::path input = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / script;
    return gamerun::PlayGame(folder, frames,
                             "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(input.string()) + " --capture " +
                                 Quote((folder / "capture").string()) + " --capture-frames " + captured,
                             ORVAN_GAME_BUNDLE_DIR, "320x240@1");
}

std::string Saved(const fs::path& folder) { return ReadText(folder / "home" / "Documents" / "save.txt"); }

// The prompt's green RATE button, in the middle of its panel (from the
// bottom, as the frame's points count).
int RateButtonPixels(const fs::path& folder, int frame) {
    const CapturedFrame shot(folder / "capture" / gamerun::FrameName(frame));
    int count = 0;
    for (int y = 128; y < 148; ++y)
        for (int x = 130; x < 190; ++x) {
            const std::array<int, 3> c = shot.At(x, y);
            count += c[1] > 150 && c[0] < 120 && c[2] < 120;
        }
    return count;
}

void ExpectCleanRun(const RunResult& run) {
    ASSERT_EQ(run.status, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    gamerun::ExpectNoScriptFault(run);
}

TEST(RatePromptJourney, TheRatingPromptAsksAfterTheFourthRunAndAgainFiveRunsLaterAcrossARelaunch) {
    TempFolder folder("rate-prompt-journey");
    const RunResult guided = gamerun::GuidedRunHome(folder.Path());
    ASSERT_EQ(guided.status, 0) << guided.output;
    ASSERT_EQ(gamerun::SavedValue(Saved(folder.Path()), "I000"), "2");

    // Four runs, the prompt after the player's fourth, answered later; two
    // more without it; the options' quit.
    const RunResult first = Play(folder.Path(), "rate-again.input", 3400, "1400-1600");
    ExpectCleanRun(first);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(gamerun::SummaryList(summary, "popup triggers"),
              (std::vector<std::string>{"CloudReminderTrigger", "RatePromptTrigger"}))
        << summary;
    const std::vector<int> home = gamerun::EventFrames(summary, "QuitRun");
    ASSERT_EQ(home.size(), 4u) << summary;
    const int later = gamerun::InputLineFrame(summary, "frame 30 tap-object RateLaterButton");
    EXPECT_GT(later, home[1]);
    EXPECT_LT(later, gamerun::EventFrames(summary, "RunStarted")[2]);
    ASSERT_GE(later, 1401);
    ASSERT_LE(later, 1600);
    EXPECT_GT(RateButtonPixels(folder.Path(), later - 1), 300);
    const std::string saved = Saved(folder.Path());
    EXPECT_EQ(gamerun::SavedValue(saved, "I000"), "6");
    EXPECT_EQ(gamerun::SavedValue(saved, "PopupLastShownRunsRatePromptTrigger"), "4");
    EXPECT_EQ(gamerun::SavedValue(saved, "RateKeepAsking"), "1");
    EXPECT_EQ(gamerun::SavedValue(saved, "RateAnswerCount"), "1");

    // Launched again: the seventh and eighth runs go home without it, the
    // ninth (five since it asked) brings it back, under the starter
    // bundle's offer; declined, it is off for good.
    const RunResult second = Play(folder.Path(), "rate-again-relaunch.input", 2500, "2040-2170");
    ExpectCleanRun(second);
    const std::string again = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(gamerun::SummaryList(again, "popup triggers"), (std::vector<std::string>{"RatePromptTrigger"})) << again;
    const std::vector<int> back = gamerun::EventFrames(again, "QuitRun");
    ASSERT_EQ(back.size(), 3u) << again;
    const std::vector<std::string> menus = gamerun::SummaryList(again, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(RatePromptScreen)"), 1) << again;
    const int declined = gamerun::InputLineFrame(again, "frame 30 tap-object RateDeclineButton");
    EXPECT_GT(declined, back[2]);
    ASSERT_GE(declined, 2041);
    ASSERT_LE(declined, 2170);
    EXPECT_GT(RateButtonPixels(folder.Path(), declined - 1), 300);
    const std::string last = Saved(folder.Path());
    EXPECT_EQ(gamerun::SavedValue(last, "I000"), "9");
    EXPECT_EQ(gamerun::SavedValue(last, "PopupLastShownRunsRatePromptTrigger"), "9");
    EXPECT_EQ(gamerun::SavedValue(last, "RateKeepAsking"), "0");
    EXPECT_EQ(gamerun::SavedValue(last, "RateAnswerCount"), "2");
}

}  // namespace
}  // namespace ratepromptjourney
