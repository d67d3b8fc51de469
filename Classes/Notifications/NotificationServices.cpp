#include "Classes/Notifications/NotificationServices.h"

#include <cmath>
#include <cstdio>

#include "Platform/Host/Application.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

namespace {

constexpr const char* kInvalidType = "Invalid key/value type.";
constexpr const char* kTypesDifferWarning =
    "Warning: NotificationServices.RegisterForLocalNotificationTypes() and "
    "NotificationServices.RegisterForRemoteNotificationTypes() were requested with different notification types. "
    "Registered types used in the last call will be used for both local and remote notifications.";

struct State {
    std::vector<host::LocalNotification> receivedLocal;
    std::vector<RemoteNotificationRecord> receivedRemote;
    std::optional<std::vector<uint8_t>> deviceToken;
    std::string registrationError;
    int localTypes = -1;
    int remoteTypes = -1;
};

State& S() {
    static State state;
    return state;
}

[[noreturn]] void RaiseInvalidType() { RaiseOrvanExceptionMessage(kInvalidType); }

template<class V>
bool IsBoxed(const System::Object* o) {
    return o && o->GetClass() == sr::ClassOf<V>();
}

void WarnIfNotificationTypesDiffer(int types, int otherTypes) {
    if (otherTypes != -1 && otherTypes != types) LogMessage(kTypesDifferWarning, 0, ORVAN_LOG_HERE, 0x40200, 0, 0);
}

}  // namespace

RemoteNotificationRecord ParseRemotePayload(const host::Value& payload) {
    RemoteNotificationRecord record;
    for (const auto& [key, value] : payload.dictionaryValue()) {
        if (key != "aps") {
            record.userInfo.set(key, value);
            continue;
        }
        if (const host::Value* alert = value.find("alert")) {
            if (alert->isDictionary()) {
                if (const host::Value* body = alert->find("body")) record.alertBody = body->stringValue();
                if (const host::Value* show = alert->find("show-view")) record.showView = show->boolValue();
            } else {
                record.alertBody = alert->stringValue();
            }
        }
        if (const host::Value* badge = value.find("badge")) record.badge = badge->intValue();
        if (const host::Value* sound = value.find("sound")) record.soundName = sound->stringValue();
    }
    return record;
}

std::optional<host::Value> ToPlatformObject(System::Object* value) {
    if (!value) return std::nullopt;
    if (auto* dictionary = dynamic_cast<System::Collections::IDictionary*>(value)) {
        host::Value out = host::Value::MakeDictionary();
        for (const System::Collections::Entry& entry : dictionary->Entries()) {
            auto* key = dynamic_cast<System::String*>(entry.first.get());
            if (!key) RaiseInvalidType();
            std::optional<host::Value> converted = ToPlatformObject(entry.second.get());
            if (converted) out.set(key->ToUtf8(), std::move(*converted));
        }
        return out;
    }
    if (auto* list = dynamic_cast<System::Collections::IList*>(value)) {
        const int32_t count = list->get_Count();
        if (count > 0 && IsBoxed<uint8_t>(list->get_Item(0).get())) {
            host::Value::Data data;
            for (int32_t i = 0; i < count; ++i) {
                sr::Ref<System::Object> item = list->get_Item(i);
                if (!IsBoxed<uint8_t>(item.get())) RaiseInvalidType();
                data.push_back(sr::Unbox<uint8_t>(item));
            }
            return host::Value::MakeData(std::move(data));
        }
        host::Value out = host::Value::MakeArray();
        for (int32_t i = 0; i < count; ++i)
            if (std::optional<host::Value> converted = ToPlatformObject(list->get_Item(i).get()))
                out.arrayValue().push_back(std::move(*converted));
        return out;
    }
    if (auto* text = dynamic_cast<System::String*>(value)) return host::Value::String(text->ToUtf8());
    const sr::Ref<System::Object> boxed(value);
    if (IsBoxed<System::DateTime>(value)) {
        const System::DateTime utc = sr::Unbox<System::DateTime>(boxed).ToUniversalTime();
        const double seconds = double(utc.ticks - kTicksOf2001) / 10000000.0;
        return host::Value::MakeDate(seconds + host::kSecondsFrom1970To2001);
    }
    if (IsBoxed<int32_t>(value)) return host::Value::Int32(sr::Unbox<int32_t>(boxed));
    if (IsBoxed<int64_t>(value)) return host::Value::Int64(sr::Unbox<int64_t>(boxed));
    if (IsBoxed<float>(value)) return host::Value::Float(sr::Unbox<float>(boxed));
    if (IsBoxed<double>(value)) return host::Value::Double(sr::Unbox<double>(boxed));
    if (IsBoxed<bool>(value)) return host::Value::Bool(sr::Unbox<bool>(boxed));
    RaiseInvalidType();
}

