// The track host in the game's content set, played by the player: the game
// scene carries the piece pool, the catalogue with theme 0 and the open
// deck as default piece, and the theme states, which renew once the level
// is ready.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace trackboot {
namespace {

using namespace databuilder_test;

TEST(TrackBoot, TheGameSceneCarriesTheTrackHostWithThemeZeroUnlockedAndTheOpenDeckAsDefaultPiece) {
    TempFolder folder("track-boot");
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_GAME_BUNDLE_DIR) +
                                     " --home " + Quote((folder.Path() / "home").string()) +
                                     " --screen 64x64@1 --frames 60 --summary " +
                                     Quote((folder.Path() / "summary.json").string()));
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

}  // namespace
}  // namespace trackboot
