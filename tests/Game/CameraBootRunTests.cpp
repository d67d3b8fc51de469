// The cameras on the boot road: the rig of "Game" draws every frame once
// the transition has finished, and no shot change or error on the way.
// (The HUD's fly-through in a run is a later run's journey.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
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
