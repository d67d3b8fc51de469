#include "Plugins/Tournament/TournamentPlugin.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>

#include "Platform/Host/HostLog.h"
#include "Plugins/Bridge/GameServerRequest.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Runtime/Player/PluginMessageQueue.h"

namespace {

services::TournamentService& Service() { return services::TournamentService::Shared(); }

// The interface's callbacks become messages to the game's listener object.
services::TournamentListenerEvents Listener() {
    services::TournamentListenerEvents events;
    events.matchReceived = [](const services::TournamentFields& match) {
        PluginSendMessage(kTournamentListenerObject, "OnMatchReceived", TournamentFieldsText(match).c_str());
    };
    events.interfaceClosed = [] { PluginSendMessage(kTournamentListenerObject, "OnInterfaceClosed", ""); };
    events.failed = [](const std::string& message) {
        PluginSendMessage(kTournamentListenerObject, "OnServiceFailed", message.c_str());
    };
    events.socialLoginRequested = [](bool allowCached) {
        PluginSendMessage(kTournamentListenerObject, "OnSocialLoginRequested", allowCached ? "1" : "0");
    };
    return events;
}

std::string Text(const char* text) { return text ? text : ""; }

std::string EnvText(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A text as a JSON string.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

size_t DropAnswer(char*, size_t size, size_t count, void*) { return size * count; }

// A submitted result goes to the game server's tournament side too, where
// the deployment names one (https, or http on this machine): its fields as
// one JSON object. The service's own answer does not wait on it; a server
// that does not take it is only logged.
void SendEntryToGameServer(const services::TournamentFields& fields) {
    std::string base = EnvText("ORVAN_GAME_SERVER_ADDRESS");
    if (base.empty()) return;
    if (base.rfind("https://", 0) != 0 && base.rfind("http://127.0.0.1", 0) != 0 && base.rfind("http://localhost", 0) != 0)
        return;
    if (base.back() != '/') base += '/';
    std::string body = "{";
    for (const auto& [key, value] : fields) body += (body.size() > 1 ? "," : "") + Quoted(key) + ":" + Quoted(value);
    body += "}";
    CURL* curl = curl_easy_init();
    if (!curl) return;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Expect:");
    plugins::SetGameServerRequest(curl, base + "tournaments/entries");
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DropAnswer);
    long status = 0;
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (status == 200)
        host::HostLog("tournament: the entry went to the game server");
    else
        host::HostLog("tournament: the game server did not take the entry (%s, status %ld)", curl_easy_strerror(code), status);
}

}  // namespace

std::string TournamentFieldsText(const services::TournamentFields& fields) {
    std::string text;
    for (const auto& [key, value] : fields) {
        if (!text.empty()) text += '\n';
        text += key + '\n' + value;
    }
    return text;
}

services::TournamentFields TournamentFieldsFromText(const char* text) {
    services::TournamentFields fields;
    const std::string all = Text(text);
    std::vector<std::string> lines;
    for (size_t start = 0; start <= all.size() && !all.empty();) {
        const size_t end = all.find('\n', start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (size_t i = 0; i + 1 < lines.size(); i += 2) fields.emplace_back(lines[i], lines[i + 1]);
    return fields;
}

extern "C" {

int32_t tournamentIsSupported() { return Service().IsSupported() ? 1 : 0; }
void tournamentAllowStart() { Service().AllowStart(); }
int32_t tournamentIsInitialised() { return Service().IsInitialised() ? 1 : 0; }
void tournamentSetLanguage(const char* code) { Service().SetLanguage(Text(code)); }
void tournamentRequestChallengeCounts() { Service().RequestChallengeCounts(); }
void tournamentRequestInfo() { Service().RequestTournamentInfo(); }
void tournamentRequestPrizes() { Service().RequestPrizes(); }
void tournamentAcknowledgePrizes(const char* transaction, int32_t consumed) {
    Service().AcknowledgePrizes(Text(transaction), consumed != 0);
}
int32_t tournamentLaunch() { return Service().Launch(Listener()) ? 1 : 0; }
int32_t tournamentSubmitResult(const char* fields) {
    const services::TournamentFields result = TournamentFieldsFromText(fields);
    const bool taken = Service().SubmitResult(result);
    if (taken) SendEntryToGameServer(result);
    return taken ? 1 : 0;
}
void tournamentAnswerSocialLogin(const char* fields) {
    if (!fields)
        Service().AnswerSocialLogin(std::nullopt);
    else
        Service().AnswerSocialLogin(TournamentFieldsFromText(fields));
}

}  // extern "C"
