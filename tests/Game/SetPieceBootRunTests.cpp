// The set-piece shot in a played run: with the ordinary deck of the run-in
// swapped for the marked deck (three camera marker pairs along its middle
// lane, handing back on the second segment), each deck the hero's tracker
// arrives on hears him, and the run director begins the set-piece shot
// from the deck's markers, then returns to the run shot before the next.
// The captured frames show the hero throughout the first set-piece shots.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/HeroPixels.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace setpieceboot {
namespace {

using namespace databuilder_test;

TEST(SetPieceBoot, EachMarkedDeckTheHeroArrivesOnBeginsTheSetPieceShotWhichReturnsToTheRunShot) {
    TempFolder folder("set-piece-boot");
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "level0.json", [](std::string text) {
        const std::string plain = R"({ "Path": "Game/Track/Deck", "ThemeIndex": 0, "Definition": { "Name": "Straight", "Kind": 0 } })";
        const size_t at = text.find(plain);
        if (at != std::string::npos)
            text.replace(at, plain.size(),
                         R"({ "Path": "Game/Track/ZoneDeck", "ThemeIndex": 0, "Definition": { "Name": "Straight", "Kind": 0 } })");
        return text;
    });
    ASSERT_EQ(built.status, 0) << built.output;
    const RunResult run = gamerun::PlayCapturedRunPastTheTutorial(folder.Path(), 240, "set-piece-run.input");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    // The opening cut and the hand-over to the run shot, then, deck by deck,
    // the set-piece shot and the run shot again.
    const auto shots = gamerun::FramedEntries(summary, "camera shots");
    ASSERT_GE(shots.size(), 6u) << summary;
    EXPECT_EQ(shots[0].second, "HeroFollowCamera");
    EXPECT_EQ(shots[1].second, "HeroFollowCamera");
    int setPieces = 0;
    for (size_t i = 2; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].second, (i % 2 == 0) ? "SetPieceCamera" : "HeroFollowCamera") << i << summary;
        EXPECT_GT(shots[i].first, shots[i - 1].first) << i;
        setPieces += shots[i].second == "SetPieceCamera";
    }
    EXPECT_GE(setPieces, 3) << summary;
    // A deck is 10 long: each set-piece shot hands back within the deck's
    // second segment, well before the hero is a deck further.
    for (size_t i = 2; i + 1 < shots.size(); i += 2) EXPECT_LE(shots[i + 1].first - shots[i].first, 30) << i;
    // The markers' poses frame the hero: he is in the middle of every frame
    // from each of the first three set-piece shots' start to its hand-back,
    // the blends included. (Later the hero runs through a wall across the
    // track, which hides him from every shot for a few frames.)
    for (size_t i = 2; i + 1 < shots.size() && i < 8; i += 2)
        for (int frame = shots[i].first; frame <= shots[i + 1].first; ++frame)
            EXPECT_GT(gamerun::HeroPixelsInTheMiddle(CapturedFrame(folder.Path() / gamerun::FrameName(frame))), 200) << frame;
}

}  // namespace
}  // namespace setpieceboot
