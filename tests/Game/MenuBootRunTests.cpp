// The boot's remote texts played by the player: the configuration's two
// texts come through the remote-text requests, which keep a checked copy
// of each in the persistent data folder; a launch whose raw texts are gone
// reads the same configuration from those copies, and without copies the
// defaults hold. The menus' feature switches go into the save file. Then a
// menu screen opened and closed by its buttons, with the menu's events in
// the run summary, the version in the frame and the reminder's keys saved;
// and an info page the store asks for, shown with its texts once the store
// has closed.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace menuboot {
namespace {

using namespace databuilder_test;
using gamerun::SummaryList;

RunResult PlayMenus(const fs::path& bundle, const fs::path& folder, int frames, const std::string& options = "") {
    return gamerun::PlayGame(folder, frames, options, bundle);
}

// The cache file of a request-table entry: named by the checksum of its key.
fs::path EntryCopy(const fs::path& documents, int entry) {
    const std::string key = "Entry" + std::to_string(entry) + "|";
    const uint32_t crc = uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(key.data()), uInt(key.size())));
    return documents / ("rt" + std::to_string(crc ^ 0xFFFFFFFFu) + ".txt");
}

TEST(MenuBoot, TheConfigurationTextsAreKeptAndReadBackWhenTheRawTextsAreGone) {
    TempFolder folder("menu-boot-remote");
    const fs::path bundle = folder.Path() / "bundle";
    fs::copy(fs::path(ORVAN_GAME_BUNDLE_DIR), bundle, fs::copy_options::recursive);
    const fs::path documents = folder.Path() / "home" / "Documents";
    const std::vector<std::string> downloaded = {"Tuning/TaggedObjectsVisible=true", "Zones/ZoneOneAllowed=true",
                                                 "Zones/ZoneZeroAllowed=true"};

    folder.Write("resign.input", "frame 50 app resign\nframe 51 app active\n");
    const RunResult first =
        PlayMenus(bundle, folder.Path(), 60, "--input " + Quote((folder.Path() / "resign.input").string()));
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output.find("Exception"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("Script error"), std::string::npos) << first.output;
    // The switches went into the save file as the application resigned.
    const std::string saved = ReadText(documents / "save.txt");
    EXPECT_NE(saved.find("AlternateMode"), std::string::npos) << saved;
    EXPECT_NE(saved.find("AdsSuppressed"), std::string::npos) << saved;
    EXPECT_EQ(SummaryList(ReadText(folder.Path() / "summary.json"), "flow config"), downloaded);
    for (int entry : {4, 5}) EXPECT_TRUE(fs::exists(EntryCopy(documents, entry))) << entry;

    fs::remove(bundle / "Data" / "Raw" / "config-primary.txt");
    fs::remove(bundle / "Data" / "Raw" / "config-fallback.txt");
    const RunResult second = PlayMenus(bundle, folder.Path(), 40);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(SummaryList(ReadText(folder.Path() / "summary.json"), "flow config"), downloaded);

    for (int entry : {4, 5}) fs::remove(EntryCopy(documents, entry));
    const RunResult third = PlayMenus(bundle, folder.Path(), 40);
    ASSERT_EQ(third.status, 0) << third.output;
    EXPECT_EQ(SummaryList(ReadText(folder.Path() / "summary.json"), "flow config"),
              std::vector<std::string>({"Tuning/TaggedObjectsVisible=false", "Zones/ZoneOneAllowed=false",
                                        "Zones/ZoneZeroAllowed=false"}));
}

TEST(MenuBoot, TheInfoButtonShowsTheScreensOkItsCloseButtonHidesItAndEndsTheMenuAndTheVersionShows) {
    TempFolder folder("menu-boot-screens");
    gamerun::StartPastTheTutorial(folder.Path());  // a menu that asks nothing first
    folder.Write("screens.input",
                 "frame 60 tap-object InfoButton\nframe 80 tap-object CloseButton\n"
                 "frame 100 app resign\nframe 101 app active\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 105,
                                            "--input " + Quote((folder.Path() / "screens.input").string()) +
                                                " --capture " + Quote(folder.Path().string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "menu events"),
              (std::vector<std::string>{"PanelShown(Home)", "MenuOpened", "ScreenClosing(InfoPageScreen)", "MenuClosed"}))
        << summary;
    const std::string saved = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    for (const char* key : {"CloudReminderAsk", "CloudReminderAnswers", "AlternateMode", "AdsSuppressed"})
        EXPECT_NE(saved.find(key), std::string::npos) << key << "\n" << saved;

    // The version, light on the dark scene, in the home's lower right
    // corner (the info page, from frame 60 on, covers the home).
    const CapturedFrame frame(folder.Path() / "frame-000058.png");
    int light = 0;
    for (int y = 5; y < 24; ++y)
        for (int x = 240; x < 280; ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            light += c[0] > 180 && c[1] > 180 && c[2] > 180;
        }
    EXPECT_GT(light, 20);

    // The orange OK below the screen's middle only while the screen is open
    // or hiding (the waiting hero's orange top stays below and right of the probed box).
    const auto orangeOk = [&](int number) {
        const CapturedFrame shot(folder.Path() / ("frame-0000" + std::to_string(number) + ".png"));
        int orange = 0;
        for (int y = 72; y < 88; ++y)
            for (int x = 146; x < 174; ++x) {
                const std::array<int, 3> c = shot.At(x, y);
                orange += c[0] > 200 && c[1] > 90 && c[1] < 200 && c[2] < 90;
            }
        return orange;
    };
    // (Closed at 80, the screen stays drawn through its half-second hide.)
    EXPECT_EQ(orangeOk(50), 0);
    EXPECT_GT(orangeOk(70), 20);
    EXPECT_GT(orangeOk(90), 20);
    EXPECT_EQ(orangeOk(99), 0);
}

TEST(MenuBoot, AStorePurchaseShortOfCoinsShowsItsInfoPageAfterTheStoreWithItsTexts) {
    TempFolder folder("menu-boot-page");
    folder.Write("home/Documents/save.txt", gamerun::SaveFile(gamerun::WithTutorialDone({{"RingBalance", "100"}})));
    folder.Write("store.input",
                 "frame 50 tap-object StoreButton\nframe 70 tap-object BuyButton\n"
                 "frame 90 tap-object StoreCloseButton\nframe 160 tap-object CloseButton\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 180,
                                            "--input " + Quote((folder.Path() / "store.input").string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    // The page waited behind the store's screen, in the one menu.
    EXPECT_EQ(SummaryList(summary, "menu events"),
              (std::vector<std::string>{"PanelShown(Home)", "MenuOpened", "ScreenClosing(StoreScreenPanel)",
                                        "ScreenClosing(InfoPageScreen)", "MenuClosed"}))
        << summary;
    EXPECT_EQ(SummaryList(summary, "menu pages"),
              std::vector<std::string>{"NOT ENOUGH | You need more to buy this. Collect more on your runs."})
        << summary;
}

}  // namespace
}  // namespace menuboot
