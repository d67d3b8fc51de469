#include "Plugins/Device/DeviceServices.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/Application.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/LocalNotification.h"
#include "Platform/Host/SystemServices.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Device/NotificationSafeGaurd.h"
#include "Platform/Services/CloudAccount.h"
#include "Platform/Services/Pasteboard.h"
#include "Platform/Services/PhotoLibrary.h"
#include "Platform/Services/SystemAlerts.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Plugins/Social/ImageFetcher.h"

namespace {

constexpr const char* kDefaultAlertTitle = "Notice";
constexpr const char* kDefaultAlertButton = "Ok";
// The store page goes over plain http, as the store's links always have.
constexpr const char* kStorePageAddress = "http://store.example.com/us/app/idAPP_ID";

struct DeviceState {
    bool adsConfigured = false;
    bool alertsEnabled = false;
    std::optional<host::Value> deferredPayload;
    std::vector<host::LocalNotification> queue;
};

DeviceState s_Device;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// "yyyy-MM-dd HH:mm:ss" in the host's time zone (UTC), as seconds since
// 2001; none when the text does not read as that.
std::optional<double> ParseFireDate(const std::string& text) {
    std::tm tm{};
    char rest = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, &rest) != 6)
        return std::nullopt;
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
        tm.tm_sec > 60)
        return std::nullopt;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return static_cast<double>(timegm(&tm)) - host::kSecondsFrom1970To2001;
}

int CurrentBadge() {
    host::Application* app = host::Application::shared();
    return app ? app->applicationIconBadgeNumber() : 0;
}

void SetBadge(int badge) {
    if (host::Application* app = host::Application::shared()) app->setApplicationIconBadgeNumber(badge);
}

std::string TextOr(const host::Value& payload, const char* key, const char* fallback) {
    const host::Value* v = payload.find(key);
    return v && v->isString() ? v->stringValue() : std::string(fallback);
}

// An alert of "aps": a text as it is; a dictionary's "body" (with its
// "title" in place of the payload's); anything else shows nothing.
bool AlertTexts(const host::Value& alert, std::string& title, std::string& message) {
    if (alert.isString()) {
        message = alert.stringValue();
        return true;
    }
    if (!alert.isDictionary()) return false;
    const host::Value* body = alert.find("body");
    if (!body || !body->isString()) return false;
    message = body->stringValue();
    if (const host::Value* t = alert.find("title"); t && t->isString()) title = t->stringValue();
    return true;
}

void ShowRemoteAlert(const host::Value& payload) {
    const host::Value* aps = payload.isDictionary() ? payload.find("aps") : nullptr;
    const host::Value* alert = aps && aps->isDictionary() ? aps->find("alert") : nullptr;
    std::string title = payload.isDictionary() ? TextOr(payload, "title", kDefaultAlertTitle) : kDefaultAlertTitle;
    std::string message;
    if (alert && AlertTexts(*alert, title, message)) {
        const std::string button = TextOr(payload, "button", kDefaultAlertButton);
        alertShowSimple(title.c_str(), message.c_str(), button.c_str());
    }
    SetBadge(0);
}

}  // namespace

void DeviceSetAdsConfigured(bool configured) { s_Device.adsConfigured = configured; }
bool DeviceAdsConfigured() { return s_Device.adsConfigured; }

void DeviceHandleRemoteNotification(const host::Value& payload) {
    if (s_Device.alertsEnabled) {
        ShowRemoteAlert(payload);
        return;
    }
    if (!s_Device.deferredPayload) s_Device.deferredPayload = payload;  // a later one is dropped
}

void DeviceScheduleLocalNotifications() {
    host::Application* app = host::Application::shared();
    for (const host::LocalNotification& n : s_Device.queue)
        if (app) app->scheduleLocalNotification(n);
    s_Device.queue.clear();
}

size_t DeviceQueuedNotificationCount() { return s_Device.queue.size(); }

void ResetDeviceServicesForTesting() {
    s_Device = DeviceState();
    services::SystemAlerts::shared().clear();
    services::Pasteboard::general().clear();
    services::PhotoLibrary::shared().reset();
    services::CloudAccount::shared().identityToken.reset();
}

