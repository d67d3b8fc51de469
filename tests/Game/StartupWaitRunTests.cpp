// The player's start-up with --verbose on the showcase and on the game's
// content: the first level's load waits sleep while the loading thread
// reads, so the log's figures stay far below a busy loop's.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace startupwait {
namespace {

using namespace databuilder_test;

TEST(StartupWait, TheFirstLevelsLoadWaitsSleepInsteadOfPolling) {
    struct Case {
        const char* name;
        const char* bundle;
    };
    for (const Case& c : {Case{"showcase", ORVAN_BUNDLE_DIR}, Case{"game", ORVAN_GAME_BUNDLE_DIR}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder(std::string("startup-wait-") + c.name);
        const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(c.bundle) + " --home " +
                                         Quote((folder.Path() / "home").string()) + " --frames 1 --verbose");
        ASSERT_EQ(run.status, 0) << run.output;
        const std::regex line(R"(-> first level loaded: level-load waits (\d+) polls, (\d+) sleeps; )"
                              R"(procedural materials looked up (\d+) times)");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(run.output, match, line)) << run.output;
        const long polls = std::stol(match[1]), sleeps = std::stol(match[2]), looks = std::stol(match[3]);
        EXPECT_GE(polls, 1);
        EXPECT_LT(polls, 1000);
        EXPECT_LE(sleeps, polls);
        EXPECT_LT(looks, 1000);
    }
    // Without the switch the line is not logged.
    TempFolder quiet("startup-wait-quiet");
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                                     Quote((quiet.Path() / "home").string()) + " --frames 1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("first level loaded"), std::string::npos) << run.output;
}

// The shaders the showcase's first frame draws with (its terrain's, the
// canvas's and its font's, found by name) are loaded with the level, so the
// level load makes their programs and the first presented frame makes none.
// A fresh home each time: no program comes from the binary cache of an
// earlier run.
TEST(StartupWait, TheShowcasesShaderProgramsAreMadeWhileItsLevelLoads) {
    TempFolder folder("startup-programs");
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                                     Quote((folder.Path() / "home").string()) + " --frames 1 --verbose");
    ASSERT_EQ(run.status, 0) << run.output;
    std::smatch loaded, first;
    ASSERT_TRUE(std::regex_search(run.output, loaded, std::regex(R"(first level loaded: .*; (\d+) shader programs made)")))
        << run.output;
    ASSERT_TRUE(
        std::regex_search(run.output, first, std::regex(R"(-> first frame presented: (\d+) shader programs made for it)")))
        << run.output;
    EXPECT_GT(std::stol(loaded[1]), 10);
    EXPECT_EQ(std::stol(first[1]), 0);
}

}  // namespace
}  // namespace startupwait
