// The daily screens as a player meets them, played by the player on the
// shipped content from a home reached by play (the first run's own script on
// an empty home): the login calendar on the first day and, relaunched a day
// later, on the second, then runs that complete the day's challenges and the
// challenge screen's reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/LabelLayout.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace dailyjourney {
namespace {

namespace fs = std::filesystem;
using namespace databuilder_test;
using gamerun::SavedValue;
using gamerun::SummaryList;
using gamerun::SummaryValue;
using Lines = std::vector<std::string>;

fs::path Script(const std::string& name) { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / name; }

RunResult Launch(const fs::path& folder, const std::string& now, const std::string& script, int frames, int seed = 7) {
    fs::create_directories(folder / "capture");
    return gamerun::PlayGame(folder, frames,
                             "--now " + now + " --seed " + std::to_string(seed) + " --input " + Quote(Script(script).string()) + " --capture " +
                                 Quote((folder / "capture").string()),
                             ORVAN_GAME_BUNDLE_DIR, "320x240@1");
}

void ExpectClean(const RunResult& run) {
    ASSERT_EQ(run.status, 0) << run.output;
    gamerun::ExpectNoScriptFault(run);
}

std::string Saved(const fs::path& folder) { return ReadText(folder / "home" / "Documents" / "save.txt"); }

// The telemetry SDK's cached envelopes of a home, joined.
std::string TelemetryCache(const fs::path& home) {
    std::string all;
    const fs::path cache = home / "Library" / "Application Support" / "KWTDK" / "Metrics" / "Cache";
    if (!fs::exists(cache)) return all;
    for (const auto& entry : fs::directory_iterator(cache)) all += ReadText(entry.path()) + "\n";
    return all;
}

// The claimed day's icon on a calendar slot is green.
bool SlotClaimed(const CapturedFrame& frame, int x, int y) {
    return CountFromTop(frame, x - 4, y - 4, x + 4, y + 4, [](const std::array<int, 3>& c) {
               return c[1] > 150 && c[0] < 120 && c[2] < 150;
           }) > 20;
}

// The home after the first run, made once and copied into each test's folder.
class DailyJourney : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        played = std::make_unique<TempFolder>("daily-journey-first-run");
        const RunResult run = gamerun::FirstRunHome(played->Path());
        ASSERT_EQ(run.status, 0) << run.output;
    }
    static void TearDownTestSuite() { played.reset(); }
    void SetUp() override {
        folder = std::make_unique<TempFolder>(std::string("daily-journey-") +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::copy(played->Path() / "home", folder->Path() / "home", fs::copy_options::recursive);
    }
    fs::path Path() const { return folder->Path(); }

    static inline std::unique_ptr<TempFolder> played;
    std::unique_ptr<TempFolder> folder;
};

using gamerun::ExpectClicked;

