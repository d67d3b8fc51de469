// The game on the screens a player holds: a phone upright (the player's
// default screen), the same phone turned, and a tablet. The content is laid
// out sideways, so every one of them shows it in landscape, whole, and the
// play button's tap lands on the button there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Runtime/Camera/GoldenImage.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace phonescreen {
namespace {

namespace fs = std::filesystem;
using namespace databuilder_test;

// The first run's opening: the home menu and its input choice answered,
// then the play button's tap.
constexpr int kFrames = 130;

RunResult PlayOpening(const TempFolder& folder, const std::string& screen) {
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "first-run.input";
    // No --screen at all for the default one.
    return RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_GAME_BUNDLE_DIR) + " --home " +
                      Quote((folder.Path() / "home").string()) + (screen.empty() ? "" : " --screen " + screen) +
                      " --frames " + std::to_string(kFrames) + " --now 2026-01-01T12:00:00Z --seed 7 --input " +
                      Quote(script.string()) + " --capture " + Quote(folder.Path().string()) + " --summary " +
                      Quote((folder.Path() / "summary.json").string()));
}

// Plays the script (Data/Game/Runs/NAME) for the frames on the home in
// folder at the phone's size in points, held upright (375x667, shown turned:
// 667x375), capturing only the frames given; extra options go after the
// clock, the seed and the input.
RunResult PlayAtPhoneSize(const TempFolder& folder, const std::string& name, int frames,
                          const std::vector<int>& captured, const std::string& extra = "",
                          const std::string& now = "2026-01-01T12:00:00Z") {
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / name;
    std::string list;
    for (int frame : captured) list += (list.empty() ? "" : ",") + std::to_string(frame);
    return gamerun::PlayGame(folder.Path(), frames,
                             "--now " + now + " --seed 7 --input " + Quote(script.string()) + extra +
                                 (list.empty() ? "" : " --capture " + Quote(folder.Path().string()) + " --capture-frames " + list),
                             ORVAN_GAME_BUNDLE_DIR, "375x667@1");
}

// The captured frame at the phone's size (667x375) as its golden has it;
// paint, when given, changes the frame first (as it changed the golden).
using Paint = std::function<void(golden::Image&)>;
void ExpectPhoneGolden(const TempFolder& folder, int frame, const char* name, const Paint& paint = {}) {
    SCOPED_TRACE(name);
    golden::Image image;
    ASSERT_TRUE(golden::ReadPNG((folder.Path() / gamerun::FrameName(frame)).string(), image)) << frame;
    ASSERT_EQ(image.width, 667);
    ASSERT_EQ(image.height, 375);
    if (paint) paint(image);
    EXPECT_EQ(golden::Check(name, image), "") << name;
}

// The map's ground on the results and the panel after them is drawn as its
// pieces come in, which differs from run to run: its rectangle (from the top
// left) is painted over, in the frame and in its golden; the distance label
// just below it stays in view.
void PaintMapGround(golden::Image& image) {
    for (int y = 98; y < 272; ++y)
        for (int x = 420; x < 570; ++x)
            for (int c = 0; c < 4; ++c) image.rgba[(size_t(y) * 667 + size_t(x)) * 4 + c] = c == 3 ? 255 : 128;
}

// A journey played at the phone's size on the home the first launch left,
// and the screens it shows, each as its golden has it two frames before the
// tap that leaves it (the first tap of that name), on the frame the tap was
// chosen for.
struct Shown {
    const char* tapped;  // the object whose tap leaves the screen
    int tap;             // the frame of that tap
    const char* golden;
    Paint paint = {};    // what is painted over first, in the frame as in the golden
};
struct Journey {
    const char* script;
    int frames;
    std::vector<Shown> shown;
    bool videoAds = false;                     // the ad service's video on hand, watched to its end
    std::string now = "2026-01-01T12:00:00Z";  // the clock at launch
    const char* before = nullptr;              // a script played first on the home, at the first launch's clock
    int beforeFrames = 0;
    int seed = 7;                              // the launch's seed
};

