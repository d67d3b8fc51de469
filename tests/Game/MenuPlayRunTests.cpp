// The menus played by the player on the game's content: the home panel
// shows once the menus are reached, a tap on its play button starts the
// run, the pause button halts it and the pause panel shows, whose home
// button leaves the run for the menus; a web link of a remote notification
// at home is refused (its host is not allowed), one that comes while the
// run is halted waits for home. The statistics button opens its panel, the
// back button goes back to home.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace menuplay {
namespace {

using namespace databuilder_test;
using gamerun::SummaryList;

// The frame a report line "<text> frame=N" of the log gives, -1 when absent.
int FrameOf(const std::string& log, const std::string& text) {
    const size_t at = log.find(text + " frame=");
    return at == std::string::npos ? -1 : std::stoi(log.substr(at + text.size() + 7));
}

TEST(MenuPlay, PlayStartsTheRunPauseHaltsItAndEachStartPanelIsAnnounced) {
    TempFolder folder("menu-play");
    folder.Write("play.input",
                 "frame 45 notify remote {\"link\": \"url:https://elsewhere.example/offer\"}\n" +
                     gamerun::kFirstMenuAnswered +
                     "frame 18 tap-object PlayButton\n"
                     "frame 18 wait-event RunStarted\n"
                     "frame 29 tap-object PauseButton\n"
                     "frame 44 notify remote {\"link\": \"url:https://later.example/offer\"}\n"
                     "frame 69 tap-object HomeButton\n");
    const RunResult run = RunCommand(
        Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(std::string(ORVAN_GAME_BUNDLE_DIR)) + " --home " +
        Quote((folder.Path() / "home").string()) + " --screen 320x240@1 --frames 300 --input " +
        Quote((folder.Path() / "play.input").string()) + " --summary " + Quote((folder.Path() / "summary.json").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "flow states"), (std::vector<std::string>{"0 → 1", "1 → 2", "2 → 3", "3 → 1"}))
        << summary;
    EXPECT_EQ(SummaryList(summary, "menu events"),
              (std::vector<std::string>{"MenuOpened", "PanelShown(Home)", "ScreenClosing(InputChoiceScreen)", "MenuClosed", "PanelShown(Pause)",
                                        "MenuOpened", "PanelShown(Home)"}))
        << summary;

    // Each panel is announced five frames after the state that shows it.
    const int menu = FrameOf(run.output, "FlowRunReport GameFlowStateChanged(1)");
    ASSERT_GT(menu, 0) << run.output;
    EXPECT_EQ(FrameOf(run.output, "MenuRunReport PanelShown(Home)"), menu + 5);
    // PLAY starts the run once the menu camera has arrived at the run's
    // start (at once when its move takes no time); the pause comes 29
    // frames into the run.
    const int running = FrameOf(run.output, "FlowRunReport GameFlowStateChanged(2)");
    const int played = gamerun::FirstWaitFound(summary) + 18;
    const std::vector<std::string> moves = SummaryList(summary, "menu camera moves");
    ASSERT_EQ(moves.size(), 2u) << summary;
    const int arrived = std::stoi(moves[1]);
    EXPECT_GE(arrived, played);
    EXPECT_GE(running, arrived);
    EXPECT_LE(running, arrived + 3);
    const int started = FrameOf(run.output, "FlowRunReport RunStarted");
    EXPECT_GE(started, running);
    const int paused = FrameOf(run.output, "FlowRunReport GameFlowStateChanged(3)");
    EXPECT_GE(paused, started + 29);
    EXPECT_LE(paused, started + 32);
    EXPECT_EQ(FrameOf(run.output, "MenuRunReport PanelShown(Pause)"), paused + 5);

    // The link at home was refused and logged; the one in the halted run
    // waited for home, then was refused too.
    EXPECT_EQ(SummaryList(summary, "menu links"),
              (std::vector<std::string>{"refused https://elsewhere.example/offer", "refused https://later.example/offer"}))
        << summary;
    EXPECT_NE(run.output.find("PanelNavigator: refused link https://elsewhere.example/offer"), std::string::npos);
}

TEST(MenuPlay, TheStatisticsButtonOpensItsPanelAndBackReturnsHome) {
    TempFolder folder("menu-stats");
    const std::string script = (std::filesystem::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "stats-panel.input").string();
    const RunResult run = RunCommand(
        Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(std::string(ORVAN_GAME_BUNDLE_DIR)) + " --home " +
        Quote((folder.Path() / "home").string()) + " --screen 320x240@1 --frames 220 --input " + Quote(script) +
        " --capture " + Quote(folder.Path().string()) + " --summary " + Quote((folder.Path() / "summary.json").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "menu events"),
              (std::vector<std::string>{"MenuOpened", "PanelShown(Home)", "ScreenClosing(InputChoiceScreen)", "MenuClosed", "PanelShown(Stats)",
                                        "PanelShown(Home)"}))
        << summary;
    EXPECT_EQ(SummaryList(summary, "flow states"), (std::vector<std::string>{"0 → 1"})) << summary;

    // The statistics panel heads with the open mission furthest along and
    // names the kind of run the next one is.
    const std::vector<std::string> widgets = SummaryList(summary, "menu widgets");
    const auto has = [&](const std::string& prefix) {
        for (const std::string& line : widgets)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has("PlayKindLabel: ENDLESS RUN")) << summary;
    EXPECT_TRUE(has("MissionProgressWidget: ")) << summary;
    for (const std::string& line : widgets)
        if (line.rfind("MissionProgressWidget: ", 0) == 0) EXPECT_GT(line.size(), 30u) << line;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / gamerun::FrameName(gamerun::FirstWaitFound(summary) + 48)));
}


// The top centre of the home is the top bar's gap: no green round (the
// GUI texture start button stays off in the shipped menus), and taps there
// start nothing, on the home and on the options screen over it.
TEST(MenuPlay, TheTopCentreOfTheHomeShowsNoStartButtonAndATapThereStartsNoRun) {
    TempFolder folder("menu-go");
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    gamerun::StartPastTheTutorial(folder.Path());
    folder.Write("go.input",
                 "frame 60 tap 160 12\n"
                 "frame 100 tap-object OptionsButton\n"
                 "frame 150 tap 160 12\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 200,
                                            "--input " + Quote((folder.Path() / "go.input").string()) +
                                                " --capture " + Quote(capture.string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "flow states"), (std::vector<std::string>{"0 → 1"})) << summary;
    EXPECT_EQ(run.output.find("FlowRunReport RunStarted"), std::string::npos) << run.output;
    // Pixels from the lower left: the spot at (160, 12) from the top.
    const auto green = [](std::array<int, 3> c) { return c[1] > 120 && c[1] > c[0] + 40 && c[1] > c[2] + 30; };
    for (int frame : {58, 148}) EXPECT_FALSE(green(CapturedFrame(capture / gamerun::FrameName(frame)).At(160, 228))) << frame;
}

}  // namespace
}  // namespace menuplay
