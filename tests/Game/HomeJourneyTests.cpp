// The home menus as a player meets them, played by the player on the shipped
// content from a home reached by play: the first run's own script on an
// empty home (Data/Game/Runs/first-run.input, as the first launches play
// it), then each journey's script of Data/Game/Runs on that home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace homejourney {
namespace {

namespace fs = std::filesystem;
using namespace databuilder_test;
using gamerun::SavedValue;
using gamerun::SummaryList;

fs::path Script(const std::string& name) { return fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / name; }

RunResult Launch(const fs::path& folder, const std::string& script, int frames, const std::string& more = "") {
    return gamerun::PlayGame(folder, frames,
                             "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(Script(script).string()) + " " + more,
                             ORVAN_GAME_BUNDLE_DIR, "320x240@1");
}

void ExpectNoScriptFault(const RunResult& run) {
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
}

std::string Saved(const fs::path& folder) { return ReadText(folder / "home" / "Documents" / "save.txt"); }

// The home after the first run, made once for the journeys and copied into
// each one's folder.
class HomeJourney : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        played = std::make_unique<TempFolder>("home-journey-first-run");
        const RunResult run = Launch(played->Path(), "first-run.input", 1700);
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
    RunResult Play(const std::string& script, int frames, const std::string& more = "") const {
        return Launch(Path(), script, frames, "--capture " + Quote(Capture().string()) + " " + more);
    }

    static inline std::unique_ptr<TempFolder> played;
    std::unique_ptr<TempFolder> folder;
};

// The loudness of a WAV file's samples (16-bit), from the second half of a
// second on (the mix's first frames are silent either way).
double Loudness(const fs::path& wav) {
    const std::string bytes = ReadText(wav);
    if (bytes.size() <= 44) return 0;
    double sum = 0;
    size_t n = 0;
    for (size_t at = 44 + 44100 * 2; at + 1 < bytes.size(); at += 2, ++n) {
        const int16_t v = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
        sum += static_cast<double>(v) * v;
    }
    return n == 0 ? 0 : std::sqrt(sum / static_cast<double>(n));
}

// Options from the home screen: the music switched off and back again to
// home, the switch saved under its key; the next launch plays no music at
// all and its options show the switch still off (its ON mark gone), where a
// home whose music was never switched off plays it.
TEST_F(HomeJourney, MusicSwitchedOffInTheOptionsStaysOffAfterARelaunch) {
    const RunResult off = Play("options.input", 200);
    ASSERT_EQ(off.status, 0) << off.output;
    ExpectNoScriptFault(off);
    EXPECT_EQ(SummaryList(Summary(), "menu events"),
              (std::vector<std::string>{"PanelShown(Home)", "PanelShown(Options)", "PanelShown(Home)"}));
    EXPECT_EQ(SavedValue(Saved(Path()), "MusicOn"), "0");
    EXPECT_EQ(SavedValue(Saved(Path()), "SfxOn"), "1");
    // The options replace the home: its pane covers the whole picture.
    const CapturedFrame options(Capture() / gamerun::FrameName(90));
    EXPECT_EQ(options.At(20, 120), (std::array<int, 3>{24, 34, 52}));

    const fs::path relaunch = Path() / "relaunch";
    fs::create_directories(relaunch / "capture");
    fs::copy(Path() / "home", relaunch / "home", fs::copy_options::recursive);
    const RunResult again = Launch(relaunch, "options-relaunch.input", 120,
                                   "--capture " + Quote((relaunch / "capture").string()) + " --audio-out " +
                                       Quote((relaunch / "mix.wav").string()));
    ASSERT_EQ(again.status, 0) << again.output;
    ExpectNoScriptFault(again);
    EXPECT_EQ(Loudness(relaunch / "mix.wav"), 0.0);
    // The music's switch shows off, the sound's on: only the second ON mark.
    const auto lit = [](const CapturedFrame& frame, int y) {
        int count = 0;
        for (int x = 200; x < 230; ++x)
            for (int dy = -4; dy <= 4; ++dy) count += frame.At(x, y + dy)[0] > 150;
        return count;
    };
    const CapturedFrame shown(relaunch / "capture" / gamerun::FrameName(110));
    EXPECT_EQ(lit(shown, 177), 0);  // beside MUSIC (120 + 170 / 3 from the bottom)
    EXPECT_GT(lit(shown, 150), 0);  // beside SOUND

    const fs::path fresh = Path() / "fresh";
    fs::create_directories(fresh);
    fs::copy(played->Path() / "home", fresh / "home", fs::copy_options::recursive);
    const RunResult music = Launch(fresh, "options-relaunch.input", 120,
                                   "--audio-out " + Quote((fresh / "mix.wav").string()));
    ASSERT_EQ(music.status, 0) << music.output;
    EXPECT_GT(Loudness(fresh / "mix.wav"), 1000.0);
}