void ExpectJourneyGoldens(const Journey& journey) {
    SCOPED_TRACE(journey.script);
    TempFolder folder(std::string("phone-goldens-") + journey.script);
    const RunResult first = gamerun::FirstRunHome(folder.Path());
    ASSERT_EQ(first.status, 0) << first.output;
    if (journey.before != nullptr) {
        const RunResult before = PlayAtPhoneSize(folder, journey.before, journey.beforeFrames, {});
        ASSERT_EQ(before.status, 0) << before.output;
    }
    std::string extra = " --seed " + std::to_string(journey.seed);
    if (journey.videoAds) {
        std::ofstream(folder.Path() / "video.json") << R"({"video": true, "status": "completed"})";
        extra += " --video-ads " + Quote((folder.Path() / "video.json").string());
    }
    std::vector<int> captured;
    for (const Shown& shown : journey.shown) captured.push_back(shown.tap - 2);
    const RunResult run = PlayAtPhoneSize(folder, std::string(journey.script) + ".input", journey.frames, captured, extra,
                                          journey.now);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    for (const Shown& shown : journey.shown) {
        std::smatch found;
        const std::regex tap(std::string("tap-object ") + shown.tapped + "\",\\s*\"frame\": (\\d+)");
        ASSERT_TRUE(std::regex_search(summary, found, tap)) << shown.tapped;
        EXPECT_EQ(std::stoi(found[1]), shown.tap) << shown.tapped;
        ExpectPhoneGolden(folder, shown.tap - 2, shown.golden, shown.paint);
    }
}

TEST(PhoneScreen, EveryScreenShowsTheGameInLandscapeWholeAndItsPlayButtonTakesTheTap) {
    struct Case {
        const char* screen;  // "" the player's default, a phone held upright
        int width, height;   // the frame, in pixels
    };
    const Case cases[] = {{"", 1334, 750}, {"667x375@2", 1334, 750}, {"1024x768@2", 2048, 1536}};
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.screen ? c.screen : "default screen");
        TempFolder folder("phone-screen");
        const RunResult run = PlayOpening(folder, c.screen);
        ASSERT_EQ(run.status, 0) << run.output;
        const CapturedFrame home(folder.Path() / gamerun::FrameName(50));
        EXPECT_EQ(home.image.width, c.width);
        EXPECT_EQ(home.image.height, c.height);
        // The tap went where the button is, inside the turned screen (in
        // points), and started the run.
        const std::string summary = ReadText(folder.Path() / "summary.json");
        std::smatch at;
        ASSERT_TRUE(std::regex_search(summary, at,
                                      std::regex("tap-object PlayButton\",\\s*\"frame\": \\d+,\\s*\"x\": ([0-9.]+),"
                                                 "\\s*\"y\": ([0-9.]+)")))
            << summary;
        const double x = std::stod(at[1]), y = std::stod(at[2]);
        EXPECT_GT(x, 0);
        EXPECT_LT(x, c.width / 2);
        EXPECT_GT(y, 0);
        EXPECT_LT(y, c.height / 2);
        EXPECT_EQ(gamerun::EventCount(summary, "RunStarted"), 1u) << summary;
    }
}

// The first launch as a player holds it, at the phone's own size in points
// (667x375, turned to landscape): each screen the journey's contact sheet
// shows, as its golden has it. The frames are the contact sheet's: the
// input choice's question just before TOUCH closes it, the home just before
// PLAY's tap, the run a few seconds in, the revive offer, the results just
// before their tap, the panel after the run with its map just before MENU's
// tap, the home again.
TEST(PhoneScreen, TheFirstLaunchsScreensAtThePhonesSizeLookAsTheirGoldens) {
    TempFolder folder("phone-goldens");
    const std::pair<int, const char*> screens[] = {{51, "PhoneInputChoice"}, {85, "PhoneHome"},
                                                   {315, "PhoneRun"},        {767, "PhoneRevive"},
                                                   {839, "PhoneResults"},    {1705, "PhoneAfterRun"},
                                                   {1853, "PhoneHomeAgain"}};
    std::vector<int> frames;
    for (const auto& [frame, name] : screens) frames.push_back(frame);
    const RunResult run = PlayAtPhoneSize(folder, "first-run.input", 1853, frames);
    ASSERT_EQ(run.status, 0) << run.output;
    // The journey as the frames above were chosen for: its taps and the
    // run's start, offer and end on the same frames.
    const std::string summary = ReadText(folder.Path() / "summary.json");
    for (const char* tap : {"PlayButton\",\\s*\"frame\": 87", "ResultsTapButton\",\\s*\"frame\": 841",
                            "LeaveButton\",\\s*\"frame\": 1707"})
        EXPECT_TRUE(std::regex_search(summary, std::regex(std::string("tap-object ") + tap))) << tap;
    const std::vector<std::string> events = gamerun::SummaryList(summary, "events");
    for (const char* event : {"36 InputChoiceOpened", "53 InputChoiceClosed", "105 RunStarted", "722 ReviveOfferToggle",
                              "813 RunEnded"})
        EXPECT_NE(std::find(events.begin(), events.end(), event), events.end()) << event;
    for (const auto& [frame, name] : screens)
        ExpectPhoneGolden(folder, frame, name, frame == 839 || frame == 1705 ? Paint(PaintMapGround) : Paint());
}


