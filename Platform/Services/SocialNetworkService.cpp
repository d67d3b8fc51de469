#include "Platform/Services/SocialNetworkService.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Platform/Host/RunLoop.h"
#include "Platform/Host/URLConnection.h"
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

// "<id>/scores" (a player's) or "<id>/scores?fields=score,user" (the
// application's), the id a plain name.
bool IsScoresPath(const std::string& path, bool& application) {
    const size_t slash = path.find('/');
    if (slash == 0 || slash == std::string::npos) return false;
    if (!std::all_of(path.begin(), path.begin() + std::ptrdiff_t(slash), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; }))
        return false;
    const std::string rest = path.substr(slash);
    application = rest == "/scores?fields=score,user";
    return application || rest == "/scores";
}

std::string FormEscape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// One score request under way: its status and body collected as they come
// (on the main run loop, where the URL loading delivers them), and its end
// handed to `ended` once. It holds itself until then; after its end it is
// let go on the run loop's next turn, not inside its own delivery.
class ScoresTransfer final : public host::URLConnectionDelegate {
public:
    int status = 0;
    std::string body, error;
    std::function<void(ScoresTransfer&)> ended;
    std::unique_ptr<host::URLConnection> connection;
    std::shared_ptr<ScoresTransfer> self;

    void DidReceiveResponse(int code, const std::string&, int64_t) override { status = code; }
    void DidReceiveData(const uint8_t* bytes, size_t length) override { body.append(reinterpret_cast<const char*>(bytes), length); }
    void DidFinishLoading() override { End(); }
    void DidFail(const std::string& why) override {
        error = why.empty() ? "the request failed" : why;
        End();
    }

private:
    void End() {
        if (auto done = std::move(ended)) done(*this);
        if (self) host::RunLoop::main().post([held = std::move(self)] {});
    }
};

// The root an https game server's chain must reach, for a request to it.
host::TrustPolicyRef GameServerTrust(const std::string& url) {
    const char* address = std::getenv("ORVAN_GAME_SERVER_ADDRESS");
    const char* root = std::getenv("ORVAN_GAME_SERVER_ROOT");
    if (!address || !root || !*root || url.rfind("https://", 0) != 0) return nullptr;
    std::string base = address;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (url.rfind(base + "/", 0) != 0) return nullptr;
    auto trust = std::make_shared<host::TrustPolicy>();
    trust->caFile = root;
    return trust;
}

// The application's scores of the player and the friends the file knows,
// named as it names them; a friend's score the higher of the two answers.
std::string MergedScores(const std::string& served, const std::string& scripted, const std::string& me,
                         const std::string& friends) {
    std::map<std::string, std::string> names;
    if (auto user = nlohmann::json::parse(me, nullptr, false); user.is_object() && user.contains("id"))
        names[user["id"].get<std::string>()] = user.value("first_name", std::string());
    if (auto list = nlohmann::json::parse(friends, nullptr, false); list.is_object() && list["data"].is_array())
        for (const auto& user : list["data"])
            if (user.contains("id") && user["id"].is_string()) names[user["id"].get<std::string>()] = user.value("name", std::string());
    std::map<std::string, long long> best;
    const auto take = [&](const std::string& text) {
        const auto answer = nlohmann::json::parse(text, nullptr, false);
        if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_array()) return;
        for (const auto& entry : answer["data"]) {
            if (!entry.contains("user") || !entry["user"].contains("id") || !entry["user"]["id"].is_string() ||
                !entry.contains("score") || !entry["score"].is_number_integer())
                continue;
            const std::string id = entry["user"]["id"].get<std::string>();
            if (!names.count(id)) continue;
            const long long score = entry["score"].get<long long>();
            auto [at, added] = best.try_emplace(id, score);
            if (!added) at->second = std::max(at->second, score);
        }
    };
    take(scripted);
    take(served);
    std::vector<std::pair<std::string, long long>> ranked(best.begin(), best.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    nlohmann::json data = nlohmann::json::array();
    for (const auto& [id, score] : ranked) data.push_back({{"score", score}, {"user", {{"id", id}, {"name", names[id]}}}});
    return nlohmann::json{{"data", data}}.dump();
}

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
            const std::string granted = deploymentToken();
            SnToken token{!granted.empty() ? granted : what == "signs-in" ? "token-login" : "token-cached", rest};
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
    bool application = false;
    if (!graphAddress.empty() && answers.find(key) == answers.end() && IsScoresPath(path, application))
        return requestScores(method, path, parameters, std::move(done));
    answer(key, method == "POST", std::move(done));
}

std::string SocialNetworkService::deploymentToken() {
    const char* token = std::getenv("ORVAN_SOCIAL_TOKEN");
    return token && *token ? token : "";
}

std::string SocialNetworkService::deploymentGraphAddress() {
    const char* address = std::getenv("ORVAN_SOCIAL_GRAPH_ADDRESS");
    return address && *address ? address : "";
}

void SocialNetworkService::requestScores(const std::string& method, const std::string& path, const Parameters& parameters,
                                         GraphCompletion done) {
    bool application = false;
    IsScoresPath(path, application);
    std::string form;
    for (const auto& [name, value] : parameters) form += (form.empty() ? "" : "&") + FormEscape(name) + "=" + FormEscape(value);
    host::URLRequest request;
    request.url = graphAddress + "/" + path;
    if (method != "POST" && !form.empty()) request.url += (path.find('?') == std::string::npos ? "?" : "&") + form;
    if (method == "POST") {
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        request.body.assign(form.begin(), form.end());
        if (request.body.empty()) request.body.push_back('\n');  // a POST carries a body
    }
    // The session's token goes with the request, as the SDK sends it with
    // every graph request: the graph takes a score only from its player.
    if (sessionOpen()) request.headers.emplace_back("Authorization", "Bearer " + accessToken());
    request.maxBytes = uint64_t(1) << 20;
    request.trust = GameServerTrust(request.url);
    // The answer comes on the main run loop, the SDK's way.
    auto transfer = std::make_shared<ScoresTransfer>();
    const std::string failure = method + " " + path;
    const std::string scripted = applicationScores, user = me;
    const auto friends = answers.find("GET me/friends");
    const std::string known = friends == answers.end() ? std::string() : friends->second;
    transfer->ended = [done, failure, application, scripted, user, known](ScoresTransfer& ended) {
        std::optional<host::Value> body;
        if (ended.error.empty() && ended.status == 200)
            body = ParseJsonValue(application ? MergedScores(ended.body, scripted, user, known) : ended.body);
        if (body) {
            done(&*body, nullptr);
        } else {
            const SnError e = Failure(failure + ": " + (ended.error.empty() ? std::to_string(ended.status) : ended.error));
            done(nullptr, &e);
        }
    };
    transfer->self = transfer;
    transfer->connection = std::make_unique<host::URLConnection>(request, transfer.get());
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
