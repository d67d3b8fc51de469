#include <vector>

#include "Platform/Host/Application.h"
#include "Platform/Host/NotificationCenter.h"
#include "Plugins/Telemetry/TelemetrySession.h"
#include "tests/Plugins/Telemetry/TelemetryTestSupport.h"

namespace {

using telemetrytest::TelemetryTest;

struct Observer : TelemetrySessionEventProtocol {
    std::vector<std::string> heard;
    void sessionEventChangedToForeGround(const host::Notification* n) override { heard.push_back(n ? "fg" : "fg(reg)"); }
    void sessionEventChangedToBackGround(const host::Notification* n) override { heard.push_back(n ? "bg" : "bg(reg)"); }
};

void PostBackground() { host::NotificationCenter::defaultCenter().post(host::kApplicationDidEnterBackgroundNotification); }
void PostForeground() { host::NotificationCenter::defaultCenter().post(host::kApplicationWillEnterForegroundNotification); }

TEST_F(TelemetryTest, FirstLaunchWritesTheStateFile) {
    Observer o;
    EXPECT_TRUE(TelemetrySession::registerInterest(&o));
    EXPECT_FALSE(TelemetrySession::registerInterest(&o));
    EXPECT_EQ(o.heard, std::vector<std::string>{"fg(reg)"});
    EXPECT_TRUE(TelemetrySession::initialSession());
    EXPECT_FALSE(TelemetrySession::updatedSession());
    EXPECT_EQ(storedText(appStatePath(), "version"), "1.2");
    EXPECT_EQ(storedText(appStatePath(), "playtime"), "0");
    std::string id = *TelemetrySession::identifier();
    EXPECT_EQ(id.rfind("-org.example.runner-1.2-APME"), id.size() - 28);
    EXPECT_EQ(*TelemetrySession::identifier("PING"), id + "-PING");
    EXPECT_TRUE(TelemetrySession::unregisterInterest(&o));
    EXPECT_FALSE(TelemetrySession::identifier().has_value());
}

TEST_F(TelemetryTest, VersionChangesAcrossLaunchesMarkUpdates) {
    struct Case {
        const char* from;
        const char* to;
        bool updated;
    } cases[] = {{"1.2", "1.10", true}, {"1.2", "1.2", false}, {"1.10", "1.9", false}};
    for (const Case& c : cases) {
        std::filesystem::remove(appStatePath());
        setBundleVersion(c.from);
        TelemetrySession::prepareInstance();
        TelemetrySession::clearInterestedObjects();  // the first run ends
        setBundleVersion(c.to);
        TelemetrySession::prepareInstance();
        EXPECT_FALSE(TelemetrySession::initialSession()) << c.from << " -> " << c.to;
        EXPECT_EQ(TelemetrySession::updatedSession(), c.updated) << c.from << " -> " << c.to;
        TelemetrySession::clearInterestedObjects();
    }
}

TEST_F(TelemetryTest, PlayTimeAddsTheForegroundPeriodsOnly) {
    host::Value state = host::Value::MakeDictionary();
    state.set("version", host::Value::String("1.2"));
    state.set("playtime", host::Value::String("3600"));
    state.set("other", host::Value::String("kept"));
    std::filesystem::create_directories(std::filesystem::path(appStatePath()).parent_path());
    host::WritePropertyListFileAtomically(appStatePath(), state, host::PropertyListFormat::Binary);

    Observer o;
    TelemetrySession::registerInterest(&o);
    std::string firstId = *TelemetrySession::identifier();
    advanceSeconds(90);
    EXPECT_EQ(TelemetrySession::totalPlayTime(), 3690u);
    PostBackground();
    PostBackground();  // ignored: no foreground between
    EXPECT_EQ(o.heard, (std::vector<std::string>{"fg(reg)", "bg"}));
    EXPECT_EQ(storedText(appStatePath(), "playtime"), "3690");
    EXPECT_EQ(storedText(appStatePath(), "other"), "kept");

    advanceSeconds(500);  // in the background: not counted
    PostForeground();
    EXPECT_NE(*TelemetrySession::identifier(), firstId);
    advanceSeconds(10);
    PostBackground();
    EXPECT_EQ(storedText(appStatePath(), "playtime"), "3700");
    EXPECT_EQ(o.heard.back(), "bg");
    TelemetrySession::clearInterestedObjects();
}

TEST_F(TelemetryTest, LegacyStateMovesToCommon) {
    hosttest::WriteText(m_Root.file("home/Documents/kwtmetrics/app.state"), "x");
    std::string path = TelemetrySession::getSaveFileName();
    EXPECT_EQ(path, appStatePath());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(support() + "/Metrics/Current"));
}

}  // namespace
