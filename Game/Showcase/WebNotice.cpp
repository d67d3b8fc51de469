#include "Game/Showcase/WebNotice.h"

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Notifications.h"
#include "ScriptAPI/WWW.h"

namespace Showcase {

using namespace OrvanEngine;

sr::Coro WebNotice::Start() {
    if (!url || url->Length() == 0) co_return;
    sr::Ref<WWW> www = WWW::New(url);
    while (!www->get_isDone()) co_yield nullptr;
    if (sr::Ref<System::String> error = www->get_error())
        Debug::Log(downloadPrefix + sr::Str("failed: ") + error);
    else
        Debug::Log(downloadPrefix + www->get_text());
    www->Dispose();
}

void WebNotice::Update() {
    if (NotificationServices::get_remoteNotificationCount() == 0) return;
    for (const sr::Ref<RemoteNotification>& notice : *NotificationServices::get_remoteNotifications())
        Debug::Log(noticePrefix + notice->get_alertBody());
    NotificationServices::ClearRemoteNotifications();
}

}  // namespace Showcase
