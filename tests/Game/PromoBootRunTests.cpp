// The promotions on the boot road. With the configuration's promotion
// message section holding its title and text in two languages, the main
// menu's occasion shows the message through its trigger, with the English
// title in the frame; the summary lists the trigger and the title, and the
// save file holds the trigger's last show as UTC text. With the promotion
// link switched on, its screen shows, the link opens and the return to
// the game rewards the visit once, each step reported to analytics.
// Without either in the configuration, neither shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace promoboot {
namespace {

using namespace databuilder_test;

void ExpectClean(const RunResult& run) {
    gamerun::ExpectNoScriptFault(run);
}

// The summary's list under the key holds one entry, containing the text.
void ExpectOneEntry(const std::string& summary, const std::string& key, const std::string& text) {
    const std::vector<std::string> entries = gamerun::SummaryList(summary, key);
    ASSERT_EQ(entries.size(), 1u) << key << "\n" << summary;
    EXPECT_NE(entries[0].find(text), std::string::npos) << key << "\n" << summary;
}

// The yellow pixels of the frame in the box (x from the left, y from the
// bottom of the frame).
int YellowPixels(const CapturedFrame& frame, int x0, int x1, int y0, int y1) {
    int yellow = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            yellow += c[0] > 190 && c[1] > 160 && c[2] < 140;
        }
    return yellow;
}

// The captured frame of the run's first menu opening, plus the offset.
CapturedFrame FrameAfterTheMenuOpened(const fs::path& folder, const std::string& summary, int offset) {
    return CapturedFrame(folder / gamerun::FrameName(gamerun::FirstEventFrame(summary, "MenuOpened") + offset));
}

// Plays the bundle with the script (written into the folder) on a small
// screen from the first day of 2026, its frames captured into the folder.
RunResult PlayScript(const TempFolder& folder, const fs::path& bundle, const std::string& script, int frames = 800) {
    folder.Write("run.input", script);
    return gamerun::PlayGame(folder.Path(), frames,
                             "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                 Quote((folder.Path() / "run.input").string()) + " --capture " +
                                 Quote(folder.Path().string()),
                             bundle, "320x240@1");
}

TEST(PromoBoot, TheMenusOccasionShowsTheConfiguredMessageInEnglishAndSavesItsLastShow) {
    TempFolder folder("promo-message-boot");
    const fs::path bundle = gamerun::BundleWithConfig(folder.Path(), "section = PromoMessage\n{\n"
                                                     "\ttitle = \"English=SUMMER RUN;French=COURSE D'ETE\"\n"
                                                     "\ttext = \"English=Run every day|for double rings;French=Courez chaque jour\"\n}\n");
    gamerun::StartPastTheTutorial(folder.Path());
    const RunResult run = PlayScript(folder, bundle,
                                     "frame 1 wait-object PromoMessageContent 600\n"
                                     "frame 20 app resign\nframe 21 app active\nframe 30 quit\n",
                                     700);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectClean(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    ExpectOneEntry(summary, "popup triggers", "PromoMessageTrigger");
    ExpectOneEntry(summary, "promo message", "SUMMER RUN");

    // The title's yellow letters across the top of the last frame, where
    // the menu shows none of that colour.
    fs::path last;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().extension() == ".png" && entry.path().filename() > last.filename()) last = entry.path();
    ASSERT_FALSE(last.empty());
    EXPECT_GT(YellowPixels(CapturedFrame(last), 40, 175, 190, 215), 150) << last;

    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "PopupLastShownPromoMessageTrigger").substr(0, 11), "2026-01-01T") << save;
    EXPECT_EQ(gamerun::SavedValue(save, "PopupLastShownPromoMessageTrigger").back(), 'Z') << save;
    EXPECT_EQ(gamerun::SavedValue(save, "PopupShowCountPromoMessageTrigger"), "1") << save;
}

