// The track's capsules on the game's content, played by the player: on a
// home past the tutorial a run keeps to the middle lane past the opening's
// walls, then swipes to the right lane, where a random capsule stands; the
// hero takes it there with the sound of what it granted, and it vanishes
// on contact. The summary lists the capsules placed and taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace pickupboot {
namespace {

using namespace databuilder_test;

std::string Frame(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", n);
    return name;
}

// The capsule's blue pixels beside the hero's body: the capsule is lighter
// and greener than the hero's own blue, whose columns are left out.
int CapsulePixelsBesideTheHero(const CapturedFrame& frame) {
    int heroLeft = frame.image.width, heroRight = -1;
    for (int y = 0; y < frame.image.height; ++y)
        for (int x = 0; x < frame.image.width; ++x)
            if (CapturedFrame::Near(frame.At(x, y), {45, 105, 215}, 15)) {
                heroLeft = std::min(heroLeft, x);
                heroRight = std::max(heroRight, x);
            }
    int count = 0;
    for (int y = 0; y < frame.image.height; ++y)
        for (int x = 0; x < frame.image.width; ++x) {
            if (x >= heroLeft - 2 && x <= heroRight + 2) continue;
            const std::array<int, 3> c = frame.At(x, y);
            count += c[2] >= 200 && c[1] >= 120 && c[0] < 100 && c[2] > c[0] + 100;
        }
    return count;
}

TEST(PickupBoot, TheHeroSwipesToTheRightLaneAndTakesItsCapsuleWithTheSoundOfWhatItGranted) {
    TempFolder folder("pickup-boot");
    gamerun::StartPastTheTutorial(folder.Path());
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "capsule-run.input";
    const RunResult run = gamerun::PlayGame(folder.Path(), 400,
                                            "--seed 9 --input " + Quote(script.string()) + " --capture " +
                                                Quote(folder.Path().string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    // Every capsule spot of the track laid so far holds a random capsule.
    const std::vector<std::string> placed = gamerun::SummaryList(summary, "pickups placed");
    ASSERT_FALSE(placed.empty()) << summary;
    for (const std::string& entry : placed) EXPECT_NE(entry.find(" capsule 2048 at "), std::string::npos) << entry;

    // One capsule taken, with the clip of the power it drew.
    const std::vector<std::string> taken = gamerun::SummaryList(summary, "pickups taken");
    ASSERT_EQ(taken.size(), 1u) << summary;
    const std::string& pickup = taken[0];
    const struct {
        const char* power;
        const char* sound;
    } powers[] = {{"magnet", "MagnetPickup"}, {"shield", "ShieldPickup"}, {"ring bonus", "RingBonusPickup"}};
    int matches = 0;
    for (const auto& p : powers)
        matches += pickup.find(std::string(" capsule 2048 ") + p.power + " sound " + p.sound) != std::string::npos;
    EXPECT_EQ(matches, 1) << pickup;

    // Taken on the right lane (2), where the swipe took the hero from the
    // middle one; the run goes on.
    const int takenAt = std::stoi(pickup);
    const int first = static_cast<int>(std::stod(gamerun::SummaryValue(summary, "hero first frame")));
    const std::vector<double> lanes = gamerun::SummaryNumbers(summary, "hero lanes");
    ASSERT_GT(lanes.size(), size_t(takenAt - first)) << summary;
    EXPECT_EQ(lanes.front(), 1.0);
    EXPECT_EQ(lanes[size_t(takenAt - first)], 2.0) << summary;
    EXPECT_EQ(gamerun::EventCount(summary, "RunEnded"), 0u) << summary;

    // The frames: the capsule stands beside the hero before he reaches it,
    // and is gone once he took it.
    EXPECT_GT(CapsulePixelsBesideTheHero(CapturedFrame(folder.Path() / Frame(takenAt - 11))), 100);
    for (int after : {7, 19, 31})
        EXPECT_EQ(CapsulePixelsBesideTheHero(CapturedFrame(folder.Path() / Frame(takenAt + after))), 0) << after;
}

}  // namespace
}  // namespace pickupboot