// The first day's claim, the second day's after a relaunch a day later, and
// the day's four tokens collected over the home's runs: the calendar grants
// its first two gifts one a day (the coin pack, then a headstart), the game
// clock following the launch's date; the third of the home's runs carries
// the day's tokens, its first run on the second day and its third collect
// them all, and the challenge screen grants the day's reward once. In the
// runs the HUD's challenges page counts what is left of the day and each
// token brings up the notice with its ticks. The summary holds each
// launch's balances before and after, the save the claims and the day, the
// SDK's cache the economy's events.
TEST_F(DailyJourney, TheCalendarGivesADayAGiftAndTheChallengeScreenRewardsADayCompletedInRuns) {
    const fs::path dayOne = Path();
    const std::string home = Saved(dayOne);
    ASSERT_EQ(SavedValue(home, "LoginDayIndex"), "0");
    const int rings = std::stoi(SavedValue(home, "RingBalance"));

    // Day 1: the coin pack's 90 coins.
    const RunResult day1 = Launch(dayOne, "2026-01-01T12:00:00Z", "daily.input", 1000);
    ExpectClean(day1);
    const std::string summary1 = ReadText(dayOne / "summary.json");
    EXPECT_EQ(SummaryValue(summary1, "game clock"), "\"ready 01/01/2026 12:00:00\"") << summary1;
    EXPECT_EQ(SummaryList(summary1, "reward events").front(), "Notice(20, pack_b, 1, 0)") << summary1;
    EXPECT_TRUE(SummaryList(summary1, "daily tokens placed").empty()) << summary1;  // the home's second run
    EXPECT_EQ(SummaryValue(summary1, "daily balances before"), "\"coins " + std::to_string(rings) + " gems 0\"");
    EXPECT_EQ(SummaryValue(summary1, "daily balances"), "\"coins " + std::to_string(rings + 90) + " gems 0\"");
    const std::string saved1 = Saved(dayOne);
    EXPECT_EQ(SavedValue(saved1, "LoginLastClaimDate"), "01/01/2026 00:00:00");
    EXPECT_EQ(SavedValue(saved1, "LoginDayIndex"), "1");
    EXPECT_EQ(SavedValue(saved1, "RingBalance"), std::to_string(rings + 90));
    // The calendar's first slot: still to come while it pulses, claimed after.
    EXPECT_FALSE(SlotClaimed(CapturedFrame(dayOne / "capture" / gamerun::FrameName(80)), 69, 69));
    EXPECT_TRUE(SlotClaimed(CapturedFrame(dayOne / "capture" / gamerun::FrameName(135)), 69, 69));
    ExpectClicked(summary1, {"CalendarButton", "CalendarCloseButton"});

    // Day 2: a headstart from the calendar, then the day's challenges.
    const fs::path next = dayOne / "next";
    fs::create_directories(next);
    fs::copy(dayOne / "home", next / "home", fs::copy_options::recursive);
    const RunResult day2 = Launch(next, "2026-01-02T12:00:00Z", "daily-relaunch.input", 2700);
    ExpectClean(day2);
    const std::string summary2 = ReadText(next / "summary.json");
    EXPECT_EQ(SummaryValue(summary2, "game clock"), "\"ready 01/02/2026 12:00:00\"") << summary2;
    const Lines rewards = SummaryList(summary2, "reward events");
    ASSERT_FALSE(rewards.empty()) << summary2;
    EXPECT_EQ(rewards.front(), "Notice(20, headstart, 1, 0)");
    EXPECT_EQ(rewards.back(), "Notice(10, pack_b, 2, 0)");  // the challenge day's reward, once
    Lines daily;
    for (const std::string& line : SummaryList(summary2, "daily events"))
        if (line != "ItemAwarded") daily.push_back(line);
    EXPECT_EQ(daily, (Lines{"DailyChallengeCollected(2)", "DailyChallengeCollected(1)", "DailyChallengeCollected(3)",
                            "DailyChallengeCollected(0)", "DailyRewardClaimed(streak 0)"}))
        << summary2;
    EXPECT_EQ(SummaryValue(summary2, "daily flags"), "\"1111\"");
    ExpectClicked(summary2, {"CalendarButton", "CalendarCloseButton", "ChallengesButton", "ChallengesCloseButton"});
    EXPECT_EQ(SummaryList(summary2, "menu events").back(), "MenuClosed") << summary2;
    EXPECT_EQ(SummaryValue(summary2, "daily balances before"), "\"coins " + std::to_string(rings + 90) + " gems 0\"");
    EXPECT_EQ(SummaryValue(summary2, "daily balances"), "\"coins " + std::to_string(rings + 270) + " gems 0\"");
    const std::string saved2 = Saved(next);
    EXPECT_EQ(SavedValue(saved2, "LoginLastClaimDate"), "01/02/2026 00:00:00");
    EXPECT_EQ(SavedValue(saved2, "LoginDayIndex"), "2");
    EXPECT_EQ(SavedValue(saved2, "DailyDayStart"), "01/02/2026 00:00:00");
    EXPECT_EQ(SavedValue(saved2, "DailyRewardClaimed"), "True");
    EXPECT_EQ(SavedValue(saved2, "DailyAllComplete"), "True");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(SavedValue(saved2, "DailyChallenge" + std::to_string(i)), "True") << i;
    EXPECT_EQ(SavedValue(saved2, "I098"), "1");  // days completed
    EXPECT_EQ(SavedValue(saved2, "RingBalance"), std::to_string(rings + 270));
    // The second day's calendar: the first slot claimed, the second claimed
    // once its pulse has played.
    const fs::path capture = next / "capture";
    EXPECT_TRUE(SlotClaimed(CapturedFrame(capture / gamerun::FrameName(80)), 69, 69));
    EXPECT_FALSE(SlotClaimed(CapturedFrame(capture / gamerun::FrameName(80)), 98, 69));
    EXPECT_TRUE(SlotClaimed(CapturedFrame(capture / gamerun::FrameName(135)), 98, 69));
    // The challenge screen, its day's reward granted: REWARD GRANTED in
    // green under the day's row (the band where it is written, left of the
    // home's green verge, which shows there before), not yet while the
    // screen waits to grant it. Counted from the grant, however long the
    // day's three runs took to start and end.
    const auto green = [](const std::array<int, 3>& c) { return c[1] > 180 && c[0] < 150 && c[2] < 150; };
    const int opened = gamerun::InputLineFrame(summary2, "frame 60 tap-object ChallengesButton");
    const int granted = gamerun::FirstEventFrame(summary2, "DailyRewardClaimed");
    ASSERT_GT(opened, 0) << summary2;
    ASSERT_GT(granted, opened + 20) << summary2;
    EXPECT_EQ(CountFromTop(CapturedFrame(capture / gamerun::FrameName(granted - 20)), 90, 170, 215, 185, green), 0);
    EXPECT_GT(CountFromTop(CapturedFrame(capture / gamerun::FrameName(granted + 40)), 90, 170, 215, 185, green), 30);

    // Each token collected in a run brings up the challenges' notice by the
    // pause button, a tick lit for each of the day's challenges done so far
    // in its place (the first token is the third challenge's, then the
    // second's and the fourth's, the first's last); after its three seconds
    // it goes.
    const std::vector<int> collected = gamerun::EventFrames(summary2, "DailyChallengeCollected"),
                           finished = gamerun::EventFrames(summary2, "ChallengeNoticeFinished");
    ASSERT_EQ(collected.size(), 4u) << summary2;
    ASSERT_FALSE(finished.empty()) << summary2;
    const auto ticks = [&](int frame) {
        const CapturedFrame shown(capture / gamerun::FrameName(frame));
        std::string lit;
        for (const int x : {287, 293, 300, 306})
            lit += CountFromTop(shown, x - 2, 58, x + 3, 65, [](const std::array<int, 3>& c) {
                       return c[1] > 150 && c[0] < 120 && c[2] < 150;
                   }) > 3 ? '1' : '0';
        return lit;
    };
    EXPECT_EQ(ticks(collected[0] + 6), "0010");
    EXPECT_EQ(ticks(collected[2] + 6), "0111");
    EXPECT_EQ(ticks(collected[3] + 6), "1111");
    EXPECT_EQ(ticks(finished.back() + 2), "0000");
    EXPECT_GE(finished.back(), collected[3] + 80) << summary2;

    // The day's second run opens with the HUD's information panel on its
    // challenges page: the challenges still open, counted down to three as
    // the run's first token completes one, and the time left in the day,
    // counting down as the run goes.
    Lines counts, times;
    const auto note = [](Lines& seen, const std::string& text) {
        if (seen.empty() || seen.back() != text) seen.push_back(text);
    };
    for (const labellayout::Snapshot& shown : labellayout::Snapshots(summary2))
        for (const labellayout::LaidOutLabel& label : shown.labels) {
            if (label.path.ends_with("/ChallengesPage/Time")) note(times, label.text);
            if (!label.path.ends_with("/ChallengesPage/Count")) continue;
            note(counts, label.text);
            if (label.text == "3 CHALLENGES TO GO") EXPECT_GT(shown.frame, collected[0]);
        }
    EXPECT_EQ(counts, (Lines{"4 CHALLENGES TO GO", "3 CHALLENGES TO GO"})) << summary2;
    ASSERT_GE(times.size(), 2u) << summary2;
    EXPECT_TRUE(std::is_sorted(times.rbegin(), times.rend())) << summary2;
    EXPECT_EQ(times.front().substr(0, 5), "11:59");

    // The economy's events in the SDK's cache: the calendar's coin pack and
    // headstart gained, the challenge day's reward.
    const std::string telemetry = TelemetryCache(next / "home");
    for (const char* event :
         {R"("e":"resourcegained","p":{"resourcename":"FirstCurrencyName","resourcekind":"Pack","amount":"90")",
          R"("e":"resourcegained","p":{"resourcename":"headstart","resourcekind":"Counted","amount":"1")",
          R"("e":"dailyreward","p":{"daynumbertext":"1","rewardlabel":"FirstCurrencyName","rewardquantity":"180"})"})
        EXPECT_NE(telemetry.find(event), std::string::npos) << event << "\n" << telemetry;
}