TEST(PromoBoot, TheLinksScreenOpensTheLinkAndTheReturnRewardsTheVisitOnce) {
    TempFolder folder("promo-link-boot");
    const fs::path bundle = gamerun::BundleWithConfig(
        folder.Path(), "section = PromoReward\n{\n\tenabled = true\n\tpromoId = summer\n\turl = summer run\n\treward = 5\n}\n");
    gamerun::StartPastTheTutorial(folder.Path());
    folder.Write("link.input",
                 "frame 1 wait-object PromoContent 600\nframe 20 tap-object VisitButton\n"
                 "frame 10 app resign\nframe 11 app active\nframe 20 app resign\nframe 21 app active\n"
                 "frame 30 app resign\nframe 31 app active\nframe 40 quit\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 800,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                                Quote((folder.Path() / "link.input").string()),
                                            bundle, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectClean(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    ExpectOneEntry(summary, "popup triggers", "PromoRewardTrigger");
    ExpectOneEntry(summary, "promo links", "https://promo.orvan-games.example/summer%20run");
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "Promo_summer"), "Rewarded") << save;
    // Analytics heard the three steps, each once, keyed by the promotion.
    std::vector<std::string> steps;
    for (const std::string& line : gamerun::SummaryList(summary, "analytics relay"))
        if (line.rfind("Promo", 0) == 0) steps.push_back(line.substr(0, line.find(",stat73=")));
    EXPECT_EQ(steps, (std::vector<std::string>{"PromoShown(promoId=summer_promo", "PromoAccepted(promoId=summer_promo",
                                               "PromoRewarded(promoId=summer_promo"}))
        << summary;
}

// The game's message with its gift, as the configuration names it: shown on
// the menu's occasion with its English title and the table's claim caption,
// its claim gives the coins once, and the save keeps its id, so the next
// start does not show it again.
TEST(PromoBoot, TheConfiguredGiftMessageShowsOnceAndItsClaimGivesItsCoins) {
    TempFolder folder("gift-message-boot");
    const fs::path bundle = gamerun::BundleWithConfig(
        folder.Path(), "section = GiftMessage\n{\n\tid = welcome1\n"
                       "\ttitle = \"English=WELCOME BACK;French=BON RETOUR\"\n"
                       "\ttext = \"English=A present for you;French=Un cadeau pour vous\"\n"
                       "\titem = coins_small\n\tcoins = 50\n}\n");
    folder.Write("home/Documents/save.txt",
                 gamerun::SaveFile(gamerun::WithTutorialDone({{"RingBalance", "300"}, {"SecondCurrencyBalance", "40"}})));
    const RunResult run = PlayScript(folder, bundle,
                                     "frame 1 wait-object GiftMessageContent 600\nframe 20 tap-object ClaimButton\n"
                                     "frame 30 app resign\nframe 31 app active\nframe 40 quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectClean(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    ExpectOneEntry(summary, "popup triggers", "GiftMessageTrigger");
    ExpectOneEntry(summary, "gift message", "WELCOME BACK");
    // The coins' category picks its decoration, whose panel's preview shows
    // the gift item: the coins' picture beside the gift, not there before
    // the screen opened.
    ExpectOneEntry(summary, "gift decoration", "GiftCoins preview coins_small");
    EXPECT_EQ(YellowPixels(FrameAfterTheMenuOpened(folder.Path(), summary, -4), 222, 266, 98, 142), 0);
    EXPECT_GT(YellowPixels(FrameAfterTheMenuOpened(folder.Path(), summary, 14), 222, 266, 98, 142), 40);
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "RingBalance"), "350") << save;
    EXPECT_EQ(gamerun::SavedValue(save, "SecondCurrencyBalance"), "40") << save;
    EXPECT_EQ(gamerun::SavedValue(save, "GiftMessageShown"), "welcome1") << save;

    // Shown once: the next start with the same message shows nothing.
    const RunResult again = gamerun::PlayGame(folder.Path(), 300, "--now 2026-01-02T12:00:00Z --seed 7", bundle);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_TRUE(gamerun::SummaryList(ReadText(folder.Path() / "summary.json"), "gift message").empty());
}

