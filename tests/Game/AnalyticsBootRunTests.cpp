// The analytics manager in the game's boot played by the player: the
// application's start is reported once, a resign and return once more, the
// two flags reach the save file, and the event-analytics record lies in
// the persistent data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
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
    // The first launch's profiles went to the service while the analytics
    // gate was still shut (before the first menu settled the age gate); the
    // record holds what came once it opened: the home menu's advert, at the
    // start and again at the resume.
    const std::string record = ReadText(home / "Documents" / "analytics-events.jsonl");
    EXPECT_EQ(gamerun::Count(record, "{\"name\":\"AdEvent\",\"parameters\":{\"adSource\":\"0\",\"adDetail\":\"mainmenu\""),
              2u)
        << record;
}

TEST(AnalyticsBoot, ThePlayButtonsRunIsReportedOnceAfterTheStart) {
    TempFolder folder("analytics-run");
    folder.Write("play.input", gamerun::kFirstMenuAnswered + "frame 18 tap-object PlayButton\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 160, "--input " + Quote((folder.Path() / "play.input").string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    std::vector<std::string> order;
    for (const std::string& line : SummaryList(summary, "analytics relay")) {
        const std::string name = line.substr(0, line.find('('));
        if (name == "AppState" || name == "RunStart") order.push_back(name + (line.find("state=Starting") != std::string::npos ? " Starting" : ""));
        if (name == "RunStart") EXPECT_NE(line.find(",runSource=RunStartSourceBus,"), std::string::npos) << line;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"AppState Starting", "RunStart"})) << summary;
}

// A run of the first run's script, after the tutorial, on the content with
// the age gate on, answered yes as the boot holds for it: the relay has the
// start once and the run's start, setup, the revive offer's end and the
// run's end, in that order; the opened analytics gate lets the run's normal end reach the
// service's record.
TEST(AnalyticsBoot, AWholeRunIsReportedToTheRelayAndItsNormalEndToTheService) {
    TempFolder folder("analytics-whole-run");
    ASSERT_EQ(gamerun::BuildGameWithAgeGate(folder.Path()).status, 0);
    gamerun::StartPastTheTutorial(folder.Path());  // a run as every run after the first
    folder.Write("run.input", gamerun::FirstRunScriptAfterTheAgeGate());
    // The run ends once the revive offer has declined itself, well before
    // frame 480.
    const RunResult run = gamerun::PlayGame(
        folder.Path(), 480, "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote((folder.Path() / "run.input").string()),
        folder.Path() / "bundle", "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    std::vector<std::string> order;
    for (const std::string& line : SummaryList(summary, "analytics relay")) {
        const std::string name = line.substr(0, line.find('('));
        if (name == "RunStart" || name == "RunSetup" || name == "RunEnd") order.push_back(name);
        if (name == "AppState") order.push_back(line.find("state=Starting") != std::string::npos ? "Starting" : "AppState");
        if (name == "ReviveOffered") {
            order.push_back(name);
            // Declined by its own time, the paid revive on display.
            EXPECT_EQ(line.rfind("ReviveOffered(offerFlag=False,", 0), 0u) << line;
            EXPECT_NE(line.find(",offerText=paid revive,"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Starting", "RunStart", "RunSetup", "ReviveOffered", "RunEnd"}))
        << summary;
    std::ifstream record(folder.Path() / "home" / "Documents" / "analytics-events.jsonl");
    int normalEnds = 0;
    for (std::string line; std::getline(record, line);) normalEnds += line.rfind(R"({"name":"RunEndNormal",)", 0) == 0;
    EXPECT_EQ(normalEnds, 1) << ReadText(folder.Path() / "home" / "Documents" / "analytics-events.jsonl");
}

// The store's screen sets its context when it opens (from the main menu's,
// the store's own code as opened from there);
// a buy with coins there reports the item bought and the character gained.
TEST(AnalyticsBoot, TheStoreSetsItsContextAndABuyWithCoinsIsReported) {
    TempFolder folder("analytics-store");
    folder.Write("home/Documents/save.txt", gamerun::SaveFile({{"RingBalance", "300"}}));
    folder.Write("store.input",
                 gamerun::kFirstMenuAnswered + "frame 6 tap-object StoreButton\nframe 26 tap-object BuyButton\n");
    const RunResult run = gamerun::PlayGame(folder.Path(), 160, "--input " + Quote((folder.Path() / "store.input").string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    std::vector<std::string> contexts = SummaryList(summary, "analytics contexts");
    ASSERT_GE(contexts.size(), 2u) << summary;
    EXPECT_EQ(std::vector<std::string>(contexts.end() - 2, contexts.end()),
              (std::vector<std::string>{"Context8", "Context20"}))
        << summary;
    std::vector<std::string> store;
    for (const std::string& line : SummaryList(summary, "analytics relay"))
        if (line.rfind("ItemBought(", 0) == 0 || line.rfind("ResourceGained(", 0) == 0)
            store.push_back(line.substr(0, line.find(",stat73=")));
    EXPECT_EQ(store, (std::vector<std::string>{
                         "ItemBought(nextPaymentType=Standard,paidPrice=250,paidBalance=300,resourceKind=Character,"
                         "boughtItemId=character_07,boughtQuantity=1,boughtLevel=1",
                         "ResourceGained(resourceName=character_07,resourceKind=Character,amount=1,balance=2,"
                         "source=currency purchase,currency=Standard,price=250"}))
        << summary;
}

}  // namespace
}  // namespace analyticsboot
