#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Collections.h"

namespace OrvanEngine {

enum class CalendarUnit : int32_t {
    Era = 2, Year = 4, Month = 8, Day = 16, Hour = 32, Minute = 64, Second = 128, Week = 256,
    Weekday = 512, WeekdayOrdinal = 1024, Quarter = 2048
};
enum class LocalNotificationType : int32_t { None = 0, Badge = 1, Sound = 2, Alert = 4 };
enum class RemoteNotificationType : int32_t { None = 0, Badge = 1, Sound = 2, Alert = 4, NewsstandContentAvailability = 8 };

// A notification the game schedules, or one the system delivered (a copy).
class LocalNotification final : public System::Object {
    SR_CLASS_IN("OrvanEngine", LocalNotification, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    static constexpr int64_t kReferenceTicks = 631139040000000000;

    static sr::Ref<LocalNotification> New();
    ~LocalNotification() override;

    // The instant with the unspecified kind; a date outside the 64-bit
    // tick range raises ArgumentOutOfRangeException as one outside the
    // date range does.
    System::DateTime get_fireDate();
    void set_fireDate(System::DateTime value);
    CalendarUnit get_repeatInterval();
    void set_repeatInterval(CalendarUnit value);
    StringRef get_alertBody();
    void set_alertBody(const StringRef& value);
    StringRef get_alertAction();
    void set_alertAction(const StringRef& value);
    bool get_hasAction();
    void set_hasAction(bool value);
    StringRef get_soundName();
    void set_soundName(const StringRef& value);
    static StringRef get_defaultSoundName();
    sr::Ref<System::Collections::Hashtable> get_userInfo();
    void set_userInfo(System::Collections::IDictionary* value);

    // The date conversion alone (the seconds the native side keeps).
    static System::DateTime FireDateFromSeconds(double seconds);
    static double SecondsFromFireDate(System::DateTime value);

private:
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
};

// A push notification that arrived (a copy), read only.
class RemoteNotification final : public System::Object {
    SR_CLASS_IN("OrvanEngine", RemoteNotification, System::Object);

public:
    ~RemoteNotification() override;
    sr::Ref<System::String> get_alertBody();
    sr::Ref<System::String> get_soundName();
    sr::Ref<System::Collections::Hashtable> get_userInfo();

private:
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
};

class NotificationServices final : public System::Object {
    SR_CLASS_IN("OrvanEngine", NotificationServices, System::Object);

public:
    using LocalArray = sr::Ref<sr::Array<sr::Ref<LocalNotification>>>;
    using RemoteArray = sr::Ref<sr::Array<sr::Ref<RemoteNotification>>>;

    static int32_t get_localNotificationCount();
    // "Index out of bounds." outside 0 .. count - 1.
    static sr::Ref<LocalNotification> GetLocalNotification(int32_t index);
    static LocalArray get_localNotifications();
    // A null notification raises the null-reference exception "(null)".
    static void ScheduleLocalNotification(const sr::Ref<LocalNotification>& notification);
    static void PresentLocalNotificationNow(const sr::Ref<LocalNotification>& notification);
    static void CancelLocalNotification(const sr::Ref<LocalNotification>& notification);
    static void CancelAllLocalNotifications();
    static LocalArray get_scheduledLocalNotifications();
    static int32_t get_remoteNotificationCount();
    static sr::Ref<RemoteNotification> GetRemoteNotification(int32_t index);
    static RemoteArray get_remoteNotifications();
    static void ClearLocalNotifications();
    static void ClearRemoteNotifications();
    static void RegisterForLocalNotificationTypes(LocalNotificationType types);
    static void RegisterForRemoteNotificationTypes(RemoteNotificationType types);
    static void UnregisterForRemoteNotifications();
    static sr::Ref<sr::Array<uint8_t>> get_deviceToken();
    static sr::Ref<System::String> get_registrationError();
};

}  // namespace OrvanEngine
