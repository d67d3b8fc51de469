// The home menu, the results and the screens the home's buttons open, laid
// out as a player sees them on the phone's and the tablet's screen and at
// 320x240: the
// first launch's journey (Data/Game/Runs/first-run.input, as scripts/run
// plays it), then every home button's screen on the home it left
// (menus.input), the screens opened over the home's cover by the daily
// gift, the store, the offers and the prize wheel (daily.input, store.input,
// promo-cards.input, wheel.input), and the revive's token prompt over a run
// (revive.input). And the in-run HUD over the runs after the first.
// The menus' and the HUD's labels are read from the run summary's "label layout". No two
// labels a player sees may cross, and none may leave the screen; a label
// hidden whole under an opaque pane drawn above it (the home's, under the
// cover) is not seen. Their pictures (the buttons' plates and icons, the
// counters' badges, the cards and backdrops) are read from its "widget
// layout": none may leave the screen or lie over another widget but as
// meant (labellayout::IntendedOverlap).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/LabelLayout.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace screenlayout {
namespace {

namespace fs = std::filesystem;
using namespace databuilder_test;

using labellayout::Cross;
using labellayout::Describe;
using labellayout::Intended;
using labellayout::LaidOutLabel;
using labellayout::Snapshot;
using labellayout::Snapshots;

// The layout is in the UI roots' units (720 high, the width by the
// screen's shape), so a screen at one pixel a point lays it out as at two.
struct Screen {
    const char* option;  // the player's --screen
    double aspect;       // the frames' width over their height, turned to landscape
};

class ScreenLayout : public ::testing::TestWithParam<Screen> {};

// Every label of the layout inside the screen (the UI root is 720 units
// high, its width by the screen's shape), none over another but where
// meant, and none showing the string tables' missing-text marker.
void ExpectWholeAndApart(const Snapshot& shown, double aspect) {
    const double halfWidth = 360 * aspect, halfHeight = 360;
    const std::vector<LaidOutLabel>& labels = shown.labels;
    for (size_t i = 0; i < labels.size(); ++i) {
        const LaidOutLabel& a = labels[i];
        EXPECT_EQ(a.text.find("#MISSING["), std::string::npos) << Describe(a);
        EXPECT_TRUE(a.x0 >= -halfWidth && a.x1 <= halfWidth && a.y0 >= -halfHeight && a.y1 <= halfHeight)
            << "off screen: " << Describe(a);
        for (size_t j = i + 1; j < labels.size(); ++j)
            if (!Intended(a, labels[j]))
                EXPECT_FALSE(Cross(a, labels[j])) << Describe(a) << " crosses " << Describe(labels[j]);
    }
}

// Every picture of the play's widget layouts on the screen and over no
// other widget but as meant; each fault once, with the first frame it
// shows in.
void ExpectWidgetsWholeAndApart(const std::string& summary, double aspect) {
    const std::vector<labellayout::WidgetSnapshot> snapshots = labellayout::WidgetSnapshots(summary);
    ASSERT_FALSE(snapshots.empty());
    std::vector<std::string> faults;
    for (const labellayout::WidgetSnapshot& shown : snapshots)
        for (const std::string& fault : labellayout::WidgetFaults(shown, aspect))
            if (std::none_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.ends_with(": " + fault); }))
                faults.push_back("frame " + std::to_string(shown.frame) + ": " + fault);
    std::string listed;
    for (const std::string& fault : faults) listed += fault + "\n";
    EXPECT_TRUE(faults.empty()) << listed;
}

// The revive offer comes up as the run pauses, and the HUD leaves in the
// same frame: no HUD label shows while the offer's do, so the offer reads
// on its card alone (which lets a little of the run show through).
void ExpectTheReviveOfferClearOfTheHud(const std::vector<Snapshot>& snapshots) {
    for (const Snapshot& shown : snapshots) {
        const auto offer = [](const LaidOutLabel& l) { return l.path.starts_with("Run Panels/ReviveOffer/"); };
        if (std::none_of(shown.labels.begin(), shown.labels.end(), offer)) continue;
        for (const LaidOutLabel& label : shown.labels)
            EXPECT_FALSE(label.path.starts_with("UI Root/Hud/"))
                << "frame " << shown.frame << ": " << Describe(label) << " with the revive offer";
    }
}

