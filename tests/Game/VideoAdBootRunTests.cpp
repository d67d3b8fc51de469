// A rewarded video in the game played by the player: a player past the
// tutorial and the age gate opens the store and takes the headstart offered
// for a video. The ads plug-in's offer wall, scripted to have a video and
// to report it watched to its end, serves it through the game's video
// provider; the headstart is granted with its notice and kept in the save,
// and the provider's state is saved beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace videoadboot {
namespace {

using namespace databuilder_test;

TEST(VideoAdBoot, AVideoWatchedFromTheStoreGrantsItsHeadstart) {
    TempFolder folder("video-ad-boot");
    folder.Write("home/Documents/save.txt",
                 gamerun::SaveFile(gamerun::WithTutorialDone(
                     {{"AgeGatePassed", "True"}, {"AgeGateAge", "0"}, {"AgeGateText", "S0"},
                      {"AgeGateAnsweredAt", "01/01/2026 11:00:00"}, {"I000", "1"}})));
    folder.Write("video.json", R"({"video": true, "status": "completed"})");
    folder.Write("run.input",
                 "frame 300 tap-object StoreButton\nframe 330 tap-object VideoHeadstartButton\n"
                 "frame 370 tap-object StoreCloseButton\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 420,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --video-ads " +
                                                Quote((folder.Path() / "video.json").string()) + " --input " +
                                                Quote((folder.Path() / "run.input").string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    // The provider started the offer wall once and showed one video.
    EXPECT_EQ(gamerun::Count(run.output, "Offer wall started"), 1u) << run.output;
    EXPECT_EQ(gamerun::Count(run.output, "Offer wall shows kind 1"), 1u) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    using Lines = std::vector<std::string>;
    EXPECT_EQ(gamerun::SummaryList(summary, "purchase events"),
              (Lines{"StorePurchaseStarted(video_headstart)", "StorePurchaseCompleted(video_headstart, Pending)"}))
        << summary;
    EXPECT_EQ(gamerun::SummaryList(summary, "reward events"), (Lines{"Notice(0, video_headstart, 1, 0)"})) << summary;
    // Granted as the video's reward, by the game's provider (kind 1).
    const Lines relay = gamerun::SummaryList(summary, "analytics relay");
    EXPECT_EQ(std::count_if(relay.begin(), relay.end(),
                            [](const std::string& line) {
                                return line.rfind("ResourceGained(resourceName=video_headstart,", 0) == 0 &&
                                       line.find("source=rewarded video") != std::string::npos;
                            }),
              1)
        << summary;
    EXPECT_NE(std::find(relay.begin(), relay.end(),
                        "RewardedAdStart(adProvider=1,rewardName=DeviceGated,rewardAmount=video_headstart)"),
              relay.end())
        << summary;
    // A new save's provider is fresh; the currency asked for at the menu
    // made it active.
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "VideoAdProviderState"), "Active") << save;
}

// The revive by video: the same player runs into the third wall; the
// revive offer shows its video option, the player takes it, the scripted
// video is watched to its end and the hero runs on.
TEST(VideoAdBoot, AWatchedVideoRevivesTheHeroAndTheRunGoesOn) {
    TempFolder folder("video-revive-boot");
    folder.Write("home/Documents/save.txt",
                 gamerun::SaveFile(gamerun::WithTutorialDone(
                     {{"AgeGatePassed", "True"}, {"AgeGateAge", "0"}, {"AgeGateText", "S0"},
                      {"AgeGateAnsweredAt", "01/01/2026 11:00:00"}, {"I000", "1"}})));
    folder.Write("video.json", R"({"video": true, "status": "completed"})");
    folder.Write("run.input",
                 "frame 60 tap-object PlayButton\nframe 155 swipe left\nframe 168 swipe right\n"
                 "frame 181 swipe right\nframe 191 swipe up\n"
                 "frame 1 wait-object PaidVideoTimerShown 900\nframe 10 tap-object PaidVideoTimerShown\n");
    // The video revive is off by default (setting 15): the downloaded
    // settings of this game switch it on.
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "Raw/settings-override-b.txt", [](std::string text) {
        const size_t at = text.rfind('}');
        return at == std::string::npos ? text : text.insert(at, "\tsetting15 = 1\n");
    });
    ASSERT_EQ(built.status, 0) << built.output;
    const RunResult run = gamerun::PlayGame(folder.Path(), 560,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --video-ads " +
                                                Quote((folder.Path() / "video.json").string()) + " --input " +
                                                Quote((folder.Path() / "run.input").string()),
                                            folder.Path() / "bundle", "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    // The option showed the video once; its watched reward took the revive.
    EXPECT_NE(run.output.find("ReviveOffer: revive video shown"), std::string::npos) << run.output;
    EXPECT_EQ(gamerun::Count(run.output, "Offer wall shows kind 1"), 1u) << run.output;
    EXPECT_NE(run.output.find("ReviveOffer: revive video watched, reviving"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("revive video not watched"), std::string::npos) << run.output;
    // Halted at the wall (3), then playing again (2): the run went on.
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<double> states = gamerun::SummaryNumbers(summary, "states");  // frame, state pairs
    size_t halted = 0;
    while (halted + 1 < states.size() && states[halted + 1] != 3) halted += 2;
    ASSERT_LT(halted + 3, states.size()) << summary;
    EXPECT_EQ(states[halted + 3], 2) << summary;
    EXPECT_GT(states[halted + 2], states[halted]) << summary;
}

}  // namespace
}  // namespace videoadboot
