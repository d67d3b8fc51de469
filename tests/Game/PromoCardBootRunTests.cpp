// The promo cards in the game's content, played by a player past the
// tutorial: the home screen's promo button shows the chooser's next card
// on one of the two promo screens, with the card's text under the chooser's
// heading.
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

namespace promocardboot {
namespace {

using namespace databuilder_test;

// White pixels of the card's title line (x 100 to 220, y 25 to 40 from the top).
int TitleWhite(const TempFolder& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    const CapturedFrame image((folder.Path() / name).string());
    int white = 0;
    for (int y = 40; y < 55; ++y)
        for (int x = 100; x < 220; ++x) {
            const std::array<int, 3> c = image.At(x, image.image.height - 1 - y);
            white += c[0] > 220 && c[1] > 220 && c[2] > 220;
        }
    return white;
}

TEST(PromoCardBoot, TheHomeScreensPromoButtonShowsTheNextCardOnItsScreen) {
    TempFolder folder("promo-card-boot");
    gamerun::StartPastTheTutorial(folder.Path());
    folder.Write("promo.input", "frame 1 wait-object PlayButton 600\nframe 60 tap-object PromoButton\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 100,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                                Quote((folder.Path() / "promo.input").string()) + " --capture " +
                                                Quote(folder.Path().string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<std::string> shown = gamerun::SummaryList(summary, "promo cards");
    ASSERT_EQ(shown.size(), 1u) << summary;
    EXPECT_EQ(shown[0].rfind("shown promo_", 0) == 0 || shown[0] == "shown PromoVideo", true) << shown[0];
    const std::vector<std::string> menu = gamerun::SummaryList(summary, "menu events");
    EXPECT_NE(std::find(menu.begin(), menu.end(), "MenuOpened"), menu.end()) << summary;
    // The card's heading shows over the home screen once the screen is open.
    EXPECT_GT(TitleWhite(folder, 90), TitleWhite(folder, 50) + 50);
}

}  // namespace
}  // namespace promocardboot
