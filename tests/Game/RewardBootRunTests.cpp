// The reward screens in the game's content, played by the player over a
// save of 300 coins and 40 tokens. The store's prize item offers a choice
// of two cards once the store closes; the card chosen is granted with its
// notice (kind 22), whose frames show the item's picture and its amount;
// a second choice is declined. The store's set of two pictures is bought:
// their bundles, among the raw files, are downloaded and the pictures saved
// as PNG files into the photo album once the player has allowed it, and
// the saved page opens when no screen is open; a picture the album refuses
// or a missing bundle opens the failed page. The starter bundle's delivery
// lists its two contents. With the special offers on, the home panel's
// offer button shows the offer manager's offer on the offer screen.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace rewardboot {
namespace {

using namespace databuilder_test;
using gamerun::SaveFile;
using gamerun::SummaryList;
using Lines = std::vector<std::string>;

template<class Test>
int CountIn(const CapturedFrame& frame, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            n += test(c[0], c[1], c[2]);
        }
    return n;
}

// The headstart's green picture in the notice's middle, and its amount's
// yellow text below it.
int PicturePixels(const CapturedFrame& frame) {
    return CountIn(frame, 130, 115, 190, 160, [](int r, int g, int b) { return g > 150 && r < 190 && b < 140 && g > r + 30; });
}
int AmountPixels(const CapturedFrame& frame) {
    return CountIn(frame, 90, 83, 230, 102, [](int r, int g, int b) { return r > 200 && g > 170 && b < 90; });
}

RunResult Play(const TempFolder& folder, int frames, const std::string& input, const std::string& options = "",
               const fs::path& bundle = ORVAN_GAME_BUNDLE_DIR) {
    // A player past the tutorial, whose menu asks nothing first.
    folder.Write("home/Documents/save.txt",
                 SaveFile(gamerun::WithTutorialDone({{"RingBalance", "300"}, {"SecondCurrencyBalance", "40"}})));
    folder.Write("play.input", input);
    return gamerun::PlayGame(folder.Path(), frames,
                             "--input " + Quote((folder.Path() / "play.input").string()) + " --capture " +
                                 Quote(folder.Path().string()) + " " + options,
                             bundle, "320x240@1");
}

void ExpectCleanRun(const RunResult& run) {
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
}

// The store opened, an item of the three below its offer bought and the
// store closed again, from the frame on.
std::string BuyInStore(int frame, const std::string& button) {
    return "frame " + std::to_string(frame) + " tap-object StoreButton\nframe " + std::to_string(frame + 25) +
           " tap-object " + button + "\nframe " + std::to_string(frame + 30) + " tap-object StoreCloseButton\n";
}

TEST(RewardBoot, APrizeChosenInTheStoreIsGrantedWithItsNoticeAndADeclinedOneGivesNothing) {
    TempFolder folder("reward-boot");
    // The second visit waits for the home to be back after the notice (the
    // home's buttons take no touches while a screen is open).
    const RunResult run = Play(folder, 270,
                               BuyInStore(50, "PrizePickButton") +
                                   "frame 120 tap-object 01\nframe 160 tap-object PlainContinue\n" +
                                   BuyInStore(200, "PrizePickButton") + "frame 265 tap-object PrizeDecline2\n");
    ExpectCleanRun(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    // The second card is the headstart; the first was never shown a third.
    EXPECT_EQ(SummaryList(summary, "reward events"),
              (Lines{"PrizeChosen(headstart)", "Notice(22, headstart, 1, 0)", "PrizeDeclined"}))
        << summary;
    const Lines menu = SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(menu.begin(), menu.end(), "ScreenClosing(PrizeChoiceScreen2)"), 2) << summary;
    EXPECT_EQ(std::count(menu.begin(), menu.end(), "ScreenClosing(RewardNoticeScreen)"), 1) << summary;

    // The notice shows the picture and the amount until its button is
    // pressed and it has hidden (half a second).
    const CapturedFrame home(folder.Path() / "frame-000048.png"), notice(folder.Path() / "frame-000150.png"),
        after(folder.Path() / "frame-000185.png");
    EXPECT_EQ(PicturePixels(home), 0);
    EXPECT_EQ(AmountPixels(home), 0);
    EXPECT_GT(PicturePixels(notice), 1000);
    EXPECT_GT(AmountPixels(notice), 30);
    EXPECT_EQ(PicturePixels(after), 0);
    EXPECT_EQ(AmountPixels(after), 0);
}

// The special offers switched on (game setting 37) in a copy of the content:
// the manager reads the shipped offer list, and the trigger of the home
// panel's offer button asks the offer shortcut, which shows the manager's
// offer, the headstart for 500 rings, on the offer screen until dismissed.
TEST(RewardBoot, TheHomeOfferButtonShowsTheManagersOfferOnTheOfferScreen) {
    TempFolder folder("reward-offer");
    const RunResult build = gamerun::BuildEditedGame(folder.Path(), "Raw/settings-override-a.txt", [](std::string text) {
        return text.insert(text.find('{') + 2, "\tsetting37 = 1\n");
    });
    ASSERT_EQ(build.status, 0) << build.output;
    gamerun::StartPastTheTutorial(folder.Path());  // no pop-up shows during the first run
    folder.Write("play.input", "frame 90 tap-object OfferButton\nframe 140 tap-object OfferDismiss\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 185,
                                            "--input " + Quote((folder.Path() / "play.input").string()) +
                                                " --capture " + Quote(folder.Path().string()),
                                            folder.Path() / "bundle", "320x240@1");
    ExpectCleanRun(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "popup triggers"), Lines{"SpecialOffer"}) << summary;
    const Lines menu = SummaryList(summary, "menu events");
    EXPECT_EQ(std::count(menu.begin(), menu.end(), "ScreenClosing(SpecialOfferScreen)"), 1) << summary;

    // The offered headstart's picture (a rocket on a green disc) in the
    // screen's middle, over the cover that hides the home, until the offer
    // is dismissed; then the home is back.
    const auto green = [](const CapturedFrame& frame) {
        return CountIn(frame, 135, 80, 185, 128, [](int r, int g, int b) { return g > 150 && r < 190 && b < 140 && g > r + 30; });
    };
    const int home = green(CapturedFrame(folder.Path() / "frame-000080.png"));
    EXPECT_GT(green(CapturedFrame(folder.Path() / "frame-000120.png")), 300);
    EXPECT_EQ(green(CapturedFrame(folder.Path() / "frame-000180.png")), home);
}

