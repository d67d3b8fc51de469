// Where the game camera draws on the game's content: to the screen, as the
// content's device features say, with the front end's picture removed; with
// the feature switched off, into a square render texture of half the longer
// screen side raised to a power of two.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace rendertextureboot {
namespace {

using namespace databuilder_test;

std::string RunToTheMenu(const TempFolder& folder, const std::filesystem::path& bundle) {
    gamerun::StartPastTheTutorial(folder.Path());
    folder.Write("menu.input", "frame 1 wait-object PlayButton 600\nframe 30 quit\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 900,
                                            "--seed 7 --input " + Quote((folder.Path() / "menu.input").string()),
                                            bundle, "320x240@1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    return ReadText(folder.Path() / "summary.json");
}

TEST(RenderTextureBoot, TheGameCameraDrawsToTheScreenUnlessTheFeatureIsSwitchedOff) {
    {
        TempFolder folder("render-texture-boot-screen");
        const std::string summary = RunToTheMenu(folder, ORVAN_GAME_BUNDLE_DIR);
        EXPECT_EQ(gamerun::SummaryValue(summary, "game camera target"), "\"screen\"") << summary;
    }
    TempFolder folder("render-texture-boot-texture");
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "level0.json", [](const std::string& text) {
        std::string edited = text;
        const std::string entry = R"({ "name": "RenderTextureOffFeature", "deviceMask": -1 })";
        const size_t at = edited.find(entry);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            edited.replace(at, entry.size(), R"({ "name": "RenderTextureOffFeature", "deviceMask": 0 })");
        return edited;
    });
    ASSERT_EQ(built.status, 0) << built.output;
    const std::string summary = RunToTheMenu(folder, folder.Path() / "bundle");
    const std::string side = gamerun::SummaryValue(summary, "game camera target");
    ASSERT_FALSE(side.empty()) << summary;
    EXPECT_EQ(std::stod(side), 256.0) << summary;  // 320 / 2, raised to a power of two
}

}  // namespace
}  // namespace rendertextureboot
