#include <gtest/gtest.h>

#include <set>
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
    EXPECT_FALSE(o.verbose);
    EXPECT_TRUE(o.languages.empty());
    EXPECT_EQ(o.locale, "en_US");
    EXPECT_EQ(o.engineArguments, (std::vector<std::string>{"player"}));
}

TEST(HostOptions, ReadsEveryOptionAndLeavesTheEngineItsOwn) {
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"-batchmode", "--data", "/d", "--home=/h", "--frames", "3", "--input", "in.txt",
                       "-fmoddebuglevel", "3", "--capture", "cap", "--capture-frames", "60-70,5,8-9,71", "--screen", "320x480@1", "--system-version",
                       "8.1.2", "--model", "iPad4,4", "--languages", "fr-FR,en", "--locale", "fr_CA", "--refresh=30", "--real-clock",
                       "-automated", "--verbose", "--kill-after-event", "StorePurchaseCompleted:2"},
                      o, error))
        << error;
    EXPECT_EQ(o.dataFolder, "/d");
    EXPECT_EQ(o.homeFolder, "/h");
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.inputPath, "in.txt");
    EXPECT_EQ(o.captureFolder, "cap");
    // Sorted, the ranges that touch merged.
    EXPECT_EQ(o.captureFrames, (std::vector<std::pair<int64_t, int64_t>>{{5, 5}, {8, 9}, {60, 71}}));
    EXPECT_DOUBLE_EQ(o.screen.width, 320);
    EXPECT_DOUBLE_EQ(o.screen.height, 480);
    EXPECT_DOUBLE_EQ(o.screen.scale, 1);
    EXPECT_EQ(o.systemVersion, "8.1.2");
    EXPECT_EQ(o.model, "iPad4,4");
    EXPECT_EQ(o.languages, (std::vector<std::string>{"fr-FR", "en"}));
    EXPECT_EQ(o.locale, "fr_CA");
    EXPECT_DOUBLE_EQ(o.refreshRate, 30);
    EXPECT_TRUE(o.realClock);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.killAfterEvent, "StorePurchaseCompleted");
    EXPECT_EQ(o.killAfterCount, 2);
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
        {{"--locale", "zh-Hans_CN"}, nullptr},
        {{"--locale", "de DE"}, "option --locale needs a locale identifier such as de_DE, not \"de DE\""},
        {{"--locale="}, "option --locale needs a locale identifier such as de_DE, not \"\""},
        {{"--refresh", "0"}, "option --refresh needs a rate in Hz above 0 and at most 1000, not \"0\""},
        {{"--refresh", "5000"}, "option --refresh needs a rate in Hz above 0 and at most 1000, not \"5000\""},
        {{"--real-clock=yes"}, "option --real-clock takes no value"},
        {{"--graphics-api", "5"}, nullptr},
        {{"--graphics-api", "0"}, "option --graphics-api needs an interface number from 1 to 99, not \"0\""},
        {{"--model", ""}, "option --model needs a non-empty value"},
        {{"-fast"}, "unknown option -fast"},
        {{"-"}, "unknown option -"},
        {{"-batchmode=1"}, "unknown option -batchmode=1"},
        {{"-fmoddebuglevel"}, "option -fmoddebuglevel needs a value"},
        {{"-fmoddebuglevel", "-automated"}, "option -fmoddebuglevel needs a value"},
        {{"--help=yes"}, "option --help takes no value"},
        {{"--gfx-client", "threaded"}, nullptr},
        {{"--gfx-client=passthrough"}, nullptr},
        {{"--gfx-client", "fast"}, "option --gfx-client needs threaded or passthrough, not \"fast\""},
        {{"--capture-frames", "1,50-60"}, nullptr},
        {{"--capture-frames", "0"}, "option --capture-frames needs frames from 1 and ranges A-B with A <= B, comma-separated, not \"0\""},
        {{"--capture-frames", "9-3"}, "option --capture-frames needs frames from 1 and ranges A-B with A <= B, comma-separated, not \"9-3\""},
        {{"--capture-frames", "4,,5"}, "option --capture-frames needs frames from 1 and ranges A-B with A <= B, comma-separated, not \"4,,5\""},
        {{"--capture-frames", "-5"}, "option --capture-frames needs frames from 1 and ranges A-B with A <= B, comma-separated, not \"-5\""},
        {{"--draw", "captured"}, nullptr},
        {{"--draw=all"}, nullptr},
        {{"--draw", "none"}, "option --draw needs all or captured, not \"none\""},
        {{"--now", "2026-02-30T00:00:00Z"}, "option --now needs a date and time such as 2026-01-01T12:00:00Z, not \"2026-02-30T00:00:00Z\""},
        {{"--seed", "2147483648"}, "option --seed needs a whole number from -2147483648 to 2147483647, not \"2147483648\""},
        {{"--kill-after-event", "SaveRequested"}, nullptr},
        {{"--kill-after-event", "SaveRequested:0"},
         "option --kill-after-event needs an event name and a count of at least 1 (NAME or NAME:N), not \"SaveRequested:0\""},
        {{"--kill-after-event", ":2"},
         "option --kill-after-event needs an event name and a count of at least 1 (NAME or NAME:N), not \":2\""},
        {{"--seed", "7x"}, "option --seed needs a whole number from -2147483648 to 2147483647, not \"7x\""},
        {{"--purchase-hold", "60"}, nullptr},
        {{"--purchase-hold", "0"}, "option --purchase-hold needs a whole number from 1 to 100000, not \"0\""},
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