// Every snapshot's labels whole and apart, and among them the labels of
// each screen named (a label's path up to its second name: its root and
// its screen).
void ExpectEveryLayoutWholeAndApart(const std::vector<Snapshot>& snapshots, double aspect,
                                    const std::vector<std::string>& screensShown) {
    std::vector<std::string> screens;
    for (const Snapshot& shown : snapshots) {
        SCOPED_TRACE("the labels of frame " + std::to_string(shown.frame));
        ExpectWholeAndApart(shown, aspect);
        for (const LaidOutLabel& label : shown.labels) {
            const std::string screen = label.path.substr(0, label.path.find('/', label.path.find('/') + 1));
            if (std::find(screens.begin(), screens.end(), screen) == screens.end()) screens.push_back(screen);
        }
    }
    for (const std::string& screen : screensShown)
        EXPECT_NE(std::find(screens.begin(), screens.end(), screen), screens.end()) << screen;
}

// Plays Data/Game/Runs/SCRIPT.input on the home in folder at the screen
// given (extra options after the clock, the seed and the input).
RunResult PlayOnTheHome(const fs::path& folder, const std::string& script, int frames, const std::string& extra,
                        const char* screen) {
    const fs::path path = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / (script + ".input");
    return gamerun::PlayGame(folder, frames, "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(path.string()) + extra,
                             ORVAN_GAME_BUNDLE_DIR, screen);
}

// A folder named for the journey beside the home in folder, with a copy of
// that home.
fs::path CopyOfTheHome(const fs::path& folder, const std::string& journey) {
    const fs::path played = folder / journey;
    fs::create_directories(played);
    fs::copy(folder / "home", played / "home", fs::copy_options::recursive);
    return played;
}

TEST_P(ScreenLayout, TheHomeMenuTheResultsAndTheHomesScreensShowEveryLabelWholeOnScreenAndNoneOverAnother) {
    TempFolder folder("screen-layout");
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "first-run.input";
    constexpr int kFrames = 1840;
    const RunResult run = gamerun::PlayGame(folder.Path(), kFrames,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()),
                                            ORVAN_GAME_BUNDLE_DIR, GetParam().option);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<Snapshot> snapshots = Snapshots(summary);
    ASSERT_FALSE(snapshots.empty()) << summary;

    // The frames a person looks at: the home menu, the results and the
    // panel after the run, each just before the script taps on; and the
    // home menu again at the end.
    std::vector<std::pair<std::string, int>> looks;
    const std::regex tap("\"text\": \"frame \\d+ tap-object (\\w+)\",\\s*\"frame\": (\\d+)");
    for (auto i = std::sregex_iterator(summary.begin(), summary.end(), tap); i != std::sregex_iterator(); ++i)
        looks.emplace_back((*i)[1], std::stoi((*i)[2]) - 2);
    looks.emplace_back("the end", kFrames);
    const std::vector<std::string> expected = {"PlayButton", "ResultsTapButton", "LeaveButton", "the end"};
    ASSERT_EQ(looks.size(), expected.size()) << summary;

    for (const auto& [before, frame] : looks) {
        const auto shown = std::find_if(snapshots.rbegin(), snapshots.rend(),
                                        [frame](const Snapshot& s) { return s.frame <= frame; });
        ASSERT_NE(shown, snapshots.rend()) << before;
        SCOPED_TRACE("before " + before + ", the labels of frame " + std::to_string(shown->frame));
        EXPECT_GE(shown->labels.size(), 5u);
    }
    // And every layout shown on the way: the input choice, the revive
    // offer over the run, the results, the map's reward notices over the
    // panel after the run, the home again.
    ExpectEveryLayoutWholeAndApart(snapshots, GetParam().aspect,
                                   {"MenuScreens/PromptScreens", "Run Panels/ReviveOffer", "Results/Screen",
                                    "Post Run/Panel", "MenuScreens/RewardNotice", "Menu UI/Home"});
    ExpectTheReviveOfferClearOfTheHud(snapshots);
    ExpectWidgetsWholeAndApart(summary, GetParam().aspect);

    // The map's next reward, as the banner last announced it: the reveal
    // carried the marker over five stages to 238 m, and the next reward,
    // the magnet, lies 18 m and a fraction beyond (not the first stage's
    // "0 m", where the reveal began), told beside its icon on the label
    // kept for messages with one. The banner alone says it: no other label
    // of the map repeats a text of the banner's while it shows.
    std::string banner;
    for (const Snapshot& shown : snapshots)
        for (const LaidOutLabel& label : shown.labels)
            if (label.path.find("/MapView/Banner/Box/") != std::string::npos && label.text.rfind("Next reward", 0) == 0)
                banner = label.path.substr(label.path.rfind('/') + 1) + ": " + label.text;
    EXPECT_EQ(banner, "IconText: Next reward in 18 m");
    for (const Snapshot& shown : snapshots)
        for (const LaidOutLabel& label : shown.labels)
            if (label.path.find("/MapView/") != std::string::npos && label.text.rfind("Next reward", 0) == 0)
                EXPECT_TRUE(label.path.ends_with("/MapView/Banner/Box/Text") || label.path.ends_with("/MapView/Banner/Box/IconText"))
                    << "frame " << shown.frame << ": " << Describe(label);

    // Every home button's screen on the home the first launch left, and
    // back home each time: every layout shown on the way, from the home's
    // replacements (the statistics, the missions, the boosts, the options,
    // the store, the daily challenges, the prize wheel) to the home again.
    fs::create_directories(folder.Path() / "menus");
    fs::rename(folder.Path() / "home", folder.Path() / "menus" / "home");
    const fs::path menus = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "menus.input";
    const RunResult visit = gamerun::PlayGame(folder.Path() / "menus", 1050,
                                              "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(menus.string()),
                                              ORVAN_GAME_BUNDLE_DIR, GetParam().option);
    ASSERT_EQ(visit.status, 0) << visit.output;
    const std::string visited = ReadText(folder.Path() / "menus" / "summary.json");
    ExpectEveryLayoutWholeAndApart(Snapshots(visited), GetParam().aspect,
                                   {"Menu UI/Home", "Menu UI/Stats", "Menu UI/Missions", "Boost Loadout/Panel",
                                    "Options/Screen", "StoreScreen/Store", "DailyScreens/Challenges",
                                    "Menu UI/PrizeWheel"});
    ExpectWidgetsWholeAndApart(visited, GetParam().aspect);
}

