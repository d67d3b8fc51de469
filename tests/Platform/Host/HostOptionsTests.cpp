#include <gtest/gtest.h>

#include <vector>

#include "Platform/Host/HostOptions.h"

namespace {

bool Parse(std::vector<const char*> args, host::HostOptions& o, std::string& error) {
    args.insert(args.begin(), "player");
    return host::ParseHostOptions(static_cast<int>(args.size()), args.data(), o, &error);
}

}  // namespace

TEST(HostOptions, DefaultsWithoutOptions) {
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(Parse({}, o, error));
    EXPECT_EQ(o.frames, -1);
    EXPECT_DOUBLE_EQ(o.screen.width, 375);
    EXPECT_DOUBLE_EQ(o.screen.height, 667);
    EXPECT_DOUBLE_EQ(o.screen.scale, 2);
    EXPECT_EQ(o.systemVersion, "9.0");
    EXPECT_EQ(o.model, "iPhone7,2");
    EXPECT_DOUBLE_EQ(o.refreshRate, 60);
    EXPECT_FALSE(o.realClock);
    EXPECT_TRUE(o.languages.empty());
    EXPECT_EQ(o.engineArguments, (std::vector<std::string>{"player"}));
}

TEST(HostOptions, ReadsEveryOptionAndLeavesTheEngineItsOwn) {
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"-batchmode", "--data", "/d", "--home=/h", "--frames", "3", "--input", "in.txt",
                       "-fmoddebuglevel", "3", "--capture", "cap", "--screen", "320x480@1", "--system-version",
                       "8.1.2", "--model", "iPad4,4", "--languages", "fr-FR,en", "--refresh=30", "--real-clock",
                       "-automated"},
                      o, error))
        << error;
    EXPECT_EQ(o.dataFolder, "/d");
    EXPECT_EQ(o.homeFolder, "/h");
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.inputPath, "in.txt");
    EXPECT_EQ(o.captureFolder, "cap");
    EXPECT_DOUBLE_EQ(o.screen.width, 320);
    EXPECT_DOUBLE_EQ(o.screen.height, 480);
    EXPECT_DOUBLE_EQ(o.screen.scale, 1);
    EXPECT_EQ(o.systemVersion, "8.1.2");
    EXPECT_EQ(o.model, "iPad4,4");
    EXPECT_EQ(o.languages, (std::vector<std::string>{"fr-FR", "en"}));
    EXPECT_DOUBLE_EQ(o.refreshRate, 30);
    EXPECT_TRUE(o.realClock);
    EXPECT_EQ(o.engineArguments,
              (std::vector<std::string>{"player", "-batchmode", "-fmoddebuglevel", "3", "-automated"}));
}

TEST(HostOptions, BadOptionsSayWhy) {
    struct Case {
        std::vector<const char*> args;
        const char* reason;
    };
    const Case cases[] = {
        {{"--fast"}, "unknown option --fast"},
        {{"--"}, "unknown option --"},
        {{"--data"}, "option --data needs a value"},
        {{"--data="}, "option --data needs a non-empty value"},
        {{"--frames", "0"}, "option --frames needs a whole number of at least 1, not \"0\""},
        {{"--frames", "2x"}, "option --frames needs a whole number of at least 1, not \"2x\""},
        {{"--screen", "375x667"}, "option --screen needs WxH@S (points and scale), not \"375x667\""},
        {{"--screen", "0x667@2"}, "option --screen needs WxH@S (points and scale), not \"0x667@2\""},
        {{"--system-version", "9"}, nullptr},
        {{"--system-version", "nine"}, "option --system-version needs a version such as 9.0, not \"nine\""},
        {{"--system-version", "9..0"}, "option --system-version needs a version such as 9.0, not \"9..0\""},
        {{"--languages", "en,,fr"}, "option --languages needs a comma-separated list, not \"en,,fr\""},
        {{"--refresh", "0"}, "option --refresh needs a rate in Hz above 0 and at most 1000, not \"0\""},
        {{"--refresh", "5000"}, "option --refresh needs a rate in Hz above 0 and at most 1000, not \"5000\""},
        {{"--real-clock=yes"}, "option --real-clock takes no value"},
        {{"--graphics-api", "5"}, nullptr},
        {{"--graphics-api", "0"}, "option --graphics-api needs an interface number from 1 to 99, not \"0\""},
        {{"--model", ""}, "option --model needs a non-empty value"},
    };
    for (const Case& c : cases) {
        host::HostOptions o;
        o.model = "kept";
        std::string error;
        bool ok = Parse(c.args, o, error);
        if (!c.reason) {
            EXPECT_TRUE(ok) << c.args[0] << ": " << error;
            continue;
        }
        EXPECT_FALSE(ok) << c.args[0];
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(o.model, "kept");
    }
}
