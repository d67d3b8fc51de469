#include "Plugins/Cloud/CloudPlugin.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "Platform/Host/Application.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/HostSystem.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/PropertyList.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Services/CloudAccount.h"
#include "Platform/Services/CloudStore.h"
#include "Platform/Services/JsonValue.h"
#include "Plugins/Bridge/GameServerRequest.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Bridge/TransferStop.h"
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

// The game server's copy of the account's store, where the deployment names
// both the server (ORVAN_GAME_SERVER_ADDRESS) and the signed-in account
// (ORVAN_CLOUD_ACCOUNT): read once before the store's first use (another
// device's pushes are in the store before the game looks), and written
// whole after each change the game makes, on a thread of its own, one
// write after the other. An https server is trusted through the root the
// deployment names (ORVAN_GAME_SERVER_ROOT), else the system's roots.
// A copy the server did not take (out of reach, or refusing) is kept in
// the home with the server's copy it was made over; the next launch puts it
// up again and holds it as the store's, unless the server's copy changed
// meanwhile (another device wrote): then the server's is the account's and
// the game compares it with its save as for any other device's change.
namespace cloudserver {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool PlainName(const std::string& text) {
    if (text.empty() || text.size() > 128 || text == "." || text == "..") return false;
    for (const char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

// The signed-in account's name, "" unless it is a plain one.
std::string Account() {
    const std::string account = Env("ORVAN_CLOUD_ACCOUNT");
    return PlainName(account) ? account : std::string();
}

// The signed-in account's token (ORVAN_CLOUD_TOKEN, which the deployment's
// sign-in gives with the account): the server hands out and takes the
// account's document only with it.
std::string AccountToken() { return Env("ORVAN_CLOUD_TOKEN"); }

// The document's address, "" without a server or an account of plain name.
std::string DocumentUrl() {
    std::string base = Env("ORVAN_GAME_SERVER_ADDRESS");
    const std::string account = Account();
    if (base.empty() || account.empty()) return {};
    if (base.rfind("https://", 0) != 0 && base.rfind("http://127.0.0.1", 0) != 0 && base.rfind("http://localhost", 0) != 0)
        return {};
    if (base.back() != '/') base += '/';
    return base + "cloud/" + account + "/keyvalue";
}

size_t KeepBytes(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// One transfer; the status, 0 when there was none.
long Transfer(const std::string& url, const std::string* upload, std::string& answer) {
    CURL* curl = curl_easy_init();
    if (!curl) return 0;
    plugins::SetGameServerRequest(curl, url);
    plugins::EndWithTheExit(curl);
    curl_slist* headers = nullptr;
    if (const std::string token = AccountToken(); !token.empty())
        headers = curl_slist_append(headers, ("Authorization: Bearer " + token).c_str());
    if (upload) {
        headers = curl_slist_append(headers, "Content-Type: application/json");
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, upload->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload->size()));
    }
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return status;
}

// Which copy of the server's a copy was made over: "absent" when the server
// had none, else a digest of its bytes; "" when it is not known (the server
// was out of reach at the start).
constexpr const char* kNoServerCopy = "absent";

std::string Digest(const std::string& bytes) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The server's copy the device's store stands on; guarded, as the writes'
// thread sets it.
std::mutex s_BaseLock;
std::string s_Base;

// The copy the server did not take, for the account: its first line the
// server's copy it was made over, then the document.
fs::path PendingFile(const std::string& account) {
    return fs::path(host::GetLibraryFolder()) / "CloudPending" / (account + ".json");
}

struct Pending {
    std::string base, body;
};

std::optional<Pending> ReadPending(const std::string& account) {
    std::ifstream in(PendingFile(account), std::ios::binary);
    Pending pending;
    if (!in || !std::getline(in, pending.base)) return std::nullopt;
    pending.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return pending;
}

void KeepPending(const std::string& account, const std::string& base, const std::string& body) {
    std::error_code error;
    fs::create_directories(PendingFile(account).parent_path(), error);
    std::string reason;
    if (!host::WriteFileAtomically(PendingFile(account).string(), base + "\n" + body, &reason))
        host::HostLog("cloud store: the copy the game server did not take could not be kept: %s", reason.c_str());
}

void DropPending(const std::string& account) {
    std::error_code error;
    fs::remove(PendingFile(account), error);
}

void Push(const services::CloudKeyValueStore& store);

// A document's keys into the store; false when it is no JSON object.
bool Apply(services::CloudKeyValueStore& store, const std::string& document) {
    std::optional<host::Value> copy = services::ParseJsonValue(document);
    if (!copy || !copy->isDictionary()) return false;
    for (const std::string& key : copy->keys()) store.set(key, *copy->find(key));
    return true;
}

void Pull(services::CloudKeyValueStore& store) {
    const std::string url = DocumentUrl();
    if (url.empty()) return;
    std::string answer;
    const long status = Transfer(url, nullptr, answer);
    const bool parsed = status == 200 && services::ParseJsonValue(answer).has_value();
    const std::string serverBase = status == 404 ? kNoServerCopy : parsed ? Digest(answer) : "";
    if (std::optional<Pending> pending = ReadPending(Account())) {
        // Out of reach, or still the copy it was made over: this device's
        // copy is the newest, the store holds it and it goes up again.
        if ((serverBase.empty() || serverBase == pending->base) && Apply(store, pending->body)) {
            {
                std::lock_guard<std::mutex> guard(s_BaseLock);
                s_Base = pending->base;
            }
            host::HostLog("cloud store: the copy the game server did not take is the device's%s",
                          serverBase.empty() ? "" : "; it goes up again");
            if (!serverBase.empty()) Push(store);
            return;
        }
        host::HostLog("cloud store: the game server's copy changed since this device's last copy, which is dropped");
        DropPending(Account());
    }
    {
        std::lock_guard<std::mutex> guard(s_BaseLock);
        s_Base = serverBase;
    }
    if (status == 404) return;  // nothing pushed yet
    if (!parsed || !Apply(store, answer)) {
        host::HostLog("cloud store: the game server's copy could not be had (status %ld); the device's store is used", status);
        return;
    }
    host::HostLog("cloud store: %zu keys from the game server", store.keys().size());
}

struct Writer {
    std::mutex lock;
    std::thread last;
    ~Writer() {
        if (last.joinable()) last.join();
    }
};

Writer& Writes() {
    static Writer writer;
    return writer;
}

void Push(const services::CloudKeyValueStore& store) {
    const std::string url = DocumentUrl();
    if (url.empty()) return;
    host::Value whole = host::Value::MakeDictionary();
    for (const std::string& key : store.keys()) whole.set(key, *store.find(key));
    std::string body = CloudPluginManager::jsonFromObject(whole);
    Writer& writer = Writes();
    std::lock_guard<std::mutex> guard(writer.lock);
    std::thread previous = std::move(writer.last);
    writer.last = std::thread([url, account = Account(), body = std::move(body), previous = std::move(previous)]() mutable {
        if (previous.joinable()) previous.join();
        std::string answer;
        const long status = Transfer(url, &body, answer);
        std::lock_guard<std::mutex> guard(s_BaseLock);
        if (status == 200) {
            s_Base = Digest(body);
            DropPending(account);
            return;
        }
        host::HostLog("cloud store: the game server did not take the copy (status %ld); it is kept for the next launch", status);
        KeepPending(account, s_Base, body);
    });
}

// Ends the writes' thread: its copy and address are freed through the
// engine's allocators as it ends, so it must end before they go.
void WaitForWrites() {
    Writer& writer = Writes();
    std::thread last;
    {
        std::lock_guard<std::mutex> guard(writer.lock);
        last = std::move(writer.last);
    }
    if (last.joinable()) last.join();
}

}  // namespace cloudserver

services::CloudKeyValueStore& Store() {
    static std::once_flag pulled;
    std::call_once(pulled, [] { cloudserver::Pull(services::CloudKeyValueStore::shared()); });
    return services::CloudKeyValueStore::shared();
}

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

void CloudPluginWaitForWrites() { cloudserver::WaitForWrites(); }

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

int32_t iCloudSynchronize() {
    const bool done = Store().synchronize();
    cloudserver::Push(Store());
    return done ? 1 : 0;
}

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

void iCloudRemoveKey(const char* key) {
    Store().remove(PluginText(key));
    cloudserver::Push(Store());
}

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
    cloudserver::Push(Store());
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