// A tapped button dips in the frame of its tap (button-press.input, on the
// home the first launch left): the options' BACK and the home's PLAY, each
// tap's frame as its golden has it (the button at 90% of its size). A tap lasts
// one frame and both clicks leave their screen at the next, so that frame is
// the only one that can show the press.
TEST(PhoneScreen, ATappedButtonDipsInTheFrameOfItsTap) {
    const std::pair<const char*, const char*> taps[] = {{"OptionsBackButton", "PhoneOptionsBackPressed"},
                                                        {"PlayButton", "PhoneHomePlayPressed"}};
    // The taps' frames, from a first play (the run is the same each time).
    std::vector<int> tapped;
    {
        TempFolder folder("phone-press-frames");
        ASSERT_EQ(gamerun::FirstRunHome(folder.Path()).status, 0);
        const RunResult run = PlayAtPhoneSize(folder, "button-press.input", 600, {});
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string summary = ReadText(folder.Path() / "summary.json");
        for (const auto& [name, golden] : taps) {
            std::smatch found;
            ASSERT_TRUE(std::regex_search(summary, found, std::regex(std::string("tap-object ") + name + "\",\\s*\"frame\": (\\d+)")))
                << name;
            tapped.push_back(std::stoi(found[1]));
        }
    }
    TempFolder folder("phone-press");
    ASSERT_EQ(gamerun::FirstRunHome(folder.Path()).status, 0);
    std::vector<int> captured;
    for (int frame : tapped) captured.insert(captured.end(), {frame - 1, frame});
    const RunResult run = PlayAtPhoneSize(folder, "button-press.input", 600, captured);
    ASSERT_EQ(run.status, 0) << run.output;
    for (size_t i = 0; i < tapped.size(); ++i) {
        SCOPED_TRACE(taps[i].first);
        // The pressed frame is not the one before it (the button at rest).
        golden::Image before, pressed;
        ASSERT_TRUE(golden::ReadPNG((folder.Path() / gamerun::FrameName(tapped[i] - 1)).string(), before));
        ASSERT_TRUE(golden::ReadPNG((folder.Path() / gamerun::FrameName(tapped[i])).string(), pressed));
        EXPECT_NE(before.rgba, pressed.rgba);
        ExpectPhoneGolden(folder, tapped[i], taps[i].second);
    }
}

