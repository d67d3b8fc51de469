#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Texture.h"

namespace Game {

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
    // The text on the system's pasteboard (the run's summary notes it under
    // "pasteboard").
    static void SetPasteboardString(const StringRef& text);
    // The system's question about notifications, with its two answers.
    static void ShowNotificationPermissionMessage(const StringRef& title, const StringRef& message,
                                                  const StringRef& cancelText, const StringRef& acceptText);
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
