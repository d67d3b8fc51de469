// The cloud in the game's boot played by the player: the plug-in finds the
// container under the home folder, and its first document list reaches the
// game's receiver "iCloudManager" (made by the plug-ins' object at its
// start) once its query has gathered, half a second into the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace cloudboot {
namespace {

using namespace databuilder_test;

TEST(CloudBoot, TheContainersDocumentListReachesTheGamesReceiver) {
    TempFolder folder("cloud-boot");
    gamerun::StartPastTheTutorial(folder.Path());
    std::filesystem::create_directories(folder.Path() / "home" / "CloudContainer");
    std::ofstream(folder.Path() / "home" / "CloudContainer" / "notes.txt") << "kept in the cloud";
    const RunResult run = gamerun::PlayGame(folder.Path(), 60);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("searching for iCloud document directory and found this: " +
                              (folder.Path() / "home" / "CloudContainer").string()),
              std::string::npos);
    EXPECT_EQ(run.output.find("object iCloudManager not found"), std::string::npos) << run.output;
    const std::vector<std::string> reports =
        gamerun::SummaryList(ReadText(folder.Path() / "summary.json"), "cloud reports");
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "documentStoreUpdated"), 1);
}

}  // namespace
}  // namespace cloudboot