// The boosts from the home screen: three bought for a ring each fill the
// three slots, the run's start buys them and the run carries them, each
// spent (the rows' units back to 0); the pause panel's home button ends the
// run, back home.
TEST_F(HomeJourney, BoostsBoughtOnTheLoadoutAreUsedInTheNextRunAndSpent) {
    const int rings = std::stoi(SavedValue(Saved(Path()), "RingBalance"));
    ASSERT_GE(rings, 3);
    const RunResult run = Play("boosts.input", 700);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    const std::string summary = Summary();
    const std::vector<std::string> menus = SummaryList(summary, "menu events");
    ASSERT_GE(menus.size(), 2u);
    EXPECT_EQ(menus[1], "PanelShown(BoostLoadout)");
    EXPECT_EQ(SummaryList(summary, "flow states"), (std::vector<std::string>{"0 → 1", "1 → 2", "2 → 3", "3 → 1"}));
    std::vector<std::string> bought, started;
    for (const std::string& line : SummaryList(summary, "analytics relay")) {
        if (line.rfind("ItemBought(", 0) == 0) bought.push_back(line.substr(line.find("boughtItemId=")));
        if (line.rfind("RunStart(", 0) == 0) started.push_back(line);
    }
    ASSERT_EQ(bought.size(), 3u) << summary;
    EXPECT_EQ(bought[0].substr(0, 29), "boughtItemId=boost_head_start");
    EXPECT_EQ(bought[1].substr(0, 25), "boughtItemId=boost_magnet");
    EXPECT_EQ(bought[2].substr(0, 25), "boughtItemId=boost_shield");
    ASSERT_EQ(started.size(), 1u) << summary;
    EXPECT_NE(started[0].find("equipped=Row11|Row12|Row13"), std::string::npos) << started[0];
    // No notice of the purchases stopped the run: from the last present's
    // close to the pause button's panel no screen opened, and the pause
    // panel's home button led home.
    const auto pause = std::find(menus.begin(), menus.end(), "PanelShown(Pause)");
    ASSERT_NE(pause, menus.end()) << summary;
    EXPECT_EQ(*(pause - 1), "MenuClosed") << summary;
    ASSERT_NE(pause + 1, menus.end()) << summary;
    EXPECT_EQ(*(pause + 1), "PanelShown(Home)") << summary;
    const std::string saved = Saved(Path());
    EXPECT_EQ(std::stoi(SavedValue(saved, "RingBalance")), rings - 3);
    for (const char* row : {"Row11", "Row12", "Row13"}) EXPECT_EQ(SavedValue(saved, row).substr(0, 4), "3,0,") << row;
    // The loadout covers the home while it shows.
    const CapturedFrame loadout(Capture() / gamerun::FrameName(95));
    EXPECT_EQ(loadout.At(20, 120), (std::array<int, 3>{24, 34, 52}));
}

// Every home button's screen once, back home each time: the navigator's
// panels replace the home (each shown after the one before has hidden), the
// menu screens come and go over the cover, and the home is back at the end.
TEST_F(HomeJourney, EachHomeButtonOpensItsScreenAndBackReturnsHome) {
    const RunResult run = Play("menus.input", 1050);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptFault(run);
    EXPECT_EQ(SummaryList(Summary(), "menu events"),
              (std::vector<std::string>{
                  "PanelShown(Home)", "PanelShown(Stats)", "PanelShown(Home)", "PanelShown(Missions)",
                  "PanelShown(Home)", "PanelShown(BoostLoadout)", "PanelShown(Home)", "PanelShown(Options)",
                  "PanelShown(Home)", "MenuOpened", "ScreenClosing(StoreScreenPanel)", "MenuClosed", "MenuOpened",
                  "ScreenClosing(InfoPageScreen)", "MenuClosed", "MenuOpened", "ScreenClosing(CalendarPanel)",
                  "ScreenClosing(RewardNoticeScreen)", "MenuClosed", "MenuOpened", "ScreenClosing(ChallengesPanel)",
                  "MenuClosed", "PanelShown(PrizeWheel)", "PanelShown(Home)"}));
    // While the store shows, the cover hides the home (its left edge is the
    // cover's plain pane); once back, the home's sky is there again.
    EXPECT_EQ(CapturedFrame(Capture() / gamerun::FrameName(480)).At(5, 60), (std::array<int, 3>{24, 34, 52}));
    EXPECT_NE(CapturedFrame(Capture() / gamerun::FrameName(1049)).At(5, 60), (std::array<int, 3>{24, 34, 52}));
}

}  // namespace
}  // namespace homejourney
