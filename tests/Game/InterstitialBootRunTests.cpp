// The interstitials outside the run in the game's boot played by the player,
// on the content with the age gate on, at the launch after the one whose
// player passed the gate (until then adverts stay blocked): the first menu asks for the main menu's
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
        ASSERT_EQ(gamerun::BuildGameWithAgeGate(folder.Path()).status, 0);
        folder.Write("gate.input", "frame 60 tap-object AgeGateYesButton\nframe 80 app background\nframe 81 app active\n");
        const RunResult first = gamerun::PlayGame(folder.Path(), 90,
                                                  "--input " + Quote((folder.Path() / "gate.input").string()),
                                                  folder.Path() / "bundle", "320x240@1");
        ASSERT_EQ(first.status, 0) << first.output;
        // The tutorial still to come, the menu asks how he plays first.
        std::string script = gamerun::kFirstMenuAnswered;
        for (int i = 0; i < opens; ++i)
            script += "frame " + std::to_string(18 + 40 * i) + " tap-object InfoButton\nframe " +
                      std::to_string(38 + 40 * i) + " tap-object CloseButton\n";
        folder.Write("info.input", script);
        const RunResult run = gamerun::PlayGame(folder.Path(), 220,
                                                "--input " + Quote((folder.Path() / "info.input").string()),
                                                folder.Path() / "bundle", "320x240@1");
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string summary = ReadText(folder.Path() / "summary.json");
        const std::vector<std::string> calls = gamerun::SummaryList(summary, "ads calls");
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "adsShowMainMenuInterstitial"), opens) << summary;
        // Each shown interstitial goes to analytics, counted from 1 each launch.
        std::vector<std::string> shown;
        for (const std::string& line : gamerun::SummaryList(summary, "analytics relay"))
            if (line.rfind("AdShown(", 0) == 0) shown.push_back(line.substr(line.find(",adCount=")));
        std::vector<std::string> expected;
        for (int i = 1; i <= opens; ++i)
            expected.push_back(",adCount=" + std::to_string(i) + ",adCountAll=" + std::to_string(i) + ",contextName=");
        ASSERT_EQ(shown.size(), expected.size()) << summary;
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].rfind(expected[i], 0), 0u) << shown[i];
    }
}

}  // namespace
}  // namespace interstitialboot
