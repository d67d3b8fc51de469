#include "Platform/Services/SocialNetworkService.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Platform/Host/RunLoop.h"
#include "Platform/Services/JsonValue.h"
#include "Platform/Services/WordLines.h"

namespace services {
namespace {

std::unique_ptr<SocialNetworkService>& Installed() {
    static std::unique_ptr<SocialNetworkService> service;
    return service;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
    return out;
}

std::string ParametersText(const SocialNetworkService::Parameters& parameters) {
    std::string out;
    for (const auto& [key, value] : parameters) out += (out.empty() ? "" : "&") + key + "=" + value;
    return out;
}

SnError Failure(const std::string& what) { return {"The operation could not be completed (" + what + ")", "", false, false}; }

}  // namespace

bool SnToken::holds(const std::string& permission) const {
    return std::find(permissions.begin(), permissions.end(), permission) != permissions.end();
}

SocialNetworkService& SocialNetworkService::shared() {
    if (!Installed()) Installed() = std::make_unique<SocialNetworkService>();
    return *Installed();
}

void SocialNetworkService::install(std::unique_ptr<SocialNetworkService> service) { Installed() = std::move(service); }

std::unique_ptr<SocialNetworkService> SocialNetworkService::fromFile(const std::string& path, std::string* error) {
    // A JSON text of the word: only letters, digits and a few marks pass.
    auto plain = [](const std::string& word) {
        return std::all_of(word.begin(), word.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '@' || c == '+';
        });
    };
    auto service = std::make_unique<SocialNetworkService>();
    std::string friends, scores;
    const bool read = ReadWordLines(path, error, [&](const std::string& what, auto rest) -> std::string {
        if (what == "player") {
            if (rest.size() < 2 || rest.size() > 3) return std::string("player needs ID FIRSTNAME [email=ADDRESS]");
            std::string email;
            if (rest.size() == 3) {
                if (rest[2].rfind("email=", 0) != 0) return std::string("unexpected \"" + rest[2] + "\"");
                email = rest[2].substr(6);
            }
            for (const std::string& word : {rest[0], rest[1], email})
                if (!plain(word)) return std::string("\"" + word + "\" holds a character a name may not");
            service->me = "{\"id\":\"" + rest[0] + "\",\"first_name\":\"" + rest[1] + "\",\"name\":\"" + rest[1] + "\"" +
                          (email.empty() ? "" : ",\"email\":\"" + email + "\"") + "}";
        } else if (what == "signs-in" || what == "signed-in") {
            if (rest.empty()) rest = {"public_profile", "user_friends", "email", "publish_actions"};
            SnToken token{what == "signs-in" ? "token-login" : "token-cached", rest};
            (what == "signs-in" ? service->loginScreenGrant : service->cachedToken) = token;
        } else if (what == "friend") {
            if (rest.size() < 2 || rest.size() > 3) return std::string("friend needs ID FIRSTNAME [score=VALUE]");
            for (const std::string& word : {rest[0], rest[1]})
                if (!plain(word)) return std::string("\"" + word + "\" holds a character a name may not");
            const std::string user = "{\"id\":\"" + rest[0] + "\",\"name\":\"" + rest[1] + "\"";
            friends += (friends.empty() ? "" : ",") + user + ",\"installed\":true}";
            if (rest.size() == 3) {
                const std::string value = rest[2].rfind("score=", 0) == 0 ? rest[2].substr(6) : std::string();
                if (value.empty() || value.size() > 9 || !std::all_of(value.begin(), value.end(), ::isdigit))
                    return std::string("\"" + rest[2] + "\" is no score=VALUE (a whole number)");
                scores += (scores.empty() ? "" : ",") + std::string("{\"score\":") + value + ",\"user\":" + user + "}}";
            }
        } else {
            return std::string("unknown line \"" + what + "\"");
        }
        return {};
    });
    if (!read) return nullptr;
    if (!friends.empty()) {
        service->answers["GET me/friends"] = "{\"data\":[" + friends + "]}";
        service->applicationScores = "{\"data\":[" + scores + "]}";
    }
    return service;
}

void SocialNetworkService::complete(std::function<void()> completion) {
    if (delivery == SnDelivery::Inline)
        completion();
    else
        host::RunLoop::main().post(std::move(completion));
}

size_t SocialNetworkService::callCount(const std::string& prefix) const {
    return static_cast<size_t>(
        std::count_if(m_Calls.begin(), m_Calls.end(), [&](const std::string& line) { return line.starts_with(prefix); }));
}

