// The configured links on the boot road. With the configuration naming a
// page of ours for the remote link prompt and switching the link card and
// its prompt on, a player with two runs behind him meets both on the menu's
// occasion, one screen after the other: the prompt first (it is due once,
// and marked seen as its screen opens), then the card. Following each opens
// its address (the prompt's trimmed, the card's built from its id, percent-
// encoded); the save holds the seen flag and the card's visit. Back from
// the background, the home shows the link card in its row between the
// selected character's buttons and PLAY. Without the sections neither
// shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/LabelLayout.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace linkboot {
namespace {

using namespace databuilder_test;

// A player past the tutorial with two runs played (statistic 0).
void StartAfterTwoRuns(const fs::path& folder) {
    fs::create_directories(folder / "home" / "Documents");
    std::ofstream(folder / "home" / "Documents" / "save.txt", std::ios::trunc)
        << gamerun::SaveFile(gamerun::WithTutorialDone({{"I000", "2"}}));
}

const char* const kLinkSections =
    "section = RemoteLink\n{\n\tEnabled = true\n\tUrl = \"  https://links.example.invalid/p  \"\n}\n"
    "section = LinkCard\n{\n\tDisabled = false\n\tId = summer sale\n\tPrompt = 1\n}\n";

TEST(LinkBoot, ThePromptAndThenTheCardShowOnTheMenusOccasionAndFollowingEachOpensItsAddress) {
    TempFolder folder("link-boot");
    const fs::path bundle = gamerun::BundleWithConfig(folder.Path(), kLinkSections);
    StartAfterTwoRuns(folder.Path());
    folder.Write("links.input",
                 "frame 1 wait-object RemoteLinkContent 600\nframe 20 tap-object RemoteLinkOpen\n"
                 "frame 1 wait-object LinkCardContent 300\nframe 20 tap-object LinkCardGo\n"
                 "frame 30 app resign\nframe 31 app active\nframe 80 quit\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 1000,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                                Quote((folder.Path() / "links.input").string()),
                                            bundle, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(gamerun::SummaryList(summary, "popup triggers"),
              (std::vector<std::string>{"RemoteLinkTrigger", "LinkCardTrigger"}))
        << summary;
    EXPECT_EQ(gamerun::SummaryList(summary, "menu links"),
              (std::vector<std::string>{"opened https://links.example.invalid/p",
                                        "opened https://links.example.invalid/promo/summer%20sale?from=game"}))
        << summary;
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "RemoteLinkSeen"), "True") << save;
    EXPECT_EQ(gamerun::SavedValue(save, "LinkCardVisits"), "1") << save;

    // The home's card, as the last layout shows it: whole on the 320x240
    // screen (the UI root 720 high, 960 wide), below SELECT and MORE and
    // above PLAY, over no other label.
    const std::vector<labellayout::Snapshot> snapshots = labellayout::Snapshots(summary);
    ASSERT_FALSE(snapshots.empty()) << summary;
    const std::vector<labellayout::LaidOutLabel>& shown = snapshots.back().labels;
    const auto find = [&](const std::string& path) {
        return std::find_if(shown.begin(), shown.end(), [&](const labellayout::LaidOutLabel& l) { return l.path == path; });
    };
    const auto card = find("Menu UI/Home/LinkCard"), select = find("Menu UI/Home/CharacterPanels/Panel0/Button"),
               play = find("Menu UI/Home/PlayButton");
    ASSERT_NE(card, shown.end()) << summary;
    ASSERT_NE(select, shown.end());
    ASSERT_NE(play, shown.end());
    EXPECT_TRUE(card->x0 >= -480 && card->x1 <= 480 && card->y0 >= -360 && card->y1 <= 360) << labellayout::Describe(*card);
    EXPECT_LE(card->y1, select->y0) << labellayout::Describe(*card);
    EXPECT_GE(card->y0, play->y1) << labellayout::Describe(*card);
    for (const labellayout::LaidOutLabel& other : shown)
        if (other.path != card->path) EXPECT_FALSE(labellayout::Cross(*card, other)) << labellayout::Describe(other);
}

TEST(LinkBoot, WithoutTheirSectionsNeitherLinkShows) {
    TempFolder folder("link-boot-quiet");
    StartAfterTwoRuns(folder.Path());
    const RunResult run = gamerun::PlayGame(folder.Path(), 300, "--now 2026-01-01T12:00:00Z --seed 7");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_TRUE(gamerun::SummaryList(summary, "popup triggers").empty()) << summary;
    EXPECT_TRUE(gamerun::SummaryList(summary, "menu links").empty()) << summary;
}

}  // namespace
}  // namespace linkboot