// The screens a returning player opens over the menus' cover: the daily
// gift's calendar and notice (then a run, its results and the notices over
// them), the store's tabs and what it sells, its rest tab dragged to its
// last rows, the offers' cards, the store
// opened while a purchase awaits its payment (its buttons' LATER), and the
// prize wheel's NOT ENOUGH after its free spin; and over a run, the revive
// offer's token prompt, then the run-count notice over the results. Each is
// seen while the screen it opened from lies covered under it (the prompt,
// on its dark card, over the run, where nothing is laid out), and each
// shows its labels whole and apart. The scripts tap what they name, so
// they play as shipped at either size.
TEST_P(ScreenLayout, TheScreensOverTheHomesCoverShowEveryLabelWholeOnScreenAndNoneOverAnother) {
    TempFolder folder("screen-layout-covered");
    const RunResult first = PlayOnTheHome(folder.Path(), "first-run", 1700, "", GetParam().option);
    ASSERT_EQ(first.status, 0) << first.output;
    std::ofstream(folder.Path() / "video.json") << R"({"video": true, "status": "completed"})";
    struct Journey {
        const char* script;
        bool video;          // the ad service's video on hand, watched to its end
        const char* shown;   // a label of the screen it opens over the cover
        const char* under;   // a label of the screen it opened from, covered meanwhile (none over a run)
        int frames = 1000;
        const char* extra = "";  // more of the player's options
        int seed = 7;            // the launch's seed
    };
    constexpr const char* kPlay = "Menu UI/Home/PlayButton";
    // The offers' journey to its end: its run after the rewarded offer's
    // claim, and the home again with the offer's cool-down beside the
    // pack's badge.
    for (const Journey& journey : {Journey{"daily", false, "DailyScreens/Calendar/CalendarTitle", kPlay},
                                   Journey{"store", true, "StoreScreen/Store/StoreCloseButton", kPlay},
                                   Journey{"store-more-list", true, "StoreScreen/Store/StoreCloseButton", kPlay, 400},
                                   Journey{"promo-cards", true, "MenuScreens/PromoCardItem/Title", kPlay, 2400},
                                   Journey{"store-offer-switch", false, "StoreScreen/Store/StoreCloseButton", kPlay, 800,
                                           " --purchase-hold 300"},
                                   Journey{"wheel", false, "MenuScreens/InfoPage/Title", "Menu UI/PrizeWheel/Wheel/Title", 1000,
                                           "", gamerun::kWheelGemSeed},
                                   Journey{"revive", false, "Run Panels/TokenPrompt/Need", nullptr}}) {
        SCOPED_TRACE(journey.script);
        const fs::path played = CopyOfTheHome(folder.Path(), journey.script);
        const RunResult run = PlayOnTheHome(
            played, journey.script, journey.frames,
            (journey.video ? " --video-ads " + Quote((folder.Path() / "video.json").string()) : std::string()) +
                journey.extra + " --seed " + std::to_string(journey.seed),
            GetParam().option);
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string summary = ReadText(played / "summary.json");
        // The store opened three times, the second while the ring bag's
        // payment is awaited: its taps by name buy the gift and the bag at
        // this size too, so the offer's button is unoffered only then.
        if (std::string(journey.script) == "store-offer-switch") {
            std::vector<std::string> switched;
            for (const auto& [frame, state] : gamerun::FramedEntries(summary, "store offer switch")) switched.push_back(state);
            EXPECT_EQ(switched, (std::vector<std::string>{"BuyButton offered", "BuyButton unoffered", "BuyButton offered"}))
                << summary;
        }
        bool overTheCover = false;
        for (const Snapshot& shown : Snapshots(summary)) {
            SCOPED_TRACE("the labels of frame " + std::to_string(shown.frame));
            ExpectWholeAndApart(shown, GetParam().aspect);
            const auto has = [](const std::vector<LaidOutLabel>& labels, const std::string& path) {
                return std::any_of(labels.begin(), labels.end(), [&](const LaidOutLabel& l) { return l.path == path; });
            };
            overTheCover = overTheCover ||
                           (has(shown.labels, journey.shown) &&
                            (journey.under == nullptr || (has(shown.covered, journey.under) && !has(shown.labels, journey.under))));
        }
        EXPECT_TRUE(overTheCover) << journey.shown;
        ExpectWidgetsWholeAndApart(summary, GetParam().aspect);
        // The rest tab's last row, the running boots, shown whole with its
        // own picture where the drags reach it (the phone's and the small
        // screen's; on the tablet's they stop short of it).
        if (std::string(journey.script) == "store-more-list" && std::string(GetParam().option) != "1024x768@1") {
            bool boots = false;
            for (const labellayout::WidgetSnapshot& shown : labellayout::WidgetSnapshots(summary))
                for (const labellayout::LaidOutWidget& widget : shown.widgets)
                    boots = boots || (widget.path.starts_with("StoreScreen/Store/MorePage/") && widget.what == "texture running_boots" &&
                                      widget.y1 - widget.y0 >= 48);
            EXPECT_TRUE(boots) << summary.substr(0, 2000);
        }
    }
}

