// The panels around the run played by the player on the game's content: a
// tap on the play button starts the run, the pause button halts it, and the
// resume button counts 3, 2, 1 on real time before the run plays on. The
// home panel's corner fills its labels; the web reward's relay shows its
// visit button while the offer is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Game/CoverFrames.h"
#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace runpanelsboot {
namespace {

using namespace databuilder_test;
using gamerun::SummaryList;

// The number after "<text> <field>=" in the log, -1 when absent.
double ValueOf(const std::string& log, const std::string& text, const std::string& field) {
    const size_t at = log.find(text + " ");
    if (at == std::string::npos) return -1;
    const size_t value = log.find(field + "=", at);
    return value == std::string::npos ? -1 : std::stod(log.substr(value + field.size() + 1));
}

TEST(RunPanelsBoot, AResumedHaltCountsThreeSecondsOfRealTimeThenPlaysOn) {
    TempFolder folder("run-panels");
    folder.Write("play.input", gamerun::kFirstMenuAnswered +
                                   "frame 18 tap-object PlayButton\n"
                                   "frame 48 tap-object PauseButton\n"
                                   "frame 78 tap-object ResumeButton\n");
    const RunResult run = RunCommand(
        Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(std::string(ORVAN_GAME_BUNDLE_DIR)) + " --home " +
        Quote((folder.Path() / "home").string()) + " --screen 320x240@1 --frames 400 --input " +
        Quote((folder.Path() / "play.input").string()) + " --summary " + Quote((folder.Path() / "summary.json").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "flow states"), (std::vector<std::string>{"0 → 1", "1 → 2", "2 → 3", "3 → 2"}))
        << summary;
    EXPECT_EQ(SummaryList(summary, "panel events"), (std::vector<std::string>{"ResumeRequested", "CountdownFinished"}))
        << summary;

    // The request comes with the tap; the run goes on three real seconds
    // (and the countdown's first frame) later, in the frame that ends the count.
    const double requested = ValueOf(run.output, "PanelRunReport ResumeRequested", "frame");
    const int resumed = gamerun::FirstWaitFound(summary) + 78;
    EXPECT_GE(requested, resumed);
    EXPECT_LE(requested, resumed + 3);
    const double elapsed = ValueOf(run.output, "PanelRunReport CountdownFinished", "realtime") -
                           ValueOf(run.output, "PanelRunReport ResumeRequested", "realtime");
    EXPECT_NEAR(elapsed, 3.0, 0.1) << run.output;
    const int finished = static_cast<int>(ValueOf(run.output, "PanelRunReport CountdownFinished", "frame"));
    EXPECT_NE(run.output.find("FlowRunReport GameFlowStateChanged(2) frame=" + std::to_string(finished)),
              std::string::npos)
        << run.output;
}

// The web reward's offer switched on and open in a copy of the content whose
// options panel shows from the start: the relay beside the panel shows its
// visit button at its first frame, and a press marks the visit in the save
// file.
TEST(RunPanelsBoot, WithTheWebRewardOpenTheRelayShowsTheVisitButtonOnTheOptionsPanel) {
    TempFolder folder("run-panels-web");
    // No panel shows it, so the pause and options panels, which switch its
    // buttons as they show and hide, do not take them in this copy.
    const RunResult build = gamerun::BuildEditedGame(
        folder.Path(), {{"Prefabs/Options.json", gamerun::WithTheOptionsPanelShown},
                        {"level1.json", [](const std::string& level) {
                             std::string text = gamerun::WithoutThePanelsTakingTheirButtons(level);
                             const std::string offer = "\"script\": \"WebRewardOffer\", \"fields\": { ";
                             text.insert(text.find(offer) + offer.size(), "\"enabled\": 1, \"offerOpen\": 1, ");
                             return text;
                         }}});
    ASSERT_EQ(build.status, 0) << build.output;
    gamerun::StartPastTheTutorial(folder.Path());
    folder.Write("play.input", "frame 60 tap-object WebReward\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 80,
                                            "--input " + Quote((folder.Path() / "play.input").string()),
                                            folder.Path() / "bundle", "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_FALSE(gamerun::SavedValue(save, "WebRewardVisited").empty()) << save << run.output;
}

// The home panel's player corner fills itself as the menu starts: the
// current character's name sentence at the top of the selected character's
// card, and the current event's count against its goal ("0 / 0" while no
// event runs) on its bar's track under the missions' entry. The start-up's
// loading pages leave over the home, never over the start-up scene.
TEST(RunPanelsBoot, TheHomePanelNamesTheCharacterAndShowsTheEventCount) {
    TempFolder folder("run-panels-corner");
    gamerun::StartPastTheTutorial(folder.Path());
    const RunResult run = gamerun::PlayGame(folder.Path(), 40, "--capture " + Quote(folder.Path().string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    // The home, in force under the loading page, once the page has gone (37).
    coverframes::ExpectPagesLeaveOverTheSettledScreen(folder.Path(), 1, 41);
    const CapturedFrame frame(folder.Path() / "frame-000038.png");
    // Rows are counted from the bottom; both labels are empty in the scene.
    const auto count = [&frame](int x0, int y0, int x1, int y1, auto test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto c = frame.At(x, y);
                n += test(c[0], c[1], c[2]);
            }
        return n;
    };
    const auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
    EXPECT_GT(count(110, 152, 210, 168, white), 20) << "the name sentence";
    EXPECT_GT(count(15, 121, 75, 132, [](int r, int g, int b) { return CapturedFrame::Near({r, g, b}, {77, 77, 89}, 10); }),
              400)
        << "the event bar's track";
    EXPECT_GT(count(15, 121, 75, 132, white), 3) << "the event count";
}

}  // namespace
}  // namespace runpanelsboot
