// The rings drawn on the game's content, played by the player: once the
// play button starts a run, the captured frames show the ring sheet's gold
// over the track where the middle lane's lines lie, which the menus before
// never show.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace ringdrawboot {
namespace {

using namespace databuilder_test;

// The ring sheet's gold, blended or not: green at four fifths of red, little
// blue (the beacon's orange has less green, the hero's head more blue).
bool IsRingGold(const std::array<int, 3>& c) {
    return c[0] > 150 && c[1] * 100 >= c[0] * 76 && c[1] * 100 <= c[0] * 84 && c[2] * 4 < c[0];
}

// Counted below the screen's top sixth (rows count from the bottom), where
// the home's buttons and the HUD's ring counter show their icons (the
// wheel's and the ring's gold).
int GoldPixels(const fs::path& png) {
    const CapturedFrame frame(png);
    int count = 0;
    for (int y = 0; y < frame.image.height - frame.image.height / 6; ++y)
        for (int x = 0; x < frame.image.width; ++x) count += IsRingGold(frame.At(x, y));
    return count;
}

fs::path FrameFile(const fs::path& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return folder / name;
}

TEST(RingDrawBoot, ARunShowsTheRingLinesOnTheTrackInTheRingSheetsGold) {
    TempFolder folder("ring-draw-boot");
    gamerun::StartPastTheTutorial(folder.Path());  // a run as every run after the first
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    folder.Write("run.input", "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\n");
    const RunResult run = gamerun::PlayGame(
        folder.Path(), 240,
        "--input " + Quote((folder.Path() / "run.input").string()) + " --capture " + Quote(capture.string()),
        ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::string drawn = gamerun::SummaryValue(summary, "rings drawn");
    ASSERT_FALSE(drawn.empty()) << summary;
    EXPECT_GE(std::stod(drawn), 8.0) << summary;

    // The menus before the tap show no gold; the run after it does, in most
    // of its frames (lines come and go as the hero collects them).
    EXPECT_EQ(GoldPixels(FrameFile(capture, 55)), 0);
    int framesWithRings = 0, most = 0;
    for (int frame = 120; frame <= 240; frame += 10) {
        const int gold = GoldPixels(FrameFile(capture, frame));
        framesWithRings += gold >= 20;
        most = std::max(most, gold);
    }
    EXPECT_GE(framesWithRings, 3) << "most gold pixels in a frame: " << most;
}

}  // namespace
}  // namespace ringdrawboot
