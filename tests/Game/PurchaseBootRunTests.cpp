// A purchase in the game's content, played by the player: over a save that
// holds 300 coins, the home screen's store button opens the store screen,
// whose featured offer shows its price (250) on its green buy button; a
// tap on that button buys the character with coins. The summary shows the purchase's
// start, the balance change and its end, the balance left and the owned
// list; the save holds the balance, the owned list and the character's
// unlock flag, and the next launch keeps the character unlocked.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace purchaseboot {
namespace {

using namespace databuilder_test;
using gamerun::SaveFile;
using gamerun::SummaryList;
using gamerun::SummaryValue;

// A pixel of the store's green buy buttons.
bool Green(const std::array<int, 3>& c) { return c[1] > 130 && c[1] > c[0] + 50 && c[1] > c[2] + 50; }

bool Gold(const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 150 && c[2] < 90; }
bool Blue(const std::array<int, 3>& c) { return c[2] > 200 && c[0] < 120 && c[1] > 120; }
bool Red(const std::array<int, 3>& c) { return c[0] > 190 && c[1] < 90 && c[2] < 90; }

TEST(PurchaseBoot, ATapOnTheStoresBuyButtonBuysTheCharacterWithCoinsAndTheSaveKeepsIt) {
    TempFolder folder("purchase-boot");
    // A player past the tutorial, whose menu asks nothing first.
    folder.Write("home/Documents/save.txt",
                 gamerun::SaveFile(gamerun::WithTutorialDone({{"RingBalance", "300"}, {"SecondCurrencyBalance", "40"}})));
    folder.Write("store.input", "frame 50 tap-object StoreButton\nframe 70 tap-object BuyButton\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 90,
                                            "--input " + Quote((folder.Path() / "store.input").string()) +
                                                " --capture " + Quote(folder.Path().string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              (std::vector<std::string>{"StorePurchaseStarted(character_07)", "BalanceDelta(-250)",
                                        "StorePurchaseCompleted(character_07, Succeeded)"}))
        << summary;
    EXPECT_EQ(SummaryValue(summary, "purchase balances"), "\"coins 50 gems 40\"") << summary;
    EXPECT_EQ(SummaryValue(summary, "purchase owned"), "\"character_07\"") << summary;

    const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    for (const char* entry : {"\nRingBalance\n50\n", "\nStoreOwnedItems\ncharacter_07\n",
                              "\nCharacterUnlockFlags\n10000001000000000000\n"})
        EXPECT_NE(saved.find(entry), std::string::npos) << entry << "\n" << saved;

    // The offer's buy button, under the character's name at the top left,
    // shows once the screen is open, and goes once the character is owned.
    for (const auto& [frame, shown] : {std::pair{45, false}, std::pair{65, true}, std::pair{85, false}})
        EXPECT_EQ(CountFromTop(CapturedFrame(folder.Path() / gamerun::FrameName(frame)), 60, 95, 125, 112, Green) > 200,
                  shown)
            << frame;

    // At the next launch the owned list alone unlocks the character: the
    // save the resign writes holds its flag again.
    folder.Write("resign.input", "frame 20 app resign\nframe 21 app active\n");
    folder.Write("home/Documents/save.txt", gamerun::SaveFile({{"RingBalance", "50"}, {"StoreOwnedItems", "character_07"}}));
    const RunResult again =
        gamerun::PlayGame(folder.Path(), 30, "--input " + Quote((folder.Path() / "resign.input").string()));
    ASSERT_EQ(again.status, 0) << again.output;
    const std::string resaved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_NE(resaved.find("\nCharacterUnlockFlags\n10000001000000000000\n"), std::string::npos) << resaved;
    EXPECT_NE(resaved.find("\nStoreOwnedItems\ncharacter_07\n"), std::string::npos) << resaved;
}

// The store's tabs on a 640 x 480 screen, opened by the home screen's store
// button, which shows its badge from the launch on: the packs tab lists its rows,
// each price with its currency's icon (gold coins, blue gems) and the packs'
// pictures; a tap on the second row's buy button buys the pack on sale with
// coins, whose coins raise the balance, so the rows' badges come back; the
// upgrades tab then shows the upgrades' rows in place of the packs'.
TEST(PurchaseBoot, ARowsBuyButtonOnThePacksTabBuysThePackAndTheTabsSwitchTheirRows) {
    TempFolder folder("purchase-tabs");
    folder.Write("home/Documents/save.txt",
                 gamerun::SaveFile(gamerun::WithTutorialDone({{"RingBalance", "300"}, {"SecondCurrencyBalance", "40"}})));
    // The second row's buy button: the tabs' grid starts 130 virtual units
    // above the middle, 80 a row, the button 365 right of it (a third less
    // in pixels).
    folder.Write("store.input",
                 "frame 50 tap-object StoreButton\nframe 70 tap-object PacksTab\nframe 85 tap 563 205\n"
                 "frame 110 tap-object UpgradesTab\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 130,
                                            "--input " + Quote((folder.Path() / "store.input").string()) +
                                                " --capture " + Quote(folder.Path().string()),
                                            ORVAN_GAME_BUNDLE_DIR, "640x480@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    // pack_a's variant on sale at 75; its 60 coins raised by half.
    EXPECT_EQ(SummaryList(summary, "purchase events"),
              (std::vector<std::string>{"StorePurchaseStarted(pack_b)", "BalanceDelta(-75)", "BalanceDelta(90)",
                                        "StorePurchaseCompleted(pack_b, Succeeded)"}))
        << summary;
    EXPECT_EQ(SummaryValue(summary, "purchase balances"), "\"coins 315 gems 40\"") << summary;

    // Before the store opens, the home screen's store button carries its
    // badge: affordable items not seen yet.
    EXPECT_GT(CountFromTop(CapturedFrame(folder.Path() / "frame-000045.png"), 105, 395, 155, 440, Red), 5);
    const CapturedFrame packs(folder.Path() / "frame-000080.png");
    EXPECT_GT(CountFromTop(packs, 530, 120, 548, 340, Gold), 10);   // coin icons by the prices
    EXPECT_GT(CountFromTop(packs, 530, 120, 548, 340, Blue), 10);   // gem icons
    EXPECT_GT(CountFromTop(packs, 365, 120, 400, 340, Gold), 100);  // the packs' pictures
    EXPECT_EQ(CountFromTop(packs, 575, 195, 605, 230, Red), 0);     // the page seen: no badge
    const CapturedFrame bought(folder.Path() / "frame-000100.png");
    EXPECT_GT(CountFromTop(bought, 575, 195, 605, 230, Red), 5);  // the balance rose: badges again
    const CapturedFrame upgrades(folder.Path() / "frame-000125.png");
    EXPECT_EQ(CountFromTop(upgrades, 365, 120, 400, 340, Gold), 0);
    EXPECT_GT(CountFromTop(upgrades, 365, 120, 400, 390, Red), 100);  // the magnets' pictures
}

}  // namespace
}  // namespace purchaseboot
