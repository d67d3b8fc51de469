// The home menus as a player meets them, played by the player on the shipped
// content from a home reached by play: the first run's own script on an
// empty home (Data/Game/Runs/first-run.input, as the first launches play
// it), then each journey's script of Data/Game/Runs on that home.
#include <cstdio>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/Game/CoverFrames.h"
#include "tests/Game/GameRun.h"
#include "tests/Game/LabelLayout.h"
#include "tests/Runtime/Camera/GoldenImage.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace homejourney {
namespace {

namespace fs = std::filesystem;
using namespace databuilder_test;
using gamerun::InputLineFrame;
using gamerun::SavedValue;
using gamerun::SummaryList;
using gamerun::SummaryNumbers;
using gamerun::SummaryValue;

fs::path Script(const std::string& name) { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / name; }

// The store's purchase events of a journey that first takes the free gift's
// ten gems, then `then`.
std::vector<std::string> AfterTheFreeGift(std::vector<std::string> then) {
    std::vector<std::string> events = {"StorePurchaseStarted(free_gift)", "CounterChanged(10, 0)",
                                       "StorePurchaseCompleted(free_gift, Succeeded)"};
    events.insert(events.end(), then.begin(), then.end());
    return events;
}

// The frames a button of that name was tapped at (its click's sound).
std::vector<int> TapFrames(const std::string& summary, const std::string& button) {
    std::vector<int> frames;
    for (const std::string& sound : gamerun::SummaryList(summary, "button sounds"))
        if (sound.ends_with(" " + button + " 0.40")) frames.push_back(std::stoi(sound));
    return frames;
}

// The journeys' day, unless a test plays a later one.
constexpr const char* kJourneyDay = "2026-01-01T12:00:00Z";

RunResult Launch(const fs::path& folder, const std::string& script, int frames, const std::string& more = "",
                 const std::string& now = kJourneyDay) {
    return gamerun::PlayGame(folder, frames,
                             "--now " + now + " --seed 7 --input " + Quote(Script(script).string()) + " " + more,
                             ORVAN_GAME_BUNDLE_DIR, "320x240@1");
}

using gamerun::ExpectNoScriptFault;

std::string Saved(const fs::path& folder) { return ReadText(folder / "home" / "Documents" / "save.txt"); }

// The n-th comma-separated number of a saved text.
int Field(const std::string& text, size_t n) {
    size_t from = 0;
    for (size_t i = 0; i < n; ++i) from = text.find(',', from) + 1;
    return std::stoi(text.substr(from));
}

// The loadout's journeys: the three boosts of the loadout's one-off gift
// (head start, magnet, shield, in that order) equipped from the units it
// gave, none bought, and the last run started with all three.
void ExpectThreeGivenBoostsEquipped(const std::string& summary, size_t runs) {
    std::vector<std::string> bought, started;
    for (const std::string& line : SummaryList(summary, "analytics relay")) {
        if (line.rfind("ItemBought(", 0) == 0) bought.push_back(line.substr(line.find("boughtItemId=")));
        if (line.rfind("RunStart(", 0) == 0) started.push_back(line);
    }
    EXPECT_EQ(bought, std::vector<std::string>{}) << summary;
    ASSERT_EQ(started.size(), runs) << summary;
    EXPECT_NE(started.back().find("equipped=Row11|Row12|Row13"), std::string::npos) << started.back();
}

// The rings the run banked, by its summary.
int RingsBanked(const std::string& summary) { return static_cast<int>(std::stod(SummaryValue(summary, "rings banked"))); }

// The frame of the script's last tap on the object of that name, -1 without one.
int LastTap(const std::string& summary, const std::string& object) {
    int at = -1;
    const std::regex tap("\"text\": \"frame [0-9]+ tap-object " + object + "\",\\s*\"frame\": ([0-9]+)");
    for (auto i = std::sregex_iterator(summary.begin(), summary.end(), tap); i != std::sregex_iterator(); ++i)
        at = std::stoi((*i)[1]);
    return at;
}

// The home after the first run, made once for the journeys and copied into
// each one's folder.
class HomeJourney : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        played = std::make_unique<TempFolder>("home-journey-first-run");
        const RunResult run = gamerun::FirstRunHome(played->Path());
        ASSERT_EQ(run.status, 0) << run.output;
        ASSERT_EQ(SavedValue(Saved(played->Path()), "TutorialDone"), "1");
    }
    static void TearDownTestSuite() { played.reset(); }

    void SetUp() override {
        folder = std::make_unique<TempFolder>(std::string("home-journey-") +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::copy(played->Path() / "home", folder->Path() / "home", fs::copy_options::recursive);
        fs::create_directories(Capture());
    }
    fs::path Path() const { return folder->Path(); }
    fs::path Capture() const { return folder->Path() / "capture"; }
    std::string Summary() const { return ReadText(folder->Path() / "summary.json"); }
    // Every frame captured, for a test that reads frames the run decides.
    RunResult Play(const std::string& script, int frames, const std::string& more = "") const {
        return Launch(Path(), script, frames, "--capture " + Quote(Capture().string()) + " " + more, now);
    }
    // Only the frames a test reads captured, and drawn (--capture-frames).
    RunResult PlayCapturing(const std::string& script, int frames, const std::string& captured,
                            const std::string& more = "") const {
        return Play(script, frames, "--capture-frames " + captured + " " + more);
    }
    // Nothing captured, so nothing drawn, for a test that reads no frame.
    RunResult PlayUndrawn(const std::string& script, int frames, const std::string& more = "") const {
        return Launch(Path(), script, frames, more, now);
    }
    // The journey's home launched again in relaunch/ and its options opened
    // (options-relaunch.input): frame 110 captured there, the mix written to
    // relaunch/mix.wav.
    RunResult RelaunchToTheOptions() const {
        const fs::path relaunch = Path() / "relaunch";
        fs::create_directories(relaunch / "capture");
        fs::copy(Path() / "home", relaunch / "home", fs::copy_options::recursive);
        return Launch(relaunch, "options-relaunch.input", 120,
                      "--capture " + Quote((relaunch / "capture").string()) + " --capture-frames 110 --audio-out " +
                          Quote((relaunch / "mix.wav").string()));
    }
    // The player's option that has the ad service's video end as status
    // says ("completed", "skipped"), through an answer file in the folder.
    // With a delay, a shown video plays that many seconds before it ends.
    std::string VideoAds(const std::string& status, int delay = 0) const {
        const fs::path answer = Path() / ("video-" + status + "-" + std::to_string(delay) + ".json");
        std::ofstream(answer) << R"({"video": true, "status": ")" << status << R"(", "delay": )" << delay << "}";
        return "--video-ads " + Quote(answer.string());
    }

    static inline std::unique_ptr<TempFolder> played;
    std::unique_ptr<TempFolder> folder;
    std::string now = kJourneyDay;  // the day the fixture's runs are played on
};

// The loudness of a WAV file's samples (16-bit stereo, 44,100 Hz), from
// the second half of a second on (the mix's first frames are silent either
// way), up to the end or to the given second.
double Loudness(const fs::path& wav, double untilSecond = 1e9, double fromSecond = 0.5) {
    const std::string bytes = ReadText(wav);
    if (bytes.size() <= 44) return 0;
    double sum = 0;
    size_t n = 0;
    const double last = std::min<double>(double(bytes.size()), 44 + untilSecond * 44100 * 4);
    for (size_t at = 44 + static_cast<size_t>(fromSecond * 44100) * 4; at + 1 < last; at += 2, ++n) {
        const int16_t v = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
        sum += static_cast<double>(v) * v;
    }
    return n == 0 ? 0 : std::sqrt(sum / static_cast<double>(n));
}

// The prompts a returning player meets, each when it is due and each
// answered by a tap: a run beating the first run's best opens the one-time
// "WELL PLAYED!" screen over its results; back home after the fourth run
// the rating prompt asks, and "LATER" is kept (asked again, one answer
// counted); the options' controls open the input choice, its TOUCH closes
// it; the options' quit asks first, "STAY" keeps the game on and "QUIT"
// ends it with the save written.
TEST_F(HomeJourney, TheOneTimeScreenTheRatingPromptAndTheQuitConfirmationOpenWhenDueAndTakeATap) {
    const RunResult run = PlayUndrawn("prompts.input", 3600);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    auto at = menus.begin();
    for (const std::string& closed : {"ScreenClosing(RunCountScreen)", "ScreenClosing(RatePromptScreen)",
                                      "PanelShown(Options)", "ScreenClosing(InputChoiceScreen)",
                                      "ScreenClosing(QuitConfirmScreen)", "MenuOpened"}) {
        at = std::find(at, menus.end(), closed);
        ASSERT_NE(at, menus.end()) << closed << " " << summary;
    }
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(RunCountScreen)"), 1) << summary;
    // The cloud reminder after the second run of the stay (no cloud account
    // on the device), closed with the content pack's pop-up by its close
    // button; the rating prompt after the fourth.
    EXPECT_EQ(SummaryList(summary, "popup triggers"),
              (std::vector<std::string>{"CloudReminderTrigger", "RatePromptTrigger"}))
        << summary;
    const std::vector<double> finals = gamerun::SummaryNumbers(summary, "RunScoreFinal");
    ASSERT_EQ(finals.size(), 3u) << summary;
    EXPECT_GT(finals[0], 207.0) << summary;  // above the first run's best: the new best the screen is for
    // The quit ended the game before the frames ran out.
    const size_t presented = summary.find("\"framesPresented\": ");
    ASSERT_NE(presented, std::string::npos);
    EXPECT_LT(std::stoi(summary.substr(presented + 19)), 3600) << summary.substr(0, 200);
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "RunCountShown"), "True");
    EXPECT_EQ(SavedValue(saved, "RateAnswerCount"), "1");
    EXPECT_EQ(SavedValue(saved, "RateKeepAsking"), "1");
    EXPECT_EQ(SavedValue(saved, "I000"), "4");
    // The music switch tapped while the quit's confirmation covered the
    // options took no touch: no click of it, and the music is still on.
    for (const std::string& sound : SummaryList(summary, "button sounds"))
        EXPECT_FALSE(sound.ends_with(" Music 0.40")) << sound;
    EXPECT_EQ(SavedValue(saved, "MusicOn"), "1");
}

// The texts of the revive offer's bought revive as the player sees them in
// each label layout the summary lists: the button's word, then the price
// beside it ("REVIVE 1 TOKEN"); one entry for each layout that shows it.
std::vector<std::string> RevivePricesShown(const std::string& summary) {
    std::vector<std::string> shown;
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary)) {
        std::string button, price;
        for (const labellayout::LaidOutLabel& label : shot.labels) {
            if (!label.path.starts_with("Run Panels/ReviveOffer/Paid") || label.path.find("Shown") == std::string::npos)
                continue;
            if (label.path.ends_with("Shown") && label.text == "REVIVE") button = label.text;
            if (label.path.ends_with("Shown/Price")) price = label.text;
        }
        if (!button.empty() || !price.empty()) shown.push_back(button + " " + price);
    }
    return shown;
}

// The revive offer as a player takes it: the run's death offers REVIVE for
// a token he lacks, the token prompt's BUY FOR RINGS pays the ring it
// costs and the run goes on; the next death's offer (two tokens) shows its
// REVIVE again (the script waits for it to take a touch) and is declined
// and the run ends. The save keeps the ring paid, the revive's
// counts (one bought revive of one token: statistics 55, 56, 57) and the
// two offers shown (statistic 60). The token prompt's texts lie on a dark card
// over its countdown's bar.
TEST_F(HomeJourney, ARevivePaidWithRingsGoesOnAndTheNextDeathsOfferDeclinedEndsTheRun) {
    const std::string before = Saved(Path());
    const RunResult run = PlayCapturing("revive.input", 2000, "310-420");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const auto frames = [&summary](const std::string& name) { return gamerun::EventFrames(summary, name); };
    const std::vector<int> offers = frames("ReviveOfferToggle"), bought = frames("StorePurchaseCompleted"),
                           revived = frames("HeroRevived"), declined = frames("ReviveDeclined"),
                           ended = frames("RunEnded");
    ASSERT_EQ(frames("RunStarted").size(), 1u) << summary;
    ASSERT_EQ(frames("ReviveTokensNeeded").size(), 1u) << summary;
    ASSERT_EQ(bought.size(), 1u) << summary;
    ASSERT_EQ(revived.size(), 1u) << summary;
    ASSERT_EQ(declined.size(), 1u) << summary;
    ASSERT_EQ(ended.size(), 1u) << summary;
    ASSERT_GE(offers.size(), 3u) << summary;  // shown, armed by the revive, shown again
    EXPECT_LT(offers.front(), bought[0]);
    EXPECT_EQ(revived[0], bought[0]);  // the purchase's success goes on with the revive
    EXPECT_LT(revived[0] + 60, declined[0]);  // he ran on before the next death
    EXPECT_EQ(declined[0], ended[0]);
    // The revive prompt shown and hidden with each offer; its REVIVE is the
    // choice to pay (not to watch), its NO THANKS the prompt's dismissal;
    // each choice came within the prompt's timeout.
    const std::vector<int> prompts = frames("RevivePromptToggle"), needed = frames("ReviveTokensNeeded");
    ASSERT_GE(prompts.size(), 4u) << summary;
    EXPECT_EQ(prompts.front(), offers.front());
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), needed[0]), 1) << summary;
    EXPECT_TRUE(std::any_of(prompts.begin(), prompts.end(), [&](int f) { return f > revived[0] && f < declined[0]; }));
    EXPECT_EQ(prompts.back(), declined[0]);
    EXPECT_EQ(frames("ReviveVideoChoice"), needed);
    EXPECT_EQ(frames("ReviveDismissed"), declined);
    EXPECT_TRUE(frames("ReviveTimedOut").empty());
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "PanelShown(Revive)"), 2) << summary;
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "PanelShown(ReviveTokens)"), 1) << summary;
    // Each offer says what its REVIVE costs: a token at the first death, two
    // at the next; the token prompt what the missing one costs in rings.
    const std::vector<std::string> prices = RevivePricesShown(summary);
    ASSERT_FALSE(prices.empty()) << summary;
    EXPECT_EQ(prices.front(), "REVIVE 1 TOKEN");
    EXPECT_EQ(prices.back(), "REVIVE 2 TOKENS");
    EXPECT_EQ(std::count(prices.begin(), prices.end(), "REVIVE 1 TOKEN") +
                  std::count(prices.begin(), prices.end(), "REVIVE 2 TOKENS"),
              long(prices.size()))
        << summary;
    bool ringPrice = false;
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary))
        for (const labellayout::LaidOutLabel& label : shot.labels)
            ringPrice = ringPrice || (label.path == "Run Panels/TokenPrompt/RingPrice" && label.text == "1");
    EXPECT_TRUE(ringPrice) << summary;
    // The offer's time left on the prompt's yellow bar under REVIVE: all of
    // it as the offer shows, less of it by the REVIVE's tap.
    const auto barLength = [](const CapturedFrame& frame) {
        int yellow = 0;
        for (int x = 100; x < 220; ++x) {
            const std::array<int, 3> p = frame.At(x, frame.image.height - 1 - 173);
            yellow += p[0] > 200 && p[1] > 170 && p[2] < 110;
        }
        return yellow;
    };
    const int pay = InputLineFrame(summary, "frame 20 tap-object PaidOnly1Shown");
    ASSERT_GT(pay, prompts[0] + 10) << summary.substr(0, 4000);
    ASSERT_GE(prompts[0], 308);
    const int full = barLength(CapturedFrame(Capture() / gamerun::FrameName(prompts[0] + 2)));
    const int late = barLength(CapturedFrame(Capture() / gamerun::FrameName(pay - 1)));
    EXPECT_GT(full, 90);
    EXPECT_LT(late, full - 10);
    EXPECT_GT(late, 40);
    EXPECT_NE(std::find(menus.begin(), menus.end(), "PanelShown(SecondGameOver)"), menus.end()) << summary;
    // The token prompt as the player taps BUY FOR RINGS: its texts on a dark
    // card, not white on the white deck (left of the hero, beside the
    // button's words).
    const int buy = InputLineFrame(summary, "frame 20 tap-object BuyTokensButton");
    ASSERT_GT(buy, 330) << summary.substr(0, 4000);
    ASSERT_LE(buy, 420);
    const CapturedFrame prompt(Capture() / gamerun::FrameName(buy - 1));
    int dark = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 72; x < 92; ++x) {
            const std::array<int, 3> p = prompt.At(x, prompt.image.height - 1 - y);
            dark += p[0] < 110 && p[1] < 110 && p[2] < 140;
        }
    EXPECT_GT(dark, 700);
    // The offer's time left on a yellow bar under the button (most of it
    // left: the offer's countdown waits while the prompt is up).
    int yellow = 0;
    for (int y = 130; y < 137; ++y)
        for (int x = 100; x < 220; ++x) {
            const std::array<int, 3> p = prompt.At(x, prompt.image.height - 1 - y);
            yellow += p[0] > 200 && p[1] > 170 && p[2] < 110;
        }
    EXPECT_GT(yellow, 150);

    const std::string saved = Saved(Path());
    const auto grew = [&](const std::string& key) { return gamerun::SavedGrowth(before, saved, key); };
    // The ring paid; the revived hero ran on into the boss's steps, whose
    // spring banks the rings of its tally.
    const int banked = RingsBanked(summary);
    EXPECT_GT(banked, 0) << summary;
    EXPECT_EQ(grew("RingBalance"), banked - 1);
    EXPECT_EQ(grew("I055"), 1);
    EXPECT_EQ(grew("I056"), 1);
    EXPECT_EQ(grew("I057"), 1);
    EXPECT_EQ(grew("I058"), 0);
    EXPECT_EQ(grew("I060"), 2);
}

// The token prompt declined (revive-token-declined.input): the offer's
// REVIVE asks for a token the player lacks, the token prompt's NO THANKS
// buys nothing and the run ends in that frame, through its results and
// the map back home. The save counts the offer shown (statistic 60) and no
// revive, token or video (55 to 58); the rings are the player's still.
TEST_F(HomeJourney, TheTokenPromptDeclinedBuysNothingAndTheRunEnds) {
    const std::string before = Saved(Path());
    const RunResult run = PlayUndrawn("revive-token-declined.input", 1200);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const auto frames = [&summary](const std::string& name) { return gamerun::EventFrames(summary, name); };
    const std::vector<int> needed = frames("ReviveTokensNeeded"), dismissed = frames("ReviveDismissed"),
                           ended = frames("RunEnded");
    ASSERT_EQ(needed.size(), 1u) << summary;
    ASSERT_EQ(dismissed.size(), 1u) << summary;
    EXPECT_GT(dismissed[0], needed[0]);
    EXPECT_EQ(frames("ReviveDeclined"), dismissed);
    EXPECT_EQ(frames("ReviveVideoChoice"), needed);  // the REVIVE: to pay, not to watch
    EXPECT_TRUE(frames("ReviveTimedOut").empty());
    EXPECT_EQ(ended, dismissed);
    EXPECT_TRUE(frames("HeroRevived").empty());
    EXPECT_TRUE(SummaryList(summary, "purchase events").empty()) << summary;
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    const auto over = std::find(menus.begin(), menus.end(), "PanelShown(SecondGameOver)");
    ASSERT_NE(over, menus.end()) << summary;
    EXPECT_NE(std::find(over, menus.end(), "PanelShown(Home)"), menus.end()) << summary;
    EXPECT_EQ(SummaryList(summary, "flow states").back(), "3 → 1");

    const std::string saved = Saved(Path());
    const auto grew = [&](const std::string& key) { return gamerun::SavedGrowth(before, saved, key); };
    EXPECT_EQ(grew("RingBalance"), 0);
    for (const char* stat : {"I055", "I056", "I057", "I058"}) EXPECT_EQ(grew(stat), 0) << stat;
    EXPECT_EQ(grew("I060"), 1);
}

// The revive offer left alone (revive-timed-out.input): the death offers
// REVIVE for a token and the player touches nothing. With the bought revive
// alone on offer the decision time is the short one, 3 s (90 frames): then
// the offer declines itself, closes, and the run ends in that frame with
// the second game-over panel, its results and the map, back home. Nothing
// is bought or revived; the save counts the offer shown (statistic 60).
TEST_F(HomeJourney, TheReviveOfferLeftAloneRunsOutAfterItsTimeAndTheRunEnds) {
    const std::string before = Saved(Path());
    const RunResult run = PlayUndrawn("revive-timed-out.input", 1600);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const auto frames = [&summary](const std::string& name) { return gamerun::EventFrames(summary, name); };
    const std::vector<int> offers = frames("ReviveOfferToggle"), declined = frames("ReviveDeclined"),
                           ended = frames("RunEnded");
    ASSERT_EQ(offers.size(), 1u) << summary;
    ASSERT_EQ(declined.size(), 1u) << summary;
    // The options show a frame after the offer opens; the time runs from there.
    EXPECT_NEAR(declined[0] - (offers[0] + 1), 90, 1) << summary;
    EXPECT_EQ(ended, declined);
    for (const char* none : {"ReviveDismissed", "ReviveTaken", "HeroRevived", "ReviveTokensNeeded", "ReviveVideoChoice"})
        EXPECT_TRUE(frames(none).empty()) << none << "\n" << summary;
    EXPECT_TRUE(SummaryList(summary, "purchase events").empty()) << summary;
    // The offer with its price while it waits, gone once its time ran out.
    bool priced = false, goneAfter = true;
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary))
        for (const labellayout::LaidOutLabel& label : shot.labels) {
            if (!label.path.starts_with("Run Panels/ReviveOffer/")) continue;
            priced = priced || (shot.frame < declined[0] && label.text == "1 TOKEN");
            goneAfter = goneAfter && shot.frame <= declined[0];
        }
    EXPECT_TRUE(priced) << summary;
    EXPECT_TRUE(goneAfter) << summary;
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    const auto offer = std::find(menus.begin(), menus.end(), "PanelShown(Revive)");
    ASSERT_NE(offer, menus.end()) << summary;
    const auto over = std::find(offer, menus.end(), "PanelShown(SecondGameOver)");
    ASSERT_NE(over, menus.end()) << summary;
    EXPECT_NE(std::find(over, menus.end(), "PanelShown(Home)"), menus.end()) << summary;
    EXPECT_EQ(SummaryList(summary, "flow states").back(), "3 → 1");
    EXPECT_GT(InputLineFrame(summary, "frame 10 tap-object ResultsTapButton"), declined[0]) << summary;
    // The map after the results announces the next reward once: in its
    // banner, with no second label of the same words on either panel.
    bool announced = false;
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary)) {
        int saying = 0;
        for (const labellayout::LaidOutLabel& label : shot.labels)
            if (label.text.rfind("Next reward in ", 0) == 0) {
                ++saying;
                announced = announced || label.text == "Next reward in 19 m";
            }
        EXPECT_LE(saying, 1) << "frame " << shot.frame;
    }
    EXPECT_TRUE(announced) << summary;

    const std::string saved = Saved(Path());
    const auto grew = [&](const std::string& key) { return gamerun::SavedGrowth(before, saved, key); };
    EXPECT_EQ(grew("RingBalance"), 0);
    for (const char* stat : {"I055", "I056", "I057", "I058"}) EXPECT_EQ(grew(stat), 0) << stat;
    EXPECT_EQ(grew("I060"), 1);
}

// The revive tokens a save holds: the count of row 0 (its first number, the
// first character's; the tokens are shared by every character).
int SavedTokens(const std::string& saved) { return Field(SavedValue(saved, "Row00"), 0); }

// A revive paid with a token the player holds (revive-held-token.input):
// three tokens bought for three rings on the store's items page before the
// run; the crash's REVIVE takes one at once (no token prompt, no purchase
// in the run) and he runs on; the next offer, two tokens, is declined. The
// summary notes the tokens before and after the revive, the save keeps the
// two left.
TEST_F(HomeJourney, ARevivePaidWithATokenBoughtBeforeTheRunGoesOnWithoutThePrompt) {
    const std::string before = Saved(Path());
    ASSERT_EQ(SavedTokens(before), 0);
    const RunResult run = PlayUndrawn("revive-held-token.input", 1800);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              (std::vector<std::string>{"StorePurchaseStarted(revive_tokens)", "BalanceDelta(-3)",
                                        "StorePurchaseCompleted(revive_tokens, Succeeded)"}));
    const auto frames = [&summary](const std::string& name) { return gamerun::EventFrames(summary, name); };
    const std::vector<int> started = frames("RunStarted"), taken = frames("ReviveTaken"),
                           revived = frames("HeroRevived"), declined = frames("ReviveDeclined"),
                           ended = frames("RunEnded");
    ASSERT_EQ(started.size(), 1u) << summary;
    ASSERT_EQ(revived.size(), 1u) << summary;
    ASSERT_EQ(declined.size(), 1u) << summary;
    EXPECT_LT(frames("StorePurchaseCompleted").at(0), started[0]);
    EXPECT_EQ(taken, revived);
    EXPECT_EQ(frames("ReviveVideoChoice"), taken);  // the REVIVE: to pay, not to watch
    EXPECT_EQ(frames("ReviveDismissed"), declined);
    EXPECT_TRUE(frames("ReviveTimedOut").empty());
    EXPECT_TRUE(frames("ReviveTokensNeeded").empty()) << summary;
    EXPECT_LT(revived[0] + 60, declined[0]);  // he ran on before the next crash
    EXPECT_EQ(ended, declined);
    EXPECT_EQ(SummaryList(summary, "revive tokens"), std::vector<std::string>{"3 → 2"});
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "PanelShown(Revive)"), 2) << summary;
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "PanelShown(ReviveTokens)"), 0) << summary;

    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedTokens(saved), 2);
    // The three rings paid for the tokens; the revived hero ran on into the
    // boss's steps, whose spring banks the rings of its tally.
    const int banked = RingsBanked(summary);
    EXPECT_GT(banked, 0) << summary;
    EXPECT_EQ(std::stoi(SavedValue(saved, "RingBalance")) - std::stoi(SavedValue(before, "RingBalance")), banked - 3);
    const auto grew = [&](const std::string& key) { return gamerun::SavedGrowth(before, saved, key); };
    EXPECT_EQ(grew("I055"), 1);
    EXPECT_EQ(grew("I057"), 1);
    EXPECT_EQ(grew("I058"), 0);
    EXPECT_EQ(grew("I060"), 2);
}

// The bright pixels of the options' ON mark beside a switch, on a frame of
// the options at 320x240 (the row given from the bottom of the frame).
int SwitchMarkLit(const CapturedFrame& frame, int y) {
    int count = 0;
    for (int x = 200; x < 230; ++x)
        for (int dy = -4; dy <= 4; ++dy) count += frame.At(x, y + dy)[0] > 150;
    return count;
}
constexpr int kMusicMarkRow = 177;  // beside MUSIC (120 + 170 / 3 from the bottom)
constexpr int kSoundMarkRow = 150;  // beside SOUND

// Options from the home screen: the music switched off and back again to
// home, the switch saved under its key; the next launch plays no music at
// all and its options show the switch still off (its ON mark gone), where a
// home whose music was never switched off plays it.
TEST_F(HomeJourney, MusicSwitchedOffInTheOptionsStaysOffAfterARelaunch) {
    const RunResult off = PlayCapturing("options.input", 200, "90");
    ASSERT_EQ(off.status, 0) << off.output;
    ExpectNoScriptFault(off);
    EXPECT_EQ(SummaryList(Summary(), "menu events"),
              (std::vector<std::string>{"PanelShown(Home)", "PanelShown(Options)", "PanelShown(Home)"}));
    EXPECT_EQ(SavedValue(Saved(Path()), "MusicOn"), "0");
    EXPECT_EQ(SavedValue(Saved(Path()), "SfxOn"), "1");
    // Every button clicks at the effects' volume, but the one tapped while
    // the sound is off (the click is heard before the switch acts).
    EXPECT_EQ(SummaryList(Summary(), "button sounds"),
              (std::vector<std::string>{"64 OptionsButton 0.40", "104 Music 0.40", "124 Sound 0.40", "144 Sound 0.00",
                                        "174 OptionsBackButton 0.40"}));
    // The options replace the home: its pane covers the whole picture.
    const CapturedFrame options(Capture() / gamerun::FrameName(90));
    EXPECT_EQ(options.At(20, 120), (std::array<int, 3>{24, 34, 52}));

    const fs::path relaunch = Path() / "relaunch";
    const RunResult again = RelaunchToTheOptions();
    ASSERT_EQ(again.status, 0) << again.output;
    ExpectNoScriptFault(again);
    // No music at all; the options button's click (frame 64, about 2.1 s)
    // is the first sound of the mix.
    EXPECT_EQ(Loudness(relaunch / "mix.wav", 2.0), 0.0);
    EXPECT_GT(Loudness(relaunch / "mix.wav"), 0.0);
    EXPECT_EQ(SummaryList(ReadText(relaunch / "summary.json"), "button sounds"),
              (std::vector<std::string>{"64 OptionsButton 0.40"}));
    // The music's switch shows off, the sound's on: only the second ON mark.
    const CapturedFrame shown(relaunch / "capture" / gamerun::FrameName(110));
    EXPECT_EQ(SwitchMarkLit(shown, kMusicMarkRow), 0);
    EXPECT_GT(SwitchMarkLit(shown, kSoundMarkRow), 0);

    const fs::path fresh = Path() / "fresh";
    fs::create_directories(fresh);
    fs::copy(played->Path() / "home", fresh / "home", fs::copy_options::recursive);
    const RunResult music = Launch(fresh, "options-relaunch.input", 120,
                                   "--audio-out " + Quote((fresh / "mix.wav").string()));
    ASSERT_EQ(music.status, 0) << music.output;
    EXPECT_GT(Loudness(fresh / "mix.wav"), 1000.0);
}

