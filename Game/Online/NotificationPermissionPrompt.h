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

// Asks the player, at chosen moments, whether the game may send push
// notifications: mode 1 at once, 2 from the second launch on at most once
// a week, 3 at most once a day, 4 at most once a week; never once the
// player has answered yes or the device has a token. The question is the
// system's two-button alert, whose accept makes the native request; a yes
// the game takes itself goes through Accept.
class NotificationPermissionPrompt : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NotificationPermissionPrompt, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float kWeeklyHours = 168.f;
    static constexpr float kDailyHours = 24.f;
    static constexpr std::string_view kYesMarker = "yes";
    static constexpr std::string_view kAskedPref = "PushAsked";
    static constexpr std::string_view kLaunchCountPref = "PushLaunchCount";
    static constexpr std::string_view kPromptTimePref = "PushPromptTime";
    static constexpr std::string_view kDailyPromptTimePref = "PushDailyPromptTime";

    // The device token in text form (two lower-case hexadecimal digits a
    // byte), the empty text when there is none.
    static sr::Ref<System::String> TokenText(const sr::Ref<sr::Array<uint8_t>>& token);
    // Whether the device holds a remote-notification token (tests may put
    // another answer in).
    static inline std::function<bool()> hasDeviceToken = [] {
        return TokenText(OrvanEngine::NotificationServices::get_deviceToken())->get_Length() > 0;
    };

    SR_STATIC_FIELD(bool, Enabled) = false;
    SR_STATIC_FIELD(sr::Ref<NotificationPermissionPrompt>, Host);

    static void Show(int32_t mode);
    void ShowOn(int32_t mode) { StartCoroutine(PromptRoutine(mode)); }
    // Whether the player was asked already (answered yes, or a token is there).
    static bool AlreadyAsked();
    // The player's yes to the game's dialog: the native request, once.
    static void Accept();
    static bool LaunchCountRule();
    static bool IntervalRule(std::string_view key, float hours);

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnFeatureRestrictionsChanged);
    void Start();
    void OnDestroy();
    void OnFeatureRestrictionsChanged();
    sr::Coro PromptRoutine(int32_t mode);
};

}  // namespace Game
