#include "Game/Online/NotificationPermissionPrompt.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Menus/RotatingTips.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Online/LocalNotificationQueue.h"
#include "Game/Online/NativeText.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/PlayerPrefs.h"

namespace Game {

using OrvanEngine::PlayerPrefs;
using System::DateTime;
using System::Globalization::CultureInfo;

namespace {

using OrvanEngine::PlayerPrefs;
using System::DateTime;
using System::Globalization::CultureInfo;
constexpr int32_t kPushFeature = 4;
constexpr std::string_view kPromptTitle = "PushPromptTitle";
sr::Ref<System::String> PromptText(std::string_view text) { return sr::Str(text); }

}  // namespace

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

sr::Ref<System::String> NotificationPermissionPrompt::TokenText(const sr::Ref<sr::Array<uint8_t>>& token) {
    std::string text;
    if (token.get() != nullptr) {
        static constexpr char kDigits[] = "0123456789abcdef";
        for (int32_t i = 0; i < token->Length(); ++i) {
            const uint8_t byte = (*token)[i];
            text += kDigits[byte >> 4];
            text += kDigits[byte & 15];
        }
    }
    return sr::Str(text);
}

bool NotificationPermissionPrompt::AlreadyAsked() {
    if (hasDeviceToken && hasDeviceToken()) return true;
    return PlayerPrefs::GetString(PromptText(kAskedPref), sr::Str("")) == sr::Str(kYesMarker);
}

void NotificationPermissionPrompt::Accept() {
    if (AlreadyAsked()) return;
    NativeNotifications::RequestPermission();
    PlayerPrefs::SetString(PromptText(kAskedPref), PromptText(kYesMarker));
}

bool NotificationPermissionPrompt::LaunchCountRule() {
    const int32_t launches = PlayerPrefs::GetInt(PromptText(kLaunchCountPref), -1);
    if (launches == -1) {
        PlayerPrefs::SetInt(PromptText(kLaunchCountPref), 1);
        return false;
    }
    PlayerPrefs::SetInt(PromptText(kLaunchCountPref), launches + 1);
    return launches > 0 && IntervalRule(kPromptTimePref, kWeeklyHours);
}

// Stored and read as "yyyy-MM-dd HH:mm:ss" in the invariant culture; a
// text that does not read counts as long ago.
bool NotificationPermissionPrompt::IntervalRule(std::string_view key, float hours) {
    const auto invariant = CultureInfo::get_InvariantCulture();
    const auto format = sr::Str(LocalNotificationQueue::kDateFormat);
    const auto stored = PlayerPrefs::GetString(PromptText(key), sr::Str(""));
    const DateTime now = DateTime::get_Now();
    if (stored.get() != nullptr && stored->get_Length() > 0) {
        try {
            const DateTime then = DateTime::ParseExact(stored.get(), format.get(), invariant.get());
            if ((now - then).get_TotalHours() < hours) return false;
        } catch (const sr::ScriptError&) {
        }
    }
    PlayerPrefs::SetString(PromptText(key), now.ToString(format.get(), invariant.get()));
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
    if (show) NativeNotifications::OpenDialog(PromptText(kPromptTitle));
    co_yield nullptr;
}

}  // namespace Game
