#include "Plugins/Push/PushClient.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>
#include <utility>

#include "Platform/Host/Bundle.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/UserDefaults.h"
#include "Platform/Services/JsonValue.h"
#include "Plugins/Analytics/AnalyticsServices.h"
#include "Plugins/Bridge/GameServerRequest.h"
#include "Plugins/Bridge/TransferStop.h"
#include "Plugins/Social/Base64.h"
#include "Plugins/Social/GameCenterPlugin.h"
#include "Plugins/Social/SocialNetworkPlugin.h"

namespace {

constexpr const char* kTokenKey = "device_token";
constexpr const char* kUserGuidKey = "userGUID";

struct PushState {
    PushDeployment deployment;
    bool blocked = true;
    std::mutex threadsMutex;
    std::vector<std::thread> threads;
    ~PushState() {
        for (std::thread& t : threads)
            if (t.joinable()) t.join();
    }
};

PushState& State() {
    static PushState state;
    return state;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string StoredToken() {
    host::Value v = host::UserDefaults::standard().objectForKey(kTokenKey);
    return v.isString() ? v.stringValue() : std::string();
}

std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Timestamp() { return std::to_string(static_cast<unsigned long long>(std::time(nullptr))); }

std::string TimeZoneText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char zone[16] = {};
    std::strftime(zone, sizeof zone, "%z", &local);
    return zone;
}

std::string Language() {
    host::Value languages = host::UserDefaults::standard().objectForKey("AppleLanguages");
    if (!languages.isArray() || languages.arrayValue().empty() || !languages.arrayValue()[0].isString()) return "";
    return languages.arrayValue()[0].stringValue().substr(0, 2);
}

std::string BundleVersion() {
    const host::Value* v = host::Bundle::main().objectForInfoDictionaryKey("CFBundleVersion");
    return v && v->isString() ? v->stringValue() : std::string();
}

size_t KeepBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Whether a 2xx answer is the service's acceptance: its JSON object whose
// "status" is "ok". An error page or an answer cut short is none, whatever
// its status says.
bool Accepted(const std::string& body) {
    const std::optional<host::Value> answer = services::ParseJsonValue(body);
    if (!answer || !answer->isDictionary()) return false;
    const host::Value* result = answer->find("status");
    return result && result->isString() && result->stringValue() == "ok";
}

// The answer, checked and logged on the main run loop; a registration the
// service took logs "registed".
void LogAnswer(long status, const std::string& error, const std::string& body, bool registration) {
    if (!error.empty()) {
        host::HostLog("Error = %s", error.c_str());
    } else if (status < 200 || status >= 300) {
        host::HostLog("Error = status %ld", status);
    } else if (body.empty()) {
        host::HostLog("%s", "Nothing to load");
    } else if (!Accepted(body)) {
        host::HostLog("%s", "Error = the answer is not the service's acceptance");
    } else {
        host::HostLog("RESULT: %s", body.c_str());
        if (registration) host::HostLog("%s", "registed");
    }
}

void Send(const std::string& url, const std::string& authorization, const std::string& body, bool registration) {
    PushState& state = State();
    std::lock_guard<std::mutex> lock(state.threadsMutex);
    state.threads.emplace_back([url, authorization, body, registration] {
        std::string answer, error;
        long status = 0;
        CURL* curl = curl_easy_init();
        if (!curl) {
            error = "no connection";
        } else {
            curl_slist* headers = nullptr;
            headers = curl_slist_append(headers, ("Authorization: " + authorization).c_str());
            headers = curl_slist_append(headers, "Accept: */*");
            headers = curl_slist_append(headers, "Expect:");
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            // The game's own server (where the deployment points the service
            // at it) is trusted through the root it is named with.
            plugins::TrustGameServerRootFor(curl, url);
            plugins::EndWithTheExit(curl);
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepBody);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
            const CURLcode code = curl_easy_perform(curl);
            if (code == CURLE_OK)
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            else
                error = curl_easy_strerror(code);
            curl_slist_free_all(headers);
            curl_easy_cleanup(curl);
        }
        host::RunLoop::main().post(
            [status, error, answer, registration] { LogAnswer(status, error, answer, registration); });
    });
}

void SendMessage(const std::string& message, const std::string& sender, const std::string& receivers) {
    if (State().blocked) return;
    PushClient::post("message/regist", {{"app_id", State().deployment.appId},
                                        {"sender_guid", sender},
                                        {"receiver_guids", receivers},
                                        {"message", message}});
}

void AddDeviceId(std::map<std::string, std::string>& params) {
    if (std::optional<std::string> id = PushClient::getDeivceID()) params["device_id"] = *id;
}

