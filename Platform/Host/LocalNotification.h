#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Host/Value.h"

namespace host {

// Seconds between 1970-01-01 and 2001-01-01, the notifications' reference date.
inline constexpr double kSecondsFrom1970To2001 = 978307200.0;
inline constexpr const char* kLocalNotificationDefaultSoundName = "DefaultSound";

// One local notification. Copies compare equal to their original, so a
// copy can cancel what was scheduled.
struct LocalNotification {
    std::optional<double> fireDate;  // seconds since 2001-01-01 UTC
    int repeatInterval = 0;
    std::optional<std::string> alertTitle;
    std::optional<std::string> alertBody;
    std::optional<std::string> alertAction;
    bool hasAction = true;
    std::optional<std::string> soundName;
    Value userInfo;  // a dictionary, or null
    int applicationIconBadgeNumber = 0;

    bool operator==(const LocalNotification&) const = default;
};

// The launch options' keys of a notification that launched the application.
inline constexpr const char* kLaunchOptionsLocalNotificationKey = "UIApplicationLaunchOptionsLocalNotificationKey";
inline constexpr const char* kLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

// A notification as a dictionary ("fireDate" in seconds since 2001,
// "repeatInterval", "alertTitle", "alertBody", "alertAction", "hasAction", "soundName",
// "userInfo", "applicationIconBadgeNumber"; absent fields left out) and back.
Value LocalNotificationToValue(const LocalNotification& notification);
LocalNotification LocalNotificationFromValue(const Value& value);

// A registration failure as the platform reports it.
struct NotificationError {
    std::string localizedDescription;  // empty: none
};

}  // namespace host