// The day's first visit to the prize wheel: the free spin, with its sparks,
// stops where the table rolls for the day (on the launch seed whose rolls
// give the gem, gamerun::kWheelGemSeed) and grants that segment's prize
// (a gem) with its burst;
// the spin timer then offers only the bought spin, which the home's coins
// cannot pay: refused, with its page, and nothing more is granted. The
// gem's gain is in the SDK's cache.
TEST_F(DailyJourney, TheWheelsFreeSpinGrantsTheRolledPrizeAndTheTimerLeavesOnlyABoughtSpin) {
    const std::string home = Saved(Path());
    const int rings = std::stoi(SavedValue(home, "RingBalance"));
    const int gems = std::stoi(SavedValue(home, "SecondCurrencyBalance"));
    const RunResult run = Launch(Path(), "2026-01-01T12:00:00Z", "wheel.input", 900, gamerun::kWheelGemSeed);
    ExpectClean(run);
    const std::string summary = ReadText(Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "wheel stops"), (Lines{"segment 6 stopped at 262 under 6"})) << summary;
    EXPECT_EQ(SummaryList(summary, "wheel prizes"), (Lines{"gem x 1"})) << summary;
    const std::string coins = "\"coins " + std::to_string(rings) + " gems ";
    EXPECT_EQ(SummaryValue(summary, "wheel balances before"), coins + std::to_string(gems) + "\"");
    EXPECT_EQ(SummaryValue(summary, "wheel balances"), coins + std::to_string(gems + 1) + "\"");
    // The second spin: only the bought one, refused for want of coins.
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              (Lines{"CounterChanged(1, 1)", "StorePurchaseStarted(wheel_spin)", "StorePurchaseCompleted(wheel_spin, Failed)"}))
        << summary;
    EXPECT_EQ(SummaryList(summary, "menu events"),
              (Lines{"PanelShown(Home)", "PanelShown(PrizeWheel)", "MenuOpened", "ScreenClosing(ItemGrantedAltScreen)",
                     "MenuClosed", "MenuOpened", "ScreenClosing(InfoPageScreen)", "MenuClosed", "PanelShown(Home)"}))
        << summary;
    ExpectClicked(summary, {"WheelButton", "FreeSpinButton", "PaidSpinButton", "WheelClose"});
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "SecondCurrencyBalance"), std::to_string(gems + 1));
    EXPECT_EQ(SavedValue(saved, "RingBalance"), std::to_string(rings));
    EXPECT_EQ(SavedValue(saved, "wheel_free_spins_total"), "1");
    EXPECT_EQ(SavedValue(saved, "wheel_last_prize_id"), "gem");
    EXPECT_EQ(SavedValue(saved, "wheel_last_spin_date"), "2026-01-01T00:00:00Z");
    // The won gem in the SDK's cache, gained from the wheel for nothing.
    const std::string telemetry = TelemetryCache(Path() / "home");
    EXPECT_NE(telemetry.find(R"("e":"resourcegained","p":{"resourcename":"SecondCurrencyName","resourcekind":"Pack","amount":"1","balance":")" +
                             std::to_string(gems + 1) + R"(","source":"wheel 2","currency":"FreePaymentText","price":"0")"),
              std::string::npos)
        << telemetry;
    // The spin's sparks under the pointer: none before the spin, a stream
    // while the wheel turns, none once the prize is won; the won segment's
    // short burst (under the pointer too, where the wheel stopped) sprays
    // wider, beside the icon, where the sparks never reach.
    const auto bright = [](const std::array<int, 3>& c) { return c[0] > 230 && c[1] > 180 && c[2] < 160; };
    const fs::path capture = Path() / "capture";
    const auto at = [&](int frame, int x0, int y0, int x1, int y1) {
        return CountFromTop(CapturedFrame(capture / gamerun::FrameName(frame)), x0, y0, x1, y1, bright);
    };
    EXPECT_LT(at(110, 135, 28, 185, 73), 5);
    EXPECT_GT(at(200, 135, 28, 185, 73), 40);
    EXPECT_GT(at(300, 135, 28, 185, 73), 40);
    EXPECT_LT(at(440, 135, 28, 185, 73), 5);
    EXPECT_EQ(at(300, 105, 25, 140, 85), 0);
    EXPECT_GT(at(420, 105, 25, 140, 85), 10);
}