// A run with the music and the sound switched off in the options is
// silent from its start on (its rings, steps and obstacles at the effects'
// volume 0), where the same run with only the music off is heard; the next
// launch keeps both off, its buttons silent too.
TEST_F(HomeJourney, ARunWithTheSoundSwitchedOffPlaysItsEffectsSilently) {
    const RunResult quiet = PlayUndrawn("quiet-run.input", 700, "--audio-out " + Quote((Path() / "quiet.wav").string()));
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    ExpectNoScriptFault(quiet);
    EXPECT_EQ(SavedValue(Saved(Path()), "MusicOn"), "0");
    EXPECT_EQ(SavedValue(Saved(Path()), "SfxOn"), "0");
    const double runStart = std::stod(SummaryValue(Summary(), "hero first frame"));
    ASSERT_GT(runStart, 220);
    EXPECT_GT(std::stod(SummaryValue(Summary(), "rings collected")), 10);
    // The run's 15 seconds from a second after its first frame (30 a second).
    const double from = runStart / 30 + 1, until = from + 15;
    EXPECT_EQ(Loudness(Path() / "quiet.wav", until, from), 0.0);

    const fs::path heard = Path() / "heard";
    fs::create_directories(heard);
    fs::copy(played->Path() / "home", heard / "home", fs::copy_options::recursive);
    // The same script without the sound's tap.
    std::string script;
    std::istringstream lines(ReadText(Script("quiet-run.input")));
    for (std::string line; std::getline(lines, line);)
        if (line.find("tap-object Sound") == std::string::npos) script += line + "\n";
    std::ofstream(heard / "music-off.input") << script;
    const RunResult music = gamerun::PlayGame(heard, 700,
                                              "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                                  Quote((heard / "music-off.input").string()) + " --audio-out " +
                                                  Quote((heard / "mix.wav").string()),
                                              ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(music.status, 0) << music.output;
    EXPECT_EQ(std::stod(SummaryValue(ReadText(heard / "summary.json"), "hero first frame")), runStart);
    EXPECT_GT(Loudness(heard / "mix.wav", until, from), 500.0);

    // Launched again, both switches are still off: the options button's
    // click is silent, the options show neither ON mark, and nothing is
    // heard.
    const fs::path relaunch = Path() / "relaunch";
    const RunResult again = RelaunchToTheOptions();
    ASSERT_EQ(again.status, 0) << again.output;
    ExpectNoScriptFault(again);
    EXPECT_EQ(SummaryList(ReadText(relaunch / "summary.json"), "button sounds"),
              (std::vector<std::string>{"64 OptionsButton 0.00"}));
    const CapturedFrame shown(relaunch / "capture" / gamerun::FrameName(110));
    EXPECT_EQ(SwitchMarkLit(shown, kMusicMarkRow), 0);
    EXPECT_EQ(SwitchMarkLit(shown, kSoundMarkRow), 0);
    EXPECT_EQ(Loudness(relaunch / "mix.wav"), 0.0);
}

// The first run as it is played is recorded from its start to its end: one
// recording, its title naming the run's score, the character and the level.
TEST_F(HomeJourney, TheFirstRunIsRecordedWithItsTitle) {
    const std::string first = ReadText(played->Path() / "summary.json");
    const std::vector<double> final = SummaryNumbers(first, "RunScoreFinal");
    ASSERT_EQ(final.size(), 1u) << first;
    const std::string score = std::to_string(static_cast<long long>(final[0]));
    const std::vector<std::string> recordings = SummaryList(first, "recordings");
    ASSERT_EQ(recordings.size(), 1u) << first;
    EXPECT_NE(recordings[0].find(" score=" + score + " "), std::string::npos) << recordings[0];
    EXPECT_NE(recordings[0].find("title=" + score + " points with Aro on level 1!"), std::string::npos) << recordings[0];
}

// The options' own buttons: the missions, the statistics and the boosts
// each replace the options and their back returns to them, the friends
// button asks the social network's login, the achievements button asks the
// platform's view and opens the game's own list (its BACK returns), the
// rate button opens the store page, the support button the support page
// and the leaderboard button the platform's leaderboards; each button
// clicks. A Game Center player gets the platform's two screens.
TEST_F(HomeJourney, TheOptionsButtonsOpenWhatTheyNameAndBackReturnsToTheOptions) {
    const RunResult run = PlayCapturing("options-buttons.input", 520, "130,170,510");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    EXPECT_EQ(SummaryList(summary, "menu events"),
              (std::vector<std::string>{"PanelShown(Home)", "PanelShown(Options)", "PanelShown(Missions)",
                                        "PanelShown(Options)", "PanelShown(Stats)", "PanelShown(Options)",
                                        "PanelShown(BoostLoadout)", "PanelShown(Options)", "MenuOpened",
                                        "ScreenClosing(AchievementsScreen)", "MenuClosed", "PanelShown(Home)"}));
    EXPECT_EQ(SummaryList(summary, "online requests"), (std::vector<std::string>{"344 logging in"}));
    const std::vector<std::string> events = SummaryList(summary, "events");
    EXPECT_EQ(std::count(events.begin(), events.end(), "384 AchievementsRequested"), 1) << summary;
    EXPECT_EQ(SummaryList(summary, "links opened"),
              (std::vector<std::string>{"https://apps.orvan-games.example/app/endless-run",
                                        "https://www.orvan-games.example/support"}));
    EXPECT_EQ(SummaryList(summary, "boards shown"), (std::vector<std::string>{"leaderboard"}));
    EXPECT_EQ(SummaryList(summary, "button sounds").size(), 14u) << summary;
    // The missions and the options each on their plain pane, two screens;
    // the home over the track.
    const std::array<int, 3> pane{24, 34, 52};
    const CapturedFrame missions(Capture() / gamerun::FrameName(130)), options(Capture() / gamerun::FrameName(170));
    EXPECT_EQ(missions.At(5, 60), pane);
    EXPECT_EQ(options.At(5, 60), pane);
    EXPECT_NE(missions.image.rgba, options.image.rgba);
    EXPECT_NE(CapturedFrame(Capture() / gamerun::FrameName(510)).At(5, 60), pane);

    // For a player signed in to Game Center (a --gamekit file's), the
    // achievements and leaderboard buttons present the platform's own
    // achievements and leaderboard screens.
    std::ofstream(Path() / "gamekit.txt") << "player Ada G:1\nuser Ada G:1\nleaderboard MainScore Main score\n"
                                             "score MainScore 1200 1 G:1\nachievement runner.achievement.00 100\n";
    const RunResult signedIn = PlayUndrawn("options-buttons.input", 520, "--gamekit " + Quote((Path() / "gamekit.txt").string()));
    ASSERT_EQ(signedIn.status, 0) << signedIn.output;
    EXPECT_EQ(SummaryList(Summary(), "gamekit screens"), (std::vector<std::string>{"achievements", "leaderboard"}));
}

// The options' rate link opens the store page of the device's region: a
// device set to the country the game numbers 8 (Azerbaijan, whatever its
// language) gets the regional page, one set to Germany or Japan the plain
// one, as the default device (en_US) does.
TEST_F(HomeJourney, TheRateLinkOpensTheRegionalStorePageForItsCountry) {
    const std::string plain = "https://apps.orvan-games.example/app/endless-run",
                      regional = "https://apps.orvan-games.example/jp/app/endless-run";
    for (const auto& [locale, page] : std::vector<std::pair<std::string, std::string>>{
             {"az_AZ", regional}, {"ru_AZ", regional}, {"de_DE", plain}, {"ja_JP", plain}}) {
        const RunResult run = PlayUndrawn("rate-link.input", 180, "--locale " + locale);
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectNoScriptFault(run);
        const std::string summary = Summary();
        EXPECT_EQ(SummaryList(summary, "links opened"), (std::vector<std::string>{page})) << locale;
        gamerun::ExpectClicked(summary, {"OptionsRateButton", "OptionsBackButton"});
    }
}

// The options' tutorial button leaves to the title with the first-run
// tutorial on again: the loading transition, then the home with the
// options gone under a new player's question of how he plays; the next run
// is the guided one from its first prompt, and its spring completes the
// tutorial again before the run ends (the save holds it as done).
TEST_F(HomeJourney, TheTutorialButtonLeavesToTheTitleAndTheNextRunIsGuidedAgain) {
    const RunResult run = Play("tutorial-again.input", 900);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    ASSERT_GE(menus.size(), 6u) << summary;
    EXPECT_EQ(std::vector<std::string>(menus.begin(), menus.begin() + 6),
              (std::vector<std::string>{"PanelShown(Home)", "PanelShown(Options)", "MenuOpened", "PanelShown(Home)",
                                        "ScreenClosing(InputChoiceScreen)", "MenuClosed"}));
    EXPECT_EQ(SummaryList(summary, "loading pages"),
              (std::vector<std::string>{"0 shown", "0 hidden", "1 shown", "1 hidden", "0 shown", "0 hidden", "1 shown",
                                        "1 hidden"}));
    const std::vector<std::string> prompts = SummaryList(summary, "tutorial prompts");
    EXPECT_NE(std::find_if(prompts.begin(), prompts.end(),
                           [](const std::string& line) { return line.ends_with(" SWIPE LEFT OR RIGHT"); }),
              prompts.end())
        << summary;
    EXPECT_EQ(SummaryList(summary, "tutorial gates passed").size(), 2u) << summary;
    // The home just before the play button's tap: the options' pane is gone.
    int play = -1;
    for (const std::string& line : SummaryList(summary, "button sounds"))
        if (line.ends_with(" PlayButton 0.40")) play = std::stoi(line);
    ASSERT_GT(play, 10) << summary;
    EXPECT_NE(CapturedFrame(Capture() / gamerun::FrameName(play - 2)).At(5, 60), (std::array<int, 3>{24, 34, 52}));
    // The completed tutorial's load announces it; the guided run completes
    // it once more, after its spring, and the run ends after that.
    const std::vector<int> completed = gamerun::EventFrames(summary, "TutorialCompleted"),
                           springs = gamerun::EventFrames(summary, "SpringLaunched"),
                           ended = gamerun::EventFrames(summary, "RunEnded");
    ASSERT_EQ(completed.size(), 2u) << summary;
    EXPECT_LT(completed[0], play);
    ASSERT_FALSE(springs.empty()) << summary;
    EXPECT_GT(springs[0], play);
    EXPECT_GT(completed[1], springs[0]);
    ASSERT_EQ(ended.size(), 1u) << summary;
    EXPECT_GT(ended[0], completed[1]);
    EXPECT_EQ(SavedValue(Saved(Path()), "TutorialDone"), "1");
    gamerun::ExpectClicked(summary, {"OptionsTutorialButton"});
}

// The shipped content as a development build, built into folder/bundle;
// the builder's result.
RunResult BuildDevelopmentGame(const fs::path& folder) {
    return gamerun::BuildEditedGame(folder, "mainData.json", [](std::string text) {
        const std::string release = "\"isDebugBuild\": false";
        text.replace(text.find(release), release.size(), "\"isDebugBuild\": true");
        return text;
    });
}

// On a development build the developer screen starts the player's progress
// over: after the reset and a relaunch the save holds what a new player's
// holds after two launches of his own, for every value the first run had
// made (its score, rings, missions, upgrades, map, tutorial and
// statistics).
TEST_F(HomeJourney, TheDevelopersResetStartsTheProgressOverAsANewPlayersOnADevelopmentBuild) {
    ASSERT_EQ(BuildDevelopmentGame(Path()).status, 0);
    const fs::path bundle = Path() / "bundle";
    const std::string idle = (Path() / "idle.input").string();
    std::ofstream(idle) << "frame 100 app resign\nframe 101 app active\n";
    const auto play = [&](const fs::path& folder, const std::string& script, int frames) {
        const RunResult run = gamerun::PlayGame(folder, frames, "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script),
                                                bundle, "320x240@1");
        EXPECT_EQ(run.status, 0) << run.output;
        ExpectNoScriptFault(run);
    };
    const std::string played = Saved(Path());
    play(Path(), Script("reset-progress.input").string(), 300);
    play(Path(), idle, 200);
    const fs::path fresh = Path() / "new";
    fs::create_directories(fresh);
    play(fresh, idle, 200);
    play(fresh, idle, 200);
    const std::string reset = Saved(Path()), newPlayer = Saved(fresh);
    for (const char* key : {"BestScore", "RingBalance", "TutorialDone", "Mission0Current", "MissionCompletedCount", "Row02",
                            "Row03", "MapFirstCounterKey", "MapSecondCounterKey", "MapStageCountsKey",
                            "MapSavedDistanceKey", "HistoryHeadKey", "L00", "I000", "I012", "F22", "AchievementA05"}) {
        EXPECT_NE(SavedValue(played, key), SavedValue(newPlayer, key)) << key << ": the first run left it as new";
        EXPECT_EQ(SavedValue(reset, key), SavedValue(newPlayer, key)) << key;
    }
    for (const char* gone : {"TopScore_P0", "TutorialRewarded", "GeneratedCountKey"})
        EXPECT_EQ(reset.find(std::string("\n") + gone + "\n"), std::string::npos) << gone;
}

// The developer screen of a development build, from the options: every
// button but the reset and the text highlighter (each with its own test)
// is pressed, page after
// page, and each acts: the test bundles credit 10,000 coin packs and 100
// gems (each reward's notice closed), the bundle cache is emptied, the
// developer log gets the device and install ids and its copy goes to the
// pasteboard, the test notifications are queued 5 and 10 seconds on, the
// analytics contexts and the menu-action report are set and sent, the
// menu's events go out, the eight languages are chosen in turn (each comes
// to US English, the one this build carries texts for besides English, and
// the save keeps none); the offer button stays on the screen (its page's
// arrow is pressed next), the offers' cycler shows the first special offer
// (closed with LATER), and back returns to the options, then home. No
// two labels lie over each other in any layout, and no text shown is a
// missing one. A release build's options have no developer button.
TEST_F(HomeJourney, TheDeveloperScreensButtonsActOnADevelopmentBuildOnly) {
    ASSERT_EQ(BuildDevelopmentGame(Path()).status, 0);
    const fs::path cache = Path() / "home" / "Library" / "OrvanCache" / "Shared";
    ASSERT_TRUE(fs::exists(cache) && !fs::is_empty(cache));
    const RunResult run = gamerun::PlayGame(Path(), 1600,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                                Quote(Script("dev-actions.input").string()) + " --capture " +
                                                Quote(Capture().string()),
                                            Path() / "bundle", "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    EXPECT_EQ(SummaryList(summary, "menu events"),
              (std::vector<std::string>{"PanelShown(Home)", "PanelShown(Options)", "PanelShown(Developer)", "MenuOpened",
                                        "ScreenClosing(RewardNoticeScreen)", "ScreenClosing(RewardNoticeScreen)",
                                        "MenuClosed", "MenuOpened", "ScreenClosing(SpecialOfferScreen)", "MenuClosed",
                                        "PanelShown(Options)", "PanelShown(Home)"}));
    // Each tap a click: the options' three, the developer screen's 58, the
    // notices' two and the special offer's LATER; the tap on the offers'
    // reset while the first notice covers the screen reaches nothing: the
    // clicks after the test coins are the notices' two OK.
    const std::vector<std::string> sounds = SummaryList(summary, "button sounds");
    EXPECT_EQ(sounds.size(), 64u) << summary;
    const auto sounded = [](const std::string& line) {
        const size_t name = line.find(' ') + 1;
        return line.substr(name, line.rfind(' ') - name);
    };
    const auto coins = std::find_if(sounds.begin(), sounds.end(),
                                    [&](const std::string& line) { return sounded(line) == "DeveloperCoinsButton"; });
    ASSERT_GE(std::distance(coins, sounds.end()), 3) << summary;
    EXPECT_EQ(sounded(coins[1]), "PlainContinue") << summary;
    EXPECT_EQ(sounded(coins[2]), "PlainContinue") << summary;
    // NEXT OFFER shows the first special offer of the list (the headstart
    // for 500 coins) on the offer's screen, closed with its LATER.
    std::string offered = "(none)";
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary))
        for (const labellayout::LaidOutLabel& l : shot.labels)
            if (l.path == "MenuScreens/SpecialOffer/SingleAmount" && offered == "(none)") offered = l.text;
    EXPECT_EQ(offered, "START AHEAD");
    gamerun::ExpectClicked(summary, {"DeveloperOfferCycleButton", "OfferDismiss"});
    gamerun::ExpectClicked(summary, {"OptionsDeveloperButton", "DeveloperCoinsButton", "DeveloperOfferButton",
                                     "DeveloperNext2Button", "DeveloperTaggedButton", "DeveloperNext5Button",
                                     "DeveloperPortugueseButton", "DeveloperEnglishButton", "DeveloperPrevious6Button",
                                     "DeveloperPrevious5Button", "DeveloperBackButton"});
    EXPECT_EQ(SummaryList(summary, "languages chosen"),
              (std::vector<std::string>{"ChineseSimplified EnglishUS", "German EnglishUS", "French EnglishUS",
                                        "Italian EnglishUS", "Spanish EnglishUS", "Russian EnglishUS",
                                        "PortugueseBrazil EnglishUS", "EnglishUS EnglishUS"}));
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "RingBalance"), "15000004");
    EXPECT_EQ(SavedValue(saved, "SecondCurrencyBalance"), "100");
    EXPECT_EQ(saved.find("Language"), std::string::npos) << "the language chosen is kept until the game quits only";
    EXPECT_FALSE(fs::exists(cache) && !fs::is_empty(cache));
    const std::string copied = SummaryValue(summary, "pasteboard");
    EXPECT_EQ(copied.rfind("\"0: 00000000-0000-4000-8000-000000000000\\n1: ", 0), 0u) << copied;
    const std::vector<std::string> notifications = SummaryList(summary, "test notifications");
    ASSERT_EQ(notifications.size(), 3u) << summary;
    const std::string comeBack = "Your runner is waiting. Come back for a run!";
    const std::string reward = "Your event tickets are full again. Come back and play the event!";
    const std::regex entry("2026-01-01 12:0\\d:\\d\\d (" + comeBack + "|" + reward + ")");
    for (const std::string& line : notifications) EXPECT_TRUE(std::regex_match(line, entry)) << line;
    EXPECT_TRUE(notifications[0].ends_with(comeBack) && notifications[1].ends_with(comeBack) &&
                notifications[2].ends_with(reward))
        << summary;
    const auto seconds = [](const std::string& line) { return std::stoi(line.substr(14, 2)) * 60 + std::stoi(line.substr(17, 2)); };
    EXPECT_EQ(seconds(notifications[2]) - seconds(notifications[1]), 5);
    const std::vector<std::string> events = SummaryList(summary, "events");
    for (const auto& [name, times] : std::vector<std::pair<std::string, int>>{
             {"MenuEventA", 1}, {"MenuEventB", 1}, {"MenuBoolEvent", 2}, {"LeaderboardEvent", 1}, {"OptionCycled", 1}})
        EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                [&](const std::string& line) { return line.ends_with(" " + name); }),
                  times)
            << name;
    // The analytics: the four contexts in their buttons' order, and the
    // menu-action report (1, 0).
    const std::vector<std::string> contexts = SummaryList(summary, "analytics contexts");
    ASSERT_GE(contexts.size(), 4u) << summary;
    EXPECT_EQ(std::vector<std::string>(contexts.end() - 4, contexts.end()),
              (std::vector<std::string>{"Context1", "Context16", "Context4", "Context9"}));
    const std::vector<std::string> relay = SummaryList(summary, "analytics relay");
    EXPECT_EQ(std::count_if(relay.begin(), relay.end(),
                            [](const std::string& line) {
                                return line.starts_with("MenuAction(menuItem=Context1,menuValue=0,");
                            }),
              1)
        << summary;
    const std::vector<labellayout::Snapshot> layouts = labellayout::Snapshots(summary);
    bool developerLaidOut = false;
    for (const labellayout::Snapshot& snapshot : layouts) {
        for (const std::string& crossing : labellayout::Crossings(snapshot))
            ADD_FAILURE() << "frame " << snapshot.frame << ": " << crossing;
        for (const labellayout::LaidOutLabel& label : snapshot.labels) {
            developerLaidOut = developerLaidOut || label.path.starts_with("DeveloperMenu/");
            EXPECT_EQ(label.text.find("#MISSING"), std::string::npos) << "frame " << snapshot.frame << ": " << label.path;
        }
    }
    EXPECT_TRUE(developerLaidOut) << summary;
    golden::Image first;
    ASSERT_TRUE(golden::ReadPNG((Capture() / gamerun::FrameName(138)).string(), first));
    EXPECT_EQ(golden::Check("DeveloperScreen", first), "");

    const RunResult release = Play("options-buttons.input", 120);
    ASSERT_EQ(release.status, 0) << release.output;
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(Summary()))
        for (const labellayout::LaidOutLabel& label : snapshot.labels)
            EXPECT_NE(label.text, "DEVELOPER") << "frame " << snapshot.frame;
}

// The developer screen's HIGHLIGHT TEXTS on a development build: switched
// on, every label on screen whose text is not a localized one (the
// developer screen's own are written as they are) turns magenta; switched
// off, the labels keep the tint, and the next page's labels, shown after,
// are drawn in their own white.
TEST_F(HomeJourney, TheDeveloperScreensTextHighlighterTintsTheLabelsThatAreNotLocalized) {
    ASSERT_EQ(BuildDevelopmentGame(Path()).status, 0);
    const RunResult run = gamerun::PlayGame(Path(), 600,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                                Quote(Script("label-highlight.input").string()) + " --capture " +
                                                Quote(Capture().string()) + " --capture-frames 225,255,285,305",
                                            Path() / "bundle", "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    gamerun::ExpectClicked(summary, {"DeveloperNext4Button", "DeveloperHighlightButton", "DeveloperHighlightButton",
                                     "DeveloperNext5Button", "DeveloperBackButton", "OptionsBackButton"});
    const std::vector<std::string> events = SummaryList(summary, "events");
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& line) { return line.ends_with(" LabelHighlightToggled"); }),
              2)
        << summary;
    const auto magenta = [](const std::array<int, 3>& c) { return c[0] > 180 && c[1] < 90 && c[2] > 180; };
    const auto white = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    const auto frame = [&](int at) { return CapturedFrame(Capture() / gamerun::FrameName(at)); };
    // The fifth page's heading and the buttons' column, before, while on
    // and after off.
    EXPECT_EQ(CountFromTop(frame(225), 100, 14, 220, 50, magenta), 0);
    EXPECT_GT(CountFromTop(frame(225), 100, 14, 220, 50, white), 100);
    for (const int at : {255, 285}) {
        SCOPED_TRACE(at);
        EXPECT_GT(CountFromTop(frame(at), 100, 14, 220, 50, magenta), 100);
        EXPECT_EQ(CountFromTop(frame(at), 100, 14, 220, 50, white), 0);
        EXPECT_GT(CountFromTop(frame(at), 40, 55, 135, 165, magenta), 100);
    }
    // The last page, shown after the switch went off: its buttons white.
    EXPECT_EQ(CountFromTop(frame(305), 40, 55, 290, 190, magenta), 0);
    EXPECT_GT(CountFromTop(frame(305), 40, 55, 290, 190, white), 100);
}

// Boosts bought until the rings run short: three runs left through the
// pause panel's home spend the gift's units of three boosts (each loadout
// after home marks none of them), then those three are bought for a ring
// each and the fourth run's start and a quit leave one ring of the home's
// four. On the loadout again the score boost fills the first slot from the
// gift, the head start takes the last ring, and the magnet, a ring short,
// shows the rings' NOT ENOUGH page instead of filling a slot; once that is
// closed the slots are empty and the head start's ring is back.
TEST_F(HomeJourney, ABoostTheRingsDoNotCoverShowsNotEnoughAndEmptiesTheSlots) {
    ASSERT_EQ(SavedValue(Saved(Path()), "RingBalance"), "4");
    const RunResult run = PlayCapturing("boosts-short.input", 3000, "2640,2760");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    std::vector<std::string> menus = SummaryList(summary, "menu events");
    const auto loadout = std::find(menus.rbegin(), menus.rend(), "PanelShown(BoostLoadout)");
    ASSERT_NE(loadout, menus.rend()) << summary;
    // Four runs, each left through the pause panel for the home; their
    // boosts' units spent, the fourth's bought (below).
    const std::vector<std::string> flows = SummaryList(summary, "flow states");
    EXPECT_EQ(std::count(flows.begin(), flows.end(), "1 → 2"), 4) << summary;
    EXPECT_EQ(std::count(flows.begin(), flows.end(), "3 → 1"), 4) << summary;
    // The last loadout: the score boost's present, then the page, then home.
    EXPECT_EQ((std::vector<std::string>(loadout.base(), menus.end())),
              (std::vector<std::string>{"MenuOpened", "ScreenClosing(GrantedItemScreen)", "MenuOpened",
                                        "ScreenClosing(RewardNoticeScreen)", "MenuClosed", "MenuOpened",
                                        "ScreenClosing(InfoPageScreen)", "MenuClosed", "PanelShown(Home)"}))
        << summary;
    const std::vector<std::string> purchases = SummaryList(summary, "purchase events");
    EXPECT_EQ(std::count_if(purchases.begin(), purchases.end(), [](const std::string& e) { return e.ends_with(", Failed)"); }), 1)
        << summary;
    EXPECT_EQ(std::count(purchases.begin(), purchases.end(), "BalanceDelta(-1)"), 3) << summary;
    EXPECT_EQ(SummaryValue(summary, "purchase balances"), R"("coins 1 gems 0")") << summary;
    EXPECT_EQ(SavedValue(Saved(Path()), "RingBalance"), "1");
    // The score boost's star in the first slot while the head start holds
    // the last ring, gone once the page is closed (the ring back).
    const auto star = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 120 && c[1] < 200 && c[2] < 80; };
    EXPECT_GT(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(2640)), 100, 50, 130, 80, star), 100);
    EXPECT_EQ(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(2760)), 100, 50, 130, 80, star), 0);
}

// The boosts from the home screen: the loadout's first opening gives three
// units of every boost (each shows x3), three of them fill the three slots
// for nothing and the run carries them, one unit of each spent (two left,
// the rings untouched); the pause panel's device id screen
// covers its buttons, and once it is closed the home button ends the run,
// back home.
TEST_F(HomeJourney, BoostsBoughtOnTheLoadoutAreUsedInTheNextRunAndSpent) {
    const int rings = std::stoi(SavedValue(Saved(Path()), "RingBalance"));
    ASSERT_GE(rings, 3);
    const RunResult run = PlayCapturing("boosts.input", 1100, "95,430-1050");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    ASSERT_GE(menus.size(), 2u);
    EXPECT_EQ(menus[1], "PanelShown(BoostLoadout)");
    EXPECT_EQ(SummaryList(summary, "flow states"),
              (std::vector<std::string>{"0 → 1", "1 → 2", "2 → 3", "3 → 2", "2 → 3", "3 → 1"}));
    ExpectThreeGivenBoostsEquipped(summary, 1);
    // No notice of the purchases stopped the run: from the last present's
    // close to the pause button's panel no screen opened. The device id's
    // screen opened over the pause panel and closed: the home button's tap
    // while it covered the panel reached nothing (the run resumed and was
    // paused again), and the second pause panel's home button led home (the
    // next panel shown; a content pack that starts on the way home may open
    // its menu first).
    const auto pause = std::find(menus.begin(), menus.end(), "PanelShown(Pause)");
    ASSERT_NE(pause, menus.end()) << summary;
    EXPECT_EQ(*(pause - 1), "MenuClosed") << summary;
    ASSERT_GE(menus.end() - pause, 4) << summary;
    EXPECT_EQ((std::vector<std::string>(pause + 1, pause + 4)),
              (std::vector<std::string>{"MenuOpened", "ScreenClosing(DeviceIdScreen)", "MenuClosed"}));
    const auto next = std::find_if(pause + 4, menus.end(), [](const std::string& event) {
        return event.rfind("PanelShown(", 0) == 0 || event.rfind("ScreenClosing(", 0) == 0;
    });
    ASSERT_NE(next, menus.end()) << summary;
    EXPECT_EQ(*next, "PanelShown(Pause)") << summary;
    const auto home = std::find_if(next + 1, menus.end(), [](const std::string& event) {
        return event.rfind("PanelShown(", 0) == 0 || event.rfind("ScreenClosing(", 0) == 0;
    });
    ASSERT_NE(home, menus.end()) << summary;
    EXPECT_EQ(*home, "PanelShown(Home)") << summary;
    std::vector<std::string> paused;
    for (const std::string& sound : SummaryList(summary, "button sounds"))
        if (sound.find(" PauseButton ") != std::string::npos || sound.find(" DeviceId ") != std::string::npos ||
            sound.find(" CloseButton ") != std::string::npos || sound.find(" HomeButton ") != std::string::npos ||
            sound.find(" ResumeButton ") != std::string::npos)
            paused.push_back(sound.substr(sound.find(' ') + 1));
    EXPECT_EQ(paused, (std::vector<std::string>{"PauseButton 0.40", "DeviceId 0.40", "CloseButton 0.40", "ResumeButton 0.40",
                                                "PauseButton 0.40", "HomeButton 0.40"}));
    // The resume counts the run back in over it: a yellow 3, 2 and 1 (each
    // of its own shape) left of the hero, a second of real time each, then
    // nothing there.
    int resumed = 0;
    for (const std::string& sound : SummaryList(summary, "button sounds"))
        if (sound.ends_with(" ResumeButton 0.40")) resumed = std::stoi(sound);
    ASSERT_GT(resumed, 500) << summary;
    const auto digit = [&](int frame) {
        return CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(frame)), 118, 40, 154, 84,
                            [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 170 && c[2] < 100; });
    };
    const int three = digit(resumed + 15), two = digit(resumed + 45), one = digit(resumed + 75);
    EXPECT_GT(three, 60);
    EXPECT_GT(two, 60);
    EXPECT_GT(one, 60);
    EXPECT_NE(three, two);
    EXPECT_NE(two, one);
    EXPECT_EQ(digit(resumed + 105), 0);
    // The pause panel as it first stands open, over the whole picture.
    int pausedAt = 0;
    for (const std::string& sound : SummaryList(summary, "button sounds"))
        if (pausedAt == 0 && sound.ends_with(" PauseButton 0.40")) pausedAt = std::stoi(sound);
    ASSERT_GT(pausedAt, 500) << summary;
    golden::Image pauseImage;
    ASSERT_TRUE(golden::ReadPNG((Capture() / gamerun::FrameName(pausedAt + 30)).string(), pauseImage));
    EXPECT_EQ(golden::Check("RunPauseScreen", pauseImage), "");
    const std::string saved = Saved(Path());
    EXPECT_EQ(std::stoi(SavedValue(saved, "RingBalance")), rings);
    for (const char* row : {"Row11", "Row12", "Row13"}) EXPECT_EQ(SavedValue(saved, row).substr(0, 4), "2,0,") << row;
    for (const char* row : {"Row14", "Row15"}) EXPECT_EQ(SavedValue(saved, row).substr(0, 4), "3,0,") << row;
    // The loadout covers the home while it shows.
    const CapturedFrame loadout(Capture() / gamerun::FrameName(95));
    EXPECT_EQ(loadout.At(20, 120), (std::array<int, 3>{24, 34, 52}));
    // The run shows the three boosts it started with on its upper left, a
    // disc each in slot order and apart: the head start's green, the
    // magnet's red, the shield's blue (the rocket's fins and window are red
    // and blue too).
    const CapturedFrame running(Capture() / gamerun::FrameName(560));
    const auto green = [](const std::array<int, 3>& c) { return c[1] > 150 && c[0] < 120 && c[2] < 140; };
    const auto red = [](const std::array<int, 3>& c) { return c[0] > 190 && c[1] < 90 && c[2] < 90; };
    const auto blue = [](const std::array<int, 3>& c) { return c[2] > 170 && c[0] < 90 && c[1] < 160; };
    const int slotX[3] = {23, 47, 70};
    const auto inSlot = [&](int slot, const auto& colour) {
        return CountFromTop(running, slotX[slot] - 7, 33, slotX[slot] + 7, 47, colour);
    };
    EXPECT_GT(inSlot(0, green), 40);
    EXPECT_GT(inSlot(1, red), 20);
    EXPECT_GT(inSlot(2, blue), 40);
    for (int slot : {1, 2}) EXPECT_EQ(inSlot(slot, green), 0) << slot;
    EXPECT_EQ(inSlot(2, red), 0);
    EXPECT_EQ(inSlot(1, blue), 0);
    // A run with boosts names them over their slots for its first seconds
    // ("YOUR BOOSTS"), then the hint goes; the pause comes later.
    const int runStart = gamerun::FirstEventFrame(summary, "RunStarted");
    ASSERT_GT(runStart, 0) << summary;
    int hintFirst = 0, hintLast = 0;
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary))
        for (const labellayout::LaidOutLabel& l : shot.labels)
            if (l.path.ends_with("Hud/Loadout/Hint")) {
                EXPECT_EQ(l.text, "YOUR BOOSTS");
                if (hintFirst == 0) hintFirst = shot.frame;
                hintLast = shot.frame;
            }
    EXPECT_GT(hintFirst, runStart) << summary;
    EXPECT_LE(hintFirst, runStart + 30);
    EXPECT_GE(hintLast - hintFirst, 60) << "up long enough to read";
    EXPECT_LT(hintLast, runStart + 200) << "gone after the run's first seconds";
    EXPECT_LT(hintLast, pausedAt);
    // The runner's magnet upgrade shows its badge from the run's start: the
    // word whole under the slots, light with its dark outline on the grass
    // (at this screen's third of the glyphs' size the two blend to a grey
    // word on a darker rim), clear of the screen's edge; nothing light on
    // the hero's shirt, where the badge once began and ran on, unreadable,
    // over the road.
    const auto white = [](const std::array<int, 3>& c) { return c[0] > 120 && c[1] > 120 && c[2] > 120; };
    const auto dark = [](const std::array<int, 3>& c) { return c[0] < 110 && c[1] < 140 && c[2] < 110; };
    const std::vector<std::string> shown = SummaryList(summary, "hud labels");
    ASSERT_FALSE(shown.empty()) << summary;
    EXPECT_NE(shown[0].find(" Badges/Badge3 "), std::string::npos) << shown[0];
    int left = -1, right = -1;
    for (int x = 0; x < 54; ++x)
        if (CountFromTop(running, x, 96, x + 1, 112, white) > 0) {
            if (left < 0) left = x;
            right = x;
        }
    EXPECT_GT(left, 10);
    EXPECT_GE(right - left, 20) << left;
    EXPECT_GT(CountFromTop(running, 0, 96, 54, 112, dark), 10);
    EXPECT_EQ(CountFromTop(running, 156, 100, 168, 112, white), 0);
    // Early in the run the missions' page lists the three missions under
    // the hero, each line on a dark plate over the white road, the first
    // one done (its words green): its OK after its flag, clear of its words.
    EXPECT_NE(shown[0].find(" MissionPage/Row0/Done "), std::string::npos) << shown[0];
    const CapturedFrame missions(Capture() / gamerun::FrameName(500));
    const auto plate = [](const std::array<int, 3>& c) { return c[0] < 60 && c[1] < 70 && c[2] < 100; };
    const auto done = [](const std::array<int, 3>& c) { return c[1] > 100 && c[1] > c[0] + 30 && c[1] > c[2] + 20; };
    const auto words = [](const std::array<int, 3>& c) { return c[0] > 110 && c[2] > 110; };
    for (int line : {205, 216, 227}) {
        EXPECT_GT(CountFromTop(missions, 104, line - 3, 176, line + 4, plate), 150) << line;
        const auto ink = [&](const std::array<int, 3>& c) { return line == 205 ? done(c) : words(c); };
        EXPECT_GT(CountFromTop(missions, 104, line - 3, 176, line + 4, ink), 60) << line;
    }
    EXPECT_GT(CountFromTop(missions, 214, 201, 231, 211, done), 12);
    EXPECT_EQ(CountFromTop(missions, 178, 201, 204, 211, [&](const std::array<int, 3>& c) { return !plate(c); }), 0);
    // GO leads into the run through the loading pages, and the run comes in
    // once the last page has gone: the hero does not run under the pages
    // (his first frame comes after the covering), his blue stands in the
    // middle of the picture from the frame after the page's last and on,
    // and the boost meter's gauge (dark, left of him) shows beside him
    // through the run's first seconds.
    const int goTap = LastTap(summary, "Panel/PlayButton");
    ASSERT_GT(goTap, 0) << summary;
    const std::string covered = coverframes::CoveredMarks(Capture(), goTap, goTap + 60);
    ASSERT_TRUE(std::regex_match(covered, std::regex("\\.+#{20,}\\.+"))) << covered;
    const int uncovered = goTap + int(covered.find_last_of('#')) + 1;
    EXPECT_GE(std::stoi(SummaryValue(summary, "hero first frame")), uncovered) << summary;
    const auto heroBlue = [](const std::array<int, 3>& c) {
        return c[2] > 200 && c[0] < 90 && c[1] > 85 && c[1] < 135;
    };
    const auto gauge = [](const std::array<int, 3>& c) { return CapturedFrame::Near(c, {38, 50, 56}, 8); };
    int seen = -1;
    for (int frame = uncovered; frame < uncovered + 6 && seen < 0; ++frame)
        if (CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(frame)), 110, 50, 210, 200, heroBlue) > 200)
            seen = frame;
    ASSERT_GT(seen, uncovered) << "the hero is not seen in the frames after the pages";
    EXPECT_LE(seen, uncovered + 3);  // the last page's fade
    // (The run's opening shot starts where the rig stood at the home,
    // further back, and holds there a moment: he is smaller in its first
    // frames than in the follow shot after.)
    for (int frame = seen; frame < seen + 80; frame += 4) {
        const CapturedFrame shot(Capture() / gamerun::FrameName(frame));
        EXPECT_GT(CountFromTop(shot, 110, 50, 210, 200, heroBlue), 150) << frame;
        EXPECT_GT(CountFromTop(shot, 30, 125, 50, 185, gauge), 150) << frame;
    }
    // The pause panel's home button leads home through the loading pages,
    // whose last one leaves over the home: no pause panel and no bare scene
    // under it or after it.
    const int homeTap = LastTap(summary, "HomeButton");
    ASSERT_GT(homeTap, 0) << summary;
    ASSERT_LE(homeTap + 90, 1051);
    coverframes::ExpectPagesLeaveOverTheSettledScreen(Capture(), homeTap, homeTap + 90);
}

// MORE under the carousel on the home's own runner opens his screen over
// the home: the carousel's name, OWNED and the boosts he holds (the save's
// counts, none on this home), nothing of the home seen under it; BACK
// closes it and the home is back.
TEST_F(HomeJourney, MoreOnAnOwnedRunnerOpensHisScreenOverTheHomeAndBackReturns) {
    const RunResult run = PlayCapturing("character-more.input", 240, "80");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    EXPECT_EQ(SummaryList(summary, "menu events"),
              (std::vector<std::string>{"PanelShown(Home)", "MenuOpened", "ScreenClosing(CharacterScreen)", "MenuClosed"}));
    gamerun::ExpectClicked(summary, {"Button", "OwnedCharacterBack"});
    int back = 0;
    for (const std::string& sound : SummaryList(summary, "button sounds"))
        if (sound.ends_with(" OwnedCharacterBack 0.40")) back = std::stoi(sound);
    ASSERT_GT(back, 80) << summary;
    std::string runner = SummaryValue(summary, "carousel name");
    runner.erase(std::remove(runner.begin(), runner.end(), '"'), runner.end());
    ASSERT_FALSE(runner.empty()) << summary;
    std::set<std::string> opened, home;
    bool homeUnder = false, homeAfter = false;
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(summary)) {
        std::set<std::string> screen;
        bool homeSeen = false;
        for (const labellayout::LaidOutLabel& label : snapshot.labels) {
            if (label.path.starts_with("MenuScreens/OwnedCharacter/"))
                screen.insert(label.path.substr(std::string("MenuScreens/OwnedCharacter/").size()) + " " + label.text);
            homeSeen = homeSeen || label.path.starts_with("Menu UI/Home/");
        }
        if (!screen.empty()) {
            opened = screen;
            homeUnder = homeUnder || homeSeen;
        }
        if (snapshot.frame >= back + 15) homeAfter = homeAfter || (homeSeen && screen.empty());
    }
    std::set<std::string> expected = {"Heading YOUR RUNNER", "Name " + runner, "Owned OWNED", "BoostsTitle BOOSTS HELD",
                                      "OwnedCharacterBack BACK"};
    const std::string saved = Saved(Path());
    const char* captions[] = {"HEAD START", "MAGNET", "SHIELD", "SCORE", "RINGS"};
    for (int i = 0; i < 5; ++i) {
        expected.insert("Boost" + std::to_string(i) + "/Caption " + captions[i]);
        expected.insert("Boost" + std::to_string(i) + "/Count " +
                        std::to_string(Field(SavedValue(saved, "Row1" + std::to_string(i + 1)), 0)));
    }
    EXPECT_EQ(opened, expected) << summary;
    EXPECT_FALSE(homeUnder) << summary;
    EXPECT_TRUE(homeAfter) << summary;
    golden::Image image;
    ASSERT_TRUE(golden::ReadPNG((Capture() / gamerun::FrameName(80)).string(), image));
    EXPECT_EQ(golden::Check("HomeOwnedCharacterScreen", image), "");
}

