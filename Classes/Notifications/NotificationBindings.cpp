// Bodies of OrvanEngine.LocalNotification, RemoteNotification and
// NotificationServices. A script notification keeps its native holder (or
// record) in its first field and owns it.
#include <cmath>

#include "Classes/Notifications/NotificationServices.h"
#include "Platform/Host/Application.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/Text.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Scripting/ScriptingFacade.h"

namespace {

template<class T>
T*& Slot(System::Object* self) {
    return *reinterpret_cast<T**>(reinterpret_cast<char*>(self) + sr::kObjectHeaderSize);
}

host::LocalNotification* Held(System::Object* self) {
    LocalNotificationHandle* handle = self ? Slot<LocalNotificationHandle>(self) : nullptr;
    return handle && handle->notification ? &*handle->notification : nullptr;
}

System::String* NewString(const std::string& text) { return System::String::FromUtf8(text).get(); }
System::String* NewString(const std::optional<std::string>& text) { return text ? NewString(*text) : nullptr; }
std::optional<std::string> Text(System::String* text) {
    return text ? std::optional<std::string>(text->ToUtf8()) : std::nullopt;
}

// A new script object of the engine's class of that name (null without the
// engine's image).
System::Object* NewEngineObject(const char* name) {
    const sr::Image* engine = sr::FindImage("OrvanEngine");
    const sr::Class* klass = engine ? engine->ClassFromName("OrvanEngine", name) : nullptr;
    return klass ? ScriptingObjectNew(klass) : nullptr;
}

System::Object* NewLocalWrapper(const host::LocalNotification& copy) {
    System::Object* wrapper = NewEngineObject("LocalNotification");
    if (wrapper) Slot<LocalNotificationHandle>(wrapper) = new LocalNotificationHandle{copy};
    return wrapper;
}

void Local_InitWrapper(System::Object* self) {
    if (self) Slot<LocalNotificationHandle>(self) = new LocalNotificationHandle{host::LocalNotification{}};
}
void Local_Destroy(System::Object* self) {
    if (!self) return;
    delete Slot<LocalNotificationHandle>(self);
    Slot<LocalNotificationHandle>(self) = nullptr;
}
double Local_GetFireDate(System::Object* self) {
    const host::LocalNotification* n = Held(self);
    return n && n->fireDate ? *n->fireDate : 0.0;
}
void Local_SetFireDate(System::Object* self, double seconds) {
    if (host::LocalNotification* n = Held(self)) n->fireDate = seconds;
}
int Local_GetRepeat(System::Object* self) { return Held(self) ? Held(self)->repeatInterval : 0; }
void Local_SetRepeat(System::Object* self, int value) {
    if (host::LocalNotification* n = Held(self)) n->repeatInterval = value;
}
System::String* Local_GetAlertBody(System::Object* self) { return Held(self) ? NewString(Held(self)->alertBody) : nullptr; }
void Local_SetAlertBody(System::Object* self, System::String* text) {
    if (host::LocalNotification* n = Held(self)) n->alertBody = Text(text);
}
System::String* Local_GetAlertAction(System::Object* self) {
    return Held(self) ? NewString(Held(self)->alertAction) : nullptr;
}
void Local_SetAlertAction(System::Object* self, System::String* text) {
    if (host::LocalNotification* n = Held(self)) n->alertAction = Text(text);
}
bool Local_GetHasAction(System::Object* self) { return Held(self) && Held(self)->hasAction; }
void Local_SetHasAction(System::Object* self, bool value) {
    if (host::LocalNotification* n = Held(self)) n->hasAction = value;
}
System::String* Local_GetSoundName(System::Object* self) { return Held(self) ? NewString(Held(self)->soundName) : nullptr; }
void Local_SetSoundName(System::Object* self, System::String* text) {
    if (host::LocalNotification* n = Held(self)) n->soundName = Text(text);
}
System::String* Local_GetDefaultSoundName() { return NewString(std::string(host::kLocalNotificationDefaultSoundName)); }
System::Object* Local_GetUserInfo(System::Object* self) {
    const host::LocalNotification* n = Held(self);
    if (!n) return nullptr;
    return DictionaryToHashtable(n->userInfo.isDictionary() ? &n->userInfo : nullptr).get();
}
void Local_SetUserInfo(System::Object* self, System::Object* dictionary) {
    host::LocalNotification* n = Held(self);
    if (!n) return;
    // Converted in full before anything is set: a bad entry leaves the old value.
    std::optional<host::Value> converted = ToPlatformObject(dictionary);
    n->userInfo = converted ? std::move(*converted) : host::Value();
}

RemoteNotificationRecord* Record(System::Object* self) { return self ? Slot<RemoteNotificationRecord>(self) : nullptr; }
System::String* Remote_GetAlertBody(System::Object* self) {
    return NewString(Record(self) ? Record(self)->alertBody : std::string());
}
System::String* Remote_GetSoundName(System::Object* self) {
    return NewString(Record(self) ? Record(self)->soundName : std::string());
}
System::Object* Remote_GetUserInfo(System::Object* self) {
    const RemoteNotificationRecord* r = Record(self);
    return DictionaryToHashtable(r && r->userInfo.isDictionary() ? &r->userInfo : nullptr).get();
}
void Remote_Destroy(System::Object* self) {
    if (!self) return;
    delete Slot<RemoteNotificationRecord>(self);
    Slot<RemoteNotificationRecord>(self) = nullptr;
}

int Services_LocalCount() { return GetReceivedLocalNotificationCount(); }
System::Object* Services_GetLocal(int index) {
    if (index < 0 || index >= GetReceivedLocalNotificationCount()) RaiseOrvanExceptionMessage("Index out of bounds.");
    return NewLocalWrapper(GetReceivedLocalNotification(index));
}

host::LocalNotification* NotificationOrRaise(System::Object* notification) {
    if (!notification) RaiseNullReferenceException("(null)");
    return Held(notification);
}
void Services_Schedule(System::Object* notification) {
    host::LocalNotification* n = NotificationOrRaise(notification);
    if (host::Application* app = host::Application::shared(); app && n) app->scheduleLocalNotification(*n);
}
void Services_PresentNow(System::Object* notification) {
    host::LocalNotification* n = NotificationOrRaise(notification);
    if (host::Application* app = host::Application::shared(); app && n) app->presentLocalNotificationNow(*n);
}
void Services_Cancel(System::Object* notification) {
    host::LocalNotification* n = NotificationOrRaise(notification);
    if (host::Application* app = host::Application::shared(); app && n) app->cancelLocalNotification(*n);
}
void Services_CancelAll() { CancelAllLocalNotifications(); }
System::Array* Services_Scheduled() {
    host::Application* app = host::Application::shared();
    const std::vector<host::LocalNotification> scheduled =
        app ? app->scheduledLocalNotifications() : std::vector<host::LocalNotification>();
    const sr::Image* engine = sr::FindImage("OrvanEngine");
    const sr::Class* klass = engine ? engine->ClassFromName("OrvanEngine", "LocalNotification") : nullptr;
    ScriptingArrayPtr array = ScriptingArrayNew(klass, int(sizeof(void*)), int(scheduled.size()));
    for (size_t i = 0; i < scheduled.size(); ++i) ScriptingArraySetReference(array, int(i), NewLocalWrapper(scheduled[i]));
    return array;
}
int Services_RemoteCount() { return GetReceivedRemoteNotificationCount(); }
System::Object* Services_GetRemote(int index) {
    if (index < 0 || index >= GetReceivedRemoteNotificationCount()) RaiseOrvanExceptionMessage("Index out of bounds.");
    System::Object* wrapper = NewEngineObject("RemoteNotification");
    if (wrapper) Slot<RemoteNotificationRecord>(wrapper) = new RemoteNotificationRecord(GetReceivedRemoteNotification(index));
    return wrapper;
}
void Services_ClearLocal() { ClearReceivedLocalNotifications(); }
void Services_ClearRemote() { ClearReceivedRemoteNotifications(); }
void Services_RegisterLocal(int types) { RegisterForLocalNotificationTypes(types); }
void Services_RegisterRemote(int types) { RegisterForRemoteNotificationTypes(types); }
void Services_Unregister() { UnregisterForRemoteNotifications(); }
System::Array* Services_DeviceToken() {
    const auto& token = GetDeviceToken();
    return token ? sr::NewByteArray(token->data(), token->size()).get() : nullptr;
}
System::String* Services_RegistrationError() {
    const std::string& error = GetRegistrationError();
    return error.empty() ? nullptr : NewString(error);
}

}  // namespace

