// The panels around the run played by the player on the game's content: a
// tap on the play button starts the run, the pause button halts it, and the
// resume button counts 3, 2, 1 on real time before the run plays on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace runpanelsboot {
namespace {

using namespace databuilder_test;
using gamerun::SummaryList;

// The number after "<text> <field>=" in the log, -1 when absent.
double ValueOf(const std::string& log, const std::string& text, const std::string& field) {
    const size_t at = log.find(text + " ");
    if (at == std::string::npos) return -1;
    const size_t value = log.find(field + "=", at);
    return value == std::string::npos ? -1 : std::stod(log.substr(value + field.size() + 1));
}

TEST(RunPanelsBoot, AResumedHaltCountsThreeSecondsOfRealTimeThenPlaysOn) {
    TempFolder folder("run-panels");
    folder.Write("play.input",
                 "frame 60 tap-object PlayButton\n"
                 "frame 90 tap-object PauseButton\n"
                 "frame 120 tap-object ResumeButton\n");
    const RunResult run = RunCommand(
        Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(std::string(ORVAN_GAME_BUNDLE_DIR)) + " --home " +
        Quote((folder.Path() / "home").string()) + " --screen 320x240@1 --frames 330 --input " +
        Quote((folder.Path() / "play.input").string()) + " --summary " + Quote((folder.Path() / "summary.json").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "flow states"), (std::vector<std::string>{"0 → 1", "1 → 2", "2 → 3", "3 → 2"}))
        << summary;
    EXPECT_EQ(SummaryList(summary, "panel events"), (std::vector<std::string>{"ResumeRequested", "CountdownFinished"}))
        << summary;

    // The request comes with the tap; the run goes on three real seconds
    // (and the countdown's first frame) later, in the frame that ends the count.
    const double requested = ValueOf(run.output, "PanelRunReport ResumeRequested", "frame");
    EXPECT_GE(requested, 120);
    EXPECT_LE(requested, 123);
    const double elapsed = ValueOf(run.output, "PanelRunReport CountdownFinished", "realtime") -
                           ValueOf(run.output, "PanelRunReport ResumeRequested", "realtime");
    EXPECT_NEAR(elapsed, 3.0, 0.1) << run.output;
    const int finished = static_cast<int>(ValueOf(run.output, "PanelRunReport CountdownFinished", "frame"));
    EXPECT_NE(run.output.find("FlowRunReport GameFlowStateChanged(2) frame=" + std::to_string(finished)),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace runpanelsboot
