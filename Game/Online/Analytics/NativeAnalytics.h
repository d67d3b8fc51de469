#pragma once
// The game's bindings of the native plug-ins' analytics and age-block entry
// points. Texts cross as UTF-8 for the one call (a null text as a null
// pointer); a text handed back is freed once it is copied. The analytics
// calls are also kept as text lines, which the run summary reads; whether
// they go further is the plug-in's one gate.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Texture.h"

namespace Game {

class NativeAnalytics : public System::Object {
    SR_CLASS(NativeAnalytics, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using TextList = System::Collections::Generic::List<StringRef>;

    static void Start();
    static int32_t Identity(int32_t value);
    // A pair for the next event logged with parameters.
    static void AddParameter(const StringRef& key, const StringRef& value);
    // Logs the event with the pending pairs ("name(key=value,...)" kept)
    // and clears them.
    static void LogEventWithParameters(const StringRef& name);
    // Logs "name" alone; pending pairs wait for the next event.
    static void LogEvent(const StringRef& name);
    // A key the telemetry carries on every later record ("key=value" kept).
    static bool SetCustomKey(const StringRef& key, const StringRef& value);
    // The relay's text: always a new empty text.
    static StringRef GetEmptyString();
    // Whether the plug-in's analytics gate lets events through.
    static bool IsGateOpen();
    static void TrackAttributionEvent(const StringRef& name, const StringRef& value);
    static void StoreParameterSet(const StringRef& name);
    // Plug-in calls with no effect on the native side.
    static void ReservedPair(const StringRef& first, const StringRef& second);
    static void ReservedSingle(const StringRef& text);
    static void SetUserAttribute(const StringRef& name, const StringRef& value, int32_t kind);
    // Seven of the player's figures as user attributes (the plug-in ignores
    // them).
    static void PushPlayerStatistics();

    SR_STATIC_FIELD(sr::Ref<TextList>, pending);     // "key=value", made at first use
    SR_STATIC_FIELD(sr::Ref<TextList>, logged);      // made at first use
    SR_STATIC_FIELD(sr::Ref<TextList>, customKeys);  // "key=value", made at first use
};

// The plug-ins' settings, device services and the switches of the game's
// age-restricted features; none of them is gated.
class NativeUtils : public System::Object {
    SR_CLASS(NativeUtils, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    // One of "SocialNetwork", "PushNotif" or "Adverts", blocked or not.
    static void AgeBlockFeature(const StringRef& name, bool blocked);
    static void SetConfigValue(const StringRef& key, const StringRef& value);
    static void StartAttributionTracking();
    // Runs once at start-up, just before the analytics start; nothing to do.
    static void PrepareStart() {}
    static void ReservedHook(const StringRef& first, const StringRef& second);
    static bool IsNetworkReachable();
    static bool IsDeviceNotLandscape();
    static void ShowSimpleAlert(const StringRef& title, const StringRef& message, const StringRef& button);
    static void RequestNotificationPermission();
    static void OpenStorePage(const StringRef& appId);
    // The URL the game was opened with, once (null when none).
    static StringRef TakeLaunchUrl();
    // The photo album's access: 0 not determined (ask: the system's question
    // is put to the player), 1 restricted, 2 denied, 3 authorised.
    static int32_t GetPhotoLibraryAuthorization(bool ask);
    // The texture as PNG into the saved-photos album; false without access
    // (the alert of the string table's three texts shown when asked), or
    // for a texture that is absent or cannot be encoded.
    static bool SaveImageToPhotos(const sr::Ref<OrvanEngine::Texture2D>& texture, const StringRef& name, bool showAlert);
};

}  // namespace Game