// A store row's price is a touch area over the row's pictures: a press on it
// dips the whole row in the frame of the tap (store-row-press.input, on the
// home the first launch left), as the menus' own buttons dip, and nothing
// else on the screen moves in that frame.
TEST(PhoneScreen, ATappedStoreRowDipsInTheFrameOfItsTap) {
    const std::string tap = "tap-object ItemsPage/Scroll/Grid/#2/RowBuy";
    int frame = 0;
    double x = 0, y = 0;
    {
        TempFolder folder("phone-row-press-frames");
        ASSERT_EQ(gamerun::FirstRunHome(folder.Path()).status, 0);
        const RunResult run = PlayAtPhoneSize(folder, "store-row-press.input", 200, {});
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string summary = ReadText(folder.Path() / "summary.json");
        std::smatch at;
        ASSERT_TRUE(std::regex_search(summary, at, std::regex(tap + "\",\\s*\"frame\": (\\d+),\\s*\"x\": ([0-9.]+),"
                                                                    "\\s*\"y\": ([0-9.]+)")))
            << summary;
        frame = std::stoi(at[1]);
        x = std::stod(at[2]);
        y = std::stod(at[3]);
    }
    TempFolder folder("phone-row-press");
    ASSERT_EQ(gamerun::FirstRunHome(folder.Path()).status, 0);
    const RunResult run = PlayAtPhoneSize(folder, "store-row-press.input", 200, {frame - 1, frame});
    ASSERT_EQ(run.status, 0) << run.output;
    golden::Image before, pressed;
    ASSERT_TRUE(golden::ReadPNG((folder.Path() / gamerun::FrameName(frame - 1)).string(), before));
    ASSERT_TRUE(golden::ReadPNG((folder.Path() / gamerun::FrameName(frame)).string(), pressed));
    ASSERT_EQ(before.width, pressed.width);
    ASSERT_EQ(before.height, pressed.height);
    // The pixels that changed, and the rectangle around them.
    int changed = 0, x0 = pressed.width, y0 = pressed.height, x1 = -1, y1 = -1;
    for (int py = 0; py < pressed.height; ++py)
        for (int px = 0; px < pressed.width; ++px) {
            const size_t i = (size_t(py) * size_t(pressed.width) + size_t(px)) * 4;
            if (std::equal(&before.rgba[i], &before.rgba[i] + 4, &pressed.rgba[i])) continue;
            ++changed;
            x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
        }
    // The row (356 x 76 of the 720 units the screen is high, its price 120
    // right of its centre) is about 185 x 40 pixels here, the tap on its price.
    const double unit = pressed.height / 720.0;
    EXPECT_GT(changed, 200);
    EXPECT_GE(x0, x - (120 + 178) * unit - 2);
    EXPECT_LE(x1, x + (178 - 120) * unit + 2);
    EXPECT_GE(y0, y - 38 * unit - 2);
    EXPECT_LE(y1, y + 38 * unit + 2);
}

// The home's own screens at the phone's size, on the home the first launch
// left: every home button's screen opened and backed out of by name
// (menus.input); the statistics, the missions, the boosts, the options, the
// info page (no page pushed: only its OK), the login calendar before its
// claim and the gift's notice after it, the daily challenges and the prize
// wheel before its spin, each as its golden has it once it stands open,
// just before the tap that leaves it.
TEST(PhoneScreen, TheHomesScreensAtThePhonesSizeLookAsTheirGoldens) {
    TempFolder folder("phone-home-goldens");
    const RunResult first = gamerun::FirstRunHome(folder.Path());
    ASSERT_EQ(first.status, 0) << first.output;
    const std::pair<int, const char*> screens[] = {
        {100, "PhoneStats"},    {200, "PhoneMissions"},  {290, "PhoneBoosts"},     {390, "PhoneOptions"}, {590, "PhoneInfo"},
        {690, "PhoneCalendar"}, {770, "PhoneDailyGift"}, {880, "PhoneChallenges"}, {980, "PhoneWheel"}};
    std::vector<int> frames;
    for (const auto& [frame, name] : screens) frames.push_back(frame);
    const RunResult run = PlayAtPhoneSize(folder, "menus.input", 1000, frames);
    ASSERT_EQ(run.status, 0) << run.output;
    // The frames above are the script's own only while its home button is
    // found on the second frame and every screen shows in its turn.
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(gamerun::FirstWaitFound(summary), 2) << summary;
    const std::vector<std::string> events = gamerun::SummaryList(summary, "menu events");
    for (const char* shown : {"PanelShown(Stats)", "PanelShown(Missions)", "PanelShown(BoostLoadout)",
                              "PanelShown(Options)", "ScreenClosing(StoreScreenPanel)", "ScreenClosing(InfoPageScreen)",
                              "ScreenClosing(CalendarPanel)", "ScreenClosing(RewardNoticeScreen)",
                              "ScreenClosing(ChallengesPanel)", "PanelShown(PrizeWheel)"})
        EXPECT_NE(std::find(events.begin(), events.end(), shown), events.end()) << shown;
    for (const auto& [frame, name] : screens) ExpectPhoneGolden(folder, frame, name);
}


