// A purchase in the game's content, played by the player: over a save that
// holds 300 coins, the home screen's store button opens the store screen,
// whose featured offer shows its price (250, in yellow); a tap on its buy
// button buys the character with coins. The summary shows the purchase's
// start, the balance change and its end, the balance left and the owned
// list; the save holds the balance, the owned list and the character's
// unlock flag, and the next launch keeps the character unlocked.
#include <gtest/gtest.h>

#include <array>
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

int YellowIn(const CapturedFrame& frame, int x0, int y0, int x1, int y1) {
    int yellow = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            yellow += c[0] > 200 && c[1] > 170 && c[2] < 90;
        }
    return yellow;
}

TEST(PurchaseBoot, ATapOnTheStoresBuyButtonBuysTheCharacterWithCoinsAndTheSaveKeepsIt) {
    TempFolder folder("purchase-boot");
    folder.Write("home/Documents/save.txt", gamerun::SaveFile({{"RingBalance", "300"}, {"SecondCurrencyBalance", "40"}}));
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

    // The price shows in yellow left of the middle once the screen is open,
    // and goes once the character is owned.
    EXPECT_EQ(YellowIn(CapturedFrame(folder.Path() / "frame-000045.png"), 40, 125, 160, 170), 0);
    EXPECT_GT(YellowIn(CapturedFrame(folder.Path() / "frame-000065.png"), 40, 125, 160, 170), 20);
    EXPECT_EQ(YellowIn(CapturedFrame(folder.Path() / "frame-000085.png"), 40, 125, 160, 170), 0);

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

}  // namespace
}  // namespace purchaseboot
