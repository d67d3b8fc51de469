// The track host in the game's content set, played by the player: the game
// scene carries the piece pool, the catalogue with theme 0 and the open
// deck as default piece, and the theme states, which renew once the level
// is ready. Then the build's check of the decks' lanes.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace trackboot {
namespace {

using namespace databuilder_test;

TEST(TrackBoot, TheGameSceneCarriesTheTrackHostWithThemeZeroUnlockedAndTheOpenDeckAsDefaultPiece) {
    TempFolder folder("track-boot");
    const RunResult run = gamerun::PlayGame(folder.Path(), 60);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    for (const char* entry : {R"("track themes": \[\s*"Theme0=1"\s*\])", R"("track default piece": "TrackOpenDeck")",
                              R"("track pool": "TrackPieces")", R"("track theme states version": "1")"}) {
        SCOPED_TRACE(entry);
        EXPECT_TRUE(std::regex_search(summary, std::regex(entry))) << summary;
    }
}

// The track laid behind the first menu: each pass's line names its seed
// and the digest of what it laid, equal for an equal --seed.
TEST(TrackBoot, AnEqualSeedLaysAnEqualTrackBehindTheFirstMenu) {
    std::vector<std::vector<std::string>> passes;
    for (int seed : {11, 11, 12}) {
        TempFolder folder("track-boot-seed");
        gamerun::StartPastTheTutorial(folder.Path());
        const RunResult run = gamerun::PlayGame(folder.Path(), 120, "--seed " + std::to_string(seed));
        ASSERT_EQ(run.status, 0) << run.output;
        passes.push_back(gamerun::SummaryList(ReadText(folder.Path() / "summary.json"), "track passes"));
        ASSERT_FALSE(passes.back().empty()) << run.output;
        EXPECT_TRUE(std::regex_search(passes.back()[0], std::regex("^seed=\\d+ phase=\\d pieces=\\d+ digest=[0-9a-f]{16}$")))
            << passes.back()[0];
    }
    EXPECT_EQ(passes[0], passes[1]);
    EXPECT_NE(passes[0][0], passes[2][0]);
}

// The straight deck with its lane 0 starting half a unit off its start
// anchor's lane point: the build fails and names the prefab and the lane.
TEST(TrackBoot, TheBuildRefusesADeckWhoseLaneMissesItsLanePoint) {
    TempFolder folder("track-deck-check");
    const fs::path source = folder.Path() / "source";
    fs::copy(fs::path(ORVAN_DATA_SOURCE_DIR) / "Game", source, fs::copy_options::recursive);
    std::string deck = ReadText(source / "Prefabs" / "TrackDeck.json");
    const size_t node = deck.find("\"Node0\"");
    ASSERT_NE(node, std::string::npos);
    const size_t x = deck.find("2,", node);
    ASSERT_NE(x, std::string::npos);
    deck.replace(x, 2, "2.5,");
    folder.Write("source/Prefabs/TrackDeck.json", deck);
    const RunResult built = RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --source " + Quote(source.string()) +
                                       " --shared " + Quote(ORVAN_DATA_SOURCE_DIR) + " --out " +
                                       Quote((folder.Path() / "bundle" / "Data").string()) + " --fonts " +
                                       Quote(ORVAN_FONT_DIR));
    EXPECT_EQ(built.status, 1) << built.output;
    EXPECT_NE(built.output.find("Prefabs/TrackDeck.json"), std::string::npos) << built.output;
    EXPECT_NE(built.output.find("start lane point 0 (-2, 0, 0) is not on the start (-2.5, 0, 0) of lane spline 0"),
              std::string::npos)
        << built.output;
    EXPECT_FALSE(fs::exists(folder.Path() / "bundle" / "Data"));
}

}  // namespace
}  // namespace trackboot
