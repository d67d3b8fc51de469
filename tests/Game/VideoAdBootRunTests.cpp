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

namespace revived {
// After the revive the run goes on: the hero was revived once, at the
// frame the run plays again or just before; he does not crash again on the
// same obstacle at once; the distance he has run grows well past the
// distance he crashed at; and the rig blends back to the run shot.
void ExpectTheRunWentOnPastTheCrash(const std::string& summary, double playingAgain) {
    std::vector<int> revivedAt;
    for (const std::string& event : gamerun::SummaryList(summary, "events"))
        if (event.size() > 12 && event.compare(event.size() - 12, 12, " HeroRevived") == 0)
            revivedAt.push_back(std::stoi(event));
    ASSERT_EQ(revivedAt.size(), 1u) << summary;
    EXPECT_LE(revivedAt[0], playingAgain) << summary;
    // One crash before the revive; none in the two seconds after it.
    const std::vector<std::string> motion = gamerun::SummaryList(summary, "hero motion states");
    const auto crash = std::find(motion.begin(), motion.end(), "CrashState");
    ASSERT_NE(crash, motion.end()) << summary;
    const std::vector<double> states = gamerun::SummaryNumbers(summary, "states");
    for (size_t i = 0; i + 1 < states.size(); i += 2)
        EXPECT_FALSE(states[i] > playingAgain && states[i] < playingAgain + 120 && states[i + 1] == 3) << summary;
    // The distance stood still while the offer showed (the longest run of
    // one value), and ends well beyond it.
    const std::vector<double> distances = gamerun::SummaryNumbers(summary, "hero distances");
    ASSERT_FALSE(distances.empty()) << summary;
    double crashedAt = 0;
    size_t longest = 0;
    for (size_t i = 0, run = 1; i < distances.size(); ++i, ++run) {
        if (i > 0 && distances[i] != distances[i - 1]) run = 1;
        if (run > longest) longest = run, crashedAt = distances[i];
    }
    EXPECT_GT(longest, 30u) << summary;
    EXPECT_GT(distances.back(), crashedAt + 40) << summary;
    for (size_t i = 1; i < distances.size(); ++i) EXPECT_GE(distances[i], distances[i - 1]) << summary;
    // The revive's blend back to the run shot.
    bool runShot = false;
    for (const std::string& shot : gamerun::SummaryList(summary, "camera shots"))
        runShot |= std::stoi(shot.substr(6)) >= revivedAt[0] && shot.find(" HeroFollowCamera") != std::string::npos;
    EXPECT_TRUE(runShot) << summary;
}
}  // namespace revived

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
                 "frame 60 tap-object PlayButton\nframe 156 swipe left 3\nframe 169 swipe right 3\n"
                 "frame 182 swipe right 3\nframe 192 swipe up 3\n"
                 "frame 1 wait-object PaidVideoTimerShown 900\nframe 10 tap-object PaidVideoTimerShown\n");
    // The video revive is off by default (setting 15): the downloaded
    // settings of this game switch it on.
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "Raw/settings-override-b.txt", [](std::string text) {
        const size_t at = text.rfind('}');
        return at == std::string::npos ? text : text.insert(at, "\tsetting15 = 1\n");
    });
    ASSERT_EQ(built.status, 0) << built.output;
    const RunResult run = gamerun::PlayGame(folder.Path(), 800,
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
    revived::ExpectTheRunWentOnPastTheCrash(summary, states[halted + 2]);
}

}  // namespace
}  // namespace videoadboot
