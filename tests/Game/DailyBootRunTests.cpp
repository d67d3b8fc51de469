// The daily features in the game's content, played by the player: the time
// server (URL-table entry 0, a raw text) makes the clock ready; a run over
// a save of three runs places the four tokens on the track, the frames show
// one flying into the hero, the summary counts the collections and the
// run's end commits them; the save holds the day, streak, challenge and
// calendar keys and the next launch writes them back the same. The login
// calendar's screen claims the day's reward once, and once only; the
// challenge screen grants a completed day's reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace dailyboot {
namespace {

using namespace databuilder_test;
using gamerun::EventCount;
using gamerun::SavedValue;
using gamerun::SaveFile;
using gamerun::SummaryList;
using gamerun::SummaryValue;

const char* const kClock = "--now 2026-01-01T12:00:00Z --seed 7 ";
// The daily features' save keys, but the clock's reading, which each launch takes anew.
const char* const kDailyKeys[] = {"DailyPreviousDayStart", "DailyPreviousDayFromServer", "DailyDayStart",
                                  "DailyDayStartFromServer", "DailyRewardClaimed", "DailyAllComplete",
                                  "DailyPending", "DailyStreak", "DailyChallenge0", "DailyChallenge1",
                                  "DailyChallenge2", "DailyChallenge3", "LoginLastClaimDate", "LoginDayIndex"};

void ExpectClean(const RunResult& run) {
    EXPECT_EQ(run.status, 0) << run.output;
    gamerun::ExpectNoScriptFault(run);
}

// A token's pixels in a frame: red to violet, its green well below its red
// (no wall, ground, track, hero or ring is so).
struct TokenPixels {
    int count = 0;
    double y = 0;  // their mean height from the bottom
};
TokenPixels TokensIn(const CapturedFrame& frame) {
    TokenPixels found;
    for (int y = 0; y < frame.image.height; ++y)
        for (int x = 0; x < frame.image.width; ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            if (c[0] > 90 && c[1] < 0.4 * c[0]) {
                ++found.count;
                found.y += y;
            }
        }
    if (found.count > 0) found.y /= found.count;
    return found;
}

std::string Frame(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", n);
    return name;
}

TEST(DailyBoot, ARunOverASaveOfThreeRunsCollectsTokensThatFlyToTheHeroAndTheSaveKeepsTheDay) {
    TempFolder folder("daily-run-boot");
    folder.Write("home/Documents/save.txt", SaveFile(gamerun::WithTutorialDone({{"I000", "3"}})));
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "first-run.input";
    const RunResult run = gamerun::PlayGame(folder.Path(), 480,
                                            kClock + std::string("--input ") + Quote(script.string()) +
                                                " --capture " + Quote(folder.Path().string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ExpectClean(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryValue(summary, "game clock"), "\"ready 01/01/2026 12:00:00\"") << summary;
    EXPECT_EQ(SummaryList(summary, "daily tokens placed").size(), 4u) << summary;
    const size_t collected = EventCount(summary, "DailyChallengeCollected");
    EXPECT_GE(collected, 2u) << summary;
    // Each collection noted once (the post-run map's item award may follow).
    const std::vector<std::string> noted = SummaryList(summary, "daily events");
    EXPECT_EQ(static_cast<size_t>(std::count_if(noted.begin(), noted.end(),
                                                [](const std::string& line) { return line.starts_with("DailyChallengeCollected("); })),
              collected)
        << summary;
    EXPECT_EQ(EventCount(summary, "RunEnded"), 1u);

    // A token far ahead is a few pixels; flying in it grows and sinks
    // towards the hero, then it is gone.
    int far = 0, near = 0;
    bool flewDown = false;
    TokenPixels last;
    for (int n = 70; n <= 420; ++n) {
        const TokenPixels now = TokensIn(CapturedFrame(folder.Path() / Frame(n)));
        if (now.count > 0 && now.count < 40) ++far;
        if (now.count >= 100) ++near;
        if (last.count >= 20 && now.count > last.count && now.y < last.y - 3) flewDown = true;
        last = now;
    }
    // (The home's red store badge no longer stands in the run's corner, so
    // only tokens count.)
    EXPECT_GT(far, 5);
    EXPECT_GT(near, 0);
    EXPECT_TRUE(flewDown);

    // The run's end committed the collections, unless they completed the
    // day (then its reward's grant does); all the daily keys are kept and
    // the next launch writes them back as they were.
    const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    int done = 0;
    for (const char* key : kDailyKeys) EXPECT_NE(SavedValue(saved, key), "") << key << "\n" << saved;
    for (int i = 0; i < 4; ++i) done += SavedValue(saved, "DailyChallenge" + std::to_string(i)) == "True";
    EXPECT_EQ(size_t(done), collected < 4 ? collected : 0u);
    EXPECT_EQ(SavedValue(saved, "DailyDayStart"), "01/01/2026 00:00:00");
    EXPECT_EQ(SavedValue(saved, "DailyDayStartFromServer"), "True");
    EXPECT_EQ(SavedValue(saved, "DailyStreak"), "0");
    EXPECT_EQ(SavedValue(saved, "ClockLastReady"), "True");

    folder.Write("resign.input", "frame 20 app resign\nframe 21 app active\n");
    const RunResult again = gamerun::PlayGame(
        folder.Path(), 30, kClock + std::string("--input ") + Quote((folder.Path() / "resign.input").string()));
    ExpectClean(again);
    const std::string resaved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    for (const char* key : kDailyKeys) EXPECT_EQ(SavedValue(resaved, key), SavedValue(saved, key)) << key;
}

// The calendar's first slot: a placeholder to come, the claimed icon after.
bool FirstSlotClaimed(const CapturedFrame& frame) {
    const std::array<int, 3> c = frame.At(70, 170);
    return c[1] > 200 && c[0] < 150 && c[2] < 170;
}

TEST(DailyBoot, TheCalendarScreenClaimsTheDaysRewardOnceAndTheNextLaunchKeepsTheClaim) {
    TempFolder folder("daily-calendar-boot");
    folder.Write("calendar.input", gamerun::kFirstMenuAnswered + "frame 18 tap-object CalendarButton\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 260,
                                            kClock + std::string("--input ") +
                                                Quote((folder.Path() / "calendar.input").string()) + " --capture " +
                                                Quote(folder.Path().string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ExpectClean(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(EventCount(summary, "ItemAwarded"), 1u) << summary;
    const int tapped = gamerun::FirstWaitFound(summary) + 18;
    ASSERT_GT(tapped, 18) << summary;
    EXPECT_FALSE(FirstSlotClaimed(CapturedFrame(folder.Path() / Frame(tapped + 40))));  // still pulsing
    EXPECT_TRUE(FirstSlotClaimed(CapturedFrame(folder.Path() / Frame(tapped + 100))));
    const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(SavedValue(saved, "LoginLastClaimDate"), "01/01/2026 00:00:00") << saved;
    EXPECT_EQ(SavedValue(saved, "LoginDayIndex"), "1");
    EXPECT_EQ(SavedValue(saved, "ShowOnce_calendar_hint_Seen"), "True");  // its hint, shown once

    // Opened again at the next launch the same day (the age gate answered):
    // the sequence plays, nothing is granted, the calendar stays.
    folder.Write("again.input", gamerun::kFirstMenuAnswered + "frame 18 tap-object CalendarButton\n");
    const RunResult again = gamerun::PlayGame(folder.Path(), 260,
                                              std::string("--now 2026-01-01T18:00:00Z --seed 7 --input ") +
                                                  Quote((folder.Path() / "again.input").string()),
                                              ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ExpectClean(again);
    EXPECT_EQ(EventCount(ReadText(folder.Path() / "summary.json"), "ItemAwarded"), 0u);
    const std::string resaved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(SavedValue(resaved, "LoginLastClaimDate"), "01/01/2026 00:00:00");
    EXPECT_EQ(SavedValue(resaved, "LoginDayIndex"), "1");
}

TEST(DailyBoot, TheChallengeScreenGrantsACompletedDaysRewardAndCommitsTheDay) {
    TempFolder folder("daily-challenge-boot");
    folder.Write("home/Documents/save.txt",
                 SaveFile({{"DailyDayStart", "01/01/2026 00:00:00"}, {"DailyDayStartFromServer", "True"},
                           {"DailyAllComplete", "True"}, {"DailyPending", "False"}, {"DailyStreak", "2"},
                           {"DailyRewardClaimed", "False"}, {"DailyChallenge0", "True"}, {"DailyChallenge1", "True"},
                           {"DailyChallenge2", "True"}, {"DailyChallenge3", "True"}, {"RingBalance", "10"}}));
    folder.Write("challenges.input", gamerun::kFirstMenuAnswered + "frame 18 tap-object ChallengesButton\n");
    const RunResult run = gamerun::PlayGame(
        folder.Path(), 220, kClock + std::string("--input ") + Quote((folder.Path() / "challenges.input").string()));
    ExpectClean(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "daily events"),
              (std::vector<std::string>{"ItemAwarded", "DailyRewardClaimed(streak 2)"}))
        << summary;
    const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(SavedValue(saved, "DailyRewardClaimed"), "True") << saved;
    EXPECT_NE(SavedValue(saved, "RingBalance"), "10");  // the third day's coins
}

}  // namespace
}  // namespace dailyboot
