#include "Game/Online/Analytics/NativeUtils.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/NativeText.h"
#include "Game/Panels/PanelText.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Settings/GameSettings.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

using StringRef = sr::Ref<System::String>;

namespace {

using StringRef = sr::Ref<System::String>;

}  // namespace

void NativeUtils::SetConfigValue(const StringRef& key, const StringRef& value) {
    pluginSetConfigValue(NativeText(key).get(), NativeText(value).get());
}

void NativeUtils::StartAttributionTracking() { attributionStartTracking(); }

void NativeUtils::ReservedHook(const StringRef& first, const StringRef& second) {
    pluginsReservedHook(NativeText(first).get(), NativeText(second).get());
}

bool NativeUtils::IsNetworkReachable() { return networkIsReachable() != 0; }

bool NativeUtils::IsDeviceNotLandscape() { return deviceIsNotLandscape() != 0; }

void NativeUtils::ShowSimpleAlert(const StringRef& title, const StringRef& message, const StringRef& button) {
    alertShowSimple(NativeText(title).get(), NativeText(message).get(), NativeText(button).get());
}

void NativeUtils::RequestNotificationPermission() { notificationRequestPermission(); }

void NativeUtils::SetPasteboardString(const StringRef& text) {
    const StringRef shown = text != nullptr ? text : sr::Str("");
    pasteboardSetString(NativeText(shown).get());
    OrvanEngine::RunSummary::Set(sr::Str("pasteboard"), shown);
}

void NativeUtils::ShowNotificationPermissionMessage(const StringRef& title, const StringRef& message,
                                                    const StringRef& cancelText, const StringRef& acceptText) {
    notificationShowPermissionMessage(NativeText(title).get(), NativeText(message).get(), NativeText(cancelText).get(),
                                      NativeText(acceptText).get());
    const auto text = [](const StringRef& s) { return s != nullptr ? s->ToUtf8() : std::string(); };
    OrvanEngine::RunSummary::Append(sr::Str("system alerts"), sr::Str(text(title) + " | " + text(message) + " | " +
                                                                      text(cancelText) + " | " + text(acceptText)));
}

void NativeUtils::OpenStorePage(const StringRef& appId) { storeOpenAppPage(NativeText(appId).get()); }

NativeUtils::StringRef NativeUtils::TakeLaunchUrl() { return NativeText::Take(takeLaunchUrl()); }

int32_t NativeUtils::GetPhotoLibraryAuthorization(bool ask) { return photoLibraryAuthorizationStatus(ask ? 1 : 0); }

bool NativeUtils::SaveImageToPhotos(const sr::Ref<OrvanEngine::Texture2D>& texture, const StringRef& name,
                                    bool showAlert) {
    if (texture == nullptr) return false;
    const auto png = texture->EncodeToPNG();
    if (png.get() == nullptr || png->Length() == 0) return false;
    const auto text = [](std::string_view key) { return NativeText(PanelText::Get(sr::Str(key))); };
    const NativeText title = text(RewardNames::PhotoAlertTitleKey), message = text(RewardNames::PhotoAlertMessageKey),
                     button = text(RewardNames::PhotoAlertButtonKey);
    return photoLibrarySaveImage(png->Data(), png->Length(), NativeText(name).get(), showAlert ? 1 : 0, title.get(),
                                 message.get(), button.get()) != 0;
}

void NativeUtils::AgeBlockFeature(const StringRef& name, bool blocked) {
    ageBlockFeature(NativeText(name).get(), blocked ? 1 : 0);
}

}  // namespace Game
