#include "Plugins/Tournament/TournamentPlugin.h"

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
    return Service().SubmitResult(TournamentFieldsFromText(fields)) ? 1 : 0;
}
void tournamentAnswerSocialLogin(const char* fields) {
    if (!fields)
        Service().AnswerSocialLogin(std::nullopt);
    else
        Service().AnswerSocialLogin(TournamentFieldsFromText(fields));
}

}  // extern "C"
