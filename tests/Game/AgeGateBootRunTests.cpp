// The age gate in the game's boot played by the player, on the content with
// the gate on (it is off by default) and its yes/no form: the boot's
// transition holds on the question, so the menus (state 1) come only once
// it is answered; the answer closes the screen (AgeGateClosed) and lands in
// the save file as four entries; then every listed feature reaches the
// age-block switch once. For a player old enough the adverts' switch opens
// the analytics gate (the telemetry keeps its folder) and starts the ads
// plugin; for a young one the configuration keeps the adverts, the
// analytics and the other listed features blocked. Unanswered, the boot
// holds and nothing reaches the switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace agegateboot {
namespace {

using namespace databuilder_test;

using gamerun::Count;

// The frame of the first event of the name in the summary's "events", or -1.
int FirstFrame(const std::string& summary, const std::string& name) {
    for (const std::string& event : gamerun::SummaryList(summary, "events"))
        if (event.substr(event.find(' ') + 1) == name) return std::stoi(event);
    return -1;
}

TEST(AgeGateBoot, TheBootHoldsOnTheQuestionUntilItsAnswerWhichIsSavedAndReachesTheAgeBlockSwitch) {
    TempFolder folder("age-gate");
    ASSERT_EQ(gamerun::BuildGameWithAgeGate(folder.Path()).status, 0);
    struct Case {
        const char* button;
        const char* passed;
        const char* blocked;  // what the switch hears of each feature the configuration blocks for a young player
        bool adsStarted;
    };
    for (const Case& c : {Case{"AgeGateYesButton", "True", "0", true}, Case{"AgeGateNoButton", "False", "1", false}}) {
        SCOPED_TRACE(c.button);
        const fs::path home = folder.Path() / "home";
        fs::remove_all(home);
        folder.Write("answer.input", std::string("frame 90 tap-object ") + c.button +
                                         "\nframe 140 app background\nframe 141 app active\n");
        const RunResult run =
            gamerun::PlayGame(folder.Path(), 150,
                              "--languages en-US --input " + Quote((folder.Path() / "answer.input").string()),
                              folder.Path() / "bundle", "320x240@1");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
        const std::string summary = ReadText(folder.Path() / "summary.json");
        // The question held the boot well past its usual release (frame 36)
        // until the tap; then the screen closed and the menus came.
        const int closed = FirstFrame(summary, "AgeGateClosed");
        EXPECT_GE(closed, 90) << summary;
        EXPECT_GT(FirstFrame(summary, "GameFlowStateChanged"), closed) << summary;
        EXPECT_GT(FirstFrame(summary, "PanelShown"), closed) << summary;
        EXPECT_EQ(Count(run.output, "ageBlockFeature "), 8u) << run.output;
        for (const char* feature : {"Adverts", "VideoAdverts", "VideoRecording", "PushNotif"})
            EXPECT_EQ(Count(run.output, std::string("ageBlockFeature ") + feature + " " + c.blocked), 1u)
                << feature << "\n" << run.output;
        EXPECT_EQ(Count(run.output, "Ads plugin started"), c.adsStarted ? 1u : 0u) << run.output;
        EXPECT_EQ(fs::exists(home / "Library" / "Application Support" / "KWTDK" / "Common" / "Current" / "app.state"),
                  c.adsStarted);

        const std::string saved = ReadText(home / "Documents" / "save.txt");
        EXPECT_NE(saved.find(std::string("\nAgeGatePassed\n") + c.passed + "\nAgeGateAge\n0\nAgeGateText\nS0\n"
                                                                             "AgeGateAnsweredAt\n"),
                  std::string::npos)
            << saved;
    }
}

TEST(AgeGateBoot, UnansweredTheBootHoldsAndNothingReachesTheAgeBlockSwitch) {
    TempFolder folder("age-gate-unanswered");
    ASSERT_EQ(gamerun::BuildGameWithAgeGate(folder.Path()).status, 0);
    const RunResult run =
        gamerun::PlayGame(folder.Path(), 120, "--languages en-US", folder.Path() / "bundle", "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(FirstFrame(summary, "GameFlowStateChanged"), -1) << summary;
    EXPECT_EQ(Count(run.output, "ageBlockFeature "), 0u) << run.output;
    EXPECT_EQ(Count(run.output, "Ads plugin started"), 0u) << run.output;
    EXPECT_EQ(ReadText(folder.Path() / "home" / "Documents" / "save.txt").find("AgeGatePassed"), std::string::npos);
}

// Off by default, the gate asks nothing and the boot does not wait for it.
TEST(AgeGateBoot, OffByDefaultNoQuestionHoldsTheBoot) {
    TempFolder folder("age-gate-off");
    const RunResult run = gamerun::PlayGame(folder.Path(), 60, "--languages en-US", ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(FirstFrame(summary, "AgeGateClosed"), -1) << summary;
    const int menus = FirstFrame(summary, "GameFlowStateChanged");
    EXPECT_GT(menus, 0) << summary;
    EXPECT_LT(menus, 60) << summary;
}

}  // namespace
}  // namespace agegateboot
