// The rings drawn on the game's content, played by the player: once the
// play button starts a run, the captured frames show the ring sheet's gold
// over the track where the middle lane's lines lie, which the menus before
// never show. Until a run's shots take the screen from the start-up
// scene's camera, the content is built here with that camera drawn first,
// so that the rendering rig's run view is the one captured.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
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

int GoldPixels(const fs::path& png) {
    const CapturedFrame frame(png);
    int count = 0;
    for (int y = 0; y < frame.image.height; ++y)
        for (int x = 0; x < frame.image.width; ++x) count += IsRingGold(frame.At(x, y));
    return count;
}

fs::path FrameFile(const fs::path& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return folder / name;
}

// The game's content with the start-up camera drawn before the rig's.
fs::path BuildWithRigViewOnTop(TempFolder& folder) {
    const fs::path source = folder.Path() / "source";
    fs::copy(fs::path(ORVAN_DATA_SOURCE_DIR) / "Game", source, fs::copy_options::recursive);
    std::ifstream in(source / "mainData.json");
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string data = text.str();
    const std::string camera = "\"fields\": { \"m_ClearFlags\": 2, \"m_BackGroundColor\": [0.1, 0.12, 0.2, 1],";
    const size_t at = data.find(camera);
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(data.find(camera, at + 1), std::string::npos);
    if (at != std::string::npos) data.insert(at + std::string("\"fields\": { ").size(), "\"m_Depth\": -3, ");
    folder.Write("source/mainData.json", data);
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --source " + Quote(source.string()) +
                                       " --shared " + Quote(ORVAN_DATA_SOURCE_DIR) + " --out " +
                                       Quote((bundle / "Data").string()) + " --fonts " + Quote(ORVAN_FONT_DIR));
    EXPECT_EQ(built.status, 0) << built.output;
    return bundle;
}

TEST(RingDrawBoot, ARunShowsTheRingLinesOnTheTrackInTheRingSheetsGold) {
    TempFolder folder("ring-draw-boot");
    const fs::path bundle = BuildWithRigViewOnTop(folder);
    ASSERT_FALSE(::testing::Test::HasFailure());
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    folder.Write("run.input", "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\n");
    const RunResult run = gamerun::PlayGame(
        folder.Path(), 240,
        "--input " + Quote((folder.Path() / "run.input").string()) + " --capture " + Quote(capture.string()),
        bundle, "320x240@1");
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