// The wheel's big prize, on a seed whose free spin lands on its segment:
// the spin's sparks under the pointer, then the big win's burst around the
// prize's icon there; the prize (the runner Fenna) granted through the store
// with the big prize's screen; once that screen is closed the next big prize
// is drawn onto the segment, the pointer lit as it turns over, and saved.
TEST_F(DailyJourney, TheWheelsBigPrizeBurstsIsGrantedAndTheNextBigPrizeIsDrawnOntoItsSegment) {
    const std::string home = Saved(Path());
    ASSERT_EQ(SavedValue(home, "wheel_big_prizes_total"), "0");
    const RunResult run = Launch(Path(), "2026-01-01T12:00:00Z", "wheel-big-prize.input", 1300, 46);
    ExpectClean(run);
    const std::string summary = ReadText(Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "wheel stops"), (Lines{"segment 0 stopped at 352 under 0"})) << summary;
    EXPECT_EQ(SummaryList(summary, "wheel prizes"), (Lines{"character_05 x 1"})) << summary;
    EXPECT_EQ(SummaryValue(summary, "wheel balances before"), SummaryValue(summary, "wheel balances")) << summary;
    EXPECT_EQ(SummaryList(summary, "menu events"),
              (Lines{"PanelShown(Home)", "PanelShown(PrizeWheel)", "MenuOpened", "ScreenClosing(ItemGrantedScreen)",
                     "MenuClosed", "PanelShown(Home)"}))
        << summary;
    ExpectClicked(summary, {"WheelButton", "FreeSpinButton", "ItemGrantedOk", "WheelClose"});
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "StoreOwnedItems"), "character_05");
    EXPECT_EQ(SavedValue(saved, "CharacterUnlockFlags").substr(0, 6), "100001");
    EXPECT_EQ(SavedValue(saved, "wheel_big_prizes_total"), "1");
    EXPECT_EQ(SavedValue(saved, "wheel_last_prize_id"), "character_05");
    // The next big prize drawn: the coin bag's 1,500.
    EXPECT_EQ(SavedValue(saved, "wheel_pending_prize").substr(0, 18), "coins_small,1500,T");
    // The runner won, in the SDK's cache: gained from the wheel for nothing.
    const std::string telemetry = TelemetryCache(Path() / "home");
    EXPECT_NE(telemetry.find(R"("e":"resourcegained","p":{"resourcename":"character_05","resourcekind":"Character","amount":"1","balance":"2","source":"wheel 2","currency":"FreePaymentText","price":"0")"),
              std::string::npos)
        << telemetry;

    const fs::path capture = Path() / "capture";
    const auto at = [&](int frame, int x0, int y0, int x1, int y1, auto test) {
        return CountFromTop(CapturedFrame(capture / gamerun::FrameName(frame)), x0, y0, x1, y1, test);
    };
    const auto sparks = [](const std::array<int, 3>& c) { return c[0] > 230 && c[1] > 180 && c[2] < 160; };
    const auto burst = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] < 140 && c[2] < 140; };
    const auto lit = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 170 && c[2] < 90; };
    // The sparks while the wheel turns; the burst, red, over the top of the
    // wheel where segment 0 stopped (the red pointer alone before and after).
    EXPECT_GT(at(300, 135, 28, 185, 73, sparks), 40);
    EXPECT_LT(at(110, 110, 0, 210, 80, burst), 100);
    EXPECT_GT(at(405, 110, 0, 210, 80, burst), 300);
    EXPECT_LT(at(700, 110, 0, 210, 80, burst), 100);
    // The pointer lit (yellow) while the next prize is drawn, red once done.
    EXPECT_GT(at(600, 145, 20, 175, 45, lit), 30);
    EXPECT_LT(at(700, 145, 20, 175, 45, lit), 10);
}

