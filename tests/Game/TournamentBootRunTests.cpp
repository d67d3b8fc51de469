// A tournament match on the game's content, played by the player: on a
// home whose first run is over, the service's schedule opens the
// tournament's entry on the character screen, whose swipes step the
// carousel; the entry's tap opens the service, whose match has the run's
// start laid again on the match's seed; the run's final score is the
// result submitted, and the same match lays the same track again. The run
// is recorded with its title; the save keeps the launch count and the
// recording choice.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace tournamentboot {
namespace {

using namespace databuilder_test;
namespace fs = std::filesystem;

fs::path Script(const char* name) { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / name; }

struct Played {
    std::string summary, save;
};

Played PlayMatch(TempFolder& folder, bool capture) {
    folder.Write("home/Documents/save.txt",
                 gamerun::SaveFile(gamerun::WithTutorialDone({{"I096", "1"},  // the second launch: tournaments open
                                                              {"AgeGatePassed", "True"}, {"AgeGateAge", "0"},
                                                              {"AgeGateText", "S0"},
                                                              {"AgeGateAnsweredAt", "01/01/2026 11:00:00"},
                                                              // the tournament's announcement seen before
                                                              {"TournamentNoticeSeen", "1"}})));
    const RunResult run = gamerun::PlayGame(
        folder.Path(), 700,
        "--now 2026-01-01T12:00:00Z --seed 7 --network wifi --tournament " + Quote(Script("tournament.txt").string()) +
            " --input " + Quote(Script("tournament-run.input").string()) +
            (capture ? " --capture " + Quote(folder.Path().string()) : std::string()),
        ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    return {ReadText(folder.Path() / "summary.json"), ReadText(folder.Path() / "home" / "Documents" / "save.txt")};
}

// The bright pixels of a frame's rectangle: the tournament's entry over the
// sky (its words and its countdown), the character panel's state ("OWNED";
// its caption is tinted, not bright) on the selected character's card.
int Bright(const CapturedFrame& frame, const int (&rect)[4]) {
    int count = 0;
    for (int y = rect[1]; y < rect[3]; ++y)
        for (int x = rect[0]; x < rect[2]; ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            count += c[0] > 200 && c[1] > 200 && c[2] > 200;
        }
    return count;
}
constexpr int kEntry[4] = {110, 180, 210, 206}, kPanel[4] = {120, 84, 200, 110};

CapturedFrame Frame(const TempFolder& folder, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", number);
    return CapturedFrame(folder.Path() / name);
}

// The track passes laid on a seed.
std::vector<std::string> PassesOnSeed(const std::string& summary, const std::string& seed) {
    std::vector<std::string> found;
    for (const std::string& pass : gamerun::SummaryList(summary, "track passes"))
        if (pass.rfind("seed=" + seed + " ", 0) == 0) found.push_back(pass);
    return found;
}

TEST(TournamentBoot, TheEntrysMatchRunsOnItsSeedAndItsFinalScoreIsSubmitted) {
    TempFolder first("tournament-boot");
    const Played played = PlayMatch(first, true);
    if (HasFatalFailure()) return;
    const std::string& summary = played.summary;

    // The character screen: the owned character's panel and the entry
    // (frame 50); a swipe to the left steps the carousel to a character not
    // owned, whose panel says nothing and who has no entry (frame 80); the
    // swipe back brings both again (frame 120). Each step closes the store
    // menu.
    const CapturedFrame owned = Frame(first, 50), next = Frame(first, 80), back = Frame(first, 120);
    EXPECT_GT(Bright(owned, kEntry), 70);
    EXPECT_GT(Bright(owned, kPanel), 30);
    EXPECT_LT(Bright(next, kEntry), 40);
    EXPECT_LT(Bright(next, kPanel), Bright(owned, kPanel) - 30);
    EXPECT_NEAR(Bright(back, kEntry), Bright(owned, kEntry), 5);
    EXPECT_EQ(Bright(back, kPanel), Bright(owned, kPanel));

    std::vector<std::string> events;
    for (const std::string& e : gamerun::SummaryList(summary, "events")) events.push_back(e.substr(e.find(' ') + 1));
    const auto at = [&](const std::string& name, size_t from = 0) {
        for (size_t i = from; i < events.size(); ++i)
            if (events[i] == name) return int(i);
        return -1;
    };
    int steps = 0;
    for (const std::string& e : events) steps += e == "StoreMenuVisibility";
    EXPECT_EQ(steps, 2) << summary;
    const int ready = at("TournamentMatchReady");
    ASSERT_NE(ready, -1) << summary;
    const int ended = at("RunEnded", size_t(ready));
    ASSERT_NE(ended, -1) << summary;
    // The entry's button tells the manager it shows with the home, and that
    // it is gone once the run's panel replaces the home (announced five
    // frames after the run's end takes the flow to its third state).
    const std::vector<int> flow = gamerun::EventFrames(summary, "GameFlowStateChanged");
    ASSERT_GE(flow.size(), 3u) << summary;
    EXPECT_EQ(gamerun::SummaryList(summary, "tournament button"),
              (std::vector<std::string>{"37 shown", std::to_string(flow[2] + 5) + " hidden"}))
        << summary;
    // The run after the match is laid on its seed.
    const std::vector<std::string> passes = PassesOnSeed(summary, "4242");
    ASSERT_FALSE(passes.empty()) << summary;
    // One result, the run's final score, for the match the service gave.
    const std::vector<double> final = gamerun::SummaryNumbers(summary, "RunScoreFinal");
    ASSERT_EQ(final.size(), 1u) << summary;
    const std::vector<std::string> submitted = gamerun::SummaryList(summary, "tournament submissions");
    ASSERT_EQ(submitted.size(), 1u) << summary;
    EXPECT_EQ(submitted[0], "T1 M1 " + std::to_string(static_cast<int64_t>(final[0])));
    // The run was recorded, its title naming the score, the character and the level.
    const std::vector<std::string> recordings = gamerun::SummaryList(summary, "recordings");
    ASSERT_EQ(recordings.size(), 1u) << summary;
    const std::string score = std::to_string(static_cast<int64_t>(final[0]));
    EXPECT_NE(recordings[0].find("score=" + score + " title=" + score + " points with Aro on level 1!"), std::string::npos)
        << recordings[0];
    // The save: two launches (the entry's tap, and the home's play button
    // taking the player back into the service once the result is
    // submitted), and the recording choice.
    EXPECT_EQ(gamerun::SavedValue(played.save, "TournamentSaved"), "2") << played.save;
    EXPECT_EQ(gamerun::SavedValue(played.save, "RecordingEnabled"), "True") << played.save;

    // The same match again lays the same pieces.
    TempFolder second("tournament-boot-again");
    const Played again = PlayMatch(second, false);
    if (HasFatalFailure()) return;
    EXPECT_EQ(PassesOnSeed(again.summary, "4242"), passes);
}

}  // namespace
}  // namespace tournamentboot
