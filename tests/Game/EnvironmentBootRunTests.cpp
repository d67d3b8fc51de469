// The environment phases on the boot road: the first run played by the
// player on the game's content. The first level ready announces phase 0,
// the run's start one frame after RunStarted announces its section and
// moves the phase on to 1, and the lighting's phase light takes each
// phase's colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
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
}

}  // namespace
}  // namespace environmentboot
