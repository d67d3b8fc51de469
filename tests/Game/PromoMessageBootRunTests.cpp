// The promotion message on the boot road: with the configuration's
// promotion section holding its title and text in two languages, the main
// menu's occasion shows the message through its trigger, with the English
// title in the frame; the summary lists the trigger and the title, and the
// save file holds the trigger's last show as UTC text.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace promomessageboot {
namespace {

using namespace databuilder_test;

TEST(PromoMessageBoot, TheMenusOccasionShowsTheConfiguredMessageInEnglishAndSavesItsLastShow) {
    TempFolder folder("promo-message-boot");
    const fs::path bundle = folder.Path() / "bundle";
    fs::copy(fs::path(ORVAN_GAME_BUNDLE_DIR), bundle, fs::copy_options::recursive);
    std::ofstream(bundle / "Data" / "Raw" / "config-primary.txt", std::ios::app)
        << "section = PromoMessage\n{\n"
           "\ttitle = \"English=SUMMER RUN;French=COURSE D'ETE\"\n"
           "\ttext = \"English=Run every day|for double rings;French=Courez chaque jour\"\n}\n";
    gamerun::StartPastTheTutorial(folder.Path());
    folder.Write("promo.input",
                 "frame 1 wait-object PromoMessageContent 600\nframe 20 app resign\nframe 21 app active\n"
                 "frame 30 quit\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 700,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " +
                                                Quote((folder.Path() / "promo.input").string()) + " --capture " +
                                                Quote(folder.Path().string()),
                                            bundle, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<std::string> shown = gamerun::SummaryList(summary, "popup triggers");
    ASSERT_EQ(shown.size(), 1u) << summary;
    EXPECT_NE(shown[0].find("PromoMessageTrigger"), std::string::npos) << summary;
    const std::vector<std::string> titles = gamerun::SummaryList(summary, "promo message");
    ASSERT_EQ(titles.size(), 1u) << summary;
    EXPECT_NE(titles[0].find("SUMMER RUN"), std::string::npos) << summary;

    // The title's yellow letters across the top of the last frame, where
    // the menu shows none of that colour.
    fs::path last;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().extension() == ".png" && entry.path().filename() > last.filename()) last = entry.path();
    ASSERT_FALSE(last.empty());
    const CapturedFrame frame(last);
    int yellow = 0;
    for (int y = 190; y < 215; ++y)
        for (int x = 40; x < 175; ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            yellow += c[0] > 190 && c[1] > 160 && c[2] < 140;
        }
    EXPECT_GT(yellow, 150) << last;

    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    EXPECT_EQ(gamerun::SavedValue(save, "PopupLastShownPromoMessageTrigger").substr(0, 11), "2026-01-01T") << save;
    EXPECT_EQ(gamerun::SavedValue(save, "PopupLastShownPromoMessageTrigger").back(), 'Z') << save;
    EXPECT_EQ(gamerun::SavedValue(save, "PopupShowCountPromoMessageTrigger"), "1") << save;
}

TEST(PromoMessageBoot, WithoutItsTextsInTheConfigurationTheMessageStaysQuiet) {
    TempFolder folder("promo-message-quiet");
    gamerun::StartPastTheTutorial(folder.Path());
    const RunResult run = gamerun::PlayGame(folder.Path(), 300, "--now 2026-01-01T12:00:00Z --seed 7");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_TRUE(gamerun::SummaryList(summary, "popup triggers").empty()) << summary;
    EXPECT_TRUE(gamerun::SummaryList(summary, "promo message").empty()) << summary;
}

}  // namespace
}  // namespace promomessageboot
