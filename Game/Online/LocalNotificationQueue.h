#pragma once
#include <cstdint>
#include <functional>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Notifications.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The reminders the game schedules; each indexes its text key.
SR_ENUM_CLASS(NotificationKind, int32_t, "", ComeBack = 0, Reward = 1);

class NotificationRecord : public System::Object {
    SR_CLASS(NotificationRecord, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, title);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, body);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, fireDate);  // "yyyy-MM-dd HH:mm:ss"
};

// What the game asks of the native notification plugin and the dialog
// bridge: the queued text with its count (handed to the plugin, which
// schedules it at the next background entry), the queue's drops and the
// permission requests (to the plugin too), and the dialogs opened; each is
// also recorded.
class NativeNotifications : public System::Object {
    SR_CLASS(NativeNotifications, System::Object);

public:
    using TextList = System::Collections::Generic::List<sr::Ref<System::String>>;

    static void Queue(const sr::Ref<System::String>& text, int32_t count);
    static inline std::function<void()> onQueue;  // called at each queue (tests)
    static void ClearQueue();
    static void RequestPermission();
    // The question before the system's own: the two-button alert of the
    // title's text and the prompt's message, whose accept asks the system.
    static void OpenDialog(const sr::Ref<System::String>& title);

    SR_STATIC_FIELD(sr::Ref<System::String>, queuedText);
    SR_STATIC_FIELD(int32_t, queuedCount) = 0;
    SR_STATIC_FIELD(int32_t, queues) = 0;
    SR_STATIC_FIELD(int32_t, clears) = 0;
    SR_STATIC_FIELD(int32_t, permissionRequests) = 0;
    SR_STATIC_FIELD(int32_t, dialogs) = 0;
    SR_STATIC_FIELD(sr::Ref<System::String>, lastDialogTitle);
};

// The local notifications to schedule, one per kind (a later Set for a kind
// replaces its values), handed to the native queue as one text when the
// game commits them: "title|body|fireDate" joined by "*", in kind order.
class LocalNotificationQueue : public System::Object {
    SR_CLASS(LocalNotificationQueue, System::Object);

public:
    using RecordTable = System::Collections::Generic::SortedList<int32_t, sr::Ref<NotificationRecord>>;
    static constexpr std::string_view kDateFormat = "yyyy-MM-dd HH:mm:ss";
    static constexpr std::string_view kTestNotificationAction = "Play";

    static void Schedule(NotificationKind kind, double seconds, double extraSeconds);
    static void Set(const sr::Ref<System::String>& fireTime, const sr::Ref<System::String>& title,
                    const sr::Ref<System::String>& body, NotificationKind kind);
    static sr::Ref<System::String> TextFor(NotificationKind kind);
    static void Commit();
    static void ClearAll();
    // The platform's notification service: its scheduled notifications
    // cancelled (and the queue cleared), a registration with no option
    // flags (the log says whether it took), one notification scheduled
    // directly with the test action.
    static void CancelScheduled();
    static void RegisterWithPlatform();
    static void ScheduleWithPlatform(System::DateTime date, OrvanEngine::CalendarUnit repeat);
    static int32_t get_PendingCount() { return pending.get() != nullptr ? pending->get_Count() : 0; }

    SR_STATIC_FIELD(sr::Ref<RecordTable>, pending);  // made at first use
    SR_STATIC_FIELD(int32_t, commits) = 0;
    SR_STATIC_FIELD(int32_t, platformCancels) = 0;

private:
    static RecordTable& Pending();
};

}  // namespace Game