sr::Ref<System::Object> DictionaryToHashtable(const host::Value* dictionary) {
    sr::Ref<System::Collections::Hashtable> table = System::Collections::Hashtable::New();
    if (!dictionary) return table;
    for (const auto& [key, value] : dictionary->dictionaryValue()) {
        sr::Ref<System::Object> converted = ToScriptObject(value);
        if (converted) table->Add(System::String::FromUtf8(key), std::move(converted));
    }
    return table;
}

sr::Ref<System::Object> ToScriptObject(const host::Value& value) {
    switch (value.type()) {
    case host::Value::Type::Dictionary: return DictionaryToHashtable(&value);
    case host::Value::Type::Array: {
        sr::Ref<System::Collections::ArrayList> list = System::Collections::ArrayList::New();
        for (const host::Value& item : value.arrayValue())
            if (sr::Ref<System::Object> converted = ToScriptObject(item)) list->Add(std::move(converted));
        return list;
    }
    case host::Value::Type::String: return System::String::FromUtf8(value.stringValue());
    case host::Value::Type::Data: {
        sr::Ref<System::Collections::ArrayList> list = System::Collections::ArrayList::New();
        for (uint8_t b : value.dataValue()) list->Add(sr::Box(b));
        return list;
    }
    case host::Value::Type::Date: {
        const double seconds = value.dateValue() - host::kSecondsFrom1970To2001;
        const double ticks = std::trunc(seconds * 10000000.0);
        // Outside the 64-bit range the ticks are outside the date range too.
        if (!(std::fabs(ticks) < 9.2e18)) System::DateTime(-1);
        return sr::Box(System::DateTime(int64_t(ticks) + kTicksOf2001));
    }
    case host::Value::Type::Bool:
    case host::Value::Type::Number:
        switch (value.numberTypeCode()) {
        case 'c': return sr::Box(value.boolValue());
        case 'd': return sr::Box(value.doubleValue());
        case 'f': return sr::Box(value.floatValue());
        case 'i': return sr::Box(value.intValue());
        case 'q': return sr::Box(value.int64Value());
        default: return nullptr;
        }
    default: RaiseInvalidType();
    }
}

void AddReceivedLocalNotification(const host::LocalNotification& notification) {
    S().receivedLocal.push_back(notification);
}
void AddReceivedRemoteNotification(const host::Value& payload) {
    S().receivedRemote.push_back(ParseRemotePayload(payload));
}
int GetReceivedLocalNotificationCount() { return int(S().receivedLocal.size()); }
const host::LocalNotification& GetReceivedLocalNotification(int index) { return S().receivedLocal[size_t(index)]; }
int GetReceivedRemoteNotificationCount() { return int(S().receivedRemote.size()); }
const RemoteNotificationRecord& GetReceivedRemoteNotification(int index) { return S().receivedRemote[size_t(index)]; }
void ClearReceivedLocalNotifications() { S().receivedLocal.clear(); }
void ClearReceivedRemoteNotifications() { S().receivedRemote.clear(); }

void SetDeviceToken(const std::vector<uint8_t>& token) { S().deviceToken = token; }
void SetRegistrationError(const host::NotificationError& error) {
    S().registrationError = error.localizedDescription.empty() ? "unknown error" : error.localizedDescription;
}
const std::optional<std::vector<uint8_t>>& GetDeviceToken() { return S().deviceToken; }
const std::string& GetRegistrationError() { return S().registrationError; }

void RegisterForLocalNotificationTypes(int types) {
    host::Application* app = host::Application::shared();
    WarnIfNotificationTypesDiffer(types, S().remoteTypes);
    if (app) app->registerUserNotificationSettings(types);
    S().localTypes = types;
}

void RegisterForRemoteNotificationTypes(int types) {
    S().registrationError.clear();
    S().deviceToken.reset();
    host::Application* app = host::Application::shared();
    WarnIfNotificationTypesDiffer(types, S().localTypes);
    if (app) app->registerUserNotificationSettings(types);
    S().remoteTypes = types;
    if (app) app->registerForRemoteNotifications();
}

void UnregisterForRemoteNotifications() {
    S().registrationError.clear();
    S().deviceToken.reset();
    if (host::Application* app = host::Application::shared()) app->unregisterForRemoteNotifications();
    S().remoteTypes = -1;
}

void CancelAllLocalNotifications() {
    if (host::Application* app = host::Application::shared()) app->cancelAllLocalNotifications();
}

void AppQueueLocalNotification(const host::LocalNotification& notification) { AddReceivedLocalNotification(notification); }
void AppQueueRemoteNotification(const host::Value& payload) { AddReceivedRemoteNotification(payload); }
void AppSetRemoteDeviceToken(const std::vector<uint8_t>& token) { SetDeviceToken(token); }
void AppSetRemoteRegistrationError(const host::NotificationError& error) { SetRegistrationError(error); }

void ResetNotificationServicesForTesting() { S() = State(); }

std::string DeviceTokenText(const std::vector<uint8_t>& token) {
    std::string text;
    char pair[3];
    for (uint8_t b : token) {
        std::snprintf(pair, sizeof pair, "%02x", b);
        text += pair;
    }
    return text;
}