// MORE under the carousel on a locked runner the store does not sell (the
// second, BEXA) opens her card over the home: her portrait on the card's
// left (the carousel's, the store having no picture of her), her name and
// LOCKED, no buy button and no price;
// CLOSE closes it and the home is back.
TEST_F(HomeJourney, MoreOnALockedRunnerWithNothingToBuyShowsHerCardWithoutABuyButton) {
    const RunResult run = Play("character-more-locked.input", 400);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    gamerun::ExpectClicked(summary, {"Button", "CharacterOfferClose"});
    std::set<std::string> opened;
    int openedAt = 0;
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(summary)) {
        std::set<std::string> screen;
        for (const labellayout::LaidOutLabel& label : snapshot.labels)
            if (label.path.starts_with("MenuScreens/CharacterOffer/"))
                screen.insert(label.path.substr(std::string("MenuScreens/CharacterOffer/").size()) + " " + label.text);
        if (!screen.empty()) {
            if (openedAt == 0) openedAt = snapshot.frame;
            opened = screen;
        }
    }
    EXPECT_EQ(opened, (std::set<std::string>{"Heading NEW CHARACTER", "Name BEXA", "Locked LOCKED",
                                             "CharacterOfferClose CLOSE"}))
        << summary;
    ASSERT_GT(openedAt, 0) << summary;
    // The portrait's pink and her red shirt in the card's left half, where
    // the plate's blue alone once stood.
    const CapturedFrame card(Capture() / gamerun::FrameName(openedAt + 40));
    const int w = card.image.width, h = card.image.height;
    EXPECT_GT(CountFromTop(card, w / 5, h / 3, w * 17 / 40, h * 5 / 8,
                           [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] < 160 && c[2] < 190; }),
              w * h / 50);
    golden::Image image;
    ASSERT_TRUE(golden::ReadPNG((Capture() / gamerun::FrameName(openedAt + 40)).string(), image));
    EXPECT_EQ(golden::Check("HomeLockedCharacterOffer", image), "");
}

// The options' ACHIEVEMENTS over the home open the game's own list of its
// achievements (the platform's screen is asked for too): seven a page, each
// its name, the share of its goal as the player's statistics stand and
// DONE once earned, the options covered; NEXT and PREV turn the pages round
// (1, 2, 1, then the last), BACK returns to the options and their BACK home.
// Signed in to Game Center, the sign-in achievement the platform accepted
// shows DONE.
TEST_F(HomeJourney, TheAchievementsListOpensFromTheOptionsWithEachAchievementsProgressAndCloses) {
    const RunResult run = PlayCapturing("achievements.input", 420, "140");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    EXPECT_EQ(SummaryList(summary, "menu events"),
              (std::vector<std::string>{"PanelShown(Home)", "PanelShown(Options)", "MenuOpened",
                                        "ScreenClosing(AchievementsScreen)", "MenuClosed", "PanelShown(Home)"}));
    gamerun::ExpectClicked(summary, {"OptionsButton", "Achievements", "AchievementsNextButton", "AchievementsPrevButton",
                                     "AchievementsPrevButton", "AchievementsBackButton", "OptionsBackButton"});
    const std::vector<std::string> events = SummaryList(summary, "events");
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.ends_with(" AchievementsRequested"); }),
              1)
        << summary;
    const int opened = LastTap(summary, "Achievements"), next = LastTap(summary, "AchievementsNextButton");
    ASSERT_LT(opened, 140) << summary;
    ASSERT_GT(next, 140) << summary;

    // Each page as the list showed it: its number, and per row the name,
    // the share and the state, nothing of the options seen under it.
    const std::string list = "MenuScreens/AchievementsContent/";
    std::vector<std::string> pages;
    std::map<std::string, std::pair<std::string, std::string>> rows;  // by name: share, state
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(summary)) {
        std::string page;
        std::map<int, std::map<std::string, std::string>> shown;
        bool optionsSeen = false;
        for (const labellayout::LaidOutLabel& label : snapshot.labels) {
            optionsSeen = optionsSeen || label.path.starts_with("Options/");
            if (!label.path.starts_with(list)) continue;
            const std::string part = label.path.substr(list.size());
            if (part == "Page") page = label.text;
            if (part.starts_with("Row")) shown[part[3] - '0'][part.substr(part.find('/') + 1)] = label.text;
        }
        if (page.empty()) continue;
        EXPECT_FALSE(optionsSeen) << "frame " << snapshot.frame;
        if (pages.empty() || pages.back() != page) pages.push_back(page);
        for (const auto& [row, parts] : shown) {
            ASSERT_EQ(parts.size(), 3u) << "frame " << snapshot.frame << " row " << row;
            const std::string share = parts.at("Progress"), state = parts.at("State");
            ASSERT_TRUE(share.ends_with("%")) << share;
            EXPECT_EQ(state, share == "100%" ? "[#73E673]DONE[/#]" : "[#8C94A6]NOT YET[/#]") << parts.at("Name");
            rows[parts.at("Name")] = {share, state};
        }
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"1 / 6", "2 / 6", "1 / 6", "6 / 6"})) << summary;
    // 7 + 7 + 6 names seen on pages 1, 2 and 6; the rings collected of the
    // save against the ring collector's 500.
    EXPECT_EQ(rows.size(), 20u) << summary;
    const int rings = std::stoi(SavedValue(Saved(Path()), "I012"));
    ASSERT_TRUE(rows.count("RING COLLECTOR")) << summary;
    EXPECT_EQ(rows["RING COLLECTOR"].first, std::to_string(std::min(100, rings * 100 / 500)) + "%");
    for (const char* name : {"FIRST STRIDES", "LONG HAUL", "SIGNED IN", "FIRST PRIZE", "CENTURY"})
        EXPECT_TRUE(rows.count(name)) << name;
    EXPECT_EQ(rows["SIGNED IN"].first, "0%");
    golden::Image image;
    ASSERT_TRUE(golden::ReadPNG((Capture() / gamerun::FrameName(140)).string(), image));
    EXPECT_EQ(golden::Check("HomeAchievementsList", image), "");

    std::ofstream(Path() / "gamekit.txt") << "player Ada G:1\nuser Ada G:1\n";
    const RunResult signedIn =
        PlayUndrawn("achievements.input", 420, "--gamekit " + Quote((Path() / "gamekit.txt").string()));
    ASSERT_EQ(signedIn.status, 0) << signedIn.output;
    const std::string second = Summary();
    EXPECT_EQ(SummaryList(second, "gamekit screens"), (std::vector<std::string>{"achievements"}));
    std::set<std::string> signedInRow;  // the texts of the sign-in achievement's row
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(second)) {
        std::map<std::string, std::set<std::string>> byRow;
        for (const labellayout::LaidOutLabel& label : snapshot.labels)
            if (label.path.starts_with(list + "Row"))
                byRow[label.path.substr(0, label.path.rfind('/'))].insert(label.text);
        for (const auto& [row, texts] : byRow)
            if (texts.count("SIGNED IN")) signedInRow = texts;
    }
    EXPECT_EQ(signedInRow, (std::set<std::string>{"SIGNED IN", "100%", "[#73E673]DONE[/#]"})) << second;
}

// The boosts' score bonuses in a run past the guided one: the head start,
// the shield and the score boost bought on the loadout with the home's
// rings. Each spring's flight scores the head start's bonus and the meter
// set going the shield's, each told to the HUD's slots in the frame it
// scores (the used boost's slot lights up); the run's end adds the score
// boost's tenth of the score. The run's score is what its sources add up
// to, and the results count to it with the score boost's share as their
// BONUS.
TEST_F(HomeJourney, TheBoostsEquippedScoreTheirBonusesInTheRunAndTheResultsCountThem) {
    fs::remove_all(Path() / "home");
    const RunResult guided = gamerun::GuidedRunHome(Path());
    ASSERT_EQ(guided.status, 0) << guided.output;
    ASSERT_GE(std::stoi(SavedValue(Saved(Path()), "RingBalance")), 3);
    const RunResult run = PlayCapturing("boost-bonuses.input", 1700, "600-1000");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    std::vector<std::string> started;
    for (const std::string& line : SummaryList(summary, "analytics relay"))
        if (line.rfind("RunStart(", 0) == 0) started.push_back(line);
    ASSERT_EQ(started.size(), 1u) << summary;
    EXPECT_NE(started[0].find("equipped=Row11|Row13|Row14"), std::string::npos) << started[0];

    // Every spring launch and the meter's one activation tell the loadout's
    // slots in the same frame, and nothing else does.
    std::map<int, int> triggers, uses;
    for (const std::string& event : SummaryList(summary, "events")) {
        if (event.ends_with(" LoadoutItemTriggered")) ++triggers[std::stoi(event)];
        if (event.ends_with(" SpringLaunched") || event.ends_with(" BoostActivated")) ++uses[std::stoi(event)];
    }
    EXPECT_GE(uses.size(), 3u) << summary;
    EXPECT_EQ(triggers, uses) << summary;

    // The used boost's slot lights: the gold ring round the first trigger's
    // slot (the head start's, the first of the three, for a spring; the
    // shield's, the second, for the meter) from a few frames after it, for
    // about a second, and not before.
    ASSERT_FALSE(triggers.empty()) << summary;
    const int first = triggers.begin()->first;
    ASSERT_TRUE(first > 600 && first + 70 <= 1000) << first;
    const std::vector<std::string> events = SummaryList(summary, "events");
    const bool meter = std::find(events.begin(), events.end(), std::to_string(first) + " BoostActivated") != events.end();
    const int slotX = 23 + (meter ? 24 : 0), ringTop = 212;  // from the lower left
    const auto pixel = [&](int frame) {
        return CapturedFrame(Capture() / gamerun::FrameName(frame)).At(slotX, ringTop);
    };
    const auto lit = [&](int frame) {
        const std::array<int, 3> rgb = pixel(frame);
        return rgb[0] > 180 && rgb[1] > 150 && rgb[2] < 90;
    };
    const auto seen = [&](int frame) {
        const std::array<int, 3> rgb = pixel(frame);
        return "frame " + std::to_string(frame) + " at " + std::to_string(slotX) + "," + std::to_string(ringTop) +
               ": " + std::to_string(rgb[0]) + " " + std::to_string(rgb[1]) + " " + std::to_string(rgb[2]);
    };
    EXPECT_FALSE(lit(first - 2)) << seen(first - 2);
    EXPECT_TRUE(lit(first + 6)) << seen(first + 6);
    EXPECT_TRUE(lit(first + 30)) << seen(first + 30);
    if (triggers.upper_bound(first) == triggers.end() || triggers.upper_bound(first)->first > first + 70)
        EXPECT_FALSE(lit(first + 70)) << seen(first + 70);

    // The HUD's multiplier is the one the run's metres are counted with: up
    // to the first spring's launch (its head start bonus the score's first
    // jump) the score is the label's multiplier times the whole metres run,
    // the carry at most two metres behind.
    const int launched = gamerun::FirstEventFrame(summary, "SpringLaunched");
    std::string label;
    for (const auto& [frame, text] : gamerun::FramedEntries(summary, "hud multiplier"))
        if (frame <= launched && text.starts_with("score x")) label = text;
    ASSERT_FALSE(label.empty()) << summary;
    const int multiplier = std::stoi(label.substr(std::string("score x").size()));
    const std::vector<double> scores = SummaryNumbers(summary, "run scores");
    size_t jump = 1;
    while (jump < scores.size() && scores[jump] - scores[jump - 1] < 100) ++jump;
    ASSERT_LT(jump, scores.size()) << summary;
    const std::vector<double> distances = SummaryNumbers(summary, "hero distances");
    const size_t atLaunch = size_t(launched - std::stoi(SummaryValue(summary, "hero first frame")));
    ASSERT_LT(atLaunch, distances.size()) << summary;
    const double metres = std::floor(distances[atLaunch]);
    EXPECT_LE(scores[jump - 1], multiplier * metres) << label;
    EXPECT_GE(scores[jump - 1], multiplier * (metres - 2)) << label;
    // The run started from the loadout has its zone's bonus as any other:
    // x2 and the zone's marker, ZONE 1, from its start.
    EXPECT_EQ(label, "score x2") << summary;
    const int runStart = gamerun::FirstEventFrame(summary, "RunStarted");
    const auto markers = gamerun::FramedEntries(summary, "hud zone markers");
    const auto zoneShown =
        std::find_if(markers.begin(), markers.end(), [](const auto& m) { return m.second == "Zone0 shown"; });
    ASSERT_NE(zoneShown, markers.end()) << summary;
    EXPECT_LE(zoneShown->first - runStart, 5) << summary;
    bool zoneLabel = false;
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(summary))
        for (const labellayout::LaidOutLabel& shown : snapshot.labels)
            zoneLabel = zoneLabel || (shown.path.ends_with("ZoneMarkers/Zone0") && shown.text == "ZONE 1");
    EXPECT_TRUE(zoneLabel) << summary;

    // The score's sources: the head start's springs, the shield's 500 for
    // the meter (level 1) times the multiplier, the score boost's tenth of
    // the rest at the run's end; together the final score.
    std::map<std::string, int64_t> sources;
    for (const std::string& line : SummaryList(summary, "run score events"))
        sources[line.substr(0, line.rfind(' '))] = std::stoll(line.substr(line.rfind(' ') + 1));
    const int64_t final = sources["RunScoreFinal"];
    EXPECT_GT(sources["SpringLaunched"], 0) << summary;
    EXPECT_EQ(sources["BoostActivated"], 500 * multiplier) << summary;
    EXPECT_EQ(sources["RunEnded"], (final - sources["RunEnded"]) / 10) << summary;
    int64_t added = 0;
    for (const auto& [source, points] : sources)
        if (source != "RunScoreFinal") added += points;
    EXPECT_EQ(added, final) << summary;
    EXPECT_EQ(SummaryNumbers(summary, "RunScoreFinal"), (std::vector<double>{double(final)})) << summary;

    // The results count to the final score, the score boost's share shown
    // as the bonus.
    const std::vector<std::string> tally = SummaryList(summary, "results tally");
    ASSERT_FALSE(tally.empty()) << summary;
    const auto grouped = [](int64_t n) {
        std::string digits = std::to_string(n);
        for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
        return digits;
    };
    EXPECT_EQ(tally.back(), grouped(final)) << summary;
    bool bonusShown = false;
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(summary))
        for (const labellayout::LaidOutLabel& label : snapshot.labels)
            bonusShown = bonusShown || (label.path.ends_with("/BonusPanelShown/BonusLabel") &&
                                        label.text == grouped(sources["RunEnded"]));
    EXPECT_TRUE(bonusShown) << summary;
}

// The same run for a player signed in to Game Center (a --gamekit file's):
// the sign-in's achievement is reported complete as he signs in; the
// shield's 500 points reach the item bonus's goal (100), which is reported
// complete once and accepted (kept in the save); the run's end reports every
// achievement's progress, in 0 to 100, and not a completed one again.
TEST_F(HomeJourney, ARunReachingAnAchievementsGoalReportsItToGameCenter) {
    fs::remove_all(Path() / "home");
    const RunResult guided = gamerun::GuidedRunHome(Path());
    ASSERT_EQ(guided.status, 0) << guided.output;
    std::ofstream(Path() / "gamekit.txt") << "player Ada G:1\nuser Ada G:1\nleaderboard MainScore Main score\n";
    const RunResult run =
        PlayUndrawn("boost-bonuses.input", 1700, "--gamekit " + Quote((Path() / "gamekit.txt").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    // Each report "ID PERCENT"; one already complete on the platform is not
    // sent again (how soon the platform confirms is its own: the sign-in's
    // may come again at the run's end).
    const std::vector<std::string> reports = SummaryList(summary, "gamekit achievements");
    const std::string prefix = "runner.achievement.";
    ASSERT_FALSE(reports.empty()) << summary;
    EXPECT_EQ(reports[0], prefix + "12 100");
    std::map<std::string, std::vector<int>> byId;
    for (const std::string& report : reports) {
        const std::string id = report.substr(0, report.find(' '));
        byId[id].push_back(std::stoi(report.substr(id.size() + 1)));
        EXPECT_TRUE(byId[id].back() >= 0 && byId[id].back() <= 100) << report;
    }
    EXPECT_EQ(byId.size(), 41u) << summary;
    for (const char* complete : {"12", "19"})
        EXPECT_EQ(byId[prefix + complete], std::vector<int>(byId[prefix + complete].size(), 100)) << complete;
    EXPECT_EQ(byId[prefix + "19"].size(), 1u) << summary;
    EXPECT_EQ(std::stoi(SavedValue(Saved(Path()), "AchievementA19")) & 1, 1);
}

// A second launch of the home: its loading page shows the tip after the
// one the first launch showed (the position saved for the next), and the
// run's results list the device's best scores with the run's own marked,
// in the order the top scores keep them.
TEST_F(HomeJourney, TheLoadingPageShowsTheNextTipAndTheResultsListTheBestScores) {
    const std::string first = ReadText(played->Path() / "summary.json");
    const std::vector<std::string> before = SummaryList(first, "menu widgets");
    EXPECT_NE(std::find(before.begin(), before.end(), "RotatingTips: UPGRADE YOUR MAGNET TO PULL IN MORE RINGS"),
              before.end())
        << first;
    // The device's top scores as the summary lists them, best first.
    const auto topScores = [](const std::string& text) {
        std::string value = SummaryValue(text, "top scores");
        std::erase(value, '"');
        std::vector<std::string> scores;
        for (size_t at = 0; at < value.size();) {
            const size_t end = std::min(value.find(' ', at), value.size());
            scores.push_back(value.substr(at, end - at));
            at = end + 1;
        }
        return scores;
    };
    ASSERT_EQ(topScores(first).size(), 1u) << first;
    const std::string best = topScores(first)[0];
    EXPECT_NE(std::find(before.begin(), before.end(), "HighScoreList: 1 " + best + "*"), before.end()) << first;

    const RunResult run = PlayUndrawn("first-run.input", 1700);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const std::vector<std::string> widgets = SummaryList(summary, "menu widgets");
    EXPECT_NE(std::find(widgets.begin(), widgets.end(), "RotatingTips: FINISH TODAY'S CHALLENGES FOR A BONUS"),
              widgets.end())
        << summary;
    EXPECT_EQ(SavedValue(Saved(Path()), "TipPosition"), "2");
    // This run scored less than the first: it is the second row.
    ASSERT_EQ(topScores(summary), (std::vector<std::string>{best, topScores(summary).back()})) << summary;
    const std::string own = topScores(summary)[1];
    EXPECT_EQ(SummaryNumbers(summary, "RunScoreFinal"), std::vector<double>{std::stod(own)}) << summary;
    EXPECT_NE(std::find(widgets.begin(), widgets.end(), "HighScoreList: 1 " + best + ", 2 " + own + "*"), widgets.end())
        << summary;
}

// The cloud account reminder (Data/Game/Runs/cloud-reminder.input): no cloud
// account on the device, so back home after the stay's second run (its
// second state flush, the menu's third occasion) the reminder asks, on its
// first page; HOW? turns to the second, whose GOT IT answers and closes it
// (the answer counted and saved, the reminder still allowed to ask), and
// after the third run it asks no more that day. The next day
// (cloud-reminder-later.input, a relaunch) it asks again after the second
// run, saying it asked before; LATER turns to the page that promises
// another day, whose OK answers and closes it, and it still may ask.
TEST_F(HomeJourney, TheCloudReminderAsksAfterTheSecondRunAndItsAnswerIsCounted) {
    const RunResult run = PlayCapturing("cloud-reminder.input", 2500, "1732,1797");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(CloudReminderScreen)"), 1) << summary;
    const std::vector<std::string> homes = [&] {
        std::vector<std::string> shown;
        for (const std::string& event : menus)
            if (event == "PanelShown(Home)" || event == "ScreenClosing(CloudReminderScreen)") shown.push_back(event);
        return shown;
    }();
    EXPECT_EQ(homes, (std::vector<std::string>{"PanelShown(Home)", "PanelShown(Home)", "PanelShown(Home)",
                                               "ScreenClosing(CloudReminderScreen)", "PanelShown(Home)"}))
        << summary;
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "CloudReminderAnswers"), "1");
    EXPECT_EQ(SavedValue(saved, "CloudReminderAsk"), "1");
    golden::Image first;
    ASSERT_TRUE(golden::ReadPNG((Capture() / gamerun::FrameName(1732)).string(), first));
    EXPECT_EQ(golden::Check("CloudReminderScreen", first), "");
    // The reminder's labels a journey laid out, each as "path text".
    const auto reminderLabels = [](const std::string& played) {
        std::vector<std::string> shown;
        for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(played))
            for (const labellayout::LaidOutLabel& label : snapshot.labels)
                if (label.path.rfind("MenuScreens/CloudReminder/", 0) == 0) shown.push_back(label.path + " " + label.text);
        return shown;
    };
    // The second page: its heading and GOT IT, the first page's buttons gone.
    const std::vector<std::string> labels = reminderLabels(summary);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "MenuScreens/CloudReminder/SecondA/Title HOW TO SIGN IN"),
              labels.end())
        << summary;

    const fs::path nextDay = Path() / "next-day";
    fs::create_directories(nextDay);
    fs::copy(Path() / "home", nextDay / "home", fs::copy_options::recursive);
    const RunResult later = Launch(nextDay, "cloud-reminder-later.input", 2200, "", "2026-01-02T12:00:00Z");
    ASSERT_EQ(later.status, 0) << later.output;
    ExpectNoScriptFault(later);
    const std::string laterSummary = ReadText(nextDay / "summary.json");
    const std::vector<std::string> laterMenus = SummaryList(laterSummary, "menu events");
    EXPECT_EQ(std::count(laterMenus.begin(), laterMenus.end(), "ScreenClosing(CloudReminderScreen)"), 1) << laterSummary;
    const std::string laterSaved = Saved(nextDay);
    EXPECT_EQ(SavedValue(laterSaved, "CloudReminderAnswers"), "2");
    EXPECT_EQ(SavedValue(laterSaved, "CloudReminderAsk"), "1");
    const std::vector<std::string> laterLabels = reminderLabels(laterSummary);
    for (const char* shown : {"MenuScreens/CloudReminder/First/Answered WE ASKED YOU BEFORE",
                              "MenuScreens/CloudReminder/Third/Line0 WE WILL REMIND YOU ANOTHER DAY."})
        EXPECT_NE(std::find(laterLabels.begin(), laterLabels.end(), shown), laterLabels.end()) << shown << "\n" << laterSummary;
}

// Plays a loadout journey at 320x240 with one frame captured, into summary,
// and checks that the loadout opened over the first run's end.
void PlayToTheLoadout(const TempFolder& folder, const fs::path& script, int frames, int captured,
                      const fs::path& bundle, std::string& summary) {
    const RunResult run = gamerun::PlayGame(folder.Path(), frames,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()) +
                                                " --capture " + Quote(folder.Path().string()) + " --capture-frames " +
                                                std::to_string(captured),
                                            bundle, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    summary = ReadText(folder.Path() / "summary.json");
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    const auto loadout = std::find(menus.begin(), menus.end(), "PanelShown(BoostLoadout)");
    ASSERT_NE(loadout, menus.end()) << summary;
    EXPECT_NE(std::find(menus.begin(), loadout, "PanelShown(SecondGameOver)"), loadout) << summary;
}

// The new player's invitation to pick boosts, on the shipped content from
// an empty home (Data/Game/Runs/pick-boosts.input): the first run is the one
// the settings name, so its post-run panel shows PICK BOOSTS beside the map
// (held off with MENU while the map's reveal runs); the invitation opens the
// loadout over the results, three boosts of its one-off gift fill its
// slots, and the second run starts with them.
TEST(HomeJourneyPrompt, PickBoostsAfterTheFirstRunOpensTheLoadoutAndTheNextRunUsesItsBoosts) {
    TempFolder folder("home-journey-pick-boosts-shipped");
    std::string summary;
    PlayToTheLoadout(folder, Script("pick-boosts.input"), 2450, 1688, ORVAN_GAME_BUNDLE_DIR, summary);
    if (HasFatalFailure()) return;
    // The second run started from the loadout over the first run's end.
    EXPECT_EQ(SummaryList(summary, "flow states"),
              (std::vector<std::string>{"0 → 1", "1 → 2", "2 → 3", "3 → 2", "2 → 3", "3 → 1"}));
    ExpectThreeGivenBoostsEquipped(summary, 2);
    // The invitation on its green plate under the run's rings, once the
    // reveal (nine rewards) has arrived, 21 frames before its tap (rows 154
    // to 166 from the bottom).
    const CapturedFrame shown(folder.Path() / gamerun::FrameName(1688));
    int green = 0;
    for (int x = 130; x < 190; ++x)
        for (int y = 156; y < 164; ++y) {
            const auto [r, g, b] = shown.At(x, y);
            green += g > 150 && r < 120 && b < 140;
        }
    EXPECT_GT(green, 200);
}

// The loadout's automatic fill, on a copy of the content whose game setting
// 22 is 1 (the shipped settings leave it off): after the first run, once the
// map's reveal has arrived, the post-run invitation's PICK BOOSTS opens the
// loadout over the results, and
// the loadout fills a slot by itself with a boost the player has not met yet
// (its present shown and closed; which one is the fill's random pick), the
// other two left free.
TEST(HomeJourneyPrompt, TheLoadoutFillsASlotByItselfWhenTheSettingsAskIt) {
    TempFolder folder("home-journey-pick-boosts");
    const RunResult build = gamerun::BuildEditedGame(
        folder.Path(), {{"Raw/settings-override-a.txt", [](std::string text) {
                             return text.insert(text.find('{') + 2, "\tsetting22 = 1\n");
                         }}});
    ASSERT_EQ(build.status, 0) << build.output;
    std::string script = ReadText(Script("first-run.input"));
    script = script.substr(0, script.find("frame 11 wait-pressable LeaveButton"));
    folder.Write("play.input", script +
                                   "frame 11 wait-pressable BoostPromptShown 1500 closing PlainContinue\n"
                                   "frame 30 tap-object BoostPromptShown\n"
                                   "frame 31 wait-object ContinueButton 120\nframe 30 tap-object ContinueButton\n"
                                   "frame 31 wait-object PlainContinue 120\nframe 30 tap-object PlainContinue\n");
    std::string summary;
    PlayToTheLoadout(folder, folder.Path() / "play.input", 1938, 1937, folder.Path() / "bundle", summary);
    if (HasFatalFailure()) return;
    // A boost's icon (a bright disc) in the first slot only (the slots' row
    // 177 pixels from the bottom, over the dark backdrop).
    const CapturedFrame shown(folder.Path() / gamerun::FrameName(1937));
    const auto bright = [&](int x) {
        int count = 0;
        for (int px = x - 15; px < x + 15; ++px)
            for (int y = 162; y < 192; ++y) {
                const auto [r, g, b] = shown.At(px, y);
                count += std::max({r, g, b}) > 150;
            }
        return count;
    };
    EXPECT_GT(bright(110), 30) << summary;
    EXPECT_EQ(bright(160), 0);
    EXPECT_EQ(bright(210), 0);
}

// Every home button's screen once, back home each time: the navigator's
// panels replace the home (each shown after the one before has hidden), the
// menu screens (the runner's card and the promo card among them) come and
// go over the cover, and the home is back at the end; last the share
// button's system sheet.
TEST_F(HomeJourney, EachHomeButtonOpensItsScreenAndBackReturnsHome) {
    const RunResult run = PlayCapturing("menus.input", 1400, "90,190,290,390,480,1049,1120,1240,1399");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    EXPECT_EQ(SummaryList(Summary(), "menu events"),
              (std::vector<std::string>{
                  "PanelShown(Home)", "PanelShown(Stats)", "PanelShown(Home)", "PanelShown(Missions)",
                  "PanelShown(Home)", "PanelShown(BoostLoadout)", "PanelShown(Home)", "PanelShown(Options)",
                  "PanelShown(Home)", "MenuOpened", "ScreenClosing(StoreScreenPanel)", "MenuClosed", "MenuOpened",
                  "ScreenClosing(InfoPageScreen)", "MenuClosed", "MenuOpened", "ScreenClosing(CalendarPanel)",
                  "ScreenClosing(RewardNoticeScreen)", "MenuClosed", "MenuOpened", "ScreenClosing(ChallengesPanel)",
                  "MenuClosed", "PanelShown(PrizeWheel)", "PanelShown(Home)", "MenuOpened",
                  "ScreenClosing(CharacterScreen)", "MenuClosed", "MenuOpened", "ScreenClosing(PromoCardScreen)",
                  "MenuClosed"}));
    // No two of the menus' labels lie over each other in any layout the run
    // showed, and each panel's own labels were laid out while it showed.
    std::vector<std::string> laidOut;
    std::set<std::string> infoTexts, balances;
    std::map<std::string, std::string> figures;
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(Summary())) {
        for (const std::string& crossing : labellayout::Crossings(snapshot))
            ADD_FAILURE() << "frame " << snapshot.frame << ": " << crossing;
        if (snapshot.labels.empty()) continue;
        const std::string& path = snapshot.labels.front().path;
        const std::string panel = path.substr(0, path.find('/', path.find('/') + 1));
        if (laidOut.empty() || laidOut.back() != panel) laidOut.push_back(panel);
        for (const labellayout::LaidOutLabel& label : snapshot.labels)
            if (label.path.rfind("MenuScreens/InfoPage/", 0) == 0) infoTexts.insert(label.text);
            else if (label.path.rfind("Menu UI/Stats/Stat", 0) == 0) figures[label.path] = label.text;
            else if (label.path.rfind("Boost Loadout/Panel/Rings", 0) == 0 ||
                     label.path.rfind("Boost Loadout/Panel/SecondCurrency", 0) == 0)
                balances.insert(label.path + " " + label.text);
    }
    // The statistics as the first run left them: its distance as the longest
    // run and the whole distance so far, the play time in seconds (under a
    // minute as yet), at least the first launch's.
    const std::string saved = Saved(played->Path());
    const auto metres = [&](const char* key) { return std::to_string(int(std::stod(SavedValue(saved, key)))) + " m"; };
    EXPECT_EQ(figures["Menu UI/Stats/Stat02"], metres("F04"));
    EXPECT_EQ(figures["Menu UI/Stats/Stat10"], metres("F00"));
    EXPECT_NE(figures["Menu UI/Stats/Stat02"], "0 m");
    const std::string time = figures["Menu UI/Stats/Stat07"];
    ASSERT_FALSE(time.empty());
    EXPECT_EQ(time.back(), 's') << time;
    EXPECT_GE(std::atoi(time.c_str()), std::stoi(SavedValue(saved, "I077")) / 10) << time;
    // The boosts' two balances under their captions.
    EXPECT_EQ(balances, (std::set<std::string>{"Boost Loadout/Panel/Rings 4", "Boost Loadout/Panel/Rings/Caption RINGS",
                                               "Boost Loadout/Panel/SecondCurrency 0",
                                               "Boost Loadout/Panel/SecondCurrency/Caption GEMS"}));
    // The corner's info button shows how the game is played: the page's
    // heading and its three lines, beside the screen's OK.
    EXPECT_EQ(infoTexts, (std::set<std::string>{"HOW TO PLAY",
                                                "Swipe left or right to change lanes, up to jump and down to "
                                                "roll. Collect rings and run as far as you can.",
                                                "OK"}));
    EXPECT_EQ(laidOut, (std::vector<std::string>{"Menu UI/Home", "Menu UI/Stats", "Menu UI/Home", "Menu UI/Missions",
                                                 "Menu UI/Home", "Boost Loadout/Panel", "Menu UI/Home", "Options/Panel",
                                                 "Menu UI/Home", "StoreScreen/Store", "Menu UI/Home", "MenuScreens/InfoPage",
                                                 "Menu UI/Home", "DailyScreens/Calendar", "MenuScreens/RewardNotice",
                                                 "Menu UI/Home", "DailyScreens/Challenges", "Menu UI/Home",
                                                 "Menu UI/PrizeWheel", "Menu UI/Home", "MenuScreens/OwnedCharacter",
                                                 "Menu UI/Home", "MenuScreens/PromoCardPlain", "Menu UI/Home"}));
    // The missions as the first run left them: its rings collected the
    // first mission, the other two not begun.
    EXPECT_EQ(SummaryList(Summary(), "mission progress"),
              (std::vector<std::string>{"COLLECT 5 RINGS 100%, DEFEAT 1 ENEMIES 0%, COMPLETE 5 RING TRAILS 0%"}));
    // The home's own screens as each first stands open, as their goldens
    // have them.
    for (const auto& [frame, name] : {std::pair{90, "HomeStatsScreen"}, std::pair{190, "HomeMissionsScreen"},
                                      std::pair{290, "HomeBoostsScreen"}, std::pair{390, "HomeOptionsScreen"}}) {
        golden::Image image;
        ASSERT_TRUE(golden::ReadPNG((Capture() / gamerun::FrameName(frame)).string(), image)) << frame;
        EXPECT_EQ(golden::Check(name, image), "") << name;
    }
    // Each of the home's own buttons and each back button clicks as it is
    // tapped, at the effects' volume: the store's, the daily screens' and
    // the wheel's as the others.
    std::vector<std::string> clicked;
    for (const std::string& sound : SummaryList(Summary(), "button sounds"))
        clicked.push_back(sound.substr(sound.find(' ') + 1));
    EXPECT_EQ(clicked, (std::vector<std::string>{"StatsButton 0.40", "BackButton 0.40", "MissionsButton 0.40",
                                                 "MissionsBackButton 0.40", "BoostsButton 0.40",
                                                 "LoadoutBackButton 0.40", "OptionsButton 0.40",
                                                 "OptionsBackButton 0.40", "StoreButton 0.40", "StoreCloseButton 0.40",
                                                 "InfoButton 0.40", "CloseButton 0.40", "CalendarButton 0.40",
                                                 "CalendarCloseButton 0.40", "PlainContinue 0.40", "ChallengesButton 0.40",
                                                 "ChallengesCloseButton 0.40", "WheelButton 0.40", "WheelClose 0.40",
                                                 "RecordButton 0.40", "Button 0.40", "OwnedCharacterBack 0.40",
                                                 "PromoButton 0.40", "CloseButton 0.40", "ShareButton 0.40"}));
    // The record button shows the recorder's sharing screen, once; the gift
    // button the rotation's first promo card; the share button the
    // system's share sheet, once.
    EXPECT_EQ(SummaryList(Summary(), "recording sharing"), (std::vector<std::string>{"shown"}));
    EXPECT_EQ(SummaryList(Summary(), "promo cards"), (std::vector<std::string>{"shown promo_best"}));
    const size_t shared = run.output.find("Share sheet shown: ");
    EXPECT_NE(shared, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Share sheet shown", shared + 1), std::string::npos) << run.output;
    // While the store, the runner's card and the promo card show, the cover
    // hides the home (its left edge is the cover's plain pane); once back,
    // the home's sky is there again.
    for (int covered : {480, 1120, 1240})
        EXPECT_EQ(CapturedFrame(Capture() / gamerun::FrameName(covered)).At(5, 60), (std::array<int, 3>{24, 34, 52}))
            << covered;
    for (int home : {1049, 1399})
        EXPECT_NE(CapturedFrame(Capture() / gamerun::FrameName(home)).At(5, 60), (std::array<int, 3>{24, 34, 52})) << home;
}