extern "C" {

int32_t networkIsReachable() {
    host::ReachabilityFlags flags;
    if (!host::GetReachabilityFlags(flags)) {
        host::HostLog("%s", "Error. Could not recover network reachability flags");
        return 0;
    }
    return flags.reachable && !flags.connectionRequired ? 1 : 0;
}

int32_t deviceIsNotLandscape() {
    const int orientation = host::Device::current().orientation();
    return orientation == 3 || orientation == 4 ? 0 : 1;
}

int32_t iCloudIsAccountAvailable() { return services::CloudAccount::shared().identityToken ? 1 : 0; }

char* gameServerAddress() {
    const char* address = std::getenv("ORVAN_GAME_SERVER_ADDRESS");
    return plugins::CopyPluginText(address ? address : "");
}

char* gameServerRootFile() {
    const char* path = std::getenv("ORVAN_GAME_SERVER_ROOT");
    return plugins::CopyPluginText(path ? path : "");
}

char* getVendorIdentifier() {
    const std::string id = host::Device::current().identifierForVendor();
    return plugins::CopyPluginText(id.empty() ? "idnotsupported" : id);
}

void alertShowSimple(const char* title, const char* message, const char* button) {
    NotificationSafeGaurd().simpleAlertView(plugins::PluginText(title), plugins::PluginText(message),
                                            plugins::PluginText(button));
}

void pasteboardSetString(const char* text) { services::Pasteboard::general().setString(plugins::PluginText(text)); }

void notificationShowPermissionMessage(const char* title, const char* message, const char* cancel, const char* accept) {
    NotificationSafeGaurd().showNotificationPermissionMessage(plugins::PluginText(title), plugins::PluginText(message),
                                                              plugins::PluginText(cancel), plugins::PluginText(accept));
}

void pushSetAlertsEnabled(int32_t enabled) { s_Device.alertsEnabled = enabled != 0; }

void pushShowDeferredAlert() {
    if (!s_Device.adsConfigured || !s_Device.deferredPayload || !s_Device.alertsEnabled) return;
    host::Value payload = std::move(*s_Device.deferredPayload);
    s_Device.deferredPayload.reset();
    ShowRemoteAlert(payload);
}

void storeOpenAppPage(const char* appId) {
    std::string url = kStorePageAddress;
    url.replace(url.find("APP_ID"), 6, plugins::PluginText(appId));
    if (host::Application* app = host::Application::shared()) app->openURL(url);
}

int32_t photoLibraryAuthorizationStatus(int32_t requestWhenUndetermined) {
    services::PhotoLibrary& library = services::PhotoLibrary::shared();
    if (!library.offersStatusQuery) return 3;
    if (library.status() != services::PhotoAuthorization::NotDetermined) return static_cast<int32_t>(library.status());
    if (requestWhenUndetermined & 1)
        library.enumerateSavedPhotosGroup([](long count) { host::HostLog("%li", count); },
                                          [](long code) {
                                              if (code == -3311)
                                                  host::HostLog("user denied access, code: %li", code);
                                              else
                                                  host::HostLog("Other error code: %li", code);
                                          });
    return 0;
}

int32_t photoLibrarySaveImage(const uint8_t* bytes, int32_t length, const char* name, int32_t showAlertWhenDenied,
                              const char* title, const char* message, const char* button) {
    services::PhotoLibrary& library = services::PhotoLibrary::shared();
    if (library.offersStatusQuery && library.status() != services::PhotoAuthorization::Authorized) {
        if (showAlertWhenDenied) alertShowSimple(title, message, button);
        return 0;
    }
    // Bytes that are no picture save nothing, and say so.
    if (!bytes || length <= 0) return 0;
    const std::optional<FetchedImage> image = DecodeFetchedImage(std::vector<uint8_t>(bytes, bytes + length));
    if (!image) return 0;
    if (!library.writeImageToSavedPhotosAlbum({image->width, image->height}, bytes, size_t(length),
                                              plugins::PluginText(name))) {
        host::HostLog("photo library: the picture \"%s\" was not saved", plugins::PluginText(name).c_str());
        return 0;
    }
    return 1;
}

void localNotificationsQueue(const char* text, int32_t mode) {
    const std::string queued = plugins::PluginText(text);
    if (queued.empty() || mode == 0) return;
    s_Device.queue.clear();
    const std::vector<std::string> records = mode == 1 ? std::vector<std::string>{queued} : Split(queued, '*');
    const bool titles = std::atof(host::Device::current().systemVersion().c_str()) >= 8.2;
    for (const std::string& record : records) {
        std::vector<std::string> fields = Split(record, '|');
        if (fields.size() < 3) continue;  // no title, body and date: nothing to tell the player
        host::LocalNotification n;
        if (titles) n.alertTitle = fields[0];
        n.alertBody = fields[1];
        n.fireDate = ParseFireDate(fields[2]);
        n.applicationIconBadgeNumber = CurrentBadge();
        s_Device.queue.push_back(std::move(n));
    }
}

void localNotificationsClearQueue() { s_Device.queue.clear(); }

}  // extern "C"
