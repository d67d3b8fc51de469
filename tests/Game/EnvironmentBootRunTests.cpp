// The environment phases on the boot road. The first run played by the
// player on the game's content: the first level ready announces phase 0,
// the run's start one frame after RunStarted announces its section and
// moves the phase on to 1, the lighting's phase light takes each phase's
// colour, and the backdrop and far hills reach each phase's look. Two run
// starts in one stay: phases 1 and 2, and the sky fading between them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace environmentboot {
namespace {

using namespace databuilder_test;
namespace fs = std::filesystem;

TEST(EnvironmentBoot, TheFirstLevelReadyGivesPhaseZeroAndTheRunStartTheNextPhase) {
    TempFolder folder("environment-boot");
    gamerun::StartPastTheTutorial(folder.Path());
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "first-run.input";
    const RunResult run = gamerun::PlayGame(folder.Path(), 480, "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                                                     Quote(script.string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    std::vector<std::string> events;
    std::vector<int> frames;
    for (const std::string& entry : gamerun::SummaryList(summary, "environment events")) {
        frames.push_back(std::stoi(entry.substr(0, entry.find(' '))));
        events.push_back(entry.substr(entry.find(' ') + 1));
    }
    std::vector<std::string> phases;
    for (const std::string& event : events)
        if (event.rfind("EnvironmentPhaseChanged", 0) == 0 || event.rfind("RunStartInfo", 0) == 0) phases.push_back(event);
    EXPECT_EQ(phases, (std::vector<std::string>{"EnvironmentPhaseChanged(0)", "RunStartInfo(0)", "EnvironmentPhaseChanged(1)"}))
        << summary;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "LevelReady") << summary;  // phase 0 came with the first level ready

    // Each RunStartInfo follows a RunStarted by one frame.
    std::vector<int> started, announced;
    for (const std::string& event : gamerun::SummaryList(summary, "events"))
        if (event.substr(event.find(' ') + 1) == "RunStarted") started.push_back(std::stoi(event) + 1);
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].rfind("RunStartInfo", 0) == 0) announced.push_back(frames[i]);
    EXPECT_EQ(announced, started) << summary;
    const std::vector<std::string> lights = gamerun::SummaryList(summary, "environment lights");
    EXPECT_EQ(lights, (std::vector<std::string>{"0: 1.00 1.00 1.00", "1: 1.00 0.55 0.20"}))
        << summary;
    // Once each phase's fades are over: section 0's backdrop in the phase's
    // tint, and the far hills on the phase's texture. Phase 0's fades are
    // cut short when the run starts before they end; and at the first level
    // ready the blend has no section to read yet (no run start, no hero on
    // the track), so the hills keep their authored phase 0 texture.
    const std::vector<std::string> visuals = gamerun::SummaryList(summary, "environment visuals");
    ASSERT_FALSE(visuals.empty()) << summary;
    EXPECT_EQ(visuals.back(), "1: backdrop 0 tint 0.80 0.50 0.30, hills PhaseTexture1") << summary;
    for (size_t i = 0; i + 1 < visuals.size(); ++i)
        EXPECT_EQ(visuals[i], "0: backdrop 0 tint 0.35 0.45 0.60, hills PhaseTexture0") << summary;
}

// Two run starts in one stay in the run scene (the second after a pause and
// home): phase 0 at the first level ready, 1 and 2 at the run starts, and
// the sky (the backdrop's top, in the frame's top-left corner) fading from
// phase 1's orange to phase 2's blue.
TEST(EnvironmentBoot, EachRunStartMovesTheWorldToTheNextPhaseAndTheBackdropFadesToIt) {
    TempFolder folder("environment-phases");
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    gamerun::StartPastTheTutorial(folder.Path());
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "phase-runs.input";
    const RunResult run = gamerun::PlayGame(folder.Path(), 400,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()) +
                                                " --capture " + Quote(capture.string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    std::vector<std::string> phases;
    std::vector<int> runStarts;
    for (const std::string& entry : gamerun::SummaryList(summary, "environment events")) {
        const std::string event = entry.substr(entry.find(' ') + 1);
        if (event.rfind("EnvironmentPhaseChanged", 0) == 0) phases.push_back(event);
        if (event.rfind("RunStartInfo", 0) == 0) runStarts.push_back(std::stoi(entry));
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"EnvironmentPhaseChanged(0)", "EnvironmentPhaseChanged(1)",
                                                "EnvironmentPhaseChanged(2)"}))
        << summary;
    ASSERT_EQ(runStarts.size(), 2u) << summary;
    EXPECT_EQ(gamerun::SummaryList(summary, "environment visuals").back(),
              "2: backdrop 0 tint 0.20 0.30 0.70, hills PhaseTexture2")
        << summary;

    // The backdrop's fade takes 1.5 s (45 frames): 50 frames after each run
    // start the sky holds the phase's look, 20 frames after the second it is
    // on its way from the one to the other.
    const auto sky = [&](int frame) { return CapturedFrame(capture / gamerun::FrameName(frame)).At(10, 229); };
    const std::array<int, 3> dusk = sky(runStarts[0] + 50), fading = sky(runStarts[1] + 20), night = sky(runStarts[1] + 50);
    EXPECT_GT(dusk[0], 180);
    EXPECT_LT(dusk[2], 80);
    EXPECT_LT(night[0], 60);
    EXPECT_GT(night[2], 150);
    EXPECT_LT(fading[0], dusk[0] - 20);
    EXPECT_GT(fading[0], night[0] + 20);
    EXPECT_GT(fading[2], dusk[2] + 20);
    EXPECT_LT(fading[2], night[2] - 20);
}

}  // namespace
}  // namespace environmentboot