// The screens of the characters', the boosts' and the map's journeys, each
// on the home the first launch left, their scripts naming what they tap:
// the store and the bought coins' screens, the locked character's offer
// and the pause panel (characters.input); the boost loadout, each first
// choice's present and the boost given, the pause panel, its device id's
// screen and the count back in (boosts.input); the results, the panel after
// the run with its map and the reward notices over it (map.input); the
// store after the guided second run, which leaves the demo pack current, its
// items tab listing the pack's spring boots (store-pack.input). Every
// layout shown on the way has its labels whole and apart and every picture
// its own.
TEST_P(ScreenLayout, TheCharactersTheBoostsTheMapAndThePacksStoreScreensShowEveryLabelWholeOnScreenAndNoneOverAnother) {
    TempFolder folder("screen-layout-journeys");
    const RunResult first = PlayOnTheHome(folder.Path(), "first-run", 1700, "", GetParam().option);
    ASSERT_EQ(first.status, 0) << first.output;
    struct Journey {
        const char* script;
        int frames;
        std::vector<std::string> screens;
    };
    const Journey journeys[] = {
        {"characters", 1100,
         {"Menu UI/Home", "StoreScreen/Store", "MenuScreens/PurchasedItem", "MenuScreens/CharacterOffer",
          "Menu UI/PauseMenu", "Options/Panel"}},
        {"boosts", 1100,
         {"Boost Loadout/Panel", "MenuScreens/GrantedItemContent", "MenuScreens/RewardNotice", "Menu UI/PauseMenu",
          "Options/Panel", "MenuScreens/DeviceIdContent", "Run Panels/Countdown"}},
        {"map", 1625, {"Results/Screen", "Post Run/Panel", "MenuScreens/RewardNotice", "Menu UI/Home"}},
        {"store-pack", 2000, {"UI Root/Hud", "Menu UI/Home", "StoreScreen/Store"}},
    };
    for (const Journey& journey : journeys) {
        SCOPED_TRACE(journey.script);
        const fs::path played = CopyOfTheHome(folder.Path(), journey.script);
        const RunResult run = PlayOnTheHome(played, journey.script, journey.frames, "", GetParam().option);
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string summary = ReadText(played / "summary.json");
        const std::vector<Snapshot> snapshots = Snapshots(summary);
        ExpectEveryLayoutWholeAndApart(snapshots, GetParam().aspect, journey.screens);
        ExpectWidgetsWholeAndApart(summary, GetParam().aspect);
        if (std::string(journey.script) == "store-pack")
            EXPECT_TRUE(std::any_of(snapshots.begin(), snapshots.end(), [](const Snapshot& s) {
                return std::any_of(s.labels.begin(), s.labels.end(), [](const LaidOutLabel& l) {
                    return l.path.starts_with("StoreScreen/Store/ItemsPage/") && l.text == "FOR THE SPRING DASH";
                });
            })) << summary.substr(0, 2000);
    }
}

