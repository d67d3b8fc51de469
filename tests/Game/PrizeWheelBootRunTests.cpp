// The prize wheel in the game's content, played by a new player: the home
// screen's wheel button opens the wheel's panel, whose free spin (the new
// player's first) turns the wheel until it stops with the rolled segment
// under the pointer; the prize is granted once and the granted-item screen
// shows over the wheel; the grant's report names the prize's source. The
// save then holds the first spin as taken, the prize's ISO date and the
// free spin counted.
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace prizewheelboot {
namespace {

using namespace databuilder_test;
using gamerun::SavedValue;
using gamerun::SummaryList;

// Pixels of the rectangle (x0, y0, x1, y1), from the top left, that differ
// between the two frames.
int Changed(const CapturedFrame& a, const CapturedFrame& b, int x0, int y0, int x1, int y1) {
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int row = a.image.height - 1 - y;
            changed += a.At(x, row) != b.At(x, row);
        }
    return changed;
}

int WhiteIn(const CapturedFrame& frame, int x0, int y0, int x1, int y1) {
    int white = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::array<int, 3> c = frame.At(x, frame.image.height - 1 - y);
            white += c[0] > 220 && c[1] > 220 && c[2] > 220;
        }
    return white;
}

// The frame of the only event of the name in the summary's "events", or -1.
int OnlyEventFrame(const std::string& summary, const std::string& name, int& count) {
    int frame = -1;
    count = 0;
    for (const std::string& event : SummaryList(summary, "events")) {
        const size_t space = event.find(' ');
        if (space == std::string::npos || event.substr(space + 1) != name) continue;
        frame = std::stoi(event.substr(0, space));
        ++count;
    }
    return frame;
}

std::string FramePath(const TempFolder& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return (folder.Path() / name).string();
}

TEST(PrizeWheelBoot, AFreeSpinTurnsTheWheelToTheRolledSegmentGrantsItOnceAndShowsTheGrantedItem) {
    TempFolder folder("wheel-boot");
    folder.Write("wheel.input",
                 gamerun::kFirstMenuAnswered + "frame 18 tap-object WheelButton\n"
                 "frame 88 tap-object FreeSpinButton\nframe 478 app resign\nframe 479 app active\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 570,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                                Quote((folder.Path() / "wheel.input").string()) + " --capture " +
                                                Quote(folder.Path().string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    EXPECT_EQ(SummaryList(summary, "menu events"),
              (std::vector<std::string>{"MenuOpened", "PanelShown(Home)", "ScreenClosing(InputChoiceScreen)", "MenuClosed", "PanelShown(PrizeWheel)",
                                        "MenuOpened"}))
        << summary;
    int ready = 0, awarded = 0, opened = 0;
    EXPECT_EQ(OnlyEventFrame(summary, "PrizeTableReady", ready), 2) << summary;
    const int awardFrame = OnlyEventFrame(summary, "ItemAwarded", awarded);
    EXPECT_EQ(awarded, 1) << summary;
    // The granted-item screen is asked for as the prize is granted.
    EXPECT_EQ(OnlyEventFrame(summary, "MenuOpened", opened), awardFrame) << summary;
    ASSERT_GT(awardFrame, 300) << summary;

    // One stop, with the rolled segment under the pointer.
    const std::vector<std::string> stops = SummaryList(summary, "wheel stops");
    ASSERT_EQ(stops.size(), 1u) << summary;
    std::smatch stop;
    ASSERT_TRUE(std::regex_match(stops[0], stop, std::regex("segment (\\d) stopped at (\\d+) under (\\d)"))) << stops[0];
    EXPECT_EQ(stop[1], stop[3]) << stops[0];

    // The disc turns, then rests through the 1.6 s before the grant (seen
    // above the pool beside the track, whose water moves behind the wheel);
    // the granted-item screen's title then shows over the wheel's top.
    const auto disc = [&](int frame) { return CapturedFrame(FramePath(folder, frame)); };
    EXPECT_GT(Changed(disc(200), disc(205), 90, 40, 230, 190), 1000);
    EXPECT_EQ(Changed(disc(awardFrame - 25), disc(awardFrame - 2), 90, 40, 230, 132), 0);
    EXPECT_GT(WhiteIn(disc(awardFrame + 20), 110, 42, 210, 62), WhiteIn(disc(awardFrame - 2), 110, 42, 210, 62) + 50);

    // The grant's report names the wheel and where its current prize came
    // from (2: the prize list, 3: the pool).
    int wheelGrants = 0;
    for (const std::string& report : SummaryList(summary, "analytics relay"))
        wheelGrants += std::regex_search(report, std::regex("^ResourceGained\\(.*,source=wheel [23],"));
    EXPECT_EQ(wheelGrants, 1) << summary;

    const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(SavedValue(saved, "wheel_first_spin_pending"), "False") << saved;
    EXPECT_EQ(SavedValue(saved, "wheel_free_spins_total"), "1") << saved;
    EXPECT_EQ(SavedValue(saved, "wheel_prize_date"), "2026-01-01T00:00:00Z") << saved;
}

}  // namespace
}  // namespace prizewheelboot
