// The age gate in the game's boot played by the player, on a device in a
// listed country: the gate's page opens at the first menu, and the answer
// lands in the save file as four entries; then every listed feature reaches
// the age-block switch once. For a player old enough the adverts' switch
// opens the analytics gate (the telemetry keeps its folder) and starts the
// ads plugin; for a young one the configuration keeps the adverts, the
// analytics and the other listed features blocked. An unanswered gate sends
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace agegateboot {
namespace {

using namespace databuilder_test;

using gamerun::Count;

TEST(AgeGateBoot, TheFirstMenusAnswerIsSavedAndEveryFeatureReachesTheAgeBlockSwitch) {
    struct Case {
        const char* button;
        const char* passed;
        const char* blocked;  // what the switch hears of each feature the configuration blocks for a young player
        bool adsStarted;
    };
    for (const Case& c : {Case{"AgeGateOldEnough", "True", "0", true}, Case{"AgeGateTooYoung", "False", "1", false}}) {
        TempFolder folder(std::string("age-gate-") + c.button);
        folder.Write("answer.input", std::string("frame 60 tap-object ") + c.button +
                                         "\nframe 70 app background\nframe 71 app active\n");
        const RunResult run =
            gamerun::PlayGame(folder.Path(), 80,
                              "--languages en-US --input " + Quote((folder.Path() / "answer.input").string()),
                              ORVAN_GAME_BUNDLE_DIR, "320x240@1");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
        EXPECT_EQ(Count(run.output, "ageBlockFeature "), 8u) << run.output;
        for (const char* feature : {"Adverts", "VideoAdverts", "VideoRecording", "PushNotif"})
            EXPECT_EQ(Count(run.output, std::string("ageBlockFeature ") + feature + " " + c.blocked), 1u)
                << feature << "\n" << run.output;
        EXPECT_EQ(Count(run.output, "Ads plugin started"), c.adsStarted ? 1u : 0u) << run.output;
        const fs::path home = folder.Path() / "home";
        EXPECT_EQ(fs::exists(home / "Library" / "Application Support" / "KWTDK" / "Common" / "Current" / "app.state"),
                  c.adsStarted);

        const std::string saved = ReadText(home / "Documents" / "save.txt");
        EXPECT_NE(saved.find(std::string("\nAgeGatePassed\n") + c.passed + "\nAgeGateAge\n0\nAgeGateText\nS0\n"
                                                                             "AgeGateAnsweredAt\n"),
                  std::string::npos)
            << saved;
    }
}

TEST(AgeGateBoot, UntilThePageIsAnsweredNothingReachesTheAgeBlockSwitch) {
    TempFolder folder("age-gate-unanswered");
    const RunResult run = gamerun::PlayGame(folder.Path(), 70, "--languages en-US", ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, "ageBlockFeature "), 0u) << run.output;
    EXPECT_EQ(Count(run.output, "Ads plugin started"), 0u) << run.output;
    EXPECT_EQ(ReadText(folder.Path() / "home" / "Documents" / "save.txt").find("AgeGatePassed"), std::string::npos);
}

}  // namespace
}  // namespace agegateboot