void RegisterNotificationBindings() {
    AddInternalCall("OrvanEngine.LocalNotification::InitWrapper", &Local_InitWrapper);
    AddInternalCall("OrvanEngine.LocalNotification::Destroy", &Local_Destroy);
    AddInternalCall("OrvanEngine.LocalNotification::GetFireDate", &Local_GetFireDate);
    AddInternalCall("OrvanEngine.LocalNotification::SetFireDate", &Local_SetFireDate);
    AddInternalCall("OrvanEngine.LocalNotification::get_repeatInterval", &Local_GetRepeat);
    AddInternalCall("OrvanEngine.LocalNotification::set_repeatInterval", &Local_SetRepeat);
    AddInternalCall("OrvanEngine.LocalNotification::get_alertBody", &Local_GetAlertBody);
    AddInternalCall("OrvanEngine.LocalNotification::set_alertBody", &Local_SetAlertBody);
    AddInternalCall("OrvanEngine.LocalNotification::get_alertAction", &Local_GetAlertAction);
    AddInternalCall("OrvanEngine.LocalNotification::set_alertAction", &Local_SetAlertAction);
    AddInternalCall("OrvanEngine.LocalNotification::get_hasAction", &Local_GetHasAction);
    AddInternalCall("OrvanEngine.LocalNotification::set_hasAction", &Local_SetHasAction);
    AddInternalCall("OrvanEngine.LocalNotification::get_soundName", &Local_GetSoundName);
    AddInternalCall("OrvanEngine.LocalNotification::set_soundName", &Local_SetSoundName);
    AddInternalCall("OrvanEngine.LocalNotification::get_defaultSoundName", &Local_GetDefaultSoundName);
    AddInternalCall("OrvanEngine.LocalNotification::get_userInfo", &Local_GetUserInfo);
    AddInternalCall("OrvanEngine.LocalNotification::set_userInfo", &Local_SetUserInfo);
    AddInternalCall("OrvanEngine.RemoteNotification::get_alertBody", &Remote_GetAlertBody);
    AddInternalCall("OrvanEngine.RemoteNotification::get_soundName", &Remote_GetSoundName);
    AddInternalCall("OrvanEngine.RemoteNotification::get_userInfo", &Remote_GetUserInfo);
    AddInternalCall("OrvanEngine.RemoteNotification::Destroy", &Remote_Destroy);
    AddInternalCall("OrvanEngine.NotificationServices::get_localNotificationCount", &Services_LocalCount);
    AddInternalCall("OrvanEngine.NotificationServices::GetLocalNotification", &Services_GetLocal);
    AddInternalCall("OrvanEngine.NotificationServices::ScheduleLocalNotification", &Services_Schedule);
    AddInternalCall("OrvanEngine.NotificationServices::PresentLocalNotificationNow", &Services_PresentNow);
    AddInternalCall("OrvanEngine.NotificationServices::CancelLocalNotification", &Services_Cancel);
    AddInternalCall("OrvanEngine.NotificationServices::CancelAllLocalNotifications", &Services_CancelAll);
    AddInternalCall("OrvanEngine.NotificationServices::get_scheduledLocalNotifications", &Services_Scheduled);
    AddInternalCall("OrvanEngine.NotificationServices::get_remoteNotificationCount", &Services_RemoteCount);
    AddInternalCall("OrvanEngine.NotificationServices::GetRemoteNotification", &Services_GetRemote);
    AddInternalCall("OrvanEngine.NotificationServices::ClearLocalNotifications", &Services_ClearLocal);
    AddInternalCall("OrvanEngine.NotificationServices::ClearRemoteNotifications", &Services_ClearRemote);
    AddInternalCall("OrvanEngine.NotificationServices::RegisterForLocalNotificationTypes", &Services_RegisterLocal);
    AddInternalCall("OrvanEngine.NotificationServices::RegisterForRemoteNotificationTypes", &Services_RegisterRemote);
    AddInternalCall("OrvanEngine.NotificationServices::UnregisterForRemoteNotifications", &Services_Unregister);
    AddInternalCall("OrvanEngine.NotificationServices::get_deviceToken", &Services_DeviceToken);
    AddInternalCall("OrvanEngine.NotificationServices::get_registrationError", &Services_RegistrationError);
}


void InstallNotificationBindings() { GetModuleRegistry().AddInternalCalls(&RegisterNotificationBindings); }
