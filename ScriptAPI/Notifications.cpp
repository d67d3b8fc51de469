#include "ScriptAPI/Notifications.h"

#include <cmath>

#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {

using System::String;
using LN = LocalNotification;
using RN = RemoteNotification;
using Table = System::Collections::Hashtable;
using Dictionary = System::Collections::IDictionary;

constinit InternalCallCell<void(LN*)> s_InitWrapper{"OrvanEngine.LocalNotification::InitWrapper()"};
constinit InternalCallCell<void(LN*)> s_LocalDestroy{"OrvanEngine.LocalNotification::Destroy()"};
constinit InternalCallCell<double(LN*)> s_GetFireDate{"OrvanEngine.LocalNotification::GetFireDate()"};
constinit InternalCallCell<void(LN*, double)> s_SetFireDate{"OrvanEngine.LocalNotification::SetFireDate(System.Double)"};
constinit InternalCallCell<int32_t(LN*)> s_GetRepeat{"OrvanEngine.LocalNotification::get_repeatInterval()"};
constinit InternalCallCell<void(LN*, int32_t)> s_SetRepeat{
    "OrvanEngine.LocalNotification::set_repeatInterval(OrvanEngine.CalendarUnit)"};
constinit InternalCallCell<String*(LN*)> s_GetAlertBody{"OrvanEngine.LocalNotification::get_alertBody()"};
constinit InternalCallCell<void(LN*, String*)> s_SetAlertBody{"OrvanEngine.LocalNotification::set_alertBody(System.String)"};
constinit InternalCallCell<String*(LN*)> s_GetAlertAction{"OrvanEngine.LocalNotification::get_alertAction()"};
constinit InternalCallCell<void(LN*, String*)> s_SetAlertAction{
    "OrvanEngine.LocalNotification::set_alertAction(System.String)"};
constinit InternalCallCell<bool(LN*)> s_GetHasAction{"OrvanEngine.LocalNotification::get_hasAction()"};
constinit InternalCallCell<void(LN*, bool)> s_SetHasAction{"OrvanEngine.LocalNotification::set_hasAction(System.Boolean)"};
constinit InternalCallCell<String*(LN*)> s_GetSoundName{"OrvanEngine.LocalNotification::get_soundName()"};
constinit InternalCallCell<void(LN*, String*)> s_SetSoundName{"OrvanEngine.LocalNotification::set_soundName(System.String)"};
constinit InternalCallCell<String*()> s_GetDefaultSoundName{"OrvanEngine.LocalNotification::get_defaultSoundName()"};
constinit InternalCallCell<Table*(LN*)> s_GetUserInfo{"OrvanEngine.LocalNotification::get_userInfo()"};
constinit InternalCallCell<void(LN*, System::Object*)> s_SetUserInfo{
    "OrvanEngine.LocalNotification::set_userInfo(System.Collections.IDictionary)"};

constinit InternalCallCell<void(RN*)> s_RemoteDestroy{"OrvanEngine.RemoteNotification::Destroy()"};
constinit InternalCallCell<String*(RN*)> s_RemoteAlertBody{"OrvanEngine.RemoteNotification::get_alertBody()"};
constinit InternalCallCell<String*(RN*)> s_RemoteSoundName{"OrvanEngine.RemoteNotification::get_soundName()"};
constinit InternalCallCell<Table*(RN*)> s_RemoteUserInfo{"OrvanEngine.RemoteNotification::get_userInfo()"};

constinit InternalCallCell<int32_t()> s_LocalCount{"OrvanEngine.NotificationServices::get_localNotificationCount()"};
constinit InternalCallCell<LN*(int32_t)> s_GetLocal{"OrvanEngine.NotificationServices::GetLocalNotification(System.Int32)"};
constinit InternalCallCell<void(LN*)> s_Schedule{
    "OrvanEngine.NotificationServices::ScheduleLocalNotification(OrvanEngine.LocalNotification)"};
constinit InternalCallCell<void(LN*)> s_PresentNow{
    "OrvanEngine.NotificationServices::PresentLocalNotificationNow(OrvanEngine.LocalNotification)"};