// The missions after a later run: before it the first run's completed
// mission shows done beside the two not begun; the run (the boss beaten in
// its drill's window) ends, and the missions screen counts the completion
// (the level bar's first third) and slides the next fixed mission into the
// completed one's row, with the skip offers of an open panel. The run's end
// reports its play time, in this second launch.
TEST_F(HomeJourney, ALaterRunsMissionsScreenCountsTheCompletedMissionAndSlidesInTheNext) {
    const RunResult run = PlayCapturing("missions.input", 2100, "1842");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    EXPECT_EQ(SummaryList(Summary(), "mission progress"),
              (std::vector<std::string>{"COLLECT 5 RINGS 100%, DEFEAT 1 ENEMIES 0%, COMPLETE 5 RING TRAILS 0%",
                                        "COLLECT 5 RINGS 100%, DEFEAT 1 ENEMIES 0%, COMPLETE 5 RING TRAILS 0%"}));
    EXPECT_EQ(SummaryList(Summary(), "mission panel"),
              (std::vector<std::string>{"shown COLLECT 5 RINGS, DEFEAT 1 ENEMIES, COMPLETE 5 RING TRAILS level 0",
                                        "shown COLLECT 5 RINGS, DEFEAT 1 ENEMIES, COMPLETE 5 RING TRAILS level 0",
                                        "level step 1", "slide 0 DEFEAT 3 STOMPERS"}));
    const std::vector<std::string> menus = SummaryList(Summary(), "menu events");
    ASSERT_GE(menus.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(menus.end() - 2, menus.end()),
              (std::vector<std::string>{"PanelShown(Missions)", "PanelShown(Home)"}));
    // The row's new text where the completed one stood, and the level bar's
    // green third, once the slide is over.
    const std::vector<labellayout::Snapshot> layouts = labellayout::Snapshots(Summary());
    std::vector<std::string> missionTexts;
    for (const labellayout::Snapshot& snapshot : layouts)
        for (const labellayout::LaidOutLabel& label : snapshot.labels)
            if (label.text == "DEFEAT 3 STOMPERS") missionTexts.push_back(label.path);
    EXPECT_FALSE(missionTexts.empty()) << Summary();
    golden::Image image;
    ASSERT_TRUE(golden::ReadPNG((Capture() / gamerun::FrameName(1842)).string(), image));
    EXPECT_EQ(golden::Check("HomeMissionsAfterRun", image), "");
    const CapturedFrame shown(Capture() / gamerun::FrameName(1842));
    EXPECT_GT(CountFromTop(shown, 90, 150, 160, 160,
                           [](const std::array<int, 3>& c) { return c[1] > 160 && c[0] < 120 && c[2] < 120; }),
              100);
    const std::vector<std::string> relay = SummaryList(Summary(), "analytics relay");
    EXPECT_EQ(std::count_if(relay.begin(), relay.end(),
                            [](const std::string& line) { return line.rfind("PlayTime(visitEvent=1,visit=2,", 0) == 0; }),
              1)
        << Summary();
}

// The tournament's announcement on the home reached by play, with the
// tournament service on (its schedule open) in a second launch: it opens
// over the home as soon as the home shows, covering it (the cover's plain
// pane at the picture's left edge), its OK closes it and the home works on;
// the announcement's number is saved as seen, and a relaunch announces
// nothing.
TEST_F(HomeJourney, TheTournamentsAnnouncementOpensOverTheHomeOnceAndARelaunchDoesNotRepeatIt) {
    const std::string service = "--network wifi --tournament " + Quote(Script("tournament.txt").string());
    const RunResult run = PlayCapturing("tournament-notice.input", 400, "80,130", service);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    EXPECT_EQ(SummaryList(Summary(), "menu events"),
              (std::vector<std::string>{"MenuOpened", "PanelShown(Home)", "ScreenClosing(TournamentNoticeScreen)",
                                        "MenuClosed", "PanelShown(Stats)", "PanelShown(Home)"}));
    // No two of the home's labels lie over each other, the tournament's
    // entry shown among them.
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(Summary()))
        for (const std::string& crossing : labellayout::Crossings(snapshot))
            ADD_FAILURE() << "frame " << snapshot.frame << ": " << crossing;
    // The announcement's light blue line over the cover, gone with its OK.
    const auto message = [](const std::array<int, 3>& c) { return c[2] > 200 && c[1] > 150 && c[0] < 160; };
    const CapturedFrame shown(Capture() / gamerun::FrameName(80)), closed(Capture() / gamerun::FrameName(130));
    EXPECT_GT(CountFromTop(shown, 80, 86, 240, 96, message), 100);
    EXPECT_EQ(CountFromTop(closed, 80, 86, 240, 96, message), 0);
    EXPECT_EQ(shown.At(5, 60), (std::array<int, 3>{24, 34, 52}));
    golden::Image image;
    ASSERT_TRUE(golden::ReadPNG((Capture() / gamerun::FrameName(80)).string(), image));
    EXPECT_EQ(golden::Check("HomeTournamentNotice", image), "");
    EXPECT_EQ(SavedValue(Saved(Path()), "TournamentNoticeSeen"), "1");
    // Relaunched: the same lines wait in vain for the announcement's OK.
    const RunResult again = PlayUndrawn("tournament-notice.input", 400, service);
    EXPECT_EQ(again.status, 3) << again.output;
    EXPECT_EQ(SummaryList(Summary(), "menu events"), (std::vector<std::string>{"PanelShown(Home)"}));
}

// The tournament's entry from the home: its tap asks the system's question
// about notifications (the two-button alert: title, message, then its
// cancel and accept buttons) and starts
// the match; an entry the same day asks nothing, one a day later asks again.
TEST_F(HomeJourney, TheTournamentsEntryAsksAboutNotificationsAtMostOnceADay) {
    const std::string service = "--network wifi --tournament " + Quote(Script("tournament.txt").string());
    const std::vector<std::string> asked{
        "Stay in the race | Let us tell you when a tournament starts and your rewards are ready. | Not now | Allow"};
    struct Launch {
        const char* now;
        bool asks;
    };
    for (const Launch& launch : {Launch{"2026-01-01T12:00:00Z", true}, Launch{"2026-01-01T18:00:00Z", false},
                                 Launch{"2026-01-02T12:30:00Z", true}}) {
        SCOPED_TRACE(launch.now);
        const RunResult run = gamerun::PlayGame(
            Path(), 300,
            std::string("--now ") + launch.now + " --seed 7 --input " + Quote(Script("tournament-entry.input").string()) +
                " " + service,
            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectNoScriptFault(run);
        const std::string summary = Summary();
        EXPECT_EQ(SummaryList(summary, "system alerts"), launch.asks ? asked : std::vector<std::string>{}) << summary;
        EXPECT_EQ(gamerun::EventFrames(summary, "TournamentMatchReady").size(), 1u) << summary;
    }
}

// What comes to the device during a run (run-notices.input): a remote
// notification (its alert and its link), a local one and a memory warning
// open nothing over the running run, which goes on through them; the
// application taken away for a moment pauses the run behind the pause
// panel, and its resume counts the run back in and it runs on.
TEST_F(HomeJourney, NoticesThatComeDuringARunLeaveItRunning) {
    const RunResult run = PlayCapturing("run-notices.input", 900, "181,196,416,476");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    EXPECT_EQ(SummaryList(summary, "menu events"), (std::vector<std::string>{"PanelShown(Home)", "PanelShown(Pause)"}));
    EXPECT_EQ(SummaryList(summary, "flow states"), (std::vector<std::string>{"0 → 1", "1 → 2", "2 → 3", "3 → 2"}));
    int resigned = 0, resumed = 0, memory = 0;
    for (const auto& line : gamerun::ParsedSummary(summary).at("input")) {
        const std::string text = line.at("text").get<std::string>();
        if (text.ends_with("app resign")) resigned = line.at("frame").get<int>();
        if (text.ends_with("tap-object ResumeButton")) resumed = line.at("frame").get<int>();
        if (text.ends_with("app memwarn")) memory = line.at("frame").get<int>();
    }
    ASSERT_GT(resigned, 0) << summary;
    ASSERT_GT(resumed, resigned) << summary;
    ASSERT_EQ(resigned, 199) << summary;  // the frames captured around the notices
    EXPECT_EQ(gamerun::EventFrames(summary, "GamePaused"), std::vector<int>{resigned});
    const std::vector<int> counted = gamerun::EventFrames(summary, "CountdownFinished");
    ASSERT_EQ(counted.size(), 1u) << summary;
    EXPECT_GT(counted[0], resumed);
    EXPECT_EQ(SummaryList(summary, "memory releases"), std::vector<std::string>{std::to_string(memory + 1) + " release asked for"});
    // The track moves under the hero between the notices and the pause,
    // and again after the countdown.
    const auto moved = [this](int from, int to) {
        const CapturedFrame a(Capture() / gamerun::FrameName(from)), b(Capture() / gamerun::FrameName(to));
        int changed = 0;
        for (int y = 40; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const auto p = a.At(x, y), q = b.At(x, y);
                changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
            }
        return changed;
    };
    EXPECT_GT(moved(181, 196), 3000);
    EXPECT_GT(moved(416, 476), 3000);
    EXPECT_GT(std::stoi(gamerun::ParsedSummary(summary).at("entries").at("hud score").get<std::string>()), 200);
}

// A video's reward granted during a run (video-reward-run.input): the
// video started from the store still plays when PLAY starts the second run,
// and its rings come during the run. The notice of the grant is held: no
// screen opens over the running run, which goes on to its end and its
// results, and the notice opens at the home the run returns to.
TEST_F(HomeJourney, AVideosRewardThatComesDuringARunIsToldAtTheHomeAfterIt) {
    const RunResult run = PlayCapturing("video-reward-run.input", 2200, "400,1600", VideoAds("completed", 8));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    EXPECT_EQ(SummaryList(summary, "flow states"), (std::vector<std::string>{"0 → 1", "1 → 2", "2 → 3", "3 → 1"}));
    const std::vector<int> started = gamerun::EventFrames(summary, "RunStarted");
    const std::vector<int> granted = gamerun::EventFrames(summary, "GrantRequested");
    const std::vector<int> ended = gamerun::EventFrames(summary, "RunEnded");
    ASSERT_EQ(started.size(), 1u) << summary;
    ASSERT_EQ(granted.size(), 1u) << summary;
    ASSERT_EQ(ended.size(), 1u) << summary;
    EXPECT_GT(granted[0], started[0]);
    EXPECT_LT(granted[0], ended[0]);
    // Held during the run, shown once after it.
    EXPECT_EQ(SummaryList(summary, "reward events").front(), "Held(0, video_rings, 1, 0)") << summary;
    EXPECT_EQ(SummaryList(summary, "reward events").back(), "Notice(0, video_rings, 1, 0)") << summary;
    // No screen between the store's close and the run's end: the run was
    // not stopped under one (the revive offer is its first panel).
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    const auto closed = std::find(menus.begin(), menus.end(), "MenuClosed");
    ASSERT_NE(closed, menus.end()) << summary;
    EXPECT_EQ(*std::next(closed), "PanelShown(Revive)") << summary;
    std::string score = gamerun::ParsedSummary(summary).at("entries").at("hud score").get<std::string>();
    std::erase(score, ',');
    EXPECT_GT(std::stoi(score), 1000) << summary;
    // The notice's screen is the last one opened at the home, after the
    // flow's return there.
    const std::vector<int> settled = gamerun::EventFrames(summary, "GameFlowStateSettled");
    const std::vector<int> opened = gamerun::EventFrames(summary, "MenuOpened");
    ASSERT_FALSE(settled.empty());
    ASSERT_FALSE(opened.empty());
    EXPECT_GT(opened.back(), ended[0]);
    EXPECT_GE(opened.back(), settled.back());
}

// A tournament's run paused (tournament-pause.input): the entry's tap
// counts the launch and the match is taken on the character screen (its
// status label says so under the entry's words); the pause button's press
// takes the flow to the pause state and counts a tournament once, on the
// home's entry (the match's relay beside it counts nothing), which
// delivers nothing in the running match; the pause panel hides the entry's
// button, its home button leaves the run unsubmitted and shows it again.
// The save keeps the two counts.
TEST_F(HomeJourney, PausingATournamentsRunCountsATournamentOnceOnTheHomesEntry) {
    const RunResult run = PlayCapturing("tournament-pause.input", 900, "200,376",
                                        "--network wifi --tournament " + Quote(Script("tournament.txt").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const std::vector<int> pressed = gamerun::EventFrames(summary, "PauseButtonPressed");
    ASSERT_EQ(pressed.size(), 1u) << summary;
    const std::vector<int> ready = gamerun::EventFrames(summary, "TournamentMatchReady"),
                           started = gamerun::EventFrames(summary, "RunStarted");
    ASSERT_EQ(ready.size(), 1u) << summary;
    ASSERT_EQ(started.size(), 1u) << summary;
    EXPECT_LT(ready[0], started[0]);
    EXPECT_LT(started[0], pressed[0]);
    const std::string at = std::to_string(pressed[0]);
    EXPECT_EQ(SummaryList(summary, "tournament counts"), (std::vector<std::string>{at + " 2"})) << summary;
    EXPECT_EQ(SummaryList(summary, "flow states"), (std::vector<std::string>{"0 → 1", "1 → 2", "2 → 3", "3 → 1"}));
    const std::vector<std::string> button = SummaryList(summary, "tournament button");
    ASSERT_EQ(button.size(), 3u) << summary;
    EXPECT_EQ(button[0].substr(button[0].find(' ')), " shown");
    EXPECT_GT(std::stoi(button[1]), pressed[0]);
    EXPECT_EQ(button[1].substr(button[1].find(' ')), " hidden");
    EXPECT_EQ(button[2].substr(button[2].find(' ')), " shown");
    EXPECT_TRUE(SummaryList(summary, "tournament submissions").empty()) << summary;
    EXPECT_EQ(SavedValue(Saved(Path()), "TournamentSaved"), "2");
    // The match's state under the entry's words (white over the sky) before
    // PLAY; the pause panel's title over the halted run.
    const auto white = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    const CapturedFrame taken(Capture() / gamerun::FrameName(200)), paused(Capture() / gamerun::FrameName(376));
    EXPECT_GT(CountFromTop(taken, 135, 66, 185, 76, white), 20);
    EXPECT_GT(CountFromTop(paused, 130, 14, 190, 30, white), 40);
}

// After a tournament's run the post-run panel shows the tournament's result
// first, and the map stays closed until the player asks for it: SHOW MAP
// (a plated button beside the menu button) opens the map in the panel,
// the button goes with the normal form, the progress is revealed (its
// rewards granted, their notices closed), HIDE MAP takes the map off again
// once the reveal has freed it, and MENU leads home.
TEST_F(HomeJourney, AfterATournamentsRunShowMapOpensTheMapInThePostRunPanel) {
    const RunResult run = Play("tournament-map.input", 2700,
                               "--network wifi --tournament " + Quote(Script("tournament.txt").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    std::vector<int> shows, hides;
    for (const std::string& line : SummaryList(summary, "button sounds")) {
        if (line.ends_with(" ShowMapButton 0.40")) shows.push_back(std::stoi(line));
        if (line.ends_with(" HideMapButton 0.40")) hides.push_back(std::stoi(line));
    }
    ASSERT_EQ(shows.size(), 2u) << summary;
    const int pressed = shows[0];
    EXPECT_EQ(gamerun::EventFrames(summary, "MapDisplayOpened"), shows) << summary;
    EXPECT_GE(gamerun::FirstEventFrame(summary, "MapShown"), pressed) << summary;
    EXPECT_GE(gamerun::EventCount(summary, "MapRewardGranted"), 1u) << summary;
    EXPECT_EQ(SummaryList(summary, "flow states").back(), "3 → 1") << summary;
    // HIDE MAP in SHOW MAP's place: its tap during the reveal (the map's
    // lock holds it with MENU) does nothing; the one once the reveal has
    // freed both takes the map off (MapHidden, before MENU's) and
    // brings SHOW MAP back, whose second press opens the map again.
    int blockedTap = 0, revealEnd = 0;
    for (const auto& line : gamerun::ParsedSummary(summary).at("input")) {
        const std::string text = line.at("text").get<std::string>();
        if (text.find("tap-object HideMapButton") != std::string::npos && blockedTap == 0)
            blockedTap = line.at("frame").get<int>();
        if (text.find("wait-pressable LeaveButton 1500") != std::string::npos && revealEnd == 0)
            revealEnd = line.at("found").get<int>();
    }
    ASSERT_GT(blockedTap, pressed) << summary;
    ASSERT_GT(revealEnd, blockedTap) << summary;

    // Before the press: SHOW MAP's dark plate beside MENU and no map on the
    // panel's right (the run's grass there); as the blocked tap comes, the
    // map's green ground over most of that place (HIDE MAP's plate where
    // SHOW MAP's was: below).
    const auto green = [](const std::array<int, 3>& c) { return c[1] > c[0] + 30 && c[1] > c[2] + 30; };
    const auto dark = [](const std::array<int, 3>& c) { return c[0] + c[1] + c[2] < 300; };
    const CapturedFrame before(Capture() / gamerun::FrameName(pressed - 10)), after(Capture() / gamerun::FrameName(blockedTap));
    EXPECT_GT(CountFromTop(before, 162, 212, 218, 230, dark), 300);
    const int grassBefore = CountFromTop(before, 222, 75, 300, 175, green);
    EXPECT_GT(CountFromTop(after, 222, 75, 300, 175, green), grassBefore + 2000) << grassBefore;
    ASSERT_EQ(hides.size(), 1u) << summary;
    EXPECT_GT(hides[0], revealEnd);
    const std::vector<int> hidden = gamerun::EventFrames(summary, "MapHidden");
    ASSERT_EQ(hidden.size(), 3u) << summary;  // HIDE MAP's, then each MENU's
    EXPECT_EQ(hidden[0], hides[0]);
    EXPECT_GT(shows[1], hides[0]);
    // Its plate beside MENU while the map shows (the label dimmed during
    // the reveal, white once freed), SHOW MAP's plate after it; after HIDE
    // MAP the run's grass where the map was.
    const auto white = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    const CapturedFrame revealing(Capture() / gamerun::FrameName(blockedTap)),
        freed(Capture() / gamerun::FrameName(revealEnd + 10)), back(Capture() / gamerun::FrameName(hides[0] + 20));
    EXPECT_GT(CountFromTop(revealing, 162, 212, 218, 230, dark), 300);
    EXPECT_EQ(CountFromTop(revealing, 162, 212, 218, 230, white), 0);
    EXPECT_GT(CountFromTop(freed, 162, 212, 218, 230, white), 20);
    EXPECT_GT(CountFromTop(back, 162, 212, 218, 230, dark), 300);
    EXPECT_LT(CountFromTop(back, 222, 75, 300, 175, green), grassBefore + 500);
    EXPECT_LE(CountFromTop(back, 240, 8, 290, 30, white), CountFromTop(before, 240, 8, 290, 30, white) + 5);  // no "MAP"

    // MENU from the map form takes HIDE MAP away with the panel: the next
    // (ordinary) run's panel shows its map by itself beside MENU alone.
    std::vector<int> menus;
    for (const std::string& line : SummaryList(summary, "button sounds"))
        if (line.ends_with(" LeaveButton 0.40")) menus.push_back(std::stoi(line));
    ASSERT_EQ(menus.size(), 2u) << summary;
    EXPECT_EQ(gamerun::EventFrames(summary, "MapDisplayOpened"), shows) << summary;
    const CapturedFrame next(Capture() / gamerun::FrameName(menus[1] - 5));
    EXPECT_GT(CountFromTop(next, 222, 75, 300, 175, green), grassBefore + 2000);
    EXPECT_LT(CountFromTop(next, 162, 212, 218, 230, dark), 50);
}

// The revive through a rewarded video, by how the video ends. Watched to
// its end (revive-video.input): the hero is revived at the grant and runs
// on; the next death offers REVIVE and WATCH again and is declined; the
// save counts one video revive (statistics 55, 56, 58), nothing spent and
// two offers shown. Skipped, or failed with the service's code
// (revive-video-skipped.input): the hero stays down, the offer comes back
// with its REVIVE alone (the script waits for the paid-only layout) and
// the WATCH it showed is gone from the screen; nothing counted but the
// offer. Either way the run ends, the results and the map follow and the
// menu comes back. The same with the ads plug-in's video (--ads, the
// game's own provider having none): it appears as the rewarded advert, and
// one that fails to play, which the plug-in never reports, is taken as
// failed once its time to appear has passed.
TEST_F(HomeJourney, TheReviveVideoRevivesOnlyWhenWatchedToItsEndAndIsWithdrawnAfterASkipOrAFailure) {
    struct Case {
        const char* status;
        const char* script;
        int revives;
        bool plugin;  // the ads plug-in's video (the game's own provider has none)
    };
    const std::string before = Saved(Path());
    for (const Case& c : {Case{"completed", "revive-video.input", 1, false},
                          Case{"skipped", "revive-video-skipped.input", 0, false},
                          Case{"failed 3", "revive-video-skipped.input", 0, false},
                          Case{"completed", "revive-video.input", 1, true},
                          Case{"skipped", "revive-video-skipped.input", 0, true},
                          Case{"failed 3", "revive-video-skipped.input", 0, true}}) {
        SCOPED_TRACE(std::string(c.status) + (c.plugin ? " (plug-in)" : ""));
        const fs::path played =
            Path() / (std::string("video-") + (c.plugin ? "plugin-" : "") + (c.revives == 1 ? "watched" : c.status));
        fs::create_directories(played / "capture");
        fs::copy(Path() / "home", played / "home", fs::copy_options::recursive);
        std::string ads = VideoAds(c.status);
        if (c.plugin) {
            const fs::path answer = played / "ads.json";
            std::ofstream(answer) << R"({"video": true, "status": ")" << c.status << R"("})";
            ads = "--ads " + Quote(answer.string());
        }
        const RunResult run = Launch(played, c.script, 2000,
                                     ads + " --capture " + Quote((played / "capture").string()) + " --capture-frames 346,366");
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectNoScriptFault(run);
        // The plug-in's video appeared as the rewarded one; one that failed
        // to play never appeared and tells nothing: its time ran out, and
        // the game took it for a failure without a code.
        const bool pluginFailed = c.plugin && std::string(c.status).starts_with("failed");
        if (c.plugin)
            EXPECT_EQ(run.output.find("PluginReplyReceiver: ad shown Incentivised") != std::string::npos, !pluginFailed)
                << run.output;
        const std::string summary = ReadText(played / "summary.json");
        const auto frames = [&summary](const std::string& name) { return gamerun::EventFrames(summary, name); };
        EXPECT_EQ(SummaryList(summary, "revive videos"), std::vector<std::string>{pluginFailed ? "failed 0" : c.status})
            << summary;
        const std::vector<int> revived = frames("HeroRevived"), granted = frames("GrantRequested"),
                               declined = frames("ReviveDeclined");
        ASSERT_EQ(revived.size(), size_t(c.revives)) << summary;
        ASSERT_EQ(granted.size(), size_t(c.revives)) << summary;
        ASSERT_EQ(declined.size(), 1u) << summary;
        EXPECT_EQ(frames("RunEnded"), declined) << summary;
        EXPECT_EQ(frames("VideoAdNotRewarded").size(), size_t(1 - c.revives)) << summary;
        // The video silenced the game while it was on screen and gave the
        // sound back once gone: the buttons after it click at their volume.
        const std::vector<int> frozen = frames("TimeFreezeOn"), thawed = frames("TimeFreezeOff");
        if (pluginFailed) {
            EXPECT_TRUE(frozen.empty()) << summary;
        } else {
            ASSERT_EQ(frozen.size(), 1u) << summary;
            ASSERT_FALSE(thawed.empty()) << summary;
            EXPECT_GE(thawed.back(), frozen[0]) << summary;
            int clicksAfter = 0;
            for (const std::string& sound : SummaryList(summary, "button sounds"))
                if (std::stoi(sound) > frozen[0]) {
                    EXPECT_TRUE(sound.ends_with(" 0.40")) << sound;
                    ++clicksAfter;
                }
            EXPECT_GT(clicksAfter, 0) << summary;
        }
        if (c.revives == 1) {
            EXPECT_EQ(revived[0], granted[0]);        // revived at the reward's grant
            EXPECT_LT(revived[0] + 60, declined[0]);  // and ran on before the next death
        } else {
            // "WATCH" (the white letters of its left half, centred on the
            // offer's dark card) before the video, gone once the offer is back.
            const auto white = [](const std::array<int, 3>& p) { return p[0] + p[1] + p[2] > 600; };
            EXPECT_GT(CountFromTop(CapturedFrame(played / "capture" / gamerun::FrameName(346)), 142, 133, 160, 147, white), 10);
            EXPECT_EQ(CountFromTop(CapturedFrame(played / "capture" / gamerun::FrameName(366)), 142, 133, 160, 147, white), 0);
        }
        // Beside the video, the bought revive with its price: a token, the
        // same again after a video revive (a video does not raise it).
        const std::vector<std::string> prices = RevivePricesShown(summary);
        ASSERT_FALSE(prices.empty()) << summary;
        EXPECT_EQ(std::count(prices.begin(), prices.end(), "REVIVE 1 TOKEN"), long(prices.size())) << summary;
        const std::vector<std::string> menus = SummaryList(summary, "menu events");
        EXPECT_EQ(std::count(menus.begin(), menus.end(), "PanelShown(Revive)"), 1 + c.revives) << summary;
        const auto over = std::find(menus.begin(), menus.end(), "PanelShown(SecondGameOver)");
        ASSERT_NE(over, menus.end()) << summary;
        EXPECT_NE(std::find(over, menus.end(), "PanelShown(Home)"), menus.end()) << summary;  // back home

        const std::string saved = ReadText(played / "home" / "Documents" / "save.txt");
        const auto grew = [&](const std::string& key) { return gamerun::SavedGrowth(before, saved, key); };
        // Nothing spent: the balance grew by the rings the run banked, the
        // boss spring's tally, which only a revived hero reaches.
        const int banked = RingsBanked(summary);
        EXPECT_EQ(banked > 0, c.revives == 1) << summary;
        EXPECT_EQ(grew("RingBalance"), banked);
        EXPECT_EQ(grew("I055"), c.revives);
        EXPECT_EQ(grew("I056"), c.revives);
        EXPECT_EQ(grew("I057"), 0);
        EXPECT_EQ(grew("I058"), c.revives);
        EXPECT_EQ(grew("I060"), 1 + c.revives);
    }
}

// Memory warnings (memory-warning.input): the release one asks for at the
// home is carried out there at once, which a device that releases no
// memory (the shipped one) drops; one in the middle of a run waits through
// the run's end, its results and the map until the home is back, and the
// run is played out whole.
TEST_F(HomeJourney, AMemoryWarningsReleaseWaitsForTheHomeAndNeverCutsARunShort) {
    const RunResult run = PlayUndrawn("memory-warning.input", 1100);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const auto frameOf = [](const std::string& entry) { return std::stoi(entry); };
    const auto at = [&summary](const std::string& name) {
        for (const std::string& event : SummaryList(summary, "events"))
            if (event.substr(event.find(' ') + 1) == name) return std::stoi(event);
        return -1;
    };
    const std::vector<std::string> releases = SummaryList(summary, "memory releases");
    ASSERT_EQ(releases.size(), 4u) << summary;
    const std::string asked = "release asked for", dropped = "at the home: no release on this device";
    for (size_t i = 0; i < releases.size(); ++i)
        EXPECT_EQ(releases[i].substr(releases[i].find(' ') + 1), i % 2 == 0 ? asked : dropped) << releases[i];
    EXPECT_LE(frameOf(releases[1]) - frameOf(releases[0]), 2);  // at the home: at once
    const int started = at("RunStarted"), ended = at("RunEnded"), quit = at("QuitRun");
    ASSERT_GT(started, 0) << summary;
    EXPECT_LT(frameOf(releases[1]), started);
    EXPECT_GT(frameOf(releases[2]), started);  // asked during the run
    EXPECT_LT(frameOf(releases[2]), ended);
    EXPECT_GT(frameOf(releases[3]), quit);  // carried out once home
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "PanelShown(Home)"), 2) << summary;
    EXPECT_EQ(SavedValue(Saved(Path()), "TutorialDone"), "1");
}

// The memory release and the restart (restart.input) on a device whose
// memory release is on: the warning in the middle of the first run waits
// for the home, where the game releases its memory and starts again from
// its save; it comes back to the home screen (no first-run prompt, its texts
// there, the track ahead of the hero), a second run has a hero on a track
// and a score, and the save holds both runs with nothing lost.
TEST_F(HomeJourney, AReleaseAtTheHomeRestartsTheGameBackToTheHomeWithTheSaveIntact) {
    const std::string before = Saved(Path());
    const RunResult run = Play("restart.input", 1800, "--model iPad1,1");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    EXPECT_EQ(run.output.find("#MISSING"), std::string::npos);
    const std::string summary = Summary();
    const auto frames = [&summary](const std::string& name) { return gamerun::EventFrames(summary, name); };
    const std::vector<int> started = frames("RunStarted"), ended = frames("RunEnded"), quit = frames("QuitRun");
    ASSERT_EQ(started.size(), 2u) << summary.substr(0, 4000);
    ASSERT_EQ(ended.size(), 2u);
    ASSERT_EQ(quit.size(), 2u);
    const std::vector<std::string> releases = SummaryList(summary, "memory releases");
    ASSERT_EQ(releases.size(), 2u) << summary;
    EXPECT_EQ(releases[0].substr(releases[0].find(' ') + 1), "release asked for");
    EXPECT_EQ(releases[1].substr(releases[1].find(' ') + 1), "releasing at the home, then restarting");
    const int asked = std::stoi(releases[0]), restarted = std::stoi(releases[1]);
    EXPECT_GT(asked, started[0]);
    EXPECT_LT(asked, ended[0]);
    EXPECT_GT(restarted, quit[0]);
    EXPECT_LT(restarted, started[1]);
    // The full collections the game asks for (one a second, and the
    // release's own) carried out by the engine after their frames, across
    // the restart as well.
    const std::string collections = gamerun::SummaryValue(summary, "full collections");
    ASSERT_FALSE(collections.empty()) << summary.substr(0, 4000);
    EXPECT_GE(std::stoi(collections), 1800 / 60 - 3);
    // Started again: the boot's own events once more, the home panel shown,
    // and never the first launch's prompt.
    int settled = -1;
    for (int at : frames("GameFlowStateSettled"))
        if (at < started[1]) settled = at;
    EXPECT_TRUE(frames("InputChoiceOpened").empty()) << summary.substr(0, 4000);
    EXPECT_GT(settled, restarted);
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "PanelShown(Home)"), 3) << summary;
    for (const std::string& layout : SummaryList(summary, "label layout"))
        EXPECT_EQ(layout.find("#MISSING"), std::string::npos) << layout;
    // The home screen the restart comes back to, halfway between its menus
    // settling and the second run: its PLAY over the white deck ahead.
    const CapturedFrame home(Capture() / gamerun::FrameName((settled + started[1]) / 2));
    const auto white = [](const std::array<int, 3>& p) { return p[0] > 220 && p[1] > 220 && p[2] > 200; };
    EXPECT_GT(CountFromTop(home, 110, 175, 210, 195, white), 600);
    // Each run a hero that ran on its track, to a score.
    const std::vector<double> runs = gamerun::RunMaxima(gamerun::SummaryNumbers(summary, "hero distances"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_GT(runs[1], 20.0);
    EXPECT_EQ(gamerun::SummaryNumbers(summary, "RunScoreFinal").size(), 2u);
    EXPECT_GT(gamerun::SummaryNumbers(summary, "RunScoreFinal").back(), 0.0);
    // The save: every key the first run left is still there (hashed keys of
    // a day's or a session's own aside), the two runs counted on top.
    const std::string saved = Saved(Path());
    // (The file: its version, its count, then each key over its value.)
    for (size_t at = before.find('\n', before.find('\n') + 1); at != std::string::npos && at + 1 < before.size();) {
        const size_t end = before.find('\n', at + 1);
        const std::string key = before.substr(at + 1, end - at - 1);
        const size_t valueEnd = end == std::string::npos ? end : before.find('\n', end + 1);
        at = valueEnd;
        if (key.empty() || key.find_first_not_of("0123456789") == std::string::npos) continue;
        EXPECT_NE(saved.find("\n" + key + "\n"), std::string::npos) << key;
    }
    EXPECT_EQ(std::stoi(SavedValue(saved, "I000")), std::stoi(SavedValue(before, "I000")) + 2);
    EXPECT_EQ(SavedValue(saved, "TutorialDone"), "1");
    EXPECT_GT(std::stod(SavedValue(saved, "F22")), std::stod(SavedValue(before, "F22")) + runs[1] - 1);
}

// The social network's sign-in from the home's SIGN IN (the network's
// login screen grants it, --social-network): the login reward's screen
// lists its items (the configuration's section LoginReward: the ring bag
// and a head start), its OK closes it over the home, now SIGNED IN, and the
// items are in the save with the reward marked granted. Relaunched, the
// sign-in grants nothing again.
TEST_F(HomeJourney, SigningInToTheSocialNetworkGrantsTheLoginRewardOnce) {
    const std::string network = "--social-network " + Quote(Script("social-network.txt").string());
    const std::string before = Saved(Path());
    const int rings = std::stoi(SavedValue(before, "RingBalance"));
    const int headStarts = Field(SavedValue(before, "Row03"), 1);
    const RunResult run = PlayCapturing("social-login.input", 200, "100", network);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    EXPECT_EQ(SummaryList(Summary(), "menu events"),
              (std::vector<std::string>{"PanelShown(Home)", "MenuOpened", "ScreenClosing(RewardsScreen)", "MenuClosed"}));
    gamerun::ExpectClicked(Summary(), {"SocialLoginLabel", "RewardsOk"});
    std::set<std::string> shown;
    std::string loginLabel;
    // The friends' board asks for a sign-in until the player signs in, and
    // no longer from then on (not only from the next launch).
    bool promptBefore = false, promptAfter = false;
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(Summary())) {
        bool prompt = false;
        for (const labellayout::LaidOutLabel& label : snapshot.labels) {
            if (label.path.rfind("MenuScreens/Rewards/", 0) == 0) shown.insert(label.text);
            if (label.path.ends_with("/SocialLoginLabel")) loginLabel = label.text;
            prompt = prompt || label.path.ends_with("/Leaderboard/SignIn");
        }
        (loginLabel == "SIGNED IN" ? promptAfter : promptBefore) |= prompt;
    }
    EXPECT_EQ(shown, (std::set<std::string>{"LOGIN REWARDS", "1500 x RING BAG", "1 x HEADSTART", "OK"}));
    EXPECT_EQ(loginLabel, "SIGNED IN");
    EXPECT_TRUE(promptBefore);
    EXPECT_FALSE(promptAfter);
    // The reward's screen over the cover, the home hidden under it, as its
    // golden has it.
    EXPECT_EQ(CapturedFrame(Capture() / gamerun::FrameName(100)).At(5, 60), (std::array<int, 3>{24, 34, 52}));
    golden::Image rewards;
    ASSERT_TRUE(golden::ReadPNG((Capture() / gamerun::FrameName(100)).string(), rewards));
    EXPECT_EQ(golden::Check("HomeLoginRewards", rewards), "");
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "LoginRewardGranted"), "True");
    EXPECT_EQ(std::stoi(SavedValue(saved, "RingBalance")), rings + 1500);
    EXPECT_EQ(Field(SavedValue(saved, "Row03"), 1), headStarts + 1);

    const RunResult again = PlayUndrawn("social-login.input", 200, network);
    EXPECT_EQ(again.status, 3) << again.output;  // no rewards' OK to tap
    EXPECT_EQ(SummaryList(Summary(), "button sounds"), (std::vector<std::string>{"64 SocialLoginLabel 0.40"}));
    EXPECT_EQ(SummaryList(Summary(), "menu events"), (std::vector<std::string>{"PanelShown(Home)"}));
    EXPECT_EQ(std::stoi(SavedValue(Saved(Path()), "RingBalance")), rings + 1500);
}

