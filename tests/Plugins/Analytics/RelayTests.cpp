#include <cstdlib>

#include "Plugins/Analytics/AnalyticsRelay.h"
#include "Plugins/Analytics/AnalyticsServices.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Plugins/Telemetry/TelemetryDataManager.h"
#include "Plugins/Telemetry/TelemetryEvent.h"
#include "Plugins/Telemetry/TelemetryMetrics.h"
#include "Plugins/Telemetry/TelemetryRegistration.h"
#include "tests/Plugins/Telemetry/TelemetryTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

class RelayTest : public telemetrytest::TelemetryTest {
protected:
    void SetUp() override {
        TelemetryTest::SetUp();
        ResetAnalyticsRelayForTesting();
        plugins::PluginSettings::shared().clearForTesting();
    }
    void TearDown() override {
        ResetAnalyticsRelayForTesting();
        plugins::PluginSettings::shared().clearForTesting();
        TelemetryTest::TearDown();
    }
    static const Lines& analytics() { return GetEventAnalyticsService().calls(); }
    // The telemetry store's events as "name" or "name {params}".
    static Lines telemetry() {
        Lines out;
        for (const host::Value& r : TelemetryMetricsManager::dataManager()->events().eventData()) {
            std::string line = r.find("e")->stringValue();
            if (const host::Value* p = r.find("p")) line += " " + TelemetryJson::convertToJSONRepresentation(*p).value_or("");
            if (line != "initialboot" && line != "update") out.push_back(line);
        }
        return out;
    }
};

TEST_F(RelayTest, NothingPassesTheShutGateAndStartWaitsForIt) {
    pluginSetConfigValue("AppVersion", "2.0");
    pluginSetConfigValue("AnalyticsAppId", "key-1");
    analyticsStart();
    analyticsAddParameter("a", "1");
    analyticsLogEvent("jump");
    analyticsStoreParameterSet("A");
    EXPECT_EQ(analyticsSetCustomKey("tier", "gold"), 0);
    attributionStartTracking();
    attributionTrackEvent("SocialPost", "mail");
    analyticsFlushParameterSets();
    EXPECT_TRUE(analytics().empty());
    EXPECT_TRUE(GetAttributionService().calls().empty());
    EXPECT_EQ(TelemetryMetricsManager::dataManager(), nullptr);
    EXPECT_TRUE(TelemetryEvent::customEventData().dictionaryValue().empty());

    analyticsSetBlocked(0);  // the waiting start runs now
    EXPECT_EQ(analytics(), (Lines{"setAppVersion 2.0", "setSecureTransportEnabled", "startSession key-1"}));
    EXPECT_EQ(TelemetryRegistration::instance().gameId(), "0000000001");
    ASSERT_NE(TelemetryMetricsManager::dataManager(), nullptr);
    analyticsLogEventWithParameters("run");  // the parameter added while shut is gone
    EXPECT_EQ(analytics().back(), "logEvent run {}");
}

TEST_F(RelayTest, StartWithNoSettingsStillStartsTheTelemetry) {
    analyticsSetBlocked(0);
    analyticsStart();
    EXPECT_TRUE(analytics().empty());
    ASSERT_NE(TelemetryMetricsManager::dataManager(), nullptr);
    // No advertising identifier on this host: the SDK names the user by the vendor id.
    EXPECT_EQ(TelemetryRegistration::instance().keyIdentifier(), TelemetryDevice::getIdfv());
}

TEST_F(RelayTest, ParametersStayPendingUntilALoggingWithParameters) {
    analyticsSetBlocked(0);
    analyticsStart();
    analyticsAddParameter("Coins", "3");
    analyticsAddParameter("Lane", "Left");
    analyticsLogEvent("Jump");
    analyticsLogEventWithParameters("Run");
    analyticsLogEventWithParameters("Empty");
    EXPECT_EQ(analytics(), (Lines{"logEvent Jump", "logEvent Run {\"Coins\":\"3\",\"Lane\":\"Left\"}", "logEvent Empty {}"}));
    // The telemetry SDK refuses an empty parameter list; the game's name is kept as sent to the service.
    EXPECT_EQ(telemetry(), (Lines{"jump", "run {\"coins\":\"3\",\"lane\":\"Left\"}"}));
}

TEST_F(RelayTest, ParameterSetsAreLoggedOnceWithTheirLatestParameters) {
    analyticsSetBlocked(0);
    analyticsStart();
    analyticsAddParameter("x", "1");
    analyticsStoreParameterSet("A");
    analyticsLogEventWithParameters("after");  // the store emptied the pending lists
    analyticsAddParameter("x", "2");
    analyticsAddParameter("y", "3");
    analyticsStoreParameterSet("A");
    GetEventAnalyticsService().clear();
    analyticsFlushParameterSets();
    analyticsFlushParameterSets();
    EXPECT_EQ(analytics(), (Lines{"logEvent A {\"x\":\"2\",\"y\":\"3\"}"}));
}

TEST_F(RelayTest, CustomKeysAndAttributionPassOnceOpen) {
    pluginSetConfigValue("AttributionAppId", "id-7");
    analyticsSetBlocked(0);
    EXPECT_EQ(analyticsSetCustomKey("Tier", "gold"), 1);
    EXPECT_EQ(analyticsSetCustomKey("session_id", "x"), 0);
    attributionStartTracking();
    attributionTrackEvent("SocialPost", "mail");
    EXPECT_EQ(GetAttributionService().calls(), (Lines{"setDeveloperKey ", "setAppId id-7", "trackEvent SocialPost mail"}));
    SetAdvertisingIdentifierSource([] { return AdvertisingIdentifier{"AD-1", true}; });
    analyticsStart();
    EXPECT_EQ(TelemetryRegistration::instance().keyIdentifier(), "AD-1");
    char* empty = analyticsGetEmptyString();
    EXPECT_STREQ(empty, "");
    std::free(empty);
    EXPECT_EQ(analyticsIdentity(42), 42);
}

}  // namespace

namespace {

TEST(EventAnalyticsEntryPointsTest, JsonParametersPassTheGateAndBadJsonGivesNone) {
    ResetAnalyticsRelayForTesting();
    analyticsLogEventJson("shut", "{}");
    analyticsConfigure();
    EXPECT_TRUE(GetEventAnalyticsService().calls().empty());
    analyticsSetBlocked(0);
    analyticsConfigure();
    analyticsLogEventJson("run", "{\"coins\":3,\"zone\":\"b\"}");
    analyticsLogEventJson("lone", "{");
    analyticsLogEventJson(nullptr, nullptr);
    analyticsSetUserProperty("gold", "tier");
    EXPECT_EQ(GetEventAnalyticsService().calls(),
              (std::vector<std::string>{"configure", "logEvent run {\"coins\":3,\"zone\":\"b\"}", "logEvent lone",
                                        "logEvent ", "setUserProperty tier gold"}));
    ResetAnalyticsRelayForTesting();
}

}  // namespace