constinit InternalCallCell<void(LN*)> s_Cancel{
    "OrvanEngine.NotificationServices::CancelLocalNotification(OrvanEngine.LocalNotification)"};
constinit InternalCallCell<void()> s_CancelAll{"OrvanEngine.NotificationServices::CancelAllLocalNotifications()"};
constinit InternalCallCell<System::Array*()> s_Scheduled{
    "OrvanEngine.NotificationServices::get_scheduledLocalNotifications()"};
constinit InternalCallCell<int32_t()> s_RemoteCount{"OrvanEngine.NotificationServices::get_remoteNotificationCount()"};
constinit InternalCallCell<RN*(int32_t)> s_GetRemote{
    "OrvanEngine.NotificationServices::GetRemoteNotification(System.Int32)"};
constinit InternalCallCell<void()> s_ClearLocal{"OrvanEngine.NotificationServices::ClearLocalNotifications()"};
constinit InternalCallCell<void()> s_ClearRemote{"OrvanEngine.NotificationServices::ClearRemoteNotifications()"};
constinit InternalCallCell<void(int32_t)> s_RegisterLocal{
    "OrvanEngine.NotificationServices::RegisterForLocalNotificationTypes(OrvanEngine.LocalNotificationType)"};
constinit InternalCallCell<void(int32_t)> s_RegisterRemote{
    "OrvanEngine.NotificationServices::RegisterForRemoteNotificationTypes(OrvanEngine.RemoteNotificationType)"};
constinit InternalCallCell<void()> s_Unregister{"OrvanEngine.NotificationServices::UnregisterForRemoteNotifications()"};
constinit InternalCallCell<sr::Array<uint8_t>*()> s_DeviceToken{"OrvanEngine.NotificationServices::get_deviceToken()"};
constinit InternalCallCell<String*()> s_RegistrationError{"OrvanEngine.NotificationServices::get_registrationError()"};

template<class F>
void QuietFinalizer(F&& body) {
    try {
        body();
    } catch (...) {
    }
}

}  // namespace

sr::Ref<LocalNotification> LocalNotification::New() {
    sr::Ref<LocalNotification> n = sr::New<LocalNotification>();
    s_InitWrapper(n.get());
    return n;
}

LocalNotification::~LocalNotification() {
    if (m_Ptr) QuietFinalizer([&] { s_LocalDestroy(this); });
}

System::DateTime LocalNotification::FireDateFromSeconds(double seconds) {
    const double ticks = std::trunc(seconds * 10000000.0);
    // Outside the 64-bit range the conversion has no value: those instants
    // lie outside the date range, and take its error.
    if (!(ticks > -9.2e18 && ticks < 9.2e18)) return System::DateTime(-1);
    return System::DateTime(kReferenceTicks + int64_t(ticks), System::DateTimeKind::Unspecified);
}

double LocalNotification::SecondsFromFireDate(System::DateTime value) {
    return double(value.ToUniversalTime().ticks - kReferenceTicks) / 10000000.0;
}

System::DateTime LocalNotification::get_fireDate() { return FireDateFromSeconds(s_GetFireDate(this)); }
void LocalNotification::set_fireDate(System::DateTime value) { s_SetFireDate(this, SecondsFromFireDate(value)); }
CalendarUnit LocalNotification::get_repeatInterval() { return CalendarUnit(s_GetRepeat(this)); }
void LocalNotification::set_repeatInterval(CalendarUnit value) { s_SetRepeat(this, int32_t(value)); }
sr::Ref<String> LocalNotification::get_alertBody() { return StringRef(s_GetAlertBody(this)); }
void LocalNotification::set_alertBody(const StringRef& value) { s_SetAlertBody(this, value.get()); }
sr::Ref<String> LocalNotification::get_alertAction() { return StringRef(s_GetAlertAction(this)); }
void LocalNotification::set_alertAction(const StringRef& value) { s_SetAlertAction(this, value.get()); }
bool LocalNotification::get_hasAction() { return s_GetHasAction(this); }
void LocalNotification::set_hasAction(bool value) { s_SetHasAction(this, value); }
sr::Ref<String> LocalNotification::get_soundName() { return StringRef(s_GetSoundName(this)); }
void LocalNotification::set_soundName(const StringRef& value) { s_SetSoundName(this, value.get()); }
sr::Ref<String> LocalNotification::get_defaultSoundName() { return StringRef(s_GetDefaultSoundName()); }
sr::Ref<Table> LocalNotification::get_userInfo() { return sr::Ref<Table>(s_GetUserInfo(this)); }
void LocalNotification::set_userInfo(Dictionary* value) { s_SetUserInfo(this, dynamic_cast<System::Object*>(value)); }