// A message that names its own decoration shows that one instead of its
// gift's category's: the category's preview (the coins beside the gift)
// gives way to it.
TEST(PromoBoot, AGiftMessagesOwnDecorationTakesThePlaceOfItsItemsCategoryDecoration) {
    TempFolder folder("gift-decoration-boot");
    const fs::path bundle = gamerun::BundleWithConfig(
        folder.Path(), "section = GiftMessage\n{\n\tid = festive1\n\ttitle = \"English=HAPPY DAYS\"\n"
                       "\ttext = \"English=A present for you\"\n\titem = coins_small\n\tcoins = 50\n"
                       "\tdecoration = Festive\n}\n");
    gamerun::StartPastTheTutorial(folder.Path());
    const RunResult run = PlayScript(folder, bundle,
                                     "frame 1 wait-object GiftMessageContent 600\nframe 30 quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectClean(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(gamerun::SummaryList(summary, "gift decoration"),
              (std::vector<std::string>{"GiftCoins preview coins_small", "GiftSpecial"}))
        << summary;
    EXPECT_EQ(YellowPixels(FrameAfterTheMenuOpened(folder.Path(), summary, 14), 222, 266, 98, 142), 0);
}

// The rewards the configuration names, previewed on the menu's occasion:
// two known items (and an id the store does not know), so the two slots
// move to their anchors; the preview's button opens the rewards screen, and
// the trigger's day is saved.
TEST(PromoBoot, TheConfiguredRewardsShowOnTheirPreviewScreenWhoseButtonOpensTheRewardsScreen) {
    TempFolder folder("reward-preview-boot");
    const fs::path bundle = gamerun::BundleWithConfig(
        folder.Path(), "section = RewardPreview\n{\n\tItem1 = coins_small\n\tAmount1 = 5\n"
                       "\tItem2 = no_such_item\n\tAmount2 = 7\n\tItem3 = gem\n\tAmount3 = 2\n}\n");
    gamerun::StartPastTheTutorial(folder.Path());
    // The rewards screen's OK must show for the run to go on (status 0).
    const RunResult run = PlayScript(folder, bundle,
                                     "frame 1 wait-object RewardPreviewContent 600\nframe 30 tap-object RewardsButton\n"
                                     "frame 31 wait-object RewardsOk 120\nframe 20 tap-object RewardsOk\n"
                                     "frame 50 app resign\nframe 51 app active\nframe 60 quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectClean(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    ExpectOneEntry(summary, "popup triggers", "RewardPreviewTrigger");
    // The amounts pair with the items found, in order: the unknown id is
    // skipped and the second item takes the second amount (times its
    // quantity: 1500 coins a unit).
    const std::vector<std::string> slots = gamerun::SummaryList(summary, "reward preview");
    ASSERT_GE(slots.size(), 2u) << summary;
    EXPECT_EQ(std::vector<std::string>(slots.end() - 2, slots.end()),
              (std::vector<std::string>{"coins_small x7500", "gem x7"}))
        << summary;
    // The title's yellow letters at the top of the preview's screen.
    EXPECT_GT(YellowPixels(FrameAfterTheMenuOpened(folder.Path(), summary, 14), 40, 200, 170, 195), 250);
    // The rewards screen follows the preview's without the menu closing
    // between them.
    const std::vector<std::string> events = gamerun::SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(events.begin(), events.end(), "MenuOpened"), 1) << summary;
    EXPECT_EQ(std::count(events.begin(), events.end(), "MenuClosed"), 1) << summary;
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "PopupLastShownRewardPreviewTrigger").rfind("2026-01-01T", 0), 0u) << save;
}

TEST(PromoBoot, WithoutTheirSectionsInTheConfigurationNeitherPromotionShows) {
    TempFolder folder("promo-message-quiet");
    gamerun::StartPastTheTutorial(folder.Path());
    const RunResult run = gamerun::PlayGame(folder.Path(), 300, "--now 2026-01-01T12:00:00Z --seed 7");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_TRUE(gamerun::SummaryList(summary, "popup triggers").empty()) << summary;
    EXPECT_TRUE(gamerun::SummaryList(summary, "promo message").empty()) << summary;
    EXPECT_TRUE(gamerun::SummaryList(summary, "promo links").empty()) << summary;
    EXPECT_TRUE(gamerun::SummaryList(summary, "reward preview").empty()) << summary;
}

}  // namespace
}  // namespace promoboot