// The boost meter's upgrade (BOOST FILL, 750 rings) bought with the login
// reward's rings and met in the next run: the meter fills before the run
// ends, and the same run without the upgrade (its start on the same frame,
// the same rings collected) fills it later, if at all.
TEST_F(HomeJourney, TheBoostMetersUpgradeFillsTheMeterSoonerThanTheSameRunWithout) {
    const std::string network = "--social-network " + Quote(Script("social-network.txt").string());
    ASSERT_EQ(PlayUndrawn("social-login.input", 200, network).status, 0);
    const fs::path plain = Path() / "plain";
    fs::create_directories(plain);
    fs::copy(Path() / "home", plain / "home", fs::copy_options::recursive);
    const auto events = [](const std::string& summary, const std::string& name) {
        std::vector<int> frames;
        for (const std::string& e : SummaryList(summary, "events"))
            if (e.ends_with(" " + name)) frames.push_back(std::stoi(e));
        return frames;
    };

    const RunResult run = PlayUndrawn("meter-upgrade.input", 1100);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string upgraded = Summary();
    EXPECT_EQ(SummaryList(upgraded, "purchase events"),
              (std::vector<std::string>{"StorePurchaseStarted(boost_fill)", "BalanceDelta(-750)",
                                        "StorePurchaseCompleted(boost_fill, Succeeded)"}));
    EXPECT_EQ(Field(SavedValue(Saved(Path()), "Row06"), 1), 1);  // the character's meter at level 1
    const std::vector<int> started = events(upgraded, "RunStarted"), ended = events(upgraded, "RunEnded"),
                           full = events(upgraded, "BoostMeterFull");
    ASSERT_EQ(started.size(), 1u) << upgraded;
    ASSERT_EQ(ended.size(), 1u) << upgraded;
    ASSERT_EQ(full.size(), 1u) << upgraded;
    EXPECT_GT(full[0], started[0]);
    EXPECT_LT(full[0], ended[0]);
    const std::vector<std::string> meter = SummaryList(upgraded, "hud meter");
    EXPECT_NE(std::find(meter.begin(), meter.end(), "frame=" + std::to_string(full[0]) + " ready shown"), meter.end())
        << upgraded;

    // The same script without the buy and its OK, PLAY on the frame that
    // starts the run where the upgraded one started.
    std::string script;
    std::istringstream lines(ReadText(Script("meter-upgrade.input")));
    for (std::string line; std::getline(lines, line);) {
        if (line.find("tap 282 156") != std::string::npos || line.find("PurchasedOk") != std::string::npos) continue;
        script += (line.find("tap-object PlayButton") != std::string::npos ? "frame 247 tap-object PlayButton" : line) + "\n";
    }
    std::ofstream(plain / "no-upgrade.input") << script;
    const RunResult without = gamerun::PlayGame(plain, 1100,
                                                "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                                    Quote((plain / "no-upgrade.input").string()),
                                                ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(without.status, 0) << without.output;
    const std::string unchanged = ReadText(plain / "summary.json");
    EXPECT_EQ(events(unchanged, "RunStarted"), started) << unchanged;
    EXPECT_EQ(events(unchanged, "RunEnded"), ended) << unchanged;
    EXPECT_EQ(SummaryValue(unchanged, "rings collected"), SummaryValue(upgraded, "rings collected"));
    const std::vector<int> plainFull = events(unchanged, "BoostMeterFull");
    EXPECT_TRUE(plainFull.empty() || plainFull[0] > full[0] + 10) << unchanged;
}

// The home's leaderboard for a player signed in to Game Center (the
// --gamekit file's player, two friends and their scores): a row each, the
// friend with a photo shows it, the others the placeholder picture; the
// friends' rows carry the friend's marker and the player's own row its
// frame (pictures, not texts); the sign-in prompt is gone, and the invite button shows (the
// social network grants none of its permissions to a player not logged in).
TEST_F(HomeJourney, TheLeaderboardShowsTheGameKitPlayersRowsWithTheirPicturesAndMarkers) {
    golden::Image green{8, 8, std::vector<uint8_t>(8 * 8 * 4, 0)};
    for (size_t i = 0; i < green.rgba.size(); i += 4) {
        green.rgba[i + 1] = 230;
        green.rgba[i + 3] = 255;
    }
    ASSERT_TRUE(golden::WritePNG((Path() / "green.png").string(), green));
    {
        std::ofstream kit(Path() / "gamekit.txt");
        kit << "player Ada G:1\nuser Ada G:1\nfriend Bo G:2 photo=" << (Path() / "green.png").string()
            << "\nfriend Cy G:3\nleaderboard MainScore Main score\nscore MainScore 5000 1 G:2\n"
               "score MainScore 1200 2 G:1\nscore MainScore 900 3 G:3\ndelivery worker\n";
    }
    const RunResult run = PlayCapturing("leaderboard.input", 160, "150", "--gamekit " + Quote((Path() / "gamekit.txt").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::vector<labellayout::Snapshot> layouts = labellayout::Snapshots(Summary());
    ASSERT_FALSE(layouts.empty());
    EXPECT_EQ(labellayout::LabelsUnder(layouts.back(), "/Leaderboard/"),
              (std::vector<std::string>{"InviteButton INVITE FRIENDS", "Rows/Row00/Name Bo", "Rows/Row00/Rank 1",
                                        "Rows/Row00/Score 5,000", "Rows/Row01/Name Ada", "Rows/Row01/Rank 2",
                                        "Rows/Row01/Score 1,200", "Rows/Row02/Name Cy", "Rows/Row02/Rank 3",
                                        "Rows/Row02/Score 900"}));
    for (const std::string& crossing : labellayout::Crossings(layouts.back())) ADD_FAILURE() << crossing;
    // The pictures left of the ranks, from the top of the frame: Bo's photo
    // green, Cy's the placeholder (a light figure on a blue ground).
    const CapturedFrame shown(Capture() / gamerun::FrameName(150));
    const auto greenAt = [](const std::array<int, 3>& c) { return c[1] > 200 && c[0] < 80 && c[2] < 80; };
    EXPECT_GT(CountFromTop(shown, 232, 55, 238, 61, greenAt), 30);
    EXPECT_EQ(CountFromTop(shown, 232, 74, 238, 80, greenAt), 0);
    EXPECT_GE(CountFromTop(shown, 232, 74, 238, 80, [](const std::array<int, 3>& c) { return c[2] > 140 && c[0] < 130; }),
              16);
    EXPECT_GE(CountFromTop(shown, 232, 74, 238, 80, [](const std::array<int, 3>& c) { return c[0] > 180 && c[1] > 180 && c[2] > 180; }),
              4);
    // The friends' markers (white plus marks right of Bo's and Cy's scores)
    // and the own row's frame (a white arrow left of Ada's picture), none
    // on the other rows.
    const auto whiteAt = [](const std::array<int, 3>& c) { return c[0] + c[1] + c[2] > 600; };
    EXPECT_GE(CountFromTop(shown, 305, 54, 315, 62, whiteAt), 3);
    EXPECT_EQ(CountFromTop(shown, 305, 64, 315, 72, whiteAt), 0);
    EXPECT_GE(CountFromTop(shown, 305, 74, 315, 82, whiteAt), 3);
    EXPECT_EQ(CountFromTop(shown, 224, 55, 233, 61, whiteAt), 0);
    EXPECT_GE(CountFromTop(shown, 224, 65, 233, 71, whiteAt), 4);
    EXPECT_EQ(CountFromTop(shown, 224, 75, 233, 81, whiteAt), 0);
    // The invite button's two markers, orange left of it and blue right of
    // it: both permissions missing.
    EXPECT_GT(CountFromTop(shown, 238, 44, 246, 52,
                           [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 130 && c[2] < 90; }),
              10);
    EXPECT_GT(CountFromTop(shown, 300, 44, 308, 52, [](const std::array<int, 3>& c) { return c[2] > 200 && c[0] < 120; }),
              10);
}

namespace {

// The fifth character's two trails of sparks: cyan behind his left hip and
// blue behind his right, left on the track behind him.
bool TrailCyan(const std::array<int, 3>& c) { return c[0] < 140 && c[1] > 170 && c[2] > 190; }
bool TrailBlue(const std::array<int, 3>& c) { return c[2] > 170 && c[0] < 170 && c[1] < 170; }

// The trails' pixels (left half cyan, right half blue, under the horizon)
// summed over the frames of a run's first five seconds, from a second in.
std::pair<int, int> TrailPixels(const fs::path& capture, int started) {
    std::pair<int, int> pixels{0, 0};
    for (int frame = started + 30; frame <= started + 150; frame += 10) {
        const CapturedFrame shown(capture / gamerun::FrameName(frame));
        pixels.first += CountFromTop(shown, 60, 100, 160, 240, TrailCyan);
        pixels.second += CountFromTop(shown, 160, 100, 260, 240, TrailBlue);
    }
    return pixels;
}

}  // namespace

// A locked character bought and run with: the store's gift buys the coins,
// the eighth character's SELECT opens its offer screen (its name and price
// over the covered home), BUY buys it for 250 coins and the offer gives way
// to the bought item's screen; the carousel shows it owned, its SELECT
// starts the run with it (its model, red-orange, is the hero's; the home
// gone from the run's first frame), and the $ tapped in the same frame
// opens no store over the run. The unlock, the
// choice and the coins are saved, and the next launch runs with him.
TEST_F(HomeJourney, ALockedCharacterIsBoughtOnItsOfferScreenAndRunsAtOnce) {
    const int rings = std::stoi(SavedValue(Saved(Path()), "RingBalance"));
    const RunResult run = Play("characters.input", 1100);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    using Lines = std::vector<std::string>;
    const Lines purchases = SummaryList(summary, "purchase events");
    ASSERT_GE(purchases.size(), 3u) << summary;
    EXPECT_EQ((Lines(purchases.end() - 3, purchases.end())),
              (Lines{"StorePurchaseStarted(character_07)", "BalanceDelta(-250)", "StorePurchaseCompleted(character_07, Succeeded)"}));
    const Lines menus = SummaryList(summary, "menu events");
    const auto offer = std::find(menus.begin(), menus.end(), "ScreenClosing(CharacterOfferScreen)");
    ASSERT_NE(offer, menus.end()) << summary;
    // After the offer: the bought item's screen, the menu closed, then the
    // run and its pause panel, with no screen opened between. Back at the
    // home, the screen that opens there (MenuOpened) and the home panel come
    // in either order, as fast as the machine loads the menus.
    Lines after(offer + 1, menus.end());
    ASSERT_EQ(after.size(), 5u) << summary;
    std::sort(after.end() - 2, after.end());
    EXPECT_EQ(after, (Lines{"ScreenClosing(PurchasedItemScreen)", "MenuClosed", "PanelShown(Pause)", "MenuOpened", "PanelShown(Home)"}));
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(StoreScreenPanel)"), 1) << summary;
    EXPECT_EQ(SummaryList(summary, "flow states"), (Lines{"0 → 1", "1 → 2", "2 → 3", "3 → 1"}));
    // The first character at the menu, the eighth (content 14) at the start.
    EXPECT_EQ(SummaryList(summary, "character events"),
              (Lines{"CharacterConfirmed(7) at GameFlowStateSettled(1)", "CharacterSelected(7)", "CharacterConfirmed(14)",
                     "CharacterSelected(14)"}));
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "CharacterUnlockFlags").substr(0, 8), "10000001");
    EXPECT_EQ(SavedValue(saved, "SelectedCharacter"), "7");
    EXPECT_EQ(std::stoi(SavedValue(saved, "RingBalance")), rings + 1500 - 250);
    // The carousel shows him bought at once: his price in the character's
    // panel before BUY, OWNED there from the purchase on, before his SELECT
    // starts the run.
    int buy = 0, select = 0;
    for (const std::string& sound : SummaryList(summary, "button sounds")) {
        if (sound.ends_with(" CharacterBuyButton 0.40")) buy = std::stoi(sound);
        if (buy > 0 && select == 0 && sound.ends_with(" Button 0.40")) select = std::stoi(sound);
    }
    ASSERT_GT(buy, 0) << summary;
    ASSERT_GT(select, buy) << summary;
    std::set<std::string> priced, owned;
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(summary)) {
        if (snapshot.frame >= select) break;
        std::set<std::string> panel;  // as last seen, not under a screen
        for (const labellayout::LaidOutLabel& label : snapshot.labels)
            if (label.path.starts_with("Menu UI/Home/CharacterPanels/Panel0/") ||
                label.path == "Menu UI/Home/Carousel/CentreName")
                panel.insert(label.path.substr(label.path.rfind('/') + 1) + " " + label.text);
        if (!panel.empty()) (snapshot.frame < buy ? priced : owned) = panel;
    }
    EXPECT_EQ(priced, (std::set<std::string>{"CentreName HESTA", "Base CHARACTER", "PriceLabel 250", "Button SELECT"}));
    EXPECT_EQ(owned, (std::set<std::string>{"CentreName HESTA", "Base CHARACTER", "Owned OWNED", "Button SELECT"}));

    const auto yellow = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 170 && c[2] < 100; };
    const auto body = [](const std::array<int, 3>& c) { return c[0] > 150 && c[1] < 110 && c[2] < 90; };
    // The offer: the name in gold where the home's carousel was covered.
    const CapturedFrame offered(Capture() / gamerun::FrameName(670));
    EXPECT_GT(CountFromTop(offered, 130, 85, 190, 105, yellow), 10);
    EXPECT_EQ(offered.At(5, 60), (std::array<int, 3>{24, 34, 52}));
    golden::Image offerImage;
    ASSERT_TRUE(golden::ReadPNG((Capture() / gamerun::FrameName(670)).string(), offerImage));
    EXPECT_EQ(golden::Check("HomeCharacterOffer", offerImage), "");
    // In the run the hero wears the bought character's red-orange body. The
    // run starts when the character's scene has loaded, on the loading
    // thread's pace, so the frame counts from the run's start: 90 frames in,
    // before the boss's spring takes the camera away from him.
    const int started = gamerun::FirstEventFrame(summary, "RunStarted");
    ASSERT_GT(started, 0) << summary;
    EXPECT_GT(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(started + 90)), 130, 120, 190, 220, body), 100);
    // The sparks' trails are the fifth character's alone: none behind him
    // (the scenery's few cyan pixels apart).
    EXPECT_LT(TrailPixels(Capture(), started).first, 100);
    // The run replaces the home from its first frame: the home's PLAY (its
    // green plate) is there just before, and gone from the run's start on,
    // never under the run's HUD (the lower part of the plate: the run's
    // first mission line, green once done, comes down to its top).
    const auto playPlate = [](const std::array<int, 3>& c) { return c[1] > 150 && c[0] < 120 && c[2] < 140; };
    const auto plate = [&](int frame) {
        return CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(frame)), 135, 212, 185, 226, playPlate);
    };
    EXPECT_GT(plate(started - 3), 300);
    for (int frame = started; frame < started + 10; ++frame) EXPECT_EQ(plate(frame), 0) << frame;
    // PLAY on the first theme runs the long start: the menu camera moves
    // from the home's view to the run's start (its second pose) and the run
    // starts once it has arrived, the home still up until then.
    EXPECT_EQ(SummaryList(summary, "start sequences"), Lines{"long"});
    const Lines moves = SummaryList(summary, "menu camera moves");
    ASSERT_EQ(moves.size(), 2u) << summary;
    const size_t over = moves[0].find(" to 1 over ");
    ASSERT_NE(over, std::string::npos) << moves[0];
    EXPECT_TRUE(moves[1].ends_with(" arrived")) << moves[1];
    const int moved = std::stoi(moves[0]), arrived = std::stoi(moves[1]);
    // The move takes the time it is given (at the player's 30 frames a
    // second), none when it is given none, and the run waits for it.
    const double seconds = std::stod(moves[0].substr(over + 11));
    EXPECT_GE(arrived - moved, int(seconds * 30) - 1) << moves[0] << " / " << moves[1];
    EXPECT_LE(arrived - moved, int(seconds * 30) + 1) << moves[0] << " / " << moves[1];
    EXPECT_LE(arrived, started);
    // The run's opening shot goes on from where the menu camera stood the
    // rig (the run's start pose: 3.5 behind the hero, 2.2 up), not from a
    // place of its own.
    const Lines offsets = SummaryList(summary, "camera hero offsets");
    ASSERT_FALSE(offsets.empty()) << summary;
    EXPECT_NE(offsets[0].find(" (0.00, 2.20, -3.50) "), std::string::npos) << offsets[0];

    // Quit and launched again, the saved choice is the selection: the menu
    // confirms the bought character, PLAY runs with him, and he stays saved.
    fs::remove_all(Capture());
    fs::create_directories(Capture());
    const RunResult again = Play("characters-relaunch.input", 470);
    ASSERT_EQ(again.status, 0) << again.output;
    ExpectNoScriptFault(again);
    const std::string relaunched = Summary();
    EXPECT_EQ(SummaryList(relaunched, "character events"),
              (Lines{"CharacterConfirmed(14) at GameFlowStateSettled(1)", "CharacterSelected(14)"}));
    EXPECT_EQ(SavedValue(Saved(Path()), "SelectedCharacter"), "7");
    const int restarted = gamerun::FirstEventFrame(relaunched, "RunStarted");
    ASSERT_GT(restarted, 0) << relaunched;
    EXPECT_GT(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(restarted + 90)), 130, 120, 190, 220, body), 100);

    // With him chosen, the store's upgrades tab lists his own upgrades.
    const RunResult store = Play("characters-store.input", 160);
    ASSERT_EQ(store.status, 0) << store.output;
    ExpectNoScriptFault(store);
    std::set<std::string> upgrades;
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(Summary()))
        for (const labellayout::LaidOutLabel& label : snapshot.labels)
            if (label.path.starts_with("StoreScreen/Store/UpgradesPage/") && label.path.ends_with("/Name"))
                upgrades.insert(label.text);
    EXPECT_EQ(upgrades, (std::set<std::string>{"MAGNET", "MAGNET TIME", "BOOST TIME", "BOOST FILL", "SHIELD TIME"}))
        << Summary();
}

// The fifth character, sold in the store for coins: the store's gift buys
// the coins, four swipes bring him to the carousel's middle, his SELECT
// opens his offer (his name and price), BUY buys him for 500 and his SELECT
// starts the run with him. He wears his own teal body and, at full speed,
// leaves his two trails of sparks behind him; the unlock and the choice are
// saved. The eighth character runs with no such trail (checked beside).
TEST_F(HomeJourney, TheFifthCharacterIsBoughtAndLeavesHisTrailsAtFullSpeed) {
    const int rings = std::stoi(SavedValue(Saved(Path()), "RingBalance"));
    const RunResult run = Play("character-trails.input", 1100);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    using Lines = std::vector<std::string>;
    const Lines purchases = SummaryList(summary, "purchase events");
    ASSERT_GE(purchases.size(), 3u) << summary;
    EXPECT_EQ((Lines(purchases.end() - 3, purchases.end())),
              (Lines{"StorePurchaseStarted(character_04)", "BalanceDelta(-500)", "StorePurchaseCompleted(character_04, Succeeded)"}));
    // The first character at the menu, the fifth (content 11) at the start.
    EXPECT_EQ(SummaryList(summary, "character events"),
              (Lines{"CharacterConfirmed(7) at GameFlowStateSettled(1)", "CharacterSelected(7)", "CharacterConfirmed(11)",
                     "CharacterSelected(11)"}));
    EXPECT_EQ(SummaryList(summary, "flow states"), (Lines{"0 → 1", "1 → 2", "2 → 3", "3 → 1"}));
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "CharacterUnlockFlags").substr(0, 8), "10001000");
    EXPECT_EQ(SavedValue(saved, "SelectedCharacter"), "4");
    EXPECT_EQ(std::stoi(SavedValue(saved, "RingBalance")), rings + 1500 - 500);
    std::set<std::string> offered;
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(summary))
        for (const labellayout::LaidOutLabel& label : snapshot.labels)
            if (label.path.starts_with("Menu UI/Home/CharacterPanels/Panel0/") && label.text != "")
                offered.insert(label.path.substr(label.path.rfind('/') + 1) + " " + label.text);
    EXPECT_TRUE(offered.contains("PriceLabel 500")) << summary;

    const int started = gamerun::FirstEventFrame(summary, "RunStarted");
    ASSERT_GT(started, 0) << summary;
    // His own teal body in the run, before the boss's spring takes the
    // camera away from him.
    const auto teal = [](const std::array<int, 3>& c) { return c[0] < 90 && c[1] > 110 && c[2] > 100 && c[1] - c[0] > 50; };
    EXPECT_GT(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(started + 90)), 130, 120, 190, 220, teal), 100);
    // His trails: a stream of cyan sparks on his left, of blue on his right
    // (some two thousand pixels of each over those frames; the eighth
    // character's run has about ten of the cyan, from the scenery).
    const auto [cyan, blue] = TrailPixels(Capture(), started);
    EXPECT_GT(cyan, 1000);
    EXPECT_GT(blue, 1000);
}

// The store's upgrades page follows the carousel's character: with the
// first, owned, it lists his upgrades and nothing under them; stepped to
// the eighth, locked, it lists hers with UNLOCK THIS RUNNER FIRST under
// them, over no other label (store-locked-runner.input).
TEST_F(HomeJourney, TheStoresUpgradesOfALockedRunnerAskToUnlockHerFirst) {
    const RunResult run = PlayUndrawn("store-locked-runner.input", 640);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    // Each snapshot with the upgrades page's rows: the carousel's
    // character, and the note under them when there is one.
    std::vector<std::pair<std::string, std::string>> seen;
    for (const labellayout::Snapshot& shown : labellayout::Snapshots(summary)) {
        std::string character, note;
        bool rows = false;
        const labellayout::LaidOutLabel* noted = nullptr;
        for (const labellayout::LaidOutLabel& label : shown.labels) {
            rows = rows || (label.path.starts_with("StoreScreen/Store/UpgradesPage/Scroll/") && label.path.ends_with("/Name"));
            if (label.path == "StoreScreen/Store/UpgradesPage/LockedNote") {
                note = label.text;
                noted = &label;
            }
        }
        for (const labellayout::LaidOutLabel& label : shown.covered)
            if (label.path == "Menu UI/Home/Carousel/CentreName") character = label.text;
        if (!rows) continue;
        if (seen.empty() || seen.back() != std::make_pair(character, note)) seen.emplace_back(character, note);
        if (noted != nullptr)
            for (const labellayout::LaidOutLabel& other : shown.labels)
                if (&other != noted) EXPECT_FALSE(labellayout::Cross(*noted, other)) << labellayout::Describe(other);
    }
    using Seen = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(seen, (Seen{{"ARO", ""}, {"HESTA", "UNLOCK THIS RUNNER FIRST"}})) << summary;
    // The selection stays the first character's.
    EXPECT_EQ(SummaryList(summary, "character events"),
              (std::vector<std::string>{"CharacterConfirmed(7) at GameFlowStateSettled(1)", "CharacterSelected(7)"}));
}

// Offline no content pack offers the crew's four runners (PIM, QUILLA,
// RASKO, SELA): the carousel turned once round from the first runner steps
// through the sixteen others' names in order, from ORRIN straight to TOBIN,
// and none of the four is named in any of its slots (carousel-offline.input).
TEST_F(HomeJourney, TheCarouselTurnedOnceRoundOfflineNeverShowsThePacksRunners) {
    const RunResult run = PlayUndrawn("carousel-offline.input", 700);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    std::vector<std::string> centred;
    std::set<std::string> named;
    for (const labellayout::Snapshot& shown : labellayout::Snapshots(summary))
        for (const labellayout::LaidOutLabel& label : shown.labels) {
            if (!label.path.starts_with("Menu UI/Home/Carousel/") || !label.path.ends_with("Name")) continue;
            named.insert(label.text);
            if (label.path.ends_with("/CentreName") && (centred.empty() || centred.back() != label.text))
                centred.push_back(label.text);
        }
    EXPECT_EQ(centred, (std::vector<std::string>{"ARO", "BEXA", "CORIN", "DALLA", "EMRIK", "FENNA", "GORAN", "HESTA", "IVO",
                                                 "JESSA", "KELLAN", "LUMI", "MAREK", "NESSA", "ORRIN", "TOBIN", "ARO"}))
        << summary;
    for (const char* crew : {"PIM", "QUILLA", "RASKO", "SELA"}) EXPECT_EQ(named.count(crew), 0u) << crew;
}

// The telemetry SDK's cached envelopes of a home, joined.
std::string TelemetryCache(const fs::path& home) {
    std::string all;
    const fs::path cache = home / "Library" / "Application Support" / "KWTDK" / "Metrics" / "Cache";
    if (!fs::exists(cache)) return all;
    for (const auto& entry : fs::directory_iterator(cache)) all += ReadText(entry.path()) + "\n";
    return all;
}

using gamerun::ExpectClicked;

// The device turned while the game is played: the run's start turns the
// screen to the landscape side the device was held in at the home; turned
// upright and laid flat in the run, the screen stays in landscape, at the
// home too; held on the first side again, the next run turns it back.
TEST_F(HomeJourney, TheScreenFollowsTheDevicesLandscapeSideAndNeverTurnsUpright) {
    const RunResult run = PlayCapturing("orientation.input", 680, "245,355");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const std::vector<int> started = gamerun::EventFrames(summary, "RunStarted");
    ASSERT_EQ(started.size(), 2u) << summary;
    const std::vector<int> left = gamerun::EventFrames(summary, "QuitRun");
    ASSERT_EQ(left.size(), 2u) << summary;
    // 4 landscape right, 3 landscape left; never 1 or 2 (upright): the
    // first run's start, the second's, and the home the second left for.
    const std::vector<std::string> turns = SummaryList(summary, "screen orientations");
    ASSERT_EQ(turns.size(), 3u) << summary;
    EXPECT_EQ(turns[0], std::to_string(started[0]) + " 4");
    EXPECT_EQ(turns[1], std::to_string(started[1]) + " 3");
    EXPECT_TRUE(turns[2].ends_with(" 3")) << turns[2];
    EXPECT_GT(std::stoi(turns[2]), left[1]) << turns[2];
    // Upright and flat in the run, then at the home: the picture is still
    // the landscape one.
    for (int frame : {245, 355}) {
        const CapturedFrame shown(Capture() / gamerun::FrameName(frame));
        EXPECT_GT(shown.image.width, shown.image.height) << frame;
    }
}

// The device id copied for support from the options: the id's screen shows
// the device's id, COPY puts that id on the system's pasteboard and its OK
// closes the screen, back to the options.
TEST_F(HomeJourney, TheDeviceIdScreensCopyPutsTheIdOnThePasteboard) {
    const RunResult run = PlayCapturing("copy-device-id.input", 200, "130,190");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const std::string copied = SummaryValue(summary, "pasteboard");
    EXPECT_TRUE(std::regex_match(copied, std::regex(R"("[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}")"))) << summary;
    ExpectClicked(summary, {"DeviceId", "CopyButton", "CloseButton"});
    EXPECT_EQ(SummaryList(summary, "menu events"),
              (std::vector<std::string>{"PanelShown(Home)", "PanelShown(Options)", "MenuOpened",
                                        "ScreenClosing(DeviceIdScreen)", "MenuClosed"}))
        << summary;
    // The id in white on the screen's row, gone with the screen.
    const auto white = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    EXPECT_GT(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(130)), 40, 86, 110, 98, white), 50);
    EXPECT_EQ(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(190)), 40, 86, 110, 98, white), 0);
}