RemoteNotification::~RemoteNotification() {
    if (m_Ptr) QuietFinalizer([&] { s_RemoteDestroy(this); });
}
sr::Ref<String> RemoteNotification::get_alertBody() { return sr::Ref<String>(s_RemoteAlertBody(this)); }
sr::Ref<String> RemoteNotification::get_soundName() { return sr::Ref<String>(s_RemoteSoundName(this)); }
sr::Ref<Table> RemoteNotification::get_userInfo() { return sr::Ref<Table>(s_RemoteUserInfo(this)); }

int32_t NotificationServices::get_localNotificationCount() { return s_LocalCount(); }
sr::Ref<LocalNotification> NotificationServices::GetLocalNotification(int32_t index) {
    return sr::Ref<LocalNotification>(s_GetLocal(index));
}
NotificationServices::LocalArray NotificationServices::get_localNotifications() {
    const int32_t count = get_localNotificationCount();
    LocalArray out = sr::Array<sr::Ref<LocalNotification>>::New(count);
    for (int32_t i = 0; i < count; ++i) (*out)[i] = GetLocalNotification(i);
    return out;
}
void NotificationServices::ScheduleLocalNotification(const sr::Ref<LocalNotification>& n) { s_Schedule(n.get()); }
void NotificationServices::PresentLocalNotificationNow(const sr::Ref<LocalNotification>& n) { s_PresentNow(n.get()); }
void NotificationServices::CancelLocalNotification(const sr::Ref<LocalNotification>& n) { s_Cancel(n.get()); }
void NotificationServices::CancelAllLocalNotifications() { s_CancelAll(); }
NotificationServices::LocalArray NotificationServices::get_scheduledLocalNotifications() {
    return LocalArray(static_cast<sr::Array<sr::Ref<LocalNotification>>*>(s_Scheduled()));
}
int32_t NotificationServices::get_remoteNotificationCount() { return s_RemoteCount(); }
sr::Ref<RemoteNotification> NotificationServices::GetRemoteNotification(int32_t index) {
    return sr::Ref<RemoteNotification>(s_GetRemote(index));
}
NotificationServices::RemoteArray NotificationServices::get_remoteNotifications() {
    const int32_t count = get_remoteNotificationCount();
    RemoteArray out = sr::Array<sr::Ref<RemoteNotification>>::New(count);
    for (int32_t i = 0; i < count; ++i) (*out)[i] = GetRemoteNotification(i);
    return out;
}
void NotificationServices::ClearLocalNotifications() { s_ClearLocal(); }
void NotificationServices::ClearRemoteNotifications() { s_ClearRemote(); }
void NotificationServices::RegisterForLocalNotificationTypes(LocalNotificationType types) {
    s_RegisterLocal(int32_t(types));
}
void NotificationServices::RegisterForRemoteNotificationTypes(RemoteNotificationType types) {
    s_RegisterRemote(int32_t(types));
}
void NotificationServices::UnregisterForRemoteNotifications() { s_Unregister(); }
sr::Ref<sr::Array<uint8_t>> NotificationServices::get_deviceToken() { return sr::Ref<sr::Array<uint8_t>>(s_DeviceToken()); }
sr::Ref<String> NotificationServices::get_registrationError() { return sr::Ref<String>(s_RegistrationError()); }

}  // namespace OrvanEngine
