#include "Game/Online/LocalNotificationQueue.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Menus/RotatingTips.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/NativeText.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/PlayerPrefs.h"

namespace Game {

namespace {

using OrvanEngine::PlayerPrefs;
using System::DateTime;
using System::Globalization::CultureInfo;

constexpr std::string_view kTextKeys[] = {"NotificationComeBack", "NotificationReward"};
constexpr int32_t kPushFeature = 4;
constexpr std::string_view kPromptTitle = "PushPromptTitle";

sr::Ref<System::String> Text(std::string_view text) { return sr::Str(text); }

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
    Set(fire.ToString(kDateFormat, CultureInfo::get_InvariantCulture().get()), Text(kTestNotificationAction),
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

// The texts are the keys until the string tables reach the services.
sr::Ref<System::String> LocalNotificationQueue::TextFor(NotificationKind kind) {
    const auto index = static_cast<size_t>(kind);
    return index < std::size(kTextKeys) ? Text(kTextKeys[index]) : sr::Str("");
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

// The prompt.

void NotificationPermissionPrompt::Start() {
    EventBus::Listen<Events::FeatureRestrictionsChanged>(sr::Ref<System::Object>(this));
}

void NotificationPermissionPrompt::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void NotificationPermissionPrompt::OnFeatureRestrictionsChanged() {
    Enabled = true;
    Show(0);
}

void NotificationPermissionPrompt::Show(int32_t mode) {
    if (Host == nullptr) Host = FindObjectOfType<NotificationPermissionPrompt>();
    if (Host != nullptr) Host->ShowOn(mode);
}

bool NotificationPermissionPrompt::AlreadyAsked() {
    if (hasDeviceToken && hasDeviceToken()) return true;
    return PlayerPrefs::GetString(Text(kAskedPref), sr::Str("")) == sr::Str(kYesMarker);
}

void NotificationPermissionPrompt::Accept() {
    if (AlreadyAsked()) return;
    NativeNotifications::RequestPermission();
    PlayerPrefs::SetString(Text(kAskedPref), Text(kYesMarker));
}

bool NotificationPermissionPrompt::LaunchCountRule() {
    const int32_t launches = PlayerPrefs::GetInt(Text(kLaunchCountPref), -1);
    if (launches == -1) {
        PlayerPrefs::SetInt(Text(kLaunchCountPref), 1);
        return false;
    }
    PlayerPrefs::SetInt(Text(kLaunchCountPref), launches + 1);
    return launches > 0 && IntervalRule(kPromptTimePref, kWeeklyHours);
}

// Stored and read as "yyyy-MM-dd HH:mm:ss" in the invariant culture; a
// text that does not read counts as long ago.
bool NotificationPermissionPrompt::IntervalRule(std::string_view key, float hours) {
    const auto invariant = CultureInfo::get_InvariantCulture();
    const auto format = sr::Str(LocalNotificationQueue::kDateFormat);
    const auto stored = PlayerPrefs::GetString(Text(key), sr::Str(""));
    const DateTime now = DateTime::get_Now();
    if (stored.get() != nullptr && stored->get_Length() > 0) {
        try {
            const DateTime then = DateTime::ParseExact(stored.get(), format.get(), invariant.get());
            if ((now - then).get_TotalHours() < hours) return false;
        } catch (const sr::ScriptError&) {
        }
    }
    PlayerPrefs::SetString(Text(key), now.ToString(format.get(), invariant.get()));
    return true;
}

sr::Coro NotificationPermissionPrompt::PromptRoutine(int32_t mode) {
    while (!Enabled) co_yield nullptr;
    if (FeatureRestrictions::IsFeatureBlocked(kPushFeature) || AlreadyAsked()) co_return;
    bool show = false;
    switch (mode) {
        case 1: show = true; break;
        case 2: show = LaunchCountRule(); break;
        case 3: show = IntervalRule(kDailyPromptTimePref, kDailyHours); break;
        case 4: show = IntervalRule(kPromptTimePref, kWeeklyHours); break;
        default: break;
    }
    if (show) NativeNotifications::OpenDialog(Text(kPromptTitle));
    co_yield nullptr;
}

}  // namespace Game
