// The in-run HUD's boost slots on the game's content, played by the player:
// the tutorial's run on a home past the guided stage, with a releasing step
// (kind 10) after the approach, shows the slots' hint over the upper left
// once that step starts, and not before. No boost is equipped, so the three
// slot icons stay hidden.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace loadoutboot {
namespace {

using namespace databuilder_test;

std::string Frame(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", n);
    return name;
}

// The hint's yellow text in the upper left of a 320 x 240 frame (rows from
// the bottom), below the ring counter's gold icon.
int HintPixels(const CapturedFrame& frame) {
    int count = 0;
    for (int y = 180; y < 216; ++y)
        for (int x = 0; x < 120; ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            count += c[0] > 200 && c[1] > 150 && c[2] < 110;
        }
    return count;
}

TEST(LoadoutBoot, ATutorialStepThatReleasesShowsTheBoostSlotsHint) {
    TempFolder folder("loadout-boot");
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "Prefabs/RunTutorial.json", [](std::string text) {
        const std::string approach = R"({"name": "Approach", "kind": 0, "valueA": 8192, "distance": 7, "valueB": 0},)";
        const size_t at = text.find(approach);
        // A longer approach, so that the releasing step comes after the
        // menu's fade-out at the hero's starting speed.
        if (at != std::string::npos)
            text.replace(at, approach.size(),
                         R"({"name": "Approach", "kind": 0, "valueA": 8192, "distance": 20, "valueB": 0}, {"name": "Boosts", "kind": 10, "distance": 5},)");
        return text;
    });
    ASSERT_EQ(built.status, 0) << built.output;
    folder.Write("home/Documents/save.txt", gamerun::SaveFile(gamerun::GuidedStageDoneEntries()));
    folder.Write("run.input", "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 200,
                                            "--now 2026-01-01T12:00:00Z --seed 5 --input " +
                                                Quote((folder.Path() / "run.input").string()) + " --capture " +
                                                Quote(folder.Path().string()),
                                            folder.Path() / "bundle", "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    // The second step (the releasing one) and its frame.
    std::vector<int> starts;
    for (const std::string& e : gamerun::SummaryList(summary, "events"))
        if (e.ends_with(" TutorialStepStarted")) starts.push_back(std::stoi(e));
    ASSERT_GE(starts.size(), 2u) << summary;
    const int released = starts[1];
    EXPECT_EQ(HintPixels(CapturedFrame(folder.Path() / Frame(released - 20))), 0);
    EXPECT_GE(HintPixels(CapturedFrame(folder.Path() / Frame(released + 20))), 8);
    EXPECT_GE(HintPixels(CapturedFrame(folder.Path() / Frame(released + 60))), 8);
}

}  // namespace
}  // namespace loadoutboot
