#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Platform/Host/LocalNotification.h"
#include "Plugins/Ads/AdsPlugin.h"
#include "Plugins/Analytics/AnalyticsRelay.h"
#include "Plugins/Analytics/AnalyticsServices.h"
#include "Plugins/Device/DeviceServices.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Plugins/Push/PushClient.h"
#include "Plugins/Social/SocialNetworkPlugin.h"
#include "Plugins/Shell/PluginServices.h"
#include "Plugins/Shell/PluginsModule.h"
#include "tests/Plugins/PluginTestSupport.h"
#include "tests/Plugins/Telemetry/TelemetryTestSupport.h"

namespace {

using host::Value;
using plugintest::TakeMessages;

// The hooks as the controller reaches them: through the object the shell installs.
class HooksTest : public telemetrytest::TelemetryTest {
protected:
    void SetUp() override {
        TelemetryTest::SetUp();
        ResetAnalyticsRelayForTesting();
        ResetAdsPluginForTesting();
        ResetDeviceServicesForTesting();
        PushClient::resetForTesting();
        TakeMessages();
    }
    void TearDown() override {
        ResetSocialNetworkPluginForTesting();
        ResetAnalyticsRelayForTesting();
        ResetAdsPluginForTesting();
        ResetDeviceServicesForTesting();
        TakeMessages();
        TelemetryTest::TearDown();
    }
    plugintest::HostApplication host;
    IPluginServices& hooks = NativePluginServices();
};

TEST_F(HooksTest, OnlyTheExactAdvertsSwitchOpensTheGateAndStartsTheAds) {
    pluginSetConfigValue("AnalyticsAppId", "key-1");
    analyticsStart();  // waits for the gate
    for (const char* name : {"adverts", "ADVERTS", "", "Adverts\xff", "SocialNetwork", "pushnotif"})
        ageBlockFeature(name, 0);
    ageBlockFeature(nullptr, 0);
    EXPECT_TRUE(PushClient::ageBlocked());
    EXPECT_FALSE(socialNetworkIsBlocked());  // the social network's own switch
    EXPECT_FALSE(socialNetworkScoreSwitch());  // and the game's score reports with it
    ageBlockFeature("PushNotif", 0);  // the push client's own switch
    EXPECT_FALSE(PushClient::ageBlocked());
    EXPECT_FALSE(AnalyticsGateOpen());
    EXPECT_FALSE(adsIsStarted());
    EXPECT_TRUE(GetEventAnalyticsService().calls().empty());
    ageBlockFeature("Adverts", 0);
    ageBlockFeature("Adverts", 0);
    EXPECT_TRUE(AnalyticsGateOpen());
    EXPECT_EQ(adsStartCount(), 1);
    EXPECT_EQ(GetEventAnalyticsService().calls(),
              (std::vector<std::string>{"setSecureTransportEnabled", "startSession key-1"}));
    ageBlockFeature("Adverts", 1);
    EXPECT_FALSE(AnalyticsGateOpen());
    analyticsLogEvent("jump");
    EXPECT_EQ(GetEventAnalyticsService().calls().size(), 2u);
    plugins::PluginSettings::shared().clearForTesting();
}

// The game's score reports follow the social network's switch: held back
// from start and while it is blocked, sent while it is not.
TEST_F(HooksTest, TheSocialNetworksSwitchHoldsBackTheGamesScoreReportsWithIt) {
    EXPECT_TRUE(socialNetworkScoreSwitch());
    for (const auto& [blocked, held] : {std::pair{0, false}, {1, true}, {1, true}, {0, false}}) {
        ageBlockFeature("SocialNetwork", blocked);
        EXPECT_EQ(socialNetworkIsBlocked(), blocked != 0);
        EXPECT_EQ(socialNetworkScoreSwitch(), held) << blocked;
    }
    ageBlockFeature("PushNotif", 1);  // another feature's switch leaves the scores alone
    EXPECT_FALSE(socialNetworkScoreSwitch());
}

TEST_F(HooksTest, TheBackgroundLogsTheSetsSchedulesTheQueueThenTellsTheGame) {
    ageBlockFeature("Adverts", 0);
    for (const char* set : {"RunA", "RunB"}) {
        analyticsAddParameter("n", set);
        analyticsStoreParameterSet(set);
    }
    localNotificationsQueue("A|1|2026-01-02 03:04:05*B|2|2026-01-02 03:04:05*C|3|2026-01-02 03:04:05", 2);
    GetEventAnalyticsService().clear();
    hooks.pluginsDidEnterBackground();
    EXPECT_EQ(GetEventAnalyticsService().calls(),
              (std::vector<std::string>{"logEvent RunA {\"n\":\"RunA\"}", "logEvent RunB {\"n\":\"RunB\"}"}));
    EXPECT_EQ(host.app().scheduledLocalNotifications().size(), 3u);
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"PlugIns.AppLeavesBackground()"}));
    hooks.pluginsDidEnterBackground();  // nothing stored or queued any more
    EXPECT_EQ(GetEventAnalyticsService().calls().size(), 2u);
    EXPECT_EQ(host.app().scheduledLocalNotifications().size(), 3u);
}

TEST_F(HooksTest, ALaunchFromALocalNotificationLogsItAndLowersTheBadge) {
    ageBlockFeature("Adverts", 0);
    GetEventAnalyticsService().clear();
    struct Case {
        Value userInfo;
        int badge;
        std::string event;
        int badgeAfter;
    };
    const Case cases[] = {
        {Value::MakeDictionary({{"NotificationData", Value::String("daily")}}), 1,
         "logEvent LocalNotification {\"NotificationData\":\"daily\"}", 0},
        {Value(), 3, "logEvent LocalNotification {\"NotificationData\":\"\"}", 2},
    };
    for (const Case& c : cases) {
        host::LocalNotification n;
        n.userInfo = c.userInfo;
        n.applicationIconBadgeNumber = c.badge;
        Value options = Value::MakeDictionary({{host::kLaunchOptionsLocalNotificationKey, host::LocalNotificationToValue(n)}});
        hooks.pluginsDidFinishLaunching(options, nullptr);
        EXPECT_EQ(GetEventAnalyticsService().calls().back(), c.event);
        EXPECT_EQ(host.app().applicationIconBadgeNumber(), c.badgeAfter);
    }
    host.app().setApplicationIconBadgeNumber(5);
    hooks.pluginsDidFinishLaunching(Value::MakeDictionary(), nullptr);  // no notification: nothing
    EXPECT_EQ(host.app().applicationIconBadgeNumber(), 5);
    EXPECT_EQ(GetEventAnalyticsService().calls().size(), 2u);
}

}  // namespace