// The home's share button opens the system's share sheet with the best
// score the home shows and the game's link (the sheet is the system's,
// drawn by no frame: the platform log names what it offers). The sheet
// stays up: nothing answers the game before the player closes it.
TEST_F(HomeJourney, TheHomesShareButtonOffersTheBestScoreInTheSystemsShareSheet) {
    const RunResult run = PlayUndrawn("share-score.input", 200);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    ExpectClicked(summary, {"ShareButton"});
    std::string best;
    for (const std::string& widget : SummaryList(summary, "menu widgets"))
        if (widget.rfind("BestScoreLabel: ", 0) == 0) best = widget.substr(16);
    ASSERT_FALSE(best.empty() || best == "0") << summary;
    // With no game server named, the link is the game's own page.
    const std::string shown = "Share sheet shown: \"I ran " + best + " points!\" with the link \"https://play.orvan-games.example/score\"";
    EXPECT_NE(run.output.find(shown), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Share sheet shown", run.output.find(shown) + 1), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("OnShareMessageComplete"), std::string::npos) << run.output;
}

// The save comparer's copies from the developer screen's last page, on a
// development build's content: COPY SAVE puts every saved value on the
// pasteboard, a line "key: value" each, as the file then holds them (the
// script cut off after that copy); TEST COINS then changes the balances,
// and COPY CHANGES puts there what changed since the copy, "key: before ->
// after", and nothing that did not.
TEST_F(HomeJourney, TheDeveloperRowsSaveCopiesPutTheSavedValuesAndThenWhatChangedOnThePasteboard) {
    ASSERT_EQ(gamerun::BuildEditedGame(Path(), "mainData.json",
                                       [](std::string text) {
                                           const std::string release = "\"isDebugBuild\": false";
                                           text.replace(text.find(release), release.size(), "\"isDebugBuild\": true");
                                           return text;
                                       })
                  .status,
              0);
    const auto play = [&](const fs::path& folder, int frames) {
        const RunResult run = gamerun::PlayGame(
            folder, frames, "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(Script("save-copy.input").string()),
            Path() / "bundle", "320x240@1");
        EXPECT_EQ(run.status, 0) << run.output;
        ExpectNoScriptFault(run);
        return ReadText(folder / "summary.json");
    };
    using Lines = std::vector<std::string>;
    // The summary's text as written, in quotes with its line ends escaped.
    const auto lines = [](const std::string& text) {
        Lines all;
        for (size_t at = text.rfind('"', 0) == 0 ? 1 : 0, end; (end = text.find("\\n", at)) != std::string::npos; at = end + 2)
            all.push_back(text.substr(at, end - at));
        return all;
    };

    const fs::path first = Path() / "copy";
    fs::create_directories(first);
    fs::copy(Path() / "home", first / "home", fs::copy_options::recursive);
    const std::string copied = play(first, 240);
    const std::string saved = Saved(first);
    const Lines values = lines(SummaryValue(copied, "pasteboard"));
    EXPECT_GT(values.size(), 300u) << copied;
    for (const char* line : {"TutorialDone: 1", "RingBalance: 4", "SecondCurrencyBalance: 0"})
        EXPECT_NE(std::find(values.begin(), values.end(), line), values.end()) << line << "\n" << copied;
    for (const std::string& line : values) {
        const std::string key = line.substr(0, line.find(": "));
        EXPECT_NE(saved.find("\n" + key + "\n"), std::string::npos) << line;
    }

    const std::string summary = play(Path(), 800);
    const Lines changes = lines(SummaryValue(summary, "pasteboard"));
    ASSERT_GE(changes.size(), 3u) << summary;
    EXPECT_EQ(Lines(changes.begin(), changes.begin() + 2),
              (Lines{"RingBalance: 4 -> 15000004", "SecondCurrencyBalance: 0 -> 100"}))
        << summary;
    for (const std::string& line : changes) {
        ASSERT_NE(line.find(" -> "), std::string::npos) << line;
        EXPECT_NE(line.substr(line.find(": ") + 2, line.find(" -> ") - line.find(": ") - 2),
                  line.substr(line.find(" -> ") + 4))
            << line;
    }
    gamerun::ExpectClicked(summary, {"DeveloperSaveButton", "DeveloperCoinsButton", "PlainContinue",
                                     "DeveloperChangesButton", "OptionsBackButton"});
}

// The store from the home screen, with the ad service's video on hand:
// each tab lists its own rows; the free gift's ten gems buy the coin bag,
// its coins the headstart, and a watched video a second headstart, each
// charge and grant in the summary and the save; the store's analytics reach
// the telemetry cache. The next launch on that home shows what is owned (the
// headstarts counted, the gift owned); there an item short of gems is
// refused with its page and a video skipped grants nothing, and nothing
// saved changes.
TEST_F(HomeJourney, TheStoreSellsForBothCurrenciesGivesItsGiftAndAVideosItemAndKeepsThemAfterARelaunch) {
    const std::string home = Saved(Path());
    const int rings = std::stoi(SavedValue(home, "RingBalance"));
    ASSERT_EQ(SavedValue(home, "SecondCurrencyBalance"), "0");
    const int headstarts = Field(SavedValue(home, "Row03"), 1);
    const RunResult run = PlayCapturing("store.input", 1000, "115,145,175,205,235,265", VideoAds("completed"));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    using Lines = std::vector<std::string>;
    // The rest: the videos' items too (the event's ticket among them), the
    // ad service having a video.
    const std::string more = "4: video_headstart boost_head_start boost_magnet boost_shield boost_score boost_rings "
                             "open_site character_04 character_05 character_07 wheel_spin wheel_video_spin rewardedofferitem prize_pick "
                             "pack_ticket_bonus demo_boots";
    const std::string packs = "0: coins_small pack_b video_rings", items = "1: headstart no_ads free_gift revive_tokens";
    EXPECT_EQ(SummaryList(summary, "store rows"),
              (Lines{more, packs, items, "2: runner_magnet magnet_time boost_time boost_fill shield_time",
                     "3: starter_bundle flag_sunset flag_dusk flag_pair", more, items, packs, items}))
        << summary;
    // The guided run's map gave the magnet five levels: the upgrades tab
    // asks the sixth's price for the next, none of its levels for nothing.
    std::set<std::string> magnetPrices;
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(summary)) {
        std::map<std::string, std::string> names, prices;
        for (const labellayout::LaidOutLabel& label : snapshot.labels) {
            if (!label.path.starts_with("StoreScreen/Store/UpgradesPage/")) continue;
            const std::string row = label.path.substr(0, label.path.rfind('/'));
            if (label.path.ends_with("/Name")) names[row] = label.text;
            if (label.path.ends_with("/RowPrice")) prices[row] = label.text;
        }
        for (const auto& [row, name] : names)
            if (name == "MAGNET" && prices.count(row) != 0) magnetPrices.insert(prices[row]);
    }
    EXPECT_EQ(magnetPrices, (std::set<std::string>{"16,000"})) << summary;
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              AfterTheFreeGift({
                     "StorePurchaseStarted(coins_small)", "CounterChanged(-10, 0)", "BalanceDelta(1500)",
                     "StorePurchaseCompleted(coins_small, Succeeded)", "StorePurchaseStarted(headstart)",
                     "BalanceDelta(-500)", "StorePurchaseCompleted(headstart, Succeeded)",
                     "StorePurchaseStarted(video_headstart)", "StorePurchaseCompleted(video_headstart, Pending)"}))
        << summary;
    EXPECT_EQ(SummaryList(summary, "reward events"), (Lines{"Notice(0, video_headstart, 1, 0)"})) << summary;
    // The store's overrides, fetched from their address as the game starts,
    // are what the packs tab sells: the ring stack's sale (100, now 75) and
    // its amount raised by the second document's factor (60 to 90).
    const Lines fetched = SummaryList(summary, "remoteTexts");
    for (const char* document : {"the store overrides A: its address", "the store overrides B: its address"})
        EXPECT_NE(std::find(fetched.begin(), fetched.end(), document), fetched.end()) << document << "\n" << summary;
    EXPECT_EQ(SummaryValue(summary, "store overrides"), "\"applied\"") << summary;
    EXPECT_EQ(SummaryValue(summary, "store sample"), "\"pack_b 100/75 x90\"") << summary;
    const std::string coinsAfter = std::to_string(rings + 1000);
    EXPECT_EQ(gamerun::SummaryValue(summary, "purchase balances before"), "\"coins " + std::to_string(rings) + " gems 0\"");
    EXPECT_EQ(gamerun::SummaryValue(summary, "purchase balances"), "\"coins " + coinsAfter + " gems 0\"");
    EXPECT_EQ(SummaryList(summary, "menu events").back(), "MenuClosed") << summary;
    ExpectClicked(summary, {"StoreButton", "PacksTab", "ItemsTab", "UpgradesTab", "SpecialTab", "MoreTab", "RowBuy",
                            "VideoHeadstartButton", "StoreCloseButton"});
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "RingBalance"), coinsAfter);
    EXPECT_EQ(SavedValue(saved, "SecondCurrencyBalance"), "0");
    EXPECT_EQ(SavedValue(saved, "StoreOwnedItems"), "free_gift");
    EXPECT_EQ(Field(SavedValue(saved, "Row03"), 1), headstarts + 2);
    // The store's and the economy's events, in the telemetry SDK's cache.
    const std::string telemetry = TelemetryCache(Path() / "home");
    for (const char* event :
         {R"("e":"storeitemopened","p":{"itemkind":"Counted","itemid":"video_headstart")",
          R"("resourcename":"SecondCurrencyName","resourcekind":"Pack","amount":"10")",
          R"("e":"itembought","p":{"nextpaymenttype":"Premium","paidprice":"10")", R"("boughtitemid":"coins_small")",
          R"("e":"itembought","p":{"nextpaymenttype":"Standard","paidprice":"500")", R"("boughtitemid":"headstart")",
          R"("e":"rewardedadstart","p":{"adprovider":"1","rewardname":"DeviceGated","rewardamount":"video_headstart"})",
          R"("resourcename":"video_headstart","resourcekind":"Counted","amount":"1")", R"("e":"videoreward")"})
        EXPECT_NE(telemetry.find(event), std::string::npos) << event << "\n" << telemetry;

    // Each tab's rows on show, at 320 x 240: the row frames' blue down the
    // list, one a row; the free gift's price (FREE, light blue) until taken.
    const auto rowFrame = [](const std::array<int, 3>& c) { return c == std::array<int, 3>{90, 110, 170}; };
    const auto lightBlue = [](const std::array<int, 3>& c) { return c[0] > 130 && c[1] > 200 && c[2] > 230 && c[0] < 200; };
    const auto white = [](const std::array<int, 3>& c) { return c[0] > 240 && c[1] > 240 && c[2] > 240; };
    for (const auto& [frame, rows] : {std::pair{115, 3}, std::pair{145, 4}, std::pair{175, 5}, std::pair{205, 4},
                                      std::pair{235, 5}}) {
        const CapturedFrame shown(Capture() / gamerun::FrameName(frame));
        for (int row = 0; row < 5; ++row) {
            const int top = 66 + 80 * row / 3;  // 80 virtual units a row, a third of them in pixels
            EXPECT_EQ(CountFromTop(shown, 200, top, 250, top + 18, rowFrame) > 100, row < rows)
                << "frame " << frame << " row " << row;
        }
    }
    // Beside the upgrades, the store's own offer, one card: the character's
    // name (white) over its green buy button, the two flush on the left,
    // right of the character's picture; on the button the ring (gold) left
    // of the price (white).
    {
        const CapturedFrame upgrades(Capture() / gamerun::FrameName(175));
        const auto green = [](const std::array<int, 3>& c) { return c[1] > 130 && c[1] > c[0] + 50 && c[1] > c[2] + 50; };
        const auto gold = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 140 && c[2] < 90; };
        const auto leftmost = [&](int y0, int y1, const auto& colour) {
            for (int x = 0; x < 180; ++x)
                if (CountFromTop(upgrades, x, y0, x + 1, y1, colour) > 0) return x;
            return -100;
        };
        const int name = leftmost(62, 80, white), button = leftmost(95, 112, green);
        EXPECT_GT(button, 45);
        EXPECT_NEAR(name, button, 3);
        EXPECT_GT(CountFromTop(upgrades, button, 95, button + 20, 112, gold), 10);
        EXPECT_GT(CountFromTop(upgrades, button + 25, 95, button + 70, 112, white), 10);
    }
    const CapturedFrame offered(Capture() / gamerun::FrameName(265));
    EXPECT_GT(CountFromTop(offered, 262, 120, 305, 140, lightBlue), 20);
    EXPECT_EQ(CountFromTop(offered, 262, 120, 305, 140, white), 0);

    const fs::path relaunch = Path() / "relaunch";
    fs::create_directories(relaunch / "capture");
    fs::copy(Path() / "home", relaunch / "home", fs::copy_options::recursive);
    const RunResult again = Launch(relaunch, "store-relaunch.input", 330,
                                   VideoAds("skipped") + " --capture " + Quote((relaunch / "capture").string()) +
                                       " --capture-frames 165,262");
    ASSERT_EQ(again.status, 0) << again.output;
    ExpectNoScriptFault(again);
    const std::string relaunched = ReadText(relaunch / "summary.json");
    const Lines rows = SummaryList(relaunched, "store rows");
    ASSERT_EQ(rows.size(), 3u) << relaunched;
    EXPECT_EQ(rows[2], items) << relaunched;  // the gift listed, as owned
    // No adverts refused for want of gems, the skipped video's headstart
    // pending and never granted; the refusal's page after the store.
    EXPECT_EQ(SummaryList(relaunched, "purchase events"),
              (Lines{"StorePurchaseStarted(no_ads)", "StorePurchaseCompleted(no_ads, Failed)",
                     "StorePurchaseStarted(video_headstart)", "StorePurchaseCompleted(video_headstart, Pending)"}))
        << relaunched;
    EXPECT_TRUE(SummaryList(relaunched, "reward events").empty()) << relaunched;
    // The headstart's BUY, tapped just after the video's start, was taken
    // and refused: the purchases are busy for a second after a video starts.
    const Lines sounds = SummaryList(relaunched, "button sounds");
    const auto video = std::find_if(sounds.begin(), sounds.end(),
                                    [](const std::string& s) { return s.ends_with(" VideoHeadstartButton 0.40"); });
    ASSERT_NE(video, sounds.end()) << relaunched;
    ASSERT_NE(video + 1, sounds.end()) << relaunched;
    EXPECT_TRUE(video[1].ends_with(" RowBuy 0.40")) << relaunched;
    EXPECT_LE(std::stoi(video[1]) - std::stoi(*video), 10) << relaunched;
    EXPECT_EQ(SummaryList(relaunched, "menu events"),
              (Lines{"PanelShown(Home)", "MenuOpened", "ScreenClosing(StoreScreenPanel)", "ScreenClosing(InfoPageScreen)",
                     "MenuClosed"}))
        << relaunched;
    // The page's NOT ENOUGH, in white, centred over the page.
    EXPECT_GT(CountFromTop(CapturedFrame(relaunch / "capture" / gamerun::FrameName(262)), 115, 85, 205, 100, white), 50);
    const std::string resaved = ReadText(relaunch / "home" / "Documents" / "save.txt");
    for (const char* key : {"RingBalance", "SecondCurrencyBalance", "StoreOwnedItems", "Row03"})
        EXPECT_EQ(SavedValue(resaved, key), SavedValue(saved, key)) << key;
    // The items tab: three headstarts counted under the icon, the gift OWNED
    // (white) where its price was.
    const CapturedFrame owned(relaunch / "capture" / gamerun::FrameName(165));
    EXPECT_GT(CountFromTop(owned, 262, 120, 305, 140, white), 20);
    EXPECT_EQ(CountFromTop(owned, 262, 120, 305, 140, lightBlue), 0);

    // The same on a device with no video to show: the video's headstart is
    // refused at once, with the page that says the video is not ready; with
    // no video started the purchases are not busy, and the headstart's BUY
    // just after buys one for 500 rings.
    const fs::path none = Path() / "no-video";
    fs::create_directories(none);
    fs::copy(Path() / "home", none / "home", fs::copy_options::recursive);
    const RunResult bare = Launch(none, "store-relaunch.input", 330);
    ASSERT_EQ(bare.status, 0) << bare.output;
    ExpectNoScriptFault(bare);
    const std::string refused = ReadText(none / "summary.json");
    const Lines purchases = SummaryList(refused, "purchase events");
    ASSERT_GE(purchases.size(), 4u) << refused;
    EXPECT_EQ((Lines(purchases.end() - 4, purchases.end())),
              (Lines{"StorePurchaseCompleted(video_headstart, Failed)", "StorePurchaseStarted(headstart)",
                     "BalanceDelta(-500)", "StorePurchaseCompleted(headstart, Succeeded)"}))
        << refused;
    const Lines pages = SummaryList(refused, "menu pages");
    EXPECT_NE(std::find(pages.begin(), pages.end(),
                        "FREE REWARD | The video for this reward is not ready. Try again later."),
              pages.end())
        << refused;
    EXPECT_EQ(Field(SavedValue(ReadText(none / "home" / "Documents" / "save.txt"), "Row03"), 1),
              Field(SavedValue(saved, "Row03"), 1) + 1);
}

// The store's lists drag as a player reads them, on the phone's screen: on
// the rest tab, whose first five rows fill the list, a finger on a row
// drags it up until OUR SITE (the seventh row, below the list's clip at
// first) lies whole inside the clip, and its button, tapped there, opens
// our site (with the menus' links): a row out of the clip takes no tap. A
// drag begun on a row's button moves the list back to its top (the list
// springing back from past it) and buys nothing.
TEST_F(HomeJourney, TheStoresListDragsUpToOurSiteWhoseButtonOpensItAndADragOnAButtonBuysNothing) {
    const RunResult run =
        gamerun::PlayGame(Path(), 400, "--now " + now + " --seed 7 --input " + Quote(Script("store-scroll.input").string()),
                          ORVAN_GAME_BUNDLE_DIR, "667x375@2");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    using Lines = std::vector<std::string>;
    const std::string list = "StoreScreen/Store/MorePage/Scroll/Grid/";
    // The row that says OUR SITE.
    std::string site;
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(summary))
        for (const labellayout::LaidOutLabel& label : snapshot.labels)
            if (label.path.starts_with(list) && label.path.ends_with("/Name") && label.text == "OUR SITE")
                site = label.path.substr(0, label.path.rfind('/'));
    ASSERT_FALSE(site.empty()) << summary;
    // The frames the two drags begin in.
    std::vector<int> swipes;
    const std::regex swipe("\"text\": \"frame [0-9]+ swipe [^\"]*\",\\s*\"frame\": ([0-9]+)");
    for (auto i = std::sregex_iterator(summary.begin(), summary.end(), swipe); i != std::sregex_iterator(); ++i)
        swipes.push_back(std::stoi((*i)[1]));
    ASSERT_EQ(swipes.size(), 2u) << summary;
    // A row's frame as the widgets' dump gives it (clipped to the list's
    // panel: a row wholly inside is its full 76 high), at the last dump
    // before the frame; 0 when none of it shows.
    const auto rowHeight = [&](const std::string& row, int before) {
        double height = 0;
        for (const labellayout::WidgetSnapshot& snapshot : labellayout::WidgetSnapshots(summary)) {
            if (snapshot.frame >= before) break;
            height = 0;
            for (const labellayout::LaidOutWidget& widget : snapshot.widgets)
                if (widget.path == row + "/Frame") height = widget.y1 - widget.y0;
        }
        return height;
    };
    // Its button says where it goes, and its picture is our site's own, not
    // the checkered stand-in of an item without one.
    bool labelled = false, pictured = false;
    for (const labellayout::Snapshot& snapshot : labellayout::Snapshots(summary))
        for (const labellayout::LaidOutLabel& label : snapshot.labels)
            labelled = labelled || (label.path == site + "/RowPrice" && label.text == "VISIT US");
    for (const labellayout::WidgetSnapshot& snapshot : labellayout::WidgetSnapshots(summary))
        for (const labellayout::LaidOutWidget& widget : snapshot.widgets)
            if (widget.path == site + "/Icon") {
                EXPECT_EQ(widget.what, "texture site") << snapshot.frame;
                pictured = true;
            }
    EXPECT_TRUE(labelled) << summary;
    EXPECT_TRUE(pictured) << summary;
    const std::string top = list + "Row 0 Counted";
    EXPECT_EQ(rowHeight(site, swipes[0]), 0) << summary;
    EXPECT_EQ(rowHeight(top, swipes[0]), 76) << summary;
    const int tapped = LastTap(summary, "MorePage/Scroll/Grid/#6/RowBuy");
    ASSERT_GT(tapped, swipes[0]) << summary;
    EXPECT_EQ(rowHeight(site, tapped), 76) << summary;
    EXPECT_EQ(rowHeight(top, tapped), 0) << summary;
    EXPECT_EQ(rowHeight(site, LastTap(summary, "StoreCloseButton")), 0) << summary;
    EXPECT_EQ(rowHeight(top, LastTap(summary, "StoreCloseButton")), 76) << summary;
    // One tap bought: our site's, opened; the drag on a button clicked nothing.
    EXPECT_EQ(TapFrames(summary, "RowBuy").size(), 1u) << summary;
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              (Lines{"StorePurchaseStarted(open_site)", "StorePurchaseCompleted(open_site, Succeeded)"}))
        << summary;
    EXPECT_EQ(SummaryList(summary, "links opened"), (Lines{"https://www.orvan-games.example/"})) << summary;
    ExpectClicked(summary, {"StoreButton", "MoreTab", "RowBuy", "StoreCloseButton"});
}

// A purchase refused while another is under way: on a device whose payment
// answer takes 60 frames (--purchase-hold 60) the ring bag bought with the
// gift's gems stays under way, every row's button says LATER, and the ring
// stack's BUY tapped meanwhile clicks and starts nothing. The bag then
// completes (its rings come, the rows' prices are back) and the same BUY buys
// the stack with those rings.
TEST_F(HomeJourney, APurchaseAwaitingItsPaymentRefusesAnotherAndThenCompletes) {
    const int rings = std::stoi(SavedValue(Saved(Path()), "RingBalance"));
    const RunResult run = PlayCapturing("store-hold.input", 700, "180,213,250", "--purchase-hold 60");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              AfterTheFreeGift({
                     "StorePurchaseStarted(coins_small)", "CounterChanged(-10, 0)", "BalanceDelta(1500)",
                     "StorePurchaseCompleted(coins_small, Succeeded)", "StorePurchaseStarted(pack_b)", "BalanceDelta(-75)",
                     "BalanceDelta(90)", "StorePurchaseCompleted(pack_b, Succeeded)"}))
        << summary;
    // The taps on BUY (the button sounds) against the purchases' frames: the
    // gift's, the bag's, one during the bag's wait, one after it.
    const std::vector<int> taps = TapFrames(summary, "RowBuy");
    ASSERT_EQ(taps.size(), 4u) << summary;
    const std::vector<int> started = gamerun::EventFrames(summary, "StorePurchaseStarted");
    const std::vector<int> completed = gamerun::EventFrames(summary, "StorePurchaseCompleted");
    ASSERT_EQ(started.size(), 3u) << summary;
    ASSERT_EQ(completed.size(), 3u) << summary;
    EXPECT_EQ(started[1], taps[1]);
    EXPECT_EQ(completed[1], started[1] + 60);
    EXPECT_GT(taps[2], started[1]);
    EXPECT_LT(taps[2], completed[1]);
    EXPECT_EQ(started[2], taps[3]);
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "RingBalance"), std::to_string(rings + 1500 - 75 + 90));
    EXPECT_EQ(SavedValue(saved, "SecondCurrencyBalance"), "0");
    EXPECT_EQ(SavedValue(saved, "StoreOwnedItems"), "free_gift");
    // The bag's button: its blue gem price before and after, white LATER
    // while its payment is awaited.
    for (const auto& [frame, waiting] : {std::pair{180, false}, std::pair{213, true}, std::pair{250, false}}) {
        const CapturedFrame shown(Capture() / gamerun::FrameName(frame));
        const int blue = CountFromTop(shown, 262, 70, 300, 84, [](const std::array<int, 3>& p) { return p[0] < 120 && p[2] > 200; });
        const int white = CountFromTop(shown, 262, 70, 300, 84,
                                       [](const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
        EXPECT_GT(waiting ? white : blue, 10) << frame;
        EXPECT_EQ(waiting ? blue : white, 0) << frame;
    }
}

// The featured offer's buy button follows whether offers may start, each
// time the store opens: with a gold rim round its price at the first
// opening; opened again while the ring bag's payment is awaited
// (--purchase-hold 300), a grey LATER plate over the price, the price
// dimmed, no rim; opened once more after the bag came, the rim and the
// price again. Between two openings it keeps its look (it recomputes only
// when shown). The cards under it (the prize, the pictures, the starter
// bundle and the video's headstart) say LATER on their buttons while the
// bag is awaited, never an empty plate nor WATCH, and show their prices
// (the headstart its WATCH) again once it came.
TEST_F(HomeJourney, TheOffersBuyButtonSaysLaterWhenTheStoreOpensDuringAPurchaseAndIsBackOnceItEnds) {
    const int rings = std::stoi(SavedValue(Saved(Path()), "RingBalance"));
    const RunResult run = PlayCapturing("store-offer-switch.input", 800, "100,340,500,680", "--purchase-hold 300");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const auto switched = gamerun::FramedEntries(summary, "store offer switch");
    ASSERT_EQ(switched.size(), 3u) << summary;
    const std::vector<int> opened = TapFrames(summary, "StoreButton");
    ASSERT_EQ(opened.size(), 3u) << summary;
    const std::vector<int> started = gamerun::EventFrames(summary, "StorePurchaseStarted");
    const std::vector<int> completed = gamerun::EventFrames(summary, "StorePurchaseCompleted");
    ASSERT_EQ(completed.size(), 2u) << summary;
    // The second opening falls inside the bag's wait, the third after it.
    EXPECT_GT(opened[1], started[1]);
    EXPECT_LT(opened[1], completed[1]);
    EXPECT_GT(opened[2], completed[1]);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(switched[i].first, opened[i]) << i;
        EXPECT_EQ(switched[i].second, i == 1 ? "BuyButton unoffered" : "BuyButton offered") << i;
    }
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "RingBalance"), std::to_string(rings + 1500));
    EXPECT_EQ(SavedValue(saved, "StoreOwnedItems"), "free_gift");
    // The rim's top edge above the plate and the plate's middle under the
    // price: gold and green when offered, grey when not (also at 500, after
    // the bag came but before the store was shown again).
    const auto gold = [](const std::array<int, 3>& p) { return p[0] > 230 && p[1] > 180 && p[2] < 120; };
    const auto grey = [](const std::array<int, 3>& p) {
        return p[0] > 85 && p[0] < 130 && std::abs(p[0] - p[1]) < 6 && p[2] - p[0] > 5 && p[2] - p[0] < 20;
    };
    const auto green = [](const std::array<int, 3>& p) { return p[1] > p[0] + 60 && p[1] > p[2] + 60; };
    for (const auto& [frame, offered] : {std::pair{100, true}, std::pair{340, false}, std::pair{500, false}, std::pair{680, true}}) {
        const CapturedFrame shown(Capture() / gamerun::FrameName(frame));
        const int rim = CountFromTop(shown, 80, 86, 130, 96, gold);
        const int plate = CountFromTop(shown, 95, 98, 125, 110, offered ? green : grey);
        EXPECT_EQ(rim > 10, offered) << frame << ": " << rim;
        EXPECT_GT(plate, 150) << frame;
    }
    // Each card's button text in the first layout after an opening.
    const auto cardButtons = [&summary](int after) {
        std::vector<std::string> texts;
        for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary)) {
            if (shot.frame <= after) continue;
            for (const std::string card : {"PrizePick", "PictureOffer", "BundleOffer", "VideoHeadstart"})
                for (const labellayout::LaidOutLabel& l : shot.labels)
                    if (l.path.starts_with("StoreScreen/Store/" + card) && !l.path.ends_with("Title")) texts.push_back(l.text);
            if (!texts.empty()) break;
        }
        return texts;
    };
    using Texts = std::vector<std::string>;
    EXPECT_EQ(cardButtons(opened[0]), (Texts{"FREE", "50", "40", "WATCH"})) << summary;
    EXPECT_EQ(cardButtons(opened[1]), (Texts{"LATER", "LATER", "LATER", "LATER"})) << summary;
    EXPECT_EQ(cardButtons(opened[2]), (Texts{"FREE", "50", "40", "WATCH"})) << summary;
}

// The store's video rings: the row's WATCH plays the ad service's video,
// whose end grants the pack (its 25 rings raised to 38 by the store's
// overrides) with the reward's notice; the purchase itself ends as the video
// starts (pending), so the same WATCH tapped a tenth of a second later is
// refused only because the purchases are busy for a second after a video
// starts: it clicks, starts nothing and opens no page. Past that second it
// plays a second video for 38 rings more; the save holds both.
TEST_F(HomeJourney, TheStoresVideoRingsAreGrantedForAWatchedVideoAndATapInTheBusySecondStartsNothing) {
    const int rings = std::stoi(SavedValue(Saved(Path()), "RingBalance"));
    const RunResult run = PlayUndrawn("store-video.input", 600, VideoAds("completed"));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    using Lines = std::vector<std::string>;
    const Lines rows = SummaryList(summary, "store rows");
    ASSERT_EQ(rows.size(), 2u) << summary;  // the last tab the store opens on, then the packs
    EXPECT_EQ(rows[1], "0: coins_small pack_b video_rings") << summary;
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              (Lines{"StorePurchaseStarted(video_rings)", "StorePurchaseCompleted(video_rings, Pending)", "BalanceDelta(38)",
                     "StorePurchaseStarted(video_rings)", "StorePurchaseCompleted(video_rings, Pending)", "BalanceDelta(38)"}))
        << summary;
    EXPECT_EQ(SummaryList(summary, "reward events"),
              (Lines{"Notice(0, video_rings, 1, 0)", "Notice(0, video_rings, 1, 0)"}))
        << summary;
    const std::vector<int> taps = TapFrames(summary, "RowBuy");
    const std::vector<int> started = gamerun::EventFrames(summary, "StorePurchaseStarted");
    ASSERT_EQ(taps.size(), 3u) << summary;
    ASSERT_EQ(started.size(), 2u) << summary;
    EXPECT_EQ(started[0], taps[0]);
    EXPECT_LE(taps[1] - taps[0], 10);
    EXPECT_EQ(started[1], taps[2]);
    EXPECT_GT(taps[2] - taps[0], 60);
    // No page for the refused tap: the store, then the two notices.
    EXPECT_TRUE(SummaryList(summary, "menu pages").empty()) << summary;
    EXPECT_EQ(SummaryList(summary, "menu events"),
              (Lines{"PanelShown(Home)", "MenuOpened", "ScreenClosing(StoreScreenPanel)",
                     "ScreenClosing(RewardNoticeScreen)", "ScreenClosing(RewardNoticeScreen)", "MenuClosed"}))
        << summary;
    EXPECT_EQ(SavedValue(Saved(Path()), "RingBalance"), std::to_string(rings + 2 * 38));
}

// The store's offer rings: listed while the ad service's offer wall has an
// offer on hand, their OFFERS shows the wall and the purchase ends there
// (pending); what the wall pays (40 of its rings) comes once the game asks
// it, when the player comes back from the wall: the rings come at once (a
// ring of the wall is a one-ring pack, raised to two by the store's amount
// factor), into the balance, the save and the SDK's cache, and their notice
// once the store has closed. The next run's halt asks the wall again and
// gets nothing more. Without the wall's offer the row is not listed.
TEST_F(HomeJourney, TheStoresOfferRingsShowTheOfferWallWhosePayComesOnTheReturnFromIt) {
    const int rings = std::stoi(SavedValue(Saved(Path()), "RingBalance"));
    const fs::path wall = Path() / "offer-wall.json";
    std::ofstream(wall) << R"({"offer": true, "currency": [{"name": "coins", "amount": 40}]})";
    const RunResult run = PlayCapturing("store-offer-wall.input", 1400, "121,230", "--video-ads " + Quote(wall.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    EXPECT_EQ(gamerun::Count(run.output, "Offer wall shows kind 0"), 1u) << run.output;
    const std::string summary = Summary();
    using Lines = std::vector<std::string>;
    const Lines rows = SummaryList(summary, "store rows");
    ASSERT_EQ(rows.size(), 2u) << summary;
    EXPECT_EQ(rows[1], "0: coins_small pack_b video_rings offer_rings") << summary;
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              (Lines{"StorePurchaseStarted(offer_rings)", "StorePurchaseCompleted(offer_rings, Pending)", "BalanceDelta(80)"}))
        << summary;
    const Lines rewards = SummaryList(summary, "reward events");
    ASSERT_FALSE(rewards.empty()) << summary;
    EXPECT_EQ(rewards.front(), "Notice(26, gift_coins, 40, 0)") << summary;
    // Paid on the return from the wall, not when it was shown, and before
    // the run (whose halt asks again: the single BalanceDelta above).
    const std::vector<int> paid = gamerun::EventFrames(summary, "ItemAwarded"),
                           shown = gamerun::EventFrames(summary, "StorePurchaseCompleted"),
                           back = gamerun::EventFrames(summary, "AppResumed"),
                           runs = gamerun::EventFrames(summary, "RunStarted");
    ASSERT_FALSE(paid.empty()) << summary;
    ASSERT_EQ(shown.size(), 1u) << summary;
    ASSERT_EQ(back.size(), 1u) << summary;
    ASSERT_EQ(runs.size(), 1u) << summary;
    EXPECT_GT(back[0], shown[0]);
    EXPECT_GE(paid.front(), back[0]);
    EXPECT_LT(paid.front(), runs[0]);
    const int banked = static_cast<int>(std::stod(gamerun::SummaryValue(summary, "rings banked")));
    EXPECT_EQ(SavedValue(Saved(Path()), "RingBalance"), std::to_string(rings + 80 + banked));
    EXPECT_NE(TelemetryCache(Path() / "home")
                  .find(R"("e":"resourcegained","p":{"resourcename":"FirstCurrencyName","resourcekind":"Pack","amount":"80","balance":")" +
                        std::to_string(rings + 80) + R"(","source":"offer wall")"),
              std::string::npos);
    // The notice of the wall's rings after the store has closed (frames are
    // counted as presented: none while the game was left for the wall).
    const auto yellow = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 150 && c[2] < 100; };
    EXPECT_GT(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(230)), 140, 78, 180, 108, yellow), 100);

    // No offer on hand: no row, so nothing to tap.
    const fs::path none = Path() / "no-offer";
    fs::create_directories(none);
    fs::copy(played->Path() / "home", none / "home", fs::copy_options::recursive);
    const fs::path empty = none / "no-offer.json";
    std::ofstream(empty) << R"({"offer": false, "currency": [{"name": "coins", "amount": 40}]})";
    const RunResult without = Launch(none, "store-offer-wall.input", 400, "--video-ads " + Quote(empty.string()));
    EXPECT_EQ(without.status, 3) << without.output;
    EXPECT_EQ(SummaryList(ReadText(none / "summary.json"), "store rows").back(), "0: coins_small pack_b video_rings");
}

// A purchase refused while a video plays: with an ad service whose video
// plays for two seconds, the video rings' WATCH ends its purchase as pending
// and the ring bag's BUY tapped half a second later, while the video plays
// (its click is muted with the game's sound), starts nothing, charges
// nothing and opens no page: the purchases are busy for a second after a
// video starts. The video's end comes after that tap: its rings when it was
// watched to its end; nothing when it failed, which with no purchase under
// way fails nothing and opens no page. The same BUY tapped after the video's
// end buys the bag with the gift's gems. The failed video's run stops once
// the store has closed (its script then waits for the reward's notice).
TEST_F(HomeJourney, ABuyTappedWhileAVideoPlaysStartsNothingAndTheVideosEndComesAfter) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* status;
        int frames;
        const char* end;  // the event of the video's end
        int rings;        // the rings it grants
    };
    const Case cases[] = {{"completed", 800, "GrantRequested", 38}, {"failed 2", 400, "PurchaseFailed", 0}};
    const std::string home = Saved(Path());
    const int rings = std::stoi(SavedValue(home, "RingBalance"));
    ASSERT_EQ(SavedValue(home, "SecondCurrencyBalance"), "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const fs::path played = Path() / std::string(c.status).substr(0, 6);
        fs::create_directories(played);
        fs::copy(Path() / "home", played / "home", fs::copy_options::recursive);
        const RunResult run = Launch(played, "store-under-way.input", c.frames, VideoAds(c.status, 2));
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectNoScriptFault(run);
        const std::string summary = ReadText(played / "summary.json");
        Lines expected{"StorePurchaseStarted(free_gift)", "CounterChanged(10, 0)",
                       "StorePurchaseCompleted(free_gift, Succeeded)", "StorePurchaseStarted(video_rings)",
                       "StorePurchaseCompleted(video_rings, Pending)"};
        if (c.rings > 0) expected.push_back("BalanceDelta(" + std::to_string(c.rings) + ")");
        for (const char* line : {"StorePurchaseStarted(coins_small)", "CounterChanged(-10, 0)", "BalanceDelta(1500)",
                                 "StorePurchaseCompleted(coins_small, Succeeded)"})
            expected.push_back(line);
        EXPECT_EQ(SummaryList(summary, "purchase events"), expected) << summary;
        // The taps on the rows' buttons: the gift's, WATCH, the refused BUY
        // (muted: the video plays) and the bag's; the video's end between
        // the last two, two seconds (60 frames) after WATCH.
        Lines taps;
        for (const std::string& sound : SummaryList(summary, "button sounds"))
            if (sound.find(" RowBuy ") != std::string::npos) taps.push_back(sound);
        const std::vector<int> started = gamerun::EventFrames(summary, "StorePurchaseStarted");
        ASSERT_EQ(taps.size(), 4u) << summary;
        ASSERT_EQ(started.size(), 3u) << summary;
        EXPECT_TRUE(taps[1].ends_with(" 0.40") && taps[2].ends_with(" 0.00") && taps[3].ends_with(" 0.40")) << summary;
        EXPECT_EQ(started[1], std::stoi(taps[1]));
        EXPECT_LT(std::stoi(taps[2]) - started[1], 30);
        EXPECT_EQ(started[2], std::stoi(taps[3]));
        const std::vector<int> ended = gamerun::EventFrames(summary, c.end);
        ASSERT_EQ(ended.size(), 1u) << summary;
        EXPECT_GE(ended[0] - started[1], 60);
        EXPECT_LE(ended[0] - started[1], 62);
        EXPECT_LT(ended[0], started[2]);
        // No page for the refused tap, nor for the failed video.
        EXPECT_TRUE(SummaryList(summary, "menu pages").empty()) << summary;
        const std::string saved = Saved(played);
        EXPECT_EQ(SavedValue(saved, "RingBalance"), std::to_string(rings + c.rings + 1500));
        EXPECT_EQ(SavedValue(saved, "SecondCurrencyBalance"), "0");
        EXPECT_EQ(SavedValue(saved, "StoreOwnedItems"), "free_gift");
    }
}