// The big prize's draw cut short and a run started from the wheel, on the
// seed whose free spin lands on the big prize: while the next big prize is
// drawn "TAP TO SKIP" stands beside the wheel and the pointer is lit; a tap
// on the wheel jumps the draw to its last two steps, so it ends about four
// seconds sooner, with the same prize drawn and saved. PLAY then opens the
// boosts' loadout and its GO starts the run.
TEST_F(DailyJourney, ATapCutsTheBigPrizesDrawShortAndPlayGoesFromTheWheelToTheRun) {
    const RunResult run = Launch(Path(), "2026-01-01T12:00:00Z", "wheel-skip-play.input", 1000, 46);
    ExpectClean(run);
    const std::string summary = ReadText(Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "wheel stops"), (Lines{"segment 0 stopped at 352 under 0"})) << summary;
    EXPECT_EQ(SummaryList(summary, "wheel prizes"), (Lines{"character_05 x 1"})) << summary;
    EXPECT_EQ(SummaryList(summary, "wheel draws"), (Lines{"skipped at step 15 to 30"})) << summary;
    EXPECT_EQ(SummaryList(summary, "menu events"),
              (Lines{"PanelShown(Home)", "PanelShown(PrizeWheel)", "MenuOpened", "ScreenClosing(ItemGrantedScreen)",
                     "MenuClosed", "PanelShown(BoostLoadout)", "PanelShown(Pause)", "PanelShown(Home)", "MenuOpened"}))
        << summary;
    ExpectClicked(summary, {"WheelButton", "FreeSpinButton", "ItemGrantedOk", "WheelPlay", "PlayButton"});
    EXPECT_NE(summary.find("RunStarted"), std::string::npos) << summary;
    // The draw skipped still ends on the prize it drew, saved.
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "wheel_big_prizes_total"), "1");
    EXPECT_EQ(SavedValue(saved, "wheel_pending_prize").substr(0, 18), "coins_small,1500,T");

    const fs::path capture = Path() / "capture";
    const auto at = [&](int frame, int x0, int y0, int x1, int y1, auto test) {
        return CountFromTop(CapturedFrame(capture / gamerun::FrameName(frame)), x0, y0, x1, y1, test);
    };
    const auto yellow = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 170 && c[2] < 90; };
    // The hint under the countdown and the lit pointer while the draw runs
    // (the tap comes at frame 545); both gone once the skipped draw is done,
    // long before the whole draw would have ended (about frame 840).
    EXPECT_GT(at(520, 240, 48, 310, 62, yellow), 30);
    EXPECT_GT(at(520, 145, 20, 175, 45, yellow), 30);
    EXPECT_LT(at(560, 240, 48, 310, 62, yellow), 5);
    EXPECT_LT(at(620, 145, 20, 175, 45, yellow), 10);
}

