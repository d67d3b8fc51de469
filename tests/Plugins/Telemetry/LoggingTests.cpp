#include <fstream>
#include <sstream>

#include "Plugins/Telemetry/TelemetryLogging.h"
#include "Plugins/Telemetry/TelemetryPath.h"
#include "tests/Plugins/Telemetry/TelemetryTestSupport.h"

namespace {

using telemetrytest::TelemetryTest;

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(TelemetryTest, ChannelsShareTheirLowerCaseNameAndFormatTheirLines) {
    TelemetryDebugChannel* general = TelemetryLogging::createLogChannel("General", true);
    EXPECT_EQ(TelemetryLogging::createLogChannel("general", true), general);
    EXPECT_EQ(general->channelName, "general");
    EXPECT_EQ(TelemetryLogging::createLogChannel("", true), nullptr);
    EXPECT_EQ(TelemetryError::lastError(), 1);

    TelemetryDebugChannel* metrics = TelemetryLogging::createLogChannel("Metrics", true);
    TelemetryLogToChannel(metrics, "Logged event '%@'", "jump");
    TelemetryLogToChannel(metrics, "Logged event '%@' with value '%@'", "a%@b", 7);  // data is never a format
    EXPECT_EQ(m_Log, "metrics: Logged event 'jump'\nmetrics: Logged event 'a%@b' with value '7'\n");

    m_Log.clear();
    TelemetryLogging::enableLogChannel(metrics, false);
    TelemetryLogToChannel(metrics, "hidden");
    TelemetryLogging::enableLogChannel(metrics, true);
    TelemetryLogging::setLoggingState(false);
    EXPECT_FALSE(TelemetryLogging::isChannelEnabled(general));
    TelemetryLogToChannel(metrics, "hidden");
    TelemetryLogging::setLoggingState(true);
    TelemetryLogging::closeLogChannel(metrics);
    TelemetryLogToChannel(metrics, "hidden");
    EXPECT_EQ(m_Log, "");
    EXPECT_EQ(TelemetryLogging::createLogChannel("METRICS", true), metrics);  // reopened by name
    TelemetryLogToChannel(metrics, "back");
    EXPECT_EQ(m_Log, "metrics: back\n");
}

TEST_F(TelemetryTest, FileChannelsAppendAcrossRestarts) {
    TelemetryDebugChannel* channel = TelemetryLogging::createLogChannel("Metrics", true, true);
    TelemetryLogToChannel(channel, "Logged event '%@'", "jump");
    EXPECT_EQ(TelemetryLogging::getChannelFileName(channel), support() + "/metrics/metrics.log");
    ResetTelemetryLoggingForTesting();  // a new run
    channel = TelemetryLogging::createLogChannel("Metrics", true, true);
    TelemetryLogToChannel(channel, "second run");
    EXPECT_EQ(FileText(support() + "/metrics/metrics.log"), "metrics: Logged event 'jump'\nmetrics: second run\n");
    TelemetryLogging::closeLogChannel(channel, true);
    EXPECT_FALSE(std::filesystem::exists(support() + "/metrics/metrics.log"));
}

TEST_F(TelemetryTest, LegacyFilesMoveOnlyWhenPresent) {
    EXPECT_FALSE(TelemetryPath::relocateLegacyFile("kwtmetricscache", "Metrics", "Cache"));
    EXPECT_FALSE(std::filesystem::exists(support() + "/Metrics"));
    hosttest::WriteText(m_Root.file("home/Documents/kwtmetricscache/1.2"), "legacy");
    hosttest::WriteText(support() + "/Metrics/Cache/old", "replaced");
    EXPECT_TRUE(TelemetryPath::relocateLegacyFile("kwtmetricscache", "Metrics", "Cache"));
    EXPECT_EQ(FileText(support() + "/Metrics/Cache/1.2"), "legacy");
    EXPECT_FALSE(std::filesystem::exists(support() + "/Metrics/Cache/old"));
    EXPECT_FALSE(std::filesystem::exists(m_Root.file("home/Documents/kwtmetricscache")));
}

TEST(TelemetryVersionTest, ComparesPartsAsNumbers) {
    struct Case {
        const char* version;
        const char* previous;
        bool higher;
        int64_t error;
    } cases[] = {
        {"1.10", "1.9", true, 0}, {"1.2.0", "1.2", true, 0}, {"1.2", "1.2", false, 0}, {"2", "1.9.9", true, 0},
        {"1.2a", "1.2", false, 1}, {"1.2", "", false, 1}, {"1..2", "1.0.1", true, 0}, {"1.10", "1.2", true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TelemetryVersion::isVersionHigherThanPrevious(c.version, c.previous), c.higher)
            << c.version << " vs " << c.previous;
        EXPECT_EQ(TelemetryError::lastError(), c.error) << c.version << " vs " << c.previous;
    }
}

TEST_F(TelemetryTest, GameIdsAreTenDigits) {
    TelemetryDebugChannel* channel = TelemetryLogging::createLogChannel("General", true);
    EXPECT_TRUE(TelemetryGame::validateGameId("0000000001", channel));
    EXPECT_FALSE(TelemetryGame::validateGameId("000000001", channel));
    EXPECT_FALSE(TelemetryGame::validateGameId("00000000a1", channel));
    EXPECT_TRUE(TelemetryGame::validateGameId("0000000000", channel));
    EXPECT_EQ(m_Log,
              "general: A game ID should be a 10 character string\n"
              "general: A game ID should only contains chacters between 0-9\n"
              "general: Warning - A game ID of 0000000000 has been passed which is reserved for internal testing\n");
}

}  // namespace
