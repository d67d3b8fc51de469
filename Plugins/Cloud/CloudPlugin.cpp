#include "Plugins/Cloud/CloudPlugin.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "Platform/Host/Application.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/HostSystem.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Services/CloudAccount.h"
#include "Platform/Services/CloudStore.h"
#include "Platform/Services/JsonValue.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Plugins/Telemetry/TelemetryCodecs.h"
#include "Runtime/Player/PluginMessageQueue.h"

namespace fs = std::filesystem;

namespace {

// Kept to the end of the process (never destroyed at exit, when the
// notification centre may already be gone); tests drop it.
CloudPluginManager*& Manager() {
    static CloudPluginManager* manager = nullptr;
    return manager;
}

host::NotificationCenter::Token s_LaunchToken = 0;
// Seconds from the manager's making to the start of the document query; 0
// starts it at once.
double s_GatheringDelay = 0;

services::CloudKeyValueStore& Store() { return services::CloudKeyValueStore::shared(); }

std::string ContainerPath(const std::string& dir, const std::string& name) { return (fs::path(dir) / name).string(); }

}  // namespace

CloudPluginManager& CloudPluginManager::shared() {
    if (!Manager()) Manager() = new CloudPluginManager();
    return *Manager();
}

bool CloudPluginManager::exists() { return Manager() != nullptr; }

CloudPluginManager::CloudPluginManager() {
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    m_StoreToken = center.addObserver(
        services::kCloudStoreDidChangeExternally,
        [this](const host::Notification& notification) { keyValueStoreDidChange(notification.userInfo); },
        &Store());
    m_IdentityToken = center.addObserver(services::kCloudIdentityDidChange, [this](const host::Notification& n) {
        ubiquityIdentityDidChange("Notification name = " + n.name);
    });
    // The container lookup: the fake answers at once.
    m_CloudDir = services::CloudContainer::shared().folder();
    host::HostLog("searching for iCloud document directory and found this: %s",
                  m_CloudDir.empty() ? "(null)" : m_CloudDir.c_str());
    if (!m_CloudDir.empty()) {
        std::error_code error;
        fs::create_directories(m_CloudDir, error);
        m_DocumentStoreAvailable = true;
        if (s_GatheringDelay <= 0) {
            listenForDocumentChanges();
        } else {
            // At launch the query's first gathering takes a moment: the
            // game's receiver exists by then.
            host::RunLoop::main().postAfter(s_GatheringDelay, [] {
                if (CloudPluginManager::exists()) CloudPluginManager::shared().listenForDocumentChanges();
            });
        }
    }
}

CloudPluginManager::~CloudPluginManager() {
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    center.remove(m_StoreToken);
    center.remove(m_IdentityToken);
}

void CloudPluginManager::listenForDocumentChanges() {
    host::HostLog("%s", "listening for Document changes...");
    m_Listening = true;
    queryDidFinishGathering();
}

void CloudPluginManager::queryDidFinishGathering() {
    if (!m_Listening) return;
    PluginSendMessage(kReceiver, "documentStoreUpdated",
                      jsonFromObject(services::CloudContainer::shared().metadataResults()).c_str());
}

void CloudPluginManager::keyValueStoreDidChange(const host::Value& info) {
    host::HostLog("%s", "keyValueStoreDidChange");
    const host::Value* reason = info.find(services::kCloudStoreChangeReasonKey);
    if (!reason || !reason->isNumber()) return;
    static const char* const kReasons[] = {"ServerChange", "InitialSyncChange", "QuotaViolationChange",
                                           "AccountChange"};
    const int32_t code = reason->intValue();
    if (code >= 0 && code < 4) host::HostLog("reason for iCloud update: %s", kReasons[code]);
    const host::Value* keys = info.find(services::kCloudStoreChangedKeysKey);
    if (keys && keys->isArray() && !keys->arrayValue().empty())
        PluginSendMessage(kReceiver, "keyValueStoreDidChange", jsonFromObject(*keys).c_str());
}

void CloudPluginManager::ubiquityIdentityDidChange(const std::string& description) {
    host::HostLog("ubiquityIdentityDidChange: %s", description.c_str());
    PluginSendMessage(kReceiver, "ubiquityIdentityDidChange", description.c_str());
}

bool CloudPluginManager::isFileInCloud(const std::string& name) const {
    std::error_code error;
    if (m_CloudDir.empty()) {
        host::HostLog("error checking to see if file is in iCloud: %s", "no container");
        return false;
    }
    return fs::is_regular_file(ContainerPath(m_CloudDir, name), error);
}

bool CloudPluginManager::isFileDownloaded(const std::string& name) const {
    std::error_code error;
    if (m_CloudDir.empty() || !fs::is_regular_file(ContainerPath(m_CloudDir, name), error)) {
        host::HostLog("error checking to see if file is downloaded: %s", "no such item");
        return false;
    }
    services::CloudContainer& container = services::CloudContainer::shared();
    if (container.isDownloaded(name)) return true;
    container.startDownload(name);
    host::HostLog("started downloading file from iCloud: %s", name.c_str());
    return false;
}

bool CloudPluginManager::addFileToCloud(const std::string& name) {
    const std::string source = ContainerPath(host::GetDocumentsFolder(), name);
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
        host::HostLog("file does not exist: %s", name.c_str());
        return false;
    }
    if (m_Listening) host::HostLog("%s", "metadataQuery started");
    if (m_CloudDir.empty()) {
        host::HostLog("error adding file to iCloud: %s", "no container");
        return false;
    }
    fs::rename(source, ContainerPath(m_CloudDir, name), error);
    if (error) {
        host::HostLog("error adding file to iCloud: %s", error.message().c_str());
        return false;
    }
    queryDidFinishGathering();  // the query's update
    return true;
}

