// The game on the screens a player holds: a phone upright (the player's
// default screen), the same phone turned, and a tablet. The content is laid
// out sideways, so every one of them shows it in landscape, whole, and the
// play button's tap lands on the button there.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace phonescreen {
namespace {

namespace fs = std::filesystem;
using namespace databuilder_test;

// The first run's opening: the home menu and its input choice answered,
// then the play button's tap.
constexpr int kFrames = 130;

RunResult PlayOpening(const TempFolder& folder, const std::string& screen) {
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "first-run.input";
    // No --screen at all for the default one.
    return RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_GAME_BUNDLE_DIR) + " --home " +
                      Quote((folder.Path() / "home").string()) + (screen.empty() ? "" : " --screen " + screen) +
                      " --frames " + std::to_string(kFrames) + " --now 2026-01-01T12:00:00Z --seed 7 --input " +
                      Quote(script.string()) + " --capture " + Quote(folder.Path().string()) + " --summary " +
                      Quote((folder.Path() / "summary.json").string()));
}

TEST(PhoneScreen, EveryScreenShowsTheGameInLandscapeWholeAndItsPlayButtonTakesTheTap) {
    struct Case {
        const char* screen;  // "" the player's default, a phone held upright
        int width, height;   // the frame, in pixels
    };
    const Case cases[] = {{"", 1334, 750}, {"667x375@2", 1334, 750}, {"1024x768@2", 2048, 1536}};
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.screen ? c.screen : "default screen");
        TempFolder folder("phone-screen");
        const RunResult run = PlayOpening(folder, c.screen);
        ASSERT_EQ(run.status, 0) << run.output;
        const CapturedFrame home(folder.Path() / gamerun::FrameName(50));
        EXPECT_EQ(home.image.width, c.width);
        EXPECT_EQ(home.image.height, c.height);
        // The tap went where the button is, inside the turned screen (in
        // points), and started the run.
        const std::string summary = ReadText(folder.Path() / "summary.json");
        std::smatch at;
        ASSERT_TRUE(std::regex_search(summary, at,
                                      std::regex("tap-object PlayButton\",\\s*\"frame\": \\d+,\\s*\"x\": ([0-9.]+),"
                                                 "\\s*\"y\": ([0-9.]+)")))
            << summary;
        const double x = std::stod(at[1]), y = std::stod(at[2]);
        EXPECT_GT(x, 0);
        EXPECT_LT(x, c.width / 2);
        EXPECT_GT(y, 0);
        EXPECT_LT(y, c.height / 2);
        EXPECT_EQ(gamerun::EventCount(summary, "RunStarted"), 1u) << summary;
    }
}

}  // namespace
}  // namespace phonescreen
