#include "Plugins/Shell/AppHooks.h"

#include <string>

#include "Platform/Host/Application.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/LocalNotification.h"
#include "Plugins/Ads/AdsPlugin.h"
#include "Plugins/Analytics/AnalyticsRelay.h"
#include "Plugins/Bridge/PlugInsMessages.h"
#include "Plugins/Device/DeviceServices.h"
#include "Plugins/Push/PushClient.h"
#include "Plugins/Social/SocialNetworkPlugin.h"
#include "Plugins/Include/NativeEntryPoints.h"

namespace {

bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

}  // namespace

void HookDidFinishLaunching(const host::Value& launchOptions) {
    const host::Value* local =
        launchOptions.isDictionary() ? launchOptions.find(host::kLaunchOptionsLocalNotificationKey) : nullptr;
    if (!local || !local->isDictionary()) return;
    const host::LocalNotification notification = host::LocalNotificationFromValue(*local);
    // Without a "NotificationData" text the event still goes out, with an
    // empty parameter.
    const host::Value* data =
        notification.userInfo.isDictionary() ? notification.userInfo.find("NotificationData") : nullptr;
    analyticsAddParameter("NotificationData", data && data->isString() ? data->stringValue().c_str() : "");
    analyticsLogEventWithParameters("LocalNotification");
    if (host::Application* app = host::Application::shared())
        app->setApplicationIconBadgeNumber(notification.applicationIconBadgeNumber - 1);
}

void HookDidEnterBackground() {
    analyticsFlushParameterSets();
    DeviceScheduleLocalNotifications();
    pluginsSendAppLeavesBackground();
}

extern "C" void ageBlockFeature(const char* name, int32_t blocked) {
    if (!name || !IsUtf8(name)) return;
    const std::string feature = name;
    host::HostLog("ageBlockFeature %s %d", feature.c_str(), blocked != 0 ? 1 : 0);
    if (feature == "SocialNetwork") {
        socialNetworkSetAgeBlocked(blocked != 0);
        // The game's score reports (to the network and to Game Center) go
        // with the social features: held back for a player they are blocked
        // for, sent once they are not. Nothing else clears the switch.
        socialNetworkSetScoreSwitch(blocked != 0);
    }
    if (feature == "PushNotif") PushClient::AgeBlockFeature(blocked != 0);
    if (feature == "Adverts") {
        adsSetAgeBlocked(blocked != 0);
        analyticsSetBlocked(blocked != 0 ? 1 : 0);  // the analytics layer's gate follows the adverts
    }
    // Every other name does nothing.
}
