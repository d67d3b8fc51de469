// The analytics manager in the game's boot played by the player: the
// application's start is reported once, a resign and return once more, the
// two flags reach the save file, and the event-analytics record lies in
// the persistent data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace analyticsboot {
namespace {

using namespace databuilder_test;
using gamerun::SummaryList;

TEST(AnalyticsBoot, TheStartIsReportedOnceAResumeOnceAndTheFlagsAreSaved) {
    TempFolder folder("analytics-boot");
    folder.Write("resign.input", "frame 50 app resign\nframe 51 app active\n");
    const fs::path home = folder.Path() / "home";
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_GAME_BUNDLE_DIR) +
                                     " --home " + Quote(home.string()) + " --screen 64x64@1 --frames 60 --summary " +
                                     Quote((folder.Path() / "summary.json").string()) + " --input " +
                                     Quote((folder.Path() / "resign.input").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;

    const std::string summary = ReadText(folder.Path() / "summary.json");
    int starting = 0, resumed = 0;
    const std::regex appState(R"(AppState\(elapsedSeconds=[-0-9.E+]+,state=(\w+),stat73=0,stat77Div10=[0-9.]+,)"
                              R"(stat0=0,floatStat0=0\))");
    for (const std::string& line : SummaryList(summary, "analytics relay")) {
        std::smatch match;
        if (!std::regex_match(line, match, appState)) continue;
        starting += match[1] == "Starting";
        resumed += match[1] == "Resumed";
    }
    EXPECT_EQ(starting, 1) << summary;
    EXPECT_EQ(resumed, 1) << summary;

    const std::string saved = ReadText(home / "Documents" / "save.txt");
    EXPECT_NE(saved.find("\nAnalyticsFlagKeyA\nFalse\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nAnalyticsFlagKeyB\nFalse\n"), std::string::npos) << saved;
    // A first launch: the version profile, then the profile once the save
    // data has loaded, each one line of the service's record.
    const std::string record = ReadText(home / "Documents" / "analytics-events.jsonl");
    EXPECT_EQ(record.rfind("{\"name\":\"PlayerProfile\",\"parameters\":{\"utcTime\":", 0), 0u) << record;
    EXPECT_NE(record.find("\n{\"name\":\"PlayerProfile\",\"parameters\":{\"stat124And123\":\"0|0\","), std::string::npos)
        << record;
    EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 2) << record;
}

}  // namespace
}  // namespace analyticsboot
