#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/LocalNotification.h"
#include "Platform/Host/Value.h"

#include "Platform/ScriptRuntime/Object.h"
#include "Platform/ScriptRuntime/Ref.h"

// The engine's notification service on the platform: local notifications
// for scripts, the registration for local and remote notifications, the
// device token and the error, and the notifications received while the
// game runs (or that launched it), which scripts read and clear. Main thread.

// One platform local notification, or none.
struct LocalNotificationHandle {
    std::optional<host::LocalNotification> notification;
};

// One received remote notification.
struct RemoteNotificationRecord {
    std::string alertBody;
    bool showView = true;
    int32_t badge = 0;
    std::string soundName;
    host::Value userInfo;  // every top-level entry but "aps"; null when none
};

RemoteNotificationRecord ParseRemotePayload(const host::Value& payload);

// Script values and platform values, both ways. Both raise the engine's
// script exception "Invalid key/value type." for what they cannot convert;
// a conversion to nothing is an empty optional or a null object.
std::optional<host::Value> ToPlatformObject(System::Object* value);
sr::Ref<System::Object> ToScriptObject(const host::Value& value);
// A missing dictionary gives an empty hashtable.
sr::Ref<System::Object> DictionaryToHashtable(const host::Value* dictionary);

// The application layer's entry points the controller feeds them by: a copy
// of the notification, the payload, the token (replacing the previous one)
// and the error's description ("unknown error" without one).
void AppQueueLocalNotification(const host::LocalNotification& notification);
void AppQueueRemoteNotification(const host::Value& payload);
void AppSetRemoteDeviceToken(const std::vector<uint8_t>& token);
void AppSetRemoteRegistrationError(const host::NotificationError& error);

// Seconds since 2001 and ticks.
inline constexpr int64_t kTicksOf2001 = 631139040000000000;

// --- The received lists and the registration state ---
void AddReceivedLocalNotification(const host::LocalNotification& notification);
void AddReceivedRemoteNotification(const host::Value& payload);
int GetReceivedLocalNotificationCount();
const host::LocalNotification& GetReceivedLocalNotification(int index);
int GetReceivedRemoteNotificationCount();
const RemoteNotificationRecord& GetReceivedRemoteNotification(int index);
void ClearReceivedLocalNotifications();
void ClearReceivedRemoteNotifications();

void SetDeviceToken(const std::vector<uint8_t>& token);
void SetRegistrationError(const host::NotificationError& error);
const std::optional<std::vector<uint8_t>>& GetDeviceToken();
const std::string& GetRegistrationError();

void RegisterForLocalNotificationTypes(int types);
void RegisterForRemoteNotificationTypes(int types);
void UnregisterForRemoteNotifications();
// Cancels every scheduled local notification.
void CancelAllLocalNotifications();
// Back to the start state (tests).
void ResetNotificationServicesForTesting();

// The token's text form: lower-case hexadecimal, two digits a byte.
std::string DeviceTokenText(const std::vector<uint8_t>& token);

// The script classes' internal calls; InstallNotificationBindings adds them
// to the bridge's registration.
void RegisterNotificationBindings();
void InstallNotificationBindings();