std::map<std::string, std::string> TagParams(const std::string& guid) {
    std::map<std::string, std::string> params = {{"app_id", State().deployment.appId}};
    AddDeviceId(params);
    if (!guid.empty()) params["guid"] = guid;
    return params;
}

std::string TagValue(int64_t value) { return value < 0 ? std::string() : std::to_string(value); }

}  // namespace

PushDeployment PushDeploymentFromEnvironment() {
    return {Env("ORVAN_PUSH_APP_ID"), Env("ORVAN_PUSH_SECRET"), Env("ORVAN_PUSH_BASE_ADDRESS")};
}

void PushClient::setDeployment(PushDeployment deployment) { State().deployment = std::move(deployment); }

void PushClient::OnPushPermissionsGranted(const std::vector<uint8_t>& token) {
    std::string text;
    char hex[3];
    for (uint8_t byte : token) {
        std::snprintf(hex, sizeof hex, "%02x", byte);
        text += hex;
    }
    host::HostLog("Push token %s...", text.substr(0, 4).c_str());  // never the whole token
    host::UserDefaults::standard().setString(kTokenKey, text);
    host::UserDefaults::standard().synchronize();
    RegisterDevice();
}

void PushClient::RegisterDevice() {
    if (socialNetworkIsSessionOpen())
        registerDeviceWithIdentifier("sn-", socialNetworkGetUserId());
    else if (gameCenterIsAuthenticated())
        registerDeviceWithIdentifier("gc-", gameCenterGetPlayerId());
    else
        registerDeviceWithIdentifier("", "");
}

void PushClient::registerDeviceWithIdentifier(const std::string& prefix, const std::string& identifier) {
    if (State().blocked) return;
    const std::string token = StoredToken();
    if (token.empty()) return;
    std::string guid = identifier.empty() ? getDeivceID().value_or("") : prefix + identifier;
    host::UserDefaults::standard().setString(kUserGuidKey, guid);
    host::UserDefaults::standard().synchronize();
    std::map<std::string, std::string> params = {{"device_token", token},
                                                 {"app_id", State().deployment.appId},
                                                 {"app_version", BundleVersion()},
                                                 {"os", "1"},
                                                 {"os_version", host::Device::current().systemVersion()},
                                                 {"timezone", TimeZoneText()},
                                                 {"language", Language()},
                                                 {"api_version", kApiVersion}};
    // Without a login or an advertising identifier there is no identifier:
    // left out, as every parameter that has no value.
    if (!guid.empty()) params["guid"] = guid;
    AddDeviceId(params);
    post("device/regist", params);
}

void PushClient::SendPushWithNetworkID(const std::string& receiver, const std::string& message) {
    const std::string token = StoredToken();
    if (token.empty() || receiver.empty() || message.empty()) return;
    SendMessage(message, token, receiver);
}

void PushClient::sendMessageCounter(const std::string& messageId) {
    if (State().blocked) return;  // it carries the advertising identifier
    std::map<std::string, std::string> params = {
        {"app_id", State().deployment.appId}, {"mid", messageId}, {"os", "1"}, {"api_version", kApiVersion}};
    AddDeviceId(params);
    post("message/counter", params);
}

void PushClient::sendTags(const std::string& tags, const std::string& guid) {
    if (State().blocked) return;
    std::map<std::string, std::string> params = TagParams(guid);
    params["tags"] = tags;
    post("tag/regist", params);
}

void PushClient::sendSingleTag(int32_t value, int32_t index, const std::string& guid) {
    if (State().blocked) return;
    std::map<std::string, std::string> params = TagParams(guid);
    params["tag" + std::to_string(index)] = TagValue(value);
    post("tag/regist", params);
}

void PushClient::sendTagsAndSingleTag(const std::string& tags, const std::vector<int64_t>& numbers,
                                      const std::string& guid) {
    if (State().blocked) return;
    std::map<std::string, std::string> params = TagParams(guid);
    params["tags"] = tags;
    for (size_t i = 0; i < numbers.size(); ++i) params["tag" + std::to_string(i + 1)] = TagValue(numbers[i]);
    post("tag/regist", params);
}

std::string PushClient::getTagsString(const std::vector<int64_t>& numbers) {
    std::string text;
    for (int64_t n : numbers) text += TagValue(n) + ",";
    if (!text.empty()) text.pop_back();
    host::HostLog("TAGS:%s", text.c_str());
    return text;
}