void CloudPluginManager::evictFile(const std::string& name) {
    std::error_code error;
    if (!m_CloudDir.empty() && fs::is_regular_file(ContainerPath(m_CloudDir, name), error))
        services::CloudContainer::shared().setDownloaded(name, false);
}

std::string CloudPluginManager::jsonFromObject(const host::Value& value) {
    const std::optional<std::string> json = TelemetryJson::convertToJSONRepresentation(value);
    if (json) return *json;
    host::HostLog("json serialization error: %s", "not a JSON value");
    return "{}";
}

void CloudPluginInstall() {
    if (s_LaunchToken != 0) return;
    s_LaunchToken = host::NotificationCenter::defaultCenter().addObserver(
        host::kApplicationDidFinishLaunchingNotification, [](const host::Notification&) {
            host::NotificationCenter::defaultCenter().remove(s_LaunchToken);
            s_LaunchToken = 0;
            services::CloudContainer& container = services::CloudContainer::shared();
            if (container.folder().empty()) container.useDefaultFolder();
            s_GatheringDelay = 0.5;
            CloudPluginManager::shared();
        });
}

void ResetCloudPluginForTesting() {
    delete Manager();
    Manager() = nullptr;
    s_GatheringDelay = 0;
}

namespace {

using plugins::PluginText;

// The manager, made on first use as the shared manager is.
CloudPluginManager& Shared() { return CloudPluginManager::shared(); }

}  // namespace

extern "C" {

int32_t iCloudSynchronize() { return Store().synchronize() ? 1 : 0; }

char* iCloudGetUbiquityIdentityToken() {
    const std::optional<std::string>& token = services::CloudAccount::shared().identityToken;
    if (!token) return nullptr;
    host::HostLog("we are on iOS 6+ or OSX 10.8+. ubiquityIdentityToken is: %s", token->c_str());
    std::string digits;
    for (const char c : *token)
        if (c != '<' && c != '>' && c != ' ') digits += c;
    return plugins::CopyPluginText(digits);
}

int32_t iCloudHasKey(const char* key) { return Store().find(PluginText(key)) ? 1 : 0; }

char* iCloudGetAllKeysJson() {
    host::Value::Array keys;
    for (const std::string& key : Store().keys()) keys.push_back(host::Value::String(key));
    return plugins::CopyPluginText(CloudPluginManager::jsonFromObject(host::Value::MakeArray(std::move(keys))));
}

int32_t iCloudRemoveAllKeys() {
    for (const std::string& key : Store().keys()) Store().remove(key);
    return Store().synchronize() ? 1 : 0;
}

void iCloudRemoveKey(const char* key) { Store().remove(PluginText(key)); }

char* iCloudGetString(const char* key) {
    const host::Value* value = Store().find(PluginText(key));
    return value && value->isString() ? plugins::CopyPluginText(value->stringValue()) : nullptr;
}

void iCloudSetString(const char* value, const char* key) {
    Store().set(PluginText(key), host::Value::String(PluginText(value)));
}

char* iCloudGetDictionaryJson(const char* key) {
    const host::Value* value = Store().find(PluginText(key));
    return plugins::CopyPluginText(value && value->isDictionary() ? CloudPluginManager::jsonFromObject(*value) : "{}");
}

void iCloudSetDictionaryJson(const char* json, const char* key) {
    std::optional<host::Value> parsed = services::ParseJsonValue(PluginText(json));
    if (!parsed || !parsed->isDictionary()) {
        host::HostLog("%s", "iCloudSetDictionaryJson: the text is not a JSON object; nothing stored");
        return;
    }
    Store().set(PluginText(key), std::move(*parsed));
}

float iCloudGetDouble(const char* key) {
    const host::Value* value = Store().find(PluginText(key));
    return value ? static_cast<float>(value->doubleValue()) : 0.0f;
}

void iCloudSetDouble(const char* key, double value) { Store().set(PluginText(key), host::Value::Double(value)); }

int32_t iCloudGetInt(const char* key) {
    const host::Value* value = Store().find(PluginText(key));
    return value ? value->intValue() : 0;
}

void iCloudSetInt(int32_t value, const char* key) { Store().set(PluginText(key), host::Value::Int32(value)); }

int32_t iCloudGetBool(const char* key) {
    const host::Value* value = Store().find(PluginText(key));
    return value && value->boolValue() ? 1 : 0;
}

void iCloudSetBool(int32_t value, const char* key) { Store().set(PluginText(key), host::Value::Bool(value != 0)); }

int32_t iCloudIsDocumentStoreAvailable() { return Shared().isDocumentStoreAvailable() ? 1 : 0; }

char* iCloudGetDocumentsPath() {
    return plugins::CopyPluginText(Shared().isDocumentStoreAvailable() ? Shared().cloudDir() : std::string());
}

int32_t iCloudIsFileInCloud(const char* name) { return Shared().isFileInCloud(PluginText(name)) ? 1 : 0; }
int32_t iCloudIsFileDownloaded(const char* name) { return Shared().isFileDownloaded(PluginText(name)) ? 1 : 0; }
int32_t iCloudAddFile(const char* name) { return Shared().addFileToCloud(PluginText(name)) ? 1 : 0; }
void iCloudEvictFile(const char* name) { Shared().evictFile(PluginText(name)); }

}  // extern "C"