// The wheel's video spin, on the day's second visit (the first visit's free
// spin spent, the provider's video asked for then): WATCH stands where the
// bought spin's SPIN would, and a video watched to its end gives one spin,
// whose prize (the coin bag's 1,500 on this seed) is granted; the offer is
// then used up for the day and saved so. A skipped video gives nothing:
// the wheel turns no more, WATCH stays on offer, and so does the save.
TEST_F(DailyJourney, TheWheelsVideoSpinIsGivenOnlyByAVideoWatchedToItsEnd) {
    const int rings = std::stoi(SavedValue(Saved(Path()), "RingBalance"));
    struct Case {
        const char* status;
        const char* script;
        Lines stops, prizes;
        int gained;
        const char* offered;
    };
    const Case cases[] = {
        {"completed", "wheel-video.input", {"segment 3 stopped at 127 under 3", "segment 6 stopped at 248 under 6"},
         {"pack_b x 2", "coins_small x 1"}, 180 + 1500, "False"},
        {"skipped", "wheel-video-skipped.input", {"segment 3 stopped at 127 under 3"}, {"pack_b x 2"}, 180, "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const fs::path folder = Path() / c.status;
        fs::create_directories(folder);
        fs::copy(Path() / "home", folder / "home", fs::copy_options::recursive);
        const fs::path answers = folder / "video.json";
        std::ofstream(answers) << R"({"video": true, "status": ")" << c.status << R"("})";
        const RunResult run = gamerun::PlayGame(folder, 1600,
                                                "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(Script(c.script).string()) +
                                                    " --video-ads " + Quote(answers.string()),
                                                ORVAN_GAME_BUNDLE_DIR, "320x240@1");
        ExpectClean(run);
        const std::string summary = ReadText(folder / "summary.json");
        EXPECT_EQ(SummaryList(summary, "wheel stops"), c.stops) << summary;
        EXPECT_EQ(SummaryList(summary, "wheel prizes"), c.prizes) << summary;
        Lines bought{"BalanceDelta(180)", "StorePurchaseStarted(wheel_video_spin)", "StorePurchaseCompleted(wheel_video_spin, Pending)"};
        if (c.prizes.size() > 1) bought.push_back("BalanceDelta(1500)");
        EXPECT_EQ(SummaryList(summary, "purchase events"), bought) << summary;
        ExpectClicked(summary, {"WheelButton", "FreeSpinButton", "VideoSpinButton", "WheelClose"});
        const std::string saved = Saved(folder);
        EXPECT_EQ(std::stoi(SavedValue(saved, "RingBalance")), rings + c.gained);
        EXPECT_EQ(SavedValue(saved, "wheel_video_spin_offered"), c.offered);
        EXPECT_EQ(SavedValue(saved, "wheel_video_spin_granted"), "False");
        EXPECT_EQ(SavedValue(saved, "wheel_free_spins_total"), "1");
        EXPECT_EQ(SavedValue(saved, "wheel_paid_spins_total"), "0");
        // The video asked for, in the SDK's cache, either way.
        EXPECT_NE(TelemetryCache(folder / "home").find(R"("e":"rewardedadstart","p":{"adprovider":"1","rewardname":"DeviceGated","rewardamount":"wheel_video_spin"})"),
                  std::string::npos);
        // What the wheel offers last, before its OK: WATCH still, once the
        // video was skipped; the bought spin once the video's spin is spent.
        std::string last;
        for (const labellayout::Snapshot& shown : labellayout::Snapshots(summary))
            for (const labellayout::LaidOutLabel& label : shown.labels)
                if (label.path.ends_with("/VideoSpinButton") || label.path.ends_with("/PaidSpinButton")) last = label.path;
        EXPECT_TRUE(last.ends_with(c.prizes.size() > 1 ? "/PaidSpinButton" : "/VideoSpinButton")) << last;
    }
}

}  // namespace
}  // namespace dailyjourney