// The store at the phone's size, with the ad service's video on hand
// (store.input, whose taps name the rows they buy from): the packs' and the
// items' tabs as their goldens have them, and the same purchases as on any
// other screen: the free gift's gems buy the coin bag, its coins the
// headstart, a video a second headstart.
TEST(PhoneScreen, TheStoreAtThePhonesSizeSellsWhatItsRowsSayAndLooksAsItsGoldens) {
    TempFolder folder("phone-store-goldens");
    const RunResult first = gamerun::FirstRunHome(folder.Path());
    ASSERT_EQ(first.status, 0) << first.output;
    std::ofstream(folder.Path() / "video.json") << R"({"video": true, "status": "completed"})";
    const RunResult run = PlayAtPhoneSize(folder, "store.input", 1000, {120, 150},
                                          " --video-ads " + Quote((folder.Path() / "video.json").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(gamerun::FirstWaitFound(summary), 2) << summary;
    EXPECT_EQ(gamerun::SummaryList(summary, "purchase events"),
              (std::vector<std::string>{
                  "StorePurchaseStarted(free_gift)", "CounterChanged(10, 0)", "StorePurchaseCompleted(free_gift, Succeeded)",
                  "StorePurchaseStarted(coins_small)", "CounterChanged(-10, 0)", "BalanceDelta(1500)",
                  "StorePurchaseCompleted(coins_small, Succeeded)", "StorePurchaseStarted(headstart)", "BalanceDelta(-500)",
                  "StorePurchaseCompleted(headstart, Succeeded)", "StorePurchaseStarted(video_headstart)",
                  "StorePurchaseCompleted(video_headstart, Pending)"}))
        << summary;
    ExpectPhoneGolden(folder, 120, "PhoneStorePacks");
    ExpectPhoneGolden(folder, 150, "PhoneStoreItems");
}

// The home's offers at the phone's size (promo-cards.input, whose taps name the
// row and the cards' buttons): the store's free gift, four plain cards, the
// helper pack's card with its three boosts, bought; the rewarded offer's
// claim, ten more cards (the pack's again, owned now), and the magnet's
// single offer with its price and BUY, bought; the two item cards as their
// goldens have them, just before their BUY. The script goes on to a run
// with the offer claimed (not played here).
TEST(PhoneScreen, TheOffersCardsAtThePhonesSizeSellWhatTheySayAndLookAsTheirGoldens) {
    TempFolder folder("phone-offers-goldens");
    const RunResult first = gamerun::FirstRunHome(folder.Path());
    ASSERT_EQ(first.status, 0) << first.output;
    std::ofstream(folder.Path() / "video.json") << R"({"video": true, "status": "completed"})";
    const RunResult run = PlayAtPhoneSize(folder, "promo-cards.input", 1680, {595, 1572},
                                          " --video-ads " + Quote((folder.Path() / "video.json").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    // The frames above are the script's own while its waits end where they
    // do on any screen: the home, the gift's screen, the pack's boosts', the
    // rewarded offer's, the magnet's purchase.
    const std::string summary = ReadText(folder.Path() / "summary.json");
    std::vector<int> found;
    const std::regex wait("\"found\": (\\d+)");
    for (auto i = std::sregex_iterator(summary.begin(), summary.end(), wait); i != std::sregex_iterator(); ++i)
        found.push_back(std::stoi((*i)[1]));
    EXPECT_EQ(found, (std::vector<int>{2, 179, 656, 716, 1633})) << summary;
    EXPECT_EQ(gamerun::SummaryList(summary, "promo cards"),
              (std::vector<std::string>{"shown promo_best", "shown PromoVideo", "shown promo_daily", "shown promo_upgrade",
                                        "shown promo_bundle", "buy helper_bundle", "shown promo_pace", "shown PromoVideo",
                                        "shown promo_best", "shown promo_character", "shown promo_daily",
                                        "shown promo_upgrade", "shown promo_bundle", "shown promo_pace", "shown PromoVideo",
                                        "shown promo_magnet", "buy boost_magnet"}))
        << summary;
    EXPECT_EQ(gamerun::SummaryList(summary, "purchase events"),
              (std::vector<std::string>{"StorePurchaseStarted(free_gift)", "CounterChanged(10, 0)",
                                        "StorePurchaseCompleted(free_gift, Succeeded)", "StorePurchaseStarted(helper_bundle)",
                                        "CounterChanged(-10, 0)", "StorePurchaseCompleted(helper_bundle, Succeeded)",
                                        "StorePurchaseStarted(rewardedofferitem)",
                                        "StorePurchaseCompleted(rewardedofferitem, Pending)",
                                        "StorePurchaseStarted(boost_magnet)", "BalanceDelta(-1)",
                                        "StorePurchaseCompleted(boost_magnet, Succeeded)"}))
        << summary;
    ExpectPhoneGolden(folder, 1572, "PhoneOfferMagnet");
    ExpectPhoneGolden(folder, 595, "PhoneOfferPack");
}

// The home's leaderboard at the phone's size for a player signed in to the
// platform (the --gamekit file's player, a friend with a photo and one
// without, their scores), on the home the first launch left, once the
// platform's page has filled its rows (leaderboard.input): the home with
// its rows as the golden has it.
TEST(PhoneScreen, TheHomesLeaderboardAtThePhonesSizeLooksAsItsGolden) {
    TempFolder folder("phone-leaderboard-golden");
    const RunResult first = gamerun::FirstRunHome(folder.Path());
    ASSERT_EQ(first.status, 0) << first.output;
    golden::Image photo{8, 8, std::vector<uint8_t>(8 * 8 * 4, 0)};
    for (size_t i = 0; i < photo.rgba.size(); i += 4) photo.rgba[i + 1] = 230, photo.rgba[i + 3] = 255;
    ASSERT_TRUE(golden::WritePNG((folder.Path() / "photo.png").string(), photo));
    std::ofstream(folder.Path() / "gamekit.txt")
        << "player Ada G:1\nuser Ada G:1\nfriend Bo G:2 photo=" << (folder.Path() / "photo.png").string()
        << "\nfriend Cy G:3\nleaderboard MainScore Main score\nscore MainScore 5000 1 G:2\n"
           "score MainScore 1200 2 G:1\nscore MainScore 900 3 G:3\ndelivery worker\n";
    const RunResult run = PlayAtPhoneSize(folder, "leaderboard.input", 160, {150},
                                          " --gamekit " + Quote((folder.Path() / "gamekit.txt").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectPhoneGolden(folder, 150, "PhoneLeaderboard");
}

// Screens that come over a run and after it, at the phone's size, each on
// the home the first launch left: the revive's token prompt with its price
// in rings over the halted run and the run-count notice over the results
// (revive.input); the prize wheel's free prize on its item screen and the
// paid spin's NOT ENOUGH (wheel.input, on the seed whose free spin wins
// the gem). Each as its golden has it, two
// frames before the tap that leaves it.
TEST(PhoneScreen, TheRevivesTokenPromptTheRunCountAndTheWheelsOutcomesAtThePhonesSizeLookAsTheirGoldens) {
    for (const Journey& journey :
         {Journey{"revive", 980, {{"BuyTokensButton", 388, "PhoneTokenPrompt"}, {"RunCountOkButton", 956, "PhoneRunCount"}}},
          Journey{"wheel", 700, {{"ItemGrantedAltOk", 502, "PhoneWheelPrize"}, {"CloseButton", 624, "PhoneWheelNotEnough"}},
                  false, "2026-01-01T12:00:00Z", nullptr, 0, gamerun::kWheelGemSeed}})
        ExpectJourneyGoldens(journey);
}

// The day after the first launch's day at the phone's size, on the home
// that day's calendar claim and run left (daily.input): the calendar with
// its second day claimed, and the challenge screen once it has granted the
// day's reward for the four tokens the day's runs collected
// (daily-relaunch.input). The store's video rings with the ad service's
// video watched to its end: the first reward's notice (store-video.input).
// The store's rest tab dragged to its last rows, each with its picture
// (store-more-list.input).
TEST(PhoneScreen, TheSecondDaysCalendarTheChallengeClaimTheStoreVideosNoticeAndTheRestTabsLastRowsAtThePhonesSizeLookAsTheirGoldens) {
    for (const Journey& journey :
         {Journey{"daily-relaunch", 2600,
                  {{"CalendarCloseButton", 140, "PhoneCalendarDayTwo"}, {"ChallengesCloseButton", 2513, "PhoneChallengesClaimed"}},
                  false, "2026-01-02T12:00:00Z", "daily.input", 1000},
          Journey{"store-video", 400, {{"PlainContinue", 289, "PhoneStoreVideoNotice"}}, true},
          Journey{"store-more-list", 400, {{"StoreCloseButton", 302, "PhoneStoreMoreEnd"}}, true}})
        ExpectJourneyGoldens(journey);
}

// Ten runs at the phone's size as far as the store's offer (ten-runs.input
// on the home the first launch left): back home after the stay's second run
// the cloud account reminder, closed by the wait before the play button
// (NO THANKS), and after the sixth run the store's offer, closed with its
// OK; each as its golden has it two frames before the tap that closes it.
TEST(PhoneScreen, TenRunsCloudReminderAndStoreOfferAtThePhonesSizeLookAsTheirGoldens) {
    TempFolder folder("phone-ten-runs-goldens");
    const RunResult first = gamerun::FirstRunHome(folder.Path());
    ASSERT_EQ(first.status, 0) << first.output;
    const RunResult run = PlayAtPhoneSize(folder, "ten-runs.input", 4500, {2302, 4346});
    ASSERT_EQ(run.status, 0) << run.output;
    // The frames above are the script's own while its waits begin and end
    // where they do: the reminder closed as the second run's wait for the
    // play button begins, the offer's OK tapped as soon as it takes touches.
    const std::string summary = ReadText(folder.Path() / "summary.json");
    std::vector<std::string> waits;
    const std::regex wait("wait-pressable (PlayButton|StoreOfferOk) 600 closing PopupCloseButton\",\\s*\"frame\": (\\d+),"
                          "\\s*\"found\": \\d+,\\s*\"closed\": (\\d+)");
    for (auto i = std::sregex_iterator(summary.begin(), summary.end(), wait); i != std::sregex_iterator(); ++i)
        waits.push_back((*i)[1].str() + " " + (*i)[2].str() + " closed " + (*i)[3].str());
    ASSERT_GE(waits.size(), 5u) << summary.substr(0, 3000);
    EXPECT_EQ(waits[1], "PlayButton 2304 closed 1");
    EXPECT_NE(std::find(waits.begin(), waits.end(), "StoreOfferOk 4347 closed 0"), waits.end());
    EXPECT_TRUE(std::regex_search(summary, std::regex("tap-object StoreOfferOk\",\\s*\"frame\": 4348")));
    ExpectPhoneGolden(folder, 2302, "PhoneCloudReminder");
    ExpectPhoneGolden(folder, 4346, "PhoneStoreOffer");
}

// The characters', the boosts' and the map's screens at the phone's size,
// each on the home the first launch left: the locked character's offer with
// its price (characters.input); the first boost's present and the boost
// given, the loadout with its three slots filled, the pause panel's device
// id over it and the pause panel before its resume (boosts.input); the panel
// after the run with the goal's distance on the map's banner (map.input).
TEST(PhoneScreen, TheCharactersTheBoostsAndTheMapsScreensAtThePhonesSizeLookAsTheirGoldens) {
    for (const Journey& journey :
         {Journey{"characters", 1100, {{"CharacterBuyButton", 681, "PhoneCharacterOffer"}}},
          Journey{"boosts", 1100,
                  {{"ContinueButton", 134, "PhoneBoostPresent"}, {"PlainContinue", 181, "PhoneBoostGiven"},
                   {"Panel/PlayButton", 439, "PhoneBoostLoadout"}, {"CloseButton", 671, "PhoneDeviceId"},
                   {"ResumeButton", 711, "PhonePause"}}},
          Journey{"map", 1625, {{"LeaveButton", 1096, "PhoneMapGoal", PaintMapGround}}}})
        ExpectJourneyGoldens(journey);
}

}  // namespace
}  // namespace phonescreen
