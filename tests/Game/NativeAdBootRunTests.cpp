// The native advert in the game played by the player: with the ads plug-in
// started (the player is past the age gate) its mediation fake answers with
// a scripted advert whose pictures are raw files; the advert's fields reach
// "NativeAdManager" once the plug-in starts, and when the results screen
// opens after a run the card shows beside it, with the title, the stars and
// the first frame of the main picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace nativeadboot {
namespace {

using namespace databuilder_test;
namespace fs = std::filesystem;

TEST(NativeAdBoot, TheScriptedAdvertReachesTheManagerAndItsCardShowsBesideTheResults) {
    TempFolder folder("native-ad-boot");
    folder.Write("home/Documents/save.txt",
                 gamerun::SaveFile(gamerun::WithTutorialDone({{"AgeGatePassed", "True"}, {"AgeGateAge", "0"},
                                                              {"AgeGateText", "S0"},
                                                              {"AgeGateAnsweredAt", "01/01/2026 11:00:00"}})));
    const std::string picture =
        "file://" + (fs::path(ORVAN_GAME_BUNDLE_DIR) / "Data" / "Raw" / "ads" / "native-card.gif").string();
    folder.Write("native-ad.json", "{\"title\": \"Sky Rally\", \"body\": \"Race the clouds\", \"cta\": \"Play now\", "
                                   "\"rating\": \"4.5\", \"image\": \"" + picture + "\", \"icon\": \"" + picture + "\"}");
    folder.Write("run.input",
                 "frame 60 tap-object PlayButton\nframe 156 swipe left 3\n"
                 "frame 169 swipe right 3\nframe 182 swipe right 3\nframe 192 swipe up 3\n"
                 "frame 1 wait-object ResultsTapButton 900\nframe 10 tap-object ResultsTapButton\n"
                 "frame 11 wait-pressable LeaveButton 900 closing PlainContinue\n");
    const RunResult run = gamerun::PlayGame(
        folder.Path(), 560,
        "--now 2026-01-01T12:00:00Z --seed 7 --native-ad " + Quote((folder.Path() / "native-ad.json").string()) +
            " --input " + Quote((folder.Path() / "run.input").string()) + " --capture " + Quote(folder.Path().string()),
        ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SendMessage: object"), std::string::npos) << run.output;
    // The fields reach the manager, counted and never logged.
    EXPECT_GE(gamerun::Count(run.output, "NativeAdManager: advert received, 6 fields"), 1u) << run.output;
    EXPECT_EQ(run.output.find("Sky Rally"), std::string::npos) << run.output;

    // Before the results no card; beside them, once the reward's notice over
    // them has closed, the card: the main picture's first frame (red), the
    // stars' bar (yellow) under the title.
    const int imageArea[4] = {103, 41, 124, 62};
    const int stars[4] = {129, 39, 149, 42};
    EXPECT_LT(CapturedFrame(folder.Path() / "frame-000358.png").Count(imageArea, {255, 0, 0}), 20);
    const CapturedFrame shown(folder.Path() / "frame-000560.png");
    EXPECT_GT(shown.Count(imageArea, {255, 0, 0}), 380);
    int yellow = 0;
    for (int y = stars[1]; y < stars[3]; ++y)
        for (int x = stars[0]; x < stars[2]; ++x) {
            const auto c = shown.At(x, y);
            yellow += c[0] > 200 && c[1] > 150 && c[2] < 60;
        }
    EXPECT_GT(yellow, 30);
    const std::vector<std::string> calls = gamerun::SummaryList(ReadText(folder.Path() / "summary.json"), "ads calls");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "adsShowNativeAd"), 1);
}

}  // namespace
}  // namespace nativeadboot
