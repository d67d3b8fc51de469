// The cameras on the boot road: the rig of "Game" draws every frame once
// the transition has finished, and no shot change or error on the way.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace cameraboot {
namespace {

using namespace databuilder_test;

int FrameOf(const std::string& log, const std::string& text) {
    const size_t at = log.find(text + " frame=");
    return at == std::string::npos ? -1 : std::stoi(log.substr(at + text.size() + 7));
}

TEST(CameraBoot, TheRigDrawsEveryFrameOfTheMenusOnceTheTransitionHasFinished) {
    TempFolder folder("camera-boot");
    const int frames = 80;
    const RunResult run = gamerun::PlayGame(folder.Path(), frames);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const int finished = FrameOf(run.output, "FlowRunReport TransitionFinished");
    ASSERT_GT(finished, 0) << run.output;
    // The switcher turns the run director's camera on in the frame the last
    // page is hidden; from then on it draws each frame (the menus: state 1).
    const std::string drawn = gamerun::SummaryValue(summary, "camera frames in state 1");
    ASSERT_FALSE(drawn.empty()) << summary;
    EXPECT_NEAR(std::stod(drawn), frames - finished, 1) << summary;
    EXPECT_TRUE(gamerun::SummaryValue(summary, "camera frames in state 0").empty()) << summary;
    // The menus request no shot: the rig waits for a run.
    EXPECT_TRUE(gamerun::SummaryList(summary, "camera shots").empty()) << summary;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("no MainCamera rig"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace cameraboot