// A video that fails while another purchase awaits its payment: on a
// device whose payment answer takes 120 frames and whose video plays three
// seconds and fails with code 2, the video rings' WATCH ends its purchase
// as pending, and the ring bag's BUY, tapped once the busy second is over,
// starts the bag's purchase, which waits (its row says LATER). The video's
// failure fails the purchase under way: nothing charged, no rings, its
// page (PURCHASE FAILED) after the store, the failure's advert asked for
// and the failure's code in the SDK's cache; the bag's late payment answer
// then charges nothing.
TEST_F(HomeJourney, AVideoFailingWhileAPurchaseAwaitsItsPaymentFailsThatPurchaseAndChargesNothing) {
    const int rings = std::stoi(SavedValue(Saved(Path()), "RingBalance"));
    const fs::path ads = Path() / "interstitial.json";
    std::ofstream(ads) << R"({"interstitial": true})";
    const RunResult run = PlayCapturing("store-video-failed.input", 700, "240,300,480",
                                        "--purchase-hold 120 " + VideoAds("failed 2", 3) + " --ads " + Quote(ads.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              AfterTheFreeGift({
                     "StorePurchaseStarted(video_rings)", "StorePurchaseCompleted(video_rings, Pending)",
                     "StorePurchaseStarted(coins_small)", "StorePurchaseCompleted(coins_small, Failed)"}))
        << summary;
    // The bag's purchase starts a second and a half after the video's and
    // fails as the video does, three seconds after it, within its wait.
    const std::vector<int> started = gamerun::EventFrames(summary, "StorePurchaseStarted");
    const std::vector<int> failed = gamerun::EventFrames(summary, "PurchaseFailed");
    ASSERT_EQ(started.size(), 3u) << summary;
    ASSERT_EQ(failed.size(), 1u) << summary;
    EXPECT_GT(started[2] - started[1], 30);
    EXPECT_GE(failed[0] - started[1], 90);
    EXPECT_LE(failed[0] - started[1], 92);
    EXPECT_LT(failed[0], started[2] + 120);
    EXPECT_EQ(SummaryList(summary, "menu pages"), Lines{"PURCHASE FAILED | The purchase could not be completed."}) << summary;
    EXPECT_EQ(SummaryValue(summary, "purchase balances before"), "\"coins " + std::to_string(rings) + " gems 0\"");
    EXPECT_EQ(SummaryValue(summary, "purchase balances"), "\"coins " + std::to_string(rings) + " gems 10\"");
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "RingBalance"), std::to_string(rings));
    EXPECT_EQ(SavedValue(saved, "SecondCurrencyBalance"), "10");
    EXPECT_EQ(SavedValue(saved, "StoreOwnedItems"), "free_gift");
    const std::string telemetry = TelemetryCache(Path() / "home");
    for (const char* event : {R"("e":"purchaseoutcome","p":{"stat90":"0","currency":"","price":"","purchaseerror":"failed 2","purchasestatus":"2")",
                              R"("e":"adshown","p":{"adprovider":"1","adlocation":"purchase_failed")"})
        EXPECT_NE(telemetry.find(event), std::string::npos) << event << "\n" << telemetry;
    // The bag's button: white LATER while its payment is awaited, its blue
    // gem price once the purchase has failed; the page's title, white,
    // centred after the store.
    const auto blue = [](const std::array<int, 3>& p) { return p[0] < 120 && p[2] > 200; };
    const auto white = [](const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    const CapturedFrame waiting(Capture() / gamerun::FrameName(240)), after(Capture() / gamerun::FrameName(300));
    EXPECT_GT(CountFromTop(waiting, 262, 70, 300, 84, white), 10);
    EXPECT_EQ(CountFromTop(waiting, 262, 70, 300, 84, blue), 0);
    EXPECT_GT(CountFromTop(after, 262, 70, 300, 84, blue), 10);
    EXPECT_GT(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(480)), 115, 85, 205, 100, white), 50);
}

// A purchase cut short by a kill of the player: killed right after the
// coin bag's charge of ten gems, before its coins are credited, the file
// holds the balances from before it (the gift's ten gems, the four rings)
// and the next launch shows the rings as they were; killed right after the
// purchase has ended, the file holds it whole (the coins credited, the gems
// spent) and so does the next launch. Neither leaves a damaged save, and
// the relaunch writes back what the kill left.
TEST_F(HomeJourney, APurchaseKilledBetweenItsChargeAndItsGrantIsNotMadeAndOneKilledAfterItIsWhole) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* kill;
        const char* killed;  // the player's last words
        Lines purchases;     // the killed run's purchase events from the coin bag's start
        const char *rings, *gems;
        int minYellow, maxYellow;  // the home's ring balance, in yellow
    };
    const Case cases[] = {
        {"SecondCurrencyChanged:2", "killed after the event SecondCurrencyChanged (frame 184), as it sends RingBalanceChanged",
         {"StorePurchaseStarted(coins_small)", "CounterChanged(-10, 0)"}, "4", "10", 15, 55},
        {"StorePurchaseCompleted:2", "killed after the event StorePurchaseCompleted (frame 184), at the frame's end",
         {"StorePurchaseStarted(coins_small)", "CounterChanged(-10, 0)", "BalanceDelta(1500)",
          "StorePurchaseCompleted(coins_small, Succeeded)"},
         "1504", "0", 65, 160},
    };
    ASSERT_EQ(SavedValue(Saved(Path()), "RingBalance"), "4");
    const auto yellow = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 170 && c[2] < 90; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kill);
        const fs::path run = Path() / std::string(c.kill).substr(0, std::string(c.kill).find(':'));
        fs::create_directories(run);
        fs::copy(Path() / "home", run / "home", fs::copy_options::recursive);
        const RunResult killed = Launch(run, "purchase-killed.input", 400, std::string("--kill-after-event ") + c.kill);
        EXPECT_NE(killed.status, 0) << killed.output;
        EXPECT_NE(killed.output.find(std::string("player: ") + c.killed), std::string::npos) << killed.output;
        const std::string summary = ReadText(run / "summary.json");
        EXPECT_EQ(SummaryValue(summary, "stopped"), "\"" + std::string(c.killed) + "\"");
        const Lines purchases = SummaryList(summary, "purchase events");
        ASSERT_GE(purchases.size(), 3u) << summary;
        EXPECT_EQ(Lines(purchases.begin() + 3, purchases.end()), c.purchases) << summary;
        const std::string left = Saved(run);
        EXPECT_EQ(SavedValue(left, "RingBalance"), c.rings);
        EXPECT_EQ(SavedValue(left, "SecondCurrencyBalance"), c.gems);
        EXPECT_EQ(SavedValue(left, "StoreOwnedItems"), "free_gift");

        fs::create_directories(run / "relaunch");
        const RunResult again = Launch(run, "purchase-killed-relaunch.input", 320,
                                       "--capture " + Quote((run / "relaunch").string()) + " --capture-frames 60");
        ASSERT_EQ(again.status, 0) << again.output;
        ExpectNoScriptFault(again);
        EXPECT_FALSE(fs::exists(run / "home" / "Documents" / "save.txt.rejected"));
        const std::string relaunched = ReadText(run / "summary.json");
        EXPECT_TRUE(SummaryList(relaunched, "purchase events").empty()) << relaunched;
        EXPECT_EQ(SummaryList(relaunched, "store rows").back(), "1: headstart no_ads free_gift revive_tokens") << relaunched;
        const std::string saved = Saved(run);
        for (const char* key : {"RingBalance", "SecondCurrencyBalance", "StoreOwnedItems", "Row03"})
            EXPECT_EQ(SavedValue(saved, key), SavedValue(left, key)) << key;
        const int shown =
            CountFromTop(CapturedFrame(run / "relaunch" / gamerun::FrameName(60)), 165, 13, 205, 27, yellow);
        EXPECT_GE(shown, c.minYellow);
        EXPECT_LE(shown, c.maxYellow);
    }
}

// The home's offers, with the ad service's video on hand: the magnet's
// single offer shows its price by its BUY and sells one magnet for a ring;
// the store's free gift's ten gems buy the helper pack on its promo card (BUY
// shown while it can be bought, gone once it is owned; its three boosts
// granted and shown; no single offer's price on it),
// and the rewarded offer's DOUBLE RINGS plays its video and is claimed once
// the video is watched to its end. Balances, the save and the economy's
// analytics agree. Each card's OK asks the run's end to finish, which at
// the home changes nothing. The first card is the ratio-gated one of a
// fresh launch's score far short of the best. With the video skipped the
// offer claims nothing.
TEST_F(HomeJourney, APromoCardSellsItsPackAndTheRewardedOfferIsClaimedAfterItsVideo) {
    const std::string home = Saved(Path());
    const std::string rings = SavedValue(home, "RingBalance");
    ASSERT_EQ(SavedValue(home, "SecondCurrencyBalance"), "0");
    const RunResult run =
        PlayCapturing("promo-cards.input", 2700, "271,431,595,620,710,780,1572", VideoAds("completed"));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              AfterTheFreeGift({
                     "StorePurchaseStarted(helper_bundle)", "CounterChanged(-10, 0)",
                     "StorePurchaseCompleted(helper_bundle, Succeeded)", "StorePurchaseStarted(rewardedofferitem)",
                     "StorePurchaseCompleted(rewardedofferitem, Pending)", "StorePurchaseStarted(boost_magnet)",
                     "BalanceDelta(-1)", "StorePurchaseCompleted(boost_magnet, Succeeded)"}))
        << summary;
    const Lines cards = SummaryList(summary, "promo cards");
    EXPECT_EQ(cards, (Lines{"shown promo_best", "shown PromoVideo", "shown promo_daily", "shown promo_upgrade",
                            "shown promo_bundle", "buy helper_bundle", "shown promo_pace", "shown PromoVideo",
                            "shown promo_best", "shown promo_character", "shown promo_daily", "shown promo_upgrade",
                            "shown promo_bundle", "shown promo_pace", "shown PromoVideo", "shown promo_magnet",
                            "buy boost_magnet"}))
        << summary;
    // Every card shown was closed by its OK, and each OK asked the run's end
    // to finish (none is under way at the home).
    const auto shown = std::count_if(cards.begin(), cards.end(), [](const std::string& c) { return c.rfind("shown ", 0) == 0; });
    EXPECT_EQ(static_cast<long>(gamerun::EventFrames(summary, "RunEndFinishRequested").size()), shown) << summary;
    ExpectClicked(summary, {"BuyButton"});
    const std::string ringsAfter = std::to_string(std::stoi(rings) - 1);
    EXPECT_EQ(gamerun::SummaryValue(summary, "purchase balances before"), "\"coins " + rings + " gems 0\"");
    EXPECT_EQ(gamerun::SummaryValue(summary, "purchase balances"), "\"coins " + ringsAfter + " gems 0\"");
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "RingBalance"), ringsAfter);
    EXPECT_EQ(SavedValue(saved, "SecondCurrencyBalance"), "0");
    EXPECT_EQ(SavedValue(saved, "StoreOwnedItems"), "free_gift,helper_bundle");
    const std::string telemetry = TelemetryCache(Path() / "home");
    for (const char* event :
         {R"("resourcename":"SecondCurrencyName","resourcekind":"Pack","amount":"10","balance":"10","source":"free item","currency":"FreePaymentText","price":"0")",
          R"("e":"itembought","p":{"nextpaymenttype":"Premium","paidprice":"10","paidbalance":"10","resourcekind":"Pack","boughtitemid":"helper_bundle")",
          R"("nextpaymenttype":"Standard","paidprice":"1")", R"("boughtitemid":"boost_magnet")",
          R"("resourcename":"boost_shield","resourcekind":"Counted","amount":"1","balance":"1","source":"bundle content","currency":"FreePaymentText","price":"0")",
          R"("e":"rewardedadstart","p":{"adprovider":"1","rewardname":"DeviceGated","rewardamount":"rewardedofferitem"})"})
        EXPECT_NE(telemetry.find(event), std::string::npos) << event << "\n" << telemetry;

    const auto green = [](const std::array<int, 3>& c) { return c[0] < 150 && c[1] > 200 && c[2] < 150; };
    const auto white = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    // The magnet's price ("1 RING", yellow) above its BUY; none on the pack's
    // card, whose BUY is gone once the pack is owned.
    const auto tag = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 180 && c[2] < 130; };
    EXPECT_GT(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(1572)), 225, 137, 270, 149, tag), 10);
    EXPECT_GT(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(1572)), 210, 150, 260, 168, green), 20);
    EXPECT_EQ(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(595)), 225, 137, 270, 149, tag), 0);
    EXPECT_GT(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(595)), 210, 150, 260, 168, green), 20);
    EXPECT_EQ(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(620)), 210, 150, 260, 168, green), 0);
    // The offer's DOUBLE RINGS on its purple plate in the home's left
    // column, then its claimed line in white where the plate was.
    const auto purple = [](const std::array<int, 3>& c) { return c[0] > 100 && c[0] < 190 && c[1] < 120 && c[2] > 180; };
    const CapturedFrame available(Capture() / gamerun::FrameName(710)), claimed(Capture() / gamerun::FrameName(780));
    EXPECT_GT(CountFromTop(available, 10, 170, 66, 182, purple), 200);
    EXPECT_EQ(CountFromTop(claimed, 10, 170, 66, 182, purple), 0);
    EXPECT_GT(CountFromTop(claimed, 10, 172, 66, 181, white), 15);
    // The claim is saved as it is made; the next run takes the offer (it
    // banks nothing: the boss's guided run, without a checkpoint, so its
    // doubling adds nothing), the claimed line gone with the home while it
    // runs, and back home the offer counts down its cool-down where its
    // claimed line was, over no other label (the pack's badge, on the
    // right, has come in by then).
    EXPECT_EQ(SavedValue(saved, "RewardedOfferClaimCount"), "1");
    EXPECT_EQ(SavedValue(saved, "RewardedOfferClaimTime").substr(0, 16), "2026-01-01T12:00");
    const std::vector<int> claims = gamerun::EventFrames(summary, "ActionItemAwarded"),
                           runs = gamerun::EventFrames(summary, "RunStarted"), saves = gamerun::EventFrames(summary, "SaveRequested");
    ASSERT_EQ(claims.size(), 1u) << summary;
    ASSERT_EQ(runs.size(), 1u) << summary;
    EXPECT_LT(claims[0], runs[0]);
    EXPECT_TRUE(std::any_of(saves.begin(), saves.end(), [&](int f) { return f >= claims[0] && f < claims[0] + 5; }))
        << summary;
    EXPECT_EQ(gamerun::SummaryValue(summary, "rings banked"), "0.0") << summary;
    EXPECT_EQ(gamerun::SummaryValue(summary, "ring balance"), ringsAfter + ".0") << summary;
    std::vector<labellayout::LaidOutLabel> atHome;
    for (const labellayout::Snapshot& shown : labellayout::Snapshots(summary)) {
        const auto has = [&](const char* end) {
            return std::any_of(shown.labels.begin(), shown.labels.end(),
                               [&](const labellayout::LaidOutLabel& l) { return l.path.ends_with(end); });
        };
        if (shown.frame > runs[0]) EXPECT_FALSE(has("/RewardedOffer/Claimed/Text") && !has("Home/PlayButton")) << shown.frame;
        if (shown.frame <= 2640) atHome = shown.labels;
    }
    const auto title = std::find_if(atHome.begin(), atHome.end(), [](const labellayout::LaidOutLabel& l) {
        return l.path == "Menu UI/Home/RewardedOffer/Available/Countdown/Title";
    });
    ASSERT_NE(title, atHome.end()) << summary;
    EXPECT_EQ(title->text, "NEXT OFFER IN");
    EXPECT_TRUE(std::any_of(atHome.begin(), atHome.end(), [](const labellayout::LaidOutLabel& l) {
        return l.path.ends_with("/PackBadge/Group/Title");
    })) << summary;
    for (const labellayout::LaidOutLabel& other : atHome)
        if (other.path.find("/RewardedOffer/") == std::string::npos)
            EXPECT_FALSE(labellayout::Cross(*title, other)) << labellayout::Describe(other);
    // The best score's card: its line starts further left than the daily
    // challenges' card after it.
    const auto yellow = [](const std::array<int, 3>& c) { return c[0] > 180 && c[1] > 180 && c[2] < 160; };
    const auto lineStart = [&](int frame) {
        return CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(frame)), 58, 60, 82, 76, yellow);
    };
    EXPECT_EQ(lineStart(431), 0);
    EXPECT_GT(lineStart(271), 10);

    // A skipped video claims nothing: the offer stays on offer.
    const fs::path again = Path() / "skipped";
    fs::create_directories(again / "capture");
    fs::copy(played->Path() / "home", again / "home", fs::copy_options::recursive);
    const RunResult skip = Launch(again, "promo-cards.input", 1000,
                                  VideoAds("skipped") + " --capture " + Quote((again / "capture").string()) +
                                      " --capture-frames 780");
    ASSERT_EQ(skip.status, 0) << skip.output;
    EXPECT_EQ(SummaryList(ReadText(again / "summary.json"), "purchase events").back(),
              "StorePurchaseCompleted(rewardedofferitem, Pending)");
    // DOUBLE RINGS still on its purple plate where the claimed line showed.
    EXPECT_GT(CountFromTop(CapturedFrame(again / "capture" / gamerun::FrameName(780)), 10, 170, 66, 182, purple), 200);
}

// The store's offer of the shipped configuration, as a player meets it:
// nothing of it in the first five runs (the rating prompt has the home after
// the fourth); back home after the sixth it comes up with its title, lines
// and BUY, and BUY takes the free gift's ten gems. Its show is counted and
// saved with the offer's id, so it does not come again.
TEST_F(HomeJourney, TheStoresOfferComesUpAfterTheSixthRunAndItsBuyTakesTheGift) {
    ASSERT_EQ(SavedValue(Saved(Path()), "SecondCurrencyBalance"), "0");
    const RunResult run = PlayCapturing("store-offer.input", 4200, "3760-4060");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SummaryList(summary, "store offers"), Lines{"shown free_gift"}) << summary;
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              AfterTheFreeGift({}))
        << summary;
    const Lines menus = SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(StoreOfferPopupScreen)"), 1) << summary;
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(RatePromptScreen)"), 1) << summary;
    ExpectClicked(summary, {"StoreOfferBuy"});
    const std::string rings = SummaryValue(summary, "purchase balances before");
    ASSERT_EQ(rings.substr(rings.size() - 8), " gems 0\"") << summary;
    EXPECT_EQ(SummaryValue(summary, "purchase balances"), rings.substr(0, rings.size() - 8) + " gems 10\"") << summary;
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "SecondCurrencyBalance"), "10");
    EXPECT_EQ(SavedValue(saved, "StoreOwnedItems"), "free_gift");
    EXPECT_EQ(SavedValue(saved, "I000"), "6");
    EXPECT_EQ(SavedValue(saved, "OfferShowCount"), "1");
    EXPECT_EQ(SavedValue(saved, "OfferLastStat"), "6");
    EXPECT_EQ(SavedValue(saved, "OfferSavedId"), "1");
    EXPECT_EQ(SavedValue(saved, "OfferSeenIds"), "|1");
    const std::string telemetry = TelemetryCache(Path() / "home");
    EXPECT_NE(telemetry.find(R"("resourcename":"SecondCurrencyName","resourcekind":"Pack","amount":"10","balance":"10","source":"free item")"),
              std::string::npos)
        << telemetry;

    // The offer's card over the home as BUY is tapped: its gold title, under
    // it the white lines, then the green BUY; then the gift's screen in its
    // place once its OK takes touches.
    const auto green = [](const std::array<int, 3>& c) { return c[0] < 150 && c[1] > 200 && c[2] < 150; };
    const auto white = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    const auto gold = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 170 && c[2] < 120; };
    const int buy = InputLineFrame(summary, "frame 30 tap-object StoreOfferBuy");
    const int gift = InputLineFrame(summary, "frame 30 tap-object PurchasedOk") - 30;
    ASSERT_GT(buy, 3760) << summary.substr(0, 4000);
    ASSERT_LT(gift, 4060) << summary.substr(0, 4000);
    const CapturedFrame offer(Capture() / gamerun::FrameName(buy - 1));
    EXPECT_GT(CountFromTop(offer, 100, 76, 220, 92, gold), 50);
    EXPECT_GT(CountFromTop(offer, 110, 104, 210, 126, white), 50);
    EXPECT_GT(CountFromTop(offer, 100, 146, 140, 161, green), 10);
    EXPECT_EQ(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(gift)), 100, 146, 140, 161, green), 0);
}

// The store's offer's show is saved as it comes up: a game killed by the
// system as the offer's BUY starts the gift's purchase (before any other
// save) relaunches with the show counted, so the offer, shown its most,
// comes neither at launch nor after the next run.
TEST_F(HomeJourney, TheStoresOfferShownBeforeAKillIsNotShownAgainAfterTheRelaunch) {
    const RunResult killed = PlayUndrawn("store-offer.input", 4100, "--kill-after-event StorePurchaseStarted:1");
    EXPECT_NE(killed.status, 0) << killed.output;
    const std::string summary = Summary();
    ASSERT_NE(SummaryValue(summary, "stopped").find("killed after the event StorePurchaseStarted"), std::string::npos)
        << summary;
    EXPECT_EQ(SummaryList(summary, "purchase events"), std::vector<std::string>{"StorePurchaseStarted(free_gift)"})
        << summary;
    ASSERT_EQ(SummaryList(summary, "store offers"), std::vector<std::string>{"shown free_gift"}) << summary;
    const std::string left = Saved(Path());
    EXPECT_EQ(SavedValue(left, "OfferShowCount"), "1");
    EXPECT_EQ(SavedValue(left, "OfferLastStat"), "6");
    EXPECT_EQ(SavedValue(left, "OfferSeenIds"), "|1");

    const RunResult again = PlayUndrawn("store-offer-relaunch.input", 900);
    ASSERT_EQ(again.status, 0) << again.output;
    ExpectNoScriptFault(again);
    const std::string relaunched = Summary();
    EXPECT_TRUE(SummaryList(relaunched, "store offers").empty()) << relaunched;
    const std::vector<std::string> menus = SummaryList(relaunched, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(StoreOfferPopupScreen)"), 0) << relaunched;
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "I000"), "7");
    EXPECT_EQ(SavedValue(saved, "OfferShowCount"), "1");
}

// Adverts by their pacing, the ad service filling them: the first run's
// results were the first chance of an interstitial (shown); three more
// runs' results are the second to the fourth, one in two shown: only the
// third chance shows one, which opens and closes at once. The counts are
// saved; the plug-in's messages around the one shown reach the game. Each
// results screen shows the native advert's card and reports its
// impression.
TEST_F(HomeJourney, InterstitialsFollowTheirPacingAndEachResultsScreenReportsTheNativeAdvertsImpression) {
    const std::string home = Saved(Path());
    ASSERT_EQ(SavedValue(home, "InterstitialChanceCount"), "1");
    ASSERT_EQ(SavedValue(home, "InterstitialShownCount"), "1");
    const fs::path ads = Path() / "ads.json", native = Path() / "native.json";
    std::ofstream(ads) << R"({"interstitial": true})";
    const std::string picture =
        "file://" + (fs::path(ORVAN_GAME_BUNDLE_DIR) / "Data" / "Raw" / "ads" / "native-card.gif").string();
    std::ofstream(native) << R"({"title": "Sky Rally", "body": "Race the clouds", "cta": "Play now", "rating": "4.5", "image": ")"
                          << picture << R"(", "icon": ")" << picture << R"("})";
    const RunResult run =
        PlayUndrawn("prompts.input", 3600, "--ads " + Quote(ads.string()) + " --native-ad " + Quote(native.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    EXPECT_EQ(gamerun::SummaryNumbers(summary, "RunScoreFinal").size(), 3u) << summary;
    EXPECT_EQ(gamerun::Count(run.output, "Default interstitial for InterstitialChance"), 1u) << run.output;
    EXPECT_EQ(gamerun::Count(run.output, "Interstitial shown for "), 1u) << run.output;
    // The ads plug-in's messages around it reach the reply receiver: the
    // advert takes the screen (time freezes), it is a default one (logged),
    // and it is gone (time runs again).
    for (const char* line : {"PlugIns.Event3rdPartyActive()", "PlugIns.EventAdShown(Default)", "PlugIns.Event3rdPartyInactive()"})
        EXPECT_EQ(gamerun::Count(run.output, line), 1u) << line;
    EXPECT_NE(run.output.find("PluginReplyReceiver: ad shown Default", run.output.find("PlugIns.EventAdShown(Default)")),
              std::string::npos)
        << run.output;
    const std::vector<int> frozen = gamerun::EventFrames(summary, "TimeFreezeOn");
    const std::vector<int> thawed = gamerun::EventFrames(summary, "TimeFreezeOff");
    ASSERT_EQ(frozen.size(), 1u) << summary;
    EXPECT_NE(std::find_if(thawed.begin(), thawed.end(), [&](int frame) { return frame >= frozen[0]; }), thawed.end())
        << summary;
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "InterstitialChanceCount"), "4");
    EXPECT_EQ(SavedValue(saved, "InterstitialShownCount"), "2");
    const std::vector<std::string> calls = SummaryList(summary, "ads calls");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "adsNativeAdImpression"), 3) << summary;
}

// The native advert's card over a run's results, tapped (native-ad.input,
// the ads plug-in answering with the test's advert) once the post-run map's
// reveal and its notices are over: its call to action and its ad-choices
// mark each report their tap to the plug-in after the card's impression;
// its close button takes the card off the results and a new advert is
// asked for.
TEST_F(HomeJourney, TheNativeAdvertsCardReportsItsTapsAndItsCloseButtonTakesItAway) {
    const fs::path native = Path() / "native.json";
    const std::string picture =
        "file://" + (fs::path(ORVAN_GAME_BUNDLE_DIR) / "Data" / "Raw" / "ads" / "native-card.gif").string();
    std::ofstream(native) << R"({"title": "Sky Rally", "body": "Race the clouds", "cta": "Play now", "rating": "4.5", "image": ")"
                          << picture << R"(", "icon": ")" << picture << R"("})";
    const RunResult run = PlayCapturing("native-ad.input", 1650, "1200-1650", "--native-ad " + Quote(native.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    std::vector<std::string> native_calls;
    for (const std::string& call : SummaryList(summary, "ads calls"))
        if (call.starts_with("adsNativeAd") || call == "adsLoadNativeAd" || call == "adsShowNativeAd") native_calls.push_back(call);
    EXPECT_EQ(native_calls, (std::vector<std::string>{"adsShowNativeAd", "adsNativeAdImpression", "adsNativeAdTapped",
                                                      "adsNativeAdChoicesTapped", "adsLoadNativeAd"}))
        << summary;
    // The advert's red picture on the card, then nothing there once closed.
    const int closed = InputLineFrame(summary, "frame 90 tap-object Root/Close");
    ASSERT_GE(closed - 30, 1200) << summary;
    ASSERT_LE(closed + 12, 1650) << summary;
    const auto red = [](const std::array<int, 3>& c) { return c[0] > 220 && c[1] < 40 && c[2] < 40; };
    EXPECT_GT(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(closed - 30)), 102, 175, 127, 200, red), 300);
    EXPECT_EQ(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(closed + 12)), 102, 175, 127, 200, red), 0);
}

// The points a run's score came from, as its summary lists them at the
// run's end ("source points" lines, then "RunScoreFinal score"): each run's
// sources add up to its final score, and the run's sources are returned by
// name (the last run's).
std::map<std::string, int64_t> ExpectScoreSourcesAddUp(const std::string& summary) {
    std::map<std::string, int64_t> sources;
    int runs = 0;
    int64_t sum = 0;
    for (const std::string& line : SummaryList(summary, "run score events")) {
        const std::string name = line.substr(0, line.find(' '));
        const int64_t points = std::stoll(line.substr(line.find(' ') + 1));
        if (name == "RunScoreFinal") {
            EXPECT_EQ(sum, points) << summary;
            ++runs;
            sum = 0;
            continue;
        }
        if (sum == 0) sources.clear();
        sources[name] = points;
        sum += points;
    }
    EXPECT_GT(runs, 0) << summary;
    return sources;
}

// The boss encounter lost, on the home the first run left (the guided stage
// done, the tutorial's sequence still ahead): every step of the sequence,
// the boss in its steps, its two shots down two lanes and its waves of
// markers, then the drill's window missed and the boss's failure; no
// defeat of the boss, the sequence finished all the same and saved as
// done. The run goes on to a crash, filmed by the death shot, and the run's
// end; its score holds the encounter's points, and its sources add up.
TEST_F(HomeJourney, TheBossEncounterPlaysToTheHerosDefeatAndTheRunEndsOnTheNextWall) {
    ASSERT_EQ(SavedValue(Saved(Path()), "I109"), "0");
    const RunResult run = PlayUndrawn("boss-defeat.input", 900);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    EXPECT_EQ(SummaryList(summary, "tutorial steps"),
              (std::vector<std::string>{"0 kind 0", "1 kind 1", "2 kind 4", "4 kind 5", "5 kind 6", "7 kind 2", "8 kind 8", "9 kind 7",
                     "10 kind 9"}))
        << summary;
    EXPECT_EQ(gamerun::SummaryNumbers(summary, "boss shown"), (std::vector<double>{1, 2, 4, 5, 8, 9})) << summary;
    const std::vector<double> shots = gamerun::SummaryNumbers(summary, "boss shots");
    ASSERT_EQ(shots.size(), 2u) << summary;
    EXPECT_NE(shots[0], shots[1]);
    const std::vector<double> markers = gamerun::SummaryNumbers(summary, "boss markers");
    ASSERT_GE(markers.size(), 3u) << summary;
    EXPECT_EQ(std::vector<double>(markers.begin(), markers.begin() + 3), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(gamerun::MissingFromEventOrder(
                  summary, {"TutorialStarted", "RunStarted", "TutorialBossShown", "TutorialBossArrived",
                            "TutorialDrillStarted", "TutorialWindowOpened", "TutorialWindowMissed",
                            "TutorialFailureStarted", "TutorialScoreShown", "TutorialSequenceFinished", "CrashStarted",
                            "RunEnded"}),
              "")
        << summary;
    EXPECT_EQ(gamerun::EventCount(summary, "TutorialBossDefeated"), 0u) << summary;
    EXPECT_EQ(gamerun::EventCount(summary, "GestureAttempted"), 0u) << summary;
    const auto cameras = gamerun::FramedEntries(summary, "camera shots");
    ASSERT_FALSE(cameras.empty()) << summary;
    EXPECT_EQ(cameras.back().second, "DeathCamera") << summary;
    EXPECT_GE(cameras.back().first, gamerun::FirstEventFrame(summary, "CrashStarted")) << summary;
    const std::map<std::string, int64_t> sources = ExpectScoreSourcesAddUp(summary);
    EXPECT_GT(sources.count("Distance"), 0u) << summary;
    EXPECT_GT(sources.count("TutorialScoreShown"), 0u) << summary;
    EXPECT_EQ(SavedValue(Saved(Path()), "I109"), "1");
}

// The spring boots' picture: its pink disc.
bool SpringPink(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 100 && p[1] < 180 && p[2] > 140 && p[2] < 210; }

// The entry's frame ("FRAME TEXT") and its text.
std::pair<int, std::string> FramedEntry(const std::string& entry) {
    const size_t space = entry.find(' ');
    return {std::stoi(entry), entry.substr(space + 1)};
}

// The text of the pop-up screen's label at this path (under
// MenuScreens/PopupContent/) in the first snapshot after the frame that
// shows it; "(none)" when none does.
std::string PopupLabelAfter(const std::string& summary, int after, const std::string& path) {
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary))
        if (shot.frame > after)
            for (const labellayout::LaidOutLabel& l : shot.labels)
                if (l.path == "MenuScreens/PopupContent/" + path) return l.text;
    return "(none)";
}

// The kinds and packs of the pack pop-ups shown, in order ("1 trial").
std::vector<std::string> PopupKinds(const std::string& summary) {
    std::vector<std::string> kinds;
    for (const std::string& entry : SummaryList(summary, "pack popups")) kinds.push_back(FramedEntry(entry).second);
    return kinds;
}

// The texts a pop-up's panel showed after the frame, by path under the panel.
void ExpectPopupLabels(const std::string& summary, int after, const std::string& panel,
                       const std::vector<std::pair<std::string, std::string>>& texts) {
    for (const auto& [path, text] : texts)
        EXPECT_EQ(PopupLabelAfter(summary, after, "Panels/" + panel + "/" + path), text) << path;
}

// What the menu screens showed of their labels: each as its screen's object
// under MenuScreens and its text ("PackContents SHIELD"), and how many of the
// home's labels were seen uncovered while one of the named screens showed.
struct ScreenLabels {
    std::set<std::string> shown;
    size_t homeSeen = 0;
};
ScreenLabels LabelsOfScreens(const std::string& summary, const std::vector<std::string>& screens) {
    ScreenLabels seen;
    const std::string root = "MenuScreens/";
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary)) {
        bool onScreen = false;
        for (const labellayout::LaidOutLabel& l : shot.labels) {
            if (l.path.rfind(root, 0) != 0) continue;
            const std::string screen = l.path.substr(root.size(), l.path.find('/', root.size()) - root.size());
            if (std::find(screens.begin(), screens.end(), screen) == screens.end()) continue;
            seen.shown.insert(screen + " " + l.text);
            onScreen = true;
        }
        if (onScreen)
            for (const labellayout::LaidOutLabel& l : shot.labels) seen.homeSeen += l.path.rfind("Menu UI/Home/", 0) == 0;
    }
    return seen;
}