void PushClient::notificationRegist(const std::string& message, const std::string& sendOs,
                                    const std::map<std::string, std::string>& optionalParams) {
    std::map<std::string, std::string> params = {
        {"app_id", State().deployment.appId}, {"api_version", kApiVersion}, {"message", message}, {"send_os", sendOs}};
    for (const auto& [key, value] : optionalParams) params[key] = value;  // added last, so they win
    post("notification/regist", params);
}

void PushClient::unregistDevice() {
    std::map<std::string, std::string> params = {{"app_id", State().deployment.appId}};
    AddDeviceId(params);
    post("device/unregist", params);
}

void PushClient::RequestPermissonForNotifications() {
    if (State().blocked) return;
    host::Application* app = host::Application::shared();
    if (!app) return;
    if (std::atof(host::Device::current().systemVersion().c_str()) < 8.0)
        app->registerForRemoteNotifications();
    else
        app->registerUserNotificationSettings(7);
}

void PushClient::AgeBlockFeature(bool blocked) {
    if (blocked == State().blocked) return;
    State().blocked = blocked;
    if (blocked)
        unregistDevice();
    else
        RegisterDevice();
}

bool PushClient::ageBlocked() { return State().blocked; }

std::optional<std::string> PushClient::getDeivceID() {
    const AdvertisingIdentifierSource& source = CurrentAdvertisingIdentifierSource();
    if (!source) return std::nullopt;
    return source().identifier;
}

std::string PushClient::urlEncode(const std::string& text) {
    std::string out;
    char hex[4];
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string PushClient::hmacsha1(const std::string& text, const std::string& secret) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), secret.data(), static_cast<int>(secret.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &length);
    return Base64EncodedString(std::vector<uint8_t>(digest, digest + length));
}

std::string PushClient::retrieveParams(const std::map<std::string, std::string>& params) {
    std::vector<std::pair<std::string, std::string>> sorted(params.begin(), params.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return LowerCase(a.first) < LowerCase(b.first); });
    std::string out;
    for (const auto& [key, value] : sorted) {
        if (!out.empty()) out += "&";
        out += key + "=" + urlEncode(value);
    }
    return out;
}

std::string PushClient::signatureBaseString(const std::string& method, const std::string& url,
                                            const std::map<std::string, std::string>& params) {
    return method + "&" + urlEncode(url) + "&" + urlEncode(retrieveParams(params));
}

void PushClient::post(const std::string& path, const std::map<std::string, std::string>& params) {
    const PushDeployment& deployment = State().deployment;
    if (deployment.appId.empty() || deployment.baseAddress.empty()) return;  // nowhere to send to
    const std::string url = deployment.baseAddress + path;
    const std::string timestamp = Timestamp();
    std::vector<std::pair<std::string, std::string>> oauth = {
        {"oauth_consumer_key", deployment.appId},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", timestamp},
        {"oauth_nonce", std::to_string(static_cast<int32_t>(random())) + std::to_string(static_cast<int32_t>(std::stoll(timestamp)))},
        {"oauth_version", "1.0"},
    };
    std::map<std::string, std::string> all(oauth.begin(), oauth.end());
    for (const auto& [key, value] : params) all[key] = value;
    oauth.emplace_back("oauth_signature", hmacsha1(signatureBaseString("POST", url, all), deployment.secret + "&"));
    std::string header = "OAuth ";
    for (size_t i = 0; i < oauth.size(); ++i)
        header += (i ? ", " : "") + urlEncode(oauth[i].first) + "=\"" + urlEncode(oauth[i].second) + "\"";
    host::HostLog("METHOD: POST, URL: %s", url.c_str());
    host::HostLog("%s", "Authorization: <redacted>");
    Send(url, header, retrieveParams(params), path == "device/regist");
}

void PushClient::waitForRequests() {
    PushState& state = State();
    std::vector<std::thread> running;
    {
        std::lock_guard<std::mutex> lock(state.threadsMutex);
        running.swap(state.threads);
    }
    for (std::thread& t : running) t.join();
}

size_t PushClient::requestsNotJoined() {
    PushState& state = State();
    std::lock_guard<std::mutex> lock(state.threadsMutex);
    return state.threads.size();
}

void PushClient::resetForTesting() {
    waitForRequests();
    PushState& state = State();
    state.deployment = PushDeployment();
    state.blocked = true;
}

extern "C" {

void notificationRequestPermission() { PushClient::RequestPermissonForNotifications(); }

void pushSendToNetworkId(const char* receiver, const char* message) {
    PushClient::SendPushWithNetworkID(receiver ? receiver : "", message ? message : "");
}

}  // extern "C"
