// The native plug-ins in the game's boot played by the player: each
// background entry, and the exit, tell "PlugIns" once that the application
// leaves; the adverts' switch opens the analytics gate and starts the ads
// plugin, and only then does the telemetry keep its folder. Once the age
// gate is answered, the social network's switch starts its plugin, the
// game's social platform sets it up and signs the player in (neither
// network signs him in here), and the telemetry keeps the bundle's version.
#include <gtest/gtest.h>

#include <string>

#include "Game/Framework/Names.h"
#include "Platform/Host/PropertyList.h"
#include "tests/Game/GameRun.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace pluginsboot {
namespace {

using namespace databuilder_test;

using gamerun::Count;

TEST(PluginsBoot, EveryBackgroundEntryAndTheExitLeaveOnceAndTheAdvertsSwitchOpensTheGate) {
    TempFolder folder("plugins-boot");
    folder.Write("background.input", "frame 40 app background\nframe 41 app active\n");
    const fs::path home = folder.Path() / "home";
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_GAME_BUNDLE_DIR) +
                                     " --home " + Quote(home.string()) + " --screen 64x64@1 --frames 60 --input " +
                                     Quote((folder.Path() / "background.input").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, "PlugIns.AppLeavesBackground()"), 2u) << run.output;
    const bool unblocked = run.output.find("ageBlockFeature Adverts 0") != std::string::npos;
    EXPECT_EQ(Count(run.output, "Ads plugin started"), unblocked ? 1u : 0u) << run.output;
    const fs::path support = home / "Library" / "Application Support" / "KWTDK";
    EXPECT_EQ(fs::exists(support / "Common" / "Current" / "app.state"), unblocked) << run.output;
}

// A game the system ends while it is in the background (the script never
// brings it back) still has what the services were asked in its summary,
// as a quit has: here the tournament service's calls of the start.
TEST(PluginsBoot, ARunTheSystemEndsInTheBackgroundSummarisesTheServicesCalls) {
    TempFolder folder("plugins-boot-ended");
    folder.Write("leave.input", "frame 60 app resign\nframe 61 app background\n");
    const fs::path summary = folder.Path() / "summary.json";
    const RunResult run = RunCommand(
        Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_GAME_BUNDLE_DIR) + " --home " +
        Quote((folder.Path() / "home").string()) + " --screen 64x64@1 --frames 150 --tournament " +
        Quote((fs::path(ORVAN_SOURCE_DIR) / "Data" / "Game" / "Runs" / "tournament.txt").string()) + " --input " +
        Quote((folder.Path() / "leave.input").string()) + " --summary " + Quote(summary.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("none presented since the app left the foreground: terminating"), std::string::npos)
        << run.output;
    const std::vector<std::string> calls = gamerun::SummaryList(ReadText(summary), "tournament calls");
    EXPECT_FALSE(calls.empty()) << ReadText(summary);
    EXPECT_EQ(calls.empty() ? "" : calls.front(), "allow start");
}

TEST(PluginsBoot, AnOldEnoughPlayerStartsThePluginsAndIsSignedInToNeitherNetwork) {
    TempFolder folder("plugins-boot-age");
    ASSERT_EQ(gamerun::BuildGameWithAgeGate(folder.Path()).status, 0);
    // The gate answered, the new player's first menu asks how he plays: its
    // TOUCH answers it, and the app goes to the background and back.
    folder.Write("answer.input",
                 "frame 90 tap-object AgeGateYesButton\nframe 91 wait-pressable PlayButton 300 closing InputTouchButton\n"
                 "frame 20 app background\nframe 21 app active\n");
    const RunResult run =
        gamerun::PlayGame(folder.Path(), 260,
                          "--languages en-US --input " + Quote((folder.Path() / "answer.input").string()),
                          folder.Path() / "bundle", "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, "ageBlockFeature SocialNetwork 0"), 1u) << run.output;
    // The switch's clearing starts the social network's plugin, and the
    // game's social platform sets it up once more, once.
    EXPECT_EQ(Count(run.output, "Social network plugin started"), 2u) << run.output;
    // The game signs the player in: without a cached session the social
    // network declines, and this host has no Game Center player. A second
    // after the answer changed the restrictions, the login retry asks the
    // social network once more, and it declines again.
    EXPECT_EQ(Count(run.output, "Community.OnSocialNetworkAuthenticateComplete(false)"), 2u) << run.output;
    EXPECT_EQ(Count(run.output, "Community.OnGameCenterAuthenticateComplete(false)"), 1u) << run.output;
    // The profile event of the launch, once, read off the game's local user.
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(Count(summary, "\"" + std::string(Game::Names::ProfileLoadedEvent) + "("), 1u) << summary;
    EXPECT_EQ(Count(run.output, "Ads plugin started"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "PlugIns.AppLeavesBackground()"), 2u) << run.output;
    EXPECT_EQ(run.output.find("SendMessage: object"), std::string::npos) << run.output;
    // The telemetry keeps the version of the bundle dictionary the data builder wrote.
    host::Value state;
    ASSERT_TRUE(host::ReadPropertyListFile(
        (folder.Path() / "home" / "Library" / "Application Support" / "KWTDK" / "Common" / "Current" / "app.state")
            .string(),
        state));
    ASSERT_NE(state.find("version"), nullptr);
    EXPECT_EQ(state.find("version")->stringValue(), "1.0");
}

}  // namespace
}  // namespace pluginsboot