bool SocialNetworkService::openActiveSession(const std::vector<std::string>& permissions, bool publish,
                                             bool allowLoginUI, StateHandler handler) {
    const std::string kind = publish ? "publish" : "read";
    record("open " + kind + " " + Joined(permissions) + (allowLoginUI ? " loginScreen" : ""));
    if (!allowLoginUI && !cachedToken) return false;
    if (auto error = openErrors.find(kind); error != openErrors.end()) {
        SnError e = error->second;
        complete([handler, e] { handler(SnSessionState::ClosedLoginFailed, &e); });
        return true;
    }
    std::optional<SnToken> token = allowLoginUI ? loginScreenGrant : cachedToken;
    if (!token) {  // the player closed the login screen
        complete([handler] { handler(SnSessionState::ClosedLoginFailed, nullptr); });
        return true;
    }
    cachedToken = token;
    m_Session = Session{*token, true};
    complete([handler] { handler(SnSessionState::Open, nullptr); });
    return true;
}

bool SocialNetworkService::sessionOpen() const { return m_Session && m_Session->open; }

std::string SocialNetworkService::accessToken() const { return m_Session ? m_Session->token.text : std::string(); }

std::vector<std::string> SocialNetworkService::sessionPermissions() const {
    return m_Session ? m_Session->token.permissions : std::vector<std::string>();
}

void SocialNetworkService::closeSession() {
    record("closeSession");
    if (m_Session) m_Session->open = false;
}

void SocialNetworkService::closeAndClearToken() {
    record("closeAndClearToken");
    if (m_Session) m_Session->open = false;
    cachedToken.reset();
}

void SocialNetworkService::dropSession() { m_Session.reset(); }

void SocialNetworkService::handleDidBecomeActive() { record("didBecomeActive"); }

void SocialNetworkService::renewSystemCredentials() { record("renewSystemCredentials"); }

void SocialNetworkService::requestNewPermissions(const std::vector<std::string>& permissions, bool publish, Done done) {
    const std::string kind = publish ? "publish" : "read";
    record("permissions " + kind + " " + Joined(permissions));
    if (!sessionOpen() || failingPermissionRequests.count(kind)) {
        SnError e = Failure("permissions");
        complete([done, e] { done(&e); });
        return;
    }
    for (const std::string& p : permissions)
        if (!m_Session->token.holds(p)) m_Session->token.permissions.push_back(p);
    cachedToken = m_Session->token;
    complete([done] { done(nullptr); });
}

std::string SocialNetworkService::deploymentPictureAddress() {
    const char* address = std::getenv("ORVAN_SOCIAL_PICTURE_ADDRESS");
    return address && *address ? address : "https://graph.social.example";
}

void SocialNetworkService::answer(const std::string& key, bool emptyIsSuccess, GraphCompletion done) {
    auto scripted = answers.find(key);
    std::optional<host::Value> body;
    const size_t slash = key.find('/');
    const bool applicationsScores = key.starts_with("GET ") && slash != std::string::npos && slash > 4 &&
                                    std::all_of(key.begin() + 4, key.begin() + std::ptrdiff_t(slash), ::isdigit) &&
                                    key.compare(slash, std::string::npos, "/scores?fields=score,user") == 0;
    if (scripted != answers.end())
        body = ParseJsonValue(scripted->second);
    else if (applicationsScores && !applicationScores.empty())
        body = ParseJsonValue(applicationScores);
    else if (emptyIsSuccess)
        body = host::Value::MakeDictionary();
    if (!body) {
        SnError e = Failure(key);
        complete([done, e] { done(nullptr, &e); });
        return;
    }
    complete([done, value = std::move(*body)] { done(&value, nullptr); });
}

void SocialNetworkService::requestMe(GraphCompletion done) {
    record("me");
    std::optional<host::Value> user = me.empty() || !sessionOpen() ? std::nullopt : ParseJsonValue(me);
    if (!user) {
        SnError e = Failure("me");
        complete([done, e] { done(nullptr, &e); });
        return;
    }
    complete([done, value = std::move(*user)] { done(&value, nullptr); });
}

void SocialNetworkService::graphRequest(const std::string& method, const std::string& path,
                                        const Parameters& parameters, GraphCompletion done) {
    const std::string key = method + " " + path;
    record(parameters.empty() ? key : key + " " + ParametersText(parameters));
    answer(key, method == "POST", std::move(done));
}

void SocialNetworkService::showRequestsDialog(const std::string& message, const std::string& title,
                                              const Parameters& parameters, DialogCompletion done) {
    record("dialog " + title + "|" + message + (parameters.empty() ? "" : "|" + ParametersText(parameters)));
    if (dialogFails) {
        SnError e = Failure("dialog");
        complete([done, e] { done(false, &e); });
        return;
    }
    complete([done, completed = dialogCompletes] { done(completed, nullptr); });
}

bool SocialNetworkService::handleOpenUrl(const std::string& url, const std::string& sourceApplication) {
    record("openUrl " + url + " " + sourceApplication);
    return !urlScheme.empty() && url.starts_with(urlScheme + ":");
}

void SocialNetworkService::prefetchRecipients() { record("prefetchRecipients"); }

}  // namespace services
