// The social layer in the game's content, played by the player with a Game
// Center whose answers come on its own threads: on a home whose age gate
// is answered the player is signed in (the social network declines, Game
// Center signs him in), the main board's page is asked for once and loaded
// through the friends list (the player's own row among its rows), the home
// panel's share button comes before the login label; the run's final score
// joins the four top scores the save held, all five kept under their own
// keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace socialboot {
namespace {

using namespace databuilder_test;
using gamerun::SummaryList;
using gamerun::SummaryValue;

int Count(const std::vector<std::string>& events, const std::string& name) {
    return int(std::count_if(events.begin(), events.end(),
                             [&](const std::string& e) { return e.substr(e.find(' ') + 1) == name; }));
}

// The share button's yellow in the home panel's upper left.
int ShareYellow(const CapturedFrame& frame) {
    int yellow = 0;
    for (int y = 185; y < 205; ++y)
        for (int x = 5; x < 80; ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            yellow += c[0] > 200 && c[1] > 170 && c[2] < 110;
        }
    return yellow;
}

TEST(SocialBoot, ASignedInPlayersPageLoadsAndHisRunsScoreReachesTheBoardAndTheTopScores) {
    TempFolder folder("social-boot");
    folder.Write("gamekit.txt",
                 "player Ada G:1\nuser Ada G:1\nfriend Bo G:2\nleaderboard MainScore Main score\n"
                 "score MainScore 5000 1 G:2\nscore MainScore 1200 2 G:1\ndelivery worker\n");
    folder.Write("home/Documents/save.txt", gamerun::SaveFile(gamerun::WithTutorialDone(
                                                  {{"TopScore_P0", "900"}, {"TopScore_P1", "500"},
                                                   {"TopScore_P2", "300"}, {"TopScore_P3", "50"},
                                                   {"AgeGatePassed", "True"}, {"AgeGateAge", "0"},
                                                   {"AgeGateText", "S0"},
                                                   {"AgeGateAnsweredAt", "01/01/2026 11:00:00"}})));
    folder.Write("social.input",
                 "frame 60 tap-object PlayButton\nframe 156 swipe left 3\n"
                 "frame 169 swipe right 3\nframe 182 swipe right 3\nframe 192 swipe up 3\n");
    const RunResult run = gamerun::PlayGame(
        folder.Path(), 480,
        "--now 2026-01-01T12:00:00Z --seed 7 --gamekit " + Quote((folder.Path() / "gamekit.txt").string()) +
            " --input " + Quote((folder.Path() / "social.input").string()) + " --capture " +
            Quote(folder.Path().string()),
        ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    const std::vector<std::string> events = SummaryList(summary, "events");
    for (const char* name : {"GameCenterLoggedIn", "LeaderboardRequested", "LeaderboardLoaded", "RunScoreFinal"})
        EXPECT_EQ(Count(events, name), 1) << name << "\n" << summary;
    const std::vector<std::string> social = SummaryList(summary, "social events");
    ASSERT_EQ(social.size(), 2u) << summary;
    EXPECT_EQ(social[0], "GameCenterLoggedIn Ada");
    // Online the platform's two scores and the row kept for the player; a
    // host without a network builds the request's thirty empty rows.
    if (social[1].find(" scores ") != std::string::npos)
        EXPECT_EQ(social[1], "LeaderboardLoaded MainScore scores rows 3 own 2:1200");
    else
        EXPECT_EQ(social[1], "LeaderboardLoaded MainScore empty rows 31");

    // The run's final score joins the saved four. Its report goes through
    // the social plug-in (its score switch cleared with the social
    // network's) to Game Center, the one network the player is signed in to.
    const std::vector<double> finals = gamerun::SummaryNumbers(summary, "RunScoreFinal");
    ASSERT_EQ(finals.size(), 1u) << summary;
    const long long score = static_cast<long long>(finals[0]);
    EXPECT_EQ(SummaryList(summary, "gamekit scores"), (std::vector<std::string>{"MainScore " + std::to_string(score)}))
        << summary;
    std::vector<long long> kept = {900, 500, 300, 50, score};
    std::sort(kept.rbegin(), kept.rend());
    std::string expected;
    for (long long value : kept) expected += (expected.empty() ? "" : " ") + std::to_string(value);
    EXPECT_EQ(SummaryValue(summary, "top scores"), "\"" + expected + "\"");
    const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    // Signed in to Game Center: the first-time sign-in flag (int 71) is set.
    EXPECT_NE(saved.find("\nI071\n1\n"), std::string::npos) << saved;
    for (int i = 0; i < 5; ++i) {
        const std::string entry = "\nTopScore_P" + std::to_string(i) + "\n" + std::to_string(kept[size_t(i)]) + "\n";
        EXPECT_NE(saved.find(entry), std::string::npos) << entry << "\n" << saved;
    }

    // The saved answer lets the further social features through: the home
    // page shows the share button, the login label on the next anchor.
    EXPECT_GT(ShareYellow(CapturedFrame(folder.Path() / "frame-000058.png")), 10);
}

}  // namespace
}  // namespace socialboot