// Back home after the boss's guided run the content pack's start pop-up
// opens with PLAY EVENT beside its picture and the event's reward under its
// price; while the pack is current its boots stand for the spring boots
// (its item mapping at no progress), so both pop-ups name and price those,
// with their own picture. Its DETAILS brings the event's details pop-up,
// with the reward and its price, whose PLAY EVENT starts the event's run at
// once (no PLAY on the home between), the run takes its place on the
// event's meter and counts as a ticket run (statistics 136 and 137, once
// each), and it is a whole run: a hero on the track, a score, results.
TEST_F(HomeJourney, AnEventsRunStartsFromItsPopupAndPlaysAsAnEventRun) {
    const std::string before = Saved(Path());
    const RunResult run = Play("event-run.input", 2400);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    EXPECT_EQ(run.output.find("#MISSING"), std::string::npos);
    const std::string summary = Summary();

    // The start pop-up, then the details its DETAILS asks for.
    const std::vector<std::string> popups = SummaryList(summary, "pack popups");
    ASSERT_EQ(popups.size(), 2u) << summary.substr(0, 4000);
    const auto [shownAt, shown] = FramedEntry(popups.front());
    EXPECT_EQ(shown, "1 demo");
    const auto [detailsAt, details] = FramedEntry(popups.back());
    EXPECT_EQ(details, "5 demo");
    EXPECT_GT(detailsAt, InputLineFrame(summary, "frame 30 tap-object EventDetailsButton") - 1);
    const int tapped = InputLineFrame(summary, "frame 30 tap-object EventDetailsPlayButton");
    ASSERT_GT(tapped, detailsAt) << summary.substr(0, 4000);
    // The event's reward on both: its name under the start pop-up's price,
    // and on the details beside its own price (the pack's offer item, not
    // owned: its price, no OWNED).
    const auto label = [&summary](int after, const std::string& path) { return PopupLabelAfter(summary, after, path); };
    EXPECT_EQ(label(shownAt, "Panels/Started/Reward/Caption"), "SPRING BOOTS");
    EXPECT_EQ(label(shownAt, "Panels/Started/EventPreviewButton"), "(none)");  // the boots are no character
    EXPECT_EQ(label(shownAt, "Offer/Price"), "12,500");
    EXPECT_EQ(label(detailsAt, "Panels/Details/RewardView/Name"), "SPRING BOOTS");
    EXPECT_EQ(label(detailsAt, "Panels/Details/RewardView/Price/Price"), "12,500");
    EXPECT_EQ(label(detailsAt, "Panels/Details/RewardView/Owned"), "(none)");
    // The details as the player taps: PLAY EVENT in light blue under the
    // pack's picture, and the spring boots' pink picture beside the count.
    const CapturedFrame popup(Capture() / gamerun::FrameName(tapped - 1));
    EXPECT_GT(CountFromTop(popup, 45, 154, 145, 174, [](const std::array<int, 3>& p) { return p[0] < 140 && p[1] > 140 && p[2] > 180; }),
              70);
    EXPECT_GT(CountFromTop(popup, 261, 118, 279, 136, SpringPink), 120);

    // The run starts once the menu camera has moved to the run's start
    // (half a second, 15 frames), no later.
    const std::vector<int> started = gamerun::EventFrames(summary, "RunStarted");
    ASSERT_EQ(started.size(), 2u) << summary.substr(0, 4000);
    EXPECT_GT(started[1], tapped);
    EXPECT_LE(started[1], tapped + 5 + 15);
    const std::vector<std::string> eventRuns = SummaryList(summary, "pack event runs");
    ASSERT_EQ(eventRuns.size(), 1u) << summary.substr(0, 4000);
    const auto [takenAt, pack] = FramedEntry(eventRuns.front());
    EXPECT_EQ(pack, "demo");
    EXPECT_GE(takenAt, started[1]);
    EXPECT_LE(takenAt, started[1] + 2);

    // A whole run: the hero ran on (each run's distances start again from
    // 0), to a score and the results.
    const std::vector<double> runs = gamerun::RunMaxima(SummaryNumbers(summary, "hero distances"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_GT(runs[1], 20.0);
    const std::vector<double> scores = SummaryNumbers(summary, "RunScoreFinal");
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_GT(scores[1], 0.0);
    EXPECT_EQ(gamerun::EventFrames(summary, "ResultsShown").size(), 2u) << summary.substr(0, 4000);

    const std::string saved = Saved(Path());
    for (const char* stat : {"I136", "I137"})
        EXPECT_EQ(std::stoi(SavedValue(saved, stat)), std::stoi("0" + SavedValue(before, stat)) + 1) << stat;
    EXPECT_EQ(SavedValue(saved, "__demospringPackState"), "Started");
}

// While the event's pack is current and its run is on, the track lays the
// pack's tokens ahead of the hero (and none on the home's track laid after
// the run): from the event's run start on, each one
// the pack's (demo), on a lane of the track, the first past the planner's
// opening gap and each later one the pack's gap (150 to 300) past the one
// before. None is laid before the event's run (the boss's run comes before
// the pack is current). The hero steers to the first one and runs into
// it: the gold token stands on the left lane ahead of him, past the crate
// behind the lane's wall, and is gone once taken; the run's count is one,
// the pack's progress is one of its ten in the save, and the home's event
// badge shows 1/10 when the player is back there. (That no token is laid
// on an obstacle is TrackGenTemplateTest's.)
TEST_F(HomeJourney, AnEventsRunHasThePacksTokensLaidOnItsTrackAndTheHeroCollectsOne) {
    const RunResult run = PlayCapturing("event-tokens.input", 3400, "2250-2320");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const std::vector<int> started = gamerun::EventFrames(summary, "RunStarted");
    ASSERT_EQ(started.size(), 2u) << summary.substr(0, 4000);
    const std::vector<int> ended = gamerun::EventFrames(summary, "RunEnded");
    ASSERT_EQ(ended.size(), 2u) << summary.substr(0, 4000);
    // Only the run's track holds them: none on the home's, laid after it.
    const std::vector<std::string> placed = SummaryList(summary, "pack tokens placed");
    ASSERT_GE(placed.size(), 1u) << summary.substr(0, 4000);
    int lastAt = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto [frame, text] = FramedEntry(placed[i]);
        EXPECT_GT(frame, started[1]) << placed[i];
        EXPECT_LT(frame, ended[1]) << placed[i];
        int at = -1, lane = -1;
        char id[16] = {};
        ASSERT_EQ(std::sscanf(text.c_str(), "%15s at %d lane %d", id, &at, &lane), 3) << placed[i];
        EXPECT_STREQ(id, "demo");
        EXPECT_GE(lane, 0);
        EXPECT_LE(lane, 2);
        if (i == 0) {
            EXPECT_GE(at, 10) << placed[i];
        } else {
            EXPECT_GE(at - lastAt, 150) << placed[i];
            EXPECT_LT(at - lastAt, 400) << placed[i];  // the next spot for a token may come a little later
        }
        lastAt = at;
    }

    const std::vector<std::string> collected = SummaryList(summary, "pack tokens collected");
    ASSERT_EQ(collected.size(), 1u) << summary.substr(0, 4000);
    const auto [takenAt, count] = FramedEntry(collected.front());
    EXPECT_EQ(count, "demo 1/10");
    EXPECT_GT(takenAt, FramedEntry(placed.front()).first);
    EXPECT_LT(takenAt, ended[1]);
    EXPECT_EQ(SavedValue(Saved(Path()), "__demospringPackProgress"), "1");

    // The token's bright gold (the rings' is darker) on the left lane ahead
    // of the hero, more of it as he comes near, and none once it is taken;
    // the box keeps clear of the gauge's gold below it.
    const auto tokenGold = [](const std::array<int, 3>& p) {
        return p[0] >= 245 && p[1] >= 210 && p[2] >= 45 && p[2] <= 80;
    };
    const auto gold = [&](int frame) {
        return CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(frame)), 60, 45, 150, 100, tokenGold);
    };
    EXPECT_GT(gold(takenAt - 7), 12);  // about 49
    EXPECT_GT(gold(takenAt - 7), gold(takenAt - 25));
    EXPECT_EQ(gold(takenAt + 5), 0);

    std::string badge = "(none)";
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary))
        if (shot.frame > ended[1] && badge == "(none)")
            for (const labellayout::LaidOutLabel& l : shot.labels)
                if (l.path == "Menu UI/Home/PackBadge/Group/Count") badge = l.text;
    EXPECT_EQ(badge, "1/10");
}

// A year on the demo pack has ended and the second pack (RELAY RUSH) is the
// current one: back home after the guided run its start pop-up names its
// reward, the runner HESTA, and offers her PREVIEW (the demo pack's boots
// offer none: the button is hidden for them). The preview closes the pop-up
// and shows her portrait and name on the character preview screen, whose OK
// leads home. The pack's details (from the home's event count) have
// REWARDS, which gives way to the step pop-up: its one step, at a tenth of
// the tokens, is not reached at no progress, so the pop-up names that
// step's runner, and its PREVIEW shows her as well. She stays locked and
// the pack started.
TEST_F(HomeJourney, AYearOnTheSecondPacksRewardRunnerIsPreviewedFromItsPopups) {
    now = "2027-01-02T12:00:00Z";
    const RunResult run = Play("event-preview.input", 2000);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    EXPECT_EQ(run.output.find("#MISSING"), std::string::npos);
    const std::string summary = Summary();
    const std::vector<std::string> popups = SummaryList(summary, "pack popups");
    ASSERT_FALSE(popups.empty()) << summary.substr(0, 4000);
    const auto [shownAt, shown] = FramedEntry(popups.front());
    EXPECT_EQ(shown, "1 trial");
    EXPECT_EQ(PopupLabelAfter(summary, shownAt, "Panels/Started/Reward/Caption"), "HESTA");
    EXPECT_EQ(PopupLabelAfter(summary, shownAt, "Panels/Started/EventPreviewButton"), "PREVIEW");
    const ScreenLabels preview = LabelsOfScreens(summary, {"CharacterPreview"});
    EXPECT_EQ(preview.shown, (std::set<std::string>{"CharacterPreview A NEW RUNNER", "CharacterPreview HESTA",
                                                    "CharacterPreview OK"}));
    // Her portrait as the player taps OK: her face's and hair's colours in
    // the middle of the screen.
    const int closed = InputLineFrame(summary, "frame 40 tap-object CharacterPreviewOk");
    const CapturedFrame shot(Capture() / gamerun::FrameName(closed - 1));
    EXPECT_GT(CountFromTop(shot, 125, 75, 195, 145, [](const std::array<int, 3>& p) {
                  return CapturedFrame::Near(p, {224, 172, 105}, 12) || CapturedFrame::Near(p, {240, 200, 112}, 12);
              }),
              800);  // about 1,300; none on the screen's pane
    // The details, then the step pop-up their REWARDS asks for.
    EXPECT_EQ(PopupKinds(summary), (std::vector<std::string>{"1 trial", "5 trial", "8 trial"}));
    ASSERT_EQ(popups.size(), 3u);
    const int tierAt = FramedEntry(popups.back()).first;
    EXPECT_GT(tierAt, InputLineFrame(summary, "frame 30 tap-object EventRewardsButton") - 1);
    EXPECT_EQ(PopupLabelAfter(summary, tierAt, "Panels/RecordTier/Title"), "RELAY RUSH");
    EXPECT_EQ(PopupLabelAfter(summary, tierAt, "Panels/RecordTier/Body"), "One tenth of the tokens wins HESTA.");
    EXPECT_EQ(PopupLabelAfter(summary, tierAt, "Panels/RecordTier/TierPreviewButton"), "PREVIEW");
    // The pack's reward at her price, named once: the step's reward is
    // her too, so its view stays hidden; the step gives no bonus, so its
    // percent label stays blank.
    ExpectPopupLabels(summary, tierAt, "RecordTier",
                      {{"RewardA/Name", "HESTA"}, {"RewardA/Price/Price", "250"}, {"RewardB/Name", "(none)"},
                       {"RewardB/Price/Price", "(none)"}, {"Percent", "(none)"}});
    // Both pop-ups the event count leads to, as the player taps on.
    for (const auto& [tap, name] : std::vector<std::pair<std::string, std::string>>{
             {"frame 30 tap-object EventRewardsButton", "HomeEventDetailsPopup"},
             {"frame 30 tap-object TierPreviewButton", "HomeEventStepPopup"}}) {
        golden::Image image;
        ASSERT_TRUE(golden::ReadPNG((Capture() / gamerun::FrameName(InputLineFrame(summary, tap) - 1)).string(), image)) << tap;
        EXPECT_EQ(golden::Check(name, image), "") << name;
    }
    int previews = 0;
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary))
        for (const labellayout::LaidOutLabel& l : shot.labels)
            if (l.path == "MenuScreens/CharacterPreview/Name" && shot.frame > tierAt) previews += l.text == "HESTA";
    EXPECT_GT(previews, 0);
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "__trialrelayPackState"), "Started");
}

// A year on, the pack's details lead through REWARDS to the step pop-up,
// whose ALL REWARDS gives way to the pack's rewards pop-up: the pack's
// title, its texts for the rewards and no bonus; its OK leads home.
TEST_F(HomeJourney, AYearOnTheStepPopupsAllRewardsShowsThePacksRewardsAndItsOkLeadsHome) {
    now = "2027-01-02T12:00:00Z";
    const RunResult run = Play("event-rewards.input", 2200);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    EXPECT_EQ(run.output.find("#MISSING"), std::string::npos);
    const std::string summary = Summary();
    EXPECT_EQ(PopupKinds(summary), (std::vector<std::string>{"1 trial", "5 trial", "8 trial", "9 trial"}));
    const std::vector<std::string> popups = SummaryList(summary, "pack popups");
    ASSERT_EQ(popups.size(), 4u);
    const int tierAt = FramedEntry(popups[2]).first;
    const int rewardsAt = FramedEntry(popups[3]).first;
    EXPECT_EQ(PopupLabelAfter(summary, tierAt, "Panels/RecordTier/TierRewardsButton"), "ALL REWARDS");
    EXPECT_GT(rewardsAt, InputLineFrame(summary, "frame 30 tap-object TierRewardsButton") - 1);
    ExpectPopupLabels(summary, rewardsAt, "Rewards",
                      {{"Title", "RELAY RUSH"}, {"Body", "The rewards of the relay tokens:"},
                       {"Detail", "HESTA, at one tenth of the tokens."}, {"Percent", "(none)"}});
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "__trialrelayPackState"), "Started");
}

// A year on, the second pack's step (a tenth of its ten tokens) passed by
// play: the first event run's token only starts the pack's step record,
// the second run's passes the step, and at the end of that run's results
// the step pop-up opens over them, after the run's reward notices, with
// the pack's text for a step reached, the pack's reward (HESTA at her
// price, named once though the step's reward is her too) and no bonus. Its OK closes it and the results
// lead home. The step is shown once: the save holds it as acknowledged.
TEST_F(HomeJourney, ASecondEventRunPassesThePacksStepAndItsPopupOpensAtTheEndOfTheResults) {
    now = "2027-01-02T12:00:00Z";
    const RunResult run = PlayCapturing("event-step.input", 5600, "4082-4382");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    EXPECT_EQ(run.output.find("#MISSING"), std::string::npos);
    const std::string summary = Summary();
    const std::vector<int> ended = gamerun::EventFrames(summary, "RunEnded");
    ASSERT_EQ(ended.size(), 3u) << summary.substr(0, 4000);
    std::vector<std::string> counts;
    for (const std::string& entry : SummaryList(summary, "pack tokens collected")) {
        const auto [at, count] = FramedEntry(entry);
        EXPECT_LT(at, ended[counts.size() + 1]) << entry;
        counts.push_back(count);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"trial 1/10", "trial 2/10"}));
    // The start pop-up, the details, then the step pop-up: after the second
    // event run only, once the results' show has ended.
    const std::vector<std::string> popups = SummaryList(summary, "pack popups");
    EXPECT_EQ(PopupKinds(summary), (std::vector<std::string>{"1 trial", "5 trial", "7 trial"}));
    ASSERT_EQ(popups.size(), 3u);
    const int stepAt = FramedEntry(popups.back()).first;
    EXPECT_GT(stepAt, ended[2]);
    ExpectPopupLabels(summary, stepAt, "EventTier",
                      {{"Title", "RELAY RUSH"}, {"Body", "A tenth of the tokens: HESTA is in reach!"},
                       {"RewardA/Name", "HESTA"}, {"RewardA/Price/Price", "250"}, {"RewardB/Name", "(none)"},
                       {"RewardB/Price/Price", "(none)"}, {"Percent", "(none)"}});
    golden::Image image;
    const int closed = InputLineFrame(summary, "frame 40 tap-object PopupCloseButton");
    ASSERT_TRUE(golden::ReadPNG((Capture() / gamerun::FrameName(closed - 1)).string(), image));
    EXPECT_EQ(golden::Check("HomeEventStepReached", image), "");
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    EXPECT_NE(std::find(menus.begin(), menus.end(), "PanelShown(Home)"), menus.end());
    EXPECT_EQ(SavedValue(Saved(Path()), "PopupEventTier"), "trial%10");
}

// A year on, the second pack completed by play: ten event runs from the
// pack's pop-ups, a token each. The tenth token opens the completed
// pop-up as the run ends, with the pack's text for it and its reward,
// HESTA's picture and name, and no price (the claim is free); its CLAIM
// gives her to the player (unlocked and selected) and claims the pack,
// which is then no longer the current one. Back home she is the runner:
// confirmed for the next run, named on the card and in the carousel, and
// the pack's badge is gone.
TEST_F(HomeJourney, TenEventRunsCompleteTheSecondPackAndItsCompletedPopupGivesItsRunner) {
    now = "2027-01-02T12:00:00Z";
    const RunResult run = PlayCapturing("event-complete.input", 16000, "14150-14550");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    EXPECT_EQ(run.output.find("#MISSING"), std::string::npos);
    const std::string summary = Summary();
    const std::vector<int> started = gamerun::EventFrames(summary, "RunStarted");
    ASSERT_EQ(started.size(), 11u) << summary.substr(0, 4000);
    // One token in each event run, in the order of the runs.
    const std::vector<std::string> collected = SummaryList(summary, "pack tokens collected");
    ASSERT_EQ(collected.size(), 10u) << summary.substr(0, 4000);
    for (size_t i = 0; i < collected.size(); ++i) {
        const auto [at, count] = FramedEntry(collected[i]);
        EXPECT_EQ(count, "trial " + std::to_string(i + 1) + "/10");
        EXPECT_GT(at, started[i + 1]);
        if (i + 2 < started.size()) EXPECT_LT(at, started[i + 2]);
    }
    // The start pop-up, the step pop-up after the second token, the details
    // before every later run, and the completed pop-up after the tenth token.
    const std::vector<std::string> popups = SummaryList(summary, "pack popups");
    std::vector<std::string> expected{"1 trial", "5 trial", "7 trial"};
    expected.insert(expected.end(), 8, "5 trial");
    expected.push_back("3 trial");
    EXPECT_EQ(PopupKinds(summary), expected);
    ASSERT_FALSE(popups.empty());
    const int completedAt = FramedEntry(popups.back()).first;
    EXPECT_GT(completedAt, FramedEntry(collected.back()).first);
    ExpectPopupLabels(summary, completedAt, "Completed",
                      {{"Title", "RELAY RUSH"}, {"Body", "The new runner is yours!"}, {"Reward/Caption", "HESTA"},
                       {"PackClaimButton", "CLAIM"}});
    golden::Image image;
    const int claimed = InputLineFrame(summary, "frame 40 tap-object PackClaimButton");
    ASSERT_TRUE(golden::ReadPNG((Capture() / gamerun::FrameName(claimed - 1)).string(), image));
    EXPECT_EQ(golden::Check("HomeEventCompleted", image), "");
    // The claim is free: no price of the pack's offer beside CLAIM.
    const std::vector<labellayout::Snapshot> shots = labellayout::Snapshots(summary);
    int popupShots = 0;
    for (const labellayout::Snapshot& shot : shots) {
        if (shot.frame <= completedAt || shot.frame >= claimed) continue;
        ++popupShots;
        for (const labellayout::LaidOutLabel& l : shot.labels)
            EXPECT_EQ(l.path.find("PopupContent/Offer/"), std::string::npos) << shot.frame << " " << l.path << " " << l.text;
    }
    EXPECT_GT(popupShots, 0);
    // The claim: the pack claimed and no longer current, HESTA (character
    // 7) unlocked and selected.
    const std::vector<std::string> current = SummaryList(summary, "pack current");
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(FramedEntry(current.back()).second, "-");
    EXPECT_GE(FramedEntry(current.back()).first, claimed);
    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "__trialrelayPackState"), "Claimed");
    EXPECT_EQ(SavedValue(saved, "__trialrelayPackProgress"), "10");
    const std::string unlocks = SavedValue(saved, "CharacterUnlockFlags");
    ASSERT_GT(unlocks.size(), 7u);
    EXPECT_EQ(unlocks[7], '1') << unlocks;
    EXPECT_EQ(SavedValue(saved, "SelectedCharacter"), "7");
    // Back home she is the one confirmed for the next run (content id 14),
    // the card and the carousel name her, and the pack's badge is gone with
    // the pack.
    const std::vector<std::string> characters = SummaryList(summary, "character events");
    ASSERT_FALSE(characters.empty());
    EXPECT_EQ(characters.back(), "CharacterSelected(14)");
    ASSERT_FALSE(shots.empty());
    const labellayout::Snapshot& home = shots.back();
    EXPECT_GT(home.frame, claimed);
    std::map<std::string, std::string> homeTexts;
    for (const labellayout::LaidOutLabel& l : home.labels) homeTexts[l.path] = l.text;
    EXPECT_EQ(homeTexts["Menu UI/Home/PlayerCorner/CharacterName"], "RUN AS HESTA!");
    EXPECT_EQ(homeTexts["Menu UI/Home/Carousel/CentreName"], "HESTA");
    for (const auto& [path, text] : homeTexts)
        EXPECT_EQ(path.find("Menu UI/Home/PackBadge/"), std::string::npos) << path << " " << text;
}

// The event's tickets: each event run takes one of the player's two, so
// the third time the details' PLAY EVENT opens NO TICKETS LEFT with the
// countdown to the next ticket, a ticket for a video (the video service
// fills the request) and one for three gems, the price beside it. The
// video's ticket starts the third run at once; the fourth time the ticket
// is bought with three of the store gift's ten gems and starts the fourth.
// Every ticket run counts (statistics 136 and 137), the last ticket is
// spent, and the video's ticket is kept as the bonus's time.
TEST_F(HomeJourney, AnEventWithoutTicketsOffersOneForAVideoOrForGemsAndEitherStartsTheRun) {
    const std::string before = Saved(Path());
    const RunResult run = PlayCapturing("event-tickets.input", 5200, "3000-3400,3900-4100", VideoAds("completed"));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();

    // The start pop-up and three times the details; the last two followed
    // by the ticket pop-up.
    std::vector<std::string> kinds;
    for (const std::string& popup : SummaryList(summary, "pack popups")) kinds.push_back(FramedEntry(popup).second);
    EXPECT_EQ(kinds, (std::vector<std::string>{"1 demo", "5 demo", "5 demo", "6 demo", "5 demo", "6 demo"})) << summary.substr(0, 4000);
    const int video = InputLineFrame(summary, "frame 30 tap-object TicketVideoButton");
    const int gems = InputLineFrame(summary, "frame 30 tap-object TicketBuyWithVideoButton");
    ASSERT_GT(video, 0) << summary.substr(0, 4000);
    ASSERT_GT(gems, video) << summary.substr(0, 4000);
    for (const auto& [path, text] : std::vector<std::pair<std::string, std::string>>{
             {"Panels/Unavailable/Title", "NO TICKETS LEFT"},
             {"Panels/Unavailable/Next", "NEXT TICKET"},
             {"Panels/Unavailable/Video/TicketVideoButton", "WATCH: +1 TICKET"},
             {"Panels/Unavailable/Video/TicketBuyWithVideoButton", "+1 TICKET"},
             {"Panels/Unavailable/Video/Price", "3"},
             {"Panels/Unavailable/Gems/Price", "(none)"}})
        EXPECT_EQ(PopupLabelAfter(summary, video - 30, path), text) << path;
    // The countdown to the next ticket, in minutes and seconds.
    EXPECT_TRUE(std::regex_match(PopupLabelAfter(summary, video - 30, "Panels/Unavailable/Status"), std::regex("[0-2][0-9]:[0-5][0-9]")))
        << PopupLabelAfter(summary, video - 30, "Panels/Unavailable/Status");
    // As the player taps: the title in yellow at the top, WATCH in light
    // blue beside the pack's picture, and the gem's blue beside the price.
    const CapturedFrame popup(Capture() / gamerun::FrameName(video - 1));
    EXPECT_GT(CountFromTop(popup, 40, 38, 210, 56, [](const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 170 && p[2] < 120; }), 150);
    EXPECT_GT(CountFromTop(popup, 45, 156, 145, 172, [](const std::array<int, 3>& p) { return p[0] < 150 && p[1] > 150 && p[2] > 190; }), 60);
    EXPECT_GT(CountFromTop(popup, 100, 178, 118, 192, [](const std::array<int, 3>& p) { return p[2] > 180 && p[0] < 160; }), 20);

    // Each option starts its run at once (once the menu camera's half-second
    // move to the run's start is over, 15 frames), as an event run.
    const std::vector<int> started = gamerun::EventFrames(summary, "RunStarted");
    ASSERT_EQ(started.size(), 5u) << summary.substr(0, 4000);
    EXPECT_GT(started[3], video);
    EXPECT_LE(started[3], video + 5 + 15);
    EXPECT_GT(started[4], gems);
    EXPECT_LE(started[4], gems + 5 + 15);
    EXPECT_EQ(SummaryList(summary, "pack event runs").size(), 4u) << summary.substr(0, 4000);
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              (std::vector<std::string>{"StorePurchaseStarted(free_gift)", "CounterChanged(10, 0)",
                                        "StorePurchaseCompleted(free_gift, Succeeded)",
                                        // a gem picked up on a run's track
                                        "CounterChanged(1, 8)",
                                        "StorePurchaseStarted(pack_ticket_bonus)", "StorePurchaseCompleted(pack_ticket_bonus, Pending)",
                                        "StorePurchaseStarted(pack_ticket_refill)", "CounterChanged(-3, 0)",
                                        "StorePurchaseCompleted(pack_ticket_refill, Succeeded)"}))
        << summary;

    const std::string saved = Saved(Path());
    EXPECT_EQ(SavedValue(saved, "PackTicketCount"), "0");
    EXPECT_EQ(SavedValue(saved, "SecondCurrencyBalance"), "8");  // 10 + 1 picked up - 3 for the ticket
    EXPECT_EQ(SavedValue(saved, "PackTicketLastBonus").rfind("2026-01-01 12:", 0), 0u) << SavedValue(saved, "PackTicketLastBonus");
    for (const char* stat : {"I136", "I137"})
        EXPECT_EQ(std::stoi(SavedValue(saved, stat)), std::stoi("0" + SavedValue(before, stat)) + 4) << stat;
}

// The current content pack's item mapping themes its boots in the store:
// back home after the guided run the demo pack is current, at no progress,
// so the store's lookups of its running boots find the spring boots. The
// items tab lists them (hidden while no pack maps to them) with their own
// name, text, pink picture and the running boots' price, and no tab lists
// the running boots. Their BUY starts the spring boots' purchase, refused
// for want of rings with its page; nothing saved changes but the rings the
// guided run banked.
TEST_F(HomeJourney, TheCurrentPacksItemMappingShowsItsThemedBootsInTheStore) {
    const std::string home = Saved(Path());
    const RunResult run = PlayCapturing("store-pack.input", 2000, "1450-1750");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const std::vector<std::string> current = SummaryList(summary, "pack current");
    ASSERT_FALSE(current.empty()) << summary.substr(0, 4000);
    EXPECT_EQ(FramedEntry(current.front()).second, "demo");
    const std::vector<std::string> rows = SummaryList(summary, "store rows");
    ASSERT_EQ(rows.size(), 2u) << summary.substr(0, 4000);
    EXPECT_EQ(rows[0].rfind("4: ", 0), 0u) << rows[0];
    EXPECT_EQ(rows[0].find("boots"), std::string::npos) << rows[0];
    EXPECT_EQ(rows[1], "1: headstart no_ads free_gift revive_tokens spring_boots");
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              (std::vector<std::string>{"StorePurchaseStarted(spring_boots)", "StorePurchaseCompleted(spring_boots, Failed)"}))
        << summary;
    // The rings are the home's and those the guided run banked (the boss
    // spring's tally), none spent.
    const std::string saved = Saved(Path());
    const int banked = RingsBanked(summary);
    EXPECT_EQ(std::stoi(SavedValue(saved, "RingBalance")), std::stoi(SavedValue(home, "RingBalance")) + banked);
    for (const char* key : {"SecondCurrencyBalance", "StoreOwnedItems"})
        EXPECT_EQ(SavedValue(saved, key), SavedValue(home, key)) << key;

    const int items = InputLineFrame(summary, "frame 60 tap-object ItemsTab");
    const int closed = InputLineFrame(summary, "frame 120 tap-object StoreCloseButton");
    const int page = InputLineFrame(summary, "frame 30 tap-object CloseButton");
    ASSERT_GT(items, 1450) << summary.substr(0, 4000);
    ASSERT_LE(page, 1750) << summary.substr(0, 4000);
    // The page's NOT ENOUGH, in white, centred over the page.
    EXPECT_GT(CountFromTop(CapturedFrame(Capture() / gamerun::FrameName(page - 1)), 115, 85, 205, 100,
                           [](const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }),
              50);
    std::map<std::string, std::string> row;
    for (const labellayout::Snapshot& shot : labellayout::Snapshots(summary))
        if (shot.frame > items && shot.frame < closed)
            for (const labellayout::LaidOutLabel& l : shot.labels)
                if (l.path.rfind("StoreScreen/Store/ItemsPage/Scroll/Grid/", 0) == 0 && l.path.find(" Flag/") != std::string::npos)
                    row[l.path.substr(l.path.rfind('/') + 1) + " " + l.text] = l.path;
    for (const char* shown : {"Name SPRING BOOTS", "Amount FOR THE SPRING DASH", "RowPrice 12,500"})
        EXPECT_EQ(row.count(shown), 1u) << shown << "\n" << summary.substr(0, 4000);
    // The fifth row's picture: the spring boots' pink disc and green boot,
    // none on the rest's tab the store opened on.
    for (const auto& [frame, shown] : {std::pair{items - 5, false}, std::pair{closed - 5, true}}) {
        const CapturedFrame picture(Capture() / gamerun::FrameName(frame));
        const int pink = CountFromTop(picture, 184, 173, 198, 189, SpringPink);
        const int green = CountFromTop(picture, 184, 173, 198, 189,
                                       [](const std::array<int, 3>& p) { return p[0] < 100 && p[1] > 90 && p[2] < 100; });
        EXPECT_EQ(pink > 50 && green > 10, shown) << frame << ": " << pink << " pink, " << green << " green";
    }
}

// The store's free prize offers a choice of two cards once the store
// closes, the helper pack first. It is chosen: its notice names it, and the
// screen of what it holds lists its three boosts under its name, each one
// more on hand for the runs. Both screens lie on a pane over the home (its
// labels covered) with their buttons on plates, the cards each on its own.
TEST_F(HomeJourney, APackChosenAsTheStoresPrizeGivesItsBoostsAndListsThem) {
    const std::string home = Saved(Path());
    const RunResult run = PlayCapturing("prize-pack.input", 700, "175");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    EXPECT_EQ(SummaryList(summary, "reward events"),
              (std::vector<std::string>{"PrizeChosen(helper_bundle)", "Notice(22, helper_bundle, 1, 0)"}))
        << summary.substr(0, 4000);
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    auto at = menus.begin();
    for (const std::string& closed : {"ScreenClosing(PrizeChoiceScreen2)", "ScreenClosing(RewardNoticeScreen)",
                                      "ScreenClosing(PackContentsScreen)"}) {
        at = std::find(at, menus.end(), closed);
        ASSERT_NE(at, menus.end()) << closed << " " << summary.substr(0, 4000);
    }
    // Each boost's row (headstart, magnet, shield) holds one unit more, for
    // every character (the first number of a row is the first character's
    // count, the boosts' units shared by all), and the rings are as they
    // were.
    const std::string saved = Saved(Path());
    const std::string first = SavedValue(home, "Row11");
    const int characters = static_cast<int>(std::count(first.begin(), first.end(), ',') + 1) / 2;
    for (const char* row : {"Row11", "Row12", "Row13"})
        for (int c = 0; c < characters; ++c)
            EXPECT_EQ(Field(SavedValue(saved, row), size_t(2 * c)), Field(SavedValue(home, row), size_t(2 * c)) + 1)
                << row << " " << c;
    EXPECT_EQ(SavedValue(saved, "RingBalance"), SavedValue(home, "RingBalance"));

    // What the screens showed, and the home's labels under their pane.
    const ScreenLabels seen = LabelsOfScreens(summary, {"PrizeChoice2", "PackContents"});
    for (const char* text : {"PrizeChoice2 CHOOSE YOUR PRIZE", "PrizeChoice2 HELPER PACK", "PrizeChoice2 HEADSTART",
                             "PrizeChoice2 NO THANKS", "PackContents HELPER PACK", "PackContents HEAD START",
                             "PackContents MAGNET", "PackContents SHIELD", "PackContents OK"})
        EXPECT_EQ(seen.shown.count(text), 1u) << text << "\n" << summary.substr(0, 4000);
    EXPECT_EQ(seen.homeSeen, 0u);
    // The two cards' slate plates side by side.
    const CapturedFrame choice(Capture() / gamerun::FrameName(175));
    const auto slate = [](const std::array<int, 3>& p) {
        return p[0] > 60 && p[0] < 95 && p[1] > 80 && p[1] < 115 && p[2] > 130 && p[2] < 175;
    };
    EXPECT_GT(CountFromTop(choice, 100, 70, 158, 160, slate), 1500);
    EXPECT_GT(CountFromTop(choice, 162, 70, 220, 160, slate), 1500);
}

// The configuration's gift message, scheduled for the week from
// 2026-01-05: a player back on the home five days after the first run meets
// it (its title and text in the player's language, the rings' picture) on a
// pane over the home; CLAIM gives its 250 rings and the home shows them.
// Once shown it is not due again, and on the first run's day it never was.
TEST_F(HomeJourney, TheScheduledGiftMessageOpensInItsWeekAndItsClaimGivesItsRings) {
    const std::string home = Saved(Path());
    now = "2026-01-06T12:00:00Z";
    const RunResult run = PlayUndrawn("gift-message.input", 600);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    EXPECT_EQ(SummaryList(summary, "gift message"), std::vector<std::string>{"A WEEK OF RINGS"}) << summary.substr(0, 4000);
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "ScreenClosing(GiftMessageScreen)"), 1) << summary.substr(0, 4000);
    const std::string saved = Saved(Path());
    EXPECT_EQ(std::stoi(SavedValue(saved, "RingBalance")), std::stoi(SavedValue(home, "RingBalance")) + 250);
    const ScreenLabels seen = LabelsOfScreens(summary, {"GiftMessageContent"});
    for (const char* text : {"A WEEK OF RINGS", "Welcome back, runner! Take these 250 rings for your next runs.", "RINGS", "CLAIM"})
        EXPECT_EQ(seen.shown.count(std::string("GiftMessageContent ") + text), 1u) << text << "\n" << summary.substr(0, 4000);
    EXPECT_EQ(seen.homeSeen, 0u);

    // Played again the same week, and on the first run's day, it stays shut.
    for (const char* day : {"2026-01-07T12:00:00Z", kJourneyDay}) {
        if (std::string(day) == kJourneyDay) {
            fs::remove_all(Path() / "home");
            fs::copy(played->Path() / "home", Path() / "home", fs::copy_options::recursive);
        }
        now = day;
        // The script's wait for the claim button runs out (status 3).
        const RunResult again = PlayUndrawn("gift-message.input", 700);
        EXPECT_EQ(again.status, 3) << day << " " << again.output;
        EXPECT_TRUE(SummaryList(Summary(), "gift message").empty()) << day << " " << Summary().substr(0, 4000);
    }
}

}  // namespace
}  // namespace homejourney