// The in-run HUD over the runs a player past the first launch meets: the
// boss's guided run on the home the first launch left (its banner,
// result and missed window beside the pick-up pop-ups, the meter's FULL,
// the revive offer over the run), then on the home it left the boosts'
// bonuses (the tally's count and multiplier beside the meter's READY) and
// the zone's boss met again (the daily challenges' page, the boss beaten
// beside the bonus pop-up). Every layout shown has its labels whole and
// apart, the HUD's among them, and none of the HUD's with the revive
// offer. Each script names what it taps, so each plays alike at both
// sizes.
TEST_P(ScreenLayout, TheRunsHudShowsEveryLabelWholeOnScreenAndNoneOverAnother) {
    TempFolder folder("screen-layout-hud");
    const RunResult first = PlayOnTheHome(folder.Path(), "first-run", 1700, "", GetParam().option);
    ASSERT_EQ(first.status, 0) << first.output;
    struct Journey {
        const char* script;
        int frames;
        std::vector<std::string> shown;  // HUD labels the run shows (path ends)
    };
    const Journey journeys[] = {
        {"guided-second-run", 5000,
         {"Hud/Counter", "Hud/Score", "Hud/ScoreMultiplier", "Hud/ZoneMarkers/Zone0", "Hud/Tutorial/PanelA",
          "Hud/Tutorial/PanelB/Score", "Hud/Tutorial/PanelD", "Hud/PopupTemplate(Clone)/Mover/Text",
          "Hud/Meter/Gauge/Full/Text", "Run Panels/ReviveOffer/PaidOnly1Shown"}},
        {"boost-bonuses", 1700, {"Hud/TallyStart/Tally", "Hud/TallyStart/TallyMultiplier"}},
        {"zone-boss-run", 2400,
         {"Hud/ChallengesPage/Time", "Hud/ChallengesPage/Count", "Hud/Meter/Gauge/MeterReady",
          "Hud/Tutorial/PanelB/Result"}},
    };
    fs::path home = folder.Path();
    for (const Journey& journey : journeys) {
        SCOPED_TRACE(journey.script);
        const fs::path played = CopyOfTheHome(home, journey.script);
        const fs::path script = std::string(journey.script) == "guided-second-run"
                                    ? fs::path(ORVAN_SOURCE_DIR) / "tests" / "Game" / "guided-second-run.input"
                                    : fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / (std::string(journey.script) + ".input");
        const RunResult run = gamerun::PlayGame(played, journey.frames,
                                                "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()),
                                                ORVAN_GAME_BUNDLE_DIR, GetParam().option);
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string summary = ReadText(played / "summary.json");
        const std::vector<Snapshot> snapshots = Snapshots(summary);
        ExpectEveryLayoutWholeAndApart(snapshots, GetParam().aspect, {"UI Root/Hud"});
        ExpectTheReviveOfferClearOfTheHud(snapshots);
        ExpectWidgetsWholeAndApart(summary, GetParam().aspect);
        // The zone's script taps the send-off's targets by name: all four
        // are hit at either size, and the run goes on as at the phone's.
        if (std::string(journey.script) == "zone-boss-run")
            EXPECT_NE(summary.find("ended, hits 4"), std::string::npos) << summary;
        for (const std::string& label : journey.shown)
            EXPECT_TRUE(std::any_of(snapshots.begin(), snapshots.end(), [&](const Snapshot& s) {
                return std::any_of(s.labels.begin(), s.labels.end(),
                                   [&](const LaidOutLabel& l) { return l.path.ends_with(label); });
            })) << label;
        if (home == folder.Path()) home = played;
    }
}

// The phone, the tablet and the small screen the other journeys' tests
// play at (the tablet's shape, its labels a few pixels high).
INSTANTIATE_TEST_SUITE_P(PhoneTabletAndSmall, ScreenLayout,
                         ::testing::Values(Screen{"375x667@1", 667.0 / 375.0}, Screen{"1024x768@1", 1024.0 / 768.0},
                                           Screen{"320x240@1", 320.0 / 240.0}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.index == 0 ? "Phone" : info.index == 1 ? "Tablet" : "Small");
                         });

}  // namespace
}  // namespace screenlayout