TEST(HostOptions, NowTakesADateAndTimeAndSeedAWholeNumber) {
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--now", "2026-01-01T12:00:00Z", "--seed=-7"}, o, error)) << error;
    EXPECT_EQ(o.now, 17672688000000000);  // 1767268800 s after 1970
    EXPECT_EQ(o.seed, -7);
    ASSERT_TRUE(Parse({}, o, error));
    EXPECT_FALSE(o.now.has_value());
    EXPECT_FALSE(o.seed.has_value());

    struct Row {
        const char* text;
        int64_t value;  // 100-ns units since 1970; -1: refused
    } rows[] = {
        {"2026-01-01T12:00:00Z", 17672688000000000},
        {"2026-01-01 12:00:00", 17672688000000000},
        {"2026-01-01T13:30:00+01:30", 17672688000000000},
        {"2026-01-01T12:00:00.25Z", 17672688002500000},
        {"2026-01-01T12:00:00.123456789Z", 17672688001234567},
        {"1970-01-01T00:00:00Z", 0},
        {"1969-12-31T23:59:59Z", -10000000},
        {"2024-02-29T00:00:00Z", 17091648000000000},
        {"2026-01-01", -1},
        {"2026-01-01T12:00Z", -1},
        {"2026-01-01T24:00:00Z", -1},
        {"2100-02-29T00:00:00Z", -1},
        {"2026-01-01T12:00:00.Z", -1},
        {"2026-01-01T12:00:00+1:00", -1},
        {"2026-01-01T12:00:00z", -1},
        {"0001-01-01T00:00:00+01:00", -1},
        {"2026-1-01T12:00:00Z", -1},
    };
    for (const Row& r : rows) {
        int64_t value = 0;
        EXPECT_EQ(host::ParseDateTimeText(r.text, value), r.value != -1) << r.text;
        if (r.value != -1) {
            EXPECT_EQ(value, r.value) << r.text;
        }
    }
}

TEST(HostOptions, EngineOptionsIgnoreLetterCaseAndHelpEndsTheReading) {
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"-BATCHMODE", "-Automated", "-fmodprofiler", "-FmodDebugLevel", "3", "4"}, o, error)) << error;
    EXPECT_EQ(o.engineArguments, (std::vector<std::string>{"player", "-BATCHMODE", "-Automated", "-fmodprofiler",
                                                           "-FmodDebugLevel", "3", "4"}));
    EXPECT_FALSE(o.help);

    // What follows --help is not looked at, a bad option included.
    ASSERT_TRUE(Parse({"--frames", "2", "--help", "--bogus"}, o, error)) << error;
    EXPECT_TRUE(o.help);
    EXPECT_EQ(o.frames, 2);
}

// Every row of the table is one line of the usage, with its value's name
// and its default; names are unique, host options have two minus signs and
// the engine's one.
TEST(HostOptions, TheUsageHasALinePerOptionOfTheTable) {
    const std::string usage = host::HostOptionsUsage("player");
    EXPECT_EQ(usage.rfind("usage: player [options]\n", 0), 0u);
    std::set<std::string> names;
    for (const host::HostOptionRow& row : host::HostOptionTable()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        const bool engine = std::string(row.name).rfind("--", 0) != 0;
        EXPECT_EQ(engine, row.apply == nullptr) << row.name;
        std::string line = std::string("  ") + row.name + (row.value ? std::string(" ") + row.value : "");
        const size_t at = usage.find(line + " ");
        ASSERT_NE(at, std::string::npos) << line;
        const std::string text = usage.substr(at, usage.find('\n', at) - at);
        EXPECT_NE(text.find(row.help), std::string::npos) << text;
        if (*row.byDefault) {
            EXPECT_NE(text.find(std::string("(default: ") + row.byDefault + ")"), std::string::npos) << text;
        }
    }
    for (const char* name : {"--help", "--data", "--home", "--frames", "--input", "--capture", "--screen",
                             "--system-version", "--model", "--languages", "--refresh", "--real-clock",
                             "--now", "--seed", "--graphics-api", "-batchmode", "-automated", "-fmodprofiler", "-fmoddebuglevel"})
        EXPECT_EQ(names.count(name), 1u) << name;
}
