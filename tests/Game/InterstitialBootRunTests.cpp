// The interstitials outside the run in the game's boot played by the player,
// at the launch after the one whose player passed the age gate (until then
// adverts stay blocked): the first menu asks for the main menu's
// interstitial once, and the info page asks again each time it opens after
// its first (headless no advert is ready, so nothing covers the frames).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace interstitialboot {
namespace {

using namespace databuilder_test;

TEST(InterstitialBoot, TheFirstMenuAndEveryReopeningOfTheInfoPageAskForTheInterstitial) {
    for (const int opens : {1, 2}) {
        TempFolder folder("interstitial-boot-" + std::to_string(opens));
        folder.Write("gate.input", "frame 60 tap-object AgeGateOldEnough\nframe 70 app background\nframe 71 app active\n");
        const RunResult first = gamerun::PlayGame(folder.Path(), 80,
                                                  "--input " + Quote((folder.Path() / "gate.input").string()),
                                                  ORVAN_GAME_BUNDLE_DIR, "320x240@1");
        ASSERT_EQ(first.status, 0) << first.output;
        std::string script;
        for (int i = 0; i < opens; ++i)
            script += "frame " + std::to_string(60 + 40 * i) + " tap-object InfoButton\nframe " +
                      std::to_string(80 + 40 * i) + " tap-object CloseButton\n";
        folder.Write("info.input", script);
        const RunResult run = gamerun::PlayGame(folder.Path(), 140,
                                                "--input " + Quote((folder.Path() / "info.input").string()),
                                                ORVAN_GAME_BUNDLE_DIR, "320x240@1");
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string summary = ReadText(folder.Path() / "summary.json");
        const std::vector<std::string> calls = gamerun::SummaryList(summary, "ads calls");
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "adsShowMainMenuInterstitial"), opens) << summary;
    }
}

}  // namespace
}  // namespace interstitialboot
