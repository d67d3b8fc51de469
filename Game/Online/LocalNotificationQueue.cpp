#include "Game/Online/LocalNotificationQueue.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Menus/RotatingTips.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Online/NativeText.h"
#include "Game/Panels/PanelText.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/PlayerPrefs.h"

namespace Game {

namespace {

using System::DateTime;
using System::Globalization::CultureInfo;

constexpr std::string_view kTextKeys[] = {"NotificationComeBack", "NotificationReward"};
constexpr std::string_view kPromptMessageKey = "PushPromptMessage";
constexpr std::string_view kPromptLaterKey = "PushPromptLater";
constexpr std::string_view kPromptAllowKey = "PushPromptAllow";

sr::Ref<System::String> NotificationText(std::string_view text) { return sr::Str(text); }

}  // namespace

void NativeNotifications::Queue(const sr::Ref<System::String>& text, int32_t count) {
    queuedText = text;
    queuedCount = count;
    ++queues;
    localNotificationsQueue(NativeText(text).get(), count);
    if (onQueue) onQueue();
}

void NativeNotifications::ClearQueue() {
    ++clears;
    localNotificationsClearQueue();
}

void NativeNotifications::OpenDialog(const sr::Ref<System::String>& title) {
    ++dialogs;
    lastDialogTitle = title;
    NativeUtils::ShowNotificationPermissionMessage(PanelText::Get(title), PanelText::Get(NotificationText(kPromptMessageKey)),
                                                   PanelText::Get(NotificationText(kPromptLaterKey)),
                                                   PanelText::Get(NotificationText(kPromptAllowKey)));
}

void NativeNotifications::RequestPermission() {
    ++permissionRequests;
    NativeUtils::RequestNotificationPermission();
}

// The queue.

LocalNotificationQueue::RecordTable& LocalNotificationQueue::Pending() {
    if (pending.get() == nullptr) pending = RecordTable::New();
    return *pending;
}

void LocalNotificationQueue::Schedule(NotificationKind kind, double seconds, double extraSeconds) {
    const DateTime fire = DateTime::get_Now().AddSeconds(seconds).AddSeconds(extraSeconds);
    Set(fire.ToString(kDateFormat, CultureInfo::get_InvariantCulture().get()), NotificationText(kTestNotificationAction),
        TextFor(kind), kind);
}

void LocalNotificationQueue::Set(const sr::Ref<System::String>& fireTime, const sr::Ref<System::String>& title,
                                 const sr::Ref<System::String>& body, NotificationKind kind) {
    RecordTable& table = Pending();
    const int32_t key = static_cast<int32_t>(kind);
    sr::Ref<NotificationRecord> record = table.ContainsKey(key) ? table[key] : sr::New<NotificationRecord>();
    record->title = title;
    record->body = body;
    record->fireDate = fireTime;
    table.Set(key, record);
}

sr::Ref<System::String> LocalNotificationQueue::TextFor(NotificationKind kind) {
    const auto index = static_cast<size_t>(kind);
    return index < std::size(kTextKeys) ? PanelText::Get(NotificationText(kTextKeys[index])) : sr::Str("");
}

void LocalNotificationQueue::Commit() {
    ++commits;
    if (pending.get() == nullptr || pending->get_Count() == 0) return;
    std::string text;
    const auto part = [](const sr::Ref<System::String>& value) { return value.get() != nullptr ? value->ToUtf8() : ""; };
    for (const sr::Ref<NotificationRecord>& record : pending->Values()) {
        if (!text.empty()) text += "*";
        text += part(record->title) + "|" + part(record->body) + "|" + part(record->fireDate);
    }
    NativeNotifications::Queue(sr::Str(text), pending->get_Count());
}

void LocalNotificationQueue::ClearAll() {
    if (pending.get() != nullptr) pending->Clear();
    NativeNotifications::ClearQueue();
}

void LocalNotificationQueue::CancelScheduled() {
    ++platformCancels;
    OrvanEngine::NotificationServices::CancelAllLocalNotifications();
    ClearAll();
}

void LocalNotificationQueue::RegisterWithPlatform() {
    OrvanEngine::NotificationServices::RegisterForLocalNotificationTypes(OrvanEngine::LocalNotificationType::None);
    const sr::Ref<System::String> error = OrvanEngine::NotificationServices::get_registrationError();
    const bool registered = error.get() == nullptr || error->get_Length() == 0;
    OrvanEngine::Debug::Log(sr::Str(std::string("LocalNotificationQueue: registered with the platform: ") +
                                    (registered ? "yes" : "no (" + error->ToUtf8() + ")")));
}

void LocalNotificationQueue::ScheduleWithPlatform(DateTime date, OrvanEngine::CalendarUnit repeat) {
    const sr::Ref<OrvanEngine::LocalNotification> notification = OrvanEngine::LocalNotification::New();
    notification->set_fireDate(date);
    notification->set_repeatInterval(repeat);
    notification->set_alertAction(NotificationText(kTestNotificationAction));
    OrvanEngine::NotificationServices::ScheduleLocalNotification(notification);
}

// The prompt.

}  // namespace Game
