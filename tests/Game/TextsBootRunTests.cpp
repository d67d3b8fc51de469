// The texts on the boot road of the game's content: the language and the
// grouped numbers of the string tables, the loading pages, the first menu
// state's character confirmation and its save, and the wait the flow names
// when the character choice is left out of the front end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace databuilder_test;
using gamerun::SummaryList;

TEST(TextsBoot, TheMenusConfirmTheFirstCharacterOnceAndSaveItWithEveryTextFound) {
    TempFolder folder("texts-boot");
    const RunResult run = gamerun::PlayGame(folder.Path(), 60);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "character events"),
              (std::vector<std::string>{"CharacterConfirmed(7) at GameFlowStateSettled(1)", "CharacterSelected(7)"}))
        << summary;
    EXPECT_NE(summary.find("\"texts language\": \"EnglishUS\""), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"texts number\": \"1,234,567\""), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"carousel name\": \"ARO\""), std::string::npos) << summary;
    EXPECT_EQ(SummaryList(summary, "loading pages"),
              (std::vector<std::string>{"0 shown", "0 hidden", "1 shown", "1 hidden"}));
    EXPECT_NE(ReadText(folder.Path() / "home" / "Documents" / "save.txt").find("SelectedCharacter\n0\n"), std::string::npos);
    EXPECT_EQ(run.output.find("no text for the key"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("is not served"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    // The confirmation asks for the model loading since the start: it is loaded once.
    EXPECT_NE(run.output.find("CharacterModelLoader: the hero wears CharacterModel of character 7"), std::string::npos)
        << run.output;
    EXPECT_EQ(gamerun::Count(run.output, "the hero wears CharacterModel of character 7"),
              gamerun::Count(run.output, "character events CharacterSelected(7)"))
        << run.output;
}

// A returning player's saved character: the first menu state confirms it and
// the loader dresses the hero in that character's model (here a scene made
// to hold one, since only the shipped character has a model in this build).
TEST(TextsBoot, AReturningPlayersSavedCharacterIsConfirmedAndItsModelLoaded) {
    TempFolder folder("texts-boot-returning");
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "Unfilled/Character03.json", [](const std::string&) {
        std::ifstream shipped(fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "level4.json");
        std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
        return text.replace(text.find("\"level4\""), 8, "\"level13\"");
    });
    ASSERT_EQ(built.status, 0) << built.output;
    fs::create_directories(folder.Path() / "home" / "Documents");
    std::ofstream(folder.Path() / "home" / "Documents" / "save.txt")
        << gamerun::SaveFile(gamerun::WithTutorialDone({{"SelectedCharacter", "3"}}));
    const RunResult run = gamerun::PlayGame(folder.Path(), 90, "", folder.Path() / "bundle");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_EQ(SummaryList(summary, "character events"),
              (std::vector<std::string>{"CharacterConfirmed(10) at GameFlowStateSettled(1)", "CharacterSelected(10)"}))
        << summary;
    EXPECT_NE(run.output.find("CharacterModelLoader: the hero wears CharacterModel of character 10"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("has no model here"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
}

// A character's scene that is still an empty one (here the shipped
// character's own) brings no model: the loader takes the character as one to
// download, which this build cannot, rather than show a hero without one.
TEST(TextsBoot, ACharacterWhoseSceneHoldsNoModelIsOneToDownload) {
    TempFolder folder("texts-boot-empty-scene");
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "level4.json", [](const std::string&) {
        std::ifstream empty(fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Unfilled" / "Character01.json");
        std::string text((std::istreambuf_iterator<char>(empty)), std::istreambuf_iterator<char>());
        const size_t name = text.find("\"level") + 1;
        return text.replace(name, text.find('"', name) - name, "level4");
    });
    ASSERT_EQ(built.status, 0) << built.output;
    gamerun::StartPastTheTutorial(folder.Path());
    const RunResult run = gamerun::PlayGame(folder.Path(), 60, "", folder.Path() / "bundle");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("CharacterModelLoader: character 7 has no model here and no bundle to download"),
              std::string::npos)
        << run.output;
}

TEST(TextsBoot, WithoutTheCharacterChoiceTheFlowNamesTheLoadOrderWait) {
    TempFolder folder("texts-boot-no-choice");
    bool removed = false;
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "level1.json", [&](std::string text) {
        const size_t begin = text.find("    { \"gameObject\": \"CharacterChoice\",");
        const size_t end = begin == std::string::npos ? begin : text.find("} }] },\n", begin);
        if (end == std::string::npos) return text;
        removed = true;
        return text.erase(begin, end + 8 - begin);
    });
    ASSERT_TRUE(removed);
    ASSERT_EQ(built.status, 0) << built.output;
    // Beyond the ten seconds of real time the flow waits before it gives up
    // and stops the run.
    const RunResult run = gamerun::PlayGame(folder.Path(), 420, "", folder.Path() / "bundle");
    ASSERT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find("GameFlowManager.InitialiseRoutine: load-order kinds are still missing"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(SummaryList(ReadText(folder.Path() / "summary.json"), "character events").empty());
}

}  // namespace
