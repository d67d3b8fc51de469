// The hero on the game's content, played by the player: after the menus,
// a tap on the play button starts a run, the character's scene is set up
// once, the hero runs along the laid track and a left swipe takes him from
// the middle lane to lane 0; the distance he has run never falls and stays
// within the speed schedule's reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace heroboot {
namespace {

using namespace databuilder_test;

TEST(HeroBoot, ThePlayButtonStartsARunWhoseHeroRunsTheTrackAndChangesLaneOnASwipe) {
    TempFolder folder("hero-boot");
    gamerun::StartPastTheTutorial(folder.Path());  // a run as every run after the first
    constexpr int kSwipeFrame = 201;
    // The home panel shows its play button a few frames after the menu settles.
    folder.Write("run.input", "frame 1 wait-object PlayButton 600\nframe 60 tap-object PlayButton\nframe " +
                                  std::to_string(kSwipeFrame) + " swipe left 3\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 400, "--input " + Quote((folder.Path() / "run.input").string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(gamerun::SummaryValue(summary, "hero scene ready"), "1.0") << summary;
    // A new player gets the easy curve.
    EXPECT_EQ(gamerun::SummaryValue(summary, "difficulty"), "\"Easy 0.000000..0.800000\"") << summary;

    const std::vector<double> lanes = gamerun::SummaryNumbers(summary, "hero lanes");
    const std::vector<double> distances = gamerun::SummaryNumbers(summary, "hero distances");
    const std::vector<double> times = gamerun::SummaryNumbers(summary, "hero run times");
    const int first = std::stoi(gamerun::SummaryValue(summary, "hero first frame"));
    ASSERT_GT(lanes.size(), 100u) << summary;
    ASSERT_EQ(distances.size(), lanes.size());
    ASSERT_EQ(times.size(), lanes.size());
    ASSERT_LT(first, kSwipeFrame);

    // In the middle lane until the swipe, in lane 0 within a second (30
    // frames) and a few more, and there to the end.
    const size_t swipe = static_cast<size_t>(kSwipeFrame - first);
    ASSERT_LT(swipe + 40, lanes.size());
    EXPECT_TRUE(std::all_of(lanes.begin(), lanes.begin() + static_cast<long>(swipe), [](double l) { return l == 1; }));
    const auto left = std::find(lanes.begin(), lanes.end(), 0.0);
    ASSERT_NE(left, lanes.end());
    EXPECT_LE(left - lanes.begin(), static_cast<long>(swipe + 30 + 6));
    EXPECT_TRUE(std::all_of(left, lanes.end(), [](double l) { return l == 0; }));

    for (size_t i = 1; i < distances.size(); ++i) {
        EXPECT_GE(distances[i], distances[i - 1]) << i;
        const double t = times[i];
        EXPECT_LE(distances[i], 30 * t + 0.025 * t * t + 1e-3) << i;
    }
    EXPECT_GT(distances.back(), 100.0);
}

// A handling whose sequence lead takes the whole sequence leaves no time for
// its tail: the build refuses it at its line.
TEST(HeroBoot, TheBuildRefusesAHandlingWithoutTimeForTheSequenceTail) {
    TempFolder folder("hero-handling-check");
    const fs::path source = folder.Path() / "source";
    fs::copy(fs::path(ORVAN_DATA_SOURCE_DIR) / "Game", source, fs::copy_options::recursive);
    std::string level = ReadText(source / "level0.json");
    const std::string handling = R"({ "script": "CharacterHandling", "fields": {)";
    const size_t at = level.find(handling);
    ASSERT_NE(at, std::string::npos);
    level.replace(at, handling.size(), R"({ "script": "CharacterHandling", "fields": { "sequenceLeadFraction": 1,)");
    folder.Write("source/level0.json", level);
    const RunResult built = RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --source " + Quote(source.string()) +
                                       " --shared " + Quote(ORVAN_DATA_SOURCE_DIR) + " --out " +
                                       Quote((folder.Path() / "bundle" / "Data").string()) + " --fonts " +
                                       Quote(ORVAN_FONT_DIR));
    EXPECT_EQ(built.status, 1) << built.output;
    EXPECT_NE(built.output.find("level0.json"), std::string::npos) << built.output;
    EXPECT_NE(built.output.find("a handling's sequenceLeadFraction must stay below 1"), std::string::npos)
        << built.output;
}

// The hero's scene without its timed powers, or with a second timed effect,
// is refused at the hero's line: every reader asks the one instance.
TEST(HeroBoot, TheBuildRefusesAHeroSceneWithoutExactlyOneOfEachTimedPower) {
    const struct {
        const char* name;
        std::string from, to, fault;
    } cases[] = {
        {"none", R"({ "prefab": "HeroPowers" },)", "", "the hero's scene holds 0 MarkerEventState, not one"},
        {"two", R"({ "prefab": "HeroPowers" },)",
         R"({ "prefab": "HeroPowers" }, { "gameObject": "SecondEffect", "components": [{ "script": "TimedEffectState" }] },)",
         "the hero's scene holds 2 TimedEffectState, not one"},
    };
    for (const auto& c : cases) {
        TempFolder folder(std::string("hero-powers-check-") + c.name);
        const RunResult built = gamerun::BuildEditedGame(folder.Path(), "level0.json", [&](std::string text) {
            const size_t at = text.find(c.from);
            if (at != std::string::npos) text.replace(at, c.from.size(), c.to);
            return text;
        });
        EXPECT_EQ(built.status, 1) << c.name << built.output;
        EXPECT_NE(built.output.find("level0.json"), std::string::npos) << c.name << built.output;
        EXPECT_NE(built.output.find(c.fault), std::string::npos) << c.name << built.output;
    }
}

}  // namespace
}  // namespace heroboot
