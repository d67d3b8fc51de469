#include <gtest/gtest.h>

#include <string>

#include "Runtime/Player/PlatformQueries.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"

namespace {

using playertest::Platform;

class PlatformQueriesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPlatformQueriesForTesting(); }
    void TearDown() override {
        Platform() = playertest::FakePlatform();
        ResetPlatformQueriesForTesting();
    }
};

TEST_F(PlatformQueriesTest, LanguageFromTheFirstTwoCharacters) {
    struct Case {
        const char* tag;
        int language;
    } cases[] = {{"en", 10}, {"en-GB", 10}, {"zh-Hans", 6}, {"zh-Hant", 6}, {"pt-BR", 28}, {"fil", 13},
                 {"iw", 17},  {"in", 20},    {"hr", 31},      {"sr", 31},      {"nb", 26},    {"no", 26},
                 {"e", 40},   {"", 40},      {"EN", 40},      {"xx", 40},      {"vi", 39},    {"af", 0}};
    for (const Case& c : cases) EXPECT_EQ(LanguageFromCode(c.tag), c.language) << c.tag;
    EXPECT_EQ(LanguageFromCode(nullptr), 40);
}

TEST_F(PlatformQueriesTest, SystemLanguageIsComputedOnceFromTheFirstPreferred) {
    Platform().languages = {"fr-CA", "en"};
    EXPECT_EQ(GetSystemLanguage(), 14);
    Platform().languages = {"de"};
    EXPECT_EQ(GetSystemLanguage(), 14);  // kept
    ResetPlatformQueriesForTesting();
    Platform().languages = {};
    EXPECT_EQ(GetSystemLanguage(), 40);
}

TEST_F(PlatformQueriesTest, SystemVersionRangeComparesNumerically) {
    struct Case {
        const char* version;
        bool inRange;
    } cases[] = {{"8.4", true}, {"9.0", false}, {"7.1.2", false}, {"8.0", true}, {"8.10", true}, {"9", false}};
    for (const Case& c : cases) {
        Platform().systemVersion = c.version;
        EXPECT_EQ(IsSystemVersionInRange("8.0", "9.0"), c.inRange) << c.version;
    }
    EXPECT_EQ(CompareVersionsNumerically("8.10", "8.2"), 1);
    EXPECT_EQ(CompareVersionsNumerically("9.0", "9"), 0);
    EXPECT_EQ(CompareVersionsNumerically("7.1.2", "8.0"), -1);
}

TEST_F(PlatformQueriesTest, ReachabilityFromTheFlags) {
    struct Case {
        bool readable, reachable, connectionRequired, viaCarrier;
        int expected;
    } cases[] = {
        {false, true, false, false, 0},  // flags unreadable
        {true, false, false, false, 0},  // flight mode
        {true, true, true, false, 0},    // a connection would have to be made first
        {true, true, true, true, 1},     // cellular only
        {true, true, false, false, 2},   // local network
    };
    for (const Case& c : cases) {
        Platform().reachabilityReadable = c.readable;
        Platform().reachability = {c.reachable, c.connectionRequired, c.viaCarrier};
        EXPECT_EQ(GetInternetReachability(), c.expected);
    }
}

TEST_F(PlatformQueriesTest, InfoPlistValuesAndFolders) {
    EXPECT_EQ(GetLaunchStoryboardName(), nullptr);
    Platform().info["UILaunchStoryboardName"] = "Launch";
    EXPECT_EQ(GetLaunchStoryboardName(), nullptr);  // read once
    ResetPlatformQueriesForTesting();
    EXPECT_STREQ(GetLaunchStoryboardName(), "Launch");
    EXPECT_EQ(std::string(GetLaunchImageFile().c_str()), "");
    Platform().info["UILaunchImageFile"] = "Default.png";
    EXPECT_EQ(std::string(GetLaunchImageFile().c_str()), "Default.png");

    EXPECT_EQ(std::string(GetDocumentsPath().c_str()), "/home/9");
    EXPECT_EQ(std::string(GetLibraryPath().c_str()), "/home/5");
    EXPECT_EQ(std::string(GetCachesPath().c_str()), "/home/13");
    EXPECT_EQ(std::string(GetBundlePath().c_str()), "/bundle");

    EXPECT_TRUE(GetScreenCanDim());
    SetScreenCanDim(false);
    EXPECT_TRUE(Platform().idleTimerDisabled);
    EXPECT_FALSE(GetScreenCanDim());

    EXPECT_STREQ(GetFontSearchPaths()[0], "/System/Library/Fonts");
    EXPECT_EQ(GetFontSearchPaths()[1], nullptr);
    int fallbacks = 0;
    while (GetFallbackFontNames()[fallbacks]) ++fallbacks;
    EXPECT_EQ(fallbacks, 11);
    EXPECT_STREQ(GetFallbackFontNames()[10], ".LastResort");
}

}  // namespace
