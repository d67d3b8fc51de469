// The cameras on the boot road: the rig of "Game" draws every frame once
// the transition has finished, and no shot change or error on the way; in
// a run, the HUD's fly-through shown as the rig's shot, then the run shot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Game/HeroPixels.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace cameraboot {
namespace {

using namespace databuilder_test;

TEST(CameraBoot, TheRigDrawsEveryFrameOfTheMenusOnceTheTransitionLeaves) {
    TempFolder folder("camera-boot");
    const int frames = 80;
    const RunResult run = gamerun::PlayGame(folder.Path(), frames);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    int leaving = -1;  // the frame of the last page's leaving, from the summary's events
    for (const std::string& event : gamerun::SummaryList(summary, "events"))
        if (event.ends_with(" TransitionLeaving")) leaving = std::stoi(event);
    ASSERT_GT(leaving, 0) << summary;
    // The switcher turns the run director's camera on in the frame the last
    // page begins to fade out (over the menus, already in force); from then
    // on it draws each frame (the menus: state 1).
    const std::string drawn = gamerun::SummaryValue(summary, "camera frames in state 1");
    ASSERT_FALSE(drawn.empty()) << summary;
    EXPECT_NEAR(std::stod(drawn), frames - leaving, 1) << summary;
    EXPECT_TRUE(gamerun::SummaryValue(summary, "camera frames in state 0").empty()) << summary;
    // The menus request no shot: the rig waits for a run.
    EXPECT_TRUE(gamerun::SummaryList(summary, "camera shots").empty()) << summary;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("no MainCamera rig"), std::string::npos) << run.output;
}

TEST(CameraBoot, TheHudsFlyThroughIsTheRigsShotUntilItsFlightEndsThenTheRunShotReturns) {
    TempFolder folder("flight-boot");
    // The game's flight, told to start two seconds into every run.
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "level0.json", [](std::string text) {
        const std::string flight = R"("duration": 3, "returnBlendTime": 1)";
        const size_t at = text.find(flight);
        if (at != std::string::npos) text.insert(at + flight.size(), R"(, "runStartDelay": 2)");
        return text;
    });
    ASSERT_EQ(built.status, 0) << built.output;
    const RunResult run = gamerun::PlayCapturedRunPastTheTutorial(folder.Path(), 300, "set-piece-run.input");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SplineFlight on"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const auto shots = gamerun::FramedEntries(summary, "camera shots");
    size_t flight = 0;
    while (flight < shots.size() && shots[flight].second != "SplineCamera") ++flight;
    ASSERT_LT(flight + 1, shots.size()) << summary;
    EXPECT_GE(flight, 2u) << "after the opening shot and the run shot\n" << summary;
    EXPECT_EQ(shots[flight + 1].second, "HeroFollowCamera") << summary;
    // The flight lasts its three seconds (30 frames a second), and its
    // paths keep the hero in the middle of every frame of it (he stands
    // further off than the run shot has him: 125 to 260 pixels of him).
    EXPECT_NEAR(shots[flight + 1].first - shots[flight].first, 90, 3) << summary;
    for (int frame = shots[flight].first + 1; frame < shots[flight + 1].first; ++frame)
        EXPECT_GT(gamerun::HeroPixelsInTheMiddle(CapturedFrame(folder.Path() / gamerun::FrameName(frame))), 80) << frame;
}

// The game's "Game" scene edited: one text replaced (it must be there).
RunResult BuildGameWith(const std::filesystem::path& folder, const std::string& from, const std::string& to) {
    return gamerun::BuildEditedGame(folder, "level0.json", [from, to](std::string text) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    });
}

TEST(CameraBoot, AGameWithoutItsRigSaysSoAndOneWithAShotWithoutALensOrWithoutADirectorIsRefused) {
    {
        TempFolder folder("rigless-boot");
        const RunResult built = BuildGameWith(folder.Path(), R"({ "prefab": "MainCameraRig" },)", "");
        ASSERT_EQ(built.status, 0) << built.output;
        const RunResult run = gamerun::PlayGame(folder.Path(), 40, "", folder.Path() / "bundle");
        EXPECT_NE(run.output.find(R"(CameraManager on RunDirector: no MainCamera rig tagged "MainCamera")"),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("CameraDirectorSwitcher on Cameras: no rig"), std::string::npos) << run.output;
    }
    struct Refused {
        const char* from;
        const char* to;
        const char* fault;
    };
    for (const Refused& c :
         {Refused{R"({ "name": "Shots/Spline", "script": "SplineCamera" }, { "script": "CameraLens" })",
                  R"({ "name": "Shots/Spline", "script": "SplineCamera" })",
                  "the shot SplineCamera has no CameraLens on its object"},
          Refused{R"("script": "DefaultCameraDirector", "fields": { "defaultCamera": "Shots/Run" })",
                  R"("script": "CameraLens")",
                  "the CameraDirectorSwitcher has no DefaultCameraDirector under it"}}) {
        SCOPED_TRACE(c.fault);
        TempFolder folder("refused-camera-boot");
        const RunResult built = BuildGameWith(folder.Path(), c.from, c.to);
        EXPECT_NE(built.status, 0);
        EXPECT_NE(built.output.find(c.fault), std::string::npos) << built.output;
    }
}

}  // namespace
}  // namespace cameraboot