// The frame the result page was asked for at, from the log; -1 without one.
int ResultFrame(const std::string& output, int page) {
    std::smatch match;
    const std::regex line("PictureDownloader PictureResultPage\\(" + std::to_string(page) + "\\) frame=(\\d+)");
    return std::regex_search(output, match, line) ? std::stoi(match[1]) : -1;
}

TEST(RewardBoot, BoughtPicturesAreSavedToTheAlbumOnceAccessIsGivenAndTheBundleDeliveryListsItsContents) {
    TempFolder folder("reward-picture");
    // The album's access is not determined until the player answers at frame 220.
    const RunResult run = Play(folder, 300,
                               "frame 50 tap-object StoreButton\n"
                               "frame 75 tap-object PictureOfferButton\nframe 80 tap-object BundleOfferButton\n"
                               "frame 85 tap-object StoreCloseButton\nframe 130 tap-object PurchasedOk\n"
                               "frame 170 tap-object ItemsReceived2Ok\nframe 220 photo-access 3\n"
                               "frame 270 tap-object CloseButton\n",
                               "--photo-access 0");
    ExpectCleanRun(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "reward events"), (Lines{"ItemsReceivedShown", "PictureResultPage(13)"})) << summary;
    EXPECT_GT(ResultFrame(run.output, 13), 220) << run.output;
    const Lines menu = SummaryList(summary, "menu events");
    for (const char* closed : {"ScreenClosing(PurchasedItemScreen)", "ScreenClosing(ItemsReceivedScreen2)",
                               "ScreenClosing(InfoPageScreen)"})
        EXPECT_NE(std::find(menu.begin(), menu.end(), closed), menu.end()) << closed << "\n" << summary;
    // The set of two pictures unlocks both.
    const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_NE(saved.find("flag_pair,flag_sunset,flag_dusk"), std::string::npos) << saved;

    // The album holds the bundles' pictures in the set's order.
    const fs::path album = folder.Path() / "home" / "Media" / "DCIM";
    ASSERT_TRUE(fs::exists(album / "IMG_0002.png")) << run.output;
    const CapturedFrame sunset(album / "IMG_0001.png"), dusk(album / "IMG_0002.png");
    EXPECT_EQ(sunset.image.width, 64);
    EXPECT_EQ(sunset.image.height, 32);
    EXPECT_GT(sunset.At(0, 16)[0], 230);   // orange on the left
    EXPECT_GT(sunset.At(63, 16)[1], 200);  // yellow on the right
    EXPECT_EQ(dusk.image.width, 32);
    EXPECT_GT(dusk.At(0, 32)[2], 140);     // blue on the left
    EXPECT_FALSE(fs::exists(album / "IMG_0003.png"));
}

TEST(RewardBoot, APictureThatIsNotSavedOrWhoseBundleIsMissingOpensTheFailedPage) {
    // The album refuses the set's first picture: the second is saved, the
    // pass has failed all the same.
    {
        TempFolder folder("reward-refused");
        const RunResult run = Play(folder, 200,
                                   BuyInStore(50, "PictureOfferButton") +
                                       "frame 130 tap-object PurchasedOk\n",
                                   "--photo-refuse sunset");
        ExpectCleanRun(run);
        EXPECT_EQ(SummaryList(ReadText(folder.Path() / "summary.json"), "reward events"),
                  (Lines{"PictureResultPage(12)"}));
        const fs::path album = folder.Path() / "home" / "Media" / "DCIM";
        ASSERT_TRUE(fs::exists(album / "IMG_0001.png")) << run.output;
        EXPECT_EQ(CapturedFrame(album / "IMG_0001.png").image.width, 32);  // the dusk
        EXPECT_FALSE(fs::exists(album / "IMG_0002.png"));
    }
    // A bundle the raw files lack fails the download: nothing is saved.
    TempFolder folder("reward-missing");
    // The sunset picture is named "moonrise", which no bundle is.
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "level0.json", [](std::string text) {
        const std::string named = R"("names": ["sunset")";
        for (size_t at = text.find(named); at != std::string::npos; at = text.find(named))
            text.replace(at, named.size(), R"("names": ["moonrise")");
        return text;
    });
    ASSERT_EQ(built.status, 0) << built.output;
    const RunResult run = Play(folder, 200,
                               BuyInStore(50, "PictureOfferButton") +
                                   "frame 130 tap-object PurchasedOk\nframe 190 tap-object CloseButton\n",
                               "", folder.Path() / "bundle");
    ExpectCleanRun(run);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "reward events"), (Lines{"PictureResultPage(12)"})) << summary;
    EXPECT_NE(run.output.find("moonrise_ios.orvan3d"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(folder.Path() / "home" / "Media" / "DCIM")) << run.output;
}

}  // namespace
}  // namespace rewardboot
